/*
 * Moves the name, path and encoded bytes into the new texture, whose opacity starts as Unknown.
 */
#include "engine/textures/Texture.h"

namespace engine {

Texture::Texture(std::uint64_t id, std::string name, Size pixelSize, std::string path,
                 std::vector<unsigned char> encoded)
    : m_id(id), m_name(std::move(name)), m_size(pixelSize), m_path(std::move(path)),
      m_encoded(std::move(encoded)) {}

} // namespace engine
