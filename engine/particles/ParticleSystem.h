#pragma once

#include "engine/nodes/Node.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/textures/Texture.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

// A particle effect: emits, moves and draws particles as one file describes.
//
// Placement: the node's position is the emitter (the file's sourcePosition is ignored), and
// particles live in the node's own space, so moving, scaling or rotating the node carries its
// live particles along (gravity is in node space too). Particles are drawn as textured squares
// of their size, centred on their position and turned by their rotation, under the node's
// world transform; without a texture they are solid squares of their colour.
//
// Time: the node steps itself every frame while it is in a running scene (a node outside one
// stands still). Emission runs at maxParticles / lifespan particles per second, the first in
// the first step, never more than maxParticles alive. A finite effect stops emitting after
// `duration` seconds; once its last particle has died it removes itself from its parent
// (setAutoRemoveOnFinish(false) keeps it). Random spreads come from the runtime's effects
// stream, never from the game's random(). Steps allocate nothing.
class ParticleSystem : public Node {
public:
    // One live particle, in the node's space.
    struct Particle {
        Vec2 position; // points from the emitter
        Vec2 origin;   // birth offset (radius mode circles around it)
        Vec2 velocity; // gravity mode, points per second
        float radialAcceleration = 0, tangentialAcceleration = 0;
        float angle = 0, angularSpeed = 0; // radius mode, radians and radians per second
        float radius = 0, radiusSpeed = 0;
        Color4F color, colorSpeed; // per second
        float size = 0, sizeSpeed = 0;
        float rotation = 0, rotationSpeed = 0; // degrees clockwise
        float timeToLive = 0;                  // seconds
    };

    // Loads `plistFile` through the resource search path. Null when the file is missing or
    // malformed, after one log line naming it (Node::addChild ignores null).
    static ParticleSystem* create(const std::string& plistFile);
    // An effect from a description in memory. Its embedded texture is cached under
    // description.name + "#texture".
    static ParticleSystem* createWithDescription(const ParticleDescription& description);

    [[nodiscard]] const char* typeName() const override { return "ParticleSystem"; }

    // Advances the effect by `dt` seconds; the node schedules it every frame.
    void update(float dt);
    // Stops emitting; live particles play out (and then the node removes itself, if set).
    void stopSystem();
    // Starts again from no particles, emitting for a new `duration`.
    void resetSystem();

    [[nodiscard]] std::size_t particleCount() const noexcept { return m_count; }
    [[nodiscard]] std::span<const Particle> particles() const noexcept {
        return {m_particles.data(), m_count};
    }
    // Still emitting (false after `duration`, or after stopSystem()).
    [[nodiscard]] bool isActive() const noexcept { return m_active; }
    // Seconds of emission; negative for forever.
    [[nodiscard]] float duration() const noexcept { return m_description.duration; }
    // The most particles alive at once (maxParticles).
    [[nodiscard]] std::size_t totalParticles() const noexcept { return m_particles.size(); }
    // Particles per second.
    [[nodiscard]] double emissionRate() const noexcept { return m_emissionRate; }
    [[nodiscard]] const ParticleDescription& description() const noexcept { return m_description; }
    [[nodiscard]] Texture* texture() const noexcept { return m_texture.get(); }
    void setTexture(Texture* texture) { m_texture = texture; }
    // On by default: remove from the parent once finished and empty.
    void setAutoRemoveOnFinish(bool remove) noexcept { m_autoRemoveOnFinish = remove; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const noexcept { return m_autoRemoveOnFinish; }

    void onEnter() override;

    // Prefer create() / createWithDescription(): factory results are autoreleased.
    ParticleSystem() = default;

protected:
    void draw(DrawList& list) override;

private:
    void init(const ParticleDescription& description);
    void emit();
    void advance(Particle& p, float dt) const;

    ParticleDescription m_description;
    RefPtr<Texture> m_texture;
    std::vector<Particle> m_particles; // maxParticles slots; the first m_count are alive
    std::size_t m_count = 0;
    double m_emissionRate = 0.0;
    double m_emitCounter = 0.0; // seconds of emission owed
    double m_elapsed = 0.0;     // seconds since emission started
    bool m_active = true;
    bool m_autoRemoveOnFinish = true;
};

} // namespace engine
