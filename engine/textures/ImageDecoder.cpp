/*
 * Turns PNG or JPEG bytes, given directly or read from a file, into RGBA pixels. The leading bytes
 * pick the format, then one function per format creates the library's state, runs an inner
 * function that does the reading, and destroys the state whether or not that worked. Library
 * errors leave the reading by longjmp and come back through the inner function's setjmp as a false
 * return. The size limits are tested between reading the header and sizing the pixel memory. A
 * failure gives an empty image, even when some rows were already decoded.
 */
#include "engine/textures/ImageDecoder.h"

#include "engine/base/Log.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <jpeglib.h>

namespace engine {
namespace {

bool isPng(std::span<const unsigned char> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool isJpeg(std::span<const unsigned char> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

void logTooLarge(const std::string& name, std::uint64_t width, std::uint64_t height) {
    logf("image too large: \"%s\" is %llu x %llu (at most %u x %u and %llu MiB decoded); not "
         "loaded",
         name.c_str(), static_cast<unsigned long long>(width),
         static_cast<unsigned long long>(height), kMaxImageSide, kMaxImageSide,
         static_cast<unsigned long long>(kMaxImageBytes >> 20));
}

// Serves as both the error and the read pointer of libpng, so the callbacks can reach the input,
// the position in it and the jump target.
struct PngReader {
    std::span<const unsigned char> bytes;
    std::size_t at = 0;
    char message[160] = {};
    std::jmp_buf jump{};
};

[[noreturn]] void pngFail(png_structp png, png_const_charp message) {
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    // The text is copied before the jump, since libpng may have built it in a stack frame that the
    // jump discards.
    std::snprintf(reader->message, sizeof reader->message, "%s", message);
    std::longjmp(reader->jump, 1);
}

void pngQuiet(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    // The position never passes the end, so the subtraction cannot wrap; adding the length to the
    // position instead could.
    if (reader->bytes.size() - reader->at < length)
        png_error(png, "the data ends early");
    std::memcpy(data, reader->bytes.data() + reader->at, length);
    reader->at += length;
}

// Everything the error path must free lives outside the function that calls setjmp, so a
// longjmp skips no destructor. 16-bit samples keep their high byte, as every other reader of
// the game's pictures does (no gamma conversion).
bool decodePngInto(png_structp png, png_infop info, PngReader& reader, const std::string& name,
                   DecodedImage& out, std::vector<png_bytep>& rows) {
    if (setjmp(reader.jump)) {
        logf("unreadable image: \"%s\" is a damaged PNG (%s)", name.c_str(), reader.message);
        return false;
    }
    png_set_read_fn(png, &reader, pngRead);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!imageSizeAllowed(width, height)) {
        logTooLarge(name, width, height);
        return false;
    }
    png_set_expand(png); // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Opaque alpha is added only where the picture has none after the expansion, so each pixel
    // ends up with four bytes.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers below lie width * 4 bytes apart, so a longer row would run into the next
    // one and, at the last row, past the buffer.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4)
        png_error(png, "unexpected row layout");
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    // For 100 x 50 pixels the buffer has 20000 bytes and row 2 starts at byte 800. The buffer must
    // not be resized after this, or the pointers dangle.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = out.rgba.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

DecodedImage decodePng(std::span<const unsigned char> bytes, const std::string& name) {
    PngReader reader;
    reader.bytes = bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, pngFail, pngQuiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A failed read struct also leaves this null, and png_destroy_read_struct accepts a null
    // struct, so one branch covers both failures.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        logf("unreadable image: \"%s\" (out of memory)", name.c_str());
        return {};
    }
    DecodedImage out;
    std::vector<png_bytep> rows;
    const bool ok = decodePngInto(png, info, reader, name, out, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return {};
    return out;
}

// The manager must stay the first member: info->err points at it, and jpegFail casts that pointer
// back to the whole struct.
struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void jpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {} // warnings (a corrupt stretch the decoder survives)

// Everything the error path must free lives outside the function that calls setjmp, so a
// longjmp skips no destructor.
bool decodeJpegInto(jpeg_decompress_struct& info, JpegErrors& errors,
                    std::span<const unsigned char> bytes, const std::string& name,
                    DecodedImage& out) {
    if (setjmp(errors.jump)) {
        logf("unreadable image: \"%s\" is a damaged JPEG (%s)", name.c_str(), errors.message);
        return false;
    }
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!imageSizeAllowed(info.image_width, info.image_height)) {
        logTooLarge(name, info.image_width, info.image_height);
        return false;
    }
    // Must come after jpeg_read_header, which sets the default colour space, and before
    // jpeg_start_decompress, which fixes the output format. This libjpeg-turbo format fills the
    // fourth byte with 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(stride * static_cast<std::size_t>(out.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

DecodedImage decodeJpeg(std::span<const unsigned char> bytes, const std::string& name) {
    jpeg_decompress_struct info{};
    JpegErrors errors;
    // jpeg_std_error fills in the whole manager, so the two replacements have to follow it, and
    // err must be set before jpeg_create_decompress.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFail;
    errors.manager.emit_message = jpegQuiet;
    jpeg_create_decompress(&info);
    DecodedImage out;
    const bool ok = decodeJpegInto(info, errors, bytes, name, out);
    jpeg_destroy_decompress(&info);
    if (!ok)
        return {};
    return out;
}

} // namespace

// The sides are tested before the product, so huge header values cannot overflow it. 4096 x 4096 x
// 4 is exactly 64 MiB, so the largest square still passes.
bool imageSizeAllowed(std::uint64_t width, std::uint64_t height) noexcept {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height * 4 <= kMaxImageBytes;
}

DecodedImage decodeImage(std::span<const unsigned char> bytes, const std::string& name) {
    if (isPng(bytes))
        return decodePng(bytes, name);
    if (isJpeg(bytes))
        return decodeJpeg(bytes, name);
    logf("unreadable image: \"%s\" is not a PNG or JPEG image", name.c_str());
    return {};
}

DecodedImage decodeImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logf("unreadable image: cannot open \"%s\"", path.c_str());
        return {};
    }
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length < 0) { // not a regular file (a pipe, say)
        logf("unreadable image: \"%s\" is not a file that can be read", path.c_str());
        return {};
    }
    // No image within the limits needs more bytes than its decoded pixels.
    if (static_cast<std::uint64_t>(length) > kMaxImageBytes) {
        logf("image too large: \"%s\" is over %llu MiB; not loaded", path.c_str(),
             static_cast<unsigned long long>(kMaxImageBytes >> 20));
        return {};
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A read that came up short leaves zeros at the tail; cutting to gcount hands the decoder only
    // bytes from the file.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return decodeImage(bytes, path);
}

} // namespace engine
