// Drill navigation: down into the selected object, back up, the level box, the top-most
// root; and the Layout Window and Layout Editor commands on the object pointed at.
#include "Layout.h"

#include "BPTLayout.h"
#include "FixtAssembLayout.h"
#include "LayoutShell.h"
#include "ToolState.h"

#include "DrillPlane.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "FilterExp.h"
#include "ModelServices.h"
#include "Plane.h"
#include "PlaneCfg.h"

#include "Hierarchy.h"
#include "HighlightSet.h"

#include "AppOptions.h"
#include "Preference.h"

#include "TsyLogon.h"

#include "VObject.h"

#include "afxext.h"

#include <memory>

namespace {


// The map field depends on the level as well as on the application field, so callers pass the
// level of the cell they read.
WORD LocationField(int appField, HL_TYPE level)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), level, ENTITY_LOCATION);
}

CCubeDoc* GlobalDoc() { return CModelServices::GlobalDocument(); }

// Painting waits from the start of a drill step to its end, so that no paint sees a
// half-changed root.
class CPaintSuspension {
public:
    // The destructor enables painting again on each way out of the scope, so the early returns of
    // the drill handlers cannot leave the view without painting.
    explicit CPaintSuspension(CLayout& view) : m_view(view) { m_view.DisableOnPaint(); }
    ~CPaintSuspension() { m_view.EnableOnPaint(); }
    // A copy would enable painting a second time for one disabling, so copying is ruled out.
    CPaintSuspension(const CPaintSuspension&) = delete;
    CPaintSuspension& operator=(const CPaintSuspension&) = delete;

private:
    CLayout& m_view;
};

// Field 25 of 4 or 6 marks a peg holder. A null cell or a field that gives no number counts as
// none. OnDrillDown uses this to accept a product, RequestDrillProjection to choose projection 4.
bool IsPegHolder(const CCubeCell* pCell)
{
    long type = 0;
    return pCell && ReadCellNumber(*pCell, 25, type) && (type == 4 || type == 6);
}

}  // namespace

// Besides returning the filter, this makes it the current one, and a level without a filter sets
// the current filter to null. Lookup leaves its output untouched when the key is missing, hence
// the null start value.
CFilterExp* CLayout::FilterOfLevel(HL_TYPE level)
{
    CFilterExp* pFilter = nullptr;
    m_FilterMap.Lookup(level, pFilter);
    m_pCurrentFilter = pFilter;
    return pFilter;
}

// The drill step must already have its selection, cell and level, since the request is built from
// them. The result can be null, and whoever drops the plane later hands it back to the document
// with ReleasePlane.
const CPlane* CLayout::LoadChildPlane(CDrillPlane& drill, int allChildren)
{
    CCubeDoc* pDoc = GlobalDoc();
    if (!pDoc)
        return nullptr;
    CPlaneCfg cfg;
    GetPlaneCfgForLevel(cfg, drill.m_Level);
    // A level further down than the next one (the level box's choice) is of the cell's
    // descendants, which the document gives only while its all-children option is on.
    const BOOL previous = CAppOptions::AllChildren();
    if (allChildren && drill.m_pCell && drill.m_Level > NextLevel(drill.m_pCell->GetHierarchyLevel()))
        CAppOptions::SetAllChildren(TRUE);
    const CPlane* pPlane = pDoc->GetChildPlane(&drill.m_PlaneSel, &cfg, FilterOfLevel(drill.m_Level), drill.m_Level,
                                               allChildren, nullptr);
    // The option is application-wide, so it is put back whether or not a plane came out; otherwise
    // later requests elsewhere would also take in all descendants.
    CAppOptions::SetAllChildren(previous);
    return pPlane;
}

// childLevel goes in as the cell's own level and GetNext moves it one level down. At the bottom of
// the hierarchy the result is null, and childLevel has still been overwritten, so callers pass a
// local. The caller owns the new step and loads its plane separately.
CDrillPlane* CLayout::NewDrillPlane(const CCubeCell* pCell, HL_TYPE& childLevel) const
{
    CString name;
    childLevel = pCell->GetHierarchyLevel();
    if (!CLocationHierarchy().GetNext(childLevel, name))
        return nullptr;
    auto* pDrill = new CDrillPlane;
    pDrill->m_PlaneSel.AddSelection(pCell);
    pDrill->m_pCell = pCell;
    pDrill->m_Level = childLevel;
    pDrill->m_strTitle = name;
    return pDrill;
}

// A cut of -2000.0 means that the side has none and its view stays closed. OnDrillUp writes the
// same value when it leaves the planogram.
void CLayout::ShowSectionSideViews()
{
    ReadSectionSettings();
    if (!CAppOptions::DisplaySideViewOn())
        return;
    if (m_dSideCut1 != -2000.0)
        ShowRightSideView(1, 1);
    if (m_dSideCut2 != -2000.0)
        ShowLeftSideView(1, 1);
}

// True blocks drilling in both directions and disables the menu entries. The preference counts as
// 4 when it is not set, so by default a view with merchandise level 4 does not drill.
bool CLayout::MerchHighlightGuard() const
{
    return CPreference::GetSetting("AUTO_MLP_LEVEL", 4) == m_nMerchLevel;
}

// An assembly layout qualifies by its class. Other views climb from the root to the section and
// compare field 903 with "F" in either case. A root above the section level gives 0.
int CLayout::IsFixtureOnlyView() const
{
    if (IsKindOfByName(this, "CFixtAssembLayout"))
        return 1;
    const CCubeCell* pPlanogram = m_pRootCell;
    // Level values grow downwards, so the climb stops at a section or, when the chain skips it,
    // above one. The level is therefore tested again after the loop.
    while (pPlanogram && pPlanogram->GetHierarchyLevel() > HL_SECTION)
        pPlanogram = static_cast<const CCubeCell*>(pPlanogram->GetParent());
    if (!pPlanogram || pPlanogram->GetHierarchyLevel() != HL_SECTION)
        return 0;
    return pPlanogram->GetStringValue(LocationField(903, HL_SECTION)).MakeUpper() == "F";
}

// The planogram flag is only raised here and never cleared, so a restriction set earlier survives
// the call. The level flag is worked out anew from m_nCurrentLevel, so this has to run after that
// level is final. Without a shell the level counts as read-only.
void CLayout::ApplyReadOnlyRules()
{
    if (m_pRootCell && m_nRootLevel == HL_SECTION) {
        int locked = 0;
        if (m_pRootCell->GetIntValue(LocationField(313, HL_SECTION), &locked) && locked)
            m_bReadOnlyPlanogram = 1;
    }
    CLayoutShell* pShell = CLayoutShell::FromApp();
    m_bReadOnlyLevel = pShell ? pShell->GetModuleRights(m_nCurrentLevel, 2) : 1;
}

// Later choices override earlier ones: the preference (2 if unset), then 6 for a section with a
// non-zero field 928, then 4 for a peg holder. Roots down to HL_LOCATION6 get 6 at once. It works
// from m_pRootCell and m_nRootLevel, so both must already be those of the new step.
void CLayout::RequestDrillProjection()
{
    if (!m_bUsingTalu || !m_pRootCell)
        return;
    if (m_nRootLevel <= HL_LOCATION6) {
        m_nNextProjection = 6;
        return;
    }
    m_nNextProjection = CPreference::GetSetting("LAYOUT_VIEW_DEFAULT", 2);
    if (m_nRootLevel == HL_SECTION && m_pRootCell->GetIntValue(LocationField(928, HL_SECTION)) != 0)
        m_nNextProjection = 6;
    if (IsPegHolder(m_pRootCell))
        m_nNextProjection = 4;
}

// Both the level and the id have to match the root. Call it after each change of root, or the flag
// still speaks of the previous one.
void CLayout::UpdateMerchHighlightFlag()
{
    m_bMerchHighlight = m_pMerchHighlight && m_nLocationLevel == m_nRootLevel && m_pRootCell &&
                        m_nLocationId == m_pRootCell->GetLongValue(1);
}

// Drill Down. ----------------------------------------------------------------------------

void CLayout::OnDrillDown()
{
    EndScanningForDrill();
    if (MerchHighlightGuard())
        return;
    // The overlay is saved while the root is still the one it belongs to.
    SaveLinkedOverlay();
    if (m_SelectObjectList.IsEmpty())
        return;
    CPaintSuspension suspension(*this);
    const VObject* pFirst = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pTarget = pFirst ? pFirst->Cell() : nullptr;
    // The store is remembered only when it is the single selected object, as several stores would
    // leave the id ambiguous.
    if (pTarget && m_nCurrentLevel == HL_STORE && m_SelectObjectList.GetCount() == 1) {
        m_nStoreId = pTarget->GetLongValue(1);
        m_strStoreName = pTarget->GetStringValue(67);
    }
    CCubeDoc* pDoc = GlobalDoc();
    if (pTarget && pDoc && m_nCurrentLevel == HL_SECTION) {
        // Drilling into an associated planogram opens its master.
        long association = 0;
        // The field is read as a number to see whether there is a link and as text to look the
        // master up. If the lookup finds nothing, the pointed-at section itself is opened.
        if (ReadCellNumber(*pTarget, 999, association) && association != 0)
            if (const CCubeCell* pMaster =
                    pDoc->GetCell(pTarget->GetHierarchyLevel(), ENTITY_LOCATION, pTarget->GetStringValue(999), 0))
                pTarget = pMaster;
    }
    if (!pTarget || !pDoc)
        return;
    // Both levels are changed before the plane is loaded, so the old values are kept for the case
    // that the load fails.
    const HL_TYPE savedRoot = m_nRootLevel;
    const HL_TYPE savedCurrent = m_nCurrentLevel;
    int fromProduct = 0;
    // A product has no level of its own to open. One on a peg holder opens that holder instead,
    // and any other product ends the command with nothing changed.
    if (pTarget->GetHierarchyLevel() == HL_PRODUCT) {
        const auto* pHolder = static_cast<const CCubeCell*>(pTarget->GetParent());
        if (!IsPegHolder(pHolder))
            return;
        pTarget = pHolder;
        fromProduct = 1;
    }
    HL_TYPE childLevel = HL_NONE;
    std::unique_ptr<CDrillPlane> pDrill(NewDrillPlane(pTarget, childLevel));
    if (!pDrill)
        return;
    m_nRootLevel = pTarget->GetHierarchyLevel();
    m_nCurrentLevel = childLevel;
    pDrill->m_pPlane = LoadChildPlane(*pDrill, 1);
    // Only the two levels have been changed so far; the root cell and the list of steps are still
    // the old ones, so restoring the levels undoes the whole step.
    if (!pDrill->m_pPlane) {
        m_nRootLevel = savedRoot;
        m_nCurrentLevel = savedCurrent;
        m_SelectObjectList.UnselectObjects(true);
        if (CAppOptions::LayeringOn())
            SetLayerList(true);
        return;
    }
    // Set after the load has succeeded, so that a failed step leaves no mark. OnDrillUp clears it.
    if (fromProduct)
        m_bDrilledFromProduct = 1;
    // The selection went to the document by address during the load, so its first cell is read
    // again and becomes the root in place of the cell that was pointed at. The master id is
    // likewise read after the load.
    if (m_nRootLevel == HL_SECTION) {
        POSITION pos = nullptr;
        const CCubeCell* pLoaded = nullptr;
        if (pDrill->m_PlaneSel.GetFirst(pos, pLoaded) && pLoaded)
            pDrill->m_pCell = pLoaded;
        m_nPogMasterId = pDoc->GetPogMasterId();
    }
    m_pRootCell = const_cast<CCubeCell*>(pDrill->m_pCell);
    // The list takes over ownership here; until this line an early return frees the step.
    m_DrillPlanes.Add(pDrill.release());

    // Without the preference an assigned planogram is read-only and loses its assignment id. With
    // it, the shell decides at section level, and a missing shell counts as a refusal.
    // ApplyReadOnlyRules further down does not lift this.
    if (m_nRootLevel > HL_LOCATION6 && m_bAssignedPlanogram) {
        if (!CPreference::GetSetting("POGASSIGN_ALLOWEDIT", 0)) {
            m_bReadOnlyPlanogram = 1;
            m_nAssignmentId = 0;
        } else if (m_nRootLevel == HL_SECTION) {
            CLayoutShell* pShell = CLayoutShell::FromApp();
            if (!pShell || !pShell->CanEditPog(m_pRootCell->GetLongValue(1), m_nAssignmentId))
                m_bReadOnlyPlanogram = 1;
        }
    }
    m_SelectObjectList.RemoveAll();
    // The fixture flag must be settled before the current level is chosen just below, which
    // depends on it.
    if (m_nRootLevel == HL_SECTION) {
        m_pPlanogramCell = m_pRootCell;
        if (!IsKindOfByName(this, "CFixtAssembLayout"))
            m_bFixtureAssembly = IsFixtureOnlyView();
    }
    // This replaces the next level found by NewDrillPlane: a section shows its products at once,
    // or its subfixtures in a fixture-only view. The step itself keeps the next level in m_Level.
    if (m_nRootLevel == HL_SECTION || m_nRootLevel == HL_FIXTURE)
        m_nCurrentLevel = m_bFixtureAssembly ? HL_SUBFIXTURE : HL_PRODUCT;
    if (m_pToolState && m_pToolState->IsState(TOOL_SCANNING))
        m_SelectObjectList.UnselectObjects(true);
    else
        SetPaletteNormal();
    // The calls from here on read the root and both levels, so they come after the last change to
    // them, and the projection is chosen before the viewport is built.
    UpdateMerchHighlightFlag();
    RequestDrillProjection();
    MakeNewViewport();
    SetComboBox();
    ApplyReadOnlyRules();
    if (m_nRootLevel == HL_SECTION)
        ShowSectionSideViews();
    ShowDrillLegend();
    Invalidate(TRUE);
}

void CLayout::OnUpdateDrillDown(CCmdUI* pCmdUI) { pCmdUI->Enable(CanDrillDown()); }

// This decides the Drill Down, Layout Window and Layout Editor entries. It is stricter than
// OnDrillDown, which takes the first of several objects and also a product on a peg holder.
BOOL CLayout::CanDrillDown()
{
    if (MerchHighlightGuard() || m_SelectObjectList.GetCount() != 1)
        return FALSE;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    if (!pCell || pCell == m_pRootCell)
        return FALSE;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    if (level > HL_SUBFIXTURE)
        return FALSE;
    // A fixture-only view has subfixtures as its lowest level, so there is nothing to open beneath
    // one.
    const int fixtureOnly = m_bFixtureAssembly;
    if (fixtureOnly && level == HL_SUBFIXTURE)
        return FALSE;
    // A fixture or subfixture that belongs to an assembly, with a first key above 0, is not opened
    // on its own. The test needs an operation tool; with another tool state the object stays
    // drillable.
    if (!fixtureOnly && (level == HL_FIXTURE || level == HL_SUBFIXTURE) && m_pToolState) {
        long key164 = 0, key165 = 0;
        if (auto* pTool = dynamic_cast<COperationTool*>(m_pToolState)) {
            pTool->GetFixtureAssemblyAttributes(pCell, key164, key165);
            if (key164 > 0)
                return FALSE;
        }
    }
    return TRUE;
}

// Drill Up. ------------------------------------------------------------------------------

bool CLayout::MayDrillUp() const
{
    CString name;
    CLocationHierarchy hierarchy;
    HL_TYPE above = m_nRootLevel;
    // An initial level of 0 sets no limit. Otherwise the root must lie below it: a user who starts
    // at store level can go up from a section, but not from a store.
    const int initial = CTsyLogon::GetInitialLocationLevel();
    if (initial != 0 && initial >= m_nRootLevel)
        return false;
    if (!m_DrillPlanes.IsEmpty())
        return hierarchy.GetPrev(above, name) != 0;
    return m_nTopLevel < m_nRootLevel;
}

void CLayout::OnDrillUp()
{
    EndScanningForDrill();
    if (MerchHighlightGuard())
        return;
    if (m_bSinglePlanogram && m_nRootLevel == HL_SECTION)
        return;
    if (!MayDrillUp())
        return;
    CPaintSuspension suspension(*this);
    SaveLinkedOverlay();
    CCubeDoc* pDoc = GlobalDoc();
    m_bDrilledFromProduct = 0;
    m_SelectObjectList.RemoveAll();
    // With one step, it is re-targeted at the parent or the view falls back to the top-most root.
    // With two or more, the last is dropped and the one before it, still loaded, takes over. With
    // none, the view goes straight to the top-most root.
    const INT_PTR planes = m_DrillPlanes.GetSize();
    if (planes == 1) {
        CDrillPlane* pDrill = m_DrillPlanes[0];
        const HL_TYPE drilled = pDrill->m_pCell ? pDrill->m_pCell->GetHierarchyLevel() : m_nRootLevel;
        const CCubeCell* pBase = drilled == HL_SECTION && m_pPlanogramCell ? m_pPlanogramCell : pDrill->m_pCell;
        const auto* pParent = pBase ? static_cast<const CCubeCell*>(pBase->GetParent()) : nullptr;
        // The level just left becomes the level shown. If the step was in a section whose parent
        // is a store, the root becomes the store and the sections are listed under it.
        if (m_nTopLevel < drilled && pParent) {
            // The one step is kept and re-targeted at the parent of its cell.
            if (pDoc && pDrill->m_pPlane)
                pDoc->ReleasePlane(pDrill->m_pPlane);
            pDrill->m_pPlane = nullptr;
            pDrill->m_Level = drilled;
            pDrill->m_pCell = pParent;
            m_pRootCell = const_cast<CCubeCell*>(pParent);
            m_nRootLevel = pParent->GetHierarchyLevel();
            m_nCurrentLevel = drilled;
            // LoadChildPlane reads the selection, the cell and the level of the step, so all three
            // must point at the parent before it is called.
            pDrill->m_PlaneSel.RemoveAll();
            pDrill->m_PlaneSel.AddSelection(pParent);
            CString name;
            if (CLocationHierarchy().GetName(drilled, name))
                pDrill->m_strTitle = name;
            pDrill->m_pPlane = LoadChildPlane(*pDrill, 1);
        } else {
            // SetRootToTopMost takes the filter of m_nCurrentLevel, so that level is set first.
            m_nCurrentLevel = m_nRootLevel;
            SetRootToTopMost();
            if (m_pRootCell)
                m_nRootLevel = m_pRootCell->GetHierarchyLevel();
        }
    } else if (planes >= 2) {
        CDrillPlane* pLast = m_DrillPlanes[planes - 1];
        // The step leaves the list before it is deleted, so the list never holds a dead pointer.
        // With three steps, index 2 goes and index 1 becomes the current one.
        m_DrillPlanes.RemoveAt(planes - 1);
        if (pDoc && pLast->m_pPlane)
            pDoc->ReleasePlane(pLast->m_pPlane);
        delete pLast;
        CDrillPlane* pNow = m_DrillPlanes[planes - 2];
        m_pRootCell = const_cast<CCubeCell*>(pNow->m_pCell);
        m_nRootLevel = m_pRootCell ? m_pRootCell->GetHierarchyLevel() : m_nRootLevel;
        // Above the section level the step's own level counts, which also holds a choice made in
        // the level box. From the section down the level follows the same rule as in OnDrillDown.
        if (m_nRootLevel < HL_SECTION)
            m_nCurrentLevel = pNow->m_Level;
        else
            m_nCurrentLevel = m_bFixtureAssembly ? HL_SUBFIXTURE : HL_PRODUCT;
    } else {
        m_nCurrentLevel = m_nRootLevel > HL_SECTION ? HL_SECTION : m_nRootLevel;
        SetRootToTopMost();
        if (m_pRootCell)
            m_nRootLevel = m_pRootCell->GetHierarchyLevel();
    }
    UpdateMerchHighlightFlag();
    if (m_bUsingTalu) {
        if (m_nRootLevel > HL_LOCATION6)
            m_nNextProjection = m_pRootCell && m_nRootLevel == HL_SECTION &&
                                        m_pRootCell->GetIntValue(LocationField(928, HL_SECTION)) != 0
                                    ? 6
                                    : CPreference::GetSetting("LAYOUT_VIEW_DEFAULT", 2);
        else
            m_nNextProjection = 6;
    }
    MakeNewViewport();
    SetComboBox();
    // Above the section level the planogram's lock no longer applies. It is cleared before
    // ApplyReadOnlyRules, which can raise the flag but not lower it. The cuts go back to -2000.0,
    // the value for no cut.
    if (m_nRootLevel < HL_SECTION) {
        m_bReadOnlyPlanogram = 0;
        DestroySideView(LAYOUTPOS_RIGHT);
        DestroySideView(LAYOUTPOS_LEFT);
        m_dSideCut1 = -2000.0;
        m_dSideCut2 = -2000.0;
        ResizeLayouts(0, 0);
    }
    ApplyReadOnlyRules();
    ShowDrillLegend();
    Invalidate(TRUE);
}

// The old box is closed first in any case, so a legend of the previous root does not stay open
// when the new one shows none.
void CLayout::ShowDrillLegend()
{
    CloseLegendBox();
    if (!m_bHighlighting || !m_pHighlightSet)
        return;
    int legend = 0;
    m_pHighlightSet->GetShowLegend(legend);
    if (!legend)
        return;
    OnShowLegendBox();
    // The layout's frame stays the active window, not the legend beside it.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetActiveWindow();
}

// The refusals follow those of OnDrillUp, with one more: a root at store level or above whose
// field 4 is -2. When an initial level is set, that comparison alone decides and the steps are not
// looked at.
void CLayout::OnUpdateDrillUp(CCmdUI* pCmdUI)
{
    if (MerchHighlightGuard() || (m_bSinglePlanogram && m_nRootLevel == HL_SECTION)) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (m_nRootLevel <= HL_STORE && m_pRootCell && m_pRootCell->GetLongValue(4) == -2) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const int initial = CTsyLogon::GetInitialLocationLevel();
    if (initial != 0) {
        pCmdUI->Enable(initial < m_nRootLevel);
        return;
    }
    if (m_DrillPlanes.IsEmpty()) {
        pCmdUI->Enable(m_nTopLevel < m_nRootLevel);
        return;
    }
    CString name;
    HL_TYPE above = m_nRootLevel;
    pCmdUI->Enable(CLocationHierarchy().GetPrev(above, name));
}

// Sets the root cell but not m_nRootLevel, which the callers take from the new cell. An empty top
// level leaves the root null, so they test it first. Without a document the old root stays.
void CLayout::SetRootToTopMost()
{
    CCubeDoc* pDoc = GlobalDoc();
    if (!pDoc)
        return;
    CPlaneCfg cfg;
    cfg.ClearFields();
    cfg.AddField(CFieldIdConv::AppField2MapField(1, m_nTopLevel, 0));
    cfg.AddField(CFieldIdConv::AppField2MapField(3, m_nTopLevel, 0));
    CFilterExp* pFilter = FilterOfLevel(m_nCurrentLevel);
    if (m_pTopPlane)
        pDoc->ReleasePlane(m_pTopPlane);
    m_pTopPlane = pDoc->GetPlane(&cfg, pFilter, m_nTopLevel, 0, 1);
    // The old root may belong to the plane just released, so it is dropped even if no new one is
    // found.
    m_pRootCell = nullptr;
    if (m_pTopPlane && !m_pTopPlane->IsEmpty())
        m_pRootCell = m_pTopPlane->GetCell(m_pTopPlane->GetHeadPosition());
}

// The level box. -------------------------------------------------------------------------

void CLayout::OnLevelChange()
{
    if (!m_pLevelCombo)
        return;
    const int entry = m_pLevelCombo->GetCurSel();
    if (entry < 0)
        return;
    const auto level = static_cast<HL_TYPE>(m_pLevelCombo->GetItemData(entry));
    if (level == m_nCurrentLevel)
        return;
    // The flag is off while the viewport is rebuilt, because only the level changes and the root
    // stays; its former value returns at the end.
    const int loadOverlay = m_bLoadRootOverlay;
    m_bLoadRootOverlay = 0;
    m_SelectObjectList.RemoveAll();
    if (!m_DrillPlanes.IsEmpty()) {
        OnDrillLevelChange(level);
    } else {
        m_nCurrentLevel = level;
        MakeNewViewport();
        SetFocus();
    }
    if (m_bBPTLayout && level == HL_PRODUCT)
        SetPaletteNormal();
    ApplyReadOnlyRules();
    m_bLoadRootOverlay = loadOverlay;
}

// Above the section level the last step's plane holds cells of one level, so another level needs
// another plane. From the section down rebuilding the viewport is enough. The chosen level may lie
// several levels below the cell, the case for which LoadChildPlane switches the all-children
// option on.
void CLayout::OnDrillLevelChange(HL_TYPE level)
{
    m_nCurrentLevel = level;
    if (m_nRootLevel < HL_SECTION && !m_DrillPlanes.IsEmpty()) {
        CDrillPlane* pLast = m_DrillPlanes[m_DrillPlanes.GetSize() - 1];
        pLast->m_Level = level;
        if (CCubeDoc* pDoc = GlobalDoc(); pDoc && pLast->m_pPlane)
            pDoc->ReleasePlane(pLast->m_pPlane);
        pLast->m_pPlane = LoadChildPlane(*pLast, 1);
        CString name;
        if (CLocationHierarchy().GetName(level, name))
            pLast->m_strTitle = name;
    }
    MakeNewViewport();
    SetFocus();
}

// Further windows on the object pointed at. ------------------------------------------------

void CLayout::OnWindowLayout()
{
    if (m_SelectObjectList.GetCount() != 1)
        return;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    CCubeDoc* pDoc = GlobalDoc();
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pCell || !pDoc || !pShell)
        return;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    HL_TYPE childLevel = HL_NONE;
    std::unique_ptr<CDrillPlane> pDrill(NewDrillPlane(pCell, childLevel));
    if (!pDrill)
        return;
    CArray<CDrillPlane*, CDrillPlane*> planes;
    // The new window is given copies of this view's steps with the new one last, so this view's
    // own list is not handed out. The copies are freed here on both ways out.
    for (INT_PTR i = 0; i < m_DrillPlanes.GetSize(); ++i)
        planes.Add(new CDrillPlane(*m_DrillPlanes[i]));
    const auto freeCopies = [&planes] {
        for (INT_PTR i = 0; i < planes.GetSize(); ++i)
            delete planes[i];
        planes.RemoveAll();
    };
    pDrill->m_pPlane = LoadChildPlane(*pDrill, 1);
    // A section without a plane opens no window; for other levels the window opens even with a
    // null plane.
    if (level == HL_SECTION && !pDrill->m_pPlane) {
        freeCopies();
        m_SelectObjectList.UnselectObjects(true);
        return;
    }
    planes.Add(pDrill.get());
    CCubeCell* pPlanogram = m_pPlanogramCell;
    if (!pPlanogram && level == HL_SECTION)
        pPlanogram = const_cast<CCubeCell*>(pCell);
    CFrameWnd* pFrame = pShell->OpenGlobalView(nullptr, 0, &planes, childLevel, level, pPlanogram);
    // The last entry belongs to the unique_ptr. It is taken out before freeCopies runs, or it
    // would be deleted twice.
    planes.RemoveAt(planes.GetSize() - 1);
    if (auto* pNew = pFrame ? dynamic_cast<CLayout*>(pFrame->GetActiveView()) : nullptr) {
        pNew->m_bSinglePlanogram = m_bSinglePlanogram;
        // The new window is read-only wherever this one is; an assigned planogram's by the
        // planogram rule.
        if (m_bAssignedPlanogram)
            pNew->SetToBeReadOnlyPlanogram();
        if (m_bReadOnlyLevel || m_bReadOnlyPlanogram)
            pNew->m_bReadOnlyPlanogram = 1;
        pNew->SetTitle(pNew->GetRootCell());
    }
    if (pDrill->m_pPlane)
        pDoc->ReleasePlane(pDrill->m_pPlane);
    freeCopies();
}

void CLayout::OnWindowQuadrant() { OpenAnalysisView(2); }

void CLayout::OnWindowQEditor() { OpenAnalysisView(3); }

void CLayout::OnWindowMFEditor() { OpenAnalysisView(5); }

// The number selects the kind of view: 2, 3 and 5 come from the three commands above, while the
// layout window passes 0 and the layout editor 1. The array holds the address of a local step and
// does not own it.
void CLayout::OpenAnalysisView(int viewType)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell || pShell->IsCorvane())
        return;
    const HL_TYPE stores = static_cast<HL_TYPE>(11);
    CArray<CDrillPlane*, CDrillPlane*> planes;
    CDrillPlane plane;
    if (!m_DrillPlanes.IsEmpty()) {
        // The locations compared: the section the view was opened for, else the current step's
        // cell.
        plane.m_Level = stores;
        const CCubeCell* pCell = m_pContextCell ? m_pContextCell : m_DrillPlanes[m_DrillPlanes.GetSize() - 1]->m_pCell;
        if (pCell)
            plane.m_Filter.AddLocationExpression(pCell);
        planes.Add(&plane);
    }
    pShell->OpenGlobalView(nullptr, viewType, planes.IsEmpty() ? nullptr : &planes, stores, stores, nullptr);
}

void CLayout::OnUpdateWindowLayout(CCmdUI* pCmdUI)
{
    // A read-only view opens further windows too; they are read-only as it is.
    pCmdUI->Enable(CanDrillDown());
}

void CLayout::OnWindowLEditor()
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCubeDoc* pDoc = GlobalDoc();
    if (!pShell || !pDoc)
        return;
    const VObject* pObject = m_SelectObjectList.GetCount() == 1 ? m_SelectObjectList.GetHeadObject() : nullptr;
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    CFrameWnd* pFrame = nullptr;
    // With nothing usable selected, or with a product, the editor opens on this view's own root
    // and steps. Any other object gets a temporary step of its own.
    if (pCell && pCell->GetHierarchyLevel() != HL_PRODUCT) {
        const HL_TYPE level = pCell->GetHierarchyLevel();
        HL_TYPE childLevel = HL_NONE;
        std::unique_ptr<CDrillPlane> pDrill(NewDrillPlane(pCell, childLevel));
        if (!pDrill)
            return;
        pDrill->m_pPlane = LoadChildPlane(*pDrill, 0);
        CCubeCell* pSavedRoot = m_pRootCell;
        if (m_nRootLevel == HL_SECTION) {
            POSITION pos = nullptr;
            const CCubeCell* pFirst = nullptr;
            if (pDrill->m_PlaneSel.GetFirst(pos, pFirst) && pFirst) {
                pDrill->m_pCell = pFirst;
                m_pRootCell = const_cast<CCubeCell*>(pFirst);
            }
        }
        CCubeCell* pPlanogram = m_pPlanogramCell;
        if (!pPlanogram && level == HL_SECTION)
            pPlanogram = const_cast<CCubeCell*>(pCell);
        // The temporary step, and for a section root the temporary root cell, are in place only
        // for the duration of the call. The step is removed again without deletion, since the
        // unique_ptr owns it.
        m_DrillPlanes.Add(pDrill.get());
        pFrame = pShell->OpenGlobalView(nullptr, 1, &m_DrillPlanes, childLevel, level, pPlanogram);
        m_DrillPlanes.RemoveAt(m_DrillPlanes.GetSize() - 1);
        if (pDrill->m_pPlane)
            pDoc->ReleasePlane(pDrill->m_pPlane);
        m_pRootCell = pSavedRoot;
    } else {
        pFrame = pShell->OpenGlobalView(nullptr, 1, &m_DrillPlanes, m_nCurrentLevel, m_nRootLevel, m_pPlanogramCell);
    }
    if (CView* pView = pFrame ? pFrame->GetActiveView() : nullptr)
        pShell->HandOnToLayoutEditor(pView, m_bReadOnlyLevel || m_bReadOnlyPlanogram || m_bAssignedPlanogram,
                                     m_bSinglePlanogram);
}

void CLayout::OnUpdateWindowLEditor(CCmdUI* pCmdUI)
{
    const VObject* pObject = m_SelectObjectList.GetCount() == 1 ? m_SelectObjectList.GetHeadObject() : nullptr;
    const bool product = pObject && pObject->Cell() && pObject->Cell()->GetHierarchyLevel() == HL_PRODUCT;
    pCmdUI->Enable(m_SelectObjectList.IsEmpty() || product || CanDrillDown());
}
