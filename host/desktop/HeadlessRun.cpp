#include "HeadlessRun.h"

#include "AndroidJNI.h"
#include "GameSession.h"
#include "ResourcePaths.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

namespace mendova {

int runHeadless(const Options& options, ScriptDriver::Screenshot screenshot) {
    std::error_code ec;
    if (options.script != "-" && std::filesystem::is_directory(options.script, ec)) {
        std::cerr << "mendova: --script " << options.script << " is a folder, not a script\n";
        return 2;
    }
    GameSession session(engine::PlatformServices::headless(), sessionSeed(options));
    configureResourcePaths(session.runtime(), options.assets);
    ScriptDriver driver(session, std::cout, std::move(screenshot));
    session.rendererInit(options.width, options.height);
    if (options.banner)
        AndroidJNI::ScaleMyView(*options.banner);
    if (options.script == "-")
        return driver.run(std::cin) ? 0 : 2;
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "cannot read script " << options.script << "\n";
        return 2;
    }
    return driver.run(script) ? 0 : 2;
}

} // namespace mendova
