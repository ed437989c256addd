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

} // namespace

struct AutoplayBot::Seen {
    const engine::Node* node;
    std::string image;
    int tag;
    engine::Rect box; // scene coordinates
    int opacity;
};

namespace {

using Seen = AutoplayBot::Seen;

// What a child sees; with `clear`, also the sprites faded out (as a brush's foam before it
// rises), which are still there to be reached.
void collect(const engine::Node& node, std::vector<Seen>& out, bool clear = false) {
    if (!node.isVisible() || (node.getOpacity() == 0 && !clear))
        return;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        const engine::Rect box =
            node.nodeToWorldTransform().applyToRect({{0, 0}, node.getContentSize()});
        out.push_back({&node, sprite->imageName(), node.getTag(), box, node.getOpacity()});
    }
    for (const engine::Node* child : node.getChildren())
        collect(*child, out, clear);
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

// Sprites with a part on screen, and the point of that part a finger can reach: a tool left
// at the edge is still there to be taken.
bool reachable(const Seen& s) {
    const engine::Rect& b = s.box;
    return b.origin.x < kWidth - 4 && b.origin.x + b.size.width > 4 && b.origin.y < kHeight - 4 &&
           b.origin.y + b.size.height > 4;
}
const Seen* inReach(const std::vector<Seen>& seen, const char* prefix) {
    for (const Seen& s : seen)
        if (startsWith(s.image, prefix) && reachable(s))
            return &s;
    return nullptr;
}
std::vector<const Seen*> allInReach(const std::vector<Seen>& seen, const char* prefix) {
    std::vector<const Seen*> found;
    for (const Seen& s : seen)
        if (startsWith(s.image, prefix) && reachable(s))
            found.push_back(&s);
    return found;
}
engine::Vec2 reach(const Seen& s) {
    const engine::Rect& b = s.box;
    const float x0 = std::max(b.origin.x, 0.0f), x1 = std::min(b.origin.x + b.size.width, kWidth);
    const float y0 = std::max(b.origin.y, 0.0f), y1 = std::min(b.origin.y + b.size.height, kHeight);
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

// Still sliding in: a touch would miss it.
bool moving(const Seen& s) {
    return s.node->numberOfRunningActions() > 0;
}

// Visits the points nearest first, from `from`, so a tool's path stays short.
std::vector<engine::Vec2> nearestFirst(engine::Vec2 from, std::vector<engine::Vec2> points) {
    std::vector<engine::Vec2> order;
    while (!points.empty()) {
        const auto nearest =
            std::min_element(points.begin(), points.end(), [&](engine::Vec2 a, engine::Vec2 b) {
                return distance(a, from) < distance(b, from);
            });
        from = *nearest;
        order.push_back(from);
        points.erase(nearest);
    }
    return order;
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

void AutoplayBot::press(engine::Vec2 at) {
    m_plan.push_back({Step::Down, at, 0});
    m_pen = at;
}
void AutoplayBot::glide(engine::Vec2 to, int steps) {
    const engine::Vec2 from = m_pen;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        m_plan.push_back(
            {Step::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, 0});
    }
    m_pen = to;
}
void AutoplayBot::circle(engine::Vec2 centre, float radius, int moves) {
    for (int i = 0; i < moves; ++i) {
        const float a = static_cast<float>(i) * 1.3f;
        m_plan.push_back(
            {Step::Move, {centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius}, 0});
    }
    m_pen = centre;
}
void AutoplayBot::release(int waitAfter) {
    m_plan.push_back({Step::Up, m_pen, 0});
    wait(waitAfter);
}

engine::Vec2 AutoplayBot::scaled(engine::Vec2 design) const {
    return inLayer(design) - inLayer({0, 0});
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
    // The treatments whose tools do one thing each, in a set order: their own gestures.
    if (m_scene == "InjectionView")
        return planInjection(seen);
    if (m_scene == "DentalView")
        return planDental(root, seen);
    if (m_scene == "NoseView")
        return planNose(seen);
    if (m_scene == "DressingView")
        return planDressing(seen);
    if (m_scene == "EyeView")
        return planEye(seen);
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

// Swab from the spirit bottle over the pulsing spot, the syringe's needle onto the cleaned
// spot and a press on its barrel, the band-aid onto the puncture.
void AutoplayBot::planInjection(const std::vector<Seen>& seen) {
    const Seen* bottle = inReach(seen, "injectionview_bottel.png");
    const Seen* indicator = inReach(seen, "injectionview_indicate.png");
    const Seen* spirit = inReach(seen, "injectionview_spirit_effect.png");
    const Seen* syringe = inReach(seen, "injectionview_injection_btn.png");
    const Seen* barrel = inReach(seen, "injectionview_injection_part3.png");
    const Seen* blood = inReach(seen, "injectionview_blood.png");
    const Seen* bandAidButton = inReach(seen, "injectionview_Bandaid_button.png");
    const Seen* bandAid = inReach(seen, "injectionview_Bandaid.png");
    for (const Seen* tool : {bottle, syringe, bandAidButton}) {
        if (tool && moving(*tool)) {
            wait(10);
            return;
        }
    }
    if (indicator) {
        // The swab comes with a touch on the bottle, or is in the hand already.
        press(bottle ? reach(*bottle) : indicator->box.center() + scaled({150, 0}));
        glide(indicator->box.center(), 12);
        circle(indicator->box.center(), 12, 90); // till the spirit shows fully
        release(10);
        return;
    }
    if (blood) {
        if (bandAidButton) {
            press(reach(*bandAidButton));
        } else if (bandAid && distance(bandAid->box.center(), blood->box.center()) > 20) {
            press(reach(*bandAid)); // dropped beside the puncture: picked up again
        } else {
            wait(10); // the band-aid is coming, or on
            return;
        }
        glide(blood->box.center(), 14);
        release(20);
        return;
    }
    if (!spirit) {
        wait(10);
        return;
    }
    // The needle's tip is below left of the finger holding the syringe.
    const engine::Vec2 needle = spirit->box.center() + scaled({179, 183});
    if (barrel && m_gesture++ % 2 == 0) {
        tap(reach(*barrel), 20); // pushes the plunger once the needle is in place
        return;
    }
    press(syringe ? reach(*syringe) : needle + scaled({60, 60}));
    glide(needle, 16);
    release(10);
}

// The remover's tip over each gem, the brush's head over each place of foam, the shower's
// spray over each bubble; each stage ends as the finger lifts.
void AutoplayBot::planDental(const engine::Node& root, const std::vector<Seen>& seen) {
    const std::vector<const Seen*> gems = allInReach(seen, "dentview_gems");
    const Seen* removerButton = inReach(seen, "dentview_dentremover_btn.png");
    const Seen* brushButton = inReach(seen, "dentview_brush_btn.png");
    const Seen* brush = inReach(seen, "dentview_brush.png");
    const Seen* shower = inReach(seen, "dentview_watersaver.png");
    for (const Seen* tool : {removerButton, brushButton, shower}) {
        if (tool && moving(*tool)) {
            wait(10);
            return;
        }
    }
    std::vector<engine::Vec2> targets;
    engine::Vec2 tip{};
    std::vector<const Seen*> bubbles;
    if (shower) {
        for (const Seen* b : allInReach(seen, "dentalview_bubble_"))
            bubbles.push_back(b); // foam still to wash
        tip = scaled({-139, -117});
    } else if (brushButton || brush) {
        std::vector<Seen> all;
        collect(root, all, true);
        for (const Seen& b : all)
            if (startsWith(b.image, "dentalview_bubble_") && b.opacity == 0 &&
                onScreen(b.box.center()))
                targets.push_back(b.box.center() - scaled({-100, 18}));
    } else if (!gems.empty()) {
        for (const Seen* g : gems)
            targets.push_back(g->box.center() - scaled({-182, 122}));
    }
    for (const Seen* b : bubbles) {
        // The spray stops above the top of the mouth, and the finger stays on the screen.
        engine::Vec2 t = b->box.center() - tip;
        t.x = std::min(t.x, kWidth - 2);
        t.y = std::min(t.y, inLayer({0, 686}).y);
        targets.push_back(t);
    }
    if (targets.empty()) {
        wait(10);
        return;
    }
    const Seen* tool = shower ? shower : brushButton ? brushButton : brush ? brush : removerButton;
    press(tool ? reach(*tool) : engine::Vec2{512, 384});
    for (const engine::Vec2 t : nearestFirst(m_pen, targets)) {
        glide(t, 8);
        circle(t, 6, 3);
    }
    release(gems.empty() ? 20 : 70); // knocked gems fall away for a second
}

// The cleaner's tip (up right of the finger) rubbed over each spot of dust till it is gone.
void AutoplayBot::planNose(const std::vector<Seen>& seen) {
    const std::vector<const Seen*> dust = allInReach(seen, "nose_dust");
    const std::vector<const Seen*> cleaner = allInReach(seen, "noseview_nosecleaner");
    if (cleaner.empty()) {
        wait(10);
        return;
    }
    if (dust.empty()) {
        tap(reach(*cleaner.front()), 120); // clean: the lifted finger ends it
        return;
    }
    std::vector<engine::Vec2> targets;
    for (const Seen* d : dust)
        targets.push_back(d->box.center() - engine::Vec2{27, 71});
    press(reach(*cleaner.front()));
    for (const engine::Vec2 t : nearestFirst(m_pen, targets)) {
        glide(t, 8);
        circle(t, 8, 90); // a spot fades a little with every stroke
    }
    release(10);
}

// The cotton over every bleeding spot, then a band-aid onto each free spot and a colour for
// it; the band-aids come off by themselves.
void AutoplayBot::planDressing(const std::vector<Seen>& seen) {
    if (inReach(seen, "Bandaid_Color_Bg.png")) {
        std::vector<const Seen*> swatches;
        for (const Seen* s : allInReach(seen, "Bandaid_Color_Thumb"))
            if (s->box.size.width > 20 && s->node->getParent() &&
                s->node->getParent()->numberOfRunningActions() == 0) // grown in
                swatches.push_back(s);
        if (swatches.empty()) {
            wait(5); // still growing
            return;
        }
        tap(reach(*swatches[next() % swatches.size()]), 20);
        return;
    }
    const std::vector<const Seen*> spots = allInReach(seen, "dressing_blood_");
    const Seen* cotton = inReach(seen, "dressing_cotton_move.png");
    if (cotton) {
        if (moving(*cotton)) {
            wait(10);
            return;
        }
        press(reach(*cotton));
        std::vector<engine::Vec2> bleeding;
        for (const Seen* s : spots)
            if (s->opacity >= 180)
                bleeding.push_back(s->box.center());
        for (const engine::Vec2 t : nearestFirst(m_pen, bleeding)) {
            glide(t, 8);
            circle(t, 6, 32); // pales a little with every stroke
        }
        release(10);
        return;
    }
    // Band-aids: the one in the tray or a dropped one, the spots that have none yet.
    std::vector<const Seen*> bandAids;
    for (const Seen* b : allInReach(seen, "Bandaid_Color"))
        if (!startsWith(b->image, "Bandaid_Color_"))
            bandAids.push_back(b);
    const auto on = [&](const Seen* spot) {
        return std::any_of(bandAids.begin(), bandAids.end(), [&](const Seen* b) {
            return distance(b->node->getPosition(), spot->node->getPosition()) < 1;
        });
    };
    std::vector<const Seen*> free;
    for (const Seen* s : spots)
        if (!on(s))
            free.push_back(s);
    const Seen* loose = nullptr;
    for (const Seen* b : bandAids)
        if (!std::any_of(spots.begin(), spots.end(), [&](const Seen* s) {
                return distance(b->node->getPosition(), s->node->getPosition()) < 1;
            }))
            loose = b;
    if (free.empty() || !loose || moving(*loose)) {
        wait(30); // the band-aids are on; they come off by themselves
        return;
    }
    press(reach(*loose));
    glide(free.front()->box.center(), 14);
    release(20);
}

// The drop bottle out of the bag, carried over the face till it settles at an eye, tapped for
// a drop; then the other eye.
void AutoplayBot::planEye(const std::vector<Seen>& seen) {
    const Seen* button = inReach(seen, "eyeview_eyedrop_bottle_button.png");
    const Seen* bottle = inReach(seen, "eyeview_eyedrop_bottle_move.png");
    if (inReach(seen, "eyeview_clock.png") || (!button && !bottle)) {
        wait(30); // the eyes rest while the clock runs
        return;
    }
    if (button && moving(*button)) {
        wait(10);
        return;
    }
    if (bottle && m_gesture++ % 2 == 0) {
        tap(reach(*bottle), 100); // a drop, once it sits at an eye
        return;
    }
    // Where the bottle settles is not shown: sweep the face row by row; it stays at the first
    // eye it reaches that has had no drop.
    press(reach(*(button ? button : bottle)));
    bool rightward = true;
    for (float y = 470; y <= 700; y += 30) {
        const float x0 = rightward ? 380.0f : 910.0f, x1 = rightward ? 910.0f : 380.0f;
        glide(inLayer({x0, y}), 6);
        glide(inLayer({x1, y}), 26);
        rightward = !rightward;
    }
    release(10);
}

} // namespace mendova
