#include "AppGlobals.h"
#include "BloodPressureView.h"
#include "CompleteScreen.h"
#include "support/LobbyHelpers.h"

#include <algorithm>

using namespace engine;
using testing_support::LobbyTest;

namespace {

class Complete : public LobbyTest {
protected:
    // A treatment over the lobby, then its complete screen, for character `treated`.
    void treatAndComplete(int treated) {
        CharacterSelGlobal = treated;
        char_gl[treated - 1] = true;
        director().pushScene(BloodPressureView::scene());
        frames(1);
        layer<BloodPressureView>()->gotocompleteScreen();
        frames(1);
        ASSERT_EQ(running(), "CompleteScreen");
    }
};

TEST_F(Complete, AsksTheLobbyForAPatientBeforeReleasingTheTreatedOne) {
    // Nobody at the door; characters 2 to 5 in the hospital, 3 being treated.
    for (int k = 0; k < 5; ++k)
        char_gl[k] = k != 0;
    chardispDoor = 0;
    hospital::doorPatient = -1;
    rt().random().force(2); // character 3: still in the hospital, so the draw goes on
    rt().random().force(0); // character 1
    treatAndComplete(3);
    EXPECT_EQ(hospital::doorPatient, 0);
    EXPECT_FALSE(char_gl[2]);
}

TEST_F(Complete, LeavesTheDoorAloneWhenSomebodyStandsThere) {
    const int atDoor = hospital::doorPatient;
    ASSERT_GE(atDoor, 0);
    const int treated = atDoor == 2 ? 4 : 3;
    treatAndComplete(treated);
    EXPECT_EQ(hospital::doorPatient, atDoor);
    EXPECT_FALSE(char_gl[treated - 1]);
}

TEST_F(Complete, WithEveryoneInTheHospitalTheTreatedCharacterDoesNotComeStraightBack) {
    for (bool& c : char_gl)
        c = true;
    chardispDoor = 0;
    hospital::doorPatient = -1;
    treatAndComplete(4);
    EXPECT_EQ(hospital::doorPatient, -1);
    EXPECT_FALSE(char_gl[3]);
    // The lobby was asked, and nobody could come.
    EXPECT_NE(std::ranges::find(log.lines(), "test"), log.lines().end());
}

TEST_F(Complete, NextInTheFirstSecondPopsItAndThenTheTreatment) {
    treatAndComplete(2);
    wait(0.2);
    tap(934, 72);
    EXPECT_EQ(running(), "BloodPressureView");
    wait(1.0);
    EXPECT_EQ(running(), "WelcomeScreen");
    EXPECT_FALSE(pop_scene);
}

TEST_F(Complete, BackKeyLeavesForANewLobbyAndClearsTheReturnFlag) {
    treatAndComplete(2);
    back();
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
    EXPECT_FALSE(pop_scene);
    // The next treatment does not pop itself at once.
    director().pushScene(BloodPressureView::scene());
    wait(2.0);
    EXPECT_EQ(running(), "BloodPressureView");
}

} // namespace
