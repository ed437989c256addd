#include "engine/actions/RepeatForever.h"

#include "engine/nodes/Node.h"

#include <limits>

namespace engine {

RepeatForever* RepeatForever::create(Action* action) {
    return makeAutoreleased<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (m_inner)
        m_inner->startWithTarget(target);
}

double RepeatForever::step(double dt) {
    if (!m_inner)
        return 0.0;
    double left = m_inner->step(dt);
    // A zero-length inner action would loop for ever within one step: once per step is enough.
    int rounds = 0;
    while (m_inner->isDone() && target()) {
        m_inner->stop();
        m_inner->startWithTarget(target());
        // A round whose scene left during this step waits until it runs again.
        if (left <= 0.0 || m_inner->duration() <= 0.0 || ++rounds > 1000 || !target()->isRunning())
            break;
        left = m_inner->step(left);
    }
    return 0.0;
}

void RepeatForever::stop() {
    if (m_inner)
        m_inner->stop();
    Action::stop();
}

double RepeatForever::duration() const noexcept {
    return std::numeric_limits<double>::infinity();
}

} // namespace engine
