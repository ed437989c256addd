/*
 * Makes small grey PNG and JPEG images in memory, and patches the size fields of finished ones.
 * The encoders let libpng and libjpeg write into growing buffers and return the bytes. The
 * patchers change only header fields, so an image can claim a size that its pixel data does not
 * have.
 */
#include "support/ImageFixtures.h"

#include <zlib.h>

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>

namespace testing_support {
namespace {

// libpng calls this for each piece of output; the io pointer is the vector handed to
// png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Samples per pixel: grey and palette images both fall to the default of one.
int channels(int colorType) {
    switch (colorType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// Most significant byte first, as PNG stores integers: 300 becomes 00 00 01 2C.
void put32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

} // namespace

std::vector<unsigned char> encodePng(const PngSpec& spec) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports errors by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::abort(); // a fixture that cannot be written is a broken test
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width),
                 static_cast<png_uint_32>(spec.height), spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (spec.colorType == 3) {
        png_color palette[2] = {{0x80, 0x80, 0x80}, {0xff, 0, 0}};
        png_set_PLTE(png, info, palette, 2);
        if (spec.transparentIndexZero) {
            // One entry covers index 0 only; index 1 stays opaque. Palette and transparency must
            // be set before png_write_info writes them out.
            png_byte alpha[1] = {0};
            png_set_tRNS(png, info, alpha, 1, nullptr);
        }
    }
    png_write_info(png, info);
    // Sample value: mid grey, opaque alpha; palette index 0.
    const int ch = channels(spec.colorType);
    const std::size_t bytesPerSample = spec.bitDepth == 16 ? 2 : 1;
    // A whole byte per sample is more than enough for packed depths below 8. Four RGBA pixels at
    // 16 bits take 32 bytes, plus the 8 spare.
    std::vector<unsigned char> row(static_cast<std::size_t>(spec.width * ch) * bytesPerSample + 8,
                                   0);
    if (spec.colorType != 3) {
        for (int x = 0; x < spec.width; ++x)
            for (int c = 0; c < ch; ++c) {
                const bool alpha = (ch == 2 && c == 1) || (ch == 4 && c == 3);
                for (std::size_t b = 0; b < bytesPerSample; ++b)
                    row[(static_cast<std::size_t>(x * ch + c)) * bytesPerSample + b] =
                        alpha ? 0xff : 0x80;
            }
    }
    // Each entry points at the same buffer, so one row is repeated down the image. png_write_image
    // makes the extra passes for interlacing itself.
    std::vector<png_bytep> rows(static_cast<std::size_t>(spec.height), row.data());
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<unsigned char> encodeJpeg(int width, int height, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3, 0x80);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress. The library allocated the buffer,
    // and destroying the compressor does not release it, hence the separate free.
    std::vector<unsigned char> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// IHDR must come first. The signature, length and type take 16 bytes, so width is at 16 and height
// at 20. The CRC at 29 covers the 17 bytes of type and data from 12.
void setPngSize(std::vector<unsigned char>& png, std::uint32_t width, std::uint32_t height) {
    put32(&png[16], width);
    put32(&png[20], height);
    put32(&png[29], static_cast<std::uint32_t>(crc32(0, &png[12], 17)));
}

// Walks the segments after the two-byte start marker until a baseline (C0) or progressive (C2)
// frame header, where height comes before width. Throws if it finds neither.
void setJpegSize(std::vector<unsigned char>& jpeg, std::uint16_t width, std::uint16_t height) {
    for (std::size_t i = 2; i + 9 < jpeg.size();) {
        const unsigned char marker = jpeg[i + 1];
        if (marker == 0xC0 || marker == 0xC2) {
            jpeg[i + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[i + 6] = static_cast<unsigned char>(height);
            jpeg[i + 7] = static_cast<unsigned char>(width >> 8);
            jpeg[i + 8] = static_cast<unsigned char>(width);
            return;
        }
        // The stored length counts its own two bytes but not the marker: a segment at 2 with
        // length 16 leads to 20.
        i += 2 + ((static_cast<std::size_t>(jpeg[i + 2]) << 8) | jpeg[i + 3]);
    }
    throw std::runtime_error("no frame header");
}

} // namespace testing_support
