#pragma once

#include "engine/EngineFwd.h"

// The twelve treatments the lobby draws from, by the draw r = random % 12.
inline constexpr int kTreatmentCount = 12;

// A new treatment layer for draw r (0 to 11); null if its creation failed.
[[nodiscard]] engine::Node* createTreatment(int r);
// The class name of the treatment drawn for r.
[[nodiscard]] const char* treatmentName(int r);
