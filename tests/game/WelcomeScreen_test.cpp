/*
 * Drives the hospital lobby by taps and drags and checks its flags, node images and view offset. A
 * patient passes from the door to a seat, from there to the first free bed, then into a treatment
 * drawn at random and back to the lobby; the place and bed flags, char_gl and the hospital
 * variables carry that state, and the tests read them directly. The view slides between the
 * waiting room at 0 and the two rooms at -1024 and -2048. Waits must outlast the slides and the
 * door's cycle, since the next tap depends on where things stand.
 */
#include "AndroidJNI.h"
#include "BloodPressureView.h"
#include "CompleteScreen.h"
#include "PrepareBagView.h"
#include "TreatmentTable.h"
#include "support/LobbyHelpers.h"

#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using testing_support::centreOf;
using testing_support::LobbyTest;
using testing_support::named;

namespace {

// Testing x alone is enough, as the views span only a few thousand points.
bool parked(const Node& n) {
    return n.getPosition().x >= 10000;
}

TEST_F(LobbyTest, TheWholeRoadOfOnePatient) {
    WelcomeScreen* const L = lobby();
    // Patients count from 0 here, with -1 for an empty door, while image names and
    // CharacterSelGlobal count from 1; hence first + 1 below.
    const int first = hospital::doorPatient;
    ASSERT_GE(first, 0);
    EXPECT_TRUE(char_gl[first]);
    EXPECT_EQ(chardispDoor, 1);

    tap(kDoor.x, kDoor.y);
    wait(1.2);
    EXPECT_FALSE(place1); // seated 1.3 s after the tap
    wait(0.2);
    EXPECT_TRUE(place1);
    EXPECT_EQ(centreOf(*named(*L, "patient", first)), kSeats[0]);
    EXPECT_EQ(hospital::doorPatient, -1);
    // 1.2 + 0.2 + 3.6 = 5.0 s since the tap.
    wait(3.6); // the next patient comes 5.0 s after the tap
    const int second = hospital::doorPatient;
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);

    tap(kSeats[0].x, kSeats[0].y);
    EXPECT_TRUE(room1_bed_1);
    EXPECT_FALSE(place1);
    EXPECT_TRUE(parked(*named(*L, "patient", first)));
    wait(0.6);
    EXPECT_EQ(viewX(), -1024);
    EXPECT_EQ(named(*L, "bedPatient", 0)->imageName(),
              "roomview_body_char_" + std::to_string(first + 1) + ".png");

    // 9 % 12 = 9, which opens the blood pressure treatment.
    rt().random().force(9); // the draw of the treatment: row 9
    const Vec2 bed = bedPoint(0);
    tap(bed.x, bed.y);
    EXPECT_EQ(running(), "BloodPressureView");
    EXPECT_EQ(CharacterSelGlobal, first + 1);
    // The bed is given up as soon as the treatment opens, not when the patient is done.
    EXPECT_FALSE(room1_bed_1);

    for (int i = 0; i < 3; ++i) {
        tap(828, 202);
        wait(0.3);
    }
    wait(3.2); // quiet: the measurement ends
    wait(4.0); // then the complete screen
    EXPECT_EQ(running(), "CompleteScreen");
    // Cleared by the time the complete screen shows, so this patient no longer counts as being in
    // the hospital.
    EXPECT_FALSE(char_gl[first]);
    tap(934, 72);
    // Leaving the complete screen uncovers the treatment first; the treatment then returns to the
    // lobby by itself within the second.
    EXPECT_EQ(running(), "BloodPressureView");
    wait(1.0);
    EXPECT_EQ(running(), "WelcomeScreen");
    EXPECT_EQ(lobby(), L); // the very lobby that pushed the treatment
    EXPECT_EQ(viewX(), -1024);
    EXPECT_TRUE(parked(*named(*L, "bedPatient", 0)));
    EXPECT_FALSE(room1_bed_1);

    std::vector<std::string> screens;
    // Cuts out the text between "&cd=" and "&qt="; the 4 is the length of "&cd=". In
    // "&cd=Welcome_Screen&qt=" the marks stand at 0 and 18, and 18 - 0 - 4 = 14 letters remain.
    // Coming back to the lobby adds no second entry.
    for (const std::string& url : http().urls())
        screens.push_back(
            url.substr(url.find("&cd=") + 4, url.find("&qt=") - url.find("&cd=") - 4));
    EXPECT_EQ(screens, (std::vector<std::string>{"Helloworld", "Welcome_Screen",
                                                 "BloodPressureview", "CompleteScree"}));
}

TEST_F(LobbyTest, DoorOpensOnlyWhenFreeAndAPlaceIsLeft) {
    tap(kDoor.x, kDoor.y);
    wait(2.0);
    tap(kDoor.x, kDoor.y); // within the 5.0 s: nothing
    // Now 5.1 s after the first tap. Had the second tap let somebody in, place 2 would be taken by
    // now.
    wait(3.1);
    EXPECT_TRUE(place1);
    EXPECT_FALSE(place2);
    letPatientIn();
    letPatientIn();
    EXPECT_TRUE(place1 && place2 && place3);
    const int waiting = hospital::doorPatient;
    ASSERT_GE(waiting, 0);
    tap(kDoor.x, kDoor.y); // all places taken: nothing
    // A running action would mean that the door moves although nobody can sit down.
    EXPECT_EQ(named(*lobby(), "door")->numberOfRunningActions(), 0u) << "the door opened";
    wait(5.1);
    EXPECT_EQ(hospital::doorPatient, waiting);
}

TEST_F(LobbyTest, WithAllFiveInTheHospitalNobodyComes) {
    for (int i = 0; i < 3; ++i)
        letPatientIn();            // three seated, a fourth at the door
    tap(kSeats[0].x, kSeats[0].y); // one into a bed
    toWaitingRoom();
    letPatientIn(); // the fourth sits down, the fifth comes
    const int fifth = hospital::doorPatient;
    ASSERT_GE(fifth, 0);
    tap(kSeats[0].x, kSeats[0].y);
    toWaitingRoom();
    log.clear();
    // Two patients are in beds and this one takes the last seat, so all five are inside and the
    // door stays empty.
    letPatientIn();
    EXPECT_TRUE(log.contains("test"));
    EXPECT_EQ(hospital::doorPatient, -1);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(char_gl[k]);
}

struct SnapCase {
    const char* name;
    float startView;  // view before the drag (0, -1024, -2048)
    float fromX, toX; // the drag
    float expected;
};

class LobbySnap : public LobbyTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(LobbySnap, DragSnapsToAView) {
    const SnapCase& c = GetParam();
    // Each drag to the left moves one view on, so room 2 takes two rounds; the third is spare, and
    // the limit ends the loop if the view stops moving.
    for (int i = 0; i < 3 && viewX() > c.startView; ++i) {
        drag(800, 700, 100, 700);
        wait(0.6);
    }
    ASSERT_EQ(viewX(), c.startView) << c.name;
    drag(c.fromX, 700, c.toX, 700);
    wait(0.6);
    EXPECT_EQ(viewX(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LobbySnap,
    ::testing::Values(SnapCase{"left from the waiting room", 0, 600, 300, -1024},
                      SnapCase{"right back to the waiting room", -1024, 300, 600, 0},
                      SnapCase{"left between the rooms", -1024, 600, 300, -2048},
                      SnapCase{"right between the rooms", -2048, 300, 600, -1024},
                      SnapCase{"clamped at the waiting room", 0, 300, 900, 0},
                      SnapCase{"clamped at room 2", -2048, 900, 100, -2048}));

TEST_F(LobbyTest, ATapIsJudgedAgainstTheLastMoveOfAnEarlierTouch) {
    drag(600, 700, 300, 700); // ends with the last move at x 300; snapping to room 1
    wait(0.1);
    tap(100, 700); // no move of its own: 100 < 300 reads as "went right"
    wait(0.6);
    EXPECT_EQ(viewX(), 0);
    drag(600, 700, 300, 700);
    wait(0.1);
    // The view was heading for room 1 at -1024, so one step on is room 2. In the first half the
    // same situation led one step back, to 0.
    tap(300, 700); // equal: heads for room 2
    wait(0.6);
    EXPECT_EQ(viewX(), -2048);
}

TEST_F(LobbyTest, ADragDuringTheBannerShrinkScrollsAndLetsTheShrinkFinish) {
    AndroidJNI::ScaleMyView("91");
    frames(1); // the shrink starts: 0.5 s
    drag(600, 500, 300, 500);
    // Longer than both the scroll and the shrink. If the scroll had stopped the shrink, the scale
    // would have stayed above 0.9.
    wait(1.0);
    EXPECT_FLOAT_EQ(lobby()->getScaleY(), 0.9f);
    EXPECT_EQ(viewX(), -1024);
}

TEST_F(LobbyTest, PlacementFillsTheBedsInOrderAndScrollsToTheirRoom) {
    for (int i = 0; i < 3; ++i)
        letPatientIn();
    // Place 2 first: it goes to room 1 bed 1.
    tap(kSeats[1].x, kSeats[1].y);
    EXPECT_TRUE(room1_bed_1);
    EXPECT_FALSE(place2);
    wait(0.5);
    EXPECT_EQ(viewX(), -1024);
    toWaitingRoom();
    tap(kSeats[0].x, kSeats[0].y);
    EXPECT_TRUE(room1_bed_2);
    toWaitingRoom();
    tap(kSeats[2].x, kSeats[2].y);
    EXPECT_TRUE(room2_bed_1);
    wait(0.5);
    EXPECT_EQ(viewX(), -2048);
    toWaitingRoom();
    letPatientIn();
    // The fourth patient took place 1, the lowest free one, so the same seat is tapped again.
    tap(kSeats[0].x, kSeats[0].y);
    EXPECT_TRUE(room2_bed_2);
    toWaitingRoom();
    letPatientIn(); // the fifth patient sits; every bed is taken
    const int seated = hospital::placePatient[0];
    ASSERT_GE(seated, 0);
    // With no bed free the tap must change nothing: the patient keeps the seat and the view does
    // not scroll.
    tap(kSeats[0].x, kSeats[0].y);
    EXPECT_TRUE(place1);
    EXPECT_EQ(hospital::placePatient[0], seated);
    EXPECT_EQ(viewX(), 0);
}

TEST_F(LobbyTest, EveryDrawOpensItsRowsTreatment) {
    // The draw r = random % 12 and the scene it opens.
    constexpr const char* kRows[kTreatmentCount] = {
        "BoneView",          "DressingView",      "InjectionView",   "StomachView",
        "EyeView",           "DentalView",        "NoseView",        "EarView",
        "X_ray_plasterView", "BloodPressureView", "StethoscopeView", "TemperatureView"};
    for (int r = 0; r < kTreatmentCount; ++r) {
        Scene* before = director().getRunningScene();
        CharacterSelGlobal = 1 + r % 5;
        // The added 12000 is a multiple of 12 and leaves the row unchanged: 12003 % 12 = 3. A draw
        // used without the remainder would fall outside the table.
        rt().random().force(static_cast<std::uint32_t>(r + 12 * 1000));
        lobby()->decisiesView();
        frames(1);
        ASSERT_NE(director().getRunningScene(), before);
        EXPECT_EQ(running(), kRows[r]);
        EXPECT_STREQ(treatmentName(r), kRows[r]);
        // Each treatment has to be left again, because the next round asks for the lobby and draws
        // from there.
        back();
        ASSERT_EQ(running(), "WelcomeScreen");
    }
}

TEST(TreatmentDraw, EachRowComesUpAboutOneTimeInTwelve) {
    // The fixed seed gives the same draws in each run, so the tolerance cannot fail by chance now
    // and then.
    Random random(11);
    // 24000 draws over 12 rows give 2000 a row on average; the check allows 10 percent either way.
    std::array<int, kTreatmentCount> counts{};
    for (int i = 0; i < 24000; ++i)
        ++counts[random.nextU32() % kTreatmentCount];
    for (int n : counts)
        EXPECT_NEAR(n, 2000, 200);
    EXPECT_STREQ(treatmentName(0), "BoneView");
    EXPECT_STREQ(treatmentName(9), "BloodPressureView");
    EXPECT_STREQ(treatmentName(11), "TemperatureView");
}

// --- decoration ------------------------------------------------------------------------------

class Decoration : public LobbyTest {
protected:
    void toRoom(int room) {
        // Moves only to the right, one room a drag, so it must start at or before the wanted room.
        for (int i = 0; i < 3 && viewX() > -1024.0f * static_cast<float>(room); ++i) {
            drag(800, 700, 500, 700);
            wait(0.6);
        }
        ASSERT_EQ(viewX(), -1024.0f * static_cast<float>(room));
    }
    // A decoration button's point on screen.
    Vec2 button(int index) {
        // Worked out afresh at each call, because the point on screen changes as the view scrolls.
        return centreOf(*named<engine::MenuItemSprite>(*lobby(), "decoration", index));
    }
};

// Room 1 starts on design 1, so the first tap shows 2 and the fifth wraps round to 1. The wall and
// floor of room 2 show design 1 only after their first tap, and each keeps a counter of its own.
TEST_F(Decoration, WallCountersCycleFromTheirStart) {
    toRoom(1);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        tap(button(9).x, button(9).y);
        shown.push_back(named(*lobby(), "room1/wall")->imageName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"roomview_wall2_1.png", "roomview_wall3_1.png",
                                               "roomview_wall4_1.png", "roomview_wall5_1.png",
                                               "roomview_wall1_1.png"}));
    toRoom(2);
    tap(button(19).x, button(19).y);
    EXPECT_EQ(named(*lobby(), "room2/wall")->imageName(), "roomview_wall1_1.png");
    tap(button(18).x, button(18).y);
    EXPECT_EQ(named(*lobby(), "room2/floor")->imageName(), "roomview_wall1_2.png");
}

TEST_F(Decoration, ButtonPieceShowsItsNextDesign) {
    toRoom(1);
    tap(button(7).x, button(7).y);
    // The normal and the pressed image must change together, or a press would flash the old
    // design.
    EXPECT_EQ(
        named<engine::MenuItemSprite>(*lobby(), "decoration", 7)->getNormalImage()->imageName(),
        "roomview_fan_2.png");
    EXPECT_EQ(
        named<engine::MenuItemSprite>(*lobby(), "decoration", 7)->getSelectedImage()->imageName(),
        "roomview_fan_2.png");
}

TEST_F(Decoration, DragStartedOnAFanScrollsAndLeavesTheFan) {
    toRoom(1);
    const Vec2 fan = button(7);
    // The finger goes down on the button but leaves it, so the lobby takes the touch as a scroll
    // and the button does not fire.
    drag(fan.x, fan.y, fan.x - 300, fan.y);
    wait(0.6);
    EXPECT_EQ(viewX(), -2048);
    EXPECT_EQ(
        named<engine::MenuItemSprite>(*lobby(), "decoration", 7)->getNormalImage()->imageName(),
        "roomview_fan_1.png");
}

TEST_F(Decoration, TheRoomOneTableKeepsItsTouches) {
    toRoom(1);
    const Vec2 table = button(0);
    // The same drag as on the fan, but here the view must stay in room 1: the table does not hand
    // the touch on to the scrolling.
    drag(table.x, table.y, table.x - 300, table.y);
    wait(0.6);
    EXPECT_EQ(viewX(), -1024);
    tap(table.x, table.y);
    EXPECT_EQ(
        named<engine::MenuItemSprite>(*lobby(), "decoration", 0)->getNormalImage()->imageName(),
        "roomview_table_2.png");
}

TEST_F(Decoration, ABedChangesAroundTheLyingPatient) {
    letPatientIn();
    tap(kSeats[0].x, kSeats[0].y);
    wait(0.6);
    const Vec2 lying = centreOf(*named(*lobby(), "bedPatient", 0));
    // Button 1 changes the bed the patient lies in. The tap must not count as one on the patient,
    // which would open a treatment; the last check below covers that.
    tap(button(1).x, button(1).y);
    EXPECT_EQ(named(*lobby(), "bed", 0)->imageName(), "roomview_bed_2_1.png");
    EXPECT_TRUE(room1_bed_1);
    EXPECT_EQ(centreOf(*named(*lobby(), "bedPatient", 0)), lying);
    EXPECT_EQ(running(), "WelcomeScreen");
}

// --- leaving and coming back -----------------------------------------------------------------

TEST_F(LobbyTest, BagOpensThePackingGameAndHomeLeavesForTheMainMenu) {
    tap(kBag.x, kBag.y);
    EXPECT_EQ(running(), "PrepareBagView");
    back();
    // The bag's scene was pushed on top of the lobby and is gone again, so a single scene is left.
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
    EXPECT_NE(lobby(), nullptr);
    // Here the lobby itself is replaced: the main menu is the only scene on the stack, not one
    // laid over it.
    back();
    EXPECT_EQ(stack(), (std::vector<std::string>{"HelloWorld"}));
}

TEST_F(LobbyTest, PanelSlidesOpenAndReversesMidSlide) {
    const auto& children = lobby()->getChildren();
    const auto panel = std::find_if(children.begin(), children.end(),
                                    [](Node* n) { return n->getZOrder() == 50; });
    ASSERT_NE(panel, children.end());
    // Relies on the order of the children: the node right after the first one at z 50 is the
    // button that opens the panel. Putting another node between them would break the test.
    Node* openMenu = *(panel + 1); // after the panel sprite
    tap(37, 600);
    wait(0.5);
    const float reversedAt = openMenu->getPosition().x; // on its way to (336, 600)
    // The button moves with the panel, so the tap has to aim at where it is at this moment.
    tap(reversedAt, 600);
    wait(1.6);
    EXPECT_FALSE(panelInSight());
    // Every node is back at its closed place.
    for (Node* n : lobby()->getChildren())
        if (n->getZOrder() == 50) {
            EXPECT_LE(n->getPosition().x, 37) << n->typeName();
        }
    // Shows that the button had left its closed place at 37 when it was tapped; otherwise no slide
    // would have been reversed.
    EXPECT_GT(reversedAt, 37);
}

} // namespace
