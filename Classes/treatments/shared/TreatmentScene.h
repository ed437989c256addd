#pragma once

#include "Parking.h"
#include "SceneFrame.h"
#include "ToolBag.h"

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

#include <string>

// The steps the treatments share beyond their frame, written once.
template <class T> class TreatmentScene : public TreatmentLayer<T> {
protected:
    // The end of a treatment: the completion burst at a design point and z, then the complete
    // screen `delay` seconds later (at once for no delay). The burst, or null if its file could
    // not be loaded.
    engine::ParticleSystem* celebrate(float x, float y, int z, float delay = 4.0f) {
        engine::ParticleSystem* burst = this->addParticles("Stomuch_Level_Complete.plist", x, y, z);
        if (burst)
            burst->setName("completionBurst");
        if (delay > 0)
            this->scheduleOnce(&SceneFrame::gotocompleteScreen, delay);
        else
            this->gotocompleteScreen();
        return burst;
    }

    // A sprite scaled like the scene, added at z, that starts out of play.
    engine::Sprite* addParked(const std::string& image, int z = 0) {
        engine::Sprite* sprite = this->addSprite(image, 0, 0, z);
        park(sprite);
        return sprite;
    }

    // The doctor's bag that brings the tools in: parked, named "bag", sliding in to `place`.
    ToolBag addToolBag(const std::string& image, engine::Vec2 place) {
        engine::Sprite* bag = addParked(image);
        bag->setName("bag");
        return ToolBag(bag, place, this->sx, this->sy);
    }
};
