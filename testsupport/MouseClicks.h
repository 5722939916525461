// Mouse clicks on a window as the window system delivers them.
#pragma once

class CWnd;

namespace testsupport {

// The left button pressed and released at a point of the window's client area, with the
// messages the clicks post dispatched.
void ClickAt(CWnd& window, int x, int y);
// A double click: pressed, released, pressed again as a double click and released.
void DoubleClickAt(CWnd& window, int x, int y);
// Only pressed (down) or only released, as the window system delivers it.
void MouseButtonAt(CWnd& window, int x, int y, bool down);

}  // namespace testsupport
