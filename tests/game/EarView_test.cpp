/*
 * Plays the ear scene with a finger: it forces the random gem layout, drags the finder onto the
 * gems and reads the outcome from the view's named child nodes. Each test begins with open(),
 * which stores the layer that the other helpers read. A gem counts as found once its node stands
 * at kParked. After the fifth gem the mask goes, a burst appears and the complete screen follows
 * about 240 frames later.
 */
#include "AppGlobals.h"
#include "EarView.h"
#include "Parking.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace engine;
using testing_support::findNamed;
using testing_support::GameTest;
using testing_support::named;

namespace {

// Where the player finds the gems of each layout, gem 1 first.
constexpr std::array<std::array<Vec2, 5>, 7> kLayouts = {{
    {{{166, 465}, {525, 593}, {701, 95}, {947, 232}, {947, 551}}},
    {{{480, 87}, {799, 272}, {498, 381}, {648, 610}, {153, 451}}},
    {{{182, 213}, {665, 405}, {941, 554}, {234, 571}, {958, 69}}},
    {{{947, 551}, {166, 465}, {525, 593}, {701, 95}, {947, 232}}},
    {{{701, 95}, {947, 232}, {166, 465}, {525, 593}, {947, 551}}},
    {{{947, 232}, {525, 593}, {947, 551}, {166, 465}, {701, 95}}},
    {{{506, 355}, {161, 467}, {350, 102}, {743, 98}, {947, 551}}},
}};

// Looks at direct children only, and the file name may be any part of the description's name, so a
// folder in front of it does not matter.
std::size_t effectsNamed(const Node& layer, const std::string& file) {
    return static_cast<std::size_t>(
        std::ranges::count_if(layer.getChildren(), [&](const Node* child) {
            const auto* effect = dynamic_cast<const ParticleSystem*>(child);
            return effect && effect->description().name.find(file) != std::string::npos;
        }));
}

class Ear : public GameTest {
protected:
    // Opens the ear of `character` with the random draw `draw` for the gem layout.
    void open(int character, std::uint32_t draw) {
        // The draw and the character are both set before scene() runs, so that they are in place
        // when the new view is built.
        rt().random().force(draw);
        CharacterSelGlobal = character;
        director().replaceAllScenes(EarView::scene());
        frames(1);
        view = layer<EarView>();
        ASSERT_NE(view, nullptr);
    }
    // Where the find sparkles stand, oldest first.
    std::vector<Vec2> sparkles() const {
        std::vector<Vec2> at;
        for (const Node* child : view->getChildren())
            if (child->getName() == "findSparkle")
                at.push_back(child->getPosition());
        return at;
    }
    // A finger drags the finder from `from` onto `to` and lifts there.
    void seek(Vec2 from, Vec2 to) { drag(from.x, from.y, to.x, to.y); }
    // Derived from the gems' positions alone, so a test that moved a gem to kParked itself would
    // count it as found.
    int foundCount() const {
        int n = 0;
        for (int k = 1; k <= 5; ++k)
            n += named(*view, "gem", k)->getPosition() == kParked ? 1 : 0;
        return n;
    }
    EarView* view = nullptr;
};

// Kept apart from Ear because GetParam() works only in TEST_P tests, while the TEST_F tests below
// use the plain fixture.
class EarLayouts : public Ear, public ::testing::WithParamInterface<int> {};

// Every layout is drawn by its own residue, and a finger finds its five gems one by one to the
// complete screen; the rows cycle through all five characters.
TEST_P(EarLayouts, EachLayoutIsReachableAndPlayableToTheCompleteScreen) {
    const int row = GetParam();
    // The draw is larger than the table to show that its remainder by 7 picks the row: row 3
    // forces 24, and 24 % 7 is 3. The characters run 1, 2, 3, 4, 5, 1, 2.
    open(row % 5 + 1, static_cast<std::uint32_t>(row + 7 * 3));
    const auto& expected = kLayouts[static_cast<std::size_t>(row)];
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(named(*view, "gem", k)->getPosition(), expected[static_cast<std::size_t>(k - 1)])
            << "gem " << k;
        EXPECT_EQ(named(*view, "gem", k)->imageName(),
                  "dentview_gems" + std::to_string(k) + "_1.png");
    }

    Vec2 finger{512, 384};
    for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(named(*view, "hider")->isVisible());
        const Vec2 gem = expected[static_cast<std::size_t>(k - 1)];
        seek(finger, gem);
        finger = gem;
        EXPECT_EQ(named(*view, "gem", k)->getPosition(), kParked) << "gem " << k;
        // Equality with k also shows that a drag which ends on one gem finds no other on its way.
        EXPECT_EQ(foundCount(), k);
        EXPECT_EQ(audio().effectCount("Stomuch_Remove.mp3"), static_cast<std::size_t>(k));
        // Stops the test here on an empty list, since back() on an empty vector is undefined.
        ASSERT_FALSE(sparkles().empty());
        EXPECT_EQ(sparkles().back(), gem);
    }
    EXPECT_FALSE(named(*view, "hider")->isVisible());
    ASSERT_NE(findNamed(*view, "completionBurst"), nullptr);
    EXPECT_EQ(named<ParticleSystem>(*view, "completionBurst")->getPosition(), (Vec2{384, 544}));
    EXPECT_EQ(named<ParticleSystem>(*view, "completionBurst")->getZOrder(), 100);

    const int framesToComplete = framesUntilRunning("CompleteScreen");
    EXPECT_EQ(running(), "CompleteScreen");
    EXPECT_NEAR(framesToComplete, 240, 2);
}

INSTANTIATE_TEST_SUITE_P(AllRows, EarLayouts, ::testing::Range(0, 7));

TEST_F(Ear, TheMaskStartsCentredAndTheFinderAndMaskFollowTheFinger) {
    open(1, 0);
    EXPECT_EQ(named(*view, "hider")->getPosition(), (Vec2{512, 384}));
    EXPECT_FLOAT_EQ(named(*view, "hider")->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(named(*view, "hider")->getScaleY(), 1.5f);
    EXPECT_EQ(named(*view, "hider")->getZOrder(), 5);
    EXPECT_EQ(named(*view, "finder")->getPosition(), kParked);

    down(300, 300);
    frames(1);
    move(320, 250);
    frames(1);
    EXPECT_EQ(named(*view, "finder")->getPosition(), (Vec2{320, 250}));
    EXPECT_EQ(named(*view, "hider")->getPosition(), (Vec2{320, 250}));
    up(320, 250);
    frames(1);
    // The nearest gem of row 0 is gem 1 at (166, 465), which is 154 off in x and 215 in y, so this
    // lift finds nothing.
    EXPECT_EQ(foundCount(), 0);
    EXPECT_TRUE(log.contains("--->  X : 320  Y : 250"));
}

TEST_F(Ear, ATapTestsTheFinderWhereTheLastDragLeftIt) {
    open(2, 0);
    const Vec2 gem1 = kLayouts[0][0];
    tap(gem1.x, gem1.y); // before any drag the finder is parked
    EXPECT_EQ(foundCount(), 0);

    // The finder is left at (466, 465), 300 to the right of gem 1, so the next tap on the gem
    // itself tests the wrong place.
    seek({512, 384}, {gem1.x + 300, gem1.y});
    EXPECT_EQ(foundCount(), 0);
    tap(gem1.x, gem1.y); // the finder stayed where the drag left it
    EXPECT_EQ(foundCount(), 0);

    seek({gem1.x + 300, gem1.y}, gem1);
    EXPECT_EQ(foundCount(), 1);
    tap(800, 700); // the finder is back over the empty place: the parked gem is not found again
    EXPECT_EQ(foundCount(), 1);
    EXPECT_EQ(audio().effectCount("Stomuch_Remove.mp3"), 1u);
    EXPECT_EQ(effectsNamed(*view, "Cavitiy_Find_Particals.plist"), 1u);
}

TEST_F(Ear, OneLiftOverTwoGemsFindsBothEachWithItsSparkle) {
    open(3, 0);
    const Vec2 gem1 = kLayouts[0][0];
    // Gem 2 goes to (206, 465) and the finder is lifted at (186, 465), 20 from either gem, so one
    // lift reaches both.
    named(*view, "gem", 2)->setPosition({gem1.x + 40, gem1.y});
    seek({512, 384}, {gem1.x + 20, gem1.y});
    EXPECT_EQ(foundCount(), 2);
    EXPECT_EQ(effectsNamed(*view, "Cavitiy_Find_Particals.plist"), 2u);
    EXPECT_EQ(audio().effectCount("Stomuch_Remove.mp3"), 2u); // restarted for the second
    // The order matters: gem 1 is handled before gem 2, and each sparkle stands where its gem was
    // before it was parked.
    EXPECT_EQ(sparkles(), (std::vector<Vec2>{gem1, {gem1.x + 40, gem1.y}}));
}

TEST_F(Ear, AfterTheFifthGemLaterLiftsEndNothingAndTheCompleteScreenComesOnce) {
    open(4, 6);
    Vec2 finger{512, 384};
    for (const Vec2 gem : kLayouts[6]) {
        seek(finger, gem);
        finger = gem;
    }
    ASSERT_EQ(effectsNamed(*view, "Stomuch_Level_Complete.plist"), 1u);
    const Node* burst = findNamed(*view, "completionBurst");
    // A second round over the emptied places. The same burst node and a sound count still at 5
    // show that these lifts set nothing off.
    for (const Vec2 gem : kLayouts[6])
        seek(finger, gem);
    EXPECT_EQ(findNamed(*view, "completionBurst"), burst);
    EXPECT_EQ(audio().effectCount("Stomuch_Remove.mp3"), 5u);
    // Longer than the 240 frames or so to the complete screen, so a second one would be on the
    // stack by now; the whole stack is counted, not just its top.
    wait(6.0);
    const auto scenes = stack();
    EXPECT_EQ(std::ranges::count(scenes, "CompleteScreen"), 1);
    EXPECT_EQ(running(), "CompleteScreen");
}

} // namespace
