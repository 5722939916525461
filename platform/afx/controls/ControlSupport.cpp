#include "controls/ControlSupport.h"

#include "controls/ControlClasses.h"
#include "dialog/DialogInternal.h"
#include "gdi/DeviceContext.h"
#include "gdi/GdiApi.h"
#include "win32/Input.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cstring>

namespace afx::controls {

QString WithoutMnemonics(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out += text[i];
            continue;
        }
        // "&x" shows x; "&&" shows one "&".
        if (i + 1 < text.size())
            out += text[++i];
    }
    return out;
}

DWORD StyleOf(HWND hWnd) { return static_cast<DWORD>(::GetWindowLongPtr(hWnd, GWL_STYLE)); }

int ControlId(HWND hWnd) { return ::GetDlgCtrlID(hWnd); }

void NotifyParent(HWND hCtl, UINT code)
{
    HWND parent = ::GetParent(hCtl);
    if (!parent || !(StyleOf(hCtl) & WS_CHILD))
        return;
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ControlId(hCtl)), static_cast<WORD>(code)),
                  reinterpret_cast<LPARAM>(hCtl));
}

bool InBridgedEvent(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    return rec && rec->bridgedMessage != 0;
}

LRESULT CopyText(const std::string& text, WPARAM bufferSize, LPARAM buffer)
{
    if (!buffer || bufferSize == 0)
        return 0;
    auto* out = reinterpret_cast<char*>(buffer);
    size_t n = std::min<size_t>(text.size(), bufferSize - 1);
    // Never cut a character in two.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

bool HandleCommonMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return false;
    switch (message) {
    case WM_SETFONT: {
        rec->font = reinterpret_cast<HFONT>(wParam);
        QFont font = rec->font ? AfxQtFontOfHandle(rec->font) : QFont();
        if (rec->widget)
            rec->widget->setFont(font);
        if (rec->client && rec->client != rec->widget)
            rec->client->setFont(font);
        result = 0;
        return true;
    }
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(rec->font);
        return true;
    default:
        return false;
    }
}

void SendDrawItem(HWND hCtl, QPainter& painter, QSize deviceSize, DRAWITEMSTRUCT& dis)
{
    HWND parent = ::GetParent(hCtl);
    if (!parent)
        return;
    HDC hdc = afx::gdi::CreatePainterDC(&painter, deviceSize);
    // The owner draws with the control's font, as the system hands it over.
    if (auto font = reinterpret_cast<HFONT>(::SendMessage(hCtl, WM_GETFONT, 0, 0)))
        ::SelectObject(hdc, font);
    dis.hwndItem = hCtl;
    dis.CtlID = static_cast<UINT>(ControlId(hCtl));
    dis.hDC = hdc;
    ::SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    afx::gdi::DestroyDC(hdc);
}

UINT SendMeasureItem(HWND hCtl, UINT ctlType, UINT itemId, ULONG_PTR itemData, UINT fallback)
{
    HWND parent = ::GetParent(hCtl);
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ctlType;
    mis.CtlID = static_cast<UINT>(ControlId(hCtl));
    mis.itemID = itemId;
    mis.itemHeight = fallback;
    mis.itemData = itemData;
    if (parent)
        ::SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    return mis.itemHeight ? mis.itemHeight : fallback;
}

int SendCompareItem(HWND hCtl, UINT ctlType, UINT id1, ULONG_PTR data1, UINT id2, ULONG_PTR data2)
{
    HWND parent = ::GetParent(hCtl);
    if (!parent)
        return 0;
    COMPAREITEMSTRUCT cis{};
    cis.CtlType = ctlType;
    cis.CtlID = static_cast<UINT>(ControlId(hCtl));
    cis.hwndItem = hCtl;
    cis.itemID1 = id1;
    cis.itemData1 = data1;
    cis.itemID2 = id2;
    cis.itemData2 = data2;
    LRESULT r = ::SendMessage(parent, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

void SendDeleteItem(HWND hCtl, UINT ctlType, UINT itemId, ULONG_PTR itemData)
{
    HWND parent = ::GetParent(hCtl);
    if (!parent)
        return;
    DELETEITEMSTRUCT dis{};
    dis.CtlType = ctlType;
    dis.CtlID = static_cast<UINT>(ControlId(hCtl));
    dis.itemID = itemId;
    dis.hwndItem = hCtl;
    dis.itemData = itemData;
    ::SendMessage(parent, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void ApplyParentColors(HWND hCtl, UINT ctlColorMessage, QWidget* widget, QPainter* painter)
{
    HWND parent = ::GetParent(hCtl);
    if (!parent || !painter || !widget)
        return;
    HDC hdc = afx::gdi::CreatePainterDC(painter, widget->size());
    LRESULT brush = ::SendMessage(parent, ctlColorMessage, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hCtl));
    HDC__* dc = afx::gdi::Validate(hdc);
    // Without a brush the parent leaves the colours to the control: the ones an earlier answer
    // set go.
    if (!brush && widget->testAttribute(Qt::WA_SetPalette)) {
        widget->setPalette(QPalette());
        // The background may have been filled from the old colours before this paint began.
        painter->fillRect(widget->rect(), widget->palette().color(widget->backgroundRole()));
    }
    if (brush && dc) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, dc->color(dc->state.textColor));
        palette.setColor(QPalette::Text, dc->color(dc->state.textColor));
        HGDIOBJ__* rec = afx::gdi::Record(reinterpret_cast<HGDIOBJ>(brush));
        if (rec && rec->type == OBJ_BRUSH && rec->brush.lbStyle == BS_SOLID) {
            QColor back = dc->color(rec->brush.lbColor);
            painter->fillRect(widget->rect(), back);
            palette.setColor(QPalette::Window, back);
            palette.setColor(QPalette::Base, back);
        } else if (auto index = static_cast<ULONG_PTR>(brush); index <= COLOR_INFOBK + 1) {
            // A system colour index plus one, as class brushes are given.
            COLORREF c = ::GetSysColor(static_cast<int>(index - 1));
            painter->fillRect(widget->rect(), dc->color(c));
        }
        // Setting an unchanged palette would only repaint again.
        if (palette != widget->palette())
            widget->setPalette(palette);
    }
    afx::gdi::DestroyDC(hdc);
}

void RegisterControlClass(LPCTSTR name, WNDPROC proc, std::function<QWidget*(HWND, QWidget*)> make, UINT classStyle)
{
    if (AfxFindWindowClass(name))
        return;
    WNDCLASS wc{};
    wc.style = classStyle | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    AfxRegisterWidgetClass(wc, [make](HWND hWnd, QWidget* parent) {
        QWidget* w = make(hWnd, parent);
        w->setAttribute(Qt::WA_MouseTracking);
        return w;
    });
}

int FindEntry(int count, const std::function<QString(int)>& textAt, int start, const QString& text, bool exact)
{
    if (count <= 0)
        return -1;
    int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int step = 0; step < count; ++step) {
        int i = (first + step) % count;
        QString entry = textAt(i);
        bool match = exact ? entry.compare(text, Qt::CaseInsensitive) == 0 : entry.startsWith(text, Qt::CaseInsensitive);
        if (match)
            return i;
    }
    return -1;
}

}  // namespace afx::controls

void AfxRegisterControlClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    AfxRegisterButtonClass();
    AfxRegisterStaticClass();
    AfxRegisterEditClass();
    AfxRegisterComboBoxClass();
    AfxRegisterListBoxClass();
}
