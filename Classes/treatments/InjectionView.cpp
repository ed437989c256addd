/*
 * Walks an injection through swab, syringe and band-aid, each with its own stage counter. Touching
 * a tool takes it, and dragging it onto its target moves its stage on. What one tool leaves behind
 * is the target of the next: the swab turns the indicator into the spirit mark, the needle tip
 * must meet that mark, and the band-aid must meet the blood. Tools not yet due also have stage 0,
 * so it is their parked place that keeps them from being taken early.
 */
#include "InjectionView.h"

#include "AppGlobals.h"

#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"

#include <array>

using namespace engine;

namespace {

// Where the bag, the spirit bottle and the later tools' buttons stand once they slid in.
constexpr Vec2 kBagIn{80, 250};
constexpr Vec2 kBottleIn{100, 200};
constexpr Vec2 kButtonIn{80, 150};
// Held syringe: the plunger and the needle tip sit below-left of the finger (scene units).
constexpr Vec2 kPlungerOffset{70, 73};
// Both offsets are subtracted from the finger unscaled: a finger at (600, 500) puts the plunger at
// (530, 427) and the needle tip at (421, 317).
constexpr Vec2 kNeedleTipOffset{179, 183};
constexpr float kSyringeRotation = 225;

constexpr std::array<const char*, 5> kPatientImages{
    "injectionview_character1.png", "injectionview_character2.png", "injectionview_character3.png",
    "injectionview_character4.png", "injectionview_character5.png",
};

// Patients 1 to 4 share entry 0 and patient 5 has entry 1. Any other number falls back to entry 0,
// so the touch handlers can call this without a range check.
const InjectionView::InjectionSpot& spotOf(int character) {
    return InjectionView::kSpots[character == 5 ? 1 : 0];
}

bool contains(const Node* node, Vec2 point) {
    return node->boundingBox().containsPoint(point);
}

bool touching(const Node* a, const Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}

} // namespace

bool InjectionView::init() {
    beginTreatment();

    // The scene's own sprites, drawn in this order; the later tools are built parked below.
    struct SpriteRow {
        Sprite* InjectionView::*node;
        const char* image;
        Vec2 position; // design point, or kParked for a sprite that starts out of play
        const char* name;
    };
    static constexpr SpriteRow kSprites[] = {
        {&InjectionView::background, "injectionview_bg.png", {512, 384}, "background"},
        {&InjectionView::patient, "injectionview_character1.png", {512, 384}, "patient"},
        {&InjectionView::bag, "injectionview_bag.png", kParked, "bag"},
        {&InjectionView::bottle, "injectionview_bottel.png", kParked, "bottle"},
        {&InjectionView::indicator, "injectionview_indicate.png", kParked, "indicator"},
        {&InjectionView::cotton, "injectionview_cotten_move.png", kParked, "swab"},
        {&InjectionView::injectionButton, "injectionview_injection_btn.png", kParked,
         "syringeButton"},
    };
    for (const SpriteRow& row : kSprites) {
        this->*row.node = row.position == kParked
                              ? addParked(row.image)
                              : addSprite(row.image, row.position.x, row.position.y);
        (this->*row.node)->setName(row.name);
    }
    // The loop above sets bag, so the tool bag can only be built after it.
    tools = ToolBag(bag, kBagIn, sx, sy);
    tools.bringIn(bottle, kBottleIn);

    // Any other number leaves the indicator parked and patient 1's picture in place.
    if (CharacterSelGlobal >= 1 && CharacterSelGlobal <= 5) {
        const Vec2 spot = spotOf(CharacterSelGlobal).indicator;
        indicator->setPosition(at(spot.x, spot.y));
        indicator->runAction(pulse(sx, sy, meanScale() * 0.1f));
        patient->setImage(kPatientImages[static_cast<std::size_t>(CharacterSelGlobal - 1)]);
    }

    buildMenuPanel(50);
    applySoundFlag();
    spiritCreate();
    InjectionCreate();
    BandAidCreate();
    schedulePopAction();
    finishTreatment("Injection_View");
    return true;
}

void InjectionView::spiritCreate() {
    spirit = addParked("injectionview_spirit_effect.png");
    spirit->setName("spiritMark");
}

// Part 4 is added first and part 1 last, which settles how they overlap. They stay parked until
// touchMoved places them as one syringe.
void InjectionView::InjectionCreate() {
    syringePart4 = addParked("injectionview_injection_part4.png");
    syringePart3 = addParked("injectionview_injection_part3.png");
    syringePart3->setName("barrel");
    syringePart2 = addParked("injectionview_injection_part2.png");
    syringePart2->setName("plunger");
    // Pressing halves the plunger's height about this point. Starting from scale 1, the part below
    // it shrinks from 0.7 to 0.35 of the picture's height and the part above from 0.3 to 0.15.
    syringePart2->setAnchorPoint({0.5f, 0.7f});
    syringePart1 = addParked("injectionview_injection_part1.png");
    // Just the bounding box of this sprite matters, for testing the needle against the spirit
    // mark.
    needleTip = addParked("allview_hide.png");
    needleTip->setVisible(false);
    blood = addParked("injectionview_blood.png");
    blood->setName("blood");
}

void InjectionView::BandAidCreate() {
    bandAidButton = addParked("injectionview_Bandaid_button.png");
    bandAidButton->setName("bandAidButton");
    bandAid = addParked("injectionview_Bandaid.png");
    bandAid->setName("bandAid");
}

// The swab fades but the spirit mark stays, because the needle is tested against it next.
void InjectionView::InjectionAction() {
    cottonStage = 3;
    cotton->runAction(FadeOut::create(0.5f));
    tools.bringIn(injectionButton, kButtonIn);
}

// Runs 1.0 s after the push, when the 0.5 s moves of plunger and barrel are over, so the syringe
// does not fade in mid-stroke.
void InjectionView::BandAidAction() {
    for (Sprite* part : {syringePart1, syringePart2, syringePart3, syringePart4})
        part->runAction(FadeOut::create(0.5f));
    tools.bringIn(bandAidButton, kButtonIn);
}

void InjectionView::touchBegan(Vec2 t) {
    const InjectionSpot& spot = spotOf(CharacterSelGlobal);

    if (contains(bottle, t) && cottonStage == 0) {
        tools.slideOutWith(bottle, kBottleIn);
        cotton->setPosition(t);
        // The mark starts clear so that rubbing can build it up from 0.
        spirit->setOpacity(0);
        cottonStage = 1;
        playRubSound = 1;
    }
    // The syringe itself appears with the next move. Lifting before that leaves stage 1, so a
    // later drag still brings it to the finger.
    if (contains(injectionButton, t) && injectionStage == 0) {
        tools.take(injectionButton);
        injectionStage = 1;
    }
    if (contains(syringePart3, t) && injectionStage == 2) {
        // Absolute scale: the plunger is pushed in.
        syringePart2->runAction(ScaleTo::create(0.5f, 1.0f, 0.5f));
        syringePart3->runAction(
            MoveTo::create(0.5f, at(spot.pressedBarrel.x, spot.pressedBarrel.y)));
        // Until this point the blood is parked; from here on it is the target that the band-aid
        // has to meet.
        blood->setPosition(at(spot.blood.x, spot.blood.y));
        injectionStage = 3;
        scheduleOnce(&InjectionView::BandAidAction, 1.0f);
    }
    if (contains(bandAidButton, t) && bandAidStage == 0) {
        tools.take(bandAidButton);
        // In the finger at once, so a tap that lifts without moving leaves it on screen to be
        // picked up again rather than parked out of reach with its button gone.
        bandAid->setPosition(t);
        bandAidStage = 1;
    }
    // Picks up a band-aid that was dropped short of the blood. Before its button was tapped it is
    // parked, out of the finger's reach.
    if (contains(bandAid, t) && bandAidStage == 0)
        bandAidStage = 1;
}

void InjectionView::touchMoved(Vec2 t) {
    const InjectionSpot& spot = spotOf(CharacterSelGlobal);

    if (cottonStage == 1) {
        if (playRubSound == 1) {
            rubSoundId = playLoop("Injury_Remover.mp3");
            playRubSound = 0;
        }
        cotton->setPosition(t);
        if (touching(cotton, indicator)) {
            // The mark has to copy the position before the indicator is parked, or it would land
            // in the parking place too.
            spirit->setPosition(indicator->getPosition());
            park(indicator);
            cottonStage = 2;
        }
    }
    // A separate test rather than an else, so the move that reaches the indicator can already
    // strengthen the mark. The step must divide 255: 3 lands on it exactly, while 4 would go from
    // 252 to 256 and wrap to 0.
    if (cottonStage == 2) {
        cotton->setPosition(t);
        // 85 moves over the spot in steps of 3 make the mark fully visible.
        if (touching(cotton, spirit) && spirit->getOpacity() != 255)
            spirit->setOpacity(static_cast<unsigned char>(spirit->getOpacity() + 3));
    }
    if (injectionStage == 1) {
        for (Sprite* part : {syringePart1, syringePart2, syringePart3, syringePart4})
            part->setRotation(kSyringeRotation);
        for (Sprite* part : {syringePart1, syringePart3, syringePart4})
            part->setPosition(t);
        syringePart2->setPosition(t - kPlungerOffset);
        needleTip->setPosition(t - kNeedleTipOffset);
        if (touching(needleTip, spirit)) {
            // On contact the parts leave the finger for fixed design points. Stage 2 then ignores
            // moves and waits for a tap on the barrel.
            for (Sprite* part : {syringePart1, syringePart3, syringePart4})
                part->setPosition(at(spot.syringe.x, spot.syringe.y));
            syringePart2->setPosition(at(spot.plunger.x, spot.plunger.y));
            needleTip->setPosition(at(spot.needleTip.x, spot.needleTip.y));
            // The patient flinches: squeezed, or patient 5's own reaction picture.
            if (CharacterSelGlobal == 5)
                patient->setImage("injectionview_character5_2.png");
            else
                patient->setScaleX(0.85f);
            injectionStage = 2;
        }
    }
    // Reaching stage 2 ends the dragging, so the celebration starts once and a later lift cannot
    // make the band-aid loose again.
    if (bandAidStage == 1) {
        bandAid->setPosition(t);
        if (touching(bandAid, blood)) {
            bandAid->setPosition(at(spot.bandAid.x, spot.bandAid.y));
            celebrate(544, 384, 40);
            bandAidStage = 2;
        }
    }
}

// Lifting ends the swabbing only once the indicator was reached; at stage 1 the swab stays taken
// and the next move goes on with it. How strong the mark has become is not checked, so a short rub
// is enough.
void InjectionView::touchEnded(Vec2) {
    if (cottonStage == 2) {
        AudioEngine& audio = Runtime::current().audio();
        audio.stopAllEffects();
        audio.stopEffect(rubSoundId);
        rubSoundId = 0;
        cottonStage = 3;
        InjectionAction();
    }
    // A dropped band-aid stays where it is and can be picked up again.
    if (bandAidStage == 1)
        bandAidStage = 0;
}
