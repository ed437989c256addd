#include "engine/textures/DecodePool.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

// Decodes ahead are background work: where cores are few, the frame being drawn (the main
// thread and the GL driver's threads) must not wait for a core behind them. A frame that needs
// pixels still decoding shows the last one again meanwhile.
void runBelowTheFrame() {
#if defined(__linux__)
    constexpr int kBackgroundNice = 10;
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice);
#endif
}

} // namespace

DecodePool::DecodePool(int threads) {
    for (int i = 0; i < threads; ++i)
        m_workers.emplace_back([this] { work(); });
}

DecodePool::~DecodePool() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void DecodePool::submit(std::function<void()> job) {
    if (m_workers.empty()) {
        job();
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void DecodePool::waitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && m_running == 0; });
}

void DecodePool::hold(bool held) {
    {
        const std::lock_guard lock(m_mutex);
        m_held = held;
    }
    m_wake.notify_all();
}

void DecodePool::work() {
    runBelowTheFrame();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || (!m_held && !m_jobs.empty()); });
        if (m_stopping)
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_running;
        lock.unlock();
        job();
        job = nullptr; // its captures go before the pool counts it done
        lock.lock();
        --m_running;
        if (m_jobs.empty() && m_running == 0)
            m_idle.notify_all();
    }
}

} // namespace engine
