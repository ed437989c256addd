#pragma once

#include "engine/math/Geometry.h"

#include <string>

namespace engine {

// Measures text for labels (design points). The desktop backend also rasterises it.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    [[nodiscard]] virtual Size measure(const std::string& text, const std::string& fontName,
                                       float fontSize) = 0;
};

} // namespace engine
