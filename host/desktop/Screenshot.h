#pragma once

#include "engine/EngineFwd.h"

#include <memory>
#include <string>

namespace engine {
class ScreenshotWriter;
class FontRasterizer;
} // namespace engine

namespace mendova {

// Writes frames of one session as PNG files through the software renderer, reusing the renderer
// and its textures between shots (false, logged, on failure). Without a size, the frame size of
// the current runtime's view.
class Screenshots {
public:
    explicit Screenshots(engine::FontRasterizer* fonts = nullptr);
    ~Screenshots();
    Screenshots(const Screenshots&) = delete;
    Screenshots& operator=(const Screenshots&) = delete;

    bool write(const engine::DrawList& list, const std::string& path);
    bool write(const engine::DrawList& list, int width, int height, const std::string& path);

private:
    std::unique_ptr<engine::ScreenshotWriter> m_writer;
};

} // namespace mendova
