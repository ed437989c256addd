/*
 * Plays the bag-packing screen by touch on top of a real lobby. The fixture taps the bag in the
 * lobby and keeps pointers to both the lobby and the new layer; the tests then drag tools and read
 * where their centres come to rest. The pointer to the first lobby tells whether leaving the
 * screen uncovers that same lobby or builds another one.
 */
#include "AndroidJNI.h"
#include "PrepareBagView.h"
#include "support/LobbyHelpers.h"

#include "engine/nodes/Sprite.h"

using namespace engine;
using testing_support::centreOf;
using testing_support::LobbyTest;
using testing_support::named;

namespace {

struct Tool {
    int tag;
    Vec2 start;
    Vec2 zone; // a point inside its packing zone
    Vec2 place;
};
// The release point and the resting place differ for these tools, so a match proves that the tool
// snapped. Tool 103 is let go at (545, 625) but must rest at (536, 625).
constexpr Tool kTools[] = {
    {101, {127, 112}, {190, 610}, {190, 609}}, {102, {889, 96}, {386, 350}, {386, 347}},
    {103, {233, 60}, {545, 625}, {536, 625}},  {104, {956, 288}, {610, 450}, {602, 433}},
    {105, {373, 42}, {362, 625}, {362, 619}},  {106, {889, 541}, {140, 450}, {136, 443}},
    {107, {581, 75}, {370, 515}, {359, 503}},
};

class Bag : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // Must be read before the tap, while the lobby is still the running scene.
        lobbyBefore = lobby();
        tap(kBag.x, kBag.y);
        bag = layer<PrepareBagView>();
        ASSERT_NE(bag, nullptr);
    }
    WelcomeScreen* lobbyBefore = nullptr;
    PrepareBagView* bag = nullptr;
};

TEST_F(Bag, EachToolPacksInItsOwnZoneAndTheBagClosesAndPops) {
    for (const Tool& t : kTools) {
        drag(t.start.x, t.start.y, t.zone.x, t.zone.y);
        EXPECT_EQ(centreOf(*named(*bag, "tool", t.tag)), t.place) << t.tag;
    }
    int closedAfter = 0;
    // The cap of 200 frames ends the loop if the bag never closes; the expectation below then
    // fails instead of the test hanging.
    while (named(*bag, "openBag")->imageName() != "welcome_bag_close.png" && closedAfter < 200) {
        frames(1);
        ++closedAfter;
    }
    EXPECT_LE(closedAfter, 120);
    EXPECT_GE(named(*bag, "tool", 101)->getPosition().x, 10000);
    // The two waits bracket the pop: still here 3.9 s after the bag closed, gone by 4.1 s.
    wait(3.9);
    EXPECT_EQ(running(), "PrepareBagView");
    wait(0.2);
    EXPECT_EQ(running(), "WelcomeScreen");
    EXPECT_EQ(lobby(), lobbyBefore);
}

TEST_F(Bag, WrongZoneOrDropSendsTheToolBack) {
    drag(233, 60, 190, 610); // the cotton over the band-aid's zone
    EXPECT_EQ(centreOf(*named(*bag, "tool", 103)), (Vec2{233, 60}));
    drag(233, 60, 700, 200); // dropped anywhere
    EXPECT_EQ(centreOf(*named(*bag, "tool", 103)), (Vec2{233, 60}));
    drag(700, 200, 600, 300); // a later drag from empty space carries nothing
    EXPECT_EQ(centreOf(*named(*bag, "tool", 103)), (Vec2{233, 60}));
}

TEST_F(Bag, APackedToolCannotBePickedUpAgain) {
    drag(127, 112, 190, 610);
    ASSERT_EQ(centreOf(*named(*bag, "tool", 101)), (Vec2{190, 609}));
    drag(190, 609, 800, 300);
    EXPECT_EQ(centreOf(*named(*bag, "tool", 101)), (Vec2{190, 609}));
}

TEST_F(Bag, BackKeyLeavesForANewLobby) {
    back();
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
    EXPECT_NE(lobby(), lobbyBefore);
}

} // namespace

namespace {

TEST_F(Bag, UnderABannerAToolPacksWhereItIsDrawn) {
    AndroidJNI::ScaleMyView("91");
    wait(0.6);
    ASSERT_FLOAT_EQ(bag->getScaleY(), 0.9f);
    // The band-aid and its zone are drawn at 0.9 of their height: drag between the drawn places.
    drag(127, 112 * 0.9f, 190, 610 * 0.9f);
    const Vec2 packed = centreOf(*named(*bag, "tool", 101));
    EXPECT_FLOAT_EQ(packed.x, 190);
    EXPECT_FLOAT_EQ(packed.y, 609 * 0.9f);
}

} // namespace
