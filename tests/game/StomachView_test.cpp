#include "AppGlobals.h"
#include "Parking.h"
#include "StomachView.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

#include <array>
#include <string>

using namespace engine;
using testing_support::findNamed;
using testing_support::GameTest;
using testing_support::named;

namespace {

// Where the player finds the gems of each layout, gem 1 first.
constexpr std::array<std::array<Vec2, 5>, 5> kLayouts = {{
    {{{555, 287}, {338, 132}, {762, 507}, {374, 469}, {790, 122}}},
    {{{565, 125}, {571, 385}, {851, 290}, {700, 516}, {328, 439}}},
    {{{790, 122}, {374, 469}, {762, 507}, {338, 132}, {555, 287}}},
    {{{328, 439}, {700, 516}, {851, 290}, {571, 385}, {565, 125}}},
    {{{790, 122}, {762, 507}, {555, 287}, {374, 469}, {338, 132}}},
}};

class Stomach : public GameTest {
protected:
    // Opens the belly of `character` with the random draw `draw` for the gem layout.
    void open(int character, std::uint32_t draw) {
        rt().random().force(draw);
        CharacterSelGlobal = character;
        director().replaceAllScenes(StomachView::scene());
        frames(1);
        view = layer<StomachView>();
        ASSERT_NE(view, nullptr);
    }
    StomachView* view = nullptr;
};

class StomachLayouts : public Stomach, public ::testing::WithParamInterface<int> {};

// Every layout is drawn by its own residue and a finger finds its five gems to the complete
// screen, once for each character.
TEST_P(StomachLayouts, EachLayoutIsReachableAndPlayableToTheCompleteScreen) {
    const int row = GetParam();
    open(row + 1, static_cast<std::uint32_t>(row + 5 * 11));
    const auto& expected = kLayouts[static_cast<std::size_t>(row)];
    Vec2 finger{512, 384};
    for (int k = 1; k <= 5; ++k) {
        const Vec2 gem = expected[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(named(*view, "gem", k)->getPosition(), gem) << "gem " << k;
        ASSERT_TRUE(named(*view, "hider")->isVisible());
        drag(finger.x, finger.y, gem.x, gem.y);
        finger = gem;
        EXPECT_EQ(named(*view, "gem", k)->getPosition(), kParked) << "gem " << k;
        EXPECT_EQ(audio().effectCount("Stomuch_Remove.mp3"), static_cast<std::size_t>(k));
    }
    EXPECT_FALSE(named(*view, "hider")->isVisible());
    ASSERT_NE(findNamed(*view, "completionBurst"), nullptr);
    EXPECT_EQ(named<ParticleSystem>(*view, "completionBurst")->getPosition(), (Vec2{384, 544}));

    const int framesToComplete = framesUntilRunning("CompleteScreen");
    EXPECT_EQ(running(), "CompleteScreen");
    EXPECT_NEAR(framesToComplete, 240, 2);
}

INSTANTIATE_TEST_SUITE_P(AllRows, StomachLayouts, ::testing::Range(0, 5));

TEST_F(Stomach, TheHeartBeatsEveryPointEightSeconds) {
    open(1, 0);
    EXPECT_EQ(named(*view, "heart")->getPosition(), (Vec2{558, 363}));
    std::string beats;
    for (int frame = 0; frame < 96; frame += 6) { // 0.1 s steps over two beats
        beats += named(*view, "heart")->imageName() == "stomachview_heart_2.png" ? '2' : '1';
        frames(6);
    }
    EXPECT_EQ(beats, "1211111112111111");
}

TEST_F(Stomach, TheFrontFrameCoversMaskAndEffectsAndThePanelStaysUsableAboveIt) {
    open(2, 1);
    EXPECT_FLOAT_EQ(named(*view, "hider")->getScaleX(), 1.0f);
    EXPECT_EQ(named(*view, "hider")->getPosition(), (Vec2{512, 384}));
    EXPECT_GT(named(*view, "front")->getZOrder(), named(*view, "hider")->getZOrder());
    const Vec2 gem = kLayouts[1][0];
    drag(512, 384, gem.x, gem.y);
    EXPECT_GT(named(*view, "front")->getZOrder(),
              named<ParticleSystem>(*view, "findSparkle")->getZOrder());

    // At its own size the mask still darkens the whole screen wherever the finger is.
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{1024, 768}, Vec2{0, 768}, Vec2{1024, 0}}) {
        drag(512, 384, corner.x, corner.y);
        const Rect box = named(*view, "hider")->boundingBox();
        EXPECT_TRUE(box.containsPoint({0, 0}) && box.containsPoint({1024, 768}));
    }

    tap(37, 600); // the open button
    wait(1.6);
    EXPECT_TRUE(panelInSight());
}

} // namespace
