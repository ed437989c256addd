/*
 * Runs actions on nodes of a running scene and compares position, rotation, scale, opacity or
 * image at chosen moments. The fixture prepares a scene with one node; a test attaches actions to
 * it or to a child, lets time pass and looks at the result. Time normally passes in whole engine
 * steps through wait, in seconds, or frames, in steps; one test feeds the action manager directly
 * to choose the exact deltas. Many midway checks allow a tolerance because they depend on
 * accumulated steps, while several final values must match exactly.
 */
#include "support/EngineFixture.h"
#include "support/TestImages.h"

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using testing_support::approx;

namespace {

class ActionsTest : public testing_support::EngineTest {
protected:
    // runWithScene only queues the scene, so applySceneChanges is needed to make it current before
    // the test body starts its actions.
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        director().runWithScene(scene);
        director().applySceneChanges();
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionsTest, MoveStartsFromWhereTheNodeIsWhenItStartsAndLandsExactly) {
    // At this size neighbouring floats are 512 apart, so start plus distance would lose the 75 and
    // end at 0. Only an action that sets its target at the end passes the exact comparison.
    node->setPosition(-6000000000.0f, 10);
    node->runAction(MoveTo::create(1.0f, {75, 20}));
    wait(0.5);
    EXPECT_LT(node->getPosition().x, 0.0f);
    wait(0.5);
    EXPECT_EQ(node->getPosition(), (Vec2{75, 20}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SequenceCarriesLeftoverTimeAcrossItsSteps) {
    // 0.3 s + 0.2 s fed 0.25 s twice ends exactly on time.
    node->runAction(
        Sequence::create({MoveTo::create(0.3f, {30, 0}), MoveTo::create(0.2f, {30, 20})}));
    // The first update leaves 0.05 s of the first move. The second finishes it and passes the
    // remaining 0.2 s on, exactly the length of the second move; if that rest were dropped, the
    // node would stop at {30, 0}.
    rt().actionManager().update(0.25f);
    rt().actionManager().update(0.25f);
    EXPECT_EQ(node->getPosition(), (Vec2{30, 20}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverOfAPulseNeverDrifts) {
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 2.0f), ScaleTo::create(0.5f, 1.0f),
                          CallFunc::create([&] { ++calls; })})));
    // One round takes 0.5 + 0.5 s and the call takes no time, so 100 s must give 100 calls. Losing
    // the leftover time of each round would make the count fall short.
    wait(100.0);
    EXPECT_EQ(calls, 100);
    EXPECT_TRUE(approx(node->getScale(), 1.0));
    wait(0.25);
    // A quarter of a second is half of the first step, which grows from 1 to 2, hence 1.5.
    EXPECT_TRUE(approx(node->getScaleX(), 1.5, 1e-3));
    EXPECT_TRUE(approx(node->getScaleY(), 1.5, 1e-3));
}

TEST_F(ActionsTest, StoppedNodeStaysWhereItIs) {
    node->runAction(MoveTo::create(1.0f, {100, 0}));
    wait(0.5);
    node->stopAllActions();
    const Vec2 there = node->getPosition();
    // Long enough for the move to have finished if it were still running.
    wait(1.0);
    EXPECT_EQ(node->getPosition(), there);
    EXPECT_TRUE(approx(there.x, 50.0, 1.0));
}

TEST_F(ActionsTest, StopOneActionKeepsTheOthers) {
    // The returned pointer identifies the action for stopAction later on.
    Action* move = node->runAction(MoveTo::create(1.0f, {100, 0}));
    node->runAction(RotateBy::create(1.0f, 90));
    wait(0.5);
    node->stopAction(move);
    wait(0.5);
    EXPECT_TRUE(approx(node->getRotation(), 90.0));
    EXPECT_TRUE(approx(node->getPosition().x, 50.0, 1.0));
}

// The value expected at the end is not wrapped into one turn: from 350 to 10 the node ends at 370.
struct InstantCase {
    const char* name;
    float start, target, expected;
};

class RotateToTest : public ActionsTest, public ::testing::WithParamInterface<InstantCase> {};

TEST_P(RotateToTest, TurnsTheShortWayRound) {
    const InstantCase c = GetParam();
    node->setRotation(c.start);
    node->runAction(RotateTo::create(1.0f, c.target));
    wait(0.5);
    // Halfway tells the directions apart: from 350 to 370 it is 360, while turning the long way
    // down to 10 would pass 180.
    EXPECT_TRUE(approx(node->getRotation(), (c.start + c.expected) / 2, 0.5)) << c.name;
    wait(0.5);
    EXPECT_TRUE(approx(node->getRotation(), c.expected, 1e-3)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Angles, RotateToTest,
                         ::testing::Values(InstantCase{"plain", 0, 90, 90},
                                           InstantCase{"across zero", 350, 10, 370},
                                           InstantCase{"backwards", 90, 0, 0}));

TEST_F(ActionsTest, FadesStartFromTheCurrentOpacity) {
    node->setOpacity(200);
    node->runAction(FadeTo::create(1.0f, 100));
    wait(0.5);
    // Halfway from 200 to 100. A fade that assumed full opacity at its start would show a higher
    // value here.
    EXPECT_EQ(node->getOpacity(), 150);
    wait(0.5);
    EXPECT_EQ(node->getOpacity(), 100);
    node->runAction(FadeOut::create(0.5f));
    wait(0.5);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, DelayThenCallRunsOnTimeAndCallbackMayRemoveItsNode) {
    Node* child = Node::create();
    node->addChild(child);
    // Stays negative if the callback never runs, which fails the time check.
    double calledAt = -1;
    child->runAction(Sequence::create({DelayTime::create(2.3f), CallFunc::create([&] {
                                           calledAt = director().totalTime();
                                           child->removeFromParent();
                                       })}));
    wait(3.0);
    // The call happens in the first step that reaches 2.3 s, so it may come up to one frame of
    // 1/60 s late.
    EXPECT_TRUE(approx(calledAt, 2.3, 1.0 / 60.0 + 1e-6));
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, ActionStartedByATimerRunsOnlyForTheTimeAfterIt) {
    // Started in the timers phase of a step: it must not also get that step's delta.
    struct Starter : Node {
        void go() { runAction(MoveTo::create(0.5f, {30, 0})); }
    };
    auto* starter = makeAutoreleased<Starter>();
    node->addChild(starter);
    starter->scheduleOnce(&Starter::go, 1.0f);
    wait(1.0); // the move starts in frame 60
    EXPECT_EQ(starter->getPosition().x, 0.0f);
    // 15 frames are 0.25 s, half of the move, hence x = 15. Had the move also received the delta
    // of the step that started it, x would be 16.
    frames(15);
    EXPECT_TRUE(approx(starter->getPosition().x, 15.0, 1e-3));
    frames(15);
    EXPECT_EQ(starter->getPosition().x, 30.0f);
}

TEST_F(ActionsTest, FrameAnimationShowsFramesInOrderAndRepeats) {
    testing_support::TempImages images;
    // The widths 10, 20 and 30 differ, so the content size also shows which frame is on display.
    for (int i = 1; i <= 3; ++i)
        images.png("frame_" + std::to_string(i) + ".png", 10 * i, 10);
    rt().resources().addSearchPath(images.dir());
    Sprite* sprite = Sprite::create("frame_1.png");
    node->addChild(sprite);
    Animation* anim = Animation::create({"frame_1.png", "frame_2.png", "frame_3.png"}, 0.1f);
    sprite->runAction(RepeatForever::create(Animate::create(anim)));
    std::vector<std::string> seen;
    for (int f = 0; f < 36; ++f) { // 0.6 s: two rounds
        frames(1);
        // Only changes are noted, so an image that stays for several steps appears once. At 0.1 s
        // each, 36 steps show six images and reach the seventh, the start of the third round.
        if (seen.empty() || seen.back() != sprite->imageName())
            seen.push_back(sprite->imageName());
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"frame_1.png", "frame_2.png", "frame_3.png", "frame_1.png",
                                        "frame_2.png", "frame_3.png", "frame_1.png"}));
    EXPECT_EQ(sprite->getContentSize().width, 10.0f);
}

TEST_F(ActionsTest, CoveredScenesActionsStandStill) {
    node->runAction(MoveTo::create(1.0f, {60, 0}));
    wait(0.5);
    director().pushScene(Scene::create());
    frames(1); // the push lands after this step's actions
    // Read only now because the move still advanced in the step that carried out the push. The 5 s
    // that follow would finish it if it kept running.
    const float x = node->getPosition().x;
    wait(5.0);
    EXPECT_EQ(node->getPosition().x, x);
    director().popScene();
    wait(1.0);
    EXPECT_EQ(node->getPosition().x, 60.0f);
}

} // namespace
