#pragma once

#include "engine/math/Geometry.h"

#include <string>
#include <vector>

namespace engine {

// How particles move once emitted.
enum class EmitterMode {
    Gravity = 0, // velocity from angle and speed, plus gravity, radial and tangential acceleration
    Radius = 1,  // circling the emitter while the radius runs from maxRadius toward minRadius
};

// Everything a particle effect file says, in the units the simulation uses. Each `...Variance`
// is a symmetric spread: a particle gets `value + variance * u` with u uniform in [-1, 1).
// The defaults are what the loader keeps for keys a file leaves out.
struct ParticleDescription {
    // Blend factors as the common format writes them (OpenGL enum values).
    static constexpr int kBlendOne = 1;
    static constexpr int kBlendSrcAlpha = 770;
    static constexpr int kBlendOneMinusSrcAlpha = 771;
    // finishSize value meaning "the particle keeps its start size".
    static constexpr float kSameAsStartSize = -1.0f;
    // Upper bound of maxParticles (a broken file must not allocate without limit).
    static constexpr int kParticleLimit = 10000;

    // The file the description came from; keys the embedded texture in the texture cache.
    std::string name;

    int maxParticles = 100; // also the emission rate: maxParticles / lifespan per second
    float duration = -1.0f; // seconds of emission; negative emits forever
    EmitterMode emitterMode = EmitterMode::Gravity;

    float lifespan = 1.0f, lifespanVariance = 0.0f; // seconds
    // Direction of emission in degrees, counter-clockwise from +x (also the start angle of
    // radius mode).
    float angle = 90.0f, angleVariance = 0.0f;
    // Spread of the birth place around the emitter, in points.
    Vec2 positionVariance{};

    float startSize = 32.0f, startSizeVariance = 0.0f; // points (side of the square)
    float finishSize = kSameAsStartSize, finishSizeVariance = 0.0f;

    // Components 0..1; results are clamped to 0..1.
    Color4F startColor{1, 1, 1, 1};
    Color4F startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 1};
    Color4F finishColorVariance{0, 0, 0, 0};

    // Spin of each particle's square, degrees clockwise (as node rotation).
    float rotationStart = 0.0f, rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f, rotationEndVariance = 0.0f;

    // Gravity mode: points per second, points per second squared.
    float speed = 0.0f, speedVariance = 0.0f;
    Vec2 gravity{};
    float radialAcceleration = 0.0f, radialAccelerationVariance = 0.0f;
    float tangentialAcceleration = 0.0f, tangentialAccelerationVariance = 0.0f;

    // Radius mode: points, and degrees per second counter-clockwise.
    float maxRadius = 0.0f, maxRadiusVariance = 0.0f;
    float minRadius = 0.0f, minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;

    int blendSource = kBlendSrcAlpha;
    int blendDestination = kBlendOneMinusSrcAlpha;

    // Texture: the embedded image wins over the file name when both are given.
    std::string textureFileName;
    std::vector<unsigned char> textureImage; // decoded PNG/JPEG bytes, empty when none

    [[nodiscard]] bool emitsForever() const noexcept { return duration < 0.0f; }
    // The destination adds the particle's light instead of covering what is behind it.
    [[nodiscard]] bool isAdditive() const noexcept { return blendDestination == kBlendOne; }
};

} // namespace engine
