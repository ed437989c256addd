#pragma once

#include "engine/EngineFwd.h"
#include "engine/math/Geometry.h"

// The bag that hands a treatment's tools over, one at a time: the bag and the tool's button
// slide in from x -300 over 1.0 s; taking the tool parks its button and the bag slides out.
// A scene gives only the places (design points) where the bag and each button stand when in;
// the bag and the buttons may start parked.
class ToolBag {
public:
    ToolBag() = default;
    ToolBag(engine::Sprite* bag, engine::Vec2 place, float sx, float sy);

    [[nodiscard]] engine::Sprite* bag() const noexcept { return m_bag; }

    // The bag and `tool` slide in to their places. The tool starts at x -300; the bag from
    // where it is (on its way out, it turns back), or from x -300 while it is still parked.
    void bringIn(engine::Sprite* tool, engine::Vec2 toolPlace) const;
    // The tool's button is taken: it is parked and the bag slides out.
    void take(engine::Sprite* button) const;
    // The bag slides out (the tool taken is not a button, and stays).
    void slideOut() const;
    // The bag slides out and `tool` goes back with it, to x -300 at its place's height.
    void slideOutWith(engine::Sprite* tool, engine::Vec2 toolPlace) const;

private:
    [[nodiscard]] engine::Vec2 at(float x, float y) const noexcept { return {m_sx * x, m_sy * y}; }
    void slide(engine::Sprite* node, float x, float y) const;

    engine::Sprite* m_bag = nullptr;
    engine::Vec2 m_place;
    float m_sx = 1, m_sy = 1;
};
