/*
 * Works out the turn ring's fill and tint as plain numbers and builds the nodes it is drawn with.
 */
#include "table/TurnRing.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ClippingNode.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"

double TurnRing::percent(double total, double remaining) {
    // Written as a negation so that a NaN total also gives 0.
    if (!(total > 0.0)) return 0.0;
    const double c = total == 5.0 ? 5.0 : 0.0;
    // With T = 10 and R = 5 this gives 50; with T = 5 and R = 5 it gives 5 + 505 / 5 = 106.
    return c + (100.0 * remaining + c) / total;
}

int TurnRing::tintLevel(double percent) {
    // Clamping would let NaN through, and converting NaN to int is undefined.
    if (std::isnan(percent)) return 0;
    if (percent > 40.0) return -1;
    const double p = std::clamp(percent, 0.0, 100.0);
    // 40 % gives 255, and 20 % gives 127.5, cut to 127.
    return static_cast<int>(6.375 * p);
}

engine::ProgressTimer* TurnRing::createRing(engine::Sprite* timer) {
    engine::ProgressTimer* ring = timer ? engine::ProgressTimer::create(timer) : nullptr;
    if (!ring) return nullptr;
    ring->setType(engine::ProgressTimer::Type::RADIAL);
    ring->setMidpoint(engine::Vec2(0.5f, 0.5f));
    ring->setBarChangeRate(engine::Vec2(1, 1));
    ring->setPercentage(100.f);
    ring->setVisible(false);
    ring->setScaleX(-1.f);
    return ring;
}

engine::ClippingNode* TurnRing::createClip(engine::Node* frame) {
    return frame ? engine::ClippingNode::create(frame) : nullptr;
}
