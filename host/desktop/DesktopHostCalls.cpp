/*
 * Logs each host call and reports success; a method named getInstance, on whatever class, also
 * runs the quit callback if one was given.
 */
#include "DesktopHostCalls.h"

#include "engine/base/Log.h"

namespace mendova {

bool DesktopHostCalls::callStatic(const std::string& className, const std::string& method,
                                  const std::string& signature) {
    engine::logf("host: %s.%s %s", className.c_str(), method.c_str(), signature.c_str());
    if (method == "getInstance" && m_onQuit)
        m_onQuit();
    return true;
}

} // namespace mendova
