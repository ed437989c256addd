#pragma once

#include "engine/input/TouchPhase.h"

#include <cstdint>
#include <vector>

namespace engine {

class Layer;
class Node;
class Touch;

// A handler that takes touches one at a time (menus). It claims a touch by returning true from
// its touch begin; it then gets that touch's moves and end.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool onTouchBegan(Touch& touch) = 0;
    virtual void onTouchMoved(Touch&) {}
    virtual void onTouchEnded(Touch&) {}
    virtual void onTouchCancelled(Touch& touch) { onTouchEnded(touch); }
};

// Delivers touches and the back key. Order for each touch: one-at-a-time handlers by priority
// (lower first), then registration order; a swallowing claim keeps the touch from the layers,
// which then get the remaining touches as one set, in registration order. Handlers may be added
// or removed by the handlers themselves while a touch is delivered.
class TouchDispatcher {
public:
    void addTargeted(Node* node, TargetedTouchDelegate* delegate, int priority, bool swallows);
    void removeTargeted(const Node* node);
    void addStandard(Layer* layer);
    void removeStandard(const Layer* layer);
    void addBackKey(Layer* layer);
    void removeBackKey(const Layer* layer);

    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);
    void dispatchBackKey();

    [[nodiscard]] std::size_t targetedCount() const noexcept { return m_targeted.size(); }
    [[nodiscard]] std::size_t standardCount() const noexcept { return m_standard.size(); }

private:
    struct Targeted {
        Node* node;
        TargetedTouchDelegate* delegate;
        int priority;
        bool swallows;
        std::uint64_t order;
        std::vector<int> claimed; // touch ids this handler owns
    };
    struct Standard {
        Layer* layer;
        std::uint64_t order;
    };

    Targeted* findTargeted(std::uint64_t order);
    bool standardStillRegistered(std::uint64_t order) const;

    std::vector<Targeted> m_targeted; // kept sorted by (priority, order)
    std::vector<Standard> m_standard;
    std::vector<Standard> m_backKey;
    std::uint64_t m_nextOrder = 1;
};

} // namespace engine
