/*
 * Steps the game and owns the scene stack. A step runs callbacks first, then switches scenes, then
 * draws and lastly frees, so code that runs inside a scene never has that scene destroyed under it
 * by the stack. A scene leaving the stack goes from m_stack through retire() into m_leaving, and
 * applySceneChanges() moves it to m_graveyard after cleanup, each list holding a reference on the
 * way. Touch input takes a separate path: m_touches keeps one Touch per finger id between calls,
 * and the dispatcher sees pointers to those.
 */
#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/RenderDevice.h"
#include "engine/runtime/Runtime.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

Director::Director(Runtime& runtime) : m_runtime(runtime) {}

Director::~Director() {
    end();
}

Director* Director::getInstance() {
    return &Runtime::current().director();
}

Size Director::getWinSize() const {
    if (m_view && m_view->hasDesignResolution())
        return m_view->getDesignResolutionSize();
    if (m_view)
        return m_view->getFrameSize();
    return {1024, 768};
}

// Without a view there is no scale, only the flip of y: with the 768-high fallback size, pixel y
// 100 becomes 668.
Vec2 Director::convertToGL(Vec2 viewPixels) const {
    if (m_view)
        return m_view->viewToDesign(viewPixels);
    const Size win = getWinSize();
    return {viewPixels.x, win.height - viewPixels.y};
}

void Director::mainLoop(float dt) {
    if (!m_animating)
        return;
    ++m_frames;
    // Completions are delivered before the pause test, so they arrive in paused steps too.
    m_runtime.http().deliverCompleted();
    ActionManager& actions = m_runtime.actionManager();
    actions.beginStep();
    if (!m_paused) {
        m_time += static_cast<double>(dt);
        m_runtime.scheduler().update(dt);
        actions.update(dt);
    }
    actions.endStep();
    // Switching before the draw lets a scene requested by a timer or action appear in this same
    // step.
    applySceneChanges();

    m_drawList.clear();
    m_drawList.setDesignSize(getWinSize());
    if (m_running)
        m_running->visit(m_drawList);
    m_drawList.cull();
    m_runtime.renderDevice().render(m_drawList);

    // This must follow render(): text items in the draw list point at strings inside their labels,
    // and draining may destroy nodes.
    m_runtime.autoreleasePool().drain();
    m_graveyard.clear();
}

void Director::runWithScene(Scene* scene) {
    pushScene(scene);
}

// Only the top entry changes: with A below B, replacing by C leaves A below C. A null scene is
// ignored, so the stack is not emptied by mistake. Passing the current top also works: it is
// stopped here, then applySceneChanges() enters it again and skips its cleanup because it is
// stacked once more.
void Director::replaceScene(Scene* scene) {
    if (!scene)
        return;
    if (!m_stack.empty()) {
        retire(std::move(m_stack.back()));
        m_stack.pop_back();
    }
    m_stack.emplace_back(scene);
}

void Director::replaceAllScenes(Scene* scene) {
    if (!scene)
        return;
    while (!m_stack.empty()) {
        retire(std::move(m_stack.back()));
        m_stack.pop_back();
    }
    m_stack.emplace_back(scene);
}

void Director::pushScene(Scene* scene) {
    // The scene below keeps running until applySceneChanges() notices the new top.
    if (scene)
        m_stack.emplace_back(scene);
}

void Director::popScene() {
    if (m_stack.size() <= 1) {
        logLine("popScene: the last scene stays (nothing below it to show)");
        return;
    }
    retire(std::move(m_stack.back()));
    m_stack.pop_back();
}

void Director::retire(RefPtr<Scene> scene) {
    if (!scene)
        return;
    // From now on the scene gets no touches, timers or action callbacks, even in the rest of
    // this step: its replacement already exists and owns the game's state.
    if (scene->isRunning())
        scene->onExit();
    // This reference keeps the scene alive while one of its own callbacks may still be executing
    // further up the call stack.
    m_leaving.push_back(std::move(scene));
}

// Lists the scenes bottom first, as plain pointers that hold no reference.
std::vector<Scene*> Director::sceneStack() const {
    std::vector<Scene*> scenes;
    for (const auto& s : m_stack)
        scenes.push_back(s.get());
    return scenes;
}

void Director::applySceneChanges() {
    Scene* top = m_stack.empty() ? nullptr : m_stack.back().get();
    if (top != m_running.get()) {
        // A scene covered by a push is stopped here; a retired one was already stopped in
        // retire(), hence the test.
        if (m_running && m_running->isRunning())
            m_running->onExit();
        m_running = top;
    }
    // Also a scene that left and came back within the step (retiring stopped it).
    if (top && !top->isRunning())
        top->onEnter();
    // A scene may come back (replaced, then pushed again): only clean up those really gone.
    std::vector<RefPtr<Scene>> leaving = std::move(m_leaving);
    // The list is taken over before the loop, so a scene retired from within a cleanup lands in
    // the emptied m_leaving and waits for the next pass.
    m_leaving.clear();
    for (RefPtr<Scene>& scene : leaving) {
        const bool stillStacked = std::any_of(m_stack.begin(), m_stack.end(),
                                              [&](const RefPtr<Scene>& s) { return s == scene; });
        if (stillStacked)
            continue;
        if (scene->isRunning())
            scene->onExit();
        scene->cleanup();
        // Only mainLoop() and end() empty the graveyard, so after a direct call of
        // applySceneChanges() the scene lives on until one of them runs.
        m_graveyard.push_back(std::move(scene));
    }
}

void Director::touches(TouchPhase phase, const std::vector<int>& ids,
                       const std::vector<Vec2>& pixels) {
    std::vector<Touch*> delivered;
    // Ids and positions are matched by index; surplus entries in the longer vector are ignored.
    const std::size_t n = std::min(ids.size(), pixels.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 design = convertToGL(pixels[i]);
        auto it = m_touches.find(ids[i]);
        if (phase == TouchPhase::Began) {
            // A begin for an id still held means its end was lost: start that touch over.
            if (it != m_touches.end())
                *it->second = Touch(ids[i], pixels[i], design);
            else
                it = m_touches.emplace(ids[i], std::make_unique<Touch>(ids[i], pixels[i], design))
                         .first;
        } else {
            if (it == m_touches.end())
                continue; // a move or end of a touch we never saw begin
            it->second->moveTo(pixels[i], design);
        }
        // The Touch sits behind a unique_ptr, so this pointer stays valid when later insertions
        // change the map.
        delivered.push_back(it->second.get());
    }
    if (delivered.empty())
        return;
    m_runtime.touchDispatcher().dispatch(phase, delivered);
    // Erasing waits until dispatch returns because handlers read these Touch objects. Ids that
    // were never stored are harmless here.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        for (std::size_t i = 0; i < n; ++i)
            m_touches.erase(ids[i]);
}

void Director::backKey() {
    m_runtime.touchDispatcher().dispatchBackKey();
}

void Director::end() {
    if (m_running && m_running->isRunning())
        m_running->onExit();
    m_running.reset();
    while (!m_stack.empty()) {
        // Moving the reference out keeps the scene alive through its cleanup; it is released at
        // the end of each turn.
        RefPtr<Scene> scene = std::move(m_stack.back());
        m_stack.pop_back();
        scene->cleanup();
    }
    for (auto& scene : m_leaving)
        scene->cleanup();
    m_leaving.clear();
    m_graveyard.clear();
    m_touches.clear();
}

} // namespace engine
