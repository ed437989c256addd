/*
 * Follows one finger over a set of buttons and fires the one it is released on. On entering a
 * running scene the menu registers for targeted touches; a touch that begins on an item is
 * claimed, moves shift the pressed look from item to item, and the end activates. The pressed item
 * and the tracked touch id are the state these handlers share, reset on end, cancel and exit.
 */
#include "engine/nodes/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/MenuItem.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Menu* Menu::create(std::initializer_list<MenuItemSprite*> items) {
    return createWithArray(std::vector<MenuItemSprite*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItemSprite*>& items) {
    Menu* menu = makeAutoreleased<Menu>();
    return menu->initWithArray(items) ? menu : nullptr;
}

Menu::Menu() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    const Size win = runtime().director().getWinSize();
    setContentSize(win);
    // The position is the lower-left corner here, so an item at (0, 0) appears mid-window: with a
    // 480 x 320 window the menu sits at (240, 160).
    setPosition(win.width / 2, win.height / 2);
}

Menu::~Menu() {
    runtime().touchDispatcher().removeTargeted(this);
}

bool Menu::initWithArray(const std::vector<MenuItemSprite*>& items) {
    // Checks the whole list before adding, so a null item leaves no partly filled menu.
    for (MenuItemSprite* item : items)
        if (!item)
            return false;
    for (MenuItemSprite* item : items)
        addChild(item);
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    registerWithTouchDispatcher();
}

void Menu::onExit() {
    runtime().touchDispatcher().removeTargeted(this);
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_trackedTouch = -1;
    Node::onExit();
}

void Menu::registerWithTouchDispatcher() {
    runtime().touchDispatcher().addTargeted(this, this, kDefaultPriority, true);
}

bool Menu::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

MenuItemSprite* Menu::itemForTouch(const Touch& touch) const {
    // An item's bounding box is in its parent's space, which is the menu's, so the touch is
    // converted to that space.
    const Vec2 local = convertToNodeSpace(touch.getLocation());
    const auto& children = getChildren();
    // Front-most first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemSprite*>(*it);
        if (item && item->isVisible() && item->isEnabled() &&
            item->boundingBox().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch& touch) {
    // An id of -1 means no touch is tracked; while one is, a second finger is refused.
    if (m_trackedTouch != -1 || !m_enabled || !isShownOnScreen())
        return false;
    m_selectedItem = itemForTouch(touch);
    if (!m_selectedItem)
        return false;
    m_selectedItem->selected();
    m_trackedTouch = touch.getId();
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    MenuItemSprite* current = itemForTouch(touch);
    if (current == m_selectedItem)
        return;
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_selectedItem = current;
    if (m_selectedItem)
        m_selectedItem->selected();
}

void Menu::onTouchEnded(Touch& touch) {
    MenuItemSprite* item = m_selectedItem;
    // Cleared before activate(), whose callback may take this menu out of its scene and so run
    // onExit().
    m_selectedItem = nullptr;
    m_trackedTouch = -1;
    if (!item)
        return;
    item->unselected();
    if (itemForTouch(touch) == item)
        item->activate();
}

void Menu::onTouchCancelled(Touch&) {
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_trackedTouch = -1;
}

} // namespace engine
