/*
 * Plays the blood pressure treatment by tapping its pump and reading needle, pad and label back by
 * name. A press raises the needle and widens the pad. Once there has been a press, the treatment
 * ends a short time after the last touch anywhere, resets needle and pad, and opens the complete
 * screen; the back key leaves for a new lobby instead.
 */
#include "AppGlobals.h"
#include "BloodPressureView.h"
#include "support/GameFixture.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using testing_support::findNamed;
using testing_support::GameTest;
using testing_support::named;

namespace {

constexpr Vec2 kPump{828, 202};

class BloodPressure : public GameTest {
protected:
    // The character is chosen before the scene is made, and a frame has to run before the layer is
    // looked up. A failed assertion here keeps the test body from running with a null view.
    void SetUp() override {
        CharacterSelGlobal = 2;
        director().replaceAllScenes(BloodPressureView::scene());
        frames(1);
        view = layer<BloodPressureView>();
        ASSERT_NE(view, nullptr);
    }
    float needle() { return named(*view, "needle")->getRotation(); }
    void press() {
        tap(kPump.x, kPump.y);
        wait(0.25);
    }
    BloodPressureView* view = nullptr;
};

TEST_F(BloodPressure, NeedleRisesByFiftyAndAHighNeedleSinks) {
    wait(0.1);
    EXPECT_EQ(named<engine::Label>(*view, "reading")->getString(), "0.0");
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        press();
        seen.push_back(needle());
    }
    EXPECT_EQ(seen, (std::vector<float>{50, 100, 150}));
    wait(0.1);
    EXPECT_EQ(named<engine::Label>(*view, "reading")->getString(), "150.0");
    rt().random().force(7); // sinks by 7 % 10 + 20 = 27
    press();
    wait(2.0);
    // 150 - 27 = 123: no 50 is added to a needle this high.
    EXPECT_FLOAT_EQ(needle(), 123);
}

TEST_F(BloodPressure, PadWidensInFloatStepsUpToTheEleventhPress) {
    // Eleven float steps of 0.02 pass 1.2; the pad stops there and widens no more.
    float expected = 1.0f;
    // Ten steps reach about 1.20 and the eleventh about 1.22, so the pad rests one step past 1.2.
    // Adding up in float keeps the rounding of the steps.
    for (int i = 0; i < 11; ++i)
        expected += 0.02f;
    const auto pump = [&](int presses) {
        for (int i = 0; i < presses; ++i) {
            tap(kPump.x, kPump.y);
            frames(2);
        }
    };
    pump(10);
    EXPECT_LT(named(*view, "pad")->getScaleX(), expected);
    pump(1);
    EXPECT_FLOAT_EQ(named(*view, "pad")->getScaleX(), expected);
    pump(3);
    EXPECT_FLOAT_EQ(named(*view, "pad")->getScaleX(), expected);
    EXPECT_FLOAT_EQ(named(*view, "pad")->getScaleY(), 1.0f);
}

TEST_F(BloodPressure, NothingEndsWithoutAPress) {
    for (int i = 0; i < 10; ++i) {
        tap(100, 100);
        wait(1.0);
    }
    EXPECT_EQ(findNamed(*view, "completionBurst"), nullptr);
    EXPECT_EQ(running(), "BloodPressureView");
    EXPECT_EQ(audio().effectCount("BloodPressure.mp3"), 0u);
}

TEST_F(BloodPressure, FinishesTwoToThreePointOneSecondsAfterTheLastTouchThenTheCompleteScreen) {
    press();
    tap(500, 500); // the last touch
    int framesAfter = 0;
    // At 60 frames a second, 120 to 186 frames are 2.0 to 3.1 s. The cap of 600 ends the loop
    // after 10 s if no burst comes.
    while (!findNamed(*view, "completionBurst") && framesAfter < 600) {
        frames(1);
        ++framesAfter;
    }
    EXPECT_GE(framesAfter, 120);
    EXPECT_LE(framesAfter, 186);
    wait(2.0);
    EXPECT_FLOAT_EQ(needle(), 0);
    EXPECT_FLOAT_EQ(named(*view, "pad")->getScaleX(), 1.0f);
    const std::string reading = named<engine::Label>(*view, "reading")->getString();
    EXPECT_NE(reading, "0.0"); // the last reading stays
    tap(kPump.x, kPump.y);     // the pump is off now
    EXPECT_FLOAT_EQ(needle(), 0);
    wait(2.1);
    EXPECT_EQ(running(), "CompleteScreen");
    // With this flag set, the treatment pops itself when it runs again after the complete screen.
    EXPECT_TRUE(pop_scene);
}

TEST_F(BloodPressure, TheSoundStartsOnceAtTheFirstTickAfterPumping) {
    press();
    wait(1.0);
    EXPECT_EQ(audio().effectCount("BloodPressure.mp3"), 1u);
    wait(1.5);
    press();
    wait(1.5);
    press();
    EXPECT_EQ(audio().effectCount("BloodPressure.mp3"), 1u);
}

TEST_F(BloodPressure, BackKeyLeavesForANewLobbyAndReleasesThePatient) {
    for (int k = 0; k < 5; ++k)
        char_gl[k] = true; // everyone is in the hospital; character 2 is being treated
    back();
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
    // Released, it is the only one free: the new lobby brings it to the door.
    EXPECT_EQ(hospital::doorPatient, 1);
}

} // namespace
