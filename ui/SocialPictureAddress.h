#pragma once

#include <cstdint>
#include <string>

// The social network's public picture of a user at 300 × 300 pixels: the
// picture service's address (the setting "SocialPictureAddress", for example
// "https://graph.example.com") + "/" + id + "/picture?height=300&width=300".
// Empty when the setting is empty or the id is 0.
std::string socialPictureAddress(std::uint64_t socialNetworkId);

constexpr const char* kSocialPictureAddressSetting = "SocialPictureAddress";
