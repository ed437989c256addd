#pragma once

#include "engine/math/Geometry.h"
#include "engine/platform/RenderDevice.h"

#include <GLES2/gl2.h>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontRasterizer;
class Node;
class Texture;
struct DrawItem;

// Draws a frame's draw list with OpenGL ES 2.0 only (no extension, no desktop-GL call) on the
// context current on the calling thread. One shader program draws textured, coloured quads
// (tint and opacity per vertex; solid quads sample a 1 x 1 white texture); one dynamic vertex
// buffer is streamed per frame and one index buffer is built once; consecutive quads of one
// texture and blend mode go out as one draw call. Blending matches the SDL device: straight
// alpha "over", and for additive items the light is added to what is behind.
//
// The design space (DrawList::designSize()) is stretched per axis onto the whole surface
// (setSurfaceSize(), exact fit). Textures are uploaded on first use from the pixels the texture
// cache decoded ahead (takePixelsFrom(); without a cache the device decodes Texture::path() or
// Texture::encodedBytes() itself), clamped, no mipmaps, so any size works, and
// deleted on textureReleased() (once a new frame is drawn, if the last one drew them); labels are
// rasterised in white by `fonts` once per (node, text) and tinted. While images of a new scene are
// still being decoded ahead, the device shows its last frame again (for at most
// kFramesAwaitingPixels frames) instead of stalling the loop, so the scene appears whole and no
// frame waits long. reset() forgets every GL name without deleting it (its context is gone) and the
// next frame makes them again. Vertex arrays grow and are reused, so a steady frame allocates
// nothing. render() clears and draws; the host presents.
class Gles2RenderDevice : public RenderDevice {
public:
    static constexpr int kFramesAwaitingPixels = 6;
    // `fonts` is borrowed (null: labels are not drawn).
    explicit Gles2RenderDevice(FontRasterizer* fonts);
    // Deletes its GL objects: the context they belong to must be current (or already gone,
    // after reset()).
    ~Gles2RenderDevice() override;
    Gles2RenderDevice(const Gles2RenderDevice&) = delete;
    Gles2RenderDevice& operator=(const Gles2RenderDevice&) = delete;

    void render(const DrawList& list) override;
    void reset() override;
    void textureReleased(std::uint64_t textureId) override;
    void setSurfaceSize(int width, int height) override;
    bool takePixelsFrom(TextureCache* cache) override {
        m_cache = cache;
        return true;
    }

    void setClearColor(Color4B color) noexcept { m_clearColor = color; }
    // False when the shader program could not be built (logged; nothing is drawn).
    [[nodiscard]] bool ready() const noexcept { return m_program != 0; }
    // Draw calls of the last frame.
    [[nodiscard]] std::size_t lastDrawCalls() const noexcept { return m_lastDrawCalls; }
    // GL textures alive (images, text, the white texture) and GL buffers alive.
    [[nodiscard]] std::size_t liveTextures() const noexcept;
    [[nodiscard]] std::size_t liveBuffers() const noexcept;

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct TextEntry {
        GLuint texture = 0;
        unsigned version = 0;
        std::string text;
        std::string fontName;
        float fontSize = 0;
        std::uint64_t lastFrame = 0;
    };

    bool makeDeviceObjects();
    [[nodiscard]] GLuint imageTexture(const Texture& texture);
    [[nodiscard]] GLuint textTexture(const DrawItem& item);
    void addQuad(const DrawItem& item, float u0, float v0, float u1, float v1);
    void drawBatches(Size design);
    [[nodiscard]] bool pixelsStillDecoding(const DrawList& list) const;
    void dropStaleText();
    void deleteRetired();

    FontRasterizer* m_fonts;
    TextureCache* m_cache = nullptr;
    GLuint m_program = 0;
    GLint m_transform = -1;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLuint m_white = 0;
    std::size_t m_vertexCapacity = 0;                   // vertices the GL buffer holds
    std::unordered_map<std::uint64_t, GLuint> m_images; // 0: could not be decoded (logged once)
    std::unordered_map<const Node*, TextEntry> m_text;
    struct Batch {
        GLuint texture;
        bool additive;
        std::size_t firstQuad, quads;
    };
    std::vector<Vertex> m_vertices; // the whole frame, uploaded once
    std::vector<Batch> m_batches;
    bool m_failed = false; // the program did not build: no retry every frame
    // The last frame's batches may be drawn again (their textures live until a new frame).
    bool m_lastFrameDrawable = false;
    // Released textures the last frame still draws: deleted once a new frame is drawn.
    std::vector<GLuint> m_retired;
    Size m_lastDesign{};
    int m_framesAwaiting = 0;
    int m_width = 0, m_height = 0;
    Color4B m_clearColor{0, 0, 0, 255};
    std::size_t m_drawCalls = 0, m_lastDrawCalls = 0;
    std::uint64_t m_frame = 0;
};

} // namespace engine
