/*
 * Holds the globals the scenes share, together with the record of which patient is where. One
 * function puts them back to their start values and another lists them as pairs of name and JSON
 * text. The start values stand both in the definitions and in the reset, so a change to one needs
 * the same change in the other.
 */
#include "AppGlobals.h"

#include <cstdio>

int check = 1;
bool pop_scene = false;
int CharacterSelGlobal = 0;
bool char_gl[8] = {};
int charCount = 0;
int chardispDoor = 0;
bool place1 = false, place2 = false, place3 = false;
int I5Width = 0;
int bonecheck = 0;
float ScalePixels = 100.0f;
bool IsScaleWithAnimation = false;

namespace hospital {
// -1 marks an empty position, because 0 is a valid character entry.
int doorPatient = -1;
int placePatient[3] = {-1, -1, -1};
int bedPatient[4] = {-1, -1, -1, -1};

void clear() {
    doorPatient = -1;
    for (int& p : placePatient)
        p = -1;
    for (int& b : bedPatient)
        b = -1;
}
} // namespace hospital

namespace mendova {

void resetGlobalsToInitialValues() {
    check = 1;
    pop_scene = false;
    CharacterSelGlobal = 0;
    for (bool& c : char_gl)
        c = false;
    charCount = 0;
    chardispDoor = 0;
    place1 = place2 = place3 = false;
    I5Width = 0;
    bonecheck = 0;
    ScalePixels = 100.0f;
    IsScaleWithAnimation = false;
    // This also turns the four bed flags false, since they read bedPatient.
    hospital::clear();
}

namespace {
std::string boolText(bool b) {
    return b ? "true" : "false";
}
// N is deduced from the argument, so the text follows the array's size: three empty places give
// [-1,-1,-1].
template <std::size_t N> std::string arrayText(const int (&values)[N]) {
    std::string s = "[";
    for (std::size_t i = 0; i < N; ++i) {
        if (i)
            s += ',';
        s += std::to_string(values[i]);
    }
    s += ']';
    return s;
}
} // namespace

std::vector<std::pair<std::string, std::string>> describeGlobals() {
    std::string chars = "[";
    // The bound repeats char_gl's declared size and must change with it.
    for (std::size_t i = 0; i < 8; ++i) {
        if (i)
            chars += ',';
        chars += boolText(char_gl[i]);
    }
    chars += ']';
    char scale[32];
    // %.6g drops trailing zeros, so 100.0f is written as 100.
    std::snprintf(scale, sizeof scale, "%.6g", static_cast<double>(ScalePixels));
    return {
        {"check", std::to_string(check)},
        {"pop_scene", boolText(pop_scene)},
        {"CharacterSelGlobal", std::to_string(CharacterSelGlobal)},
        {"char_gl", chars},
        {"charCount", std::to_string(charCount)},
        {"chardispDoor", std::to_string(chardispDoor)},
        {"place1", boolText(place1)},
        {"place2", boolText(place2)},
        {"place3", boolText(place3)},
        {"room1_bed_1", boolText(room1_bed_1)},
        {"room1_bed_2", boolText(room1_bed_2)},
        {"room2_bed_1", boolText(room2_bed_1)},
        {"room2_bed_2", boolText(room2_bed_2)},
        {"I5Width", std::to_string(I5Width)},
        {"bonecheck", std::to_string(bonecheck)},
        {"ScalePixels", scale},
        {"IsScaleWithAnimation", boolText(IsScaleWithAnimation)},
        {"doorPatient", std::to_string(hospital::doorPatient)},
        {"placePatient", arrayText(hospital::placePatient)},
        {"bedPatient", arrayText(hospital::bedPatient)},
    };
}

} // namespace mendova
