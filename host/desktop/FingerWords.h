#pragma once

#include "engine/input/TouchPhase.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace mendova {

// The script words of the touch phases, as the session recorder writes `finger` lines and the
// script driver reads them.
inline constexpr std::array<std::pair<engine::TouchPhase, std::string_view>, 4> kFingerWords{{
    {engine::TouchPhase::Began, "down"},
    {engine::TouchPhase::Moved, "move"},
    {engine::TouchPhase::Ended, "up"},
    {engine::TouchPhase::Cancelled, "cancel"},
}};

[[nodiscard]] constexpr std::string_view fingerWord(engine::TouchPhase phase) noexcept {
    for (const auto& [p, word] : kFingerWords)
        if (p == phase)
            return word;
    return {};
}

[[nodiscard]] constexpr std::optional<engine::TouchPhase>
fingerPhase(std::string_view word) noexcept {
    for (const auto& [phase, w] : kFingerWords)
        if (w == word)
            return phase;
    return std::nullopt;
}

} // namespace mendova
