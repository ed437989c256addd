#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace engine {

// Calls a function once, taking no time; the whole step is left over for what follows.
class CallFunc : public Action {
public:
    static CallFunc* create(std::function<void()> function);
    // Calls `method` on `object` (a node, whose lifetime the action manager already covers).
    template <class T> static CallFunc* create(T* object, void (T::*method)()) {
        return create([object, method] { (object->*method)(); });
    }
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}
    double step(double dt) override;

private:
    std::function<void()> m_function;
};

} // namespace engine
