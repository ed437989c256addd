#include "BoneView.h"

#include "AppGlobals.h"

#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

using namespace engine;

namespace {

// One bone piece: its picture, where it lies tilted when the puzzle shows, and where a tap
// snaps it (upright).
struct BonePiece {
    const char* image;
    Vec2 anchor;
    int z;
    Vec2 start;
    float tilt; // degrees, clockwise
    Vec2 set;
};

constexpr BonePiece kView1Pieces[BoneView::kPieces] = {
    {"boneview1_part1.png", {1.0f, 1.0f}, 1, {481, 612}, 10, {474, 616}},
    {"boneview1_part2.png", {1.0f, 0.0f}, 0, {841, 209}, 10, {844, 210}},
    {"boneview1_part3.png", {0.9f, 1.0f}, 0, {688, 360}, -10, {682, 351}},
    {"boneview1_part4.png", {0.9f, 1.0f}, 0, {629, 394}, -10, {635, 382}},
    {"boneview1_part5.png", {0.9f, 1.0f}, 0, {602, 403}, -5, {601, 402}},
};

constexpr BonePiece kView2Pieces[BoneView::kPieces] = {
    {"boneview2_part1.png", {0.5f, 0.5f}, 0, {119, 74}, 10, {123, 83}},
    {"boneview2_part2.png", {0.5f, 0.5f}, 0, {241, 497}, 10, {214, 503}},
    {"boneview2_part3.png", {0.5f, 0.5f}, 0, {599, 354}, 10, {563, 336}},
    {"boneview2_part4.png", {0.5f, 0.5f}, 0, {466, 275}, -10, {497, 295}},
    {"boneview2_part5.png", {0.5f, 0.5f}, 0, {817, 490}, -10, {858, 495}},
};

constexpr Vec2 kBurst{544, 384};
constexpr int kBurstZ = 40;

bool allSet(const std::array<int, BoneView::kPieces>& flags) {
    return std::ranges::all_of(flags, [](int f) { return f == 1; });
}

} // namespace

bool BoneView::init() {
    beginTreatment();
    buildMenuPanel(50);
    applySoundFlag();

    BoneView1Create();
    BoneView2Create();
    // A scene made while the complete screen still waits to return shows no puzzle: its first
    // poll pops it.
    if (!pop_scene) {
        if (bonecheck == 0) {
            BoneView1Action();
            bonecheck = 1;
        } else {
            BoneView2Action();
            bonecheck = 0;
        }
    }

    schedulePopAction();
    finishTreatment("Boneview");
    return true;
}

void BoneView::BoneView1Create() {
    view1Back1 = addParked("boneview1_bg_1.png");
    view1Back1->setName("view1Back1");
    view1Back2 = addParked("boneview1_bg_2.png");
    view1Back2->setName("view1Back2");
    for (int k = 0; k < kPieces; ++k) {
        const BonePiece& p = kView1Pieces[k];
        Sprite* piece = addParked(p.image, p.z);
        piece->setAnchorPoint(p.anchor);
        view1Pieces[static_cast<std::size_t>(k)] = piece;
        piece->setName("view1Piece" + std::to_string(k));
    }
}

void BoneView::BoneView2Create() {
    view2Back = addParked("boneview2_bg_1.png");
    view2Back->setName("view2Back");
    for (int k = 0; k < kPieces; ++k) {
        const BonePiece& p = kView2Pieces[k];
        Sprite* piece = addParked(p.image, p.z);
        piece->setAnchorPoint(p.anchor);
        view2Pieces[static_cast<std::size_t>(k)] = piece;
        piece->setName("view2Piece" + std::to_string(k));
    }
}

void BoneView::BoneView1Action() {
    const Vec2 centre{winSize.width / 2, winSize.height / 2};
    view1Back1->setPosition(centre);
    view1Back2->setPosition(centre);
    for (int k = 0; k < kPieces; ++k) {
        Sprite* piece = view1Pieces[static_cast<std::size_t>(k)];
        piece->setPosition(at(kView1Pieces[k].start.x, kView1Pieces[k].start.y));
        piece->setRotation(kView1Pieces[k].tilt);
    }
}

void BoneView::BoneView2Action() {
    view2Back->setPosition({winSize.width / 2, winSize.height / 2});
    for (int k = 0; k < kPieces; ++k) {
        Sprite* piece = view2Pieces[static_cast<std::size_t>(k)];
        piece->setPosition(at(kView2Pieces[k].start.x, kView2Pieces[k].start.y));
        piece->setRotation(kView2Pieces[k].tilt);
    }
}

void BoneView::popAction() {
    if (!returnIsDue())
        return;
    pop_scene = false;
    unschedule(&SceneFrame::popAction);
    Director::getInstance()->popScene();
}

void BoneView::touchBegan(Vec2) {
    // Snaps an unset piece under the finger into place; true if it did.
    const auto setIfHit = [this](Sprite* piece, int& flag, const BonePiece& place) {
        if (flag != 0 || !piece->boundingBox().containsPoint(touchPoint))
            return false;
        piece->stopAllActions();
        piece->setRotation(0);
        piece->setPosition(at(place.set.x, place.set.y));
        flag = 1;
        return true;
    };
    setIfHit(view1Pieces[0], view1Set[0], kView1Pieces[0]);
    setIfHit(view1Pieces[1], view1Set[1], kView1Pieces[1]);
    // Pieces 3, 4 and 5 overlap: one of them per tap, the upper one first.
    const bool overlapSet = setIfHit(view1Pieces[2], view1Set[2], kView1Pieces[2]) ||
                            setIfHit(view1Pieces[3], view1Set[3], kView1Pieces[3]) ||
                            setIfHit(view1Pieces[4], view1Set[4], kView1Pieces[4]);
    if (overlapSet)
        return;
    for (std::size_t k = 0; k < kPieces; ++k)
        setIfHit(view2Pieces[k], view2Set[k], kView2Pieces[k]);
}

void BoneView::touchEnded(Vec2) {
    // One burst and one reward per solved puzzle: a later touch end (a second finger, or a tap
    // in the second the scene shows again after the reward) asks for nothing more.
    if (completed)
        return;
    if (allSet(view1Set)) {
        completed = true;
        celebrate(kBurst.x, kBurst.y, kBurstZ, 0);
    } else if (allSet(view2Set)) {
        completed = true;
        celebrate(kBurst.x, kBurst.y, kBurstZ);
    }
}
