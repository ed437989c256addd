#include "UnsentHttpClient.h"

#include "engine/base/Log.h"

namespace mendova {

UnsentHttpClient::UnsentHttpClient() {
    m_requests.setAnswer({false, 0, "", "not sent: analytics are off (start with --analytics)"});
}

void UnsentHttpClient::send(engine::HttpRequest* request) {
    if (!request)
        return;
    engine::logf("analytics hit not sent: %s", request->url().c_str());
    m_requests.send(request);
    (void)m_requests.takeUrls(); // the log has them; a long session must not pile them up
}

} // namespace mendova
