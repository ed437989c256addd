/*
 * Resolves font names to font files on the system through fontconfig, for the FreeType rasteriser
 * it derives from. The base class is handed a lookup callback that runs systemFont(): this
 * translates an alias, asks matchFamily() for that exact family and, failing that, for any
 * sans-serif font. An empty path means that nothing was found, and all lookups share the one
 * configuration loaded by the constructor.
 */
#include "engine/platform/sdl/DesktopFontRasterizer.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// Names the game uses for fonts that fontconfig knows by another family name.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"BEBAS", "Bebas Neue"},
};

// The alias match is case-sensitive and covers the whole name: "BEBAS" gives "Bebas Neue", while
// "Bebas" is returned unchanged.
std::string familyFor(const std::string& fontName) {
    for (const auto& [alias, family] : kAliases)
        if (fontName == alias)
            return std::string(family);
    return fontName;
}

// The size test comes first because std::equal takes no end for `b` and would read past a shorter
// one. The casts keep negative char values away from std::tolower, where they are undefined.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

struct PatternDestroyer {
    void operator()(FcPattern* pattern) const noexcept { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDestroyer>;

} // namespace

void DesktopFontRasterizer::ConfigDestroyer::operator()(FcConfig* config) const noexcept {
    FcConfigDestroy(config);
}

// The base is constructed before m_config, so the callback may run only after this constructor has
// initialised the configuration.
DesktopFontRasterizer::DesktopFontRasterizer()
    : FreeTypeFontRasterizer([this](const std::string& name) { return systemFont(name); }),
      m_config(FcInitLoadConfigAndFonts()) {
    if (!m_config)
        logLine("fonts: fontconfig could not load its configuration; only packaged fonts draw");
}

std::string DesktopFontRasterizer::matchFamily(const std::string& family, bool exact) const {
    if (!m_config)
        return {};
    const PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    if (!pattern)
        return {};
    // Matching expects a pattern that has been through both substitutions: the configuration's
    // rules first, then defaults for whatever is still unset.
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
        // A font can carry several family names, so each is compared until one fits or the index
        // runs out.
        for (int i = 0;
             !same && FcPatternGetString(match.get(), FC_FAMILY, i, &found) == FcResultMatch; ++i)
            same = equalsIgnoringCase(reinterpret_cast<const char*>(found), family);
        if (!same)
            return {};
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return {};
    // The string belongs to `match`, so it is copied into the result before the pattern is
    // destroyed.
    return reinterpret_cast<const char*>(file);
}

std::string DesktopFontRasterizer::systemFont(const std::string& fontName) const {
    const std::string family = familyFor(fontName);
    std::string path = matchFamily(family, true);
    if (!path.empty())
        return path;
    path = matchFamily("sans-serif", false);
    logf("fonts: no font family \"%s\" (for \"%s\"); using %s", family.c_str(), fontName.c_str(),
         path.empty() ? "no font at all" : path.c_str());
    return path;
}

} // namespace engine
