/*
 * Takes a tool while it is still sliding in from the bag and checks that the rest of the slide
 * does not put it back. One parameterized test does this for three scenes, each naming its tool
 * button and the point where the slide would end.
 */
#include "AppGlobals.h"
#include "EyeView.h"
#include "StethoscopeView.h"
#include "TemperatureView.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"

#include <functional>
#include <string>

using namespace engine;
using testing_support::GameTest;
using testing_support::named;

namespace {

// A tool offered from the bag as the scene starts, and where its 1.0 s slide ends.
struct OfferedTool {
    const char* scene;
    std::function<Scene*()> make;
    const char* tool; // the tool button's name
    Vec2 slideEnd;
};

class ToolTakenWhileSliding : public GameTest, public ::testing::WithParamInterface<OfferedTool> {};

TEST_P(ToolTakenWhileSliding, IsNotCarriedBackToTheBag) {
    const OfferedTool& c = GetParam();
    CharacterSelGlobal = 1;
    director().replaceAllScenes(c.make());
    frames(1);
    ASSERT_EQ(running(), c.scene);
    Layer& scene = *layer<Layer>();
    wait(0.8); // nearly in
    const Vec2 sliding = named(scene, c.tool)->getPosition();
    // Makes sure the tool is still short of its goal, coming from the left; after the slide the
    // test would prove nothing.
    ASSERT_LT(sliding.x, c.slideEnd.x);
    tap(sliding.x, sliding.y);
    // 0.8 s and 1.0 s together run well past the end of the slide.
    wait(1.0);
    EXPECT_NE(named(scene, c.tool)->getPosition(), c.slideEnd) << "the slide brought the tool back";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ToolTakenWhileSliding,
    ::testing::Values(
        OfferedTool{"EyeView", &EyeView::scene, "bottleButton", {140, 170}},
        OfferedTool{"StethoscopeView", &StethoscopeView::scene, "stethoscopeButton", {100, 170}},
        OfferedTool{"TemperatureView", &TemperatureView::scene, "thermometer", {100, 200}}),
    [](const auto& p) { return std::string(p.param.scene); });

} // namespace
