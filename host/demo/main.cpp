// Runs the demo table headless: `donkey_demo [--seconds N] [--step]`.
// Fast-forward by default; --step runs every frame. Exits 0 when the run ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/demo/DemoApp.h"
#include "platform/engine/Director.h"

int main(int argc, char** argv) {
    float seconds = 10.f;
    bool step = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = static_cast<float>(std::atof(argv[++i]));
        } else if (std::strcmp(argv[i], "--step") == 0) {
            step = true;
        } else {
            std::fprintf(stderr, "usage: donkey_demo [--seconds N] [--step]\n");
            return 2;
        }
    }
    demo::DemoApp app(stdout);
    const int code = app.runFor(seconds, step);
    engine::Director* director = engine::Director::getInstance();
    std::printf("ran %.2f s of virtual time in %llu frames (%s)\n", director->getVirtualTime(),
                static_cast<unsigned long long>(director->getTotalFrames()),
                step ? "frame by frame" : "fast-forward");
    director->reset();
    return code;
}
