/*
 * Simulates a particle effect in a fixed pool and draws each live particle as one quad. init()
 * sizes the pool from the description, finds the texture and starts the effect; from then on each
 * scheduled update() ages and moves the live particles, emits new ones while the effect is active,
 * and ends emission when the duration is over. The live particles are the first m_count entries of
 * m_particles, a rule that update(), emit() and draw() rely on. draw() only reads the particles.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleLoader.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/textures/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// Fixed steps of 1/60 s do not add up exactly in binary; an emission due within this is due.
constexpr double kEpsilon = 1e-9;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Rounds to the nearest byte (half up) without a library call: this runs per particle per frame.
unsigned char toByte(float unit) {
    return static_cast<unsigned char>(clamp01(unit) * 255.0f + 0.5f);
}

// The cache key of an embedded texture; descriptions made in memory without a name are keyed
// by their bytes so that two different images never share a key.
std::string embeddedTextureKey(const ParticleDescription& d) {
    if (!d.name.empty())
        return d.name + "#texture";
    const std::string_view bytes(reinterpret_cast<const char*>(d.textureImage.data()),
                                 d.textureImage.size());
    return "particles-" + std::to_string(std::hash<std::string_view>{}(bytes)) + "#texture";
}

} // namespace

// Gives null when the file is missing or cannot be used, so unlike with a sprite the caller has to
// check.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    const auto path = Runtime::current().resources().find(plistFile);
    if (!path)
        return nullptr; // the locator has logged the missing file
    const ParticleLoadResult loaded = loadParticleFile(*path, plistFile);
    if (!loaded.ok()) {
        logf("%s; no particle effect created", loaded.error.c_str());
        return nullptr;
    }
    return createWithDescription(*loaded.description);
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& description) {
    ParticleSystem* system = makeAutoreleased<ParticleSystem>();
    system->init(description);
    return system;
}

void ParticleSystem::init(const ParticleDescription& description) {
    m_description = description;
    ParticleDescription& d = m_description;
    // The loader has clamped this already, but a description built in code arrives here directly.
    d.maxParticles = std::clamp(d.maxParticles, 0, ParticleDescription::kParticleLimit);
    m_particles.assign(static_cast<std::size_t>(d.maxParticles), Particle{});
    // Spreads a full pool over one lifespan: 100 particles living 2 s make 50 per second. A
    // lifespan of zero or less gives rate 0, which update() takes as no emission at all.
    m_emissionRate = d.lifespan > 0.0f ? d.maxParticles / static_cast<double>(d.lifespan) : 0.0;

    TextureCache& cache = runtime().textureCache();
    if (!d.textureImage.empty())
        m_texture = cache.addImageData(embeddedTextureKey(d), d.textureImage);
    if (!m_texture && !d.textureFileName.empty())
        m_texture = cache.addImage(d.textureFileName);

    // Has to follow the rate, from which the emission counter gets its starting value.
    resetSystem();
    schedule(&ParticleSystem::update);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Removal with cleanup drops the timer; an effect added again steps again.
    schedule(&ParticleSystem::update);
}

// Ends emission only; particles already alive run on in update() until their time is up.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0.0;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0;
    m_count = 0;
    // One interval owed from the start, so the first particle appears in the first step.
    m_emitCounter = m_emissionRate > 0.0 ? 1.0 / m_emissionRate : 0.0;
}

// Ageing comes before emission, so a new particle is not moved in the step of its birth, and slots
// freed in this step can be filled again at once.
void ParticleSystem::update(float dt) {
    for (std::size_t i = 0; i < m_count;) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            advance(p, dt);
            ++i;
        } else {
            // The last live particle fills the gap. `i` stays put, because that particle has not
            // been stepped yet.
            p = m_particles[--m_count]; // order among particles does not matter
        }
    }

    if (m_active) {
        if (m_emissionRate > 0.0) {
            const double interval = 1.0 / m_emissionRate;
            // Time is not saved up while the pool is full, or a burst would follow as soon as
            // slots came free.
            if (m_count < m_particles.size())
                m_emitCounter += dt;
            // Runs once per interval owed. At 50 per second and steps of 1/60 s, the first step
            // has 0.02 + 0.0167 and emits one, leaving 0.0167; the second has 0.0333 and emits
            // one, leaving 0.0133.
            while (m_count < m_particles.size() && m_emitCounter + kEpsilon >= interval) {
                emit();
                m_emitCounter -= interval;
            }
        }
        m_elapsed += dt;
        // Tested after emitting, so a duration of 0 still gives one step of emission.
        if (!m_description.emitsForever() && m_elapsed + kEpsilon >= m_description.duration)
            stopSystem();
    }

    if (!m_active && m_count == 0 && m_autoRemoveOnFinish && getParent())
        removeFromParent(); // the scheduler keeps this node alive until the call returns
}

// Draws random start and end values for one particle and turns each pair into a change per second,
// so advance() needs no end values.
void ParticleSystem::emit() {
    const ParticleDescription& d = m_description;
    Random& random = runtime().effectsRandom();
    // Takes a random number even when the variance is 0, so a zero variance does not shift the
    // later draws.
    const auto spread = [&random](float value, float variance) {
        return value + variance * static_cast<float>(random.nextSigned());
    };
    const auto spreadColor = [&](const Color4F& value, const Color4F& variance) {
        return Color4F{clamp01(spread(value.r, variance.r)), clamp01(spread(value.g, variance.g)),
                       clamp01(spread(value.b, variance.b)), clamp01(spread(value.a, variance.a))};
    };

    // The draws come in a fixed order, so one seed always gives the same effect.
    const float life = spread(d.lifespan, d.lifespanVariance);
    // Braces evaluate their elements left to right, which call parentheses do not promise; the
    // draw order depends on it.
    const Vec2 origin{spread(0.0f, d.positionVariance.x), spread(0.0f, d.positionVariance.y)};
    const Color4F startColor = spreadColor(d.startColor, d.startColorVariance);
    const Color4F endColor = spreadColor(d.finishColor, d.finishColorVariance);
    const float startSize = std::max(0.0f, spread(d.startSize, d.startSizeVariance));
    // Drawn even when the start size replaces it, so that choice does not shift the numbers that
    // follow.
    const float endSizeDrawn = std::max(0.0f, spread(d.finishSize, d.finishSizeVariance));
    const float endSize = d.finishSize < 0.0f ? startSize : endSizeDrawn;
    const float startRotation = spread(d.rotationStart, d.rotationStartVariance);
    const float endRotation = spread(d.rotationEnd, d.rotationEndVariance);
    const float angle = spread(d.angle, d.angleVariance) * kRadiansPerDegree;
    // Guards the divisions by `life` below. No slot is taken, yet update() still subtracts the
    // interval, so its loop ends.
    if (life <= 0.0f)
        return; // would die before it is drawn

    Particle& p = m_particles[m_count++];
    p.timeToLive = life;
    p.origin = origin;
    p.color = startColor;
    p.colorSpeed = {(endColor.r - startColor.r) / life, (endColor.g - startColor.g) / life,
                    (endColor.b - startColor.b) / life, (endColor.a - startColor.a) / life};
    p.size = startSize;
    p.sizeSpeed = (endSize - startSize) / life;
    p.rotation = startRotation;
    p.rotationSpeed = (endRotation - startRotation) / life;
    p.angle = angle;

    if (d.emitterMode == EmitterMode::Gravity) {
        const float speed = spread(d.speed, d.speedVariance);
        p.position = origin;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAcceleration = spread(d.radialAcceleration, d.radialAccelerationVariance);
        p.tangentialAcceleration =
            spread(d.tangentialAcceleration, d.tangentialAccelerationVariance);
        // The slot may still hold a dead particle's values, so the fields of the other mode are
        // cleared.
        p.angularSpeed = p.radius = p.radiusSpeed = 0.0f;
    } else {
        const float startRadius = spread(d.maxRadius, d.maxRadiusVariance);
        const float endRadius = spread(d.minRadius, d.minRadiusVariance);
        p.radius = startRadius;
        p.radiusSpeed = (endRadius - startRadius) / life;
        p.angularSpeed = spread(d.rotatePerSecond, d.rotatePerSecondVariance) * kRadiansPerDegree;
        p.position = origin + Vec2{std::cos(angle), std::sin(angle)} * startRadius;
        p.velocity = {};
        p.radialAcceleration = p.tangentialAcceleration = 0.0f;
    }
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (m_description.emitterMode == EmitterMode::Gravity) {
        // Radial points away from the emitter; tangential is that turned a quarter
        // counter-clockwise.
        Vec2 radial{};
        // Distance from the node's own origin, not from the particle's birth place. At exactly
        // zero there is no direction, so only gravity accelerates the particle.
        const float length = std::hypot(p.position.x, p.position.y);
        if (length > 0.0f)
            radial = p.position * (1.0f / length);
        const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAcceleration;
        const Vec2 acceleration =
            radial * p.radialAcceleration + tangential + m_description.gravity;
        p.velocity = p.velocity + acceleration * dt;
        p.position = p.position + p.velocity * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.radiusSpeed * dt;
        // Computed afresh from angle and radius instead of adding a small move each step, which
        // would let the circle drift outward.
        p.position = p.origin + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    p.color = {p.color.r + p.colorSpeed.r * dt, p.color.g + p.colorSpeed.g * dt,
               p.color.b + p.colorSpeed.b * dt, p.color.a + p.colorSpeed.a * dt};
    p.size = std::max(0.0f, p.size + p.sizeSpeed * dt);
    p.rotation += p.rotationSpeed * dt;
}

void ParticleSystem::draw(DrawList& list) {
    if (m_count == 0 || getOpacity() == 0)
        return;
    const AffineTransform& world = nodeToWorldTransform();
    // An effect parked or wholly off the surface keeps moving but gives no quads.
    float x0 = m_particles[0].position.x, x1 = x0, y0 = m_particles[0].position.y, y1 = y0;
    float reach = 0;
    for (std::size_t i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
        reach = std::max(reach, p.size);
    }
    // Rounded up from 0.70711, so the box errs on the large side; a largest size of 32 widens it
    // by 22.63 on each side.
    reach *= 0.7072f; // half a turned square's diagonal
    const Rect box =
        world.applyToRect({{x0 - reach, y0 - reach}, {x1 - x0 + 2 * reach, y1 - y0 + 2 * reach}});
    if (list.outsideSurface({Vec2{box.minX(), box.minY()}, Vec2{box.maxX(), box.minY()},
                             Vec2{box.maxX(), box.maxY()}, Vec2{box.minX(), box.maxY()}}))
        return;
    const float opacity = static_cast<float>(getOpacity()) / 255.0f;
    const bool additive = m_description.isAdditive();
    for (std::size_t i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        const float half = p.size * 0.5f;
        const float radians = p.rotation * kRadiansPerDegree;
        const float c = std::cos(radians), s = std::sin(radians);
        // Clockwise turn of a corner offset, as node rotation.
        const auto corner = [&](float dx, float dy) {
            // At 90 degrees c is 0 and s is 1, so an offset straight up, (0, 1), becomes (1, 0),
            // to the right.
            return world.apply({p.position.x + dx * c + dy * s, p.position.y - dx * s + dy * c});
        };
        DrawItem& item = list.add();
        // Without a texture the particles are still drawn, as plain coloured squares.
        item.kind = m_texture ? DrawItem::Kind::Image : DrawItem::Kind::Solid;
        item.node = this;
        item.texture = m_texture.get();
        item.corners = {corner(-half, -half), corner(half, -half), corner(half, half),
                        corner(-half, half)};
        item.color = {toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                      toByte(p.color.a * opacity)};
        item.additive = additive;
    }
}

} // namespace engine
