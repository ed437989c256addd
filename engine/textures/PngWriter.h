#pragma once

#include <span>
#include <string>

namespace engine {

// Writes RGBA8 pixels (straight alpha, rows top first, `stride` bytes apart) as a PNG file;
// false (logged) on failure.
[[nodiscard]] bool writeRgbaPng(const std::string& path, int width, int height, int stride,
                                std::span<const unsigned char> rgba);

} // namespace engine
