// CStoreDirView: the store directory view, a list of the stores of the user's location. The
// model's undo history recognises it by its run-time class.
#pragma once

#include "afxwin.h"

class CStoreDirView : public CView {
    DECLARE_DYNCREATE(CStoreDirView)
public:
    CStoreDirView();
    ~CStoreDirView() override;

    // Titles its frame "Store Directory".
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    // Its frame sized: the list takes the view's new client area.
    virtual void OnSize(UINT nType, int cx, int cy);
    // Its frame closes: the list ends (IsClosing) before the frame takes the view with it.
    virtual void OnClose();

    // The area the store list fills; empty before the first sizing.
    const CRect& GetListArea() const { return m_listArea; }
    BOOL IsClosing() const { return m_bClosing; }

private:
    CRect m_listArea;
    BOOL m_bClosing = FALSE;
};
