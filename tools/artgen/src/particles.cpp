/*
 * Turns rows of a small table into particle settings and white textures on disk. A row gives
 * writeParticle the plist name, the texture name and the texture size; it paints the texture,
 * saves it as a PNG, writes out the settings that effectKeys returns, then embeds the same picture
 * through gzipBase64. Both name lookups compare whole strings and fall through to the bubble, so
 * the table's spellings, odd ones included, must match those in paintTexture and effectKeys.
 */
#include "particles.hpp"

#include "canvas.hpp"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace artgen {

namespace {

// Everything is painted white, which leaves the tint to the colour keys of the effect.
void paintTexture(cairo_t* cr, const std::string& name, int s) {
    const double c = s / 2.0;
    if (name == "particle_star.png") {
        pathStar(cr, c, c, c - 1, c * 0.45, 5);
        fillOnly(cr, hex(0xFFFFFF));
    } else if (name == "particle_spark.png") {
        glow(cr, c, c, c, hex(0xFFFFFF, 1.0));
        pathStar(cr, c, c, c, c * 0.18, 4);
        fillOnly(cr, hex(0xFFFFFF));
    } else if (name == "particle_drop.png") {
        glow(cr, c, c, c, hex(0xFFFFFF, 1.0));
    } else {
        // Bubble: a ring with a glint.
        pathEllipse(cr, c, c, c - 3, c - 3);
        // The 3 wide stroke is centred on the path: at size 40 the radius is 17, so the ring
        // covers 15.5 to 18.5 and stays inside the picture's half-width of 20.
        strokeOnly(cr, hex(0xFFFFFF, 0.95), 3);
        circle(cr, c - c * 0.35, c - c * 0.35, c * 0.2, hex(0xFFFFFF), 0);
    }
}

using Keys = std::map<std::string, double>;

// Values shared by every effect; each effect overrides what it needs.
Keys baseKeys() {
    // The map sorts by key, so the plist entries come out in alphabetical order whatever the order
    // here. All values are doubles; writeParticle decides which are written as integers.
    return {{"maxParticles", 100},
            {"duration", -1},
            {"emitterType", 0},
            {"particleLifespan", 1},
            {"particleLifespanVariance", 0.2},
            {"angle", 90},
            {"angleVariance", 10},
            {"speed", 100},
            {"speedVariance", 20},
            {"gravityx", 0},
            {"gravityy", 0},
            {"sourcePositionx", 0},
            {"sourcePositiony", 0},
            {"sourcePositionVariancex", 0},
            {"sourcePositionVariancey", 0},
            {"startParticleSize", 32},
            {"startParticleSizeVariance", 8},
            {"finishParticleSize", 16},
            {"finishParticleSizeVariance", 4},
            {"startColorRed", 1},
            {"startColorGreen", 1},
            {"startColorBlue", 1},
            {"startColorAlpha", 1},
            {"startColorVarianceRed", 0},
            {"startColorVarianceGreen", 0},
            {"startColorVarianceBlue", 0},
            {"startColorVarianceAlpha", 0},
            {"finishColorRed", 1},
            {"finishColorGreen", 1},
            {"finishColorBlue", 1},
            {"finishColorAlpha", 0},
            {"finishColorVarianceRed", 0},
            {"finishColorVarianceGreen", 0},
            {"finishColorVarianceBlue", 0},
            {"finishColorVarianceAlpha", 0},
            {"rotationStart", 0},
            {"rotationStartVariance", 0},
            {"rotationEnd", 0},
            {"rotationEndVariance", 0},
            {"radialAcceleration", 0},
            {"radialAccelVariance", 0},
            {"tangentialAcceleration", 0},
            {"tangentialAccelVariance", 0},
            {"maxRadius", 0},
            {"maxRadiusVariance", 0},
            {"minRadius", 0},
            {"rotatePerSecond", 0},
            {"rotatePerSecondVariance", 0},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 771}};
}

// Starts from the full base set, so a key not assigned in a branch keeps its base value and every
// plist has the same keys.
Keys effectKeys(const std::string& file) {
    Keys k = baseKeys();
    if (file == "Stomuch_Level_Complete.plist") {
        // Celebration: a burst of coloured stars and confetti that falls and fades in ~3 s.
        k["maxParticles"] = 160;
        // Emission of 1.2 s plus a mean life of 1.8 s gives the 3 s; the longest-lived particles
        // (1.8 + 0.6) can last until 3.6 s.
        k["duration"] = 1.2;
        k["particleLifespan"] = 1.8;
        k["particleLifespanVariance"] = 0.6;
        k["angle"] = 90;
        // 90 plus or minus 180 covers the full circle.
        k["angleVariance"] = 180;
        k["speed"] = 420;
        k["speedVariance"] = 160;
        k["gravityy"] = -420;
        k["sourcePositionVariancex"] = 60;
        k["sourcePositionVariancey"] = 40;
        k["startParticleSize"] = 44;
        k["startParticleSizeVariance"] = 18;
        k["finishParticleSize"] = 24;
        k["startColorRed"] = 0.8;
        k["startColorGreen"] = 0.6;
        k["startColorBlue"] = 0.5;
        // The variances spread the tint around the start colour: red 0.6 to 1, green 0.2 to 1,
        // blue 0 to 1.
        k["startColorVarianceRed"] = 0.2;
        k["startColorVarianceGreen"] = 0.4;
        k["startColorVarianceBlue"] = 0.5;
        k["finishColorAlpha"] = 0.2;
        k["rotationStartVariance"] = 180;
        k["rotationEnd"] = 360;
        k["rotationEndVariance"] = 180;
    } else if (file == "Cavitiy_Find_Particals.plist") {
        // Short golden sparkle where something was found.
        k["maxParticles"] = 40;
        // With the longest life of 0.9 s the sparkle is over after at most 1.25 s.
        k["duration"] = 0.35;
        k["particleLifespan"] = 0.7;
        k["particleLifespanVariance"] = 0.2;
        k["angleVariance"] = 180;
        k["speed"] = 160;
        k["speedVariance"] = 60;
        k["startParticleSize"] = 36;
        k["startParticleSizeVariance"] = 12;
        k["finishParticleSize"] = 6;
        k["startColorRed"] = 1;
        k["startColorGreen"] = 0.9;
        k["startColorBlue"] = 0.4;
        k["blendFuncDestination"] = 1;
    } else if (file == "Shower_Particle.plist") {
        // Endless spray of drops heading down-left from the nozzle.
        k["maxParticles"] = 120;
        k["duration"] = -1;
        k["particleLifespan"] = 0.6;
        k["particleLifespanVariance"] = 0.15;
        // Angles run counter-clockwise from the right, so 223 to 247 lies between left (180) and
        // down (270).
        k["angle"] = 235;
        k["angleVariance"] = 12;
        k["speed"] = 260;
        k["speedVariance"] = 50;
        k["gravityy"] = -300;
        k["sourcePositionVariancex"] = 8;
        k["sourcePositionVariancey"] = 8;
        k["startParticleSize"] = 18;
        k["startParticleSizeVariance"] = 6;
        k["finishParticleSize"] = 10;
        k["startColorRed"] = 0.55;
        k["startColorGreen"] = 0.8;
        k["startColorBlue"] = 1;
        k["startColorAlpha"] = 0.9;
        k["finishColorRed"] = 0.7;
        k["finishColorGreen"] = 0.9;
        k["finishColorBlue"] = 1;
    } else {
        // Bubbles swirling around the packed tool, then gone.
        k["maxParticles"] = 30;
        k["duration"] = 0.5;
        // Type 1 goes with the radius and rotation keys below: 240 degrees a second over a mean
        // life of 1 s is about two thirds of a turn.
        k["emitterType"] = 1;
        k["particleLifespan"] = 1.0;
        k["particleLifespanVariance"] = 0.3;
        k["angleVariance"] = 180;
        k["maxRadius"] = 70;
        k["maxRadiusVariance"] = 20;
        k["minRadius"] = 5;
        k["rotatePerSecond"] = 240;
        k["rotatePerSecondVariance"] = 60;
        k["startParticleSize"] = 28;
        k["startParticleSizeVariance"] = 10;
        k["finishParticleSize"] = 14;
        k["startColorRed"] = 0.7;
        k["startColorGreen"] = 0.9;
        k["startColorBlue"] = 1;
    }
    return k;
}

// Fixed notation with four decimals, never an exponent: -1 becomes -1.0000.
std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each group of three bytes becomes four characters, and missing bytes count as zero bits and are
// marked with '='. The single byte 0x4D gives the indices 19 and 16, so "TQ=="; empty input gives
// an empty string.
std::string base64(const std::vector<unsigned char>& in) {
    std::string out;
    // Rounds up to whole groups, which is the exact output length: 4 bytes give 6 / 3 * 4 = 8
    // characters.
    out.reserve((in.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < in.size(); i += 3) {
        const unsigned b0 = in[i];
        const unsigned b1 = i + 1 < in.size() ? in[i + 1] : 0u;
        const unsigned b2 = i + 2 < in.size() ? in[i + 2] : 0u;
        const unsigned v = (b0 << 16) | (b1 << 8) | b2;
        out += kB64[(v >> 18) & 63u];
        out += kB64[(v >> 12) & 63u];
        out += i + 1 < in.size() ? kB64[(v >> 6) & 63u] : '=';
        out += i + 2 < in.size() ? kB64[v & 63u] : '=';
    }
    return out;
}
} // namespace

// Returns an empty string on failure only: even empty input yields a gzip header and trailer.
std::string gzipBase64(const std::vector<unsigned char>& bytes) {
    z_stream zs{};
    // windowBits 31 = gzip wrapper; zlib writes a zero time stamp, so the bytes never change.
    if (deflateInit2(&zs, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound needs the initialised stream, and its bound lets a single Z_FINISH call take
    // the whole input.
    std::vector<unsigned char> out(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 64);
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const std::size_t n = zs.total_out;
    // Released before the result is checked, so both outcomes free zlib's state.
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        return {};
    }
    out.resize(n);
    return base64(out);
}

// Built on the first call and kept for the whole run, so references to its rows stay valid.
const std::vector<ParticleRow>& particleTable() {
    static const std::vector<ParticleRow> rows = {
        {"Stomuch_Level_Complete.plist", "particle_star.png", 48},
        {"Cavitiy_Find_Particals.plist", "particle_spark.png", 48},
        {"Shower_Particle.plist", "particle_drop.png", 32},
        {"swim_Particle.plist", "particle_bubble.png", 40},
    };
    return rows;
}

// The directory must already exist. The PNG goes first, so if it fails no plist is written.
bool writeParticle(const ParticleRow& row, const std::string& dir) {
    const Surface s = makeSurface(row.textureSize, row.textureSize);
    {
        // The inner block ends the drawing context before the surface is encoded.
        const Context c = makeContext(s);
        paintTexture(c.get(), row.texture, row.textureSize);
    }
    if (!writePng(s.get(), dir + "/" + row.texture)) {
        return false;
    }
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : effectKeys(row.file)) {
        // Only these four keys are written as integers; whole values of other keys still become
        // reals.
        const bool integral = key == "maxParticles" || key == "emitterType" ||
                              key == "blendFuncSource" || key == "blendFuncDestination";
        if (integral) {
            x << "\t<key>" << key << "</key>\n\t<integer>" << static_cast<long>(value)
              << "</integer>\n";
        } else {
            x << "\t<key>" << key << "</key>\n\t<real>" << number(value) << "</real>\n";
        }
    }
    x << "\t<key>textureFileName</key>\n\t<string>" << row.texture << "</string>\n";
    x << "\t<key>textureImageData</key>\n\t<string>" << gzipBase64(pngBytes(s.get()))
      << "</string>\n";
    x << "</dict>\n</plist>\n";
    // Binary mode keeps line ends as they are, so the bytes do not depend on the platform.
    std::ofstream f(dir + "/" + row.file, std::ios::binary);
    f << x.str();
    // If the file could not be opened, the stream is already in a failed state and this returns
    // false.
    return static_cast<bool>(f);
}

} // namespace artgen
