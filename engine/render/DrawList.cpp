/*
 * Items that cannot affect the visible picture are taken out of a frame's list. cull() first looks
 * for the topmost opaque item covering the design rectangle, then compacts the list from there,
 * using outsideSurface() to drop what lies beyond the edges. Both do nothing while culling is off.
 */
#include "engine/render/DrawList.h"

#include "engine/textures/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool opaque(const DrawItem& item) {
    if (item.additive || item.color.a != 255)
        return false;
    switch (item.kind) {
    case DrawItem::Kind::Solid:
        return true;
    case DrawItem::Kind::Image:
        return item.texture && item.texture->isOpaque();
    case DrawItem::Kind::Text:
        return false;
    }
    return false;
}

float cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// The quad (a parallelogram, corners in order) contains the whole surface.
bool covers(const DrawItem& item, Size surface) {
    const Vec2 points[4] = {
        {0, 0}, {surface.width, 0}, {surface.width, surface.height}, {0, surface.height}};
    const auto& c = item.corners;
    // The sign tells clockwise from counter-clockwise, so mirrored quads pass the same test.
    // Corners (0,0), (1024,0), (1024,768) give 786432; zero means the corners have no area.
    const float turn = cross(c[0], c[1], c[2]); // winding of the corners
    if (turn == 0 || !std::isfinite(turn))
        return false;
    return std::all_of(std::begin(points), std::end(points), [&](Vec2 p) {
        for (std::size_t i = 0; i < 4; ++i)
            if (cross(c[i], c[(i + 1) % 4], p) * turn < 0)
                return false;
        return true;
    });
}

} // namespace

bool DrawList::outsideSurface(const std::array<Vec2, 4>& c) const noexcept {
    if (!m_culling)
        return false;
    for (const Vec2& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return true; // scaled without bound: no pixel it could sensibly show
    // This tests the bounding box only, so a rotated quad that misses the surface may still be
    // kept. Merely touching an edge counts as outside.
    const auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return maxX <= 0 || maxY <= 0 || minX >= m_designSize.width || minY >= m_designSize.height;
}

void DrawList::cull() {
    if (!m_culling)
        return;
    std::size_t first = 0;
    for (std::size_t i = m_items.size(); i-- > 0;)
        if (opaque(m_items[i]) && covers(m_items[i], m_designSize)) {
            first = i;
            break;
        }
    std::size_t kept = 0;
    // kept never runs ahead of i, so no unread item is overwritten and the draw order stays.
    for (std::size_t i = first; i < m_items.size(); ++i)
        if (!outsideSurface(m_items[i].corners))
            m_items[kept++] = m_items[i];
    m_items.resize(kept);
}

} // namespace engine
