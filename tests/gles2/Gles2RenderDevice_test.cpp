// The GL ES 2.0 device draws real frames of the game on Mesa's surfaceless EGL (llvmpipe), and
// they must look like the software renderer's screenshots of the same draw lists.
#include "AppGlobals.h"
#include "BloodPressureView.h"
#include "EglTestContext.h"
#include "X_ray_plasterView.h"
#include "support/GameFixture.h"
#include "support/NamedNodes.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/gles2/Gles2RenderDevice.h"
#include "engine/platform/sdl/SoftwareRenderer.h"
#include "engine/text/FreeTypeFontRasterizer.h"
#include "engine/textures/PngWriter.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

using namespace engine;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kBlock = 16;
// Linear (GL) against nearest (SDL software) sampling and rounding: small on average, and no
// block of 16 x 16 pixels far off.
constexpr double kMeanTolerance = 2.5;
constexpr double kBlockTolerance = 40.0;

// The EGL context comes first (a base before the game), so the device can draw the first frame.
class EglBase {
protected:
    EglBase() : egl(kWidth, kHeight) {}
    testing_support::EglTestContext egl;
};

PlatformServices gles2Platform() {
    PlatformServices platform = PlatformServices::headless();
    auto fonts = std::make_unique<FreeTypeFontRasterizer>(); // the packaged fonts only
    platform.renderDevice = std::make_unique<Gles2RenderDevice>(fonts.get());
    platform.fonts = std::move(fonts);
    return platform;
}

struct Difference {
    double mean = 0;  // mean absolute difference per colour channel
    double worst = 0; // the same over the worst 16 x 16 block
    int worstX = 0, worstY = 0;
};

Difference compare(const std::vector<unsigned char>& gl, const SoftwareRenderer& sw) {
    const SDL_Surface* surface = sw.surface();
    Difference d;
    double total = 0;
    for (int by = 0; by < kHeight; by += kBlock)
        for (int bx = 0; bx < kWidth; bx += kBlock) {
            double block = 0;
            for (int y = by; y < by + kBlock; ++y) {
                const auto* row = static_cast<const unsigned char*>(surface->pixels) +
                                  static_cast<std::ptrdiff_t>(y) * surface->pitch;
                for (int x = bx; x < bx + kBlock; ++x)
                    for (int c = 0; c < 3; ++c) // RGBA32: bytes R, G, B, A
                        block +=
                            std::abs(int{gl[(static_cast<std::size_t>(y) * kWidth + x) * 4 + c]} -
                                     int{row[x * 4 + c]});
            }
            total += block;
            block /= kBlock * kBlock * 3;
            if (block > d.worst)
                d = {0, block, bx, by};
        }
    d.mean = total / (static_cast<double>(kWidth) * kHeight * 3);
    return d;
}

class Gles2Game : protected EglBase, public testing_support::GameTest {
protected:
    // Decodes run inline, so every frame shows the scene it was drawn for.
    Gles2Game() : GameTest(gles2Platform(), kWidth, kHeight) {
        rt().textureCache().preloader().setThreads(0);
    }

    Gles2RenderDevice& device() { return dynamic_cast<Gles2RenderDevice&>(rt().renderDevice()); }

    // The last frame as the GL device drew it against the software renderer's picture of i
    Difference check(const std::string& name) {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << name;
        const std::vector<unsigned char> gl = egl.readPixels();
        SoftwareRenderer sw(kWidth, kHeight, &rt().fonts());
        sw.render(director().drawList());
        const Difference d = compare(gl, sw);
        const bool off = d.mean >= kMeanTolerance || d.worst >= kBlockTolerance;
        // MENDOVA_GLES2_PICTURES=1 keeps the two pictures of every frame for a look.
        if (off || std::getenv("MENDOVA_GLES2_PICTURES")) {
            const std::string base = (std::filesystem::temp_directory_path() / name).string();
            (void)writeRgbaPng(base + "-gles2.png", kWidth, kHeight, kWidth * 4, gl);
            (void)sw.savePng(base + "-software.png");
        }
        if (off)
            ADD_FAILURE() << name << ": mean " << d.mean << ", worst block " << d.worst << " at "
                          << d.worstX << "," << d.worstY << " (pictures in "
                          << std::filesystem::temp_directory_path().string() << ")";
        return d;
    }

    // Pumps the blood-pressure cuff until its reading is done and its particles run.
    void finishBloodPressure() {
        auto* view = layer<BloodPressureView>();
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < 3; ++i) {
            tap(828, 202);
            wait(0.25);
        }
        for (int i = 0; i < 600 && !testing_support::findNamed(*view, "completionBurst"); ++i)
            frames(1);
        ASSERT_NE(testing_support::findNamed(*view, "completionBurst"), nullptr);
    }
};

struct Frame {
    const char* name;
    std::function<void()> reach; // from the previous row's frame
};

TEST_F(Gles2Game, FramesMatchTheSoftwareRenderer) {
    ASSERT_TRUE(egl.error().empty()) << egl.error();
    ASSERT_TRUE(device().ready());
    const Frame table[] = {
        {"splash", [] {}},
        {"main_menu_settled",
         [this] {
             toMainMenu();
             wait(3.0);
         }},
        {"lobby_with_patients",
         [this] {
             wait(3.5);
             tap(705, 145);
             ASSERT_EQ(running(), "WelcomeScreen");
             tap(200, 450); // the door: the first patient comes in
             wait(5.1);
         }},
        {"treatment_additive_sparks",
         [this] {
             CharacterSelGlobal = 1;
             director().pushScene(X_ray_plasterView::scene());
             frames(1);
             tap(481, 600); // the machine comes down
             wait(1.6);
             tap(232, 197); // the scan
             wait(2.0);
             tap(800, 650); // the bone is set: sparks that add their light
             wait(0.4);
         }},
        {"treatment_particles_running",
         [this] {
             CharacterSelGlobal = 2;
             director().replaceScene(BloodPressureView::scene());
             frames(1);
             finishBloodPressure();
             wait(0.8);
         }},
        {"complete_screen_burst",
         [this] {
             wait(3.3);
             ASSERT_EQ(running(), "CompleteScreen");
             wait(0.5);
         }},
        {"label",
         [this] {
             Scene* scene = Scene::create();
             Label* label = Label::create("MENDOVA 42", "BEBAS", 120);
             label->setPosition({512, 384});
             label->setColor({255, 220, 40});
             scene->addChild(label);
             director().replaceScene(scene);
             frames(2);
             // Drawn from the packaged font, at its measured size.
             auto& fonts = dynamic_cast<FreeTypeFontRasterizer&>(rt().fonts());
             EXPECT_EQ(fonts.fontPath("BEBAS"),
                       std::string(MENDOVA_RESOURCE_DIR) + "/BebasNeue-Regular.otf");
             const RgbaImage word = fonts.rasterize("MENDOVA 42", "BEBAS", 120);
             EXPECT_FALSE(word.empty());
             EXPECT_EQ((Size{static_cast<float>(word.width), static_cast<float>(word.height)}),
                       fonts.measure("MENDOVA 42", "BEBAS", 120));
             EXPECT_GT(word.height, 100);
         }},
    };
    for (const Frame& frame : table) {
        frame.reach();
        ASSERT_FALSE(HasFatalFailure()) << frame.name;
        EXPECT_GT(director().drawList().size(), 0u) << frame.name;
        check(frame.name);
    }
    EXPECT_EQ(log.count("render:"), 0u);
}

// GL names alive in the current context (names are small integers, handed out from 1).
std::size_t liveGlTextures() {
    std::size_t n = 0;
    for (GLuint name = 1; name < 4096; ++name)
        n += glIsTexture(name) == GL_TRUE;
    return n;
}
std::size_t liveGlBuffers() {
    std::size_t n = 0;
    for (GLuint name = 1; name < 256; ++name)
        n += glIsBuffer(name) == GL_TRUE;
    return n;
}

TEST_F(Gles2Game, AContextMadeAgainDrawsTheSamePixelsAndLeaksNoNames) {
    ASSERT_TRUE(egl.error().empty()) << egl.error();
    toLobby();
    wait(1.0);
    const std::vector<unsigned char> before = egl.readPixels();
    EXPECT_GT(device().liveTextures(), 10u);
    EXPECT_EQ(liveGlTextures(), device().liveTextures());

    // The host's GL surface is re-created: a new context, and the renderer's init again.
    egl.recreate();
    ASSERT_TRUE(egl.error().empty()) << egl.error();
    EXPECT_EQ(liveGlTextures(), 0u);
    session().rendererInit(kWidth, kHeight);
    rt().renderDevice().render(director().drawList());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(egl.readPixels() == before) << "the frame differs after the context came back";
    EXPECT_EQ(liveGlTextures(), device().liveTextures());
    EXPECT_EQ(liveGlBuffers(), device().liveBuffers());
    EXPECT_EQ(device().liveBuffers(), 2u); // the vertex stream and the index buffer

    // A treatment and back to a new lobby, then the unused pictures let go: every GL name
    // alive is still one the device holds, and the treatment's pictures are gone.
    const std::size_t lobbyTextures = liveGlTextures();
    pushBloodPressure(2);
    wait(0.5);
    EXPECT_GT(liveGlTextures(), lobbyTextures);
    back();
    wait(0.5);
    rt().textureCache().removeUnusedTextures();
    frames(1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(liveGlTextures(), device().liveTextures());
    EXPECT_EQ(liveGlBuffers(), 2u);
    EXPECT_LE(device().liveTextures(), rt().textureCache().size() + 8); // + labels and white
}

} // namespace

namespace {

// The design space is stretched per axis onto the whole surface: at 1280 x 800 the design box
// 256..768 x 192..576 covers pixels 320..960 x 200..600 (y counted from the top).
TEST(Gles2Device, StretchesTheDesignSpaceExactFitPerAxis) {
    testing_support::EglTestContext egl(1280, 800);
    ASSERT_TRUE(egl.error().empty()) << egl.error();
    Gles2RenderDevice device(nullptr);
    device.setSurfaceSize(1280, 800);
    DrawList list;
    DrawItem& box = list.add();
    box.kind = DrawItem::Kind::Solid;
    box.corners = {Vec2{256, 192}, Vec2{768, 192}, Vec2{768, 576}, Vec2{256, 576}};
    box.color = {255, 0, 0, 255};
    device.render(list);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<unsigned char> pixels = egl.readPixels();
    const auto red = [&](int x, int y) {
        return pixels[(static_cast<std::size_t>(y) * 1280 + x) * 4];
    };
    for (const auto& [x, y] : {std::pair{321, 201}, {958, 201}, {321, 598}, {958, 598}})
        EXPECT_EQ(red(x, y), 255) << x << "," << y;
    for (const auto& [x, y] : {std::pair{318, 300}, {962, 300}, {640, 198}, {640, 602}})
        EXPECT_EQ(red(x, y), 0) << x << "," << y;
    EXPECT_EQ(device.lastDrawCalls(), 1u);
}

} // namespace

namespace {

// While a new scene's images are still decoding on the workers, the device shows the last
// frame again instead of waiting, and draws the scene once its pixels are there.
TEST(Gles2Device, ShowsTheLastFrameWhileANewScenesPixelsAreDecoding) {
    testing_support::EglTestContext context(kWidth, kHeight); // outlives the device
    ASSERT_TRUE(context.error().empty()) << context.error();
    Runtime runtime(gles2Platform());
    runtime.resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
    runtime.renderDevice().setSurfaceSize(kWidth, kHeight);
    PixelPreloader& preloader = runtime.textureCache().preloader();
    ASSERT_EQ(preloader.threads(), PixelPreloader::kThreads);
    Director& director = runtime.director();
    Scene* red = Scene::create();
    red->addChild(LayerColor::create({255, 0, 0, 255}));
    Sprite* earlier = Sprite::create("complete_next.png"); // drawn once, then gone
    red->addChild(earlier);
    Sprite* leaving = Sprite::create("main_help.png"); // drawn until the scene is left
    leaving->setPosition({100, 100});
    red->addChild(leaving);
    director.runWithScene(red);
    preloader.waitForDecodes();
    director.mainLoop(1 / 60.0f);
    earlier->removeFromParent();
    director.mainLoop(1 / 60.0f);
    const auto centre = [&] {
        const std::vector<unsigned char> pixels = context.readPixels();
        const std::size_t at = (static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
        return std::array<int, 3>{pixels[at], pixels[at + 1], pixels[at + 2]};
    };
    const std::array<int, 3> shownRed = centre();
    EXPECT_EQ(shownRed[0], 255);
    const std::vector<unsigned char> lastFrame = context.readPixels();

    preloader.holdDecodes(true);
    // A device that waited for the held decode would hang: let it go after a while, so the
    // test fails instead.
    std::jthread unhang([&preloader](const std::stop_token& stop) {
        std::mutex mutex;
        std::condition_variable_any never;
        std::unique_lock lock(mutex);
        (void)never.wait_for(lock, stop, std::chrono::seconds(30), [] { return false; });
        if (!stop.stop_requested())
            preloader.holdDecodes(false);
    });
    Scene* image = Scene::create();
    Sprite* background = Sprite::create("main_bg.jpg");
    ASSERT_NE(background->getTexture(), nullptr);
    background->setPosition({kWidth / 2.0f, kHeight / 2.0f});
    image->addChild(background);
    director.replaceScene(image);
    for (int i = 0; i < 3; ++i) {
        director.mainLoop(1 / 60.0f);
        EXPECT_TRUE(context.readPixels() == lastFrame) << "frame " << i;
        // A touch drops the textures nothing holds: the left scene's, which the last frame
        // drew, and one the last frame did not draw.
        runtime.textureCache().removeUnusedTextures();
    }
    EXPECT_EQ(preloader.decodesOnWorkers(), 2u); // the first scene's only
    unhang.request_stop();
    unhang.join();
    preloader.holdDecodes(false);
    preloader.waitForDecodes();
    director.mainLoop(1 / 60.0f);
    EXPECT_NE(centre(), shownRed);
    EXPECT_EQ(preloader.decodesOnWorkers(), 3u);
    auto& device = dynamic_cast<Gles2RenderDevice&>(runtime.renderDevice());
    EXPECT_EQ(liveGlTextures(), device.liveTextures()); // the left scene's went with that frame
    EXPECT_EQ(device.liveTextures(), 2u);               // the white one and the new image
    EXPECT_EQ(preloader.decodesOnOwnerThread(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
