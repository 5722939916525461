// CFormView: a view made from a dialog template. Its controls' commands and notifications
// reach the view's message map and then its document; the dialog keys (Tab, arrows, Enter)
// move between its controls; the template's size is the size the view scrolls over.
#pragma once

#include "window/ScrollView.h"

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
protected:
    explicit CFormView(LPCTSTR lpszTemplateName);
    explicit CFormView(UINT nIDTemplate);

public:
    ~CFormView() override;

    // Makes the view's window from the template as a child of pParentWnd with the given id,
    // placed at rect; its scroll sizes are the template's size in pixels.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;

    // Fills the controls from the members (UpdateData(FALSE)), then as every view.
    void OnInitialUpdate() override;
    // The controls draw themselves; the form has nothing of its own to draw.
    void OnDraw(CDC* pDC) override;
    // The frames' accelerators first, then the dialog keys of the form's controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LPCTSTR m_lpszTemplateName;
    CCreateContext* m_pCreateContext = nullptr;   // handed to OnCreate while the window is made
    HWND m_hWndFocus = nullptr;                   // the control that had the focus last

    // Keeps the focused control when the view goes inactive and gives it back after.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) override;
    BOOL SaveFocusControl();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strTemplateName;   // a copy of a named template's name
};
