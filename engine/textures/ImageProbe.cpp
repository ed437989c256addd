/*
 * Finds the pixel size of a PNG or JPEG from its headers alone. The PNG reading takes two fixed
 * fields, while the JPEG one walks from marker to marker until it meets a frame header. The JPEG
 * reading runs only when the PNG one gives nothing, and data that fits neither yields no size and
 * no log line.
 */
#include "engine/textures/ImageProbe.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// Callers check the bounds. Bytes 00 00 01 00 give 256.
std::uint32_t be32(std::span<const unsigned char> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

std::uint32_t be16(std::span<const unsigned char> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 8) | std::uint32_t{b[at + 1]};
}

std::optional<Size> probePng(std::span<const unsigned char> b) {
    constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                         '\r', '\n', 0x1A, '\n'};
    if (b.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), b.begin()))
        return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return std::nullopt;
    const std::uint32_t w = be32(b, 16), h = be32(b, 20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535)
        return std::nullopt;
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

std::optional<Size> probeJpeg(std::span<const unsigned char> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF)
            return std::nullopt;
        const unsigned char marker = b[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        const std::size_t length = be16(b, i + 2);
        // C4, C8 and CC lie in the frame range but mark other segments, so their bytes must not be
        // read as a size.
        const bool isFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            // Marker, length and precision take five bytes, then height comes before width, two
            // bytes each: nine in all.
            if (i + 9 > b.size())
                return std::nullopt;
            const std::uint32_t h = be16(b, i + 5), w = be16(b, i + 7);
            if (w == 0 || h == 0)
                return std::nullopt;
            return Size{static_cast<float>(w), static_cast<float>(h)};
        }
        if (length < 2)
            return std::nullopt;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        i += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<Size> probeImageSize(std::span<const unsigned char> bytes) {
    if (auto s = probePng(bytes))
        return s;
    return probeJpeg(bytes);
}

std::optional<Size> probeImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // PNG keeps its size in the first 24 bytes; JPEG frame headers may follow large metadata.
    std::vector<unsigned char> head(64 * 1024);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A shorter file is fine: only the bytes read are probed.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return probeImageSize(head);
}

} // namespace engine
