#include "CompleteScreen.h"
#include "HelloWorld.h"
#include "HelpScreen.h"
#include "PrepareBagView.h"
#include "SplashActivity.h"
#include "TreatmentTable.h"
#include "WelcomeScreen.h"
#include "support/GameFixture.h"

#include "engine/director/Director.h"
#include "engine/runtime/Runtime.h"
#include "engine/textures/TextureCache.h"

#include <string>

using namespace engine;
using testing_support::GameTest;

namespace {

// The frame's steps around every screen's own touch handling: a touch begin drops the textures
// no node holds, a touch end logs the point once; the screens that differ say so.
struct TouchRow {
    const char* screen;
    Scene* (*make)();
    bool dropsTextures;
    bool logsEnd;
};

constexpr TouchRow kScreens[] = {
    {"SplashActivity", &SplashActivity::scene, false, false},
    {"HelloWorld", &HelloWorld::scene, true, true},
    {"HelpScreen", &HelpScreen::scene, true, false},
    {"WelcomeScreen", &WelcomeScreen::scene, true, true},
    {"PrepareBagView", &PrepareBagView::scene, true, false},
    {"CompleteScreen", &CompleteScreen::scene, true, true},
};

Scene* treatmentScene(int r) {
    Scene* scene = Scene::create();
    scene->addChild(createTreatment(r));
    return scene;
}

class TouchFrame : public GameTest {
protected:
    // A touch at a corner where no screen has anything to touch, on `scene` run afresh.
    void touchCorner(Scene* scene, const std::string& screen, bool dropsTextures, bool logsEnd) {
        SCOPED_TRACE(screen);
        director().replaceAllScenes(scene);
        frames(2);
        ASSERT_EQ(running(), screen);
        // A texture no node holds (the lobby's bag is not on any of these screens but one).
        const char* spare = screen == "WelcomeScreen" ? "complete_round.png" : "waiting_bag.png";
        ASSERT_NE(rt().textureCache().addImage(spare), nullptr);
        log.clear();
        down(1000, 750);
        EXPECT_EQ(rt().textureCache().textureForKey(spare) == nullptr, dropsTextures);
        up(1000, 750);
        EXPECT_EQ(running(), screen);
        EXPECT_EQ(log.count("--->  X"), logsEnd ? 1U : 0U);
        EXPECT_EQ(log.count("--->  X : 1000  Y : 750"), logsEnd ? 1U : 0U);
    }
};

TEST_F(TouchFrame, EveryScreenTakesTheFramesTouchStepsOnce) {
    for (const TouchRow& row : kScreens)
        touchCorner(row.make(), row.screen, row.dropsTextures, row.logsEnd);
}

TEST_F(TouchFrame, EveryTreatmentTakesTheFramesTouchStepsOnce) {
    for (int r = 0; r < kTreatmentCount; ++r)
        touchCorner(treatmentScene(r), treatmentName(r), true, true);
}

} // namespace
