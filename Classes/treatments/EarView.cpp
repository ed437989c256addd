#include "EarView.h"

#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

constexpr unsigned kLayoutCount = std::size(EarView::kGemLayouts);

// The ear shows the mask enlarged, so more of the ear is seen around the finger.
constexpr float kHiderScale = 1.5f;

} // namespace

bool EarView::init() {
    beginTreatment();

    background = addSprite("earview_bg.png", 512, 384);
    buildMenuPanel(50);
    const unsigned row = Runtime::current().random().nextU32() % kLayoutCount;
    search.build(*this, kGemLayouts[row], {winSize.width / 2, winSize.height / 2}, kHiderScale, sx,
                 sy);

    applySoundFlag();
    search.startGems();
    schedulePopAction();
    finishTreatment("Ear_view");
    return true;
}

void EarView::touchMoved(Vec2 p) {
    search.follow(p);
}

void EarView::touchEnded(Vec2) {
    if (search.findUnderFinder())
        celebrate(384, 544, 100);
}
