/*
 * Builds small scenes, renders the director's draw list in software, and checks the result by
 * reading pixels back and by the device's counters for draw calls and textures. The fixture writes
 * its own images to a temporary folder, so the expected colours are known exactly. Most checks go
 * from scene to one stepped frame, to a render, to a pixel looked up by design position. The last
 * tests follow the same picture into PNG files and back.
 */
#include "SdlTestSupport.h"
#include "support/EngineFixture.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/sdl/DesktopFontRasterizer.h"
#include "engine/platform/sdl/SoftwareRenderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

using engine::Color4B;
using engine::SoftwareRenderer;

constexpr Color4B kBackground{40, 40, 40, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    // The bytes are promoted to int before subtracting, so a negative difference is handled by
    // abs. Alpha is never compared.
    const auto off = [&](unsigned char a, unsigned char e) { return std::abs(a - e) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
               << ") want (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b)
               << ") within " << tolerance;
    return ::testing::AssertionSuccess();
}

class SoftwareRendererTest : public testing_support::EngineTest {
protected:
    // The images must exist and their folder must be on the search path before a test asks for a
    // sprite by bare file name. The dummy drivers are chosen here, ahead of the renderers the test
    // bodies create.
    SoftwareRendererTest() {
        sdl_test::useDummyDrivers();
        sdl_test::writePng(m_dir.path("red.png"), 40, 20, kRed);
        sdl_test::writePng(m_dir.path("white.png"), 40, 40, kWhite);
        sdl_test::writePng(m_dir.path("halves.png"), 40, 20, kRed, kBlue);
        rt().resources().addSearchPath(m_dir.dir());
        m_scene = engine::Scene::create();
        director().runWithScene(m_scene);
    }

    // The position is in the parent's space, and without a parent the sprite goes straight into
    // the scene. Sprites added later to the same parent are drawn over earlier ones, which several
    // tests below rely on.
    engine::Sprite* sprite(const char* image, float x, float y, engine::Node* parent = nullptr) {
        engine::Sprite* s = engine::Sprite::create(image);
        s->setPosition(x, y);
        (parent ? parent : m_scene)->addChild(s);
        return s;
    }

    // The pixel under a design-space point (design 1024 x 768 stretched onto the surface).
    static Color4B at(const SoftwareRenderer& r, float x, float y) {
        // Design y grows upwards and surface rows grow downwards, hence the flip: on a 768-high
        // surface y 200 is row 568. A y of 0 would give row 768, one past the last, so sample
        // points need y above 0.
        return r.pixel(static_cast<int>(x * static_cast<float>(r.width()) / 1024.0f),
                       static_cast<int>(static_cast<float>(r.height()) * (1.0f - y / 768.0f)));
    }

    // Steps the engine one frame before handing out the list, so scene changes made just before
    // the call are in what gets rendered.
    const engine::DrawList& frame() {
        frames(1);
        return director().drawList();
    }

    sdl_test::TempDir m_dir;
    engine::Scene* m_scene = nullptr;
};

TEST_F(SoftwareRendererTest, DrawsTheSceneWithTransformsMirroringTintAndBlending) {
    m_scene->addChild(engine::LayerColor::create(kBackground));
    // A parent turned a quarter clockwise and stretched 2x along its own x: the 40 x 20 child
    // covers x 290..310, y 360..440 in design space.
    engine::Node* parent = engine::Node::create();
    parent->setPosition(300, 400);
    parent->setRotation(90);
    parent->setScaleX(2);
    parent->setScaleY(1);
    m_scene->addChild(parent);
    sprite("red.png", 0, 0, parent);
    sprite("halves.png", 500, 200);
    sprite("halves.png", 700, 200)->setFlipX(true);
    sprite("white.png", 700, 600)->setOpacity(128);
    sprite("white.png", 150, 650)->setColor({255, 128, 0});

    // With the surface as large as the design space, one design unit is one pixel, so most colours
    // below can be compared with no tolerance.
    SoftwareRenderer renderer(1024, 768);
    ASSERT_TRUE(renderer.valid());
    renderer.render(frame());

    const Color4B half{148, 148, 148, 255}; // 255 * 128/255 + 40 * 127/255
    // Points are chosen so that a wrong transform changes the colour. Without the rotation the
    // first sprite would cover x 260..340 and y 390..410, so (330, 400) would be red. The plain
    // two-colour sprite covers x 480..520 and changes colour at 500, so 488 and 512 fall well
    // inside its halves; the mirrored one changes at 700.
    const struct {
        const char* what;
        float x, y;
        Color4B expected;
        int tolerance;
    } cases[] = {
        {"inside the rotated quad, far along its stretched axis", 300, 432, kRed, 0},
        {"inside the rotated quad, below its centre", 296, 368, kRed, 0},
        {"where the unrotated quad would be", 330, 400, kBackground, 0},
        {"past the rotated quad's end", 300, 448, kBackground, 0},
        {"plain sprite, left half", 488, 200, kRed, 0},
        {"plain sprite, right half", 512, 200, kBlue, 0},
        {"mirrored sprite, left half", 688, 200, kBlue, 0},
        {"mirrored sprite, right half", 712, 200, kRed, 0},
        {"half-transparent white over the background", 700, 600, half, 3},
        {"tinted white", 150, 650, {255, 128, 0, 255}, 1},
        {"empty corner", 20, 20, kBackground, 0},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(at(renderer, c.x, c.y), c.expected, c.tolerance)) << c.what;
}

TEST_F(SoftwareRendererTest, StretchesTheDesignSpaceExactFitPerAxis) {
    m_scene->addChild(engine::LayerColor::create(kBackground));
    engine::LayerColor* box = engine::LayerColor::create(kWhite, 512, 384);
    // A layer is placed by its lower left corner, unlike the sprites, whose position is their
    // centre.
    box->setPosition(256, 192); // design x 256..768, y 192..576
    m_scene->addChild(box);

    SoftwareRenderer renderer(1280, 800); // 1.25 x, 1.0417 y: the box is pixels 320..960, 200..600
    ASSERT_TRUE(renderer.valid());
    renderer.render(frame());
    // These are surface pixels, not design points, taken 2 or 3 pixels either side of each edge. A
    // single scale of 1.0417 for both axes would shrink the box to about x 373..907, and pixel 322
    // would then show the background.
    const struct {
        int x, y;
        Color4B expected;
    } cases[] = {
        {322, 202, kWhite}, {317, 202, kBackground},  {322, 197, kBackground},
        {957, 597, kWhite}, {963, 597, kBackground},  {957, 603, kBackground},
        {640, 400, kWhite}, {1279, 799, kBackground},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(renderer.pixel(c.x, c.y), c.expected, 0)) << c.x << "," << c.y;
}

TEST_F(SoftwareRendererTest, CopiesUprightQuadsAndBlendsOnlyWhatIsTransparent) {
    // Steps of 60 keep the 40-wide sprites apart, with centres from x 50 to 710.
    for (int i = 0; i < 12; ++i)
        sprite("red.png", 50.0f + 60.0f * static_cast<float>(i), 100);
    SoftwareRenderer renderer(256, 192);
    ASSERT_TRUE(renderer.valid());
    renderer.render(frame());
    // One call per upright sprite, even though all twelve share an image, and none of them goes
    // through the geometry path.
    EXPECT_EQ(renderer.device().lastDrawCalls(), 12u);
    EXPECT_EQ(renderer.device().lastGeometryCalls(), 0u);
    EXPECT_EQ(renderer.device().lastBlendedCalls(), 0u) << "opaque pixels at full opacity";

    // A solid quad at full opacity is not blended either; half a sprite's opacity is.
    m_scene->addChild(engine::LayerColor::create(kBackground, 10, 10));
    sprite("red.png", 500, 500)->setOpacity(128);
    renderer.render(frame());
    // The counters cover the latest render alone: the twelve sprites plus the layer and the faded
    // sprite make 14, not 26.
    EXPECT_EQ(renderer.device().lastDrawCalls(), 14u);
    EXPECT_EQ(renderer.device().lastGeometryCalls(), 0u);
    EXPECT_EQ(renderer.device().lastBlendedCalls(), 1u);
    // Thirteen sprites share the one red texture, and the solid layer needs no image texture.
    EXPECT_EQ(renderer.device().imageTextureCount(), 1u);
}

TEST_F(SoftwareRendererTest, ClipsShearedAndHugeQuadsToTheSurface) {
    m_scene->addChild(engine::LayerColor::create(kBackground));
    // A parent turned 45 degrees and stretched along its x shears its child: not a rectangle.
    engine::Node* parent = engine::Node::create();
    parent->setPosition(300, 400);
    parent->setRotation(45);
    parent->setScaleX(3);
    m_scene->addChild(parent);
    engine::Sprite* sheared = sprite("red.png", 0, 0, parent);
    sheared->setScale(4);
    // Quads many times the surface, partly off it: one upright, one turned.
    sprite("halves.png", 700, 200)->setScale(60);
    // At 8000 units square around the origin, this covers the whole design space whichever way it
    // is turned, so it tints every point checked below.
    engine::Sprite* turned = sprite("white.png", 0, 0);
    turned->setScale(200);
    turned->setRotation(30);
    turned->setColor({0, 255, 0});
    turned->setOpacity(128);

    // One texel wider than the surface, and a scale without bound.
    engine::Sprite* magnified = sprite("halves.png", 512, 700);
    // At opacity 1 it can shift a channel by about one level, which the tolerance of 3 absorbs.
    magnified->setScale(1e6f);
    magnified->setOpacity(1); // drawn, but the checks below look through it
    // Added last and fully opaque, so if it were painted over the surface the checks below would
    // find white.
    sprite("white.png", 300, 300)->setScale(std::numeric_limits<float>::infinity());

    SoftwareRenderer renderer(2560, 1080);
    ASSERT_TRUE(renderer.valid());
    renderer.render(frame());
    EXPECT_EQ(renderer.device().lastGeometryCalls(), 3u);
    // Green at 128 of 255 over pure red leaves 255 * 127/255 = 127 red and adds 128 green. The
    // huge two-colour sprite spans x -500..1900 and changes colour at 700, so x 100 and 300 lie
    // over red and x 1000 over blue.
    const Color4B halfGreenOverRed{127, 128, 0, 255};
    const Color4B halfGreenOverBlue{0, 128, 127, 255};
    EXPECT_TRUE(near(at(renderer, 300, 400), {127, 128, 0, 255}, 3)) << "sheared quad's centre";
    EXPECT_TRUE(near(at(renderer, 100, 600), halfGreenOverRed, 3)) << "left of the huge quad";
    EXPECT_TRUE(near(at(renderer, 1000, 700), halfGreenOverBlue, 3)) << "right of it";
}

TEST_F(SoftwareRendererTest, AdditiveItemsAddTheirLightToWhatIsBehind) {
    m_scene->addChild(engine::LayerColor::create(kBackground));
    sprite("red.png", 512, 384);
    engine::LayerColor* glow = engine::LayerColor::create({0, 0, 100, 255}, 50, 50);
    glow->setPosition(100, 100);
    m_scene->addChild(glow);
    // Particles set the flag; here the scene's own items get it (all but the background).
    engine::DrawList list;
    // Each item is copied, so the flag is set on the copy and the director's own list stays as it
    // was.
    for (engine::DrawItem item : frame().items()) {
        // The size is read before the item is added, so it is zero for the first item alone. That
        // is the background, which must stay opaque for the others to add to.
        item.additive = list.size() > 0;
        list.add() = item;
    }
    SoftwareRenderer renderer(1024, 768);
    ASSERT_TRUE(renderer.valid());
    renderer.render(list);
    // Red saturates, since 255 + 40 stops at 255, while green and blue keep the background's 40.
    // For the glow, blue becomes 40 + 100 = 140.
    EXPECT_TRUE(near(at(renderer, 512, 384), {255, 40, 40, 255}, 1));
    EXPECT_TRUE(near(at(renderer, 125, 125), {40, 40, 140, 255}, 1));
    EXPECT_EQ(renderer.device().lastDrawCalls(), 3u); // blend changes split batches
}

TEST_F(SoftwareRendererTest, ResetAndReleaseDropDeviceTexturesThatComeBackOnUse) {
    sprite("red.png", 512, 384);
    engine::Sprite* white = sprite("white.png", 100, 100);
    SoftwareRenderer renderer(1024, 768);
    ASSERT_TRUE(renderer.valid());
    renderer.render(frame());
    EXPECT_EQ(renderer.device().imageTextureCount(), 2u);
    EXPECT_EQ(renderer.device().texturesCreated(), 2u);

    // A second frame of the same scene has to find both textures already on the device.
    renderer.render(frame()); // nothing is uploaded again
    EXPECT_EQ(renderer.device().texturesCreated(), 2u);

    renderer.device().reset();
    EXPECT_EQ(renderer.device().imageTextureCount(), 0u);
    renderer.render(frame());
    // The created count runs on across a reset: two before it and two made again make 4. The held
    // count, by contrast, dropped to zero.
    EXPECT_EQ(renderer.device().texturesCreated(), 4u);
    EXPECT_TRUE(near(at(renderer, 512, 384), kRed, 0));

    // The id is read while the sprite is still in the scene, so nothing is read through the
    // pointer after the sprite is removed.
    const std::uint64_t whiteId = white->getTexture()->id();
    white->removeFromParent();
    renderer.device().textureReleased(whiteId);
    // Only the released texture goes; the red one stays.
    EXPECT_EQ(renderer.device().imageTextureCount(), 1u);
}

TEST_F(SoftwareRendererTest, DrawsTexturesMadeFromEncodedBytes) {
    const std::string bytes = sdl_test::readFile(m_dir.path("red.png"));
    // The name given here is not one of the fixture's files, so the pixels have to come from the
    // bytes.
    engine::Texture* texture = rt().textureCache().addImageData(
        "embedded", std::vector<unsigned char>(bytes.begin(), bytes.end()));
    ASSERT_NE(texture, nullptr);
    engine::Sprite* s = engine::Sprite::createWithTexture(texture);
    s->setPosition(512, 384);
    m_scene->addChild(s);
    SoftwareRenderer renderer(1024, 768);
    ASSERT_TRUE(renderer.valid());
    renderer.render(frame());
    EXPECT_TRUE(near(at(renderer, 512, 384), kRed, 0));
}

TEST_F(SoftwareRendererTest, RasterisesLabelTextOncePerVersion) {
    // Declared before the renderer, which is given its address, so it is destroyed after it.
    engine::DesktopFontRasterizer fonts;
    engine::Label* label = engine::Label::create("HELLO", "BEBAS", 60);
    label->setPosition(512, 384);
    m_scene->addChild(label);
    SoftwareRenderer renderer(1024, 768, &fonts);
    ASSERT_TRUE(renderer.valid());
    renderer.render(frame());
    renderer.render(frame());
    EXPECT_EQ(renderer.device().textTextureCount(), 1u);
    // Two frames of unchanged text make one texture between them.
    EXPECT_EQ(renderer.device().texturesCreated(), 1u);

    int lit = 0;
    const engine::Rect box = label->boundingBox();
    // Walks the row through the label's centre in steps of 2 and counts samples with strong red.
    // Exact glyph shapes depend on the font, so only a minimum is asked for.
    for (float x = box.minX(); x < box.maxX(); x += 2)
        lit += at(renderer, x, box.center().y).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 5) << "glyph pixels across the label's middle";

    label->setString("HELLO AGAIN");
    renderer.render(frame());
    EXPECT_EQ(renderer.device().texturesCreated(), 2u);
    // The new text made a second texture, yet one is held, so the old text's texture was dropped.
    EXPECT_EQ(renderer.device().textTextureCount(), 1u);
}

TEST_F(SoftwareRendererTest, WritesAPngScreenshot) {
    m_scene->addChild(engine::LayerColor::create(kBackground));
    sprite("red.png", 512, 384);
    const std::string path = m_dir.path("shot.png");
    ASSERT_TRUE(engine::writePng(frame(), 512, 384, path));

    const engine::sdl::SurfacePtr loaded(IMG_Load(path.c_str()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 512);
    EXPECT_EQ(loaded->h, 384);
    // A folder that does not exist must be reported through the return value.
    EXPECT_FALSE(engine::writePng(frame(), 64, 64, m_dir.path("no/such/folder/shot.png")));
}

} // namespace

namespace {

TEST_F(SoftwareRendererTest, ScreenshotsReuseOneRendererAndItsTextures) {
    m_scene->addChild(engine::LayerColor::create(kBackground));
    sprite("halves.png", 512, 384);
    engine::Sprite* white = sprite("white.png", 100, 100);
    engine::ScreenshotWriter shots;
    ASSERT_TRUE(shots.write(frame(), 512, 384, m_dir.path("a.png")));
    // Kept to show by address that the next shot uses the same renderer, and to read its counters.
    engine::SoftwareRenderer* first = shots.renderer();
    ASSERT_NE(first, nullptr);
    // The two sprite images; the solid background adds none.
    EXPECT_EQ(first->device().texturesCreated(), 2u);
    ASSERT_TRUE(shots.write(frame(), 512, 384, m_dir.path("b.png")));
    EXPECT_EQ(shots.renderer(), first);
    EXPECT_EQ(first->device().texturesCreated(), 2u) << "nothing decoded again";

    // The file holds the picture, pixel for pixel.
    const engine::sdl::SurfacePtr loaded(IMG_Load(m_dir.path("b.png").c_str()));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->w, 512);
    ASSERT_EQ(loaded->h, 384);
    // Converting gives four bytes per pixel whatever format the file was loaded in, which the x *
    // 4 offset below depends on.
    const engine::sdl::SurfacePtr rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_NE(rgba, nullptr);
    // Design units are halved here, so the two-colour sprite covers pixels x 246..266 and y
    // 187..197: 250 is in its left half and 262 in its right. (50, 334) is the white sprite's
    // centre, from 384 * (1 - 100/768), and the other two are opposite corners.
    for (const auto& [x, y] : {std::pair{0, 0}, {250, 192}, {262, 192}, {50, 334}, {511, 383}}) {
        Uint32 value = 0;
        // Rows are stepped by pitch because they may be padded, and copying the bytes avoids
        // reading them through a pointer of the wrong type.
        std::memcpy(&value,
                    static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch + x * 4,
                    sizeof value);
        Color4B c;
        SDL_GetRGBA(value, rgba->format, &c.r, &c.g, &c.b, &c.a);
        EXPECT_TRUE(near(c, first->pixel(x, y), 0)) << x << "," << y;
    }

    // Textures no longer drawn are let go after a few shots; a new size is a new renderer.
    white->removeFromParent();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(shots.write(frame(), 512, 384, m_dir.path("c.png")));
    EXPECT_EQ(first->device().imageTextureCount(), 1u);
    // The earlier renderer may be gone after this shot, so first must not be used from here on.
    ASSERT_TRUE(shots.write(frame(), 300, 200, m_dir.path("d.png")));
    ASSERT_NE(shots.renderer(), nullptr);
    EXPECT_EQ(shots.renderer()->width(), 300);
    EXPECT_FALSE(shots.write(frame(), 300, 200, m_dir.path("no/such/folder/shot.png")));
}

} // namespace
