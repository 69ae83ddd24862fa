#pragma once

#include <string>

// The game's page in the app store, which shares link to: the setting
// "StorePageAddress", or the game's own page when it is not set.
std::string storePageAddress();

constexpr const char* kStorePageSetting = "StorePageAddress";
constexpr const char* kDefaultStorePage = "https://play.example.org/store/vornel";
