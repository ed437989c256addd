#include "engine/platform/sdl/SoftwareRenderer.h"

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "engine/render/DrawList.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace engine {

SoftwareRenderer::SoftwareRenderer(int width, int height, SdlFontRasterizer* fonts)
    : m_width(std::max(1, width)), m_height(std::max(1, height)),
      m_surface(SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32)) {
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
    const auto* row = static_cast<const unsigned char*>(m_surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Color4B c;
    SDL_GetRGBA(value, m_surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

namespace {

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void putChunk(std::vector<unsigned char>& out, const char (&type)[5],
              const std::vector<unsigned char>& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

// An 8-bit RGBA PNG of an RGBA32 surface. Screenshots are taken mid-game, so speed wins over
// size: rows filtered by their left neighbour, deflated with run-length matches.
std::optional<std::vector<unsigned char>> encodePng(const SDL_Surface& surface) {
    const auto width = static_cast<std::size_t>(surface.w);
    const auto height = static_cast<std::size_t>(surface.h);
    const std::size_t rowBytes = width * 4;
    std::vector<unsigned char> raw((rowBytes + 1) * height);
    for (std::size_t y = 0; y < height; ++y) {
        const auto* row = static_cast<const unsigned char*>(surface.pixels) +
                          y * static_cast<std::size_t>(surface.pitch);
        unsigned char* out = raw.data() + y * (rowBytes + 1);
        out[0] = 1; // Sub
        std::memcpy(out + 1, row, 4);
        for (std::size_t i = 4; i < rowBytes; ++i)
            out[1 + i] = static_cast<unsigned char>(row[i] - row[i - 4]);
    }
    // Run-length matches only: the game's flat-coloured pictures pack well and it is several
    // times faster than searching for matches.
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        return std::nullopt;
    std::vector<unsigned char> packed(deflateBound(&z, static_cast<uLong>(raw.size())));
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    packed.resize(z.total_out);
    deflateEnd(&z);
    if (!done)
        return std::nullopt;

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

} // namespace

bool SoftwareRenderer::savePng(const std::string& path) const {
    const auto png = m_surface ? encodePng(*m_surface) : std::nullopt;
    bool written = false;
    if (png) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png->data()),
                   static_cast<std::streamsize>(png->size()));
        written = static_cast<bool>(file.flush());
    }
    if (!written) {
        logf("screenshot: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

bool writePng(const DrawList& list, int width, int height, const std::string& path,
              SdlFontRasterizer* fonts) {
    std::optional<SdlFontRasterizer> ownFonts;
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

ScreenshotWriter::ScreenshotWriter(SdlFontRasterizer* fonts) : m_fonts(fonts) {}

ScreenshotWriter::~ScreenshotWriter() = default;

bool ScreenshotWriter::write(const DrawList& list, int width, int height, const std::string& path) {
    const bool hasText = std::any_of(list.items().begin(), list.items().end(),
                                     [](const auto& i) { return i.kind == DrawItem::Kind::Text; });
    if (!m_fonts && hasText) {
        m_ownFonts = std::make_unique<SdlFontRasterizer>();
        m_fonts = m_ownFonts.get();
        m_renderer.reset(); // made again with the fonts
    }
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
