#pragma once

#include "AppGlobals.h"
#include "WelcomeScreen.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"

namespace testing_support {

// The lobby reached from the splash and main menu, with helpers for its places.
class LobbyTest : public GameTest {
protected:
    static constexpr engine::Vec2 kDoor{200, 450};
    static constexpr engine::Vec2 kSeats[3] = {{742, 263}, {459, 263}, {252, 263}};
    static constexpr engine::Vec2 kBag{905, 245};

    void SetUp() override { toLobby(); }
    WelcomeScreen* lobby() { return WelcomeScreen::sharedApplication(); }
    [[nodiscard]] float viewX() { return lobby()->getPosition().x; }
    // Lets the patient at the door in and waits for the next one (5.0 s).
    void letPatientIn() {
        tap(kDoor.x, kDoor.y);
        wait(5.1);
    }
    // Drags right until the waiting room shows.
    void toWaitingRoom() {
        for (int i = 0; i < 3 && viewX() != 0; ++i) {
            drag(300, 700, 700, 700);
            wait(0.6);
        }
    }
    // A bed patient's screen point in the current view (bed 0 to 3).
    engine::Vec2 bedPoint(int bed) { return centreOf(*named(*lobby(), "bedPatient", bed)); }
};

} // namespace testing_support
