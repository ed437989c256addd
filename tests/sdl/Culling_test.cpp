// Leaving unseen items out of the draw list is about pixels only: a tour of the game played with
// and without it, through the software device (which learns which textures are opaque), shows
// the same nodes, hits, sounds and host calls at every step.
#include "AppGlobals.h"
#include "GameSession.h"
#include "ScriptDriver.h"
#include "SdlTestSupport.h"

#include "engine/platform/RenderDevice.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SoftwareRenderer.h"
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

// The software renderer as the session's device, counting the items it was given.
class CountingSoftwareDevice : public engine::RenderDevice {
public:
    explicit CountingSoftwareDevice(std::size_t& items) : m_items(items) {}
    void render(const engine::DrawList& list) override {
        m_items += list.size();
        m_renderer.render(list);
    }
    void reset() override { m_renderer.device().reset(); }
    void textureReleased(std::uint64_t id) override { m_renderer.device().textureReleased(id); }
    void setSurfaceSize(int, int) override {}

private:
    std::size_t& m_items;
    engine::SoftwareRenderer m_renderer{256, 192};
};

// Plays `script` and returns its dumps; `items` counts the draw items of every frame.
std::string play(const std::string& script, bool culling, std::size_t& items) {
    mendova::resetGlobalsToInitialValues();
    engine::PlatformServices platform = engine::PlatformServices::headless();
    platform.renderDevice = std::make_unique<CountingSoftwareDevice>(items);
    mendova::GameSession session(std::move(platform), 7);
    session.runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
    session.runtime().director().setCullsDrawList(culling);
    std::ostringstream out;
    mendova::ScriptDriver driver(session, out);
    session.rendererInit(1024, 768);
    std::istringstream in(script);
    EXPECT_TRUE(driver.run(in));
    return out.str();
}

TEST(Culling, ChangesNothingAPlayerCanHitOrHear) {
    sdl_test::useDummyDrivers();
    // To the lobby, a patient in and seated, then taps all over whatever screen comes next.
    std::string script = "wait 1\ndump\ntap 538 203\nwait 6.5\ndump\ntap 705 145\nwait 1\n"
                         "tap 200 450\nwait 1.4\ndump\ntap 705 145\nwait 1\ndump\n";
    for (int y = 80; y < 768; y += 150)
        for (int x = 60; x < 1024; x += 170)
            script += "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.4\ndump\n";
    std::size_t culledItems = 0;
    std::size_t allItems = 0;
    const std::string culled = play(script, true, culledItems);
    const std::string all = play(script, false, allItems);
    EXPECT_EQ(culled, all);
    EXPECT_LT(culledItems, allItems) << "the tour has something to leave out";
}

} // namespace
