#pragma once

#include "engine/platform/FontRasterizer.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace engine {

// Finds the file of a font family the assets lack; empty when there is none.
using FontFinder = std::function<std::string(const std::string& fontName)>;

// Measures and rasterises label text with FreeType, kerning included, for every device. A font
// name is looked up in the assets first ("BEBAS" is the packaged Bebas Neue; a name ending in
// .ttf or .otf is taken as an asset or a path), then asked of `fallback` (the desktop's
// fontconfig); a name nobody knows is one log line and text sized by estimate (half the size
// per character, 1.2 lines high) that is not drawn. Sizes are design points, rasterised at one
// pixel per point; a text's picture is exactly its measured size. Faces are opened once per
// (file, pixel size). Main thread only.
class FreeTypeFontRasterizer : public FontRasterizer {
public:
    explicit FreeTypeFontRasterizer(FontFinder fallback = {});
    ~FreeTypeFontRasterizer() override;
    FreeTypeFontRasterizer(const FreeTypeFontRasterizer&) = delete;
    FreeTypeFontRasterizer& operator=(const FreeTypeFontRasterizer&) = delete;

    [[nodiscard]] Size measure(const std::string& text, const std::string& fontName,
                               float fontSize) override;
    [[nodiscard]] RgbaImage rasterize(const std::string& text, const std::string& fontName,
                                      float fontSize) override;

    // The font file `fontName` resolves to; empty when none.
    [[nodiscard]] const std::string& fontPath(const std::string& fontName);
    // False when FreeType could not start (every call then takes the estimate).
    [[nodiscard]] bool available() const noexcept { return m_library != nullptr; }
    [[nodiscard]] std::size_t openFaceCount() const noexcept { return m_faces.size(); }

private:
    struct Library;
    struct Face;

    [[nodiscard]] Face* face(const std::string& fontName, float fontSize);
    [[nodiscard]] std::string lookup(const std::string& fontName) const;
    // Lays the text out; with `into` set, also draws it there (sized by a first pass).
    Size layout(Face& face, const std::string& text, RgbaImage* into);

    FontFinder m_fallback;
    std::unique_ptr<Library> m_library;
    std::map<std::string, std::string, std::less<>> m_paths;
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> m_faces; // null: could not open
    std::set<std::string, std::less<>> m_unopenable; // logged once, whatever the size asked
};

} // namespace engine
