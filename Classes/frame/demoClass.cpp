/*
 * Turns each request to the host app into static Java calls made through the runtime's host calls.
 */
#include "demoClass.h"

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"

namespace {
void callMainActivity(const char* method) {
    engine::Runtime::current().hostCalls().callStatic(demoClass::kMainActivity, method,
                                                      demoClass::kActivitySignature);
}
} // namespace

void demoClass::AISPromotion_HideMoreButton() {
    callMainActivity("hideMore");
}

void demoClass::AISPromotion_ShowMoreButton() {
    callMainActivity("showMore");
}

// The flag selects the method name, because the signature takes no arguments.
void demoClass::AISPromotion_ShowHomeScreenPopup(bool show) {
    callMainActivity(show ? "mainScreenTrue" : "mainScreenFalse");
}

// Bypasses callMainActivity() because this call needs another class and a void signature.
void demoClass::ShowFullScreenAd() {
    engine::Runtime::current().hostCalls().callStatic(kBaseActivity, "showInterstitialAd", "()V");
}

void demoClass::HandBackKeyToHost() {
    engine::logLine("Open Web View......");
    callMainActivity("getInstance");
    engine::logLine("Back Key Click");
}
