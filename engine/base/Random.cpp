/*
 * Produces 32-bit pseudo-random numbers from four words of state, so equal seeds give equal
 * sequences. Values queued with force are returned first, in order.
 */
#include "engine/base/Random.h"

namespace engine {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be from 1 to 31, as a shift by 32 is undefined.
std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

} // namespace

void Random::reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // Two 64-bit values fill the four words, low half first.
    for (int i = 0; i < 4; i += 2) {
        const std::uint64_t v = splitMix(x);
        m_state[i] = static_cast<std::uint32_t>(v);
        m_state[i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
}

std::uint32_t Random::nextU32() {
    // Forced values leave the state alone, so the generated sequence later resumes where it was.
    if (!m_forced.empty()) {
        const std::uint32_t v = m_forced.front();
        m_forced.pop_front();
        return v;
    }
    const std::uint32_t result = rotl(m_state[1] * 5, 7) * 9;
    // Taken before m_state[1] changes below; the order of these updates determines the sequence.
    const std::uint32_t t = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 11);
    return result;
}

void Random::force(std::span<const std::uint32_t> values) {
    m_forced.insert(m_forced.end(), values.begin(), values.end());
}

} // namespace engine
