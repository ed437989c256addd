// Quitting while a name lookup hangs. The test runs with hang_getaddrinfo preloaded, whose
// getaddrinfo never returns: a client that waits for its resolver on shutdown never finishes.

#include "net/DestroyedProbe.h"
#include "net/LoopbackHttpServer.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/curl/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <future>
#include <memory>
#include <thread>

namespace {

using net_test::pollUntil;
using net_test::Probe;

int hungLookups() {
    using Counter = int (*)();
    const auto counter = reinterpret_cast<Counter>(dlsym(RTLD_DEFAULT, "mendova_hung_lookups"));
    return counter ? counter() : -1;
}

TEST(CurlHttpClientHungLookup, ShutdownDoesNotWaitForTheNameLookup) {
    ASSERT_EQ(hungLookups(), 0) << "hang_getaddrinfo is not preloaded";
    engine::AutoreleasePool pool;
    auto client = std::make_unique<engine::CurlHttpClient>();
    bool destroyed = false;
    bool called = false;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl("http://analytics.example.com/collect?v=1");
    request->setResponseCallback(engine::makeRef<Probe>(&destroyed).get(),
                                 [&called](engine::Ref*, engine::HttpResponse*) { called = true; });
    client->send(request);
    pool.drain(); // only the client holds the request now
    ASSERT_TRUE(pollUntil([] { return hungLookups() == 1; })) << "the lookup never started";

    auto ended = std::async(std::launch::async, [&client] { client.reset(); });
    // A hang detector, not a timing bound: the lookup never returns, so a client that waits
    // for it never ends.
    if (ended.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        std::fprintf(stderr, "the client's shutdown is waiting for the hung name lookup\n");
        std::_Exit(1);
    }
    ended.get();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(called);
}

} // namespace
