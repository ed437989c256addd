// libFuzzer target: any bytes given to the image decoder give an image or an empty result and
// one log line, never a crash, a leak or a read or write out of bounds.
#include "engine/base/Log.h"
#include "engine/textures/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::LogSinkHandle quiet{[](std::string_view) {}};
    const engine::DecodedImage image = engine::decodeImage({data, size}, "fuzz");
    if (!image.empty() &&
        (image.width <= 0 || image.height <= 0 ||
         image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4 ||
         !engine::imageSizeAllowed(static_cast<std::uint64_t>(image.width),
                                   static_cast<std::uint64_t>(image.height))))
        std::abort(); // a decoded image is always whole and within the limits
    return 0;
}
