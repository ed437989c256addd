#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An image known to the texture cache: its name, pixel size and where its pixels come from
// (a file, or encoded image bytes such as a particle file's embedded texture). Render devices
// upload pixels decoded by the cache (TextureCache::pixels) and key their copies by id(). Whoever decodes the pixels notes
// whether every one of them is opaque, so items of this texture can be drawn without blending
// and what they cover can be skipped.
class Texture : public Ref {
public:
    Texture(std::uint64_t id, std::string name, Size pixelSize, std::string path,
            std::vector<unsigned char> encoded);

    [[nodiscard]] std::uint64_t id() const noexcept { return m_id; }
    [[nodiscard]] const std::string& name() const noexcept { return m_name; }
    [[nodiscard]] Size size() const noexcept { return m_size; }
    // Empty for in-memory textures.
    [[nodiscard]] const std::string& path() const noexcept { return m_path; }
    // Encoded image bytes (PNG/JPEG) for in-memory textures; empty for file textures.
    [[nodiscard]] const std::vector<unsigned char>& encodedBytes() const noexcept {
        return m_encoded;
    }

    enum class Opacity { Unknown, Opaque, Translucent };
    [[nodiscard]] Opacity opacity() const noexcept { return m_opacity; }
    [[nodiscard]] bool isOpaque() const noexcept { return m_opacity == Opacity::Opaque; }
    // Learnt from the pixels when they are decoded; a property of the image, not of its
    // identity, hence settable through the const views the draw list hands out.
    void noteDecodedOpacity(bool opaque) const noexcept {
        m_opacity = opaque ? Opacity::Opaque : Opacity::Translucent;
    }

private:
    std::uint64_t m_id;
    std::string m_name;
    Size m_size;
    std::string m_path;
    std::vector<unsigned char> m_encoded;
    mutable Opacity m_opacity = Opacity::Unknown;
};

} // namespace engine
