// Every painter the asset table uses. A painter draws one picture of size w x h; `i` is the
// number of the picture within its family (frame, design, character or colour).
#pragma once

#include "canvas.hpp"

namespace artgen {

struct Paint {
    cairo_t* cr;
    int i;
    int w;
    int h;
};

// Number of eye frames of a character (the bunny's eye set has one frame fewer).
int eyeFrames(int character);

// --- patients (one animal per character number, same animal everywhere) ---
void welcomeSad(const Paint& p);   // waiting-room figure, no eyes
void welcomeEyes(const Paint& p);  // its eye overlay, same size
void roomBody(const Paint& p);     // patient sitting up in bed, no eyes
void roomFace(const Paint& p);     // sleepy eyes and brows band
void dressingBody(const Paint& p); // standing figure for dressing/stethoscope/temperature
void dressingFace(const Paint& p, bool happy);
void dressingEyes(const Paint& p, int character);
void eyeBody(const Paint& p); // head-and-shoulders close-up for the eye drops
void eyeFace(const Paint& p, bool happy);
void eyeEyes(const Paint& p, int character);
void bpPatient(const Paint& p); // seated patient for blood pressure and X-ray
void injectionPatient(const Paint& p, bool ouch);
void dentalFace(const Paint& p);
void dentalOverlay(const Paint& p, bool upper);
void noseCloseUp(const Paint& p);
void completeCharacter(const Paint& p);

// --- front screens and shared frame ---
void splash(const Paint& p);
void playButton(const Paint& p);
void mainBackground(const Paint& p);
void blackShadow(const Paint& p);
void ambulance(const Paint& p);
void title(const Paint& p);
void plusLight(const Paint& p);
void mainPlay(const Paint& p);
void roundIcon(const Paint& p, int icon);
void helpPage(const Paint& p);
void arrowButton(const Paint& p, bool next);
void closeButton(const Paint& p);
void completeBackground(const Paint& p);
void sunburst(const Paint& p);
void nextButton(const Paint& p);
void menuPanel(const Paint& p);
void arrowNotify(const Paint& p);
void invisible(const Paint& p);

enum Icon { kIconSoundOn, kIconSoundOff, kIconMore, kIconHelp, kIconOpen, kIconHome };

// --- lobby ---
void waitingBack(const Paint& p);
void waitingFront(const Paint& p);
void doorLight(const Paint& p);
void door(const Paint& p);
void waitingLine(const Paint& p);
void pig(const Paint& p);
void pigEyes(const Paint& p);
void waitingTable(const Paint& p);
void doctorBag(const Paint& p, int state); // 0 lobby bag, 1 open, 2 closed
void bagViewBackground(const Paint& p);
void bagTool(const Paint& p, int tool); // 1 band-aid .. 7 thermometer (packing game)
void roomWall(const Paint& p);
void roomFloor(const Paint& p);
void bed(const Paint& p, bool front);
void roomTable(const Paint& p);
void roomWindow(const Paint& p);
void flowerpot(const Paint& p);
void roomLamp(const Paint& p);
void roomFan(const Paint& p);
void smallButton(const Paint& p, int kind); // 0 bed change, 1 floor, 2 wall

// --- treatments ---
void treatmentRoom(const Paint& p, int variant);
void treatmentFront(const Paint& p, int variant);
void bpMeter(const Paint& p);
void bpNeedle(const Paint& p);
void bpPad(const Paint& p);
void bpTube(const Paint& p);
void bpPump(const Paint& p, bool squeezed);
void medBag(const Paint& p);
void spiritBottle(const Paint& p);
void indicator(const Paint& p);
void cottonSwab(const Paint& p);
void toolButton(const Paint& p, int tool);
void spiritMark(const Paint& p);
void syringePart(const Paint& p, int part);
void bloodDrop(const Paint& p);
void bandaid(const Paint& p, int colour); // 0 plain, 1..20 colours
void bandaidThumb(const Paint& p);
void chooserBackground(const Paint& p);
void gem(const Paint& p, int kind, int frames);
void gemRemover(const Paint& p);
void toothbrush(const Paint& p);
void foamBubble(const Paint& p);
void shower(const Paint& p);
void earBackground(const Paint& p);
void finder(const Paint& p);
void blackHider(const Paint& p);
void stomachBack(const Paint& p);
void stomachFront(const Paint& p);
void stomachHeart(const Paint& p);
void noseBackground(const Paint& p);
void noseDust(const Paint& p);
void noseCleaner(const Paint& p);
void boneBack(const Paint& p, int view);
void bonePiece(const Paint& p, int view);
void boneOverlay(const Paint& p);
int bonePieceW(int view, int piece); // picture size of a bone piece, shared with the table
int bonePieceH(int view, int piece);
void injuryBlood(const Paint& p);
void cottonPad(const Paint& p);
void stethoscopeButton(const Paint& p);
void stethoscopeMove(const Paint& p);
void heartMonitor(const Paint& p);
void smallHeart(const Paint& p);
void thermometerSmall(const Paint& p);
void feverBag(const Paint& p);
void thermoStand(const Paint& p);
void thermoScale(const Paint& p);
void thermoColumn(const Paint& p);
void eyeBackground(const Paint& p);
void eyeDust(const Paint& p);
void eyeDropBottle(const Paint& p, bool held);
void eyeDrop(const Paint& p);
void eyeClock(const Paint& p);
void clockHand(const Paint& p);
void eyeMat(const Paint& p);
void xrayMachine(const Paint& p);
void xraySwitch(const Paint& p, bool on);
void xrayWindow(const Paint& p);
void xrayPicture(const Paint& p);
void scanLine(const Paint& p);
void boneHalf(const Paint& p, int half);
void plaster(const Paint& p, bool button);

} // namespace artgen
