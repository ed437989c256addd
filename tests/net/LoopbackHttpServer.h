#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net_test {

// A tiny HTTP/1.1 server on 127.0.0.1 (ephemeral port) run by one thread. It reads each
// request's head, records the request line and Host header, then either answers with the
// configured status and body and closes, or (hang) never answers and keeps the connection
// open until the client closes it. It stops when destroyed, or by itself after a bounded
// number of idle polls, so a broken test cannot leave it running.
class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool hang = false;
    };

    explicit LoopbackHttpServer(Answer answer);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    [[nodiscard]] std::uint16_t port() const noexcept { return m_port; }
    // Thread-safe snapshots.
    [[nodiscard]] std::vector<std::string> requestLines() const;
    [[nodiscard]] std::vector<std::string> hosts() const;
    [[nodiscard]] std::size_t requestCount() const;
    // Hung connections the client has closed.
    [[nodiscard]] std::size_t closedByClient() const;

private:
    void run();
    void readHead(int fd);
    void answer(int fd) const;

    Answer m_answer;
    int m_listen = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_hosts;
    std::size_t m_closed = 0;
    std::thread m_thread;
};

// A port on 127.0.0.1 that is bound but not listening, so connecting to it is refused for as
// long as this lives (no other process can take the port meanwhile).
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    [[nodiscard]] std::uint16_t port() const noexcept { return m_port; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

// Polls `done` every millisecond, at most `limit` times; true once it held.
template <class Predicate> bool pollUntil(Predicate done, int limit = 10000) {
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

} // namespace net_test
