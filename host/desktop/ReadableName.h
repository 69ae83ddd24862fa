#pragma once

#include <string>

namespace desktop {

// A node's name or a picture's file name as words a player could read:
// "btnBasic" -> "basic", "Assets/btn_close.png" -> "close",
// "txtTotalCoinsValue" -> "total coins", "Player_icon_AI_Male" -> "player ai
// male". The words that only say what kind of node it is (btn, txt, label,
// icon, value, ...) are dropped; when nothing else is left they are kept,
// or with `onlyTelling` the result is empty, as it is for a name that holds
// no letters or digits.
std::string readableName(const std::string& name, bool onlyTelling = false);

// The same for the class of a screen: "MainMenuScene" -> "main menu".
std::string readableScreenName(const std::string& className);

}  // namespace desktop
