/*
 * Checks how image names become shared textures and what happens when that fails. The fixture
 * writes small images to a temporary folder and adds it to the search paths; tests then load by
 * name through the cache or a sprite. They cover reuse, purging, failed loads that are logged once
 * and leave an empty sprite, and swapping an image. The remaining tests cover name lookup and
 * reading a JPEG's size from its header.
 */
#include "support/EngineFixture.h"
#include "support/TestImages.h"

#include "engine/actions/Animate.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/ImageProbe.h"
#include "engine/textures/TextureCache.h"

using namespace engine;

namespace {

class TextureCacheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        images.png("a.png", 30, 20);
        images.png("b.png", 5, 6);
        images.png("c.png", 7, 8);
        images.file("broken.png", "not an image at all");
        rt().resources().addSearchPath(images.dir());
    }
    testing_support::TempImages images;
};

TEST_F(TextureCacheTest, LoadsOnceByNameWithTheSizeOfTheFile) {
    Texture* first = rt().textureCache().addImage("a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), (Size{30, 20}));
    // The same pointer, so the second call reused the cached texture.
    EXPECT_EQ(rt().textureCache().addImage("a.png"), first);
    Sprite* s = Sprite::create("a.png");
    EXPECT_EQ(s->getContentSize(), (Size{30, 20}));
}

TEST_F(TextureCacheTest, PurgeDropsOnlyTexturesNothingHolds) {
    Sprite* sprite = Sprite::create("a.png");
    // The sprite holds a.png and the animation b.png; these references keep both owners alive
    // through the purge. Nothing but the cache refers to c.png.
    const RefPtr<Sprite> keepSprite(sprite);
    const RefPtr<Animation> keepAnimation(Animation::create({"b.png"}, 0.1f));
    (void)rt().textureCache().addImage("c.png");
    rt().textureCache().removeUnusedTextures();
    EXPECT_NE(rt().textureCache().textureForKey("a.png"), nullptr);
    EXPECT_NE(rt().textureCache().textureForKey("b.png"), nullptr);
    // The file still exists, so a null result also shows that textureForKey looks up without
    // loading.
    EXPECT_EQ(rt().textureCache().textureForKey("c.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrBrokenImageIsALogLineAndAnEmptySprite) {
    for (const char* name : {"nowhere.png", "broken.png"}) {
        Sprite* s = Sprite::create(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->getTexture(), nullptr) << name;
        EXPECT_EQ(s->getContentSize(), (Size{0, 0})) << name;
        // The requested name is kept even though no texture came of it.
        EXPECT_EQ(s->imageName(), name);
    }
    EXPECT_TRUE(log.contains("missing asset: \"nowhere.png\" (looked in: " + images.dir()));
    EXPECT_TRUE(log.contains("unreadable image: \"broken.png\""));
    // Asked again: no second line for the same file.
    (void)Sprite::create("nowhere.png");
    EXPECT_EQ(log.count("nowhere.png"), 1u);
}

TEST_F(TextureCacheTest, SpriteTextureSwapKeepsTheRectangle) {
    Sprite* s = Sprite::create("a.png");
    s->setImage("b.png");
    EXPECT_EQ(s->imageName(), "b.png");
    // Still the size of a.png, although b.png is 5 x 6.
    EXPECT_EQ(s->getContentSize(), (Size{30, 20}));
}

TEST_F(TextureCacheTest, UndecodableSoundFormatsMapToOgg) {
    // One byte of content is enough, since find() has to locate the file and not decode it.
    images.file("Water_Shower.ogg", "x");
    EXPECT_EQ(ResourceLocator::decodableName("Water_Shower.m4a"), "Water_Shower.ogg");
    // A format that needs no replacement keeps its name, space included.
    EXPECT_EQ(ResourceLocator::decodableName("brush sound.mp3"), "brush sound.mp3");
    EXPECT_TRUE(rt().resources().find("Water_Shower.m4a").has_value());
    (void)rt().resources().find("Water_Shower.m4a");
    // Two lookups, one line: the substitution is logged once per name.
    EXPECT_EQ(log.count("using \"Water_Shower.ogg\""), 1u);
}

TEST_F(TextureCacheTest, NamesCannotLeaveTheResourceFolders) {
    EXPECT_FALSE(rt().resources().find("../a.png").has_value());
}

TEST(ImageProbe, ReadsJpegFrameHeader) {
    // SOI, an APP0 segment, then a baseline frame header of 64 x 32.
    const std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                                             0xC0, 0x00, 0x11, 0x08, 0x00, 0x20, 0x00, 0x40, 0x03};
    // A segment's length counts its own two bytes, so APP0's 4 skips two more. The frame header
    // stores height before width: 0x0020 is 32 and 0x0040 is 64. The data ends right after the
    // component count, so the probe must manage without the rest.
    const auto size = probeImageSize(jpeg);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, (Size{64, 32}));
    // After SOI a marker must begin with 0xFF; a 0x00 there gives no size.
    EXPECT_FALSE(probeImageSize(std::vector<unsigned char>{0xFF, 0xD8, 0x00}).has_value());
}

} // namespace
