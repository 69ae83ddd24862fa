#pragma once

#include <cstdio>

#include "platform/engine/Application.h"

namespace demo {

// A small card table: cards are dealt onto the table, a turn clock ticks, a
// tap plays the front card, a custom event announces each trick and the back
// key ends the run. Everything it sees is printed with its virtual time.
class DemoApp : public engine::Application {
public:
    explicit DemoApp(std::FILE* out) : out_(out) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    void say(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    std::FILE* out_;
};

}  // namespace demo
