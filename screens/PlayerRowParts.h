#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

// What the leaderboard and blocked players rows (and the profile) share.
namespace playerrow {

constexpr float kNameWidthLimit = 700.0f;
constexpr float kPictureAlphaThreshold = 0.35f;
constexpr const char* kPicturePlaceholder = "Assets/Sample_300.png";

// The name in its display form (20 bytes at most); scaled down to fit
// kNameWidthLimit when it is wider.
void showName(engine::ui::Text* label, const std::string& name);

// The circular social-network picture of the id (placeholder until it
// arrives), at `scale`, cut by `stencil` and added to `holder`; returns the
// clipping node (null when the holder or stencil is missing).
engine::Node* addSocialPicture(engine::Node* holder, engine::Node* stencil, std::uint64_t socialNetworkId,
                               float scale);

// A row's picture: its "profileBaseNode" child "blueBase" at the origin as
// the stencil, the picture at scale 0.22 in its "profilePicPH".
void addRowPicture(engine::Node* profileBaseNode, std::uint64_t socialNetworkId);

}  // namespace playerrow
