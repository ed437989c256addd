/*
 * Runs a list of actions in order within one action, using m_current as the position and
 * m_currentStarted to tell whether that action has begun. One step may finish several actions,
 * each handing its unused time to the next. An empty list is done at its first step and returns
 * all of dt.
 */
#include "engine/actions/Sequence.h"

#include "engine/nodes/Node.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return makeAutoreleased<Sequence>(actions);
}

Sequence::Sequence(std::initializer_list<Action*> actions) {
    // Null entries are dropped here, which lets the other methods dereference each element
    // unchecked.
    for (Action* a : actions)
        if (a)
            m_actions.emplace_back(a);
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

double Sequence::step(double dt) {
    double left = dt;
    while (m_current < m_actions.size()) {
        // Read again each round, because a callback can stop the sequence between two actions.
        Node* t = target();
        if (!t)
            return 0.0; // stopped by a callback of the previous action
        Action& a = *m_actions[m_current];
        if (!m_currentStarted) {
            a.startWithTarget(t);
            m_currentStarted = true;
        }
        left = a.step(left);
        if (!a.isDone())
            return 0.0;
        a.stop();
        ++m_current;
        m_currentStarted = false;
        if (m_current < m_actions.size() && !t->isRunning())
            return 0.0; // its scene left during this step: the rest waits until it runs again
    }
    markDone();
    return left;
}

// Actions before m_current were stopped when they ended and later ones have not begun, so just the
// current one may need stopping.
void Sequence::stop() {
    if (m_current < m_actions.size() && m_currentStarted)
        m_actions[m_current]->stop();
    Action::stop();
}

double Sequence::duration() const noexcept {
    double total = 0.0;
    for (const auto& a : m_actions)
        total += a->duration();
    return total;
}

} // namespace engine
