/*
 * Runs a stored function in one step, marking the action done before the call.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return makeAutoreleased<CallFunc>(std::move(function));
}

double CallFunc::step(double dt) {
    markDone();
    if (m_function)
        m_function();
    return dt;
}

} // namespace engine
