#pragma once

namespace engine {
class ClippingNode;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The turn clock's ring: how full it is and how red, from the total turn time
// T and the time R left. A 5 s turn shows 5 points extra (106 % at the start).
struct TurnRing {
    // Percentage asked of the ring, c + (100 R + c) / T with c = 5 when T is
    // exactly 5; 0 when T is not positive (a server that sends no turn time).
    static double percent(double total, double remaining);
    // Green and blue of the tint (255, g, g) at or below 40 %: 6.375 p, with p
    // kept in 0 to 100 so that a clock run past zero never wraps to white.
    // -1 above 40 %, where the tint is left alone.
    static int tintLevel(double percent);

    // The ring drawn from the icon's timer picture: a radial sector round the
    // picture's centre, full and hidden, mirrored so that it empties the other
    // way round. Null for a null picture.
    static engine::ProgressTimer* createRing(engine::Sprite* timer);
    // What the ring is drawn inside: a clip whose stencil is the icon's frame
    // (in the clip's own space, so the clip goes where the frame's parent
    // is). Null without a frame.
    static engine::ClippingNode* createClip(engine::Node* frame);
};
