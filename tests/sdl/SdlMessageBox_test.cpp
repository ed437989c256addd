/*
 * Exercises message boxes under SDL's dummy drivers: first the default mode, which must only log
 * and store messages, then dialog mode, where a worker tries dialogs that cannot open. Both tests
 * read the stored messages straight after show returns, so storing may not wait for a dialog.
 */
#include "SdlTestSupport.h"

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlMessageBox.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(SdlMessageBox, HeadlessMessagesAreLoggedAndKeptWithoutADialog) {
    sdl_test::useDummyDrivers();
    // The first pass runs before this test starts video and the second after it; each has a fresh
    // log and box, so one message is expected both times.
    for (const bool videoUp : {false, true}) {
        if (videoUp) {
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        }
        engine::LogCapture log;
        engine::SdlMessageBox box;
        EXPECT_FALSE(box.showsDialogs()) << "video up: " << videoUp;
        box.show("The clinic is closed", "Mendova");
        ASSERT_EQ(box.messages().size(), 1u);
        EXPECT_EQ(box.messages()[0].title, "Mendova");
        EXPECT_EQ(box.messages()[0].text, "The clinic is closed");
        EXPECT_TRUE(log.contains("The clinic is closed"));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlMessageBox, DialogsThatCannotShowNeitherBlockNorCrash) {
    sdl_test::useDummyDrivers();
    // No display to reach, so the worker's dialog fails at once instead of waiting for a click.
    const sdl_test::ScopedEnv x11("DISPLAY", "");
    const sdl_test::ScopedEnv wayland("WAYLAND_DISPLAY", "");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // This inner scope destroys the box before video shuts down.
        engine::LogCapture log;
        engine::SdlMessageBox box(engine::SdlMessageBox::Mode::Dialog);
        box.show("first", "Mendova");
        box.show("second", "Mendova");
        EXPECT_EQ(box.messages().size(), 2u);
        EXPECT_TRUE(log.contains("second"));
    } // joins the worker
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
