/*
 * Runs a loopback TCP server that answers HTTP requests badly, in the one way its mode selects.
 * The constructor binds a port and starts a thread; run() polls the listener and the connections,
 * collects each request up to its blank line and then misbehaves. Connections belong to that
 * thread alone, and other threads see only counters kept under a mutex. The destructor stops and
 * joins the thread before it closes the listener.
 */
#include "net/HostileServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace net_test {
namespace {

struct Connection {
    int fd = -1;
    std::string head;
    bool answering = false;
    std::size_t sent = 0; // body bytes
    // The default value is the clock's epoch, so the first trickled byte is due at once.
    std::chrono::steady_clock::time_point next{};
};

// Must equal the Content-Length in the Trickle header. At one byte every 50 ms the body takes
// about 50 s, so a client with a shorter limit times out first.
constexpr std::size_t kTrickleBody = 1000;
constexpr std::size_t kHugeBody = std::size_t{100} << 20;

void sendAll(int fd, const std::string& text) {
    (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
}

} // namespace

HostileServer::HostileServer(Mode mode) : m_mode(mode) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The port stays 0, so the system picks a free one; getsockname then reads back which.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 64);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last, because run() uses the listening socket at once.
    m_thread = std::thread([this] { run(); });
}

HostileServer::~HostileServer() {
    // The loop sees the flag after at most about one 10 ms poll. The listener is closed only after
    // the join, as the thread still polls it.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

std::size_t HostileServer::connections() const {
    const std::lock_guard lock(m_mutex);
    return m_accepted;
}
std::size_t HostileServer::open() const {
    const std::lock_guard lock(m_mutex);
    return m_open;
}
std::size_t HostileServer::mostOpenAtOnce() const {
    const std::lock_guard lock(m_mutex);
    return m_mostOpen;
}

void HostileServer::run() {
    std::vector<Connection> conns;
    // A limit of its own ends the thread even if nobody stops it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Erasing shifts later entries and invalidates references into the vector, so callers leave
    // the entry straight afterwards. The count drops after the socket is closed, so open() == 0
    // means that the closing is done.
    const auto close = [&](std::size_t i) {
        ::close(conns[i].fd);
        conns.erase(conns.begin() + static_cast<std::ptrdiff_t>(i));
        const std::lock_guard lock(m_mutex);
        --m_open;
    };
    while (!m_stop && std::chrono::steady_clock::now() < end) {
        // Rebuilt each round: the listener is entry 0 and connection i is entry i + 1. POLLOUT is
        // requested only while answering, as an idle socket is nearly always writable and would
        // keep poll from waiting.
        std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
        for (const Connection& c : conns)
            fds.push_back({c.fd, static_cast<short>(POLLIN | (c.answering ? POLLOUT : 0)), 0});
        ::poll(fds.data(), fds.size(), 10);
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd >= 0) {
                Connection c;
                c.fd = fd;
                conns.push_back(std::move(c));
                const std::lock_guard lock(m_mutex);
                ++m_accepted;
                m_mostOpen = std::max(m_mostOpen, ++m_open);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        // Going backwards, an erase moves only connections already handled.
        for (std::size_t i = conns.size(); i-- > 0;) {
            Connection& c = conns[i];
            // A connection accepted in this round has no poll entry yet. With two polled
            // connections fds has 3 entries, so the new one at i = 2 gets 0 and waits for the next
            // round.
            const short revents = i + 1 < fds.size() ? fds[i + 1].revents : 0;
            if (revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                // Zero bytes mean an orderly close. An error counts as closed only without POLLIN;
                // otherwise the connection is kept.
                if (n == 0 || (n < 0 && !(revents & POLLIN))) {
                    close(i); // the client let go
                    continue;
                }
                if (n > 0 && !c.answering) {
                    c.head.append(buffer, static_cast<std::size_t>(n));
                    // The blank line may arrive split over several reads, hence the search through
                    // all of head. Silent mode stops here and never answers.
                    if (c.head.find("\r\n\r\n") != std::string::npos && m_mode != Mode::Silent) {
                        c.answering = true;
                        if (m_mode == Mode::Trickle)
                            sendAll(c.fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
                        else if (m_mode == Mode::Huge)
                            sendAll(c.fd, "HTTP/1.1 200 OK\r\nContent-Length: " +
                                              std::to_string(kHugeBody) + "\r\n\r\n");
                        else if (m_mode == Mode::Redirect)
                            sendAll(c.fd, "HTTP/1.1 302 Found\r\nLocation: /collect?again=1\r\n"
                                          "Content-Length: 0\r\n\r\n");
                        else if (m_mode == Mode::ResetMidBody) {
                            sendAll(c.fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" +
                                              std::string(100, 'x'));
                            // Lingering for zero seconds makes close send a reset instead of a
                            // normal end, after 100 of the 1000 promised bytes.
                            const linger reset{1, 0};
                            ::setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                            close(i);
                            continue;
                        }
                    }
                }
            }
            if (!c.answering)
                continue;
            if (m_mode == Mode::Trickle && c.sent < kTrickleBody && now >= c.next) {
                sendAll(c.fd, "x");
                ++c.sent;
                c.next = now + std::chrono::milliseconds(50);
            } else if (m_mode == Mode::Huge && c.sent < kHugeBody && (revents & POLLOUT)) {
                static const std::string chunk(64 * 1024, '0');
                // The send does not block and may take only part of the chunk, so just the n bytes
                // accepted are counted. A failed send leaves the count for a later round.
                const ssize_t n =
                    ::send(c.fd, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0)
                    c.sent += static_cast<std::size_t>(n);
            }
        }
    }
    for (std::size_t i = conns.size(); i-- > 0;)
        close(i);
}

} // namespace net_test
