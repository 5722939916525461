/*
 * Shows the stores of an assortment plan as bubbles in a grid whose columns and rows are the
 * groups of the X and Y axes, on screen and on one printed page. OnUpdate counts the stores per
 * cell, sizes a sub-grid of slots to fit the fullest cell, lets RecalcLayout turn slot and group
 * numbers into coordinates, then seats the stores through PlaceStore. Drawing and hit testing read
 * the same edge arrays and slot table, so a change of groups, zoom or print state needs a new
 * layout first. A click is resolved to a slot and a cell, and the slot is remembered for the menu
 * and the exclude command.
 */
#include "cluster/BubbleView.h"

#include "AssortmentDoc.h"
#include "cluster/AxisStoreList.h"
#include "cluster/Store.h"
#include "cluster/StoreBrowser.h"

#include "CellCursor.h"
#include "CubeCell.h"

#include "AppOptions.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "CfgMgr.h"
#include "HighlightSet.h"
#include "LabelSet.h"
#include "OverlaySet.h"

#include "Highlight.h"
#include "Label.h"

#include "shell/RivletApp.h"
#include "viewcfg/HighlightEditor.h"
#include "viewcfg/LabelDlg.h"

#include "afxdb.h"
#include "print/PrintInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

IMPLEMENT_DYNAMIC(CBubbleView, CScrollView)

int CBubbleView::s_bBrowserShown = 0;

namespace {

const UINT kZoomCommand = 817;
const UINT kBrowseCommand = 32975;
const UINT kExcludeCommand = 33043;
const UINT kRedrawCommand = 32940;
const UINT kLabelsCommand = 32946;
const UINT kCurrencyCommand = 50040;
const UINT kBubbleChartCommand = 50038;
const UINT kMetricCommand = 32967;
const UINT kUSCommand = 32849;
const UINT kBubbleMenu = 113;
const int kLabelSetType = 25;
const int kPrintedHeight = 70;  // taken off the height while printing, for header and footer

// Null when the running application object is not a CRivletApp; the callers here test for that.
CRivletApp* BubbleApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

CCfgMgr* BubbleCfgMgr()
{
    CRivletApp* pApp = BubbleApp();
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

// A set the view held goes back to the configuration library.
template <class Set>
void GiveBack(Set*& pSet)
{
    if (pSet) {
        pSet->DecrementRefCount();
        pSet->Release();
    }
    // The pointer is taken by reference and nulled, so giving back the same member again, for
    // instance in the destructor, does nothing.
    pSet = nullptr;
}

const CMapField* BubbleMapField(WORD fieldId)
{
    // Field id 0 means that no field is set, so it is answered without asking the application.
    if (!fieldId)
        return nullptr;
    CRivletApp* pApp = BubbleApp();
    return pApp ? pApp->GetMapField(fieldId) : nullptr;
}

bool NumericType(int dataType) { return (dataType >= 2 && dataType <= 5) || dataType == 11; }

// The arrays of the view only ever grow.
void GrowTo(std::vector<int>& edges, size_t size)
{
    // An array can be longer than the current grid needs, with old edges at its end. Loops over
    // the group edges therefore stop at the group count and use the array size only as a second
    // limit.
    if (edges.size() < size)
        edges.resize(size, 0);
}

// Builds the font for group names. The escapement is in tenths of a degree: 900 turns the text by
// 90 degrees so that it runs upwards beside the rows, 0 leaves it level above the columns.
LOGFONT LabelFontOf(int escapement)
{
    LOGFONT font{};
    font.lfHeight = 12;
    font.lfWeight = 400;
    font.lfEscapement = escapement;
    font.lfOrientation = escapement;
    std::snprintf(font.lfFaceName, LF_FACESIZE, "%s", "Times New Roman");
    return font;
}

// Drops trailing blanks of a printed line.
CString TrimmedLine(CString line)
{
    line.TrimRight();
    return line;
}

}  // namespace

// The button press is mapped as a raw message so that OnLButtonDownMessage can convert the point
// to logical units before OnLButtonDown sees it. The two print commands are listed because CView
// has the handlers but does not map them itself.
BEGIN_MESSAGE_MAP(CBubbleView, CScrollView)
    ON_COMMAND(kZoomCommand, OnZoom)
    ON_UPDATE_COMMAND_UI(kZoomCommand, OnUpdateZoom)
    ON_COMMAND(kBrowseCommand, OnBrowse)
    ON_COMMAND(kExcludeCommand, OnExclude)
    ON_COMMAND(kRedrawCommand, OnRedraw)
    ON_COMMAND(kLabelsCommand, OnLabels)
    ON_COMMAND(kCurrencyCommand, OnCurrencyFormat)
    ON_UPDATE_COMMAND_UI(kCurrencyCommand, OnUpdateCurrencyFormat)
    ON_UPDATE_COMMAND_UI(kBubbleChartCommand, OnUpdateChart)
    ON_COMMAND(kMetricCommand, OnMetric)
    ON_COMMAND(kUSCommand, OnUSMeasure)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMessage)
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_ENABLE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CBubbleView::CBubbleView() : m_YLabelFont(LabelFontOf(900)), m_XLabelFont(LabelFontOf(0))
{
    // Header and footer places start with a bold copy of the column font. BuildHeaderFooter
    // replaces the font of a place when an overlay item fills it, and sets the font of the
    // configuration text itself.
    for (int i = 0; i < kConfigText; ++i) {
        m_TextFonts[i] = m_XLabelFont;
        m_TextFonts[i].lfWeight = 700;
    }
    // The flag is static and so shared by the views of this class: creating another view resets it
    // for all of them.
    s_bBrowserShown = 0;
}

CBubbleView::~CBubbleView()
{
    if (m_pStoreBrowser) {
        if (m_pStoreBrowser->GetSafeHwnd())
            m_pStoreBrowser->DestroyWindow();
        delete m_pStoreBrowser;
    }
    GiveBack(m_pLabelSet);
    GiveBack(m_pHighlightSet);
    GiveBack(m_pOverlaySet);
}

// The order matters: SetLabelFont needs the document and the label set, and the scroll line size
// needs the slot edges that OnUpdate computes. When the stores are missing, m_bInitialised stays
// unset and OnSize leaves the layout alone.
void CBubbleView::OnInitialUpdate()
{
    m_pDoc = dynamic_cast<CAssortmentDoc*>(GetDocument());
    if (!m_pDoc || !m_pDoc->m_pStoreList) {
        AfxMessageBox("The plan's stores could not be read.", MB_OK);
        return;
    }
    if (CCfgMgr* pCfgMgr = BubbleCfgMgr())
        m_pLabelSet = pCfgMgr->GetDefaultLabelSet(static_cast<CFGMGR_TYPES>(kLabelSetType));
    SetLabelFont();
    OnUpdate(nullptr, 0, nullptr);
    SetScrollSizes(MM_TEXT, m_PageSize, m_PageSize,
                   CSize(m_sx.size() > 1 ? m_sx[1] - m_sx[0] : 0, m_sy.size() > 1 ? m_sy[1] - m_sy[0] : 0));
    m_bInitialised = 1;
}

// Rebuilds the whole grid from the document. Only the hints listed here cause that, and others
// return at once; the view's own commands call it directly with 0 or 1017.
void CBubbleView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    switch (lHint) {
    case 0: case 1005: case 1006: case 1008: case 1012: case 1013: case 1017: break;
    default: return;
    }
    if (!m_pDoc || !m_pDoc->m_pStoreList)
        return;
    CAxisStoreList& list = *m_pDoc->m_pStoreList;
    m_nXGroups = m_pDoc->m_XAxis.NumGroups;
    // A plan without Y groups still gets one row, so its stores can be shown. Without X groups
    // there are no cells at all and no store is placed.
    m_nYGroups = m_pDoc->m_YAxis.NumGroups > 0 ? m_pDoc->m_YAxis.NumGroups : 1;
    // Edge 0 starts the label band, edge 1 the first group, and group i lies between edges i and i
    // + 1. So n groups need n + 2 entries, with n + 1 as the last index.
    GrowTo(m_xs, static_cast<size_t>(std::max(m_nXGroups, 0)) + 2);
    GrowTo(m_ys, static_cast<size_t>(m_nYGroups) + 2);

    const int cells = std::max(m_nXGroups, 0) * m_nYGroups;
    m_CellCounts.assign(static_cast<size_t>(cells), 0);
    for (auto it = list.m_XStores.rbegin(); it != list.m_XStores.rend(); ++it) {
        CStore* pStore = *it;
        // Cells are numbered from 0, row by row. With 3 X groups, a store in Y group 1 and X group
        // 2 falls in cell 1 * 3 + 2 = 5.
        const int cell = pStore->m_YGroup * m_nXGroups + pStore->m_XGroup;
        if (cell >= 0 && cell < cells)
            ++m_CellCounts[static_cast<size_t>(cell)];
        // Stored even when the number is out of range; PlaceStore then finds the bad cell and
        // leaves the store unplaced.
        pStore->m_ClusterIndex = cell;
    }
    const int m = m_CellCounts.empty() ? 0 : *std::max_element(m_CellCounts.begin(), m_CellCounts.end());
    // Every cell gets the same near-square block of slots, large enough for the fullest one. With
    // 7 stores the root is about 2.6, giving 3 rows and 2 columns; 6 slots are too few, so a third
    // column is added. With 5 stores, 3 by 2 is enough.
    m_nSlotRows = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(m))));
    m_nSlotColumns = static_cast<int>(std::floor(std::sqrt(static_cast<double>(m))));
    if (m_nSlotRows * m_nSlotColumns < m)
        ++m_nSlotColumns;
    m_nTotalSlotColumns = m_nSlotColumns * std::max(m_nXGroups, 0);
    m_nTotalSlotRows = m_nSlotRows * m_nYGroups;
    m_nLastRowEdge = m_nYGroups + 1;
    m_nLastColumnEdge = m_nXGroups + 1;
    // The slot arrays are refilled completely, unlike the group edges. In the slot table -1 marks
    // a free slot, and PlaceStore relies on finding the table empty here.
    m_sx.assign(static_cast<size_t>(m_nTotalSlotColumns) + 2, -1);
    m_sy.assign(static_cast<size_t>(m_nTotalSlotRows) + 2, -1);
    m_SlotTable.assign(static_cast<size_t>(m_nTotalSlotRows) * static_cast<size_t>(m_nTotalSlotColumns), -1);
    RecalcLayout();
    // The loop above has already counted these stores. PlaceStore takes a store out of its old
    // cell's count and adds it to the new one; both are the same cell here, so the totals stay
    // right.
    for (size_t s = 0; s < list.m_XStores.size(); ++s)
        PlaceStore(static_cast<int>(s), -1);
    ++m_nLayouts;
    if (m_pStoreBrowser)
        m_pStoreBrowser->ShowValues();
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

// Computes the group edges first and then divides each group into slots. It uses the counts left
// by OnUpdate and must run again whenever the page area changes: on zoom, on resizing, and at the
// start and end of printing.
void CBubbleView::RecalcLayout()
{
    if (m_xs.size() < 2 || m_ys.size() < 2)
        return;
    m_ys[0] = m_nTop;
    m_ys[1] = m_nTop + m_nColumnHeaderHeight;
    m_xs[0] = m_nLeft + 2;
    m_xs[1] = m_nLeft + m_nRowLabelWidth;
    CSize area = m_PageSize;
    if (m_bFitToWindow && GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        area = client.Size();
    }
    if (m_bPrinting)
        area.cy -= kPrintedHeight;
    // The width left beside the row labels is shared equally in whole units: 1000 wide with labels
    // ending at 100 and 4 groups gives 225 each. The lower limit of 0 keeps the edges from running
    // backwards when the window is narrower than the label band.
    m_nColumnWidth = m_nXGroups ? std::max<int>((area.cx - m_xs[1]) / m_nXGroups, 0) : 0;
    m_nRowHeight = m_nYGroups ? std::max<int>((area.cy - m_ys[1]) / m_nYGroups, 0) : 0;
    for (int i = 2; i <= m_nXGroups + 1 && i < static_cast<int>(m_xs.size()); ++i)
        m_xs[static_cast<size_t>(i)] = m_xs[static_cast<size_t>(i - 1)] + m_nColumnWidth;
    for (int i = 2; i <= m_nYGroups + 1 && i < static_cast<int>(m_ys.size()); ++i)
        m_ys[static_cast<size_t>(i)] = m_ys[static_cast<size_t>(i - 1)] + m_nRowHeight;

    if (m_sx.size() < 2 || m_sy.size() < 2)
        return;
    m_sx[0] = m_nLeft;
    m_sx[1] = m_nLeft + m_nRowLabelWidth;
    // With no store in any cell there are no slots, and dividing by the slot count below would
    // fail.
    if (m_nSlotColumns == 0)
        return;
    // The last edge of one group and the first edge of the next are the same entry, and the later
    // group overwrites it. A group from 100 to 200 with 3 slots has a step of 33 and edges 100,
    // 133, 166 and 199; the next group then sets 199 to 200. So the rounding rest goes to the last
    // slot, except in the final group, where it stays unused.
    for (int i = 1; i <= m_nXGroups; ++i) {
        const int step = std::max((m_xs[static_cast<size_t>(i + 1)] - m_xs[static_cast<size_t>(i)]) / m_nSlotColumns, 0);
        for (int j = 0; j <= m_nSlotColumns; ++j)
            m_sx[static_cast<size_t>((i - 1) * m_nSlotColumns + j + 1)] = m_xs[static_cast<size_t>(i)] + step * j;
    }
    m_sy[0] = m_nTop;
    m_sy[1] = m_nTop + m_nColumnHeaderHeight;
    if (m_nSlotRows == 0)
        return;
    for (int i = 1; i <= m_nYGroups; ++i) {
        const int step = std::max((m_ys[static_cast<size_t>(i + 1)] - m_ys[static_cast<size_t>(i)]) / m_nSlotRows, 0);
        for (int j = 0; j <= m_nSlotRows; ++j)
            m_sy[static_cast<size_t>((i - 1) * m_nSlotRows + j + 1)] = m_ys[static_cast<size_t>(i)] + step * j;
    }
}

// Finds the slot column under a logical x. The result 0 is the label band, 1 and up are slots, and
// -1 is outside. Only a hit updates m_nHitSlotColumn, which LastHitStore reads later; a miss
// leaves the earlier value in place. HitSubRow does the same for rows.
int CBubbleView::HitSubColumn(int x)
{
    for (int i = 0; i <= m_nTotalSlotColumns && i + 1 < static_cast<int>(m_sx.size()); ++i)
        if (m_sx[static_cast<size_t>(i)] <= x && x < m_sx[static_cast<size_t>(i + 1)])
            return m_nHitSlotColumn = i;
    return -1;
}

int CBubbleView::HitSubRow(int y)
{
    for (int i = 0; i <= m_nTotalSlotRows && i + 1 < static_cast<int>(m_sy.size()); ++i)
        if (m_sy[static_cast<size_t>(i)] <= y && y < m_sy[static_cast<size_t>(i + 1)])
            return m_nHitSlotRow = i;
    return -1;
}

// Returns the 0-based cell number, or -1 outside the groups. Edges count for the group they begin,
// so a point on a shared line belongs to one cell only. Row 2 and column 3 of a grid 3 wide give
// (2 - 1) * 3 + (3 - 1) = 5, the numbering OnUpdate uses.
int CBubbleView::HitCell(int x, int y) const
{
    int column = -1, row = -1;
    for (int i = 1; i <= m_nXGroups && i + 1 < static_cast<int>(m_xs.size()); ++i)
        if (m_xs[static_cast<size_t>(i)] <= x && x < m_xs[static_cast<size_t>(i + 1)]) {
            column = i;
            break;
        }
    for (int j = 1; j <= m_nYGroups && j + 1 < static_cast<int>(m_ys.size()); ++j)
        if (m_ys[static_cast<size_t>(j)] <= y && y < m_ys[static_cast<size_t>(j + 1)]) {
            row = j;
            break;
        }
    if (column < 0 || row < 0)
        return -1;
    return (row - 1) * m_nXGroups + (column - 1);
}

int CBubbleView::HitColumnEdge(int x) const
{
    // The grip reaches about 4 units to either side: an edge at 100 takes x from 97 to 104. Where
    // grips overlap, the leftmost edge wins.
    for (int i = 0; i <= m_nXGroups && i < static_cast<int>(m_xs.size()); ++i)
        if (m_xs[static_cast<size_t>(i)] - 4 < x && x <= m_xs[static_cast<size_t>(i)] + 4)
            return i;
    return -1;
}

// Reverses the numbering of HitCell: in a grid 3 wide, cell 5 becomes column 3 and row 2, both
// counted from 1 because entry 0 is the label band. Cells outside the edge arrays give an empty
// rectangle.
CRect CBubbleView::CellRect(int cell) const
{
    if (cell < 0 || m_nXGroups <= 0)
        return CRect();
    const int column = cell % m_nXGroups + 1;
    const int row = cell / m_nXGroups + 1;
    if (column + 1 >= static_cast<int>(m_xs.size()) || row + 1 >= static_cast<int>(m_ys.size()))
        return CRect();
    return CRect(m_xs[static_cast<size_t>(column)], m_ys[static_cast<size_t>(row)], m_xs[static_cast<size_t>(column + 1)],
                 m_ys[static_cast<size_t>(row + 1)]);
}

void CBubbleView::InvalidateCell(CDC* pDC, int cell)
{
    if (cell < 0 || !GetSafeHwnd())
        return;
    // The edges are in logical units while InvalidateRect wants client pixels. A DC passed in must
    // already be prepared; otherwise a temporary one is, so that the scroll offset is included.
    CRect rect = CellRect(cell);
    if (pDC)
        pDC->LPtoDP(&rect);
    else {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        dc.LPtoDP(&rect);
    }
    InvalidateRect(&rect, TRUE);
}

// Seats a store in the first free slot of a cell, searching row by row, and returns the index in
// the slot table. A negative cell means the store's own. When the cell is full or an index is
// invalid it returns -1, and the store keeps its old slot and cell.
int CBubbleView::PlaceStore(int store, int cell)
{
    if (!m_pDoc || !m_pDoc->m_pStoreList || m_nXGroups <= 0)
        return -1;
    CAxisStoreList::StoreArray& stores = m_pDoc->m_pStoreList->m_XStores;
    if (store < 0 || store >= static_cast<int>(stores.size()))
        return -1;
    CStore* pStore = stores[static_cast<size_t>(store)];
    if (cell < 0)
        cell = pStore->m_ClusterIndex;
    if (cell < 0 || cell >= static_cast<int>(m_CellCounts.size()))
        return -1;
    // The first slot of the cell's block, counted from 1. With 3 X groups and blocks of 3 rows by
    // 2 columns, cell 4 starts at slot row 4 and slot column 3; that is table entry (4 - 1) * 6 +
    // 3 - 1 = 20.
    const int firstRow = (cell / m_nXGroups) * m_nSlotRows + 1;
    const int firstColumn = (cell % m_nXGroups) * m_nSlotColumns + 1;
    for (int row = firstRow; row < firstRow + m_nSlotRows; ++row)
        for (int column = firstColumn; column < firstColumn + m_nSlotColumns; ++column) {
            const int entry = (row - 1) * m_nTotalSlotColumns + column - 1;
            if (m_SlotTable[static_cast<size_t>(entry)] != -1)
                continue;
            // Clears the store's former slot before the new one is written, so a store never
            // appears twice in the table. In the other order the new entry would be wiped out too.
            std::replace(m_SlotTable.begin(), m_SlotTable.end(), store, -1);
            m_SlotTable[static_cast<size_t>(entry)] = store;
            pStore->m_YSlot = row;
            pStore->m_XSlot = column;
            const int previous = pStore->m_ClusterIndex;
            if (previous >= 0 && previous < static_cast<int>(m_CellCounts.size()))
                --m_CellCounts[static_cast<size_t>(previous)];
            pStore->m_ClusterIndex = cell;
            ++m_CellCounts[static_cast<size_t>(cell)];
            return entry;
        }
    return -1;
}

// Slot rows and columns count from 1, so the label bands, which the hit tests report as 0, give
// null, as does a free slot.
CStore* CBubbleView::StoreOfSlot(int row, int col) const
{
    if (row < 1 || col < 1 || row > m_nTotalSlotRows || col > m_nTotalSlotColumns || !m_pDoc || !m_pDoc->m_pStoreList)
        return nullptr;
    const int index = m_SlotTable[static_cast<size_t>((row - 1) * m_nTotalSlotColumns + col - 1)];
    const CAxisStoreList::StoreArray& stores = m_pDoc->m_pStoreList->m_XStores;
    return index >= 0 && index < static_cast<int>(stores.size()) ? stores[static_cast<size_t>(index)] : nullptr;
}

CStore* CBubbleView::StoreAt(int row, int col) const { return StoreOfSlot(row, col); }

CRect CBubbleView::SlotRect(int row, int col) const
{
    return CRect(m_sx[static_cast<size_t>(col)], m_sy[static_cast<size_t>(row)], m_sx[static_cast<size_t>(col + 1)],
                 m_sy[static_cast<size_t>(row + 1)]);
}

// Scales the distance from the slot's centre by its half width and half height; the point is
// inside the ellipse when the squares add up to at most 1. A slot without area is rejected first,
// as it would mean dividing by zero.
bool CBubbleView::InSlotEllipse(CPoint point, int row, int col) const
{
    const CRect rect = SlotRect(row, col);
    const double a = rect.Width() / 2.0, b = rect.Height() / 2.0;
    if (a <= 0 || b <= 0)
        return false;
    const double dx = (point.x - (rect.left + a)) / a, dy = (point.y - (rect.top + b)) / b;
    return dx * dx + dy * dy <= 1.0;
}

// Answers from the slot remembered by the last successful hit tests, so one of those has to run
// before the menu or the exclude command can act on a store.
CStore* CBubbleView::LastHitStore() const { return StoreOfSlot(m_nHitSlotRow, m_nHitSlotColumn); }

void CBubbleView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CScrollView::OnPrepareDC(pDC, pInfo);
    // Both conditions are needed: while a print job is running, a repaint of the window must still
    // get the normal scroll mapping.
    if (m_bPrinting && pDC->IsPrinting()) {
        CSize area = m_PageSize;
        if (m_bFitToWindow && GetSafeHwnd()) {
            CRect client;
            GetClientRect(&client);
            area = client.Size();
        }
        // Stretches the layout area over the whole printable page, each direction with its own
        // scale. The mode must come first, because the extents are ignored in MM_TEXT. Both
        // vertical extents are negative, so they cancel out and y still grows downwards.
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(area.cx, -area.cy);
        pDC->SetViewportExt(pDC->GetDeviceCaps(HORZRES), -pDC->GetDeviceCaps(VERTRES));
    }
    pDC->SetBkMode(TRANSPARENT);
}

void CBubbleView::OnDraw(CDC* pDC)
{
    if (!m_pDoc || !m_pDoc->m_pStoreList || m_xs.size() < 2 || m_ys.size() < 2)
        return;
    const bool printing = pDC->IsPrinting() != FALSE;
    if (printing) {
        // The grid between the header band (50 units) and the footer band (50 units).
        pDC->OffsetWindowOrg(0, -50);
        const CSize extent = pDC->GetWindowExt();
        pDC->SetWindowExt(extent.cx, extent.cy + (extent.cy < 0 ? -100 : 100));
    }
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(printing ? &black : &white);
    const int right = m_xs[static_cast<size_t>(m_nLastColumnEdge)];
    const int bottom = m_ys[static_cast<size_t>(m_nLastRowEdge)];
    pDC->MoveTo(0, 0);
    pDC->LineTo(right, 0);
    pDC->MoveTo(m_xs[0] - 1, 1);
    pDC->LineTo(m_xs[0] - 1, bottom);
    // Each grid line is a black stroke with a white one right beside it, which gives an engraved
    // look.
    for (int i = 1; i <= m_nLastColumnEdge; ++i) {
        const int x = m_xs[static_cast<size_t>(i)];
        pDC->SelectObject(&black);
        pDC->MoveTo(x, m_ys[0]);
        pDC->LineTo(x, bottom);
        pDC->SelectObject(&white);
        pDC->MoveTo(x + 1, bottom);
        pDC->LineTo(x + 1, m_ys[0]);
    }
    for (int i = 1; i <= m_nLastRowEdge; ++i) {
        const int y = m_ys[static_cast<size_t>(i)];
        pDC->SelectObject(&black);
        pDC->MoveTo(m_xs[0] + 1, y);
        pDC->LineTo(right, y);
        pDC->SelectObject(&white);
        pDC->MoveTo(right, y + 1);
        pDC->LineTo(m_xs[0] + 1, y + 1);
    }
    DrawGroupLabels(pDC);
    // The pens are local objects and must be out of the DC before they are destroyed at the end of
    // the function.
    pDC->SelectObject(pOldPen);
    DrawCellBackground(pDC);

    if (m_bFitToWindow && m_pLabel) {
        // The old font is deleted before the new one is selected into the DC; GDI does not delete
        // a font that is still selected.
        m_StoreLabelFont.DeleteObject();
        m_StoreLabelFont.CreateFontIndirect(&m_pLabel->GetLogicalFont());
    }
    CFont* pOldFont = m_StoreLabelFont.GetSafeHandle() ? pDC->SelectObject(&m_StoreLabelFont) : nullptr;
    for (CStore* pStore : m_pDoc->m_pStoreList->m_XStores) {
        // Skips stores that have no slot in the present grid; SlotRect does no range check of its
        // own.
        if (pStore->m_XSlot < 1 || pStore->m_YSlot < 1 || pStore->m_XSlot > m_nTotalSlotColumns ||
            pStore->m_YSlot > m_nTotalSlotRows)
            continue;
        const CRect slot = SlotRect(pStore->m_YSlot, pStore->m_XSlot);
        // The label is handed to the store just before drawing, so turning labels off takes effect
        // with the next paint.
        pStore->m_pLabel = m_bLabelsShown ? m_pLabel : nullptr;
        pStore->Draw(pDC, CRect(slot.left + 1, slot.top + 1, slot.right - 1, slot.bottom - 1), 1);
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
}

void CBubbleView::DrawCellBackground(CDC*) {}

void CBubbleView::DrawGroupLabels(CDC* pDC)
{
    CFont xFont, yFont;
    xFont.CreateFontIndirect(&m_XLabelFont);
    yFont.CreateFontIndirect(&m_YLabelFont);
    CFont* pOldFont = pDC->SelectObject(&xFont);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    const int h = metrics.tmHeight;
    const int w = std::max<int>(metrics.tmAveCharWidth, 1);
    const UINT oldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    if (CAxisGroupCells* pCells = m_pDoc->m_XAxis.pGroupCells)
        for (int i = 1; i <= m_nXGroups && i < pCells->GetGroupRowCount() + 1; ++i) {
            const int left = m_xs[static_cast<size_t>(i)], width = m_xs[static_cast<size_t>(i + 1)] - left;
            CString name = pCells->GetGroupNameText(i);
            // Names are cut to the group's width in average characters, less two for a margin, and
            // centred by the same estimate. In a group 100 wide with characters of 5, up to 18
            // fit; a name of 10 starts (100 - 50) / 2 = 25 units in.
            const int n = std::min(name.GetLength(), std::max(width / w - 2, 0));
            name = name.Left(n);
            pDC->TextOut(left + (width - n * w) / 2, m_ys[0] + h + 1, name);
            if (m_pDoc->m_XAxis.KpiField)
                pDC->TextOut(left + 4, m_ys[1] - h - 2, GroupValueText(1, i));
        }
    pDC->SelectObject(&yFont);
    if (CAxisGroupCells* pCells = m_pDoc->m_YAxis.pGroupCells)
        for (int i = 1; i <= m_nYGroups && i < pCells->GetGroupRowCount() + 1; ++i) {
            const int top = m_ys[static_cast<size_t>(i)], bottomEdge = m_ys[static_cast<size_t>(i + 1)];
            const CString name = pCells->GetGroupNameText(i);
            const int e = pDC->GetTextExtent(name).cx;
            // This text runs upwards, so its starting point is its lower end. In a row 200 high, a
            // name 80 long starts 60 above the bottom edge, which centres it.
            pDC->TextOut(m_xs[0] + 2, bottomEdge - ((bottomEdge - top) - e) / 2, name);
            if (m_pDoc->m_YAxis.KpiField) {
                const CString value = GroupValueText(0, i);
                // Starting one text length below the top makes the upward text end 4 units under
                // the row's upper edge.
                pDC->TextOut(m_xs[1] - h - 4, top + pDC->GetTextExtent(value).cx + 4, value);
            }
        }
    pDC->SetTextAlign(oldAlign);
    pDC->SelectObject(pOldFont);
}

// A nonzero axis selects X, 0 selects Y. The text of the group cells is returned unchanged when
// the field is unknown or not numeric, or when there is no value; otherwise it is converted to a
// number and formatted again as its field prescribes.
CString CBubbleView::GroupValueText(int axis, int row) const
{
    const AXIS_SETTINGS& settings = axis ? m_pDoc->m_XAxis : m_pDoc->m_YAxis;
    if (!settings.pGroupCells)
        return CString();
    CString text = settings.pGroupCells->GetMaxValueText(row);
    const CMapField* pField = BubbleMapField(settings.KpiField);
    if (!pField || !NumericType(pField->GetDataType()))
        return text;
    if (text.IsEmpty() || text == "<NULL>")
        return text;
    const FMT_TYPE format = static_cast<FMT_TYPE>(pField->GetFormatType());
    const BOOL metric = CAppOptions::Metric();
    // The measure setting is shared by the whole program. It is switched off for the conversion
    // only and restored before the value is formatted, so formatting runs under the user's own
    // choice.
    CAppOptions::SetMeasureToMetric(FALSE);
    const double meters = CDV::ConvertToMeters(CAssortmentDoc::TrimStringAndConvert(text), format);
    CAppOptions::SetMeasureToMetric(metric);
    CDV value(DV_DOUBLE);
    value.SetNum(meters);
    return value.GetFormatedText(format, pField->GetDecimals());
}

// Expects logical coordinates, which OnLButtonDownMessage supplies. The selection is updated
// first, because FeedBrowser reads it when the click misses a bubble.
void CBubbleView::OnLButtonDown(UINT nFlags, CPoint point)
{
    const bool ctrl = (nFlags & MK_CONTROL) != 0;
    if (!ctrl) {
        for (int cell : m_Selection)
            InvalidateCell(nullptr, cell);
        // The -1 is a placeholder for "no cell". It stays when the click lands outside the slots,
        // and it gives back() below an element to read.
        m_Selection.assign(1, -1);
    }
    const int col = HitSubColumn(point.x);
    const int row = HitSubRow(point.y);
    const int cell = HitCell(point.x, point.y);
    if (col <= 0 || row <= 0)
        return;
    if (m_Selection.back() != cell) {
        InvalidateCell(nullptr, m_Selection.back());
        InvalidateCell(nullptr, cell);
    }
    if (ctrl) {
        // A cell that is already selected is removed here and added again at the end, so
        // Ctrl-clicking it makes it the most recent one. The placeholder goes before a real cell
        // is added, and at the limit the oldest cell is dropped.
        auto it = std::find(m_Selection.begin(), m_Selection.end(), cell);
        if (it != m_Selection.end())
            m_Selection.erase(it);
        if (m_Selection.size() == 1 && m_Selection.front() == -1)
            m_Selection.clear();
        if (static_cast<int>(m_Selection.size()) >= kMaxSelection)
            m_Selection.erase(m_Selection.begin());
        m_Selection.push_back(cell);
    } else {
        m_Selection.assign(1, cell);
    }
    CStore* pStore = StoreOfSlot(row, col);
    if (pStore && InSlotEllipse(point, row, col)) {
        m_pPickedStore = pStore;
        FeedBrowser(pStore);
        return;
    }
    FeedBrowser(nullptr);
}

// With a store, the browser shows just that one. With null it shows the included stores of all the
// selected cells; excluded ones are left out.
void CBubbleView::FeedBrowser(CStore* pStore)
{
    if (!m_pStoreBrowser || !m_pStoreBrowser->GetSafeHwnd())
        return;
    m_pStoreBrowser->ClearStores();
    if (pStore) {
        m_pStoreBrowser->AddStore(pStore);
    } else {
        const CAxisStoreList::StoreArray& stores = m_pDoc->m_pStoreList->m_XStores;
        for (auto it = stores.rbegin(); it != stores.rend(); ++it)
            if ((*it)->m_Included && std::find(m_Selection.begin(), m_Selection.end(), (*it)->m_ClusterIndex) != m_Selection.end())
                m_pStoreBrowser->AddStore(*it);
    }
    m_pStoreBrowser->ShowValues();
}

LRESULT CBubbleView::OnLButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign: a coordinate sent as 0xFFFF is -1, not 65535. DPtoLP then
    // adds the scroll offset, so the point can be compared with the edge arrays.
    CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.DPtoLP(&point);
    OnLButtonDown(static_cast<UINT>(wParam), point);
    return 0;
}

void CBubbleView::ShowBubbleMenu(CPoint point)
{
    if (!m_pDoc || m_pDoc->GetAccessFlag())
        return;
    CStore* pStore = LastHitStore();
    if (!pStore)
        return;
    CMenu menu;
    if (!menu.LoadMenu(kBubbleMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    // A check mark means that the store is excluded. OnExclude later takes the store from the same
    // remembered slot.
    pPopup->CheckMenuItem(kExcludeCommand, MF_BYCOMMAND | (pStore->m_Included ? MF_UNCHECKED : MF_CHECKED));
    // TrackPopupMenu wants screen coordinates, whereas the point is in client coordinates.
    ClientToScreen(&point);
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CBubbleView::SetBlackLabels(int bBlack)
{
    if (!m_pDoc || !m_pDoc->m_pStoreList)
        return;
    for (CStore* pStore : m_pDoc->m_pStoreList->m_XStores)
        pStore->m_BlackLabel = bBlack;
}

// The first axis that is not at store level decides, X before Y. The level picks the label and the
// overlay set.
int CBubbleView::LabelLevel() const
{
    if (!m_pDoc)
        return HL_STORE;
    if (m_pDoc->m_XAxis.Level != HL_STORE)
        return m_pDoc->m_XAxis.Level;
    if (m_pDoc->m_YAxis.Level != HL_STORE)
        return m_pDoc->m_YAxis.Level;
    return HL_STORE;
}

// Must run after each change of the label set, because m_pLabel comes from that set and the font
// is built from it.
void CBubbleView::SetLabelFont()
{
    if (!m_pLabelSet)
        return;
    m_pLabel = m_pLabelSet->GetLabel(LabelLevel());
    m_StoreLabelFont.DeleteObject();
    if (m_pLabel)
        m_StoreLabelFont.CreateFontIndirect(&m_pLabel->GetLogicalFont());
}

void CBubbleView::OnLabels()
{
    if (!m_pLabelSet || !m_pDoc)
        return;
    {
        CWaitCursor wait;
        CLabelDlg dialog(m_pLabelSet, static_cast<HL_TYPE>(LabelLevel()), HL_NONE, static_cast<CFGMGR_TYPES>(kLabelSetType),
                         this, 0, 1, 0);
        dialog.m_bShowLabels = 1;
        if (dialog.DoModal() == IDOK) {
            m_bLabelsShown = dialog.m_bShowLabels;
            CLabelSet* pSet = dialog.GetLabelSet();
            const bool replaced = pSet && pSet != m_pLabelSet;
            if (replaced) {
                GiveBack(m_pLabelSet);
                m_pLabelSet = pSet;
            }
            // After a replacement m_pLabel still belongs to the set given back, so it has to be
            // fetched again before the next paint.
            if (replaced || dialog.GetLabelSetChanged())
                SetLabelFont();
        }
    }
    OnUpdate(nullptr, 0, nullptr);
}

void CBubbleView::EditHighlight(CFGMGR_TYPES type)
{
    int bShow = 1;
    CHighlightSet* pEdited = CHighlightEditor::EditCopy(m_pHighlightSet, HL_STORE, type, bShow);
    if (!pEdited)
        return;
    // Highlighting was switched off: the edited copy is given back, while m_pHighlightSet stays as
    // it was and serves as the start of the next edit.
    if (!bShow) {
        GiveBack(pEdited);
        m_pHighlight = nullptr;
        return;
    }
    GiveBack(m_pHighlightSet);
    m_pHighlightSet = pEdited;
    // The old highlight came from the set just given back, so it is cleared before the new set is
    // asked.
    m_pHighlight = nullptr;
    m_pHighlightSet->GetHighlight(HL_STORE, m_pHighlight);
}

void CBubbleView::SetOverlaySet(CFGMGR_TYPES type)
{
    CCfgMgr* pCfgMgr = BubbleCfgMgr();
    if (!pCfgMgr)
        return;
    COverlaySet* pOverlays = pCfgMgr->GetHeaderFooterConfigSet(type, LabelLevel());
    GiveBack(m_pOverlaySet);
    m_pOverlaySet = pOverlays;
}

// When fitted to the window, the scroll size equals the client area, so there is nothing to
// scroll. A line step is as large as the label band, the distance between the first two slot
// edges.
void CBubbleView::SetScrollSizesForZoom()
{
    CSize size = m_PageSize;
    if (m_bFitToWindow && GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        size = client.Size();
    }
    const CSize line(m_sx.size() > 1 ? m_sx[1] - m_sx[0] : 0, m_sy.size() > 1 ? m_sy[1] - m_sy[0] : 0);
    SetScrollSizes(MM_TEXT, size, size, line);
}

void CBubbleView::OnZoom()
{
    m_bZoom = !m_bZoom;
    m_bFitToWindow = m_bZoom;
    // Scroll sizes come before the layout: they can add or remove scroll bars, which changes the
    // client area that RecalcLayout measures.
    SetScrollSizesForZoom();
    RecalcLayout();
    Invalidate(TRUE);
}

void CBubbleView::OnUpdateZoom(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bZoom); }

void CBubbleView::OnBrowse()
{
    s_bBrowserShown = !s_bBrowserShown;
    if (!m_pStoreBrowser)
        m_pStoreBrowser = new CStoreBrowser(m_pDoc, this, nullptr);
    if (m_pStoreBrowser->GetSafeHwnd())
        m_pStoreBrowser->ShowWindow(s_bBrowserShown ? SW_SHOW : SW_HIDE);
}

void CBubbleView::OnExclude()
{
    CStore* pStore = LastHitStore();
    if (!pStore)
        return;
    pStore->m_Included = !pStore->m_Included;
    if (GetSafeHwnd()) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        CFont* pOldFont = m_StoreLabelFont.GetSafeHandle() ? dc.SelectObject(&m_StoreLabelFont) : nullptr;
        pStore->m_pLabel = m_bLabelsShown ? m_pLabel : nullptr;
        pStore->Draw(&dc, SlotRect(m_nHitSlotRow, m_nHitSlotColumn), 1);
        if (pOldFont)
            dc.SelectObject(pOldFont);
    }
    // This view is left out as the sender because it has just redrawn the bubble itself. Hint 1003
    // is not one that OnUpdate accepts, so other views of this class do not rebuild for it.
    m_pDoc->UpdateAllViews(this, 1003, nullptr);
}

void CBubbleView::OnRedraw() { OnUpdate(nullptr, 0, nullptr); }

void CBubbleView::OnCurrencyFormat()
{
    if (CRivletApp* pApp = BubbleApp())
        pApp->m_bCurrencyFormat = !pApp->m_bCurrencyFormat;
    OnUpdate(nullptr, 1017, nullptr);
}

void CBubbleView::OnUpdateCurrencyFormat(CCmdUI* pCmdUI)
{
    CRivletApp* pApp = BubbleApp();
    pCmdUI->SetCheck(pApp && pApp->m_bCurrencyFormat ? 1 : 0);
}

void CBubbleView::OnUpdateChart(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CBubbleView::OnMetric()
{
    CAppOptions::SetMeasureToMetric(TRUE);
    OnUpdate(nullptr, 0, nullptr);
}

void CBubbleView::OnUSMeasure()
{
    CAppOptions::SetMeasureToMetric(FALSE);
    OnUpdate(nullptr, 0, nullptr);
}

void CBubbleView::OnMouseMove(UINT nFlags, CPoint point)
{
    CScrollView::OnMouseMove(nFlags, point);
    if (!m_bDragging || !m_pDoc || m_pDoc->GetAccessFlag() || m_bFitToWindow)
        return;
    CRect client;
    GetClientRect(&client);
    // While dragging, the view scrolls by as much as the pointer is outside the window. With a
    // client height of 400 and the pointer at 430, it moves 30 down.
    CPoint position = GetDeviceScrollPosition();
    const CPoint start = position;
    if (point.y > client.bottom)
        position.y += point.y - client.bottom;
    else if (point.y < 0)
        position.y += point.y;
    if (point.x > client.right)
        position.x += point.x - client.right;
    else if (point.x < 0)
        position.x += point.x;
    // The limits stop the scrolling at the page ends: a page of 1000 in a window of 400 scrolls to
    // 600 at most. The inner maximum covers a page smaller than the window, since std::clamp needs
    // an upper bound that is not below the lower one.
    position.x = std::clamp<LONG>(position.x, 0, std::max<LONG>(m_SavedPageSize.cx - client.Width(), 0));
    position.y = std::clamp<LONG>(position.y, 0, std::max<LONG>(m_SavedPageSize.cy - client.Height(), 0));
    if (position != start)
        ScrollToDevicePosition(position);
}

void CBubbleView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // Windows sends size messages while the window is being created, before OnInitialUpdate has
    // prepared the document and the layout.
    if (!m_bInitialised)
        return;
    if (m_bFitToWindow)
        SetScrollSizesForZoom();
    RecalcLayout();
}

BOOL CBubbleView::OnEraseBkgnd(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

// Disabling the view closes and deletes the browser. Enabling it does not bring the browser back;
// with the flag at 0, the next OnBrowse creates one and shows it.
void CBubbleView::OnEnable(BOOL bEnable)
{
    CScrollView::OnEnable(bEnable);
    if (bEnable || !m_pStoreBrowser)
        return;
    if (m_pStoreBrowser->GetSafeHwnd())
        m_pStoreBrowser->DestroyWindow();
    delete m_pStoreBrowser;
    m_pStoreBrowser = nullptr;
    s_bBrowserShown = 0;
}

void CBubbleView::OnDestroy()
{
    // With the arrays empty, RecalcLayout and OnDraw return at once and PlaceStore finds no valid
    // cell.
    m_xs.clear();
    m_ys.clear();
    m_sx.clear();
    m_sy.clear();
    m_SlotTable.clear();
    m_CellCounts.clear();
    CScrollView::OnDestroy();
}

BOOL CBubbleView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The grid is scaled to a single page; setting this before DoPreparePrinting lets the print
    // dialog know the page range.
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
}

void CBubbleView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // Set before the layout, which then leaves out the height for header and footer. The screen
    // uses the same arrays, so OnEndPrinting clears the flag and computes them again.
    m_bPrinting = 1;
    RecalcLayout();
    CScrollView::OnBeginPrinting(pDC, pInfo);
}

void CBubbleView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    m_bPrinting = 0;
    RecalcLayout();
    CScrollView::OnEndPrinting(pDC, pInfo);
}

void CBubbleView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The framework hands the page in the view's logical units (OnPrepareDC's page).
    const CRect rect = pInfo->m_rectDraw;
    // The texts must be drawn before the base class call: that leads to OnDraw, which shifts the
    // window origin and extent, and header and footer would land in the wrong place afterwards.
    BuildHeaderFooter();
    DrawHeaderFooter(pDC, rect);
    CScrollView::OnPrint(pDC, pInfo);
}

// Replaces the markers in an overlay text with values of the assortment record. What stands
// between the marks is not read; the first marker takes the first field, the second the next. In
// "A $#x#$ B" the marker at 2 closes at 5, i becomes 6, and the loop goes on with the blank at 7.
CString CBubbleView::ResolveOverlayText(const CSavedOverlayItemInfo& item)
{
    const CString& text = item.m_strText;
    CCubeCell* pRecord = m_pDoc ? m_pDoc->FindAssortmentRecord() : nullptr;
    CString result;
    int field = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] != '$' || i + 1 >= text.GetLength() || text[i + 1] != '#') {
            result += text[i];
            continue;
        }
        // "$#" takes the next field's value; the characters up to "#$" are dropped.
        const int close = text.Find("#$", i + 2);
        // Without a closing mark the rest of the text is dropped.
        i = close < 0 ? text.GetLength() : close + 1;
        if (field >= item.GetEncodedFieldCount())
            continue;
        // The field counter advances even when there is no record or value, so later markers keep
        // their own fields. A marker without a value prints as nothing.
        const WORD fieldId = static_cast<WORD>(item.m_aEncodedFields[field++].m_nFieldId);
        if (!pRecord)
            continue;
        CDV value;
        if (!pRecord->GetValue(fieldId, &value) || value.IsNull())
            continue;
        const CMapField* pField = BubbleMapField(fieldId);
        if (!pField || !pField->GetLookupFieldId() || !pField->GetReturnFieldId() || !m_pDoc->GetDb()) {
            result += value.GetString();
            continue;
        }
        // The id names a row of the lookup table: its return field gives the text.
        CCellCursor cursor(m_pDoc->GetDb(), static_cast<HL_TYPE>(21));
        CDV found;
        try {
            if (cursor.DBLookupValue(pField->GetLookupFieldId(), &value, pField->GetReturnFieldId(), &found) && !found.IsNull())
                result += found.GetString();
        } catch (CDBException* e) {
            AfxMessageBox(e->m_strError, MB_OK);
            cursor.SaveSQL();
            e->Delete();
            // A database error discards the whole text, including what was already resolved. The
            // exception is deleted by hand because MFC throws it by pointer.
            return CString();
        }
    }
    return result;
}

// Prepares texts and fonts for the page: the configuration text from the database and up to three
// header and three footer places from the overlay set. All texts are emptied first, so a place
// without an item prints nothing.
void CBubbleView::BuildHeaderFooter()
{
    for (CString& text : m_Texts)
        text.Empty();
    if (m_pDoc && m_pDoc->GetDb()) {
        CCellCursor cursor(m_pDoc->GetDb(), static_cast<HL_TYPE>(21));
        CPtrList values;
        try {
            cursor.DBValues(CFieldIdConv::AppField2MapField(998, 300), values);
        } catch (CDBException* e) {
            AfxMessageBox(e->m_strError, MB_OK);
            e->Delete();
        }
        if (!values.IsEmpty()) {
            const CDV* pFirst = static_cast<const CDV*>(values.GetHead());
            m_Texts[kConfigText] = pFirst && !pFirst->IsNull() ? pFirst->GetString() : CString();
        }
        // The list holds pointers only, so the values are deleted one by one, after the text of
        // the first has been taken.
        for (POSITION pos = values.GetHeadPosition(); pos;)
            delete static_cast<CDV*>(values.GetNext(pos));
        if (m_Texts[kConfigText] == "<NULL>")
            m_Texts[kConfigText].Empty();
    }
    LOGFONT& config = m_TextFonts[kConfigText];
    config = LOGFONT{};
    // A negative height gives the size of the characters themselves, without the leading above
    // them.
    config.lfHeight = m_bFitToWindow ? -3 : -6;
    config.lfWeight = 10;
    config.lfOutPrecision = 3;
    config.lfClipPrecision = 2;
    config.lfQuality = 1;
    if (!m_pOverlaySet)
        return;
    for (int i = 0; i < m_pOverlaySet->m_aItems.GetSize(); ++i) {
        const auto* pItem = static_cast<const CSavedOverlayItemInfo*>(m_pOverlaySet->m_aItems[i]);
        if (!pItem || pItem->m_nHorzPlacement < 0 || pItem->m_nHorzPlacement > 2 ||
            (pItem->m_nVertPlacement != 0 && pItem->m_nVertPlacement != 2))
            continue;
        // A vertical placement of 0 is the header and 2 the footer; the horizontal one runs from 0
        // at the left to 2 at the right. When two items name the same place, the later one wins.
        const int place = (pItem->m_nVertPlacement == 0 ? kHeaderLeft : kFooterLeft) + pItem->m_nHorzPlacement;
        m_Texts[place] = ResolveOverlayText(*pItem);
        LOGFONT font{};
        font.lfHeight = pItem->m_lHeight;
        font.lfWeight = pItem->m_lWeight;
        font.lfItalic = pItem->m_bItalic;
        font.lfUnderline = pItem->m_bUnderline;
        font.lfPitchAndFamily = pItem->m_nPitchAndFamily;
        font.lfOutPrecision = 3;
        font.lfClipPrecision = 2;
        font.lfQuality = 1;
        std::snprintf(font.lfFaceName, LF_FACESIZE, "%s", static_cast<LPCTSTR>(pItem->m_strFaceName));
        m_TextFonts[place] = font;
    }
}

// Gives the characters per line for one place, depending on how full its neighbours are. The place
// is the remainder by 3, so both bands must start at a multiple of 3. Without a middle text, a
// left text of 5 characters opposite a right one of 25 gets 30, and the right one gets 42.
int CBubbleView::WrapWidth(int which, const CString texts[3])
{
    const int place = which % 3;
    if (place == 1)
        return texts[0].IsEmpty() && texts[2].IsEmpty() ? 42 : 20;
    if (!texts[1].IsEmpty())
        return 20;
    const CString& opposite = texts[place == 0 ? 2 : 0];
    if (opposite.IsEmpty())
        return 70;
    return opposite.GetLength() > 19 ? 30 : 42;
}

std::vector<CString> CBubbleView::WrapText(const CString& text, int width, bool bConfigText)
{
    std::vector<CString> lines;
    CString line;
    // The configuration text breaks after the characters at 200, 400, ...; another text after
    // the width-th character of each line, its first line counting from 0, later ones from 1.
    int count = bConfigText ? 0 : 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            lines.push_back(TrimmedLine(line));
            line.Empty();
            count = 1;
            continue;
        }
        if (c == '\r')
            continue;
        line += c;
        // With a width of 20 the first line takes 21 characters and later ones 20, also in the
        // middle of a word. For the configuration text, i is the position in the whole text,
        // including line ends, so its first line runs from 0 to 200.
        const bool breakHere = bConfigText ? (i > 0 && i % 200 == 0) : count == width;
        ++count;
        if (breakHere) {
            lines.push_back(TrimmedLine(line));
            line.Empty();
            count = bConfigText ? count : 1;
        }
    }
    if (!line.IsEmpty())
        lines.push_back(TrimmedLine(line));
    return lines;
}

void CBubbleView::DrawHeaderFooter(CDC* pDC, const CRect& rect)
{
    // Draws the three texts of one band, left, centred and right. All three are passed to
    // WrapWidth because each width depends on the others. Lines follow 10 units apart, whatever
    // the font size.
    auto drawBand = [&](int first, int y, UINT vertical) {
        const CString band[3] = {m_Texts[first], m_Texts[first + 1], m_Texts[first + 2]};
        for (int place = 0; place < 3; ++place) {
            const CString& text = band[place];
            if (text.IsEmpty())
                continue;
            CFont font;
            CFont* pOld = nullptr;
            if (font.CreateFontIndirect(&m_TextFonts[first + place]))
                pOld = pDC->SelectObject(&font);
            int x = rect.left;
            UINT align = TA_LEFT;
            if (place == 1) {
                x = rect.left + rect.Width() / 2;
                align = TA_CENTER;
            } else if (place == 2) {
                x = rect.right;
                align = TA_RIGHT;
            }
            const UINT oldAlign = pDC->SetTextAlign(align | vertical);
            int lineY = y;
            for (const CString& line : WrapText(text, WrapWidth(first + place, band), false)) {
                pDC->TextOut(x, lineY, line);
                lineY += 10;
            }
            pDC->SetTextAlign(oldAlign);
            if (pOld)
                pDC->SelectObject(pOld);
        }
    };
    drawBand(kHeaderLeft, rect.top, TA_TOP);
    // Footer lines are aligned by their lower edge and continue downwards. On a page ending at
    // 1000 the footer starts at 975, and the configuration text below it at 990.
    const int base = rect.bottom - 25;
    drawBand(kFooterLeft, base, TA_BOTTOM);
    if (m_Texts[kConfigText].IsEmpty())
        return;
    CFont font;
    CFont* pOld = font.CreateFontIndirect(&m_TextFonts[kConfigText]) ? pDC->SelectObject(&font) : nullptr;
    const UINT oldAlign = pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
    int lineY = base + 15;
    for (const CString& line : WrapText(m_Texts[kConfigText], 200, true)) {
        pDC->TextOut(rect.left, lineY, line);
        lineY += 10;
    }
    pDC->SetTextAlign(oldAlign);
    if (pOld)
        pDC->SelectObject(pOld);
}
