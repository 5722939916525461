// Device contexts of windows: the paint DC of WM_PAINT, the client DC and the window DC that
// draw on a window at any time (rubber bands, feedback, measuring), and the API behind them.
// A window's drawing lands in its pixels, which the next paint event shows on screen.
#pragma once

#include "gdi/DC.h"

class CWnd;

typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;       // the background still needs erasing (no WM_ERASEBKGND handler did it)
    RECT rcPaint;      // the part being painted, client coordinates
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

// Starts painting a window: a DC limited to the invalid part, the background erased through
// WM_ERASEBKGND, the part validated. Null for a window that cannot be painted.
HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
// A DC on the client area (the screen for a null window); free it with ReleaseDC.
HDC WINAPI GetDC(HWND hWnd);
// A DC whose origin is the window's top-left corner, drawing into its client area.
HDC WINAPI GetWindowDC(HWND hWnd);
int WINAPI ReleaseDC(HWND hWnd, HDC hDC);

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    // Begins painting the window; throws CResourceException when it cannot be painted.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    // A DC on the window's client area (the screen for a null window); throws
    // CResourceException when none can be made.
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
