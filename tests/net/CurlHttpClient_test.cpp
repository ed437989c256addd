// CurlHttpClient against a loopback HTTP/1.1 server, inside a runtime whose director delivers
// the completions. The URL keeps the configured analytics host; the client's connect-to
// option routes that host to 127.0.0.1.

#include "net/DestroyedProbe.h"
#include "net/LoopbackHttpServer.h"
#include "support/EngineFixture.h"

#include "engine/nodes/Node.h"
#include "engine/platform/curl/CurlHttpClient.h"

#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::CurlHttpClient;
using engine::CurlHttpOptions;
using engine::HttpRequest;
using engine::HttpResponse;
using net_test::LoopbackHttpServer;
using net_test::pollUntil;
using net_test::Probe;

// The host the game's analytics URLs name (a build setting, possibly with ":port").
const std::string kConfiguredHost = MENDOVA_TEST_ANALYTICS_HOST;
const std::string kPathAndQuery = "/collect?v=1&tid=UA-00000000-1&t=event&ec=ward&ea=open%20door";

std::string hostName() {
    return kConfiguredHost.substr(0, kConfiguredHost.find(':'));
}
std::string hostPort() {
    const std::size_t colon = kConfiguredHost.find(':');
    return colon == std::string::npos ? "80" : kConfiguredHost.substr(colon + 1);
}

// What one callback saw.
struct Delivery {
    std::thread::id thread;
    engine::Ref* sender = nullptr;
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
};

// A second runtime, nested inside the fixture's headless one, whose HttpClient is a real
// CurlHttpClient routed to a loopback port; netFrames() steps its director.
class CurlHttpClientTest : public testing_support::EngineTest {
protected:
    ~CurlHttpClientTest() override { m_net.reset(); } // before the fixture's runtime

    void startRuntime(std::uint16_t port, std::size_t maxBodyBytes = 64 * 1024) {
        CurlHttpOptions options;
        options.connectTo = {hostName() + ":" + hostPort() + ":127.0.0.1:" + std::to_string(port)};
        options.maxBodyBytes = maxBodyBytes;
        engine::PlatformServices platform = engine::PlatformServices::headless();
        auto client = std::make_unique<CurlHttpClient>(std::move(options));
        m_client = client.get();
        platform.http = std::move(client);
        m_net = std::make_unique<engine::Runtime>(std::move(platform));
    }

    // Sends a GET for kPathAndQuery with `target` as the callback's target.
    void sendGet(engine::Ref* target, const std::string& tag = "analytics") {
        HttpRequest* request = HttpRequest::create();
        request->setUrl("http://" + kConfiguredHost + kPathAndQuery);
        request->setTag(tag);
        request->setResponseCallback(target, [this](engine::Ref* sender, HttpResponse* response) {
            const std::vector<char>& body = response->body();
            m_deliveries.push_back({std::this_thread::get_id(), sender, response->succeeded(),
                                    response->responseCode(), std::string(body.begin(), body.end()),
                                    response->errorBuffer(), response->request()->tag()});
        });
        m_net->http().send(request);
    }

    // Waits (bounded) until the worker has finished `n` transfers, without delivering them.
    bool awaitCompleted(std::size_t n) {
        return pollUntil([&] { return m_client->completedCount() >= n; });
    }

    void netFrames(int n) {
        for (int i = 0; i < n; ++i)
            m_net->director().mainLoop(1.0f / 60.0f);
    }

    std::unique_ptr<engine::Runtime> m_net;
    CurlHttpClient* m_client = nullptr;
    std::vector<Delivery> m_deliveries;
    const std::thread::id m_mainThread = std::this_thread::get_id();
};

struct AnswerCase {
    int status;
    std::string body;
    std::size_t maxBodyBytes;
    std::size_t keptBytes;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << "status " << c.status << ", " << c.body.size() << " body bytes, cap " << c.maxBodyBytes;
}

class CurlHttpClientAnswerTest : public CurlHttpClientTest,
                                 public ::testing::WithParamInterface<AnswerCase> {};

// Any HTTP status is a completed transfer; the body is kept up to the cap and the transfer
// still succeeds past it.
TEST_P(CurlHttpClientAnswerTest, DeliversTheAnswerOnTheMainThreadDuringTheFrame) {
    const AnswerCase& c = GetParam();
    LoopbackHttpServer server({c.status, c.body, false});
    startRuntime(server.port(), c.maxBodyBytes);
    const auto node = engine::makeRef<engine::Node>();
    sendGet(node.get());

    ASSERT_TRUE(awaitCompleted(1));
    EXPECT_TRUE(m_deliveries.empty()) << "called back outside deliverCompleted";
    EXPECT_EQ(m_client->pendingCount(), 1u);
    netFrames(1);

    ASSERT_EQ(m_deliveries.size(), 1u);
    const Delivery& d = m_deliveries.front();
    EXPECT_EQ(d.thread, m_mainThread);
    EXPECT_EQ(d.sender, node.get());
    EXPECT_TRUE(d.succeeded) << d.error;
    EXPECT_EQ(d.code, c.status);
    EXPECT_EQ(d.body.size(), c.keptBytes);
    EXPECT_EQ(d.body, c.body.substr(0, c.keptBytes));
    EXPECT_EQ(d.tag, "analytics");
    EXPECT_EQ(m_client->pendingCount(), 0u);
    EXPECT_EQ(node->referenceCount(), 1u) << "the request still holds its target";

    EXPECT_EQ(server.requestLines(),
              std::vector<std::string>{"GET " + kPathAndQuery + " HTTP/1.1"});
    EXPECT_EQ(server.hosts(), std::vector<std::string>{kConfiguredHost});
    netFrames(2);
    EXPECT_EQ(m_deliveries.size(), 1u) << "delivered once";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CurlHttpClientAnswerTest,
    ::testing::Values(AnswerCase{200, "ok", 64 * 1024, 2}, AnswerCase{404, "missing", 64 * 1024, 7},
                      AnswerCase{500, "", 64 * 1024, 0},
                      AnswerCase{200, std::string(100 * 1024, 'x'), 64 * 1024, 64 * 1024},
                      AnswerCase{200, "0123456789abcdef", 10, 10}));

TEST_F(CurlHttpClientTest, NoServerListeningFailsWithAnErrorText) {
    const net_test::RefusingPort refusing;
    startRuntime(refusing.port());
    sendGet(nullptr);

    ASSERT_TRUE(awaitCompleted(1));
    netFrames(1);

    ASSERT_EQ(m_deliveries.size(), 1u);
    const Delivery& d = m_deliveries.front();
    EXPECT_EQ(d.thread, m_mainThread);
    EXPECT_FALSE(d.succeeded);
    EXPECT_EQ(d.code, 0);
    EXPECT_FALSE(d.error.empty());
    EXPECT_TRUE(d.body.empty());
}

TEST_F(CurlHttpClientTest, AHungServerDoesNotHoldUpFrames) {
    LoopbackHttpServer server({200, "", true});
    startRuntime(server.port());
    sendGet(nullptr);
    ASSERT_TRUE(pollUntil([&] { return server.requestCount() == 1; }));

    const std::uint64_t before = m_net->director().frameCount();
    netFrames(120);

    EXPECT_EQ(m_net->director().frameCount(), before + 120);
    EXPECT_TRUE(m_deliveries.empty());
    EXPECT_EQ(m_client->pendingCount(), 1u);
    EXPECT_EQ(m_client->completedCount(), 0u);
}

enum class Ending { Shutdown, DestroyRuntime };

class CurlHttpClientEndingTest : public CurlHttpClientTest,
                                 public ::testing::WithParamInterface<Ending> {};

// Ending with a transfer that would run for the whole total timeout: the transfer is aborted
// (the server sees the connection closed), nothing is called back, and the target, held by
// nothing but the request, is destroyed.
TEST_P(CurlHttpClientEndingTest, AbandonsAHungRequestAndReleasesItsTarget) {
    LoopbackHttpServer server({200, "", true});
    startRuntime(server.port());
    bool destroyed = false;
    sendGet(engine::makeRef<Probe>(&destroyed).get());
    ASSERT_TRUE(pollUntil([&] { return server.requestCount() == 1; }));
    netFrames(2);
    EXPECT_FALSE(destroyed);

    bool lateDestroyed = false;
    if (GetParam() == Ending::Shutdown) {
        m_client->shutdown();
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(m_client->pendingCount(), 0u);
        EXPECT_FALSE(m_client->isRunning());
        sendGet(engine::makeRef<Probe>(&lateDestroyed).get()); // after shutdown: dropped
        EXPECT_TRUE(lateDestroyed);
        netFrames(2);
    } else {
        m_client = nullptr;
        m_net.reset();
        EXPECT_TRUE(destroyed);
    }

    EXPECT_TRUE(m_deliveries.empty());
    EXPECT_TRUE(pollUntil([&] { return server.closedByClient() == 1; }));
    EXPECT_EQ(server.requestCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Endings, CurlHttpClientEndingTest,
                         ::testing::Values(Ending::Shutdown, Ending::DestroyRuntime));

} // namespace
