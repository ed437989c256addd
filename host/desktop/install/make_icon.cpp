// Makes the application icon at build time: the generated ambulance picture, scaled to fit a
// square of SIZE pixels and centred on a transparent ground.
//   make_icon PICTURE SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Adds SDL's last error to the message, so call it right after the SDL call that failed. Returns 1
// for main() to pass on; wrong usage gives 2.
int fail(const char* what) {
    std::fprintf(stderr, "make_icon: %s: %s\n", what, SDL_GetError());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    int size = 0;
    // Tests argc first, as argv[2] may not exist.
    const std::string_view sizeText = argc == 4 ? argv[2] : "";
    const auto [end, error] =
        std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    // The number must use up the whole text: "64px" stops at the p and is refused.
    if (argc != 4 || error != std::errc{} || end != sizeText.data() + sizeText.size() ||
        size < 16 || size > 1024) {
        std::fputs("usage: make_icon PICTURE SIZE OUT.png (SIZE 16 to 1024)\n", stderr);
        return 2;
    }
    const SurfacePtr loaded(IMG_Load(argv[1]));
    if (!loaded)
        return fail(argv[1]);
    const SurfacePtr picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!picture)
        return fail("cannot convert the picture");
    const SurfacePtr icon(
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!icon)
        return fail("cannot make the icon surface");
    SDL_FillRect(icon.get(), nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
    // The smaller ratio makes both sides fit. A 256 by 128 picture at size 64 has ratios 0.25 and
    // 0.5; 0.25 gives 64 by 32, placed at y 16.
    const double scale =
        std::min(static_cast<double>(size) / picture->w, static_cast<double>(size) / picture->h);
    SDL_Rect to{0, 0, static_cast<int>(picture->w * scale), static_cast<int>(picture->h * scale)};
    to.x = (size - to.w) / 2;
    to.y = (size - to.h) / 2;
    // Copies colour and alpha unchanged. Blending onto the transparent ground would darken the
    // colour of half-transparent edges.
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(picture.get(), nullptr, icon.get(), &to) != 0)
        return fail("cannot scale the picture");
    if (IMG_SavePNG(icon.get(), argv[3]) != 0)
        return fail(argv[3]);
    return 0;
}
