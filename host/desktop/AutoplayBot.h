#pragma once

#include "engine/math/Geometry.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace mendova {

class GameSession;
class SessionRecorder;

// Plays the game through touches (and, where a screen has no way on, the back key) from any
// scene and state, reading the running scene's nodes by image name, tag and box: it lets
// patients in, seats and beds them, plays each treatment to its complete screen, packs the bag,
// changes decorations and goes round the hospital for as long as it runs. One gesture at a
// time; each step is sent before a frame, so the host's frame loop stays in charge of time.
class AutoplayBot {
public:
    struct Stats {
        int treatmentsFinished = 0;
        int bagsPacked = 0;
        int decorations = 0;
        int rounds = 0;                                 // five treatments, a decoration, a bag
        std::map<std::string, std::map<int, int>> done; // treatment -> character -> times
        std::map<std::string, int> scenesEntered;
        int escapes = 0; // back keys after a screen showed no progress for a long time
    };

    struct Seen; // a sprite on screen: its image, tag, box and opacity

    explicit AutoplayBot(std::uint64_t seed = 1) : m_random(seed ? seed : 1) {}

    // Sends this frame's input, if any, through `input` (which passes it to the session).
    void beforeFrame(SessionRecorder& input);
    [[nodiscard]] const Stats& stats() const noexcept { return m_stats; }
    [[nodiscard]] const std::string& scene() const noexcept { return m_scene; }
    // Frames since the running scene changed.
    [[nodiscard]] int framesInScene() const noexcept { return m_framesInScene; }
    // A fresh plan for the next frame (after someone else touched the game).
    void forget();

private:
    struct Step {
        enum Kind { Down, Move, Up, Back, Wait } kind = Wait;
        engine::Vec2 at{};
        int frames = 0; // Wait: frames to let pass
    };

    void observe(GameSession& session);
    void plan(GameSession& session);
    void planSplash();
    void planMenu(const engine::Node& root);
    void planLobby(const engine::Node& root);
    void planBag(const engine::Node& root);
    void planComplete(const engine::Node& root);
    void planTreatment(const engine::Node& root);
    void planInjection(const std::vector<Seen>& seen);
    void planDental(const engine::Node& root, const std::vector<Seen>& seen);
    void planNose(const std::vector<Seen>& seen);
    void planDressing(const std::vector<Seen>& seen);
    void planEye(const std::vector<Seen>& seen);

    void tap(engine::Vec2 at, int waitAfter = 6);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 12, int waitAfter = 6);
    void rub(engine::Vec2 centre, float reach, int strokes, int waitAfter = 6);
    void hold(engine::Vec2 at, int frames);
    void wait(int frames);
    // One finger's path: down, glides and circles from where it is, up.
    void press(engine::Vec2 at);
    void glide(engine::Vec2 to, int steps);
    void circle(engine::Vec2 centre, float radius, int moves);
    void release(int waitAfter);
    void back();
    [[nodiscard]] std::uint32_t next();
    [[nodiscard]] engine::Vec2 inLayer(engine::Vec2 design) const;
    // A design-space offset (a tool's tip from the finger) in scene points.
    [[nodiscard]] engine::Vec2 scaled(engine::Vec2 design) const;

    std::deque<Step> m_plan;
    Stats m_stats;
    std::string m_scene;
    std::string m_treatment; // the treatment last running, for the count
    int m_character = 0;
    int m_framesInScene = 0;
    int m_gesture = 0; // the explorer's gesture counter in the current treatment
    int m_roundTreatments = 0, m_roundDecorations = 0, m_roundBags = 0;
    bool m_escaped = false;
    std::map<int, int> m_bagTries; // tool tag -> places tried
    std::uint32_t m_random;
    engine::Vec2 m_finger{512, 384};   // where the seeking finger last was
    engine::Vec2 m_pen{};              // where the planned path's finger is
    engine::AffineTransform m_toScene; // the running layer's design space to scene points
};

} // namespace mendova
