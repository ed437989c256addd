#pragma once

#include "engine/particles/ParticleDescription.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The outcome of reading a particle file: a description, or a one-line message naming the file
// and what is wrong with it.
struct ParticleLoadResult {
    std::optional<ParticleDescription> description;
    std::string error; // empty on success

    [[nodiscard]] bool ok() const noexcept { return description.has_value(); }
};

// Reads the common XML property-list particle format: <plist><dict> of <key> / value pairs.
// Lenient like the files common particle editors write: keys in any order, numbers as <real>,
// <integer>, <string> or <true/>/<false/>, unknown keys and unreadable values skipped (the
// default stays). textureImageData is base64 (whitespace allowed) of a gzip- or
// zlib-compressed, or plain, PNG/JPEG image. Errors: text that is not XML, a root that is not
// a dict, bad base64, a compressed payload that does not inflate. `name` labels the messages
// and becomes description->name. Never throws.
[[nodiscard]] ParticleLoadResult parseParticleDescription(std::string_view xml,
                                                          const std::string& name);
// The same for the file at `path`.
[[nodiscard]] ParticleLoadResult loadParticleFile(const std::string& path, const std::string& name);

// Helpers of the embedded texture, exposed for tests. Both return nothing on bad input.
// Base64 with ASCII whitespace ignored; the length must be whole 4-character groups.
[[nodiscard]] std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text);
// Inflates a gzip or zlib stream (detected from its header); at most 64 MiB of output.
[[nodiscard]] std::optional<std::vector<unsigned char>>
inflateGzipOrZlib(std::span<const unsigned char> bytes);

} // namespace engine
