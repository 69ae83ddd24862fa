#pragma once

// The web pages the game opens in the device's browser: the terms of use and
// the privacy policy (the store page: ui/StorePage.h). Their addresses are
// settings, empty until the app is given them.
constexpr const char* kTermsPageSetting = "TermsPageAddress";
constexpr const char* kPrivacyPageSetting = "PrivacyPageAddress";

// Opens the page whose address the setting holds; false (logged) when the
// setting is empty or nothing could open it.
bool openWebPage(const char* setting);
