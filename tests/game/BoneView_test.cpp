#include "AppGlobals.h"
#include "BoneView.h"
#include "WelcomeScreen.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cstdio>

using namespace engine;
using testing_support::centreOf;
using testing_support::findNamed;
using testing_support::GameTest;
using testing_support::named;

namespace {

constexpr Vec2 kParked{10000, 10000};
constexpr Vec2 kCentre{512, 384};
constexpr Vec2 kNext{934, 72}; // the complete screen's next button

class Bone : public GameTest {
protected:
    void start(int character) {
        CharacterSelGlobal = character;
        director().replaceAllScenes(BoneView::scene());
        frames(1);
        view = layer<BoneView>();
        ASSERT_NE(view, nullptr);
    }
    // A bone visit pushed over a fresh lobby, as the lobby's treatment draw does.
    void visitFromLobby() {
        director().replaceAllScenes(WelcomeScreen::scene());
        frames(1);
        director().pushScene(BoneView::scene());
        frames(1);
        view = layer<BoneView>();
        ASSERT_NE(view, nullptr);
    }
    void tapPiece(int puzzle, int k) {
        const Vec2 c = centreOf(*named(*view, "view" + std::to_string(puzzle) + "Piece", k));
        tap(c.x, c.y);
    }
    // The shown puzzle: 1 or 2 by its back image, 0 if none is shown.
    int shownPuzzle() {
        if (named(*view, "view1Back1")->getPosition() == kCentre)
            return 1;
        return named(*view, "view2Back")->getPosition() == kCentre ? 2 : 0;
    }
    void setAllPieces(int puzzle) {
        for (int k = 0; k < BoneView::kPieces; ++k)
            tapPiece(puzzle, k);
    }
    // Every piece starts tilted; a tap that sets it snaps it upright into place.
    bool upright(int puzzle, int k) {
        return named(*view, "view" + std::to_string(puzzle) + "Piece", k)->getRotation() == 0;
    }
    BoneView* view = nullptr;
};

// One row of the puzzles' layout.
struct PieceCase {
    int puzzle;
    int k;
    Vec2 start;
    float tilt;
    Vec2 set;
};

constexpr PieceCase kPieceCases[] = {
    {1, 0, {481, 612}, 10, {474, 616}},  {1, 1, {841, 209}, 10, {844, 210}},
    {1, 2, {688, 360}, -10, {682, 351}}, {1, 3, {629, 394}, -10, {635, 382}},
    {1, 4, {602, 403}, -5, {601, 402}},  {2, 0, {119, 74}, 10, {123, 83}},
    {2, 1, {241, 497}, 10, {214, 503}},  {2, 2, {599, 354}, 10, {563, 336}},
    {2, 3, {466, 275}, -10, {497, 295}}, {2, 4, {817, 490}, -10, {858, 495}},
};

class BonePiece : public Bone, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(BonePiece, StartsTiltedAndATapSnapsItUprightIntoPlace) {
    const PieceCase c = GetParam();
    bonecheck = c.puzzle == 1 ? 0 : 1;
    start(1);
    for (int k = 0; k < c.k; ++k) // the pieces before it, which may lie over it
        tapPiece(c.puzzle, k);
    Sprite* piece = named(*view, "view" + std::to_string(c.puzzle) + "Piece", c.k);
    EXPECT_EQ(piece->getPosition(), c.start);
    EXPECT_FLOAT_EQ(piece->getRotation(), c.tilt);
    EXPECT_FALSE(upright(c.puzzle, c.k));

    tapPiece(c.puzzle, c.k);
    EXPECT_EQ(piece->getPosition(), c.set);
    EXPECT_FLOAT_EQ(piece->getRotation(), 0);
    EXPECT_TRUE(upright(c.puzzle, c.k));
    for (int k = c.k + 1; k < BoneView::kPieces; ++k)
        EXPECT_FALSE(upright(c.puzzle, k)) << "piece " << k;
    // The other puzzle stays parked.
    EXPECT_EQ(named(*view, "view" + std::to_string(3 - c.puzzle) + "Piece", c.k)->getPosition(),
              kParked);
}

INSTANTIATE_TEST_SUITE_P(BothPuzzles, BonePiece, ::testing::ValuesIn(kPieceCases));

class BonePlay : public Bone, public ::testing::WithParamInterface<int> {};

TEST_P(BonePlay, EveryPatientIsTreatedThroughBothPuzzlesAndReturnsToTheLobby) {
    start(GetParam());
    ASSERT_EQ(shownPuzzle(), 1);
    setAllPieces(1);
    frames(1);
    EXPECT_EQ(running(), "CompleteScreen"); // puzzle 1: at once
    ASSERT_NE(findNamed(*view, "completionBurst"), nullptr);
    EXPECT_EQ(named<engine::ParticleSystem>(*view, "completionBurst")->getPosition(),
              (Vec2{544, 384}));
    EXPECT_EQ(named<engine::ParticleSystem>(*view, "completionBurst")->getZOrder(), 40);

    back(); // leaves the complete screen for a new lobby
    CharacterSelGlobal = GetParam();
    director().pushScene(BoneView::scene());
    frames(1);
    view = layer<BoneView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(shownPuzzle(), 2);
    setAllPieces(2);
    ASSERT_NE(findNamed(*view, "completionBurst"), nullptr);
    wait(3.9);
    EXPECT_EQ(running(), "BoneView"); // puzzle 2: 4.0 s after the burst
    wait(0.2);
    ASSERT_EQ(running(), "CompleteScreen");

    tap(kNext.x, kNext.y);
    EXPECT_EQ(running(), "BoneView");
    wait(1.0);
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
    EXPECT_FALSE(pop_scene);
    EXPECT_TRUE(audio().loopingEffects().empty());
}

INSTANTIATE_TEST_SUITE_P(Characters, BonePlay, ::testing::Range(1, 6));

// After its complete screen the finished puzzle waits up to a second to pop itself; a child's
// taps in that second must not finish it again (each tap pushed a new complete screen, so a
// quick child never got back to the lobby).
TEST_P(BonePlay, TapsWhileItWaitsToPopDoNotFinishItAgain) {
    CharacterSelGlobal = GetParam();
    visitFromLobby();
    const int puzzle = shownPuzzle();
    setAllPieces(puzzle);
    ASSERT_LT(framesUntilRunning("CompleteScreen", 300), 300);
    tap(kNext.x, kNext.y);
    ASSERT_EQ(running(), "BoneView");
    for (int i = 0; i < 4; ++i)
        tap(500, 500);
    wait(5.0);
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
    EXPECT_FALSE(pop_scene);
}

TEST_F(Bone, WhereThreeToFiveOverlapEachTapSetsOnlyTheUpperOne) {
    start(3);
    Rect overlap = named(*view, "view1Piece", 2)->boundingBox();
    for (int k : {3, 4}) {
        const Rect box = named(*view, "view1Piece", k)->boundingBox();
        const float x0 = std::max(overlap.minX(), box.minX());
        const float y0 = std::max(overlap.minY(), box.minY());
        const float x1 = std::min(overlap.maxX(), box.maxX());
        const float y1 = std::min(overlap.maxY(), box.maxY());
        ASSERT_LT(x0, x1);
        ASSERT_LT(y0, y1);
        overlap = Rect{{x0, y0}, {x1 - x0, y1 - y0}};
    }
    const Vec2 p = overlap.center();
    for (int k = 2; k < BoneView::kPieces; ++k) {
        tap(p.x, p.y);
        for (int j = 2; j < BoneView::kPieces; ++j)
            EXPECT_EQ(upright(1, j), j <= k) << "tap " << k << ", piece " << j;
    }
}

TEST_F(Bone, PiecesCannotBeDraggedAndASetPieceStaysPut) {
    start(2);
    const Vec2 piece = centreOf(*named(*view, "view1Piece", 0));
    down(300, 200);
    move(piece.x, piece.y);
    up(piece.x, piece.y);
    EXPECT_FALSE(upright(1, 0));
    char line[64];
    std::snprintf(line, sizeof line, "--->  X : %3.0f  Y : %3.0f", static_cast<double>(piece.x),
                  static_cast<double>(piece.y));
    EXPECT_TRUE(log.contains(line));

    tapPiece(1, 0);
    ASSERT_TRUE(upright(1, 0));
    const Vec2 set = named(*view, "view1Piece", 0)->getPosition();
    tapPiece(1, 0);
    EXPECT_EQ(named(*view, "view1Piece", 0)->getPosition(), set);
    EXPECT_EQ(running(), "BoneView");
    EXPECT_EQ(findNamed(*view, "completionBurst"), nullptr);
}

TEST_F(Bone, VisitsAlternateThePuzzlesEvenWhenLeftUnfinished) {
    std::vector<int> shown;
    for (int visit = 0; visit < 3; ++visit) {
        visitFromLobby();
        shown.push_back(shownPuzzle());
        back();
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(bonecheck, 1);
}

TEST_F(Bone, MadeWhileTheReturnFlagIsSetShowsNoPuzzleAndPopsItself) {
    director().replaceAllScenes(WelcomeScreen::scene());
    frames(1);
    pop_scene = true;
    director().pushScene(BoneView::scene());
    frames(1);
    view = layer<BoneView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shownPuzzle(), 0);
    EXPECT_EQ(named(*view, "view1Piece", 2)->getPosition(), kParked);
    EXPECT_EQ(bonecheck, 0);
    wait(1.0);
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
    EXPECT_FALSE(pop_scene);
}

// The bursts the scene shows.
int burstCount(const BoneView& view) {
    return static_cast<int>(std::ranges::count_if(view.getChildren(), [](const Node* n) {
        return dynamic_cast<const ParticleSystem*>(n) != nullptr;
    }));
}

TEST_F(Bone, ASecondFingerLiftedInTheSameFrameAsksForNoSecondReward) {
    CharacterSelGlobal = 2;
    visitFromLobby();
    for (int k = 0; k + 1 < BoneView::kPieces; ++k)
        tapPiece(1, k);
    const auto at = [this](Vec2 p) { return std::vector<Vec2>{rt().sharedView().designToView(p)}; };
    const Vec2 last = centreOf(*named(*view, "view1Piece", BoneView::kPieces - 1));
    session().touchesBegin({1}, at({300, 200}));
    session().touchesBegin({0}, at(last));
    frames(1);
    session().touchesEnd({0}, at(last));
    session().touchesEnd({1}, at({300, 200})); // before the next frame draws the reward
    frames(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen", "BoneView", "CompleteScreen"}));
    EXPECT_EQ(burstCount(*view), 1);
}

// After the reward's next button the solved scene shows again until its return poll pops it.
class BoneSolved : public Bone, public ::testing::WithParamInterface<int> {};

TEST_P(BoneSolved, TapsAfterTheRewardAskForItNoMore) {
    const int puzzle = GetParam();
    bonecheck = puzzle == 1 ? 0 : 1;
    CharacterSelGlobal = 2;
    visitFromLobby();
    setAllPieces(puzzle);
    tap(300, 200); // more touches while the burst plays
    tap(700, 600);
    EXPECT_EQ(burstCount(*view), 1);
    framesUntilRunning("CompleteScreen");
    ASSERT_EQ(running(), "CompleteScreen");
    tap(kNext.x, kNext.y);
    ASSERT_EQ(running(), "BoneView");
    tap(300, 200);
    wait(1.0);
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
    EXPECT_FALSE(pop_scene);
}

INSTANTIATE_TEST_SUITE_P(BothPuzzles, BoneSolved, ::testing::Values(1, 2));

} // namespace

// The first puzzle opens the reward straight from the touch that solves it, so the scene's
// once-a-second return poll can fall due in the very next frame, while the reward is not yet
// running: whatever the frame, the reward stays and the bone scene waits beneath it.
TEST_F(Bone, TheRewardOpenedByTheSolvingTouchStaysWhateverFrameThePollFallsIn) {
    CharacterSelGlobal = 2;
    for (int offset = 0; offset < 60; ++offset) {
        bonecheck = 0;
        pop_scene = false; // the last round's reward is dropped with its stack
        visitFromLobby();
        for (int k = 0; k + 1 < BoneView::kPieces; ++k)
            tapPiece(1, k);
        frames(offset);
        tapPiece(1, BoneView::kPieces - 1);
        wait(1.5);
        ASSERT_EQ(stack(),
                  (std::vector<std::string>{"WelcomeScreen", "BoneView", "CompleteScreen"}))
            << "solved " << offset << " frames into the poll's second";
        ASSERT_TRUE(pop_scene) << "solved " << offset << " frames into the poll's second";
    }
}
