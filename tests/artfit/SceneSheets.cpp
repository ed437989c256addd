// scene_sheets OUTDIR: contact sheets of every scene at its key moments, for a person to look
// at. The real game runs headless on the generated assets with a stepped clock; each scene is
// played to its start, the middle of play and its end, for each of the five patients, and the
// frames (software renderer, 1024 x 768) are laid out on one sheet per scene: a row per
// patient, a column per moment.
#include "AppGlobals.h"
#include "BloodPressureView.h"
#include "BoneView.h"
#include "CompleteScreen.h"
#include "DentalView.h"
#include "DressingView.h"
#include "EarView.h"
#include "EyeView.h"
#include "GameSession.h"
#include "HelpScreen.h"
#include "InjectionView.h"
#include "NoseView.h"
#include "PrepareBagView.h"
#include "StethoscopeView.h"
#include "StomachView.h"
#include "TemperatureView.h"
#include "X_ray_plasterView.h"
#include "support/NamedNodes.h"

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/DesktopFontRasterizer.h"
#include "engine/platform/sdl/SoftwareRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/textures/PngWriter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using engine::Vec2;
using testing_support::named;

// The same size goes to the session's view and to the software renderer, so one rendered frame
// fills the renderer's picture.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Integer division gives cells of 341 x 256. 341 * 3 is 1023, so the last pixel column of a frame
// is left out of the sheet.
constexpr int kShrink = 3; // each frame is shown at a third of its size

// The game, headless, with touch helpers in design points.
class Player {
public:
    // The reset comes before the session is made, because makeSheet builds one Player after
    // another in the same process and globals such as CharacterSelGlobal would carry over from the
    // patient before. The search path is set before rendererInit and the first frame.
    Player() {
        mendova::resetGlobalsToInitialValues();
        m_session = std::make_unique<mendova::GameSession>(engine::PlatformServices::headless(), 1);
        rt().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
        m_session->rendererInit(kWidth, kHeight);
        frames(1);
    }
    engine::Runtime& rt() { return m_session->runtime(); }
    engine::Director& director() { return rt().director(); }
    // The clock moves by a fixed 1/60 s a frame, so a play depends on the number of frames and not
    // on the speed of the machine.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            m_session->renderFrame(1.0f / 60.0f);
    }
    // Rounded to the nearest frame rather than cut off: 1.1 s is 66 frames even if the product
    // comes out a hair below 66.
    void wait(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    // The touch helpers all use touch id 0, so a play has one finger: lift it with up before the
    // next down.
    void down(Vec2 p) { m_session->touchesBegin({0}, {px(p)}); }
    void move(Vec2 p) { m_session->touchesMove({0}, {px(p)}); }
    void up(Vec2 p) { m_session->touchesEnd({0}, {px(p)}); }
    // The frame between down and up gives the scene a step with the finger held. A tap therefore
    // takes two frames of play time.
    void tap(Vec2 p) {
        down(p);
        frames(1);
        up(p);
        frames(1);
    }
    // Down at `from`, moves through `via` in order (`steps` moves to each), up at the last.
    void drag(Vec2 from, const std::vector<Vec2>& via, int steps = 8) {
        // The press gets a frame of its own before the first move.
        down(from);
        frames(1);
        Vec2 at = from;
        for (const Vec2 to : via) {
            for (int i = 1; i <= steps; ++i) {
                // t ends at exactly 1, so the last move of a leg lands on its target. From x = 100
                // to x = 180 in 8 steps the finger visits 110, 120 and so on up to 180, one frame
                // apart.
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                move({at.x + (to.x - at.x) * t, at.y + (to.y - at.y) * t});
                frames(1);
            }
            // The next leg starts where this one ended, and the finger is lifted there too. With
            // an empty `via` it is lifted at `from`.
            at = to;
        }
        up(at);
        frames(1);
    }
    // The scene reads the patient when it is created.
    template <class View> void push(int character) {
        CharacterSelGlobal = character;
        director().pushScene(View::scene());
        frames(1);
    }
    // Gives null when no scene runs, when the scene has no children, or when its first child is
    // not a T. The view wanted must therefore be the first child.
    template <class T> T* layer() {
        engine::Scene* s = director().getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren().front())
                                              : nullptr;
    }
    // The frame as it is now.
    void shoot(engine::SoftwareRenderer& r) {
        // A step of zero seconds brings the draw list up to date without moving the clock, so
        // taking a picture does not shift the timing of the rest of the play.
        m_session->renderFrame(0.0f);
        r.render(director().drawList());
    }

private:
    // Plays are written in design points, while the session takes touches in view coordinates.
    // Converting here keeps the plays free of the view's size.
    Vec2 px(Vec2 design) { return rt().sharedView().designToView(design); }
    std::unique_ptr<mendova::GameSession> m_session;
};

// Takes the node's content box through its world transform, so the result allows for the placement
// and scale of its parents and can be given straight to the touch helpers.
Vec2 centre(const engine::Node* n) {
    return n->nodeToWorldTransform().applyToRect({{0, 0}, n->getContentSize()}).center();
}

// One sheet: rows x columns frames.
class Sheet {
public:
    // An 8-pixel gap surrounds each cell. Three columns make 3 * 349 + 8 = 1055 pixels across;
    // five rows make 5 * 264 + 8 = 1328 down, and a single row makes 272.
    Sheet(int rows, int columns)
        : m_cellW(kWidth / kShrink), m_cellH(kHeight / kShrink), m_columns(columns),
          m_surface(SDL_CreateRGBSurfaceWithFormat(0, columns * (kWidth / kShrink + 8) + 8,
                                                   rows * (kHeight / kShrink + 8) + 8, 32,
                                                   SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(m_surface, nullptr, SDL_MapRGBA(m_surface->format, 40, 40, 48, 255));
    }
    ~Sheet() { SDL_FreeSurface(m_surface); }
    // The destructor frees the surface, so a copy would free it a second time.
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Box-filters the renderer's frame into cell (row, column).
    void put(int row, int column, const engine::SoftwareRenderer& r) {
        auto* dst = static_cast<unsigned char*>(m_surface->pixels);
        // Top left corner of the cell: row 1, column 2 starts at x = 8 + 2 * 349 = 706, y = 8 +
        // 264 = 272. There is no range check, so row and column must lie within the counts given
        // to the constructor.
        const int ox = 8 + column * (m_cellW + 8), oy = 8 + row * (m_cellH + 8);
        for (int y = 0; y < m_cellH; ++y) {
            for (int x = 0; x < m_cellW; ++x) {
                int sum[3] = {0, 0, 0};
                for (int dy = 0; dy < kShrink; ++dy) {
                    for (int dx = 0; dx < kShrink; ++dx) {
                        // Each sheet pixel is the mean of a 3 x 3 block. The last one across, x =
                        // 340, reads frame columns 1020 to 1022, which stays inside the frame.
                        const engine::Color4B c = r.pixel(x * kShrink + dx, y * kShrink + dy);
                        sum[0] += c.r;
                        sum[1] += c.g;
                        sum[2] += c.b;
                    }
                }
                // Rows are stepped by pitch because SDL may pad them. RGBA32 means red, green,
                // blue, alpha in memory order on any machine, which matches the order of sum.
                unsigned char* p = dst + (oy + y) * m_surface->pitch + (ox + x) * 4;
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<unsigned char>(sum[k] / (kShrink * kShrink));
                // The frame's own alpha is dropped, so the saved sheet is opaque throughout.
                p[3] = 255;
            }
        }
    }
    bool save(const std::string& path) const {
        const auto* pixels = static_cast<const unsigned char*>(m_surface->pixels);
        return engine::writeRgbaPng(path, m_surface->w, m_surface->h, m_surface->pitch,
                                    {pixels, static_cast<std::size_t>(m_surface->pitch) *
                                                 static_cast<std::size_t>(m_surface->h)});
    }
    [[nodiscard]] int columns() const noexcept { return m_columns; }

private:
    int m_cellW, m_cellH, m_columns;
    SDL_Surface* m_surface;
};

// A scene's play: `shot(k)` takes moment k (0 start, 1 mid-play, 2 end).
using Play = std::function<void(Player&, int character, const std::function<void(int)>& shot)>;

// `name` serves as the command-line filter, as part of the file name and in the failure message.
// Without `perPatient` the play runs once, with patient number 1.
struct SceneRow {
    const char* name;
    bool perPatient;
    Play play;
};

// --- the plays ---

void splash(Player& p, int, const std::function<void(int)>& shot) {
    p.wait(0.5);
    shot(0);
    // The help and lobby plays open with the same tap and then wait 6.5 s, about as long as the
    // 2.4 + 4.0 s this play takes to its last picture.
    p.tap({538, 203});
    p.wait(2.4);
    shot(1);
    p.wait(4.0);
    shot(2);
}

void help(Player& p, int, const std::function<void(int)>& shot) {
    p.tap({538, 203});
    p.wait(6.5);
    p.tap({928, 578});
    p.wait(0.2);
    shot(0);
    // No wait is needed before the picture, since tap itself runs two frames.
    p.tap({975, 300});
    shot(1);
    p.tap({975, 300});
    shot(2);
}

void lobby(Player& p, int c, const std::function<void(int)>& shot) {
    p.tap({538, 203});
    p.wait(6.5);
    // Set before the tap that follows, so that the row does not depend on chance: patient 3 forces
    // the value 2.
    p.rt().random().force(static_cast<std::uint32_t>(c - 1));
    p.tap({705, 145});
    p.wait(1.0);
    shot(0);
    p.tap({200, 450});
    p.wait(2.0);
    shot(1);
    p.tap({742, 263});
    p.wait(1.0);
    shot(2);
}

void bag(Player& p, int, const std::function<void(int)>& shot) {
    p.director().pushScene(PrepareBagView::scene());
    p.frames(1);
    p.wait(0.5);
    shot(0);
    auto* view = p.layer<PrepareBagView>();
    // Indexed by tag - 101, so the tool tagged 104 is dragged to the fourth place, (602, 433). The
    // order here must follow the tags.
    const Vec2 places[7] = {{190, 609}, {386, 347}, {536, 625}, {602, 433},
                            {362, 619}, {136, 443}, {359, 503}};
    for (int tag = 101; tag <= 107; ++tag) {
        // Taken before the fifth tool is moved, so the middle picture shows the bag after four
        // drags.
        if (tag == 105)
            shot(1);
        p.drag(centre(named(*view, "tool", tag)), {places[tag - 101]});
    }
    p.wait(2.5);
    shot(2);
}

void complete(Player& p, int c, const std::function<void(int)>& shot) {
    CharacterSelGlobal = c;
    p.director().pushScene(CompleteScreen::scene());
    p.frames(1);
    shot(0);
    p.wait(1.0);
    shot(1);
    p.wait(2.0);
    shot(2);
}

void bloodPressure(Player& p, int c, const std::function<void(int)>& shot) {
    p.push<BloodPressureView>(c);
    p.wait(1.0);
    shot(0);
    // A tap is 2 frames and the wait 18, so the three presses take 60 frames, one second in all.
    for (int k = 0; k < 3; ++k) {
        p.tap({828, 202});
        p.wait(0.3);
    }
    shot(1);
    p.wait(4.0);
    shot(2);
}

void injection(Player& p, int c, const std::function<void(int)>& shot) {
    p.push<InjectionView>(c);
    p.wait(1.1);
    shot(0);
    auto* v = p.layer<InjectionView>();
    // Patient 5 uses the second spot, patients 1 to 4 the first.
    const InjectionView::InjectionSpot& spot = InjectionView::kSpots[c == 5 ? 1 : 0];
    // Having reached the indicator, the finger goes 10 points away and comes back. At 8 moves a
    // leg that keeps it moving around the spot for 16 more moves.
    p.drag({100, 200}, {spot.indicator, spot.indicator + Vec2{10, 10}, spot.indicator});
    p.wait(1.1);
    // The finger ends 179 points right of the needle tip's target and 183 above it, the distance
    // the play keeps between the finger and the tip.
    p.drag({80, 150}, {spot.needleTip + Vec2{179, 183}});
    shot(1);
    p.tap(centre(named(*v, "barrel")));
    p.wait(2.2);
    p.drag({80, 150}, {spot.blood});
    p.wait(0.6);
    shot(2);
}

void dental(Player& p, int c, const std::function<void(int)>& shot) {
    p.push<DentalView>(c);
    p.wait(1.1);
    shot(0);
    auto* v = p.layer<DentalView>();
    // The remover's tip is its hit area, up left of the finger.
    p.down(centre(named(*v, "removerButton")));
    p.frames(1);
    // All five gems are visited in one press, because lifting the finger would let go of the tool.
    for (int k = 1; k <= 5; ++k) {
        const Vec2 g = centre(named(*v, "gem", k));
        for (int i = 0; i < 6; ++i) {
            // The last term runs 0, 6, 12, 0, 6, 12, so the finger changes place in each of the
            // six frames instead of resting on one point.
            p.move(g + Vec2{182, -122} + Vec2{static_cast<float>(i % 3) * 6, 0});
            p.frames(1);
        }
    }
    p.up({500, 300});
    p.frames(1);
    shot(1);
    p.wait(1.2);
    p.down(centre(named(*v, "brushButton")));
    p.frames(1);
    // Brush and shower go over the same 26 bubbles, each with its own offset from finger to tool:
    // (100, -18) here and (139, 117) for the shower. Bubble positions are read again on the second
    // pass.
    for (int i = 0; i < 26; ++i) {
        const Vec2 b = centre(named(*v, "bubble", i));
        for (int k = 0; k < 3; ++k) {
            p.move(b + Vec2{100, -18} + Vec2{static_cast<float>(k) * 4, 0});
            p.frames(1);
        }
    }
    p.up({500, 300});
    p.wait(2.2);
    p.down(centre(named(*v, "shower")));
    p.frames(1);
    for (int i = 0; i < 26; ++i) {
        const Vec2 b = centre(named(*v, "bubble", i));
        for (int k = 0; k < 3; ++k) {
            p.move(b + Vec2{139, 117} + Vec2{static_cast<float>(k) * 4, 0});
            p.frames(1);
        }
    }
    p.up({500, 300});
    p.wait(0.6);
    shot(2);
}

// One play serves both the ear and the stomach. A view used here must name its gems "gem",
// numbered 1 to 5.
template <class View> void search(Player& p, int c, const std::function<void(int)>& shot) {
    p.template push<View>(c);
    p.wait(0.5);
    shot(0);
    auto* v = p.layer<View>();
    for (int k = 1; k <= 5; ++k) {
        const Vec2 g = centre(named(*v, "gem", k));
        if (k == 3)
            shot(1);
        // The press starts 40 points up and right of the gem and slides onto it, so the gem is
        // reached by moves and not by the press itself.
        p.drag(g + Vec2{40, 40}, {g});
    }
    p.wait(0.6);
    shot(2);
}

void nose(Player& p, int c, const std::function<void(int)>& shot) {
    p.push<NoseView>(c);
    p.wait(0.5);
    shot(0);
    auto* v = p.layer<NoseView>();
    p.down({502, 98});
    p.frames(1);
    for (int s = 0; s < NoseView::kSpotCount; ++s) {
        if (s == 5)
            shot(1);
        const Vec2 d = centre(named(*v, "dust", s)) - Vec2{27, 71};
        // Ninety moves are sent with no frame between them, so a spot gets its rubbing within one
        // step of the clock. The x position alternates by one point so that successive moves
        // differ.
        for (int i = 0; i < 90; ++i)
            p.move(d + Vec2{static_cast<float>(i % 2), 0});
        p.frames(1);
    }
    p.up({502, 300});
    p.wait(0.6);
    shot(2);
}

void bone(Player& p, int c, const std::function<void(int)>& shot) {
    p.push<BoneView>(c);
    p.wait(0.5);
    shot(0);
    auto* v = p.layer<BoneView>();
    // The view this visit shows is the one whose pieces are on screen.
    const int view = named(*v, "view1Piece", 0)->getPosition().x < 5000 ? 1 : 2;
    for (int k = 0; k < 5; ++k) {
        if (k == 2)
            shot(1);
        // The piece's name is built from the view number found above, such as "view2Piece". The
        // middle picture comes after two of the five taps.
        p.tap(centre(named(*v, "view" + std::to_string(view) + "Piece", k)));
    }
    p.frames(2);
    shot(2);
}

void dressing(Player& p, int c, const std::function<void(int)>& shot) {
    p.push<DressingView>(c);
    p.wait(1.1);
    shot(0);
    auto* v = p.layer<DressingView>();
    // Four points a spot, 4 points apart in turn. With 8 moves to each, the cotton makes 32 moves
    // for a spot without being lifted in between.
    std::vector<Vec2> rub;
    for (int s = 1; s <= DressingView::kSpots; ++s)
        for (int i = 0; i < 4; ++i)
            rub.push_back(centre(named(*v, "injury", s)) + Vec2{static_cast<float>(i % 2) * 4, 0});
    p.drag(centre(named(*v, "cotton")), rub, 8);
    p.wait(1.1);
    // A band-aid covers the first free spot it meets on its way, so go round until every
    // spot has its coloured band-aid.
    const auto covered = [&](int k) {
        // An exact comparison: a band-aid counts as placed only when it has taken over the
        // injury's very position.
        return named(*v, "placedBandaid", k)->getPosition() ==
               named(*v, "injury", k)->getPosition();
    };
    const auto plain = [&](int k) {
        return named(*v, "placedBandaid", k)->imageName() == "Bandaid_Color0.png";
    };
    int coloured = 0;
    // The limit of three rounds a spot ends the loop even if a band-aid keeps missing.
    for (int round = 0; round < 3 * DressingView::kSpots && coloured < DressingView::kSpots;
         ++round) {
        // Aims at the lowest-numbered spot still uncovered. When none is left, target runs past
        // kSpots and the loop stops.
        int target = 1;
        while (target <= DressingView::kSpots && covered(target))
            ++target;
        if (target > DressingView::kSpots)
            break;
        p.drag(centre(named(*v, "trayBandaid")), {centre(named(*v, "injury", target))});
        p.frames(15);
        p.tap(centre(named<engine::MenuItemSprite>(*v, "swatch", target)));
        p.wait(1.1);
        // Counted afresh each round, since the band-aid may have landed on a spot other than the
        // target.
        coloured = 0;
        for (int k = 1; k <= DressingView::kSpots; ++k)
            coloured += covered(k) && !plain(k) ? 1 : 0;
        // If a later round still counts four, the picture is taken again and replaces the one in
        // the same cell.
        if (coloured == 4)
            shot(1);
    }
    p.wait(11.0);
    shot(2);
}

void eye(Player& p, int c, const std::function<void(int)>& shot) {
    p.push<EyeView>(c);
    p.wait(1.1);
    shot(0);
    auto* v = p.layer<EyeView>();
    // Patients count from 1 and the table from 0, so patient 3 reads entry 2.
    const EyeView::Placement& pl = EyeView::kPlacements[c - 1];
    p.down(centre(named(*v, "bottleButton")));
    p.frames(1);
    // The middle of the region, which leaves the most room on all sides. The finger gets there in
    // a single move.
    const Vec2 eye1{(pl.region1.left + pl.region1.right) / 2,
                    (pl.region1.bottom + pl.region1.top) / 2};
    p.move(eye1);
    p.frames(1);
    p.up(eye1);
    p.frames(1);
    p.tap(pl.bottle1);
    p.wait(0.5);
    shot(1);
    // The second press starts where the bottle was just tapped, not at the button it first came
    // from.
    p.down(pl.bottle1);
    p.frames(1);
    const Vec2 eye2{(pl.region2.left + pl.region2.right) / 2,
                    (pl.region2.bottom + pl.region2.top) / 2};
    p.move(eye2);
    p.frames(1);
    p.up(eye2);
    p.frames(1);
    p.tap(pl.bottle2);
    p.wait(3.0);
    shot(2);
}

void stethoscope(Player& p, int c, const std::function<void(int)>& shot) {
    p.push<StethoscopeView>(c);
    p.wait(1.1);
    shot(0);
    auto* v = p.layer<StethoscopeView>();
    p.tap(centre(named(*v, "stethoscopeButton")));
    // Goes by way of (700, 240) and ends a little off the heart point, 16 moves in all.
    p.drag({847, 209}, {{700, 240}, StethoscopeView::kHeartPoint + Vec2{20, 10}});
    p.wait(2.0);
    shot(1);
    p.wait(5.0);
    shot(2);
}

void temperature(Player& p, int c, const std::function<void(int)>& shot) {
    p.push<TemperatureView>(c);
    p.wait(1.1);
    shot(0);
    auto* v = p.layer<TemperatureView>();
    p.drag(centre(named(*v, "thermometer")), {{300, 400}});
    p.wait(4.5);
    shot(1);
    p.wait(5.0);
    // The button's centre is looked up after the waits, so the drag starts from where it stands at
    // that moment.
    p.drag(centre(named(*v, "feverBagButton")), {{400, 500}});
    p.wait(0.6);
    shot(2);
}

void xray(Player& p, int c, const std::function<void(int)>& shot) {
    p.push<X_ray_plasterView>(c);
    p.wait(0.5);
    shot(0);
    auto* v = p.layer<X_ray_plasterView>();
    p.tap(centre(named(*v, "machine")));
    p.wait(1.7);
    shot(1);
    p.tap(centre(named(*v, "switch")));
    p.wait(2.0);
    p.tap(centre(named(*v, "boneHalf", 0)));
    p.wait(4.5);
    p.drag(centre(named(*v, "bag")), {{400, 300}, {600, 400}});
    p.wait(0.6);
    shot(2);
}

const std::vector<SceneRow>& scenes() {
    // Built on the first call, which main makes before it forks, so the child processes inherit
    // the finished table. Sheets are made in this order.
    static const std::vector<SceneRow> rows = {
        {"splash_menu", false, splash},
        {"help", false, help},
        {"lobby", true, lobby},
        {"bag", false, bag},
        {"complete", true, complete},
        {"blood_pressure", true, bloodPressure},
        {"injection", true, injection},
        {"dental", true, dental},
        {"ear", true, search<EarView>},
        {"stomach", true, search<StomachView>},
        {"nose", true, nose},
        {"bone", true, bone},
        {"dressing", true, dressing},
        {"eye", true, eye},
        {"stethoscope", true, stethoscope},
        {"temperature", true, temperature},
        {"xray", true, xray},
    };
    return rows;
}

// The return value becomes the child's exit status: 0 once the sheet is written, 1 if the renderer
// or the save fails.
int makeSheet(const SceneRow& row, const std::string& out) {
    const int patients = row.perPatient ? 5 : 1;
    // The three columns are the moments, so a play may pass only 0, 1 or 2 to `shot`.
    Sheet sheet(patients, 3);
    // Declared outside the loop because each renderer keeps using it through the pointer it is
    // given.
    engine::DesktopFontRasterizer fonts; // labels (readings, heart rate) drawn too
    for (int c = 1; c <= patients; ++c) {
        // A new game for each patient, so that no play starts from the state another one left.
        Player player;
        engine::SoftwareRenderer renderer(kWidth, kHeight, &fonts);
        if (!renderer.valid())
            return 1;
        row.play(player, c, [&](int moment) {
            player.shoot(renderer);
            sheet.put(c - 1, moment, renderer);
        });
    }
    const std::string path = out + "/sheet_" + row.name + ".png";
    if (!sheet.save(path))
        return 1;
    std::printf("%s\n", path.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scene_sheets OUTDIR [SCENE...]\n");
        return 2;
    }
    const std::string out = argv[1];
    std::filesystem::create_directories(out);
    // Empty when only OUTDIR is given, which selects all the scenes.
    const std::vector<std::string> only(argv + 2, argv + argc);
    int failures = 0;
    for (const SceneRow& row : scenes()) {
        if (!only.empty() && std::find(only.begin(), only.end(), row.name) == only.end())
            continue;
        // Each scene in a child process: a crash in one leaves the other sheets to be made.
        std::fflush(nullptr);
        // The flush before the fork empties the stdio buffers. Otherwise the child would inherit
        // pending text and print it a second time.
        const pid_t child = fork();
        if (child == 0) {
            const int rc = makeSheet(row, out);
            // _Exit does not flush stdio, so the sheet's path would be lost without this. It also
            // skips the exit handlers and static destructors that the child shares with its
            // parent.
            std::fflush(nullptr);
            std::_Exit(rc);
        }
        int status = 0;
        // The order matters: after a failed fork status is still 0, which would read as a clean
        // exit, and WEXITSTATUS has a meaning only once WIFEXITED holds.
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            // A child ended by a signal is reported by the signal's name, any other failure as
            // "error".
            std::fprintf(stderr, "scene_sheets: %s failed (%s)\n", row.name,
                         child > 0 && WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "error");
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
