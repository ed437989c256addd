/*
 * Keeps observers in a list and calls the handlers registered for a name when it is posted. Each
 * registration has its own id, which lets posting cope with handlers that add or remove observers.
 * The observer pointer serves just as a key and is not dereferenced.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(const void* observer, const std::string& name,
                                     Handler handler) {
    // Adding the same pair again replaces the handler and moves it to the end of the calling
    // order.
    removeObserver(observer, name);
    m_observers.push_back({observer, name, std::move(handler), m_nextId++});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    std::erase_if(m_observers,
                  [&](const Observer& o) { return o.observer == observer && o.name == name; });
}

void NotificationCenter::removeAllObservers(const void* observer) {
    std::erase_if(m_observers, [&](const Observer& o) { return o.observer == observer; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    auto counter = std::find_if(m_posted.begin(), m_posted.end(),
                                [&](const auto& p) { return p.first == name; });
    // Posts are counted even when nobody observes the name.
    if (counter == m_posted.end())
        m_posted.emplace_back(name, 1);
    else
        ++counter->second;
    // Observers may remove themselves while handling: collect ids first.
    std::vector<std::uint64_t> ids;
    for (const Observer& o : m_observers)
        if (o.name == name)
            ids.push_back(o.id);
    for (std::uint64_t id : ids) {
        // An observer removed by an earlier handler is no longer found and is skipped; one added
        // during the post waits for the next.
        auto it = std::find_if(m_observers.begin(), m_observers.end(),
                               [&](const Observer& o) { return o.id == id; });
        if (it != m_observers.end()) {
            // Copied because the handler may remove its own registration, which would destroy the
            // function while it runs.
            const Handler handler = it->handler;
            handler(object);
        }
    }
}

std::size_t NotificationCenter::postedCount(const std::string& name) const {
    auto it = std::find_if(m_posted.begin(), m_posted.end(),
                           [&](const auto& p) { return p.first == name; });
    return it == m_posted.end() ? 0 : it->second;
}

} // namespace engine
