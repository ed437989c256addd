#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few worker threads that run image decodes off the main thread. Jobs must own everything
// they touch (a path, a copy of the bytes) and never touch a Ref. With no threads a job runs at
// once on the caller, so tests can decode deterministically. Destruction drops the jobs not yet
// started and joins the workers after the ones running finish: nothing is left detached.
class DecodePool {
public:
    explicit DecodePool(int threads);
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    void submit(std::function<void()> job);
    // Blocks until every submitted job has run (never call it while held).
    void waitIdle();
    // Tests: while held, jobs queue up and no worker starts one.
    void hold(bool held);
    [[nodiscard]] int threads() const noexcept { return static_cast<int>(m_workers.size()); }

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    int m_running = 0;
    bool m_stopping = false;
    bool m_held = false;
    std::vector<std::thread> m_workers; // last: started after, joined before the rest goes
};

} // namespace engine
