#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bench/support/ScratchFolder.h"

namespace engine {
class Scene;
}

// The screen-opening benchmark shared by every screen: how long a screen
// takes to open (its creation and layout, the replacement of the running
// screen and its first frame), the first time in a fresh process (pictures
// decoded, layouts parsed) and on later visits, and the work of each frame
// while it runs.
namespace benchsupport {

// One screen, made as its callers make it (the app has launched, no network
// and no server configured). `prepare` runs before every opening, untimed
// (settings the screen reads, say).
struct ScreenCase {
    std::string name;
    std::function<engine::Scene*()> create;
    std::function<void()> prepare;
};

struct OpeningFigures {
    double firstMs = 0.0;     // the first opening in a fresh process
    double medianMs = 0.0;    // later openings
    double p99Ms = 0.0;
    double frameMedianMs = 0.0;  // each frame while the last opened screen runs
    double frameP99Ms = 0.0;
    int visits = 0;
    int frames = 0;
};

// The application launched as the desktop host launches it (its own
// settings and writable folder, a scratch folder of the program's, and the
// game's assets), the splash replaced by a blank screen. Taken down, its
// folder removed, when it goes.
class BenchApp {
public:
    BenchApp();
    ~BenchApp();
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;
    bool ok() const { return ok_; }

private:
    ScratchFolder folder_;
    bool ok_ = false;
};

// One timed opening, in milliseconds (negative when the screen did not come).
double openOnce(const ScreenCase& screen);
// `visits` openings, each after a blank screen took the last one's place,
// then `frames` frames of the last one, each timed.
OpeningFigures measure(const ScreenCase& screen, int visits, int frames);
// The first opening in a process of its own: the running program started
// again with `--first-visit NAME`. Negative when that run failed.
double firstVisitInFreshProcess(const std::string& name);

// The main() of a screen benchmark program: `--first-visit NAME` times the
// first opening of that case in this fresh process and prints it; anything
// else runs the benchmarks as usual.
int screenBenchMain(int argc, char** argv, const std::vector<ScreenCase>& cases);

double percentile(std::vector<double> values, double fraction);

}  // namespace benchsupport
