#pragma once

#include "engine/scheduler/TimerKey.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Ref;

// Timers of targets, stepped once per main-loop step before the actions.
// - interval 0 fires every step with that step's delta;
// - interval N fires each time N seconds have accumulated and keeps the remainder (no drift);
// - repeat counts the fires after the first (0 = fire once); kRepeatForever never ends;
// - a timer scheduled during an update first runs in the next one;
// - scheduling a key that is already pending on the target changes nothing;
// - a paused target's timers keep their elapsed time and continue where they stood.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    using Callback = std::function<void(float dt)>;

    void schedule(Ref* target, const TimerKey& key, Callback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.0f, bool paused = false);
    void unschedule(const Ref* target, const TimerKey& key);
    void unscheduleAll(const Ref* target);
    [[nodiscard]] bool isScheduled(const Ref* target, const TimerKey& key) const;

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);

    void update(float dt);

    [[nodiscard]] std::size_t timerCount() const;

private:
    struct Timer {
        Ref* target = nullptr; // not retained: a target unschedules itself when it is destroyed
        TimerKey key;
        std::unique_ptr<Callback> callback; // stable while the vector grows in a callback
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned remaining = kRepeatForever; // fires left after the next one
        bool delayDone = true;
        bool paused = false;
        bool alive = true;
    };

    void step(std::size_t index, float dt);
    void compact();

    std::vector<Timer> m_timers;
    bool m_updating = false;
    bool m_needsCompact = false;
};

} // namespace engine
