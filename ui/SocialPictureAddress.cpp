/*
 * Builds a picture address from a configurable base and a numeric id.
 */
#include "ui/SocialPictureAddress.h"

#include "platform/engine/UserDefault.h"

std::string socialPictureAddress(std::uint64_t socialNetworkId) {
    if (socialNetworkId == 0) return "";
    // All trailing slashes go, so the join below adds exactly one; a base of nothing but slashes
    // counts as empty.
    std::string base = engine::UserDefault::getInstance()->getStringForKey(kSocialPictureAddressSetting, "");
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return "";
    return base + "/" + std::to_string(socialNetworkId) + "/picture?height=300&width=300";
}
