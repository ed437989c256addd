#pragma once

#include "engine/EngineFwd.h"

#include <string>

namespace mendova {

// The overlay folder (if any) first, then the generated asset set, found relative to the
// executable: "resources/" beside it (the build tree links it there) or one level up, or the
// installed share/mendova.
void configureResourcePaths(engine::Runtime& runtime, const std::string& overlay);

} // namespace mendova
