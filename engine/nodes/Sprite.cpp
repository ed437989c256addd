/*
 * Turns a node with an optional texture into at most one quad per draw() call. Creation goes
 * through setDisplayImage(), which sets the texture and then takes over its size, while
 * setTexture() alone leaves the content size as it is. draw() carries that content rectangle to
 * world space and appends one DrawItem, or none when nothing would show.
 */
#include "engine/nodes/Sprite.h"

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/textures/TextureCache.h"

namespace engine {

std::array<Vec2, 4> worldCorners(const Node& node) {
    const AffineTransform& w = node.nodeToWorldTransform();
    const Size s = node.getContentSize();
    return {w.apply({0, 0}), w.apply({s.width, 0}), w.apply({s.width, s.height}),
            w.apply({0, s.height})};
}

void emitQuad(const Node& node, DrawItem& item) {
    item.node = &node;
    item.corners = worldCorners(node);
}

Sprite* Sprite::create(const std::string& imageName) {
    Sprite* sprite = makeAutoreleased<Sprite>();
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->m_imageName = imageName;
    // A null texture leaves m_imageName alone, so the name stored above survives a missing image.
    sprite->setDisplayImage(Runtime::current().textureCache().addImage(imageName));
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = makeAutoreleased<Sprite>();
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setDisplayImage(texture);
    return sprite;
}

void Sprite::setTexture(Texture* texture) {
    m_texture = texture;
    if (texture)
        m_imageName = texture->name();
}

void Sprite::setDisplayImage(Texture* texture) {
    setTexture(texture);
    setContentSize(texture ? texture->size() : Size{});
}

void Sprite::setImage(const std::string& imageName) {
    setTexture(runtime().textureCache().addImage(imageName));
    // Must follow setTexture(), which sets the name from the texture, or keeps the previous
    // image's name on null.
    m_imageName = imageName;
}

void Sprite::draw(DrawList& list) {
    if (!m_texture || getOpacity() == 0)
        return;
    const std::array<Vec2, 4> corners = worldCorners(*this);
    if (list.outsideSurface(corners))
        return; // a scrolled-away room, a parked node: not even an item
    DrawItem& item = list.add();
    item.kind = DrawItem::Kind::Image;
    item.texture = m_texture.get();
    item.node = this;
    item.corners = corners;
    // Swapping the u coordinates mirrors the image while the corners stay where they are.
    item.u0 = m_flipX ? 1.0f : 0.0f;
    item.u1 = m_flipX ? 0.0f : 1.0f;
    item.color = {m_color.r, m_color.g, m_color.b, getOpacity()};
}

} // namespace engine
