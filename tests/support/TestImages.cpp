/*
 * Writes test files into a temporary folder that lives as long as its TempImages object. PNGs are
 * put together by hand, with zlib supplying only the compression and the checksums, and go to disk
 * through file() like other content.
 */
#include "support/TestImages.h"

#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace testing_support {
namespace {

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<unsigned char>(v >> s));
}

// The length counts the data alone, while the CRC covers the four type letters and the data.
void chunk(std::vector<unsigned char>& out, const char* type,
           const std::vector<unsigned char>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

} // namespace

TempImages::TempImages() {
    // The process id separates test programs running at once, and the atomic counter separates
    // folders within one.
    static std::atomic<int> counter{0};
    m_dir = std::filesystem::temp_directory_path() /
            ("mendova-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_dir);
}

TempImages::~TempImages() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void TempImages::png(const std::string& name, int width, int height, unsigned rgba) {
    std::vector<unsigned char> raw;
    for (int y = 0; y < height; ++y) {
        // Each row starts with its filter byte, then red, green, blue and alpha from the top byte
        // down: 0xff0000ff is opaque red.
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x)
            for (int s = 24; s >= 0; s -= 8)
                raw.push_back(static_cast<unsigned char>(rgba >> s));
    }
    // compressBound gives the worst case; compress then sets packedSize to the real length, and
    // the buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    file(name, std::string(png.begin(), png.end()));
}

void TempImages::file(const std::string& name, const std::string& bytes) {
    std::ofstream out(m_dir / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testing_support
