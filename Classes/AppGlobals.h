#pragma once

#include "BedFlag.h"

#include <string>
#include <utility>
#include <vector>

// Process-wide game state shared by the scenes. Every value starts as listed here on each run;
// nothing is saved.

extern int check;              // sound flag: 1 on, 0 off
extern bool pop_scene;         // the complete screen is done: the covered treatment pops itself
extern int CharacterSelGlobal; // character number (1 to 5) of the patient being treated
extern bool char_gl[8];        // entry k: character k + 1 is in the hospital (0 to 4 used)
extern int charCount;          // entry number (0 to 4) of the character last brought to the door
extern int chardispDoor;       // 1 while a patient stands behind the lobby door
extern bool place1, place2, place3; // waiting places taken
extern int I5Width;                 // x offset of a few main-menu and lobby positions
extern int bonecheck;               // which of the two bone puzzles comes next
extern float ScalePixels;           // height in percent the scene keeps under a banner
extern bool IsScaleWithAnimation;   // a new ScalePixels waits to be applied with an animation

// Who is where in the hospital, so that a lobby made again (after a back key) shows the same
// patients: entry number (0 to 4) of the character behind the door, at each waiting place and
// in each bed, or -1. Cleared with the other hospital state by the main menu.
namespace hospital {
extern int doorPatient;
extern int placePatient[3];
extern int bedPatient[4]; // room 1 bed 1, room 1 bed 2, room 2 bed 1, room 2 bed 2
void clear();
} // namespace hospital

// Beds taken: views of the hospital record's beds.
inline constexpr BedFlag room1_bed_1{0}, room1_bed_2{1}, room2_bed_1{2}, room2_bed_2{3};

namespace mendova {

// Sets every global back to its start value (a new process; tests use it between cases).
void resetGlobalsToInitialValues();

// Every global by its name with its value as JSON text, for the script driver's dump.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> describeGlobals();

} // namespace mendova
