#pragma once

namespace engine {

// Keys the game reacts to. The Android back button arrives as Back.
enum class KeyCode {
    None = 0,
    Pause = 1,
    ScrollLock = 2,
    Print = 3,
    SysReq = 4,
    Break = 5,
    Back = 6,
    Backspace = 7,
    Tab = 8,
    Return = 35,
    Enter = 164,
    Space = 59,
    Menu = 15,
    LeftArrow = 26,
    RightArrow = 27,
    UpArrow = 28,
    DownArrow = 29,
};

}  // namespace engine
