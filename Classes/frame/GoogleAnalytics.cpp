/*
 * Builds a screen-view hit as a query URL, sends it and logs what comes back.
 * call_google_analytics takes the URL from hitUrl and names onHttpRequestCompleted as the response
 * handler, so control returns there with the answer. The class keeps no state between hits, and a
 * failed one is logged but not sent again.
 */
#include "GoogleAnalytics.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/HttpClient.h"
#include "engine/runtime/Runtime.h"

#include <cstdio>
#include <string>

#ifndef MENDOVA_ANALYTICS_HOST
#error "MENDOVA_ANALYTICS_HOST is set by the build (CMake cache variable of the same name)"
#endif
#ifndef MENDOVA_ANALYTICS_TRACKING_ID
#error "MENDOVA_ANALYTICS_TRACKING_ID is set by the build (CMake cache variable of the same name)"
#endif

namespace {
// The pieces join as adjacent string literals at compile time, so the build must define the host
// as a quoted string.
constexpr const char* kEndpoint = "http://" MENDOVA_ANALYTICS_HOST "/collect";
constexpr const char* kAppName = "Mendova";
constexpr const char* kTrackingId = MENDOVA_ANALYTICS_TRACKING_ID;
constexpr const char* kAppId = "com.tolvane.mendova";
constexpr const char* kAppVersion = "23.1";
} // namespace

GoogleAnalytics::GoogleAnalytics() {
    setTouchEnabled(true);
    createActor();
}

std::string GoogleAnalytics::hitUrl(const char* screenName) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The casts drop fractions and the decimals to_string would print for a float: 1024 by 768
    // gives 1024x768.
    const std::string resolution = std::to_string(static_cast<int>(win.width)) + "x" +
                                   std::to_string(static_cast<int>(win.height));
    const std::string clientId = std::string(kAppName) + kTrackingId;
    const std::pair<const char*, std::string> pairs[] = {
        {"v", "1"},
        {"ul", "en-us"},
        {"t", "appview"},
        {"sr", resolution},
        {"an", kAppName},
        {"a", "448166238"},
        {"tid", kTrackingId},
        {"aid", kAppId},
        {"cid", clientId},
        {"_u", ".sB"},
        {"av", kAppVersion},
        {"_v", "ma1b3"},
        {"cd", screenName ? screenName : ""},
        {"qt", "2500"},
        {"z", "185"},
    };
    std::string url = std::string(kEndpoint) + "?";
    // Keeps the separator strictly between pairs, as in v=1&ul=en-us.
    bool first = true;
    for (const auto& [key, value] : pairs) {
        if (!first)
            url += "&";
        first = false;
        url += key;
        url += "=";
        // Values are appended without escaping, so a screen name must hold only characters that
        // are legal in a query.
        url += value;
    }
    return url;
}

void GoogleAnalytics::call_google_analytics(const char* screenName) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(hitUrl(screenName));
    request->setRequestType(engine::HttpRequest::Type::Get);
    // The tag is a label that the callback repeats in its log lines; the request itself is a GET.
    request->setTag("POST test1");
    request->setResponseCallback(this, [this](engine::Ref* sender, engine::HttpResponse* response) {
        onHttpRequestCompleted(sender, response);
    });
    engine::Runtime::current().http().send(request);
}

void GoogleAnalytics::onHttpRequestCompleted(engine::Ref*, engine::HttpResponse* response) {
    // Without a response there is no request to take the tag from, so nothing is logged.
    if (!response)
        return;
    const std::string& tag = response->request()->tag();
    if (!tag.empty())
        engine::logf("%s completed", tag.c_str());
    const long code = response->responseCode();
    char status[256];
    std::snprintf(status, sizeof status, "HTTP Status Code: %ld, tag = %s", code, tag.c_str());
    engine::logf("response code: %ld", code);
    engine::logf("response code: %s", status);
    if (code == 200)
        engine::logLine("Success. Thank You");
    if (!response->succeeded()) {
        engine::logLine("response failed");
        engine::logf("error buffer: %s", response->errorBuffer().c_str());
        return;
    }
    std::fputs("Http Test, dump data: ", stdout);
    const auto& body = response->body();
    // The body is written by its length, so zero bytes in it do not cut the dump short.
    std::fwrite(body.data(), 1, body.size(), stdout);
    std::fputc('\n', stdout);
}
