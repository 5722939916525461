#include "GXDateTimeCtrl.h"

#include "GXGridCore.h"
#include "GXResources.h"
#include "afxwin.h"
#include "core/OleDateTime.h"

#include <cstdlib>

namespace {

constexpr int dateButtonWidth = 16;

}  // namespace

IMPLEMENT_DYNAMIC(CGXDateTimePickerWnd, CDateTimeCtrl)

BEGIN_MESSAGE_MAP(CGXDateTimePickerWnd, CDateTimeCtrl)
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CGXDateTimePickerWnd::CGXDateTimePickerWnd(CGXDateTimeCtrl* pOwner) : m_pOwner(pOwner) {}

CGXDateTimePickerWnd::~CGXDateTimePickerWnd() = default;

BOOL CGXDateTimePickerWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(DTN_DATETIMECHANGE)) {
        m_pOwner->OnPickerChanged();
        if (pResult != nullptr)
            *pResult = 0;
        return TRUE;
    }
    return CDateTimeCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CGXDateTimePickerWnd::OnKillFocus(CWnd* pNewWnd)
{
    CDateTimeCtrl::OnKillFocus(pNewWnd);
    if (m_pOwner)
        m_pOwner->Grid()->DoFocusLeft(pNewWnd);
}

void CGXDateTimePickerWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN || nChar == VK_ESCAPE || nChar == VK_TAB) {
        m_pOwner->Grid()->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
        return;
    }
    CDateTimeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CGXDateTimePickerWnd::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; }

// --- The cell control ----------------------------------------------------------------------

CGXDateTimeCtrl::CGXDateTimeCtrl(CGXGridCore* pGrid, UINT nID) : CGXStatic(pGrid), m_nID(nID) {}

CGXDateTimeCtrl::~CGXDateTimeCtrl() { delete m_pPicker; }

const CGXControlClass* CGXDateTimeCtrl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CGXDateTimeCtrl", CGXStatic::GetControlClass()};
    return &controlClass;
}

BOOL CGXDateTimeCtrl::ParseDate(const CString& text, COleDateTime& date)
{
    return date.ParseDateTime(text, VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT) && date.GetStatus() == COleDateTime::valid;
}

CString CGXDateTimeCtrl::FormatDate(const COleDateTime& date)
{
    return date.Format(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT);
}

void CGXDateTimeCtrl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle*)
{
    CRect inside = DrawBackground(pDC, rect, style);
    CRect button(std::max<LONG>(inside.left, inside.right - dateButtonWidth), inside.top, inside.right, inside.bottom);
    DrawDropDownText(pDC, inside, button, nRow, nCol, style);
}

void CGXDateTimeCtrl::ShowDateInPicker(const CString& text)
{
    COleDateTime date;
    if (!ParseDate(text, date))
        date = COleDateTime::GetCurrentTime();
    m_bSettingPicker = TRUE;
    m_pPicker->SetTime(date);
    m_bSettingPicker = FALSE;
}

void CGXDateTimeCtrl::SetValue(LPCTSTR pszRawValue)
{
    CGXStatic::SetValue(pszRawValue);
    if (m_bShown && m_pPicker != nullptr)
        ShowDateInPicker(pszRawValue);
}

BOOL CGXDateTimeCtrl::ShowEditor(LPCTSTR)
{
    CGXGridCore* grid = Grid();
    ROWCOL row = GetRow(), col = GetCol();
    CWnd* gridWnd = grid->GridWnd();
    if (!grid->IsCurrentCell(row, col) || IsCellReadOnly(row, col) || gridWnd == nullptr)
        return FALSE;
    if (m_pPicker == nullptr || !::IsWindow(m_pPicker->m_hWnd)) {
        delete m_pPicker;
        m_pPicker = new CGXDateTimePickerWnd(this);
        if (!m_pPicker->Create(WS_CHILD | DTS_SHORTDATECENTURYFORMAT, CRect(0, 0, 1, 1), gridWnd, m_nID)) {
            delete m_pPicker;
            m_pPicker = nullptr;
            return FALSE;
        }
    }
    CRect rect = GetCellRect(row, col);
    if (rect.IsRectEmpty())
        return FALSE;
    CGXStyle style = grid->LookupStyleRowCol(row, col);
    COleDateTime minDate, maxDate;
    BOOL hasMin = ParseDate(style.GetUserAttribute(GX_IDS_UA_DATEMIN).GetValue(), minDate);
    BOOL hasMax = ParseDate(style.GetUserAttribute(GX_IDS_UA_DATEMAX).GetValue(), maxDate);
    m_pPicker->SetRange(hasMin ? &minDate : nullptr, hasMax ? &maxDate : nullptr);
    CString text;
    GetCurrentText(text);
    ShowDateInPicker(text);
    m_pPicker->MoveWindow(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
    m_bShown = TRUE;
    m_pPicker->ShowWindow(SW_SHOW);
    m_pPicker->SetFocus();
    return TRUE;
}

void CGXDateTimeCtrl::HideEditor()
{
    if (!m_bShown)
        return;
    m_bShown = FALSE;
    HideEditorWnd(m_pPicker);
}

void CGXDateTimeCtrl::OnPickerChanged()
{
    if (m_bSettingPicker || !m_bShown)
        return;
    COleDateTime date;
    if (!m_pPicker->GetTime(date) || date.GetStatus() != COleDateTime::valid)
        return;
    SetCurrentText(FormatDate(date));
}

BOOL CGXDateTimeCtrl::LButtonDown(UINT, CPoint pt, UINT)
{
    CRect rect = GetCellRect(GetRow(), GetCol());
    CRect button(std::max<LONG>(rect.left, rect.right - dateButtonWidth - 1), rect.top, rect.right, rect.bottom);
    if (!button.PtInRect(pt))
        return FALSE;
    return ShowEditor(nullptr);
}

BOOL CGXDateTimeCtrl::KeyPressed(UINT nMessage, UINT nChar, UINT, UINT)
{
    bool dropKey = nMessage == WM_KEYDOWN && (nChar == VK_F4 || nChar == VK_F2);
    return dropKey && ShowEditor(nullptr);
}

BOOL CGXDateTimeCtrl::ValidateString(const CString& sEdit)
{
    CGXStyle style = Grid()->LookupStyleRowCol(GetRow(), GetCol());
    int mode = std::atoi(style.GetUserAttribute(GX_IDS_UA_DATEVALIDMODE).GetValue());
    if (mode <= 0 || sEdit.IsEmpty())
        return TRUE;
    COleDateTime date;
    if (!ParseDate(sEdit, date)) {
        Grid()->SetWarningText(GXLoadString(GX_IDS_WARN_NOTADATE));
        return FALSE;
    }
    if (mode < 2)
        return TRUE;
    COleDateTime bound;
    bool early = ParseDate(style.GetUserAttribute(GX_IDS_UA_DATEMIN).GetValue(), bound) && date < bound;
    bool late = ParseDate(style.GetUserAttribute(GX_IDS_UA_DATEMAX).GetValue(), bound) && date > bound;
    if (early || late) {
        CString text = GXLoadString(GX_IDS_WARN_DATERANGE);
        text.Replace("%1", sEdit);
        Grid()->SetWarningText(text);
        return FALSE;
    }
    return TRUE;
}
