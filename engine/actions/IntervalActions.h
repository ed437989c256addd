#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

namespace engine {

// Moves the target's position to `to` (design points) in `duration` seconds.
class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, Vec2 to);
    void startWithTarget(Node* target) override;

    MoveTo(float duration, Vec2 to) : IntervalAction(duration), m_to(to) {}

protected:
    void update(double t) override;

private:
    Vec2 m_to;
    double m_fromX = 0, m_fromY = 0;
};

// Scales the target to (scaleX, scaleY).
class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), m_toX(sx), m_toY(sy) {}

protected:
    void update(double t) override;

private:
    float m_toX, m_toY;
    double m_fromX = 1, m_fromY = 1;
};

// Turns the target to `angle` degrees (clockwise positive) the short way round.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float angle);
    void startWithTarget(Node* target) override;

    RotateTo(float duration, float angle) : IntervalAction(duration), m_to(angle) {}

protected:
    void update(double t) override;

private:
    float m_to;
    double m_from = 0, m_delta = 0;
};

// Turns the target by `delta` degrees (clockwise positive).
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float delta);
    void startWithTarget(Node* target) override;

    RotateBy(float duration, float delta) : IntervalAction(duration), m_delta(delta) {}

protected:
    void update(double t) override;

private:
    float m_delta;
    double m_from = 0;
};

// Fades the target's opacity (0-255) to `opacity`; FadeOut fades to 0.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, unsigned char opacity);
    void startWithTarget(Node* target) override;

    FadeTo(float duration, unsigned char opacity) : IntervalAction(duration), m_to(opacity) {}

protected:
    void update(double t) override;

private:
    unsigned char m_to;
    double m_from = 0;
};

struct FadeOut {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 0); }
};

// Waits `duration` seconds.
class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);

    explicit DelayTime(float duration) : IntervalAction(duration) {}

protected:
    void update(double) override {}
};

} // namespace engine
