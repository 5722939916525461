// The status-bar control on a Qt widget: parts ending at given right edges, each with a text
// drawn through a device context in the bar's font, sunken, raised or without border.
#include "bars/StatusBarWindow.h"

#include "bars/BarColors.h"
#include "bars/StatusBar.h"
#include "gdi/DeviceContext.h"
#include "gdi/GdiApi.h"
#include "window/WindowRecord.h"
#include "win32/Input.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// CStatusBar computes its right edges with the same gap, so the two constants must change
// together.
constexpr int kPaneGap = 2;     // between two panes
constexpr int kTextIndent = 3;  // from a pane's left edge to its text

class StatusBarWidget : public QWidget {
public:
    StatusBarWidget(HWND hWnd, QWidget* parent) : QWidget(parent), m_hWnd(hWnd) {}

    // Stores a right edge and no left one: the left edge comes from the part before, so the parts'
    // order matters.
    struct Part {
        int right = -1;       // -1: to the end of the bar
        std::string text;
        UINT flags = 0;       // SBT_
    };

    HWND m_hWnd;
    // Starts with one part reaching the end of the bar. SB_SETPARTS refuses a count of zero, so
    // the vector is never empty and WM_SETTEXT may use part 0 unchecked.
    std::vector<Part> m_parts{Part{}};
    int m_minHeight = 0;

    // With right edges 362 and 400, part 1 runs from 364 to 400 and is 36 wide. Widths and heights
    // are clamped at zero, so a bar squeezed too small gives empty rectangles, which painting
    // skips.
    QRect PartRect(size_t index) const
    {
        int left = index == 0 ? 0 : m_parts[index - 1].right + kPaneGap;
        int right = m_parts[index].right < 0 ? width() : m_parts[index].right;
        return QRect(left, 2, std::max(0, right - left), std::max(0, height() - 3));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), BarSysColor(COLOR_BTNFACE));
        const QColor shadow = BarSysColor(COLOR_BTNSHADOW), light = BarSysColor(COLOR_BTNHIGHLIGHT);
        // The device context draws through the painter p, so it is destroyed at the end of this
        // function while p is still alive.
        HDC hdc = afx::gdi::CreatePainterDC(&p, size());
        ::SelectObject(hdc, AfxBarFont(m_hWnd));
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
        for (size_t i = 0; i < m_parts.size(); ++i) {
            QRect r = PartRect(i);
            if (r.isEmpty())
                continue;
            const Part& part = m_parts[i];
            if (!(part.flags & SBT_NOBORDERS)) {
                // Light comes from the top left: a raised part has light top and left edges and
                // dark bottom and right ones, a sunken part the reverse.
                const bool raised = part.flags & SBT_POPOUT;
                const QColor& topLeft = raised ? light : shadow;
                const QColor& bottomRight = raised ? shadow : light;
                p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
                p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
                p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
                p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
            }
            if (part.text.empty())
                continue;
            // QRect::right() is the last pixel inside the part, one less than left plus width, so
            // the text rectangle ends before the right border line.
            RECT text{r.left() + kTextIndent, r.top() + 1, r.right() - 1, r.bottom()};
            ::DrawText(hdc, part.text.c_str(), static_cast<int>(part.text.size()), &text,
                       DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        afx::gdi::DestroyDC(hdc);
    }
};

// Gives null when the window's widget is of another kind; the window procedure then leaves the
// message to the default handling.
StatusBarWidget* statusWidgetOf(HWND hWnd) { return dynamic_cast<StatusBarWidget*>(AfxGetWidget(hWnd)); }

// Copies at most max - 1 characters and a terminator, yet returns the full length, so the result
// can exceed what was copied when max is small.
LRESULT copyText(const std::string& text, LPARAM lParam, size_t max)
{
    if (lParam && max > 0) {
        size_t n = std::min(text.size(), max - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = 0;
    }
    return static_cast<LRESULT>(text.size());
}

LRESULT CALLBACK statusBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    StatusBarWidget* w = statusWidgetOf(hWnd);
    if (!w)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    switch (message) {
    case SB_SETPARTS: {
        auto* rights = reinterpret_cast<const int*>(lParam);
        // The upper limit of 256 matches SB_SETTEXT, whose part number is a single byte, 0 to 255.
        if (wParam == 0 || wParam > 256 || !rights)
            return FALSE;
        // Parts that survive the resize keep their text and flags, which lets CStatusBar send new
        // edges alone when the bar is resized. Added parts start empty.
        w->m_parts.resize(wParam);
        for (size_t i = 0; i < wParam; ++i)
            w->m_parts[i].right = rights[i];
        w->update();
        return TRUE;
    }
    case SB_GETPARTS: {
        auto* rights = reinterpret_cast<int*>(lParam);
        // Fills no more entries than the caller has room for or the bar has parts. The result is
        // the full count either way, so a null array can be used to ask for it.
        for (size_t i = 0; rights && i < std::min<size_t>(wParam, w->m_parts.size()); ++i)
            rights[i] = w->m_parts[i].right;
        return static_cast<LRESULT>(w->m_parts.size());
    }
    case SB_SETTEXT: {
        // Splits the word that SendPaneText packed: 0x0102 is part 2 with SBT_NOBORDERS.
        size_t index = LOBYTE(LOWORD(wParam));
        if (index >= w->m_parts.size())
            return FALSE;
        StatusBarWidget::Part& part = w->m_parts[index];
        part.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        part.flags = LOWORD(wParam) & 0xFF00;
        w->update(w->PartRect(index));
        return TRUE;
    }
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH: {
        if (wParam >= w->m_parts.size())
            return 0;
        const StatusBarWidget::Part& part = w->m_parts[wParam];
        // SB_GETTEXT carries no buffer size, so the caller must provide the length from
        // SB_GETTEXTLENGTH plus one byte for the terminator.
        LRESULT length = message == SB_GETTEXT ? copyText(part.text, lParam, part.text.size() + 1)
                                               : static_cast<LRESULT>(part.text.size());
        // Length in the low word, drawing flags in the high word: a raised part holding "Ready"
        // answers 0x02000005.
        return MAKELONG(length, part.flags);
    }
    case SB_GETRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (wParam >= w->m_parts.size() || !rect)
            return FALSE;
        // Right and bottom are rebuilt from width and height because a RECT excludes its last edge
        // while QRect::right() and bottom() are inside the rectangle.
        QRect r = w->PartRect(wParam);
        *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    case SB_SETMINHEIGHT:
        w->m_minHeight = static_cast<int>(wParam);
        return 0;
    case WM_SETTEXT: {
        ::DefWindowProc(hWnd, message, wParam, lParam);
        // Sets the first part's text and keeps its flags. A CStatusBar handles WM_SETTEXT itself
        // and sends SB_SETTEXT to its message pane instead.
        w->m_parts[0].text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        w->update();
        return TRUE;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(AfxBarFont(hWnd));
    default:
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterStatusBarClass()
{
    // CStatusBar::CreateEx calls this for every bar, so a class already registered must be left as
    // it is.
    if (AfxFindWindowClass(STATUSCLASSNAME))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = statusBarProc;
    wc.lpszClassName = STATUSCLASSNAME;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget* parent) -> QWidget* { return new StatusBarWidget(hWnd, parent); });
}

HFONT AfxBarFont(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (rec && rec->font)
        return rec->font;
    // A stock font belongs to the system, so callers have nothing to delete. A window without a
    // record ends up here as well.
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

CSize AfxBarTextExtent(HFONT hFont, LPCTSTR lpszText)
{
    // The one-pixel image merely gives the device context something to be made on; a text's extent
    // depends on the selected font, not on the surface. The context is destroyed before the image
    // goes out of scope.
    QImage surface(1, 1, QImage::Format_RGB32);
    HDC hdc = afx::gdi::CreateImageDC(&surface);
    ::SelectObject(hdc, hFont);
    SIZE size{0, 0};
    const std::string text = lpszText ? lpszText : "";
    ::GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    afx::gdi::DestroyDC(hdc);
    return CSize(size);
}

int AfxBarTextHeight(HFONT hFont)
{
    QImage surface(1, 1, QImage::Format_RGB32);
    HDC hdc = afx::gdi::CreateImageDC(&surface);
    ::SelectObject(hdc, hFont);
    TEXTMETRIC tm{};
    ::GetTextMetrics(hdc, &tm);
    afx::gdi::DestroyDC(hdc);
    // The font's ascent plus descent, the same for any text, so a bar's height does not change
    // with what it shows.
    return tm.tmHeight;
}
