/*
 * Shows one of two child sprites depending on whether the button is pressed, and runs a callback
 * on activation. Replacing an image and changing the pressed state both end in one routine that
 * sets the visibility of the two sprites. Pressing changes only the look; the callback runs from
 * activation alone.
 */
#include "engine/nodes/MenuItem.h"

#include "engine/nodes/Sprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, Callback callback) {
    MenuItemSprite* item = makeAutoreleased<MenuItemSprite>();
    item->setAnchorPoint({0.5f, 0.5f});
    item->m_callback = std::move(callback);
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    return item;
}

MenuItemSprite* MenuItemSprite::create(const std::string& normalImage,
                                       const std::string& selectedImage, Callback callback) {
    return create(Sprite::create(normalImage), Sprite::create(selectedImage), std::move(callback));
}

void MenuItemSprite::setNormalImage(Sprite* image) {
    if (image == m_normal)
        return;
    if (m_normal)
        removeChild(m_normal, true);
    m_normal = image;
    // A null image only drops the old one; the content size, and with it the area that takes
    // touches, stays as it was.
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
        setContentSize(image->getContentSize());
    }
    updateImages();
}

void MenuItemSprite::setSelectedImage(Sprite* image) {
    if (image == m_selected)
        return;
    if (m_selected)
        removeChild(m_selected, true);
    m_selected = image;
    if (image) {
        // Puts the sprite's lower-left corner on the item's origin, as for the normal image, so
        // the two overlap.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::updateImages() {
    // Without a selected image the normal one stays visible while pressed.
    const bool showSelected = m_isSelected && m_selected;
    if (m_normal)
        m_normal->setVisible(!showSelected);
    if (m_selected)
        m_selected->setVisible(showSelected);
}

void MenuItemSprite::selected() {
    m_isSelected = true;
    updateImages();
}

void MenuItemSprite::unselected() {
    m_isSelected = false;
    updateImages();
}

void MenuItemSprite::activate() {
    if (m_enabled && m_callback) {
        const RefPtr<Node> keep(this); // the callback may remove the item's scene
        const Callback callback = m_callback;
        callback(this);
    }
}

} // namespace engine
