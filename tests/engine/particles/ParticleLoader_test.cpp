/*
 * Checks how particle effect files become descriptions, from number forms and defaults to embedded
 * textures and broken input. Small helpers wrap XML, compress bytes and encode them as base64, so
 * a test can build a document in memory and compare the parsed result with what went in. Other
 * tests read sample files from the data directory. The broken files go through
 * ParticleSystem::create, which must answer with null and a log line.
 */
#include "support/EngineFixture.h"
#include "support/TestImages.h"

#include "engine/nodes/Layer.h"
#include "engine/particles/ParticleLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/textures/ImageProbe.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

using namespace engine;
using testing_support::approx;

namespace {

const std::string kDataDir = std::string(MENDOVA_TEST_DATA_DIR) + "/particles";

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

ParticleDescription parsed(const std::string& xml) {
    ParticleLoadResult r = parseParticleDescription(xml, "inline.plist");
    // An assertion that returns at once cannot be used in a function with a result, so a failed
    // parse is recorded and a default description lets the caller's comparisons go on.
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? *r.description : ParticleDescription{};
}

ParticleDescription loaded(const std::string& file) {
    // The first argument is the path to read, the second the short name that ends up in the
    // description's name field.
    ParticleLoadResult r = loadParticleFile(kDataDir + "/" + file, file);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? *r.description : ParticleDescription{};
}

std::string base64(const std::vector<unsigned char>& bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        // Three bytes fill 24 bits, with zeros for absent ones; n bytes give n + 1 digits and the
        // rest is padding. For the two bytes of "hi", v is 0x686900 and the digits are 26, 6 and
        // 36, so the group is aGk=.
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? bytes[i + k] : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
        // Nineteen groups make 76 characters and the newline brings the size to 77, so the
        // remainder comes back to 76 at the end of each full line.
        if (out.size() % 77 == 76)
            out += '\n'; // wrapped like editor exports
    }
    return out;
}

// windowBits 31 writes gzip, 15 zlib.
std::vector<unsigned char> deflateWith(const std::vector<unsigned char>& in, int windowBits) {
    z_stream s{};
    EXPECT_EQ(deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY),
              Z_OK);
    // deflateBound gives the worst-case size for this stream's settings, so it has to follow
    // deflateInit2; with that much room a single call with Z_FINISH can complete the stream.
    std::vector<unsigned char> out(deflateBound(&s, static_cast<uLong>(in.size())));
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    // Drops the unused tail, whose zero bytes would otherwise be encoded as part of the payload.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The iterators do not convert to unsigned char, so the braces choose the range constructor
    // rather than a two-element list.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ParticleLoaderTest : public testing_support::EngineTest {};

TEST_F(ParticleLoaderTest, ReadsAGravityEffect) {
    const ParticleDescription d = loaded("gravity.plist");
    EXPECT_EQ(d.name, "gravity.plist");
    EXPECT_EQ(d.emitterMode, EmitterMode::Gravity);
    EXPECT_EQ(d.maxParticles, 30);
    EXPECT_FLOAT_EQ(d.duration, 1.5f);
    EXPECT_FLOAT_EQ(d.lifespan, 0.5f);
    EXPECT_FLOAT_EQ(d.lifespanVariance, 0.1f);
    EXPECT_FLOAT_EQ(d.angle, 45.0f);
    EXPECT_FLOAT_EQ(d.speed, 200.0f);
    EXPECT_EQ(d.gravity, (Vec2{5, -300}));
    EXPECT_FLOAT_EQ(d.radialAcceleration, -10.0f);
    EXPECT_FLOAT_EQ(d.tangentialAcceleration, 15.0f);
    EXPECT_FLOAT_EQ(d.finishSize, ParticleDescription::kSameAsStartSize);
    EXPECT_FLOAT_EQ(d.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(d.finishColor.a, 0.0f);
    EXPECT_FALSE(d.isAdditive());
    EXPECT_EQ(d.textureFileName, "spark.png");
    EXPECT_TRUE(d.textureImage.empty());
}

TEST_F(ParticleLoaderTest, ReadsARadiusEffect) {
    const ParticleDescription d = loaded("radius.plist");
    EXPECT_EQ(d.emitterMode, EmitterMode::Radius);
    EXPECT_EQ(d.maxParticles, 12);
    EXPECT_TRUE(d.emitsForever()); // no duration key
    EXPECT_FLOAT_EQ(d.maxRadius, 120.0f);
    EXPECT_FLOAT_EQ(d.maxRadiusVariance, 8.0f);
    EXPECT_FLOAT_EQ(d.minRadius, 10.0f);
    EXPECT_FLOAT_EQ(d.minRadiusVariance, 2.0f);
    EXPECT_FLOAT_EQ(d.rotatePerSecond, 180.0f);
    EXPECT_FLOAT_EQ(d.rotatePerSecondVariance, 20.0f);
    EXPECT_FLOAT_EQ(d.finishSize, 2.0f);
}

TEST_F(ParticleLoaderTest, ReadsAParticleEditorExport) {
    const ParticleDescription d = loaded("designer_export.plist");
    EXPECT_EQ(d.emitterMode, EmitterMode::Gravity); // <real>0.0</real>
    EXPECT_EQ(d.maxParticles, 64);                  // <real>64</real>
    EXPECT_TRUE(d.emitsForever());
    EXPECT_TRUE(d.isAdditive()); // 770 / 1
    EXPECT_EQ(d.blendSource, 770);
    EXPECT_EQ(d.gravity, (Vec2{0, -120}));
    EXPECT_EQ(d.positionVariance, (Vec2{10, 5}));
    EXPECT_FLOAT_EQ(d.rotationEnd, 180.0f);
    // Line-wrapped base64 of a gzip-compressed 6 x 4 PNG.
    const auto size = probeImageSize(d.textureImage);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, (Size{6, 4}));
}

struct NumberCase {
    const char* value;
    float expected;
};

class ParticleNumberTest : public ParticleLoaderTest,
                           public ::testing::WithParamInterface<NumberCase> {};

// Each case is a whole XML element, not just its text, since the tag decides too: true and false
// count as 1 and 0. Blanks around a number in a string are accepted. Text that is no number, nan
// and a nested dict fall back to the default speed of 0.
TEST_P(ParticleNumberTest, AcceptsEveryNumberFormAndKeepsTheDefaultOtherwise) {
    const NumberCase c = GetParam();
    const ParticleDescription d = parsed(plist(std::string("<key>speed</key>") + c.value));
    EXPECT_FLOAT_EQ(d.speed, c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Particles, ParticleNumberTest,
    ::testing::Values(NumberCase{"<real>2.5</real>", 2.5f},
                      NumberCase{"<integer>3</integer>", 3.0f},
                      NumberCase{"<string> 4.5 </string>", 4.5f},
                      NumberCase{"<real>+1e2</real>", 100.0f}, NumberCase{"<real>-7</real>", -7.0f},
                      NumberCase{"<true/>", 1.0f}, NumberCase{"<false/>", 0.0f},
                      NumberCase{"<string>fast</string>", 0.0f},
                      NumberCase{"<real>nan</real>", 0.0f}, NumberCase{"<dict/>", 0.0f}));

TEST_F(ParticleLoaderTest, MissingKeysDefaultAndUnknownKeysAreIgnored) {
    // The real after the empty array has no key and the final key has no value; neither may
    // disturb the defaults or make the parse fail.
    const ParticleDescription d =
        parsed(plist("<key>configName</key><string>x</string><key>whatever</key><array/>"
                     "<real>9</real><key>angle</key>"));
    const ParticleDescription defaults;
    EXPECT_EQ(d.maxParticles, defaults.maxParticles);
    EXPECT_FLOAT_EQ(d.angle, defaults.angle); // a key without a value
    EXPECT_FLOAT_EQ(d.lifespan, defaults.lifespan);
    EXPECT_TRUE(d.emitsForever());
    EXPECT_EQ(parsed("<dict><key>maxParticles</key><integer>7</integer></dict>").maxParticles, 7);
    EXPECT_EQ(parsed(plist("<key>maxParticles</key><integer>-5</integer>")).maxParticles, 0);
    // Counts are clamped at both ends, -5 to 0 and 1e12 to the limit. 1e12 does not fit in 32
    // bits, so the clamp must come before any narrowing to such an integer.
    EXPECT_EQ(parsed(plist("<key>maxParticles</key><real>1e12</real>")).maxParticles,
              ParticleDescription::kParticleLimit);
}

struct PayloadCase {
    const char* name;
    int windowBits; // 0: the PNG bytes as they are
};

class ParticlePayloadTest : public ParticleLoaderTest,
                            public ::testing::WithParamInterface<PayloadCase> {};

TEST_P(ParticlePayloadTest, EmbeddedTextureDecodesToThePng) {
    testing_support::TempImages images;
    images.png("tiny.png", 3, 5);
    const std::vector<unsigned char> png = readBytes(images.dir() + "/tiny.png");
    const int bits = GetParam().windowBits;
    // The plist says nothing about compression, so the decoder has to tell the three forms apart
    // from the bytes themselves.
    const std::vector<unsigned char> payload = bits ? deflateWith(png, bits) : png;
    const ParticleDescription d =
        parsed(plist("<key>textureImageData</key><string>" + base64(payload) + "</string>"));
    EXPECT_EQ(d.textureImage, png) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticlePayloadTest,
                         ::testing::Values(PayloadCase{"gzip", 15 + 16}, PayloadCase{"zlib", 15},
                                           PayloadCase{"plain", 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ParticleBase64, RejectsBadCharactersAndCutGroups) {
    // Line breaks are skipped. The inputs refused below are a group of three digits without its
    // padding, a character outside the alphabet, and digits after padding.
    EXPECT_EQ(decodeBase64("aGk=\n"), (std::vector<unsigned char>{'h', 'i'}));
    EXPECT_FALSE(decodeBase64("aGk").has_value());
    EXPECT_FALSE(decodeBase64("aG*=").has_value());
    EXPECT_FALSE(decodeBase64("aGk=aGk=").has_value());
    // The bytes open a gzip header but stop after four of its ten bytes, so the result must be a
    // failure, not an empty buffer.
    EXPECT_FALSE(inflateGzipOrZlib(std::vector<unsigned char>{0x1f, 0x8b, 8, 0}).has_value());
}

struct BrokenCase {
    const char* file;
    const char* reason;
};

class ParticleBrokenFileTest : public ParticleLoaderTest,
                               public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ParticleBrokenFileTest, IsOneLogLineNamingTheFileAndNoEffect) {
    const BrokenCase c = GetParam();
    rt().resources().addSearchPath(kDataDir);
    EXPECT_EQ(ParticleSystem::create(c.file), nullptr);
    // Counted before the second create call below, which may log the name again.
    EXPECT_EQ(log.count(std::string("\"") + c.file + "\""), 1u);
    EXPECT_TRUE(log.contains(c.reason)) << ::testing::PrintToString(log.lines());
    // The game adds the result anyway: nothing breaks.
    Scene* scene = Scene::create();
    // create returns null here and addChild ignores null, so the scene stays empty.
    scene->addChild(ParticleSystem::create(c.file));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Particles, ParticleBrokenFileTest,
    ::testing::Values(BrokenCase{"not_xml.plist", "is not well-formed XML"},
                      BrokenCase{"wrong_root.plist", "the <plist> holds <array>, not a <dict>"},
                      BrokenCase{"truncated_base64.plist", "textureImageData is not valid base64"},
                      BrokenCase{"bad_gzip.plist", "textureImageData does not inflate"},
                      BrokenCase{"nowhere.plist", "missing asset: \"nowhere.plist\""}));

} // namespace
