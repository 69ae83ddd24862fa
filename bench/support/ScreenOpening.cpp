/*
 * Times how long screens take to open by driving the real application through the engine's
 * director, one mainLoop call per frame. The program has two roles: run normally, it registers a
 * benchmark per screen, and each of these starts the same executable again for the first-visit
 * figure, then launches the application here for the repeated visits. The child answers with one
 * line on its standard output and an exit status. Failure travels as a negative time, or as zero
 * visits from measure. A BenchApp has to be alive whenever openOnce or measure runs.
 */
#include "bench/support/ScreenOpening.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/GameApplication.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"

namespace benchsupport {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFirstVisitFlag = "--first-visit";

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A blank screen in place of the running one, and the frame that removes it.
void clearStage() {
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(engine::Scene::create());
    director->mainLoop();
}

// The name becomes part of a shell command in firstVisitInFreshProcess, so only letters, digits,
// underscore and hyphen pass, and an empty name is refused.
bool plainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

constexpr int kVisits = 300;
constexpr int kFrames = 1800;  // 30 s of the screen running

// The benchmark of one screen: its time is the median opening; the counters
// give every figure in milliseconds.
void runCase(benchmark::State& state, const ScreenCase& screen) {
    // The child has exited before this process launches its own application, because pclose waits
    // for it; the two never compete while timing.
    const double first = firstVisitInFreshProcess(screen.name);
    BenchApp app;
    if (!app.ok()) {
        state.SkipWithError("the application did not launch");
        return;
    }
    for (auto _ : state) {
        const OpeningFigures f = measure(screen, kVisits, kFrames);
        if (f.visits == 0) {
            state.SkipWithError("the screen did not open");
            return;
        }
        // SetIterationTime takes seconds, hence the division. With manual time and a single
        // iteration, this median is the time the benchmark reports.
        state.SetIterationTime(f.medianMs / 1000.0);
        // A failed child run does not stop the case; it shows here as -1.
        state.counters["first_ms"] = first;
        state.counters["median_ms"] = f.medianMs;
        state.counters["p99_ms"] = f.p99Ms;
        state.counters["frame_median_ms"] = f.frameMedianMs;
        state.counters["frame_p99_ms"] = f.frameP99Ms;
    }
}

}  // namespace

// Picks the nearest rank without interpolating, so fraction must lie between 0 and 1. For 300
// values, 0.99 gives 296.01 and so index 296, while 0.5 gives 149.5, which lround takes up to 150.
// Sorting works on the by-value copy, leaving the caller's order alone.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double at = fraction * static_cast<double>(values.size() - 1);
    return values[static_cast<std::size_t>(std::lround(at))];
}

BenchApp::BenchApp() : folder_("app") {
    if (!folder_.ok()) return;
    const std::string& dir = folder_.path();
    // Log, settings and writable path are all pointed into the scratch folder before the
    // application is created, so that its launch already uses them.
    engine::setLogFile(dir + "/donkey.log");
    engine::UserDefault::setDatabasePath(dir + "/settings.sqlite");
    engine::FileUtils::getInstance()->setWritablePath(dir + "/");
    GameApplication* app = GameApplication::createForHost();
    ok_ = app != nullptr && app->launch();
    if (ok_) clearStage();
}

// The body runs before folder_ is destroyed, so the application, director and settings store are
// taken down while their folder still exists. The log moves to /dev/null because its file is about
// to be removed.
BenchApp::~BenchApp() {
    GameApplication::destroyHostInstance();
    engine::Director::getInstance()->reset();
    engine::UserDefault::destroyInstance();
    engine::setLogFile("/dev/null");
}

double openOnce(const ScreenCase& screen) {
    if (screen.prepare) screen.prepare();
    engine::Director* director = engine::Director::getInstance();
    // The clock starts after prepare, and creation falls inside the timed span.
    const Clock::time_point start = Clock::now();
    engine::Scene* scene = screen.create();
    if (scene == nullptr) return -1.0;
    director->replaceScene(scene);
    director->mainLoop();
    const double ms = msSince(start);
    // A screen that is no longer the running scene after its first frame, for instance because it
    // moved on to another, counts as not opened.
    return director->getRunningScene() == scene ? ms : -1.0;
}

OpeningFigures measure(const ScreenCase& screen, int visits, int frames) {
    OpeningFigures figures;
    std::vector<double> openings;
    for (int i = 0; i < visits; ++i) {
        clearStage();
        const double ms = openOnce(screen);
        // One failed opening discards the whole run: figures is still all zeros, and runCase reads
        // visits == 0 as failure.
        if (ms < 0.0) return figures;
        openings.push_back(ms);
    }
    std::vector<double> frameTimes;
    // The last opened screen is still running here, since clearStage comes before an opening and
    // not after it.
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        director->mainLoop();
        frameTimes.push_back(msSince(start));
    }
    figures.visits = visits;
    figures.frames = frames;
    figures.medianMs = percentile(openings, 0.5);
    figures.p99Ms = percentile(openings, 0.99);
    figures.frameMedianMs = percentile(frameTimes, 0.5);
    figures.frameP99Ms = percentile(frameTimes, 0.99);
    return figures;
}

double firstVisitInFreshProcess(const std::string& name) {
    if (!plainName(name)) return -1.0;
    char self[4096];
    // readlink writes no terminator, so one byte is held back for the one added below.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1.0;
    self[n] = '\0';
    const std::string command = std::string("'") + self + "' " + kFirstVisitFlag + " " + name;
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return -1.0;
    char line[128] = {0};
    const bool got = std::fgets(line, sizeof line, child) != nullptr;
    const int status = pclose(child);
    // The child exits with 1 when the screen did not open and 2 when no case has that name; either
    // way its output is not used.
    if (!got || status != 0) return -1.0;
    return std::strtod(line, nullptr);
}

int screenBenchMain(int argc, char** argv, const std::vector<ScreenCase>& cases) {
    // Checked before benchmark::Initialize, so the child never enters the benchmark library and
    // its flag is not reported as unrecognized.
    if (argc == 3 && std::strcmp(argv[1], kFirstVisitFlag) == 0) {
        for (const ScreenCase& screen : cases) {
            if (screen.name != argv[2]) continue;
            double ms = -1.0;
            {
                // The inner scope takes the application down before the result is printed, so a
                // crash during teardown leaves the parent without a figure.
                BenchApp app;
                if (app.ok()) ms = openOnce(screen);
            }
            if (ms < 0.0) return 1;
            std::printf("%.3f\n", ms);
            return 0;
        }
        return 2;
    }
    for (const ScreenCase& screen : cases) {
        // The lambda holds its own copy of the case because it runs later, inside
        // RunSpecifiedBenchmarks, after the loop variable is gone.
        benchmark::RegisterBenchmark(("BM_OpenScreen/" + screen.name).c_str(),
                                     [screen](benchmark::State& state) { runCase(state, screen); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsupport
