/*
 * Implements the scene graph: a tree of retained children with cached transforms, lifecycle calls
 * and drawing in z order. Setters only store a value and mark transforms dirty; matrices are
 * rebuilt when next read, parents before children. Adding or reordering children likewise only
 * marks the list, which is sorted when it is next read in order or drawn. Entering and leaving a
 * running scene passes down the tree, resuming or pausing each node's actions and timers, which
 * are kept by the runtime's action manager and scheduler under the node's address.
 */
#include "engine/nodes/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
std::uint64_t nextArrival() {
    // Only orders siblings; shared by every runtime of the process.
    static std::uint64_t counter = 0;
    return ++counter;
}
} // namespace

Node* Node::create() {
    return makeAutoreleased<Node>();
}

// Binds the node for life to the runtime that is current now; later calls use the stored pointer,
// whatever is current then.
Node::Node() : m_runtime(&Runtime::current()) {}

Node::~Node() {
    m_runtime->actionManager().removeAllActionsFromTarget(this);
    // Timer callbacks made by bindTimer() hold a plain pointer to this node and do not retain it,
    // so none may outlive it.
    m_runtime->scheduler().unscheduleAll(this);
    for (Node* child : m_children) {
        // A child retained elsewhere survives the release, so it must not keep a pointer to this
        // parent.
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::setPosition(Vec2 position) {
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    m_anchor = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const noexcept {
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    m_contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degreesClockwise) {
    m_rotation = degreesClockwise;
    markTransformDirty();
}

void Node::markTransformDirty() {
    // A local change alters this node's matrix but only the world matrices of its descendants, so
    // only the world flag travels down.
    m_localDirty = true;
    markWorldDirty();
}

void Node::markWorldDirty() {
    // A clean descendant implies clean ancestors, so a dirty node's subtree is already dirty.
    if (m_worldDirty)
        return;
    m_worldDirty = true;
    for (Node* c : m_children)
        c->markWorldDirty();
}

// ---------------------------------------------------------------------------------------------
void Node::addChild(Node* child) {
    addChild(child, child ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        logLine("addChild: the child is null (a failed create()?); nothing added");
        return;
    }
    if (child->m_parent) {
        logLine("addChild: the child already has a parent; remove it first");
        return;
    }
    child->retain();
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    // A fresh arrival number draws the child after the siblings already at this z.
    child->m_arrival = nextArrival();
    child->m_worldDirty = false; // force the subtree walk below
    child->markWorldDirty();
    m_children.push_back(child);
    m_childrenDirty = true;
    // Comes last because onEnter() is overridable and may use the parent, the tag or the
    // transforms, which are all set by now.
    if (m_running)
        child->onEnter();
}

void Node::detachChild(std::size_t index, bool doCleanup) {
    Node* child = m_children[index];
    // The child leaves and is cleaned up while still attached, so its onExit() can reach its
    // parent. The release comes last, as it may destroy the child.
    if (m_running)
        child->onExit();
    if (doCleanup)
        child->cleanup();
    child->m_parent = nullptr;
    // Without a parent the child's world matrix becomes its local one. Clearing the flag first
    // keeps markWorldDirty() from returning early.
    child->m_worldDirty = false;
    child->markWorldDirty();
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->release();
}

void Node::removeChild(Node* child, bool doCleanup) {
    // A node that is not a direct child, or null, is not found and nothing happens.
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end())
        detachChild(static_cast<std::size_t>(it - m_children.begin()), doCleanup);
}

void Node::removeFromParent(bool doCleanup) {
    if (m_parent)
        m_parent->removeChild(this, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    // Takes children from the back, so erasing shifts no other element.
    while (!m_children.empty())
        detachChild(m_children.size() - 1, doCleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this)
        return;
    child->m_zOrder = zOrder;
    // Moves the child behind its equals in the order even if z is unchanged: with siblings A
    // (arrival 1) and B (arrival 2) at z 0, reordering A to 0 gives it a higher number than B, so
    // A now draws over B.
    child->m_arrival = nextArrival();
    m_childrenDirty = true;
}

Node* Node::getChildByTag(int tag) const {
    // Searches the list as it stands, without the sort that childByName() causes, so a pending
    // sort can affect which of several equal tags is found.
    for (Node* c : m_children)
        if (c->m_tag == tag)
            return c;
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    for (Node* c : getChildren())
        if (c->m_name == name)
            return c;
    return nullptr;
}

Node* Node::findByPath(std::string_view path) const {
    // Runs at each level of the recursion, so "a//b" finds the same node as "a/b".
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty())
        return nullptr;
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (Node* c : getChildren()) {
        if (step != "*" && c->m_name != step)
            continue;
        if (rest.empty())
            return c;
        // A match that leads nowhere does not end the search: for "waiting/door" with two children
        // named "waiting", the second is tried if the first has no "door".
        if (Node* found = c->findByPath(rest))
            return found;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return m_children;
}

void Node::sortChildren() const {
    if (!m_childrenDirty)
        return;
    // The arrival number is compared too because reorderChild() changes it without moving the
    // child in the vector; a stable sort by z alone would keep the old place.
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_arrival < b->m_arrival;
    });
    m_childrenDirty = false;
}

// ---------------------------------------------------------------------------------------------
const AffineTransform& Node::nodeToParentTransform() const {
    if (m_localDirty) {
        const double radians = static_cast<double>(m_rotation) * std::numbers::pi / 180.0;
        const auto c = static_cast<float>(std::cos(radians));
        const auto s = static_cast<float>(std::sin(radians));
        const Vec2 ap = getAnchorPointInPoints();
        float x = m_position.x, y = m_position.y;
        // Cancels the anchor shift made below. With size 100 x 50, anchor (0.5, 0.5), position
        // (200, 100) and no scale or rotation, the corner lands at (150, 75); with the flag set, x
        // and y become 250 and 125 and the corner lands at (200, 100).
        if (m_ignoreAnchor) {
            x += ap.x;
            y += ap.y;
        }
        // translate(position) * rotate(clockwise) * scale * translate(-anchor)
        const float a = c * m_scaleX, b = -s * m_scaleX, cc = s * m_scaleY, d = c * m_scaleY;
        // At 90 degrees and scale 1, a is about 0 and b is -1, so a point to the right of the
        // anchor turns to below it: clockwise with y upwards.
        m_local = {a, b, cc, d, x - a * ap.x - cc * ap.y, y - b * ap.x - d * ap.y};
        m_localDirty = false;
    }
    return m_local;
}

const AffineTransform& Node::nodeToWorldTransform() const {
    if (m_worldDirty) {
        // The local matrix acts first, then the parent's. The recursion cleans every ancestor
        // before this node, which keeps the rule that markWorldDirty() relies on to stop early.
        m_world = m_parent ? m_parent->nodeToWorldTransform() * nodeToParentTransform()
                           : nodeToParentTransform();
        m_worldDirty = false;
    }
    return m_world;
}

AffineTransform Node::worldToNodeTransform() const {
    // The inverse is not cached, so each conversion into node space computes it again.
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({{0, 0}, m_contentSize});
}

// ---------------------------------------------------------------------------------------------
void Node::onEnter() {
    // Set before the children are walked, so a child added by one of their onEnter() calls is
    // entered by addChild(); the snapshot does not hold it.
    m_running = true;
    m_runtime->scheduler().resumeTarget(this);
    m_runtime->actionManager().resumeTarget(this);
    // Children may be added or removed by an onEnter: walk a snapshot, each one retained.
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    // Skips a child that was removed meanwhile, and one already entered by being removed and added
    // again.
    for (const RefPtr<Node>& c : children)
        if (c->m_parent == this && !c->m_running)
            c->onEnter();
}

void Node::onExit() {
    m_running = false;
    m_runtime->scheduler().pauseTarget(this);
    m_runtime->actionManager().pauseTarget(this);
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (const RefPtr<Node>& c : children)
        if (c->m_parent == this && c->m_running)
            c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (Node* c : m_children)
        c->cleanup();
}

// ---------------------------------------------------------------------------------------------
Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    // On a node that is not running the action is added paused; onEnter() resumes it.
    m_runtime->actionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    m_runtime->actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // Passes only the action and not this node, unlike the calls that go by tag.
    m_runtime->actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    m_runtime->actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return m_runtime->actionManager().getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const {
    return m_runtime->actionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleKey(const TimerKey& key, Scheduler::Callback callback, float interval,
                       unsigned repeat, float delay) {
    // As with actions, a timer set before the node runs starts paused and waits for onEnter().
    m_runtime->scheduler().schedule(this, key, std::move(callback), interval, repeat, delay,
                                    !m_running);
}

void Node::unscheduleKey(const TimerKey& key) {
    m_runtime->scheduler().unschedule(this, key);
}

bool Node::isScheduledKey(const TimerKey& key) const {
    return m_runtime->scheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    m_runtime->scheduler().unscheduleAll(this);
}

// ---------------------------------------------------------------------------------------------
void Node::visit(DrawList& list) {
    // Hides the whole subtree, since the children are visited only from here.
    if (!m_visible)
        return;
    // The split below needs sorted children: with z values -1, 0 and 2, the first is drawn behind
    // this node's own content and the other two over it.
    sortChildren();
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i)
        m_children[i]->visit(list);
    draw(list);
    for (; i < m_children.size(); ++i)
        m_children[i]->visit(list);
}

void Node::draw(DrawList&) {}

} // namespace engine
