// The layout editor's commands on what it shows: sort (quick sort by the selected fields or
// the Sort dialog), filter, Field Selection, the Format Spreadsheet dialog, swap, frozen
// fields, units and highlighting.
#include "LEGridView.h"

#include "GridServices.h"
#include "GridShell.h"
#include "GrideditModule.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DrillPlane.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "HighlightRanking.h"
#include "Plane.h"
#include "SortDef.h"

#include "CfgMgr.h"
#include "CfgSet.h"
#include "GridCfg.h"
#include "HighlightSet.h"
#include "SavedFilter.h"

#include "Highlight.h"

#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXRangeList.h"

#include "afxwin.h"
#include "window/CmdUI.h"

#include <memory>
#include <vector>

namespace {

// Used both to load the default highlight set and to edit it, so the two calls must stay on the
// same type.
const CFGMGR_TYPES kLeHighlightType = 14;

}  // namespace

// --- Sort ---------------------------------------------------------------------------------

std::vector<int> CLEGridView::SelectedWholeFields()
{
    // Fields are columns when records run in rows, and rows otherwise. The numbers returned are
    // grid line numbers in the order of the selection list, and no parameter object or no range
    // list gives an empty result.
    std::vector<int> fields;
    const CGXRangeList* pSelection = GetParam() ? GetParam()->GetRangeList() : nullptr;
    if (!pSelection)
        return fields;
    for (POSITION pos = pSelection->GetHeadPosition(); pos;) {
        const CGXRange* pRange = pSelection->GetNext(pos);
        // One range that is not made of whole field lines discards everything gathered so far, so
        // a mixed selection makes OnSort open the dialog instead of sorting by part of it.
        if (!pRange || !(m_bRecordsInRows ? pRange->IsCols() : pRange->IsRows()))
            return {};
        const ROWCOL first = m_bRecordsInRows ? pRange->left : pRange->top;
        const ROWCOL last = m_bRecordsInRows ? pRange->right : pRange->bottom;
        // A range over columns 2 to 4 adds 2, 3 and 4. Overlapping ranges add the same number
        // twice, as nothing here removes duplicates.
        for (ROWCOL line = first; line <= last; ++line)
            fields.push_back(static_cast<int>(line));
    }
    return fields;
}

void CLEGridView::OnSort()
{
    CWaitCursor wait;
    if (!m_pGridCfg)
        return;
    const std::vector<int> fields = SelectedWholeFields();
    // Without whole fields the choice is left to OnSortRoutine, and any result other than 1 leaves
    // the grid as it was.
    if (fields.empty()) {
        if (OnSortRoutine(0) != 1)
            return;
        CommitPendingEdit();
        ApplySortAndReload();
        return;
    }
    // Quick sort: one key per selected shown field; the same keys again flip each direction
    // that was 0 to 1 and back.
    std::vector<std::pair<WORD, int>> keys;
    for (int field : fields) {
        if (field <= 0 || field >= m_pGridCfg->GetFieldCount())
            continue;
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(field);
        if (pDef->GetFieldId() == 0 || !pDef->GetFieldShow())
            continue;
        keys.emplace_back(pDef->GetFieldId(), 0);
    }
    CObArray& sorts = m_pGridCfg->GetSortDefs();
    // The keys match only with equal count, ids and order: stored fields 5, 7 against selected 5,
    // 7 flip, while 7, 5 starts a new sort with both directions 0. Two empty lists do not count as
    // a match.
    bool same = static_cast<INT_PTR>(keys.size()) == sorts.GetSize() && !keys.empty();
    for (size_t i = 0; same && i < keys.size(); ++i)
        same = static_cast<const CSortDef*>(sorts.GetAt(static_cast<INT_PTR>(i)))->m_wFieldId == keys[i].first;
    // The old directions have to be read here, before the definitions are deleted below. Stored
    // directions 0 and 1 become 1 and 0.
    if (same)
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i].second = static_cast<const CSortDef*>(sorts.GetAt(static_cast<INT_PTR>(i)))->m_nDescending ? 0 : 1;
    // CObArray holds plain pointers and RemoveAll does not delete what they point to, so each
    // definition is deleted first.
    for (INT_PTR i = 0; i < sorts.GetSize(); ++i)
        delete sorts.GetAt(i);
    sorts.RemoveAll();
    for (const auto& [fieldId, direction] : keys)
        sorts.Add(new CSortDef(fieldId, direction));
    // If no selected line gave a usable key, the definitions stay empty and the rows keep their
    // present order until something else sorts them.
    if (!keys.empty()) {
        SortPlane();
        SyncTopDrillPlane();
        LoadData();
    }
    // The selection is rebuilt from all the field lines found at the start, including those
    // skipped as keys, so that running the command again finds the same fields and can flip them.
    SetSelection(nullptr);
    for (int field : fields)
        SelectRange(m_bRecordsInRows ? CGXRange().SetCols(static_cast<ROWCOL>(field))
                                     : CGXRange().SetRows(static_cast<ROWCOL>(field)),
                    TRUE);
    Redraw();
}

void CLEGridView::ApplySortAndReload()
{
    // The drill entry is synced after sorting so that it takes the plane pointer the view holds
    // once SortPlane is done, and the grid is filled last from that state.
    SortPlane();
    SyncTopDrillPlane();
    LoadData();
    Redraw();
}

void CLEGridView::SyncTopDrillPlane()
{
    // The last entry of the array stands for the plane on show and must point to the same plane as
    // m_pPlane. An empty array needs no update.
    if (m_DrillPlaneArray.GetSize() > 0)
        m_DrillPlaneArray[m_DrillPlaneArray.GetSize() - 1]->m_pPlane = m_pPlane;
}

// --- Headers and footers -------------------------------------------------------------------

void CLEGridView::OnHeaderFooterSubMenuCfgMgr()
{
    if (CGridShell* pShell = CGridShell::FromApp())
        pShell->OnHeaderFooterSubMenuCfgMgr();
}

void CLEGridView::OnUpdateToolsCfgMgr(CCmdUI* pCmdUI)
{
    CGridShell* pShell = CGridShell::FromApp();
    if (!pShell) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pShell->OnUpdateToolsCfgMgr(pCmdUI);
}

// --- Filter -------------------------------------------------------------------------------

void CLEGridView::OnFilter()
{
    GetFilterForLevel(m_nLevel);
    CGridServices* pServices = CGridServices::Get();
    if (!pServices || !m_pEditorFilter)
        return;
    // The dialog edits a heap copy, so cancelling only deletes the copy and the filter in use is
    // unchanged. On IDOK ownership passes to ReplaceFilterForLevel.
    auto* pCopy = new CSavedFilter(*m_pEditorFilter);
    CSavedFilter* pChosen = pCopy;
    if (pServices->RunFilterDialog(pChosen, m_nLevel, this) != IDOK) {
        delete pChosen;
        return;
    }
    // Kept only to compare addresses further down; it must not be read through, because the child
    // plane is released before that point.
    const CPlane* pOld = m_pPlane;
    CDrillPlane* pTop = m_DrillPlaneArray.GetSize() > 0 ? m_DrillPlaneArray[m_DrillPlaneArray.GetSize() - 1] : nullptr;
    if (pTop)
        ReleaseChildPlane(*pTop);
    ReplaceFilterForLevel(m_nLevel, pChosen);
    // The filter has to be fetched again after the replacement, since the object in use before it
    // is no longer the one for this level.
    CFilterExp& filter = GetFilterForLevel(m_nLevel);
    AdjustFilterForFinc(filter, m_pGridCfg, m_nLevel);
    const CPlane* pPlane = nullptr;
    if (m_nLevel == m_RootLevel || !pTop) {
        // A filter with no location at all is bounded by the root cell, so the request below does
        // not go out without a location. Filters that already name one are left alone.
        if (filter.GetNumLocationExpressions() == 0 && m_pRootCell)
            filter.AddLocationExpression(m_pRootCell);
        // The location field is added to a local configuration, so m_viewCfg does not gain another
        // field on every filter run.
        CPlaneCfg cfg(m_viewCfg);
        cfg.AddField(CFieldIdConv::AppField2MapField(1, m_nLevel, ENTITY_LOCATION));
        pPlane = m_pDocument ? m_pDocument->GetPlane(&cfg, &filter, m_nLevel, 0, 1) : nullptr;
    } else {
        pPlane = FetchChildPlane(*pTop, m_nLevel);
    }
    // Both pointers are set even when the fetch gave null, so neither goes on pointing to the
    // earlier plane.
    if (pTop)
        pTop->m_pPlane = pPlane;
    m_pPlane = pPlane;
    // Sorting is skipped for a null or empty plane, and also when the same plane came back; the
    // grid is reloaded in every case.
    if (m_pPlane && m_pPlane != pOld && m_pPlane->GetCount() > 0) {
        SortPlane();
        SyncTopDrillPlane();
    }
    SetPlaneTypeMsg();
    LoadData();
    Redraw();
}

void CLEGridView::ReplaceFilterForLevel(HL_TYPE level, CSavedFilter* pFilter)
{
    // Takes ownership of pFilter. The iterator is not used after DeleteFilterForLevel, and the
    // lookup by key below creates the entry if there is none.
    auto it = m_mapEditorFilters.find(level);
    if (it != m_mapEditorFilters.end()) {
        CSavedFilter* pOld = it->second.get();
        DeleteFilterForLevel(pOld);
    }
    m_mapEditorFilters[level].reset(pFilter);
    // These two are plain pointers to the object the map entry owns, so all three have to change
    // together.
    m_pEditorFilter = pFilter;
    m_pSavedFilter = pFilter;
}

bool CLEGridView::SimpleFilterDlg(HL_TYPE level)
{
    // Only swaps the filter: no plane is fetched and nothing is redrawn. True tells the caller
    // that the filter was replaced, false that it stayed as it was.
    GetFilterForLevel(level);
    CGridServices* pServices = CGridServices::Get();
    if (!pServices || !m_pEditorFilter)
        return false;
    CSavedFilter* pChosen = new CSavedFilter(*m_pEditorFilter);
    if (pServices->RunFilterDialog(pChosen, level, this) != IDOK) {
        delete pChosen;
        return false;
    }
    ReplaceFilterForLevel(level, pChosen);
    return true;
}

// --- Field Selection --------------------------------------------------------------------------

void CLEGridView::OnDisplayColumns()
{
    CGridServices* pServices = CGridServices::Get();
    if (!pServices || !m_pEditorGridSet)
        return;
    // The name must be copied now, because AdoptGridSet replaces the set it is read from.
    const CString oldName = m_pEditorGridSet->GetName();
    CGridSet* pCopy = new CGridSet(*m_pEditorGridSet);
    if (pServices->RunFieldSelection(pCopy, m_nLevel, this) != IDOK) {
        if (pCopy)
            pCopy->Discard();
        return;
    }
    CommitPendingEdit();
    CGridCfg* pCfg = nullptr;
    if (!pCopy || !pCopy->GetGridCfg(m_nLevel, pCfg) || !pCfg) {
        if (pCopy)
            pCopy->Discard();
        ShowGridMessage(0xCEEE0001, static_cast<LPCTSTR>(GridString(4004, "Error retrieving data for selected fields. ")));
        return;
    }
    // On failure AdoptGridSet has already shown the message and discarded pCopy, so nothing may be
    // cleaned up again here.
    if (!AdoptGridSet(pCopy, pCfg))
        return;
    // Success guarantees a non-null m_pPlane. The plane is sorted here only if the set's name
    // changed; otherwise it is just reloaded.
    if (m_pPlane->GetCount() > 0 && m_pEditorGridSet->GetName() != oldName) {
        SortPlane();
        SyncTopDrillPlane();
    }
    LoadData();
    Redraw();
    SetPlaneTypeMsg();
}

BOOL CLEGridView::AdoptGridSet(CGridSet* pSet, CGridCfg* pCfg)
{
    // The new configuration goes in first because the field list and the filter adjustment below
    // work from m_pGridCfg. The old pointer is kept to go back to if no plane arrives.
    CGridCfg* pOldCfg = m_pGridCfg;
    SetCurrentCfg(pCfg);
    DoFreezingFromConfig();
    BuildViewFieldList();
    CDrillPlane* pTop = m_DrillPlaneArray.GetSize() > 0 ? m_DrillPlaneArray[m_DrillPlaneArray.GetSize() - 1] : nullptr;
    CFilterExp& filter = GetFilterForLevel(m_nLevel);
    AdjustFilterForFinc(filter, m_pGridCfg, m_nLevel);
    const CPlane* pPlane = nullptr;
    if (m_nLevel == m_RootLevel || !pTop) {
        CPlaneCfg cfg(m_viewCfg);
        cfg.AddField(CFieldIdConv::AppField2MapField(1, m_nLevel, ENTITY_LOCATION));
        pPlane = m_pDocument ? m_pDocument->GetPlane(&cfg, &filter, m_nLevel, 0, 1) : nullptr;
    } else {
        pPlane = FetchChildPlane(*pTop, m_nLevel);
    }
    // On this path the view's plane and grid set pointers have not been touched yet. pSet is
    // discarded here, so the caller must not use it after a FALSE result.
    if (!pPlane) {
        ShowGridMessage(0xCEEE0001, static_cast<LPCTSTR>(GridString(4004, "Error retrieving data for selected fields. ")));
        SetCurrentCfg(pOldCfg);
        BuildViewFieldList();
        pSet->Discard();
        return FALSE;
    }
    if (m_pEditorGridSet)
        m_pEditorGridSet->SetCopyAsOriginal(pSet);
    m_pEditorGridSet = pSet;
    m_pGridSet = pSet;
    if (pTop) {
        ReleaseChildPlane(*pTop);
        pTop->m_pPlane = pPlane;
    }
    m_pPlane = pPlane;
    return TRUE;
}

// Changes the pointer and nothing else; whoever calls it must rebuild the field list, as
// AdoptGridSet does after both of its calls.
void CLEGridView::SetCurrentCfg(CGridCfg* pCfg) { m_pGridCfg = pCfg; }

// --- Format, swap, units ----------------------------------------------------------------------

void CLEGridView::OnFormatGrid()
{
    CGridServices* pServices = CGridServices::Get();
    if (!pServices)
        return;
    CGridFormatChoice choice;
    choice.bAcrossColumns = m_bRecordsInRows ? 1 : 0;
    choice.bGridLines = m_bGridLines ? 1 : 0;
    choice.bShowTotals = m_bShowTotals ? 1 : 0;
    choice.bShowSubTotals = m_bSubTotals;
    choice.bSummary = m_bSummaryOnly;
    choice.bAutosizeHeaders = m_bAutoSizeHeaders ? 1 : 0;
    // ApplyFormat compares this snapshot with the edited choice to decide how much has to be
    // refreshed.
    const CGridFormatChoice before = choice;
    if (pServices->RunFormatDialog(choice, this) != IDOK)
        return;
    CommitPendingEdit();
    ApplyFormat(before, choice);
}

void CLEGridView::ApplyFormat(const CGridFormatChoice& before, const CGridFormatChoice& choice)
{
    m_bRecordsInRows = choice.bAcrossColumns ? TRUE : FALSE;
    m_bGridLines = choice.bGridLines ? TRUE : FALSE;
    if (CGXProperties* pProperties = GetParam() ? GetParam()->GetProperties() : nullptr)
    {
        pProperties->SetDisplayVertLines(m_bGridLines);
        pProperties->SetDisplayHorzLines(m_bGridLines);
    }
    m_bShowTotals = choice.bShowTotals ? TRUE : FALSE;
    m_bSubTotals = choice.bShowSubTotals;
    m_bSummaryOnly = choice.bSummary;
    m_bAutoSizeHeaders = choice.bAutosizeHeaders ? TRUE : FALSE;
    if (m_bSummaryOnly)
        OnViewSummary(TRUE);
    // The summary option is left out of this test. Turning on grid lines alone gives a reload,
    // changing only the summary goes to OnViewSummary, and an unchanged choice does neither.
    const bool reload = before.bAcrossColumns != choice.bAcrossColumns || before.bGridLines != choice.bGridLines ||
                        before.bShowTotals != choice.bShowTotals || before.bShowSubTotals != choice.bShowSubTotals ||
                        before.bAutosizeHeaders != choice.bAutosizeHeaders;
    if (reload) {
        CWaitCursor wait;
        // LockUpdate returns the earlier lock state, which is put back afterwards, so a caller
        // that had already locked the grid keeps its lock.
        const BOOL wasLocked = LockUpdate(TRUE);
        LoadData();
        LockUpdate(wasLocked);
        Redraw();
    } else if (before.bSummary != choice.bSummary) {
        OnViewSummary(FALSE);
    }
}

void CLEGridView::OnSwapGrid()
{
    const BOOL wasLocked = LockUpdate(TRUE);
    CWaitCursor wait;
    // The edit must be committed before the flag flips, because afterwards the same row and column
    // stand for a different record and field.
    CommitPendingEdit();
    m_bRecordsInRows = !m_bRecordsInRows;
    LoadData();
    LockUpdate(wasLocked);
    Redraw();
}

void CLEGridView::OnToggleGridFormat() { OnSwapGrid(); }

void CLEGridView::OnOptionsMetric() { ReloadInUnits(1); }

void CLEGridView::OnOptionsUs() { ReloadInUnits(0); }

void CLEGridView::ReloadInUnits(int metric)
{
    // The unit setting is static, not part of this view, and must be changed before LoadData so
    // that the reload runs under the new units.
    CAppOptions::SetMeasureToMetric(metric);
    const BOOL wasLocked = LockUpdate(TRUE);
    LoadData();
    LockUpdate(wasLocked);
    Redraw();
}

// --- Frozen fields ------------------------------------------------------------------------------

void CLEGridView::OnFreezeCols() { ToggleFreezeAtCurrentCell(); }

// --- Highlighting --------------------------------------------------------------------------------

void CLEGridView::LoadHighlightSets()
{
    // The view owns the set. The pointer is cleared right after the delete, so without a shell or
    // a configuration manager it stays null instead of pointing to freed memory.
    delete m_pHighlightSet;
    m_pHighlightSet = nullptr;
    if (CGridShell* pShell = CGridShell::FromApp())
        if (CCfgMgr* pCfgMgr = pShell->GetCfgMgr())
            m_pHighlightSet = pCfgMgr->GetDefaultHighlightSet(kLeHighlightType);
    m_bShowHighlights = FALSE;
}

void CLEGridView::SetHighlightMap(const FHighlight* pHighlight)
{
    // The previous map is freed on each call, and a null highlight leaves the view with no map.
    m_pHighlightMap.reset(pHighlight ? new FHighlightMap(*pHighlight) : nullptr);
}

COLORREF CLEGridView::GetHighlightTextColor(const CCubeCell* pCell)
{
    // Zero is the answer whenever no highlight applies; read as a COLORREF it is black.
    if (!m_bShowHighlights || !pCell || !m_pHighlightMap)
        return 0;
    return m_pHighlightMap->GetColor(pCell);
}

BOOL CLEGridView::FindBoundsForViewPlane()
{
    // Returns 1 as soon as the level has a highlight, even if there is no plane and the ranking
    // was skipped.
    FHighlight* pHighlight = nullptr;
    if (!m_bShowHighlights || !m_pHighlightSet || !m_pHighlightSet->GetHighlight(m_nLevel, pHighlight) || !pHighlight)
        return 0;
    // Below the stores the values are read in this view's context (its planogram's).
    if (m_pPlane)
        RankHighlightCells(*pHighlight, *m_pPlane, m_nLevel > HL_LOCATION6 ? this : nullptr, nullptr);
    return 1;
}

void CLEGridView::ShowHighlightsForLevel()
{
    FHighlight* pHighlight = nullptr;
    if (!m_bShowHighlights) {
        SetHighlightMap(nullptr);
    } else if (m_pHighlightSet && m_pHighlightSet->GetHighlight(m_nLevel, pHighlight) && pHighlight) {
        // Ranking has to come before the map, which is built from the ranked highlight.
        FindBoundsForViewPlane();
        SetHighlightMap(pHighlight);
    }
    LoadData();
    Redraw();
}

void CLEGridView::OnViewHighlighting()
{
    m_bShowHighlights = !m_bShowHighlights;
    ShowHighlightsForLevel();
    ReopenLegendBox(m_bShowHighlights, m_pHighlightSet, m_nLevel);
}

void CLEGridView::OnShowLegendBox() { ToggleLegendBox(m_pHighlightSet, m_nLevel); }

void CLEGridView::OnUpdateShowLegendBox(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pLegendBox ? 1 : 0);
    // The legend can only be toggled while highlighting is on; the check mark follows whether the
    // box exists.
    pCmdUI->Enable(m_bShowHighlights);
}

void CLEGridView::OnUpdateViewHighlighting(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowHighlights ? 1 : 0); }

void CLEGridView::OnToolsHighlightingCommand()
{
    CGridServices* pServices = CGridServices::Get();
    if (!pServices)
        return;
    int bShow = 1;
    std::unique_ptr<CHighlightSet> pEdited(pServices->EditHighlightSet(m_pHighlightSet, m_nLevel, kLeHighlightType, bShow));
    // A null result means there is no new set, so the old set, its map and the legend all stay.
    if (!pEdited)
        return;
    // The legend and the map show the old set: they go with it.
    DeleteLegendBox();
    SetHighlightMap(nullptr);
    delete m_pHighlightSet;
    // Ownership moves from the smart pointer to the plain member, which is deleted by the next
    // edit or by LoadHighlightSets.
    m_pHighlightSet = pEdited.release();
    // OnViewHighlighting toggles: it is left in the state the editor returned.
    m_bShowHighlights = bShow ? FALSE : TRUE;
    // With bShow at 1 the flag is FALSE at this point and the call turns it to TRUE, then ranks
    // the new set, rebuilds the map and updates the legend.
    OnViewHighlighting();
}

// --- A field's attributes ----------------------------------------------------------------------

void CLEGridView::EditFieldDef(ROWCOL row, ROWCOL col)
{
    CFldList* pFieldList = nullptr;
    {
        // The inner scope restores the normal cursor before the editing starts. Without a document
        // the list stays null and is passed on that way.
        CWaitCursor wait;
        if (m_pDocument)
            pFieldList = m_pDocument->FieldList(m_nLevel, 1);
    }
    EditFieldDefFrom(row, col, pFieldList);
    // The list is fetched for this one call and freed after it, so EditFieldDefFrom must not keep
    // the pointer.
    CCubeDoc::DeleteFieldList(pFieldList);
}

void CLEGridView::OnFieldDefFieldChanged(WORD, WORD) { BuildViewFieldList(); }

