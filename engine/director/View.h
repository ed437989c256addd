#pragma once

#include "engine/math/Geometry.h"

namespace engine {

enum class ResolutionPolicy {
    // The whole design area fills the surface, stretched on each axis on its own.
    ExactFit,
};

// The drawing surface as the game sees it: its size in pixels and the design resolution
// mapped onto it.
class View {
public:
    void setFrameSize(float width, float height);
    [[nodiscard]] Size getFrameSize() const noexcept { return m_frame; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    [[nodiscard]] Size getDesignResolutionSize() const noexcept { return m_design; }
    [[nodiscard]] bool hasDesignResolution() const noexcept { return m_hasDesign; }
    [[nodiscard]] float getScaleX() const noexcept { return m_scaleX; }
    [[nodiscard]] float getScaleY() const noexcept { return m_scaleY; }

    // Window pixels (origin top left) to design points (origin bottom left).
    [[nodiscard]] Vec2 viewToDesign(Vec2 pixels) const;
    // Design points to window pixels.
    [[nodiscard]] Vec2 designToView(Vec2 design) const;

private:
    void updateScale();
    Size m_frame{1024, 768};
    Size m_design{1024, 768};
    bool m_hasDesign = false;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
};

} // namespace engine
