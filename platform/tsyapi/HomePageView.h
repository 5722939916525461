// CHomePageView: the integration library's home page view of the global document, the
// welcome screen the application opens once per request.
#pragma once

#include "afxwin.h"

class CHomePageView : public CView {
    DECLARE_DYNCREATE(CHomePageView)
public:
    CHomePageView();
    ~CHomePageView() override;

    void OnDraw(CDC* pDC) override;
};
