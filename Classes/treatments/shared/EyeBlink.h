#pragma once

#include "engine/EngineFwd.h"

// The patient's blinking eyes: frames 1 to L of `pattern` (one "%d" for the frame number) at
// 0.1 s each, back down to 1, then frame 1 thirty more times, repeated forever (L = 21, 20 for
// character 2). Nothing starts for a character outside 1 to 5.
void startEyeBlink(engine::Sprite* eyes, int character, const char* pattern);

// The last eye frame of a character (21, or 20 for character 2).
[[nodiscard]] int lastEyeFrame(int character);
