/*
 * Opens three treatment scenes and checks each in two passes: the node tree must hold hit area
 * sprites, and the draw list must hold none. Without the first pass, a scene that has no such
 * sprites would pass with nothing tested.
 */
#include "AppGlobals.h"
#include "DentalView.h"
#include "InjectionView.h"
#include "NoseView.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"

#include <functional>
#include <string>

using namespace engine;
using testing_support::GameTest;

namespace {

// Tools' hit areas are sprites of "allview_hide.png" whose box alone matters; real art under
// that name must never show.
constexpr const char* kHitAreaImage = "allview_hide.png";

struct SceneCase {
    const char* name;
    // A function, not a finished scene, because the cases are listed before any fixture has set up
    // the game.
    std::function<Scene*()> make;
};

class HitAreas : public GameTest, public ::testing::WithParamInterface<SceneCase> {};

// Searches the whole subtree, since a hit area may be a child of another node; the node passed in
// is not counted itself.
int hitAreasIn(const Node& node) {
    int n = 0;
    for (const Node* child : node.getChildren()) {
        const auto* sprite = dynamic_cast<const Sprite*>(child);
        n += (sprite && sprite->imageName() == kHitAreaImage ? 1 : 0) + hitAreasIn(*child);
    }
    return n;
}

TEST_P(HitAreas, AreNeverDrawn) {
    CharacterSelGlobal = 1;
    director().replaceAllScenes(GetParam().make());
    frames(2);
    ASSERT_EQ(running(), GetParam().name);
    ASSERT_GT(hitAreasIn(*director().getRunningScene()), 0);
    for (const DrawItem& item : director().drawList().items()) {
        const auto* sprite = dynamic_cast<const Sprite*>(item.node);
        // The message may use sprite freely: it is built only on failure, when sprite is not null.
        EXPECT_FALSE(sprite && sprite->imageName() == kHitAreaImage)
            << "a hit area is drawn at (" << sprite->getPosition().x << ", "
            << sprite->getPosition().y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Treatments, HitAreas,
                         ::testing::Values(SceneCase{"InjectionView", &InjectionView::scene},
                                           SceneCase{"NoseView", &NoseView::scene},
                                           SceneCase{"DentalView", &DentalView::scene}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
