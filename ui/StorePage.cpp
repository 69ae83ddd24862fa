/*
 * Reads the store link from the user settings, with a built-in default when the stored value is
 * empty.
 */
#include "ui/StorePage.h"

#include "platform/engine/UserDefault.h"

std::string storePageAddress() {
    const std::string address = engine::UserDefault::getInstance()->getStringForKey(kStorePageSetting, "");
    return address.empty() ? kDefaultStorePage : address;
}
