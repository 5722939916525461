/*
 * Wraps one native tooltip control whose single tool is a rectangle of the owner window. The
 * constructor creates the control and registers the tool; if creation fails, m_hWnd stays null and
 * the other methods have no window to act on. The control learns of the mouse through the messages
 * handed to RelayEvent, and Show feeds it an artificial move by the same path. SetText stores the
 * text, aligned by Format on request, and hands it over through m_ti, which also identifies the
 * tool in later messages.
 */
#include "MultiLineToolTip.h"

#include <algorithm>
#include <vector>

namespace {

struct TipRow {
    CString label, value;
    bool hasLabel = false;
    int labelWidth = 0;
};

// A written row break that works like a carriage return. The length leaves out the terminating
// null, since it is compared with a piece of exactly five characters.
const char kRowBreak[] = "^[n]^";
const int kRowBreakLength = 5;

}  // namespace

CMultiLineToolTip::CMultiLineToolTip(HWND hOwner, const RECT& toolRect)
{
    m_ti.cbSize = sizeof(TOOLINFO);
    // Without TTF_SUBCLASS the control does not watch the owner's messages itself, so no tip
    // appears unless they are relayed.
    m_ti.uFlags = 0;
    m_ti.hwnd = hOwner;
    m_ti.uId = 0;
    m_ti.rect = toolRect;
    m_ti.hinst = AfxGetResourceHandle();
    m_ti.lpszText = const_cast<LPSTR>("");
    m_hWnd = ::CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, m_ti.hinst, nullptr);
    if (!m_hWnd)
        return;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SendMessage(m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&m_ti));
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELONG(32000, 0));
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELONG(1, 0));
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELONG(1, 0));
    RECT margins{2, 2, 2, 2};
    ::SendMessage(m_hWnd, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
    ::SendMessage(m_hWnd, TTM_ACTIVATE, TRUE, 0);
}

CMultiLineToolTip::~CMultiLineToolTip() { Destroy(); }

void CMultiLineToolTip::Destroy()
{
    // The window may already be gone by the time the destructor runs. Clearing the handle
    // afterwards makes a second call do nothing.
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

void CMultiLineToolTip::RelayEvent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return;
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: break;
    default: return;
    }
    MSG msg{};
    msg.hwnd = m_ti.hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = 0;
    // The cast keeps the sign of points left of or above the client area: 0xFFFB becomes -5, not
    // 65531.
    msg.pt.x = static_cast<short>(LOWORD(lParam));
    msg.pt.y = static_cast<short>(HIWORD(lParam));
    ::SendMessage(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

void CMultiLineToolTip::SetToolRect(const RECT& rect)
{
    m_ti.rect = rect;
    if (m_hWnd)
        ::SendMessage(m_hWnd, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&m_ti));
}

void CMultiLineToolTip::Show(POINT point)
{
    // Setting the text ended the tip; the pointer's place handed on again brings it back after
    // the control's initial delay.
    if (m_hWnd && !m_text.IsEmpty())
        RelayEvent(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}

void CMultiLineToolTip::Hide()
{
    if (m_hWnd)
        ::SendMessage(m_hWnd, TTM_POP, 0, 0);
}

BOOL CMultiLineToolTip::IsShown() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }

// Splits the text into rows in one pass, measures the labels, then joins the rows with padding.
// Text after the twentieth row is dropped.
CString CMultiLineToolTip::Format(const CString& text) const
{
    std::vector<TipRow> rows;
    TipRow row;
    CString piece;
    const int length = text.GetLength();
    int start = 0, p = 0;
    // Ends the row before position end. Text held back in piece comes first, and the fresh row
    // starts without a label.
    const auto complete = [&](int end) {
        row.value = piece + text.Mid(start, end - start);
        piece.Empty();
        rows.push_back(row);
        row = TipRow();
    };
    while (p < length && static_cast<int>(rows.size()) < kMaxRows) {
        const char c = text[p];
        if (c == '\t') {
            row.label = piece + text.Mid(start, p - start);
            piece.Empty();
            row.hasLabel = true;
            start = p + 1;
        } else if (c == '\r' || (c == '\n' && p != 0 && p != length - 1 && text[p - 1] != '\r')) {
            complete(p);
            start = p + 1;
        } else if (c == '\n') {
            // Reached by a newline that ends no row: the first or last character, or the second
            // half of CR LF. It becomes a space, or nothing at the very end, so "A\r\nB" yields
            // "A" and " B"; a label loses that space in the later trim.
            piece += text.Mid(start, p - start);
            if (p != length - 1)
                piece += ' ';
            start = p + 1;
        } else if (text.Mid(p, kRowBreakLength) == kRowBreak) {
            complete(p);
            start = p + kRowBreakLength;
            // p already stands on the first character after the marker, so the increment below
            // must be skipped.
            p = start;
            continue;
        }
        ++p;
    }
    // The last row has no break after it and is closed here, unless the limit was reached.
    if (static_cast<int>(rows.size()) < kMaxRows)
        complete(p);

    CClientDC dc(CWnd::FromHandle(m_hWnd));
    const int space = dc.GetTextExtent(" ", 1).cx;
    int widest = 0;
    for (TipRow& r : rows) {
        if (!r.hasLabel)
            continue;
        // A label of 61 characters or more shrinks to 28 + 3 + 28 = 59, keeping both ends
        // readable.
        if (r.label.GetLength() > kMaxLabel)
            r.label = r.label.Left(kLabelEnds) + "..." + r.label.Right(kLabelEnds);
        r.label.Trim(' ');
        r.labelWidth = dc.GetTextExtent(r.label).cx;
        widest = std::max(widest, r.labelWidth);
    }
    CString out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TipRow& r = rows[i];
        if (i)
            out += '\n';
        if (r.hasLabel) {
            out += r.label;
            // Pads in whole spaces, so columns agree to within one space width. With widest 50, a
            // label of 41 and a space of 4, three spaces reach 53. The test on space prevents an
            // endless loop when measuring gives 0.
            for (int width = r.labelWidth; width < widest && space > 0; width += space)
                out += ' ';
            out += "  ";
        }
        out += r.value;
    }
    return out;
}

void CMultiLineToolTip::SetText(LPCTSTR text, BOOL format)
{
    if (!m_hWnd)
        return;
    const CString given = text ? text : "";
    m_text = format && !given.IsEmpty() ? Format(given) : given;
    // Points into m_text's own buffer, so it has to be set again after each assignment to m_text.
    m_ti.lpszText = const_cast<LPSTR>(static_cast<LPCSTR>(m_text));
    ::SendMessage(m_hWnd, TTM_ACTIVATE, FALSE, 0);
    ::SendMessage(m_hWnd, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&m_ti));
    ::SendMessage(m_hWnd, TTM_ACTIVATE, TRUE, 0);
}
