// The analytics client against hostile servers on the loopback: frames always run, every
// request ends within its time limit, and shutting down lets go of every connection.
#include "net/HostileServer.h"
#include "net/LoopbackHttpServer.h"
#include "support/EngineFixture.h"

#include "engine/platform/curl/CurlHttpClient.h"

#include <memory>
#include <string>

namespace {

using net_test::HostileServer;
using net_test::pollUntil;

const std::string kHost = MENDOVA_TEST_ANALYTICS_HOST;
constexpr int kRequests = 12;

std::string hostName() {
    return kHost.substr(0, kHost.find(':'));
}
std::string hostPort() {
    const std::size_t colon = kHost.find(':');
    return colon == std::string::npos ? "80" : kHost.substr(colon + 1);
}

struct HostileCase {
    const char* name;
    HostileServer::Mode mode;
};

class HostileHttp : public testing_support::EngineTest,
                    public ::testing::WithParamInterface<HostileCase> {
protected:
    ~HostileHttp() override { m_net.reset(); }
    void start(std::uint16_t port) {
        engine::CurlHttpOptions options;
        options.connectTo = {hostName() + ":" + hostPort() + ":127.0.0.1:" + std::to_string(port)};
        options.totalTimeout = std::chrono::milliseconds(1500); // the test's own, short limit
        engine::PlatformServices platform = engine::PlatformServices::headless();
        auto client = std::make_unique<engine::CurlHttpClient>(std::move(options));
        m_client = client.get();
        platform.http = std::move(client);
        m_net = std::make_unique<engine::Runtime>(std::move(platform));
    }
    void send() {
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setUrl("http://" + kHost + "/collect?v=1&t=screenview&cd=Welcome_Screen");
        request->setResponseCallback(nullptr, [this](engine::Ref*, engine::HttpResponse* r) {
            ++m_delivered;
            m_kept = std::max(m_kept, r->body().size());
        });
        m_net->http().send(request);
    }
    std::unique_ptr<engine::Runtime> m_net;
    engine::CurlHttpClient* m_client = nullptr;
    int m_delivered = 0;
    std::size_t m_kept = 0;
};

TEST_P(HostileHttp, FramesRunEveryRequestEndsAndShutdownLetsGo) {
    HostileServer server(GetParam().mode);
    start(server.port());
    for (int i = 0; i < kRequests; ++i)
        send();
    // Frames are never held up: each step returns while the server misbehaves.
    const std::uint64_t before = m_net->director().frameCount();
    for (int i = 0; i < 30; ++i)
        m_net->director().mainLoop(1.0f / 60.0f);
    EXPECT_EQ(m_net->director().frameCount(), before + 30);
    ASSERT_TRUE(pollUntil([&] { return server.connections() >= 1; }));
    // Every request ends by its time limit at the latest, and is called back on a frame.
    EXPECT_TRUE(pollUntil(
        [&] {
            m_net->director().mainLoop(1.0f / 60.0f);
            return m_delivered == kRequests;
        },
        5000));
    EXPECT_EQ(m_client->pendingCount(), 0u);
    EXPECT_LE(m_kept, std::size_t{64} * 1024); // a 100 MB answer keeps only the cap
    EXPECT_LE(server.mostOpenAtOnce(), static_cast<std::size_t>(kRequests)); // one each at most
    m_client->shutdown();
    EXPECT_TRUE(pollUntil([&] { return server.open() == 0; }));
}

// Shutting down with transfers under way (as quitting does) aborts them and closes their
// connections; nothing is called back.
TEST_P(HostileHttp, ShutdownInTheMiddleAbortsEveryTransfer) {
    HostileServer server(GetParam().mode);
    start(server.port());
    for (int i = 0; i < kRequests; ++i)
        send();
    ASSERT_TRUE(pollUntil([&] { return server.connections() >= 1; }));
    m_net->director().mainLoop(1.0f / 60.0f);
    m_client->shutdown();
    EXPECT_FALSE(m_client->isRunning());
    EXPECT_EQ(m_client->pendingCount(), 0u);
    EXPECT_TRUE(pollUntil([&] { return server.open() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Servers, HostileHttp,
                         ::testing::Values(HostileCase{"Trickle", HostileServer::Mode::Trickle},
                                           HostileCase{"ResetMidBody",
                                                       HostileServer::Mode::ResetMidBody},
                                           HostileCase{"Redirect", HostileServer::Mode::Redirect},
                                           HostileCase{"Huge", HostileServer::Mode::Huge},
                                           HostileCase{"Silent", HostileServer::Mode::Silent}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
