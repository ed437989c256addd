#pragma once

#include "EyeBlink.h"
#include "TreatmentScene.h"

#include "engine/nodes/Sprite.h"

#include <array>
#include <string>

// The dressing room, where the dressing, stethoscope and temperature treatments take place: its
// two backgrounds, the patient's body and sad face, and the five eye sprites (one per character;
// the patient's own at its eye point, the others parked).
template <class T> class DressingRoomLayer : public TreatmentScene<T> {
public:
    static constexpr int kCharacters = 5;

    // The eye sprite of character 1 to 5.
    [[nodiscard]] engine::Sprite* eyeSprite(int character) const {
        return eyes.at(static_cast<std::size_t>(character - 1));
    }

protected:
    // In this order: the two backgrounds, the menu panel, body and face (the patient's pictures;
    // character 1's for a number outside 1 to 5), then the eyes. `faceInFront` puts the face at
    // z 10 before its picture is set.
    void buildDressingRoom(int character, bool faceInFront = false);
    // The patient's eyes blink (nothing for a number outside 1 to 5).
    void blinkPatientEyes(int character);

    engine::Sprite* background1 = nullptr;
    engine::Sprite* background2 = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* face = nullptr;
    std::array<engine::Sprite*, kCharacters> eyes{};
};

// Where character 1 to 5's blinking eyes sit in the dressing room (design points).
[[nodiscard]] engine::Vec2 dressingRoomEyePoint(int character);
[[nodiscard]] bool isPatientCharacter(int character);

template <class T> void DressingRoomLayer<T>::blinkPatientEyes(int character) {
    if (!isPatientCharacter(character))
        return;
    const std::string pattern = "dressing_char" + std::to_string(character) + "_eye_%d.png";
    startEyeBlink(eyeSprite(character), character, pattern.c_str());
}

template <class T> void DressingRoomLayer<T>::buildDressingRoom(int character, bool faceInFront) {
    background1 = this->addSprite("dressingview_bg1.png", 512, 384);
    background2 = this->addSprite("dressingview_bg2.png", 512, 384);
    this->buildMenuPanel(50);
    body = this->addSprite("dressing_character1_body.png", 522, 389);
    body->setName("body");
    face = this->addSprite("dressing_character1_sad.png", 527, 480);
    face->setName("face");
    if (faceInFront)
        this->reorderChild(face, 10);
    if (isPatientCharacter(character)) {
        body->setImage("dressing_character" + std::to_string(character) + "_body.png");
        face->setImage("dressing_character" + std::to_string(character) + "_sad.png");
    }
    for (int c = 1; c <= kCharacters; ++c) {
        engine::Sprite* eye = this->addParked("dressing_char" + std::to_string(c) + "_eye_1.png");
        const engine::Vec2 point = dressingRoomEyePoint(c);
        if (c == character)
            eye->setPosition(this->at(point.x, point.y));
        eyes[static_cast<std::size_t>(c - 1)] = eye;
        eye->setName("eyes" + std::to_string(c));
    }
}
