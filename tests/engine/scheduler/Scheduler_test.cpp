#include "support/EngineFixture.h"

#include "engine/nodes/Layer.h"
#include "engine/scheduler/Scheduler.h"

#include <vector>

using namespace engine;
using testing_support::approx;

namespace {

// A probe that records when each of its timers fires (in frames since the test began).
class TimerProbe : public Node {
public:
    std::vector<std::uint64_t> ticks, onceTicks;
    std::vector<float> deltas;
    int* frame = nullptr;
    void tick(float dt) {
        ticks.push_back(static_cast<std::uint64_t>(*frame));
        deltas.push_back(dt);
    }
    void once() { onceTicks.push_back(static_cast<std::uint64_t>(*frame)); }
    void selfCancel() {
        ticks.push_back(static_cast<std::uint64_t>(*frame));
        unschedule(&TimerProbe::selfCancel);
    }
};

class SchedulerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        probe = makeAutoreleased<TimerProbe>();
        probe->frame = &frame;
        scene->addChild(probe);
        director().runWithScene(scene);
        director().applySceneChanges();
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            frames(1);
        }
    }
    int frame = 0;
    TimerProbe* probe = nullptr;
};

TEST_F(SchedulerTest, EveryFrameTimerGetsEachStepsDelta) {
    probe->schedule(&TimerProbe::tick);
    step(3);
    EXPECT_EQ(probe->ticks, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_TRUE(approx(probe->deltas[0], 1.0 / 60.0));
}

TEST_F(SchedulerTest, IntervalTimerKeepsItsRemainderOverManyCycles) {
    probe->schedule(&TimerProbe::tick, 0.5f); // 30 frames
    step(30 * 100);
    ASSERT_EQ(probe->ticks.size(), 100u);
    EXPECT_EQ(probe->ticks.front(), 30u);
    EXPECT_EQ(probe->ticks.back(), 3000u); // no drift after 100 cycles
}

TEST_F(SchedulerTest, IntervalThatIsNotAWholeNumberOfFramesDoesNotDrift) {
    probe->schedule(&TimerProbe::tick, 0.025f); // 1.5 frames: fires 2 of every 3 frames
    step(600);
    EXPECT_EQ(probe->ticks.size(), 400u);
}

TEST_F(SchedulerTest, OnceTimerFiresOnceAfterItsDelay) {
    probe->scheduleOnce(&TimerProbe::once, 1.3f);
    step(200);
    EXPECT_EQ(probe->onceTicks, (std::vector<std::uint64_t>{78}));
    EXPECT_FALSE(probe->isScheduled(&TimerProbe::once));
}

TEST_F(SchedulerTest, SchedulingAPendingMethodAgainLeavesItUnchanged) {
    probe->scheduleOnce(&TimerProbe::once, 1.0f);
    step(30);
    probe->scheduleOnce(&TimerProbe::once, 1.0f); // would move the fire to frame 90
    step(100);
    EXPECT_EQ(probe->onceTicks, (std::vector<std::uint64_t>{60}));
}

TEST_F(SchedulerTest, UnscheduleCancelsAndATimerMayCancelItself) {
    probe->scheduleOnce(&TimerProbe::once, 0.5f);
    probe->schedule(&TimerProbe::selfCancel, 0.1f);
    step(10);
    probe->unschedule(&TimerProbe::once);
    step(60);
    EXPECT_TRUE(probe->onceTicks.empty());
    EXPECT_EQ(probe->ticks, (std::vector<std::uint64_t>{6}));
}

TEST_F(SchedulerTest, CoveredScenesTimersStandStillAndResume) {
    probe->schedule(&TimerProbe::tick, 1.0f);
    step(30);
    director().pushScene(Scene::create());
    step(120); // covered: no time passes for the probe
    EXPECT_TRUE(probe->ticks.empty());
    director().popScene();
    step(30);
    // A scene switch lands after the step's timers: the probe still ran in the step of the push
    // (frame 31) and still stood in the step of the pop (frame 151), so 60 frames end at 180.
    EXPECT_EQ(probe->ticks, (std::vector<std::uint64_t>{180}));
}

TEST_F(SchedulerTest, TimerOfANodeNotYetInARunningSceneWaitsUntilItEnters) {
    auto* other = makeAutoreleased<TimerProbe>();
    other->frame = &frame;
    const RefPtr<TimerProbe> keep(other);
    other->scheduleOnce(&TimerProbe::once, 0.5f);
    step(60);
    EXPECT_TRUE(other->onceTicks.empty());
    probe->addChild(other);
    step(30);
    EXPECT_EQ(other->onceTicks, (std::vector<std::uint64_t>{90}));
}

TEST_F(SchedulerTest, RemovedNodeTakesItsTimersAlong) {
    auto* child = makeAutoreleased<TimerProbe>();
    probe->addChild(child);
    child->frame = &frame;
    child->scheduleOnce(&TimerProbe::once, 0.5f);
    EXPECT_EQ(rt().scheduler().timerCount(), 1u);
    probe->removeChild(child);
    step(60); // the child is destroyed at the end of the first step; nothing dangles
    EXPECT_EQ(rt().scheduler().timerCount(), 0u);
}

} // namespace
