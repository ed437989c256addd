#pragma once

#include "engine/textures/RgbaImage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Larger images are refused before anything is decoded: a crafted header must not make the
// decoder allocate gigabytes or write past a buffer.
inline constexpr std::uint32_t kMaxImageSide = 4096;
inline constexpr std::uint64_t kMaxImageBytes = 64ull * 1024 * 1024;

// True when an image of this pixel size may be decoded (non-empty, within both limits).
[[nodiscard]] bool imageSizeAllowed(std::uint64_t width, std::uint64_t height) noexcept;

// A decoded image; empty when it could not be decoded.
using DecodedImage = RgbaImage;

// The one image decoder of every render device: PNG (every colour type and bit depth,
// interlaced, tRNS) on libpng and JPEG (baseline and progressive) on libjpeg. Corrupt, truncated,
// unknown or oversized data gives one log line naming `name` and an empty image, never a crash.
[[nodiscard]] DecodedImage decodeImage(std::span<const unsigned char> bytes,
                                       const std::string& name);
// Reads and decodes a file (at most kMaxImageBytes of it).
[[nodiscard]] DecodedImage decodeImageFile(const std::string& path);

} // namespace engine
