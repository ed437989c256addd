/*
 * Starts three separate actions on a gem, so its frames, size and tilt change side by side. One
 * table holds the frame order and the first image of each gem.
 */
#include "GemAnimation.h"

#include "SceneFrame.h"

#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"

#include <initializer_list>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct GemFrames {
    const char* first;
    std::initializer_list<int> frames;
};

// Frame numbers of each gem's sparkle, in play order.
const GemFrames kGems[5] = {
    {"dentview_gems1_1.png", {1, 2, 3, 4, 5, 5, 4, 3, 2, 1}},
    {"dentview_gems2_1.png", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    {"dentview_gems3_1.png", {1, 2, 2, 1}},
    {"dentview_gems4_1.png", {1, 2, 2, 1}},
    {"dentview_gems5_1.png", {1, 2, 2, 1}},
};

} // namespace

const char* gemImage(int k) {
    return k >= 1 && k <= 5 ? kGems[k - 1].first : "";
}

void startGemAnimation(Sprite* gem, int k, float sx, float sy) {
    if (!gem || k < 1 || k > 5)
        return;
    std::vector<std::string> names;
    // For gem 3 the list 1, 2, 2, 1 gives four names, so a round takes 0.4 s.
    for (int frame : kGems[k - 1].frames)
        names.push_back("dentview_gems" + std::to_string(k) + "_" + std::to_string(frame) + ".png");
    gem->runAction(RepeatForever::create(Animate::create(Animation::create(names, 0.1f))));
    // The amount follows the mean of the two scales: with 1 and 1 it is 0.01 x 2 / 2 = 0.01.
    gem->runAction(pulse(sx, sy, 0.01f * (sx + sy) / 2));
    gem->runAction(RepeatForever::create(
        Sequence::create({RotateTo::create(2.0f, -5), RotateTo::create(2.0f, 5)})));
}
