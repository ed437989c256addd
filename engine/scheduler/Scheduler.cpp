/*
 * Timers live in one vector, and update() steps those that were there when it began. Unscheduling
 * only marks a timer dead; compact() erases the dead ones at once, or after the loop when an
 * update is running. That lets callbacks schedule, pause and unschedule freely without moving the
 * entries being stepped.
 */
#include "engine/scheduler/Scheduler.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {
namespace {
// Fixed steps of 1/60 s do not add up exactly in binary; a timer due within this margin fires.
constexpr double kEpsilon = 1e-6;
} // namespace

void Scheduler::schedule(Ref* target, const TimerKey& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (isScheduled(target, key))
        return;
    Timer t;
    t.target = target;
    t.key = key;
    t.callback = std::make_unique<Callback>(std::move(callback));
    t.interval = std::max(0.0f, interval);
    t.delay = std::max(0.0f, delay);
    // With a delay, the first fire comes after the delay alone and later ones after the interval.
    // Without one, the first fire already waits a full interval.
    t.delayDone = t.delay <= 0.0;
    t.remaining = repeat;
    t.paused = paused;
    m_timers.push_back(std::move(t));
}

void Scheduler::unschedule(const Ref* target, const TimerKey& key) {
    for (Timer& t : m_timers) {
        if (t.alive && t.target == target && t.key == key) {
            t.alive = false;
            m_needsCompact = true;
        }
    }
    // Erasing during an update would shift the indices that update() walks and could destroy the
    // callback now running.
    if (!m_updating)
        compact();
}

void Scheduler::unscheduleAll(const Ref* target) {
    for (Timer& t : m_timers) {
        if (t.alive && t.target == target) {
            t.alive = false;
            m_needsCompact = true;
        }
    }
    if (!m_updating)
        compact();
}

bool Scheduler::isScheduled(const Ref* target, const TimerKey& key) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
        return t.alive && t.target == target && t.key == key;
    });
}

void Scheduler::pauseTarget(const Ref* target) {
    for (Timer& t : m_timers)
        if (t.target == target)
            t.paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
    for (Timer& t : m_timers)
        if (t.target == target)
            t.paused = false;
}

void Scheduler::update(float dt) {
    m_updating = true;
    // Timers added by callbacks land past `count` and first run in the next update.
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_timers[i].alive && !m_timers[i].paused)
            step(i, dt);
    }
    m_updating = false;
    compact();
}

// One long step can fire several times: interval 0.5 with dt 1.25 fires twice, each time passing
// 0.5, and leaves 0.25 elapsed.
void Scheduler::step(std::size_t index, float dt) {
    // The vector may grow during a callback: re-read the timer by index after each call.
    m_timers[index].elapsed += dt;
    // The callback may drop the last other reference to its target, so one is held until this step
    // ends.
    const RefPtr<Ref> keepAlive(m_timers[index].target);
    for (;;) {
        Timer& t = m_timers[index];
        if (!t.alive || t.paused)
            return;
        const double due = t.delayDone ? t.interval : t.delay;
        if (t.elapsed + kEpsilon < due)
            return;
        const bool everyStep = t.delayDone && t.interval <= 0.0;
        const double fired = everyStep ? t.elapsed : due;
        // A timer let through early by kEpsilon would otherwise be left with a tiny negative time.
        t.elapsed = everyStep ? 0.0 : std::max(0.0, t.elapsed - due);
        t.delayDone = true;
        const bool last = t.remaining == 0;
        // Marked dead before the callback runs, so the callback can schedule the same key again;
        // schedule() would ignore it if this timer still counted as pending.
        if (last) {
            t.alive = false;
            m_needsCompact = true;
        } else if (t.remaining != kRepeatForever) {
            --t.remaining;
        }
        // Dead timers stay in the vector until compact(), so the callback outlives this call.
        Callback* callback = t.callback.get();
        (*callback)(static_cast<float>(fired));
        // An interval of 0 is due again at once, so without this return the loop would not end.
        if (last || everyStep)
            return;
    }
}

void Scheduler::compact() {
    if (!m_needsCompact)
        return;
    std::erase_if(m_timers, [](const Timer& t) { return !t.alive; });
    m_needsCompact = false;
}

// Dead timers can linger during an update, so the vector's size would be too high.
std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.alive; }));
}

} // namespace engine
