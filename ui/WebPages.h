#pragma once

// The web pages the game opens in the device's browser (the store page, the
// terms of use, the privacy policy). Their addresses are settings, empty
// until the app is given them.
constexpr const char* kStorePageSetting = "StorePageAddress";
constexpr const char* kTermsPageSetting = "TermsPageAddress";
constexpr const char* kPrivacyPageSetting = "PrivacyPageAddress";

// Opens the page whose address the setting holds; false (logged) when the
// setting is empty or nothing could open it.
bool openWebPage(const char* setting);
