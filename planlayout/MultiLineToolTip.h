// CMultiLineToolTip: the one tool-tip window of a layout view, its whole client area the one
// tool. Label texts of lines "name TAB value" are set out in two columns, the values starting in
// one pixel column.
#pragma once

#include "afxwin.h"

#include "win32/CommCtrl.h"

class CMultiLineToolTip {
public:
    CMultiLineToolTip(HWND hOwner, const RECT& toolRect);
    ~CMultiLineToolTip();
    CMultiLineToolTip(const CMultiLineToolTip&) = delete;
    CMultiLineToolTip& operator=(const CMultiLineToolTip&) = delete;

    // With format set and a text, the rows are aligned in columns; otherwise the text is shown
    // as it stands.
    void SetText(LPCTSTR text, BOOL format);
    // Mouse moves, presses and releases only; double clicks are not relayed.
    void RelayEvent(UINT message, WPARAM wParam, LPARAM lParam);
    void SetToolRect(const RECT& rect);
    // Shows the tip of the text set at the pointer's client point, without waiting for its next
    // move.
    void Show(POINT point);
    void Hide();
    BOOL IsShown() const;
    void Destroy();

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The text last handed to the control.
    const CString& GetTipText() const { return m_text; }

    static constexpr int kMaxRows = 20;
    static constexpr int kMaxLabel = 60;
    static constexpr int kLabelEnds = 28;
    static constexpr int kMaxTipWidth = 640;

private:
    CString Format(const CString& text) const;

    TOOLINFO m_ti{};
    HWND m_hWnd = nullptr;
    CString m_text;
};
