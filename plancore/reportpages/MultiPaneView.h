// CMultiPaneView: prints one stored report page for one planogram of a distribution run. It
// draws nothing on screen; the page's panes (texts, images, layout editors, layout windows)
// are printed each into its share of the page, between the distribution's header and footer.
// The run names the page and the planogram through the application's distribution record.
#pragma once

#include "afxtempl.h"
#include "afxwin.h"

#include <memory>
#include <vector>

class CCubeCell;
class CFrameWnd;
class CPrintDialog;

// One pane of the page as printed; owned by the view.
struct CPaneAttributes {
    int nContentType = 0;        // 0 text, 1 image, 2 layout editor, 3 layout window
    long lBookmarkId = 0;        // the saved view of types 2 and 3
    long lTextId = 0;            // the text row of type 0
    CString strImagePath;        // the image file of type 1
    int nLeft = 0;               // edges in thousandths of the pane area
    int nRight = 0;
    int nTop = 0;
    int nBottom = 0;
    CFrameWnd* pFrame = nullptr;  // the frame of the view opened for the pane
    CView* pView = nullptr;       // the opened view
    int nCameraOrient = 0;        // of the pane's saved view
    const CCubeCell* pMasterCell = nullptr;  // the planogram master cell printed
    long lPogMasterId = 0;
};

class CMultiPaneView : public CView {
    DECLARE_DYNCREATE(CMultiPaneView)
public:
    CMultiPaneView();
    // Frees the pane records; the views opened for them stay open.
    ~CMultiPaneView() override;

    // Nothing on screen.
    void OnDraw(CDC* pDC) override;
    // Whether each pane's rectangle is outlined when printed.
    void SetDrawBorders(int bDraw) { m_bDrawBorders = bDraw; }
    // Reads the panes of the distribution record's page (texts first, layout windows last)
    // and opens the views they show for its planogram. False, with 55097 logged for the
    // request, when the panes cannot be read.
    bool GetPaneAttributes();
    // Prints the page on the distribution's printer (no print dialog).
    void OnFilePrint() { CView::OnFilePrint(); }
    // How many views were opened for the panes.
    int GetOpenViews() const { return m_nOpenViews; }
    int GetPaneCount() const { return static_cast<int>(m_panes.GetSize()); }
    const CPaneAttributes* GetPane(int i) const { return m_panes[i]; }

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The page range and the distribution's printer (or the default printer) for the job.
    bool DoPreparePrinting(CPrintInfo* pInfo);
    // Outlines the drawing rectangle when borders are on; shrinks it by 1% on every side.
    void DrawPaneBorders(CDC* pDC, CPrintInfo* pInfo);
    void RenderHeaderFooterInPane(CPaneAttributes* pPane, CDC* pDC, CPrintInfo* pInfo);
    void RenderImageInPane(CPaneAttributes* pPane, CDC* pDC, CPrintInfo* pInfo);
    void RenderGridInPane(CPaneAttributes* pPane, CDC* pDC, CPrintInfo* pInfo);
    void RenderLayoutInPane(CPaneAttributes* pPane, CDC* pDC, CPrintInfo* pInfo);
    void GetSegmentCoords(CPaneAttributes* pPane, int page, float& start, float& end);

private:
    void OpenViewsForPanes();
    // Logs the text for the distribution request with 55097.
    void LogPaneError(const CString& text);

    CArray<CPaneAttributes*, CPaneAttributes*> m_panes;
    int m_nOpenViews = 0;
    int m_bDrawBorders = 0;
    float m_fSegmentStart = 0;    // the current segment range of a layout window pane
    float m_fSegmentEnd = 0;
    int m_nCurrentPage = 0;
    UINT m_nLayoutPages = 0;  // the pages of the longest layout window, known at begin-printing
    // The print dialogs of the layout windows after the first, for one job.
    std::vector<std::unique_ptr<CPrintDialog>> m_extraDialogs;
};
