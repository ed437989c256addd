#include "engine/textures/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/resources/ResourceLocator.h"
#include "engine/textures/ImageProbe.h"

namespace engine {
namespace {
// Larger than any screen needs: a header claiming more (60000 x 60000) would make a sprite cover
// every touch and a decoder ask for gigabytes.
constexpr float kMaxImageSide = 8192;

bool tooLarge(Size size) {
    return size.width > kMaxImageSide || size.height > kMaxImageSide;
}
} // namespace

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture* TextureCache::addImage(const std::string& name) {
    if (auto it = m_textures.find(name); it != m_textures.end())
        return it->second.get();
    if (m_failed.contains(name))
        return nullptr;
    const auto path = m_locator.find(name);
    if (!path) {
        m_failed.insert(name);
        return nullptr;
    }
    const auto size = probeImageFile(*path);
    if (!size) {
        logf("unreadable image: \"%s\" at %s is not a PNG or JPEG file", name.c_str(),
             path->c_str());
        m_failed.insert(name);
        return nullptr;
    }
    if (tooLarge(*size)) {
        logf("unreadable image: \"%s\" at %s claims %.0f x %.0f pixels, more than %.0f a side",
             name.c_str(), path->c_str(), static_cast<double>(size->width),
             static_cast<double>(size->height), static_cast<double>(kMaxImageSide));
        m_failed.insert(name);
        return nullptr;
    }
    auto texture = makeRef<Texture>(m_nextId++, name, *size, *path, std::vector<unsigned char>{});
    Texture* raw = texture.get();
    m_textures.emplace(name, std::move(texture));
    return raw;
}

Texture* TextureCache::addImageData(const std::string& key, std::vector<unsigned char> encoded) {
    if (auto it = m_textures.find(key); it != m_textures.end())
        return it->second.get();
    const auto size = probeImageSize(encoded);
    if (!size) {
        logf("unreadable image data for \"%s\": not a PNG or JPEG image", key.c_str());
        return nullptr;
    }
    if (tooLarge(*size)) {
        logf("unreadable image data for \"%s\": it claims %.0f x %.0f pixels, more than %.0f a "
             "side",
             key.c_str(), static_cast<double>(size->width), static_cast<double>(size->height),
             static_cast<double>(kMaxImageSide));
        return nullptr;
    }
    auto texture = makeRef<Texture>(m_nextId++, key, *size, std::string{}, std::move(encoded));
    Texture* raw = texture.get();
    m_textures.emplace(key, std::move(texture));
    return raw;
}

Texture* TextureCache::textureForKey(const std::string& key) const {
    const auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->referenceCount() == 1) {
            released(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [name, texture] : m_textures)
        released(texture);
    m_textures.clear();
}

std::vector<Texture*> TextureCache::textures() const {
    std::vector<Texture*> all;
    all.reserve(m_textures.size());
    for (const auto& [name, texture] : m_textures)
        all.push_back(texture.get());
    return all;
}

void TextureCache::released(const RefPtr<Texture>& texture) {
    if (m_releaseListener)
        m_releaseListener(texture->id());
}

} // namespace engine
