// The layout editor beside the other views of its document: the Window commands that open the
// layout, another editor and the analysis views on its cells, Find by plane record, the
// restore of a bookmark, and the mouse (drag of records, double click, context menu, category).
#include "LEGridView.h"

#include "CellItems.h"
#include "GridCommands.h"
#include "GridServices.h"
#include "GridShell.h"
#include "GrideditModule.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeCellDrag.h"
#include "CubeCellTransfer.h"
#include "CubeDoc.h"
#include "DV.h"
#include "DrillPlane.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "Plane.h"
#include "Request.h"
#include "SortDef.h"
#include "ModelServices.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "Highlight.h"
#include "HighlightSet.h"
#include "SavedFilter.h"

#include "CatDlg.h"
#include "Hierarchy.h"
#include "TSAccess.h"

#include "Layout.h"
#include "LayoutShell.h"

#include "GXGridParam.h"
#include "GXRange.h"

#include "afxdlgs.h"
#include "afxole.h"
#include "afxwin.h"


#include <algorithm>
#include <memory>

namespace {

const UINT kSyncDragCursor = 140;
const UINT kSyncRecordMenu = 280;
// The same module number goes to the read-only check and to the record menu, so the two must stay
// in step.
const int kSyncModule = 3;
const HL_TYPE kSyncCompareLevel = static_cast<HL_TYPE>(11);
// An application field number, to be compared only after MapField2AppField has converted the
// layout's field id.
const int kSyncColourField = 13;

// GetNext moves the local copy of level one step down and fills in its name. HL_NONE means that
// there is nothing below.
HL_TYPE SyncNextLevel(HL_TYPE level, CString& name)
{
    return CLocationHierarchy().GetNext(level, name) ? level : HL_NONE;
}

// The location a finance record stands for: its first single link of primary entity 2.
CCubeCell* SyncLocationOf(CCubeCell* pCell)
{
    // Null and cells that are not finance records pass through unchanged. A finance record with no
    // location link gives null, so callers check the result again.
    if (!pCell || pCell->GetPrimaryEntity() != ENTITY_FINANCIAL)
        return pCell;
    POSITION pos = nullptr;
    for (CCubeCell* pLink = pCell->GetFirstSingleLink(pos); pLink; pLink = pCell->GetNextSingleLink(pos))
        if (pLink->GetPrimaryEntity() == ENTITY_LOCATION)
            return pLink;
    return nullptr;
}

// Meant for arrays that own their steps, such as the copies made for a new window. The view's
// m_DrillPlaneArray must not be passed, as its steps are still in use.
void SyncDeletePlanes(CArray<CDrillPlane*, CDrillPlane*>& planes)
{
    for (INT_PTR i = 0; i < planes.GetSize(); ++i)
        delete planes[i];
    planes.RemoveAll();
}

}  // namespace

// Takes a zero-based position in the plane, not a grid line; a position outside the plane gives
// null instead of reaching FindIndex.
const CCubeCell* CLEGridView::PlaneCellAt(int index) const
{
    if (!m_pPlane || index < 0 || index >= m_pPlane->GetCount())
        return nullptr;
    POSITION pos = m_pPlane->FindIndex(index);
    return pos ? m_pPlane->GetCell(pos) : nullptr;
}

// The path grows at its end, so the last step is the current one. The array keeps ownership of it;
// an empty path gives null.
CDrillPlane* CLEGridView::TopDrillPlane() const
{
    return m_DrillPlaneArray.GetSize() > 0 ? m_DrillPlaneArray[m_DrillPlaneArray.GetSize() - 1] : nullptr;
}

// --- Window commands ------------------------------------------------------------------------

int CLEGridView::SelectedSingleRecord()
{
    // Gives -1 for no selection as well as for several records. 0 is the header line, so callers
    // that need a cell test for more than 0.
    int record = -1;
    const BOOL one = m_bRecordsInRows ? IsOneRowSelected(record) : IsOneColSelected(record);
    return one && record >= 0 ? record : -1;
}

CFilterExp CLEGridView::FilterCopyForLevel(HL_TYPE level)
{
    CSavedFilter* pCurrent = m_pEditorFilter;
    CSavedFilter* pBase = m_pSavedFilter;
    // The lookup for another level can move both filter pointers, which belong to the level on
    // screen. They are saved and put back so that opening a window does not change this view's
    // filter.
    CFilterExp filter = GetFilterForLevel(level);
    m_pEditorFilter = pCurrent;
    m_pSavedFilter = pBase;
    return filter;
}

CFrameWnd* CLEGridView::OpenGlobalView(int viewType, CArray<CDrillPlane*, CDrillPlane*>* pPlanes, HL_TYPE level,
                                       HL_TYPE rootLevel, CCubeCell* pPlanogram)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    return pShell ? pShell->OpenGlobalView(nullptr, viewType, pPlanes, level, rootLevel, pPlanogram) : nullptr;
}

// With one record selected the layout opens one level below that record; otherwise it opens at the
// view's own level with the present drill path.
void CLEGridView::OnWindowLayout()
{
    if (!m_pDocument)
        return;
    const int record = SelectedSingleRecord();
    // A summary record stands for no single cell, so there is nothing to open.
    if (record > 0 && IsSummaryRow(record))
        return;
    CCubeCell* pCell = record > 0 ? GetRecordCell(record) : nullptr;
    CFrameWnd* pFrame = nullptr;
    if (pCell) {
        // The hierarchy is one of locations, so a finance record is first exchanged for its
        // location, and the command ends if it has none.
        pCell = SyncLocationOf(pCell);
        if (!pCell)
            return;
        CString name;
        const HL_TYPE next = SyncNextLevel(pCell->GetHierarchyLevel(), name);
        if (next == HL_NONE)
            return;
        auto pStep = std::make_unique<CDrillPlane>();
        pStep->m_pCell = pCell;
        pStep->m_Level = next;
        pStep->m_strTitle = name;
        pStep->m_PlaneSel.AddSelection(pCell);
        pStep->m_Filter = FilterCopyForLevel(next);
        CGridCfg* pCfg = nullptr;
        CPlaneCfg cfg;
        // The plane is loaded with the fields that the grid set shows at the next level, starting
        // from index 1 because field 0 is the record header. With no grid set, only the id field
        // added below is asked for.
        if (m_pEditorGridSet && m_pEditorGridSet->GetGridCfg(next, pCfg) && pCfg)
            for (int i = 1; i < pCfg->GetFieldCount(); ++i)
                cfg.AddField(pCfg->GetFieldDef(i)->GetFieldId());
        cfg.AddField(CFieldIdConv::AppField2MapField(1, next, ENTITY_LOCATION));
        pStep->m_pPlane = m_pDocument->GetChildPlane(&pStep->m_PlaneSel, &cfg, &pStep->m_Filter, next, 0, this);
        // The new step joins the view's own path just for this call. pStep still owns it and
        // deletes it at the end of the block, so the entry must be removed before then.
        m_DrillPlaneArray.Add(pStep.get());
        pFrame = OpenGlobalView(0, &m_DrillPlaneArray, next, pCell->GetHierarchyLevel(), m_pPogCell);
        m_DrillPlaneArray.RemoveAt(m_DrillPlaneArray.GetSize() - 1);
        // The plane was obtained from the document and goes back to it once the window is open;
        // deleting the step is not relied on for that.
        if (pStep->m_pPlane)
            m_pDocument->ReleasePlane(pStep->m_pPlane);
    } else {
        pFrame = OpenGlobalView(0, &m_DrillPlaneArray, m_nLevel, m_RootLevel, m_pPogCell);
    }
    // The frame's active view may be missing or of another class, in which case the settings below
    // do not apply.
    auto* pLayout = pFrame ? dynamic_cast<CLayout*>(pFrame->GetActiveView()) : nullptr;
    if (!pLayout)
        return;
    if (m_bModelGrid) {
        pLayout->m_bSinglePlanogram = 1;
        pLayout->SetTitle(pLayout->GetRootCell());
    }
    if (m_bReadOnlyPlanogram)
        pLayout->SetToBeReadOnlyPlanogram();
}

void CLEGridView::OnUpdateWindowLayout(CCmdUI* pCmdUI) { pCmdUI->Enable(CanOpenLayoutWindow()); }

// Decides in order: the top level, no single record, the header line, summary records, then the
// record's own assembly and level. The earlier tests protect the later ones, which need a real
// record.
BOOL CLEGridView::CanOpenLayoutWindow()
{
    if (m_nLevel == m_RootLevel)
        return FALSE;
    const int record = SelectedSingleRecord();
    // Without one selected record the view's root cell decides. Only a fixture or subfixture root
    // can refuse.
    if (record < 0) {
        const HL_TYPE rootLevel = m_pRootCell ? m_pRootCell->GetHierarchyLevel() : HL_NONE;
        if (rootLevel != HL_FIXTURE && rootLevel != HL_SUBFIXTURE)
            return TRUE;
        long assemblyId = 0, assemblyNumber = 0;
        GetFixtureAssemblyAttributes(m_pRootCell, assemblyId, assemblyNumber);
        // Both numbers must be set to refuse: id 5 with number 2 gives FALSE, id 5 with number 0
        // still gives TRUE.
        return !(assemblyId > 0 && assemblyNumber > 0);
    }
    if (record == 0)
        return TRUE;
    if ((m_bShowTotals || m_bSubTotals) && IsSummaryRow(record))
        return FALSE;
    if (m_nLevel == HL_SUBFIXTURE && RootPlanogramKind() == "F")
        return FALSE;
    if (m_nLevel == HL_FIXTURE || m_nLevel == HL_SUBFIXTURE) {
        const CCubeCell* pCell = PlaneCellAt(record - 1);
        long assemblyId = 0, assemblyNumber = 0;
        GetFixtureAssemblyAttributes(pCell, assemblyId, assemblyNumber);
        if (assemblyId > 0 && assemblyNumber > 0)
            return FALSE;
    }
    CString name;
    // The lowest level has nothing below it to lay out.
    return SyncNextLevel(m_nLevel, name) != HL_NONE;
}

// Opens a second editor one level below the selected record. Unlike the layout command it works on
// copies of the drill path, so this view's own array is never touched.
void CLEGridView::OnWindowLayoutEditor()
{
    const int record = SelectedSingleRecord();
    CCubeCell* pCell = record > 0 ? GetRecordCell(record) : nullptr;
    if (!pCell || !m_pDocument)
        return;
    CString name;
    const HL_TYPE next = SyncNextLevel(pCell->GetHierarchyLevel(), name);
    if (next == HL_NONE)
        return;
    CArray<CDrillPlane*, CDrillPlane*> planes;
    for (INT_PTR i = 0; i < m_DrillPlaneArray.GetSize(); ++i)
        planes.Add(new CDrillPlane(*m_DrillPlaneArray[i]));
    auto* pStep = new CDrillPlane;
    pStep->m_pCell = pCell;
    pStep->m_Level = next;
    pStep->m_strTitle = name;
    pStep->m_PlaneSel.AddSelection(pCell);
    pStep->m_Filter = FilterCopyForLevel(next);
    // The filter is a copy, so adjusting it for the layout's finance fields leaves the stored
    // filter as it was.
    AdjustFilterForFinc(pStep->m_Filter, m_pGridCfg, next);
    // Starts from a copy of the view's field list and adds the id field of the next level, which
    // differs from the current level's.
    CPlaneCfg cfg(m_viewCfg);
    cfg.AddField(CFieldIdConv::AppField2MapField(1, next, ENTITY_LOCATION));
    pStep->m_pPlane = m_pDocument->GetChildPlane(&pStep->m_PlaneSel, &cfg, &pStep->m_Filter, next, 1, this);
    planes.Add(pStep);
    CFrameWnd* pFrame = OpenGlobalView(1, &planes, next, pCell->GetHierarchyLevel(), nullptr);
    if (auto* pEditor = pFrame ? dynamic_cast<CLEGridView*>(pFrame->GetActiveView()) : nullptr) {
        // The new editor starts with its own defaults, so the model and read-only states are
        // carried over by hand.
        if (m_bModelGrid)
            pEditor->SetModelGrid();
        if (m_bReadOnlyGrid)
            pEditor->SetToBeReadOnlyPlanogram();
    }
    // pStep is also the last entry of planes, so its plane has to be released before the array's
    // steps are deleted.
    if (pStep->m_pPlane)
        m_pDocument->ReleasePlane(pStep->m_pPlane);
    SyncDeletePlanes(planes);
}

void CLEGridView::OnUpdateWindowLayoutEditor(CCmdUI* pCmdUI) { pCmdUI->Enable(CanDrillDown()); }

void CLEGridView::OnWindowQuadrant() { OpenAnalysisView(2); }

void CLEGridView::OnWindowQEditor() { OpenAnalysisView(3); }

void CLEGridView::OnWindowMFEditor() { OpenAnalysisView(5); }

// Shared by the three analysis commands, which differ only in the view type. The comparison level
// serves as both level and root level, whatever level the editor is on.
void CLEGridView::OpenAnalysisView(int viewType)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell || pShell->IsCorvane())
        return;
    // With no drill path there is no location to compare, so the view opens without a plane list.
    if (m_DrillPlaneArray.IsEmpty()) {
        OpenGlobalView(viewType, nullptr, kSyncCompareLevel, kSyncCompareLevel, nullptr);
        return;
    }
    // The locations compared: the planogram's, else the top step's cell.
    CArray<CDrillPlane*, CDrillPlane*> planes;
    auto* pPlane = new CDrillPlane;
    pPlane->m_Level = kSyncCompareLevel;
    const CCubeCell* pCell = m_pPogCell ? m_pPogCell : m_DrillPlaneArray[m_DrillPlaneArray.GetSize() - 1]->m_pCell;
    // Without a cell the step keeps an empty filter, so no location is singled out.
    if (pCell)
        pPlane->m_Filter.AddLocationExpression(pCell);
    planes.Add(pPlane);
    OpenGlobalView(viewType, &planes, kSyncCompareLevel, kSyncCompareLevel, nullptr);
    // The step was made for this call only and is deleted as soon as the window has been opened.
    SyncDeletePlanes(planes);
}

void CLEGridView::OnUpdateWindowQuadrant(CCmdUI* pCmdUI)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    pCmdUI->Enable(m_nLevel != m_RootLevel && !m_bModelGrid && pShell && !pShell->IsCorvane());
}

void CLEGridView::OnUpdateWindowMFEditor(CCmdUI* pCmdUI)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    // The same conditions as for the quadrant, and the editor must also be on level 1.
    pCmdUI->Enable(m_nLevel != m_RootLevel && !m_bModelGrid && pShell && !pShell->IsCorvane() && m_nLevel == 1);
}

// --- Find -----------------------------------------------------------------------------------

LRESULT CLEGridView::GoToChoice(const CGridFindChoice& choice)
{
    // Other fields, and grids without summary lines, need no translation and go straight to the
    // base search.
    if (choice.field != "Record" || !HasSubTotalRows())
        return CTsyViewGrid::GoToChoice(choice);
    // Under subtotals a record number counts the plane's cells, not the grid's lines.
    const ROWCOL records = m_bRecordsInRows ? GetRowCount() : GetColCount();
    CGridFindChoice mapped = choice;
    // The last line is the fallback, so a number beyond the plane lands at the end of the grid.
    mapped.record = static_cast<int>(records);
    for (ROWCOL record = 1; record <= records; ++record) {
        const int index = MapGridRowtoPlaneIndex(static_cast<int>(record));
        if (index >= 0 && index + 1 == choice.record) {
            mapped.record = static_cast<int>(record);
            break;
        }
    }
    return CTsyViewGrid::GoToChoice(mapped);
}

// --- Bookmarks ------------------------------------------------------------------------------

CLEBookmarkState CLEGridView::GetBookmarkState() const
{
    // Absent objects are stored as id 0, which ApplyBookMark takes as nothing to restore.
    CLEBookmarkState state;
    state.rootLevel = m_pRootCell ? m_pRootCell->GetHierarchyLevel() : m_RootLevel;
    state.level = m_nLevel;
    state.gridSetId = m_pEditorGridSet ? m_pEditorGridSet->GetId() : 0;
    // The set is recorded only while highlights are on; a loaded set that is switched off is not
    // part of the bookmark.
    state.highlightSetId = m_bShowHighlights && m_pHighlightSet ? m_pHighlightSet->GetId() : 0;
    state.filterId = m_pEditorFilter ? m_pEditorFilter->GetId() : 0;
    state.gridLines = m_bGridLines ? 1 : 0;
    state.totals = m_bShowTotals ? 1 : 0;
    state.subTotals = m_bSubTotals ? 1 : 0;
    state.summaryOnly = m_bSummaryOnly ? 1 : 0;
    state.recordsInRows = m_bRecordsInRows ? 1 : 0;
    return state;
}

BOOL CLEGridView::PlaneNeedsSort(const CPlane* pPlane, int typeBefore, BOOL sortChanged) const
{
    // A missing or empty plane has nothing to sort, and the test also ensures that there is a head
    // position to read below.
    if (!pPlane || pPlane->GetCount() == 0)
        return FALSE;
    const CCubeCell* pFirst = pPlane->GetCell(pPlane->GetHeadPosition());
    const int type = pFirst ? pFirst->GetPlaneType() : 0;
    // Sorting is skipped only when the plane is of type 2, was of type 2 before and keeps its sort
    // columns. Type 2 after type 1 is sorted, and so is any other type.
    return type != 2 || type != typeBefore || sortChanged;
}

// The order matters: the level first, because grid set and filter are looked up for m_nLevel; then
// the grid set, whose layout the filter is adjusted to; the display flags last, just before the
// one reload that uses them all.
void CLEGridView::ApplyBookMark(const CLEBookmarkState& mark)
{
    // A bookmark made at the root level, or without a level, leaves the current level alone.
    if (mark.level != mark.rootLevel && mark.level > 0) {
        OnDrillLevelChange(static_cast<HL_TYPE>(mark.level));
        // The level was changed from code, so the combo box is brought in line by the level kept
        // in each item's data.
        if (m_pLevelCombo)
            for (int i = 0; i < m_pLevelCombo->GetCount(); ++i)
                if (static_cast<long>(m_pLevelCombo->GetItemData(i)) == mark.level)
                    m_pLevelCombo->SetCurSel(i);
    }
    // An open edit belongs to the present plane and layout, so it is finished before either is
    // replaced.
    CommitPendingEdit();
    CGridShell* pShell = CGridShell::FromApp();
    CCfgMgr* pCfgMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    const CCubeCell* pFirst = m_pPlane && m_pPlane->GetCount() > 0 ? m_pPlane->GetCell(m_pPlane->GetHeadPosition()) : nullptr;
    // Read after the level change but before grid set and filter, so that it describes the plane
    // those two start from. An empty plane counts as type 0.
    const int typeBefore = pFirst ? pFirst->GetPlaneType() : 0;
    if (pCfgMgr && mark.gridSetId > 0)
        ApplyBookmarkGridSet(*pCfgMgr, mark.gridSetId, typeBefore);
    if (pCfgMgr && mark.filterId > 0)
        ApplyBookmarkFilter(*pCfgMgr, mark.filterId, TopDrillPlane(), typeBefore);
    if (mark.highlightSetId > 0) {
        m_bShowHighlights = TRUE;
        if (!m_pHighlightSet)
            LoadHighlightSets();
        CHighlightSet* pSet = pCfgMgr ? pCfgMgr->GetHighlightSet(mark.highlightSetId) : nullptr;
        if (pSet) {
            // The view owns its highlight set, so the old one is deleted before the pointer is
            // replaced. When the bookmarked set cannot be found, the ordinary load runs instead.
            delete m_pHighlightSet;
            m_pHighlightSet = pSet;
        } else {
            LoadHighlightSets();
        }
        m_bShowHighlights = TRUE;
        ShowHighlightsForLevel();
        int showLegend = 0;
        if (m_pHighlightSet)
            m_pHighlightSet->GetShowLegend(showLegend);
        if (showLegend)
            ReopenLegendBox(TRUE, m_pHighlightSet, m_nLevel);
    }
    CommitPendingEdit();
    m_bGridLines = mark.gridLines ? TRUE : FALSE;
    // The grid parameters may not exist yet; the flag m_bGridLines is kept either way.
    if (CGXProperties* pProperties = GetParam() ? GetParam()->GetProperties() : nullptr) {
        pProperties->SetDisplayHorzLines(m_bGridLines);
        pProperties->SetDisplayVertLines(m_bGridLines);
    }
    m_bShowTotals = mark.totals ? TRUE : FALSE;
    m_bSubTotals = mark.subTotals ? 1 : 0;
    m_bSummaryOnly = mark.summaryOnly ? 1 : 0;
    // The orientation must be set before LoadData, as it decides whether records become rows or
    // columns.
    m_bRecordsInRows = mark.recordsInRows ? TRUE : FALSE;
    {
        CWaitCursor wait;
        // Painting is held back while the grid is refilled, then the former lock state returns and
        // one redraw shows the result.
        const BOOL wasLocked = LockUpdate(TRUE);
        LoadData();
        if (m_bSummaryOnly)
            OnViewSummary(TRUE);
        LockUpdate(wasLocked);
    }
    Redraw();
    SetPlaneTypeMsg();
}

void CLEGridView::ApplyBookmarkGridSet(CCfgMgr& cfgMgr, long id, int typeBefore)
{
    CGridSet* pSet = cfgMgr.GetGridSet(id);
    if (!pSet)
        return;
    CGridCfg* pCfg = nullptr;
    // A set with no layout for the current level cannot be used, so it is given up and the present
    // layout stays.
    if (!pSet->GetGridCfg(m_nLevel, pCfg) || !pCfg) {
        pSet->Discard();
        return;
    }
    // The comparison has to come before AdoptGridSet, which replaces the layout it compares with.
    const BOOL sortChanged = !m_pGridCfg || !SameSortColumns(*pCfg, *m_pGridCfg);
    if (!AdoptGridSet(pSet, pCfg))
        return;
    // After sorting, the top drill step is synchronised as well, since it refers to the plane that
    // the view shows.
    if (PlaneNeedsSort(m_pPlane, typeBefore, sortChanged)) {
        SortPlane();
        SyncTopDrillPlane();
    }
}

void CLEGridView::ApplyBookmarkFilter(CCfgMgr& cfgMgr, long id, CDrillPlane* pTop, int typeBefore)
{
    std::unique_ptr<CSavedFilter> pFilter(cfgMgr.GetSavedFilter(m_pDocument, id));
    if (!pFilter || !m_pDocument)
        return;
    // The plain pointer is taken before the move empties pFilter. From then on m_mapEditorFilters
    // owns the filter, and both view pointers refer to it without owning it.
    CSavedFilter* pAdopted = pFilter.get();
    // Assigning here destroys the filter kept for this level before, so m_pEditorFilter and
    // m_pSavedFilter are redirected straight away.
    m_mapEditorFilters[m_nLevel] = std::move(pFilter);
    m_pEditorFilter = pAdopted;
    m_pSavedFilter = pAdopted;
    CFilterExp& filter = pAdopted->GetFilter();
    AdjustFilterForFinc(filter, m_pGridCfg, m_nLevel);
    CPlaneCfg cfg(m_viewCfg);
    cfg.AddField(CFieldIdConv::AppField2MapField(1, m_nLevel, ENTITY_LOCATION));
    // At the root level, or without a drill step, the whole plane is fetched again by filter;
    // deeper down it is built from the step's selection.
    if (m_nLevel == m_RootLevel || !pTop) {
        // A saved filter may name no location. The root cell is then added so that the plane stays
        // within this view's root.
        if (m_pRootCell && filter.GetNumLocationExpressions() == 0)
            filter.AddLocationExpression(m_pRootCell);
        // The new plane is fetched before the old one is released, so a failed fetch leaves the
        // view with its present plane.
        const CPlane* pPlane = m_pDocument->GetPlane(&cfg, &filter, m_RootLevel, 0, 1);
        if (!pPlane)
            return;
        // The step and the view share one plane, so it is released through the step if there is
        // one and only otherwise directly, which avoids releasing it twice.
        if (pTop)
            ReleaseChildPlane(*pTop);
        else if (m_pPlane)
            m_pDocument->ReleasePlane(m_pPlane);
        m_pPlane = pPlane;
        if (pTop)
            pTop->m_pPlane = pPlane;
    } else {
        ReleaseChildPlane(*pTop);
        pTop->m_pPlane = m_pDocument->GetChildPlane(&pTop->m_PlaneSel, &cfg, &filter, m_nLevel, 1, this);
        // The view follows the step's plane, even when that is null; PlaneNeedsSort accepts null.
        m_pPlane = pTop->m_pPlane;
    }
    // A filter does not touch the sort columns, so only the plane's type can call for sorting.
    if (PlaneNeedsSort(m_pPlane, typeBefore, FALSE)) {
        SortPlane();
        SyncTopDrillPlane();
    }
}

// Compares field and direction position by position, so the same keys in another order count as
// different: A then B is not B then A.
BOOL CLEGridView::SameSortColumns(const CGridCfg& a, const CGridCfg& b)
{
    const CObArray& left = a.GetSortDefs();
    const CObArray& right = b.GetSortDefs();
    if (left.GetSize() != right.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < left.GetSize(); ++i) {
        const auto* pLeft = static_cast<const CSortDef*>(left.GetAt(i));
        const auto* pRight = static_cast<const CSortDef*>(right.GetAt(i));
        if (pLeft->m_wFieldId != pRight->m_wFieldId || pLeft->GetSortType() != pRight->GetSortType())
            return FALSE;
    }
    return TRUE;
}

// --- Mouse ----------------------------------------------------------------------------------

BOOL CLEGridView::IsRecordHeader(ROWCOL row, ROWCOL col) const
{
    // The corner cell (0, 0) is never a record header in either orientation, because the record
    // number must be above 0.
    return m_bRecordsInRows ? (col == 0 && row > 0) : (row == 0 && col > 0);
}

BOOL CLEGridView::DoLButtonDown(UINT flags, CPoint point)
{
    // With Shift or Ctrl held the click is meant to extend the selection, so no drag is tried and
    // the base handles it.
    if (!(flags & (MK_SHIFT | MK_CONTROL)) && (GetRowCount() > 0 || GetColCount() > 0) && IsOleDataSource()) {
        ROWCOL row = 0, col = 0;
        if (HitTest(point, &row, &col) != GX_NOHIT && IsRecordHeader(row, col)) {
            // A header inside a covered range stands for the whole range, so the drag starts from
            // its top left cell.
            CGXRange covered;
            if (GetCoveredCellsRowCol(row, col, covered)) {
                row = covered.top;
                col = covered.left;
            }
            // Once a drag has run the click is used up; if none started, the base still gets it as
            // an ordinary click.
            if (DndStartDragDrop(row, col))
                return TRUE;
        }
    }
    return CTsyViewGrid::DoLButtonDown(flags, point);
}

// Record headers are dragged through DoLButtonDown as OLE data, so the base's own dragging of a
// selection is refused there.
BOOL CLEGridView::OnSelDragStart(ROWCOL nRow, ROWCOL nCol)
{
    if (IsRecordHeader(nRow, nCol))
        return FALSE;
    return CTsyViewGrid::OnSelDragStart(nRow, nCol);
}

// TRUE may come with an empty list. On FALSE the list can be partly filled, so callers must not
// use it.
BOOL CLEGridView::CollectDragKeys(std::vector<CubeCellKey>& keys)
{
    keys.clear();
    const CGXRangeList* pSelection = GetParam() ? GetParam()->GetRangeList() : nullptr;
    if (!pSelection)
        return FALSE;
    // Each whole record at the head: the last selected comes first.
    std::vector<CubeCellKey> reversed;
    for (POSITION pos = pSelection->GetHeadPosition(); pos;) {
        const CGXRange* pRange = pSelection->GetNext(pos);
        // Only ranges that cover whole records count; selected blocks of cells and ranges of
        // fields are passed over.
        if (!pRange || !(m_bRecordsInRows ? pRange->IsRows() : pRange->IsCols()))
            continue;
        const ROWCOL first = m_bRecordsInRows ? pRange->top : pRange->left;
        const ROWCOL last = m_bRecordsInRows ? pRange->bottom : pRange->right;
        // A range that starts at the header line begins at record 1 instead.
        for (ROWCOL record = std::max<ROWCOL>(first, 1); record <= last; ++record) {
            // One summary record in the selection refuses the entire drag, not just that record.
            if (IsSummaryRow(static_cast<int>(record)))
                return FALSE;
            const CCubeCell* pCell = GetRecordCell(static_cast<int>(record));
            if (!pCell)
                continue;
            // Putting each key in front reverses the order: records 2, 3 and 5 travel as 5, 3, 2.
            keys.insert(keys.begin(), CubeCellKeyOf(*pCell));
        }
    }
    return TRUE;
}

BOOL CLEGridView::OnDndCacheGlobalData(COleDataSource* pSrcItem, const CGXRangeList& selList, ROWCOL& nDndRowExt,
                                       ROWCOL& nDndColExt)
{
    if (CWinApp* pApp = AfxGetApp())
        ::SetCursor(pApp->LoadCursor(kSyncDragCursor));
    std::vector<CubeCellKey> keys;
    // Refused before anything is put into the data source, so a failed start leaves pSrcItem as it
    // came.
    if (!CollectDragKeys(keys))
        return FALSE;
    // The keys and this process's id travel, never an address; the cells stay the document's.
    CacheCubeCellKeys(pSrcItem, keys);
    m_pDragDataSource = pSrcItem;
    ::ReleaseCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return CTsyViewGrid::OnDndCacheGlobalData(pSrcItem, selList, nDndRowExt, nDndColExt);
}

BOOL CLEGridView::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    // Calls the core grid class directly, so the double click handling of CTsyViewGrid is not run.
    CGXGridCore::OnLButtonDblClkRowCol(nRow, nCol, nFlags, pt);
    const ROWCOL record = m_bRecordsInRows ? nRow : nCol;
    const ROWCOL field = m_bRecordsInRows ? nCol : nRow;
    if (m_bShowTotals && record > 0 && static_cast<long>(record) == static_cast<long>(m_nTotalRows))
        return TRUE;
    if (m_nLevel == HL_SUBFIXTURE && record > 0 && m_pPlane && static_cast<int>(record) - 1 < m_pPlane->GetCount()) {
        long assemblyId = 0, assemblyNumber = 0;
        GetFixtureAssemblyAttributes(PlaneCellAt(static_cast<int>(record) - 1), assemblyId, assemblyNumber);
        if (assemblyId > 0 && assemblyNumber == 0)
            return TRUE;
    }
    // The header line describes the fields, so a double click there opens the definition of the
    // field rather than a record.
    if (record == 0 && field > 0) {
        EditFieldDef(nRow, nCol);
        return TRUE;
    }
    if (field == 0 && record > 0) {
        if (IsSummaryRow(static_cast<int>(record)))
            return TRUE;
        // The old selection is dropped first, because OnDrillDown takes no argument and must find
        // exactly this record selected.
        SetSelection(nullptr);
        SelectRange(m_bRecordsInRows ? CGXRange().SetRows(record) : CGXRange().SetCols(record), TRUE);
        OnDrillDown();
        return TRUE;
    }
    if (record == 0 || field == 0 || !m_pGridCfg || static_cast<int>(field) >= m_pGridCfg->GetFieldCount())
        return TRUE;
    const WORD fieldId = m_pGridCfg->GetFieldDef(static_cast<int>(field))->GetFieldId();
    // Past this point only the colour field reacts, and only when neither the module nor this grid
    // is read only.
    if (CFieldIdConv::MapField2AppField(fieldId) != kSyncColourField || IsEditorReadOnly(kSyncModule) || m_bReadOnlyGrid)
        return TRUE;
    EditColourCells(nRow, nCol, fieldId);
    return TRUE;
}

std::vector<std::pair<ROWCOL, ROWCOL>> CLEGridView::CellsToActOn(ROWCOL row, ROWCOL col)
{
    std::vector<std::pair<ROWCOL, ROWCOL>> cells;
    const CGXRangeList* pSelection = GetParam() ? GetParam()->GetRangeList() : nullptr;
    // A click inside the selection acts on all of it; a click outside acts on the clicked cell
    // alone.
    if (pSelection && pSelection->IsCellInList(row, col)) {
        for (POSITION pos = pSelection->GetHeadPosition(); pos;) {
            CGXRange range = *pSelection->GetNext(pos);
            // Whole row and column ranges carry no real bounds until expanded. With column 3
            // selected in a grid of 10 rows, this gives the cells (1, 3) to (10, 3).
            range.ExpandRange(1, 1, GetRowCount(), GetColCount());
            for (ROWCOL r = std::max<ROWCOL>(range.top, 1); r <= range.bottom; ++r)
                for (ROWCOL c = std::max<ROWCOL>(range.left, 1); c <= range.right; ++c)
                    cells.emplace_back(r, c);
        }
    }
    // The result is never empty, so a caller always has at least the clicked cell.
    if (cells.empty())
        cells.emplace_back(row, col);
    return cells;
}

void CLEGridView::EditColourCells(ROWCOL row, ROWCOL col, WORD fieldId)
{
    // A colour is kept in its cell as the decimal text of the COLORREF: 255 is pure red, and an
    // empty cell gives 0, which is black.
    const COLORREF current = static_cast<COLORREF>(std::atol(GetValueRowCol(row, col)));
    CColorDialog dialog(current, 0, this);
    BOOL stopped = FALSE;
    if (dialog.DoModal() == IDOK)
        stopped = !WriteColour(row, col, fieldId, dialog.GetColor());
    if (stopped || !GetParam())
        return;
    // Selecting stays off until the next end of editing.
    m_nSelectionBeforeColour = GetParam()->GetSelectionFlags();
    m_bSelectionOff = TRUE;
    GetParam()->EnableSelection(0);
}

void CLEGridView::RestoreSelection()
{
    // The flag makes repeated calls harmless: selection is restored once, and only if the colour
    // edit had turned it off.
    if (!m_bSelectionOff || !GetParam())
        return;
    GetParam()->EnableSelection(m_nSelectionBeforeColour);
    m_bSelectionOff = FALSE;
}

// FALSE means only that a summary record was met; cells handled before it keep their new colour. A
// refused question, an unknown field and single failed cells all end in TRUE.
BOOL CLEGridView::WriteColour(ROWCOL row, ROWCOL col, WORD fieldId, COLORREF colour)
{
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(fieldId) : nullptr;
    if (!pField || !m_pDocument)
        return TRUE;
    // A master field is shared by all locations, so consent is asked once, before the first cell
    // is changed.
    if (pField->GetEntity() == ENTITY_MASTER) {
        CString question = GridString(4007, "Changing master field %1 will change %2 for all locations.\n Do you want "
                                            "to continue?");
        question.Replace("%1", pField->GetName());
        question.Replace("%2", pField->GetName());
        if (AskGridMessage(GRID_MSG_TEXT, static_cast<LPCTSTR>(question)) != IDYES)
            return TRUE;
    }
    CString number;
    number.Format("%ld", static_cast<long>(colour));
    for (const auto& [r, c] : CellsToActOn(row, col)) {
        const int record = static_cast<int>(m_bRecordsInRows ? r : c);
        if (IsSummaryRow(record))
            return FALSE;
        CCubeCell* pCell = GetRecordCell(record);
        if (!pCell)
            continue;
        const CCubeCell* pTarget = pCell;
        const auto* pParent = static_cast<const CCubeCell*>(pCell->GetParent());
        // A field that belongs to the parent's level is changed on the parent, not on the record
        // through which it is shown.
        if (pParent && pParent->GetHierarchyLevel() == pField->GetLevel())
            pTarget = pParent;
        CDV value(static_cast<DV_TYPE>(pField->GetDataType()));
        if (!value.SetText(number)) {
            ::MessageBeep(MB_OK);
            continue;
        }
        // Each cell gets its own request and command, so one refusal beeps and moves on without
        // undoing the others.
        CRequest request(m_pDocument);
        request.SetRootContainer(m_pRootCell);
        const int item = request.AppendChangeItem(pTarget);
        request.SetNewValue(item, fieldId, &value);
        auto* pCommand = new CUserCommand(GridString(55221, "Edit"), m_pDocument);
        const int applied = m_pDocument->RequestApply(request, new CUnitCommandItem("ChangeGridCell", pCommand));
        // A failed command is deleted here only if the history has not taken it; otherwise the
        // history still refers to it.
        if (!applied && !pCommand->IsInHistory())
            delete pCommand;
        if (!applied) {
            ::MessageBeep(MB_OK);
            continue;
        }
        // The grid is updated only after the model accepted the change, so a refused value never
        // shows. The lock is lifted for this one write.
        const BOOL wasLocked = LockReadOnly(FALSE);
        SetValueRange(CGXRange(r, c), number);
        LockReadOnly(wasLocked);
        RedrawRowCol(CGXRange(r, c));
    }
    return TRUE;
}

BOOL CLEGridView::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    const BOOL result = CTsyViewGrid::OnRButtonClickedRowCol(nRow, nCol, nFlags, pt);
    if (!IsRecordHeader(nRow, nCol))
        return result;
    const ROWCOL record = m_bRecordsInRows ? nRow : nCol;
    // A right click on a header that is not the only selected record selects it, so that the menu
    // acts on the record under the mouse.
    if (SelectedSingleRecord() != static_cast<int>(record))
        SelectRange(m_bRecordsInRows ? CGXRange().SetRows(record) : CGXRange().SetCols(record), TRUE);
    // The selection is asked again, as the SelectRange above may not have left exactly this record
    // selected.
    if (m_nLevel != HL_PRODUCT || SelectedSingleRecord() != static_cast<int>(record) || IsSummaryRow(static_cast<int>(record)))
        return result;
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CTSAccess* pAccess = pShell ? pShell->GetAccess() : nullptr;
    CMenu menu;
    if (!pAccess || !menu.LoadMenu(kSyncRecordMenu))
        return result;
    CMenu* pPopup = menu.GetSubMenu(1);
    if (!pPopup)
        return result;
    // The loaded popup serves only as a frame. Deleting position 0 repeatedly empties it, since
    // the remaining items move up.
    while (pPopup->GetMenuItemCount() > 0)
        pPopup->DeleteMenu(0, MF_BYPOSITION);
    pAccess->BuildMenu(pPopup, kSyncModule, HL_PRODUCT, 12, 0xFFFF);
    // If access control offers no commands, no empty menu is shown.
    if (pPopup->GetMenuItemCount() == 0)
        return result;
    CPoint screen = pt;
    // The click comes in client coordinates, but TrackPopupMenu expects screen coordinates.
    ClientToScreen(&screen);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    return result;
}

void CLEGridView::DrawInvertCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, CRect rectItem)
{
    // Headers of a read-only grid are not inverted, so a selection shows only in the cells
    // themselves.
    if (m_bReadOnlyGrid && (nRow == 0 || nCol == 0))
        return;
    CTsyViewGrid::DrawInvertCell(pDC, nRow, nCol, rectItem);
}

void CLEGridView::OnCategory()
{
    const int record = SelectedSingleRecord();
    // The header line and a missing or multiple selection give no cell, and the dialog is not
    // opened.
    CCubeCell* pCell = record > 0 ? GetRecordCell(record) : nullptr;
    if (!pCell)
        return;
    CWaitCursor wait;
    CatDlg dialog(pCell->GetLongValue(3, 0, HL_PRODUCT), this);
    dialog.DoModal();
}
