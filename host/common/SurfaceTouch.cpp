/*
 * Limits each axis on its own to 0 through the extent, both ends included; lists keep their order
 * and length.
 */
#include "SurfaceTouch.h"

#include <algorithm>
#include <cmath>

namespace mendova {
namespace {

float clampAxis(float v, float extent) noexcept {
    // Comparisons with NaN are false, so std::clamp would return it unchanged.
    if (std::isnan(v))
        return 0.0f;
    // std::clamp needs low <= high; an extent of -5 becomes 0, so the result is 0.
    return std::clamp(v, 0.0f, std::max(extent, 0.0f));
}

} // namespace

engine::Vec2 clampToSurface(engine::Vec2 pixel, engine::Size surface) noexcept {
    return {clampAxis(pixel.x, surface.width), clampAxis(pixel.y, surface.height)};
}

std::vector<engine::Vec2> clampToSurface(const std::vector<engine::Vec2>& pixels,
                                         engine::Size surface) {
    std::vector<engine::Vec2> clamped;
    clamped.reserve(pixels.size());
    for (engine::Vec2 p : pixels)
        clamped.push_back(clampToSurface(p, surface));
    return clamped;
}

} // namespace mendova
