#include "AppGlobals.h"
#include "BloodPressureView.h"
#include "BoneView.h"
#include "CompleteScreen.h"
#include "SceneFrame.h"
#include "support/LobbyHelpers.h"

#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <random>

using namespace engine;
using testing_support::centreOf;
using testing_support::LobbyTest;
using testing_support::named;

namespace {

constexpr Vec2 kDoorStand{221, 456};
constexpr Vec2 kBedBodies[4] = {{1293, 254}, {1783, 259}, {2317, 254}, {2807, 259}};

// Every treatment scene's class ends in "View"; the bag is the one other such screen.
bool isTreatment(const std::string& screen) {
    return screen.ends_with("View") && screen != "PrepareBagView";
}

class HospitalState : public LobbyTest {
protected:
    // The lobby-space position of a node (the lobby layer scrolls).
    Vec2 inLobby(const Node& n) { return n.getPosition(); }

    // Every character marked as in the hospital is shown where the hospital says, or is the one
    // being treated; and an empty door gets a patient whenever a character is free.
    void expectConsistent(const std::string& after) {
        const std::string top = running();
        if (top == "HelloWorld")
            return; // the main menu has cleared the hospital
        WelcomeScreen* L = WelcomeScreen::sharedApplication();
        ASSERT_NE(L, nullptr) << after;
        const bool treating = isTreatment(top) || top == "CompleteScreen";
        for (int k = 0; k < 5; ++k) {
            bool shown = false;
            if (hospital::doorPatient == k)
                shown = inLobby(*named(*L, "patient", k)) == kDoorStand;
            for (int p = 0; p < 3; ++p)
                if (hospital::placePatient[p] == k)
                    shown = inLobby(*named(*L, "patient", k)) == kSeats[p];
            for (int b = 0; b < 4; ++b)
                if (hospital::bedPatient[b] == k)
                    shown = inLobby(*named(*L, "bedPatient", b)) == kBedBodies[b] &&
                            named(*L, "bedPatient", b)->imageName() ==
                                "roomview_body_char_" + std::to_string(k + 1) + ".png";
            const bool inTreatment = treating && CharacterSelGlobal == k + 1;
            if (char_gl[k])
                EXPECT_TRUE(shown || inTreatment)
                    << "character " << k + 1 << " is lost, after " << after;
            else
                EXPECT_FALSE(shown)
                    << "character " << k + 1 << " shown but not in the hospital, after " << after;
        }
        EXPECT_EQ(place1, hospital::placePatient[0] >= 0) << after;
        EXPECT_EQ(room2_bed_2, hospital::bedPatient[3] >= 0) << after;
        // Nobody is in two places.
        std::vector<int> where{hospital::doorPatient};
        where.insert(where.end(), std::begin(hospital::placePatient),
                     std::end(hospital::placePatient));
        where.insert(where.end(), std::begin(hospital::bedPatient), std::end(hospital::bedPatient));
        for (int k = 0; k < 5; ++k)
            EXPECT_LE(std::ranges::count(where, k), 1)
                << "character " << k + 1 << ", after " << after;
        // The child always has a move: a patient at the door or on the way to it, or one to
        // seat in a bed or to treat (whose reward screen then brings the next patient).
        const bool someoneFree = std::any_of(char_gl, char_gl + 5, [](bool in) { return !in; });
        if (top == "WelcomeScreen" && hospital::doorPatient < 0 && someoneFree &&
            !L->isScheduled(&WelcomeScreen::charDisplayDoor)) {
            EXPECT_TRUE(std::ranges::any_of(where, [](int k) { return k >= 0; }))
                << "nothing left to do, after " << after;
        }
    }

    // Lets the patient at the door in, lays it in room 1 bed 1 and starts its treatment (the
    // blood pressure, drawn as r = 9, unless `treatment` says otherwise).
    void treatNextPatient(std::uint32_t treatment = 9) {
        letPatientIn();
        tap(kSeats[0].x, kSeats[0].y);
        wait(0.6);
        rt().random().force(treatment);
        const Vec2 bed = bedPoint(0);
        tap(bed.x, bed.y);
    }
    void openPanel() {
        tap(37, 600);
        wait(1.6);
    }
    void playFromMainMenu() {
        ASSERT_EQ(running(), "HelloWorld");
        wait(6.5);
        tap(705, 145);
        ASSERT_EQ(running(), "WelcomeScreen");
    }
    static constexpr Vec2 kNext{934, 72};
    static constexpr Vec2 kHome{40, 600}; // the panel's home button, the panel open
};

TEST_F(HospitalState, ALobbyMadeAgainShowsThePatientsWhereTheyAre) {
    letPatientIn();
    letPatientIn();
    tap(kSeats[0].x, kSeats[0].y); // into room 1 bed 1
    toWaitingRoom();
    const int atDoor = hospital::doorPatient;
    const int seated = hospital::placePatient[1];
    const int lying = hospital::bedPatient[0];
    ASSERT_GE(atDoor, 0);
    ASSERT_GE(seated, 0);
    ASSERT_GE(lying, 0);

    tap(kBag.x, kBag.y);
    back(); // a new lobby, not through the main menu
    WelcomeScreen* L = lobby();
    EXPECT_EQ(inLobby(*named(*L, "patient", atDoor)), kDoorStand);
    EXPECT_EQ(inLobby(*named(*L, "patient", seated)), kSeats[1]);
    EXPECT_EQ(inLobby(*named(*L, "bedPatient", 0)), kBedBodies[0]);
    EXPECT_EQ(named(*L, "bedPatient", 0)->imageName(),
              "roomview_body_char_" + std::to_string(lying + 1) + ".png");
    EXPECT_EQ(hospital::doorPatient, atDoor); // nobody else was brought to the door
    // The patient at the door can be let in, and the one in bed treated.
    tap(kDoor.x, kDoor.y);
    wait(1.4);
    EXPECT_EQ(hospital::placePatient[0], atDoor);
    expectConsistent("a lobby made again");
}

TEST_F(HospitalState, AnAbandonedTreatmentReleasesItsPatient) {
    letPatientIn();
    tap(kSeats[0].x, kSeats[0].y);
    wait(0.6);
    const int lying = hospital::bedPatient[0];
    rt().random().force(9);
    const Vec2 bed = bedPoint(0);
    tap(bed.x, bed.y);
    ASSERT_EQ(running(), "BloodPressureView");
    back();
    EXPECT_FALSE(char_gl[lying]);
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
    expectConsistent("an abandoned treatment");
}

TEST_F(HospitalState, StaysConsistentOverRandomPlay) {
    std::mt19937 pick(20261222);
    const auto chance = [&](int n) { return static_cast<int>(pick() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 2500; ++step) {
        const std::string top = running();
        std::string what;
        if (top == "WelcomeScreen") {
            switch (chance(12)) {
            case 0:
            case 1:
                what = "door";
                tap(kDoor.x, kDoor.y);
                break;
            case 2:
            case 3: {
                const Vec2 s = kSeats[chance(3)];
                what = "seat";
                tap(s.x, s.y);
                break;
            }
            case 4: {
                const int b = chance(4);
                what = "bed";
                const Vec2 p = bedPoint(b);
                if (p.x > 0 && p.x < 1024)
                    tap(p.x, p.y);
                break;
            }
            case 5:
                what = "drag left";
                drag(700, 700, 300, 700, 5);
                break;
            case 6:
                what = "drag right";
                drag(300, 700, 700, 700, 5);
                break;
            case 7:
                what = "bag";
                tap(kBag.x, kBag.y);
                break;
            case 8:
                what = "back";
                back();
                break;
            default:
                what = "wait";
                wait(0.2 + chance(30) * 0.1);
                break;
            }
        } else if (isTreatment(top)) {
            if (chance(3) == 0) {
                what = "back in a treatment";
                back();
            } else {
                what = "treatment done";
                layer<SceneFrame>()->gotocompleteScreen();
                frames(1);
            }
        } else if (top == "CompleteScreen") {
            what = chance(4) == 0 ? "back on the reward" : "next";
            if (what == "next") {
                tap(934, 72);
                wait(1.1);
            } else {
                back();
            }
        } else if (top == "PrepareBagView") {
            what = "back in the bag";
            back();
        } else if (top == "HelloWorld") {
            what = "play again";
            wait(6.5);
            tap(705, 145);
        } else {
            FAIL() << "unexpected screen " << top;
        }
        frames(1);
        expectConsistent(what + " (step " + std::to_string(step) + ")");
        if (HasFailure())
            return;
    }
}

// Exits that abandon the return the complete screen asked for, each taken in the second after
// its next button (while the uncovered treatment has not popped itself yet).
enum class AbandoningExit { TreatmentBackKey, TreatmentHomeButton };

class AbandonedReturn : public HospitalState,
                        public ::testing::WithParamInterface<AbandoningExit> {};

TEST_P(AbandonedReturn, TheNextTreatmentStillRunsAndNobodyIsLost) {
    const bool home = GetParam() == AbandoningExit::TreatmentHomeButton;
    treatNextPatient();
    ASSERT_EQ(running(), "BloodPressureView");
    if (home)
        openPanel(); // before the reward: the home button needs 1.5 s to slide in
    layer<SceneFrame>()->gotocompleteScreen();
    frames(1);
    tap(kNext.x, kNext.y);
    ASSERT_EQ(running(), "BloodPressureView");
    if (home) {
        tap(kHome.x, kHome.y);
        playFromMainMenu();
    } else {
        back();
        ASSERT_EQ(running(), "WelcomeScreen");
    }
    expectConsistent("the exit");

    treatNextPatient();
    ASSERT_EQ(running(), "BloodPressureView");
    wait(2.0);
    EXPECT_EQ(running(), "BloodPressureView");
    expectConsistent("the next treatment");
}

INSTANTIATE_TEST_SUITE_P(RightAfterNext, AbandonedReturn,
                         ::testing::Values(AbandoningExit::TreatmentBackKey,
                                           AbandoningExit::TreatmentHomeButton));

// Three patients seated and a fourth behind the door, whose sad picture overlaps the face of
// the patient at place 3; the one at the door has the lowest character number.
struct SeatTap {
    Vec2 point;
    int place; // whose patient the tap lays in bed
    bool overDoorPatient;
};

constexpr SeatTap kSeatTaps[] = {
    {{742, 263}, 1, false}, {{459, 263}, 2, false}, {{459, 360}, 2, false},
    {{252, 200}, 3, false}, {{252, 360}, 3, true},  {{300, 370}, 3, true},
};

class SeatedPatientTap : public HospitalState, public ::testing::WithParamInterface<SeatTap> {};

TEST_P(SeatedPatientTap, MovesThePatientWhoSitsThere) {
    const SeatTap c = GetParam();
    std::vector<int> others;
    for (int k = 0; k < 5; ++k)
        if (k != hospital::doorPatient)
            others.push_back(k);
    rt().random().force(static_cast<std::uint32_t>(others[1]));
    letPatientIn();
    rt().random().force(static_cast<std::uint32_t>(others[3]));
    letPatientIn();
    rt().random().force(static_cast<std::uint32_t>(others[0]));
    letPatientIn();
    const int seated[3] = {hospital::placePatient[0], hospital::placePatient[1],
                           hospital::placePatient[2]};
    ASSERT_EQ(seated[2], others[3]);
    const int atDoor = hospital::doorPatient;
    ASSERT_EQ(atDoor, others[0]);
    ASSERT_LT(atDoor, seated[2]);
    ASSERT_EQ(named(*lobby(), "patient", atDoor)->boundingBox().containsPoint(c.point),
              c.overDoorPatient);

    tap(c.point.x, c.point.y);
    EXPECT_EQ(hospital::bedPatient[0], seated[c.place - 1]);
    EXPECT_EQ(hospital::placePatient[c.place - 1], -1);
    EXPECT_EQ(hospital::doorPatient, atDoor);
    EXPECT_EQ(inLobby(*named(*lobby(), "patient", atDoor)), kDoorStand);
    expectConsistent("the tap");

    // The patient at the door takes the freed place; nobody shares a seat.
    wait(0.6);
    toWaitingRoom();
    tap(kDoor.x, kDoor.y);
    wait(1.4);
    EXPECT_EQ(hospital::placePatient[c.place - 1], atDoor);
    expectConsistent("the door tap");
}

INSTANTIATE_TEST_SUITE_P(FacesAndBodies, SeatedPatientTap, ::testing::ValuesIn(kSeatTaps));

// With all five in the hospital the reward screen asks for the next patient before it lets the
// treated one go: nobody comes then, the others still give the child moves, and the next reward
// brings the free character to the door.
TEST_F(HospitalState, WithEveryoneInTheTreatedCharacterDoesNotComeStraightBack) {
    letPatientIn();
    letPatientIn();
    letPatientIn();                // three seated, a fourth at the door
    tap(kSeats[0].x, kSeats[0].y); // room 1 bed 1
    wait(0.6);
    toWaitingRoom();
    letPatientIn();                // the fifth comes to the door
    tap(kSeats[0].x, kSeats[0].y); // room 1 bed 2
    wait(0.6);
    toWaitingRoom();
    letPatientIn(); // nobody is left to come
    ASSERT_EQ(std::count(char_gl, char_gl + 5, true), 5);
    ASSERT_EQ(hospital::doorPatient, -1);

    const auto treatBed = [&](int bed) {
        drag(700, 700, 300, 700); // to room 1
        wait(0.6);
        rt().random().force(9);
        const Vec2 p = bedPoint(bed);
        tap(p.x, p.y);
        ASSERT_EQ(running(), "BloodPressureView");
        layer<SceneFrame>()->gotocompleteScreen();
        frames(1);
        tap(kNext.x, kNext.y);
        wait(1.1);
        ASSERT_EQ(running(), "WelcomeScreen");
        toWaitingRoom();
    };
    const int first = hospital::bedPatient[0];
    treatBed(0);
    EXPECT_EQ(hospital::doorPatient, -1);
    EXPECT_FALSE(char_gl[first]);
    expectConsistent("the first reward");
    treatBed(1);
    EXPECT_EQ(hospital::doorPatient, first);
    expectConsistent("the second reward");
}

// A scene being left does nothing more once its replacement exists.
TEST_F(HospitalState, ASolvedBoneSceneLeftByHomeRightAfterNextPushesNothing) {
    bonecheck = 0; // the first puzzle: every touch end once it is solved asks for the reward
    treatNextPatient(0);
    auto* bone = layer<BoneView>();
    ASSERT_NE(bone, nullptr);
    const auto tapPiece = [&](int k) {
        const Vec2 c = centreOf(*named(*bone, "view1Piece", k));
        tap(c.x, c.y);
    };
    for (int k : {0, 2, 3, 4})
        tapPiece(k);
    openPanel();
    tapPiece(1);
    ASSERT_EQ(running(), "CompleteScreen");
    tap(kNext.x, kNext.y);
    ASSERT_EQ(running(), "BoneView");
    tap(kHome.x, kHome.y);
    EXPECT_EQ(stack(), (std::vector<std::string>{"HelloWorld"}));
    EXPECT_FALSE(pop_scene);
    wait(1.1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"HelloWorld"}));
}

TEST_F(HospitalState, TheLobbyLeftJustBeforeItsDoorClosesSeatsNobodyInTheNewGame) {
    tap(kDoor.x, kDoor.y); // two frames; the door closes in the 78th after the touch began
    frames(75);
    ASSERT_EQ(hospital::placePatient[0], -1);
    back(); // the main menu, before the 78th frame
    ASSERT_EQ(running(), "HelloWorld");
    EXPECT_FALSE(place1);
    EXPECT_EQ(hospital::placePatient[0], -1);
    EXPECT_EQ(std::count(char_gl, char_gl + 5, true), 0);
    playFromMainMenu();
    EXPECT_EQ(std::count(char_gl, char_gl + 5, true), 1);
    expectConsistent("a new game");
}

} // namespace
