#pragma once

#include "engine/platform/FontRasterizer.h"
#include "engine/platform/sdl/SdlHandles.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// Text measuring and rasterising with SDL_ttf; font names are resolved with fontconfig.
// "BEBAS" names the family "Bebas Neue"; any other name is taken as a family name (or as a
// path when it names an existing .ttf/.otf file). A family fontconfig does not have falls back
// to its sans-serif font with one log line per name. Sizes are design points, rasterised at one
// pixel per point. Opened fonts are cached per (file, pixel size) for the rasteriser's life.
//
// Owns one TTF_Init reference (SDL_ttf counts them) and a private fontconfig configuration; it
// needs no SDL subsystem. Without SDL_ttf or any font, measure() falls back to an estimate
// (half the size per character, 1.2 lines high) and rasterize() returns null. Main thread only.
class SdlFontRasterizer : public FontRasterizer {
public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    [[nodiscard]] Size measure(const std::string& text, const std::string& fontName,
                               float fontSize) override;

    // The text as an ARGB surface just large enough for it (alpha-blended glyphs in `color`),
    // or null for empty text or when no font is available. The caller owns the surface.
    [[nodiscard]] sdl::SurfacePtr rasterize(const std::string& text, const std::string& fontName,
                                            float fontSize, Color4B color);

    // Makes the fonts in `folder` (the game's own, installed with its assets) known to the
    // lookup, before the system's. Call it before the first lookup; false when fontconfig
    // refuses the folder.
    bool addFontFolder(const std::string& folder);
    // The font file `fontName` resolves to; empty when fontconfig has no font at all.
    [[nodiscard]] const std::string& fontPath(const std::string& fontName);
    // False when SDL_ttf could not start (every call then takes the fallback path).
    [[nodiscard]] bool available() const noexcept { return m_ttfReady; }
    [[nodiscard]] std::size_t openFontCount() const noexcept { return m_fonts.size(); }

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const noexcept;
    };
    struct ConfigDestroyer {
        void operator()(FcConfig* config) const noexcept;
    };

    [[nodiscard]] TTF_Font* font(const std::string& fontName, float fontSize);
    [[nodiscard]] std::string lookup(const std::string& fontName) const;
    [[nodiscard]] std::string matchFamily(const std::string& family, bool exact) const;

    bool m_ttfReady = false;
    std::unique_ptr<FcConfig, ConfigDestroyer> m_config;
    std::map<std::string, std::string, std::less<>> m_paths; // font name -> file
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> m_fonts;
};

} // namespace engine
