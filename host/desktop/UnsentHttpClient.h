#pragma once

#include "engine/platform/HttpClient.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace mendova {

// The desktop host's HTTP client when analytics are off: nothing goes over the network. Each
// hit's URL is logged as it would have been sent, and the request fails at the next delivery,
// as it would with no network.
class UnsentHttpClient final : public engine::HttpClient {
public:
    UnsentHttpClient();

    void send(engine::HttpRequest* request) override;
    void deliverCompleted() override { m_requests.deliverCompleted(); }
    void shutdown() override { m_requests.shutdown(); }

private:
    engine::RecordingHttpClient m_requests;
};

} // namespace mendova
