#pragma once

#include <cstddef>

namespace bench_support {
// Heap allocations made by this process so far (operator new is counted in AllocationCounter.cpp).
[[nodiscard]] std::size_t allocations() noexcept;
} // namespace bench_support
