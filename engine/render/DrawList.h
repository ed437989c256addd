#pragma once

#include "engine/math/Geometry.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

class Node;
class Texture;

// One textured or solid quad of a frame, in design space (origin bottom left).
struct DrawItem {
    enum class Kind { Image, Solid, Text };
    Kind kind = Kind::Image;
    const Node* node = nullptr;
    const Texture* texture = nullptr; // Image only
    // Corners: bottom-left, bottom-right, top-right, top-left of the node's content.
    std::array<Vec2, 4> corners{};
    // Texture coordinates of the bottom-left and top-right corners (u flips for mirrored
    // sprites; v runs from the image's top row at 0).
    float u0 = 0, v0 = 1, u1 = 1, v1 = 0;
    Color4B color{}; // tint; alpha carries the node's opacity
    // Text only: the label's text, font and size in points.
    const std::string* text = nullptr;
    const std::string* fontName = nullptr;
    float fontSize = 0;
    unsigned textVersion = 0;
    // Adds its light to what is behind it (particle effects with a destination blend of one).
    bool additive = false;
};

// Every quad of one frame in draw order. Cleared, not freed, between frames.
class DrawList {
public:
    void clear() { m_items.clear(); }
    DrawItem& add() { return m_items.emplace_back(); }
    [[nodiscard]] const std::vector<DrawItem>& items() const noexcept { return m_items; }
    [[nodiscard]] std::size_t size() const noexcept { return m_items.size(); }
    void setDesignSize(Size size) { m_designSize = size; }
    [[nodiscard]] Size designSize() const noexcept { return m_designSize; }

    // Drops what no one can see: items wholly outside the design rectangle, and every item
    // below the topmost opaque one that covers all of it (a solid quad, or a texture whose
    // pixels are known to be opaque, at full opacity and not additive). Pixels only: nodes,
    // their hit tests and their sounds are untouched.
    void cull();
    // True when culling is on and a quad with these corners (design space) shows no pixel of the
    // surface, so it need not be added.
    [[nodiscard]] bool outsideSurface(const std::array<Vec2, 4>& corners) const noexcept;
    // Culling is on unless turned off (to compare).
    void setCulling(bool culling) noexcept { m_culling = culling; }

private:
    std::vector<DrawItem> m_items;
    Size m_designSize{1024, 768};
    bool m_culling = true;
};

} // namespace engine
