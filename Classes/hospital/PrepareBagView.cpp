/*
 * Runs a drag puzzle whose progress lives in toolPacked. A touch selects an unpacked tool, moves
 * carry it until the finger enters its zone, and an early release sends it back to its start. A
 * separate poll notices the full bag, closes it and schedules the exit.
 */
#include "PrepareBagView.h"

#include "demoClass.h"

#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

using namespace engine;

bool PrepareBagView::init() {
    setBackKeyEnabled(true);
    demoClass::AISPromotion_HideMoreButton();
    setTouchEnabled(true);
    readWindowSize();
    background = addSprite("welcome_bagview_bg.png", 512, 384);
    openBag = addSprite("welcome_bag_open.png", 402, 444);
    openBag->setName("openBag");
    nextTag = kFirstTag;
    for (int t = 0; t < kTools; ++t) {
        const ToolRow& row = kToolRows[t];
        Sprite* sprite = addSprite(row.image, row.start.x, row.start.y);
        // Tags follow table order, so tag minus kFirstTag indexes tools, toolPacked and kToolRows
        // alike: tag 103 is row 2.
        sprite->setTag(nextTag++);
        sprite->setName("tool" + std::to_string(sprite->getTag()));
        tools[static_cast<std::size_t>(t)] = sprite;
    }
    schedule(&PrepareBagView::checkForBag, 2.0f);
    sendScreenView("Prepare_Bag_View");
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    startBannerShrink();
    return true;
}

void PrepareBagView::touchBegan(Vec2 t) {
    // Later tags win where tools overlap.
    for (int i = 0; i < kTools; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (tools[k]->boundingBox().containsPoint(t) && toolPacked[k] == 0)
            selectedTool = kFirstTag + i;
    }
}

void PrepareBagView::touchMoved(Vec2 t) {
    if (selectedTool == 0)
        return;
    const auto k = static_cast<std::size_t>(selectedTool - kFirstTag);
    const ToolRow& row = kToolRows[k];
    tools[k]->setPosition(t);
    // Zones are stored in design units, so the size needs sx and sy just as the corner needs at().
    const Rect zoneHere{at(row.zone.minX(), row.zone.minY()),
                        {row.zone.size.width * sx, row.zone.size.height * sy}};
    if (!zoneHere.containsPoint(t)) // the finger's point decides, not the tool's box
        return;
    lastPackingParticle = addParticles("swim_Particle.plist", row.place.x, row.place.y, 10);
    tools[k]->setPosition(at(row.place.x, row.place.y));
    toolPacked[k] = 1;
    // Dropping the selection ends the drag while the finger is still down, so touchEnded does not
    // send the packed tool back to its start.
    selectedTool = 0;
}

void PrepareBagView::touchEnded(Vec2) {
    if (selectedTool == 0)
        return;
    const auto k = static_cast<std::size_t>(selectedTool - kFirstTag);
    tools[k]->setPosition(at(kToolRows[k].start.x, kToolRows[k].start.y));
    selectedTool = 0;
}

void PrepareBagView::checkForBag() {
    if (!std::all_of(toolPacked.begin(), toolPacked.end(), [](int packed) { return packed == 1; }))
        return;
    finalParticle = addParticles("Stomuch_Level_Complete.plist", 544, 384, 40);
    openBag->setImage("welcome_bag_close.png");
    for (Sprite* t : tools)
        t->setPosition(10000, 10000);
    // The poll would otherwise pass its test again two seconds later, before BagComplete is due,
    // and repeat the closing effects.
    unschedule(&PrepareBagView::checkForBag);
    scheduleOnce(&PrepareBagView::BagComplete, 4.0f);
}

void PrepareBagView::BagComplete() {
    Director::getInstance()->popScene();
}
