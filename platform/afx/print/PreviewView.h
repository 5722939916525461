// Print preview: CPreviewView shows the pages a view prints, drawn through a preview DC that
// has the printer's metrics, in the view's frame with the preview tool bar; one or two pages
// at a time, zoomed, page by page, and printed from there.
#pragma once

#include "gdi/DC.h"
#include "window/ScrollView.h"

#include <memory>
#include <vector>

class CDialogBar;
class CFrameWnd;
class CPrintInfo;

// What the frame showed before the preview, put back when it ends.
struct CPrintPreviewState {
    UINT nIDMainPane = 0;              // id of the pane the preview replaced
    HWND hWndMainPane = nullptr;       // that pane; null: the frame's child of that id
    CView* pViewActiveOld = nullptr;   // the frame's active view before the preview
    BOOL (*lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
    std::vector<HWND> hiddenBars;      // the frame's bars hidden while previewing
};

// Print preview takes the view's frame over and gives it back. By default, entering, the
// frame's visible bars (kept in the state) and its main pane (the state's pane, else the
// frame's child of the state's id) are hidden, the pane moved aside to AFX_IDW_PANE_SAVE;
// leaving, the pane gets its id back and shows again with the bars.
void AfxSetPreviewMode(CFrameWnd* pFrame, BOOL bPreview, CPrintPreviewState* pState);

// A frame that places its panes itself takes part: the preview calls it instead of the
// default, which it may run itself.
class CPreviewModeFrame {
public:
    virtual ~CPreviewModeFrame() = default;
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) = 0;
};

// The preview DC: draws a page with the printer's metrics into the preview window, scaled.
class CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC();
    ~CPreviewDC() override;
    // Takes the metrics of the printer DC (kept as the attribute DC).
    BOOL CreateFromPrinter(HDC hPrinterDC);
    // Draws into the window's pixels: printer device pixels scaled by scale, the printable
    // area's top-left corner at origin (window pixels).
    void SetTarget(HWND hWnd, double scale, POINT origin);
    // A point in printer device pixels as preview pixels: scaled, not moved by the origin.
    void PrinterDPtoScreenDP(LPPOINT point) const;
};

class CPreviewView : public CScrollView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    // Prepares the preview of the view (its OnPreparePrinting and OnBeginPrinting); FALSE
    // when the view does not print.
    BOOL SetPrintView(CView* pPrintView);
    // Shows page nPage first (1-based; kept within the job's pages).
    void SetCurrentPage(UINT nPage, BOOL bClearRatios = TRUE);
    void SetZoomState(UINT nNewState, UINT nPage = 0, CPoint point = CPoint(-1, -1));
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPageCount() const { return m_nPages; }
    UINT GetZoomState() const { return m_nZoomState; }
    // The pages drawn at the last paint, in client coordinates.
    const std::vector<CRect>& GetPageRects() const { return m_pageRects; }

    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    CView* m_pPrintView = nullptr;        // the view previewed
    CView* m_pOrigView = nullptr;         // the view whose frame shows the preview
    CPreviewDC* m_pPreviewDC = nullptr;   // owned
    CPrintInfo* m_pPreviewInfo = nullptr; // owned
    CDialogBar* m_pToolBar = nullptr;     // owned (deleted with its window)
    CPrintPreviewState* m_pPreviewState = nullptr;  // owned
    UINT m_nPages = 1;                    // pages shown at once
    UINT m_nZoomState = ZOOM_OUT;
    UINT m_nCurrentPage = 1;

protected:
    std::vector<CRect> m_pageRects;
    // The scale from printer pixels to window pixels, and the page sizes (printer pixels).
    double PageScale() const;
    CSize PaperPixels() const;
    void UpdateScrollSizes();
    // Ends the preview: the printed view's end of printing, the frame as it was, this window.
    void ClosePreview();

    afx_msg void OnPreviewClose();
    afx_msg void OnNumPageChange();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnPreviewPrint();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    friend class CView;
};
