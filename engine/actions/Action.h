#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// A timed change of one node. The action manager owns running actions; a node runs one with
// Node::runAction(). Time is in seconds; an action starts from its target's state at the moment
// it is started (startWithTarget), and step() hands back the time it did not use, so that a
// sequence or a repeat carries the leftover into its next step.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the part of dt left over once the action is done (0 while
    // it still runs).
    virtual double step(double dt) = 0;
    // Called when the action finishes or is removed; leaves the target as it is.
    virtual void stop();

    [[nodiscard]] bool isDone() const noexcept { return m_done; }
    [[nodiscard]] Node* target() const noexcept { return m_target; }
    [[nodiscard]] int tag() const noexcept { return m_tag; }
    void setTag(int tag) noexcept { m_tag = tag; }
    // Seconds; 0 for instant actions, infinite for repeat-forever.
    [[nodiscard]] virtual double duration() const noexcept { return 0.0; }

protected:
    Action() = default;
    void markDone() noexcept { m_done = true; }

private:
    Node* m_target = nullptr; // valid while running: the manager drops actions with their target
    int m_tag = kInvalidTag;
    bool m_done = false;
};

// An action that spreads one change over `duration` seconds. Subclasses implement update(t)
// for t in [0, 1]; the last step calls update(1) exactly, so the target lands on its end value.
class IntervalAction : public Action {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] double duration() const noexcept override { return m_duration; }
    [[nodiscard]] double elapsed() const noexcept { return m_elapsed; }

protected:
    explicit IntervalAction(double duration) : m_duration(duration < 0 ? 0 : duration) {}
    virtual void update(double t) = 0;

private:
    double m_duration;
    double m_elapsed = 0.0;
};

} // namespace engine
