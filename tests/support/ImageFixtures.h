#pragma once

#include <cstdint>
#include <vector>

namespace testing_support {

// Small encoded images made in memory with libpng and libjpeg, for decoder tests.
struct PngSpec {
    int width = 4;
    int height = 3;
    int colorType = 6; // PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    bool transparentIndexZero = false; // palette: a tRNS chunk makes index 0 transparent
};
// Every pixel is the same: mid grey (0x80 per channel, 0x8080 at 16 bits), opaque, except that a
// palette with transparentIndexZero gives transparent pixels.
[[nodiscard]] std::vector<unsigned char> encodePng(const PngSpec& spec);
// A solid mid-grey JPEG.
[[nodiscard]] std::vector<unsigned char> encodeJpeg(int width, int height, bool progressive);

// Rewrites the size in a PNG's IHDR (fixing its CRC) or a JPEG's frame header.
void setPngSize(std::vector<unsigned char>& png, std::uint32_t width, std::uint32_t height);
void setJpegSize(std::vector<unsigned char>& jpeg, std::uint16_t width, std::uint16_t height);

} // namespace testing_support
