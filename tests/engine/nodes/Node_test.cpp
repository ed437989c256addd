/*
 * Pins down how engine nodes place, order, find and draw their children. The geometry cases build
 * small trees and compare corners or boxes with exact numbers, in a space where y grows upward and
 * rotation is clockwise. Ordering, lookup and removal go through the parent and need no frame. The
 * drawing case needs a running scene and one frame, since it reads the director's draw list.
 */
#include "support/EngineFixture.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"

using namespace engine;
using testing_support::approx;

namespace {

class NodeTest : public testing_support::EngineTest {};

// Puts the anchor at the centre, so the position given later is the middle of the box, and scaling
// and rotation act about that middle.
Node* box(float w, float h) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint({0.5f, 0.5f});
    return n;
}

struct BoxCase {
    const char* name;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class BoundingBoxTest : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxTest, IsTheAxisAlignedBoxUnderScaleAndRotation) {
    const BoxCase c = GetParam();
    Node* n = box(100, 50);
    n->setPosition(200, 300);
    n->setScaleX(c.scaleX);
    n->setScaleY(c.scaleY);
    n->setRotation(c.rotation);
    const Rect r = n->boundingBox();
    EXPECT_TRUE(approx(r.origin.x, c.expected.origin.x, 1e-3)) << c.name;
    EXPECT_TRUE(approx(r.origin.y, c.expected.origin.y, 1e-3)) << c.name;
    EXPECT_TRUE(approx(r.size.width, c.expected.size.width, 1e-3)) << c.name;
    EXPECT_TRUE(approx(r.size.height, c.expected.size.height, 1e-3)) << c.name;
}

// The centre stays at (200, 300) and the origin is the centre minus half the resulting size:
// scales 2 and 0.5 give 200 x 25, hence (200 - 100, 300 - 12.5). The quarter turn swaps width and
// height. Mirroring must still give a positive width.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxTest,
    ::testing::Values(BoxCase{"plain", 1, 1, 0, {{150, 275}, {100, 50}}},
                      BoxCase{"scaled per axis", 2, 0.5f, 0, {{100, 287.5f}, {200, 25}}},
                      BoxCase{"quarter turn", 1, 1, 90, {{175, 250}, {50, 100}}},
                      BoxCase{"mirrored by negative scale", -1, 1, 0, {{150, 275}, {100, 50}}}));

TEST_F(NodeTest, EdgesCountAsInside) {
    const Rect r{{0, 0}, {10, 10}};
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({0, 5}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    EXPECT_TRUE(r.intersectsRect({{10, 10}, {5, 5}}));
    EXPECT_FALSE(r.intersectsRect({{10.5f, 0}, {5, 5}}));
}

// The inclusive edges would accept (5, 5) as the origin of each of these boxes, so zero width or
// zero height needs its own rejection.
TEST_F(NodeTest, AnEmptyBoxContainsNoPoint) {
    for (const Rect& r : {Rect{{5, 5}, {0, 0}}, Rect{{5, 5}, {0, 10}}, Rect{{5, 5}, {10, 0}}})
        EXPECT_FALSE(r.containsPoint({5, 5})) << r.size.width << " x " << r.size.height;
}

TEST_F(NodeTest, RotationIsClockwise) {
    Node* parent = Node::create();
    parent->setRotation(90);
    // Clockwise by 90 degrees: the parent's +x axis points down the screen.
    const Vec2 p = parent->convertToWorldSpace({10, 0});
    EXPECT_TRUE(approx(p.x, 0.0, 1e-4));
    EXPECT_TRUE(approx(p.y, -10.0, 1e-4));
}

TEST_F(NodeTest, WorldTransformUnderNonUniformParentScaleWithRotatedChild) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScaleX(2);
    parent->setScaleY(0.5f);
    Node* child = box(20, 10);
    child->setPosition(10, 10);
    child->setRotation(90);
    parent->addChild(child);
    // The child's local (20, 10) corner: rotate about its centre, then the parent's stretch.
    const Vec2 corner = child->convertToWorldSpace({20, 10});
    // The corner is (10, 5) from the centre, which a clockwise quarter turn makes (5, -10); adding
    // the child's position gives (15, 0) in the parent. Scale (2, 0.5) and the parent's position
    // then lead to (130, 100).
    EXPECT_TRUE(approx(corner.x, 100 + 2 * (10 + 5), 1e-3));
    EXPECT_TRUE(approx(corner.y, 100 + 0.5 * (10 - 10), 1e-3));
    // Round trip through node space.
    const Vec2 back = child->convertToNodeSpace(corner);
    EXPECT_TRUE(approx(back.x, 20, 1e-3));
    EXPECT_TRUE(approx(back.y, 10, 1e-3));
    // Moving the parent updates the cached child transform.
    parent->setPosition(0, 0);
    // The conversions above have already used the transform with the parent at (100, 100); a stale
    // one would still answer 130.
    EXPECT_TRUE(approx(child->convertToWorldSpace({20, 10}).x, 30, 1e-3));
}

TEST_F(NodeTest, LayerIsPositionedByItsCornerAndScalesAboutItsAnchor) {
    // Unlike a plain node, the layer is not shifted by its anchor, which would put the right edge
    // at 512. The anchor is just the fixed point of the scale, hence 768 * 0.9 = 691.2.
    Layer* layer = Layer::create();
    layer->setAnchorPoint({0.5f, 0});
    layer->setScaleY(0.9f);
    // Bottom edge stays put, the top comes down to 0.9 of the height.
    EXPECT_TRUE(approx(layer->convertToWorldSpace({0, 0}).y, 0));
    EXPECT_TRUE(approx(layer->convertToWorldSpace({0, 768}).y, 691.2, 1e-3));
    EXPECT_TRUE(approx(layer->convertToWorldSpace({1024, 0}).x, 1024));
}

TEST_F(NodeTest, EqualZDrawsInOrderAddedAndReorderMovesBehindLaterSiblings) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    // The z value stays 1, yet the call counts as a new arrival, so a goes after c among equals.
    parent->reorderChild(a, 1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
}

TEST_F(NodeTest, LookupByTagAndRemoval) {
    Node* parent = Node::create();
    Node* a = Node::create();
    parent->addChild(a, 0, 201);
    EXPECT_EQ(parent->getChildByTag(201), a);
    EXPECT_EQ(parent->getChildByTag(202), nullptr);
    parent->removeChild(a);
    EXPECT_EQ(parent->getChildByTag(201), nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTest, NullChildIsIgnoredWithALogLine) {
    Node* parent = Node::create();
    parent->addChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("addChild"));
}

TEST_F(NodeTest, DrawListFollowsZOrderAndSkipsHiddenSubtrees) {
    Scene* scene = Scene::create();
    LayerColor* back = LayerColor::create({255, 0, 0, 255}, 10, 10);
    LayerColor* front = LayerColor::create({0, 0, 255, 128}, 10, 10);
    LayerColor* hidden = LayerColor::create({0, 255, 0, 255}, 10, 10);
    hidden->setVisible(false);
    // Added out of z order, so the expected order can come only from sorting, not from insertion.
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    scene->addChild(hidden, 3);
    director().runWithScene(scene);
    frames(1);
    const auto& items = director().drawList().items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].node, back);
    EXPECT_EQ(items[1].node, front);
    EXPECT_EQ(items[1].color.a, 128);
}

} // namespace

namespace {

TEST_F(NodeTest, NamesFindChildrenAndPaths) {
    Node* root = Node::create();
    Node* room = Node::create();
    room->setName("room");
    Node* other = Node::create();
    other->setName("other");
    Node* bed = Node::create();
    bed->setName("bed");
    Node* lamp = Node::create();
    lamp->setName("lamp");
    root->addChild(other);
    root->addChild(room);
    room->addChild(bed);
    other->addChild(lamp);

    EXPECT_EQ(root->childByName("room"), room);
    EXPECT_EQ(root->childByName("bed"), nullptr); // children only, not grandchildren
    EXPECT_EQ(root->findByPath("room/bed"), bed);
    EXPECT_EQ(root->findByPath("/room/bed"), bed);
    EXPECT_EQ(root->findByPath("*/bed"), bed); // the first wildcard branch has no bed
    EXPECT_EQ(root->findByPath("*/lamp"), lamp);
    EXPECT_EQ(root->findByPath("room/lamp"), nullptr);
    EXPECT_EQ(root->findByPath(""), nullptr);
    // Renaming after lookups have run must take effect at once: the old path stops matching and
    // the new one leads to the same node.
    bed->setName("cot");
    EXPECT_EQ(root->findByPath("room/bed"), nullptr);
    EXPECT_EQ(root->findByPath("room/cot"), bed);
}

} // namespace
