#include "AppGlobals.h"
#include "EyeView.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"

#include <string>

using namespace engine;
using testing_support::GameTest;
using testing_support::named;

namespace {

constexpr Vec2 kParked{10000, 10000};
constexpr Vec2 kButton{140, 170};
// Where a drop starts, below-left of the bottle.
constexpr Vec2 kDropBelowBottle{110, 117};

// Where a finger takes each eye's drop: a point of the eye's finger region that lies in no
// other region, and the bottle's snap point there.
struct EyeCase {
    int character;
    Vec2 eyePoint, dust1, dust2;
    Vec2 finger1, bottle1;
    Vec2 finger2, bottle2;
};
constexpr EyeCase kCases[] = {
    {1, {512, 434}, {394, 427}, {633, 426}, {730, 520}, {760, 594}, {475, 545}, {520, 598}},
    {2, {515, 467}, {396, 455}, {640, 456}, {770, 605}, {762, 613}, {460, 600}, {519, 632}},
    {3, {530, 489}, {395, 472}, {668, 480}, {790, 620}, {788, 652}, {472, 605}, {507, 653}},
    {4, {522, 453}, {396, 435}, {651, 442}, {760, 610}, {759, 624}, {470, 590}, {501, 620}},
    {5, {519, 532}, {446, 532}, {591, 531}, {795, 610}, {697, 690}, {620, 630}, {553, 692}},
};

class Eye : public GameTest {
protected:
    void start(int character) {
        CharacterSelGlobal = character;
        director().replaceAllScenes(EyeView::scene());
        frames(1);
        view = layer<EyeView>();
        ASSERT_NE(view, nullptr);
        wait(1.0); // the bag and the bottle slide in
    }
    // Takes the bottle and carries it to `to`.
    void takeBottleTo(Vec2 to) { drag(kButton.x, kButton.y, to.x, to.y); }
    Sprite* patientEyes() { return named(*view, "eyes", CharacterSelGlobal); }
    EyeView* view = nullptr;
};

class EyeEveryPatient : public Eye, public ::testing::WithParamInterface<EyeCase> {};

TEST_P(EyeEveryPatient, PlacesThePatientAndIsPlayableToTheEndWithAFinger) {
    const EyeCase& e = GetParam();
    start(e.character);
    EXPECT_EQ(named(*view, "face")->imageName(),
              "eyeview_character" + std::to_string(e.character) + "_sad.png");
    EXPECT_EQ(patientEyes()->getPosition(), e.eyePoint);
    EXPECT_EQ(named(*view, "dust", 1)->getPosition(), e.dust1);
    EXPECT_EQ(named(*view, "dust", 2)->getPosition(), e.dust2);
    EXPECT_FLOAT_EQ(named(*view, "dust", 1)->getScaleY(), e.character == 5 ? 0.5f : 1.0f);
    for (int c = 1; c <= 5; ++c) {
        if (c != e.character) {
            EXPECT_EQ(named(*view, "eyes", c)->getPosition(), kParked);
        }
    }

    takeBottleTo(e.finger1);
    EXPECT_EQ(named(*view, "bottle")->getPosition(), e.bottle1);
    tap(e.bottle1.x, e.bottle1.y);
    EXPECT_EQ(named(*view, "drop")->getPosition(), e.bottle1 - kDropBelowBottle);
    drag(e.bottle1.x, e.bottle1.y, e.finger2.x, e.finger2.y);
    EXPECT_EQ(named(*view, "bottle")->getPosition(), e.bottle2);
    EXPECT_EQ(named(*view, "dust", 1)->getPosition(), e.dust1); // the dust stays through the drops
    tap(e.bottle2.x, e.bottle2.y); // its own touch end starts the closing

    // Stage order, counted in frames from the last lifted finger.
    int frame = 0, clockShown = -1, handTurning = -1, smiling = -1;
    const std::string happy = "eyeview_character" + std::to_string(e.character) + "_happy_2.png";
    while (running() == "EyeView" && frame < 1200) {
        frames(1);
        ++frame;
        if (clockShown < 0 && named(*view, "clock")->getPosition() != kParked)
            clockShown = frame;
        if (handTurning < 0 && named(*view, "clockHand")->getRotation() > 1)
            handTurning = frame;
        if (smiling < 0 && named(*view, "face")->imageName() == happy) {
            smiling = frame;
            EXPECT_EQ(named(*view, "dust", 1)->getPosition(), kParked);
            EXPECT_EQ(named(*view, "dust", 2)->getPosition(), kParked);
            EXPECT_EQ(patientEyes()->imageName(),
                      "eyeview_character" + std::to_string(e.character) + "_eye_1.png");
        }
    }
    EXPECT_EQ(running(), "CompleteScreen");
    EXPECT_NEAR(clockShown, 60, 2);
    EXPECT_NEAR(handTurning, 60 + 90, 3);
    EXPECT_NEAR(smiling, 60 + 90 + 420, 4);
    EXPECT_NEAR(frame, 60 + 90 + 420 + 240, 5);
}

INSTANTIATE_TEST_SUITE_P(Characters, EyeEveryPatient, ::testing::ValuesIn(kCases));

TEST_F(Eye, BlinksUntilTheBottleIsTakenThenTheEyesStayOpen) {
    start(3);
    EXPECT_GT(patientEyes()->numberOfRunningActions(), 0u);
    down(kButton.x, kButton.y);
    frames(1);
    EXPECT_EQ(named(*view, "bottleButton")->getPosition(), kParked);
    EXPECT_EQ(named(*view, "bottle")->getPosition(), kButton); // under the finger
    EXPECT_EQ(patientEyes()->numberOfRunningActions(), 0u);
    EXPECT_EQ(patientEyes()->imageName(), "eyeview_character3_eye_1.png");
    move(300, 400);
    frames(1);
    EXPECT_EQ(named(*view, "bottle")->getPosition(), (Vec2{300, 400})); // held
    up(300, 400);
    wait(8.0);
    EXPECT_EQ(patientEyes()->imageName(), "eyeview_character3_eye_1.png");
}

TEST_F(Eye, TappingTheHeldBottleGivesNoDrop) {
    start(1);
    takeBottleTo({300, 400});
    EXPECT_EQ(named(*view, "bottle")->getPosition(), (Vec2{300, 400})); // held, not snapped
    tap(300, 400);
    EXPECT_EQ(named(*view, "drop")->getPosition(), kParked);
    // Both eyes still wait for their drop: the bottle snaps at each and gives one there.
    drag(300, 400, 730, 520);
    tap(760, 594);
    EXPECT_EQ(named(*view, "drop")->getPosition(), (Vec2{760, 594} - kDropBelowBottle));
    drag(760, 594, 475, 545);
    tap(520, 598);
    EXPECT_EQ(named(*view, "drop")->getPosition(), (Vec2{520, 598} - kDropBelowBottle));
}

TEST_F(Eye, ADropFallsFromTheBottleAndVanishes) {
    start(1);
    takeBottleTo({730, 520});
    tap(760, 594);
    EXPECT_EQ(named(*view, "drop")->getPosition(), (Vec2{650, 477}));
    wait(0.45); // swollen, falling
    EXPECT_FLOAT_EQ(named(*view, "drop")->getScaleX(), 0.8f);
    EXPECT_LT(named(*view, "drop")->getPosition().y, 477);
    wait(0.6); // vanished, back under the bottle
    EXPECT_EQ(named(*view, "drop")->getPosition(), (Vec2{650, 477}));
    EXPECT_LT(named(*view, "drop")->getScaleX(), 0.001f);
}

TEST_F(Eye, ATreatedEyeTakesTheBottleNoMore) {
    start(1);
    takeBottleTo({730, 520});
    tap(760, 594);
    drag(760, 594, 731, 521); // back over eye 1
    EXPECT_EQ(named(*view, "bottle")->getPosition(), (Vec2{731, 521}));
    drag(731, 521, 475, 545); // on to eye 2
    EXPECT_EQ(named(*view, "bottle")->getPosition(), (Vec2{520, 598}));
    drag(300, 300, 700, 300); // snapped, no longer following the finger
    EXPECT_EQ(named(*view, "bottle")->getPosition(), (Vec2{520, 598}));
}

// Character 5's finger regions overlap; a move there snaps the bottle at eye 1 only, and the
// treatment still finishes.
TEST_F(Eye, AMoveWhereTheRegionsOverlapSnapsAtOneEyeOnly) {
    start(5);
    down(kButton.x, kButton.y);
    frames(1);
    move(700, 620); // one move into both regions
    frames(1);
    up(700, 620);
    frames(1);
    EXPECT_EQ(named(*view, "bottle")->getPosition(), (Vec2{697, 690})); // at eye 1
    tap(697, 690);
    drag(697, 690, 700, 620);
    EXPECT_EQ(named(*view, "bottle")->getPosition(), (Vec2{553, 692})); // eye 2 still waited
    tap(553, 692);
    wait(1.1);
    EXPECT_EQ(named(*view, "clock")->getPosition(), (Vec2{162, 169})); // both eyes done
}

TEST_F(Eye, TheClockTurnsOnceWithTouchesOffThenTheEyesOpen) {
    start(2);
    takeBottleTo({770, 605});
    tap(762, 613);
    drag(762, 613, 460, 600);
    tap(519, 632);
    wait(1.1);
    EXPECT_LT(named(*view, "bottle")->getOpacity(), 255); // fading
    wait(1.3);
    EXPECT_EQ(patientEyes()->imageName(), "eyeview_character2_eye_20.png"); // closed
    EXPECT_TRUE(view->isTouchEnabled());
    wait(0.2);
    EXPECT_FALSE(view->isTouchEnabled());
    wait(6.0);
    EXPECT_FLOAT_EQ(named(*view, "clockHand")->getRotation(), 361);
    EXPECT_FALSE(view->isTouchEnabled());
    wait(1.0);
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(patientEyes()->imageName(), "eyeview_character2_eye_1.png");
    for (const std::string& event : audio().events())
        EXPECT_EQ(event.find("playEffect"), std::string::npos) << event; // no sounds of its own
}

} // namespace
