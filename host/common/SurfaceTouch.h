#pragma once

#include "engine/math/Geometry.h"

#include <vector>

namespace mendova {

// A touchscreen reports only points on its surface; a mouse held down and dragged out of the
// window does not. Every touch point is pulled onto the surface (pixels, origin top left), so
// whatever a finger drags stays where a finger can reach it. A point that is not a number goes
// to the surface's origin.
[[nodiscard]] engine::Vec2 clampToSurface(engine::Vec2 pixel, engine::Size surface) noexcept;
[[nodiscard]] std::vector<engine::Vec2> clampToSurface(const std::vector<engine::Vec2>& pixels,
                                                       engine::Size surface);

} // namespace mendova
