/*
 * Plays the injection treatment through touches alone and checks where the sprites, sounds and
 * scenes end up. The steps have to run in order: swab from the bottle to the spot, syringe to the
 * same spot and a press on its barrel, then the band-aid onto the blood, which leads to the
 * complete screen. The fixture opens the view for a patient and offers clean and inject, so a test
 * can start from a later step. Parameterized suites repeat the run for each patient, for buttons
 * caught in mid-slide and for a band-aid carried off the window.
 */
#include "AppGlobals.h"
#include "InjectionView.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"

#include <algorithm>

using namespace engine;
using testing_support::GameTest;
using testing_support::named;

namespace {

constexpr Vec2 kBottle{100, 200};
// The syringe button and later the band-aid button come to rest at this same point, so one
// constant serves both drags.
constexpr Vec2 kToolButton{80, 150};
// The needle tip is held this far below-left of the finger.
constexpr Vec2 kNeedleTipOffset{179, 183};

// What the player sees of each patient's injection spot.
struct PatientCase {
    int character;
    const char* image;
    // Where the swab and the needle tip must arrive. The other positions are resting places the
    // view chooses itself, not points the finger reaches.
    Vec2 indicator;
    // Differs from the finger's position, which shows that the syringe snaps into place: for
    // patient 1 the drag ends at (617 + 179, 293 + 183) = (796, 476), but the barrel must stand at
    // (792, 460).
    Vec2 barrel; // syringe part 3 at the spot, where the player presses
    Vec2 pressedBarrel;
    Vec2 blood;
    Vec2 bandAid;
};
constexpr PatientCase kUpperSpot{
    1, "injectionview_character1.png", {617, 293}, {792, 460}, {730, 397}, {611, 285}, {616, 287}};

class Injection : public GameTest {
protected:
    // Replaces whatever scene is running, so a test may call it again to begin afresh with another
    // patient. The global is set before the scene is built, and one frame is run before the new
    // layer is looked up.
    void start(int character) {
        CharacterSelGlobal = character;
        director().replaceAllScenes(InjectionView::scene());
        frames(1);
        view = layer<InjectionView>();
        ASSERT_NE(view, nullptr);
        wait(1.0); // the bag and the bottle are in
    }
    void SetUp() override { start(kUpperSpot.character); }

    // The swab from the bottle onto the spot, rubbed with `rubs` extra moves over it, lifted.
    void clean(Vec2 spot, int rubs = 0) {
        down(kBottle.x, kBottle.y);
        frames(1);
        // Ten equal steps take the finger along a straight line; at i = 10 the factor is 1, so the
        // last move lands exactly on the spot.
        for (int i = 1; i <= 10; ++i) {
            const float k = static_cast<float>(i) / 10;
            move(kBottle.x + (spot.x - kBottle.x) * k, kBottle.y + (spot.y - kBottle.y) * k);
            frames(1);
        }
        for (int i = 0; i < rubs; ++i) {
            // The finger shifts between two points 4 apart, so successive rubs are real moves that
            // stay over the spot.
            move(spot.x + static_cast<float>(i % 2) * 4, spot.y);
            frames(1);
        }
        up(spot.x, spot.y);
        frames(1);
    }
    // The syringe from its button to the cleaned spot, then the press on the barrel; `settle`
    // seconds later the band-aid button has come in (2.0) or is on its way (below 2.0).
    void inject(const PatientCase& c, double settle = 2.0) {
        wait(1.0); // the syringe button is in
        // The finger goes beyond the spot by the offset, so that the needle tip, and not the
        // finger, meets the indicator.
        drag(kToolButton.x, kToolButton.y, c.indicator.x + kNeedleTipOffset.x,
             c.indicator.y + kNeedleTipOffset.y);
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in the same test may just follow from this one.
        ASSERT_EQ(at(named(*view, "barrel")), c.barrel) << "the needle did not reach the spot";
        tap(c.barrel.x, c.barrel.y);
        ASSERT_EQ(at(named(*view, "blood")), c.blood) << "the plunger was not pressed";
        wait(settle);
    }
    Vec2 at(const Sprite* s) const { return s->getPosition(); }
    // Searches the direct children only and returns the first with that image, or null. `at` reads
    // through its pointer without a check, so the image has to be present when the two are
    // combined.
    const Sprite* sprite(const std::string& image) const {
        for (const Node* child : view->getChildren())
            if (const auto* s = dynamic_cast<const Sprite*>(child); s && s->imageName() == image)
                return s;
        return nullptr;
    }

    // Set again by each start; a pointer kept from before belongs to the replaced scene.
    InjectionView* view = nullptr;
};

class InjectionEveryPatient : public Injection, public ::testing::WithParamInterface<PatientCase> {
protected:
    // Overrides the base SetUp without calling it, so the scene is built once, for the patient
    // under test.
    void SetUp() override { start(GetParam().character); }
};

TEST_P(InjectionEveryPatient, PlayableToTheEndWithAFinger) {
    const PatientCase& c = GetParam();
    EXPECT_EQ(named(*view, "patient")->imageName(), c.image);
    EXPECT_EQ(at(named(*view, "indicator")), c.indicator);

    clean(c.indicator, 20);
    EXPECT_TRUE(audio().loopingEffects().empty()); // the rubbing is over
    EXPECT_EQ(at(named(*view, "spiritMark")), c.indicator);

    inject(c);
    // Patient 5 reacts to the needle with a second image at full scale; the others keep their
    // image and shrink to 0.85.
    if (c.character == 5) {
        EXPECT_EQ(named(*view, "patient")->imageName(), "injectionview_character5_2.png");
        EXPECT_FLOAT_EQ(named(*view, "patient")->getScaleX(), 1.0f);
    } else {
        EXPECT_FLOAT_EQ(named(*view, "patient")->getScaleX(), 0.85f);
    }
    EXPECT_EQ(at(named(*view, "barrel")), c.pressedBarrel);
    EXPECT_FLOAT_EQ(named(*view, "plunger")->getScaleY(), 0.5f);
    EXPECT_EQ(at(named(*view, "blood")), c.blood);

    // The band-aid is let go on the blood but comes to rest at its own place: for patient 1 it is
    // dropped at (611, 285) and stands at (616, 287).
    drag(kToolButton.x, kToolButton.y, c.blood.x, c.blood.y);
    EXPECT_EQ(at(named(*view, "bandAid")), c.bandAid);
    EXPECT_NE(testing_support::findNamed(*view, "completionBurst"), nullptr);
    // The two waits bracket the change of scene: still here 3.9 s after the drop, gone by 4.1 s.
    wait(3.9);
    EXPECT_EQ(running(), "InjectionView");
    wait(0.2);
    EXPECT_EQ(running(), "CompleteScreen");
    EXPECT_TRUE(audio().loopingEffects().empty());
}

// Patients 1 to 4 share the same spot and differ in image only; patient 5 has a lower spot with
// positions of its own.
constexpr PatientCase kPatients[] = {
    kUpperSpot,
    {2, "injectionview_character2.png", {617, 293}, {792, 460}, {730, 397}, {611, 285}, {616, 287}},
    {3, "injectionview_character3.png", {617, 293}, {792, 460}, {730, 397}, {611, 285}, {616, 287}},
    {4, "injectionview_character4.png", {617, 293}, {792, 460}, {730, 397}, {611, 285}, {616, 287}},
    {5, "injectionview_character5.png", {601, 146}, {770, 319}, {725, 274}, {588, 134}, {601, 148}},
};
INSTANTIATE_TEST_SUITE_P(Patients, InjectionEveryPatient, ::testing::ValuesIn(kPatients),
                         [](const auto& p) { return std::to_string(p.param.character); });

TEST_F(Injection, EachToolComesOnTheBagOnlyAfterTheStepBefore) {
    EXPECT_EQ(at(sprite("injectionview_bag.png")), (Vec2{80, 250}));
    EXPECT_EQ(at(sprite("injectionview_bottel.png")), (Vec2{100, 200}));
    clean(kUpperSpot.indicator);
    wait(1.0);
    // The used bottle has left past the left edge while the bag stays, and the syringe button now
    // stands on it.
    EXPECT_EQ(at(sprite("injectionview_bottel.png")), (Vec2{-300, 200}));
    EXPECT_EQ(at(sprite("injectionview_bag.png")), (Vec2{80, 250}));
    EXPECT_EQ(at(sprite("injectionview_injection_btn.png")), kToolButton);
    EXPECT_EQ(int{named(*view, "swab")->getOpacity()}, 0);
    // The window is 1024 wide, so a larger x is off screen: the band-aid cannot be taken before
    // the injection.
    EXPECT_GT(at(sprite("injectionview_Bandaid_button.png")).x, 1024);

    inject(kUpperSpot);
    EXPECT_EQ(at(sprite("injectionview_Bandaid_button.png")), kToolButton);
    EXPECT_EQ(int{named(*view, "barrel")->getOpacity()}, 0);
}

TEST_F(Injection, LiftingBeforeTheSpotKeepsTheSwabAndItsSoundUntilTheSpotIsFound) {
    drag(kBottle.x, kBottle.y, 300, 400);
    EXPECT_EQ(at(named(*view, "swab")), (Vec2{300, 400}));
    EXPECT_EQ(audio().loopingEffects().size(), 1u);
    // Starts where the swab was left. The sound count of 1 afterwards shows that the second drag
    // did not start the loop again.
    drag(300, 400, kUpperSpot.indicator.x, kUpperSpot.indicator.y);
    EXPECT_EQ(audio().effectCount("Injury_Remover.mp3"), 1u);
    EXPECT_TRUE(audio().loopingEffects().empty());
    wait(1.0);
    EXPECT_EQ(at(named(*view, "syringeButton")), kToolButton);
}

TEST_F(Injection, OneMoveOverTheSpotCleansItBarelyAndRubbingMakesItFullyVisible) {
    drag(kBottle.x, kBottle.y, kUpperSpot.indicator.x, kUpperSpot.indicator.y, 1);
    // A single move over the spot gives the mark an opacity of only 3 out of 255, yet that is
    // enough to bring in the syringe.
    EXPECT_EQ(int{named(*view, "spiritMark")->getOpacity()}, 3);
    wait(1.0);
    EXPECT_EQ(at(named(*view, "syringeButton")), kToolButton);
    start(2);
    // At 3 a move, 85 moves would reach 255; the 100 rubs go past that and show that the opacity
    // stops at its maximum.
    clean(kUpperSpot.indicator, 100);
    EXPECT_EQ(int{named(*view, "spiritMark")->getOpacity()}, 255);
}

TEST_F(Injection, ASyringeLiftedOnTheWayFollowsTheNextDrag) {
    clean(kUpperSpot.indicator);
    wait(1.0);
    drag(kToolButton.x, kToolButton.y, 300, 300);
    EXPECT_GT(at(named(*view, "syringeButton")).x, 1024);
    EXPECT_EQ(at(named(*view, "barrel")), (Vec2{300, 300}));
    // Begins well away from the syringe at (300, 300): once taken it follows a drag from anywhere,
    // unlike the band-aid, which has to be touched again.
    drag(500, 500, kUpperSpot.indicator.x + kNeedleTipOffset.x,
         kUpperSpot.indicator.y + kNeedleTipOffset.y);
    EXPECT_EQ(at(named(*view, "barrel")), kUpperSpot.barrel);
    EXPECT_FLOAT_EQ(named(*view, "patient")->getScaleX(), 0.85f); // the patient flinches
}

TEST_F(Injection, ADroppedBandAidStaysAndCanBePickedUpAgain) {
    clean(kUpperSpot.indicator);
    inject(kUpperSpot);
    tap(kToolButton.x, kToolButton.y); // taken from its button and let go at once
    EXPECT_EQ(at(named(*view, "bandAid")), kToolButton);
    drag(kToolButton.x, kToolButton.y, 400, 500);
    EXPECT_EQ(at(named(*view, "bandAid")), (Vec2{400, 500}));
    drag(700, 650, 750, 700); // let go: a drag away from it leaves it
    EXPECT_EQ(at(named(*view, "bandAid")), (Vec2{400, 500}));
    drag(400, 500, kUpperSpot.blood.x, kUpperSpot.blood.y);
    EXPECT_EQ(at(named(*view, "bandAid")), kUpperSpot.bandAid);
    wait(4.1);
    EXPECT_EQ(running(), "CompleteScreen");
}

// Each tool button, tapped 0.8 s into its 1.0 s slide.
struct SlidingButtonCase {
    const char* name;
    const char* image;
    // When true, the test must inject first, since the band-aid button does not slide in until
    // then.
    bool afterInjection; // the band-aid button comes after the syringe, the syringe's first
};
constexpr SlidingButtonCase kSlidingButtons[] = {
    {"Syringe", "injectionview_injection_btn.png", false},
    {"BandAid", "injectionview_Bandaid_button.png", true},
};

class InjectionSlidingButton : public Injection,
                               public ::testing::WithParamInterface<SlidingButtonCase> {};

TEST_P(InjectionSlidingButton, TakenWhileSlidingInItStaysAway) {
    clean(kUpperSpot.indicator);
    if (GetParam().afterInjection)
        inject(kUpperSpot, 1.0);
    wait(0.8);
    const Sprite* button = sprite(GetParam().image);
    ASSERT_NE(button, nullptr);
    const Vec2 sliding = at(button);
    // Makes sure the button really is between its start at -300 and its resting place at 80;
    // otherwise the tap would not test a moving button.
    ASSERT_GT(sliding.x, -300);
    ASSERT_LT(sliding.x, kToolButton.x);
    tap(sliding.x, sliding.y);
    // Longer than the 0.2 s left of the slide, so a slide still running would have brought the
    // button back by now.
    wait(1.0);
    EXPECT_GT(at(button).x, 1024) << "a taken button slid back on screen";
}

INSTANTIATE_TEST_SUITE_P(Buttons, InjectionSlidingButton, ::testing::ValuesIn(kSlidingButtons),
                         [](const auto& p) { return std::string(p.param.name); });

// A band-aid carried off the window (a held mouse does that) stops at the edge, where a
// finger can take it again.
class InjectionBandAidOffWindow : public Injection, public ::testing::WithParamInterface<Vec2> {};

TEST_P(InjectionBandAidOffWindow, StopsAtTheEdgeAndCanBePickedUpAgain) {
    const Vec2 off = GetParam();
    // Each coordinate is limited on its own: (1500, 300) gives (1024, 300), and (-500, 900) gives
    // the corner (0, 768).
    const Vec2 edge{std::clamp(off.x, 0.0f, 1024.0f), std::clamp(off.y, 0.0f, 768.0f)};
    clean(kUpperSpot.indicator);
    inject(kUpperSpot);
    drag(kToolButton.x, kToolButton.y, off.x, off.y, 1);
    EXPECT_EQ(at(named(*view, "bandAid")), edge);
    drag(edge.x, edge.y, kUpperSpot.blood.x, kUpperSpot.blood.y);
    EXPECT_EQ(at(named(*view, "bandAid")), kUpperSpot.bandAid);
}

INSTANTIATE_TEST_SUITE_P(Drops, InjectionBandAidOffWindow,
                         ::testing::Values(Vec2{1500, 300}, Vec2{400, -200}, Vec2{-500, 900}),
                         [](const auto& p) {
                             // The y axis points up, so a negative y is below the window.
                             return p.param.x > 1024 ? "Right"
                                    : p.param.y < 0  ? "Below"
                                                     : "TopLeft";
                         });

TEST_F(Injection, LeavingByTheBackKeyStopsTheRubbingSound) {
    drag(kBottle.x, kBottle.y, 300, 400);
    // The loop has to be playing here, or its absence after leaving would prove nothing.
    ASSERT_EQ(audio().loopingEffects().size(), 1u);
    back();
    EXPECT_EQ(running(), "WelcomeScreen");
    EXPECT_TRUE(audio().loopingEffects().empty());
}

} // namespace
