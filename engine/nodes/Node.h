#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/scheduler/Scheduler.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class DrawList;
class Runtime;

// A node of the scene graph. Properties are 32-bit floats in the parent's space: position in
// design points, rotation in degrees clockwise, scale per axis, opacity 0-255. Children are
// drawn by z (higher in front), equal z in the order they were added. The node retains its
// children; removing a child cleans it up (its actions and timers go) unless asked otherwise.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    [[nodiscard]] virtual const char* typeName() const { return "Node"; }

    // --- transform --------------------------------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, m_position.y}); }
    void setPositionY(float y) { setPosition({m_position.x, y}); }
    [[nodiscard]] Vec2 getPosition() const noexcept { return m_position; }

    // Fraction of the content size that sits at the position; (0.5, 0.5) is the centre.
    void setAnchorPoint(Vec2 anchor);
    [[nodiscard]] Vec2 getAnchorPoint() const noexcept { return m_anchor; }
    [[nodiscard]] Vec2 getAnchorPointInPoints() const noexcept;
    // When set (layers, scenes, menus) the position is the lower-left corner and the anchor
    // is only the pivot of scale and rotation.
    void ignoreAnchorPointForPosition(bool ignore);
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const noexcept { return m_ignoreAnchor; }

    virtual void setContentSize(Size size);
    [[nodiscard]] Size getContentSize() const noexcept { return m_contentSize; }

    void setScale(float scale);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    [[nodiscard]] float getScaleX() const noexcept { return m_scaleX; }
    [[nodiscard]] float getScaleY() const noexcept { return m_scaleY; }
    // The horizontal scale (the two are equal for a uniform scale).
    [[nodiscard]] float getScale() const noexcept { return m_scaleX; }

    void setRotation(float degreesClockwise);
    [[nodiscard]] float getRotation() const noexcept { return m_rotation; }

    // --- appearance -------------------------------------------------------------------------
    void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool isVisible() const noexcept { return m_visible; }
    virtual void setOpacity(unsigned char opacity) { m_opacity = opacity; }
    [[nodiscard]] unsigned char getOpacity() const noexcept { return m_opacity; }

    // --- tree -------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // Removes the child; with cleanup its actions and timers (and its subtree's) are stopped.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Changes the child's z; it then draws after the siblings that share the new z.
    void reorderChild(Node* child, int zOrder);
    [[nodiscard]] Node* getChildByTag(int tag) const;
    // Children in draw order.
    [[nodiscard]] const std::vector<Node*>& getChildren() const;
    [[nodiscard]] std::size_t getChildrenCount() const noexcept { return m_children.size(); }
    [[nodiscard]] Node* getParent() const noexcept { return m_parent; }
    [[nodiscard]] int getZOrder() const noexcept { return m_zOrder; }
    void setTag(int tag) noexcept { m_tag = tag; }
    [[nodiscard]] int getTag() const noexcept { return m_tag; }
    // A name for tools and tests to find the node by (empty: unnamed).
    void setName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::string& getName() const noexcept { return m_name; }
    // The first child (in draw order) with this name, or null.
    [[nodiscard]] Node* childByName(std::string_view name) const;
    // Follows names from this node down, separated by '/' ("waiting/door"); a "*" step matches
    // any child (the first that leads to a match). Null when no node is at the path (or it is
    // empty).
    [[nodiscard]] Node* findByPath(std::string_view path) const;

    // --- space conversion -------------------------------------------------------------------
    [[nodiscard]] const AffineTransform& nodeToParentTransform() const;
    [[nodiscard]] const AffineTransform& nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Axis-aligned box of the content rectangle under scale and rotation, in the parent's space.
    [[nodiscard]] Rect boundingBox() const;

    // --- lifecycle --------------------------------------------------------------------------
    // Called when the node joins / leaves a running scene; resumes / pauses its timers and
    // actions. Overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    [[nodiscard]] bool isRunning() const noexcept { return m_running; }
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();

    // --- actions ----------------------------------------------------------------------------
    // Starts the action on this node (the manager retains it) and returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t numberOfRunningActions() const;

    // --- timers (seconds) -------------------------------------------------------------------
    template <class T> void schedule(void (T::*method)(float), float interval = 0.0f) {
        scheduleKey(TimerKey::of(method), bindTimer(method), interval, Scheduler::kRepeatForever,
                    0);
    }
    template <class T> void schedule(void (T::*method)(), float interval = 0.0f) {
        scheduleKey(TimerKey::of(method), bindTimer(method), interval, Scheduler::kRepeatForever,
                    0);
    }
    template <class T, class M> void scheduleOnce(M T::*method, float delay) {
        scheduleKey(TimerKey::of(method), bindTimer(method), 0.0f, 0, delay);
    }
    template <class T, class M> void unschedule(M T::*method) {
        unscheduleKey(TimerKey::of(method));
    }
    template <class T, class M> [[nodiscard]] bool isScheduled(M T::*method) const {
        return isScheduledKey(TimerKey::of(method));
    }
    void scheduleKey(const TimerKey& key, Scheduler::Callback callback, float interval,
                     unsigned repeat, float delay);
    void unscheduleKey(const TimerKey& key);
    [[nodiscard]] bool isScheduledKey(const TimerKey& key) const;
    void unscheduleAllSelectors();

    // --- drawing ----------------------------------------------------------------------------
    // Appends this subtree to the draw list in draw order.
    virtual void visit(DrawList& list);

    // Prefer create(): factory results are autoreleased (see engine/README.md).
    Node();

protected:
    // Emits this node's own quad; plain nodes draw nothing.
    virtual void draw(DrawList& list);
    void markTransformDirty();
    [[nodiscard]] Runtime& runtime() const noexcept { return *m_runtime; }

private:
    template <class T> Scheduler::Callback bindTimer(void (T::*method)(float)) {
        T* self = static_cast<T*>(this);
        return [self, method](float dt) { (self->*method)(dt); };
    }
    template <class T> Scheduler::Callback bindTimer(void (T::*method)()) {
        T* self = static_cast<T*>(this);
        return [self, method](float) { (self->*method)(); };
    }
    void sortChildren() const;
    void markWorldDirty();
    void detachChild(std::size_t index, bool cleanup);

    Runtime* m_runtime;
    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    unsigned char m_opacity = 255;
    bool m_visible = true;
    bool m_ignoreAnchor = false;
    bool m_running = false;
    int m_zOrder = 0;
    int m_tag = kInvalidTag;
    std::string m_name;
    std::uint64_t m_arrival = 0;
    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children; // retained
    mutable bool m_childrenDirty = false;
    mutable bool m_localDirty = true;
    mutable bool m_worldDirty = true;
    mutable AffineTransform m_local;
    mutable AffineTransform m_world;

    friend class Director;
};

} // namespace engine
