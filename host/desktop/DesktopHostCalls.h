#pragma once

#include "engine/platform/HostCalls.h"

#include <functional>

namespace mendova {

// The desktop's side of the host bridge: the promotion button, home-screen popup and
// interstitial are only logged; the back key handed over on the splash and the main menu closes
// the game, as the mobile host closes the app.
class DesktopHostCalls : public engine::HostCalls {
public:
    explicit DesktopHostCalls(std::function<void()> onQuit) : m_onQuit(std::move(onQuit)) {}
    bool callStatic(const std::string& className, const std::string& method,
                    const std::string& signature) override;

private:
    std::function<void()> m_onQuit;
};

} // namespace mendova
