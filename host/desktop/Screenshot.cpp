#include "Screenshot.h"

#include "engine/platform/sdl/SoftwareRenderer.h"
#include "engine/runtime/Runtime.h"

namespace mendova {

bool writeScreenshot(const engine::DrawList& list, const std::string& path) {
    const engine::Size frame = engine::Runtime::current().sharedView().getFrameSize();
    return engine::writePng(list, static_cast<int>(frame.width), static_cast<int>(frame.height),
                            path);
}

} // namespace mendova
