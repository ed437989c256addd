/*
 * Keeps the running actions grouped in entries, one live entry per target, and advances them by
 * the elapsed time in update. Removing an action stops it and empties its slot; compact later
 * erases empty slots and finished entries. During update that erasing waits until the walk is
 * over, so the indexes in use stay valid. Actions added inside a step carry its number, which
 * makes update pass over them until the next step.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    for (Entry& e : m_entries)
        for (Running& r : e.actions)
            if (r.action)
                r.action->stop();
}

// Entries marked removed are skipped, so an action added to a node cleared during update gets a
// fresh entry instead of joining the dying one.
ActionManager::Entry* ActionManager::find(const Node* target) {
    for (Entry& e : m_entries)
        if (e.target == target && !e.removed)
            return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    for (const Entry& e : m_entries)
        if (e.target == target && !e.removed)
            return &e;
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    Entry* entry = find(target);
    if (!entry) {
        // The paused argument counts just here: a target that already has an entry keeps that
        // entry's state.
        m_entries.push_back(Entry{target, {}, paused, false});
        entry = &m_entries.back();
    }
    // If beginStep has made m_step 2, an action added before endStep gets stamp 2, is skipped in
    // that update and advances in step 3. Outside a step the stamp is 0, which matches no step
    // because m_step counts up from 1.
    entry->actions.push_back(Running{RefPtr<Action>(action), m_inStep ? m_step : 0});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    for (Entry& e : m_entries) {
        for (Running& r : e.actions) {
            if (r.action.get() == action) {
                // The slot is emptied before stop, so a lookup made while stopping no longer finds
                // the action; keep holds the reference until stop has returned.
                RefPtr<Action> keep = std::move(r.action);
                r.action.reset();
                keep->stop();
                m_needsCompact = true;
            }
        }
    }
    if (!m_updating)
        compact();
}

// Removes the first match in the order of adding; further actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Entry* e = find(target)) {
        for (Running& r : e->actions) {
            if (r.action && r.action->tag() == tag) {
                RefPtr<Action> keep = std::move(r.action);
                keep->stop();
                m_needsCompact = true;
                break;
            }
        }
    }
    if (!m_updating)
        compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* e = find(target);
    if (!e)
        return;
    e->removed = true;
    m_needsCompact = true;
    // Stopping may release the last reference to an action; move them out first.
    std::vector<Running> actions = std::move(e->actions);
    e->actions.clear();
    for (Running& r : actions)
        if (r.action)
            r.action->stop();
    if (!m_updating)
        compact();
}

// The result is borrowed: a caller that needs it beyond the action's removal must take its own
// reference.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* e = find(target))
        for (const Running& r : e->actions)
            if (r.action && r.action->tag() == tag)
                return r.action.get();
    return nullptr;
}

// Paused actions count as well; slots emptied but not yet compacted do not.
std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Entry* e = find(target);
    if (!e)
        return 0;
    return static_cast<std::size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                                  [](const Running& r) { return r.action; }));
}

std::size_t ActionManager::totalRunningActions() const {
    std::size_t n = 0;
    for (const Entry& e : m_entries)
        if (!e.removed)
            n += static_cast<std::size_t>(std::count_if(e.actions.begin(), e.actions.end(),
                                                        [](const Running& r) { return r.action; }));
    return n;
}

// The flag lives in the entry, so pausing a node without actions leaves nothing to remember.
void ActionManager::pauseTarget(const Node* target) {
    if (Entry* e = find(target))
        e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* e = find(target))
        e->paused = false;
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Entries and action lists may grow during callbacks: walk by index, re-read each time.
    for (std::size_t ei = 0; ei < m_entries.size(); ++ei) {
        if (m_entries[ei].removed || m_entries[ei].paused)
            continue;
        // Holds the node while its actions are walked, since a callback may drop the last other
        // reference to it.
        const RefPtr<Node> keepTarget(m_entries[ei].target);
        for (std::size_t ai = 0; ai < m_entries[ei].actions.size(); ++ai) {
            Entry& e = m_entries[ei];
            if (e.removed || e.paused)
                break;
            Running& r = e.actions[ai];
            if (!r.action || r.startedInStep == m_step)
                continue;
            // The callback may remove this action from the list; this reference keeps it alive for
            // the isDone and stop calls below.
            const RefPtr<Action> action = r.action;
            action->step(dt);
            if (action->isDone()) {
                // The action may have been removed (and the list rebuilt) by its own callback.
                Entry& again = m_entries[ei];
                // The slot may by now be empty, or the list moved away by
                // removeAllActionsFromTarget, so both the index and the identity are checked
                // before clearing.
                if (ai < again.actions.size() && again.actions[ai].action == action) {
                    again.actions[ai].action.reset();
                    m_needsCompact = true;
                }
                action->stop();
            }
        }
    }
    m_updating = false;
    compact();
}

void ActionManager::compact() {
    if (!m_needsCompact)
        return;
    for (Entry& e : m_entries)
        std::erase_if(e.actions, [](const Running& r) { return !r.action; });
    // Runs after the slots are erased, so entries that have just become empty go too.
    std::erase_if(m_entries, [](const Entry& e) { return e.removed || e.actions.empty(); });
    m_needsCompact = false;
}

} // namespace engine
