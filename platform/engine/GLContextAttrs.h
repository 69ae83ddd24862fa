#pragma once

namespace engine {

// Bits a channel of the drawing surface the game asks for (kept for hosts;
// nothing is drawn here).
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

}  // namespace engine
