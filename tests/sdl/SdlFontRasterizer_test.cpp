/*
 * Checks how font names become files, how text is measured and how it is drawn to a surface, using
 * the fonts installed on the machine that runs the tests. Each test builds its own rasteriser, so
 * open-font counts and logged fallbacks start afresh. Where log lines matter, the capture is
 * created first, so it also sees what the constructor logs.
 */
#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SdlFontRasterizer, BebasResolvesToBebasNeueThroughFontconfig) {
    engine::LogCapture log;
    engine::SdlFontRasterizer fonts;
    ASSERT_TRUE(fonts.available());
    EXPECT_NE(fonts.fontPath("BEBAS").find("BebasNeue"), std::string::npos)
        << fonts.fontPath("BEBAS");
    EXPECT_EQ(fonts.fontPath("Bebas Neue"), fonts.fontPath("BEBAS"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(SdlFontRasterizer, MeasureGrowsWithTextLengthAndSize) {
    engine::SdlFontRasterizer fonts;
    float lastWidth = 0;
    for (const char* text : {"A", "AB", "ABCD", "ABCDEFGH"}) {
        const engine::Size size = fonts.measure(text, "BEBAS", 40);
        EXPECT_GT(size.width, lastWidth) << text;
        EXPECT_GT(size.height, 30.0f) << text;
        lastWidth = size.width;
    }
    EXPECT_GT(fonts.measure("ABCD", "BEBAS", 80).width, fonts.measure("ABCD", "BEBAS", 40).width);
    // Five measurements open two fonts: the four texts at size 40 share one and size 80 adds the
    // other.
    EXPECT_EQ(fonts.openFontCount(), 2u); // one per (file, size)
}

TEST(SdlFontRasterizer, UnknownFamilyFallsBackToSansWithOneLogLine) {
    engine::LogCapture log;
    engine::SdlFontRasterizer fonts;
    const engine::Size size = fonts.measure("Hello", "No Such Family Mendova", 24);
    (void)fonts.measure("Hello again", "No Such Family Mendova", 24);
    EXPECT_GT(size.width, 0.0f);
    EXPECT_FALSE(fonts.fontPath("No Such Family Mendova").empty());
    // Two measurements and a path lookup use the missing name, yet it may be logged only once.
    EXPECT_EQ(log.count("No Such Family Mendova"), 1u);
}

TEST(SdlFontRasterizer, RasterisesTextAtItsMeasuredSize) {
    engine::SdlFontRasterizer fonts;
    const engine::sdl::SurfacePtr surface =
        fonts.rasterize("PATIENT", "BEBAS", 32, {255, 255, 255, 255});
    ASSERT_NE(surface, nullptr);
    const engine::Size size = fonts.measure("PATIENT", "BEBAS", 32);
    // The comparison is exact, so measure has to report whole pixels.
    EXPECT_EQ(static_cast<float>(surface->w), size.width);
    EXPECT_EQ(static_cast<float>(surface->h), size.height);
    EXPECT_EQ(fonts.rasterize("", "BEBAS", 32, {255, 255, 255, 255}), nullptr);
}

} // namespace
