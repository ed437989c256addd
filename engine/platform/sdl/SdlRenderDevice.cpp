#include "engine/platform/sdl/SdlRenderDevice.h"

#include "engine/base/Log.h"
#include "engine/platform/FontRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/textures/ImageDecoder.h"
#include "engine/textures/Texture.h"

#include <algorithm>

namespace engine {
namespace {

// Text textures of labels not drawn for this many frames are freed (checked once a second).
constexpr std::uint64_t kStaleTextFrames = 300;
constexpr std::uint64_t kSweepEveryFrames = 60;

} // namespace

namespace {
// SDL's software renderer turns a textured triangle pair that forms an axis-aligned rectangle
// into a scaled blit and gets the second triangle's texture coordinates wrong (a sheared copy of
// the image shows in one half). A centre vertex makes four triangles that never form such a pair.
bool needsFanQuads(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, FontRasterizer* fonts)
    : m_renderer(renderer), m_fonts(fonts), m_fanQuads(needsFanQuads(renderer)) {}

SdlRenderDevice::SdlRenderDevice(sdl::RendererPtr owned, FontRasterizer* fonts)
    : m_owned(std::move(owned)), m_renderer(m_owned.get()), m_fonts(fonts),
      m_fanQuads(needsFanQuads(m_renderer)) {}

std::unique_ptr<SdlRenderDevice>
SdlRenderDevice::createForWindow(SDL_Window* window, FontRasterizer* fonts, bool vsync) {
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    sdl::RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag));
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        logf("render: cannot create a renderer for the window (%s)", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(std::move(renderer), fonts);
}

SdlRenderDevice::~SdlRenderDevice() = default;

std::size_t SdlRenderDevice::imageTextureCount() const noexcept {
    return static_cast<std::size_t>(
        std::count_if(m_images.begin(), m_images.end(),
                      [](const auto& entry) { return entry.second.texture != nullptr; }));
}

void SdlRenderDevice::render(const DrawList& list) {
    SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b,
                           m_clearColor.a);
    SDL_RenderClear(m_renderer);
    draw(list);
    SDL_RenderPresent(m_renderer);
}

void SdlRenderDevice::draw(const DrawList& list) {
    ++m_frame;
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        width = m_surfaceWidth;
        height = m_surfaceHeight;
    }
    const Size design = list.designSize();
    if (width <= 0 || height <= 0 || design.width <= 0 || design.height <= 0)
        return;
    m_scaleX = static_cast<float>(width) / design.width;
    m_scaleY = static_cast<float>(height) / design.height;
    m_outputHeight = static_cast<float>(height);
    m_drawCalls = 0;
    m_vertices.clear();
    m_batchTexture = nullptr;
    m_batchAdditive = false;
    for (const DrawItem& item : list.items()) {
        SDL_Texture* texture = nullptr;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        switch (item.kind) {
        case DrawItem::Kind::Image:
            texture = item.texture ? imageTexture(*item.texture) : nullptr;
            if (!texture)
                continue;
            u0 = item.u0;
            v0 = item.v0;
            u1 = item.u1;
            v1 = item.v1;
            break;
        case DrawItem::Kind::Solid:
            break;
        case DrawItem::Kind::Text:
            texture = textTexture(item);
            if (!texture)
                continue;
            v0 = 1; // the whole rasterised text, top row at v = 0
            u1 = 1;
            break;
        }
        if (texture != m_batchTexture || item.additive != m_batchAdditive)
            flush();
        m_batchTexture = texture;
        m_batchAdditive = item.additive;
        addQuad(item, u0, v0, u1, v1);
    }
    flush();
    m_lastDrawCalls = m_drawCalls;
    if (m_frame % kSweepEveryFrames == 0)
        dropStaleText();
}

void SdlRenderDevice::addQuad(const DrawItem& item, float u0, float v0, float u1, float v1) {
    const SDL_Color color{item.color.r, item.color.g, item.color.b, item.color.a};
    // Corners run bottom-left, bottom-right, top-right, top-left.
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_FPoint at[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 p = item.corners[i];
        at[i] = {p.x * m_scaleX, m_outputHeight - p.y * m_scaleY};
        m_vertices.push_back(SDL_Vertex{at[i], color, uv[i]});
    }
    if (m_fanQuads) {
        const SDL_FPoint centre{(at[0].x + at[2].x) / 2, (at[0].y + at[2].y) / 2};
        m_vertices.push_back(SDL_Vertex{centre, color, {(u0 + u1) / 2, (v0 + v1) / 2}});
    }
}

void SdlRenderDevice::flush() {
    if (m_vertices.empty())
        return;
    const std::size_t perQuad = m_fanQuads ? 5 : 4;
    const std::size_t indicesPerQuad = m_fanQuads ? 12 : 6;
    const std::size_t quads = m_vertices.size() / perQuad;
    for (std::size_t q = m_indices.size() / indicesPerQuad; q < quads; ++q) {
        const int base = static_cast<int>(q * perQuad);
        if (m_fanQuads) {
            for (const int offset : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0})
                m_indices.push_back(base + offset);
        } else {
            for (const int offset : {0, 1, 2, 0, 2, 3})
                m_indices.push_back(base + offset);
        }
    }
    // The blend mode is taken when the call is queued: a texture's own, or for untextured
    // geometry the renderer's draw blend mode.
    const SDL_BlendMode blend = m_batchAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (m_batchTexture)
        SDL_SetTextureBlendMode(m_batchTexture, blend);
    else
        SDL_SetRenderDrawBlendMode(m_renderer, blend);
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(),
                       static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(quads * indicesPerQuad));
    ++m_drawCalls;
    m_vertices.clear();
}

sdl::TexturePtr SdlRenderDevice::upload(SDL_Surface* surface) {
    sdl::TexturePtr texture(SDL_CreateTextureFromSurface(m_renderer, surface));
    if (!texture)
        return texture;
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    ++m_created;
    return texture;
}

SDL_Texture* SdlRenderDevice::imageTexture(const Texture& texture) {
    const auto found = m_images.find(texture.id());
    if (found != m_images.end())
        return found->second.texture.get();

    const DecodedImage image = !texture.path().empty()
                                   ? decodeImageFile(texture.path())
                                   : decodeImage(texture.encodedBytes(), texture.name());
    sdl::SurfacePtr surface;
    if (!image.empty())
        surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<unsigned char*>(image.rgba.data()), image.width, image.height, 32,
            image.width * 4, SDL_PIXELFORMAT_RGBA32));
    sdl::TexturePtr made = surface ? upload(surface.get()) : nullptr;
    if (!made && !image.empty()) // an undecodable image was logged by the decoder
        logf("render: cannot make a texture of %s (%s)", texture.name().c_str(), SDL_GetError());
    return m_images.emplace(texture.id(), ImageEntry{std::move(made)}).first->second.texture.get();
}

SDL_Texture* SdlRenderDevice::textTexture(const DrawItem& item) {
    if (!m_fonts || !item.node || !item.text || !item.fontName)
        return nullptr;
    TextEntry& entry = m_text[item.node];
    entry.lastFrame = m_frame;
    // A node's address may be reused by a later label: compare the text, not just the version.
    const bool current = entry.version == item.textVersion && entry.text == *item.text &&
                         entry.fontName == *item.fontName && entry.fontSize == item.fontSize;
    if (current && entry.version != 0) // a failed rasterisation is not retried either
        return entry.texture.get();
    entry.version = item.textVersion;
    entry.text = *item.text;
    entry.fontName = *item.fontName;
    entry.fontSize = item.fontSize;
    const RgbaImage image = m_fonts->rasterize(entry.text, entry.fontName, entry.fontSize);
    sdl::SurfacePtr surface;
    if (!image.empty())
        surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<unsigned char*>(image.rgba.data()), image.width, image.height, 32,
            image.width * 4, SDL_PIXELFORMAT_RGBA32));
    entry.texture = surface ? upload(surface.get()) : nullptr;
    return entry.texture.get();
}

void SdlRenderDevice::dropStaleText() {
    std::erase_if(m_text, [this](const auto& entry) {
        return entry.second.lastFrame + kStaleTextFrames < m_frame;
    });
}

void SdlRenderDevice::reset() {
    m_images.clear();
    m_text.clear();
}

void SdlRenderDevice::textureReleased(std::uint64_t textureId) {
    m_images.erase(textureId);
}

void SdlRenderDevice::setSurfaceSize(int width, int height) {
    m_surfaceWidth = width;
    m_surfaceHeight = height;
}

} // namespace engine
