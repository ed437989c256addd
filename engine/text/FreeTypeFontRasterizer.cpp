/*
 * Text is measured and drawn through FreeType. A font name is resolved to a path, and the path and
 * pixel size to an open face; both results are cached, failures included. layout() does the
 * positioning for measuring and for drawing, so an image has exactly the size that measure()
 * reports. Without a usable face, measure() falls back to an estimate and rasterize() returns an
 * empty image.
 */
#include "engine/text/FreeTypeFontRasterizer.h"

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string_view>

namespace engine {
namespace {

// Font names the game uses and the asset file of each.
constexpr std::pair<std::string_view, std::string_view> kPackagedFonts[] = {
    {"BEBAS", "BebasNeue-Regular.otf"},
};

bool hasFontExtension(const std::string& name) {
    std::string ext = std::filesystem::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf";
}

int pixelSize(float fontSize) {
    return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 1000);
}

// The next code point of UTF-8 text (U+FFFD for a malformed sequence).
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    // The caller guarantees that at is inside the text. At least one byte is consumed per call, so
    // a loop over malformed text still ends.
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0)
        return 0xFFFD;
    // The mask strips the length bits from the lead byte. For C3 A9, extra is 1 and the mask 0x1F,
    // leaving 3; then (3 << 6) | 0x29 gives U+00E9.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so it starts the next code point: E2 41 yields
        // U+FFFD and then "A".
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return cp;
}

// FreeType lengths are in 1/64 pixel, rounded up here: 64 gives 1 and 65 gives 2.
long ceil26(FT_Pos value) {
    return static_cast<long>((value + 63) >> 6);
}

} // namespace

struct FreeTypeFontRasterizer::Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle)
            FT_Done_FreeType(handle);
    }
};

// Owns one FreeType face. Copying is disabled because two owners would close the same handle
// twice.
struct FreeTypeFontRasterizer::Face {
    FT_Face handle = nullptr;
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (handle)
            FT_Done_Face(handle);
    }
};

FreeTypeFontRasterizer::FreeTypeFontRasterizer(FontFinder fallback)
    : m_fallback(std::move(fallback)), m_library(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&m_library->handle) != 0) {
        logLine("fonts: FreeType could not start; text sizes are estimated");
        // A null library is the lasting sign of failure; face() checks it before doing anything
        // else.
        m_library.reset();
    }
}

FreeTypeFontRasterizer::~FreeTypeFontRasterizer() {
    // FT_Done_FreeType also destroys faces that are still open, so closing one afterwards would
    // touch freed memory.
    m_faces.clear(); // every face closes before the library
}

// Tries the asset folders, then the name as a plain file path, then the fallback finder. Only
// names with a font extension, directly or through the table, take the first two steps. The
// fallback gets the name as requested, not the mapped file name.
std::string FreeTypeFontRasterizer::lookup(const std::string& fontName) const {
    std::string asset = fontName;
    for (const auto& [name, file] : kPackagedFonts)
        if (fontName == name)
            asset = file;
    if (hasFontExtension(asset)) {
        // The rasteriser also works with no runtime; the asset folders are then skipped.
        if (Runtime::exists())
            if (auto found = Runtime::current().resources().find(asset))
                return *found;
        std::error_code ec;
        if (std::filesystem::is_regular_file(asset, ec))
            return asset;
    }
    std::string path = m_fallback ? m_fallback(fontName) : std::string{};
    if (path.empty())
        logf("fonts: no font \"%s\" in the assets%s; its text is not drawn", fontName.c_str(),
             m_fallback ? " or on the system" : "");
    return path;
}

const std::string& FreeTypeFontRasterizer::fontPath(const std::string& fontName) {
    auto it = m_paths.find(fontName);
    // An empty path is stored as well, so a missing font is searched for and logged once per name.
    if (it == m_paths.end())
        it = m_paths.emplace(fontName, lookup(fontName)).first;
    return it->second;
}

FreeTypeFontRasterizer::Face* FreeTypeFontRasterizer::face(const std::string& fontName,
                                                           float fontSize) {
    if (!m_library)
        return nullptr;
    const std::string& path = fontPath(fontName);
    if (path.empty())
        return nullptr;
    // The pixel size is a property of the face itself, so each size needs a face of its own.
    // Keying by path lets two names for one file share it.
    auto key = std::make_pair(path, pixelSize(fontSize));
    auto it = m_faces.find(key);
    if (it == m_faces.end()) {
        auto opened = std::make_unique<Face>();
        if (FT_New_Face(m_library->handle, path.c_str(), 0, &opened->handle) != 0 ||
            FT_Set_Pixel_Sizes(opened->handle, 0, static_cast<FT_UInt>(key.second)) != 0) {
            // Null faces are remembered per size, but the message appears once per file.
            if (m_unopenable.insert(path).second)
                logf("fonts: cannot open %s; its text is not drawn", path.c_str());
            opened.reset(); // remembered as null so it is not retried on every measure
        }
        it = m_faces.emplace(std::move(key), std::move(opened)).first;
    }
    return it->second.get();
}

// Walks the text once, moving a pen in whole pixels, and returns the size it takes. With into set
// it also writes glyph coverage into that image, which must already have its size and pixels.
Size FreeTypeFontRasterizer::layout(Face& face, const std::string& text, RgbaImage* into) {
    const FT_Face f = face.handle;
    const long ascent = ceil26(f->size->metrics.ascender);
    // The descender is normally negative and the shift rounds it downwards, so both parts grow
    // outwards: ascender 900 gives 15, descender -200 gives -4, and the height is 19.
    const long height = ascent - static_cast<long>(f->size->metrics.descender >> 6);
    const bool kerning = FT_HAS_KERNING(f);
    long pen = 0;
    long right = 0;
    FT_UInt previous = 0;
    for (std::size_t at = 0; at < text.size();) {
        const FT_UInt glyph = FT_Get_Char_Index(f, nextCodePoint(text, at));
        // Index 0 means the font has no such glyph, so there is no pair to kern; it is also the
        // value before the first character.
        if (kerning && previous && glyph) {
            FT_Vector delta{};
            if (FT_Get_Kerning(f, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0)
                pen += delta.x >> 6;
        }
        previous = glyph;
        // Bitmaps are only rendered when drawing. A glyph that fails to load is skipped and takes
        // no width.
        if (FT_Load_Glyph(f, glyph, into ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0)
            continue;
        const FT_GlyphSlot slot = f->glyph;
        if (into) {
            const FT_Bitmap& bitmap = slot->bitmap;
            const long left = pen + slot->bitmap_left;
            // bitmap_top counts upwards from the baseline while image rows count downwards: ascent
            // 15 and bitmap_top 12 put the first row at 3.
            const long top = ascent - slot->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const long y = top + static_cast<long>(row);
                if (y < 0 || y >= into->height)
                    continue;
                const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    const long x = left + static_cast<long>(col);
                    // A glyph may reach left of its pen position: at pen 0 with bitmap_left -1,
                    // its first column is cut off.
                    if (x < 0 || x >= into->width)
                        continue;
                    unsigned char& alpha =
                        into->rgba[(static_cast<std::size_t>(y) * into->width + x) * 4 + 3];
                    alpha = std::max(alpha, src[col]); // overlapping glyphs keep the stronger
                }
            }
        }
        // A slanted or wide last glyph can extend past its advance, so the right edge of the ink
        // is tracked apart from the pen and the larger one is the width.
        right = std::max(right, pen + static_cast<long>(ceil26(slot->metrics.horiBearingX +
                                                               slot->metrics.width)));
        pen += ceil26(slot->advance.x);
    }
    return {static_cast<float>(std::max(pen, right)), static_cast<float>(height)};
}

Size FreeTypeFontRasterizer::measure(const std::string& text, const std::string& fontName,
                                     float fontSize) {
    if (Face* f = face(fontName, fontSize))
        return layout(*f, text, nullptr);
    // The estimate counts bytes, not characters: 10 bytes at size 20 give 100 by 24.
    return {0.5f * fontSize * static_cast<float>(text.size()), 1.2f * fontSize};
}

RgbaImage FreeTypeFontRasterizer::rasterize(const std::string& text, const std::string& fontName,
                                            float fontSize) {
    Face* f = text.empty() ? nullptr : face(fontName, fontSize);
    if (!f)
        return {};
    // The first pass only finds the size; the second, below, draws with the same face and so the
    // same positions.
    const Size size = layout(*f, text, nullptr);
    RgbaImage image;
    image.width = static_cast<int>(size.width);
    image.height = static_cast<int>(size.height);
    if (image.width <= 0 || image.height <= 0)
        return {};
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // resize() left alpha at 0, so pixels no glyph touches remain transparent white.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255; // white, coverage in alpha
    layout(*f, text, &image);
    return image;
}

} // namespace engine
