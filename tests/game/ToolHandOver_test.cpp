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

namespace {

// A tool offered from the bag as the scene starts, and where its 1.0 s slide ends.
struct OfferedTool {
    const char* scene;
    std::function<Scene*()> make;
    std::function<Sprite*(Layer&)> tool;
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
    const Vec2 sliding = c.tool(scene)->getPosition();
    ASSERT_LT(sliding.x, c.slideEnd.x);
    tap(sliding.x, sliding.y);
    wait(1.0);
    EXPECT_NE(c.tool(scene)->getPosition(), c.slideEnd) << "the slide brought the tool back";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ToolTakenWhileSliding,
    ::testing::Values(
        OfferedTool{"EyeView",
                    &EyeView::scene,
                    [](Layer& l) { return dynamic_cast<EyeView&>(l).bottleButtonSprite(); },
                    {140, 170}},
        OfferedTool{"StethoscopeView",
                    &StethoscopeView::scene,
                    [](Layer& l) { return dynamic_cast<StethoscopeView&>(l).buttonSprite(); },
                    {100, 170}},
        OfferedTool{"TemperatureView",
                    &TemperatureView::scene,
                    [](Layer& l) { return dynamic_cast<TemperatureView&>(l).thermometerSprite(); },
                    {100, 200}}),
    [](const auto& p) { return std::string(p.param.scene); });

} // namespace
