#pragma once

#include "engine/math/Geometry.h"

#include <filesystem>
#include <optional>
#include <string>

namespace sdl_test {

// Points SDL at its dummy video and audio drivers (before any SDL_Init), so the tests need no
// display and no sound card.
void useDummyDrivers();
// The same as a member, for fixtures whose later members start SDL subsystems.
struct DummyDrivers {
    DummyDrivers() { useDummyDrivers(); }
};

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// A temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] std::string path(const std::string& name) const {
        return (m_dir / name).string();
    }
    [[nodiscard]] std::string dir() const { return m_dir.string(); }

private:
    std::filesystem::path m_dir;
};

// A PNG whose left half is `left` and right half is `right`.
void writePng(const std::string& path, int width, int height, engine::Color4B left,
              engine::Color4B right);
inline void writePng(const std::string& path, int width, int height, engine::Color4B colour) {
    writePng(path, width, height, colour, colour);
}
// The bytes of such a PNG file.
[[nodiscard]] std::string readFile(const std::string& path);
// A mono 16-bit WAV tone of `milliseconds`.
void writeWav(const std::string& path, int milliseconds);

} // namespace sdl_test
