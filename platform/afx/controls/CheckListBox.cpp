/*
 * Gives each list box entry a check and an enabled flag by keeping a heap record in the entry's
 * item data slot. The handlers for the LB_ messages hide that record, so callers see only their
 * own data, while DefWindowProc reaches the real slot. Clicks and the space bar meet in
 * ToggleByUser, which changes the check, repaints the row and tells the parent. Drawing comes back
 * from the parent through OnChildNotify to PreDrawItem, which paints the box and leaves the rest
 * of the row to DrawItem. Records have to be freed before their entries go, whether by deletion,
 * reset or destruction.
 */
#include "controls/CheckListBox.h"

#include "controls/ControlClasses.h"
#include "gdi/DC.h"
#include "gdi/GdiApi.h"
#include "win32/Input.h"
#include "win32/VirtualKeys.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
    ON_MESSAGE(LB_ADDSTRING, OnAddString)
    ON_MESSAGE(LB_INSERTSTRING, OnInsertString)
    ON_MESSAGE(LB_DELETESTRING, OnDeleteString)
    ON_MESSAGE(LB_RESETCONTENT, OnResetContent)
    ON_MESSAGE(LB_GETITEMDATA, OnGetItemData)
    ON_MESSAGE(LB_SETITEMDATA, OnSetItemData)
END_MESSAGE_MAP()

// Each entry's item data slot holds this record; the caller's item data lives inside it.
struct CCheckListBox::CheckData {
    // Stays within 0 to 2 (unchecked, checked, indeterminate): SetCheck clamps to it and
    // ToggleByUser counts within it.
    int check = BST_UNCHECKED;
    BOOL enabled = TRUE;
    DWORD_PTR userData = 0;
};

namespace {

// The box's largest side in pixels. PreMeasureItem asks for rows of at least 13 + 2 = 15, and
// CheckBoxRect shrinks the box in lower ones.
constexpr int kBoxSize = 13;

}  // namespace

CCheckListBox::CCheckListBox() = default;

CCheckListBox::~CCheckListBox() = default;

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The boxes are drawn by the list itself; entries keep their texts.
    if (!(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
        dwStyle |= LBS_OWNERDRAWFIXED;
    // LBS_HASSTRINGS is always added because DrawItem fetches the label with GetText.
    return CListBox::Create(dwStyle | LBS_HASSTRINGS, rect, pParentWnd, nID);
}

// Reads the slot through DefWindowProc; SendMessage would arrive in OnGetItemData, which calls
// this method again. Null for an index out of range. The pointer is good only until the entry is
// deleted.
CCheckListBox::CheckData* CCheckListBox::DataOf(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    LRESULT raw = const_cast<CCheckListBox*>(this)->DefWindowProc(LB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0);
    return raw == LB_ERR ? nullptr : reinterpret_cast<CheckData*>(raw);
}

void CCheckListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // Entries made before (a template's initial data) get their records, keeping their data.
    // The class's own procedure still answers here.
    int count = static_cast<int>(::SendMessage(m_hWnd, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        auto* data = new CheckData;
        // The old value must be read before the next call overwrites the slot with the record's
        // address.
        data->userData = static_cast<DWORD_PTR>(::SendMessage(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        ::SendMessage(m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(data));
    }
}

// Completes an insertion that the base procedure has already made. `index` is where the entry
// landed, which a sorted list decides itself; a negative one is an error code and goes back with
// no record made.
LRESULT CCheckListBox::Added(LRESULT index, LPARAM lParam)
{
    if (index < 0)
        return index;
    auto* data = new CheckData;
    // Without strings the entry is its item data.
    if (!(GetStyle() & LBS_HASSTRINGS) && (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
        data->userData = static_cast<DWORD_PTR>(lParam);
    // Sent past OnSetItemData, which would look for a record that this entry does not have yet.
    DefWindowProc(LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(data));
    return index;
}

LRESULT CCheckListBox::OnAddString(WPARAM wParam, LPARAM lParam) { return Added(DefWindowProc(LB_ADDSTRING, wParam, lParam), lParam); }

LRESULT CCheckListBox::OnInsertString(WPARAM wParam, LPARAM lParam)
{
    return Added(DefWindowProc(LB_INSERTSTRING, wParam, lParam), lParam);
}

LRESULT CCheckListBox::OnDeleteString(WPARAM wParam, LPARAM lParam)
{
    // The owner's WM_DELETEITEM carries the caller's data, not the record.
    if (CheckData* data = DataOf(static_cast<int>(wParam))) {
        DefWindowProc(LB_SETITEMDATA, wParam, static_cast<LPARAM>(data->userData));
        // The slot holds the caller's value again, so nothing points to the record any more.
        delete data;
    }
    return DefWindowProc(LB_DELETESTRING, wParam, lParam);
}

// Leaves the entries in place with the callers' values in their slots. DataOf would now take those
// values for pointers, so the entries must be removed straight after this call.
void CCheckListBox::FreeAll()
{
    for (int i = 0; i < GetCount(); ++i)
        if (CheckData* data = DataOf(i)) {
            DefWindowProc(LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(data->userData));
            delete data;
        }
}

LRESULT CCheckListBox::OnResetContent(WPARAM wParam, LPARAM lParam)
{
    FreeAll();
    return DefWindowProc(LB_RESETCONTENT, wParam, lParam);
}

void CCheckListBox::OnDestroy()
{
    // Runs before the base handler, while the entries can still be counted and read.
    FreeAll();
    CListBox::OnDestroy();
}

LRESULT CCheckListBox::OnGetItemData(WPARAM wParam, LPARAM)
{
    // Tested here so that a bad index gives LB_ERR, whereas an entry without a record gives 0.
    if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= GetCount())
        return LB_ERR;
    CheckData* data = DataOf(static_cast<int>(wParam));
    return data ? static_cast<LRESULT>(data->userData) : 0;
}

LRESULT CCheckListBox::OnSetItemData(WPARAM wParam, LPARAM lParam)
{
    // Index -1 stands for every entry; the answer is TRUE even when the list is empty.
    if (static_cast<LONG_PTR>(wParam) == -1) {
        for (int i = 0; i < GetCount(); ++i)
            if (CheckData* data = DataOf(i))
                data->userData = static_cast<DWORD_PTR>(lParam);
        return TRUE;
    }
    CheckData* data = DataOf(static_cast<int>(wParam));
    if (!data)
        return LB_ERR;
    data->userData = static_cast<DWORD_PTR>(lParam);
    return TRUE;
}

void CCheckListBox::SetCheckStyle(UINT nStyle)
{
    // Any other style is ignored. Checks already set stay as they are: an indeterminate entry
    // under BS_AUTOCHECKBOX becomes checked at the next click.
    if (nStyle == BS_CHECKBOX || nStyle == BS_AUTOCHECKBOX || nStyle == BS_3STATE || nStyle == BS_AUTO3STATE)
        m_nStyle = nStyle;
}

void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    CheckData* data = DataOf(nIndex);
    if (!data)
        return;
    // A value of 7 is stored as 2 and -3 as 0. The list's check style is not consulted, and the
    // parent is not told.
    data->check = std::clamp(nCheck, static_cast<int>(BST_UNCHECKED), static_cast<int>(BST_INDETERMINATE));
    InvalidateItem(nIndex);
}

int CCheckListBox::GetCheck(int nIndex) const
{
    CheckData* data = DataOf(nIndex);
    return data ? data->check : -1;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled)
{
    // Blocks only the user's changes; SetCheck still works on a disabled entry.
    if (CheckData* data = DataOf(nIndex)) {
        data->enabled = bEnabled;
        InvalidateItem(nIndex);
    }
}

BOOL CCheckListBox::IsEnabled(int nIndex) const
{
    CheckData* data = DataOf(nIndex);
    return data && data->enabled;
}

void CCheckListBox::InvalidateItem(int nIndex)
{
    CRect r;
    if (m_hWnd && GetItemRect(nIndex, &r) != LB_ERR)
        InvalidateRect(&r, FALSE);
}

// Shared by drawing and hit testing, so the two agree. A row at left 0, top 20 and height 17 gives
// size min(13, 15) = 13 and top 20 + 4 / 2 = 22, so the box is (1, 22) to (14, 35). A row 10 high
// gets a box of 8.
CRect CCheckListBox::CheckBoxRect(const CRect& rcItem) const
{
    int size = std::min(kBoxSize, std::max(rcItem.Height() - 2, 1));
    int top = rcItem.top + (rcItem.Height() - size) / 2;
    return CRect(rcItem.left + 1, top, rcItem.left + 1 + size, top + size);
}

void CCheckListBox::ToggleByUser(int nIndex)
{
    CheckData* data = DataOf(nIndex);
    if (!data || !data->enabled || !IsWindowEnabled())
        return;
    // The automatic styles change the check; the others leave it to the parent's handler.
    if (m_nStyle == BS_AUTOCHECKBOX)
        data->check = data->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    else if (m_nStyle == BS_AUTO3STATE)
        data->check = (data->check + 1) % 3;
    // By now the new check is stored, so the parent's handler can read it with GetCheck. The
    // styles that are not automatic come here unchanged, and the handler may call SetCheck.
    InvalidateItem(nIndex);
    // Done last, as the handler may delete the entry and `data` with it.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::OnLButtonDown(UINT, CPoint point)
{
    BOOL outside = TRUE;
    int index = static_cast<int>(ItemFromPoint(point, outside));
    CRect row;
    if (!outside && GetItemRect(index, &row) != LB_ERR) {
        CRect box = CheckBoxRect(row);
        // The whole column of the box counts, as the box is small.
        if (point.x >= row.left && point.x <= box.right + 1) {
            SetFocus();
            ToggleByUser(index);
        }
    }
    // Passes the message on as it came, so a click on the box also selects the row, after the
    // check has changed.
    Default();
}

// The second press of a quick pair arrives as a double click. Treating it as a press gives two
// changes for two clicks.
void CCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CCheckListBox::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SPACE) {
        int caret = GetCaretIndex();
        if (caret >= 0 && caret < GetCount()) {
            ToggleByUser(caret);
            // The space bar is used up here; the list's own handling of it does not run.
            return;
        }
    }
    Default();
}

void CCheckListBox::PreDrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // A copy, because the changed rectangle, state and data are meant for DrawItem alone.
    DRAWITEMSTRUCT dis = *lpDIS;
    // An empty list is drawn with item -1, which has no record and gets no box.
    CheckData* data = static_cast<int>(dis.itemID) >= 0 ? DataOf(static_cast<int>(dis.itemID)) : nullptr;
    if (data && (dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        CDC* pDC = CDC::FromHandle(dis.hDC);
        CRect row(dis.rcItem);
        CRect box = CheckBoxRect(row);
        // The box's column keeps the window colour whatever the row's selection.
        pDC->FillSolidRect(CRect(row.left, row.top, box.right + 2, row.bottom), ::GetSysColor(COLOR_WINDOW));
        UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
        if (data->check == BST_CHECKED)
            state |= DFCS_CHECKED;
        else if (data->check == BST_INDETERMINATE)
            state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        if (!data->enabled || !IsWindowEnabled())
            state |= DFCS_INACTIVE;
        pDC->DrawFrameControl(&box, DFC_BUTTON, state);
    }
    if (data) {
        if (!data->enabled)
            dis.itemState |= ODS_DISABLED;
        dis.itemData = data->userData;
    }
    CRect row(dis.rcItem);
    // Two pixels past the box, where the fill above ends: with the row at 0 and a full-size box,
    // 14 + 2 = 16.
    dis.rcItem.left = CheckBoxRect(row).right + 2;
    DrawItem(&dis);
}

void CCheckListBox::PreMeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (CheckData* data = static_cast<int>(lpMIS->itemID) >= 0 ? DataOf(static_cast<int>(lpMIS->itemID)) : nullptr)
        lpMIS->itemData = data->userData;
    MeasureItem(lpMIS);
    // Applied after MeasureItem, so an override cannot make the row too low for the box.
    lpMIS->itemHeight = std::max<UINT>(lpMIS->itemHeight, kBoxSize + 2);
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM: PreDrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;
    case WM_MEASUREITEM: PreMeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;
    default: return CListBox::OnChildNotify(message, wParam, lParam, pResult);
    }
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Item -1 means that the list is empty; all there is to show is the focus.
    if (static_cast<int>(lpDIS->itemID) < 0) {
        if (lpDIS->itemAction & ODA_FOCUS)
            CDC::FromHandle(lpDIS->hDC)->DrawFocusRect(&lpDIS->rcItem);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const bool selected = lpDIS->itemState & ODS_SELECTED;
    const bool disabled = (lpDIS->itemState & ODS_DISABLED) || !IsWindowEnabled();
    if (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        // A disabled row gets no highlight even when it is selected.
        COLORREF back = ::GetSysColor(selected && !disabled ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        COLORREF text = disabled ? ::GetSysColor(COLOR_GRAYTEXT)
                                 : ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        pDC->FillSolidRect(&lpDIS->rcItem, back);
        COLORREF oldText = pDC->SetTextColor(text);
        int oldMode = pDC->SetBkMode(TRANSPARENT);
        CString label;
        // Without stored strings the label stays empty and only the background is painted.
        if (GetStyle() & LBS_HASSTRINGS)
            GetText(static_cast<int>(lpDIS->itemID), label);
        CRect r(lpDIS->rcItem);
        r.left += 2;
        pDC->DrawText(label, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                                     ((GetStyle() & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0));
        // The DC belongs to the sender of the message, so its mode and colour are put back.
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldText);
    }
    // Comes after the fill, which would otherwise cover the frame.
    if ((lpDIS->itemAction & ODA_FOCUS) || (lpDIS->itemState & ODS_FOCUS))
        pDC->DrawFocusRect(&lpDIS->rcItem);
}
