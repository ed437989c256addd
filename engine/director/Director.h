#pragma once

#include "engine/base/Ref.h"
#include "engine/director/View.h"
#include "engine/input/TouchPhase.h"
#include "engine/render/DrawList.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class Runtime;
class Scene;
class Touch;

// Runs the scene stack and the main loop. Scene changes (run, replace, push, pop) are requests:
// the stack changes at once, but the running scene is switched between the actions and the
// drawing of the next main-loop step, and a scene that left the stack is cleaned up then and
// destroyed at the end of that step, so a callback may replace or pop its own scene safely.
// A scene that is replaced or popped stops at once: no more touches, timers or actions.
// A covered scene is paused (its timers and actions stand still) until it runs again.
class Director {
public:
    explicit Director(Runtime& runtime);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    static Director* getInstance();

    // --- view -------------------------------------------------------------------------------
    void setOpenGLView(View* view) noexcept { m_view = view; }
    [[nodiscard]] View* getOpenGLView() const noexcept { return m_view; }
    // Design size once a design resolution is set (1024 x 768 before a view is attached).
    [[nodiscard]] Size getWinSize() const;
    [[nodiscard]] Vec2 convertToGL(Vec2 viewPixels) const;

    // --- loop -------------------------------------------------------------------------------
    void setAnimationInterval(double seconds) noexcept { m_interval = seconds; }
    [[nodiscard]] double getAnimationInterval() const noexcept { return m_interval; }
    void setDisplayStats(bool show) noexcept { m_displayStats = show; }
    [[nodiscard]] bool isDisplayStats() const noexcept { return m_displayStats; }
    void startAnimation() noexcept { m_animating = true; }
    void stopAnimation() noexcept { m_animating = false; }
    [[nodiscard]] bool isAnimating() const noexcept { return m_animating; }
    // While paused, steps draw but timers and actions stand still.
    void pause() noexcept { m_paused = true; }
    void resume() noexcept { m_paused = false; }
    [[nodiscard]] bool isPaused() const noexcept { return m_paused; }

    // One step: HTTP completions, timers, actions, scene changes, drawing, pool drain.
    // Does nothing while the animation is stopped.
    void mainLoop(float dt);
    [[nodiscard]] const DrawList& drawList() const noexcept { return m_drawList; }
    // Whether the frame's draw list leaves out what no one can see (DrawList::cull); on by
    // default, off only to compare.
    void setCullsDrawList(bool culls) noexcept { m_drawList.setCulling(culls); }
    [[nodiscard]] std::uint64_t frameCount() const noexcept { return m_frames; }
    // Seconds of game time stepped so far (paused steps excluded).
    [[nodiscard]] double totalTime() const noexcept { return m_time; }

    // --- scenes -----------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Replaces the whole stack with `scene` (exits that must not grow the stack).
    void replaceAllScenes(Scene* scene);
    void pushScene(Scene* scene);
    // Pops the top scene; the last scene is never popped (logged instead).
    void popScene();
    [[nodiscard]] Scene* getRunningScene() const noexcept { return m_running.get(); }
    // The scene on top of the stack, which a push or pop changes at once (the running scene
    // follows when the step applies scene changes); null for an empty stack.
    [[nodiscard]] Scene* topScene() const noexcept {
        return m_stack.empty() ? nullptr : m_stack.back().get();
    }
    [[nodiscard]] std::vector<Scene*> sceneStack() const;
    [[nodiscard]] std::size_t sceneCount() const noexcept { return m_stack.size(); }
    // Applies requested scene changes now (the main loop does this in every step).
    void applySceneChanges();

    // --- input (window pixels, origin top left) ---------------------------------------------
    void touches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void backKey();

    // Drops every scene (used when the runtime shuts down).
    void end();

private:
    void retire(RefPtr<Scene> scene);

    Runtime& m_runtime;
    View* m_view = nullptr;
    double m_interval = 1.0 / 60.0;
    bool m_displayStats = true;
    bool m_animating = true;
    bool m_paused = false;
    std::vector<RefPtr<Scene>> m_stack;
    RefPtr<Scene> m_running;
    std::vector<RefPtr<Scene>> m_leaving;   // left the stack, not cleaned up yet
    std::vector<RefPtr<Scene>> m_graveyard; // cleaned up, released at the end of the step
    std::map<int, std::unique_ptr<Touch>> m_touches;
    DrawList m_drawList;
    std::uint64_t m_frames = 0;
    double m_time = 0.0;
};

} // namespace engine
