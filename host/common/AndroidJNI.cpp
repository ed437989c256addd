#include "AndroidJNI.h"

#include "AppGlobals.h"

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"

#include <cctype>
#include <limits>
#include <string>

namespace {
// A banner never takes more than half the screen; a scene squeezed lower than that is a few
// pixels high, and a child could not play it.
constexpr long long kMinBanner = 51;  // keeps half the height
constexpr long long kMaxBanner = 101; // keeps the whole height
} // namespace

long long AndroidJNI::leadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    constexpr long long kLimit = std::numeric_limits<long long>::max() / 10 - 9;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (value < kLimit)
            value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

void AndroidJNI::ScaleMyView(std::string_view text) {
    const long long n = leadingInteger(text);
    if (n < kMinBanner || n > kMaxBanner) {
        // A zero or negative height would make every touch conversion divide by zero, and a
        // sliver of a scene cannot be played.
        engine::logf("ScaleMyView: banner value \"%.*s\" ignored (expected %lld to %lld)",
                     static_cast<int>(text.size()), text.data(), kMinBanner, kMaxBanner);
        return;
    }
    IsScaleWithAnimation = true;
    ScalePixels = static_cast<float>(n - 1);
    engine::logf("%d View Scale", static_cast<int>(n));
}

void AndroidJNI::isAdColonyAdAvailable() {
    engine::Runtime& rt = engine::Runtime::current();
    rt.messageBox().show("AdColony ad Available", "AdColony ad Available");
    rt.settings().setBool(kAdSettingsKey, true);
    rt.settings().flush();
}

void AndroidJNI::AdColonyVideoShown() {
    engine::Runtime& rt = engine::Runtime::current();
    rt.messageBox().show("AdColony Video Compelte", "AdColony Video Compelte");
    rt.settings().setBool(kAdSettingsKey, false);
    rt.settings().flush();
}
