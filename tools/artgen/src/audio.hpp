// Synthesised sounds and their encoders (MP3 through LAME, OGG through libvorbis).
#pragma once

#include <string>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 44100;

struct SoundRow {
    std::string requested; // the name the game asks for
    std::string file;      // the file written (".m4a" requests become ".ogg")
    std::vector<float> (*synth)();
};

const std::vector<SoundRow>& soundTable();

// Encode mono samples in -1..1; returns false on encoder failure.
bool writeMp3(const std::vector<float>& samples, const std::string& path);
bool writeOgg(const std::vector<float>& samples, const std::string& path);

} // namespace artgen
