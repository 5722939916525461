/*
 * Claims all keys from the dialog manager, then turns Enter and Tab characters into focus moves.
 */
#include "shell/SmallControls.h"

BEGIN_MESSAGE_MAP(CEditNoEnter, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_CHAR()
END_MESSAGE_MAP()

UINT CEditNoEnter::OnGetDlgCode() { return CEdit::OnGetDlgCode() | DLGC_WANTALLKEYS; }

void CEditNoEnter::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != VK_RETURN && nChar != VK_TAB) {
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    CWnd* pDialog = GetParent();
    // The high bit of GetKeyState is set while the key is down.
    const BOOL backwards = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (CWnd* pNext = pDialog ? pDialog->GetNextDlgTabItem(this, backwards) : nullptr)
        pNext->SetFocus();
}
