#pragma once

#include "engine/nodes/Node.h"

#include <array>
#include <string>

namespace engine {

class Texture;
struct DrawItem;

// An image from the texture cache, anchored at its centre. A sprite of a missing image is
// still created (the game never has to check): it has no texture, an empty content size, draws
// nothing and cannot be hit; the texture cache has logged the file name.
class Sprite : public Node {
public:
    static Sprite* create(const std::string& imageName);
    static Sprite* createWithTexture(Texture* texture);

    [[nodiscard]] const char* typeName() const override { return "Sprite"; }

    // Shows another image and keeps the sprite's rectangle (content size), place and scale;
    // the image is fitted to that rectangle.
    void setTexture(Texture* texture);
    // Shows another image at its own size (frame animations do this).
    void setDisplayImage(Texture* texture);
    // Loads `imageName` through the texture cache and shows it with setTexture().
    void setImage(const std::string& imageName);
    [[nodiscard]] Texture* getTexture() const noexcept { return m_texture.get(); }
    // The image's file name (the requested one when it is missing).
    [[nodiscard]] const std::string& imageName() const noexcept { return m_imageName; }

    // Mirrors the image left to right.
    void setFlipX(bool flip) noexcept { m_flipX = flip; }
    [[nodiscard]] bool isFlipX() const noexcept { return m_flipX; }
    void setColor(Color3B color) noexcept { m_color = color; }
    [[nodiscard]] Color3B getColor() const noexcept { return m_color; }

    Sprite() = default;

protected:
    void draw(DrawList& list) override;

private:
    RefPtr<Texture> m_texture;
    std::string m_imageName;
    Color3B m_color{};
    bool m_flipX = false;
};

// Appends the node's content rectangle as a quad under its world transform.
void emitQuad(const Node& node, DrawItem& item);
// The node's content corners in world space (bottom-left, bottom-right, top-right, top-left).
[[nodiscard]] std::array<Vec2, 4> worldCorners(const Node& node);

} // namespace engine
