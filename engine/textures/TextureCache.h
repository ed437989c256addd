#pragma once

#include "engine/base/Ref.h"
#include "engine/textures/Texture.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class ResourceLocator;

// Loads each image once by file name. The cache holds one reference to every texture; sprites,
// menu items and animations hold their own, so removeUnusedTextures() drops exactly the
// textures that nothing else holds.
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

    // Told the id of every texture the cache lets go (render devices free their copies).
    void setReleaseListener(std::function<void(std::uint64_t)> listener) {
        m_releaseListener = std::move(listener);
    }

private:
    void released(const RefPtr<Texture>& texture);

    const ResourceLocator& m_locator;
    std::map<std::string, RefPtr<Texture>, std::less<>> m_textures;
    std::set<std::string, std::less<>> m_failed;
    std::function<void(std::uint64_t)> m_releaseListener;
    std::uint64_t m_nextId = 1;
};

} // namespace engine
