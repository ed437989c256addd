/*
 * Turns a list of image names into textures and shows them on a sprite as time passes. Animation
 * loads the frames once, through the texture cache; Animate derives its duration from them and
 * maps the progress t to a frame index, touching the sprite when that index changes.
 */
#include "engine/actions/Animate.h"

#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/textures/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation* Animation::create(const std::vector<std::string>& imageNames, float delayPerFrame) {
    return makeAutoreleased<Animation>(imageNames, delayPerFrame);
}

Animation::Animation(const std::vector<std::string>& imageNames, float delayPerFrame)
    : m_names(imageNames), m_delay(delayPerFrame) {
    TextureCache& cache = Runtime::current().textureCache();
    m_frames.reserve(imageNames.size());
    // A missing image still gets a null slot, so frame indexes match the names and the gap keeps
    // its share of the time.
    for (const std::string& name : imageNames)
        m_frames.emplace_back(cache.addImage(name));
}

Animation::~Animation() = default;

Animate* Animate::create(Animation* animation) {
    return makeAutoreleased<Animate>(animation);
}

Animate::Animate(Animation* animation)
    : IntervalAction(animation ? static_cast<double>(animation->delayPerFrame()) *
                                     static_cast<double>(animation->frameCount())
                               : 0.0),
      m_animation(animation) {}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // No frame has this index, so the first update after a restart sets its image even if the same
    // frame was shown last.
    m_shown = static_cast<std::size_t>(-1);
}

void Animate::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(target());
    if (!sprite || !m_animation || m_animation->frameCount() == 0)
        return;
    const std::size_t n = m_animation->frameCount();
    // A small margin keeps frame boundaries exact under the summed 1/60 s steps.
    const auto index =
        std::min(n - 1, static_cast<std::size_t>(std::floor(t * static_cast<double>(n) + 1e-6)));
    if (index == m_shown)
        return;
    m_shown = index;
    if (Texture* frame = m_animation->frame(index))
        sprite->setDisplayImage(frame);
}

} // namespace engine
