// CLayout: the layout view of the global layout document: the store or planogram layout of one
// hierarchy level under a root cell.
#pragma once

#include "afxwin.h"

#include "shell/MDILayoutWnd.h"

#include "SectionContext.h"

class CCubeCell;
class COverlaySet;
typedef UINT CFGMGR_TYPES;
class CPrintInfo;
class CPrintLayoutDlg;

class CLayout : public CView, public CSectionContext {
    DECLARE_DYNCREATE(CLayout)
public:
    CLayout();
    ~CLayout() override;

    void OnDraw(CDC* pDC) override;
    // Takes its levels, drill planes and planogram cell from its layout frame.
    void OnInitialUpdate() override;

    // The drill-down steps the view went through; the last one shows.
    const CArray<CDrillPlane*, CDrillPlane*>* GetDrillPlaneArray() const { return &m_frame.drillPlanes; }
    // The cell at the root of what the view shows: the last drill step's cell.
    CCubeCell* GetRootCell() const override { return m_frame.LastDrillCell(); }
    // The location level whose objects the view shows.
    HL_TYPE GetCurrentLevel() const override { return m_frame.level; }
    // The window title after the cell: its name (application field 73), else its code (67),
    // else its key (1), as far as the cell was read with them.
    void SetTitle(const CCubeCell* pCell);
    // Read-only for planogram edits; for the current level by the user's edit right on it.
    void SetToBeReadOnlyPlanogram() { m_bReadOnlyPlanogram = 1; }
    void SetToBeReadOnlyLevel();
    // Places this main view and its frame's side views in the frame's client area (or in
    // 0, 0, right, bottom when given): an open left side view takes the first quarter of the
    // width, an open right one the last quarter, the main view what lies between.
    void ResizeLayouts(long right, long bottom);
    // Closing (by its frame, or WM_CLOSE): the frame saves its bar state under
    // "LayoutWindowToolbars".
    afx_msg void OnClose();

    // The planogram-section cell (level 7) the view was opened for; null when it has none.
    // The cells' value lookup reads it as the section context of the values it shows.
    CCubeCell* m_pContextCell = nullptr;
    CCubeCell* m_pPlanogramCell = nullptr;  // the planogram the view shows (set by the opener)
    int m_bPlanogram = 0;                   // planogram mode (planogram opening, batch printing)
    int m_nSideView = 0;                    // 0 main view, 1 and 2 side views
    int m_bReadOnlyPlanogram = 0;
    int m_bReadOnlyLevel = 0;
    int m_bRestrictedMode = 0;    // 1: restricted view; reports leave financial and location-roll fields out
    int m_bBPTLayout = 0;         // the view shows a BPT (set by CBPTLayout)
    int m_bBPTActive = 0;         // the BPT is the active one of its coordinates
    int m_bFixtureAssembly = 0;   // a fixture assembly: inside a planogram the fixtures are the last level

    CCubeCell* GetContextCell() const override { return m_pContextCell; }

    // The drawing mode: 0 Block, 1 Image, 2 Frame, 3 Line Shape, 4 Fill Pattern.
    int GetViewMode() const { return m_nViewMode; }
    void SetViewMode(int mode) { m_nViewMode = mode; }
    // The title of the view's frame, which print jobs carry.
    CString GetTitle() const;

    // Printing.
    // A new print dialog with the layout's options for this view; the caller owns it.
    CPrintLayoutDlg* CreatePrintDialog(CPrintInfo* pInfo);
    // Prints with the caller's confirmed dialog and its printer, asking nothing.
    void BatchPrint(CPrintLayoutDlg* pDlg);
    // Set from prepare to end-printing: still set after a print, the job never ended and a
    // lent dialog must not be lent again.
    int GetPrintingPrepared() const { return m_bPrintingPrepared; }
    // The segments of the root section: its width over the fixed segment width, rounded up,
    // else the rows of its segment set; 0 without either.
    long GetNumberOfSegments() const;
    // The page rectangle less the bands of the fill-pattern legend; stored as the page.
    CRect ModifiyPrintPageRect(CDC* pDC);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    int m_bPrintSideView = 0;       // the side view is printed beside segment pages
    int m_bPrintHeaderFooter = 1;   // headers, footers and the sub-footer are printed

    // Header and footer sets (LayoutHeaderFooter.cpp).
    // Makes the set the view's header/footer set; the view owns it from then on (a set held
    // before goes, unless it is the same).
    void SetOverlaySet(COverlaySet* pSet);
    COverlaySet* GetOverlaySet() const { return m_pOverlaySet; }
    // A set to print instead of the view's own (borrowed; null: none), and its use on or off.
    void SetNonDefaultHFSet(COverlaySet* pSet) { m_pNonDefaultHFSet = pSet; }
    void UseNonDefaultHFSet(int bUse) { m_bUseNonDefaultHFSet = bUse; }
    COverlaySet* GetNonDefaultHFSet() const { return m_pNonDefaultHFSet; }
    int IsUsingNonDefaultHFSet() const { return m_bUseNonDefaultHFSet; }
    // While on, the fonts of overlay texts are not rescaled from the screen to the printer.
    void DontRescaleLogFont(int bDont) { m_bDontRescaleLogFont = bDont; }
    int GetDontRescaleLogFont() const { return m_bDontRescaleLogFont; }
    // True when USE_LEGACY_HEADER_FOOTER is set and the view's own overlay holds header or
    // footer texts. The view holds no overlay of its own yet, so never.
    BOOL UseLegacyHeaderFooter() const;
    // Whether a header/footer set may be merged into the printout: the overlay items are
    // backed up, or the legacy way is not in use.
    BOOL CanMergeOverlayWithHF() const;
    // The configuration-manager type of the view's header/footer sets.
    virtual CFGMGR_TYPES GetHeaderFooterType() const { return 78; }
    // Stores the set the print job uses: the non-default one while its use is on, else the
    // default set of the view's type, which becomes the view's own; TRUE when there is one.
    BOOL GetHeaderFooterConfigSet();
    // The set the job that began last printed with; null when it had none.
    COverlaySet* GetPrintHFSet() const { return m_pPrintHFSet; }

    // Prepares the printed page for the header/footer set in use; the preview runs it again
    // when another set is chosen.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // The job ends after its last page: the section, then its segments in a segments job.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    afx_msg void OnFilePrint();
    afx_msg void OnPrintSegments();
    DECLARE_MESSAGE_MAP()

protected:
    // The pages of the job once printing began: 1 without segments.
    UINT PrintPageCount() const;
    // The BPT's active status from its master row; a BPT without one counts as active, a
    // database error (reported) as not active.
    int ReadBPTActive() const;

    CLayoutFrameParams m_frame;  // what the frame handed over
    int m_nViewMode = 0;

    // Print state, from begin-printing (or the print command) to end-printing.
    int m_bSegmentsMode = 0;
    CPrintLayoutDlg* m_pLentPrintDlg = nullptr;  // only inside BatchPrint; never deleted here
    CPrintLayoutDlg* m_pPrintDlg = nullptr;      // the job's dialog, owned by the print info
    CRect m_rectPage;                            // the page's drawing area, device units
    CRect m_rectPageSaved;                       // the unreduced page while a page prints
    int m_bFillPage = 0;
    int m_bPatternLegend = 0;
    UINT m_nPrintPages = 1;  // the pages of the job, known at begin-printing
    int m_bPrintingPrepared = 0;
    int m_bFilePrintRunning = 0;
    int m_nScreenViewMode = 0;  // the view mode before a job that printed another

    COverlaySet* m_pOverlaySet = nullptr;       // owned
    COverlaySet* m_pNonDefaultHFSet = nullptr;  // borrowed
    int m_bUseNonDefaultHFSet = 0;
    int m_bDontRescaleLogFont = 0;
    int m_bOverlayItemsBackedUp = 0;
    COverlaySet* m_pPrintHFSet = nullptr;       // the job's set: one of the two above
};
