/*
 * Joins an edit box, a list box and a painted button into a drop-down that looks up list entries
 * as the user types. The edit and the list do not close the drop-down themselves: they post
 * WM_SEARCHCOMBO_CLOSEUP to the parent, with 1 to take the selected entry and 0 to leave the text
 * alone, and OnCloseUp does the rest. Opening and closing is a matter of resizing the parent
 * window, which ShowDropDown does and records in m_bDropped.
 */
#include "shell/SearchComboBox.h"

BEGIN_MESSAGE_MAP(CSearchEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocusReflect)
END_MESSAGE_MAP()

BOOL CSearchEdit::PreTranslateMessage(MSG* pMsg)
{
    // Taken before dialog processing, which would otherwise use Return and Escape for the default
    // and cancel buttons.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        if (CWnd* pCombo = GetParent())
            pCombo->PostMessage(WM_SEARCHCOMBO_CLOSEUP, pMsg->wParam == VK_RETURN ? 1 : 0, 0);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CSearchEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        // The movement keys go to the list while the focus stays in the edit, so the user can type
        // and browse in turn.
        if (CWnd* pList = GetParent() ? GetParent()->GetDlgItem(CSearchComboBox::kListId) : nullptr)
            pList->PostMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        return;
    default:
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CSearchEdit::OnKillFocusReflect()
{
    if (CWnd* pCombo = GetParent())
        pCombo->PostMessage(WM_SEARCHCOMBO_CLOSEUP, 0, 0);
}

BEGIN_MESSAGE_MAP(CSearchListBox, CListBox)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CSearchListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    BOOL outside = TRUE;
    const int item = static_cast<int>(ItemFromPoint(point, outside));
    if (!outside && item != GetCurSel())
        SetCurSel(item);
    CListBox::OnMouseMove(nFlags, point);
}

void CSearchListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Posted before the base call, so this 1 is queued ahead of the 0 that the edit posts if the
    // click takes its focus.
    if (CWnd* pCombo = GetParent())
        pCombo->PostMessage(WM_SEARCHCOMBO_CLOSEUP, 1, 0);
    CListBox::OnLButtonDown(nFlags, point);
}

void CSearchListBox::OnKillFocus(CWnd* pNewWnd)
{
    CListBox::OnKillFocus(pNewWnd);
    if (CWnd* pCombo = GetParent())
        pCombo->PostMessage(WM_SEARCHCOMBO_CLOSEUP, 0, 0);
}

BEGIN_MESSAGE_MAP(CSearchComboBox, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_EN_CHANGE(CSearchComboBox::kEditId, OnEditChange)
    ON_MESSAGE(WM_SEARCHCOMBO_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

BOOL CSearchComboBox::Create(DWORD dwEditStyle, DWORD dwListStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_rectFull = rect;
    const int width = m_rectFull.Width();
    // The button is a square with side m_nItemHeight, so the control can be no smaller. Were that
    // 20 and the rectangle 150 by 120, the edit would be 130 wide, the button would span 130 to
    // 150 and the list would run from 20 down to 120.
    if (width < m_nItemHeight || m_rectFull.Height() < m_nItemHeight)
        return FALSE;
    const CRect closed(m_rectFull.left, m_rectFull.top, m_rectFull.right, m_rectFull.top + m_nItemHeight);
    if (!CWnd::Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, closed, pParentWnd,
                      nID))
        return FALSE;
    if (!m_edit.Create(dwEditStyle | WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, width - m_nItemHeight, m_nItemHeight),
                       this, kEditId))
        return FALSE;
    // The list is created visible; the closed window's height is what hides it.
    if (!m_list.Create(dwListStyle | WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                       CRect(0, m_nItemHeight, width, m_rectFull.Height()), this, kListId))
        return FALSE;
    if (pParentWnd && pParentWnd->GetSafeHwnd()) {
        m_edit.SetFont(pParentWnd->GetFont());
        m_list.SetFont(pParentWnd->GetFont());
    }
    return TRUE;
}

CRect CSearchComboBox::ButtonRect() const
{
    const int width = m_rectFull.Width();
    return CRect(width - m_nItemHeight, 0, width, m_nItemHeight);
}

void CSearchComboBox::OnPaint()
{
    CPaintDC dc(this);
    CRect button = ButtonRect();
    dc.DrawFrameControl(&button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
}

void CSearchComboBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (ButtonRect().PtInRect(point)) {
        ShowDropDown(!m_bDropped);
        m_edit.SetFocus();
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CSearchComboBox::ShowDropDown(BOOL bShow)
{
    const int height = bShow ? m_rectFull.Height() : m_nItemHeight;
    MoveWindow(m_rectFull.left, m_rectFull.top, m_rectFull.Width(), height, TRUE);
    Invalidate();
    m_bDropped = bShow ? 1 : 0;
}

void CSearchComboBox::OnEditChange()
{
    CString text;
    m_edit.GetWindowText(text);
    // An exact match is preferred, or typing "Al" could select an earlier "Alpha"; failing that,
    // the first entry beginning with the text is taken.
    int item = m_list.FindStringExact(-1, text);
    if (item == LB_ERR)
        item = m_list.FindString(-1, text);
    if (item == LB_ERR) {
        ShowDropDown(FALSE);
        m_list.SetCurSel(-1);
        return;
    }
    ShowDropDown(TRUE);
    m_list.SetTopIndex(item);
    m_list.SetCurSel(item);
}

LRESULT CSearchComboBox::OnCloseUp(WPARAM wParam, LPARAM)
{
    const int item = m_list.GetCurSel();
    if (wParam == 1 && item != LB_ERR) {
        CString text;
        m_list.GetText(item, text);
        m_edit.SetWindowText(text);
        m_edit.SetSel(text.GetLength(), text.GetLength(), TRUE);
    }
    if (wParam == 1)
        m_edit.SetFocus();
    // Has to come last: SetWindowText makes a single-line edit send EN_CHANGE, and OnEditChange
    // opens the list when it finds the text.
    ShowDropDown(FALSE);
    return 0;
}
