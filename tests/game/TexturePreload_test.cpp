/*
 * Checks that decoding pictures on worker threads keeps decodes off the main thread without
 * changing what is drawn or played. Tour is a game fixture created inside a test; it runs through
 * the scenes on a PixelTakingDevice, which takes pixels from the texture cache or decodes them
 * itself, as its flag says. The tests then compare the hashes and decode counts the device
 * gathered, or ask the cache's preloader what it holds just before a likely next screen opens.
 */
#include "AppGlobals.h"
#include "BloodPressureView.h"
#include "BoneView.h"
#include "DentalView.h"
#include "DressingView.h"
#include "EarView.h"
#include "EyeView.h"
#include "HelloWorld.h"
#include "HelpScreen.h"
#include "InjectionView.h"
#include "Navigation.h"
#include "NoseView.h"
#include "PrepareBagView.h"
#include "StethoscopeView.h"
#include "StomachView.h"
#include "TemperatureView.h"
#include "TreatmentTable.h"
#include "WelcomeScreen.h"
#include "X_ray_plasterView.h"
#include "support/GameFixture.h"

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/DrawList.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Takes every image's pixels the first time it is drawn, as the window's devices do: from the
// texture cache (decoded ahead) or by decoding them itself. Records what each frame shows and
// how many decodes ran on the main thread while frames were drawn.
class PixelTakingDevice : public RecordingRenderDevice {
public:
    explicit PixelTakingDevice(bool fromCache) : m_fromCache(fromCache) {}
    // The cache is remembered in both modes, since the decode counter is read through it; only the
    // return value tells whether pixels are taken from it.
    bool takePixelsFrom(TextureCache* cache) override {
        m_cache = cache;
        return m_fromCache;
    }
    void render(const DrawList& list) override {
        RecordingRenderDevice::render(list);
        // Read again at the end of the frame, so only decodes that happen during drawing are
        // added, not those made while a scene is built.
        const std::size_t before = mainThreadDecodes();
        std::ostringstream frame;
        for (const DrawItem& item : list.items()) {
            // insert reports true only for an id not yet in the set, so a texture drawn in many
            // frames hands over its pixels once.
            if (item.texture && m_uploaded.insert(item.texture->id()).second) {
                const SharedPixels pixels =
                    m_fromCache ? m_cache->pixels(*item.texture) : decodeTexture(*item.texture);
                pixelHashes[item.texture->name()] = std::hash<std::string>{}(
                    std::string(pixels->image.rgba.begin(), pixels->image.rgba.end()));
            }
            // The frame's text holds kind, texture name, corners 0 and 2 and alpha. A change in
            // another field, such as red, green or blue, does not alter the hash. The conversion
            // to unsigned prints alpha as a number.
            frame << static_cast<int>(item.kind) << (item.texture ? item.texture->name() : "")
                  << item.corners[0].x << ',' << item.corners[0].y << ',' << item.corners[2].x
                  << ',' << item.corners[2].y << ' ' << unsigned{item.color.a} << ';';
        }
        frameHashes.push_back(std::hash<std::string>{}(frame.str()));
        frameImages.clear();
        for (const DrawItem& item : list.items())
            if (item.texture)
                frameImages.emplace(item.texture->name(), item.texture->size());
        decodesWhileDrawing += mainThreadDecodes() - before;
    }
    void textureReleased(std::uint64_t id) override {
        RecordingRenderDevice::textureReleased(id);
        // Forgetting the id makes the device take the pixels again if a texture with that id is
        // drawn later.
        m_uploaded.erase(id);
    }

    std::vector<std::size_t> frameHashes;
    std::map<std::string, Size> frameImages; // of the last frame
    std::map<std::string, std::size_t> pixelHashes;
    std::size_t decodesWhileDrawing = 0;

private:
    [[nodiscard]] std::size_t mainThreadDecodes() const {
        // Until takePixelsFrom has run there is no cache to ask, and the count is 0.
        return m_cache ? m_cache->preloader().decodesOnOwnerThread() : 0;
    }
    bool m_fromCache;
    TextureCache* m_cache = nullptr;
    std::set<std::uint64_t> m_uploaded;
};

PlatformServices withDevice(bool fromCache) {
    PlatformServices platform = PlatformServices::headless();
    platform.renderDevice = std::make_unique<PixelTakingDevice>(fromCache);
    return platform;
}

// The main menu, the lobby, then every other scene in turn, and back to the main menu.
class Tour : public testing_support::GameTest {
public:
    // Built by hand and not registered as a test, so that one test can run two tours with
    // different devices.
    explicit Tour(bool preload) : GameTest(withDevice(preload), 1024, 768) {}
    // Needed only to make the class concrete, as TestBody is pure virtual in the test base class.
    void TestBody() override {}
    using GameTest::audio;
    using GameTest::frames;
    using GameTest::rt;
    using GameTest::tap;
    using GameTest::toLobby;
    using GameTest::toMainMenu;
    using GameTest::wait;

    void run() {
        toLobby();
        const std::vector<std::function<Scene*()>> scenes = {
            PrepareBagView::scene,    BloodPressureView::scene, BoneView::scene,
            DentalView::scene,        DressingView::scene,      EarView::scene,
            EyeView::scene,           InjectionView::scene,     NoseView::scene,
            StethoscopeView::scene,   StomachView::scene,       TemperatureView::scene,
            X_ray_plasterView::scene, WelcomeScreen::scene,     HelpScreen::scene,
            HelloWorld::scene};
        for (const auto& scene : scenes) {
            CharacterSelGlobal = 1;
            director().replaceScene(scene());
            frames(40);
            // Checked after each scene, so pixels piling up over the tour would show at the scene
            // where the budget is passed.
            const PixelPreloader& kept = rt().textureCache().preloader();
            EXPECT_LE(kept.keptBytes(), kept.budget()) << running();
        }
    }
    // The cast to a reference throws if the runtime holds another kind of device.
    PixelTakingDevice& device() { return dynamic_cast<PixelTakingDevice&>(rt().renderDevice()); }
};

TEST(TexturePreload, EveryScenesImagesAreDecodedOnTheWorkersBeforeItsFirstFrame) {
    Tour tour(true);
    tour.run();
    const PixelPreloader& preloader = tour.rt().textureCache().preloader();
    EXPECT_EQ(preloader.threads(), PixelPreloader::kThreads);
    // Guards the zero counts below: they would also hold if nothing had been decoded at all.
    EXPECT_GT(preloader.decodesOnWorkers(), 20u);
    EXPECT_EQ(tour.device().decodesWhileDrawing, 0u);
    EXPECT_EQ(preloader.decodesOnOwnerThread(), 0u);
}

TEST(TexturePreload, NeverChangesWhatAPlayerSeesOrHears) {
    std::vector<std::size_t> frames[2];
    std::map<std::string, std::size_t> pixels[2];
    std::vector<std::string> sounds[2];
    // The flag doubles as the index: slot 0 holds the run without preloading, slot 1 the run with
    // it.
    for (const bool preload : {false, true}) {
        Tour tour(preload);
        tour.run();
        frames[preload] = tour.device().frameHashes;
        pixels[preload] = tour.device().pixelHashes;
        sounds[preload] = tour.audio().events();
        EXPECT_EQ(tour.rt().textureCache().preloading(), preload);
    }
    // The 16 scenes alone run 16 * 40 = 640 frames. The minimum keeps two nearly empty recordings
    // from passing as equal.
    EXPECT_GT(frames[0].size(), 600u);
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_GT(pixels[0].size(), 50u);
    EXPECT_EQ(pixels[0], pixels[1]);
    EXPECT_FALSE(sounds[0].empty());
    EXPECT_EQ(sounds[0], sounds[1]);
}

// A screen that most likely comes next has its large pictures decoded while the child is still
// on the one before, so its first frame waits for no decode. Checked on the first visit, with
// nothing kept from before.
struct LikelyNext {
    const char* name;
    std::function<void(Tour&)> before; // reaches the screen before, through the real exits
    std::function<void(Tour&)> next;   // opens the likely next one
};

// GoogleTest finds this by argument type and prints the screen's name instead of the raw bytes of
// the struct.
void PrintTo(const LikelyNext& screen, std::ostream* out) {
    *out << screen.name;
}

class LikelyNextScreen : public ::testing::TestWithParam<LikelyNext> {};

TEST_P(LikelyNextScreen, HasItsLargePicturesDecodedBeforeItOpens) {
    Tour tour(true);
    GetParam().before(tour);
    tour.frames(2);
    PixelPreloader& preloader = tour.rt().textureCache().preloader();
    // Waiting for the workers makes the result independent of their speed: what counts is whether
    // a picture was requested in time.
    preloader.waitForDecodes();
    // Taken before the next screen opens, so pictures requested only by opening it cannot slip in.
    std::set<std::string> held;
    for (const auto& file : std::filesystem::directory_iterator(MENDOVA_RESOURCE_DIR))
        if (preloader.holds(file.path().filename().string()))
            held.insert(file.path().filename().string());

    GetParam().next(tour);
    tour.frames(1);
    std::size_t large = 0;
    for (const auto& [image, size] : tour.device().frameImages) {
        // The limit is an area of 65536: a 512 x 100 picture (51200) is skipped, a 1024 x 768 one
        // is checked.
        if (size.width * size.height < 256 * 256)
            continue;
        ++large;
        EXPECT_TRUE(held.contains(image)) << image << " was not decoded ahead";
    }
    // Without this, a first frame with no large picture would pass unchecked.
    EXPECT_GT(large, 0u);
}

// The main menu behind the splash, the lobby behind the menu, the bag beside the lobby, and the
// reward screen behind each treatment.
std::vector<LikelyNext> likelyNextScreens() {
    std::vector<LikelyNext> cases = {
        {"MainMenu", [](Tour&) {}, [](Tour& t) { t.toMainMenu(); }},
        {"Lobby",
         [](Tour& t) {
             t.toMainMenu();
             t.wait(6.5);
         },
         [](Tour& t) { t.tap(705, 145); }},
        {"Bag", [](Tour& t) { t.toLobby(); }, [](Tour& t) { t.tap(905, 245); }},
    };
    for (int r = 0; r < kTreatmentCount; ++r)
        cases.push_back({treatmentName(r),
                         [r](Tour& t) {
                             t.toLobby();
                             // Characters go round from 1 to 5: r = 4 gives 5 and r = 5 gives 1
                             // again.
                             CharacterSelGlobal = 1 + r % 5;
                             pushTreatment(r);
                         },
                         [](Tour&) { pushCompleteScreen(); }});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, LikelyNextScreen, ::testing::ValuesIn(likelyNextScreens()),
                         [](const ::testing::TestParamInfo<LikelyNext>& param) {
                             // Becomes part of the test's name, so it must be unique within the
                             // list and free of spaces.
                             return std::string(param.param.name);
                         });

} // namespace
