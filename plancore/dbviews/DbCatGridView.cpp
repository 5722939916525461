/*
 * Shows catalogue records of one level at a time in a read-only grid and narrows them to the
 * user's branch of the location tree. The opening level and filter come from the frame's first
 * drill plane or, without one, from the level's default saved filter. Filters are kept by level in
 * m_mapLevelFilters, and m_pSavedFilter points to the one last chosen as default. SetFilter adds
 * the user's restriction only while the document takes the filter. The message map leads the menu
 * commands to handlers that act on a single record.
 */
#include "dbviews/DbCatGridView.h"

#include "dbviews/DatabaseDoc.h"
#include "DrillPlane.h"
#include "MDILayoutWnd.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"
#include "FilterExp.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "SavedFilter.h"

#include "Hierarchy.h"
#include "TsyLogon.h"

#include "GXRange.h"

#include "afxwin.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The application field of a record's ancestor at the user's initial location level: its
// chain (1), region (2), district (3), store (4), department (5) or aisle (6) id.
int CatParentFieldOf(int initialLevel) { return initialLevel >= 1 && initialLevel <= 6 ? initialLevel + 3 : 0; }

}  // namespace

IMPLEMENT_DYNCREATE(CDbCatGridView, CDbGridView)

BEGIN_MESSAGE_MAP(CDbCatGridView, CDbGridView)
    ON_WM_DESTROY()
    ON_COMMAND(32871, OnWindowLayout)
    ON_UPDATE_COMMAND_UI(32871, OnUpdateWindowLayout)
    ON_COMMAND(32924, OnWindowLayoutEditor)
    ON_UPDATE_COMMAND_UI(32924, OnUpdateWindowLayout)
    ON_COMMAND(32936, OnWindowQuadrant)
    ON_UPDATE_COMMAND_UI(32936, OnUpdateWindowQuadrant)
    ON_COMMAND(32938, OnWindowQEditor)
    ON_UPDATE_COMMAND_UI(32938, OnUpdateWindowQuadrant)
    ON_COMMAND(33161, OnPublish)
    ON_UPDATE_COMMAND_UI(33161, OnUpdatePublish)
    ON_COMMAND(33162, OnSetDestination)
    ON_UPDATE_COMMAND_UI(33162, OnUpdateSetDestination)
END_MESSAGE_MAP()

CDbCatGridView::CDbCatGridView()
{
    m_bReadOnlyGrid = TRUE;
    m_bGreyReadOnlyCells = FALSE;
}

CDbCatGridView::~CDbCatGridView() = default;

void CDbCatGridView::OnDestroy()
{
    // The user is asked before the base handles the destruction, while the filter still belongs to
    // the view.
    if (m_pSavedFilter)
        m_pSavedFilter->PromptToSaveIfDirty();
    CDbGridView::OnDestroy();
}

DWORD CDbCatGridView::GetFilterEntityMask() const
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp && pApp->IsOxel() ? 0x870027 : 0x800027;
}

// Only the first drill plane counts. Each pointer on the way to it is tested, so a frame of
// another class or without planes falls back to the default filter.
void CDbCatGridView::InitLevelFilter()
{
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    const CDrillPlane* pDrill = pFrame && pFrame->m_pDrillPlanes && pFrame->m_pDrillPlanes->GetSize() > 0
                                    ? pFrame->m_pDrillPlanes->GetAt(0)
                                    : nullptr;
    if (!pDrill) {
        // Called for its effect: it loads the level's filter and points m_pSavedFilter to it; the
        // returned reference is not needed.
        GetDefaultFilterForLevel(m_nLevel);
        return;
    }
    // The level has to be settled first, because the filter is looked up by it.
    if (pDrill->m_Level != HL_NONE)
        m_nLevel = pDrill->m_Level;
    CFilterExp& filter = GetFilterForLevel(m_nLevel);
    // Unlike the conditions in SetFilter, this one stays in the level's filter and so holds for
    // later selections too.
    if (pDrill->m_pCell)
        filter.AddLocationExpression(pDrill->m_pCell);
}

CFilterExp& CDbCatGridView::GetDefaultFilterForLevel(HL_TYPE level)
{
    // A reference to the map's own entry, so filling pFilter below stores the filter for later
    // calls with the same level.
    auto& pFilter = m_mapLevelFilters[level];
    if (!pFilter) {
        auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        CCfgMgr* pMgr = pApp ? pApp->GetCfgMgr() : nullptr;
        // The map entry takes ownership of the filter the manager returns. If there is no manager
        // or no default, a new filter is made, so the result can be dereferenced below.
        if (pMgr)
            pFilter.reset(pMgr->GetDefaultSavedFilter(pApp->GetGlobalDocument(), level, GetCfgMgrType()));
        if (!pFilter)
            pFilter = std::make_unique<CSavedFilter>(GetDocument(), pMgr, level, 0, GetCfgMgrType());
    }
    // A plain pointer without ownership; it holds only as long as the map entry keeps this filter.
    m_pSavedFilter = pFilter.get();
    return pFilter->GetFilter();
}

// Adds the restrictions, hands the filter to the document and removes them again, so that they do
// not stay behind in the caller's filter.
void CDbCatGridView::SetFilter(CFilterExp& filter)
{
    if (!GetDocument())
        return;
    const int initial = CTsyLogon::GetInitialLocationLevel();
    const int level = m_nLevel;
    // A user with an initial location is restricted at every location level, whatever fields
    // the layout shows (leaving the location fields out must not show the other branches'
    // records); without one, a layout with location fields still lists only located records.
    bool restrict = initial != 0 && level <= HL_SECTION;
    // The layout is searched only when the first test did not already restrict the list, and the
    // search ends at the first field of entity 2 or 32.
    for (int i = 1; !restrict && level > initial && m_pGridCfg && i < m_pGridCfg->GetFieldCount(); ++i) {
        const CMapField* pField = GetDocument()->GetMapField(m_pGridCfg->GetFieldDef(i)->GetFieldId());
        restrict = pField && (pField->GetEntity() == 2 || pField->GetEntity() == 32);
    }
    // The user's own branch of the location tree.
    WORD locationField = 0;
    CString location;
    if (restrict && initial != 0 && level <= HL_SECTION) {
        // Below the initial level a record is matched by its ancestor, at or above it by its own
        // id. With initial level 3, a list of level 5 compares field 6 with the user's level 3 id,
        // while a list of level 2 compares field 1 with the user's level 2 id.
        const int appField = level > initial ? CatParentFieldOf(initial) : 1;
        const long id = CTsyLogon::GetInitialLocationID(level > initial ? initial : level);
        locationField = appField ? CFieldIdConv::AppField2MapField(appField, m_nLevel, 0) : 0;
        location.Format("= %ld ", id);
        if (locationField)
            filter.AddFieldExpression(locationField, m_nLevel, location, "");
    }
    // Sections only of the live kind; locations with their keys.
    std::vector<std::pair<WORD, CString>> extra;
    if (restrict && level == HL_SECTION) {
        extra.emplace_back(CFieldIdConv::AppField2MapField(903, HL_SECTION, 2), "='L'");
    } else if (restrict && level >= HL_LOCATION1 && level < HL_SECTION) {
        extra.emplace_back(CFieldIdConv::AppField2MapField(1, m_nLevel, 2), ">=0");
        if (const WORD parent = CFieldIdConv::AppField2MapField(4, m_nLevel, 2))
            extra.emplace_back(parent, ">=0");
    }
    // Entries whose field lookup gave 0 are skipped here and in the removing loop alike, so the
    // two loops handle the same conditions.
    for (const auto& [field, text] : extra)
        if (field)
            filter.AddFieldExpression(field, m_nLevel, text, "");
    GetDocument()->SetFilter(filter);
    // Level and text must be the same as when the condition was added; m_nLevel must therefore not
    // change during the document's SetFilter.
    for (const auto& [field, text] : extra)
        if (field)
            filter.RemoveFieldExpression(field, m_nLevel, text, "");
    if (locationField)
        filter.RemoveFieldExpression(locationField, m_nLevel, location, "");
}

std::vector<std::pair<HL_TYPE, CString>> CDbCatGridView::GetComboLevels() const
{
    std::vector<std::pair<HL_TYPE, CString>> levels;
    HL_TYPE level = HL_NONE;
    CString name;
    CLocationHierarchy locations;
    // GetTop and GetNext fill level and name and return 0 when there is no further level, so an
    // empty hierarchy gives an empty list.
    for (int more = locations.GetTop(level, name); more; more = locations.GetNext(level, name))
        levels.emplace_back(level, name);
    return levels;
}

BOOL CDbCatGridView::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    // Delete with selected rows is reported as handled and nothing is done, so records cannot be
    // removed from the catalogue this way. Without selected rows it goes straight to CTsyViewGrid,
    // passing over the handling in CDbGridView.
    if (nMessage == WM_KEYDOWN && nChar == VK_DELETE) {
        CRowColArray rows;
        if (GetSelectedRows(rows, TRUE, FALSE) > 0)
            return TRUE;
        return CTsyViewGrid::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
    }
    return CDbGridView::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
}

BOOL CDbCatGridView::OnSelDragStart(ROWCOL nRow, ROWCOL nCol)
{
    // No drag starts from the header beside the records: column 0 when they are rows, row 0 when
    // they are columns after a swap.
    if (m_bRecordsInRows ? nCol == 0 : nRow == 0)
        return FALSE;
    return CDbGridView::OnSelDragStart(nRow, nCol);
}
