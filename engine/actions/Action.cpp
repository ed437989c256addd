#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {
namespace {
// Fixed 1/60 s steps do not add up exactly; an action due within this margin ends in that step.
constexpr double kEpsilon = 1e-6;
} // namespace

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_done = false;
}

void Action::stop() {
    m_target = nullptr;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
}

double IntervalAction::step(double dt) {
    m_elapsed += dt;
    if (m_elapsed + kEpsilon >= m_duration) {
        update(1.0);
        markDone();
        return std::max(0.0, m_elapsed - m_duration);
    }
    update(m_duration > 0.0 ? m_elapsed / m_duration : 1.0);
    return 0.0;
}

} // namespace engine
