// Window-system events with the messages they post, and pictures of windows for a person to
// look at.
#pragma once

class CWnd;
class QImage;

namespace testsupport {

// Processes the pending window-system events, then dispatches the posted messages.
void PumpMessages();

// Saves a picture of the window's top-level window as <name>.png into the folder that the
// environment variable OXEL_SCREENSHOTS names; does nothing without it.
void SaveScreenshot(CWnd& window, const char* name);

// What the window's client area shows now (after painting what is pending), in RGB32, read
// from the screen as a person would see it.
QImage ClientPicture(CWnd& window);
// What the window's client area shows now, without painting it again first: what the last
// paints left on the screen.
QImage ScreenPicture(CWnd& window);

}  // namespace testsupport
