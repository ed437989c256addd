#pragma once

#include <cstdint>
#include <deque>
#include <span>

namespace engine {

// A seedable source of uniform unsigned 32-bit numbers (xoshiro128**). Tests and the script
// driver can queue forced values; they are returned first, in order, before the stream resumes.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    [[nodiscard]] std::uint32_t nextU32();
    // Uniform in [0, 1).
    [[nodiscard]] double nextUnit() { return nextU32() * (1.0 / 4294967296.0); }
    // Uniform in [-1, 1).
    [[nodiscard]] double nextSigned() { return nextUnit() * 2.0 - 1.0; }

    void force(std::uint32_t value) { m_forced.push_back(value); }
    void force(std::span<const std::uint32_t> values);
    [[nodiscard]] std::size_t forcedPending() const noexcept { return m_forced.size(); }

private:
    std::uint32_t m_state[4]{};
    std::deque<std::uint32_t> m_forced;
};

} // namespace engine
