#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace mendova {

// The overlay folder (if any) first, then the generated asset set: next to the executable
// ("resources/" beside it or one level up), else the build tree's set.
void configureResourcePaths(engine::Runtime& runtime, const std::string& overlay);

} // namespace mendova
