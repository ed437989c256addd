#pragma once

#include "engine/EngineFwd.h"
#include "engine/nodes/Menu.h"

#include <initializer_list>
#include <vector>

// A menu that takes touches one at a time at priority 0 and does not keep the touches it
// claims, so the scene's layer still sees a touch that presses one of its buttons.
class MenuPanel : public engine::Menu {
public:
    // The items up to the first null.
    static MenuPanel* create(std::initializer_list<engine::MenuItemSprite*> items);
    static MenuPanel* createWithItems(engine::MenuItemSprite* item,
                                      std::initializer_list<engine::MenuItemSprite*> rest);
    // Null if the menu cannot be made from the array (a null item).
    static MenuPanel* createWithArray(const std::vector<engine::MenuItemSprite*>& items);
    [[nodiscard]] const char* typeName() const override { return "MenuPanel"; }

protected:
    void registerWithTouchDispatcher() override;
};
