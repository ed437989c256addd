#pragma once

#include "engine/EngineFwd.h"
#include "engine/nodes/Layer.h"

// Sends one screen-view hit per scene shown (analytics Measurement Protocol v1, plain HTTP GET).
// Nothing depends on the answer; it is only logged. A scene adds one as a child and calls
// call_google_analytics() with its screen name.
class GoogleAnalytics : public engine::Layer {
public:
    GoogleAnalytics();
    [[nodiscard]] const char* typeName() const override { return "GoogleAnalytics"; }

    void createActor() {}
    void call_google_analytics(const char* screenName);
    void onHttpRequestCompleted(engine::Ref* sender, engine::HttpResponse* response);

    // The hit's URL for a screen at the current window size (exactly what is sent).
    [[nodiscard]] static std::string hitUrl(const char* screenName);
};
