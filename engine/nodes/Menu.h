#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Node.h"

#include <initializer_list>
#include <vector>

namespace engine {

class MenuItemSprite;

// A node that holds menu items and takes touches one at a time. It claims a touch that begins
// on one of its enabled, visible items while it and all its ancestors are visible; the item
// under the finger is shown pressed; a touch that ends on the pressed item activates it (before
// the layers see that touch end). Positioned by its lower-left corner, so an item at the menu's
// origin sits at the menu's position. An ordinary menu has priority -128 and swallows.
class Menu : public Node, public TargetedTouchDelegate {
public:
    static constexpr int kDefaultPriority = -128;

    static Menu* create(std::initializer_list<MenuItemSprite*> items);
    static Menu* createWithArray(const std::vector<MenuItemSprite*>& items);
    Menu();
    ~Menu() override;
    [[nodiscard]] const char* typeName() const override { return "Menu"; }

    // Adds the items as children; false if one of them is null.
    bool initWithArray(const std::vector<MenuItemSprite*>& items);
    void setEnabled(bool enabled) noexcept { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const noexcept { return m_enabled; }

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

protected:
    // Registers for one-at-a-time delivery; subclasses change priority and swallowing here.
    virtual void registerWithTouchDispatcher();
    [[nodiscard]] MenuItemSprite* itemForTouch(const Touch& touch) const;

private:
    [[nodiscard]] bool isShownOnScreen() const;
    MenuItemSprite* m_selectedItem = nullptr;
    int m_trackedTouch = -1;
    bool m_enabled = true;
};

} // namespace engine
