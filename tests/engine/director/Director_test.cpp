/*
 * Steps a director through scene changes and checks which scene runs, what is on the stack and
 * when scenes are destroyed. Changes are queued and take effect at a step, so the tests make a
 * request, advance with frames or wait, and then look. Scenes report their destruction through a
 * counter in the fixture. The parameterized tests repeat the same checks for a scene that is
 * replaced and one that is popped: once it has asked to leave, its remaining touch handlers,
 * timers and actions must stay silent, even within the same step.
 */
#include "support/EngineFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"

#include <functional>

using namespace engine;

namespace {

// Counts its own destruction, so tests can see when a scene really goes away.
class CountedScene : public Scene {
public:
    explicit CountedScene(int* destroyed) : m_destroyed(destroyed) {}
    ~CountedScene() override { ++*m_destroyed; }

private:
    // Points to a counter owned by the test, which has to outlive the scene because the destructor
    // writes to it.
    int* m_destroyed;
};

class DirectorTest : public testing_support::EngineTest {
protected:
    // The scene is autoreleased and the test keeps no reference of its own, so destroyed goes up
    // once the director lets go of it.
    CountedScene* scene() { return makeAutoreleased<CountedScene>(&destroyed); }
    int destroyed = 0;
};

TEST_F(DirectorTest, StackOperationsLandAtTheNextStep) {
    Scene* a = scene();
    director().runWithScene(a);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), a);
    Scene* b = scene();
    director().pushScene(b);
    EXPECT_EQ(director().getRunningScene(), a);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
    Scene* c = scene();
    director().replaceScene(c);
    frames(1);
    // Replacing exchanges only the top of the stack: {a, b} becomes {a, c} and the covered a
    // stays.
    EXPECT_EQ(director().sceneStack(), (std::vector<Scene*>{a, c}));
    EXPECT_EQ(destroyed, 1); // b
    director().popScene();
    frames(1);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(destroyed, 2);
}

TEST_F(DirectorTest, ReplaceAllScenesEmptiesTheStack) {
    director().runWithScene(scene());
    director().pushScene(scene());
    frames(1);
    director().replaceAllScenes(scene());
    frames(1);
    EXPECT_EQ(director().sceneCount(), 1u);
    // Both the running scene and the one it covered are released.
    EXPECT_EQ(destroyed, 2);
}

TEST_F(DirectorTest, LastSceneIsNeverPopped) {
    Scene* a = scene();
    director().runWithScene(a);
    frames(1);
    // With one scene on the stack the request is refused with a log line, so a director that has
    // started keeps something to run.
    director().popScene();
    frames(1);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_TRUE(log.contains("popScene"));
}

TEST_F(DirectorTest, ACallbackMayPopItsOwnSceneAndTheSceneDiesAfterTheStep) {
    director().runWithScene(scene());
    Scene* top = scene();
    Node* n = Node::create();
    top->addChild(n);
    // Starts as false so that the test also fails if the callback never runs.
    bool stillAliveAfterPop = false;
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                       director().popScene();
                                       // The scene is still whole while its own callback runs.
                                       stillAliveAfterPop = n->getParent() == top && destroyed == 0;
                                   })}));
    // This push is queued behind runWithScene, so one step applies both and leaves top above the
    // first scene.
    director().pushScene(top);
    wait(0.5);
    EXPECT_TRUE(stillAliveAfterPop);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(director().sceneCount(), 1u);
}

TEST_F(DirectorTest, StoppedAnimationStepsNothingAndPauseFreezesTime) {
    Scene* a = scene();
    Node* n = Node::create();
    a->addChild(n);
    director().runWithScene(a);
    frames(1);
    n->runAction(MoveTo::create(1.0f, {60, 0}));
    director().stopAnimation();
    wait(1.0);
    EXPECT_EQ(n->getPosition().x, 0.0f);
    director().startAnimation();
    // Animation has been started again by now, so from here on only the pause holds the node at 0.
    director().pause();
    wait(1.0);
    EXPECT_EQ(n->getPosition().x, 0.0f);
    director().resume();
    wait(1.0);
    // The move needs the whole last second; neither of the two halted seconds moved it.
    EXPECT_EQ(n->getPosition().x, 60.0f);
}

TEST_F(DirectorTest, WindowSizeIsTheDesignSizeWhateverTheSurface) {
    rt().sharedView().setFrameSize(1280, 800);
    EXPECT_EQ(director().getWinSize(), (Size{1024, 768}));
    // The axes scale separately: 1280 / 1024 = 1.25 and 800 / 768 = 1.0417, so the design size
    // fills the surface by stretching.
    EXPECT_FLOAT_EQ(rt().sharedView().getScaleX(), 1.25f);
    EXPECT_NEAR(rt().sharedView().getScaleY(), 1.0417f, 1e-4);
}

// A layer that counts the touch ends it gets and may act on them.
class EndWitness : public Layer {
public:
    // onEnd has to be set before a touch ends, since calling an empty std::function throws.
    void onTouchesEnded(const std::vector<Touch*>&) override { onEnd(); }
    std::function<void()> onEnd; // the layer dies with its scene: it counts into the test
};

enum class Leave { Replace, Pop };

// A scene pushed over another and running; leave() replaces or pops it.
class LeavingScene : public DirectorTest, public ::testing::WithParamInterface<Leave> {
protected:
    // The scene underneath is needed for the Pop case, because the last scene on the stack is not
    // popped. The frame makes top the running scene before a test begins.
    void SetUp() override {
        director().runWithScene(scene());
        top = scene();
        director().pushScene(top);
        frames(1);
    }
    // Only requests the change. The tests look at what top still receives between this request and
    // its departure.
    void leave() {
        if (GetParam() == Leave::Replace)
            director().replaceScene(scene());
        else
            director().popScene();
    }
    Scene* top = nullptr;
};

TEST_P(LeavingScene, GetsNoMoreOfTheTouchThatMadeItLeave) {
    auto* first = makeAutoreleased<EndWitness>();
    auto* second = makeAutoreleased<EndWitness>();
    top->addChild(first);
    top->addChild(second);
    first->setTouchEnabled(true);
    second->setTouchEnabled(true);
    int firstEnds = 0;
    int secondEnds = 0;
    // first was added before second and gets the end first, so the request is made while second is
    // still waiting for the same touch.
    first->onEnd = [&] {
        ++firstEnds;
        leave();
    };
    second->onEnd = [&] { ++secondEnds; };
    tap(100, 100);
    EXPECT_EQ(firstEnds, 1);
    EXPECT_EQ(secondEnds, 0);
}

TEST_P(LeavingScene, ItsTimersAndActionsDueInTheSameStepDoNotRun) {
    Node* a = Node::create();
    Node* b = Node::create();
    top->addChild(a);
    top->addChild(b);
    int late = 0;
    // This timer and the next are given the same times, so they fall due in one step. This one is
    // scheduled first and asks to leave before the other has its turn.
    a->scheduleKey(
        TimerKey::named("leave"), [&](float) { leave(); }, 0.0f, 0, 0.5f);
    a->scheduleKey(
        TimerKey::named("late"), [&](float) { ++late; }, 0.0f, 0, 0.5f);
    // The action sits on another node, so the silence has to cover the whole scene and not just
    // the node that made the request.
    b->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++late; })}));
    wait(1.0);
    EXPECT_EQ(late, 0);
}

TEST_P(LeavingScene, TheRestOfASequenceThatMadeItLeaveDoesNotRun) {
    Node* n = Node::create();
    top->addChild(n);
    int late = 0;
    // Both calls take no time and follow each other directly, so the second would run in the same
    // update if the sequence were not cut off.
    n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { leave(); }),
                                   CallFunc::create([&] { ++late; })}));
    wait(1.0);
    EXPECT_EQ(late, 0);
}

INSTANTIATE_TEST_SUITE_P(ReplacedOrPopped, LeavingScene,
                         ::testing::Values(Leave::Replace, Leave::Pop));

} // namespace
