// CGXView: the kit's view base (a framework view). CGXGridView: a view showing a grid
// through its grid core: drawn by OnDraw, scrolled by its own bars by rows and columns,
// printed page by page through the framework's print loop.
#pragma once

#include "GXGridHost.h"
#include "window/View.h"

class CCmdUI;

class CGXView : public CView {
    DECLARE_DYNAMIC(CGXView)
public:
    CGXView();
    ~CGXView() override;
};

class CGXGridView : public CGXGridHost<CGXView> {
    DECLARE_DYNCREATE(CGXGridView)
public:
    CGXGridView();
    ~CGXGridView() override;

    // The grid's set-up once the view has its document: the kit's cell controls, then
    // OnGridInitialUpdate (once), then the scroll bars.
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The print loop: the print dialog, then the grid's pages (OnGridBeginPrinting ...).
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    // The edit commands on the clipboard, enabled while they can act.
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInitDone = FALSE;
};
