#pragma once

#include "engine/EngineFwd.h"
#include "engine/math/Geometry.h"

#include <array>

// Where the five gems of one search hide, gem 1 first (design-space points).
using GemLayout = std::array<engine::Vec2, 5>;

// The finder-and-hider search of the ear and the stomach: five animated gems under a black
// mask whose centre follows the finger, with the cavity finder under the finger. Lifting the
// finger while the finder overlaps a gem finds it; the fifth find lifts the mask. The owning
// scene builds it among its nodes and plays its own ending.
class CavitySearch {
public:
    // Gems 1..5 parked then placed at `layout`, the finder parked, the hider at `centre` (the
    // window's centre) at `hiderScale`, not scaled by sx, sy, z 5; added to `into` in order.
    void build(engine::Node& into, const GemLayout& layout, engine::Vec2 centre, float hiderScale,
               float scaleX, float scaleY);
    // The gem animation set on the five gems.
    void startGems() const;
    // A drag: the finder, then the hider, to the touch point.
    void follow(engine::Vec2 touchPoint) const;
    // A lifted finger: finds every gem under the finder where the last drag left it. True once,
    // when this finds the last gem (the mask is then hidden; the scene plays its ending).
    bool findUnderFinder();

    [[nodiscard]] engine::Sprite* gem(int k) const { return gems[static_cast<unsigned>(k - 1)]; }

private:
    engine::ParticleSystem* addEffect(const char* file, engine::Vec2 where, int z) const;

    engine::Node* layer = nullptr;
    std::array<engine::Sprite*, 5> gems{};
    std::array<bool, 5> found{};
    engine::Sprite* finder = nullptr;
    engine::Sprite* hider = nullptr;
    float sx = 0, sy = 0;
};
