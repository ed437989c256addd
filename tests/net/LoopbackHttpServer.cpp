/*
 * Plays a canned HTTP reply to a client under test from one background thread. The constructor
 * binds and listens before it starts the thread, so the port is known and connections can queue
 * once it returns. The thread polls the listener and the held connections; a new one has its head
 * read and recorded, then is answered and closed, or held. Heads are read in turn, so a slow one
 * delays the rest. The records and the close count are shared with the test's thread under
 * m_mutex, and m_stop ends the loop.
 */
#include "net/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace net_test {
namespace {

// The server gives up after this many consecutive idle polls (10 ms each, about 20 s).
constexpr int kIdlePollLimit = 2000;
constexpr int kPollMilliseconds = 10;

int bindLoopback(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // ephemeral
    socklen_t length = sizeof address;
    // Port 0 lets the kernel choose, so getsockname must read the chosen port back into the same
    // address.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::string statusText(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Answer answer) : m_answer(std::move(answer)) {
    m_listen = bindLoopback(m_port);
    if (::listen(m_listen, 8) != 0) {
        ::close(m_listen);
        throw std::runtime_error("listen failed");
    }
    m_thread = std::thread([this] { run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    m_stop.store(true);
    // Joined before the listener is closed, so the thread never polls a closed descriptor whose
    // number may have been reused.
    m_thread.join();
    ::close(m_listen);
}

std::vector<std::string> LoopbackHttpServer::requestLines() const {
    const std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LoopbackHttpServer::hosts() const {
    const std::lock_guard lock(m_mutex);
    return m_hosts;
}

std::size_t LoopbackHttpServer::requestCount() const {
    const std::lock_guard lock(m_mutex);
    // readHead() adds one line per accepted connection, so one that sent nothing counts too.
    return m_lines.size();
}

std::size_t LoopbackHttpServer::closedByClient() const {
    const std::lock_guard lock(m_mutex);
    return m_closed;
}

void LoopbackHttpServer::run() {
    std::vector<int> hung; // connections kept open without an answer
    int idle = 0;
    while (!m_stop.load() && idle < kIdlePollLimit) {
        // Rebuilt each round with the listener at 0 and held connections from 1; one accepted
        // below is first polled in the next round.
        std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
        for (const int fd : hung)
            fds.push_back({fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), kPollMilliseconds) <= 0) {
            ++idle;
            continue;
        }
        idle = 0;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                readHead(client);
                if (m_answer.hang) {
                    hung.push_back(client);
                } else {
                    answer(client);
                    ::close(client);
                }
            }
        }
        // A readable hung connection means the client closed it (it sends nothing more).
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char byte = 0;
            // A byte that arrives is dropped and the connection stays; zero or an error counts as
            // the client's close.
            if (::recv(fds[i].fd, &byte, 1, MSG_DONTWAIT) > 0)
                continue;
            ::close(fds[i].fd);
            std::erase(hung, fds[i].fd);
            const std::lock_guard lock(m_mutex);
            ++m_closed;
        }
    }
    for (const int fd : hung)
        ::close(fd);
}

void LoopbackHttpServer::readHead(int fd) {
    std::string head;
    // Bounded: at most 200 polls of 10 ms for a head of at most 16 KiB.
    for (int i = 0; i < 200 && head.find("\r\n\r\n") == std::string::npos && head.size() < 16384;
         ++i) {
        pollfd one{fd, POLLIN, 0};
        if (::poll(&one, 1, kPollMilliseconds) <= 0)
            continue;
        char buffer[2048];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string line = head.substr(0, head.find("\r\n"));
    std::string host;
    const std::string key = "\r\nHost: ";
    if (const std::size_t at = head.find(key); at != std::string::npos) {
        const std::size_t from = at + key.size();
        // For "GET / HTTP/1.1\r\nHost: a:80\r\n\r\n" the key is found at 14, from is 22 and the
        // length is 26 - 22 = 4, giving "a:80". With no line break after the value the count is
        // huge and substr stops at the end.
        host = head.substr(from, head.find("\r\n", from) - from);
    }
    // Each request adds one entry to both lists, with an empty host if it had none, so equal
    // indexes belong together.
    const std::lock_guard lock(m_mutex);
    m_lines.push_back(line);
    m_hosts.push_back(host);
}

void LoopbackHttpServer::answer(int fd) const {
    const std::string reply =
        "HTTP/1.1 " + std::to_string(m_answer.status) + " " + statusText(m_answer.status) +
        "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(m_answer.body.size()) +
        "\r\nConnection: close\r\n\r\n" + m_answer.body;
    std::size_t sent = 0;
    while (sent < reply.size()) {
        // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a vanished
        // client into an error instead of a SIGPIPE, which would kill the test process.
        const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

RefusingPort::RefusingPort() : m_fd(bindLoopback(m_port)) {}

RefusingPort::~RefusingPort() {
    ::close(m_fd);
}

} // namespace net_test
