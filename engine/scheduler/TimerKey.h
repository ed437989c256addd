#pragma once

#include <array>
#include <cstring>
#include <string_view>

namespace engine {

// Identifies one scheduled method of a target: the bytes of a pointer-to-member, or a name.
// Scheduling the same key twice on one target leaves the pending timer unchanged.
class TimerKey {
public:
    TimerKey() = default;

    template <class T, class R, class... A> static TimerKey of(R (T::*method)(A...)) {
        static_assert(sizeof(method) <= kMaxBytes, "pointer-to-member larger than expected");
        TimerKey key;
        std::memcpy(key.m_bytes.data(), &method, sizeof(method));
        key.m_length = sizeof(method);
        return key;
    }

    static TimerKey named(std::string_view name) {
        TimerKey key;
        key.m_length = std::min(name.size(), kMaxBytes - 1);
        std::memcpy(key.m_bytes.data(), name.data(), key.m_length);
        key.m_isName = true;
        return key;
    }

    friend bool operator==(const TimerKey& a, const TimerKey& b) {
        return a.m_isName == b.m_isName && a.m_length == b.m_length && a.m_bytes == b.m_bytes;
    }

private:
    static constexpr std::size_t kMaxBytes = 32;
    std::array<unsigned char, kMaxBytes> m_bytes{};
    std::size_t m_length = 0;
    bool m_isName = false;
};

} // namespace engine
