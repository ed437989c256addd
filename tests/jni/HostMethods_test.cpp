// The game's host calls are rows of the host contract table (HostMethods.h), which the
// reference app's Java sources are checked against; a call renamed in the game without the
// table fails here.
#include "HostMethods.h"
#include "demoClass.h"

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string describe(const mendova::android::HostMethod& m) {
    return std::string(m.className) + "." + std::string(m.name) + " " + std::string(m.signature);
}

TEST(HostMethods, EveryHostCallOfTheGameIsInTheTableAndEveryGameRowIsCalled) {
    engine::Runtime runtime;
    auto& recorded = dynamic_cast<engine::RecordingHostCalls&>(runtime.hostCalls());
    demoClass::AISPromotion_HideMoreButton();
    demoClass::AISPromotion_ShowMoreButton();
    demoClass::AISPromotion_ShowHomeScreenPopup(true);
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    demoClass::HandBackKeyToHost();
    const std::set<std::string> calls(recorded.calls().begin(), recorded.calls().end());

    std::set<std::string> gameRows;
    for (const mendova::android::HostMethod& m : mendova::android::kHostMethods)
        if (m.caller == mendova::android::HostCaller::Game)
            gameRows.insert(describe(m));
    EXPECT_EQ(calls, gameRows);
}

} // namespace
