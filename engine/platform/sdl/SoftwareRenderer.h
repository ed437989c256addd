#pragma once

#include "engine/math/Geometry.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/SdlRenderDevice.h"

#include <memory>
#include <string>

namespace engine {

class DrawList;
class FontRasterizer;

// Renders draw lists into an RGBA surface in memory with SDL's software renderer, through the
// same SdlRenderDevice code as the window, so a screenshot matches the screen up to rounding
// (the software renderer samples nearest-neighbour). Needs no display and no SDL_Init: the
// software renderer works without any subsystem. Device textures are kept between
// renders, so one renderer can take many screenshots of one runtime; call device().reset() or
// make a new renderer when the runtime (and so its texture ids) changes.
class SoftwareRenderer {
public:
    // `fonts` is borrowed (null: labels are not drawn).
    SoftwareRenderer(int width, int height, FontRasterizer* fonts = nullptr);
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // False when the surface or renderer could not be made (logged); render() then does nothing.
    [[nodiscard]] bool valid() const noexcept { return m_device != nullptr; }
    [[nodiscard]] int width() const noexcept { return m_width; }
    [[nodiscard]] int height() const noexcept { return m_height; }

    // Clears to opaque black and draws the list over the whole surface.
    void render(const DrawList& list);
    // The colour at a pixel (origin top left); transparent black outside the surface.
    [[nodiscard]] Color4B pixel(int x, int y) const;
    // Writes the surface as an RGBA PNG with fast compression; false (logged) on failure.
    [[nodiscard]] bool savePng(const std::string& path) const;

    [[nodiscard]] SDL_Surface* surface() const noexcept { return m_surface.get(); }
    // Only valid when valid().
    [[nodiscard]] SdlRenderDevice& device() noexcept { return *m_device; }

private:
    int m_width;
    int m_height;
    sdl::SurfacePtr m_surface;   // destroyed last
    sdl::RendererPtr m_renderer; // draws into m_surface
    std::unique_ptr<SdlRenderDevice> m_device;
};

// Renders `list` at width x height and writes it as a PNG; false (logged) on failure. Labels are
// rasterised with `fonts`, or with a rasteriser made for this call when it is null.
[[nodiscard]] bool writePng(const DrawList& list, int width, int height, const std::string& path,
                            FontRasterizer* fonts = nullptr);

// Screenshots of one runtime: one software renderer is kept between shots (made again when the
// size changes), so the textures of what it drew are decoded once; those not drawn in the last
// few shots are freed. Labels use `fonts`, or a rasteriser made on the first shot with text.
class ScreenshotWriter {
public:
    explicit ScreenshotWriter(FontRasterizer* fonts = nullptr);
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    [[nodiscard]] bool write(const DrawList& list, int width, int height, const std::string& path);
    // The renderer of the last shot (null before the first).
    [[nodiscard]] SoftwareRenderer* renderer() const noexcept { return m_renderer.get(); }

private:
    FontRasterizer* m_fonts;
    std::unique_ptr<FontRasterizer> m_ownFonts;
    std::unique_ptr<SoftwareRenderer> m_renderer;
};

} // namespace engine
