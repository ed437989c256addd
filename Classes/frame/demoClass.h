#pragma once

// Calls into the host app: its cross-promotion button, home-screen popup, interstitial ad and
// the back-key hand-over. A method the host does not have is simply not called.
class demoClass {
public:
    static void AISPromotion_HideMoreButton();
    static void AISPromotion_ShowMoreButton();
    static void AISPromotion_ShowHomeScreenPopup(bool show);
    static void ShowFullScreenAd();
    // The back key on the splash and the main menu belongs to the host.
    static void HandBackKeyToHost();

    // The host's Java classes (JNI names) and the signature of methods returning the activity.
    static constexpr const char* kMainActivity = "com/tolvane/mendova/MendovaActivity";
    static constexpr const char* kBaseActivity = "com/tolvane/mendova/engine/EngineActivity";
    static constexpr const char* kActivitySignature = "()Lcom/tolvane/mendova/MendovaActivity;";
};
