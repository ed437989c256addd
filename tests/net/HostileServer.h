#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

namespace net_test {

// A hostile HTTP/1.1 server on 127.0.0.1 (ephemeral port): every connection is read to the
// end of its request head, then answered the hostile way. One thread polls every connection;
// it stops when destroyed, or by itself after 60 s, so a broken test cannot leave it running.
class HostileServer {
public:
    enum class Mode {
        Trickle,      // a 200 whose 1000-byte body comes one byte every 50 ms
        ResetMidBody, // a 200 promising 1000 bytes, 100 of them, then a TCP reset
        Redirect,     // a 302 back to the same URL, for ever
        Huge,         // a 200 of 100 MB, sent as fast as the client reads
        Silent,       // reads the request and never answers
    };

    explicit HostileServer(Mode mode);
    ~HostileServer();
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    [[nodiscard]] std::uint16_t port() const noexcept { return m_port; }
    [[nodiscard]] std::size_t connections() const; // accepted so far
    [[nodiscard]] std::size_t open() const;        // still open
    [[nodiscard]] std::size_t mostOpenAtOnce() const;

private:
    void run();

    Mode m_mode;
    int m_listen = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::size_t m_accepted = 0, m_open = 0, m_mostOpen = 0;
    std::thread m_thread;
};

} // namespace net_test
