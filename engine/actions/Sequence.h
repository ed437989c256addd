#pragma once

#include "engine/actions/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs its actions one after the other; the time one leaves over goes into the next, and each
// starts from the target's state at the moment it begins.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    explicit Sequence(std::initializer_list<Action*> actions);

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    [[nodiscard]] double duration() const noexcept override;

private:
    std::vector<RefPtr<Action>> m_actions;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

} // namespace engine
