#pragma once

// Sets the screens' sign-in hooks (done once at load; again after a test
// reset the hooks).
struct SignInHooks {
    static void install();
};
