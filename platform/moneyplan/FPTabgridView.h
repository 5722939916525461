// CFPTabgridView: the plan documents' tab grid view, the class the plan template creates.
#pragma once

#include "afxwin.h"

class CFPTabgridView : public CView {
    DECLARE_DYNCREATE(CFPTabgridView)
public:
    CFPTabgridView();
    ~CFPTabgridView() override;

    void OnDraw(CDC* pDC) override;
};
