#pragma once

#include "TreatmentScene.h"

#include "engine/nodes/Sprite.h"

#include <string>

// The examination room, where the blood-pressure and X-ray treatments take place: its two
// backgrounds, the menu panel and the patient on the couch.
template <class T> class ExamRoomLayer : public TreatmentScene<T> {
protected:
    // In this order: the two backgrounds, the menu panel, the patient's picture.
    void buildExamRoom(int character) {
        background1 = this->addSprite("blood_p_xray_bg_1.png", 512, 384);
        background2 = this->addSprite("blood_p_xray_bg_2.png", 512, 384);
        this->buildMenuPanel(50);
        patient = this->addSprite("blood_p_xray_character_" + std::to_string(character) + ".png",
                                  626, 383);
        patient->setName("patient");
    }

    engine::Sprite* background1 = nullptr;
    engine::Sprite* background2 = nullptr;
    engine::Sprite* patient = nullptr;
};
