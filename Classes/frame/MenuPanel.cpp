/*
 * Builds button menus from lists, where a null item ends the list early instead of making the menu
 * fail, and registers them for touches.
 */
#include "MenuPanel.h"

#include "engine/runtime/Runtime.h"

MenuPanel* MenuPanel::create(std::initializer_list<engine::MenuItemSprite*> items) {
    std::vector<engine::MenuItemSprite*> list;
    for (engine::MenuItemSprite* item : items) {
        if (!item)
            break;
        list.push_back(item);
    }
    return createWithArray(list);
}

MenuPanel* MenuPanel::createWithItems(engine::MenuItemSprite* item,
                                      std::initializer_list<engine::MenuItemSprite*> rest) {
    std::vector<engine::MenuItemSprite*> list;
    // A null first item drops the rest as well, so createWithArray gets an empty list.
    if (item) {
        list.push_back(item);
        for (engine::MenuItemSprite* next : rest) {
            if (!next)
                break;
            list.push_back(next);
        }
    }
    return createWithArray(list);
}

MenuPanel* MenuPanel::createWithArray(const std::vector<engine::MenuItemSprite*>& items) {
    auto panel = engine::makeRef<MenuPanel>();
    if (!panel->initWithArray(items))
        return nullptr;
    // The panel is autoreleased, so the caller must add it to a parent or retain it to keep it.
    return engine::autoreleased(std::move(panel));
}

void MenuPanel::registerWithTouchDispatcher() {
    runtime().touchDispatcher().addTargeted(this, this, 0, false);
}
