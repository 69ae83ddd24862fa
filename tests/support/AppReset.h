#pragma once

#include <string>

class HostBridge;

namespace testsupport {

// What every screen or server test starts and ends with: a fresh director,
// the app's singletons made anew, the settings store in `settingsFile`, the
// writable folder `writable` (created when missing) and `host` installed.
void beginAppTest(const std::string& settingsFile, const std::string& writable, HostBridge* host);
// Drops all of it again, so that the next test starts from nothing.
void endAppTest();

}  // namespace testsupport
