#pragma once

namespace testsupport {

// The online services' process-wide state back to a fresh start, for the
// next test: the server client signed out with no rooms, polling, alerts,
// links or listeners; the friend-activity queue empty and its counts 0.
void resetOnlineServices();

}  // namespace testsupport
