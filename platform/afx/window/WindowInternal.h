// Links between the parts of the window layer; not for use outside it.
#pragma once

#include "window/WindowRecord.h"

class QObject;

void AfxInstallBridge(HWND hWnd, QWidget* widget);
// Sends WM_SIZE / WM_MOVE when the client size or the position changed since last reported.
void AfxReportSize(HWND hWnd);
void AfxReportMove(HWND hWnd);
// Depth of Qt events being turned into messages right now (widgets must not die inside).
int AfxBridgeDepth();
HWND AfxHandleOfExactWidget(const QObject* widget);

// Attaches the CWnd whose creation is in progress on this thread to its new handle.
void AfxAttachCreatingWindow(HWND hWnd);

void AfxKillWindowTimers(HWND hWnd);
// Forgets focus, capture and activation held by a window that is going.
void AfxForgetWindowState(HWND hWnd);
// Makes a window the active one at the program's request: recorded, the activation messages
// sent, and the window system asked to raise and activate it.
void AfxActivateWindow(HWND hWnd);
// Records the activation the window system made (nothing is asked of it in turn); a window a
// modal window disabled passes it on to its enabled pop-up.
void AfxSystemActivatedWindow(HWND hWnd);
void AfxSetCursorFor(HWND hWnd, HCURSOR hCursor);
// The Qt cursor a cursor handle shows (the arrow for an unknown one).
class QCursor;
QCursor AfxQtCursor(HCURSOR hCursor);
// The pixels of an icon handle (a null image for an unknown one).
class QImage;
QImage AfxIconImage(HICON hIcon);
// Fills the client area of the DC with the window class's background brush.
bool AfxEraseBackground(HWND hWnd, HDC hdc);

#include <string>
// A resource name as a key of the loaded cursors and icons: "#id", or the name in capitals.
std::string AfxResourceKey(LPCTSTR name);
// The name a number from RegisterWindowMessage (or RegisterClipboardFormat) was registered with.
bool AfxRegisteredName(UINT id, std::string& name);
// The characters of the key-down being delivered (TranslateMessage turns them into WM_CHAR).
void AfxSetPendingCharacters(std::u32string chars);
// Counts input messages delivered from window-system events (idle starts again after one).
unsigned long AfxInputMessageCount();
class CWinThread;
// Makes the object the calling thread's CWinThread (the application on the user-interface thread).
void AfxSetCurrentThread(CWinThread* pThread);
// Whether PostQuitMessage left a WM_QUIT for the calling thread's loop; asking makes no queue,
// so that an application object made before Qt's does not fix its thread's queue without Qt.
// Gives the calling thread its message queue, as making its first window does.
void AfxEnsureThreadQueue();
bool AfxQuitPending();
// Takes back the WM_QUIT that waits for the calling thread's loop.
void AfxCancelQuit();
// Places the menu bar and the client widget inside a top-level window's widget.
void AfxLayoutNonClient(HWND hWnd);
