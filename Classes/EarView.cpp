#include "EarView.h"

#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

// The seven places the gems can hide in the ear, one drawn per visit.
constexpr GemLayout kGemLayouts[] = {
    {{{166, 465}, {525, 593}, {701, 95}, {947, 232}, {947, 551}}},
    {{{480, 87}, {799, 272}, {498, 381}, {648, 610}, {153, 451}}},
    {{{182, 213}, {665, 405}, {941, 554}, {234, 571}, {958, 69}}},
    {{{947, 551}, {166, 465}, {525, 593}, {701, 95}, {947, 232}}},
    {{{701, 95}, {947, 232}, {166, 465}, {525, 593}, {947, 551}}},
    {{{947, 232}, {525, 593}, {947, 551}, {166, 465}, {701, 95}}},
    {{{506, 355}, {161, 467}, {350, 102}, {743, 98}, {947, 551}}},
};
constexpr unsigned kLayoutCount = std::size(kGemLayouts);

// The ear shows the mask enlarged, so more of the ear is seen around the finger.
constexpr float kHiderScale = 1.5f;

} // namespace

bool EarView::init() {
    beginTreatment();

    background = addSprite("earview_bg.png", 512, 384);
    buildMenuPanel(50);
    row = Runtime::current().random().nextU32() % kLayoutCount;
    search.build(*this, kGemLayouts[row], {winSize.width / 2, winSize.height / 2}, kHiderScale, sx,
                 sy);

    applySoundFlag();
    search.startGems();
    schedulePopAction();
    finishTreatment("Ear_view");
    return true;
}

void EarView::onTouchesBegan(const std::vector<Touch*>& touches) {
    keepTouchPoint(touches);
    dropUnusedTextures();
}

void EarView::onTouchesMoved(const std::vector<Touch*>& touches) {
    search.follow(keepTouchPoint(touches));
}

void EarView::onTouchesEnded(const std::vector<Touch*>& touches) {
    keepTouchPoint(touches);
    logTouchPoint();
    if (search.findUnderFinder())
        search.holdCompletionBurst(celebrate(384, 544, 100));
}
