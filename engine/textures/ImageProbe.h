#pragma once

#include "engine/math/Geometry.h"

#include <optional>
#include <span>
#include <string>

namespace engine {

// Reads the pixel size from PNG or JPEG data without decoding the pixels. Nothing for data
// that is neither (or is cut short).
[[nodiscard]] std::optional<Size> probeImageSize(std::span<const unsigned char> bytes);
[[nodiscard]] std::optional<Size> probeImageFile(const std::string& path);

} // namespace engine
