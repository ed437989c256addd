/*
 * Maps window pixels to design points and back with one scale per axis, which is recomputed
 * whenever the frame or design size changes.
 */
#include "engine/director/View.h"

namespace engine {

void View::setFrameSize(float width, float height) {
    m_frame = {width, height};
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width <= 0 || height <= 0)
        return;
    m_design = {width, height};
    m_hasDesign = true;
    updateScale();
}

void View::updateScale() {
    const Size design = m_hasDesign ? m_design : m_frame;
    m_scaleX = design.width > 0 ? m_frame.width / design.width : 1.0f;
    m_scaleY = design.height > 0 ? m_frame.height / design.height : 1.0f;
    // Both conversions rely on positive scales, so an empty frame falls back to 1 instead of
    // causing a division by zero.
    if (m_scaleX <= 0)
        m_scaleX = 1.0f;
    if (m_scaleY <= 0)
        m_scaleY = 1.0f;
}

Vec2 View::viewToDesign(Vec2 pixels) const {
    // With a 2048 x 1536 frame and a 1024 x 768 design, pixel (200, 136) becomes (100, 700).
    return {pixels.x / m_scaleX, (m_frame.height - pixels.y) / m_scaleY};
}

Vec2 View::designToView(Vec2 design) const {
    return {design.x * m_scaleX, m_frame.height - design.y * m_scaleY};
}

} // namespace engine
