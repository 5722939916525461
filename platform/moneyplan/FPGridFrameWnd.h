// CFPGridFrameWnd: the frame of the plan documents' tab grid view; it can be told the layout
// view a plan was opened from.
#pragma once

#include "afxwin.h"

class CFPGridFrameWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CFPGridFrameWnd)
public:
    CFPGridFrameWnd();
    ~CFPGridFrameWnd() override;

    // The layout view the plan belongs to; not owned.
    void SetLayoutView(CView* pView) { m_pLayoutView = pView; }
    CView* GetLayoutView() const { return m_pLayoutView; }

private:
    CView* m_pLayoutView = nullptr;
};
