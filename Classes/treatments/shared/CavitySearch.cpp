/*
 * Runs a search for five gems: build makes the sprites, drags move the finder and mask together,
 * and each lift tests the finder's box against the gems. build must come first, as the other
 * methods use its sprites and scale unchecked. Found gems are parked, so the found flags, not the
 * sprites, tell when the search is over.
 */
#include "CavitySearch.h"

#include "GemAnimation.h"
#include "Parking.h"

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/AudioEngine.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

using namespace engine;

void CavitySearch::build(Node& into, const GemLayout& layout, Vec2 centre, float hiderScale,
                         float scaleX, float scaleY) {
    layer = &into;
    sx = scaleX;
    sy = scaleY;
    const auto scaled = [&](const char* image, Vec2 where) {
        Sprite* sprite = Sprite::create(image);
        sprite->setPosition(where);
        sprite->setScaleX(sx);
        sprite->setScaleY(sy);
        into.addChild(sprite, 0);
        return sprite;
    };
    for (int k = 1; k <= 5; ++k) {
        gems[static_cast<unsigned>(k - 1)] = scaled(gemImage(k), kParked);
        gems[static_cast<unsigned>(k - 1)]->setName("gem" + std::to_string(k));
    }
    found.fill(false);
    // Layout points are multiplied by the scale here, while the mask's centre and follow's touch
    // point are used as given.
    for (unsigned i = 0; i < gems.size(); ++i)
        gems[i]->setPosition({sx * layout[i].x, sy * layout[i].y});

    finder = scaled("Stomuch_Cavities_Finder.png", kParked);
    finder->setName("finder");
    hider = Sprite::create("Stomuch_Black_Hider.png");
    hider->setName("hider");
    hider->setPosition(centre);
    hider->setScale(hiderScale);
    into.addChild(hider, 5);
}

void CavitySearch::startGems() const {
    for (int k = 1; k <= 5; ++k)
        startGemAnimation(gem(k), k, sx, sy);
}

void CavitySearch::follow(Vec2 touchPoint) const {
    finder->setPosition(touchPoint);
    hider->setPosition(touchPoint);
}

bool CavitySearch::findUnderFinder() {
    AudioEngine& audio = Runtime::current().audio();
    for (unsigned i = 0; i < gems.size(); ++i) {
        Sprite* gemSprite = gems[i];
        // A hit does not end the loop, so one lift can find several gems; bounding boxes are
        // compared, not the shapes drawn in them.
        if (!gemSprite->boundingBox().intersectsRect(finder->boundingBox()))
            continue;
        ParticleSystem* sparkle =
            addEffect("Cavitiy_Find_Particals.plist", gemSprite->getPosition(), 50);
        if (sparkle)
            sparkle->setName("findSparkle");
        found[i] = true;
        park(gemSprite);
        audio.stopAllEffects();
        audio.playEffect("Stomuch_Remove.mp3", false);
    }
    // Finds add up over lifts: with four flags already set, the lift that sets the fifth gets past
    // this test.
    if (!std::ranges::all_of(found, [](bool f) { return f; }))
        return false;
    // Cleared so that later lifts, with every gem parked, end nothing again.
    found.fill(false);
    hider->setVisible(false);
    return true;
}

ParticleSystem* CavitySearch::addEffect(const char* file, Vec2 where, int z) const {
    ParticleSystem* effect = ParticleSystem::create(file);
    // A burst that cannot be loaded costs only the effect; the gem still counts as found.
    if (!effect)
        return nullptr;
    effect->setPosition(where);
    effect->setScaleX(sx);
    effect->setScaleY(sy);
    layer->addChild(effect, z);
    return effect;
}
