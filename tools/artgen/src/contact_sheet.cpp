// Overview sheets for looking at the whole set at once: every image of a folder as a
// thumbnail on a checkerboard (so transparency shows) with its name underneath.
#include "canvas.hpp"
#include "generate.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace artgen {

namespace {
// A sheet is kCols * kCell by kRows * kCell, so 2000 x 1400 pixels. kThumb is 11 squares of 16
// pixels; another value should stay a multiple of 16, or the checkerboard will stop short of the
// thumbnail's edge.
constexpr int kCell = 200;
constexpr int kThumb = 176;
constexpr int kCols = 10;
constexpr int kRows = 7;

// Decodes a JPEG row by row into an opaque 32-bit cairo surface, so that the caller can paint it
// just like a loaded PNG.
Surface loadJpeg(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    }
    jpeg_decompress_struct d{};
    jpeg_error_mgr e{};
    d.err = jpeg_std_error(&e);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    // Set after jpeg_read_header, which fills in the defaults, and before decompression starts. It
    // makes greyscale files come out as three bytes per pixel too, which the row buffer's size
    // relies on.
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    const int w = static_cast<int>(d.output_width), h = static_cast<int>(d.output_height);
    Surface s = makeSurface(w, h);
    // Cairo requires a flush before its pixels are written directly and cairo_surface_mark_dirty
    // afterwards, or it may go on using stale contents.
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    while (d.output_scanline < d.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = static_cast<int>(d.output_scanline);
        JSAMPROW rp = row.data();
        jpeg_read_scanlines(&d, &rp, 1);
        // The stride is in bytes and may be larger than w * 4, so the row address is worked out on
        // the byte pointer before the cast.
        auto* px = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(x) * 3;
            // Alpha goes in the top byte, then red, green and blue: 255, 128, 0 becomes
            // 0xffff8000. With full alpha, cairo's premultiplied colours equal the plain ones, so
            // no scaling is needed.
            px[x] = 0xff000000u | (static_cast<std::uint32_t>(row[i]) << 16) |
                    (static_cast<std::uint32_t>(row[i + 1]) << 8) | row[i + 2];
        }
    }
    cairo_surface_mark_dirty(s.get());
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    return s;
}
} // namespace

// The result adds up images that failed to load and sheets that could not be written. A folder
// with no matching images produces no sheets and returns 0.
int contactSheets(const std::string& inDir, const std::string& outDir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(inDir)) {
        const std::string n = e.path().filename().string();
        if (n.ends_with(".png") || n.ends_with(".jpg")) {
            names.push_back(n);
        }
    }
    // Directory iteration has no defined order, so sorting keeps each image in the same place from
    // run to run.
    std::sort(names.begin(), names.end());
    std::filesystem::create_directories(outDir);
    const std::size_t perSheet = kCols * kRows;
    int failures = 0;
    // With 150 images, start takes the values 0, 70 and 140, giving sheets 1 to 3, the last one
    // holding 10 images.
    for (std::size_t start = 0, sheet = 1; start < names.size(); start += perSheet, ++sheet) {
        const Surface s = makeSurface(kCols * kCell, kRows * kCell);
        const Context c = makeContext(s);
        cairo_t* cr = c.get();
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
        cairo_paint(cr);
        for (std::size_t k = start; k < std::min(names.size(), start + perSheet); ++k) {
            const int col = static_cast<int>((k - start) % kCols);
            const int row = static_cast<int>((k - start) / kCols);
            // The thumbnail is centred across its cell and sits 4 pixels below the top. For k = 83
            // on the second sheet the offset is 13, so column 3, row 1, x = 612 and y = 204.
            const double x = col * kCell + (kCell - kThumb) / 2.0;
            const double y = row * kCell + 4;
            for (int cy = 0; cy < kThumb / 16; ++cy) {
                for (int cx = 0; cx < kThumb / 16; ++cx) {
                    cairo_rectangle(cr, x + cx * 16, y + cy * 16, 16, 16);
                    const double g = (cx + cy) % 2 ? 0.8 : 0.9;
                    cairo_set_source_rgb(cr, g, g, g);
                    cairo_fill(cr);
                }
            }
            const std::string path = inDir + "/" + names[k];
            Surface img = names[k].ends_with(".jpg")
                              ? loadJpeg(path)
                              : Surface(cairo_image_surface_create_from_png(path.c_str()));
            // Cairo reports a failed PNG load through the surface's status, not a null pointer. A
            // skipped image leaves its checkerboard bare, with no name under it.
            if (cairo_surface_status(img.get()) != CAIRO_STATUS_SUCCESS) {
                ++failures;
                continue;
            }
            const double w = cairo_image_surface_get_width(img.get());
            const double h = cairo_image_surface_get_height(img.get());
            // The smaller ratio makes the whole image fit and keeps its proportions; small images
            // are enlarged. A 512 x 256 image gets 0.34375, is drawn at 176 x 88 and has 44 pixels
            // of checkerboard above and below.
            const double sc = std::min(kThumb / w, kThumb / h);
            // The save and restore pair keeps the image's offset and scale away from the label and
            // the next cells.
            cairo_save(cr);
            cairo_translate(cr, x + (kThumb - w * sc) / 2, y + (kThumb - h * sc) / 2);
            cairo_scale(cr, sc, sc);
            cairo_set_source_surface(cr, img.get(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 10);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
            // The text baseline is 194 pixels down the cell, clear of the thumbnail, which ends at
            // 180.
            cairo_move_to(cr, col * kCell + 4, row * kCell + kCell - 6);
            const std::string label = names[k] + " " + std::to_string(static_cast<int>(w)) + "x" +
                                      std::to_string(static_cast<int>(h));
            cairo_show_text(cr, label.c_str());
        }
        const std::string out = outDir + "/sheet_" + std::to_string(sheet) + ".png";
        if (!writePng(s.get(), out)) {
            ++failures;
        }
        std::cout << out << '\n';
    }
    return failures;
}

} // namespace artgen
