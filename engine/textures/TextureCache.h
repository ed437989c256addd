#pragma once

#include "engine/base/Ref.h"
#include "engine/textures/PixelPreloader.h"
#include "engine/textures/Texture.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class ResourceLocator;

// Decodes a texture's pixels now, on the caller (devices without a cache).
[[nodiscard]] SharedPixels decodeTexture(const Texture& texture);

// Loads each image once by file name. The cache holds one reference to every texture; sprites,
// menu items and animations hold their own, so removeUnusedTextures() drops exactly the
// textures that nothing else holds. With preloading on (a device that uploads pixels is
// attached), naming an image starts its decode on the preloader's pool, so the textures of a
// scene being created are decoded while it is built and ready for its first draw.
class TextureCache {
public:
    explicit TextureCache(const ResourceLocator& locator) : m_locator(locator) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an image file, or null when the file is missing or is not a PNG/JPEG
    // (one log line names it and where it was looked for).
    [[nodiscard]] Texture* addImage(const std::string& name);
    // A texture from encoded image bytes kept in memory under `key`; null if undecodable.
    [[nodiscard]] Texture* addImageData(const std::string& key, std::vector<unsigned char> encoded);
    [[nodiscard]] Texture* textureForKey(const std::string& key) const;

    void removeUnusedTextures();
    void removeAllTextures();
    [[nodiscard]] std::size_t size() const noexcept { return m_textures.size(); }
    [[nodiscard]] std::vector<Texture*> textures() const;

    // Decoding ahead of the first draw; off by default (headless runs decode nothing).
    void setPreloading(bool on) noexcept { m_preloading = on; }
    [[nodiscard]] bool preloading() const noexcept { return m_preloading; }
    [[nodiscard]] PixelPreloader& preloader() noexcept { return m_preloader; }
    // Starts decoding images the next screen will likely show, so they are ready when it opens.
    // Makes no texture; does nothing without preloading or for a name that cannot be loaded.
    void prefetch(const std::vector<std::string>& names);
    // The pixels of a texture for a device to upload (decoded ahead, kept, or decoded now); notes
    // the texture's opacity. Main thread only.
    [[nodiscard]] SharedPixels pixels(const Texture& texture);
    // False while the texture's pixels are still being decoded ahead.
    [[nodiscard]] bool pixelsReady(const Texture& texture) const {
        return m_preloader.ready(texture.name());
    }

    // Told the id of every texture the cache lets go (render devices free their copies).
    void setReleaseListener(std::function<void(std::uint64_t)> listener) {
        m_releaseListener = std::move(listener);
    }

private:
    void released(const RefPtr<Texture>& texture);
    void preload(const Texture& texture);

    const ResourceLocator& m_locator;
    std::map<std::string, RefPtr<Texture>, std::less<>> m_textures;
    std::set<std::string, std::less<>> m_failed;
    std::function<void(std::uint64_t)> m_releaseListener;
    std::uint64_t m_nextId = 1;
    bool m_preloading = false;
    PixelPreloader m_preloader; // last: its workers stop before the rest goes
};

} // namespace engine
