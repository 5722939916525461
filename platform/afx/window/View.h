// CView: a window that shows a document.
#pragma once

#include "window/Wnd.h"

class CDocument;
class CDC;
class COleDataObject;
class CPrintInfo;
class CPreviewView;
class CSplitterWnd;
struct CPrintPreviewState;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Draws the document; called for painting (and printing) with a prepared DC.
    virtual void OnDraw(CDC* pDC) = 0;
    // Prepares the DC for drawing; printing, the default prints one page unless the
    // job knows its last page.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnInitialUpdate();
    // The document changed: the default repaints the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    virtual BOOL IsSelected(const CObject* pDocItem) const;

    // A drag of the desktop over the view, once its window registered a COleDropTarget: the
    // effect it would take (a DROPEFFECT; the defaults take none), the leave, the drop (TRUE
    // when it took the data). Points are in client coordinates.
    virtual DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point);

    // The print loop (OnFilePrint, the preview): prepare (the default asks nothing and
    // prints nothing; views call DoPreparePrinting), begin, each page (OnPrepareDC, OnPrint:
    // by default OnDraw), end.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The preview is closing: the default restores the frame (CPreviewView::OnEndPrintPreview).
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // Takes the printer (the print dialog, or the printer defaults when previewing or printing
    // directly) and makes its DC; FALSE when the user cancels or no DC can be made.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Shows the preview of pPrintView in this view's frame with the tool bar of dialog
    // template nIDResource; the preview owns pState from then on. FALSE when it cannot be
    // shown (the caller keeps pState).
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);

    // The splitter whose pane pWnd is, or null; without bAnyState also null when a window
    // around it is minimised.
    static CSplitterWnd* PASCAL GetParentSplitter(const CWnd* pWnd, BOOL bAnyState);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    CDocument* m_pDocument = nullptr;

    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    // ID_FILE_PRINT and ID_FILE_PRINT_DIRECT (no dialog); mapped by the views that print.
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();
    // ID_NEXT_PANE and ID_PREV_PANE (F6 and Shift+F6): the next pane of the view's splitter.
    afx_msg BOOL OnNextPaneCmd(UINT nID);
    afx_msg void OnUpdateNextPaneMenu(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    friend class CDocument;
};
