// CBubbleView: the stores of a clustering plan as bubbles in a grid of X groups (columns) by Y
// groups (rows). Every cell of the grid is one cluster; inside a cell the stores sit in equal
// slots, as many as the fullest cell needs. The view lays the grid out in the window or on a
// fixed page, draws the group names and values and each store with its label, selects cells,
// picks a store, excludes it, edits labels, zooms and prints with a header and footer. The
// cluster bubble view derives from it and paints the cells; the stores and their groups live
// in the plan's axis store list.
#pragma once

#include "afxwin.h"
#include "window/ScrollView.h"

#include <vector>

typedef UINT CFGMGR_TYPES;

class CAssortmentDoc;
class CHighlightSet;
class CLabelSet;
class COverlaySet;
class CStore;
class CStoreBrowser;
class FHighlight;
class FLabel;

class CBubbleView : public CScrollView {
    DECLARE_DYNAMIC(CBubbleView)
public:
    enum { kPageWidth = 1100, kPageHeight = 760, kMaxSelection = 40 };
    // Header and footer texts: left, centre, right of each band, then the configuration text.
    enum { kHeaderLeft, kHeaderCentre, kHeaderRight, kFooterLeft, kFooterCentre, kFooterRight, kConfigText, kTexts };

    CBubbleView();
    ~CBubbleView() override;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Paints the cells before the stores are drawn; the base paints nothing.
    virtual void DrawCellBackground(CDC* pDC);

    // Edges and slot edges from the client area (fitting) or the page, less 70 while printing.
    void RecalcLayout();
    // The slot column (0 the row label strip, 1 and up slots) or row (0 the header strip)
    // holding the point; -1. A hit is remembered as the last hit slot.
    int HitSubColumn(int x);
    int HitSubRow(int y);
    // The cell number ((row - 1) * X groups + column - 1) at the point; -1 outside the cells.
    int HitCell(int x, int y) const;
    // The first column edge within 4 units of x; -1.
    int HitColumnEdge(int x) const;
    void InvalidateCell(CDC* pDC, int cell);
    // Puts the store (its index in the X store array) into the first free slot of the cell
    // (-1: its own cell); the slot's index in the slot table, or -1 when the cell is full.
    int PlaceStore(int store, int cell = -1);
    // Selection and picking at a logical point; the store browser follows.
    void OnLButtonDown(UINT nFlags, CPoint point);
    // The "Bubble" pop-up on the store of the last hit slot (client point).
    void ShowBubbleMenu(CPoint point);
    void SetBlackLabels(int bBlack);
    void EditHighlight(CFGMGR_TYPES type);
    void SetOverlaySet(CFGMGR_TYPES type);
    // The label of the label level taken again from the label set, with its font.
    void SetLabelFont();

    // The store in a slot of the slot table (row and column from 1); null.
    CStore* StoreAt(int row, int col) const;
    // The rectangle of a cell (number) between its edges.
    CRect CellRect(int cell) const;
    int GetXGroups() const { return m_nXGroups; }
    int GetYGroups() const { return m_nYGroups; }
    int GetSlotColumns() const { return m_nSlotColumns; }
    int GetSlotRows() const { return m_nSlotRows; }
    const std::vector<int>& GetColumnEdges() const { return m_xs; }
    const std::vector<int>& GetRowEdges() const { return m_ys; }
    const std::vector<int>& GetSlotColumnEdges() const { return m_sx; }
    const std::vector<int>& GetSlotRowEdges() const { return m_sy; }
    const std::vector<int>& GetSelection() const { return m_Selection; }
    const std::vector<int>& GetCellCounts() const { return m_CellCounts; }
    CStore* GetPickedStore() const { return m_pPickedStore; }
    int GetZoom() const { return m_bZoom; }
    int GetLayoutCount() const { return m_nLayouts; }
    CStoreBrowser* GetStoreBrowser() const { return m_pStoreBrowser; }
    // The header and footer texts as they were last built for printing.
    const CString& GetHeaderText(int which) const { return m_Texts[which]; }
    // Builds the seven texts and their fonts (done when a page is printed).
    void BuildHeaderFooter();
    // A text broken into the lines it is printed in (see the .cpp for the widths).
    static std::vector<CString> WrapText(const CString& text, int width, bool bConfigText);
    // The width a header or footer text wraps at, given its band's three texts.
    static int WrapWidth(int which, const CString texts[3]);

    // Whether the store browser is shown; shared by all bubble views.
    static int s_bBrowserShown;

protected:
    CAssortmentDoc* m_pDoc = nullptr;
    CStoreBrowser* m_pStoreBrowser = nullptr;  // owned
    int m_bFitToWindow = 1;
    CSize m_PageSize{kPageWidth, kPageHeight};
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRowLabelWidth = 40;
    int m_nColumnHeaderHeight = 40;
    int m_nColumnWidth = 100;
    int m_nRowHeight = 100;
    int m_nLastRowEdge = 0;
    int m_nLastColumnEdge = 0;
    std::vector<int> m_xs;
    std::vector<int> m_ys;
    int m_nYGroups = 0;
    int m_nXGroups = 0;
    int m_nSlotColumns = 0;
    int m_nSlotRows = 0;
    int m_nTotalSlotColumns = 0;
    int m_nTotalSlotRows = 0;
    std::vector<int> m_sx;
    std::vector<int> m_sy;
    int m_nHitSlotRow = -1;
    int m_nHitSlotColumn = -1;
    std::vector<int> m_SlotTable;
    int m_bDragging = 0;
    CStore* m_pPickedStore = nullptr;
    int m_bZoom = 1;
    int m_bResizing = 0;
    int m_bInitialised = 0;
    std::vector<int> m_CellCounts;
    // The selected cells, the last one last; one entry of -1 when none is.
    std::vector<int> m_Selection{-1};
    LOGFONT m_YLabelFont{};
    LOGFONT m_XLabelFont{};
    CFont m_StoreLabelFont;
    CHighlightSet* m_pHighlightSet = nullptr;  // owned (one reference)
    FHighlight* m_pHighlight = nullptr;        // the set's
    int m_bPrinting = 0;
    COverlaySet* m_pOverlaySet = nullptr;  // owned (one reference)
    CString m_Texts[kTexts];
    LOGFONT m_TextFonts[kTexts]{};
    CLabelSet* m_pLabelSet = nullptr;  // owned (one reference)
    FLabel* m_pLabel = nullptr;        // the set's
    int m_bLabelsShown = 1;
    CSize m_SavedPageSize{kPageWidth, kPageHeight};
    int m_nLayouts = 0;  // how many times the stores were laid out (for tests)

    // The label level: the X axis level when not the stores', else Y's, else the stores'.
    int LabelLevel() const;
    CStore* StoreOfSlot(int row, int col) const;
    CRect SlotRect(int row, int col) const;
    // Whether the point lies in the ellipse inscribed in the slot.
    bool InSlotEllipse(CPoint point, int row, int col) const;
    void SetScrollSizesForZoom();
    void DrawGroupLabels(CDC* pDC);
    // The text of a group's "Max Value" cell in the current units and format.
    CString GroupValueText(int axis, int row) const;
    void DrawHeaderFooter(CDC* pDC, const CRect& rect);
    // The pick of the store browser: the store, or the included stores of the selected cells.
    void FeedBrowser(CStore* pStore);
    // The store of the last hit slot; null.
    CStore* LastHitStore() const;
    CString ResolveOverlayText(const class CSavedOverlayItemInfo& item);

    afx_msg void OnZoom();
    afx_msg void OnUpdateZoom(CCmdUI* pCmdUI);
    afx_msg void OnBrowse();
    afx_msg void OnExclude();
    afx_msg void OnRedraw();
    afx_msg void OnLabels();
    afx_msg void OnCurrencyFormat();
    afx_msg void OnUpdateCurrencyFormat(CCmdUI* pCmdUI);
    afx_msg void OnUpdateChart(CCmdUI* pCmdUI);
    afx_msg void OnMetric();
    afx_msg void OnUSMeasure();
    afx_msg LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
