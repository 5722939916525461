// CStoreDirView: the store directory view, a list of the stores of the user's location. The
// model's undo history recognises it by its run-time class.
#pragma once

#include "afxwin.h"

class CStoreDirView : public CView {
    DECLARE_DYNCREATE(CStoreDirView)
public:
    CStoreDirView();
    ~CStoreDirView() override;

    void OnDraw(CDC* pDC) override;
};
