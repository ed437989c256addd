#pragma once

#include "engine/math/Geometry.h"
#include "engine/textures/RgbaImage.h"

#include <string>

namespace engine {

// Measures text for labels (design points) and, for devices that draw, rasterises it.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    [[nodiscard]] virtual Size measure(const std::string& text, const std::string& fontName,
                                       float fontSize) = 0;
    // The text in white, coverage in alpha, just large enough for it (one pixel per point);
    // empty for empty text or when no font can draw it. Devices tint it through vertex colour.
    [[nodiscard]] virtual RgbaImage rasterize(const std::string& /*text*/,
                                              const std::string& /*fontName*/, float /*fontSize*/) {
        return {};
    }
};

} // namespace engine
