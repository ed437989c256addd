#pragma once

#include "engine/platform/HostCalls.h"

#include <optional>
#include <string>

namespace mendova::android {

// The game's calls into the Java host: look the static method up by class, name and JNI
// signature and call it without arguments. Object results are dropped at once, as are
// primitive ones.
//
// callStatic() returns false, calling nothing, when the signature takes arguments or the
// class or method cannot be found (including a class whose initializer throws); it then leaves
// no Java exception pending. An exception thrown by the called method is logged and cleared;
// the call still counts as made (true).
//
// Threads: stateless; may be called from any thread. A thread the VM does not know is attached
// for the duration of the call. Before JNI_OnLoad recorded the VM every call fails.
class JniHostCalls final : public engine::HostCalls {
public:
    bool callStatic(const std::string& className, const std::string& method,
                    const std::string& signature) override;

    // The return-type character ('V', 'Z', 'L', '[', ...) of a signature "()T", or nothing when
    // the signature takes arguments or is malformed.
    [[nodiscard]] static std::optional<char> noArgumentReturnType(const std::string& signature);
};

} // namespace mendova::android
