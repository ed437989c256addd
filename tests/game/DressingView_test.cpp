/*
 * Plays a wound-dressing screen with a simulated finger, from the first rub to the closing screen.
 * Cotton pales seven injury spots, then band-aids are carried to them one at a time, and a colour
 * is picked for each from a chooser that opens when a spot is covered. A coloured band-aid later
 * comes off and leaves the spot healed; once all have healed the patient smiles and the game moves
 * on. The helpers follow that order and depend on it: no band-aid can be carried before the
 * rubbing has finished. Expected places are mostly read from the live nodes, so the same steps
 * work for any patient.
 */
#include "AppGlobals.h"
#include "DressingView.h"
#include "support/GameFixture.h"

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <set>
#include <string>

using namespace engine;
using testing_support::centreOf;
using testing_support::GameTest;
using testing_support::named;

namespace {

constexpr Vec2 kCotton{70, 170};
constexpr Vec2 kTray{100, 170};
constexpr Vec2 kClose{984, 648};
constexpr Vec2 kNowhere{800, 690}; // over no injury spot of any patient
// One rub fewer leaves 255 - 75 = 180, which does not count as pale, so 26 is the smallest number
// that works.
constexpr int kRubsToPale = 26;    // 255 - 26 * 3 = 177, below 180

class Dressing : public GameTest {
protected:
    void start(int character) {
        CharacterSelGlobal = character;
        // Empties the record of host calls, so that what a test reads afterwards comes from
        // creating this screen.
        host().takeCalls();
        director().replaceAllScenes(DressingView::scene());
        frames(1);
        view = layer<DressingView>();
        ASSERT_NE(view, nullptr);
        wait(1.0); // the bag and the cotton slide in
    }
    // Spots count from 1. The position is read from the node, so it is right for whichever patient
    // is showing.
    Vec2 spot(int i) const { return named(*view, "injury", i)->getPosition(); }
    // Rubs spot i `times` moves with the held cotton (the finger wiggles by a point).
    void rub(int i, int times) {
        // A move on the spot takes 3 off its opacity. The finger ends exactly on the spot after an
        // odd number of rubs and one point to the right after an even number.
        for (int k = 0; k < times; ++k)
            move(spot(i).x + static_cast<float>(k % 2), spot(i).y);
    }
    // One touch that takes the cotton and pales every spot.
    void rubAll() {
        // One touch is enough because the finger stays down from spot to spot and the result is
        // judged at the lift, when all seven have reached 177.
        down(kCotton.x, kCotton.y);
        for (int i = 1; i <= DressingView::kSpots; ++i)
            rub(i, kRubsToPale);
        up(spot(DressingView::kSpots).x, spot(DressingView::kSpots).y);
        wait(1.0); // the band-aid comes back
    }
    // Takes the band-aid from beside the bag and carries it to p.
    void carryBandaid(Vec2 p) {
        // A single move takes the band-aid straight to p, so it cannot be caught by a spot on the
        // way.
        down(kTray.x, kTray.y);
        move(p.x, p.y);
        up(p.x, p.y);
    }
    void pickColour(int swatch) {
        // The swatches start at scale 0, so a tap made at once would find nothing to hit.
        wait(0.25); // the swatches grow
        const Vec2 c = centreOf(*named<engine::MenuItemSprite>(*view, "swatch", swatch));
        tap(c.x, c.y);
        wait(1.0); // the next band-aid comes back
    }
    bool chooserOpen() const {
        // The menu is moved rather than created and removed: the middle of the 1024 by 768 screen
        // means open, anywhere else means closed.
        return named<engine::Menu>(*view, "chooser")->getPosition() == Vec2{512, 384};
    }
    std::string bandaidImage(int i) const { return named(*view, "placedBandaid", i)->imageName(); }
    // A spot's band-aid lies on it once it covers the spot, plain until a colour is picked.
    bool covered(int i) const { return named(*view, "placedBandaid", i)->getPosition() == spot(i); }
    bool coveredPlain(int i) const { return covered(i) && bandaidImage(i) == "Bandaid_Color0.png"; }
    DressingView* view = nullptr;
};

TEST_F(Dressing, CreationNamesTheScreenAndBringsTheCottonAndTheBag) {
    start(1);
    EXPECT_EQ(host().methods(), (std::vector<std::string>{"hideMore", "mainScreenFalse"}));
    ASSERT_FALSE(http().urls().empty());
    EXPECT_NE(http().urls().back().find("cd=Dressing_view&"), std::string::npos);
    EXPECT_EQ(named(*view, "bag")->getPosition(), (Vec2{50, 250}));
    EXPECT_EQ(named(*view, "cotton")->getPosition(), (Vec2{70, 170}));
    EXPECT_GT(named(*view, "trayBandaid")->getPosition().x, 1024);
    EXPECT_FALSE(chooserOpen());
    for (int n = 1; n <= DressingView::kSwatches; ++n) {
        // The tags follow the swatch numbers, and a scale of 0 keeps the swatches hidden until the
        // chooser opens.
        EXPECT_EQ(named<engine::MenuItemSprite>(*view, "swatch", n)->getTag(), 1000 + n);
        EXPECT_EQ(named<engine::MenuItemSprite>(*view, "swatch", n)->getScaleX(), 0);
    }
}

TEST_F(Dressing, RubbingPalesByThreeDownToTheFloorAndIsJudgedWhenTheFingerLifts) {
    start(1);
    down(kCotton.x, kCotton.y);
    wait(1.0);
    EXPECT_LT(named(*view, "bag")->getPosition().x, -200); // slid out
    // Forty rubs would take the opacity down to 255 - 120 = 135, so 150 shows that the floor
    // holds.
    rub(1, 40);
    EXPECT_EQ(named(*view, "injury", 1)->getOpacity(), 150);
    for (int i = 2; i <= 6; ++i)
        rub(i, kRubsToPale);
    // Spot 7 is kept one rub short, at exactly 180, to test the limit itself. The last of these 25
    // moves has k = 24, which is even, so the cotton rests right on the spot.
    rub(7, kRubsToPale - 1);
    EXPECT_EQ(named(*view, "injury", 7)->getOpacity(), 180);
    up(spot(7).x, spot(7).y);
    EXPECT_EQ(named(*view, "cotton")->getPosition(), spot(7)); // 180 is not pale enough
    EXPECT_TRUE(log.contains("--->  X : 649  Y : 117"));

    // The cotton waits where it was and follows the next finger; the sound keeps looping.
    const Vec2 left = named(*view, "cotton")->getPosition();
    // A touch far from the cotton does not make it jump; it follows from the first move on.
    down(900, 100);
    EXPECT_EQ(named(*view, "cotton")->getPosition(), left);
    EXPECT_EQ(audio().loopingEffects().size(), 1u);
    // This one rub brings spot 7 to 177, but the stage must not end until the finger lifts.
    rub(7, 1);
    EXPECT_EQ(named(*view, "injury", 7)->getOpacity(), 177);
    // Still rubbing while the finger is down.
    EXPECT_EQ(named(*view, "cotton")->getPosition(), spot(7));
    EXPECT_EQ(audio().loopingEffects().size(), 1u);
    up(spot(7).x, spot(7).y);

    EXPECT_GT(named(*view, "cotton")->getPosition().x, 1024);
    // The loop was started once and kept running through the lift in between.
    EXPECT_EQ(audio().effectCount("Injury_Remover.mp3"), 1u);
    EXPECT_TRUE(audio().loopingEffects().empty());
    wait(1.0);
    EXPECT_EQ(named(*view, "trayBandaid")->getPosition(), (Vec2{100, 170}));
    EXPECT_EQ(named(*view, "bag")->getPosition(), (Vec2{50, 250}));
}

TEST_F(Dressing, LeavingMidRubStopsTheRubbingLoop) {
    start(3);
    down(kCotton.x, kCotton.y);
    rub(1, 5);
    ASSERT_EQ(audio().loopingEffects().size(), 1u);
    // The rubbing is unfinished, so nothing but leaving the screen can end the loop here.
    back();
    EXPECT_EQ(running(), "WelcomeScreen");
    EXPECT_TRUE(audio().loopingEffects().empty());
}

TEST_F(Dressing, ABandaidOverNoSpotKeepsDraggingAndOverTwoCoversTheLowerOne) {
    start(1);
    rubAll();
    carryBandaid(kNowhere);
    EXPECT_EQ(named(*view, "draggedBandaid")->getPosition(), kNowhere); // the next drag takes it
    // Halfway between spots 6 and 3 the band-aid overlaps both.
    const Vec2 between = (spot(3) + spot(6)) * 0.5f;
    down(kNowhere.x, kNowhere.y);
    move(between.x, between.y);
    // The finger is still down: covering a spot and opening the chooser happen during the move,
    // not at the lift.
    EXPECT_TRUE(coveredPlain(3));
    EXPECT_GT(named(*view, "placedBandaid", 6)->getPosition().x, 1024);
    EXPECT_GT(named(*view, "draggedBandaid")->getPosition().x, 1024);
    EXPECT_TRUE(chooserOpen());
    EXPECT_EQ(named<engine::MenuItemSprite>(*view, "close")->getParent()->getPosition(), kClose);
    up(between.x, between.y);
    pickColour(7);
    EXPECT_EQ(bandaidImage(3), "Bandaid_Color7.png");
    EXPECT_FALSE(chooserOpen());
    EXPECT_EQ(named(*view, "trayBandaid")->getPosition(), kTray);
    carryBandaid(spot(6)); // the next band-aid can be taken
    EXPECT_TRUE(coveredPlain(6));
}

TEST_F(Dressing, ATappedBandaidStaysInSightAndFollowsTheNextDrag) {
    start(2);
    rubAll();
    tap(kTray.x, kTray.y);
    EXPECT_EQ(named(*view, "draggedBandaid")->getPosition(), kTray);
    // The drag starts well away from the band-aid, which shows that the finger need not land on it
    // once it has been taken.
    drag(kNowhere.x, kNowhere.y, spot(4).x, spot(4).y, 1);
    EXPECT_TRUE(coveredPlain(4));
}

// Colour taps over the menu panel's buttons, which lie under the chooser's top row.
struct ColourTapCase {
    const char* name;
    bool panelOpen;
    Vec2 point;
    int swatch;
};
// The first two cases tap the same point with the panel closed and open, so a different button
// lies beneath the same swatch.
constexpr ColourTapCase kColourTaps[] = {
    {"OverTheOpenButton", false, {60, 610}, 1},
    {"OverTheHomeButton", true, {60, 610}, 1},
    {"OverTheSoundButton", true, {140, 600}, 1},
    {"OverTheOpenButtonOpened", true, {320, 600}, 2},
};

class DressingColourTap : public Dressing, public ::testing::WithParamInterface<ColourTapCase> {};

TEST_P(DressingColourTap, OnlyTheColourChanges) {
    const ColourTapCase& c = GetParam();
    start(1);
    if (c.panelOpen) {
        tap(37, 600);
        wait(1.6); // the panel is open
    }
    ASSERT_EQ(panelInSight(), c.panelOpen);
    rubAll();
    carryBandaid(spot(1));
    wait(0.25); // the swatches grow
    tap(c.point.x, c.point.y);
    ASSERT_EQ(running(), "DressingView");
    EXPECT_EQ(bandaidImage(1), "Bandaid_Color" + std::to_string(c.swatch) + ".png");
    EXPECT_EQ(check, 1);
    // As long as the panel takes to slide, so a panel set moving by the colour tap would be seen
    // in its new place.
    wait(1.6);
    EXPECT_EQ(panelInSight(), c.panelOpen);
    // With the chooser closed the panel answers again.
    tap(37 + (c.panelOpen ? 299.0f : 0.0f), 600);
    wait(1.6);
    EXPECT_EQ(panelInSight(), !c.panelOpen);
}

INSTANTIATE_TEST_SUITE_P(Taps, DressingColourTap, ::testing::ValuesIn(kColourTaps),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Dressing, AClosedChooserLeavesTheBandaidPlainUntilTheNextColourAndTheLastNeedsOne) {
    start(1);
    rubAll();
    carryBandaid(spot(1));
    wait(0.25);
    tap(kClose.x, kClose.y);
    EXPECT_FALSE(chooserOpen());
    EXPECT_TRUE(coveredPlain(1));
    wait(1.0);
    carryBandaid(spot(1)); // a covered spot takes no second band-aid
    // The band-aid stays in hand on top of the covered spot and can still be carried on to spot 2.
    EXPECT_EQ(named(*view, "draggedBandaid")->getPosition(), spot(1));
    down(spot(1).x, spot(1).y);
    move(spot(2).x, spot(2).y);
    up(spot(2).x, spot(2).y);
    pickColour(12);
    // One pick colours both plain band-aids: the one just placed and the one left over when the
    // chooser was closed.
    EXPECT_EQ(bandaidImage(1), "Bandaid_Color12.png");
    EXPECT_EQ(bandaidImage(2), "Bandaid_Color12.png");

    for (int i = 3; i <= 6; ++i) {
        carryBandaid(spot(i));
        pickColour(i);
    }
    // Closing now would leave the last band-aid uncoloured for ever: no close button.
    carryBandaid(spot(7));
    wait(0.25);
    EXPECT_GT(named<engine::MenuItemSprite>(*view, "close")->getParent()->getPosition().x, 1024);
    // The place where the close button used to be must be dead as well, leaving the chooser open.
    tap(kClose.x, kClose.y);
    EXPECT_TRUE(chooserOpen());
    pickColour(20);
    EXPECT_EQ(bandaidImage(7), "Bandaid_Color20.png");
    EXPECT_FALSE(chooserOpen());
    // Every spot is done: the band-aid does not come back.
    EXPECT_GT(named(*view, "trayBandaid")->getPosition().x, 1024);
}

TEST_F(Dressing, AColouredBandaidComesOffAtTheEleventhTick) {
    start(1);
    rubAll();
    carryBandaid(spot(1));
    wait(0.25);
    const Vec2 c = centreOf(*named<engine::MenuItemSprite>(*view, "swatch", 4));
    tap(c.x, c.y);
    int ticks = 0;
    // Counting starts straight after the colour tap. The limit of 1200 frames ends the loop if the
    // band-aid never comes off.
    while (named(*view, "injury", 1)->getOpacity() != 0 && ticks < 1200) {
        frames(1);
        ++ticks;
    }
    // Eleven ticks of 60 frames make 660, with two frames allowed either way.
    EXPECT_GE(ticks, 658);
    EXPECT_LE(ticks, 662);
    // One sparkle when it comes off, and no more later: the spot's counting has stopped.
    std::set<const Node*> sparks;
    // Sparkles are gathered by address over many frames, so a second one is counted even if the
    // first has already gone.
    const auto collectSparks = [&] {
        for (const Node* n : view->getChildren())
            if (dynamic_cast<const ParticleSystem*>(n) && n->getZOrder() == 50 &&
                n->getPosition() == spot(1))
                sparks.insert(n);
    };
    collectSparks();
    EXPECT_EQ(sparks.size(), 1u);
    wait(0.5);
    EXPECT_EQ(named(*view, "placedBandaid", 1)->getOpacity(), 0);
    // These 120 frames cover two more ticks, in which a counter still running would set off
    // another sparkle.
    for (int n = 0; n < 120; ++n) {
        frames(1);
        collectSparks();
    }
    EXPECT_EQ(sparks.size(), 1u);
    // The other six spots are not healed, so the patient is not happy yet.
    EXPECT_EQ(named(*view, "face")->imageName(), "dressing_character1_sad.png");
}

// spots[i - 1] belongs to spot i, since the screen counts spots from 1 and the array from 0.
struct PatientCase {
    int character;
    Vec2 eyes;
    Vec2 spots[DressingView::kSpots];
};

constexpr PatientCase kPatients[] = {
    {1,
     {519, 448},
     {{348, 321}, {607, 207}, {575, 553}, {402, 114}, {710, 323}, {474, 547}, {649, 117}}},
    {2,
     {522, 469},
     {{372, 351}, {591, 193}, {581, 582}, {403, 97}, {677, 344}, {458, 582}, {643, 94}}},
    {3,
     {531, 482},
     {{345, 296}, {617, 195}, {585, 595}, {387, 98}, {687, 292}, {457, 601}, {665, 99}}},
    {4,
     {526, 456},
     {{408, 303}, {594, 205}, {579, 589}, {389, 119}, {639, 291}, {453, 580}, {623, 105}}},
    {5,
     {523, 512},
     {{364, 329}, {583, 177}, {570, 553}, {397, 87}, {679, 328}, {465, 549}, {640, 87}}},
};

class DressingPatient : public Dressing, public ::testing::WithParamInterface<PatientCase> {};

TEST_P(DressingPatient, ShowsThePatientAndIsPlayableToTheCompleteScreen) {
    const PatientCase& p = GetParam();
    const std::string c = std::to_string(p.character);
    start(p.character);
    EXPECT_EQ(named(*view, "body")->imageName(), "dressing_character" + c + "_body.png");
    EXPECT_EQ(named(*view, "face")->imageName(), "dressing_character" + c + "_sad.png");
    // All five pairs of eyes exist on every patient's screen; the four that do not belong are kept
    // off to the right.
    for (int k = 1; k <= 5; ++k) {
        if (k == p.character)
            EXPECT_EQ(named(*view, "eyes", k)->getPosition(), p.eyes);
        else
            EXPECT_GT(named(*view, "eyes", k)->getPosition().x, 1024);
    }
    EXPECT_EQ(named(*view, "eyes", p.character)->numberOfRunningActions(), 1u);
    for (int i = 1; i <= DressingView::kSpots; ++i) {
        EXPECT_EQ(spot(i), p.spots[i - 1]) << "spot " << i;
        EXPECT_EQ(named(*view, "injury", i)->getOpacity(), 255);
    }

    rubAll();
    ASSERT_GT(named(*view, "cotton")->getPosition().x, 1024) << "the rubbing did not finish";
    // Each band-aid travels the whole way from the bag and covers the first free spot it meets.
    for (int round = 1; round <= DressingView::kSpots; ++round) {
        int target = 1;
        // At most six spots are covered when a round begins, so the search ends at 7 or earlier.
        while (covered(target))
            ++target;
        drag(kTray.x, kTray.y, spot(target).x, spot(target).y);
        int plain = 0;
        // The path from the bag may cross another free spot, so the one covered need not be
        // target. Earlier rounds coloured theirs, which leaves the new band-aid as the one plain
        // one.
        for (int i = 1; i <= DressingView::kSpots; ++i)
            plain = coveredPlain(i) ? i : plain;
        ASSERT_NE(plain, 0) << "round " << round << ": no spot was covered";
        // The seven rounds use colours 11 to 17, so no two spots share one and a colour on the
        // wrong spot would show.
        pickColour(round + 10);
        EXPECT_EQ(bandaidImage(plain), "Bandaid_Color" + std::to_string(round + 10) + ".png");
    }

    // The band-aids come off at different times, so the wait is for the final smile, with a limit
    // in case it never comes.
    int untilHappy = 0;
    while (named(*view, "face")->imageName() != "dressing_character" + c + "_happy_2.png" &&
           untilHappy < 1200) {
        frames(1);
        ++untilHappy;
    }
    ASSERT_LT(untilHappy, 1200) << "the patient never smiled";
    // Counted from the frame of the smile: about 240 frames pass before the closing screen.
    const int untilComplete = framesUntilRunning("CompleteScreen");
    EXPECT_GE(untilComplete, 238);
    EXPECT_LE(untilComplete, 242);
    for (int i = 1; i <= DressingView::kSpots; ++i) {
        EXPECT_EQ(named(*view, "injury", i)->getOpacity(), 0);
        EXPECT_EQ(named(*view, "placedBandaid", i)->getOpacity(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllPatients, DressingPatient, ::testing::ValuesIn(kPatients),
                         [](const auto& param) {
                             // Test names may hold just letters, digits and underscores here and
                             // must differ, which the character number ensures.
                             return "Character" + std::to_string(param.param.character);
                         });

} // namespace
