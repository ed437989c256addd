/*
 * Keeps one texture per name and drives the decoding of its pixels. A name not yet in the map is
 * probed for its pixel size, checked against the size limits and only then stored, so a stored
 * texture may not have been decoded yet. The name ties the map and the preloader together:
 * preload() and prefetch() ask for a decode under it, pixels() collects the result, and released()
 * reports it gone. Removal tells the preloader and the listener before the map drops its
 * reference.
 */
#include "engine/textures/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/resources/ResourceLocator.h"
#include "engine/textures/ImageDecoder.h"
#include "engine/textures/ImageProbe.h"

namespace engine {
namespace {

// Refuses a size no device may decode, before anything is decoded. `what` ends with the
// closing quote of the quoted name it starts.
bool allowed(Size size, const std::string& what) {
    const auto width = static_cast<std::uint64_t>(size.width);
    const auto height = static_cast<std::uint64_t>(size.height);
    if (imageSizeAllowed(width, height))
        return true;
    logf("image too large: \"%s is %llu x %llu (at most %u x %u and %llu MiB decoded); the "
         "sprite stays empty",
         what.c_str(), static_cast<unsigned long long>(width),
         static_cast<unsigned long long>(height), kMaxImageSide, kMaxImageSide,
         static_cast<unsigned long long>(kMaxImageBytes >> 20));
    return false;
}

// What an image of `size` takes once decoded (RGBA).
std::size_t decodedBytes(Size size) {
    // Widened before multiplying, so the product is not formed in int; 1024 x 512 gives 2,097,152
    // bytes.
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
}

} // namespace

SharedPixels decodeTexture(const Texture& texture) {
    auto pixels = std::make_shared<const DecodedPixels>(
        decodePixels(texture.path(), texture.encodedBytes(), texture.name()));
    // An empty result says nothing about the image, so the opacity stays as it was and a later
    // successful decode can still set it.
    if (!pixels->image.empty())
        texture.noteDecodedOpacity(pixels->opaque);
    return pixels;
}

TextureCache::~TextureCache() {
    // Runs while the members still exist, so the release listener is called here too and whatever
    // it captured must still be alive.
    removeAllTextures();
}

Texture* TextureCache::addImage(const std::string& name) {
    if (auto it = m_textures.find(name); it != m_textures.end())
        return it->second.get();
    // A name that failed once is refused at once, with no second search, probe or log line, even
    // if the file appears later.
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
    if (!allowed(*size, name + "\" at " + *path)) {
        m_failed.insert(name);
        return nullptr;
    }
    auto texture = makeRef<Texture>(m_nextId++, name, *size, *path, std::vector<unsigned char>{});
    Texture* raw = texture.get();
    // The map's reference keeps `raw` valid after the move; a caller that needs it past
    // removeUnusedTextures() must hold its own.
    m_textures.emplace(name, std::move(texture));
    preload(*raw);
    return raw;
}

Texture* TextureCache::addImageData(const std::string& key, std::vector<unsigned char> encoded) {
    if (auto it = m_textures.find(key); it != m_textures.end())
        return it->second.get();
    // Failures are not remembered here, unlike in addImage, so a later call may bring usable bytes
    // under the same key.
    const auto size = probeImageSize(encoded);
    if (!size) {
        logf("unreadable image data for \"%s\": not a PNG or JPEG image", key.c_str());
        return nullptr;
    }
    if (!allowed(*size, key + "\" (image data)"))
        return nullptr;
    auto texture = makeRef<Texture>(m_nextId++, key, *size, std::string{}, std::move(encoded));
    Texture* raw = texture.get();
    m_textures.emplace(key, std::move(texture));
    preload(*raw);
    return raw;
}

Texture* TextureCache::textureForKey(const std::string& key) const {
    const auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the map's own reference. The listener runs inside this walk, so it must
        // not change the map.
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

void TextureCache::preload(const Texture& texture) {
    if (!m_preloading)
        return;
    m_preloader.request(texture.name(), texture.path(), texture.encodedBytes(),
                        decodedBytes(texture.size()));
}

void TextureCache::prefetch(const std::vector<std::string>& names) {
    if (!m_preloading)
        return;
    for (const std::string& name : names) {
        if (m_textures.contains(name) || m_failed.contains(name))
            continue;
        const auto path = m_locator.find(name);
        const auto size = path ? probeImageFile(*path) : std::nullopt;
        // A name that fails here stays out of m_failed, so addImage still probes it for itself.
        if (!size || !imageSizeAllowed(static_cast<std::uint64_t>(size->width),
                                       static_cast<std::uint64_t>(size->height)))
            continue; // addImage logs it when a scene names it
        m_preloader.prefetch(name, *path, decodedBytes(*size));
    }
}

SharedPixels TextureCache::pixels(const Texture& texture) {
    SharedPixels decoded = m_preloader.take(texture.name(), texture.path(), texture.encodedBytes());
    if (!decoded->image.empty())
        texture.noteDecodedOpacity(decoded->opaque);
    return decoded;
}

void TextureCache::released(const RefPtr<Texture>& texture) {
    m_preloader.released(texture->name());
    if (m_releaseListener)
        m_releaseListener(texture->id());
}

} // namespace engine
