#pragma once

// The ways from one screen to another, each named once. Only Navigation.cpp knows the screens,
// so the frame and the screens never include each other.
// Each way also starts decoding the large pictures of the screen most likely to follow (the
// main menu after the splash, the lobby after the menu, the bag beside the lobby, the reward
// after a treatment), so that screen opens without waiting for them.

// The first screen: the splash, run as the director's first scene.
void runSplash();

// Splash to main menu, main menu to lobby and help: the running scene is replaced.
void openMainMenu();
void openLobby();
void openHelp();

// Exits that start a screen afresh (back keys, the home button) drop the whole stack below, so
// pressing them again and again never grows it, and abandon a pending return (pop_scene).
void leaveForNewLobby();
void leaveForNewMainMenu();

// Over the lobby: a new treatment for draw r (0 to 11), or the doctor's bag.
void pushTreatment(int r);
void pushBag();
// Over a treatment: the complete screen, created before the push so its creation-time effects
// happen at the call.
void pushCompleteScreen();

// Not a way between screens, but the one call a screen makes into another: the complete screen
// asks the lobby waiting below it for the next patient at the door.
void askLobbyForPatient();
