#pragma once

#include "engine/nodes/Node.h"

#include <functional>
#include <string>

namespace engine {

class Sprite;

// A button made of a normal and a selected image (sprites it owns as children), anchored at
// its centre. The callback runs when a touch that began on the item ends on it.
class MenuItemSprite : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    static MenuItemSprite* create(Sprite* normal, Sprite* selected, Callback callback);
    // Both images from files (the same name may be given twice).
    static MenuItemSprite* create(const std::string& normalImage, const std::string& selectedImage,
                                  Callback callback);
    MenuItemSprite() = default;
    [[nodiscard]] const char* typeName() const override { return "MenuItem"; }

    // Replaces the image shown while not pressed; the item's size follows it.
    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);
    [[nodiscard]] Sprite* getNormalImage() const noexcept { return m_normal; }
    [[nodiscard]] Sprite* getSelectedImage() const noexcept { return m_selected; }

    void setEnabled(bool enabled) noexcept { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const noexcept { return m_enabled; }
    [[nodiscard]] bool isSelected() const noexcept { return m_isSelected; }

    virtual void selected();
    virtual void unselected();
    virtual void activate();

private:
    void updateImages();
    Sprite* m_normal = nullptr;   // child
    Sprite* m_selected = nullptr; // child
    Callback m_callback;
    bool m_enabled = true;
    bool m_isSelected = false;
};

} // namespace engine
