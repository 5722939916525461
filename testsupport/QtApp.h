// The one Qt application of a test process (offscreen platform), and bounded event waits.
#pragma once

#include <functional>

class QApplication;

namespace testsupport {

// Made on first use; lives until the process ends.
QApplication& QtApp();

// Processes window-system events until done() holds or timeoutMs pass; returns done().
bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Processes the events pending now (and those they post at once).
void ProcessPendingEvents();

}  // namespace testsupport
