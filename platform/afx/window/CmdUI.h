// The user-interface item of a command being updated: a menu item, a bar button or a window.
#pragma once

#include "core/Types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;              // the command
    UINT m_nIndex = 0;           // position of a menu item or bar button
    CMenu* m_pMenu = nullptr;    // the menu of a menu item
    CMenu* m_pSubMenu = nullptr; // the pop-up a menu item opens
    CWnd* m_pOther = nullptr;    // the bar or window of a non-menu item
    UINT m_nIndexMax = 0;
    CMenu* m_pParentMenu = nullptr;
    BOOL m_bEnableChanged = FALSE;   // an update handler called Enable
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);   // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    // Lets the command's update go on to the next target in the routing.
    void ContinueRouting();

    // Asks the target (and its routing) to update this item; with bDisableIfNoHndler an
    // item that nobody handles is disabled. TRUE when a handler was found.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Records what update handlers decide for a command, without a visible item.
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;
};

// How an update reaches a menu item (the menu layer provides these).
void AfxMenuItemEnable(CCmdUI* pCmdUI, BOOL bOn);
void AfxMenuItemCheck(CCmdUI* pCmdUI, int nCheck, BOOL bRadio);
void AfxMenuItemSetText(CCmdUI* pCmdUI, LPCTSTR lpszText);
