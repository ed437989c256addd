#include "AutoplayBot.h"

#include "AppGlobals.h"
#include "GameSession.h"
#include "PrepareBagView.h"
#include "SessionRecorder.h"
#include "TreatmentTable.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace mendova {
namespace {

constexpr float kWidth = 1024, kHeight = 768;
constexpr int kPatienceFrames = 30 * 60 * 60; // a screen without progress for this long: back key

struct Seen {
    const engine::Node* node;
    std::string image;
    int tag;
    engine::Rect box; // scene coordinates
};

void collect(const engine::Node& node, std::vector<Seen>& out) {
    if (!node.isVisible() || node.getOpacity() == 0)
        return;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        const engine::Rect box =
            node.nodeToWorldTransform().applyToRect({{0, 0}, node.getContentSize()});
        out.push_back({&node, sprite->imageName(), node.getTag(), box});
    }
    for (const engine::Node* child : node.getChildren())
        collect(*child, out);
}

bool onScreen(engine::Vec2 p) {
    // No margin: under a banner of a few percent everything lies within a few points of the
    // bottom edge.
    return p.x > 0 && p.x < kWidth && p.y > 0 && p.y < kHeight;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

const Seen* findImage(const std::vector<Seen>& seen, const char* image) {
    for (const Seen& s : seen)
        if (s.image == image && onScreen(s.box.center()))
            return &s;
    return nullptr;
}

std::string layerName(const engine::Scene* scene) {
    if (!scene || scene->getChildren().empty())
        return "";
    return scene->getChildren().front()->typeName();
}

bool isTreatment(const std::string& name) {
    for (int r = 0; r < kTreatmentCount; ++r)
        if (name == treatmentName(r))
            return true;
    return false;
}

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

std::uint32_t AutoplayBot::next() {
    // xorshift32: the bot's own choices never touch the game's random stream
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    return m_random;
}

void AutoplayBot::forget() {
    m_plan.clear();
}

void AutoplayBot::wait(int frames) {
    m_plan.push_back({Step::Wait, {}, frames});
}
void AutoplayBot::back() {
    m_plan.push_back({Step::Back, {}, 0});
    wait(10);
}
void AutoplayBot::tap(engine::Vec2 at, int waitAfter) {
    m_plan.push_back({Step::Down, at, 0});
    m_plan.push_back({Step::Up, at, 0});
    wait(waitAfter);
}
void AutoplayBot::hold(engine::Vec2 at, int frames) {
    m_plan.push_back({Step::Down, at, 0});
    wait(frames);
    m_plan.push_back({Step::Up, at, 0});
    wait(6);
}
void AutoplayBot::drag(engine::Vec2 from, engine::Vec2 to, int steps, int waitAfter) {
    m_plan.push_back({Step::Down, from, 0});
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        m_plan.push_back(
            {Step::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, 0});
    }
    m_plan.push_back({Step::Up, to, 0});
    wait(waitAfter);
}
void AutoplayBot::rub(engine::Vec2 centre, float reach, int strokes, int waitAfter) {
    m_plan.push_back({Step::Down, centre, 0});
    for (int i = 0; i < strokes; ++i) {
        const float side = (i % 2 ? 1.0f : -1.0f) * reach;
        const float rise = std::sin(static_cast<float>(i) * 0.7f) * reach * 0.5f;
        m_plan.push_back({Step::Move, {centre.x + side, centre.y + rise}, 0});
        m_plan.push_back({Step::Move, {centre.x, centre.y}, 0});
    }
    m_plan.push_back({Step::Up, centre, 0});
    wait(waitAfter);
}

void AutoplayBot::observe(GameSession& session) {
    const std::string now = layerName(session.runtime().director().getRunningScene());
    if (now == m_scene) {
        ++m_framesInScene;
        return;
    }
    if (now == "CompleteScreen" && isTreatment(m_scene)) {
        ++m_stats.treatmentsFinished;
        ++m_stats.done[m_scene][m_character];
        ++m_roundTreatments;
    }
    if (m_scene == "PrepareBagView" && now == "WelcomeScreen" && !m_escaped)
        ++m_stats.bagsPacked; // it closed by itself: every tool was in
    m_escaped = false;
    if (isTreatment(now))
        m_character = CharacterSelGlobal;
    m_scene = now;
    m_framesInScene = 0;
    m_gesture = 0;
    m_finger = {512, 384};
    m_bagTries.clear();
    ++m_stats.scenesEntered[now];
    m_plan.clear();
}

void AutoplayBot::beforeFrame(SessionRecorder& input) {
    GameSession& session = input.session();
    observe(session);
    if (m_framesInScene > kPatienceFrames && m_plan.empty()) {
        ++m_stats.escapes;
        m_escaped = true;
        m_framesInScene = 0;
        back();
    }
    while (true) {
        if (m_plan.empty())
            plan(session);
        if (m_plan.empty())
            return;
        Step& step = m_plan.front();
        if (step.kind == Step::Wait) {
            if (step.frames-- > 0)
                return;
            m_plan.pop_front();
            continue;
        }
        const engine::Vec2 pixels = session.runtime().sharedView().designToView(step.at);
        switch (step.kind) {
        case Step::Down:
            input.touches(engine::TouchPhase::Began, {0}, {pixels});
            break;
        case Step::Move:
            input.touches(engine::TouchPhase::Moved, {0}, {pixels});
            break;
        case Step::Up:
            input.touches(engine::TouchPhase::Ended, {0}, {pixels});
            break;
        case Step::Back:
            input.backKey();
            break;
        case Step::Wait:
            break;
        }
        m_plan.pop_front();
        return; // one input per frame, as a finger would
    }
}

void AutoplayBot::plan(GameSession& session) {
    const engine::Scene* scene = session.runtime().director().getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        wait(1);
        return;
    }
    const engine::Node& root = *scene;
    // Fixed points are in the layer's design space; under a banner the layer is shrunk.
    const engine::Node* layer = root.getChildren().front();
    m_toScene = layer->nodeToWorldTransform();
    if (m_scene == "SplashActivity")
        planSplash();
    else if (m_scene == "HelloWorld")
        planMenu(root);
    else if (m_scene == "WelcomeScreen")
        planLobby(root);
    else if (m_scene == "PrepareBagView")
        planBag(root);
    else if (m_scene == "CompleteScreen")
        planComplete(root);
    else if (isTreatment(m_scene))
        planTreatment(root);
    else
        back(); // the help screen and anything else: its way back
}

engine::Vec2 AutoplayBot::inLayer(engine::Vec2 design) const {
    return m_toScene.apply(design);
}

void AutoplayBot::planSplash() {
    tap(inLayer({538, 203}), 10);
}

void AutoplayBot::planMenu(const engine::Node& root) {
    std::vector<Seen> seen;
    collect(root, seen);
    if (const Seen* play = findImage(seen, "main_play.png"))
        tap(play->box.center(), 10);
    else
        wait(10); // the menu is still sliding in
}

void AutoplayBot::planComplete(const engine::Node& root) {
    std::vector<Seen> seen;
    collect(root, seen);
    if (const Seen* next = findImage(seen, "complete_next.png"))
        tap(next->box.center(), 30);
    else
        wait(10);
}

void AutoplayBot::planBag(const engine::Node& root) {
    std::vector<Seen> seen;
    collect(root, seen);
    const Seen* bag = findImage(seen, "welcome_bag_open.png");
    if (!bag) {
        wait(10);
        return;
    }
    // Each tool has its own place in and around the bag, which nothing on screen shows: try
    // points over the bag in turn (closer than the smallest place); a wrong place sends the
    // tool back.
    const engine::Rect& b = bag->box;
    const float kStepX = 60 * b.size.width / 680, kStepY = 35 * b.size.height / 460;
    const int columns = 13, rows = 14;
    for (const Seen& s : seen) {
        if (s.tag < 101 || s.tag > 107 || !onScreen(s.box.center()))
            continue;
        const auto* view = dynamic_cast<const PrepareBagView*>(root.getChildren().front());
        if (view ? view->isPacked(s.tag) : bag->box.containsPoint(s.box.center()))
            continue;
        int& tries = m_bagTries[s.tag];
        const int column = tries % columns, row = (tries / columns) % rows;
        ++tries;
        const engine::Vec2 to{b.origin.x - kStepX / 2 + kStepX * static_cast<float>(column),
                              b.origin.y + kStepY / 3 + kStepY * static_cast<float>(row)};
        drag(s.box.center(), to, 6, 4);
        return;
    }
    wait(30); // every tool is in: the bag closes by itself
}

void AutoplayBot::planLobby(const engine::Node& root) {
    std::vector<Seen> seen;
    collect(root, seen);
    const engine::Node* lobby = root.getChildren().front();
    const float viewX = lobby->getPosition().x;
    // Scrolls along the top of the lobby, above its buttons; x is the screen's.
    const float top = inLayer({0, 700}).y;
    const auto scrollToward = [&](float sceneX) {
        if (sceneX > kWidth)
            drag({800, top}, {200, top}, 8, 40); // the finger goes left: the next room
        else
            drag({200, top}, {800, top}, 8, 40);
    };
    // Round bookkeeping: five treatments, a decoration and a packed bag make a round.
    if (m_roundTreatments >= 5 && m_roundDecorations > 0 && m_roundBags > 0) {
        ++m_stats.rounds;
        m_roundTreatments = m_roundDecorations = m_roundBags = 0;
    }
    // Who is where, by the patients' sprites.
    std::vector<const Seen*> beds, seated;
    const Seen* atDoor = nullptr;
    for (const Seen& s : seen) {
        const engine::Vec2 p = s.node->getPosition();
        if (p.x > 5000 || p.y > 5000)
            continue; // parked
        if (startsWith(s.image, "roomview_body_char_"))
            beds.push_back(&s);
        if (s.tag >= 201 && s.tag <= 205) {
            if (distance(p, {221, 456}) < 4)
                atDoor = &s;
            else
                seated.push_back(&s);
        }
    }
    if (!beds.empty()) {
        const engine::Vec2 c = beds.front()->box.center();
        if (onScreen(c))
            tap(c, 20);
        else
            scrollToward(c.x);
        return;
    }
    if (m_roundTreatments >= 5 && m_roundDecorations == 0) {
        if (const Seen* wall = findImage(seen, "roomview_wall_btn.png")) {
            tap(wall->box.center(), 10);
            ++m_stats.decorations;
            ++m_roundDecorations;
        } else {
            scrollToward(2 * kWidth);
        }
        return;
    }
    if (m_roundTreatments >= 5 && m_roundBags == 0) {
        if (viewX < -1) {
            scrollToward(0);
        } else if (const Seen* bag = findImage(seen, "waiting_bag.png")) {
            tap(bag->box.center(), 30);
            ++m_roundBags; // counted as packed when the bag screen closes by itself
        }
        return;
    }
    if (!seated.empty() && beds.size() < 4) {
        if (viewX < -1) {
            scrollToward(0);
            return;
        }
        tap(seated.front()->box.center(), 40);
        return;
    }
    if (atDoor && seated.size() < 3) {
        if (viewX < -1) {
            scrollToward(0);
            return;
        }
        tap(inLayer({200, 450}), 100); // the door; the patient is seated 1.3 s later
        return;
    }
    wait(30); // the next patient is on the way
}

void AutoplayBot::planTreatment(const engine::Node& root) {
    if (pop_scene) {
        // Finished: it pops itself at its next poll. A touch now could finish it again.
        wait(10);
        return;
    }
    std::vector<Seen> seen;
    collect(root, seen);
    // Hidden gems (the cavity searches): the finger seeks each, from where it last was.
    for (const Seen& s : seen) {
        if (!startsWith(s.image, "dentview_gems") || !onScreen(s.box.center()))
            continue;
        const engine::Vec2 gem = s.box.center();
        if (distance(gem, m_finger) < 1) // found it there already: try again from the centre
            m_finger = {512, 384};
        drag(m_finger, gem, 12, 10);
        m_finger = gem;
        return;
    }
    // Candidates: what a child would reach for; not the frame's panel, not the backgrounds.
    std::vector<const Seen*> tools;
    std::vector<const Seen*> big;
    constexpr float kScreen = kWidth * kHeight;
    for (const Seen& s : seen) {
        const float area = s.box.size.width * s.box.size.height;
        if (startsWith(s.image, "menu_") || area < 300 || !onScreen(s.box.center()))
            continue;
        if (area > 0.45f * kScreen)
            continue;
        const bool same = std::any_of(tools.begin(), tools.end(), [&](const Seen* t) {
            return distance(t->box.center(), s.box.center()) < 2 &&
                   std::abs(t->box.size.width - s.box.size.width) < 2;
        });
        if (!same)
            tools.push_back(&s);
        if (area > 0.06f * kScreen)
            big.push_back(&s);
    }
    std::stable_sort(tools.begin(), tools.end(), [](const Seen* a, const Seen* b) {
        return a->box.size.width * a->box.size.height < b->box.size.width * b->box.size.height;
    });
    std::vector<engine::Vec2> targets{{512, 384}};
    for (const Seen* b : big)
        targets.push_back(b->box.center());
    if (tools.empty()) {
        rub(targets[m_gesture++ % targets.size()], 120, 20);
        return;
    }
    // Each tool in turn: tapped, dragged onto each target and rubbed there, held; between
    // tools the targets are rubbed with a fresh finger.
    const std::size_t perTool = 2 + 2 * targets.size();
    const std::size_t k = static_cast<std::size_t>(m_gesture++);
    const Seen& tool = *tools[(k / perTool) % tools.size()];
    const std::size_t kind = k % perTool;
    const engine::Vec2 from = tool.box.center();
    if (kind == 0) {
        tap(from, 240); // and leave it be a while: some treatments end once left alone
    } else if (kind == 1) {
        hold(from, 40);
    } else if (kind < 2 + targets.size()) {
        const engine::Vec2 to = targets[kind - 2];
        m_plan.push_back({Step::Down, from, 0});
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            m_plan.push_back(
                {Step::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, 0});
        }
        for (int i = 0; i < 30; ++i) {
            const float a = static_cast<float>(i) * 0.9f;
            m_plan.push_back(
                {Step::Move, {to.x + std::cos(a) * 90.0f, to.y + std::sin(a) * 60.0f}, 0});
        }
        m_plan.push_back({Step::Up, to, 0});
        wait(20);
    } else {
        rub(targets[kind - 2 - targets.size()], 110, 25, 20);
    }
}

} // namespace mendova
