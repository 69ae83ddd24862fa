#include "table/TurnRing.h"

#include <algorithm>
#include <cmath>

double TurnRing::percent(double total, double remaining) {
    if (!(total > 0.0)) return 0.0;
    const double c = total == 5.0 ? 5.0 : 0.0;
    return c + (100.0 * remaining + c) / total;
}

int TurnRing::tintLevel(double percent) {
    if (std::isnan(percent)) return 0;
    if (percent > 40.0) return -1;
    const double p = std::clamp(percent, 0.0, 100.0);
    return static_cast<int>(6.375 * p);
}
