// The tool-bar control on a Qt widget that lays out and paints its buttons itself, so that
// windows placed over a separator (a combo box at GetItemRect) sit where the caller put them.
#include "bars/ToolBarWindow.h"

#include "bars/BarColors.h"
#include "bars/StatusBarWindow.h"
#include "bars/ToolBarCtrl.h"
#include "gdi/GdiRecord.h"
#include "resources/Resource.h"
#include "window/FrameResources.h"
#include "window/WindowRecord.h"
#include "win32/Input.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <vector>

namespace {

// Length of a separator along the bar when it gives no width of its own, and of every separator in
// a vertical bar.
constexpr int kSeparatorSize = 8;

// A bitmap strip as button images: the button-face grey shows the bar through.
QImage toImageStrip(QImage picture)
{
    // The loop below reads each row as 32-bit QRgb values, so the format has to be fixed first,
    // whatever depth the bitmap had.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        // The mask ignores alpha, so the grey matches whether or not the source carried any. A
        // zero pixel is fully transparent in ARGB32.
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((row[x] & 0xFFFFFF) == 0xC0C0C0)
                row[x] = 0;
    }
    return picture;
}

// Reads the picture from a bitmap handle when hInst is null, otherwise from the module's
// resources. Each failure gives a null image, which the callers test before they touch the list of
// strips.
QImage loadStrip(const TBADDBITMAP& source)
{
    if (!source.hInst) {
        HGDIOBJ__* rec = afx::gdi::Record(reinterpret_cast<HGDIOBJ>(source.nID));
        if (!rec || !rec->bitmap)
            return {};
        return toImageStrip(rec->bitmap->upright(QRect(0, 0, rec->bitmap->width(), rec->bitmap->height())));
    }
    HRSRC found = ::FindResource(source.hInst, MAKEINTRESOURCE(source.nID), RT_BITMAP);
    if (!found)
        return {};
    const auto* bytes = static_cast<const uchar*>(::LockResource(::LoadResource(source.hInst, found)));
    DWORD size = ::SizeofResource(source.hInst, found);
    QImage picture;
    if (!bytes || !picture.loadFromData(bytes, static_cast<int>(size), "BMP"))
        return {};
    return toImageStrip(picture);
}

// Holds the control's whole state and paints from it. The window procedure below reads and writes
// the public fields directly and then calls Changed; mouse events go through HitTest to m_hot and
// m_pressed, and a completed click ends in Click, which notifies the parent. Positions are not
// stored: Layout works them out anew for painting, hit testing and queries, so they cannot lag
// behind the buttons.
class ToolBarWidget : public QWidget {
public:
    ToolBarWidget(HWND hWnd, QWidget* parent) : QWidget(parent), m_hWnd(hWnd)
    {
        // Without tracking, Qt sends move events only while a mouse button is held, and the hot
        // button would not follow the pointer.
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover, true);
    }

    // One added bitmap. The module and id are kept as the key by which TB_REPLACEBITMAP finds the
    // strip again.
    struct Strip {
        HINSTANCE module;
        UINT_PTR id;
        QImage picture;
    };

    HWND m_hWnd;
    std::vector<TBBUTTON> m_buttons;
    // The order matters: image numbers run on from one strip to the next.
    std::vector<Strip> m_strips;
    QSize m_buttonSize{23, 22};
    QSize m_bitmapSize{16, 15};
    QMargins m_margins;
    bool m_gripper = false;
    bool m_vertical = false;
    int m_hot = -1;       // the button under the pointer
    int m_pressed = -1;   // the button the left button went down on

    // Gives the first button with this command, or -1. When several entries share an id, the later
    // ones cannot be reached by id.
    int IndexOf(int command) const
    {
        for (size_t i = 0; i < m_buttons.size(); ++i)
            if (m_buttons[i].idCommand == command)
                return static_cast<int>(i);
        return -1;
    }

    // Counts whole images only; a remainder at the right end of a strip is dropped. With 16-pixel
    // images, strips 64 and 40 wide hold 4 + 2 = 6.
    int ImageCount() const
    {
        int n = 0;
        for (const Strip& s : m_strips)
            n += m_bitmapSize.width() > 0 ? s.picture.width() / m_bitmapSize.width() : 0;
        return n;
    }

    // Walks the strips, taking off each one's count until the index falls inside one. With strips
    // of 4 and 2 images of width 16, index 5 becomes 1 in the second strip and is cut at x = 16.
    // An index past the last image gives a null image, and the button is painted without one.
    QImage Image(int index) const
    {
        if (index < 0 || m_bitmapSize.width() <= 0)
            return {};
        for (const Strip& s : m_strips) {
            int count = s.picture.width() / m_bitmapSize.width();
            if (index < count)
                return s.picture.copy(index * m_bitmapSize.width(), 0, m_bitmapSize.width(), m_bitmapSize.height());
            index -= count;
        }
        return {};
    }

    static bool IsSeparator(const TBBUTTON& b) { return (b.fsStyle & TBSTYLE_SEP) != 0; }

    // The rectangles of the buttons in client coordinates (empty for hidden ones).
    std::vector<QRect> Layout() const
    {
        // One rectangle is added per button, hidden or not, so an index into the result is also an
        // index into m_buttons. In a row with no margins, a 23-wide button, a default separator
        // and another button start at x = 0, 23 and 31.
        std::vector<QRect> rects;
        int x = m_margins.left(), y = m_margins.top();
        for (const TBBUTTON& b : m_buttons) {
            if (b.fsState & TBSTATE_HIDDEN) {
                // The empty rectangle keeps the numbering in step, takes no room and contains no
                // point, so a hidden button is neither painted nor hit.
                rects.emplace_back();
                continue;
            }
            if (m_vertical) {
                int h = IsSeparator(b) ? kSeparatorSize : m_buttonSize.height();
                rects.emplace_back(x, y, m_buttonSize.width(), h);
                y += h;
            } else {
                // In a row iBitmap is the separator's width, which lets a caller reserve room for
                // a control placed over it. A column ignores it.
                int w = IsSeparator(b) ? (b.iBitmap > 0 ? b.iBitmap : kSeparatorSize) : m_buttonSize.width();
                rects.emplace_back(x, y, w, m_buttonSize.height());
                x += w;
            }
        }
        return rects;
    }

    // Adds up the laid-out lengths along the bar and takes one button size across it. Two 23 by 22
    // buttons and a default separator in a row without margins give 54 by 22; hidden buttons add
    // nothing.
    QSize Extent() const
    {
        int along = 0;
        for (const QRect& r : Layout())
            along += m_vertical ? r.height() : r.width();
        if (m_vertical)
            return QSize(m_margins.left() + m_buttonSize.width() + m_margins.right(),
                         m_margins.top() + along + m_margins.bottom());
        return QSize(m_margins.left() + along + m_margins.right(),
                     m_margins.top() + m_buttonSize.height() + m_margins.bottom());
    }

    // A button gives its index, a separator -(index) - 1, and a miss -(count) - 1. In a bar of
    // five entries, a separator at index 2 gives -3 and a point outside them all gives -6, so
    // callers need only test for a result of 0 or more.
    int HitTest(QPoint p) const
    {
        std::vector<QRect> rects = Layout();
        for (size_t i = 0; i < rects.size(); ++i)
            if (rects[i].contains(p))
                return IsSeparator(m_buttons[i]) ? -static_cast<int>(i) - 1 : static_cast<int>(i);
        return -static_cast<int>(m_buttons.size()) - 1;
    }

    // To be called after each change to buttons, sizes or strips. It drops hot and pressed indices
    // that now lie past the end, because mouse handling later uses them to index m_buttons, and
    // then asks for a repaint.
    void Changed()
    {
        if (m_hot >= static_cast<int>(m_buttons.size()))
            m_hot = -1;
        if (m_pressed >= static_cast<int>(m_buttons.size()))
            m_pressed = -1;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), BarSysColor(COLOR_BTNFACE));
        const QColor shadow = BarSysColor(COLOR_BTNSHADOW), light = BarSysColor(COLOR_BTNHIGHLIGHT);
        if (m_gripper) {
            // Two grooves across the bar's start.
            for (int i = 0; i < 2; ++i) {
                // The grooves start 3 and 6 pixels in, and their shadows reach pixel 8, so a start
                // margin of 9 or more keeps the buttons off them.
                QRect g = m_vertical ? QRect(2, 3 + i * 3, width() - 4, 2) : QRect(3 + i * 3, 2, 2, height() - 4);
                p.fillRect(g, light);
                p.fillRect(g.translated(1, 1), shadow);
            }
        }
        // Read at each paint, so a change of the window's style shows at the next repaint.
        const bool flat = GetWindowLong(m_hWnd, GWL_STYLE) & TBSTYLE_FLAT;
        std::vector<QRect> rects = Layout();
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            const TBBUTTON& b = m_buttons[i];
            const QRect& r = rects[i];
            if (r.isEmpty())
                continue;
            if (IsSeparator(b)) {
                // Only a flat bar draws a line for a separator; otherwise it is just a gap.
                if (!flat)
                    continue;
                if (m_vertical) {
                    int cy = r.center().y();
                    p.fillRect(QRect(r.left() + 2, cy - 1, r.width() - 4, 1), shadow);
                    p.fillRect(QRect(r.left() + 2, cy, r.width() - 4, 1), light);
                } else {
                    int cx = r.center().x();
                    p.fillRect(QRect(cx - 1, r.top() + 2, 1, r.height() - 4), shadow);
                    p.fillRect(QRect(cx, r.top() + 2, 1, r.height() - 4), light);
                }
                continue;
            }
            const bool enabled = b.fsState & TBSTATE_ENABLED;
            const bool checked = b.fsState & (TBSTATE_CHECKED | TBSTATE_INDETERMINATE);
            // A button held by the mouse looks down only while the pointer is over it; dragging
            // off lets it up again and dragging back presses it. TBSTATE_PRESSED keeps it down
            // regardless of the mouse.
            const bool pressed = (b.fsState & TBSTATE_PRESSED) || (m_pressed == static_cast<int>(i) && m_hot == m_pressed);
            // In a flat bar only the enabled button under the pointer gets a raised frame;
            // otherwise every button that is not down has one.
            const bool raised = !flat || (enabled && m_hot == static_cast<int>(i) && !pressed && !checked);
            if (checked && !pressed)
                p.fillRect(r.adjusted(1, 1, -1, -1), light);
            if (pressed || checked)
                DrawFrame(p, r, shadow, light);
            else if (raised)
                DrawFrame(p, r, light, shadow);
            QImage image = Image(b.iBitmap);
            if (image.isNull())
                continue;
            // Centres the image: 16 by 15 in a 23 by 22 button leaves 3 pixels at the left and
            // top. A button that is down or checked moves its image one pixel right and down to
            // follow the sunken frame.
            QPoint at(r.left() + (r.width() - image.width()) / 2, r.top() + (r.height() - image.height()) / 2);
            if (pressed || checked)
                at += QPoint(1, 1);
            if (enabled) {
                p.drawImage(at, image);
                continue;
            }
            // Disabled: the image's shape embossed in the 3D colours.
            p.drawImage(at + QPoint(1, 1), Silhouette(image, light));
            // Drawn after the light copy, so that the light shows only as an edge at the lower
            // right.
            p.drawImage(at, Silhouette(image, shadow));
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        int hit = HitTest(e->position().toPoint());
        // The negative results for separators and misses all become -1, the one value that means
        // no hot button.
        SetHot(hit >= 0 ? hit : -1);
    }

    void leaveEvent(QEvent*) override { SetHot(-1); }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        int hit = HitTest(e->position().toPoint());
        if (hit < 0 || !(m_buttons[static_cast<size_t>(hit)].fsState & TBSTATE_ENABLED))
            return;
        // The hot index is set as well because painting shows the button down only when both
        // agree, and a press may arrive without a move before it.
        m_pressed = m_hot = hit;
        update();
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton || m_pressed < 0)
            return;
        int index = m_pressed;
        // Cleared before Click, since Click sends a message whose handler may change this bar or
        // run for long. By then the press is over.
        m_pressed = -1;
        update();
        // Releasing anywhere but on the button that was pressed cancels the click.
        if (HitTest(e->position().toPoint()) != index)
            return;
        Click(index);
    }

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            ShowToolTip(static_cast<QHelpEvent*>(e));
            return true;
        }
        return QWidget::event(e);
    }

private:
    static void DrawFrame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
    {
        // The top and left lines stop one pixel short, which leaves the top-right and bottom-left
        // corners to the second colour.
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    }

    static QImage Silhouette(const QImage& image, const QColor& color)
    {
        // Dark pixels of the image make the shape, as on a greyed button.
        QImage out(image.size(), QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QRgb c = image.pixel(x, y);
                // 192 is the grey level of the button face, so that grey and anything lighter
                // stays transparent and only the darker strokes form the shape.
                if (qAlpha(c) && qGray(c) < 192)
                    out.setPixel(x, y, color.rgb());
            }
        return out;
    }

    void SetHot(int index)
    {
        // Moves within one button end here and cause no repaint.
        if (index == m_hot)
            return;
        m_hot = index;
        update();
    }

    void Click(int index)
    {
        TBBUTTON& b = m_buttons[static_cast<size_t>(index)];
        // Checked again here, as the button may have been disabled between press and release.
        if (!(b.fsState & TBSTATE_ENABLED))
            return;
        // Both style bits must be set, hence the comparison: a plain check button has one of them
        // and would pass a simple bit test. A group is an unbroken run of such neighbours; if
        // entries 3 to 5 form one, clicking 4 clears 3 and 5, and a separator on either side ends
        // the search.
        if ((b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
            // One button of a group is down: the others of the group come up.
            for (int i = index - 1; i >= 0 && (m_buttons[i].fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP; --i)
                m_buttons[i].fsState &= ~TBSTATE_CHECKED;
            for (size_t i = index + 1; i < m_buttons.size() && (m_buttons[i].fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP; ++i)
                m_buttons[i].fsState &= ~TBSTATE_CHECKED;
            b.fsState |= TBSTATE_CHECKED;
        } else if (b.fsStyle & TBSTYLE_CHECK) {
            // A check button outside a group toggles, while clicking the checked button of a group
            // leaves it checked.
            b.fsState ^= TBSTATE_CHECKED;
        }
        update();
        // The state is already updated when the parent hears of the click, so its handler can
        // query it. The command is copied and nothing of this object is used after the send,
        // because the handler may delete buttons or destroy the bar.
        const int command = b.idCommand;
        HWND parent = ::GetParent(m_hWnd);
        if (parent)
            ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
    }

    // Shows a tip only for a button, with TBSTYLE_TOOLTIPS set and a command string that has a
    // second part: "Open a file\nOpen" gives "Open". In the other cases tip stays empty and any
    // tip on show is hidden.
    void ShowToolTip(QHelpEvent* e)
    {
        int hit = HitTest(e->pos());
        CString tip;
        if (hit >= 0 && (GetWindowLong(m_hWnd, GWL_STYLE) & TBSTYLE_TOOLTIPS)) {
            // The tip is the part of the command's string after its line break.
            CString whole;
            if (AfxLoadResourceString(static_cast<UINT>(m_buttons[static_cast<size_t>(hit)].idCommand), whole)) {
                int lineBreak = whole.Find('\n');
                if (lineBreak >= 0)
                    tip = whole.Mid(lineBreak + 1);
            }
        }
        if (tip.IsEmpty()) {
            QToolTip::hideText();
            return;
        }
        // A tip that is not empty implies hit >= 0, so the index is valid. The rectangle makes Qt
        // hide the tip once the pointer leaves the button.
        QRect r = Layout()[static_cast<size_t>(hit)];
        QToolTip::showText(e->globalPos(), QString::fromUtf8(static_cast<LPCTSTR>(tip)), this, r);
    }
};

// Null when the window has no widget or one of another type, which is why the functions below test
// the result.
ToolBarWidget* toolBarWidgetOf(HWND hWnd) { return dynamic_cast<ToolBarWidget*>(AfxGetWidget(hWnd)); }

// QRect::right() is the last pixel inside, whereas RECT's right lies one past it, so the edges are
// computed from the size: x 23 with width 8 gives 23 to 31.
RECT toRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// Sets or clears one state bit and leaves the others alone: 0x04 with TBSTATE_CHECKED switched on
// becomes 0x05. The result says whether the id was found, not whether anything changed; only a
// real change repaints.
LRESULT setButtonFlag(ToolBarWidget* w, WPARAM id, BYTE flag, bool on)
{
    int i = w->IndexOf(static_cast<int>(id));
    if (i < 0)
        return FALSE;
    BYTE& state = w->m_buttons[static_cast<size_t>(i)].fsState;
    BYTE old = state;
    state = on ? static_cast<BYTE>(state | flag) : static_cast<BYTE>(state & ~flag);
    if (state != old)
        w->Changed();
    return TRUE;
}

LRESULT buttonFlag(ToolBarWidget* w, WPARAM id, BYTE flag)
{
    int i = w->IndexOf(static_cast<int>(id));
    // An unknown id gives the same 0 as a clear flag.
    return i < 0 ? 0 : (w->m_buttons[static_cast<size_t>(i)].fsState & flag) != 0;
}

// Turns the control's messages into reads and writes on the widget. Pointers in lParam are tested
// for null, and indices are compared as unsigned, so a negative index sent by a caller is very
// large and counts as out of range.
LRESULT CALLBACK toolBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ToolBarWidget* w = toolBarWidgetOf(hWnd);
    if (!w)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    switch (message) {
    case TB_ADDBITMAP: {
        auto* source = reinterpret_cast<const TBADDBITMAP*>(lParam);
        QImage strip = source ? loadStrip(*source) : QImage();
        if (strip.isNull())
            return -1;
        // Taken before the strip is appended, so that it is the number of the new strip's first
        // image.
        int first = w->ImageCount();
        w->m_strips.push_back({source->hInst, source->nID, strip});
        w->Changed();
        return first;
    }
    case TB_REPLACEBITMAP: {
        auto* replace = reinterpret_cast<const TBREPLACEBITMAP*>(lParam);
        if (!replace)
            return FALSE;
        // The new picture is loaded before the search, so a failed load leaves the old strip in
        // place.
        QImage strip = loadStrip(TBADDBITMAP{replace->hInstNew, replace->nIDNew});
        if (strip.isNull())
            return FALSE;
        for (auto& s : w->m_strips)
            if (s.module == replace->hInstOld && s.id == replace->nIDOld) {
                // Replaced in its own slot, which keeps the numbering of the strips before it.
                // Later image numbers hold only if the new strip has as many images.
                s = {replace->hInstNew, replace->nIDNew, strip};
                w->Changed();
                return TRUE;
            }
        return FALSE;
    }
    case TB_ADDBUTTONS:
    case TB_INSERTBUTTON: {
        auto* buttons = reinterpret_cast<const TBBUTTON*>(lParam);
        if (!buttons)
            return FALSE;
        if (message == TB_ADDBUTTONS) {
            w->m_buttons.insert(w->m_buttons.end(), buttons, buttons + wParam);
        } else {
            // An index past the end appends: 99 in a bar of four buttons inserts at 4, and so does
            // -1.
            size_t at = std::min(static_cast<size_t>(wParam), w->m_buttons.size());
            w->m_buttons.insert(w->m_buttons.begin() + static_cast<std::ptrdiff_t>(at), *buttons);
        }
        w->Changed();
        return TRUE;
    }
    case TB_DELETEBUTTON:
        if (wParam >= w->m_buttons.size())
            return FALSE;
        w->m_buttons.erase(w->m_buttons.begin() + static_cast<std::ptrdiff_t>(wParam));
        w->Changed();
        return TRUE;
    case TB_GETBUTTON:
        if (wParam >= w->m_buttons.size() || !lParam)
            return FALSE;
        *reinterpret_cast<TBBUTTON*>(lParam) = w->m_buttons[wParam];
        return TRUE;
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(w->m_buttons.size());
    case TB_COMMANDTOINDEX: return w->IndexOf(static_cast<int>(wParam));
    case TB_GETITEMRECT: {
        std::vector<QRect> rects = w->Layout();
        // A hidden button has an empty rectangle, so asking for it fails and the caller's RECT
        // stays untouched.
        if (wParam >= rects.size() || rects[wParam].isEmpty() || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = toRect(rects[wParam]);
        return TRUE;
    }
    case TB_HITTEST: {
        auto* pt = reinterpret_cast<const POINT*>(lParam);
        return pt ? w->HitTest(QPoint(pt->x, pt->y)) : -1;
    }
    // The flag is read from the low word alone, matching how the CToolBarCtrl calls pack it.
    case TB_ENABLEBUTTON: return setButtonFlag(w, wParam, TBSTATE_ENABLED, LOWORD(lParam) != 0);
    case TB_CHECKBUTTON: return setButtonFlag(w, wParam, TBSTATE_CHECKED, LOWORD(lParam) != 0);
    case TB_PRESSBUTTON: return setButtonFlag(w, wParam, TBSTATE_PRESSED, LOWORD(lParam) != 0);
    case TB_HIDEBUTTON: return setButtonFlag(w, wParam, TBSTATE_HIDDEN, LOWORD(lParam) != 0);
    case TB_INDETERMINATE: return setButtonFlag(w, wParam, TBSTATE_INDETERMINATE, LOWORD(lParam) != 0);
    case TB_ISBUTTONENABLED: return buttonFlag(w, wParam, TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED: return buttonFlag(w, wParam, TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED: return buttonFlag(w, wParam, TBSTATE_PRESSED);
    case TB_ISBUTTONHIDDEN: return buttonFlag(w, wParam, TBSTATE_HIDDEN);
    case TB_SETSTATE: {
        int i = w->IndexOf(static_cast<int>(wParam));
        if (i < 0)
            return FALSE;
        w->m_buttons[static_cast<size_t>(i)].fsState = static_cast<BYTE>(LOWORD(lParam));
        w->Changed();
        return TRUE;
    }
    case TB_GETSTATE: {
        int i = w->IndexOf(static_cast<int>(wParam));
        // -1 marks an unknown id, apart from 0, which is a valid state with no bits set.
        return i < 0 ? -1 : w->m_buttons[static_cast<size_t>(i)].fsState;
    }
    case TB_SETBUTTONSIZE:
        w->m_buttonSize = QSize(LOWORD(lParam), HIWORD(lParam));
        w->Changed();
        return TRUE;
    case TB_SETBITMAPSIZE:
        // Strips are cut by this width at each lookup, not when they are added: a 64-wide strip
        // holds four images at 16 but two at 32. Set the size before adding bitmaps, or the
        // indices already returned will point to other images.
        w->m_bitmapSize = QSize(LOWORD(lParam), HIWORD(lParam));
        w->Changed();
        return TRUE;
    case TB_GETBUTTONSIZE: return MAKELONG(w->m_buttonSize.width(), w->m_buttonSize.height());
    case TB_BUTTONSTRUCTSIZE:
    case TB_AUTOSIZE:
        // Both are accepted without effect: buttons are read as TBBUTTON whatever size is
        // announced, and the window keeps its size.
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(AfxBarFont(hWnd));
    default:
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterToolBarClass()
{
    if (AfxFindWindowClass(TOOLBARCLASSNAME))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = toolBarProc;
    wc.lpszClassName = TOOLBARCLASSNAME;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // Each window of the class gets its own widget from this factory, and toolBarProc later finds
    // it again through the handle.
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget* parent) -> QWidget* { return new ToolBarWidget(hWnd, parent); });
}

void AfxToolBarSetMargins(HWND hWnd, const RECT& margins, bool gripper)
{
    if (ToolBarWidget* w = toolBarWidgetOf(hWnd)) {
        // The four fields are widths kept free on each side, not the corners of a rectangle. A
        // gripper adds no room of its own, so the start margin has to include it.
        w->m_margins = QMargins(margins.left, margins.top, margins.right, margins.bottom);
        w->m_gripper = gripper;
        w->Changed();
    }
}

void AfxToolBarSetVertical(HWND hWnd, bool vertical)
{
    // Does nothing when the direction is already right, which spares a repaint.
    if (ToolBarWidget* w = toolBarWidgetOf(hWnd); w && w->m_vertical != vertical) {
        w->m_vertical = vertical;
        w->Changed();
    }
}

CSize AfxToolBarExtent(HWND hWnd)
{
    ToolBarWidget* w = toolBarWidgetOf(hWnd);
    if (!w)
        return CSize(0, 0);
    QSize s = w->Extent();
    return CSize(s.width(), s.height());
}
