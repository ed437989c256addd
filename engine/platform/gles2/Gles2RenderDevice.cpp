/*
 * Turns a draw list into batches of textured quads and draws them with one shader program.
 * render() makes the GL objects on the first drawable frame, looks up or uploads a texture for
 * each item, appends four vertices to m_vertices, and extends or opens a batch; drawBatches() then
 * uploads and draws the lot. m_vertices and m_batches outlive the frame, so it can be drawn again
 * while new images are still decoding. That is why a released texture those batches use waits in
 * m_retired until another frame has replaced them. In the lookups and object names, 0 stands for
 * "no GL object".
 */
#include "engine/platform/gles2/Gles2RenderDevice.h"

#include "engine/base/Log.h"
#include "engine/platform/FontRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/textures/ImageDecoder.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace engine {
namespace {

// Text textures of labels not drawn for this many frames are freed (checked once a second).
constexpr std::uint64_t kStaleTextFrames = 300;
// Measured in calls of render(), not in time: a second holds only at 60 frames a second.
constexpr std::uint64_t kSweepEveryFrames = 60;
// 16-bit indices reach 65536 vertices: longer batches are drawn in parts.
constexpr std::size_t kQuadsPerDraw = 65536 / 4;

// Bound to the shader's attribute names before linking and used again for the vertex pointers in
// drawBatches(); the two must agree.
constexpr GLuint kPosition = 0, kTexCoord = 1, kColor = 2;

// u_transform holds the scale in xy and the offset in zw. For an 800 x 600 design it is (2/800,
// 2/600, -1, -1), so the point (400, 300) lands at (0, 0), the middle of the surface, and y grows
// upwards.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// The texel is multiplied by the vertex colour, so white texels, as in the 1 x 1 texture of solid
// quads, give exactly that colour.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Returns 0 after logging when compilation fails, with the shader already deleted. The zeroed info
// array keeps the log printable even if GL writes nothing into it.
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::array<char, 512> info{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
        logf("render: a shader does not compile (%s)", info.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Needs width * height * 4 bytes at pixels, with no padding between rows. The new texture is left
// bound, which does no harm to drawing because drawBatches() binds one for each batch.
GLuint uploadRgba(int width, int height, const unsigned char* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Clamped and without mipmaps, so sizes that are not powers of two are complete textures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4); // RGBA rows are always 4-byte aligned
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

// Zeroes the caller's own variable, so a second call on the same name does nothing.
void deleteTexture(GLuint& name) {
    if (name != 0)
        glDeleteTextures(1, &name);
    name = 0;
}

} // namespace

// Makes no GL call, so the device can be created before a context is current.
Gles2RenderDevice::Gles2RenderDevice(FontRasterizer* fonts) : m_fonts(fonts) {}

Gles2RenderDevice::~Gles2RenderDevice() {
    // Retired textures were already erased from m_images, so no name is deleted twice. After
    // reset() the maps are empty and the names 0, and the destructor makes no GL call.
    for (auto& [id, name] : m_images)
        deleteTexture(name);
    deleteRetired();
    for (auto& [node, entry] : m_text)
        deleteTexture(entry.texture);
    deleteTexture(m_white);
    if (m_vertexBuffer != 0)
        glDeleteBuffers(1, &m_vertexBuffer);
    if (m_indexBuffer != 0)
        glDeleteBuffers(1, &m_indexBuffer);
    if (m_program != 0)
        glDeleteProgram(m_program);
}

// Needs a current context. m_program is set only after a successful link, so a nonzero m_program
// also tells render() that the buffers and the white texture were created.
bool Gles2RenderDevice::makeDeviceObjects() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        // GL ignores a delete of shader 0, so both can be passed whichever one failed.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    glDeleteShader(vertex); // flagged; freed with the program
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::array<char, 512> info{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(info.size()), nullptr, info.data());
        logf("render: the shader program does not link (%s)", info.data());
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    m_transform = glGetUniformLocation(program, "u_transform");
    // glUniform1i writes to the program in use. Unit 0 matches the GL_TEXTURE0 that drawBatches()
    // selects.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    // Two triangles a quad, corners bottom-left, bottom-right, top-right, top-left.
    std::vector<GLushort> indices(kQuadsPerDraw * 6);
    // Quad 1 gets the indices 4, 5, 6, 4, 6, 7. The last one, quad 16383, uses 65532 to 65535,
    // which just fits a GLushort.
    for (std::size_t q = 0; q < kQuadsPerDraw; ++q)
        for (std::size_t k = 0; k < 6; ++k)
            indices[q * 6 + k] = static_cast<GLushort>(q * 4 + std::array{0, 1, 2, 0, 2, 3}[k]);
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m_vertexBuffer);
    // The new buffer has no storage yet; capacity 0 makes the first drawBatches() with vertices
    // allocate it.
    m_vertexCapacity = 0;

    const unsigned char white[4] = {255, 255, 255, 255};
    m_white = uploadRgba(1, 1, white);
    return true;
}

// Entries holding 0 are remembered failures without a GL texture, so they are not counted. Retired
// textures still exist in GL and are.
std::size_t Gles2RenderDevice::liveTextures() const noexcept {
    const auto images = std::count_if(m_images.begin(), m_images.end(),
                                      [](const auto& entry) { return entry.second != 0; });
    const auto text = std::count_if(m_text.begin(), m_text.end(),
                                    [](const auto& entry) { return entry.second.texture != 0; });
    return static_cast<std::size_t>(images + text) + m_retired.size() + (m_white != 0 ? 1 : 0);
}

std::size_t Gles2RenderDevice::liveBuffers() const noexcept {
    return (m_vertexBuffer != 0 ? 1u : 0u) + (m_indexBuffer != 0 ? 1u : 0u);
}

void Gles2RenderDevice::render(const DrawList& list) {
    // Counts calls that draw nothing too; text entries are stamped with this number and aged by
    // it.
    ++m_frame;
    const Size design = list.designSize();
    if (m_width <= 0 || m_height <= 0 || design.width <= 0 || design.height <= 0)
        return;
    // The objects are made here because a context is expected to be current now. A failed build is
    // remembered in m_failed until reset().
    if (m_program == 0 && !m_failed)
        m_failed = !makeDeviceObjects();
    if (m_program == 0)
        return;

    glViewport(0, 0, m_width, m_height);
    glClearColor(m_clearColor.r / 255.0f, m_clearColor.g / 255.0f, m_clearColor.b / 255.0f,
                 m_clearColor.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    // Shows the previous vertices and batches again, with the design size they were built for. At
    // most 6 such frames follow each other; the seventh is built even if pixels are still missing.
    // After reset(), or before any frame was built, there is nothing to repeat.
    if (m_lastFrameDrawable && m_framesAwaiting < kFramesAwaitingPixels &&
        pixelsStillDecoding(list)) {
        ++m_framesAwaiting;
        drawBatches(m_lastDesign);
        return;
    }
    // Back to zero, so the next wait gets its full number of repeats.
    m_framesAwaiting = 0;
    m_vertices.clear();
    m_batches.clear();
    for (const DrawItem& item : list.items()) {
        GLuint texture = m_white;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        switch (item.kind) {
        case DrawItem::Kind::Image:
            texture = item.texture ? imageTexture(*item.texture) : 0;
            u0 = item.u0;
            v0 = item.v0;
            u1 = item.u1;
            v1 = item.v1;
            break;
        case DrawItem::Kind::Solid:
            break;
        case DrawItem::Kind::Text:
            texture = textTexture(item);
            v0 = 1; // the whole rasterised text, top row at v = 0
            u1 = 1;
            break;
        }
        // A failed image or a label without a texture is left out before anything is appended,
        // which keeps the quad counts of the batches in step with m_vertices.
        if (texture == 0)
            continue;
        const std::size_t quad = m_vertices.size() / 4;
        // Only neighbours are merged, since the list order decides what covers what. Items with
        // textures A, A, B, A and one blend mode give three batches: quads 0-1, quad 2 and quad 3.
        if (m_batches.empty() || m_batches.back().texture != texture ||
            m_batches.back().additive != item.additive)
            m_batches.push_back(Batch{texture, item.additive, quad, 0});
        ++m_batches.back().quads;
        addQuad(item, u0, v0, u1, v1);
    }
    drawBatches(design);
    // Must come after the rebuild: the batches no longer name the retired textures, because
    // textureReleased() took them out of m_images.
    deleteRetired();
    m_lastDesign = design;
    m_lastFrameDrawable = true;
    if (m_frame % kSweepEveryFrames == 0)
        dropStaleText();
}

// True when an image of the list is neither uploaded nor decoded. An image that failed before has
// an entry of 0 in m_images, so it does not hold frames back. Without a cache nothing is decoded
// ahead, and waiting would gain nothing.
bool Gles2RenderDevice::pixelsStillDecoding(const DrawList& list) const {
    if (!m_cache)
        return false;
    return std::any_of(list.items().begin(), list.items().end(), [this](const DrawItem& item) {
        return item.texture && !m_images.contains(item.texture->id()) &&
               !m_cache->pixelsReady(*item.texture);
    });
}

// The uv order follows the corner order the index buffer expects: bottom-left, bottom-right,
// top-right, top-left. Text passes v0 = 1 and v1 = 0, so its bottom corners sample the last row of
// the image.
void Gles2RenderDevice::addQuad(const DrawItem& item, float u0, float v0, float u1, float v1) {
    const Color4B c = item.color;
    const std::array<std::array<float, 2>, 4> uv = {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
    for (std::size_t i = 0; i < 4; ++i)
        m_vertices.push_back(
            Vertex{item.corners[i].x, item.corners[i].y, uv[i][0], uv[i][1], c.r, c.g, c.b, c.a});
}

// Draws whatever m_vertices and m_batches hold, whether just built or kept from an earlier frame.
// The GL state it relies on is set on each call, so other GL code may change it between frames.
// With no batches only the draw count is updated.
void Gles2RenderDevice::drawBatches(Size design) {
    m_drawCalls = 0;
    if (!m_batches.empty()) {
        glUseProgram(m_program);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);
        // Design points to clip space, exact fit: 0..width and 0..height to -1..1.
        glUniform4f(m_transform, 2.0f / design.width, 2.0f / design.height, -1.0f, -1.0f);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        const auto bytes = static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex));
        if (m_vertices.size() > m_vertexCapacity) {
            // Grows only: a steady frame reuses the buffer's storage.
            m_vertexCapacity = std::max(m_vertices.size(), m_vertexCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(m_vertexCapacity * sizeof(Vertex)), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_vertices.data());
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kTexCoord);
        glEnableVertexAttribArray(kColor);
    }
    for (const Batch& batch : m_batches) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        if (batch.additive) // the SDL device's additive blend: alpha of what is behind stays
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        // A batch of 20000 quads goes out as two draws, 16384 quads and then 3616.
        for (std::size_t done = 0; done < batch.quads; done += kQuadsPerDraw) {
            const std::size_t quads = std::min(kQuadsPerDraw, batch.quads - done);
            // The indices start at 0 in every draw and ES 2.0 has no base vertex, so the attribute
            // pointers move instead. A Vertex takes 20 bytes, so a batch starting at quad 3 begins
            // at byte 3 * 4 * 20 = 240.
            const std::size_t first = (batch.firstQuad + done) * 4 * sizeof(Vertex);
            const auto at = [first](std::size_t offset) {
                return reinterpret_cast<const void*>(first + offset);
            };
            glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  at(offsetof(Vertex, x)));
            glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  at(offsetof(Vertex, u)));
            // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
            glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  at(offsetof(Vertex, r)));
            // With an index buffer bound, the null pointer means offset 0 in that buffer.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT,
                           nullptr);
            ++m_drawCalls;
        }
    }
    m_lastDrawCalls = m_drawCalls;
}

// Uploads on first use and then answers from m_images. A result of 0 tells render() to skip the
// item.
GLuint Gles2RenderDevice::imageTexture(const Texture& texture) {
    const auto found = m_images.find(texture.id());
    if (found != m_images.end())
        return found->second;
    const SharedPixels pixels = m_cache ? m_cache->pixels(texture) : decodeTexture(texture);
    const DecodedImage& image = pixels->image;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    GLuint name = 0;
    if (!image.empty() && (image.width > maxSize || image.height > maxSize))
        logf("render: %s is %d x %d, larger than this GPU's textures (%d); not drawn",
             texture.name().c_str(), image.width, image.height, maxSize);
    else if (!image.empty())
        name = uploadRgba(image.width, image.height, image.rgba.data());
    // Stores 0 as well, so an image that is empty or too large is not decoded and logged again on
    // each frame. The entry goes with textureReleased() or reset().
    return m_images.emplace(texture.id(), name).first->second;
}

// Keeps one texture per node and replaces it when the text, font, size or version changes. Returns
// 0 when there is nothing to draw or the rasteriser gave an empty image.
GLuint Gles2RenderDevice::textTexture(const DrawItem& item) {
    if (!m_fonts || !item.node || !item.text || !item.fontName)
        return 0;
    TextEntry& entry = m_text[item.node];
    // Stamped before the early return below; otherwise a label that never changes would look stale
    // and lose its texture.
    entry.lastFrame = m_frame;
    // A node's address may be reused by a later label: compare the text, not just the version.
    const bool current = entry.version == item.textVersion && entry.text == *item.text &&
                         entry.fontName == *item.fontName && entry.fontSize == item.fontSize;
    // Version 0 is what a fresh entry starts with, so it never counts as rasterised.
    if (current && entry.version != 0) // a failed rasterisation is not retried either
        return entry.texture;
    entry.version = item.textVersion;
    entry.text = *item.text;
    entry.fontName = *item.fontName;
    entry.fontSize = item.fontSize;
    // Also sets the entry to 0, so an empty image leaves no old text on screen.
    deleteTexture(entry.texture);
    const RgbaImage image = m_fonts->rasterize(entry.text, entry.fontName, entry.fontSize);
    if (!image.empty())
        entry.texture = uploadRgba(image.width, image.height, image.rgba.data());
    return entry.texture;
}

// A label last drawn in frame 60 survives the sweep at frame 360, as 60 + 300 is not below 360,
// and goes at 420. The node pointer is only a key here and is never followed, so the node may be
// long gone.
void Gles2RenderDevice::dropStaleText() {
    std::erase_if(m_text, [this](const auto& entry) {
        const bool stale = entry.second.lastFrame + kStaleTextFrames < m_frame;
        if (stale && entry.second.texture != 0)
            glDeleteTextures(1, &entry.second.texture);
        return stale;
    });
}

void Gles2RenderDevice::deleteRetired() {
    for (GLuint& name : m_retired)
        deleteTexture(name);
    m_retired.clear();
}

void Gles2RenderDevice::reset() {
    // The context that owned these names is gone: forget them, never delete them.
    m_lastFrameDrawable = false;
    // m_batches still holds names from the lost context, but with m_lastFrameDrawable false they
    // are not drawn again, and the next built frame clears them.
    m_images.clear();
    m_retired.clear();
    m_text.clear();
    m_program = 0;
    m_transform = -1;
    m_vertexBuffer = 0;
    m_indexBuffer = 0;
    m_white = 0;
    m_vertexCapacity = 0;
    // A new context gets its own attempt at building the program.
    m_failed = false;
}

void Gles2RenderDevice::textureReleased(std::uint64_t textureId) {
    const auto found = m_images.find(textureId);
    if (found == m_images.end())
        return;
    // The last frame is shown again while a new scene decodes, and a touch that opens a scene
    // drops the textures of the one it leaves: those the last frame drew live on until a new
    // frame is drawn.
    if (std::ranges::any_of(m_batches,
                            [&](const Batch& batch) { return batch.texture == found->second; }))
        m_retired.push_back(found->second);
    else
        deleteTexture(found->second);
    // Once the entry is gone, a later draw of the same id uploads it anew.
    m_images.erase(found);
}

// Only stores the size; the next render() applies it through glViewport. While either side is zero
// or negative, render() draws nothing.
void Gles2RenderDevice::setSurfaceSize(int width, int height) {
    m_width = width;
    m_height = height;
}

} // namespace engine
