// Windows made from dialog templates: the dialog font and its base units, the controls placed
// in dialog units, the initial data of combo and list boxes.
#include "dialog/Dialog.h"
#include "dialog/DialogInternal.h"

#include "gdi/GdiApi.h"
#include "gdi/GdiRecord.h"
#include "resources/ResourceTables.h"
#include "window/Menu.h"
#include "window/WindowRecord.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <cmath>
#include <cstring>
#include <map>

namespace {

// Builds windows from dialog templates and keeps one record per window handle in a map that the
// dialog procedure also reads. CreateDlg loads a template and passes it to CreateDlgIndirect,
// which measures the template's font, converts dialog units to pixels with it, makes the window,
// its record and its controls, and then sends WM_INITDIALOG. For windows other than CDialog,
// CreateDlg then has ExecuteDlgInit fill the combo and list boxes. The font must be measured
// before a rectangle is converted, as the base units come from it.
std::map<HWND, AfxDialogInfo>& dialogInfos()
{
    static std::map<HWND, AfxDialogInfo> infos;
    return infos;
}

}  // namespace

// The font of a template: its FONT statement, else the dialog font of the system.
LOGFONT AfxDialogTemplateFont(const afxres::DialogTemplate& t)
{
    LOGFONT lf{};
    int points = (t.style & DS_SETFONT) && t.pointSize ? t.pointSize : 8;
    // Points become pixels at 96 per inch, negative for the character height: 8 points give
    // -MulDiv(8, 96, 72) = -11.
    lf.lfHeight = -MulDiv(points, 96, 72);
    lf.lfWeight = t.weight ? t.weight : FW_NORMAL;
    lf.lfItalic = t.italic;
    lf.lfCharSet = t.charset;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::string face = (t.style & DS_SETFONT) && !t.faceName.empty() ? t.faceName : "MS Shell Dlg";
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return lf;
}

namespace {

RECT dialogUnitsToPixels(const AfxDialogInfo& info, int x, int y, int cx, int cy)
{
    // Both edges are converted, not the width, so neighbours meet without gaps. With baseX 6, x =
    // 1 and cx = 1 give left 2 and right 3, and a control at x = 2 also starts at 3.
    RECT r{MulDiv(x, info.baseX, 4), MulDiv(y, info.baseY, 8), MulDiv(x + cx, info.baseX, 4),
           MulDiv(y + cy, info.baseY, 8)};
    return r;
}

// A numeric id becomes "#" and its digits, such as "#5"; number 0 gives an empty text, which
// callers take as not given.
std::string resIdText(const afxres::ResId& id)
{
    if (!id.IsNumber())
        return id.text;
    return id.number ? "#" + std::to_string(id.number) : std::string();
}

}  // namespace

AfxDialogInfo* AfxGetDialogInfo(HWND hDlg)
{
    auto it = dialogInfos().find(hDlg);
    return it == dialogInfos().end() ? nullptr : &it->second;
}

// Adds a default record when there is none. References into a std::map stay valid while the
// records of other dialogs come and go.
AfxDialogInfo& AfxMakeDialogInfo(HWND hDlg) { return dialogInfos()[hDlg]; }

void AfxForgetDialogInfo(HWND hDlg)
{
    auto it = dialogInfos().find(hDlg);
    if (it == dialogInfos().end())
        return;
    // The font handle is saved first because erase destroys the record; the record is gone before
    // the font is deleted.
    HFONT font = it->second.font;
    dialogInfos().erase(it);
    if (font)
        ::DeleteObject(font);
}

QFont AfxQtFontOfLogFont(const LOGFONT& lf)
{
    QFont f;
    QStringList families;
    if (lf.lfFaceName[0])
        families << QString::fromUtf8(lf.lfFaceName);
    families << QStringLiteral("DejaVu Sans");
    f.setFamilies(families);
    f.setStyleHint(QFont::SansSerif);
    f.setWeight(lf.lfWeight <= 0 ? QFont::Normal : QFont::Weight(std::clamp<int>(int(lf.lfWeight), 100, 900)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    int height = lf.lfHeight == 0 ? 11 : std::abs(static_cast<int>(lf.lfHeight));
    if (lf.lfHeight > 0) {
        // A positive height is the cell height (ascent plus descent).
        QFont probe = f;
        // setPixelSize takes the character height, so a probe at 100 pixels gives the ratio. If
        // its cell is 116 pixels, a height of 16 becomes round(16 * 100 / 116) = 14.
        probe.setPixelSize(100);
        QFontMetricsF m(probe);
        double cell = m.ascent() + m.descent();
        if (cell > 0)
            height = static_cast<int>(std::lround(height * 100.0 / cell));
    }
    f.setPixelSize(std::max(height, 1));
    return f;
}

QFont AfxQtFontOfHandle(HFONT hFont)
{
    HGDIOBJ__* rec = afx::gdi::Record(hFont);
    if (!rec || rec->type != OBJ_FONT)
        return QFont();
    return AfxQtFontOfLogFont(rec->font);
}

void AfxFontBaseUnits(const QFont& font, int& baseX, int& baseY)
{
    QFontMetrics m(font);
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average over 52 letters, halved with rounding: an advance of 338 gives 338 / 26 = 13 and
    // (13 + 1) / 2 = 7. The minimum of 1 keeps rectangles from collapsing to nothing.
    baseX = std::max(1, (m.horizontalAdvance(letters) / 26 + 1) / 2);
    baseY = std::max(1, m.height());
}

LONG WINAPI GetDialogBaseUnits()
{
    // The system font's units do not change while the program runs: measured once (grids
    // ask for them with every column width).
    static LONG s_units = 0;
    // Zero means not yet measured; a measured value has at least 1 in each half.
    if (s_units)
        return s_units;
    LOGFONT lf{};
    lf.lfHeight = -MulDiv(8, 96, 72);
    std::strncpy(lf.lfFaceName, "MS Shell Dlg", LF_FACESIZE - 1);
    int x = 6;
    int y = 13;
    // Fonts cannot be measured before the Qt application exists, so 6 by 13 is returned and not
    // cached, leaving a later call to measure.
    if (!QGuiApplication::instance())
        return MAKELONG(x, y);
    AfxFontBaseUnits(AfxQtFontOfLogFont(lf), x, y);
    s_units = MAKELONG(x, y);
    return s_units;
}

BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect)
{
    AfxDialogInfo* info = AfxGetDialogInfo(hDlg);
    if (!info || !lpRect)
        return FALSE;
    *lpRect = dialogUnitsToPixels(*info, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                                  lpRect->bottom - lpRect->top);
    return TRUE;
}

void AfxDialogTemplateBaseUnits(const afxres::DialogTemplate& t, int& baseX, int& baseY)
{
    AfxFontBaseUnits(AfxQtFontOfLogFont(AfxDialogTemplateFont(t)), baseX, baseY);
}

SIZE AfxDialogTemplateSize(const afxres::DialogTemplate& t)
{
    AfxDialogInfo info;
    AfxDialogTemplateBaseUnits(t, info.baseX, info.baseY);
    RECT r = dialogUnitsToPixels(info, 0, 0, t.cx, t.cy);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

BOOL CWnd::CreateDlg(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    afxres::DialogTemplate dialogTemplate;
    HINSTANCE module = nullptr;
    if (!afxres::LoadFromChain(lpszTemplateName, dialogTemplate, &module)) {
        TRACE("Cannot find the dialog template %s.\n", IS_INTRESOURCE(lpszTemplateName)
                                                            ? std::to_string(reinterpret_cast<ULONG_PTR>(lpszTemplateName)).c_str()
                                                            : lpszTemplateName);
        return FALSE;
    }
    if (!CreateDlgIndirect(dialogTemplate, pParentWnd, module))
        return FALSE;
    // A dialog runs its initial data in OnInitDialog; other windows (forms, bars) get it now.
    if (!IsKindOf(RUNTIME_CLASS(CDialog)) && !ExecuteDlgInit(lpszTemplateName)) {
        // A window whose initial data fails is destroyed, so the caller is not left with a
        // half-filled one.
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::CreateDlgIndirect(const afxres::DialogTemplate& t, CWnd* pParentWnd, HINSTANCE)
{
    AfxRegisterDialogClasses();
    const bool child = (t.style & WS_CHILD) != 0;
    HWND hParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    if (!child && hParent) {
        // A pop-up dialog is owned by the top-level window of the one given.
        while (HWND__* rec = AfxWindowRecord(hParent)) {
            if (!(rec->style & WS_CHILD))
                break;
            hParent = rec->parent;
        }
    }
    if (child && !hParent)
        return FALSE;

    LOGFONT lf = AfxDialogTemplateFont(t);
    AfxDialogInfo info;
    AfxFontBaseUnits(AfxQtFontOfLogFont(lf), info.baseX, info.baseY);
    RECT r = dialogUnitsToPixels(info, t.x, t.y, t.cx, t.cy);
    int x = r.left;
    int y = r.top;
    if (!child && hParent && !(t.style & DS_ABSALIGN)) {
        // A pop-up's place is given from the owner's client area.
        POINT origin{0, 0};
        ::ClientToScreen(hParent, &origin);
        x += origin.x;
        y += origin.y;
    }

    std::string className = resIdText(t.windowClass);
    if (className.empty())
        className = AFX_WNDDIALOG;
    HMENU menu = nullptr;
    if (!child) {
        std::string menuName = resIdText(t.menu);
        if (!menuName.empty())
            menu = t.menu.IsNumber() ? ::LoadMenu(nullptr, MAKEINTRESOURCE(t.menu.number))
                                     : ::LoadMenu(nullptr, t.menu.text.c_str());
    }
    // WS_VISIBLE is held back so the window is not shown half built; it is acted on at the end,
    // after WM_INITDIALOG and centring.
    DWORD style = t.style & ~WS_VISIBLE;
    // Children of a dialog take part in its tab order as one control.
    DWORD exStyle = t.exStyle | (child ? WS_EX_CONTROLPARENT : 0);
    if (!CreateEx(exStyle, className.c_str(), t.caption.c_str(), style, x, y, r.right - r.left, r.bottom - r.top,
                  hParent, child ? nullptr : menu, nullptr))
        return FALSE;
    // The handle is kept locally because messages sent below run handlers that may destroy the
    // window; the IsWindow tests use this copy rather than m_hWnd.
    HWND hDlg = m_hWnd;
    AfxDialogInfo& kept = AfxMakeDialogInfo(hDlg);
    kept = info;
    kept.font = ::CreateFontIndirect(&lf);
    ::SendMessage(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(kept.font), FALSE);

    for (const afxres::DialogControl& c : t.controls) {
        if (!::IsWindow(hDlg))
            return FALSE;
        RECT cr = dialogUnitsToPixels(*AfxGetDialogInfo(hDlg), c.x, c.y, c.cx, c.cy);
        std::string text = c.imageId ? "#" + std::to_string(c.imageId) : c.text;
        HWND hCtl = ::CreateWindowEx(c.exStyle | WS_EX_NOPARENTNOTIFY, c.windowClass.c_str(), text.c_str(),
                                     c.style | WS_CHILD, cr.left, cr.top, cr.right - cr.left, cr.bottom - cr.top, hDlg,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(static_cast<WORD>(c.id))), nullptr,
                                     c.creationData.empty() ? nullptr : const_cast<std::uint8_t*>(c.creationData.data()));
        if (!hCtl) {
            TRACE("Cannot make the control %d of class %s in a dialog.\n", c.id, c.windowClass.c_str());
            // DS_NOFAILCREATE lets the dialog live without the control; otherwise one failure
            // takes down the whole window.
            if (t.style & DS_NOFAILCREATE)
                continue;
            DestroyWindow();
            return FALSE;
        }
        if (AfxDialogInfo* di = AfxGetDialogInfo(hDlg); di && di->font)
            ::SendMessage(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(di->font), FALSE);
        if (c.windowClass == "BUTTON" && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            // The first default push button in the template wins; later ones do not replace its
            // id. The id is cut to a WORD just like the one given to the control, so the two
            // match.
            if (AfxDialogInfo* di = AfxGetDialogInfo(hDlg); di && !di->hasDefId) {
                di->defId = static_cast<WORD>(c.id);
                di->hasDefId = true;
            }
        }
    }
    if (!::IsWindow(hDlg))
        return FALSE;

    HWND first = ::GetNextDlgTabItem(hDlg, nullptr, FALSE);
    RECT placed{};
    ::GetWindowRect(hDlg, &placed);
    // Sent once the controls exist and have their font, so handlers can reach them. The position
    // was read just before, to tell later whether a handler moved the window.
    LRESULT setFocus = ::SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
    if (!::IsWindow(hDlg) || m_hWnd != hDlg)
        return FALSE;
    if (t.style & DS_CENTER) {
        CenterWindow();
    } else if (!child && !(t.style & WS_VISIBLE) && !(GetStyle() & (WS_VISIBLE | WS_CHILD))) {
        // As the framework does for a modal dialog or a message box (no owner, or an owner
        // the dialog disabled): one that did not place itself while it initialised is centred
        // on its owner, instead of sitting at the owner's corner.
        RECT now{};
        ::GetWindowRect(hDlg, &now);
        HWND hOwner = ::GetParent(hDlg);
        // An enabled owner means the dialog does not block it, so the template's position stands.
        if (now.left == placed.left && now.top == placed.top && (!hOwner || !::IsWindowEnabled(hOwner)))
            CenterWindow();
    }
    // A handler that placed the focus itself returns 0 and is left alone. The first stop is looked
    // up again because the handler may have hidden or disabled controls.
    if (setFocus && (first = ::GetNextDlgTabItem(hDlg, nullptr, FALSE)) != nullptr) {
        ::SetFocus(first);
        if (::SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            ::SendMessage(first, EM_SETSEL, 0, -1);
    }
    if (t.style & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName)
{
    if (!lpszResourceName)
        return TRUE;
    HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_DLGINIT);
    // Having no initial data is normal and counts as success; data that exists but cannot be
    // loaded is a failure.
    if (!afxres::FindEntry(module, lpszResourceName, RT_DLGINIT))
        return TRUE;
    afxres::DialogInitData init;
    if (!afxres::Load(module, lpszResourceName, init))
        return FALSE;
    for (const afxres::DialogInitEntry& e : init.entries) {
        HWND hCtl = ::GetDlgItem(m_hWnd, e.controlId);
        if (!hCtl)
            return FALSE;
        std::string text = e.Text();
        UINT message = 0;
        switch (e.message) {
        case afxres::kDlgInitComboAddString: message = CB_ADDSTRING; break;
        case afxres::kDlgInitListAddString: message = LB_ADDSTRING; break;
        default: continue;   // items of controls this layer does not have
        }
        LRESULT r = ::SendMessage(hCtl, message, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // List boxes report errors with the same values, LB_ERR = -1 and LB_ERRSPACE = -2, so one
        // test serves both kinds.
        if (r == CB_ERR || r == CB_ERRSPACE)
            return FALSE;
    }
    return TRUE;
}
