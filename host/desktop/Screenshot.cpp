/*
 * Passes draw lists to one screenshot writer kept for the object's lifetime; the shorter write
 * takes its size from the current runtime's view, so a runtime must be current when it is called.
 */
#include "Screenshot.h"

#include "engine/platform/sdl/SoftwareRenderer.h"
#include "engine/runtime/Runtime.h"

namespace mendova {

Screenshots::Screenshots(engine::FontRasterizer* fonts)
    : m_writer(std::make_unique<engine::ScreenshotWriter>(fonts)) {}

// Defined here because destroying the unique_ptr needs the complete writer type, which the header
// only declares.
Screenshots::~Screenshots() = default;

bool Screenshots::write(const engine::DrawList& list, const std::string& path) {
    const engine::Size frame = engine::Runtime::current().sharedView().getFrameSize();
    return write(list, static_cast<int>(frame.width), static_cast<int>(frame.height), path);
}

bool Screenshots::write(const engine::DrawList& list, int width, int height,
                        const std::string& path) {
    return m_writer->write(list, width, height, path);
}

} // namespace mendova
