#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Larger images are refused before anything is decoded: a crafted header must not make the
// decoder allocate gigabytes or write past a buffer.
inline constexpr std::uint32_t kMaxImageSide = 4096;
inline constexpr std::uint64_t kMaxImageBytes = 64ull * 1024 * 1024;

// True when an image of this pixel size may be decoded (non-empty, within both limits).
[[nodiscard]] bool imageSizeAllowed(std::uint64_t width, std::uint64_t height) noexcept;

// Pixels of a decoded image: RGBA8, straight (not premultiplied) alpha, rows top first, no
// padding. Empty when the image could not be decoded.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    [[nodiscard]] bool empty() const noexcept { return rgba.empty(); }
};

// The one image decoder of every render device: PNG (every colour type and bit depth,
// interlaced, tRNS) on libpng and JPEG (baseline and progressive) on libjpeg. Corrupt, truncated,
// unknown or oversized data gives one log line naming `name` and an empty image, never a crash.
[[nodiscard]] DecodedImage decodeImage(std::span<const unsigned char> bytes,
                                       const std::string& name);
// Reads and decodes a file (at most kMaxImageBytes of it).
[[nodiscard]] DecodedImage decodeImageFile(const std::string& path);

} // namespace engine
