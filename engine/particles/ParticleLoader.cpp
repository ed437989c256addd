/*
 * Turns the text of an XML property list into a ParticleDescription, or into one error message.
 * loadParticleFile() reads the whole file and hands it to parseParticleDescription(), which walks
 * the dict's keys and values in pairs and stores the numbers through the tables below, on top of
 * the struct's defaults. Embedded image text is only remembered during that walk; afterwards it
 * goes through decodeBase64() and, if its header says so, inflateGzipOrZlib(). An unusable number
 * leaves the default in place, whereas a broken image fails the whole load.
 */
#include "engine/particles/ParticleLoader.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>

namespace engine {
namespace {

using D = ParticleDescription;

// Every numeric key the format defines that maps onto one float of the description.
struct FloatKey {
    std::string_view key;
    // A function rather than a pointer to member, since such a pointer cannot reach a nested float
    // such as gravity.x or startColor.r.
    float& (*field)(D&);
};

// Searched linearly for an exact, case-sensitive match. The radial and tangential variances are
// listed under two spellings that lead to the same field, so if a file has both, the later one in
// the file wins.
constexpr std::array kFloatKeys = {
    FloatKey{"duration", [](D& d) -> float& { return d.duration; }},
    FloatKey{"particleLifespan", [](D& d) -> float& { return d.lifespan; }},
    FloatKey{"particleLifespanVariance", [](D& d) -> float& { return d.lifespanVariance; }},
    FloatKey{"angle", [](D& d) -> float& { return d.angle; }},
    FloatKey{"angleVariance", [](D& d) -> float& { return d.angleVariance; }},
    FloatKey{"speed", [](D& d) -> float& { return d.speed; }},
    FloatKey{"speedVariance", [](D& d) -> float& { return d.speedVariance; }},
    FloatKey{"gravityx", [](D& d) -> float& { return d.gravity.x; }},
    FloatKey{"gravityy", [](D& d) -> float& { return d.gravity.y; }},
    FloatKey{"sourcePositionVariancex", [](D& d) -> float& { return d.positionVariance.x; }},
    FloatKey{"sourcePositionVariancey", [](D& d) -> float& { return d.positionVariance.y; }},
    FloatKey{"startParticleSize", [](D& d) -> float& { return d.startSize; }},
    FloatKey{"startParticleSizeVariance", [](D& d) -> float& { return d.startSizeVariance; }},
    FloatKey{"finishParticleSize", [](D& d) -> float& { return d.finishSize; }},
    FloatKey{"finishParticleSizeVariance", [](D& d) -> float& { return d.finishSizeVariance; }},
    FloatKey{"startColorRed", [](D& d) -> float& { return d.startColor.r; }},
    FloatKey{"startColorGreen", [](D& d) -> float& { return d.startColor.g; }},
    FloatKey{"startColorBlue", [](D& d) -> float& { return d.startColor.b; }},
    FloatKey{"startColorAlpha", [](D& d) -> float& { return d.startColor.a; }},
    FloatKey{"startColorVarianceRed", [](D& d) -> float& { return d.startColorVariance.r; }},
    FloatKey{"startColorVarianceGreen", [](D& d) -> float& { return d.startColorVariance.g; }},
    FloatKey{"startColorVarianceBlue", [](D& d) -> float& { return d.startColorVariance.b; }},
    FloatKey{"startColorVarianceAlpha", [](D& d) -> float& { return d.startColorVariance.a; }},
    FloatKey{"finishColorRed", [](D& d) -> float& { return d.finishColor.r; }},
    FloatKey{"finishColorGreen", [](D& d) -> float& { return d.finishColor.g; }},
    FloatKey{"finishColorBlue", [](D& d) -> float& { return d.finishColor.b; }},
    FloatKey{"finishColorAlpha", [](D& d) -> float& { return d.finishColor.a; }},
    FloatKey{"finishColorVarianceRed", [](D& d) -> float& { return d.finishColorVariance.r; }},
    FloatKey{"finishColorVarianceGreen", [](D& d) -> float& { return d.finishColorVariance.g; }},
    FloatKey{"finishColorVarianceBlue", [](D& d) -> float& { return d.finishColorVariance.b; }},
    FloatKey{"finishColorVarianceAlpha", [](D& d) -> float& { return d.finishColorVariance.a; }},
    FloatKey{"rotationStart", [](D& d) -> float& { return d.rotationStart; }},
    FloatKey{"rotationStartVariance", [](D& d) -> float& { return d.rotationStartVariance; }},
    FloatKey{"rotationEnd", [](D& d) -> float& { return d.rotationEnd; }},
    FloatKey{"rotationEndVariance", [](D& d) -> float& { return d.rotationEndVariance; }},
    FloatKey{"radialAcceleration", [](D& d) -> float& { return d.radialAcceleration; }},
    FloatKey{"radialAccelVariance", [](D& d) -> float& { return d.radialAccelerationVariance; }},
    FloatKey{"radialAccelerationVariance",
             [](D& d) -> float& { return d.radialAccelerationVariance; }},
    FloatKey{"tangentialAcceleration", [](D& d) -> float& { return d.tangentialAcceleration; }},
    FloatKey{"tangentialAccelVariance",
             [](D& d) -> float& { return d.tangentialAccelerationVariance; }},
    FloatKey{"tangentialAccelerationVariance",
             [](D& d) -> float& { return d.tangentialAccelerationVariance; }},
    FloatKey{"maxRadius", [](D& d) -> float& { return d.maxRadius; }},
    FloatKey{"maxRadiusVariance", [](D& d) -> float& { return d.maxRadiusVariance; }},
    FloatKey{"minRadius", [](D& d) -> float& { return d.minRadius; }},
    FloatKey{"minRadiusVariance", [](D& d) -> float& { return d.minRadiusVariance; }},
    FloatKey{"rotatePerSecond", [](D& d) -> float& { return d.rotatePerSecond; }},
    FloatKey{"rotatePerSecondVariance", [](D& d) -> float& { return d.rotatePerSecondVariance; }},
};

struct IntKey {
    std::string_view key;
    int D::*field;
    int min, max;
};

constexpr std::array kIntKeys = {
    IntKey{"maxParticles", &D::maxParticles, 0, D::kParticleLimit},
    IntKey{"blendFuncSource", &D::blendSource, 0, INT_MAX},
    IntKey{"blendFuncDestination", &D::blendDestination, 0, INT_MAX},
};

// A fixed ASCII set, independent of the locale and fine with negative char values, unlike
// std::isspace, whose argument must fit an unsigned char or be EOF.
constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Returns a view into the same characters, so it is valid only as long as the caller's text;
// all-blank input gives an empty view.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A finite decimal number, surrounding whitespace and a leading '+' allowed.
std::optional<double> parseNumber(std::string_view text) {
    text = trim(text);
    // std::from_chars does not accept a leading '+', so it is dropped here: "+1.5" reads as 1.5.
    // "+-3" keeps its plus and is therefore refused instead of turning into -3.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12px" fails, as does empty text. The finiteness test is
    // needed because from_chars also reads "inf" and "nan".
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Booleans are handled first because their value is the tag itself, not its text. A tag outside
// these five gives nothing, and the caller then keeps what the field already holds.
std::optional<double> numberOf(const pugi::xml_node& value) {
    const std::string_view tag = value.name();
    if (tag == "true")
        return 1.0;
    if (tag == "false")
        return 0.0;
    if (tag == "real" || tag == "integer" || tag == "string")
        return parseNumber(value.child_value());
    return std::nullopt;
}

std::optional<std::string_view> textOf(const pugi::xml_node& value) {
    const std::string_view tag = value.name();
    if (tag == "string" || tag == "data")
        return std::string_view(value.child_value());
    return std::nullopt;
}

// Steps over text and comments between elements; gives a null node when no element follows.
pugi::xml_node nextElement(pugi::xml_node node) {
    do
        node = node.next_sibling();
    while (node && node.type() != pugi::node_element);
    return node;
}

bool startsWith(std::span<const unsigned char> bytes, std::initializer_list<unsigned char> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Neither image signature can be taken for compressed data: PNG starts with 0x89 and JPEG with
// 0xff, and neither has a low nibble of 8. The common zlib header 0x78 0x9c passes: its nibble is
// 8, and 0x789c is 30876, which is 31 * 996.
bool looksCompressed(std::span<const unsigned char> b) {
    if (startsWith(b, {0x1f, 0x8b}))
        return true; // gzip
    // zlib: deflate method and a header checksum that is a multiple of 31
    return b.size() >= 2 && (b[0] & 0x0f) == 8 && ((b[0] << 8) | b[1]) % 31 == 0;
}

bool looksLikeImage(std::span<const unsigned char> b) {
    return startsWith(b, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}) ||
           startsWith(b, {0xff, 0xd8, 0xff});
}

ParticleLoadResult failure(const std::string& name, const std::string& what) {
    return {std::nullopt, "particle file \"" + name + "\": " + what};
}

} // namespace

// Gathers four characters of 6 bits into a 24-bit group and writes it out as three bytes, less one
// for each '='. "TQ==" gives 19 and 16, then two zero fillers, so the group is 0x4D0000 and only
// its top byte, 'M', is kept.
std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text) {
    constexpr auto kTable = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        constexpr std::string_view alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (std::size_t i = 0; i < alphabet.size(); ++i)
            t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
        return t;
    }();

    std::vector<unsigned char> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int filled = 0;  // characters in the current group
    int padding = 0; // '=' seen; only data-free padding may follow
    for (const char c : text) {
        if (isSpace(c))
            continue;
        if (c == '=') {
            // A group needs two data characters to hold one byte, so '=' may take only the third
            // and fourth place.
            if (filled < 2 || ++padding > 2)
                return std::nullopt;
            group <<= 6;
            ++filled;
        } else {
            const signed char v = kTable[static_cast<unsigned char>(c)];
            // Besides characters outside the alphabet, this refuses data after padding, as in
            // "QQ=A".
            if (v < 0 || padding > 0)
                return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(v);
            ++filled;
        }
        if (filled == 4) {
            const unsigned char bytes[3] = {static_cast<unsigned char>(group >> 16),
                                            static_cast<unsigned char>(group >> 8),
                                            static_cast<unsigned char>(group)};
            out.insert(out.end(), bytes, bytes + 3 - padding);
            group = 0;
            filled = 0;
            if (padding > 0)
                padding = 3; // the stream has ended: anything after is an error
        }
    }
    if (filled != 0)
        return std::nullopt; // cut short inside a group
    return out;
}

// Grows the output one 64 KiB chunk at a time, because the inflated size is not known beforehand,
// and succeeds only when zlib reports the end of the stream; one that stops early yields nothing
// rather than partial data.
std::optional<std::vector<unsigned char>> inflateGzipOrZlib(std::span<const unsigned char> bytes) {
    constexpr std::size_t kChunk = 64 * 1024;
    constexpr std::size_t kMaxOutput = 64 * 1024 * 1024;
    // avail_in is a uInt, so the cast below would cut the length of a larger input.
    if (bytes.empty() || bytes.size() > UINT_MAX)
        return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) // +32: detect gzip or zlib from the header
        return std::nullopt;
    // Releases zlib's state on each return below. It is declared after inflateInit2() has
    // succeeded because only then is there something to release.
    struct End {
        z_stream* s;
        ~End() { inflateEnd(s); }
    } end{&stream};
    // zlib never writes through next_in; its declaration just predates const.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::vector<unsigned char> out;
    for (;;) {
        // Checked before each new chunk, so a small input that expands enormously stops after 1024
        // full chunks instead of using up memory.
        if (out.size() >= kMaxOutput)
            return std::nullopt;
        const std::size_t used = out.size();
        out.resize(used + kChunk);
        // resize() may have moved the buffer, so the output pointer is set anew each round;
        // next_in and avail_in are advanced by zlib and carry over.
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(kChunk);
        const int rc = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + (kChunk - stream.avail_out));
        if (rc == Z_STREAM_END)
            return out;
        if (rc != Z_OK) // includes Z_BUF_ERROR: the input ended before the stream did
            return std::nullopt;
    }
}

// Finds the dict, reads its pairs, then decodes the image. `doc` has to live through all of this,
// since imageData is a view into its memory, not a copy.
ParticleLoadResult parseParticleDescription(std::string_view xml, const std::string& name) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        return failure(name, std::string("is not well-formed XML (") + parsed.description() +
                                 " at offset " + std::to_string(parsed.offset) + ")");
    const pugi::xml_node root = doc.document_element();
    pugi::xml_node dict;
    if (std::string_view(root.name()) == "plist") {
        dict = root.first_child();
        while (dict && dict.type() != pugi::node_element)
            dict = dict.next_sibling();
    } else {
        dict = root; // a bare <dict> is accepted too
    }
    if (!dict || std::string_view(dict.name()) != "dict") {
        if (dict)
            return failure(name,
                           std::string("the <plist> holds <") + dict.name() + ">, not a <dict>");
        return failure(name, std::string("the root is <") + root.name() +
                                 ">, not a <plist> holding a <dict>");
    }

    D d;
    d.name = name;
    std::string_view imageData;
    // A repeated key overwrites the earlier value, so the last usable one wins.
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "key")
            continue; // stray values and text are skipped
        const std::string_view key = trim(node.child_value());
        const pugi::xml_node value = nextElement(node);
        if (!value)
            break;
        // Moves the loop past the value, so the next round starts behind the pair.
        node = value;
        if (key == "textureFileName") {
            if (const auto text = textOf(value))
                d.textureFileName = std::string(trim(*text));
            continue;
        }
        if (key == "textureImageData") {
            if (const auto text = textOf(value))
                imageData = *text;
            continue;
        }
        const std::optional<double> number = numberOf(value);
        if (!number)
            continue; // not a number this key can use: the default stays
        if (key == "emitterType") {
            // Only a number that rounds to 1 selects radius mode; 0, 2 or any other number means
            // gravity.
            d.emitterMode = std::round(*number) == 1.0 ? EmitterMode::Radius : EmitterMode::Gravity;
            continue;
        }
        if (const auto it = std::find_if(kFloatKeys.begin(), kFloatKeys.end(),
                                         [key](const FloatKey& k) { return k.key == key; });
            it != kFloatKeys.end()) {
            it->field(d) = static_cast<float>(*number);
            continue;
        }
        if (const auto it = std::find_if(kIntKeys.begin(), kIntKeys.end(),
                                         [key](const IntKey& k) { return k.key == key; });
            it != kIntKeys.end()) {
            // Clamping happens while the value is still a double, since converting one outside
            // int's range is undefined. For maxParticles, 2.5 is stored as 3 and 20000 as 10000.
            const double clamped = std::clamp(std::round(*number), static_cast<double>(it->min),
                                              static_cast<double>(it->max));
            d.*(it->field) = static_cast<int>(clamped);
        }
    }

    // A blank element counts as no embedded image, not as an error.
    if (!trim(imageData).empty()) {
        std::optional<std::vector<unsigned char>> bytes = decodeBase64(imageData);
        if (!bytes)
            return failure(name, "textureImageData is not valid base64 (a bad character, or cut "
                                 "short)");
        // The header alone decides. Data that passes for compressed must inflate; other data has
        // to carry an image signature itself.
        if (looksCompressed(*bytes)) {
            bytes = inflateGzipOrZlib(*bytes);
            if (!bytes)
                return failure(name, "textureImageData does not inflate (bad or truncated "
                                     "gzip/zlib data)");
        } else if (!looksLikeImage(*bytes)) {
            return failure(name, "textureImageData is neither gzip/zlib data nor a PNG/JPEG image");
        }
        d.textureImage = std::move(*bytes);
    }
    return {std::move(d), {}};
}

ParticleLoadResult loadParticleFile(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // -1 stands for a failed open as well as a failed tellg(), so one test covers both.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0)
        return failure(name, "cannot be read at " + path);
    std::string text(static_cast<std::size_t>(size), '\0');
    // The stream was opened at its end so that tellg() gives the size; it must go back before
    // reading.
    in.seekg(0);
    if (!in.read(text.data(), size))
        return failure(name, "cannot be read at " + path);
    return parseParticleDescription(text, name);
}

} // namespace engine
