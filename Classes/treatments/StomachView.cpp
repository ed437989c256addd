#include "StomachView.h"

#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

constexpr unsigned kLayoutCount = std::size(StomachView::kGemLayouts);

// The mask at its own size: the belly shows a smaller window than the ear.
constexpr float kHiderScale = 1.0f;

// One beat: contract and relax at 0.1 s a frame, then rest, every 0.8 s.
constexpr const char* kHeartFrames[] = {"stomachview_heart_1.png", "stomachview_heart_2.png",
                                        "stomachview_heart_1.png"};
constexpr float kHeartFrameTime = 0.1f;
constexpr float kHeartRest = 0.5f;

// Above the front frame, so the panel stays usable over the belly.
constexpr int kFrontZ = 200;

} // namespace

bool StomachView::init() {
    beginTreatment();

    back = addSprite("stomachview_bg_2.png", 512, 384);
    heart = addSprite(kHeartFrames[0], 558, 363);
    heart->setName("heart");
    heartFrames =
        Animation::create({std::begin(kHeartFrames), std::end(kHeartFrames)}, kHeartFrameTime);
    heartBeat = RepeatForever::create(
        Sequence::create({Animate::create(heartFrames.get()), DelayTime::create(kHeartRest)}));
    heart->runAction(heartBeat.get());

    const unsigned row = Runtime::current().random().nextU32() % kLayoutCount;
    search.build(*this, kGemLayouts[row], {winSize.width / 2, winSize.height / 2}, kHiderScale, sx,
                 sy);

    front = addSprite("stomachview_bg_1.png", 512, 384, kFrontZ);
    front->setName("front");
    buildMenuPanel(kFrontZ);
    // The belly applies the flag twice; the second pass changes nothing.
    applySoundFlag();
    applySoundFlag();
    search.startGems();
    schedulePopAction();
    finishTreatment("Stomach_View");
    return true;
}

void StomachView::touchMoved(Vec2 p) {
    search.follow(p);
}

void StomachView::touchEnded(Vec2) {
    if (search.findUnderFinder())
        celebrate(384, 544, 100);
}
