// The monkey soak: a seeded stream of a child's inputs against the real game, headless, with
// the game's invariants checked after every event. A failing seed prints a script-driver
// script that replays it. See tests/soak/README.md for the event mix and the invariants.
//   monkey_soak [--seeds N] [--first S] [--events N]
#include "AppGlobals.h"
#include "AutoplayBot.h"
#include "GameSession.h"
#include "SessionRecorder.h"
#include "TreatmentTable.h"

#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "engine/textures/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxStack = 3;          // lobby, treatment, complete screen
constexpr std::size_t kTextureSlack = 40;     // over the first quiet lobby's count
// 144000 frames, or 40 minutes at 60 frames a second.
constexpr int kLivenessFrames = 40 * 60 * 60; // the bot's time to end the scene
constexpr int kLivenessEvery = 2500;          // events between liveness checks (about)

// Event kinds and their weights (out of 100).
struct Kind {
    const char* name;
    int weight;
};
// The weights must add up to 100, the range event() draws from: with less, the leftover draws
// become tap-node, and with more, the last kinds lose their share. A kind with no branch in
// event() behaves like wait.
constexpr Kind kMix[] = {
    {"tap-node", 30},  {"tap", 10},    {"drag", 20}, {"drag-node", 10},
    {"long-press", 5}, {"fingers", 5}, {"back", 5},  {"background", 3},
    {"surface", 2},    {"banner", 2},  {"wait", 8},
};

// A 64-bit xorshift generator. One instance drives every random choice of a seed's run, so adding
// or removing a draw anywhere changes all the events after it.
class Rng {
public:
    // The added 1 keeps seed 0 from giving a state of 0, which the shifts and xors could never
    // leave.
    explicit Rng(std::uint64_t seed) : m_state(seed * 2654435761u + 1) {}
    std::uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<std::uint32_t>(m_state >> 11);
    }
    // Gives 0 to n - 1. n must be positive, as zero would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    // Divides the range into 10000 steps and includes both ends: in(-60, 60) gives -60 for a draw
    // of 0, 0 for 5000 and 60 for 10000.
    float in(float a, float b) {
        return a + (b - a) * static_cast<float>(next() % 10001) / 10000.0f;
    }

private:
    std::uint64_t m_state;
};

// A scene is known by the type of its first child. A null or childless scene gives an empty name,
// which matches none of the names compared below.
std::string layerName(const engine::Scene* scene) {
    if (!scene || scene->getChildren().empty())
        return "";
    return scene->getChildren().front()->typeName();
}

// Collects the world boxes of visible sprites, parents before children. An invisible node hides
// its whole subtree. Only the centre has to be on screen, so a box may reach past the edge and a
// point picked in it may lie outside.
void boxes(const engine::Node& node, std::vector<engine::Rect>& out) {
    if (!node.isVisible())
        return;
    if (dynamic_cast<const engine::Sprite*>(&node)) {
        const engine::Rect b =
            node.nodeToWorldTransform().applyToRect({{0, 0}, node.getContentSize()});
        const engine::Vec2 c = b.center();
        if (c.x > 0 && c.x < 1024 && c.y > 0 && c.y < 768)
            out.push_back(b);
    }
    for (const engine::Node* child : node.getChildren())
        boxes(*child, out);
}

// One seed's whole run: the game, the recorder its inputs pass through, the bot and the
// bookkeeping for the checks. Inputs and frames go to the recorder rather than straight to the
// session, because the replay script is made from what it has seen.
struct Soak {
    explicit Soak(std::uint64_t seed) : rng(seed), bot(seed) {
        // The game's globals outlive a session, so without this a seed would start from what the
        // previous one left behind.
        mendova::resetGlobalsToInitialValues();
        session.runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
        session.rendererInit(1024, 768);
        input.start(seed, 1024, 768);
    }

    // Events are chosen in design space, but the touch input takes view coordinates.
    engine::Vec2 px(engine::Vec2 design) {
        return session.runtime().sharedView().designToView(design);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            input.renderFrame(1.0f / 60.0f);
    }
    engine::Vec2 anyPoint() { return {rng.in(0, 1024), rng.in(0, 768)}; }
    // Picks a random visible sprite and a random point in its box. With no sprite to pick it falls
    // back to any point, which also keeps below() from being called with 0.
    engine::Vec2 nodePoint() {
        std::vector<engine::Rect> seen;
        if (const engine::Scene* s = session.runtime().director().getRunningScene())
            boxes(*s, seen);
        if (seen.empty())
            return anyPoint();
        const engine::Rect& b =
            seen[static_cast<std::size_t>(rng.below(static_cast<int>(seen.size())))];
        return {b.origin.x + rng.in(0, b.size.width), b.origin.y + rng.in(0, b.size.height)};
    }
    void touch(engine::TouchPhase phase, engine::Vec2 design) {
        input.touches(phase, {0}, {px(design)});
    }
    // Moves in equal parts with a frame after each, so the game sees a path and not a jump. The
    // last move has t = 1 and lands on b, where the touch then ends.
    void drag(engine::Vec2 a, engine::Vec2 b, int steps) {
        touch(engine::TouchPhase::Began, a);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            touch(engine::TouchPhase::Moved, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            frames(1);
        }
        touch(engine::TouchPhase::Ended, b);
        frames(1);
    }

    void event() {
        int pick = rng.below(100);
        const Kind* kind = &kMix[0];
        // Takes each weight off the draw until it falls inside one. A draw of 35 is past
        // tap-node's 30, leaving 5, which is under tap's 10, so tap is chosen.
        for (const Kind& k : kMix) {
            if (pick < k.weight) {
                kind = &k;
                break;
            }
            pick -= k.weight;
        }
        ++counts[kind->name];
        lastEvent = kind->name;
        const std::string name = kind->name;
        if (name == "tap-node" || name == "tap") {
            const engine::Vec2 p = name == "tap" ? anyPoint() : nodePoint();
            touch(engine::TouchPhase::Began, p);
            frames(1 + rng.below(3));
            touch(engine::TouchPhase::Ended, p);
            frames(1);
        } else if (name == "drag") {
            drag(anyPoint(), anyPoint(), 2 + rng.below(20));
        } else if (name == "drag-node") {
            drag(nodePoint(), nodePoint(), 4 + rng.below(20));
        } else if (name == "long-press") {
            const engine::Vec2 p = nodePoint();
            touch(engine::TouchPhase::Began, p);
            // Holds for 30 to 179 frames, from half a second to just under three.
            frames(30 + rng.below(150));
            touch(engine::TouchPhase::Ended, p);
            frames(1);
        } else if (name == "fingers") {
            // Two to four fingers, each starting on a sprite of its own choosing.
            const int n = 2 + rng.below(3);
            std::vector<int> ids;
            std::vector<engine::Vec2> at;
            for (int i = 0; i < n; ++i) {
                ids.push_back(i);
                at.push_back(px(nodePoint()));
            }
            input.touches(engine::TouchPhase::Began, ids, at);
            frames(1);
            // These points are already in view coordinates, so the sideways shift is in view
            // units.
            for (engine::Vec2& p : at)
                p.x += rng.in(-60, 60);
            input.touches(engine::TouchPhase::Moved, ids, at);
            frames(1 + rng.below(10));
            // below(4) is 0 for one draw in four, and those gestures are cancelled instead of
            // ended.
            input.touches(rng.below(4) ? engine::TouchPhase::Ended : engine::TouchPhase::Cancelled,
                          ids, at);
            frames(1);
        } else if (name == "back") {
            input.backKey();
            frames(1 + rng.below(5));
        } else if (name == "background") {
            input.didEnterBackground();
            // Up to 29 frames may run in the background. The return follows in the same event, so
            // no event leaves the game there.
            frames(rng.below(30));
            input.willEnterForeground();
            frames(1);
        } else if (name == "surface") {
            input.rendererInit(1024, 768);
            frames(1);
        } else if (name == "banner") {
            static const char* const kBanners[] = {
                "91", "100", "50", "0", "-3", "abc", "2", "101", "99999999999999999999"};
            // The bound must match the number of strings above. They mix ordinary numbers with a
            // negative one, a word and one too large for 64 bits.
            input.banner(kBanners[rng.below(9)]);
            frames(1);
        } else {
            frames(1 + rng.below(120));
        }
    }

    // Returns the first broken invariant, or "".
    std::string check() {
        engine::Director& director = session.runtime().director();
        const std::vector<engine::Scene*> stack = director.sceneStack();
        scenes.insert(layerName(director.getRunningScene()));
        if (stack.size() > kMaxStack)
            return "the scene stack is " + std::to_string(stack.size()) + " deep";
        // Hospital: every marked character is at exactly one place; no one else is anywhere.
        bool treating = false;
        // A treatment counts as under way if any scene in the stack is a treatment or the complete
        // screen, not just the top one.
        for (const engine::Scene* s : stack) {
            const std::string n = layerName(s);
            treating = treating || n == "CompleteScreen";
            for (int r = 0; r < kTreatmentCount; ++r)
                treating = treating || n == treatmentName(r);
        }
        // k counts from 0 but CharacterSelGlobal from 1, hence the k + 1. The door, the places and
        // the beds are each counted, so a character found at two of them gives 2.
        for (int k = 0; k < 5; ++k) {
            int places = hospital::doorPatient == k;
            for (const int p : hospital::placePatient)
                places += p == k;
            for (const int b : hospital::bedPatient)
                places += b == k;
            const bool inTreatment = treating && CharacterSelGlobal == k + 1;
            // The treated character may be missing from every place, which then counts as one: 0 +
            // 1 passes, and so does 1 + 0. Two places fail even during treatment, and zero places
            // fail for anyone else.
            if (char_gl[k] && places + (inTreatment && places == 0) != 1)
                return "character " + std::to_string(k + 1) + " is in the hospital at " +
                       std::to_string(places) + " places";
            if (!char_gl[k] && places != 0)
                return "character " + std::to_string(k + 1) +
                       " is at a place but not in the hospital";
        }
        // Looping sounds belong to a scene still in the stack.
        auto& audio = dynamic_cast<engine::RecordingAudioEngine&>(session.runtime().audio());
        for (const auto& [id, sound] : audio.loopingEffects()) {
            // The scene running when a loop is first seen becomes its owner, and later checks keep
            // that entry. The stored pointer is only compared, so it does no harm that the scene
            // may since have been destroyed.
            const auto owner = loopOwners.try_emplace(id, director.getRunningScene()).first->second;
            if (std::find(stack.begin(), stack.end(), owner) == stack.end())
                return "the looping sound " + sound + " plays after its scene left";
        }
        // Textures come back to about the quiet lobby's count once the other scenes are gone.
        if (stack.size() == 1 && layerName(stack.front()) == "WelcomeScreen") {
            // Unused textures are dropped first, so the count covers only what something still
            // holds.
            session.runtime().textureCache().removeUnusedTextures();
            const std::size_t n = session.runtime().textureCache().size();
            // Zero means no quiet lobby has been seen yet, and the first one sets the mark. With a
            // mark of 60, 100 textures pass and 101 fail.
            if (!textureBaseline)
                textureBaseline = n;
            if (n > textureBaseline + kTextureSlack)
                return "the lobby holds " + std::to_string(n) + " textures (first " +
                       std::to_string(textureBaseline) + ")";
        }
        return "";
    }

    // From here the bot must reach the end of the running scene.
    std::string liveness() {
        const engine::Scene* start = session.runtime().director().getRunningScene();
        const std::string name = layerName(start);
        // The monkey's events have moved the game on since the bot last played, so it starts
        // without its earlier notes.
        bot.forget();
        for (int n = 0; n < kLivenessFrames; ++n) {
            bot.beforeFrame(input);
            input.renderFrame(1.0f / 60.0f);
            // Any change of running scene counts as success. The game is left in the new scene,
            // and later events carry on from there.
            if (session.runtime().director().getRunningScene() != start) {
                ++livenessChecks;
                return "";
            }
        }
        return "the bot could not leave " + name + " in " + std::to_string(kLivenessFrames / 3600) +
               " minutes";
    }

    Rng rng;
    std::ostringstream recording;
    // The recorder below refers to both the session and the recording, so they must be declared
    // before it and are destroyed after it.
    mendova::GameSession session{engine::PlatformServices::headless(), 1};
    mendova::SessionRecorder input{session, &recording};
    mendova::AutoplayBot bot;
    std::map<std::string, int> counts;
    std::set<std::string> scenes;
    std::map<unsigned, const engine::Scene*> loopOwners;
    std::size_t textureBaseline = 0;
    int livenessChecks = 0;
    std::string lastEvent;
};

} // namespace

int main(int argc, char** argv) {
    int seeds = 2, events = 2000;
    std::uint64_t first = 1;
    // Options come in pairs: an option without a value at the end is ignored, as is a pair with an
    // unknown name.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seeds")
            seeds = std::atoi(argv[i + 1]);
        else if (a == "--events")
            events = std::atoi(argv[i + 1]);
        else if (a == "--first")
            first = std::strtoull(argv[i + 1], nullptr, 10);
    }
    // Lives until the program ends, so log lines from every seed are captured.
    const engine::LogCapture quiet;
    int failed = 0;
    for (std::uint64_t seed = first; seed < first + static_cast<std::uint64_t>(seeds); ++seed) {
        const auto began = std::chrono::steady_clock::now();
        Soak soak(seed);
        std::string broken;
        int e = 0;
        // e goes up even after the event that broke something, so it is the number of events
        // played, the failing one included.
        for (; e < events && broken.empty(); ++e) {
            soak.event();
            broken = soak.check();
            // Drawn from the same generator as the events, so the moments of these checks also
            // follow from the seed.
            if (broken.empty() && soak.rng.below(kLivenessEvery) == 0)
                broken = soak.liveness();
        }
        if (broken.empty())
            broken = soak.liveness(); // the end state too
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // Total time times 60 gives the frame count; adding 0.5 rounds it where the cast would cut
        // off.
        std::printf("seed %llu: %d events, %llu frames, %d liveness checks, %.0f s; scenes:",
                    static_cast<unsigned long long>(seed), e,
                    static_cast<unsigned long long>(
                        soak.session.runtime().director().totalTime() * 60 + 0.5),
                    soak.livenessChecks, seconds);
        for (const std::string& s : soak.scenes)
            std::printf(" %s", s.c_str());
        std::printf("\n");
        if (!broken.empty()) {
            ++failed;
            // Must come before the recording is read below, so the printed script is complete up
            // to the failure.
            soak.input.flush();
            std::string where;
            for (const auto& [name, value] : mendova::describeGlobals())
                where += name + "=" + value + " ";
            for (const engine::Scene* s : soak.session.runtime().director().sceneStack())
                where += "[" + layerName(s) + "]";
            std::printf("seed %llu FAILED after event %d (%s): %s\n  state: %s\nreplay it with "
                        "mendova --headless --script FILE, FILE being:\n%s\n",
                        static_cast<unsigned long long>(seed), e, soak.lastEvent.c_str(),
                        broken.c_str(), where.c_str(), soak.recording.str().c_str());
        }
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", seeds - failed, failed);
    // Any failed seed makes the exit code 1, after all the seeds have run.
    return failed ? 1 : 0;
}
