// The generated art against the real scenes: every point a treatment uses on its patient lies
// on the patient's picture as the scene draws it, for all five patients; the hints the scenes
// move on screen are not hidden under later pictures; panels shown beside a clear part have no
// dark fringe; fronts and hands hide nothing that matters; the bag's tools start on screen.
#include "AppGlobals.h"
#include "BloodPressureView.h"
#include "DressingRoomLayer.h"
#include "DressingView.h"
#include "EarView.h"
#include "EyeView.h"
#include "InjectionView.h"
#include "NoseView.h"
#include "PrepareBagView.h"
#include "StethoscopeView.h"
#include "StomachView.h"
#include "TemperatureView.h"
#include "X_ray_plasterView.h"
#include "support/GameFixture.h"
#include "support/NamedNodes.h"

#include "engine/nodes/Sprite.h"
#include "engine/platform/sdl/SoftwareRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/textures/ImageDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using testing_support::GameTest;
using testing_support::named;

// A decoded picture of the resource folder, straight (not premultiplied) RGBA, through the
// game's own decoder.
class Picture {
public:
    explicit Picture(const std::string& name)
        : m_image(engine::decodeImageFile(std::string(MENDOVA_RESOURCE_DIR) + "/" + name)) {}

    [[nodiscard]] bool ok() const { return !m_image.empty(); }
    [[nodiscard]] int w() const { return m_image.width; }
    [[nodiscard]] int h() const { return m_image.height; }
    // Channel c (0 r, 1 g, 2 b, 3 a) at pixel (x, y), origin top left; 0 outside.
    [[nodiscard]] int at(int x, int y, int c) const {
        if (x < 0 || y < 0 || x >= w() || y >= h())
            return 0;
        return m_image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w()) +
                             static_cast<std::size_t>(x)) *
                                4 +
                            static_cast<std::size_t>(c)];
    }

private:
    engine::DecodedImage m_image;
};

const Picture& picture(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Picture>> cache;
    auto& p = cache[name];
    if (!p)
        p = std::make_unique<Picture>(name);
    return *p;
}

// The alpha of `sprite`'s picture under the scene point `scenePoint` (the tests run at 1024 x 768,
// where scene points are design points).
int alphaUnder(const engine::Sprite& sprite, Vec2 scenePoint) {
    const Picture& pic = picture(sprite.imageName());
    if (!pic.ok())
        return -1;
    const Vec2 local = sprite.convertToNodeSpace(scenePoint);
    const engine::Size size = sprite.getContentSize();
    const int x = static_cast<int>(local.x * static_cast<float>(pic.w()) / size.width);
    const int y =
        static_cast<int>((size.height - local.y) * static_cast<float>(pic.h()) / size.height);
    return pic.at(x, y, 3);
}

// The first sprite under `node` showing `image`.
engine::Sprite* findSprite(engine::Node& node, const std::string& image) {
    for (engine::Node* child : node.getChildren()) {
        if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->imageName() == image)
            return s;
        if (engine::Sprite* s = findSprite(*child, image))
            return s;
    }
    return nullptr;
}

std::string numbered(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}

// ---------------------------------------------------------------------------------------------
// Placement: each row names a scene, the picture that is the patient there and the points the
// scene puts on the patient, all read from the scene's own tables.

struct PlacementRow {
    const char* what;
    std::function<engine::Scene*()> scene;
    std::function<std::string(int)> patientImage;
    std::function<std::vector<Vec2>(int)> points;
};

std::vector<Vec2> dressingWounds(int c) {
    const auto& spots = DressingView::kSpotPoints[c - 1];
    return {std::begin(spots), std::end(spots)};
}

std::vector<Vec2> noseDust(int c) {
    std::vector<Vec2> out;
    for (const auto* side : {&NoseView::kPatients[c - 1].left, &NoseView::kPatients[c - 1].right})
        for (const NoseView::SpotPoint& p : *side)
            out.push_back({p.x, p.y});
    return out;
}

std::vector<Vec2> injectionSpots(int c) {
    const InjectionView::InjectionSpot& s = InjectionView::kSpots[c == 5 ? 1 : 0];
    return {s.indicator, s.needleTip, s.blood, s.bandAid};
}

template <std::size_t N> std::vector<Vec2> allGems(const GemLayout (&layouts)[N]) {
    std::vector<Vec2> out;
    for (const GemLayout& row : layouts)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

const std::vector<PlacementRow>& placementRows() {
    static const std::vector<PlacementRow> rows = {
        {"dressing wounds", [] { return DressingView::scene(); },
         [](int c) { return numbered("dressing_character", c, "_body.png"); }, dressingWounds},
        {"dressing-room eye point", [] { return DressingView::scene(); },
         [](int c) { return numbered("dressing_character", c, "_body.png"); },
         [](int c) { return std::vector<Vec2>{dressingRoomEyePoint(c)}; }},
        {"ice pack on the head", [] { return TemperatureView::scene(); },
         [](int c) { return numbered("dressing_character", c, "_body.png"); },
         [](int) { return std::vector<Vec2>{TemperatureView::kFeverBagOnHead}; }},
        {"stethoscope on the heart", [] { return StethoscopeView::scene(); },
         [](int c) { return numbered("dressing_character", c, "_body.png"); },
         [](int) { return std::vector<Vec2>{StethoscopeView::kHeartPoint}; }},
        {"eye point and red dust", [] { return EyeView::scene(); },
         [](int c) { return numbered("eyeview_character", c, "_body.png"); },
         [](int c) {
             const EyeView::Placement& p = EyeView::kPlacements[c - 1];
             return std::vector<Vec2>{p.eyePoint, p.dust1, p.dust2};
         }},
        {"nose dust", [] { return NoseView::scene(); },
         [](int c) { return numbered("character", c, "_nose.png"); }, noseDust},
        {"injection spot", [] { return InjectionView::scene(); },
         [](int c) { return numbered("injectionview_character", c, ".png"); }, injectionSpots},
        {"ear gems", [] { return EarView::scene(); },
         [](int) { return std::string("earview_bg.png"); },
         [](int) { return allGems(EarView::kGemLayouts); }},
        {"tummy gems", [] { return StomachView::scene(); },
         [](int) { return std::string("stomachview_bg_2.png"); },
         [](int) { return allGems(StomachView::kGemLayouts); }},
    };
    return rows;
}

class ArtFit : public GameTest {};

TEST_F(ArtFit, EveryPointOnThePatientLiesOnItsPicture) {
    for (const PlacementRow& row : placementRows()) {
        for (int c = 1; c <= 5; ++c) {
            CharacterSelGlobal = c;
            director().pushScene(row.scene());
            frames(1);
            engine::Scene* scene = director().getRunningScene();
            ASSERT_NE(scene, nullptr);
            const std::string image = row.patientImage(c);
            engine::Sprite* patient = findSprite(*scene, image);
            ASSERT_NE(patient, nullptr) << row.what << ": no sprite shows " << image;
            const std::vector<Vec2> points = row.points(c);
            for (std::size_t k = 0; k < points.size(); ++k) {
                const Vec2 p = points[k];
                EXPECT_GE(alphaUnder(*patient, p), 250)
                    << row.what << ", patient " << c << ", point " << k + 1 << " (" << p.x << ", "
                    << p.y << ") is not on " << image;
            }
            director().popScene();
            frames(1);
        }
    }
}

TEST_F(ArtFit, TheTummyFrameLeavesEveryGemPlaceOpen) {
    CharacterSelGlobal = 1;
    director().pushScene(StomachView::scene());
    frames(1);
    const auto* view = layer<StomachView>();
    ASSERT_NE(view, nullptr);
    for (const Vec2 p : allGems(StomachView::kGemLayouts))
        EXPECT_EQ(alphaUnder(*named(*view, "front"), p), 0)
            << "the front frame covers the gem place (" << p.x << ", " << p.y << ")";
}

// Eye drops: the red dust lies under the eye sprite. Open eyes leave it in sight around them;
// shut eyes (the last frame of the closing) cover it, so they do not read as sore lids.
TEST_F(ArtFit, OpenEyesShowTheDustAndShutEyesCoverIt) {
    for (int c = 1; c <= 5; ++c) {
        CharacterSelGlobal = c;
        director().pushScene(EyeView::scene());
        frames(1);
        auto* view = layer<EyeView>();
        ASSERT_NE(view, nullptr);
        engine::Sprite* eyes = named(*view, "eyes", c);
        // Points of each dust sprite's red ring: left, right, above and below its centre.
        std::vector<Vec2> ring;
        for (int k = 1; k <= 2; ++k) {
            const engine::Sprite* dust = named(*view, "dust", k);
            const engine::Rect box =
                dust->nodeToWorldTransform().applyToRect({{0, 0}, dust->getContentSize()});
            const Vec2 m = box.center();
            const float dx = box.size.width * 0.4f, dy = box.size.height * 0.36f;
            ring.insert(ring.end(),
                        {{m.x - dx, m.y}, {m.x + dx, m.y}, {m.x, m.y + dy}, {m.x, m.y - dy}});
        }
        int seenOpen = 0;
        for (const Vec2 p : ring)
            seenOpen += alphaUnder(*eyes, p) < 128 ? 1 : 0;
        EXPECT_GE(seenOpen * 2, static_cast<int>(ring.size()))
            << "patient " << c << ": the open eyes hide the dust (" << seenOpen << " of "
            << ring.size() << " ring points seen)";
        // Taking the bottle stops the blinking; then the eyes close as after the drops.
        wait(1.1);
        const Vec2 bottle = testing_support::centreOf(*named(*view, "bottleButton"));
        tap(bottle.x, bottle.y);
        view->completeDrop();
        wait(1.5);
        // The closing ends on the set's last eye frame (the bunny has one fewer): no frame is
        // drawn that the scenes never play.
        const std::string shut = eyes->imageName();
        const std::string prefix = numbered("eyeview_character", c, "_eye_");
        ASSERT_EQ(shut.rfind(prefix, 0), 0u) << shut;
        const int last = std::stoi(shut.substr(prefix.size()));
        EXPECT_EQ(last, c == 2 ? 20 : 21) << shut;
        EXPECT_FALSE(Picture(prefix + std::to_string(last + 1) + ".png").ok())
            << "patient " << c << " has eye frames past " << shut;
        for (const Vec2 p : ring)
            EXPECT_GE(alphaUnder(*eyes, p), 250)
                << "patient " << c << ": the shut eyes (" << eyes->imageName()
                << ") leave the dust at (" << p.x << ", " << p.y << ") on the lids";
        director().popScene();
        frames(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Pieces that belong together meet where the scenes put them.

// Whether some scene point lies on opaque pixels of both sprites (sampled every 2 points).
bool opaqueTogether(const engine::Sprite& a, const engine::Sprite& b) {
    auto boxOf = [](const engine::Sprite& s) {
        return s.nodeToWorldTransform().applyToRect({{0, 0}, s.getContentSize()});
    };
    const engine::Rect ra = boxOf(a), rb = boxOf(b);
    for (float y = std::max(ra.minY(), rb.minY()); y <= std::min(ra.maxY(), rb.maxY()); y += 2)
        for (float x = std::max(ra.minX(), rb.minX()); x <= std::min(ra.maxX(), rb.maxX()); x += 2)
            if (alphaUnder(a, {x, y}) >= 250 && alphaUnder(b, {x, y}) >= 250)
                return true;
    return false;
}

// The sprites under `node` with `image` (only the shown ones unless `hidden` too).
std::vector<engine::Sprite*> findSprites(engine::Node& node, const std::string& image,
                                         bool hidden = false) {
    std::vector<engine::Sprite*> out;
    for (engine::Node* child : node.getChildren()) {
        if (!hidden && !child->isVisible())
            continue;
        if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->imageName() == image)
            out.push_back(s);
        const std::vector<engine::Sprite*> deeper = findSprites(*child, image, hidden);
        out.insert(out.end(), deeper.begin(), deeper.end());
    }
    return out;
}

TEST_F(ArtFit, ThePumpBulbLiesUnderItsArrowAndTheHosesReachPumpAndDial) {
    CharacterSelGlobal = 1;
    director().pushScene(BloodPressureView::scene());
    frames(1);
    engine::Scene& scene = *director().getRunningScene();
    engine::Sprite* arrow = findSprite(scene, "Arrow_Notify.png");
    engine::Sprite* pump = findSprite(scene, "Blood_Pressure_Pump1.png");
    engine::Sprite* hoses = findSprite(scene, "Blood_Pressure_Part.png");
    engine::Sprite* dial = findSprite(scene, "Blood_Pressure_Meter.png");
    ASSERT_TRUE(arrow && pump && hoses && dial);
    const Vec2 a = testing_support::centreOf(*arrow);
    const Vec2 p = testing_support::centreOf(*pump);
    EXPECT_GE(alphaUnder(*pump, {a.x, p.y}), 250)
        << "the arrow at x " << a.x << " points beside the bulb";
    EXPECT_TRUE(opaqueTogether(*hoses, *pump)) << "the hose does not reach the pump";
    EXPECT_TRUE(opaqueTogether(*hoses, *dial)) << "the hose does not reach the dial";
}

TEST_F(ArtFit, FlowerpotsStandOnTheirNightstands) {
    toLobby();
    engine::Scene& scene = *director().getRunningScene();
    const std::vector<engine::Sprite*> pots = findSprites(scene, "roomview_flowerpot_1.png");
    const std::vector<engine::Sprite*> tables = findSprites(scene, "roomview_table_1.png");
    ASSERT_EQ(pots.size(), 2u);
    ASSERT_EQ(tables.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const Vec2 c = testing_support::centreOf(*pots[k]);
        // The pot's foot and the nightstand's top, down the pot's middle.
        float foot = -1, top = -1;
        for (float y = c.y; y > c.y - 300 && (foot < 0 || top < 0); y -= 1) {
            if (foot < 0 && alphaUnder(*pots[k], {c.x, y}) < 128 &&
                alphaUnder(*pots[k], {c.x, y + 1}) >= 128)
                foot = y + 1;
            if (top < 0 && alphaUnder(*tables[k], {c.x, y}) >= 128)
                top = y;
        }
        ASSERT_GE(foot, 0.0f) << "room " << k + 1;
        ASSERT_GE(top, 0.0f) << "room " << k + 1 << ": no nightstand under the flowerpot";
        EXPECT_LE(foot - top, 3.0f) << "room " << k + 1 << ": the flowerpot floats " << foot - top
                                    << " points above its nightstand";
    }
}

// The queue lines on the waiting-room floor run between the seated patients, not across them.
TEST_F(ArtFit, QueueLinesRunBetweenTheSeatedPatients) {
    toLobby();
    engine::Scene& scene = *director().getRunningScene();
    // The invisible place markers stand at the three seats.
    const std::vector<engine::Sprite*> seats = findSprites(scene, "welcome_char1_sad.png", true);
    std::vector<engine::Sprite*> lines;
    for (const char* name : {"waiting_line_1.png", "waiting_line_2.png"})
        lines.push_back(findSprite(scene, name));
    ASSERT_TRUE(lines[0] && lines[1]);
    for (int c = 1; c <= 5; ++c) {
        engine::Sprite* patient = findSprite(scene, numbered("welcome_char", c, "_sad.png"));
        ASSERT_NE(patient, nullptr);
        const Vec2 parked = patient->getPosition();
        for (const engine::Sprite* seat : seats) {
            if (seat == patient || seat->isVisible())
                continue;
            patient->setPosition(seat->getPosition());
            for (const engine::Sprite* line : lines)
                EXPECT_FALSE(opaqueTogether(*line, *patient))
                    << line->imageName() << " crosses patient " << c << " seated at x "
                    << seat->getPosition().x;
        }
        patient->setPosition(parked);
    }
}

TEST_F(ArtFit, ThePlayButtonSitsInTheMiddleOfTheSplashCard) {
    engine::Scene& scene = *director().getRunningScene();
    engine::Sprite* card = findSprite(scene, "splash_kivora_landscape.png");
    engine::Sprite* play = findSprite(scene, "play_portrait.png");
    ASSERT_TRUE(card && play);
    const Vec2 c = testing_support::centreOf(*play);
    const Picture& pic = picture(card->imageName());
    const Vec2 local = card->convertToNodeSpace(c);
    const int row = static_cast<int>(card->getContentSize().height - local.y);
    auto onCard = [&](int x) {
        return pic.at(x, row, 0) > 230 && pic.at(x, row, 1) > 230 && pic.at(x, row, 2) > 230;
    };
    const int x0 = static_cast<int>(local.x);
    ASSERT_TRUE(onCard(x0)) << "the play button is not on the card";
    int left = x0, right = x0;
    while (left > 0 && onCard(left - 1))
        --left;
    while (right + 1 < pic.w() && onCard(right + 1))
        ++right;
    EXPECT_NEAR((left + right) / 2.0, local.x, 4.0) << "the card spans " << left << ".." << right;
}

// Each tool's slot in the open bag lies inside the lining and shows the tool's silhouette.
TEST_F(ArtFit, PackedToolsLieInsideTheBagsLining) {
    director().pushScene(PrepareBagView::scene());
    frames(1);
    auto* view = layer<PrepareBagView>();
    ASSERT_NE(view, nullptr);
    engine::Sprite* bag = findSprite(*director().getRunningScene(), "welcome_bag_open.png");
    ASSERT_NE(bag, nullptr);
    const Picture& pic = picture(bag->imageName());
    for (int k = 0; k < PrepareBagView::kTools; ++k) {
        const PrepareBagView::ToolRow& row = PrepareBagView::kToolRows[k];
        const Vec2 zone = row.zone.center();
        drag(row.start.x, row.start.y, zone.x, zone.y);
        const engine::Sprite* tool = named(*view, "tool", PrepareBagView::kFirstTag + k);
        ASSERT_EQ(testing_support::centreOf(*tool), row.place) << row.image; // packed
        const engine::Rect box =
            tool->nodeToWorldTransform().applyToRect({{0, 0}, tool->getContentSize()});
        for (const Vec2 corner :
             {Vec2{box.minX() - 3, box.minY() - 3}, Vec2{box.maxX() + 3, box.minY() - 3},
              Vec2{box.minX() - 3, box.maxY() + 3}, Vec2{box.maxX() + 3, box.maxY() + 3}}) {
            const Vec2 local = bag->convertToNodeSpace(corner);
            const int x = static_cast<int>(local.x),
                      y = static_cast<int>(bag->getContentSize().height - local.y);
            const int luma =
                (299 * pic.at(x, y, 0) + 587 * pic.at(x, y, 1) + 114 * pic.at(x, y, 2)) / 1000;
            EXPECT_TRUE(pic.at(x, y, 3) == 255 && luma > 180)
                << row.image << ": just outside its corner (" << corner.x << ", " << corner.y
                << ") lies on the bag's rim";
        }
        // Its slot shows the tool's silhouette: darker pixels in the slot's middle.
        int shape = 0, all = 0;
        for (float y = box.minY() + 8; y < box.maxY() - 8; y += 1) {
            for (float x = box.minX() + 8; x < box.maxX() - 8; x += 1) {
                const Vec2 local = bag->convertToNodeSpace({x, y});
                const int px = static_cast<int>(local.x),
                          py = static_cast<int>(bag->getContentSize().height - local.y);
                const int luma =
                    (299 * pic.at(px, py, 0) + 587 * pic.at(px, py, 1) + 114 * pic.at(px, py, 2)) /
                    1000;
                shape += luma < 195 ? 1 : 0;
                ++all;
            }
        }
        EXPECT_GE(shape * 10, all) << row.image << ": its slot shows no silhouette (" << shape
                                   << " of " << all << " pixels)";
    }
}

// The bag game's tools lie wholly on screen where they start: nothing of them is drawn past the
// scene's edges, so a child sees every tool whole before dragging it.
TEST_F(ArtFit, BagToolsStartWhollyOnScreen) {
    director().pushScene(PrepareBagView::scene());
    frames(1);
    auto* view = layer<PrepareBagView>();
    ASSERT_NE(view, nullptr);
    const engine::Size scene = director().getWinSize();
    for (int k = 0; k < PrepareBagView::kTools; ++k) {
        const engine::Sprite* tool = testing_support::named(
            *view, "tool" + std::to_string(PrepareBagView::kFirstTag + k));
        const Picture& pic = picture(tool->imageName());
        ASSERT_TRUE(pic.ok()) << tool->imageName();
        const engine::Size size = tool->getContentSize();
        const engine::AffineTransform toScene = tool->nodeToWorldTransform();
        int off = 0;
        for (int y = 0; y < pic.h(); ++y) {
            for (int x = 0; x < pic.w(); ++x) {
                if (pic.at(x, y, 3) == 0)
                    continue;
                const Vec2 p = toScene.apply(
                    {(static_cast<float>(x) + 0.5f) * size.width / static_cast<float>(pic.w()),
                     size.height - (static_cast<float>(y) + 0.5f) * size.height /
                                       static_cast<float>(pic.h())});
                off += (p.x < 0 || p.y < 0 || p.x > scene.width || p.y > scene.height) ? 1 : 0;
            }
        }
        EXPECT_EQ(off, 0) << tool->imageName() << ": " << off << " pixels drawn off screen";
    }
}

// The waiting room's foreground repeats the wall round the doorway over the back picture
// (both at the centre): wherever it is opaque, the back picture shows the same, so it hides
// nothing painted there.
TEST(ArtLayers, TheWaitingRoomForegroundHidesNothingOfTheBack) {
    const Picture& back = picture("waiting_bg_1.png");
    const Picture& front = picture("waiting_bg_2.png");
    ASSERT_TRUE(back.ok() && front.ok());
    ASSERT_EQ(back.w(), front.w());
    ASSERT_EQ(back.h(), front.h());
    int hidden = 0;
    for (int y = 0; y < front.h(); ++y) {
        for (int x = 0; x < front.w(); ++x) {
            if (front.at(x, y, 3) != 255)
                continue;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(front.at(x, y, c) - back.at(x, y, c)) > 24) {
                    ++hidden;
                    break;
                }
            }
        }
    }
    EXPECT_EQ(hidden, 0) << hidden
                         << " pixels of waiting_bg_1.png lie hidden under waiting_bg_2.png";
}

// Tools the scenes move about are whole: nothing of them touches their picture's edge.
TEST(ArtEdges, MovingToolsAreNotCutAtTheirPicturesEdges) {
    const std::vector<std::string> tools = {"injectionview_injection_part1.png",
                                            "injectionview_injection_part3.png",
                                            "injectionview_injection_part4.png",
                                            "dentview_gems_remover.png",
                                            "dentview_brush.png",
                                            "eyeview_eyedrop_bottle_move.png",
                                            "dressing_stethoscope_move.png",
                                            "noseview_nosecleaner1.png",
                                            "welcome_injection.png",
                                            "Arrow_Notify.png"};
    for (const std::string& name : tools) {
        const Picture& pic = picture(name);
        ASSERT_TRUE(pic.ok()) << name;
        int cut = 0;
        for (int x = 0; x < pic.w(); ++x)
            cut += (pic.at(x, 0, 3) >= 128) + (pic.at(x, pic.h() - 1, 3) >= 128);
        for (int y = 0; y < pic.h(); ++y)
            cut += (pic.at(0, y, 3) >= 128) + (pic.at(pic.w() - 1, y, 3) >= 128);
        EXPECT_EQ(cut, 0) << name << ": " << cut << " edge pixels drawn";
    }
}

// The treatment rooms' curtains hide only plain wall of the room behind them: the wall's
// hospital mark and window stand clear of them. The wall's colour changes only from top to
// bottom, so its middle column (where nothing hangs) is the plain wall of each row.
TEST(ArtLayers, TheTreatmentRoomsCurtainsHideOnlyPlainWall) {
    const std::pair<const char*, const char*> rooms[] = {
        {"blood_p_xray_bg_1.png", "blood_p_xray_bg_2.png"},
        {"dressingview_bg1.png", "dressingview_bg2.png"}};
    constexpr int kWallBottom = 515; // the skirting line is at 520
    for (const auto& [backName, frontName] : rooms) {
        const Picture& back = picture(backName);
        const Picture& front = picture(frontName);
        ASSERT_TRUE(back.ok() && front.ok()) << backName;
        int hidden = 0;
        for (int y = 0; y < std::min(kWallBottom, front.h()); ++y) {
            for (int x = 0; x < front.w(); ++x) {
                if (front.at(x, y, 3) != 255)
                    continue;
                for (int c = 0; c < 3; ++c) {
                    if (std::abs(back.at(x, y, c) - back.at(back.w() / 2, y, c)) > 6) {
                        ++hidden;
                        break;
                    }
                }
            }
        }
        EXPECT_EQ(hidden, 0) << hidden << " pixels of what hangs on " << backName
                             << "'s wall lie hidden under " << frontName;
    }
}

// The help pages' pointing hand points at things without covering the patient's face: no
// pixel of the hand's skin colour lies on the patient's head.
TEST(ArtLayers, TheHelpPagesHandLeavesThePatientsFaceClear) {
    struct Head {
        const char* page;
        int x, y, r; // the head's centre and radius, picture pixels
    };
    const Head heads[] = {{"help_main_1.png", 710, 425, 60},
                          {"help_main_2.png", 270, 428, 60},
                          {"help_main_3.png", 330, 298, 60}};
    for (const Head& head : heads) {
        const Picture& pic = picture(head.page);
        ASSERT_TRUE(pic.ok()) << head.page;
        int covered = 0;
        for (int y = head.y - head.r; y <= head.y + head.r; ++y) {
            for (int x = head.x - head.r; x <= head.x + head.r; ++x) {
                const int dx = x - head.x, dy = y - head.y;
                if (dx * dx + dy * dy > head.r * head.r)
                    continue;
                const bool skin = std::abs(pic.at(x, y, 0) - 0xFF) <= 4 &&
                                  std::abs(pic.at(x, y, 1) - 0xE0) <= 4 &&
                                  std::abs(pic.at(x, y, 2) - 0xC2) <= 4;
                covered += skin ? 1 : 0;
            }
        }
        EXPECT_EQ(covered, 0) << head.page << ": the hand covers " << covered
                              << " pixels of the patient's head";
    }
}

// ---------------------------------------------------------------------------------------------
// Visibility: a hint the scene moves on screen shows. Rendered twice, with and without the
// hint; the pixels that change inside its box are the part of it that is seen.

class VisibilityTest : public GameTest {
public:
    using GameTest::layer;
    using GameTest::tap;
    using GameTest::wait;

    // Pixels inside `hint`'s box that differ between the frame with and without it.
    int seenPixels(engine::Sprite& hint, int& boxPixels) {
        engine::SoftwareRenderer renderer(1024, 768);
        EXPECT_TRUE(renderer.valid());
        session().renderFrame(0.0f);
        renderer.render(director().drawList());
        std::vector<engine::Color4B> shown;
        const engine::Rect box =
            hint.nodeToWorldTransform().applyToRect({{0, 0}, hint.getContentSize()});
        const int x0 = std::max(0, static_cast<int>(box.minX()));
        const int x1 = std::min(1024, static_cast<int>(box.maxX()));
        const int y0 = std::max(0, 768 - static_cast<int>(box.maxY()));
        const int y1 = std::min(768, 768 - static_cast<int>(box.minY()));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                shown.push_back(renderer.pixel(x, y));
        hint.setVisible(false);
        session().renderFrame(0.0f);
        renderer.render(director().drawList());
        hint.setVisible(true);
        int seen = 0;
        std::size_t i = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                seen += renderer.pixel(x, y) == shown[i++] ? 0 : 1;
        boxPixels = std::max(0, x1 - x0) * std::max(0, y1 - y0);
        return seen;
    }
};

struct VisibilityRow {
    const char* what;
    std::function<engine::Scene*()> scene;
    // Plays the scene up to the moment the hint stands where it points.
    std::function<void(VisibilityTest&)> play;
    std::function<engine::Sprite*(engine::Scene&)> hint;
};

engine::Sprite* arrowOf(engine::Scene& scene) {
    return findSprite(scene, "Arrow_Notify.png");
}

TEST_F(VisibilityTest, HintsAreNotHiddenUnderLaterPictures) {
    const std::vector<VisibilityRow> rows = {
        {"X-ray arrow at the switch", [] { return X_ray_plasterView::scene(); },
         [](VisibilityTest& t) {
             auto* view = t.layer<X_ray_plasterView>();
             const Vec2 machine = testing_support::centreOf(*named(*view, "machine"));
             t.tap(machine.x, machine.y);
             t.wait(1.7);
         },
         arrowOf},
        {"X-ray arrow at the machine", [] { return X_ray_plasterView::scene(); },
         [](VisibilityTest&) {}, arrowOf},
        {"blood-pressure arrow at the pump", [] { return BloodPressureView::scene(); },
         [](VisibilityTest&) {}, arrowOf},
        {"injection spot", [] { return InjectionView::scene(); }, [](VisibilityTest&) {},
         [](engine::Scene& s) { return findSprite(s, "injectionview_indicate.png"); }},
        {"stethoscope target", [] { return StethoscopeView::scene(); },
         [](VisibilityTest& t) { t.wait(1.1); },
         [](engine::Scene& s) { return findSprite(s, "injectionview_indicate.png"); }},
    };
    for (const VisibilityRow& row : rows) {
        for (int c = 1; c <= 5; ++c) {
            CharacterSelGlobal = c;
            director().pushScene(row.scene());
            frames(1);
            row.play(*this);
            engine::Scene* scene = director().getRunningScene();
            ASSERT_NE(scene, nullptr);
            engine::Sprite* hint = row.hint(*scene);
            ASSERT_NE(hint, nullptr) << row.what;
            int box = 0;
            const int seen = seenPixels(*hint, box);
            // At least a third of the hint's box shows (its picture fills about half of it).
            EXPECT_GE(seen * 3, box)
                << row.what << ", patient " << c << ": " << seen << " of " << box << " pixels seen";
            director().popScene();
            frames(1);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Seams: where an opaque panel ends beside a clear part, the clear pixels carry the panel's
// colour, so a scaled, filtered picture blends the edge with itself and not with black.

TEST(ArtSeams, PanelsBesideClearPartsHaveNoDarkFringe) {
    std::vector<std::string> panels = {"waiting_bg_2.png",      "stomachview_bg_1.png",
                                       "blood_p_xray_bg_2.png", "dressingview_bg2.png",
                                       "boneview1_bg_2.png",    "xray_machine.png",
                                       "menu_panel.png"};
    for (int d = 1; d <= 5; ++d)
        panels.push_back(numbered("roomview_wall", d, "_2.png"));
    auto luma = [](const Picture& p, int x, int y) {
        return (299 * p.at(x, y, 0) + 587 * p.at(x, y, 1) + 114 * p.at(x, y, 2)) / 1000;
    };
    for (const std::string& name : panels) {
        const Picture& pic = picture(name);
        ASSERT_TRUE(pic.ok()) << name;
        int fringe = 0;
        for (int y = 0; y < pic.h(); ++y) {
            for (int x = 0; x < pic.w(); ++x) {
                if (pic.at(x, y, 3) != 0)
                    continue;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= pic.w() || ny >= pic.h() ||
                        pic.at(nx, ny, 3) < 250)
                        continue;
                    if (luma(pic, x, y) + 64 < luma(pic, nx, ny)) {
                        ++fringe;
                        break;
                    }
                }
            }
        }
        EXPECT_EQ(fringe, 0) << name << ": " << fringe
                             << " clear edge pixels darker than the panel";
    }
}

} // namespace
