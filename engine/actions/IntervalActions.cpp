/*
 * Changes a node's position, scale, rotation or opacity over a fixed duration. Each action reads
 * its start value in startWithTarget and computes every later value from that start and the
 * progress t, so rounding errors do not add up from step to step. The value is set outright, so
 * changes made to the same property by other code in the meantime are overwritten.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {
namespace {
// Interpolates in double; t == 1 lands exactly on the end value.
float lerp(double from, float to, double t) {
    return t >= 1.0 ? to : static_cast<float>(from + (static_cast<double>(to) - from) * t);
}
} // namespace

MoveTo* MoveTo::create(float duration, Vec2 to) {
    return makeAutoreleased<MoveTo>(duration, to);
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_fromX = target->getPosition().x;
    m_fromY = target->getPosition().y;
}

void MoveTo::update(double t) {
    if (Node* n = target())
        n->setPosition(lerp(m_fromX, m_to.x, t), lerp(m_fromY, m_to.y, t));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_fromX = target->getScaleX();
    m_fromY = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (Node* n = target()) {
        n->setScaleX(lerp(m_fromX, m_toX, t));
        n->setScaleY(lerp(m_fromY, m_toY, t));
    }
}

RotateTo* RotateTo::create(float duration, float angle) {
    return makeAutoreleased<RotateTo>(duration, angle);
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Drops whole turns first. From 350 to 10 the difference is -340, corrected to 20, so the node
    // turns on to 370, the same direction as 10.
    m_from = std::fmod(static_cast<double>(target->getRotation()), 360.0);
    m_delta = static_cast<double>(m_to) - m_from;
    if (m_delta > 180.0)
        m_delta -= 360.0;
    if (m_delta < -180.0)
        m_delta += 360.0;
}

void RotateTo::update(double t) {
    if (Node* n = target())
        n->setRotation(static_cast<float>(m_from + m_delta * t));
}

RotateBy* RotateBy::create(float duration, float delta) {
    return makeAutoreleased<RotateBy>(duration, delta);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_from = target->getRotation();
}

void RotateBy::update(double t) {
    if (Node* n = target())
        n->setRotation(static_cast<float>(m_from + static_cast<double>(m_delta) * t));
}

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    return makeAutoreleased<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(double t) {
    if (Node* n = target()) {
        // Rounded, because a plain cast would cut the fraction off: fading from 255 to 0, t = 0.5
        // gives 127.5 and so 128.
        const double v = t >= 1.0 ? m_to : m_from + (m_to - m_from) * t;
        n->setOpacity(static_cast<unsigned char>(std::lround(v)));
    }
}

DelayTime* DelayTime::create(float duration) {
    return makeAutoreleased<DelayTime>(duration);
}

} // namespace engine
