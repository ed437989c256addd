/*
 * Builds the full-screen nodes: layers that take input, layers filled with one colour, and scenes.
 * A layer keeps what input it wants in two flags, and one function turns those flags plus the
 * running state into registrations with the runtime's touch dispatcher. The setters, entering and
 * leaving all go through it, and the destructor drops both registrations.
 */
#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

Layer::Layer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(runtime().director().getWinSize());
}

Layer::~Layer() {
    runtime().touchDispatcher().removeStandard(this);
    runtime().touchDispatcher().removeBackKey(this);
}

void Layer::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    updateRegistration();
}

void Layer::setBackKeyEnabled(bool enabled) {
    m_backKeyEnabled = enabled;
    updateRegistration();
}

// Works from the current state, so callers may come in any order: setTouchEnabled(true) before the
// layer runs only stores the flag, and onEnter() then registers it.
void Layer::updateRegistration() {
    TouchDispatcher& d = runtime().touchDispatcher();
    if (isRunning() && m_touchEnabled)
        d.addStandard(this);
    else
        d.removeStandard(this);
    if (isRunning() && m_backKeyEnabled)
        d.addBackKey(this);
    else
        d.removeBackKey(this);
}

void Layer::onEnter() {
    Node::onEnter();
    updateRegistration();
}

void Layer::onExit() {
    // The base clears the running flag, so it must go first; otherwise the update below would add
    // the layer again.
    Node::onExit();
    updateRegistration();
}

LayerColor* LayerColor::create(Color4B color) {
    const Size win = Runtime::current().director().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    LayerColor* layer = makeAutoreleased<LayerColor>();
    layer->m_color = {color.r, color.g, color.b};
    // Alpha is kept as the node's opacity, so a later setColor() leaves it unchanged.
    layer->setOpacity(color.a);
    layer->setContentSize({width, height});
    return layer;
}

void LayerColor::draw(DrawList& list) {
    if (getOpacity() == 0)
        return;
    DrawItem& item = list.add();
    item.kind = DrawItem::Kind::Solid;
    emitQuad(*this, item);
    item.color = {m_color.r, m_color.g, m_color.b, getOpacity()};
}

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(runtime().director().getWinSize());
}

} // namespace engine
