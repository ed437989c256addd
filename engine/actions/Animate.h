#pragma once

#include "engine/actions/Action.h"
#include "engine/textures/Texture.h"

#include <string>
#include <vector>

namespace engine {

// Frames of a frame animation: image names and the time each is shown (seconds). The
// animation holds its textures, so the texture cache keeps them while it exists.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<std::string>& imageNames, float delayPerFrame);
    Animation(const std::vector<std::string>& imageNames, float delayPerFrame);
    // Out of line: Texture is incomplete here (clang with libstdc++ rejects the inline one).
    ~Animation() override;

    [[nodiscard]] std::size_t frameCount() const noexcept { return m_frames.size(); }
    [[nodiscard]] Texture* frame(std::size_t index) const { return m_frames[index].get(); }
    [[nodiscard]] const std::string& frameName(std::size_t index) const { return m_names[index]; }
    [[nodiscard]] float delayPerFrame() const noexcept { return m_delay; }

private:
    std::vector<RefPtr<Texture>> m_frames; // null for a missing image (logged)
    std::vector<std::string> m_names;
    float m_delay;
};

// Plays an animation once on a sprite: frame k shows from k * delay on; the last frame stays.
// Wrap it in RepeatForever to loop.
class Animate : public IntervalAction {
public:
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    void startWithTarget(Node* target) override;
    [[nodiscard]] Animation* animation() const noexcept { return m_animation.get(); }

protected:
    void update(double t) override;

private:
    RefPtr<Animation> m_animation;
    std::size_t m_shown = static_cast<std::size_t>(-1);
};

} // namespace engine
