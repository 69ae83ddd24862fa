#pragma once

#include "screens/settings/TextScreen.h"

// The privacy policy; back to the settings.
class PrivacyPolicyScene : public TextScreen {
public:
    static constexpr const char* kLayout = "PrivacyPolicyScreen.csb";

    static PrivacyPolicyScene* createScene();

    void backButtonPressed();
    void onKeyReleased();
    // What the back key does (nothing calls it).
    void backAction();

protected:
    PrivacyPolicyScene() = default;
    bool build();
};
