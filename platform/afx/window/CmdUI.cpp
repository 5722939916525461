/*
 * Passes the state an update handler sets on to a menu item, through the AfxMenuItem functions, or
 * else to the window in m_pOther. DoUpdate sends the item through the target's OnCmdMsg, where a
 * handler calls the setters, and reads m_bEnableChanged afterwards to see whether Enable was among
 * them.
 */
#include "window/CmdUI.h"

#include "window/CmdTarget.h"
#include "window/Wnd.h"

CCmdUI::CCmdUI() = default;

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu) {
        AfxMenuItemEnable(this, bOn);
    } else if (m_pOther) {
        // A window that loses the focus by being disabled hands it to the next control.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
            if (CWnd* parent = m_pOther->GetParent())
                parent->SetFocus();
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu) {
        AfxMenuItemCheck(this, nCheck, FALSE);
        return;
    }
    if (m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE) & 0x2000))   // DLGC_BUTTON
        m_pOther->SendMessage(0x00F1, static_cast<WPARAM>(nCheck));    // BM_SETCHECK
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu) {
        AfxMenuItemCheck(this, bOn ? 1 : 0, TRUE);
        return;
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu) {
        AfxMenuItemSetText(this, lpszText);
        return;
    }
    if (m_pOther)
        m_pOther->SetWindowText(lpszText);
}

void CCmdUI::ContinueRouting() { m_bContinueRouting = TRUE; }

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pTarget)
        return FALSE;
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    // A handler's own Enable call wins. Otherwise the item is enabled exactly when a command
    // handler exists; passing info makes this a query, so the command does not run.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    return bResult;
}

void CTestCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    // DoUpdate needs this flag, and the base Enable that would set it is not called.
    m_bEnableChanged = TRUE;
}

void CTestCmdUI::SetCheck(int nCheck) { m_nCheck = nCheck; }
void CTestCmdUI::SetRadio(BOOL bOn) { m_nCheck = bOn ? 1 : 0; }
void CTestCmdUI::SetText(LPCTSTR) {}
