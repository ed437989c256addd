/*
 * Checks which nodes survive culling when the director builds a frame's draw list. Tests add tiles
 * or a covering layer to one running scene, and drawn() renders a frame and looks the node up by
 * address in the fresh list. Tiles are dropped for lying off the surface or beneath an opaque
 * cover. A cover counts only while visible, opaque and spread over the whole surface.
 */
#include "support/EngineFixture.h"
#include "support/TestImages.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/textures/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

using namespace engine;

// What the frame's draw list keeps of a scene (design surface 1024 x 768).
class DrawListCulling : public testing_support::EngineTest {
protected:
    DrawListCulling() {
        images.png("tile.png", 100, 100);
        rt().resources().addSearchPath(images.dir());
        scene = Scene::create();
        director().runWithScene(scene);
    }
    // Renders a frame first, so changes made since the last call are reflected; the list itself is
    // not searched for duplicates.
    bool drawn(const Node* node) {
        frames(1);
        const auto& items = director().drawList().items();
        return std::any_of(items.begin(), items.end(),
                           [&](const DrawItem& item) { return item.node == node; });
    }
    Sprite* tile(float x, float y) {
        Sprite* s = Sprite::create("tile.png");
        s->setPosition(x, y);
        scene->addChild(s);
        return s;
    }

    testing_support::TempImages images;
    Scene* scene = nullptr;
};

TEST_F(DrawListCulling, LeavesOutItemsWhollyOffTheSurface) {
    // Positions are tile centres, so half of 100 counts on each side: x = -51 ends at -1 and is
    // out, while x = -20 reaches 30 and stays.
    const struct {
        const char* what;
        float x, y;
        bool drawn;
    } cases[] = {
        {"parked far away", 10000, 10000, false},
        {"left of the surface", -51, 300, false},
        {"below it", 300, -60, false},
        {"above it", 300, 830, false},
        {"right of it", 1080, 300, false},
        {"half over the left edge", -20, 300, true},
        {"over the top-right corner", 1050, 790, true},
        {"in the middle", 512, 384, true},
    };
    for (const auto& c : cases) {
        Sprite* s = tile(c.x, c.y);
        EXPECT_EQ(drawn(s), c.drawn) << c.what;
        s->removeFromParent();
    }
    // A turned tile whose box reaches onto the surface is kept.
    Sprite* turned = tile(-60, 300);
    // Unturned, the right edge would be at -10. At 45 degrees the half diagonal of about 70.7
    // reaches x = 10.7.
    turned->setRotation(45);
    EXPECT_TRUE(drawn(turned));
}

TEST_F(DrawListCulling, SkipsWhatLiesBelowTheTopmostOpaqueCover) {
    Sprite* below = tile(512, 384);
    LayerColor* cover = LayerColor::create({10, 20, 30, 255});
    scene->addChild(cover);
    const RefPtr<Sprite> above(tile(512, 384)); // kept while it is moved to the top
    EXPECT_FALSE(drawn(below));
    EXPECT_TRUE(drawn(cover));
    EXPECT_TRUE(drawn(above.get()));

    const struct {
        const char* what;
        void (*change)(LayerColor&);
        bool hides;
    } cases[] = {
        {"opaque over the whole surface", [](LayerColor&) {}, true},
        {"translucent", [](LayerColor& l) { l.setOpacity(254); }, false},
        {"a pixel short of the right edge",
         [](LayerColor& l) {
             // Leaves one uncovered column, through which the tile below could show.
             l.setContentSize({1023, 768});
         },
         false},
        {"turned and large enough to cover",
         [](LayerColor& l) {
             // The surface's corners lie 640 from its centre and the layer's sides 1000, so it
             // covers at whatever angle it is turned.
             l.setContentSize({2000, 2000});
             l.setAnchorPoint({0.5f, 0.5f});
             l.ignoreAnchorPointForPosition(false);
             l.setPosition(512, 384);
             l.setRotation(30);
         },
         true},
        {"turned, a corner of the surface left", [](LayerColor& l) { l.setRotation(10); }, false},
        {"hidden", [](LayerColor& l) { l.setVisible(false); }, false},
        {"scaled without bound",
         [](LayerColor& l) { l.setScale(std::numeric_limits<float>::infinity()); }, false},
    };
    for (const auto& c : cases) {
        cover->removeFromParent();
        cover = LayerColor::create({10, 20, 30, 255});
        scene->addChild(cover);
        // The new cover was just added on top, so this tile must be added again to lie above it.
        above->removeFromParent();
        scene->addChild(above.get());
        c.change(*cover);
        EXPECT_EQ(!drawn(below), c.hides) << c.what;
        EXPECT_TRUE(drawn(above.get())) << c.what;
    }
}

TEST_F(DrawListCulling, AnImageCoversOnlyOnceItsPixelsAreKnownOpaque) {
    Sprite* below = tile(512, 384);
    Sprite* cover = tile(512, 384);
    // 100 x 12 gives 1200 a side, spanning x from -88 to 1112 and y from -216 to 984, beyond the
    // surface on each side.
    cover->setScale(12);
    EXPECT_TRUE(drawn(below)) << "opacity not known before the pixels are decoded";
    cover->getTexture()->noteDecodedOpacity(false);
    EXPECT_TRUE(drawn(below)) << "translucent pixels";
    cover->getTexture()->noteDecodedOpacity(true);
    EXPECT_FALSE(drawn(below));
    // The texture is still marked opaque here, so the node's opacity alone makes the difference.
    cover->setOpacity(200);
    EXPECT_TRUE(drawn(below)) << "the node's own opacity";
}

} // namespace
