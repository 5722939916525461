// CFPGridFrameWnd: the frame of a worksheet's grid. Its bar above the grid holds the location
// drop-down, Save, Submit and Exceptions, and for a merchandise layout worksheet the tabs
// "Active Layer" and "Unassigned"; the bar's controls reach the grid through the frame's
// command route. It can be told the layout view a plan was opened from. Closing a modified
// worksheet asks whether to save it first.
#pragma once

#include "afxcmn.h"
#include "afxext.h"
#include "afxwin.h"

class CFPGridFrameWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CFPGridFrameWnd)
public:
    CFPGridFrameWnd();
    ~CFPGridFrameWnd() override;

    // The layout view the plan belongs to; not owned.
    void SetLayoutView(CView* pView) { m_pLayoutView = pView; }
    CView* GetLayoutView() const { return m_pLayoutView; }

    CDialogBar& GetPlanBar() { return m_wndPlanBar; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // "Save changes to <worksheet>?": Yes saves, No drops the changes, Cancel keeps it open.
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    CView* m_pLayoutView = nullptr;
    CDialogBar m_wndPlanBar;
    // The bar's drop-down and tabs as their own classes, so that the bar's GetDlgItem hands
    // them out as what they are.
    CComboBox m_wndLocation;
    CTabCtrl m_wndTabs;
};
