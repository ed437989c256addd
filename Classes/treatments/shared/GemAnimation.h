#pragma once

#include "engine/EngineFwd.h"

// The animated gems of the search treatments (teeth, ear, stomach): gem k (1 to 5) sparkles
// through its frames at 0.1 s each, pulses by 0.01 m around (sx, sy) every second and rocks
// between -5 and +5 degrees every 4 s, all forever.
void startGemAnimation(engine::Sprite* gem, int k, float sx, float sy);

// The image of gem k's first frame ("dentview_gems<k>_1.png").
[[nodiscard]] const char* gemImage(int k);
