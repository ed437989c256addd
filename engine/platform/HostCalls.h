#pragma once

#include <string>

namespace engine {

// Calls static methods of the host application ("call static method `name` with JNI
// signature `signature` on class `className`"). The result object, if any, is not used.
class HostCalls {
public:
    virtual ~HostCalls() = default;
    // Looks the method up and calls it; returns false, calling nothing, when the lookup fails.
    virtual bool callStatic(const std::string& className, const std::string& method,
                            const std::string& signature) = 0;
};

} // namespace engine
