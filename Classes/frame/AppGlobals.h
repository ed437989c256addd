#pragma once

#include "BedFlag.h"

#include <string>
#include <utility>
#include <vector>

// Process-wide game state shared by the scenes; nothing is saved. Every global is declared once,
// in a table row G(type, name, extent, start, menu):
// - extent: empty for one value, [n] for an array;
// - start: its value on each run, in parentheses (an array's as a braced list);
// - menu: what the main menu's reset does to it: keep (left as it is), to(v), first(n, v) (the
//   first n entries of an array), or startValue (back to its start value).
// The definitions, the resets and the script driver's dump all come from the tables.
#define MENDOVA_GLOBALS(G)                                                                         \
    G(int, check, , (1), keep)                     /* sound flag: 1 on, 0 off */                   \
    G(bool, pop_scene, , (false), keep)            /* the covered treatment pops itself */         \
    G(int, CharacterSelGlobal, , (0), to(0))       /* character (1 to 5) being treated */          \
    G(bool, char_gl, [8], ({}), first(7, false))   /* k: character k + 1 is in the hospital */     \
    G(int, charCount, , (0), to(1))                /* entry (0 to 4) last brought to the door */   \
    G(int, chardispDoor, , (0), to(4))             /* 1 while a patient stands behind the door */  \
    G(bool, place1, , (false), to(false))          /* waiting place 1 taken */                     \
    G(bool, place2, , (false), to(false))          /* waiting place 2 taken */                     \
    G(bool, place3, , (false), to(false))          /* waiting place 3 taken */                     \
    G(int, I5Width, , (0), keep)                   /* x offset of a few menu and lobby places */   \
    G(int, bonecheck, , (0), keep)                 /* which bone puzzle comes next */              \
    G(float, ScalePixels, , (100.0f), keep)        /* height in percent kept under a banner */     \
    G(bool, IsScaleWithAnimation, , (false), keep) /* a new ScalePixels waits to be animated */

// Who is where in the hospital, so that a lobby made again (after a back key) shows the same
// patients: entry number (0 to 4) of the character behind the door, at each waiting place and
// in each bed (room 1 bed 1, room 1 bed 2, room 2 bed 1, room 2 bed 2), or -1. Namespace
// hospital; cleared with the other hospital state by the main menu.
#define MENDOVA_HOSPITAL_RECORD(G)                                                                 \
    G(int, doorPatient, , (-1), startValue)                                                        \
    G(int, placePatient, [3], ({-1, -1, -1}), startValue)                                          \
    G(int, bedPatient, [4], ({-1, -1, -1, -1}), startValue)

// The bed flags: views of the record's beds, V(name, bed).
#define MENDOVA_BED_FLAGS(V)                                                                       \
    V(room1_bed_1, 0)                                                                              \
    V(room1_bed_2, 1)                                                                              \
    V(room2_bed_1, 2)                                                                              \
    V(room2_bed_2, 3)

#define MENDOVA_DECLARE_GLOBAL(type, name, extent, start, menu) extern type name extent;
MENDOVA_GLOBALS(MENDOVA_DECLARE_GLOBAL)
namespace hospital {
MENDOVA_HOSPITAL_RECORD(MENDOVA_DECLARE_GLOBAL)
} // namespace hospital
#undef MENDOVA_DECLARE_GLOBAL

#define MENDOVA_DEFINE_BED_FLAG(name, bed) inline constexpr BedFlag name{bed};
MENDOVA_BED_FLAGS(MENDOVA_DEFINE_BED_FLAG)
#undef MENDOVA_DEFINE_BED_FLAG

namespace mendova {

// Sets every global back to its start value (a new process; tests use it between cases).
void resetGlobalsToInitialValues();

// The main menu's reset of the hospital, as the tables' menu column says.
void resetHospitalForNewGame();

// Every global by its name with its value as JSON text, for the script driver's dump.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> describeGlobals();

} // namespace mendova
