#pragma once

#include <cstddef>

namespace bench_support {
// Heap allocations made by this process so far (operator new is counted in AllocationCounter.cpp).
[[nodiscard]] std::size_t allocations() noexcept;
// Calls of malloc, calloc and realloc by anyone in the process (libraries included) so far.
[[nodiscard]] std::size_t mallocs() noexcept;
} // namespace bench_support
