/*
 * Runs PNG and JPEG bytes through the decoder and checks that they become RGBA pixels or are
 * refused with one log line. Small helpers damage or resize the headers of two well-formed images,
 * and a table pairs the results with the expected outcome. The later tests feed oversized pictures
 * through a sprite and a particle effect, which must still be created, without a texture and with
 * nothing left in the texture cache.
 */
#include "support/EngineFixture.h"
#include "support/ImageFixtures.h"
#include "support/TestImages.h"

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/textures/ImageDecoder.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::encodeJpeg;
using testing_support::encodePng;
using testing_support::PngSpec;

namespace {

using Bytes = std::vector<unsigned char>;

// Takes its argument by value, like the helpers below, so the shared kRgba and kJpeg stay intact
// for the other cases.
Bytes truncated(Bytes bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// Flips the last byte of the checksum and leaves the pixel data alone, so only a decoder that
// verifies the CRC notices. Needs at least 13 bytes of input.
Bytes wrongIdatCrc(Bytes png) {
    // The last chunk before IEND (12 bytes) is the IDAT; its CRC ends 12 bytes from the end.
    png[png.size() - 13] ^= 0xff;
    return png;
}

// Changes the declared size but not the pixel data, so a few bytes can claim 60000 x 60000, which
// as RGBA would take 14.4 billion bytes.
Bytes sized(Bytes png, std::uint32_t w, std::uint32_t h) {
    testing_support::setPngSize(png, w, h);
    return png;
}

// JPEG stores each side in 16 bits, hence the narrower parameters; 60000 still fits.
Bytes jpegSized(Bytes jpeg, std::uint16_t w, std::uint16_t h) {
    testing_support::setJpegSize(jpeg, w, h);
    return jpeg;
}

// Bytes 0 and 1 are SOI and byte 2 is the 0xFF that introduces the next marker, so index 3 is that
// marker's code.
Bytes bogusMarker(Bytes jpeg) {
    // Replace the first marker after SOI with one that does not exist.
    jpeg[3] = 0x50;
    return jpeg;
}

// A width of 0 selects the refusal checks, which use logFragment and ignore height, grey and
// alpha. The name also serves as image name and test name suffix, so it may hold only letters,
// digits and underscores.
struct DecodeCase {
    const char* name;
    std::function<Bytes()> make;
    int width; // 0: refused
    int height;
    unsigned char grey; // expected value of the first pixel's channels (decoded cases)
    unsigned char alpha;
    const char* logFragment; // refused cases
};

// Uses no engine fixture: decodeImage is called directly on bytes in memory.
class ImageDecoderTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ImageDecoderTable, DecodesOrRefusesWithOneLine) {
    const DecodeCase& c = GetParam();
    LogCapture log;
    const Bytes bytes = c.make();
    // PNG and JPEG cases share the ".img" ending, so the format has to be recognised from the
    // bytes.
    const DecodedImage image = decodeImage(bytes, std::string(c.name) + ".img");
    if (c.width == 0) {
        EXPECT_TRUE(image.empty());
        // Exactly one line: a refusal must be neither silent nor reported twice.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.logFragment)) << (log.lines().empty() ? "" : log.lines()[0]);
        EXPECT_TRUE(log.contains(std::string(c.name) + ".img"));
        return;
    }
    // The streamed message is evaluated only on failure, when a line exists, so indexing the first
    // one is fine here. The refusal branch must check for emptiness, because it can fail with no
    // line at all.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    // Four bytes per pixel whatever the source format: a 5 x 3 grey image must also yield 60
    // bytes. As an ASSERT it stops the test before the indexing below could run past a short
    // buffer.
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
    // The tolerance of 2 leaves room for JPEG's lossy coding; alpha is compared exactly.
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(image.rgba[static_cast<std::size_t>(channel)], c.grey, 2) << channel;
    EXPECT_EQ(image.rgba[3], c.alpha);
}

// Shared by several cases and declared above the table; the default spec gives the 4 x 3 picture
// that the "rgba" case expects.
const Bytes kRgba = encodePng({});
const Bytes kJpeg = encodeJpeg(16, 8, false);

// In encodePng the numbers are width, height, PNG colour type and bit depth, then the interlace
// and transparency flags. Size refusals include 4097 x 1, which has few pixels, so the limit
// applies to a side and not just to the area.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ImageDecoderTable,
    ::testing::Values(
        DecodeCase{"grey",
                   [] {
                       return encodePng({5, 3, 0, 8});
                   },
                   5, 3, 0x80, 255, ""},
        DecodeCase{"grey_alpha",
                   [] {
                       return encodePng({5, 3, 4, 8});
                   },
                   5, 3, 0x80, 255, ""},
        DecodeCase{"rgb",
                   [] {
                       return encodePng({5, 3, 2, 8});
                   },
                   5, 3, 0x80, 255, ""},
        DecodeCase{"rgba", [] { return kRgba; }, 4, 3, 0x80, 255, ""},
        DecodeCase{"palette",
                   [] {
                       return encodePng({5, 3, 3, 8});
                   },
                   5, 3, 0x80, 255, ""},
        DecodeCase{"palette_4bit",
                   [] {
                       // Seven pixels of 4 bits take 3.5 bytes, so each row ends in the middle of
                       // a byte.
                       return encodePng({7, 3, 3, 4});
                   },
                   7, 3, 0x80, 255, ""},
        DecodeCase{"palette_trns",
                   [] {
                       // The palette's transparency must reach the output: alpha 0 is expected,
                       // with the colour still 0x80.
                       return encodePng({5, 3, 3, 8, false, true});
                   },
                   5, 3, 0x80, 0, ""},
        DecodeCase{"grey_16bit",
                   [] {
                       // Samples of 16 bits must be reduced to 8, as the output size check allows
                       // one byte per channel.
                       return encodePng({5, 3, 0, 16});
                   },
                   5, 3, 0x80, 255, ""},
        DecodeCase{"rgba_16bit",
                   [] {
                       return encodePng({5, 3, 6, 16});
                   },
                   5, 3, 0x80, 255, ""},
        DecodeCase{"interlaced",
                   [] {
                       // Interlacing works on 8 x 8 blocks, so a side of 9 spills one pixel into a
                       // second block.
                       return encodePng({9, 9, 2, 8, true});
                   },
                   9, 9, 0x80, 255, ""},
        DecodeCase{"jpeg_baseline", [] { return kJpeg; }, 16, 8, 0x80, 255, ""},
        DecodeCase{"jpeg_progressive", [] { return encodeJpeg(16, 8, true); }, 16, 8, 0x80, 255,
                   ""},
        DecodeCase{"png_truncated", [] { return truncated(kRgba); }, 0, 0, 0, 0, "damaged PNG"},
        DecodeCase{"png_wrong_crc", [] { return wrongIdatCrc(kRgba); }, 0, 0, 0, 0, "damaged PNG"},
        DecodeCase{"png_60000", [] { return sized(kRgba, 60000, 60000); }, 0, 0, 0, 0,
                   "image too large"},
        DecodeCase{"png_4097_wide", [] { return sized(kRgba, 4097, 1); }, 0, 0, 0, 0,
                   "image too large"},
        DecodeCase{"png_zero_size", [] { return sized(kRgba, 0, 0); }, 0, 0, 0, 0, "damaged PNG"},
        DecodeCase{"jpeg_60000", [] { return jpegSized(kJpeg, 60000, 60000); }, 0, 0, 0, 0,
                   "image too large"},
        DecodeCase{"jpeg_truncated", [] { return truncated(kJpeg); }, 0, 0, 0, 0, "damaged JPEG"},
        DecodeCase{"jpeg_bogus_marker", [] { return bogusMarker(kJpeg); }, 0, 0, 0, 0,
                   "damaged JPEG"},
        DecodeCase{"not_an_image",
                   [] {
                       return Bytes{'h', 'e', 'l', 'l', 'o'};
                   },
                   0, 0, 0, 0, "not a PNG or JPEG"},
        DecodeCase{"empty", [] { return Bytes{}; }, 0, 0, 0, 0, "not a PNG or JPEG"}),
    [](const auto& param) { return std::string(param.param.name); });

// Oversized images never reach a decoder: the texture cache refuses them from their header, so
// the sprite (or the particle effect) is made with no picture.
class OversizedImageTest : public testing_support::EngineTest {
protected:
    testing_support::TempImages images;
};

TEST_F(OversizedImageTest, FilesAreRefusedByNameAndTheSpriteIsEmpty) {
    const Bytes png = sized(kRgba, 60000, 60000);
    const Bytes jpeg = jpegSized(kJpeg, 60000, 60000);
    // Built from iterators because image bytes contain zeros, at which a C string would end.
    images.file("huge.png", std::string(png.begin(), png.end()));
    images.file("huge.jpg", std::string(jpeg.begin(), jpeg.end()));
    rt().resources().addSearchPath(images.dir());
    for (const char* name : {"huge.png", "huge.jpg"}) {
        Sprite* sprite = Sprite::create(name);
        // Callers get a usable sprite even when its picture is refused; only the texture is null.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr) << name;
        EXPECT_EQ(sprite->getContentSize(), (Size{0, 0})) << name;
        EXPECT_EQ(log.count(std::string("image too large: \"") + name + "\" at "), 1u) << name;
    }
    // A refused image must not leave an entry in the cache.
    EXPECT_EQ(rt().textureCache().size(), 0u);
}

TEST_F(OversizedImageTest, EmbeddedParticleTextureIsRefused) {
    ParticleDescription description;
    description.name = "crafted.plist";
    // The picture travels inside the description, so this path has no image file whose header
    // could be read.
    description.textureImage = sized(kRgba, 60000, 60000);
    ParticleSystem* effect = ParticleSystem::createWithDescription(description);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->texture(), nullptr);
    // The fragment has no closing quote, so it matches even if more follows the name.
    EXPECT_EQ(log.count("image too large: \"crafted.plist"), 1u);
    EXPECT_EQ(rt().textureCache().size(), 0u);
}

} // namespace
