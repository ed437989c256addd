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

// Draws a frame's draw list with an SDL_Renderer. Each item is two triangles through
// SDL_RenderGeometry: the design space (DrawList::designSize(), origin bottom left, y up) is
// stretched per axis onto the renderer's whole output (exact fit) with y flipped; vertex colour
// is the item's tint with its opacity as alpha; items are alpha blended, or added to what is
// behind them when DrawItem::additive is set. Consecutive items with the same texture and blend
// (or consecutive solid quads) go out as one geometry call.
//
// Device textures are made on first use from Texture::path() or Texture::encodedBytes() and kept
// by Texture::id() until textureReleased() or reset(). Label text is rasterised in white by the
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

    void setClearColor(Color4B color) noexcept { m_clearColor = color; }
    [[nodiscard]] SDL_Renderer* renderer() const noexcept { return m_renderer; }
    // SDL_RenderGeometry calls made by the last draw().
    [[nodiscard]] std::size_t lastDrawCalls() const noexcept { return m_lastDrawCalls; }
    // Image textures currently held (failed loads excluded) and text textures held.
    [[nodiscard]] std::size_t imageTextureCount() const noexcept;
    [[nodiscard]] std::size_t textTextureCount() const noexcept { return m_text.size(); }
    // Device textures created since construction (images and text).
    [[nodiscard]] std::size_t texturesCreated() const noexcept { return m_created; }

private:
    struct ImageEntry {
        sdl::TexturePtr texture; // null: the image could not be decoded (logged once)
    };
    struct TextEntry {
        sdl::TexturePtr texture;
        unsigned version = 0;
        std::string text;
        std::string fontName;
        float fontSize = 0;
        std::uint64_t lastFrame = 0;
    };

    [[nodiscard]] SDL_Texture* imageTexture(const Texture& texture);
    [[nodiscard]] SDL_Texture* textTexture(const DrawItem& item);
    [[nodiscard]] sdl::TexturePtr upload(SDL_Surface* surface);
    void addQuad(const DrawItem& item, float u0, float v0, float u1, float v1);
    void flush();
    void dropStaleText();

    sdl::RendererPtr m_owned; // declared first: outlives every texture below
    SDL_Renderer* m_renderer;
    FontRasterizer* m_fonts;
    bool m_fanQuads = false; // software renderers: four triangles a quad (see the source)
    std::unordered_map<std::uint64_t, ImageEntry> m_images;
    std::unordered_map<const Node*, TextEntry> m_text;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices; // 0,1,2, 0,2,3 per quad, grown once to the largest batch
    SDL_Texture* m_batchTexture = nullptr;
    bool m_batchAdditive = false;
    float m_scaleX = 1, m_scaleY = 1, m_outputHeight = 0;
    int m_surfaceWidth = 0, m_surfaceHeight = 0;
    Color4B m_clearColor{0, 0, 0, 255};
    std::size_t m_drawCalls = 0, m_lastDrawCalls = 0, m_created = 0;
    std::uint64_t m_frame = 0;
};

} // namespace engine
