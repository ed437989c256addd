/*
 * Moves a bag and its tool buttons between their places and x -300, with design points scaled on
 * the way. The moves share one helper, so a new slide replaces the one before it.
 */
#include "ToolBag.h"

#include "Parking.h"

#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
constexpr float kOutX = -300;
constexpr float kSlideSeconds = 1.0f;
} // namespace

ToolBag::ToolBag(Sprite* bag, Vec2 place, float sx, float sy)
    : m_bag(bag), m_place(place), m_sx(sx), m_sy(sy) {}

void ToolBag::slide(Sprite* node, float x, float y) const {
    // Without this, an earlier slide would go on pulling the node towards its old target.
    node->stopAllActions();
    node->runAction(MoveTo::create(kSlideSeconds, at(x, y)));
}

void ToolBag::bringIn(Sprite* tool, Vec2 toolPlace) const {
    if (isParked(*m_bag))
        m_bag->setPosition(at(kOutX, m_place.y));
    slide(m_bag, m_place.x, m_place.y);
    tool->stopAllActions();
    tool->setPosition(at(kOutX, toolPlace.y));
    slide(tool, toolPlace.x, toolPlace.y);
}

void ToolBag::take(Sprite* button) const {
    park(button);
    slideOut();
}

void ToolBag::slideOut() const {
    slide(m_bag, kOutX, m_place.y);
}

void ToolBag::slideOutWith(Sprite* tool, Vec2 toolPlace) const {
    slideOut();
    slide(tool, kOutX, toolPlace.y);
}
