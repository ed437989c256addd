#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Restarts its action each time it ends, carrying the leftover time into the next round, so
// that the cycles never drift. Never done; stop it with Node::stopAction / stopAllActions.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);
    explicit RepeatForever(Action* action) : m_inner(action) {}

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    [[nodiscard]] double duration() const noexcept override;
    [[nodiscard]] Action* innerAction() const noexcept { return m_inner.get(); }

private:
    RefPtr<Action> m_inner;
};

} // namespace engine
