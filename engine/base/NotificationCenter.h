#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications. Observers are keyed by (observer, name); posting calls every observer
// of the name, in the order they were added.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    void addObserver(const void* observer, const std::string& name, Handler handler);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers(const void* observer);
    void postNotification(const std::string& name, Ref* object = nullptr);
    [[nodiscard]] std::size_t postedCount(const std::string& name) const;

private:
    struct Observer {
        const void* observer;
        std::string name;
        Handler handler;
        std::uint64_t id;
    };
    std::vector<Observer> m_observers;
    std::vector<std::pair<std::string, std::size_t>> m_posted;
    std::uint64_t m_nextId = 1;
};

} // namespace engine
