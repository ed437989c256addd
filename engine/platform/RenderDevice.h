#pragma once

#include <cstdint>

namespace engine {

class DrawList;
class Texture;
class TextureCache;

// Turns a frame's draw list into pixels. Textures are identified by Texture::id(); a device
// creates its own copy of a texture the first time it draws it and frees it when told.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual void render(const DrawList& list) = 0;
    // The drawing context was lost and re-created: drop device objects; they are made again
    // from the texture cache on the next frame.
    virtual void reset() = 0;
    virtual void textureReleased(std::uint64_t textureId) = 0;
    // Pixel size of the surface the device draws on.
    virtual void setSurfaceSize(int width, int height) = 0;
    // A device that uploads pixels takes them from `cache` (decoded ahead of the first draw)
    // and returns true; without a cache it decodes them itself. Null detaches.
    virtual bool takePixelsFrom(TextureCache* cache) {
        (void)cache;
        return false;
    }
};

} // namespace engine
