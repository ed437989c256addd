/*
 * Builds one list of frame names, up, down and a rest on frame 1, and loops it on the eye sprite.
 */
#include "EyeBlink.h"

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/nodes/Sprite.h"

#include <string>
#include <vector>

using namespace engine;

int lastEyeFrame(int character) {
    return character == 2 ? 20 : 21;
}

void startEyeBlink(Sprite* eyes, int character, const char* pattern) {
    if (!eyes || !pattern || character < 1 || character > 5)
        return;
    const std::string format = pattern;
    const auto frameName = [&](int n) {
        std::string name = format;
        if (const auto at = name.find("%d"); at != std::string::npos)
            name.replace(at, 2, std::to_string(n));
        return name;
    };
    const int last = lastEyeFrame(character);
    std::vector<std::string> frames;
    for (int n = 1; n <= last; ++n)
        frames.push_back(frameName(n));
    for (int n = last; n >= 1; --n)
        frames.push_back(frameName(n));
    // The rest lasts 30 x 0.1 = 3 s, so a character with 21 frames has a cycle of 21 + 21 + 30 =
    // 72 frames, or 7.2 s.
    frames.insert(frames.end(), 30, frameName(1));
    eyes->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.1f))));
}
