#pragma once

#include <string>

namespace kit {

// A social-network user as the kit reports one.
struct KitUser {
    std::string id;
    std::string name;
};

}  // namespace kit
