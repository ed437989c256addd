#pragma once

#include <vector>

namespace engine {

// Pixels in memory: RGBA8, straight (not premultiplied) alpha, rows top first, no padding.
// Empty when there is no picture.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    [[nodiscard]] bool empty() const noexcept { return rgba.empty(); }
};

} // namespace engine
