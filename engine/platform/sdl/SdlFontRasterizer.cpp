/*
 * Measures text and renders it to surfaces with SDL_ttf, using fontconfig to turn font names into
 * files. Both measure() and rasterize() get their font from font(), which asks fontPath() for the
 * file and then opens it at a whole pixel size. Two caches sit on that path: m_paths from name to
 * file, and m_fonts from file and size to open font. Failures are cached too, as an empty path or
 * a null font, and lead to estimated sizes and null surfaces.
 */
#include "engine/platform/sdl/SdlFontRasterizer.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string_view>

namespace engine {
namespace {

// Names the game uses for fonts that fontconfig knows by another family name.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"BEBAS", "Bebas Neue"},
};

// Only the exact spelling "BEBAS" is translated; other names pass through as family names.
std::string familyFor(const std::string& fontName) {
    for (const auto& [alias, family] : kAliases)
        if (fontName == alias)
            return std::string(family);
    return fontName;
}

// Equal sizes are checked first, as std::equal would otherwise run past the end of a shorter `b`.
// std::tolower needs unsigned char values, hence the casts.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The extension is checked before the disk is touched, and its case does not matter. With the
// error_code overload an unreadable path counts as no file instead of throwing.
bool isFontFile(const std::string& name) {
    const std::string ext = std::filesystem::path(name).extension().string();
    if (!equalsIgnoringCase(ext, ".ttf") && !equalsIgnoringCase(ext, ".otf"))
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(name, ec);
}

// Rounds to the nearest pixel, halves upwards: 12.5 becomes 13. The floor of 1 keeps tiny sizes
// such as 0.3 from asking for a font of size 0.
int pixelSize(float fontSize) {
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}

struct PatternDestroyer {
    void operator()(FcPattern* pattern) const noexcept { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDestroyer>;

} // namespace

void SdlFontRasterizer::FontCloser::operator()(TTF_Font* font) const noexcept {
    TTF_CloseFont(font);
}
void SdlFontRasterizer::ConfigDestroyer::operator()(FcConfig* config) const noexcept {
    FcConfigDestroy(config);
}

// The two libraries start independently. Without fontconfig, a name that is itself a font file can
// still be opened; without SDL_ttf, font() returns null for every name.
SdlFontRasterizer::SdlFontRasterizer() : m_config(FcInitLoadConfigAndFonts()) {
    m_ttfReady = TTF_Init() == 0;
    if (!m_ttfReady)
        logf("fonts: SDL_ttf could not start (%s); text sizes are estimated", TTF_GetError());
    if (!m_config)
        logLine("fonts: fontconfig could not load its configuration; text sizes are estimated");
}

SdlFontRasterizer::~SdlFontRasterizer() {
    m_fonts.clear(); // every font closes before SDL_ttf's reference goes
    if (m_ttfReady)
        TTF_Quit();
}

// Returns the file of the best match for `family`, or an empty string. With `exact` the match
// counts only if one of its family names equals the request; without it any substitute fontconfig
// offers is accepted, which suits the sans-serif fallback.
std::string SdlFontRasterizer::matchFamily(const std::string& family, bool exact) const {
    if (!m_config)
        return {};
    const PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    if (!pattern)
        return {};
    // The configuration's rules and then the defaults must be applied to the pattern before
    // matching.
    FcConfigSubstitute(m_config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(m_config.get(), pattern.get(), &result));
    if (!match)
        return {};
    if (exact) {
        // FcFontMatch always finds something; the family must really be the one asked for.
        bool same = false;
        FcChar8* found = nullptr;
        for (int i = 0;
             !same && FcPatternGetString(match.get(), FC_FAMILY, i, &found) == FcResultMatch; ++i)
            same = equalsIgnoringCase(reinterpret_cast<const char*>(found), family);
        if (!same)
            return {};
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return {};
    // Copied out here because the characters live inside `match`, which is destroyed on return.
    return reinterpret_cast<const char*>(file);
}

bool SdlFontRasterizer::addFontFolder(const std::string& folder) {
    if (!m_config ||
        !FcConfigAppFontAddDir(m_config.get(), reinterpret_cast<const FcChar8*>(folder.c_str())))
        return false;
    // m_fonts can stay as it is, being keyed by file instead of by font name. References handed
    // out earlier by fontPath() end here.
    m_paths.clear(); // earlier lookups may now resolve elsewhere
    return true;
}

// Tries a font file first, then the exact family, then sans-serif. Only the last step logs, and
// since fontPath() caches the result, the line is not repeated on each use of the name.
std::string SdlFontRasterizer::lookup(const std::string& fontName) const {
    if (isFontFile(fontName))
        return fontName;
    const std::string family = familyFor(fontName);
    std::string path = matchFamily(family, true);
    if (!path.empty())
        return path;
    path = matchFamily("sans-serif", false);
    logf("fonts: no font family \"%s\" (for \"%s\"); using %s", family.c_str(), fontName.c_str(),
         path.empty() ? "no font at all" : path.c_str());
    return path;
}

// The reference points into m_paths. Adding further names does not move it, but addFontFolder()
// invalidates it.
const std::string& SdlFontRasterizer::fontPath(const std::string& fontName) {
    auto it = m_paths.find(fontName);
    if (it == m_paths.end())
        it = m_paths.emplace(fontName, lookup(fontName)).first;
    return it->second;
}

TTF_Font* SdlFontRasterizer::font(const std::string& fontName, float fontSize) {
    if (!m_ttfReady)
        return nullptr;
    const std::string& path = fontPath(fontName);
    if (path.empty())
        return nullptr;
    // Names that resolve to the same file share one open font, as do sizes that round alike: 11.6
    // and 12.4 both use 12 pixels.
    auto key = std::make_pair(path, pixelSize(fontSize));
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        TTF_Font* opened = TTF_OpenFont(path.c_str(), key.second);
        if (!opened)
            logf("fonts: cannot open %s (%s)", path.c_str(), TTF_GetError());
        // A failed open is remembered as null so it is not retried on every measure.
        it = m_fonts.emplace(std::move(key), opened).first;
    }
    return it->second.get();
}

// The estimate is used when there is no font and also when SDL_ttf fails to size the text. For
// "abcd" at size 20 it gives 0.5 * 20 * 4 = 40 wide and 1.2 * 20 = 24 high.
Size SdlFontRasterizer::measure(const std::string& text, const std::string& fontName,
                                float fontSize) {
    if (TTF_Font* f = font(fontName, fontSize)) {
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0)
            return {static_cast<float>(w), static_cast<float>(h)};
    }
    return {0.5f * fontSize * static_cast<float>(text.size()), 1.2f * fontSize};
}

// Uses the same cached font as measure(), so the same rounded pixel size applies to both. Empty
// text returns early and is not logged as a failure.
sdl::SurfacePtr SdlFontRasterizer::rasterize(const std::string& text, const std::string& fontName,
                                             float fontSize, Color4B color) {
    if (text.empty())
        return nullptr;
    TTF_Font* f = font(fontName, fontSize);
    if (!f)
        return nullptr;
    sdl::SurfacePtr surface(
        TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a}));
    if (!surface)
        logf("fonts: cannot rasterise \"%s\" (%s)", text.c_str(), TTF_GetError());
    return surface;
}

} // namespace engine
