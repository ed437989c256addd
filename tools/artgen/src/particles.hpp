// The four particle effects, written in the common XML property-list particle format with
// their texture both embedded (base64 of gzip of PNG) and as a PNG file beside them.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct ParticleRow {
    std::string file;    // plist name
    std::string texture; // PNG written beside it
    int textureSize;
};

const std::vector<ParticleRow>& particleTable();

// Writes the plist and its texture PNG into dir; false on failure.
bool writeParticle(const ParticleRow& row, const std::string& dir);

// base64 of gzip of bytes (exposed for the tests of the embedding).
std::string gzipBase64(const std::vector<unsigned char>& bytes);

} // namespace artgen
