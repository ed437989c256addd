/*
 * Turns a draw list into SDL renderer calls. draw() works out the scale from design space to
 * output pixels, makes each item a Quad and fetches its texture from one of two caches, images by
 * texture id and labels by node. drawItem() then sorts the quad by shape into a copy, a turned
 * copy, a fill or clipped triangles. Those paths rely on the output size draw() has just stored.
 * m_frame counts draws and stamps the cache entries in use, which is how old ones are found and
 * freed.
 */
#include "engine/platform/sdl/SdlRenderDevice.h"

#include "engine/base/Log.h"
#include "engine/platform/FontRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/textures/ImageDecoder.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Text textures of labels not drawn for this many frames are freed (checked once a second).
constexpr std::uint64_t kStaleTextFrames = 300;
// Both counts are draw() calls, not time: a label last drawn in call 100 is stale from call 401
// and is freed by the sweep in call 420.
constexpr std::uint64_t kSweepEveryFrames = 60;

} // namespace

// An item in output pixels (y down): corners bottom-left, bottom-right, top-right, top-left of
// its content, their texture coordinates, tint and blend.
struct SdlRenderDevice::Quad {
    // Index i of `at` and `uv` is the same corner; the drawing paths take at[1] - at[0] as the
    // bottom edge and at[3] - at[0] as the left one.
    std::array<SDL_FPoint, 4> at{};
    std::array<SDL_FPoint, 4> uv{};
    SDL_Color color{};
    SDL_Texture* texture = nullptr; // null: a solid quad
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

namespace {

// Relative tolerances for "upright" and "a rectangle" (float corners of rotated parents).
constexpr float kUprightTolerance = 1e-4f;
// Compared with the cosine of the corner angle, so a corner about 0.057 degrees off square still
// passes.
constexpr float kRightAngleTolerance = 1e-3f;
// A turned copy goes through an intermediate surface of its own size: larger ones are triangles.
constexpr float kLargestTurnedCopy = 2.0f;

float length(SDL_FPoint v) {
    return std::hypot(v.x, v.y);
}
SDL_FPoint minus(SDL_FPoint a, SDL_FPoint b) {
    return {a.x - b.x, a.y - b.y};
}

// A texel range [s0, s1] (either order) mapped linearly onto the pixel range [p0, p1], clipped to
// the pixels [0, limit] and widened to whole texels, with the pixel range those texels cover.
struct Span {
    int texel0 = 0, texels = 0;
    float pixel0 = 0, pixels = 0;
};
// Widens to whole texels because SDL takes the source rectangle in integers, and moves the pixel
// range with them so the image keeps its scale. Pixels 0 to 200 showing texels 0 to 100 on a
// surface 151 wide: the clip ends at texel 75.5, which widens to 76, so the span is 76 texels over
// 152 pixels, one pixel past the surface.
std::optional<Span> clipSpan(float p0, float p1, float s0, float s1, float limit, int size) {
    const float c0 = std::max(p0, 0.0f);
    const float c1 = std::min(p1, limit);
    // Also keeps both divisions below from dividing by zero: p1 - p0 in texelAt and s1 - s0 in
    // pixelAt.
    if (c1 <= c0 || p1 <= p0 || s0 == s1)
        return std::nullopt;
    const auto texelAt = [&](float p) { return s0 + (p - p0) / (p1 - p0) * (s1 - s0); };
    const auto pixelAt = [&](float s) { return p0 + (s - s0) / (s1 - s0) * (p1 - p0); };
    const float a = texelAt(c0);
    const float b = texelAt(c1);
    constexpr float kSlack = 1e-3f; // a bound a hair past a texel edge does not take the texel
    int t0 = std::clamp(static_cast<int>(std::floor(std::min(a, b) + kSlack)), 0, size);
    int t1 = std::clamp(static_cast<int>(std::ceil(std::max(a, b) - kSlack)), 0, size);
    // Reached when the slack eats the range, as with 3.9995 to 4.0005, where both bounds become 4
    // and the middle picks texel 4. A range past the end of the texture lands here too and gets
    // the last texel.
    if (t1 <= t0) { // the surface shows a sliver of one texel: that texel
        t0 = std::clamp(static_cast<int>(std::floor((a + b) / 2)), 0, size - 1);
        t1 = t0 + 1;
    }
    // A mirrored item has s0 > s1, so q0 is then the larger end. The span itself is given in
    // ascending order, and the caller must work out the flip.
    const float q0 = pixelAt(static_cast<float>(t0));
    const float q1 = pixelAt(static_cast<float>(t1));
    return Span{t0, t1 - t0, std::min(q0, q1), std::abs(q1 - q0)};
}

// One vertex of a polygon being clipped.
struct ClipVertex {
    SDL_FPoint at;
    SDL_FPoint uv;
};
// Cutting a convex polygon with one straight edge adds at most one vertex, so 4 + 4 is enough.
constexpr std::size_t kMaxClipVertices = 8; // a quad clipped by four edges

// Keeps the part of the convex polygon where `inside` holds (Sutherland-Hodgman, one edge).
template <class Inside, class Cross>
std::size_t clipEdge(const std::array<ClipVertex, kMaxClipVertices>& in, std::size_t n,
                     std::array<ClipVertex, kMaxClipVertices>& out, Inside inside, Cross cross) {
    // Walks the edges a to b, keeping a when it is inside and adding the crossing point when the
    // ends lie on different sides. The cross functions are called only in that case, so their
    // divisors are not zero.
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const bool ai = inside(a.at);
        const bool bi = inside(b.at);
        if (ai && m < kMaxClipVertices)
            out[m++] = a;
        if (ai != bi && m < kMaxClipVertices) {
            // The fraction of the way from a to b at which the edge is met. From x = -10 to x = 30
            // against the left border it is -10 / (-10 - 30) = 0.25, giving x = 0; the texture
            // coordinates move by the same quarter.
            const float t = cross(a.at, b.at);
            out[m++] = {{a.at.x + (b.at.x - a.at.x) * t, a.at.y + (b.at.y - a.at.y) * t},
                        {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t}};
        }
    }
    return m;
}

} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, FontRasterizer* fonts)
    : m_renderer(renderer), m_fonts(fonts) {}

// Reads the raw pointer from m_owned, since the parameter is empty after the move. This works
// because m_owned is declared, and so initialised, before m_renderer.
SdlRenderDevice::SdlRenderDevice(sdl::RendererPtr owned, FontRasterizer* fonts)
    : m_owned(std::move(owned)), m_renderer(m_owned.get()), m_fonts(fonts) {}

std::unique_ptr<SdlRenderDevice>
SdlRenderDevice::createForWindow(SDL_Window* window, FontRasterizer* fonts, bool vsync) {
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    sdl::RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag));
    // The software fallback is requested without the vsync flag, whatever `vsync` says.
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        logf("render: cannot create a renderer for the window (%s)", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(std::move(renderer), fonts);
}

SdlRenderDevice::~SdlRenderDevice() = default;

// Failed loads stay in m_images with a null texture, so the size of the map would count too many.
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
    // Advanced before the size checks, so a call that draws nothing still ages the cached
    // textures. The first draw is number 1.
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
    m_outputWidth = static_cast<float>(width);
    m_outputHeight = static_cast<float>(height);
    m_drawCalls = 0;
    m_geometryCalls = 0;
    m_blendedCalls = 0;
    for (const DrawItem& item : list.items()) {
        Quad quad;
        bool opaque = false;
        float u0 = 0, v0 = 1, u1 = 1, v1 = 0; // the whole texture, top row at v = 0
        switch (item.kind) {
        case DrawItem::Kind::Image: {
            const ImageEntry* entry = item.texture ? imageTexture(*item.texture) : nullptr;
            // `continue` acts on the item loop, not the switch: an image without a texture is
            // skipped and the rest of the list is still drawn.
            if (!entry || !entry->texture)
                continue;
            quad.texture = entry->texture.get();
            opaque = entry->opaque;
            u0 = item.u0;
            v0 = item.v0;
            u1 = item.u1;
            v1 = item.v1;
            break;
        }
        // The texture stays null, which is what later sends the quad to a fill or to untextured
        // triangles.
        case DrawItem::Kind::Solid:
            opaque = true;
            break;
        // `opaque` stays false, so text is blended even at full alpha; otherwise the clear pixels
        // around the glyphs would overwrite what is behind them.
        case DrawItem::Kind::Text:
            quad.texture = textTexture(item);
            if (!quad.texture)
                continue;
            break;
        }
        quad.color = {item.color.r, item.color.g, item.color.b, item.color.a};
        // Additive is tested first, so it also wins for opaque images. An opaque image at alpha
        // 254 must blend; only 255 lets it replace the pixels behind it.
        quad.blend = item.additive                   ? SDL_BLENDMODE_ADD
                     : opaque && item.color.a == 255 ? SDL_BLENDMODE_NONE
                                                     : SDL_BLENDMODE_BLEND;
        // (u0, v0) belongs to the bottom-left corner and (u1, v1) to the top-right one, hence
        // defaults that run v from 1 down to 0.
        quad.uv = {SDL_FPoint{u0, v0}, SDL_FPoint{u1, v0}, SDL_FPoint{u1, v1}, SDL_FPoint{u0, v1}};
        for (std::size_t i = 0; i < 4; ++i) {
            // With a design of 960 by 640 on 1920 by 1080 pixels the scales are 2 and 1.6875, so
            // the point (100, 640) lands at (200, 0) and (100, 0) at (200, 1080).
            const Vec2 p = item.corners[i];
            quad.at[i] = {p.x * m_scaleX, m_outputHeight - p.y * m_scaleY};
        }
        drawItem(quad);
    }
    // Copied only at the end, so a call that returned early leaves the figures of the last full
    // draw in place.
    m_lastDrawCalls = m_drawCalls;
    m_lastGeometryCalls = m_geometryCalls;
    m_lastBlendedCalls = m_blendedCalls;
    // Runs after the items, so a label that comes back in this very draw has a fresh stamp and
    // keeps its texture.
    if (m_frame % kSweepEveryFrames == 0)
        dropStaleText();
}

void SdlRenderDevice::drawItem(const Quad& quad) {
    for (const SDL_FPoint& p : quad.at)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return; // a node scaled without bound: nothing sensible to draw
    const auto [minX, maxX] = std::minmax({quad.at[0].x, quad.at[1].x, quad.at[2].x, quad.at[3].x});
    const auto [minY, maxY] = std::minmax({quad.at[0].y, quad.at[1].y, quad.at[2].y, quad.at[3].y});
    if (maxX <= 0 || maxY <= 0 || minX >= m_outputWidth || minY >= m_outputHeight)
        return; // nothing of it is on the surface
    const SDL_FPoint across = minus(quad.at[1], quad.at[0]);
    const SDL_FPoint up = minus(quad.at[3], quad.at[0]);
    const float acrossLength = length(across);
    const float upLength = length(up);
    // Written as a negated > so that a NaN length is turned away as well.
    if (!(acrossLength > 0) || !(upLength > 0))
        return; // no area
    if (quad.blend != SDL_BLENDMODE_NONE)
        ++m_blendedCalls;
    // The tolerance grows with the edge: one 1000 pixels long may drift by 0.1 pixel. Signs are
    // not looked at, so mirrored items and half turns count as upright, while a quarter turn does
    // not.
    const bool upright = std::abs(across.y) <= kUprightTolerance * acrossLength &&
                         std::abs(up.x) <= kUprightTolerance * upLength;
    if (upright) {
        if (quad.texture)
            copyUpright(quad);
        else
            fillUpright(quad);
        return;
    }
    // The dot product of the two edges is their lengths times the cosine of the angle between
    // them, so comparing it with the product of the lengths needs no division.
    const bool rectangle = std::abs(across.x * up.x + across.y * up.y) <=
                           kRightAngleTolerance * acrossLength * upLength;
    // A turned solid quad has nothing to copy and therefore goes to the triangles, whatever its
    // size.
    const float largest = kLargestTurnedCopy * std::max(m_outputWidth, m_outputHeight);
    if (rectangle && quad.texture && acrossLength <= largest && upLength <= largest)
        copyTurned(quad);
    else
        drawClippedTriangles(quad);
}

// Puts the pixel bounds in ascending order and lets the texel bounds run backwards where the item
// is mirrored; the flip flags are then read from that order. Corner 2 is not looked at, so the
// quad must already be known to be upright.
void SdlRenderDevice::copyUpright(const Quad& quad) {
    int tw = 0;
    int th = 0;
    if (SDL_QueryTexture(quad.texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0)
        return;
    // The texels at the left and right, top and bottom edges of the pixels.
    const bool leftFirst = quad.at[0].x < quad.at[1].x;
    const bool bottomBelow = quad.at[0].y > quad.at[3].y;
    const float x0 = std::min(quad.at[0].x, quad.at[1].x);
    const float x1 = std::max(quad.at[0].x, quad.at[1].x);
    const float y0 = std::min(quad.at[0].y, quad.at[3].y);
    const float y1 = std::max(quad.at[0].y, quad.at[3].y);
    // With at[0].x = 300, at[1].x = 100 and u from 0 to 1 on a texture 64 texels wide, the left
    // pixel edge shows texel 64 and the right one texel 0, which makes a horizontal flip.
    const float sLeft = (leftFirst ? quad.uv[0].x : quad.uv[1].x) * static_cast<float>(tw);
    const float sRight = (leftFirst ? quad.uv[1].x : quad.uv[0].x) * static_cast<float>(tw);
    const float sTop = (bottomBelow ? quad.uv[3].y : quad.uv[0].y) * static_cast<float>(th);
    const float sBottom = (bottomBelow ? quad.uv[0].y : quad.uv[3].y) * static_cast<float>(th);
    const auto xs = clipSpan(x0, x1, sLeft, sRight, m_outputWidth, tw);
    const auto ys = clipSpan(y0, y1, sTop, sBottom, m_outputHeight, th);
    if (!xs || !ys)
        return;
    // Whole texels may reach far past the surface when one texel covers more than it; SDL's
    // integer rectangles would overflow, so such quads take the clipped triangles.
    if (xs->pixel0 < -m_outputWidth || ys->pixel0 < -m_outputHeight ||
        xs->pixel0 + xs->pixels > 2 * m_outputWidth ||
        ys->pixel0 + ys->pixels > 2 * m_outputHeight) {
        drawClippedTriangles(quad);
        return;
    }
    const SDL_Rect source{xs->texel0, ys->texel0, xs->texels, ys->texels};
    const SDL_FRect target{xs->pixel0, ys->pixel0, xs->pixels, ys->pixels};
    const int flip =
        (sLeft > sRight ? SDL_FLIP_HORIZONTAL : 0) | (sTop > sBottom ? SDL_FLIP_VERTICAL : 0);
    // These settings stay on the texture, and several items may share it, so each copy sets all
    // three again.
    SDL_SetTextureColorMod(quad.texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(quad.texture, quad.color.a);
    SDL_SetTextureBlendMode(quad.texture, quad.blend);
    if (flip == 0)
        SDL_RenderCopyF(m_renderer, quad.texture, &source, &target);
    else
        SDL_RenderCopyExF(m_renderer, quad.texture, &source, &target, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    ++m_drawCalls;
}

// Rebuilds the rectangle as it was before the turn, with the same size and centre, and has SDL
// turn it. Nothing is clipped here: the caller limits the size instead.
void SdlRenderDevice::copyTurned(const Quad& quad) {
    int tw = 0;
    int th = 0;
    if (SDL_QueryTexture(quad.texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0)
        return;
    const SDL_FPoint across = minus(quad.at[1], quad.at[0]);
    const SDL_FPoint up = minus(quad.at[3], quad.at[0]);
    // Unturned, the content's bottom edge runs along +x and its up along -y (pixels run down);
    // an up along +y is the content mirrored top to bottom.
    const bool mirrored = across.x * up.y - across.y * up.x > 0;
    // Left and right need no swap, because a sideways mirror also counts as `mirrored`: across
    // (-100, 0) with up (0, -50) gives +5000 and is drawn as a half turn plus a vertical flip. A
    // plain turn keeps the sign negative.
    const float sLeft = quad.uv[0].x * static_cast<float>(tw);
    const float sRight = quad.uv[1].x * static_cast<float>(tw);
    const float sTop = (mirrored ? quad.uv[0].y : quad.uv[3].y) * static_cast<float>(th);
    const float sBottom = (mirrored ? quad.uv[3].y : quad.uv[0].y) * static_cast<float>(th);
    // Rounds to the nearest texel instead of widening, since the target is not adjusted to match:
    // a bound of 31.9999 becomes 32. A range such as 10.1 to 10.4 rounds to no texels, and the
    // item is skipped.
    const auto texels = [](float a, float b, int size) {
        const int t0 = std::clamp(static_cast<int>(std::lround(std::min(a, b))), 0, size);
        const int t1 = std::clamp(static_cast<int>(std::lround(std::max(a, b))), 0, size);
        return std::pair{t0, t1 - t0};
    };
    const auto [sx, sw] = texels(sLeft, sRight, tw);
    const auto [sy, sh] = texels(sTop, sBottom, th);
    if (sw <= 0 || sh <= 0)
        return;
    const float w = length(across);
    const float h = length(up);
    // The midpoint of two opposite corners does not move when the item turns about it, and SDL
    // turns about the target's centre when given a null point.
    const SDL_FPoint centre{(quad.at[0].x + quad.at[2].x) / 2, (quad.at[0].y + quad.at[2].y) / 2};
    const SDL_Rect source{sx, sy, sw, sh};
    const SDL_FRect target{centre.x - w / 2, centre.y - h / 2, w, h};
    // SDL turns clockwise and pixel y runs down, so the angle needs no change of sign: a bottom
    // edge running straight down, (0, 100), gives 90.
    const double degrees = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
    const int flip =
        (sLeft > sRight ? SDL_FLIP_HORIZONTAL : 0) | (sTop > sBottom ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(quad.texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(quad.texture, quad.color.a);
    SDL_SetTextureBlendMode(quad.texture, quad.blend);
    SDL_RenderCopyExF(m_renderer, quad.texture, &source, &target, degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    ++m_drawCalls;
}

// A solid colour has no texels to keep in step, so clipping is a plain min and max, and a mirrored
// quad looks the same.
void SdlRenderDevice::fillUpright(const Quad& quad) {
    const float x0 = std::max(std::min(quad.at[0].x, quad.at[1].x), 0.0f);
    const float x1 = std::min(std::max(quad.at[0].x, quad.at[1].x), m_outputWidth);
    const float y0 = std::max(std::min(quad.at[0].y, quad.at[3].y), 0.0f);
    const float y1 = std::min(std::max(quad.at[0].y, quad.at[3].y), m_outputHeight);
    if (x1 <= x0 || y1 <= y0)
        return;
    const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawBlendMode(m_renderer, quad.blend);
    SDL_SetRenderDrawColor(m_renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
    SDL_RenderFillRectF(m_renderer, &rect);
    ++m_drawCalls;
}

void SdlRenderDevice::drawClippedTriangles(const Quad& quad) {
    std::array<ClipVertex, kMaxClipVertices> a{};
    std::array<ClipVertex, kMaxClipVertices> b{};
    for (std::size_t i = 0; i < 4; ++i)
        a[i] = {quad.at[i], quad.uv[i]};
    // The four passes alternate between the buffers a and b and finish in a, which is what the
    // code below reads. One pass more or fewer would leave the result in b.
    std::size_t n = 4;
    const float w = m_outputWidth;
    const float h = m_outputHeight;
    n = clipEdge(
        a, n, b, [](SDL_FPoint p) { return p.x >= 0; },
        [](SDL_FPoint p, SDL_FPoint q) { return p.x / (p.x - q.x); });
    n = clipEdge(
        b, n, a, [w](SDL_FPoint p) { return p.x <= w; },
        [w](SDL_FPoint p, SDL_FPoint q) { return (w - p.x) / (q.x - p.x); });
    n = clipEdge(
        a, n, b, [](SDL_FPoint p) { return p.y >= 0; },
        [](SDL_FPoint p, SDL_FPoint q) { return p.y / (p.y - q.y); });
    n = clipEdge(
        b, n, a, [h](SDL_FPoint p) { return p.y <= h; },
        [h](SDL_FPoint p, SDL_FPoint q) { return (h - p.y) / (q.y - p.y); });
    // The bounding box can touch the surface while the quad itself misses it; then too few corners
    // remain to make a triangle.
    if (n < 3)
        return;
    // A fan around the centre: SDL's software renderer turns a triangle pair that forms an
    // upright rectangle into a blit with the second triangle's texture coordinates wrong.
    m_vertices.clear();
    m_indices.clear();
    SDL_FPoint centre{0, 0};
    SDL_FPoint centreUv{0, 0};
    for (std::size_t i = 0; i < n; ++i) {
        // The mean of the corners lies inside a convex polygon. Position and texture coordinates
        // use the same weights, so the centre shows the texel that belongs there.
        centre = {centre.x + a[i].at.x / static_cast<float>(n),
                  centre.y + a[i].at.y / static_cast<float>(n)};
        centreUv = {centreUv.x + a[i].uv.x / static_cast<float>(n),
                    centreUv.y + a[i].uv.y / static_cast<float>(n)};
        m_vertices.push_back(SDL_Vertex{a[i].at, quad.color, a[i].uv});
    }
    m_vertices.push_back(SDL_Vertex{centre, quad.color, centreUv});
    // c is both the corner count and the index of the centre, which was pushed last. Four corners
    // give the triangles (4, 0, 1), (4, 1, 2), (4, 2, 3) and (4, 3, 0); the modulo closes the fan.
    const int c = static_cast<int>(n);
    for (int i = 0; i < c; ++i) {
        m_indices.push_back(c);
        m_indices.push_back(i);
        m_indices.push_back((i + 1) % c);
    }
    if (quad.texture) {
        // An earlier copy may have left its tint on this texture, which would otherwise multiply
        // with the vertex colour.
        SDL_SetTextureColorMod(quad.texture, 255, 255, 255); // the vertex colour tints
        SDL_SetTextureAlphaMod(quad.texture, 255);
        SDL_SetTextureBlendMode(quad.texture, quad.blend);
    } else {
        // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer's draw
        // state.
        SDL_SetRenderDrawBlendMode(m_renderer, quad.blend);
    }
    SDL_RenderGeometry(m_renderer, quad.texture, m_vertices.data(),
                       static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
    ++m_drawCalls;
    ++m_geometryCalls;
}

// SDL copies the pixels into the texture, so the caller may free the surface and its memory
// afterwards. Returns null on failure, and such a texture is not counted in m_created.
sdl::TexturePtr SdlRenderDevice::upload(SDL_Surface* surface) {
    sdl::TexturePtr texture(SDL_CreateTextureFromSurface(m_renderer, surface));
    if (!texture)
        return texture;
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    ++m_created;
    return texture;
}

// Returns a pointer into m_images. It stays valid when other entries are added but not once this
// one is erased, so use it before anything drops images.
const SdlRenderDevice::ImageEntry* SdlRenderDevice::imageTexture(const Texture& texture) {
    const auto found = m_images.find(texture.id());
    if (found != m_images.end()) {
        found->second.lastFrame = m_frame;
        return &found->second;
    }

    const SharedPixels pixels = m_cache ? m_cache->pixels(texture) : decodeTexture(texture);
    const DecodedImage& image = pixels->image;
    // Only borrows image.rgba, with rows packed at four bytes per pixel, so the decoded pixels
    // must live until upload() has copied them.
    sdl::SurfacePtr surface;
    if (!image.empty())
        surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<unsigned char*>(image.rgba.data()), image.width, image.height, 32,
            image.width * 4, SDL_PIXELFORMAT_RGBA32));
    sdl::TexturePtr made = surface ? upload(surface.get()) : nullptr;
    bool opaque = false;
    if (made) {
        opaque = pixels->opaque;
        texture.noteDecodedOpacity(opaque);
    } else if (!image.empty()) { // an undecodable image was logged by the decoder
        logf("render: cannot make a texture of %s (%s)", texture.name().c_str(), SDL_GetError());
    }
    // Stored even when the texture is null, so a bad image is not decoded and logged again at
    // every draw. It gets another try only after its entry has been removed.
    return &m_images.emplace(texture.id(), ImageEntry{std::move(made), opaque, m_frame})
                .first->second;
}

SDL_Texture* SdlRenderDevice::textTexture(const DrawItem& item) {
    if (!m_fonts || !item.node || !item.text || !item.fontName)
        return nullptr;
    // Creates the entry on first sight with version 0, which the test below never accepts as
    // current. A label therefore needs a non-zero textVersion for its texture to be reused.
    TextEntry& entry = m_text[item.node];
    entry.lastFrame = m_frame;
    // A node's address may be reused by a later label: compare the text, not just the version.
    const bool current = entry.version == item.textVersion && entry.text == *item.text &&
                         entry.fontName == *item.fontName && entry.fontSize == item.fontSize;
    if (current && entry.version != 0) // a failed rasterisation is not retried either
        return entry.texture.get();
    // The key is stored before rasterising, so an empty result is remembered as a null texture
    // until the text, font, size or version changes.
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
    // Frees the previous texture. If the new one fails, the label is skipped rather than shown
    // with its old text.
    entry.texture = surface ? upload(surface.get()) : nullptr;
    return entry.texture.get();
}

void SdlRenderDevice::dropStaleText() {
    // Adds to the stamp instead of subtracting from m_frame, which is unsigned and would wrap
    // during the first 300 draws.
    std::erase_if(m_text, [this](const auto& entry) {
        return entry.second.lastFrame + kStaleTextFrames < m_frame;
    });
}

// After draw 10, a count of 1 keeps entries stamped 10 and frees those stamped 9 (9 + 1 <= 10); a
// count of 0 frees them all.
void SdlRenderDevice::dropImagesNotDrawnFor(std::uint64_t frames) {
    std::erase_if(m_images,
                  [&](const auto& entry) { return entry.second.lastFrame + frames <= m_frame; });
}

// The renderer is kept, and the next draw makes its textures anew, trying failed images again too.
void SdlRenderDevice::reset() {
    m_images.clear();
    m_text.clear();
}

// An id that was never drawn is simply not found, and nothing happens.
void SdlRenderDevice::textureReleased(std::uint64_t textureId) {
    m_images.erase(textureId);
}

// Stored unchecked: if draw() has to fall back on a size of zero or less, it returns without
// drawing.
void SdlRenderDevice::setSurfaceSize(int width, int height) {
    m_surfaceWidth = width;
    m_surfaceHeight = height;
}

} // namespace engine
