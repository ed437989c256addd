/*
 * Checks how the desktop rasterizer turns a family name into a font file, measures text and draws
 * it. The tests use real fonts, so the first passes only where BEBAS resolves to a path containing
 * BebasNeue. Where log lines matter, the capture is created before the rasterizer, so that
 * messages from its construction are caught too.
 */
#include "engine/base/Log.h"
#include "engine/platform/sdl/DesktopFontRasterizer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DesktopFontRasterizer, BebasResolvesToBebasNeueThroughFontconfig) {
    engine::LogCapture log;
    engine::DesktopFontRasterizer fonts;
    ASSERT_TRUE(fonts.available());
    EXPECT_NE(fonts.fontPath("BEBAS").find("BebasNeue"), std::string::npos)
        << fonts.fontPath("BEBAS");
    EXPECT_EQ(fonts.fontPath("Bebas Neue"), fonts.fontPath("BEBAS"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(DesktopFontRasterizer, MeasureGrowsWithTextLengthAndSize) {
    engine::DesktopFontRasterizer fonts;
    float lastWidth = 0;
    for (const char* text : {"A", "AB", "ABCD", "ABCDEFGH"}) {
        const engine::Size size = fonts.measure(text, "BEBAS", 40);
        EXPECT_GT(size.width, lastWidth) << text;
        EXPECT_GT(size.height, 30.0f) << text;
        lastWidth = size.width;
    }
    EXPECT_GT(fonts.measure("ABCD", "BEBAS", 80).width, fonts.measure("ABCD", "BEBAS", 40).width);
    // Six measurements have used one family at sizes 40 and 80, so two open faces show that faces
    // are reused between calls.
    EXPECT_EQ(fonts.openFaceCount(), 2u); // one per (file, size)
}

TEST(DesktopFontRasterizer, UnknownFamilyFallsBackToSansWithOneLogLine) {
    engine::LogCapture log;
    engine::DesktopFontRasterizer fonts;
    const engine::Size size = fonts.measure("Hello", "No Such Family Mendova", 24);
    (void)fonts.measure("Hello again", "No Such Family Mendova", 24);
    EXPECT_GT(size.width, 0.0f);
    EXPECT_FALSE(fonts.fontPath("No Such Family Mendova").empty());
    // Two measurements and a path query named the missing family, so the fallback is reported once
    // and not per call.
    EXPECT_EQ(log.count("No Such Family Mendova"), 1u);
}

TEST(DesktopFontRasterizer, RasterisesTextAtItsMeasuredSize) {
    engine::DesktopFontRasterizer fonts;
    const engine::RgbaImage image = fonts.rasterize("PATIENT", "BEBAS", 32);
    ASSERT_FALSE(image.empty());
    const engine::Size size = fonts.measure("PATIENT", "BEBAS", 32);
    EXPECT_EQ(static_cast<float>(image.width), size.width);
    EXPECT_EQ(static_cast<float>(image.height), size.height);
    // White glyphs: some pixels fully covered, some empty.
    int covered = 0, empty = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        // The colour is white even where nothing is drawn; coverage lives in the alpha byte alone.
        EXPECT_EQ(image.rgba[i], 255);
        covered += image.rgba[i + 3] == 255;
        empty += image.rgba[i + 3] == 0;
    }
    EXPECT_GT(covered, 50);
    EXPECT_GT(empty, 50);
    EXPECT_TRUE(fonts.rasterize("", "BEBAS", 32).empty());
}

} // namespace
