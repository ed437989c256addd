#pragma once

#include "engine/base/Log.h"

#include <exception>
#include <utility>

namespace mendova::android {

// Runs a native's body so that no C++ exception unwinds into the VM (that would be undefined
// behaviour): it is logged and the native returns `fallback`.
template <class Result, class Body>
Result guardNative(const char* native, Result fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& e) {
        engine::logf("%s: %s", native, e.what());
    } catch (...) {
        engine::logf("%s: unknown C++ exception", native);
    }
    return fallback;
}

template <class Body> void guardNative(const char* native, Body&& body) noexcept {
    guardNative(native, 0, [&] {
        std::forward<Body>(body)();
        return 0;
    });
}

} // namespace mendova::android
