// Script-driver scripts: any bytes run the real game headless without a crash, and stop
// cleanly (a message naming the line) on anything the driver cannot read.
#include "AppGlobals.h"
#include "GameSession.h"
#include "ScriptDriver.h"

#include "engine/base/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Whole-game runs are slow; long scripts add nothing the short ones do not reach.
    if (size > 4096)
        return 0;
    const engine::LogCapture quiet;
    mendova::resetGlobalsToInitialValues();
    mendova::GameSession session(engine::PlatformServices::headless(), 1);
    session.runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
    session.rendererInit(1024, 768);
    std::ostringstream out;
    mendova::ScriptDriver driver(session, out);
    driver.setFrameLimit(600); // a long wait is not a fault; ten seconds of play are enough
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    (void)driver.run(script);
    return 0;
}
