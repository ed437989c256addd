/*
 * Plays the stethoscope screen for chosen patients: the finger takes the instrument from its
 * button, carries it to the chest and lets the monitor count heart rates until the next screen
 * opens. The fixture selects the patient through a global, builds the scene and waits until the
 * pieces have slid in. The tests then follow named nodes, the looping heartbeat sound and the
 * running scene, using one far-off position to recognise nodes that are out of play.
 */
#include "AppGlobals.h"
#include "StethoscopeView.h"
#include "support/GameFixture.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::GameTest;
using testing_support::named;

namespace {

// Nodes out of play are moved far outside the screen rather than removed, so the tests can still
// find them by name and compare their position.
constexpr Vec2 kParked{10000, 10000};
constexpr Vec2 kButton{100, 170};
// The finger lets go here, yet the instrument must rest at the point below, which shows that it
// snaps into place.
constexpr Vec2 kOnTheMark{600, 300};
constexpr Vec2 kPlaced{547, 284};

class Stethoscope : public GameTest {
protected:
    void start(int character) {
        // The patient has to be chosen before the scene is built.
        CharacterSelGlobal = character;
        director().replaceAllScenes(StethoscopeView::scene());
        frames(1);
        view = layer<StethoscopeView>();
        ASSERT_NE(view, nullptr);
        wait(1.0); // the bag and the stethoscope slide in
    }
    StethoscopeView* view = nullptr;
};

struct EyeCase {
    int character;
    Vec2 eyePoint;
};
constexpr EyeCase kEyes[] = {
    {1, {519, 448}}, {2, {522, 469}}, {3, {531, 482}}, {4, {526, 456}}, {5, {523, 512}},
};

class StethoscopeEveryPatient : public Stethoscope,
                                public ::testing::WithParamInterface<EyeCase> {};

TEST_P(StethoscopeEveryPatient, BlinksAtItsEyePointAndIsPlayableToTheEndWithAFinger) {
    const EyeCase& e = GetParam();
    start(e.character);
    const std::string sad = "dressing_character" + std::to_string(e.character) + "_sad.png";
    EXPECT_EQ(named(*view, "face")->imageName(), sad);
    EXPECT_EQ(named(*view, "eyes", e.character)->getPosition(), e.eyePoint);
    EXPECT_GT(named(*view, "eyes", e.character)->numberOfRunningActions(), 0u);
    // The eyes of all five patients exist in the view; the four that do not belong to this one
    // must stay parked.
    for (int c = 1; c <= 5; ++c) {
        if (c != e.character) {
            EXPECT_EQ(named(*view, "eyes", c)->getPosition(), kParked);
        }
    }

    drag(kButton.x, kButton.y, kOnTheMark.x, kOnTheMark.y);
    EXPECT_EQ(named(*view, "stethoscope")->getPosition(), kPlaced);
    // Checked right after the drop, when the monitor has left its parking place but need not have
    // arrived.
    EXPECT_LT(named(*view, "monitor")->getPosition().x, kParked.x); // sliding in
    EXPECT_EQ(named(*view, "target")->getPosition(), kParked);
    EXPECT_EQ(audio().loopingEffects().size(), 1u);

    int frame = 0;
    // The cap of 900 frames, 15 s, ends the loop if the next screen never comes. It leaves on the
    // very frame the running scene changes, and the view's nodes are read before any further
    // frame.
    while (running() == "StethoscopeView" && frame < 900) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(running(), "CompleteScreen");
    // Six readings one second apart and 4.0 s more make 10 s, or 600 frames.
    EXPECT_NEAR(frame, 600, 3);                                        // six readings, then 4.0 s
    EXPECT_EQ(named<engine::Label>(*view, "rate")->getString(), "74"); // the sixth stays
    EXPECT_EQ(audio().effectCount("heartbeat_sound.mp3"), 1u);
    EXPECT_TRUE(audio().loopingEffects().empty());
    EXPECT_EQ(named(*view, "face")->imageName(), sad); // no happy face here
}

INSTANTIATE_TEST_SUITE_P(Characters, StethoscopeEveryPatient, ::testing::ValuesIn(kEyes));

TEST_F(Stethoscope, TakenItLiesByThePatientAndKeepsRightOfTheChestLine) {
    start(1);
    down(kButton.x, kButton.y);
    frames(1);
    EXPECT_EQ(named(*view, "stethoscopeButton")->getPosition(), kParked);
    EXPECT_EQ(named(*view, "stethoscope")->getPosition(), (Vec2{847, 209})); // not under the finger
    // This point is close to the resting place (547, 284), but the instrument neither follows
    // there nor snaps.
    move(540, 273); // over the mark, too far left
    frames(1);
    EXPECT_EQ(named(*view, "stethoscope")->getPosition(), (Vec2{847, 209}));
    EXPECT_EQ(named(*view, "monitor")->getPosition(), kParked);
    move(900, 500);
    frames(1);
    up(900, 500); // lifted, still held
    frames(1);
    EXPECT_EQ(named(*view, "stethoscope")->getPosition(), (Vec2{900, 500}));
    EXPECT_EQ(audio().effectCount("heartbeat_sound.mp3"), 0u);
    // The new drag starts away from the instrument at (900, 500) and still carries it, since
    // lifting the finger did not let go of it.
    drag(300, 300, kOnTheMark.x, kOnTheMark.y);
    EXPECT_EQ(named(*view, "stethoscope")->getPosition(), kPlaced);
    EXPECT_EQ(audio().effectCount("heartbeat_sound.mp3"), 1u);
}

TEST_F(Stethoscope, ShowsSixReadingsOfSeventyToSeventyFourOnABeatingHeart) {
    start(4);
    EXPECT_EQ(named<engine::Label>(*view, "rate")->getString(), "00");
    EXPECT_EQ(named<engine::Label>(*view, "rate")->getPosition(), kParked);
    // The expected readings equal 70 plus the forced number modulo 5: 9 gives 74, 5 gives 70 and
    // 12 gives 72. The seventh number would show as 71, so a reading too many would be noticed.
    for (std::uint32_t r : {0u, 9u, 3u, 5u, 12u, 4u, 1u})
        rt().random().force(r);
    drag(kButton.x, kButton.y, kOnTheMark.x, kOnTheMark.y);
    // Taken straight after the drop, because the first reading appears at once and not a second
    // later.
    std::vector<std::string> shown{named<engine::Label>(*view, "rate")->getString()};
    wait(1.0);
    EXPECT_EQ(named(*view, "monitor")->getPosition(), (Vec2{862, 86}));
    EXPECT_EQ(named(*view, "heart")->getPosition(), (Vec2{809, 101}));
    EXPECT_EQ(named<engine::Label>(*view, "rate")->getPosition(), (Vec2{940, 101}));
    for (int i = 0; i < 6; ++i) {
        // Only changes are noted, which works because no two neighbouring readings in the forced
        // series are equal.
        if (named<engine::Label>(*view, "rate")->getString() != shown.back())
            shown.push_back(named<engine::Label>(*view, "rate")->getString());
        if (i == 0) {
            EXPECT_GT(named(*view, "heart")->numberOfRunningActions(), 0u);
        }
        wait(1.0);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"70", "74", "73", "70", "72", "74"}));
    // By now 7 s have passed since the drop: the readings are over and the heart has stopped
    // beating, while the view is still open.
    EXPECT_EQ(named(*view, "heart")->numberOfRunningActions(), 0u);
}

TEST_F(Stethoscope, OncePlacedFurtherTouchesDoNothing) {
    start(2);
    drag(kButton.x, kButton.y, kOnTheMark.x, kOnTheMark.y);
    // Tries both places where a touch could take hold again: the button's old spot, then the
    // placed instrument itself.
    drag(kButton.x, kButton.y, 800, 400);
    drag(kPlaced.x, kPlaced.y, 800, 400);
    EXPECT_EQ(named(*view, "stethoscope")->getPosition(), kPlaced);
    EXPECT_EQ(named(*view, "stethoscopeButton")->getPosition(), kParked);
    EXPECT_EQ(audio().effectCount("heartbeat_sound.mp3"), 1u);
}

} // namespace
