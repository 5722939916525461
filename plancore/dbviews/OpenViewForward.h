// Bringing an open view forward instead of opening a second one: the first view of the
// application's documents for which a test holds gets its frame to the front (restored when
// minimised, activated among the MDI children) and is reloaded by the caller's call.
#pragma once

#include <functional>

class CView;
class CWinApp;

// The view found, or null when none is open (nothing done then). The main window comes to
// the foreground afterwards when the view's frame is another window.
CView* BringOpenViewForward(CWinApp& app, const std::function<bool(CView&)>& test,
                            const std::function<void(CView&)>& reload);
