#pragma once

#include <string_view>

// What the host tells the game: a banner is shown (the scene shrinks to leave room for it),
// and the two ad notices.
class AndroidJNI {
public:
    // `text` starts with the banner's percentage n; the scene keeps n - 1 percent of its height.
    // A value that would leave less than half the height or more than the screen (n outside 51
    // to 101) changes nothing.
    static void ScaleMyView(std::string_view text);
    static void isAdColonyAdAvailable();
    static void AdColonyVideoShown();

    // The leading decimal integer of `text` (0 if none), saturated instead of overflowing.
    [[nodiscard]] static long long leadingInteger(std::string_view text);

    static constexpr const char* kAdSettingsKey = "isAdColonyAdAvailable";
};
