#pragma once

#include "engine/math/Geometry.h"
#include "engine/platform/RenderDevice.h"
#include "engine/platform/sdl/SdlHandles.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class FontRasterizer;
struct DrawItem;

// Draws a frame's draw list with an SDL_Renderer. The design space (DrawList::designSize(),
// origin bottom left, y up) is stretched per axis onto the renderer's whole output (exact fit)
// with y flipped. Upright images go through SDL's copy path (SDL_RenderCopyF, or
// SDL_RenderCopyExF when mirrored or turned), clipped to the surface first; upright solid quads
// are filled rectangles. Only quads that are not rectangles (sheared by a parent's scale) and
// turned ones far larger than the surface are triangles, and those are clipped to the surface
// before they reach SDL (SDL 2.26's software rasteriser crashes or shears on geometry far outside
// its target). Colour and opacity tint the texture; an opaque texture or solid quad at full
// opacity is drawn without blending, transparent ones are alpha blended, and items with
// DrawItem::additive add their light to what is behind them.
//
// Device textures are made on first use from the pixels the texture cache decoded ahead
// (takePixelsFrom(); without a cache, from Texture::path() or Texture::encodedBytes() decoded
// here) and kept by Texture::id() until textureReleased() or reset(). Label text is rasterised in white by the
// font rasteriser once per (node, text version) and tinted through the vertex colour; text
// textures of labels not drawn for a while are dropped. The vertex and index arrays are reused,
// so a steady frame allocates nothing.
//
// The output size is the renderer's (SDL_GetRendererOutputSize, so high-DPI windows draw at
// full resolution); setSurfaceSize() is only used when the renderer cannot report one.
// Destroy the device before the renderer it borrows (SDL frees a renderer's textures with it).
class SdlRenderDevice : public RenderDevice {
public:
    // Borrows `renderer` and `fonts` (null: text items are skipped).
    SdlRenderDevice(SDL_Renderer* renderer, FontRasterizer* fonts);
    // Owns `renderer` (non-null); it is destroyed after the device's textures.
    SdlRenderDevice(sdl::RendererPtr renderer, FontRasterizer* fonts);
    // A device owning a new renderer for `window` (accelerated, else software); null on failure
    // (one log line). SDL video must be initialised and the window must outlive the device.
    [[nodiscard]] static std::unique_ptr<SdlRenderDevice>
    createForWindow(SDL_Window* window, FontRasterizer* fonts, bool vsync = true);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // Clears to the clear colour, draws the list and presents.
    void render(const DrawList& list) override;
    // Draws the list over what is there, without clearing or presenting.
    void draw(const DrawList& list);
    void reset() override;
    void textureReleased(std::uint64_t textureId) override;
    void setSurfaceSize(int width, int height) override;
    bool takePixelsFrom(TextureCache* cache) override {
        m_cache = cache;
        return true;
    }

    void setClearColor(Color4B color) noexcept { m_clearColor = color; }
    // Frees the image textures not drawn in the last `frames` draws (for devices that are not
    // told when textures are released, such as a screenshot renderer kept between shots).
    void dropImagesNotDrawnFor(std::uint64_t frames);
    [[nodiscard]] SDL_Renderer* renderer() const noexcept { return m_renderer; }
    // SDL draw calls made by the last draw() (copies, fills and geometry), and how many of them
    // were triangle geometry and how many blended.
    [[nodiscard]] std::size_t lastDrawCalls() const noexcept { return m_lastDrawCalls; }
    [[nodiscard]] std::size_t lastGeometryCalls() const noexcept { return m_lastGeometryCalls; }
    [[nodiscard]] std::size_t lastBlendedCalls() const noexcept { return m_lastBlendedCalls; }
    // Image textures currently held (failed loads excluded) and text textures held.
    [[nodiscard]] std::size_t imageTextureCount() const noexcept;
    [[nodiscard]] std::size_t textTextureCount() const noexcept { return m_text.size(); }
    // Device textures created since construction (images and text).
    [[nodiscard]] std::size_t texturesCreated() const noexcept { return m_created; }

private:
    struct ImageEntry {
        sdl::TexturePtr texture; // null: the image could not be decoded (logged once)
        bool opaque = false;     // every pixel fully opaque
        std::uint64_t lastFrame = 0;
    };
    struct TextEntry {
        sdl::TexturePtr texture;
        unsigned version = 0;
        std::string text;
        std::string fontName;
        float fontSize = 0;
        std::uint64_t lastFrame = 0;
    };

    struct Quad; // an item in pixel space (see the source)

    [[nodiscard]] const ImageEntry* imageTexture(const Texture& texture);
    [[nodiscard]] SDL_Texture* textTexture(const DrawItem& item);
    [[nodiscard]] sdl::TexturePtr upload(SDL_Surface* surface);
    void drawItem(const Quad& quad);
    void copyUpright(const Quad& quad);
    void copyTurned(const Quad& quad);
    void fillUpright(const Quad& quad);
    void drawClippedTriangles(const Quad& quad);
    void dropStaleText();

    sdl::RendererPtr m_owned; // declared first: outlives every texture below
    SDL_Renderer* m_renderer;
    FontRasterizer* m_fonts;
    TextureCache* m_cache = nullptr; // null: images are decoded here
    std::unordered_map<std::uint64_t, ImageEntry> m_images;
    std::unordered_map<const Node*, TextEntry> m_text;
    std::vector<SDL_Vertex> m_vertices; // reused by the clipped-triangle path
    std::vector<int> m_indices;
    float m_scaleX = 1, m_scaleY = 1, m_outputWidth = 0, m_outputHeight = 0;
    int m_surfaceWidth = 0, m_surfaceHeight = 0;
    Color4B m_clearColor{0, 0, 0, 255};
    std::size_t m_drawCalls = 0, m_lastDrawCalls = 0, m_created = 0;
    std::size_t m_geometryCalls = 0, m_lastGeometryCalls = 0;
    std::size_t m_blendedCalls = 0, m_lastBlendedCalls = 0;
    std::uint64_t m_frame = 0;
};

} // namespace engine
