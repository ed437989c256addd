#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes, once per main-loop step after the timers. Actions started
// during a step (by a timer or another action's callback) first advance in the next step, so
// an action always runs for the time that passes after it was started.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    [[nodiscard]] std::size_t totalRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Marks the start of a main-loop step; actions added from now on wait for the next one.
    void beginStep() noexcept {
        ++m_step;
        m_inStep = true;
    }
    void update(float dt);
    // Ends the step: actions added from now on advance in the next one.
    void endStep() noexcept { m_inStep = false; }

private:
    struct Running {
        RefPtr<Action> action; // null once removed
        std::uint64_t startedInStep = 0;
    };
    struct Entry {
        Node* target = nullptr; // not retained: a node removes its actions when destroyed
        std::vector<Running> actions;
        bool paused = false;
        bool removed = false;
    };

    Entry* find(const Node* target);
    [[nodiscard]] const Entry* find(const Node* target) const;
    void compact();

    std::vector<Entry> m_entries;
    std::uint64_t m_step = 1;
    bool m_inStep = false;
    bool m_updating = false;
    bool m_needsCompact = false;
};

} // namespace engine
