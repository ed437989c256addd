#pragma once

#include <string>

namespace engine {
class DrawList;
}

namespace mendova {

// Writes the frame as a PNG through the software renderer (false, with a log line, on failure).
bool writeScreenshot(const engine::DrawList& list, const std::string& path);

} // namespace mendova
