/*
 * Shows three help pages, one at a time, and reacts to touches on plain sprites by testing their
 * boxes. touchBegan() changes page, then nextPrevAction() applies that page's row: picture and
 * arrow opacities. A dimmed arrow still takes touches; the limits in touchBegan() hold the page
 * within 1 to 3.
 */
#include "HelpScreen.h"

#include "Navigation.h"
#include "demoClass.h"

#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
struct PageRow {
    const char* image;
    unsigned char nextOpacity;
    unsigned char prevOpacity;
};
// The first and last pages dim the arrow that leads nowhere.
constexpr PageRow kPages[] = {
    {"help_main_1.png", 255, 155},
    {"help_main_2.png", 255, 255},
    {"help_main_3.png", 155, 255},
};
} // namespace

bool HelpScreen::init() {
    setBackKeyEnabled(true);
    demoClass::AISPromotion_HideMoreButton();
    setTouchEnabled(true);
    readWindowSize();
    pageSprite = addSprite("help_main_1.png", 512, 384);
    pageSprite->setName("page");
    pageSprite->setPosition(winSize.width / 2, winSize.height / 2);
    nextArrow = addSprite("help_next.png", 975, 300);
    nextArrow->setName("next");
    prevArrow = addSprite("help_prev.png", 50, 300);
    prevArrow->setName("prev");
    closeButton = addSprite("help_close.png", 960, 600);
    closeButton->setName("close");
    page = 1;
    // Run once here so that the previous arrow starts dimmed, at 155 for page 1.
    nextPrevAction();
    sendScreenView("HelpScreen");
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    startBannerShrink();
    return true;
}

void HelpScreen::nextPrevAction() {
    if (page < 1 || page > kPages)
        return;
    // Pages count from 1 and rows from 0. The leading :: selects the table above, not the kPages
    // that page is compared with.
    const PageRow& row = ::kPages[page - 1];
    nextArrow->setOpacity(row.nextOpacity);
    prevArrow->setOpacity(row.prevOpacity);
    pageSprite->setImage(row.image);
}

void HelpScreen::touchBegan(Vec2 p) {
    // Every test is made, even after a hit.
    if (nextArrow->boundingBox().containsPoint(p)) {
        // Page 2 goes to 3, and 3 stays at 3.
        page = page > 2 ? 3 : page + 1;
        nextPrevAction();
    }
    if (prevArrow->boundingBox().containsPoint(p)) {
        page = page <= 1 ? 1 : page - 1;
        nextPrevAction();
    }
    if (closeButton->boundingBox().containsPoint(p))
        leaveForNewMainMenu();
}

void HelpScreen::onBackKey() {
    leaveForNewMainMenu();
}
