// The assortment grids' commands: their tool bar, the update hints, the format dialog's
// switches, dragging rows, a bookmark's state, and the context menu of a data row that opens
// the planograms holding the rows' products (View Planogram) and selects the products there
// (Find Product).
#include "dbviews/AssortmentGridViews.h"

#include "dbviews/DatabaseDoc.h"
#include "lifecycle/PogMaster.h"
#include "managers/FormatGridDlg.h"
#include "CubeCellDrag.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "viewcfg/Bookmark.h"

#include "ViewBars.h"

#include "Layout.h"
#include "SelectionManager.h"
#include "VAttributes.h"
#include "VObject.h"
#include "VViewport.h"

#include "CubeCell.h"
#include "CubeDoc.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "HighlightSet.h"
#include "SavedFilter.h"
#include "TSAccess.h"

#include "GXProperties.h"
#include "GXRange.h"
#include "GXRangeList.h"

#include "LorvantiDb.h"

#include "afxdb.h"
#include "afxext.h"
#include "afxwin.h"

#include <cstdlib>
#include <set>

namespace {
// These two ids tie the context menu built in OnRButtonClickedRowCol to the handlers in the
// message map, so menu and map must use the same constants.
const UINT kViewPlanogramCmd = 50001;
const UINT kFindProductCmd = 50002;
const UINT kReloadAssortHint = 1017;
const UINT kLayoutChangedHint = 51824;
// The root cell's planogram location id; a product's id in the layout.
const WORD kRootPlanogramField = 2701;
const WORD kLayoutProductField = 2006;
const WORD kRowPlacementField = 2001;

// The grid's tool bar buttons, in order (0: a separator).
const UINT kAssortButtons[] = {32798, 109, 32858, 32906, 32896, 0, 32940, 0, 57607, 57609, 0, 57634, 0};
}  // namespace

BEGIN_MESSAGE_MAP(CAssortmentGridBase, CDbGridView)
    ON_COMMAND(32940, OnRedraw)
    ON_COMMAND(32959, OnFormatGrid)
    ON_COMMAND(kViewPlanogramCmd, OnViewPlanogram)
    ON_COMMAND(kFindProductCmd, OnFindProduct)
END_MESSAGE_MAP()

CLayout* FindLayoutOfPlanogram(long planogramId)
{
    // Without the application object or its global document there is nothing to search, and the
    // answer is the same null as for a planogram that is not open.
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pGlobal)
        return nullptr;
    // GetNextView advances pos itself. Views that are not layouts, and layouts without a root
    // cell, are passed over, and the first layout whose root carries the id wins.
    for (POSITION pos = pGlobal->GetFirstViewPosition(); pos;) {
        auto* pLayout = dynamic_cast<CLayout*>(pGlobal->GetNextView(pos));
        const CCubeCell* pRoot = pLayout ? pLayout->GetRootCell() : nullptr;
        if (pRoot && pRoot->GetLongValue(kRootPlanogramField) == planogramId)
            return pLayout;
    }
    return nullptr;
}

// Null means no database, no row of that id, or a database error before the row was read. The
// error has then already been shown to the user, so callers need only test the pointer. The caller
// owns the result.
std::unique_ptr<CPlanogram> ReadPlanogram(long planogramId)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return nullptr;
    CString sql;
    sql.Format("select lv7loc_userid, lv7loc_name from tsydata.lv7loc where lv7loc_id = %ld", planogramId);
    // Declared outside the try block so that the result can still be returned after the catch.
    std::unique_ptr<CPlanogram> pPlanogram;
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rs(pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            CString code, name;
            rs.GetFieldValue(short(0), code);
            rs.GetFieldValue(short(1), name);
            // Trailing blanks are cut here, so that text padded by the database does not reach the
            // grid column or the recent file list.
            code.TrimRight();
            name.TrimRight();
            pPlanogram = std::make_unique<CPlanogram>(planogramId, code, name);
        }
        rs.Close();
    } catch (CDBException* e) {
        e->ReportError();
        // MFC throws its exceptions by pointer; the handler that ends one must call Delete or the
        // object leaks.
        e->Delete();
    }
    return pPlanogram;
}

// The bar stays in a unique_ptr until it is docked, so each early FALSE destroys it and leaves
// m_pToolBar untouched. Only the last step hands it to the member.
BOOL CAssortmentGridBase::CreateToolBar()
{
    CFrameWnd* pParent = GetParentFrame();
    CString text;
    text.LoadString(ToolBarTextStringId());
    std::unique_ptr<CToolBar> pBar(CreateViewToolBar(pParent, text));
    if (!pBar)
        return FALSE;
    if (!pBar->LoadBitmap(ToolBarBitmapId()))
        return FALSE;
    UINT buttons[std::size(kAssortButtons)];
    for (size_t i = 0; i < std::size(kAssortButtons); ++i)
        buttons[i] = kAssortButtons[i] ? kAssortButtons[i] : ID_SEPARATOR;
    // SetButtons replaces whatever buttons the bar holds, so it has to run before the grid group
    // is appended.
    if (!pBar->SetButtons(buttons, static_cast<int>(std::size(buttons))))
        return FALSE;
    // Freezing, currency, chart and HTML are every grid's: without the group they were out of
    // reach here.
    CTSAccess::AppendGridGroup(pBar.get());
    DockViewToolBar(pParent, pBar.get());
    m_pToolBar = pBar.release();
    return TRUE;
}

// The bar follows the view's activation: the same flag that activates the view shows the bar, and
// deactivating hides it. The BPT grid also sets its title on each call, whether it gains or loses
// activation.
void CAssortmentGridBase::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CTsyViewGrid::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (auto* pBpt = dynamic_cast<CBptAssortmentGridView*>(this))
        pBpt->SetTitle();
    ShowFloatingViewBar(m_pToolBar, GetParentFrame(), bActivate);
}

void CAssortmentGridBase::OnRedraw() { OnViewRefresh(); }

// Only two hints matter here: the reload hint, which fills the grid again from the records, and a
// hint equal to the id of the highlight set in use. The rest, a plain update with hint 0 included,
// leave the grid as it is.
void CAssortmentGridBase::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    if (lHint == static_cast<LPARAM>(kReloadAssortHint)) {
        LoadData();
        Redraw();
        return;
    }
    // The hint value doubles as a highlight set id, so the values with another meaning are ruled
    // out first: a hint carrying an object, 0, and the layout change. Without a current set there
    // is no id to compare with.
    if (pHint || lHint == 0 || lHint == static_cast<LPARAM>(kLayoutChangedHint) || !m_pHighlightSet ||
        lHint != static_cast<LPARAM>(m_pHighlightSet->GetID()))
        return;
    // The highlight set of that id was saved: it is read again.
    SetHighlightMap(nullptr);
    // Id and type are copied before the delete because both are needed afterwards: the id to fetch
    // the set again, the type to put back on the new object.
    const long id = m_pHighlightSet->GetID();
    const CFGMGR_TYPES type = m_pHighlightSet->GetCfgMgrType();
    delete m_pHighlightSet;
    m_pHighlightSet = nullptr;
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        if (CCfgMgr* pMgr = pApp->GetCfgMgr())
            m_pHighlightSet = pMgr->GetHighlightSet(id);
    // The set may no longer be found, or there may be no configuration manager. The member then
    // stays null, and the grid is still reloaded, without a set.
    if (m_pHighlightSet)
        m_pHighlightSet->SetCfgMgrType(type);
    RefreshHighlightMap();
    LoadData();
    Redraw();
}

// The dialog works on copies of the flags, so Cancel changes nothing. After OK the flags are
// compared one by one, to reload only when the content or shape of the grid is affected.
void CAssortmentGridBase::OnFormatGrid()
{
    CFormatGridDlg dialog(this);
    dialog.m_bAcrossColumns = m_bRecordsInRows ? 1 : 0;
    dialog.m_bGridLines = m_bGridLines ? 1 : 0;
    dialog.m_bShowTotals = m_bShowTotals ? 1 : 0;
    dialog.m_bAutosizeHeaders = m_bAutoSizeHeaders ? 1 : 0;
    dialog.m_bShowSubTotals = m_bSubTotals ? 1 : 0;
    dialog.m_bSummary = m_bSummaryOnly ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return;
    // A cell still being edited is committed first, because the reload below rebuilds the cells.
    CommitPendingEdit();
    BOOL changed = FALSE;
    // Both sides are reduced to true or false before comparing, since any non-zero value counts as
    // set: 1 against 2 is no change.
    if ((dialog.m_bGridLines != 0) != (m_bGridLines != FALSE)) {
        m_bGridLines = dialog.m_bGridLines != 0;
        GetParam()->GetProperties()->SetDisplayVertLines(m_bGridLines);
        GetParam()->GetProperties()->SetDisplayHorzLines(m_bGridLines);
        changed = TRUE;
    }
    // Stores a flag only when its truth value differs and notes that a reload is due. Summary only
    // is kept out of this, as it can be applied without a reload.
    auto take = [&changed](BOOL& flag, int value) {
        if ((value != 0) != (flag != FALSE)) {
            flag = value != 0;
            changed = TRUE;
        }
    };
    take(m_bRecordsInRows, dialog.m_bAcrossColumns);
    take(m_bShowTotals, dialog.m_bShowTotals);
    take(m_bAutoSizeHeaders, dialog.m_bAutosizeHeaders);
    take(m_bSubTotals, dialog.m_bShowSubTotals);
    const BOOL summaryChanged = (dialog.m_bSummary != 0) != (m_bSummaryOnly != FALSE);
    m_bSummaryOnly = dialog.m_bSummary != 0;
    // Every record shown first; a reload hides the details again when summary only is set.
    if (m_bSummaryOnly)
        OnViewSummary(1);
    // LoadData ends by applying summary only itself, so a full reload covers that flag too. When
    // it alone changed, showing or hiding the lines already loaded is enough.
    if (changed) {
        CWaitCursor wait;
        const BOOL wasLocked = LockUpdate(TRUE);
        LoadData();
        LockUpdate(wasLocked);
        Redraw();
    } else if (summaryChanged) {
        OnViewSummary(0);
    }
}

// Gives the grid lines of the selected records, rows or columns depending on m_bRecordsInRows. The
// line passed in counts only when the selection yields no record. Overlapping ranges can give a
// line twice, so callers must cope with duplicates.
std::vector<ROWCOL> CAssortmentGridBase::ChosenRecordLines(DWORD row)
{
    std::vector<ROWCOL> lines;
    CGXRangeList ranges;
    if (CopyRangeList(ranges, FALSE)) {
        for (POSITION pos = ranges.GetHeadPosition(); pos;) {
            const CGXRange* pRange = ranges.GetNext(pos);
            if (!pRange)
                continue;
            CGXRange range = *pRange;
            const ROWCOL last = m_bRecordsInRows ? GetRowCount() : GetColCount();
            ROWCOL first = m_bRecordsInRows ? range.top : range.left;
            ROWCOL end = m_bRecordsInRows ? range.bottom : range.right;
            if ((m_bRecordsInRows && range.IsCols()) || (!m_bRecordsInRows && range.IsRows()) || range.IsTable()) {
                first = 1;
                end = last;
            }
            for (ROWCOL line = std::max<ROWCOL>(first, 1); line <= std::min(end, last); ++line)
                if (MapGridRowtoPlaneIndex(static_cast<int>(line)) >= 0)
                    lines.push_back(line);
        }
        // A selection holding nothing but summary lines falls through to the line passed in.
        if (!lines.empty())
            return lines;
    }
    if (row > 0 && MapGridRowtoPlaneIndex(static_cast<int>(row)) >= 0)
        lines.push_back(row);
    return lines;
}

// Despite its name this returns a flag, 1 or 0, not an id. Its real result is m_PogsToOpen,
// rebuilt on each call and read later by both menu commands. The list holds plain pointers, and
// clearing it frees no planogram.
long CAssortmentGridBase::GetPogLocID(DWORD row)
{
    m_PogsToOpen.clear();
    for (ROWCOL line : ChosenRecordLines(row)) {
        // MapGridRowtoPlaneIndex counts from 0 and GetCubeCell from 1, hence the added 1: plane
        // index 0 is cell 1.
        const CCubeCell* pCell = GetCubeCell(static_cast<DWORD>(MapGridRowtoPlaneIndex(static_cast<int>(line)) + 1));
        if (!pCell)
            continue;
        if (CPlanogram* pPlanogram = PlanogramOfRecord(*pCell))
            m_PogsToOpen.push_back(pPlanogram);
    }
    return m_PogsToOpen.empty() ? 0 : 1;
}

// The base class handles the click first, so the selection read by GetPogLocID is the one the
// click leaves behind. The menu appears only on a record line for which at least one planogram was
// found.
BOOL CAssortmentGridBase::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    const BOOL result = CTsyViewGrid::OnRButtonClickedRowCol(nRow, nCol, nFlags, pt);
    const ROWCOL record = m_bRecordsInRows ? nRow : nCol;
    // This test also fills m_PogsToOpen, so it must run before the menu is shown.
    if (record == 0 || !GetPogLocID(record))
        return result;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return result;
    CString view, find;
    view.LoadString(ViewPlanogramStringId());
    find.LoadString(FindProductStringId());
    menu.AppendMenu(MF_STRING | MF_ENABLED, kViewPlanogramCmd, view);
    menu.AppendMenu(MF_SEPARATOR, 0, static_cast<LPCTSTR>(nullptr));
    menu.AppendMenu(MF_STRING | MF_ENABLED, kFindProductCmd, find);
    // The chosen command arrives as a separate message after this method has finished tracking the
    // menu, so the clicked line is kept in a member for OnFindProduct.
    m_nMenuRow = record;
    // The click point is in client coordinates, whereas TrackPopupMenu expects screen coordinates.
    CPoint screen = pt;
    ClientToScreen(&screen);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    return result;
}

// A non-zero module right makes every planogram read-only at once; only otherwise is the single
// planogram looked up.
BOOL CAssortmentGridBase::GetReadOnlyStatus(long planogramId)
{
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CTSAccess* pAccess = pMain ? pMain->GetAccess() : nullptr;
    if (pAccess && pAccess->GetModuleRights(7, 2) != 0)
        return TRUE;
    CPogMaster master;
    return master.IsReadOnly(planogramId) ? TRUE : FALSE;
}

// FALSE means that the user declined a question, and callers then abandon the remaining
// planograms. TRUE does not promise a loaded planogram: it is also returned when there is no
// application object to load it.
BOOL CAssortmentGridBase::OpenPlanogram(const CPlanogram& planogram)
{
    const BOOL readOnly = GetReadOnlyStatus(planogram.m_lId);
    // The questions concern changing the planogram, so a read-only opening skips them. An approved
    // planogram asks only the approval question; the assignment is checked just for those not
    // approved.
    if (!readOnly) {
        CPogMaster master;
        if (master.IsApproved(planogram.m_lId)) {
            if (!AskApproved())
                return FALSE;
        } else if (master.IsAssigned(planogram.m_lId) && !AskAssigned()) {
            return FALSE;
        }
    }
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp)
        return TRUE;
    pApp->AddToRecentFileList(planogram.m_strFirst + " " + planogram.m_strSecond);
    pApp->LoadPlanogram(planogram.m_lId, readOnly ? 1 : 0, static_cast<TSWA_VIEW_TYPE>(0));
    return TRUE;
}

// Several rows can lead to the same planogram, so ids already handled are skipped: rows of 12, 12
// and 15 open 12 and 15. The loop runs over a copy of the list, so it stays valid if m_PogsToOpen
// is refilled while a planogram opens.
void CAssortmentGridBase::DoOpenPog()
{
    std::set<long> handled;
    for (CPlanogram* pPlanogram : std::vector<CPlanogram*>(m_PogsToOpen)) {
        if (!handled.insert(pPlanogram->m_lId).second)
            continue;
        if (!OpenPlanogram(*pPlanogram))
            return;
    }
}

void CAssortmentGridBase::OnViewPlanogram()
{
    if (!m_PogsToOpen.empty())
        DoOpenPog();
}

// Collects the product keys of the chosen rows, then for each planogram found at the right click
// finds or opens its layout and selects those products there. It relies on m_PogsToOpen and
// m_nMenuRow as the context menu left them.
void CAssortmentGridBase::OnFindProduct()
{
    CStringArray keys;
    for (ROWCOL line : ChosenRecordLines(m_nMenuRow)) {
        const CCubeCell* pCell = GetCubeCell(static_cast<DWORD>(MapGridRowtoPlaneIndex(static_cast<int>(line)) + 1));
        if (!pCell)
            continue;
        CString key;
        key.Format("%ld", pCell->GetLongValue(ProductKeyField()));
        keys.Add(key);
    }
    if (m_PogsToOpen.empty() || keys.GetSize() == 0)
        return;
    std::set<long> handled;
    for (CPlanogram* pPlanogram : std::vector<CPlanogram*>(m_PogsToOpen)) {
        if (!handled.insert(pPlanogram->m_lId).second)
            continue;
        // A layout already open is used as it stands; opening goes through the same questions as
        // View Planogram, and a refusal ends the whole command.
        CLayout* pLayout = FindLayoutOfPlanogram(pPlanogram->m_lId);
        if (!pLayout) {
            if (!OpenPlanogram(*pPlanogram))
                return;
            // OpenPlanogram does not hand back a layout, so it is searched for again. If none
            // turned up, this planogram is skipped and the next one tried.
            pLayout = FindLayoutOfPlanogram(pPlanogram->m_lId);
        }
        if (!pLayout)
            continue;
        CSelectionManager& selection = pLayout->GetSelectObjectList();
        // The former selection goes first, so that only the found products end up selected.
        selection.UnselectObjects(true);
        selection.RemoveAll();
        // No selectability check while the products are gathered: a product the planner
        // asked for is selected even where a click could not select it.
        selection.m_SelectionType = SELECTION_NONE;
        // Each key walks the whole cell tree once, adding its matches to the same selection.
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            traverse(pLayout->GetRootCell(), nullptr, pLayout, keys[i]);
        if (!selection.IsEmpty()) {
            // What was gathered becomes a selection of cells, marked and drawn as one.
            CObList cells;
            for (POSITION pos = selection.GetHeadPosition(); pos;) {
                VObject* pObject = selection.GetNextObject(pos);
                // The mark set while gathering is taken off again, because SelectObjects builds
                // the selection anew from the cells. Objects without a cell drop out here.
                pObject->SetAttribute(VSA_SELECTED, 0);
                if (pObject->Cell())
                    cells.AddTail(const_cast<CCubeCell*>(pObject->Cell()));
            }
            selection.RemoveAll();
            selection.SelectObjects(&cells);
        }
        pLayout->Invalidate(FALSE);
    }
}

// Walks the cell tree depth first and selects the products with the wanted key. It goes on after a
// match and below it, so a product placed several times is selected at each place.
void CAssortmentGridBase::traverse(CCubeCell* pParent, const CMapField*, CLayout* pLayout, CString& key)
{
    if (!pParent || !pLayout)
        return;
    const long wanted = std::atol(key);
    POSITION pos = nullptr;
    for (CRelative* p = pParent->GetFirstChild(pos); p; p = pParent->GetNextChild(pos)) {
        auto* pChild = static_cast<CCubeCell*>(p);
        // The level is tested as well as the field, so a cell of another level holding the same
        // number is not taken. A product for which the viewport has no object is passed over.
        if (pChild->GetHierarchyLevel() == HL_PRODUCT && pChild->GetLongValue(kLayoutProductField) == wanted)
            if (VViewport* pViewport = pLayout->GetViewPort())
                if (VObject* pObject = pViewport->ViewObject(pChild))
                    pLayout->GetSelectObjectList().SelectObject(pObject);
        traverse(pChild, nullptr, pLayout, key);
    }
}

// Null for the heading and for summary lines, which have no record behind them.
const CCubeCell* CAssortmentGridBase::DragRecord(ROWCOL record)
{
    const int index = MapGridRowtoPlaneIndex(static_cast<int>(record));
    return index < 0 ? nullptr : GetCubeCell(static_cast<DWORD>(index + 1));
}

// Sets named by the bookmark are fetched first, then the display flags are taken over, and only
// then are the records and the grid loaded, so that one load shows everything. An id of 0 or less
// leaves the current set in place.
void CAssortmentGridBase::ApplyBookMark(CBookmark* pBookmark)
{
    if (!pBookmark)
        return;
    m_nLevel = HL_PRODUCT;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCfgMgr* pMgr = pApp ? pApp->GetCfgMgr() : nullptr;
    if (pBookmark->m_GRIDSETS_ID > 0 && pMgr) {
        CommitPendingEdit();
        if (CGridSet* pSet = pMgr->GetGridSet(pBookmark->m_GRIDSETS_ID)) {
            pSet->SetCfgMgrType(GetCfgMgrType());
            // The old set is released only once the new one has been obtained, so a failed fetch
            // keeps the former set working.
            if (m_pDbGridSet) {
                m_pDbGridSet->DecrementRefCount();
                m_pDbGridSet->Release();
            }
            m_pDbGridSet = pSet;
            m_pGridSet = pSet;
            CGridCfg* pCfg = nullptr;
            if (pSet->GetGridCfg(m_nLevel, pCfg))
                m_pGridCfg = pCfg;
            DoFreezingFromConfig();
        }
    }
    if (pBookmark->m_FILTERSET_ID > 0 && pMgr && pApp)
        if (CSavedFilter* pFilter = pMgr->GetSavedFilter(pApp->GetGlobalDocument(), pBookmark->m_FILTERSET_ID)) {
            pFilter->SetCfgMgrType(GetCfgMgrType());
            // The level's map entry takes ownership and frees the filter it held before;
            // m_pSavedFilter merely points at the same object and must not be deleted on its own.
            m_mapLevelFilters[m_nLevel].reset(pFilter);
            m_pSavedFilter = pFilter;
        }
    if (pBookmark->m_HIGHSETS_ID > 0 && pMgr) {
        if (!m_pHighlightSet)
            LoadHighlightSets();
        m_bHighlighting = TRUE;
        CHighlightSet* pSet = pMgr->GetHighlightSet(pBookmark->m_HIGHSETS_ID);
        // If the set cannot be fetched, the one already loaded stays in use, and the map is
        // refreshed from it.
        if (pSet) {
            pSet->SetCfgMgrType(GetHighlightSetType());
            delete m_pHighlightSet;
            m_pHighlightSet = pSet;
        }
        RefreshHighlightMap();
    }
    m_bGridLines = pBookmark->m_DRAW_GRIDLINES != 0;
    GetParam()->GetProperties()->SetDisplayVertLines(m_bGridLines);
    GetParam()->GetProperties()->SetDisplayHorzLines(m_bGridLines);
    m_bShowTotals = pBookmark->m_SHOW_TOTALS != 0;
    m_bSubTotals = pBookmark->m_SHOW_SUB_TOTALS != 0;
    m_bSummaryOnly = pBookmark->m_SUMMARY != 0;
    // An orientation of 0 puts the records in rows; any other value puts them in columns.
    m_bRecordsInRows = pBookmark->m_CAMERA_ORIENT == 0;
    if (m_bSummaryOnly)
        OnViewSummary(1);
    ReloadRecords();
    // Drawing is locked while the lines are rebuilt. The earlier lock state is put back rather
    // than simply cleared, so an outer lock survives.
    const BOOL wasLocked = LockUpdate(TRUE);
    LoadData();
    LockUpdate(wasLocked);
    Redraw();
    SetPlaneTypeMsg();
}

// The records of the new definition are read before LoadData, which only lays out what has been
// read. The inner block ends the wait cursor before the redraw.
void CAssortmentGridBase::ReloadForDefinition()
{
    m_strTitle.Empty();
    SetTitle();
    {
        CWaitCursor wait;
        ReadDefinitionRecords();
        LoadData();
    }
    Redraw();
}

// Counts from 1 and walks from the top on each call: n = 3 takes GoTop and two GoNext. The cost
// grows with n, and the document's current record is moved, so a caller in the middle of its own
// walk would lose its place.
const CCubeCell* CAssortmentGridBase::DocumentRecord(DWORD n)
{
    CDatabaseDoc* pDoc = GetDocument();
    if (!pDoc || n == 0 || !pDoc->GoTop())
        return nullptr;
    for (DWORD i = 1; i < n; ++i)
        if (!pDoc->GoNext())
            return nullptr;
    return pDoc->GetCurrentCell();
}
