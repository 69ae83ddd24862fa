#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// A PNG file of a few bytes whose header claims width x height RGBA pixels
// (chunk CRCs right, no pixel data behind them): what a hostile or broken
// server may send as an avatar.
std::string pngClaiming(std::uint32_t width, std::uint32_t height);

}  // namespace testsupport
