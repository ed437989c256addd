#pragma once

#include "engine/base/Ref.h"
#include "engine/platform/HttpClient.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Settings of a CurlHttpClient, fixed at construction.
struct CurlHttpOptions {
    // Longest wait for the TCP (and TLS) connection to be set up.
    std::chrono::milliseconds connectTimeout{5000};
    // Longest time a whole transfer may take, connection included.
    std::chrono::milliseconds totalTimeout{15000};
    // Bytes of response body kept per request; the rest is read and discarded, and the
    // transfer still counts as succeeded.
    std::size_t maxBodyBytes = 64 * 1024;
    // Extra name resolutions, libcurl CURLOPT_RESOLVE entries "HOST:PORT:ADDRESS"
    // (e.g. "www.google-analytics.com:80:127.0.0.1").
    std::vector<std::string> resolve;
    // Connection redirects, libcurl CURLOPT_CONNECT_TO entries
    // "HOST:PORT:CONNECT_HOST:CONNECT_PORT" (e.g. "www.google-analytics.com:80:127.0.0.1:41234").
    // The URL and the Host header stay as the game built them; tests use this to reach a
    // loopback server on an ephemeral port.
    std::vector<std::string> connectTo;
    std::string userAgent = "Mendova";
};

// HttpClient over libcurl. Transfers (http and https only) run on one worker thread that
// drives a curl multi handle; finished transfers are queued and their callbacks run on the
// calling (main) thread inside deliverCompleted(), in completion order.
//
// Threads: every member function must be called from the thread that made the client (the
// main thread). The worker sees plain copies (id, URL, method) and
// never touches Ref objects: the requests, and through them their targets, are retained in a
// table that only the main thread reads, and released there.
//
// succeeded() means the transfer finished without a curl error, whatever the HTTP status;
// responseCode() is the HTTP status (0 when no answer came); errorBuffer() holds libcurl's
// message when the transfer failed.
//
// shutdown() (also run by the destructor) aborts running transfers at once (the worker polls
// at least every 100 ms and is woken on shutdown), joins the worker, and drops every pending
// request without calling it back, releasing its target. It never waits for a name lookup
// in progress (the resolver thread is left to finish on its own). Requests sent afterwards
// are dropped the same way. If the worker cannot be started, the client logs it and every request
// completes at the next delivery as a failed transfer.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest* request) override;
    void deliverCompleted() override;
    void shutdown() override;

    // Requests sent and neither delivered nor dropped yet (main thread).
    [[nodiscard]] std::size_t pendingCount() const noexcept { return m_pending.size(); }
    // Finished transfers waiting for deliverCompleted().
    [[nodiscard]] std::size_t completedCount() const;
    [[nodiscard]] bool isRunning() const noexcept;

private:
    class Worker;

    std::unique_ptr<Worker> m_worker;
    // Main thread only: id -> request, holding the request (and its target) until delivery.
    std::unordered_map<std::uint64_t, RefPtr<HttpRequest>> m_pending;
    // Requests taken while the worker could not be started; failed at the next delivery.
    std::vector<std::uint64_t> m_unavailable;
    std::uint64_t m_nextId = 1;
    bool m_shutDown = false;
};

} // namespace engine
