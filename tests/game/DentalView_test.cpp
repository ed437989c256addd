/*
 * Plays a tooth-cleaning screen with a simulated finger and checks where things stand, which
 * sounds play and which screen comes next. The stages follow a fixed order: the remover knocks off
 * five gems, the brush brings out 26 bubbles, and the shower clears them. A stage ends when the
 * finger lifts, not at its last hit, and then the next tool slides in. The helpers leave the
 * finger down between calls, so a stage is a take, some drags and a lift. Targets are given for a
 * tool's working end and turned into finger positions through the offsets below.
 */
#include "AppGlobals.h"
#include "DentalView.h"
#include "Parking.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

namespace engine {
// Readable points in failure messages.
[[maybe_unused]] static void PrintTo(Vec2 p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
} // namespace engine

using namespace engine;
using testing_support::GameTest;
using testing_support::named;

namespace {

// The remover's button and the brush's button both come to rest here, so one press point takes
// whichever tool is on offer.
constexpr Vec2 kToolButton{120, 200};
constexpr Vec2 kShowerGrip{890, 160}; // inside the risen shower, which hangs below (890, 230)
// Where each tool's working end sits from the finger.
constexpr Vec2 kRemoverTip{-182, 122};
// Subtracting an offset from a target gives the finger position: bubble 0 at (189, 481) needs the
// finger at (189 + 100, 481 - 18) = (289, 463).
constexpr Vec2 kBristles{-100, 18};
constexpr Vec2 kSpray{-139, -117};
constexpr Vec2 kGemFall{-100, -1000}; // how far a knocked gem falls
// A shower drag with the finger above this height moves nothing; a finger exactly on it still
// counts.
constexpr float kShowerTopLine = 690;

// The index here is the number in the node lookup "bubble", i, counted from 0, while gems count
// from 1. Reordering the list breaks the tests that name bubbles 0, 1 and 7.
constexpr std::array<Vec2, 26> kBubbles = {{
    {189, 481}, {281, 563}, {302, 478}, {384, 569}, {420, 496}, {481, 560}, {517, 452},
    {577, 585}, {645, 546}, {748, 542}, {880, 508}, {808, 454}, {661, 440}, {900, 393},
    {891, 308}, {781, 277}, {654, 252}, {730, 186}, {519, 230}, {630, 145}, {464, 200},
    {370, 183}, {326, 260}, {226, 269}, {173, 348}, {108, 429},
}};

// gems[k - 1] is where gem k sits, so the order inside the array carries meaning. The expected
// positions after a fall are looked up by the same index.
struct Patient {
    int character;
    const char* image;
    Vec2 upper;
    std::array<Vec2, 5> gems;
};
// All patients share the same five gem points in different orders. Character n stands at index n -
// 1, so start(3) goes with kPatients[2].
constexpr Patient kPatients[] = {
    {1,
     "dentview_character1.png",
     {533, 524},
     {{{348, 521}, {654, 502}, {255, 290}, {496, 226}, {771, 272}}}},
    {2,
     "dentview_character2.png",
     {534, 486},
     {{{654, 502}, {255, 290}, {496, 226}, {771, 272}, {348, 521}}}},
    {3,
     "dentview_character3.png",
     {533, 519},
     {{{255, 290}, {496, 226}, {771, 272}, {348, 521}, {654, 502}}}},
    {4,
     "dentview_character4.png",
     {528, 494},
     {{{496, 226}, {771, 272}, {348, 521}, {654, 502}, {255, 290}}}},
    {5,
     "dentview_character5.png",
     {520, 515},
     {{{255, 290}, {771, 272}, {348, 521}, {496, 226}, {654, 502}}}},
};

class Dental : public GameTest {
protected:
    // The character is set before the scene is built, because the layer shows the patient chosen
    // at that moment. A frame then passes before the running layer is looked up. A test has to
    // call this before it touches view.
    void start(int character) {
        CharacterSelGlobal = character;
        director().replaceAllScenes(DentalView::scene());
        frames(1);
        view = layer<DentalView>();
        ASSERT_NE(view, nullptr);
    }
    void press(Vec2 p) {
        down(p.x, p.y);
        frames(1);
    }
    void moveTo(Vec2 p) {
        move(p.x, p.y);
        frames(1);
    }
    void lift(Vec2 p = {500, 400}) {
        up(p.x, p.y);
        frames(1);
    }
    // Takes up the tool in the bag once it has slid in, and holds it.
    void pickToolFromBag() {
        // Pressing before the slide has ended would miss the resting place; the finger is left
        // down so that the next moveTo already drags the tool.
        wait(1.0);
        press(kToolButton);
    }
    // Drags the held remover's tip over each gem; the finger stays down.
    void knockGems(const std::array<Vec2, 5>& gems) {
        for (Vec2 gem : gems)
            moveTo(gem - kRemoverTip);
    }
    void brushEveryBubble() {
        for (Vec2 bubble : kBubbles)
            moveTo(bubble - kBristles);
    }
    // The shower sprays below the finger, so the finger stays under the line it ignores.
    void washEveryBubble() {
        for (Vec2 bubble : kBubbles) {
            Vec2 finger = bubble - kSpray;
            // The limit changes just bubble 7 at y 585: its finger would be at 585 + 117 = 702 and
            // is held at 690. The spray then lands 12 points below the bubble's centre, which is
            // still close enough to wash it. The next highest, at 569, needs 686.
            finger.y = std::min(finger.y, kShowerTopLine);
            moveTo(finger);
        }
    }
    // The lift is part of the stage: without it the remover stays in hand and the brush is not
    // offered.
    void finishGems(const std::array<Vec2, 5>& gems) {
        pickToolFromBag();
        knockGems(gems);
        lift();
    }
    void finishBrush() {
        pickToolFromBag();
        brushEveryBubble();
        lift();
    }
    // The rise takes about two seconds, twice as long as a tool needs to slide in, hence the
    // longer wait.
    void riseShowerAndHold() {
        wait(2.0);
        press(kShowerGrip);
    }
    // Completion bursts standing at a design point.
    long burstsAt(Vec2 p) const {
        // The shower's own spray is a particle system too, so it is left out by pointer; the exact
        // position and z-order 40 pick out the bursts among the rest.
        const Node* shower = named<ParticleSystem>(*view, "showerSpray");
        return std::ranges::count_if(view->getChildren(), [p, shower](const Node* child) {
            return std::string_view(child->typeName()) == "ParticleSystem" && child != shower &&
                   child->getPosition() == p && child->getZOrder() == 40;
        });
    }
    DentalView* view = nullptr;
};

class DentalPatient : public Dental, public ::testing::WithParamInterface<Patient> {};

TEST_P(DentalPatient, PlayableToTheCompleteScreenWithAFinger) {
    const Patient& patient = GetParam();
    start(patient.character);
    EXPECT_EQ(named(*view, "patient")->imageName(), patient.image);
    EXPECT_EQ(named(*view, "upper", patient.character)->getPosition(), patient.upper);

    finishGems(patient.gems);
    EXPECT_EQ(named(*view, "remover")->getPosition(), kParked);
    // One sound per gem: a smaller count means a missed gem, a larger one a gem knocked twice.
    EXPECT_EQ(audio().effectCount("Craker Remove.mp3"), 5u);

    finishBrush();
    for (int k = 1; k <= 5; ++k) // fallen away while the brush came
        EXPECT_EQ(named(*view, "gem", k)->getPosition(), patient.gems[k - 1] + kGemFall)
            << "gem " << k;
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(named(*view, "bubble", i)->getOpacity(), 255) << "bubble " << i;
    EXPECT_EQ(named(*view, "brush")->getPosition(), kParked);
    EXPECT_EQ(named(*view, "upper", patient.character)->getPosition(), kParked);

    riseShowerAndHold();
    washEveryBubble();
    // All the bubbles are washed by now, yet the burst has to wait for the finger to lift.
    EXPECT_EQ(burstsAt({544, 384}), 0);
    lift();
    EXPECT_EQ(burstsAt({544, 384}), 1);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(named(*view, "bubble", i)->getOpacity(), 0) << "bubble " << i;
    EXPECT_EQ(named(*view, "shower")->getPosition(), kParked);
    EXPECT_TRUE(audio().loopingEffects().empty());
    // A count of one for a whole stage shows that the loop was started once and not again at later
    // moves.
    EXPECT_EQ(audio().effectCount("brush sound.mp3"), 1u);
    EXPECT_EQ(audio().effectCount("Water_Shower.m4a"), 1u);

    // Counted from the lift that ended the washing; two frames either way are allowed.
    const int framesToComplete = framesUntilRunning("CompleteScreen");
    EXPECT_NEAR(framesToComplete, 240, 2);
    EXPECT_EQ(stack(), (std::vector<std::string>{"DentalView", "CompleteScreen"}));
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, DentalPatient, ::testing::ValuesIn(kPatients));

TEST_F(Dental, TheRemoverTakenFromTheBagFollowsEveryLaterDrag) {
    start(1);
    pickToolFromBag();
    EXPECT_EQ(named(*view, "removerButton")->getPosition(), kParked);
    EXPECT_EQ(named(*view, "remover")->getPosition(), kToolButton);
    lift(kToolButton);
    EXPECT_TRUE(log.contains("--->  X : 120  Y : 200"));
    wait(1.0);
    EXPECT_EQ(named(*view, "bag")->getPosition(), (Vec2{-300, 250}));

    // Lifted, it stays; the next drag anywhere brings it under the finger.
    press({600, 600});
    EXPECT_EQ(named(*view, "remover")->getPosition(), kToolButton);
    moveTo({610, 590});
    EXPECT_EQ(named(*view, "remover")->getPosition(), (Vec2{610, 590}));
}

TEST_F(Dental, AKnockedGemFallsAwayOnceWithOneSound) {
    start(1);
    const Vec2 gem1 = kPatients[0].gems[0];
    pickToolFromBag();
    // The tip goes onto the gem and 30 points to its right three times over, so a gem that could
    // be hit again would add to the sound count.
    for (int pass = 0; pass < 3; ++pass) {
        moveTo(gem1 - kRemoverTip);
        moveTo(gem1 - kRemoverTip + Vec2{30, 0});
    }
    EXPECT_EQ(audio().effectCount("Craker Remove.mp3"), 1u);
    wait(1.0);
    EXPECT_EQ(named(*view, "gem", 1)->getPosition(), gem1 + kGemFall);
    // Gem 2 is the control: it must not fall along with its neighbour.
    EXPECT_EQ(named(*view, "gem", 2)->getPosition(), kPatients[0].gems[1]);
    EXPECT_GE(named(*view, "gem", 1)->numberOfRunningActions(), 3u); // still sparkling
}

TEST_F(Dental, TheBrushIsOfferedOnlyAtTheTouchEndAfterTheLastKnock) {
    start(3);
    pickToolFromBag();
    knockGems(kPatients[2].gems);
    EXPECT_EQ(audio().effectCount("Craker Remove.mp3"), 5u);
    // The finger is still down here. A second is enough for a button to slide in, so a brush
    // offered too early would show up.
    wait(1.0);
    EXPECT_EQ(named(*view, "gem", 5)->getPosition(), kPatients[2].gems[4] + kGemFall);
    EXPECT_EQ(named(*view, "brushButton")->getPosition(), kParked);
    lift();
    EXPECT_EQ(named(*view, "remover")->getPosition(), kParked);
    wait(1.0);
    EXPECT_EQ(named(*view, "brushButton")->getPosition(), kToolButton);
    EXPECT_EQ(named(*view, "bag")->getPosition(), (Vec2{50, 250}));
}

TEST_F(Dental, TheBrushLoopStartsAtTheFirstDragAndLastsTillTheBrushingEnds) {
    start(2);
    finishGems(kPatients[1].gems);
    pickToolFromBag();
    // Taking the brush is silent; the loop waits for the first move.
    EXPECT_EQ(audio().effectCount("brush sound.mp3"), 0u);
    moveTo(kBubbles[0] - kBristles);
    EXPECT_EQ(named(*view, "bubble", 0)->getOpacity(), 255);
    EXPECT_EQ(named(*view, "brush")->getZOrder(), 10);
    EXPECT_EQ(named(*view, "bubble", 1)->getOpacity(), 0);
    lift(); // the loop goes on while the finger is up
    ASSERT_EQ(audio().loopingEffects().size(), 1u);
    EXPECT_EQ(audio().loopingEffects().begin()->second, "brush sound.mp3");

    press({500, 400});
    // Bubble 0 is brushed a second time here, after a lift and a new press, and the sound count
    // below must still be one.
    brushEveryBubble();
    EXPECT_EQ(named(*view, "shower")->getPosition(), kParked); // no washing before the end
    lift();
    EXPECT_TRUE(audio().loopingEffects().empty());
    EXPECT_EQ(audio().effectCount("brush sound.mp3"), 1u);
    wait(2.0);
    EXPECT_EQ(named(*view, "shower")->getPosition(), (Vec2{890, 230}));
}

TEST_F(Dental, LeavingMidBrushingStopsTheBrushLoop) {
    start(1);
    finishGems(kPatients[0].gems);
    pickToolFromBag();
    moveTo(kBubbles[0] - kBristles);
    ASSERT_EQ(audio().loopingEffects().size(), 1u);
    lift();
    // Bubbles are left unbrushed, so the loop is still playing when the screen goes away and
    // leaving has to stop it.
    back();
    EXPECT_EQ(running(), "WelcomeScreen");
    EXPECT_TRUE(audio().loopingEffects().empty());
}

TEST_F(Dental, AShowerDragAboveTheLineLeavesEverythingWhereItWas) {
    start(4);
    finishGems(kPatients[3].gems);
    finishBrush();
    riseShowerAndHold();
    const Vec2 bubble7 = kBubbles[7]; // the highest: its spray point is just under the line
    // This is the finger position (716, 702) that would put the spray exactly on bubble 7, so the
    // line alone keeps the bubble from being washed.
    moveTo({bubble7.x - kSpray.x, kShowerTopLine + 12});
    EXPECT_EQ(audio().effectCount("Water_Shower.m4a"), 1u); // the loop starts all the same
    EXPECT_EQ(named(*view, "shower")->getPosition(), (Vec2{890, 230}));
    EXPECT_EQ(named<ParticleSystem>(*view, "showerSpray")->getPosition(), kParked);
    EXPECT_EQ(named(*view, "bubble", 7)->getOpacity(), 255);

    const Vec2 finger{bubble7.x - kSpray.x, kShowerTopLine};
    moveTo(finger);
    EXPECT_EQ(named(*view, "shower")->getPosition(), finger);
    // The visible spray hangs at its own offset from the finger, (716, 690) giving (595, 613),
    // which is not the point kSpray that washes.
    EXPECT_EQ(named<ParticleSystem>(*view, "showerSpray")->getPosition(),
              (finger + Vec2{-121, -77}));
    EXPECT_EQ(named(*view, "bubble", 7)->getOpacity(), 0);
    EXPECT_EQ(named(*view, "shower")->getZOrder(), 10);
}

TEST_F(Dental, AfterTheShowerFurtherTouchesChangeNothing) {
    start(5);
    finishGems(kPatients[4].gems);
    finishBrush();
    riseShowerAndHold();
    washEveryBubble();
    lift();
    // Repeated touches could restart the water or complete the screen again; the stack below must
    // hold a single CompleteScreen.
    for (int i = 0; i < 5; ++i) {
        press(kShowerGrip);
        moveTo({500, 400});
        lift();
    }
    EXPECT_EQ(audio().effectCount("Water_Shower.m4a"), 1u);
    EXPECT_TRUE(audio().loopingEffects().empty());
    wait(4.5);
    EXPECT_EQ(stack(), (std::vector<std::string>{"DentalView", "CompleteScreen"}));
}

TEST_F(Dental, AShowerFinishedWhileRisingStaysAwayAndItsWaterStaysOff) {
    start(2);
    finishGems(kPatients[1].gems);
    finishBrush();
    // The rest of the rise is still to run when the washing ends, and it must not carry the
    // finished shower back into view.
    wait(1.0); // halfway up: it hangs below (890, 90)
    press({890, 50});
    washEveryBubble();
    lift();
    ASSERT_EQ(burstsAt({544, 384}), 1); // washed to the end
    wait(2.0); // longer than what was left of the rise
    EXPECT_GT(named(*view, "shower")->getPosition().x, 1024);
    press(kShowerGrip);
    moveTo({500, 400});
    lift();
    EXPECT_EQ(audio().effectCount("Water_Shower.m4a"), 1u);
    framesUntilRunning("CompleteScreen");
    ASSERT_EQ(running(), "CompleteScreen");
    EXPECT_TRUE(audio().loopingEffects().empty());
}

TEST_F(Dental, ATapOnAButtonStillSlidingInDoesNotBringItBack) {
    start(1);
    wait(0.8); // the remover button is nearly in
    // The position is read at this moment because the button is still moving; pressing kToolButton
    // could miss it.
    press(named(*view, "removerButton")->getPosition());
    lift();
    wait(1.0);
    EXPECT_EQ(named(*view, "removerButton")->getPosition(), kParked);
}

class DentalUnknownPatient : public Dental, public ::testing::WithParamInterface<int> {};

TEST_P(DentalUnknownPatient, LeavesTheGemsParkedAndTheBackKeyStillLeaves) {
    start(GetParam());
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(named(*view, "gem", k)->getPosition(), kParked);
    EXPECT_EQ(named(*view, "patient")->imageName(), "dentview_character1.png");
    // With the gems parked, dragging over patient 1's points knocks nothing, so the lift does not
    // end the stage and no brush comes.
    finishGems(kPatients[0].gems);
    wait(1.0);
    EXPECT_EQ(named(*view, "brushButton")->getPosition(), kParked);
    back();
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
}

// These are the nearest values on either side of the valid range 1 to 5.
INSTANTIATE_TEST_SUITE_P(OutsideOneToFive, DentalUnknownPatient, ::testing::Values(0, 6));

} // namespace
