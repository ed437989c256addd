/*
 * Sends touches and back keys through the director and compares a list of recorded events with the
 * expected one. The layer, the menu items and the special handlers append to that one list, so a
 * single comparison shows who was reached, in what order and, for layers, at which design
 * coordinates. Menus are asked before layers and may claim a touch; whether they also swallow it
 * decides if the layers see it. Layers receive input only while their scene is the running one,
 * which is why the fixture steps a frame before each test.
 */
#include "support/EngineFixture.h"
#include "support/TestImages.h"

#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using testing_support::approx;

namespace {

// Records every touch phase it sees, as "began x,y" lines.
class ProbeLayer : public Layer {
public:
    // Has to be set before any input arrives, because the recording methods use it without a
    // check.
    std::vector<std::string>* events = nullptr;
    std::string name;
    void record(const char* what, const std::vector<Touch*>& touches) {
        // Only the first touch of the list is recorded, so the list must not be empty. Rounding
        // absorbs small errors from the conversion between pixels and design units.
        const Vec2 p = touches.front()->getLocation();
        events->push_back(name + " " + what + " " +
                          std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                          std::to_string(static_cast<int>(std::lround(p.y))));
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { record("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { record("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { record("ended", t); }
    void onBackKey() override { events->push_back(name + " back"); }
};

// A menu that claims without swallowing, at priority 0.
class SharingMenu : public Menu {
protected:
    // The final false lets a claimed touch travel on to the layers; an ordinary menu keeps it to
    // itself.
    void registerWithTouchDispatcher() override {
        runtime().touchDispatcher().addTargeted(this, this, 0, false);
    }
};

class TouchTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        images.png("button.png", 100, 50);
        rt().resources().addSearchPath(images.dir());
        scene = Scene::create();
        layer = makeAutoreleased<ProbeLayer>();
        layer->events = &events;
        layer->name = "layer";
        layer->setTouchEnabled(true);
        layer->setBackKeyEnabled(true);
        scene->addChild(layer);
        director().runWithScene(scene);
        frames(1);
    }
    // Expects a menu without items, since the item is added here. The same helper therefore serves
    // ordinary menus and SharingMenu.
    MenuItemSprite* addMenu(Menu* menu, Vec2 at, const std::string& name) {
        // The callback takes its own copy of name because the parameter is a reference and the
        // callback runs long after this method has returned.
        MenuItemSprite* item = MenuItemSprite::create(
            "button.png", "button.png", [this, name](Node*) { events.push_back(name + " fired"); });
        menu->initWithArray({item});
        menu->setPosition(at);
        layer->addChild(menu);
        return item;
    }
    testing_support::TempImages images;
    std::vector<std::string> events;
    Scene* scene = nullptr;
    ProbeLayer* layer = nullptr;
};

TEST_F(TouchTest, TouchLocationsAreConvertedFromPixelsOnAStretchedSurface) {
    rt().sharedView().setFrameSize(1280, 800);
    // Pixel (640, 0) is the top middle of the screen: design (512, 768).
    director().touches(engine::TouchPhase::Began, {0}, {{640, 0}});
    // The bottom right pixel becomes (1024, 0): x is divided by 1.25, and y is turned over because
    // design coordinates grow upwards.
    director().touches(engine::TouchPhase::Ended, {0}, {{1280, 800}});
    EXPECT_EQ(events, (std::vector<std::string>{"layer began 512,768", "layer ended 1024,0"}));
}

TEST_F(TouchTest, MenuItemFiresBeforeTheLayersSeeTheEndAndOrdinaryMenusSwallow) {
    addMenu(Menu::createWithArray({}), {200, 200}, "ordinary");
    tap(200, 200);
    // This tap misses the item and reaches the layer, which shows that only the swallowing kept
    // the first tap away from it.
    tap(600, 600);
    EXPECT_EQ(events, (std::vector<std::string>{"ordinary fired", "layer began 600,600",
                                                "layer ended 600,600"}));
}

TEST_F(TouchTest, SharingMenuClaimsButTheLayerStillGetsTheTouch) {
    addMenu(makeAutoreleased<SharingMenu>(), {200, 200}, "panel");
    tap(200, 200);
    // The item fires when the touch ends, so the layer's began line comes first; for the end
    // itself, the menu is served before the layer.
    EXPECT_EQ(events, (std::vector<std::string>{"layer began 200,200", "panel fired",
                                                "layer ended 200,200"}));
}

TEST_F(TouchTest, TouchThatBeginsOnAnItemAndEndsElsewhereFiresNothing) {
    addMenu(Menu::createWithArray({}), {200, 200}, "ordinary");
    touchDown(200, 200);
    touchMove(500, 500);
    touchUp(500, 500);
    // The layer stays silent too: the menu claimed the touch at its start and keeps the move and
    // the end, even far away from the item.
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchTest, MenuDoesNotClaimWhileAnAncestorIsHiddenOrTheItemIsDisabled) {
    // The extra node between layer and menu allows an ancestor to be hidden while the menu itself
    // stays visible.
    Node* holder = Node::create();
    layer->addChild(holder);
    Menu* menu = Menu::createWithArray({});
    MenuItemSprite* item = MenuItemSprite::create("button.png", "button.png",
                                                  [this](Node*) { events.push_back("fired"); });
    menu->initWithArray({item});
    menu->setPosition(200, 200);
    holder->addChild(menu);
    holder->setVisible(false);
    tap(200, 200);
    holder->setVisible(true);
    item->setEnabled(false);
    tap(200, 200);
    EXPECT_EQ(std::count(events.begin(), events.end(), "fired"), 0);
    // Both taps reach the layer. An ordinary menu that had claimed one of them would have
    // swallowed it.
    EXPECT_EQ(std::count(events.begin(), events.end(), "layer began 200,200"), 2);
}

TEST_F(TouchTest, OneAtATimeHandlersGoByPriorityThenRegistration) {
    struct Order : Menu {
        std::vector<std::string>* log = nullptr;
        std::string name;
        int priority = 0;
        void registerWithTouchDispatcher() override {
            runtime().touchDispatcher().addTargeted(this, this, priority, false);
        }
        // Returning false claims nothing, so the next handler is asked as well and each of them
        // leaves its name.
        bool onTouchBegan(Touch&) override {
            log->push_back(name);
            return false;
        }
    };
    // Added in the order b, a, c. The lowest number goes first, so a with -5 leads, and b comes
    // before c because it registered earlier at the same priority of 5.
    for (auto [name, priority] : {std::pair{"b", 5}, std::pair{"a", -5}, std::pair{"c", 5}}) {
        auto* m = makeAutoreleased<Order>();
        m->log = &events;
        m->name = name;
        m->priority = priority;
        layer->addChild(m);
    }
    touchDown(1, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "layer began 1,1"}));
}

TEST_F(TouchTest, HandlersRemovedDuringDispatchAreSafe) {
    struct Remover : ProbeLayer {
        Node* victim = nullptr;
        void onTouchesBegan(const std::vector<Touch*>& t) override {
            ProbeLayer::onTouchesBegan(t);
            // The victim is taken out while the same touch is still being handed round and its own
            // turn has not come.
            if (victim)
                victim->removeFromParent();
            victim = nullptr;
        }
    };
    auto* remover = makeAutoreleased<Remover>();
    remover->events = &events;
    remover->name = "remover";
    remover->setTouchEnabled(true);
    scene->addChild(remover);
    // Holds the layer between its removal and the second addChild, when the scene no longer keeps
    // it alive.
    const RefPtr<Layer> keep(layer);
    layer->removeFromParent(false);
    scene->addChild(layer); // re-registered after the remover now
    remover->victim = layer;
    touchDown(5, 5);
    touchUp(5, 5);
    // The layer gets neither the began that was under way when it was removed nor the later end.
    EXPECT_EQ(events, (std::vector<std::string>{"remover began 5,5", "remover ended 5,5"}));
}

TEST_F(TouchTest, BackKeyReachesOnlyTheRunningScenesLayersThatEnabledIt) {
    director().backKey();
    director().pushScene(Scene::create());
    frames(1);
    // The covered layer still has its back key enabled, but the running scene is empty, so this
    // second key adds nothing to the list.
    director().backKey();
    EXPECT_EQ(events, (std::vector<std::string>{"layer back"}));
}

TEST_F(TouchTest, CoveredSceneGetsNoTouches) {
    director().pushScene(Scene::create());
    frames(1);
    tap(10, 10);
    EXPECT_TRUE(events.empty());
}

} // namespace
