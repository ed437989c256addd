#pragma once

#include "Parking.h"
#include "SceneFrame.h"

#include "engine/nodes/Sprite.h"

#include <string>

// The steps the treatments share beyond their frame, written once.
template <class T> class TreatmentScene : public TreatmentLayer<T> {
protected:
    // A sprite scaled like the scene, added at z, that starts out of play.
    engine::Sprite* addParked(const std::string& image, int z = 0) {
        engine::Sprite* sprite = this->addSprite(image, 0, 0, z);
        park(sprite);
        return sprite;
    }
};
