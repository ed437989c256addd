/*
 * Looks up the eye point of characters 1 to 5, giving a default point for any other number.
 */
#include "DressingRoomLayer.h"

namespace {
constexpr engine::Vec2 kEyePoints[5] = {{519, 448}, {522, 469}, {531, 482}, {526, 456}, {523, 512}};
}

bool isPatientCharacter(int character) {
    return character >= 1 && character <= 5;
}

engine::Vec2 dressingRoomEyePoint(int character) {
    return isPatientCharacter(character) ? kEyePoints[character - 1] : engine::Vec2{};
}
