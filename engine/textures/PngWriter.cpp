#include "engine/textures/PngWriter.h"

#include "engine/base/Log.h"

#include <png.h>

namespace engine {

bool writeRgbaPng(const std::string& path, int width, int height, int stride,
                  std::span<const unsigned char> rgba) {
    if (width <= 0 || height <= 0 || stride < width * 4 ||
        rgba.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height)) {
        logf("png: cannot write %s (no pixels)", path.c_str());
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST; // screenshots are taken mid-game: speed over size
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), stride, nullptr)) {
        logf("png: cannot write %s (%s)", path.c_str(), image.message);
        return false;
    }
    return true;
}

} // namespace engine
