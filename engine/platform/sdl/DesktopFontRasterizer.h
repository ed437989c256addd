#pragma once

#include "engine/text/FreeTypeFontRasterizer.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

namespace engine {

// The FreeType rasteriser with fontconfig behind the assets: a family the assets lack is looked
// up on the system ("BEBAS" as "Bebas Neue"), and an unknown family falls back to the system's
// sans-serif font with one log line per name. Owns a private fontconfig configuration.
class DesktopFontRasterizer : public FreeTypeFontRasterizer {
public:
    DesktopFontRasterizer();

private:
    struct ConfigDestroyer {
        void operator()(FcConfig* config) const noexcept;
    };

    [[nodiscard]] std::string systemFont(const std::string& fontName) const;
    [[nodiscard]] std::string matchFamily(const std::string& family, bool exact) const;

    std::unique_ptr<FcConfig, ConfigDestroyer> m_config;
};

} // namespace engine
