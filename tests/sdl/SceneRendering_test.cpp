// Every screen drawn through SDL's software renderer (screenshots, the window's fallback) at the
// design size and at a wide high-resolution surface: nothing may crash, and the wide picture is
// the design-size picture stretched (the mean colour of a few boxes agrees).
#include "AppGlobals.h"
#include "CompleteScreen.h"
#include "HelloWorld.h"
#include "HelpScreen.h"
#include "PrepareBagView.h"
#include "SdlTestSupport.h"
#include "SplashActivity.h"
#include "TreatmentTable.h"
#include "WelcomeScreen.h"
#include "support/GameFixture.h"

#include "engine/nodes/Layer.h"
#include "engine/platform/sdl/DesktopFontRasterizer.h"
#include "engine/platform/sdl/SoftwareRenderer.h"
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

using engine::Color4B;

// The name is both the test's suffix, so it must be unique and made of letters, digits or
// underscores, and the value running() must report once the scene is up.
struct SceneCase {
    std::string name;
    engine::Scene* (*make)();
};
// GoogleTest finds this by argument type and prints the name in failures instead of the struct's
// raw bytes.
void PrintTo(const SceneCase& c, std::ostream* out) {
    *out << c.name;
}

engine::Scene* wrap(engine::Node* layer) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// A plain function pointer cannot carry an index, so the treatment number is a template argument
// and each number gets its own function.
template <int R> engine::Scene* treatment() {
    return wrap(createTreatment(R));
}

std::vector<SceneCase> everyScene() {
    std::vector<SceneCase> cases = {
        {"SplashActivity", &SplashActivity::scene}, {"HelloWorld", &HelloWorld::scene},
        {"HelpScreen", &HelpScreen::scene},         {"WelcomeScreen", &WelcomeScreen::scene},
        {"PrepareBagView", &PrepareBagView::scene}, {"CompleteScreen", &CompleteScreen::scene},
    };
    // More entries than kTreatmentCount would not compile, but fewer would leave null pointers at
    // the end, so a new treatment needs its line here.
    constexpr std::array<engine::Scene* (*)(), kTreatmentCount> kTreatments = {
        &treatment<0>, &treatment<1>, &treatment<2>, &treatment<3>, &treatment<4>,  &treatment<5>,
        &treatment<6>, &treatment<7>, &treatment<8>, &treatment<9>, &treatment<10>, &treatment<11>};
    for (int r = 0; r < kTreatmentCount; ++r)
        cases.push_back({treatmentName(r), kTreatments[static_cast<std::size_t>(r)]});
    return cases;
}

// Mean colour of a box given as fractions of the surface (origin top left).
struct Mean {
    double r = 0, g = 0, b = 0;
};
// Edges are truncated to whole pixels and the far edge is left out: 0.40 to 0.60 of a width of
// 1024 covers columns 409 to 613. The box must hold at least one pixel, or the division by n gives
// no number.
Mean meanOf(const engine::SoftwareRenderer& picture, double x0, double y0, double x1, double y1) {
    const int px0 = static_cast<int>(x0 * picture.width());
    const int px1 = static_cast<int>(x1 * picture.width());
    const int py0 = static_cast<int>(y0 * picture.height());
    const int py1 = static_cast<int>(y1 * picture.height());
    Mean m;
    double n = 0;
    for (int y = py0; y < py1; ++y)
        for (int x = px0; x < px1; ++x) {
            const Color4B c = picture.pixel(x, y);
            m.r += c.r;
            m.g += c.g;
            m.b += c.b;
            ++n;
        }
    return {m.r / n, m.g / n, m.b / n};
}

class SceneRendering : public testing_support::GameTest,
                       public ::testing::WithParamInterface<SceneCase> {
protected:
    SceneRendering() { sdl_test::useDummyDrivers(); }

    // Draws the current frame at the design size and at 2560 x 1080 and compares the pictures.
    void checkFrame(const char* when) {
        // Both renderers draw this same list with no frame run in between, so the pictures can
        // differ only through the surface size.
        const engine::DrawList& list = director().drawList();
        // A failed ASSERT leaves only checkFrame, not the test that called it, so the later check
        // still runs.
        ASSERT_GT(list.size(), 0u) << when;
        engine::SoftwareRenderer small(1024, 768, &m_fonts);
        engine::SoftwareRenderer wide(2560, 1080, &m_fonts);
        ASSERT_TRUE(small.valid() && wide.valid());
        small.render(list);
        wide.render(list);
        // Left, top, right and bottom as fractions: the centre, the four corner areas and the
        // whole surface. Fractions pick the same part of both pictures although their proportions
        // differ.
        constexpr double kBoxes[][4] = {
            {0.40, 0.40, 0.60, 0.60}, {0.05, 0.05, 0.30, 0.30}, {0.70, 0.05, 0.95, 0.30},
            {0.05, 0.70, 0.30, 0.95}, {0.70, 0.70, 0.95, 0.95}, {0.00, 0.00, 1.00, 1.00},
        };
        for (const auto& box : kBoxes) {
            const Mean a = meanOf(small, box[0], box[1], box[2], box[3]);
            const Mean b = meanOf(wide, box[0], box[1], box[2], box[3]);
            // In colour levels of 0 to 255, for each channel; the averages absorb small
            // differences at scaled edges and in text.
            constexpr double kTolerance = 10;
            EXPECT_NEAR(a.r, b.r, kTolerance) << when << " box " << box[0] << "," << box[1];
            EXPECT_NEAR(a.g, b.g, kTolerance) << when << " box " << box[0] << "," << box[1];
            EXPECT_NEAR(a.b, b.b, kTolerance) << when << " box " << box[0] << "," << box[1];
        }
    }

    engine::DesktopFontRasterizer m_fonts;
};

TEST_P(SceneRendering, DrawsAtStartAndMidPlayAtAnySize) {
    // Set before make() runs, so the scene is built with this value in place.
    CharacterSelGlobal = 1;
    director().replaceAllScenes(GetParam().make());
    frames(1);
    ASSERT_EQ(running(), GetParam().name);
    checkFrame("at start");
    wait(2.5);
    checkFrame("mid-play");
}

// The list is built while tests are being registered, before any fixture exists, so everyScene()
// hands out function pointers and creates no scene itself.
INSTANTIATE_TEST_SUITE_P(EveryScreen, SceneRendering, ::testing::ValuesIn(everyScene()),
                         [](const auto& param) { return param.param.name; });

} // namespace
