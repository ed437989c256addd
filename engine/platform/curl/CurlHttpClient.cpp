/*
 * Runs HTTP transfers on a worker thread and hands the results back to the calling thread through
 * two mutex-guarded queues. A request gets a numeric id and stays in the pending table while a
 * plain job carrying that id goes to the worker. The worker turns each job into a curl easy handle
 * on one multi handle, then publishes a completion with the same id. Delivery matches the id back
 * to the request and runs its callback. When no worker could be started, the ids wait in a
 * separate list and are delivered as failures, so callers follow one path either way.
 */
#include "engine/platform/curl/CurlHttpClient.h"

#include "engine/base/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {
namespace {

// The worker wakes at least this often even when nobody calls curl_multi_wakeup, so an abort
// is seen within this bound.
constexpr int kPollMilliseconds = 100;
constexpr const char* kUnavailable = "HTTP client could not start";

struct EasyDeleter {
    void operator()(CURL* easy) const noexcept { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const noexcept { curl_multi_cleanup(multi); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
};
using EasyPtr = std::unique_ptr<CURL, EasyDeleter>;
using MultiPtr = std::unique_ptr<CURLM, MultiDeleter>;
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;

// Returns false when libcurl could not be initialised; tried once per process.
bool initCurlOnce() {
    // The result is written inside call_once, which synchronises later callers with that write. A
    // failed initialisation is remembered and not retried.
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

// An empty input gives a null list, which configure() takes as a sign to leave the option unset.
SlistPtr makeSlist(const std::vector<std::string>& entries) {
    SlistPtr list;
    for (const std::string& entry : entries) {
        curl_slist* grown = curl_slist_append(list.get(), entry.c_str());
        if (!grown)
            break; // out of memory: keep what we have
        // curl_slist_append returns the head of the list, which is the pointer already held once
        // the list is non-empty. Releasing before reset keeps the deleter from freeing the list
        // that is about to be stored again.
        list.release();
        list.reset(grown);
    }
    return list;
}

// What the worker knows of a request: plain data only.
struct Job {
    std::uint64_t id = 0;
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::Get;
};

struct Completion {
    std::uint64_t id = 0;
    bool succeeded = false;
    long code = 0;
    std::vector<char> body;
    std::string error;
};

// One running transfer; owned and touched by the worker thread only.
struct Transfer {
    // Links the transfer to its Completion, and through it to the request in the main thread's
    // table.
    std::uint64_t id = 0;
    EasyPtr easy;
    std::vector<char> body;
    std::size_t maxBody = 0;
    // libcurl writes its message here while the transfer runs, so the buffer must live as long as
    // the easy handle. The zero fill lets error[0] tell whether there is any message.
    std::array<char, CURL_ERROR_SIZE> error{};
    const std::atomic<bool>* abort = nullptr;
};

// Appends only what still fits under maxBody. With a limit of 65536, 60000 bytes held and a chunk
// of 16384, it stores 5536 and reports 16384. Returning less than the chunk size would make
// libcurl fail the transfer with a write error.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    const std::size_t kept = std::min(transfer->body.size(), transfer->maxBody);
    const std::size_t take = std::min(bytes, transfer->maxBody - kept);
    transfer->body.insert(transfer->body.end(), data, data + take);
    return bytes; // the rest is discarded, not refused, so the transfer still succeeds
}

// A nonzero return makes libcurl abort the transfer, so stop() can take effect inside
// curl_multi_perform and not just between passes of the loop.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->abort->load(std::memory_order_relaxed) ? 1 : 0;
}

} // namespace

class CurlHttpClient::Worker {
public:
    Worker(CurlHttpOptions options, MultiPtr multi)
        : m_options(std::move(options)), m_multi(std::move(multi)),
          m_resolve(makeSlist(m_options.resolve)), m_connectTo(makeSlist(m_options.connectTo)) {}

    ~Worker() { stop(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Throws std::system_error when the thread cannot be made.
    void start() {
        // Started outside the constructor, so every member that run() uses is built before the
        // thread exists.
        m_thread = std::thread([this] { run(); });
    }

    void submit(Job job) {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        // Called after the lock is released, so the woken worker need not wait for it. libcurl
        // remembers a wakeup that arrives while nobody polls, so a job queued just before the poll
        // still ends it at once.
        curl_multi_wakeup(m_multi.get());
    }

    std::vector<Completion> takeCompleted() {
        const std::lock_guard lock(m_mutex);
        // Empties the queue in one move, so callbacks run later without the mutex and the worker
        // can go on publishing.
        return std::exchange(m_done, {});
    }

    std::size_t completedCount() const {
        const std::lock_guard lock(m_mutex);
        return m_done.size();
    }

    void stop() {
        // Covers a second call as well as a worker whose thread never started.
        if (!m_thread.joinable())
            return;
        // The flag must be set before the wakeup, otherwise the worker could wake, see no abort
        // and go back to polling.
        m_abort.store(true);
        curl_multi_wakeup(m_multi.get());
        m_thread.join();
    }

private:
    void run() {
        // Jobs are taken in before the transfers are driven, so a new request starts in the same
        // pass. The second abort check skips a poll that could last the full interval.
        while (!m_abort.load()) {
            startJobs();
            int running = 0;
            curl_multi_perform(m_multi.get(), &running);
            collectFinished();
            if (m_abort.load())
                break;
            curl_multi_poll(m_multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        // Abandoned: the main thread drops these requests without callbacks.
        for (auto& [easy, transfer] : m_transfers)
            curl_multi_remove_handle(m_multi.get(), easy);
        m_transfers.clear();
    }

    void startJobs() {
        std::deque<Job> jobs;
        {
            const std::lock_guard lock(m_mutex);
            // Takes the whole queue under the lock and sets the transfers up outside it, so
            // submit() is not held up by curl calls.
            jobs.swap(m_jobs);
        }
        for (Job& job : jobs)
            startJob(job);
    }

    void startJob(const Job& job) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = job.id;
        transfer->maxBody = m_options.maxBodyBytes;
        transfer->abort = &m_abort;
        transfer->easy.reset(curl_easy_init());
        CURL* easy = transfer->easy.get();
        // The three steps short-circuit, and a failure in any of them still publishes a
        // completion, because the request would otherwise stay pending with no callback. The error
        // text is copied into a string before the transfer and its buffer are destroyed.
        if (!easy || !configure(easy, *transfer, job) ||
            curl_multi_add_handle(m_multi.get(), easy) != CURLM_OK) {
            Completion failed;
            failed.id = job.id;
            failed.error =
                transfer->error[0] ? transfer->error.data() : "cannot set up the transfer";
            publish(std::move(failed));
            return;
        }
        // The map takes over the heap object, whose address does not change. That matters because
        // curl already holds pointers to the transfer and its error buffer.
        m_transfers.emplace(easy, std::move(transfer));
    }

    bool configure(CURL* easy, Transfer& transfer, const Job& job) const {
        bool ok = curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error.data()) == CURLE_OK;
        // Keeps the first failure: once ok is false, later successes cannot turn it back. The
        // remaining options are still set, but the caller then discards the handle.
        const auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
        set(curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str()));
        set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
        // No SIGALRM for timeouts: the worker is not the main thread.
        set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
        // Removing a transfer whose name lookup still runs detaches the resolver thread instead
        // of waiting for it, so quitting never waits on the network.
        set(curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L));
        set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(m_options.connectTimeout.count())));
        set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                             static_cast<long>(m_options.totalTimeout.count())));
        set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &writeBody));
        set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer));
        set(curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L));
        set(curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &onProgress));
        set(curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer));
        if (!m_options.userAgent.empty())
            set(curl_easy_setopt(easy, CURLOPT_USERAGENT, m_options.userAgent.c_str()));
        if (m_resolve)
            set(curl_easy_setopt(easy, CURLOPT_RESOLVE, m_resolve.get()));
        if (m_connectTo)
            set(curl_easy_setopt(easy, CURLOPT_CONNECT_TO, m_connectTo.get()));
        if (job.type == HttpRequest::Type::Post) {
            // HttpRequest carries no payload: an empty form post.
            set(curl_easy_setopt(easy, CURLOPT_POST, 1L));
            set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L));
            set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, ""));
        }
        return ok;
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi.get(), &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* easy = message->easy_handle;
            // Copied out now because the message is no longer valid once the handle has been
            // removed from the multi handle.
            const CURLcode result = message->data.result;
            const auto found = m_transfers.find(easy);
            if (found == m_transfers.end())
                continue;
            Transfer& transfer = *found->second;
            Completion done;
            done.id = transfer.id;
            done.succeeded = result == CURLE_OK;
            // Stays 0 when no response arrived, for example after a failed connection.
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &done.code);
            done.body = std::move(transfer.body);
            // Prefers the detailed message in the buffer and falls back to curl's generic text for
            // the code when the buffer is empty.
            if (!done.succeeded)
                done.error = transfer.error[0] ? transfer.error.data() : curl_easy_strerror(result);
            // The handle must leave the multi handle before erase() destroys the transfer and
            // cleans the easy handle up.
            curl_multi_remove_handle(m_multi.get(), easy);
            m_transfers.erase(found);
            publish(std::move(done));
        }
    }

    void publish(Completion done) {
        const std::lock_guard lock(m_mutex);
        m_done.push_back(std::move(done));
    }

    // Declared before the two lists because members are initialised in declaration order and
    // makeSlist() reads these options.
    const CurlHttpOptions m_options;
    // Declared before m_transfers, so it is destroyed after the easy handles that were attached to
    // it.
    MultiPtr m_multi;
    // Shared by every transfer, so they outlive the transfers (declared before them).
    const SlistPtr m_resolve;
    const SlistPtr m_connectTo;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> m_transfers; // worker thread only

    mutable std::mutex m_mutex;
    std::deque<Job> m_jobs;         // guarded by m_mutex
    std::vector<Completion> m_done; // guarded by m_mutex
    std::atomic<bool> m_abort{false};
    std::thread m_thread;
};

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) {
    if (!initCurlOnce()) {
        logLine("http: curl_global_init failed; requests will fail");
        return;
    }
    MultiPtr multi(curl_multi_init());
    if (!multi) {
        logLine("http: curl_multi_init failed; requests will fail");
        return;
    }
    auto worker = std::make_unique<Worker>(std::move(options), std::move(multi));
    try {
        worker->start();
    } catch (const std::system_error& error) {
        logf("http: cannot start the worker thread (%s); requests will fail", error.what());
        // m_worker stays null here, which sends later requests to m_unavailable.
        return;
    }
    m_worker = std::move(worker);
}

CurlHttpClient::~CurlHttpClient() {
    shutdown();
}

bool CurlHttpClient::isRunning() const noexcept {
    return m_worker && !m_shutDown;
}

std::size_t CurlHttpClient::completedCount() const {
    return m_worker ? m_worker->completedCount() : m_unavailable.size();
}

void CurlHttpClient::send(HttpRequest* request) {
    if (!request)
        return;
    if (m_shutDown) {
        request->clearCallback(); // dropped like a pending request at shutdown
        return;
    }
    const std::uint64_t id = m_nextId++;
    // Registered before the job is submitted, and the reference held here keeps the request alive
    // until delivery or shutdown.
    m_pending.emplace(id, RefPtr<HttpRequest>(request));
    if (m_worker)
        m_worker->submit(Job{id, request->url(), request->requestType()});
    else
        m_unavailable.push_back(id);
}

void CurlHttpClient::deliverCompleted() {
    if (m_shutDown)
        return;
    std::vector<Completion> done;
    if (m_worker) {
        done = m_worker->takeCompleted();
    } else {
        // The list is swapped out first, so a request sent from one of the callbacks waits for the
        // next delivery.
        for (const std::uint64_t id : std::exchange(m_unavailable, {}))
            done.push_back(Completion{id, false, 0, {}, kUnavailable});
    }
    for (Completion& completion : done) {
        if (m_shutDown)
            return; // a callback shut the client down: the rest is dropped
        const auto found = m_pending.find(completion.id);
        if (found == m_pending.end())
            continue;
        // The request leaves the table before its callback runs, because the callback may call
        // send() or shutdown() and change m_pending, which would invalidate the iterator. This
        // local reference keeps the request alive meanwhile.
        const RefPtr<HttpRequest> request = std::move(found->second);
        m_pending.erase(found);
        const auto response = makeRef<HttpResponse>(request.get());
        response->setSucceeded(completion.succeeded);
        response->setResponseCode(completion.code);
        response->setBody(std::move(completion.body));
        response->setErrorBuffer(std::move(completion.error));
        // A copy: the callback may replace or clear the request's own.
        const HttpRequest::Callback callback = request->callback();
        if (callback)
            callback(request->target(), response.get());
        request->clearCallback();
    }
}

void CurlHttpClient::shutdown() {
    if (m_shutDown)
        return;
    // Set before anything is torn down, so a nested send(), deliverCompleted() or shutdown()
    // returns early.
    m_shutDown = true;
    m_worker.reset(); // aborts running transfers and joins the worker
    m_unavailable.clear();
    // Released here, on the main thread; a target's destructor may call send(), which drops.
    auto pending = std::exchange(m_pending, {});
    // The table was moved into a local first, so target destructors triggered by this loop find
    // m_pending already empty.
    for (auto& [id, request] : pending)
        request->clearCallback();
}

} // namespace engine
