/*
 * Drives the nose-cleaning scene by touch and checks how the dust fades, when the rubbing sound
 * loops and how the scene ends. A test opens a patient with start, takes the cleaner with pickUp,
 * then rubs spots through a hit area that stands off from the finger. Each rub takes a little
 * opacity from the spots under that area, and a lift with no dust left bursts and leads to the
 * complete screen. Other tests cover the ways this must not happen: dust remaining, a touch beside
 * the cleaner, or a patient number outside 1 to 5.
 */
#include "AppGlobals.h"
#include "NoseView.h"
#include "Parking.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

#include <string>

using namespace engine;
using testing_support::centreOf;
using testing_support::GameTest;
using testing_support::named;

namespace {

constexpr Vec2 kCleaner{502, 98};
// Where the hit area stands relative to the finger.
constexpr Vec2 kTip{27, 71};

class NoseTest : public GameTest {
protected:
    // There is no SetUp here, so a test must call this before the other helpers; until then `view`
    // is null.
    void start(int character) {
        CharacterSelGlobal = character;
        director().replaceAllScenes(NoseView::scene());
        frames(1);
        view = layer<NoseView>();
        ASSERT_NE(view, nullptr);
    }
    void pickUp() {
        down(kCleaner.x, kCleaner.y);
        frames(1);
    }
    // One drag event with the hit area centred on `tip`.
    void rubAt(Vec2 tip, int wiggle = 0) {
        // The finger is placed so that the hit area lands on `tip`: for (321, 295) it goes to
        // (294, 224). An alternating wiggle shifts it by one pixel, so repeated rubs still count
        // as moves.
        move(tip.x - kTip.x + static_cast<float>(wiggle % 2), tip.y - kTip.y);
        frames(1);
    }
    // Rubs spot i until it is gone; false if the finger would have to leave the screen or
    // the spot does not fade.
    bool clean(int i) {
        const Vec2 tip = centreOf(*named(*view, "dust", i));
        const Vec2 finger = tip - kTip;
        if (finger.x < 0 || finger.x > 1024 || finger.y < 0 || finger.y > 768)
            return false;
        // A spot needs 85 rubs from full opacity, so the limit of 200 is reached only if it does
        // not fade.
        for (int n = 0; n < 200 && named(*view, "dust", i)->getOpacity() != 0; ++n)
            rubAt(tip, n);
        return named(*view, "dust", i)->getOpacity() == 0;
    }
    int opaqueSpots() const {
        int count = 0;
        // Counts a spot as long as any opacity is left, so one that has faded to 252 is still
        // included.
        for (int i = 0; i < NoseView::kSpotCount; ++i)
            count += named(*view, "dust", i)->getOpacity() != 0 ? 1 : 0;
        return count;
    }
    std::size_t bursts() {
        std::size_t count = 0;
        // Finds the bursts by type among the direct children of the view, so any particle system
        // there is counted.
        for (Node* child : view->getChildren())
            count += dynamic_cast<ParticleSystem*>(child) ? 1 : 0;
        return count;
    }
    NoseView* view = nullptr;
};

struct PatientCase {
    int character;
    Vec2 firstLeft;
    Vec2 firstRight;
};

class NoseEveryPatient : public NoseTest, public ::testing::WithParamInterface<PatientCase> {};

TEST_P(NoseEveryPatient, ShowsItsNoseAndDustAndCleansToTheCompleteScreen) {
    const PatientCase c = GetParam();
    start(c.character);
    ASSERT_EQ(http().urls().size(), 1u);
    EXPECT_NE(http().urls().front().find("&cd=Node_View"), std::string::npos);
    EXPECT_EQ(named(*view, "nose")->imageName(),
              "character" + std::to_string(c.character) + "_nose.png");
    EXPECT_EQ(named(*view, "dust", 0)->getPosition(), c.firstLeft);
    EXPECT_EQ(named(*view, "dust", 5)->getPosition(), c.firstRight);
    for (int i = 0; i < NoseView::kSpotCount; ++i) {
        // Five images serve ten spots: 0 and 5 both use the first, 4 and 9 the fifth. The right
        // side, from 5 up, shows them mirrored.
        EXPECT_EQ(named(*view, "dust", i)->imageName(),
                  "nose_dust" + std::to_string(i % 5 + 1) + ".png");
        EXPECT_EQ(named(*view, "dust", i)->isFlipX(), i >= 5) << i;
    }

    pickUp();
    // The finger stays down for all ten spots, so the lift below is the first one with no dust
    // left.
    for (int i = 0; i < NoseView::kSpotCount; ++i)
        EXPECT_TRUE(clean(i)) << "spot " << i << " of character " << c.character;
    EXPECT_EQ(opaqueSpots(), 0);
    up(300, 300);
    frames(1);
    EXPECT_EQ(bursts(), 1u);
    EXPECT_TRUE(audio().loopingEffects().empty());
    // Starts at 1 for the frame already run after the lift. The expected 240 frames are four
    // seconds at 60 a second.
    int framesToComplete = 1;
    while (running() == "NoseView" && framesToComplete < 400) {
        frames(1);
        ++framesToComplete;
    }
    EXPECT_EQ(running(), "CompleteScreen");
    EXPECT_NEAR(framesToComplete, 240, 2);
    // The view can still be read here because the complete screen is pushed on top and does not
    // replace it.
    EXPECT_EQ(named(*view, "cleaner")->getOpacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Patients, NoseEveryPatient,
                         ::testing::Values(PatientCase{1, {223, 232}, {810, 201}},
                                           PatientCase{2, {223, 232}, {810, 201}},
                                           PatientCase{3, {188, 243}, {857, 223}},
                                           PatientCase{4, {202, 193}, {834, 191}},
                                           PatientCase{5, {220, 221}, {840, 226}}));

TEST_F(NoseTest, ASpotFadesByThreePerRubAndStopsPulsingAtTheFirst) {
    start(1);
    pickUp();
    const Vec2 tip = centreOf(*named(*view, "dust", 0));
    rubAt(tip);
    EXPECT_EQ(named(*view, "dust", 0)->getOpacity(), 252);
    const float scale = named(*view, "dust", 0)->getScaleX();
    wait(0.7);
    // The scale is compared over 0.7 s without rubbing, so a pulse still running would show as a
    // change.
    EXPECT_FLOAT_EQ(named(*view, "dust", 0)->getScaleX(), scale);
    // The rub above is already counted. At 3 a rub, 85 of them take away exactly 255.
    int rubs = 1;
    while (named(*view, "dust", 0)->getOpacity() != 0 && rubs < 200)
        rubAt(tip, rubs++);
    EXPECT_EQ(rubs, 85);
    rubAt(tip, rubs);
    EXPECT_EQ(named(*view, "dust", 0)->getOpacity(), 0); // stays clean, no wrap-around
    EXPECT_EQ(named(*view, "dust", 5)->getOpacity(), 255);
}

TEST_F(NoseTest, TwoSpotsUnderTheHitAreaFadeTogether) {
    start(1);
    pickUp();
    // Between left spots 2 (283, 304) and 4 (359, 286): the 90-wide box meets both.
    rubAt({321, 295});
    // Indices count from 0, so left spots 2 and 4 are 1 and 3 here. The box around x = 321 reaches
    // from 276 to 366 and takes in both 283 and 359.
    EXPECT_EQ(named(*view, "dust", 1)->getOpacity(), 252);
    EXPECT_EQ(named(*view, "dust", 3)->getOpacity(), 252);
    EXPECT_EQ(opaqueSpots(), 10);
    EXPECT_EQ(named(*view, "cleanerHitArea")->getPosition(), (Vec2{321, 295}));
    EXPECT_EQ(named(*view, "cleaner")->getPosition(), (Vec2{294, 224}));
}

TEST_F(NoseTest, OnlyATouchOnTheCleanerPicksItUpAndItMovesOnTheNextDrag) {
    start(1);
    const Vec2 tip = centreOf(*named(*view, "dust", 0));
    down(700, 600);
    frames(1);
    // Passes over the dust without the cleaner in hand; the checks below show that nothing moves,
    // fades or sounds.
    rubAt(tip);
    up(700, 600);
    frames(1);
    EXPECT_EQ(named(*view, "cleaner")->getPosition(), kCleaner);
    EXPECT_EQ(named(*view, "dust", 0)->getOpacity(), 255);
    EXPECT_EQ(audio().effectCount("Injury_Remover.mp3"), 0u);

    pickUp();
    // Taking the cleaner neither moves it nor starts the sound; both wait for the first drag.
    EXPECT_EQ(named(*view, "cleaner")->getPosition(), kCleaner);
    EXPECT_EQ(audio().effectCount("Injury_Remover.mp3"), 0u);
    rubAt(tip);
    EXPECT_EQ(named(*view, "dust", 0)->getOpacity(), 252);
}

TEST_F(NoseTest, TheRubbingLoopStartsAtTheFirstDragAndPlaysOnWhileTheFingerIsUp) {
    start(2);
    pickUp();
    rubAt({600, 600});
    up(573, 529);
    frames(1);
    down(100, 100); // the cleaner stays held wherever the finger comes down
    frames(1);
    rubAt(centreOf(*named(*view, "dust", 0)));
    // One start in total: the second drag continues the loop that was left playing while the
    // finger was up.
    EXPECT_EQ(audio().effectCount("Injury_Remover.mp3"), 1u);
    ASSERT_EQ(audio().loopingEffects().size(), 1u);
    EXPECT_EQ(audio().loopingEffects().begin()->second, "Injury_Remover.mp3");
    EXPECT_EQ(named(*view, "dust", 0)->getOpacity(), 252);
}

TEST_F(NoseTest, LeavingMidCleaningStopsTheRubbingLoop) {
    start(3);
    pickUp();
    rubAt(centreOf(*named(*view, "dust", 2)));
    ASSERT_EQ(audio().loopingEffects().size(), 1u);
    back();
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
    EXPECT_TRUE(audio().loopingEffects().empty());
}

TEST_F(NoseTest, RepeatedCompletingLiftsBurstAgainButPushTheCompleteScreenOnce) {
    start(4);
    pickUp();
    for (int i = 0; i < NoseView::kSpotCount; ++i)
        ASSERT_TRUE(clean(i));
    up(500, 300);
    frames(60);
    tap(500, 300);
    frames(60);
    tap(500, 300);
    EXPECT_EQ(bursts(), 3u);
    // Frames run since the first lift: 60 + 60 waited, plus two for each of the two taps. Counting
    // on from there measures the delay from the first lift, not from the last.
    int sinceFirstLift = 124;
    while (running() == "NoseView" && sinceFirstLift < 500) {
        frames(1);
        ++sinceFirstLift;
    }
    // The first lift's request stands; the later ones do not put it off.
    EXPECT_NEAR(sinceFirstLift, 240, 2);
    // Long enough for a request made by the later lifts to show up as a second complete screen in
    // the stack.
    wait(5.0);
    EXPECT_EQ(stack(), (std::vector<std::string>{"NoseView", "CompleteScreen"}));
}

TEST_F(NoseTest, ALiftWhileDustIsLeftDoesNothing) {
    start(5);
    pickUp();
    for (int i = 0; i < 5; ++i) // the left side only
        ASSERT_TRUE(clean(i));
    EXPECT_EQ(opaqueSpots(), 5);
    up(500, 300);
    wait(5.0);
    EXPECT_EQ(bursts(), 0u);
    EXPECT_EQ(running(), "NoseView");
    // The cleaner stays visible and its loop keeps playing, so the treatment can go on after an
    // early lift.
    EXPECT_EQ(named(*view, "cleaner")->getOpacity(), 255);
    EXPECT_EQ(audio().loopingEffects().size(), 1u);
}

TEST_F(NoseTest, AnUnknownPatientKeepsTheDefaultNoseAndParkedDustAndCanStillBeLeft) {
    // Patients run from 1 to 5, so 6 matches none of them: the dust keeps full opacity at its
    // parked position, and the drag below cannot complete the scene.
    start(6);
    EXPECT_EQ(named(*view, "nose")->imageName(), "character1_nose.png");
    for (int i = 0; i < NoseView::kSpotCount; ++i) {
        EXPECT_EQ(named(*view, "dust", i)->getPosition(), kParked);
        EXPECT_EQ(named(*view, "dust", i)->getOpacity(), 255);
    }
    pickUp();
    drag(500, 100, 500, 400);
    wait(5.0);
    EXPECT_EQ(running(), "NoseView");
    back();
    EXPECT_EQ(running(), "WelcomeScreen");
}

} // namespace
