/*
 * Draw lists are drawn off screen into an SDL surface, which can then be read pixel by pixel or
 * written out as a PNG. Both ways of taking a picture follow the same order: construct the
 * renderer, check valid(), render, then save. writePng builds everything for one call and drops
 * it, while ScreenshotWriter keeps its renderer and fonts from shot to shot.
 */
#include "engine/platform/sdl/SoftwareRenderer.h"

#include "engine/base/Log.h"
#include "engine/platform/sdl/DesktopFontRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/textures/PngWriter.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {

SoftwareRenderer::SoftwareRenderer(int width, int height, FontRasterizer* fonts)
    : m_width(std::max(1, width)), m_height(std::max(1, height)),
      m_surface(SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32)) {
    // Each step depends on the one before: a failed surface leaves the renderer null, and that
    // leaves m_device null, which is what valid() tests.
    if (m_surface)
        m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
    if (!m_renderer) {
        logf("screenshot: cannot make a %dx%d software renderer (%s)", m_width, m_height,
             SDL_GetError());
        return;
    }
    m_device = std::make_unique<SdlRenderDevice>(m_renderer.get(), fonts);
    m_device->setSurfaceSize(m_width, m_height);
}

SoftwareRenderer::~SoftwareRenderer() {
    m_device.reset(); // its textures go before the renderer they belong to
}

void SoftwareRenderer::render(const DrawList& list) {
    if (m_device)
        m_device->render(list); // present flushes the software renderer's queue into the surface
}

Color4B SoftwareRenderer::pixel(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    // Rows are m_surface->pitch bytes apart, which may be more than width * 4, so the row offset
    // must not be computed from the width.
    const auto* row = static_cast<const unsigned char*>(m_surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Color4B c;
    SDL_GetRGBA(value, m_surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool SoftwareRenderer::savePng(const std::string& path) const {
    if (!m_surface)
        return false;
    // The surface is RGBA32: bytes R, G, B, A in memory, as the PNG writer takes them.
    const auto* pixels = static_cast<const unsigned char*>(m_surface->pixels);
    return writeRgbaPng(
        path, m_width, m_height, m_surface->pitch,
        {pixels, static_cast<std::size_t>(m_surface->pitch) * static_cast<std::size_t>(m_height)});
}

bool writePng(const DrawList& list, int width, int height, const std::string& path,
              FontRasterizer* fonts) {
    // Declared before the renderer so that it is destroyed after it: the renderer only borrows the
    // rasteriser.
    std::optional<DesktopFontRasterizer> ownFonts;
    const bool hasText = std::any_of(list.items().begin(), list.items().end(),
                                     [](const auto& i) { return i.kind == DrawItem::Kind::Text; });
    if (!fonts && hasText)
        fonts = &ownFonts.emplace();
    SoftwareRenderer renderer(width, height, fonts);
    if (!renderer.valid())
        return false;
    renderer.render(list);
    return renderer.savePng(path);
}

namespace {
// Device textures not drawn in this many shots are freed.
constexpr std::uint64_t kShotsTexturesAreKept = 4;
} // namespace

ScreenshotWriter::ScreenshotWriter(FontRasterizer* fonts) : m_fonts(fonts) {}

// Members go in reverse order of declaration, so m_renderer is destroyed before the m_ownFonts it
// may borrow.
ScreenshotWriter::~ScreenshotWriter() = default;

bool ScreenshotWriter::write(const DrawList& list, int width, int height, const std::string& path) {
    const bool hasText = std::any_of(list.items().begin(), list.items().end(),
                                     [](const auto& i) { return i.kind == DrawItem::Kind::Text; });
    if (!m_fonts && hasText) {
        m_ownFonts = std::make_unique<DesktopFontRasterizer>();
        m_fonts = m_ownFonts.get();
        // A renderer takes its font pointer at construction, so one made with null would go on
        // drawing without labels.
        m_renderer.reset(); // made again with the fonts
    }
    // The request is clamped as the constructor clamps it. With width 0 the kept renderer has
    // width 1, and comparing against the raw 0 would rebuild it on every shot.
    if (!m_renderer || m_renderer->width() != std::max(1, width) ||
        m_renderer->height() != std::max(1, height))
        m_renderer = std::make_unique<SoftwareRenderer>(width, height, m_fonts);
    if (!m_renderer->valid())
        return false;
    m_renderer->render(list);
    m_renderer->device().dropImagesNotDrawnFor(kShotsTexturesAreKept);
    return m_renderer->savePng(path);
}

} // namespace engine
