/*
 * Supplies the SDL tests with their surroundings: driver settings, scoped environment variables,
 * temporary folders, and small image and sound files. The two classes undo their effects in their
 * destructors, while the free functions leave files or variables behind. Pairing writePng or
 * writeWav with a TempDir therefore cleans up the files too.
 */
#include "SdlTestSupport.h"

#include "engine/platform/sdl/SdlHandles.h"

#include <SDL_image.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace sdl_test {

void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name))
        m_old = old;
    setenv(name, value, 1);
}

ScopedEnv::~ScopedEnv() {
    // A variable that was unset is removed again, which differs from leaving it empty.
    if (m_old)
        setenv(m_name.c_str(), m_old->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates parallel test processes, and the counter separates folders within
    // one process.
    m_dir = std::filesystem::temp_directory_path() /
            ("mendova-sdl-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_dir);
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void writePng(const std::string& path, int width, int height, engine::Color4B left,
              engine::Color4B right) {
    const engine::sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    const auto fill = [&](int x, int w, engine::Color4B c) {
        const SDL_Rect rect{x, 0, w, height};
        SDL_FillRect(surface.get(), &rect, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    };
    fill(0, width / 2, left);
    // The right half takes the odd column: width 5 gives 2 left and 3 right.
    fill(width / 2, width - width / 2, right);
    IMG_SavePNG(surface.get(), path.c_str());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeWav(const std::string& path, int milliseconds) {
    constexpr std::uint32_t kRate = 22050;
    const auto samples =
        static_cast<std::uint32_t>(kRate * static_cast<std::uint32_t>(milliseconds) / 1000);
    std::vector<unsigned char> out;
    // Writes the low byte first, as WAV requires: put(0x2000, 2) appends 00 20.
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    const auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36. For 100 ms, 2205 samples give 4410 data bytes and 4446 here.
    put(36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(samples * 2, 4);
    // The sign flips every 25 samples, so a period is 50 samples, or 441 Hz at this rate.
    for (std::uint32_t i = 0; i < samples; ++i)
        put((i / 25) % 2 ? 0x2000u : 0xE000u, 2); // a quiet square wave
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

} // namespace sdl_test
