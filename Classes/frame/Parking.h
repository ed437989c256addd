#pragma once

#include "engine/EngineFwd.h"
#include "engine/math/Geometry.h"

// Where a node out of play waits: a scene point (unscaled) far beyond any screen, where no
// touch (touches stay on the surface) and no box of a node in play can reach it.
inline constexpr engine::Vec2 kParked{10000, 10000};

// Moves a node out of play and stops its actions, so no slide still running can carry it back.
void park(engine::Node* node);
[[nodiscard]] bool isParked(const engine::Node& node);
