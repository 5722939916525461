/*
 * Implements the STATIC window class on a QLabel, and the CStatic wrapper that talks to it by
 * messages. makeStatic builds the widget from the window style, then StaticProc feeds it:
 * WM_CREATE and WM_SETTEXT go to showText, which shows the window text or loads the picture it
 * names, and STM_SETIMAGE puts in a bitmap handle. Painting reads the style again each time and
 * draws frames and rectangles itself, leaving text and pictures to QLabel. The class must be
 * registered before a window is created, which CStatic::Create sees to.
 */
#include "controls/Static.h"

#include "controls/ControlClasses.h"
#include "controls/ControlSupport.h"
#include "gdi/GdiRecord.h"
#include "resources/ResourceTables.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

using namespace afx::controls;

namespace {

// A static control: text, picture or frame, with its parent's colours (WM_CTLCOLORSTATIC).
class StaticWidget : public QLabel {
public:
    StaticWidget(HWND hWnd, QWidget* parent) : QLabel(parent), m_hWnd(hWnd) {}
    // The handle from STM_SETIMAGE; while it is set, showText does not load a picture by name. It
    // is not deleted here.
    HBITMAP bitmap = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        DWORD type = StyleOf(m_hWnd) & SS_TYPEMASK;
        QPainter painter(this);
        ApplyParentColors(m_hWnd, WM_CTLCOLORSTATIC, this, &painter);
        switch (type) {
        case SS_BLACKRECT: painter.fillRect(rect(), Qt::black); return;
        case SS_GRAYRECT: painter.fillRect(rect(), Qt::gray); return;
        case SS_WHITERECT: painter.fillRect(rect(), Qt::white); return;
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_WHITEFRAME:
        case SS_ETCHEDFRAME: {
            QColor c = type == SS_BLACKFRAME ? Qt::black : type == SS_WHITEFRAME ? Qt::white : Qt::gray;
            painter.setPen(c);
            // An outline drawn with a one-pixel pen covers one pixel more than its rectangle, so
            // 100 by 20 is drawn as 99 by 19 to keep the right and bottom edges inside.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
            return;
        }
        case SS_ETCHEDHORZ:
            painter.setPen(Qt::gray);
            painter.drawLine(0, 0, width(), 0);
            return;
        case SS_ETCHEDVERT:
            painter.setPen(Qt::gray);
            painter.drawLine(0, 0, 0, height());
            return;
        default: break;
        }
        // QLabel opens its own painter on this widget, and only one may be active at a time.
        painter.end();
        QLabel::paintEvent(e);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        if ((StyleOf(m_hWnd) & SS_NOTIFY) && e->button() == Qt::LeftButton)
            NotifyParent(m_hWnd, STN_CLICKED);
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QLabel::mouseDoubleClickEvent(e);
        if ((StyleOf(m_hWnd) & SS_NOTIFY) && e->button() == Qt::LeftButton)
            NotifyParent(m_hWnd, STN_DBLCLK);
    }

private:
    HWND m_hWnd;
};

// The image a resource name of an icon or bitmap static stands for ("#12" or a name).
QPixmap resourceImage(const std::string& name, LPCTSTR type)
{
    if (name.empty())
        return {};
    // "#12" becomes the integer id 12; other text is looked up as a name.
    LPCTSTR id = name[0] == '#' ? MAKEINTRESOURCE(std::atoi(name.c_str() + 1)) : name.c_str();
    const std::vector<std::uint8_t>* data = afxres::LoadDataFromChain(id, type);
    if (!data)
        return {};
    QImage image;
    image.loadFromData(data->data(), static_cast<int>(data->size()), type == RT_BITMAP ? "BMP" : "ICO");
    return QPixmap::fromImage(image);
}

void showText(HWND hWnd, StaticWidget* w)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return;
    DWORD style = rec->style;
    DWORD type = style & SS_TYPEMASK;
    if (type == SS_ICON || type == SS_BITMAP) {
        if (!w->bitmap) {
            QPixmap picture = resourceImage(rec->text, type == SS_ICON ? RT_GROUP_ICON : RT_BITMAP);
            w->setPixmap(picture);
            // The control takes the picture's size unless the style centres the picture or keeps
            // the control's own size.
            if (!picture.isNull() && !(style & SS_CENTERIMAGE) && !(style & SS_REALSIZECONTROL))
                w->resize(picture.size());
        }
        return;
    }
    QString text = ToQt(rec->text.c_str());
    w->setText((style & SS_NOPREFIX) ? text : WithoutMnemonics(text));
}

QWidget* makeStatic(HWND hWnd, QWidget* parent)
{
    auto* w = new StaticWidget(hWnd, parent);
    DWORD style = StyleOf(hWnd);
    // Without this QLabel guesses the format, and text that looks like HTML would be rendered as
    // markup.
    w->setTextFormat(Qt::PlainText);
    w->setFocusPolicy(Qt::NoFocus);
    Qt::Alignment vertical = (style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    // The type is a number in the low bits, not a set of flags, so it is masked and compared
    // whole. Types not listed here stay unwrapped.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: w->setAlignment(Qt::AlignHCenter | vertical); w->setWordWrap(true); break;
    case SS_RIGHT: w->setAlignment(Qt::AlignRight | vertical); w->setWordWrap(true); break;
    case SS_LEFT: w->setAlignment(Qt::AlignLeft | vertical); w->setWordWrap(true); break;
    case SS_ICON:
    case SS_BITMAP: w->setAlignment((style & SS_CENTERIMAGE) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop); break;
    default: w->setAlignment(Qt::AlignLeft | vertical); break;
    }
    if (style & SS_SUNKEN)
        w->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Only a static that notifies takes the mouse; others let it through to the dialog.
    if (!(style & SS_NOTIFY))
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

LRESULT CALLBACK StaticProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* w = WidgetOf<StaticWidget>(hWnd);
    LRESULT result = 0;
    if (HandleCommonMessage(hWnd, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CREATE:
        if (w)
            showText(hWnd, w);
        return 0;
    // The default procedure stores the text first, because showText reads it from the window
    // record.
    case WM_SETTEXT:
        ::DefWindowProc(hWnd, message, wParam, lParam);
        if (w)
            showText(hWnd, w);
        return TRUE;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case STM_SETIMAGE:
    case STM_GETIMAGE: {
        if (!w || wParam != IMAGE_BITMAP)
            return 0;
        HBITMAP old = w->bitmap;
        if (message == STM_GETIMAGE)
            return reinterpret_cast<LRESULT>(old);
        w->bitmap = reinterpret_cast<HBITMAP>(lParam);
        // The pixels are copied into a pixmap, so later changes to the bitmap show only after it
        // is set again. A handle without a bitmap record clears the picture.
        HGDIOBJ__* rec = afx::gdi::Record(w->bitmap);
        if (rec && rec->bitmap) {
            QImage picture = rec->bitmap->upright(QRect(0, 0, rec->bitmap->width(), rec->bitmap->height()));
            w->setPixmap(QPixmap::fromImage(picture));
        } else {
            w->setPixmap(QPixmap());
        }
        return reinterpret_cast<LRESULT>(old);
    }
    default:
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterStaticClass() { RegisterControlClass("STATIC", StaticProc, makeStatic, 0); }

CStatic::CStatic() = default;
CStatic::~CStatic() = default;

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxRegisterControlClasses();
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// The previous handle comes back undeleted, so the caller can free it or put it back later.
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0)); }
