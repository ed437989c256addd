/*
 * Puts a single sprite in an otherwise empty scene, starts a shared animation on it and steps the
 * clock, comparing the picture, scale or rotation at chosen moments. The blink test records the
 * whole sequence of pictures; the gem test samples a few instants at which its separate motions
 * reach known values.
 */
#include "EyeBlink.h"
#include "GemAnimation.h"
#include "support/GameFixture.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using testing_support::GameTest;

namespace {

class SharedAnimations : public GameTest {
protected:
    Sprite* addToScene(const char* image) {
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::create(image);
        scene->addChild(sprite);
        director().replaceAllScenes(scene);
        // One frame lets the director take up the new scene before an animation is started on the
        // sprite.
        frames(1);
        return sprite;
    }
};

struct BlinkCase {
    int character;
    int lastFrame;
};

class EyeBlinkCycle : public SharedAnimations, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(EyeBlinkCycle, ClosesStepByStepOpensAgainAndRestsOnFrameOne) {
    const BlinkCase c = GetParam();
    const std::string pattern = "dressing_char" + std::to_string(c.character) + "_eye_%d.png";
    const std::string first = "dressing_char" + std::to_string(c.character) + "_eye_";
    Sprite* eyes = addToScene((first + "1.png").c_str());
    startEyeBlink(eyes, c.character, pattern.c_str());
    std::vector<int> shown;
    // For 21 pictures this is (42 + 30) * 6 = 432 frames, or 7.2 s at 60 frames a second.
    const int cycleFrames = (2 * c.lastFrame + 30) * 6; // 0.1 s a picture
    for (int f = 0; f < cycleFrames; ++f) {
        frames(1);
        const std::string& name = eyes->imageName();
        // stoi stops at the dot, so "12.png" gives 12.
        const int n = std::stoi(name.substr(first.size()));
        // A picture held over several frames is noted once, so the list checks the order of the
        // pictures, not how long they stay.
        if (shown.empty() || shown.back() != n)
            shown.push_back(n);
    }
    std::vector<int> expected;
    for (int n = 1; n <= c.lastFrame; ++n)
        expected.push_back(n);
    // Starts one below the last picture, which appears only once at the turn: 21 pictures give 21
    // + 20 = 41 entries.
    for (int n = c.lastFrame - 1; n >= 1; --n)
        expected.push_back(n);
    EXPECT_EQ(shown, expected) << c.character;
    EXPECT_EQ(eyes->imageName(), first + "1.png"); // a whole cycle later it rests open
}

INSTANTIATE_TEST_SUITE_P(Characters, EyeBlinkCycle,
                         ::testing::Values(BlinkCase{1, 21}, BlinkCase{2, 20}, BlinkCase{5, 21}));

TEST_F(SharedAnimations, NoBlinkForACharacterOutsideOneToFive) {
    Sprite* eyes = addToScene("dressing_char1_eye_1.png");
    // The pattern names real pictures, so it is the character number 0 that prevents the blink.
    startEyeBlink(eyes, 0, "dressing_char1_eye_%d.png");
    EXPECT_EQ(eyes->numberOfRunningActions(), 0u);
}

TEST_F(SharedAnimations, GemsSparklePulseAndRock) {
    Sprite* gem = addToScene(gemImage(2));
    startGemAnimation(gem, 2, 1.0f, 1.0f);
    EXPECT_EQ(gem->numberOfRunningActions(), 3u);
    wait(0.5);
    EXPECT_NEAR(gem->getScaleX(), 1.01, 1e-4);
    wait(1.5);
    EXPECT_NEAR(gem->getRotation(), -5.0, 1e-3);
    wait(1.0); // 3.0 s: halfway through the second 2.0 s sparkle, at its turn
    EXPECT_EQ(gem->imageName(), "dentview_gems2_10.png");
    // At 3.95 s the second sparkle is 0.05 s from its end and back on its first picture.
    wait(0.95);
    EXPECT_EQ(gem->imageName(), "dentview_gems2_1.png");
}

} // namespace
