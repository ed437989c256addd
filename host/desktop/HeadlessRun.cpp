/*
 * Plays a script from a file or standard input on a session with headless platform services, and
 * turns the outcome into an exit code: 0 when the driver ran it through, 2 when it stopped early
 * or the file cannot be read.
 */
#include "HeadlessRun.h"

#include "AndroidJNI.h"
#include "GameSession.h"
#include "ResourcePaths.h"
#include "Screenshot.h"
#include "ScriptDriver.h"

#include <fstream>
#include <iostream>
#include <random>

namespace mendova {

int runHeadless(const Options& options) {
    const std::uint64_t seed = options.seed ? options.seed : std::random_device{}();
    GameSession session(engine::PlatformServices::headless(), seed);
    configureResourcePaths(session.runtime(), options.assets);
    Screenshots screenshots;
    ScriptDriver driver(session, std::cout,
                        [&screenshots](const engine::DrawList& list, const std::string& path) {
                            return screenshots.write(list, path);
                        });
    // The surface size is set before the banner report and the script's first line, so both meet a
    // session that has one.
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
