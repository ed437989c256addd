/*
 * Plays a game session by scripted touches to a chosen moment. playTo resets the globals, sets the
 * session up and drives it through touch, tap and wait, which all advance it by step at 1/60 s a
 * frame. Waits count frames rather than clock time, so the speed of the machine does not change
 * how far the game gets.
 */
#include "BenchScenes.h"

#include "AppGlobals.h"
#include "DentalView.h"

#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/RenderDevice.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <array>

namespace bench_support {
namespace {

using engine::Vec2;

// The phase is 'd' for down and 'm' for move; any other letter lifts the finger. A frame runs
// after each event, so the game sees them one by one.
void touch(mendova::GameSession& s, char phase, Vec2 p) {
    const Vec2 at = s.runtime().sharedView().designToView(p);
    if (phase == 'd')
        s.touchesBegin({0}, {at});
    else if (phase == 'm')
        s.touchesMove({0}, {at});
    else
        s.touchesEnd({0}, {at});
    step(s);
}

void tap(mendova::GameSession& s, Vec2 p) {
    touch(s, 'd', p);
    touch(s, 'u', p);
}

// Rounds to the nearest frame: 5.1 s is 306 frames, and the added 0.5 keeps a product just under
// 306 from being cut to 305.
void wait(mendova::GameSession& s, double seconds) {
    step(s, static_cast<int>(seconds * 60.0 + 0.5));
}

// The dental treatment of character 1 up to the last stroke of the wash, the finger still down.
void playDentalToTheWash(mendova::GameSession& s) {
    constexpr Vec2 kToolButton{120, 200};
    constexpr Vec2 kRemoverTip{-182, 122};
    constexpr Vec2 kBristles{-100, 18};
    constexpr Vec2 kSpray{-139, -117};
    constexpr Vec2 kShowerGrip{890, 160};
    constexpr std::array<Vec2, 5> kGems = {
        {{348, 521}, {654, 502}, {255, 290}, {496, 226}, {771, 272}}};
    constexpr std::array<Vec2, 26> kBubbles = {{
        {189, 481}, {281, 563}, {302, 478}, {384, 569}, {420, 496}, {481, 560}, {517, 452},
        {577, 585}, {645, 546}, {748, 542}, {880, 508}, {808, 454}, {661, 440}, {900, 393},
        {891, 308}, {781, 277}, {654, 252}, {730, 186}, {519, 230}, {630, 145}, {464, 200},
        {370, 183}, {326, 260}, {226, 269}, {173, 348}, {108, 429},
    }};
    CharacterSelGlobal = 1;
    s.runtime().director().replaceAllScenes(DentalView::scene());
    step(s);
    wait(s, 1.0);
    touch(s, 'd', kToolButton);
    // The tip's offset is subtracted so that finger plus offset meets the gem: (348, 521) minus
    // (-182, 122) puts the finger at (530, 399).
    for (Vec2 gem : kGems)
        touch(s, 'm', gem - kRemoverTip);
    touch(s, 'u', {500, 400});
    wait(s, 1.0);
    touch(s, 'd', kToolButton);
    for (Vec2 bubble : kBubbles)
        touch(s, 'm', bubble - kBristles);
    touch(s, 'u', {500, 400});
    wait(s, 2.0);
    touch(s, 'd', kShowerGrip);
    for (Vec2 bubble : kBubbles) {
        Vec2 finger = bubble - kSpray;
        // The finger goes 117 above each bubble, so the one at y 585 would need y 702 and is held
        // at 690.
        finger.y = std::min(finger.y, 690.0f);
        touch(s, 'm', finger);
    }
}

} // namespace

void step(mendova::GameSession& session, int frames) {
    for (int i = 0; i < frames; ++i)
        session.renderFrame(1.0f / 60.0f);
}

std::unique_ptr<mendova::GameSession> playTo(Moment moment,
                                             std::unique_ptr<engine::RenderDevice> device) {
    static const engine::LogSinkHandle quiet{[](std::string_view) {}};
    // Globals outlive a session, so without this a second call would start from what the first
    // left, such as the chosen character.
    mendova::resetGlobalsToInitialValues();
    engine::PlatformServices platform = engine::PlatformServices::headless();
    if (device)
        platform.renderDevice = std::move(device);
    auto s = std::make_unique<mendova::GameSession>(std::move(platform), 1);
    s->runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
    s->rendererInit(1024, 768);
    step(*s);
    switch (moment) {
    case Moment::MainMenuIntro:
        tap(*s, {538, 203});
        wait(*s, 1.0);
        break;
    case Moment::LobbyFourPatients:
        tap(*s, {538, 203});
        wait(*s, 6.5);
        tap(*s, {705, 145});
        wait(*s, 1.0);
        for (int i = 0; i < 3; ++i) { // three seated, a fourth behind the door
            tap(*s, {200, 450});
            wait(*s, 5.1);
        }
        break;
    case Moment::DentalFinish:
        playDentalToTheWash(*s);
        touch(*s, 'u', {500, 400}); // the wash ends: the completion burst
        wait(*s, 0.2);
        break;
    case Moment::CompleteBurst:
        playDentalToTheWash(*s);
        touch(*s, 'u', {500, 400});
        // Waits at most 600 frames, or 10 s of game time; if the screen has not come up by then,
        // the session is returned as it stands.
        for (int i = 0; i < 600; ++i) {
            engine::Scene* running = s->runtime().director().getRunningScene();
            if (running && !running->getChildren().empty() &&
                std::string(running->getChildren().front()->typeName()) == "CompleteScreen")
                break;
            step(*s);
        }
        wait(*s, 0.3);
        break;
    }
    return s;
}

} // namespace bench_support
