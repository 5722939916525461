// Window-system events with the messages they post, and pictures of windows for a person to
// look at.
#pragma once

class CWnd;

namespace testsupport {

// Processes the pending window-system events, then dispatches the posted messages.
void PumpMessages();

// Saves a picture of the window's top-level window as <name>.png into the folder that the
// environment variable OXEL_SCREENSHOTS names; does nothing without it.
void SaveScreenshot(CWnd& window, const char* name);

}  // namespace testsupport
