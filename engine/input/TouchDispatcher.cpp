/*
 * Routes each touch first to the one-at-a-time handlers and then hands whatever was not swallowed
 * to the layers as a group. Each registration gets a unique, rising number from m_nextOrder,
 * shared by all three lists. Delivery walks a snapshot of those numbers and looks each one up
 * again before calling, so callbacks can change the lists freely. The snapshots also retain the
 * nodes and layers until delivery ends.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::addTargeted(Node* node, TargetedTouchDelegate* delegate, int priority,
                                  bool swallows) {
    // A node has one entry at most; adding it again keeps the first delegate, priority and swallow
    // setting.
    if (std::any_of(m_targeted.begin(), m_targeted.end(),
                    [&](const Targeted& t) { return t.node == node; }))
        return;
    Targeted entry{node, delegate, priority, swallows, m_nextOrder++, {}};
    // The new number is the highest so far, so the entry lands behind its equals: adding priority
    // 0 to a list with priorities 0 and 5 puts it between them.
    const auto at = std::upper_bound(
        m_targeted.begin(), m_targeted.end(), entry, [](const Targeted& a, const Targeted& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    m_targeted.insert(at, std::move(entry));
}

void TouchDispatcher::removeTargeted(const Node* node) {
    // The entry's claims go with it. A node added again gets a new number, so a delivery in
    // progress does not take it for the old entry.
    std::erase_if(m_targeted, [&](const Targeted& t) { return t.node == node; });
}

void TouchDispatcher::addStandard(Layer* layer) {
    if (std::none_of(m_standard.begin(), m_standard.end(),
                     [&](const Standard& s) { return s.layer == layer; }))
        m_standard.push_back({layer, m_nextOrder++});
}

void TouchDispatcher::removeStandard(const Layer* layer) {
    std::erase_if(m_standard, [&](const Standard& s) { return s.layer == layer; });
}

void TouchDispatcher::addBackKey(Layer* layer) {
    if (std::none_of(m_backKey.begin(), m_backKey.end(),
                     [&](const Standard& s) { return s.layer == layer; }))
        m_backKey.push_back({layer, m_nextOrder++});
}

void TouchDispatcher::removeBackKey(const Layer* layer) {
    std::erase_if(m_backKey, [&](const Standard& s) { return s.layer == layer; });
}

// The result points into m_targeted and is good only until that vector changes, so look it up
// again after each callback.
TouchDispatcher::Targeted* TouchDispatcher::findTargeted(std::uint64_t order) {
    for (Targeted& t : m_targeted)
        if (t.order == order)
            return &t;
    return nullptr;
}

bool TouchDispatcher::standardStillRegistered(std::uint64_t order) const {
    return std::any_of(m_standard.begin(), m_standard.end(),
                       [&](const Standard& s) { return s.order == order; });
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    // Swallowed touches are removed from this copy, which leaves the set being iterated intact.
    std::vector<Touch*> forLayers = touches;

    // Snapshot by registration number: handlers may come and go during the callbacks.
    std::vector<std::pair<std::uint64_t, RefPtr<Node>>> targeted;
    targeted.reserve(m_targeted.size());
    for (const Targeted& t : m_targeted)
        targeted.emplace_back(t.order, RefPtr<Node>(t.node));

    for (Touch* touch : touches) {
        for (const auto& [order, keep] : targeted) {
            Targeted* h = findTargeted(order);
            if (!h)
                continue;
            const auto claim = std::find(h->claimed.begin(), h->claimed.end(), touch->getId());
            bool owns = claim != h->claimed.end();
            if (phase == TouchPhase::Began) {
                // A touch id that is already claimed is not offered again, but it still counts as
                // owned for the swallow test below.
                if (!owns && h->delegate->onTouchBegan(*touch)) {
                    // The callback may have changed the list, so the old pointer cannot be used.
                    // If the handler removed itself, h becomes null: no claim is stored and the
                    // touch is not swallowed.
                    if ((h = findTargeted(order)))
                        h->claimed.push_back(touch->getId());
                    owns = true;
                }
            } else if (owns) {
                // The claim is dropped before the callback, which could invalidate both the
                // iterator and h. The delegate and swallow flag are copied out for the same
                // reason.
                if (phase != TouchPhase::Moved)
                    h->claimed.erase(claim);
                TargetedTouchDelegate* delegate = h->delegate;
                const bool swallows = h->swallows;
                switch (phase) {
                case TouchPhase::Moved:
                    delegate->onTouchMoved(*touch);
                    break;
                case TouchPhase::Ended:
                    delegate->onTouchEnded(*touch);
                    break;
                default:
                    delegate->onTouchCancelled(*touch);
                    break;
                }
                // Without swallowing, the loop goes on, so several handlers can own the same
                // touch.
                if (swallows) {
                    std::erase(forLayers, touch);
                    break;
                }
                continue;
            }
            if (owns && h && h->swallows) {
                std::erase(forLayers, touch);
                break;
            }
        }
    }

    if (forLayers.empty())
        return;
    // Taken only now, so layers added by the handlers above are included and those they removed
    // are not.
    std::vector<std::pair<std::uint64_t, RefPtr<Layer>>> layers;
    layers.reserve(m_standard.size());
    for (const Standard& s : m_standard)
        layers.emplace_back(s.order, RefPtr<Layer>(s.layer));
    for (const auto& [order, layer] : layers) {
        if (!standardStillRegistered(order))
            continue;
        switch (phase) {
        case TouchPhase::Began:
            layer->onTouchesBegan(forLayers);
            break;
        case TouchPhase::Moved:
            layer->onTouchesMoved(forLayers);
            break;
        case TouchPhase::Ended:
            layer->onTouchesEnded(forLayers);
            break;
        case TouchPhase::Cancelled:
            layer->onTouchesCancelled(forLayers);
            break;
        }
    }
}

// Every layer registered at the start gets the key unless it is removed before its turn; none can
// stop it from reaching the others. Layers added meanwhile wait for the next press.
void TouchDispatcher::dispatchBackKey() {
    std::vector<std::pair<std::uint64_t, RefPtr<Layer>>> layers;
    for (const Standard& s : m_backKey)
        layers.emplace_back(s.order, RefPtr<Layer>(s.layer));
    for (const auto& [order, layer] : layers) {
        const bool registered =
            std::any_of(m_backKey.begin(), m_backKey.end(),
                        [&, o = order](const Standard& s) { return s.order == o; });
        if (registered)
            layer->onBackKey();
    }
}

} // namespace engine
