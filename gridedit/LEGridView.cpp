// The layout editor's creation, levels, drill model, filters, title and header/footer sets.
#include "LEGridView.h"

#include "GridServices.h"
#include "GridShell.h"
#include "CellItems.h"
#include "GridSummaryData.h"
#include "GrideditModule.h"

#include "AppOptions.h"
#include "CellCursor.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "DrillPlane.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "LorvantiDb.h"
#include "ModelServices.h"
#include "SchemaMapping.h"
#include "Plane.h"
#include "SortDef.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "Highlight.h"
#include "HighlightSet.h"
#include "OverlaySet.h"
#include "SavedFilter.h"

#include "Hierarchy.h"
#include "Preference.h"
#include "TSAccess.h"
#include "TsyLogon.h"

#include "LayoutShell.h"
#include "LayoutTitle.h"

#include "GXControl.h"
#include "GXGridParam.h"
#include "GXRange.h"

#include "afxext.h"
#include "afxwin.h"

#include <algorithm>

namespace {

const UINT kLeToolBarId = 59392;
const UINT kLeStatusBarId = 59393;
const UINT kLeDrillUp = 124;
const UINT kLeDrillDown = 125;
const UINT kLeFind = 57636;
const UINT kLeReplace = 57641;
const UINT kLeLegend = 33208;
const int kLeModule = 3;  // the layout editor's module of the rights and tool bars
const CFGMGR_TYPES kLeGridSetType = 1;
// The same key serves OnClose, which saves the bars, and OnInitialUpdate, which loads them; a
// change must reach both.
const char* const kLeBarState = "LayoutEditorToolbars";
const UINT kLeUnableToSwitch = 0x8EEE0005;

CString LeLevelName(HL_TYPE level)
{
    CString name;
    CLocationHierarchy().GetName(level, name);
    return name;
}

// The level box lists the levels as the planner walks them, by their plural names
// ("Fixtures", "Products"), as the other level lists that are selected by plural name.
CString LeLevelListName(HL_TYPE level)
{
    CString name;
    CLocationHierarchy().GetPluralName(level, name);
    return name;
}

// Works on its own copy of the level, so the caller's variable is untouched. HL_NONE marks the end
// of the hierarchy and ends the loop in SetComboBox.
HL_TYPE LeNextLevel(HL_TYPE level)
{
    CString name;
    return CLocationHierarchy().GetNext(level, name) ? level : HL_NONE;
}

HL_TYPE LePrevLevel(HL_TYPE level)
{
    CString name;
    return CLocationHierarchy().GetPrev(level, name) ? level : HL_NONE;
}

// The first value of an application field of the system's configuration row; -1 when none.
long LeTessConfigValue(int appField)
{
    // Document, database and map are each tested in turn, so a call before a database is open
    // gives -1 instead of failing.
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    if (!pMap)
        return -1;
    const int tableNo = pMap->GetTableNo("TSYAPP.TESS_CONFIG");
    CCellCursor cursor(pDb, HL_NONE, 0);
    CPtrList values;
    cursor.DBValues(CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), tableNo), values);
    long value = -1;
    // Only the first value counts; a null value, or one that does not read as a number, leaves the
    // result at -1.
    if (!values.IsEmpty()) {
        const auto* pValue = static_cast<CDV*>(values.GetHead());
        long number = 0;
        if (!pValue->IsNull() && pValue->GetNum(&number))
            value = number;
    }
    // The list holds plain pointers and does not delete what they point to, so the values, the one
    // read above included, are freed here.
    while (!values.IsEmpty())
        delete static_cast<CDV*>(values.RemoveHead());
    return value;
}

WORD LeSectionField(int appField)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SECTION, ENTITY_LOCATION);
}

}  // namespace

IMPLEMENT_DYNCREATE(CLEGridView, CTsyViewGrid)

BEGIN_MESSAGE_MAP(CLEGridView, CTsyViewGrid)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(kLeDrillUp, OnDrillUp)
    ON_UPDATE_COMMAND_UI(kLeDrillUp, OnUpdateDrillUp)
    ON_COMMAND(kLeDrillDown, OnDrillDown)
    ON_UPDATE_COMMAND_UI(kLeDrillDown, OnUpdateDrillDown)
    ON_UPDATE_COMMAND_UI(kLeFind, OnUpdateNeedText)
    ON_UPDATE_COMMAND_UI(kLeReplace, OnUpdateNeedText)
    ON_COMMAND(32858, OnDisplayColumns)
    ON_COMMAND(32906, OnFilter)
    ON_COMMAND(33040, OnHeaderFooterSubMenuCfgMgr)
    ON_UPDATE_COMMAND_UI(33040, OnUpdateToolsCfgMgr)
    ON_COMMAND(32934, OnSwapGrid)
    ON_COMMAND(32959, OnFormatGrid)
    ON_COMMAND(33023, OnToggleGridFormat)
    ON_COMMAND(32967, OnOptionsMetric)
    ON_COMMAND(32849, OnOptionsUs)
    ON_COMMAND(32866, OnViewHighlighting)
    ON_UPDATE_COMMAND_UI(32866, OnUpdateViewHighlighting)
    ON_COMMAND(32896, OnToolsHighlightingCommand)
    ON_COMMAND(kLeLegend, OnShowLegendBox)
    ON_UPDATE_COMMAND_UI(kLeLegend, OnUpdateShowLegendBox)
    ON_COMMAND(33043, OnEditUndo)
    ON_UPDATE_COMMAND_UI(33043, OnUpdateEditUndo)
    ON_COMMAND(33044, OnEditRedo)
    ON_UPDATE_COMMAND_UI(33044, OnUpdateEditRedo)
    ON_COMMAND(32871, OnWindowLayout)
    ON_UPDATE_COMMAND_UI(32871, OnUpdateWindowLayout)
    ON_COMMAND(32924, OnWindowLayoutEditor)
    ON_UPDATE_COMMAND_UI(32924, OnUpdateWindowLayoutEditor)
    ON_COMMAND(32936, OnWindowQuadrant)
    ON_UPDATE_COMMAND_UI(32936, OnUpdateWindowQuadrant)
    ON_COMMAND(32938, OnWindowQEditor)
    ON_UPDATE_COMMAND_UI(32938, OnUpdateWindowQuadrant)
    ON_COMMAND(32939, OnWindowMFEditor)
    ON_UPDATE_COMMAND_UI(32939, OnUpdateWindowMFEditor)
    ON_COMMAND(33140, OnCategory)
    ON_COMMAND(33161, OnPublish)
    ON_UPDATE_COMMAND_UI(33161, OnUpdatePublish)
    ON_COMMAND(33162, OnSetDestination)
    ON_UPDATE_COMMAND_UI(33162, OnUpdateSetDestination)
    ON_COMMAND(33213, OnLaunchKWRReports)
    ON_UPDATE_COMMAND_UI(33213, OnUpdateLaunchKWRReports)
    ON_COMMAND(33013, OnReportNew)
    ON_COMMAND(33015, OnReportEdit)
    ON_COMMAND(33014, OnReportRun)
    ON_COMMAND(57609, OnPrintPreview)
END_MESSAGE_MAP()

CLEGridView::CLEGridView() = default;

// After OnDestroy the step array is already empty and this loop finds nothing; it serves a view
// that goes away without that message. The grid set is counted by reference, so the view gives up
// its share instead of deleting it.
CLEGridView::~CLEGridView()
{
    ClearSubTotals();
    m_pHighlightMap.reset();
    ClearCellItemData();
    for (INT_PTR i = 0; i < m_DrillPlaneArray.GetSize(); ++i)
        delete m_DrillPlaneArray[i];
    m_DrillPlaneArray.RemoveAll();
    delete m_pPogMasterRec;
    delete m_pPogDataDef;
    if (m_pEditorGridSet) {
        m_pEditorGridSet->DecrementRefCount();
        m_pEditorGridSet->Release();
    }
}

// --- Creation and teardown ----------------------------------------------------------------

int CLEGridView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    lpCreateStruct->style |= WS_CLIPCHILDREN;
    if (CTsyViewGrid::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A result of -1 makes the creation of the window fail. The bars come first because the later
    // steps fill the level box and the status panes; a missing default grid set also ends the
    // creation, as the view would have no field selections to show.
    if (!CreateToolBar() || !CreateStatusBar())
        return -1;
    m_pEditorGridSet = ReadEditorGridSet();
    m_nCfgType = kLeGridSetType;
    return m_pEditorGridSet ? 0 : -1;
}

CGridSet* CLEGridView::ReadEditorGridSet()
{
    CGridShell* pShell = CGridShell::FromApp();
    CCfgMgr* pCfgMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    return pCfgMgr ? pCfgMgr->GetDefaultGridSet(kLeGridSetType) : nullptr;
}

// Builds the bar and the level box under local owners and hands them to the members only at the
// end, so an early return destroys whatever was made and leaves the members as they were.
BOOL CLEGridView::CreateToolBar()
{
    CFrameWnd* pParent = GetParentFrame();
    if (!pParent)
        return FALSE;
    auto pBar = std::make_unique<CToolBar>();
    if (!pBar->CreateEx(pParent, TBSTYLE_FLAT,
                        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY,
                        CRect(0, 0, 0, 0), kLeToolBarId))
        return FALSE;
    pBar->SetWindowText(GridString(4037, "Layout Editor"));
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (CTSAccess* pAccess = pShell ? pShell->GetAccess() : nullptr)
        pAccess->BuildToolbar(pBar.get(), kLeModule, 4, 13);
    const int comboButton = 3;
    if (pBar->GetCount() <= comboButton) {
        // The bar the rights leave has no button 3: the level list gets one of its own.
        UINT buttons[comboButton + 1] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
        // This branch runs with at most three buttons, so the copy fits the four slots and slot 3
        // stays a separator for the level list.
        const int have = pBar->GetCount();
        for (int i = 0; i < have; ++i)
            buttons[i] = pBar->GetItemID(i);
        pBar->SetButtons(buttons, comboButton + 1);
    }
    // For a separator the last argument is its width in pixels, not an image index. SetComboBox
    // later replaces the 110 with the width of the longest level name plus 30.
    pBar->SetButtonInfo(comboButton, kGridLevelComboId, TBBS_SEPARATOR, 110);
    CRect rect;
    pBar->GetItemRect(comboButton, &rect);
    CFont* pFont = CWnd::GetFont();
    int textHeight = 13;
    LOGFONT logFont{};
    // A negative lfHeight means character height and a positive one cell height, so only the size
    // is used. Without a usable font the 13 stands.
    if (pFont && pFont->GetSafeHandle() && pFont->GetLogFont(&logFont) && logFont.lfHeight != 0)
        textHeight = std::abs(static_cast<int>(logFont.lfHeight));
    // The height of a drop-down box includes its opened list. With a text height of 13 this gives
    // 93 pixels, room for about six lines.
    rect.bottom = rect.top + static_cast<int>(6 * 1.2 * textHeight);
    auto pCombo = std::make_unique<CComboBox>();
    if (!pCombo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, rect, pBar.get(),
                        kGridLevelComboId))
        return FALSE;
    if (pFont && pFont->GetSafeHandle())
        pCombo->SetFont(pFont);
    // Both the bar and the frame must allow docking before DockControlBar is called.
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pParent->EnableDocking(CBRS_ALIGN_ANY);
    pParent->DockControlBar(pBar.get(), AFX_IDW_DOCKBAR_TOP);
    delete m_pLevelCombo;
    m_pLevelCombo = pCombo.release();
    m_pToolBar = pBar.release();
    return TRUE;
}

BOOL CLEGridView::CreateStatusBar()
{
    CFrameWnd* pParent = GetParentFrame();
    if (!pParent)
        return FALSE;
    auto pBar = std::make_unique<CStatusBar>();
    static const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    if (!pBar->Create(pParent, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kLeStatusBarId) || !pBar->SetIndicators(panes, 4))
        return FALSE;
    CClientDC dc(pBar.get());
    TEXTMETRIC metric{};
    dc.GetTextMetrics(&metric);
    // The floor of 1 keeps the fixed panes from having no width if the metrics are not filled.
    // With an average of 6 the three panes are 90, 30 and 30 pixels wide, and pane 0 takes the
    // rest.
    const int average = std::max(1, static_cast<int>(metric.tmAveCharWidth));
    pBar->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    pBar->SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 15 * average);
    pBar->SetPaneInfo(2, ID_SEPARATOR, SBPS_NORMAL, 5 * average);
    pBar->SetPaneInfo(3, ID_SEPARATOR, SBPS_NORMAL, 5 * average);
    m_pStatusBar = pBar.release();
    // The frame lays out its bars again so that the new status bar gets its place at once.
    pParent->RecalcLayout();
    return TRUE;
}

// The sets are offered for saving only when they exist and report changes; the positions of the
// bars are stored without a question.
void CLEGridView::OnClose()
{
    if (m_pEditorGridSet)
        m_pEditorGridSet->PromptToSaveIfDirty();
    if (m_pHighlightSet)
        m_pHighlightSet->PromptToSaveIfDirty();
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SaveBarState(kLeBarState);
}

void CLEGridView::OnDestroy()
{
    // Set before anything is torn down, so that code reached from the steps below can see that the
    // view is going away.
    m_bDestroying = TRUE;
    DeleteLegendBox();
    {
        CWaitCursor wait;
        for (INT_PTR i = 0; i < m_DrillPlaneArray.GetSize(); ++i) {
            // The plane must go back to the document before the step is deleted, since the step
            // holds the only pointer this call releases it by.
            ReleaseChildPlane(*m_DrillPlaneArray[i]);
            delete m_DrillPlaneArray[i];
        }
        m_DrillPlaneArray.RemoveAll();
        m_pPlane = nullptr;
        ClearSummaryData();
        m_mapEditorFilters.clear();
        m_pEditorFilter = nullptr;
        if (m_pStatusBar && ::IsWindow(m_pStatusBar->m_hWnd))
            m_pStatusBar->DestroyWindow();
        delete m_pStatusBar;
        m_pStatusBar = nullptr;
        // The level box is a child window of the tool bar, so it is destroyed first, while its
        // parent still exists. The IsWindow tests cover a window that is already gone; the object
        // is deleted in either case.
        if (m_pLevelCombo && ::IsWindow(m_pLevelCombo->m_hWnd))
            m_pLevelCombo->DestroyWindow();
        delete m_pLevelCombo;
        m_pLevelCombo = nullptr;
        if (m_pToolBar && ::IsWindow(m_pToolBar->m_hWnd))
            m_pToolBar->DestroyWindow();
        delete m_pToolBar;
        m_pToolBar = nullptr;
        DestroyAllLookupMaps();
    }
    CTsyViewGrid::OnDestroy();
}

// --- Initial update --------------------------------------------------------------------------

void CLEGridView::OnInitialUpdate()
{
    // The call names CGXGridView, so any override of CTsyViewGrid is passed over and the settings
    // it might make must be made below.
    CGXGridView::OnInitialUpdate();
    m_pDocument = CModelServices::GlobalDocument();
    if (!GetParam())
        SetParam(new CGXGridParam, TRUE);
    m_bRecordsInRows = TRUE;
    m_bGridLines = TRUE;
    m_bSubTotals = 0;
    m_bSummaryOnly = 0;
    m_bShowTotals = FALSE;
    RegisterCellControls();
    if (CGXProperties* pProperties = GetParam()->GetProperties())
        pProperties->SetMargins(72, 20, 72, 20);
    CLocationHierarchy hierarchy;
    m_nLevelCount = hierarchy.GetCount();
    CString name;
    hierarchy.GetTop(m_TopLevel, name);

    CLayoutFrameParams frame;
    // The frame that opens the view passes its starting level, root and planogram cell; without
    // such parameters the members keep the values they had.
    if (CMDILayoutWnd::ReadParams(this, frame)) {
        m_nLevel = frame.level;
        m_RootLevel = frame.rootLevel;
        m_pContextCell = frame.pPlanogramCell;
        if (frame.pPlanogramCell)
            m_pPogCell = frame.pPlanogramCell;
    }
    for (INT_PTR i = 0; i < frame.drillPlanes.GetSize(); ++i) {
        CDrillPlane* pCopy = frame.drillPlanes[i];
        // The step passes from the frame's array to the view here. The emptied slot keeps both
        // from holding the same step, and the array is cleared after the loop.
        frame.drillPlanes[i] = nullptr;
        if (!pCopy)
            continue;
        // The copied step is tied to this view: its selection is cut down to its one cell, and its
        // plane pointer is dropped so that the view fetches, and later releases, a plane of its
        // own.
        pCopy->m_PlaneSel.RemoveAll();
        pCopy->m_PlaneSel.AddSelection(pCopy->m_pCell);
        pCopy->m_pPlane = nullptr;
        m_pRootCell = const_cast<CCubeCell*>(pCopy->m_pCell);
        // Called for its side effect: it creates the level's filter when needed and makes it the
        // current one, which the field dialog and the fetch below then work with.
        GetFilterForLevel(pCopy->m_Level);
        const HL_TYPE drillLevel = pCopy->m_pCell ? pCopy->m_pCell->GetHierarchyLevel() : m_RootLevel;
        // Steps whose cell lies above HL_SECTION use the field selection of their own level and
        // may ask the user for one. From HL_SECTION down the selection of HL_FIXTURE is used,
        // without a question.
        if (drillLevel < HL_SECTION) {
            if (!FetchGridCfg(pCopy->m_Level)) {
                // The planner picks the level's fields; the plane the choice fetches is the
                // drill plane's.
                ShowGridMessage(0xCEEE0001, static_cast<LPCTSTR>(GridString(4002, "No default field selection is available.")));
                m_nLevel = pCopy->m_Level;
                // The step joins the array only while the dialog runs, so that it is the last step
                // when the choice is applied. It is taken out again because the end of the loop
                // adds it for good.
                m_DrillPlaneArray.Add(pCopy);
                OnDisplayColumns();
                m_DrillPlaneArray.RemoveAt(m_DrillPlaneArray.GetSize() - 1);
            }
            if (!pCopy->m_pPlane)
                pCopy->m_pPlane = FetchChildPlane(*pCopy, pCopy->m_Level);
        } else {
            FetchGridCfg(HL_FIXTURE);
            pCopy->m_pPlane = FetchChildPlane(*pCopy, pCopy->m_Level);
            if (!pCopy->m_pPlane) {
                // When the plane cannot be fetched, the remaining steps are deleted and the view
                // goes up one level from this one. OnDrillUp loads and draws the grid itself,
                // which is why the rest of the initial update is skipped.
                m_DrillPlaneArray.Add(pCopy);
                for (INT_PTR j = i + 1; j < frame.drillPlanes.GetSize(); ++j) {
                    delete frame.drillPlanes[j];
                    frame.drillPlanes[j] = nullptr;
                }
                frame.drillPlanes.RemoveAll();
                OnDrillUp();
                return;
            }
            if (drillLevel == HL_SECTION && m_pDocument) {
                m_PogMasterId = m_pDocument->GetPogMasterId();
                POSITION pos = nullptr;
                const CCubeCell* pFirst = nullptr;
                // The step and the root cell follow the first cell of the selection, read after
                // the fetch, so that both name the same record.
                if (pCopy->m_PlaneSel.GetFirst(pos, pFirst) && pFirst) {
                    pCopy->m_pCell = pFirst;
                    m_pRootCell = const_cast<CCubeCell*>(pFirst);
                }
            }
        }
        m_DrillPlaneArray.Add(pCopy);
    }
    frame.drillPlanes.RemoveAll();
    if (m_pRootCell)
        m_RootLevel = m_pRootCell->GetHierarchyLevel();
    // The last step is the deepest one, and its level is the one shown.
    if (m_DrillPlaneArray.GetSize() > 0)
        m_nLevel = m_DrillPlaneArray[m_DrillPlaneArray.GetSize() - 1]->m_Level;
    // The order matters here: SetComboBox starts from m_RootLevel and m_nLevel, so both must be
    // settled first, and OnLevelChange reads the level from the selected item, so the box must be
    // filled and selected before it runs.
    SetCurrentLevel();
    SetComboBox();
    LoadHighlightSets();
    if (m_pLevelCombo)
        for (int item = 0; item < m_pLevelCombo->GetCount(); ++item)
            if (static_cast<HL_TYPE>(m_pLevelCombo->GetItemData(item)) == m_nLevel)
                m_pLevelCombo->SetCurSel(item);
    // Forced, so the starting level is loaded without the filter question a user's own choice
    // brings.
    OnLevelChange(true);
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->LoadBarState(kLeBarState);
}

// --- Levels and planes -----------------------------------------------------------------------

BOOL CLEGridView::FetchGridCfg(HL_TYPE level)
{
    CGridCfg* pCfg = nullptr;
    // On failure m_pGridCfg and the field list stay as they were, so a caller that must not go on
    // with the earlier selection has to test the result.
    if (!m_pEditorGridSet || !m_pEditorGridSet->GetGridCfg(level, pCfg) || !pCfg)
        return FALSE;
    m_pGridCfg = pCfg;
    BuildViewFieldList();
    return TRUE;
}

void CLEGridView::BuildViewFieldList()
{
    m_viewCfg.ClearFields();
    if (!m_pGridCfg)
        return;
    // Definition 0 stands for no field, so a count of 4 adds the fields of definitions 1 to 3.
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
        m_viewCfg.AddField(m_pGridCfg->GetFieldDef(i)->GetFieldId());
}

// Expects FetchGridCfg to have run for the same level, since both the field list and the filter
// adjustment come from the current selection. The result may be null; otherwise the caller keeps
// it in the step, and ReleaseChildPlane gives it back.
const CPlane* CLEGridView::FetchChildPlane(CDrillPlane& step, HL_TYPE level)
{
    if (!m_pDocument)
        return nullptr;
    CFilterExp& filter = GetFilterForLevel(level);
    AdjustFilterForFinc(filter, m_pGridCfg, level);
    // The level's key field is read as well: the planes are of the location rows even when
    // the layout names no field of them.
    CPlaneCfg cfg(m_viewCfg);
    cfg.AddField(CFieldIdConv::AppField2MapField(1, level, ENTITY_LOCATION));
    // A product's merchandise type, in the separate merchandise table, decides whether its
    // facings may be edited.
    if (level == HL_PRODUCT && CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0))
        cfg.AddField(CFieldIdConv::AppField2MapField(926, HL_PRODUCT, ENTITY_PRODUCT_MERCH));
    // A level below the next one holds descendants, not children: they are asked for whatever
    // the user's all-children option says.
    const bool deeper = step.m_pCell && LeNextLevel(step.m_pCell->GetHierarchyLevel()) != level;
    // The option is global to the program, so the user's setting is kept and put back right after
    // the fetch.
    const BOOL allChildren = CAppOptions::AllChildren();
    if (deeper)
        CAppOptions::SetAllChildren(TRUE);
    const CPlane* pPlane = m_pDocument->GetChildPlane(&step.m_PlaneSel, &cfg, &filter, level, 1, this);
    if (deeper)
        CAppOptions::SetAllChildren(allChildren);
    return pPlane;
}

void CLEGridView::ReleaseChildPlane(CDrillPlane& step)
{
    if (step.m_pPlane && m_pDocument)
        m_pDocument->ReleasePlane(step.m_pPlane);
    // The view's current plane is often the very plane of the top step, so the pointer is cleared
    // along with it; otherwise later code would read a released plane.
    if (m_pPlane == step.m_pPlane)
        m_pPlane = nullptr;
    step.m_pPlane = nullptr;
}

// The document's sort calls return the plane to use from then on, which need not be the one passed
// in. A caller that keeps the plane elsewhere must store m_pPlane again afterwards, as
// SetCurrentLevel does for the top step.
void CLEGridView::SortPlane()
{
    if (!m_pPlane || !m_pGridCfg || !m_pDocument)
        return;
    const CObArray& sorts = m_pGridCfg->GetSortDefs();
    if (sorts.GetSize() == 1) {
        const auto* pSort = static_cast<const CSortDef*>(sorts.GetAt(0));
        m_pPlane = m_pDocument->PlaneSort(m_pPlane, pSort->m_wFieldId, pSort->GetSortType());
    } else if (sorts.GetSize() > 1) {
        // The keys are passed in the order of the layout's definitions, so the first one stays the
        // leading key. A layout without sort keys leaves the plane's order alone.
        CSortCols columns;
        for (INT_PTR i = 0; i < sorts.GetSize(); ++i) {
            const auto* pSort = static_cast<const CSortDef*>(sorts.GetAt(i));
            columns.Add(pSort->m_wFieldId, pSort->GetSortType());
        }
        m_pPlane = m_pDocument->PlaneMultiKeySort(m_pPlane, columns);
    }
}

void CLEGridView::SetRootPlane()
{
    m_nLevel = m_RootLevel;
    FetchGridCfg(m_RootLevel);
    if (!m_pDocument)
        return;
    CFilterExp& filter = GetFilterForLevel(m_RootLevel);
    AdjustFilterForFinc(filter, m_pGridCfg, m_RootLevel);
    // A filter that names no location would read the whole level, so it is narrowed to the root
    // cell. A location already in the filter is left to decide alone.
    if (filter.GetNumLocationExpressions() == 0 && m_pRootCell)
        filter.AddLocationExpression(m_pRootCell);
    CPlaneCfg cfg(m_viewCfg);
    cfg.AddField(CFieldIdConv::AppField2MapField(1, m_RootLevel, ENTITY_LOCATION));
    const CPlane* pPlane = m_pDocument->GetPlane(&cfg, &filter, m_RootLevel, 0, 1);
    // A failed fetch leaves the earlier plane, root cell and title in place.
    if (!pPlane)
        return;
    m_pPlane = pPlane;
    // The root cell must belong to the plane just read, so it is taken anew: the first cell in the
    // order before sorting, or null for an empty plane, in which case SetTitle does nothing.
    POSITION pos = m_pPlane->GetHeadPosition();
    m_pRootCell = pos ? m_pPlane->GetCell(pos) : nullptr;
    SortPlane();
    SetTitle(m_pRootCell);
}

// Brings the field selection, root cell, plane, title and status pane in line with m_nLevel.
// Callers fetch the top step's plane first; a step without one brings a message instead of a sort.
void CLEGridView::SetCurrentLevel()
{
    FetchGridCfg(m_nLevel);
    if (m_DrillPlaneArray.GetSize() > 0) {
        CDrillPlane* pTop = m_DrillPlaneArray[m_DrillPlaneArray.GetSize() - 1];
        m_pRootCell = const_cast<CCubeCell*>(pTop->m_pCell);
        if (!pTop->m_pPlane)
            ShowGridMessage(kLeUnableToSwitch);
        else {
            m_pPlane = pTop->m_pPlane;
            SortPlane();
            // The sorted plane goes back into the step, so that the step later releases the plane
            // that is really in use.
            pTop->m_pPlane = m_pPlane;
        }
    }
    SetTitle(m_pRootCell);
    SetPlaneTypeMsg();
}

void CLEGridView::SetPlaneTypeMsg()
{
    if (m_pStatusBar && ::IsWindow(m_pStatusBar->m_hWnd) && m_pPlane)
        m_pStatusBar->SetPaneText(1, CPlane::GetPlaneName(m_pPlane->GetPlaneType()));
}

CString CLEGridView::RootPlanogramKind() const
{
    const CCubeCell* pPlanogram = m_pRootCell;
    if (!pPlanogram || m_RootLevel < HL_SECTION)
        return CString();
    // The kind is stored with the planogram, so the search climbs one parent from a fixture and
    // two from a subfixture. Roots above HL_SECTION have no planogram and give an empty text.
    if (m_RootLevel == HL_FIXTURE)
        pPlanogram = static_cast<const CCubeCell*>(pPlanogram->GetParent());
    else if (m_RootLevel == HL_SUBFIXTURE && pPlanogram->GetParent())
        pPlanogram = static_cast<const CCubeCell*>(pPlanogram->GetParent()->GetParent());
    if (!pPlanogram)
        return CString();
    CString kind = pPlanogram->GetStringValue(LeSectionField(903));
    // Upper case lets the callers compare with "F" however the value was entered.
    kind.MakeUpper();
    return kind;
}

void CLEGridView::SetComboBox()
{
    if (!m_pLevelCombo || !::IsWindow(m_pLevelCombo->m_hWnd))
        return;
    m_pLevelCombo->ResetContent();
    HL_TYPE level = m_RootLevel;
    // The root level itself is left out for a model grid and for a root cell with this -2 mark,
    // the same mark that stops CanDrillUp.
    const bool skipRoot = m_bModelGrid ||
                          (m_RootLevel <= HL_STORE && m_pRootCell && m_pRootCell->GetLongValue(4) == -2);
    if (skipRoot)
        level = LeNextLevel(level);
    int widest = 0, current = -1;
    CClientDC dc(m_pLevelCombo);
    CFont* pOld = dc.SelectObject(m_pLevelCombo->GetFont());
    while (level != HL_NONE) {
        const CString name = LeLevelListName(level);
        const int item = m_pLevelCombo->AddString(name);
        m_pLevelCombo->SetItemData(item, static_cast<DWORD_PTR>(level));
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(name).cx));
        if (level == m_nLevel)
            current = item;
        // Under a root at or above HL_LOCATION6 the list ends with the first level from HL_SECTION
        // on; the levels inside a planogram are not offered from so high up.
        if (m_RootLevel <= HL_LOCATION6 && level >= HL_SECTION)
            break;
        level = LeNextLevel(level);
    }
    // The old font goes back before the device context is released, as GDI expects.
    if (pOld)
        dc.SelectObject(pOld);
    // Planograms of kind "F" do without the last level, just as CanDrillDown refuses to go below
    // HL_SUBFIXTURE for them. If that level was current, the selection moves up one: with three
    // items, current goes from 2 to 1.
    if (m_RootLevel >= HL_SECTION && RootPlanogramKind() == "F" && m_pLevelCombo->GetCount() > 0) {
        const int last = m_pLevelCombo->GetCount() - 1;
        m_pLevelCombo->DeleteString(last);
        if (current >= last)
            current = last - 1;
    }
    if (m_pToolBar && ::IsWindow(m_pToolBar->m_hWnd)) {
        const int button = m_pToolBar->CommandToIndex(kGridLevelComboId);
        if (button >= 0) {
            m_pToolBar->SetButtonInfo(button, kGridLevelComboId, TBBS_SEPARATOR, widest + 30);
            CRect rect;
            m_pToolBar->GetItemRect(button, &rect);
            const int items = m_pLevelCombo->GetCount();
            // Index -1 asks for the height of the closed box, to which each item adds 1.2 times
            // its own height. With 18 for the box and five items of 16, this is 18 + 5 * 19 = 113.
            int height = m_pLevelCombo->GetItemHeight(-1) +
                         items * static_cast<int>(m_pLevelCombo->GetItemHeight(0) * 1.2);
            if (items == 2)
                height += 5;
            m_pLevelCombo->MoveWindow(rect.left, rect.top, widest + 30, height);
        }
    }
    if (current >= 0)
        m_pLevelCombo->SetCurSel(current);
}

void CLEGridView::LoadTitleFields(const CCubeCell& cell)
{
    // The planes read only the layout's fields: the title's name, code and version of the
    // cell are read with its own row.
    const HL_TYPE level = cell.GetHierarchyLevel();
    // Only levels down to HL_SECTION are read here; for deeper cells the title uses what the cell
    // already holds.
    if (!m_pDocument || level == HL_NONE || level > HL_SECTION)
        return;
    CPlaneCfg cfg;
    // An application field the level does not have maps to 0 and is left out of the read.
    for (WORD appField : {WORD(1), WORD(2), WORD(29), WORD(67), WORD(73), WORD(903)})
        if (const WORD field = CFieldIdConv::AppField2MapField(appField, level, ENTITY_LOCATION))
            cfg.AddField(field);
    CFilterExp filter;
    // The cell's own key value limits the read to its single row.
    filter.AddFieldExpression(CFieldIdConv::AppField2MapField(1, level, ENTITY_LOCATION), level,
                              "=" + cell.GetStringValue(1), "");
    // Only the reading matters, so the plane is released at once; SetTitle takes the texts from
    // the cell afterwards.
    if (const CPlane* pPlane = m_pDocument->GetPlane(&cfg, &filter, level, 0, 1))
        m_pDocument->ReleasePlane(pPlane);
}

void CLEGridView::SetTitle(const CCubeCell* pCell)
{
    if (!pCell)
        return;
    LoadTitleFields(*pCell);
    CString format = CPreference::GetSetting("LAYOUT_TITLE_FORMAT", "! - ? - ~ - [^]");
    // At the root level the level shown is named in the singular.
    if (m_nLevel == m_RootLevel)
        format = ReplaceCharWithText(format, '^', LeLevelName(m_nLevel));
    CString title = GridString(55220, "Layout Editor: ") + FormatLayoutTitle(format, *pCell, m_RootLevel, m_nLevel);
    if (m_bModelGrid)
        title = SinglePlanogramPrefix(*pCell) + title;
    // The document's title is emptied first and the frame's text written last, so the composed
    // title is what stays on the window.
    if (m_pDocument)
        m_pDocument->SetTitle("");
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText(title);
}

void CLEGridView::SetModelGrid()
{
    // The flag must be set before the two calls: SetTitle reads it for the prefix and SetComboBox
    // for leaving out the root level.
    m_bModelGrid = 1;
    SetTitle(m_pRootCell);
    SetComboBox();
}

// TRUE means the grid is locked. With POGASSIGN_ALLOWEDIT at 0 that is the answer at once;
// otherwise CanEditPlanogram decides for the root cell's key, and without grid services or a root
// cell the grid stays locked.
BOOL CLEGridView::ReadOnlyBelowPlanogram() const
{
    if (!CPreference::GetSetting("POGASSIGN_ALLOWEDIT", 0))
        return TRUE;
    // Editing assigned planograms is allowed: the planogram's own lock decides.
    CGridServices* pServices = CGridServices::Get();
    return pServices && m_pRootCell ? !pServices->CanEditPlanogram(m_pRootCell->GetLongValue(1)) : TRUE;
}

void CLEGridView::SetToBeReadOnlyPlanogram()
{
    // The flag is kept even when nothing is locked yet: with a root above HL_SECTION the grid
    // stays editable, and OnDrillDown reads the flag once the user reaches the fixtures.
    m_bReadOnlyPlanogram = 1;
    if (m_pRootCell && m_pRootCell->GetHierarchyLevel() >= HL_SECTION && ReadOnlyBelowPlanogram()) {
        m_bReadOnlyGrid = TRUE;
        SetGridReadOnly(TRUE);
    } else if (!m_pRootCell) {
        m_bReadOnlyGrid = TRUE;
    }
}

// Writes the text still open in the current cell before the level changes. It has to run while the
// old plane is in place, because the edit belongs to a record of that plane.
void CLEGridView::CommitPendingEdit()
{
    ROWCOL row = 0, col = 0;
    if (!IsCurrentCell() || !GetCurrentCell(row, col) || row == 0 || col == 0)
        return;
    CGXControl* pControl = GetCurrentCellControl();
    if (!pControl || !pControl->IsActive())
        return;
    CString text;
    pControl->GetCurrentText(text);
    // An unchanged text is left to the control, so no edit is recorded for merely having opened
    // the cell.
    if (text == GetValueRowCol(row, col))
        return;
    // The read-only lock is lifted just for this write, and the state it had before is put back
    // rather than simply switched on.
    const BOOL wasLocked = LockReadOnly(FALSE);
    SetValueRange(CGXRange(row, col), text);
    LockReadOnly(wasLocked);
    OnEndEditing(row, col);
    // The kit's own end of editing of the text committed here is passed over, unless a master
    // field's question is showing.
    m_bSkipEndEditing = m_bMasterPromptShown ? FALSE : TRUE;
    // Marks the control as unmodified, so that the kit does not store the same text a second time
    // when the cell is left.
    pControl->SetModify(FALSE);
}

void CLEGridView::OnLevelChange() { OnLevelChange(false); }

// Takes the level from the box's selected item and loads it by one of three ways: the root plane,
// a new plane for the top drill step, or, without steps, a plain change of level. Without a box or
// a selection nothing is loaded.
void CLEGridView::OnLevelChange(bool bForce)
{
    CommitPendingEdit();
    if (!m_pLevelCombo)
        return;
    const int item = m_pLevelCombo->GetCurSel();
    if (item < 0)
        return;
    const auto level = static_cast<HL_TYPE>(m_pLevelCombo->GetItemData(item));
    // A level from HL_STORE to HL_SECTION chosen by the user asks for a filter first. m_nLevel is
    // set before the question because the filter routine works on the current level.
    if (!bForce && level >= HL_STORE && level <= HL_SECTION) {
        m_nLevel = level;
        OnFilterRoutine(FALSE);
        // When the filter is not confirmed, the level returns to that of the last step and the box
        // is rebuilt, so that it no longer shows the refused choice.
        if (m_nFilterResult != IDOK) {
            if (m_DrillPlaneArray.GetSize() > 0)
                m_nLevel = m_DrillPlaneArray[m_DrillPlaneArray.GetSize() - 1]->m_Level;
            SetCurrentLevel();
            SetComboBox();
            return;
        }
    }
    // The root test comes first, so choosing the root level shows the root plane even while drill
    // steps exist; the steps themselves stay.
    if (level == m_RootLevel) {
        SetRootPlane();
    } else if (m_DrillPlaneArray.GetSize() > 0) {
        OnDrillLevelChange(level);
    } else if (level != m_nLevel) {
        if (m_pPlane && m_pDocument)
            m_pDocument->ReleasePlane(m_pPlane);
        m_pPlane = nullptr;
        m_nLevel = level;
        SetCurrentLevel();
    }
    AfterLevelChange();
}

void CLEGridView::AfterLevelChange()
{
    // The highlights of the new level are chosen before LoadData and the redraw, so the cells are
    // drawn with them the first time.
    if (m_bShowHighlights)
        ShowHighlightsForLevel();
    LoadData();
    // An empty grid has no cell 1,1 to make current.
    if (GetRowCount() > 0 && GetColCount() > 0)
        SetCurrentCell(1, 1);
    if (::IsWindow(m_hWnd) && IsWindowVisible())
        SetFocus();
    Redraw();
    ReopenLegendBox(m_bShowHighlights, m_pHighlightSet, m_nLevel);
}

// Changes how deep the top step looks while its cell, and so the root, stays the same. The old
// plane is released before the step gets its new one, and the field selection is fetched before
// the plane because FetchChildPlane reads its fields.
void CLEGridView::OnDrillLevelChange(HL_TYPE level)
{
    if (m_DrillPlaneArray.GetSize() == 0)
        return;
    CDrillPlane* pTop = m_DrillPlaneArray[m_DrillPlaneArray.GetSize() - 1];
    m_nLevel = level;
    pTop->m_Level = level;
    ReleaseChildPlane(*pTop);
    FetchGridCfg(level);
    pTop->m_pPlane = FetchChildPlane(*pTop, level);
    pTop->m_strTitle = LeLevelName(level);
    SetCurrentLevel();
}

BOOL CLEGridView::CanDrillDown()
{
    // While the root level itself is shown there is no step down from its record, and below
    // HL_SUBFIXTURE there is nothing left to open.
    if (m_nLevel == m_RootLevel || m_nLevel > HL_SUBFIXTURE)
        return FALSE;
    int record = -1;
    const BOOL one = m_bRecordsInRows ? IsOneRowSelected(record) : IsOneColSelected(record);
    if (!one || record <= 0)
        return FALSE;
    // A subtotal or totals line has no record behind it that could be opened.
    if (IsSummaryRow(record))
        return FALSE;
    if (m_nLevel == HL_SUBFIXTURE && RootPlanogramKind() == "F")
        return FALSE;
    return LeNextLevel(m_nLevel) != HL_NONE;
}

void CLEGridView::OnUpdateDrillDown(CCmdUI* pCmdUI) { pCmdUI->Enable(CanDrillDown()); }

void CLEGridView::OnDrillDown()
{
    if (m_nLevel > HL_SUBFIXTURE)
        return;
    int record = -1;
    const BOOL one = m_bRecordsInRows ? IsOneRowSelected(record) : IsOneColSelected(record);
    if (one && record > 0 && m_pPlane) {
        CCubeCell* pCell = GetRecordCell(record);
        // A financial record is no place in the hierarchy, so the location it is linked to is
        // opened instead; without such a link the record's own cell is used.
        if (pCell && pCell->GetPrimaryEntity() == ENTITY_FINANCIAL)
            if (CCubeCell* pLocation = pCell->GetSingleLink(ENTITY_LOCATION))
                pCell = pLocation;
        if (!pCell)
            return;
        // Kept so that a drill that finds no plane can be undone completely.
        const HL_TYPE oldRoot = m_RootLevel, oldLevel = m_nLevel;
        CGridCfg* pOldCfg = m_pGridCfg;
        // The record's own level becomes the root and the level after it is shown: from a record
        // at HL_SECTION, the root is HL_SECTION and the grid shows what comes next.
        m_RootLevel = m_nLevel = pCell->GetHierarchyLevel();
        const HL_TYPE next = LeNextLevel(m_nLevel);
        if (next == HL_NONE) {
            m_RootLevel = oldRoot;
            m_nLevel = oldLevel;
            return;
        }
        m_nLevel = next;
        FetchGridCfg(m_nLevel);
        auto pStep = std::make_unique<CDrillPlane>();
        pStep->m_PlaneSel.AddSelection(pCell);
        pStep->m_pCell = pCell;
        pStep->m_Level = m_nLevel;
        pStep->m_strTitle = LeLevelName(m_nLevel);
        // The planogram being opened is remembered; OnDrillUp returns to it, and the header and
        // footer take their record from it.
        if (m_nLevel > HL_SECTION && pCell->GetHierarchyLevel() == HL_SECTION)
            m_pPogCell = pCell;
        pStep->m_pPlane = FetchChildPlane(*pStep, m_nLevel);
        // Without a plane the step is deleted by its local owner and the levels and field
        // selection return to their saved values. The field list is rebuilt as well, because
        // FetchGridCfg had already filled it for the next level.
        if (!pStep->m_pPlane) {
            m_RootLevel = oldRoot;
            m_nLevel = oldLevel;
            m_pGridCfg = pOldCfg;
            BuildViewFieldList();
            LoadData();
            Redraw();
            return;
        }
        // From here on the array holds the step, and OnDrillUp or OnDestroy deletes it.
        CDrillPlane* pAdded = pStep.release();
        m_DrillPlaneArray.Add(pAdded);
        if (m_RootLevel == HL_SECTION && m_pDocument) {
            m_PogMasterId = m_pDocument->GetPogMasterId();
            POSITION pos = nullptr;
            const CCubeCell* pFirst = nullptr;
            if (pAdded->m_PlaneSel.GetFirst(pos, pFirst) && pFirst)
                pAdded->m_pCell = pFirst;
        }
        SetCurrentLevel();
        // Levels above HL_FIXTURE are never locked here. From the fixtures down, a planogram
        // marked read-only locks the grid unless ReadOnlyBelowPlanogram allows editing.
        if (m_nLevel < HL_FIXTURE || !m_bReadOnlyPlanogram)
            m_bReadOnlyGrid = FALSE;
        else
            m_bReadOnlyGrid = ReadOnlyBelowPlanogram();
        SetComboBox();
    }
    // The grid is loaded again even when no single record was selected.
    LoadData();
    Redraw();
    ReopenLegendBox(m_bShowHighlights, m_pHighlightSet, m_nLevel);
}

BOOL CLEGridView::CanDrillUp()
{
    if (m_RootLevel <= HL_STORE && m_pRootCell && m_pRootCell->GetLongValue(4) == -2)
        return FALSE;
    if (m_bModelGrid && m_RootLevel == HL_SECTION)
        return FALSE;
    const int userLevel = CTsyLogon::GetInitialLocationLevel();
    // A logon level other than 0 is the highest the user may reach, and smaller numbers lie
    // higher: with 3, a root at 4 may go up and a root at 3 may not.
    if (userLevel != 0)
        return userLevel < m_RootLevel;
    if (m_DrillPlaneArray.GetSize() == 0)
        return m_TopLevel < m_RootLevel;
    return LePrevLevel(m_RootLevel) != HL_NONE;
}

void CLEGridView::OnUpdateDrillUp(CCmdUI* pCmdUI) { pCmdUI->Enable(CanDrillUp()); }

void CLEGridView::OnDrillUp()
{
    // The main checks of CanDrillUp are repeated because OnInitialUpdate calls this directly,
    // without the command's update handler.
    if (m_bModelGrid && m_RootLevel == HL_SECTION)
        return;
    const int userLevel = CTsyLogon::GetInitialLocationLevel();
    if (userLevel != 0 && userLevel >= m_RootLevel)
        return;
    const bool proceed = m_DrillPlaneArray.GetSize() > 0 ? LePrevLevel(m_RootLevel) != HL_NONE
                                                         : m_TopLevel < m_RootLevel;
    if (!proceed)
        return;
    // Must come before any plane is released below, since the open edit belongs to the plane
    // shown.
    CommitPendingEdit();
    // With two or more steps the top one is dropped and the one below becomes current. Its plane
    // is fetched anew, with the field selection and filter of its level, instead of being used as
    // it was left.
    if (m_DrillPlaneArray.GetSize() >= 2) {
        CDrillPlane* pTop = m_DrillPlaneArray[m_DrillPlaneArray.GetSize() - 1];
        ReleaseChildPlane(*pTop);
        delete pTop;
        m_DrillPlaneArray.RemoveAt(m_DrillPlaneArray.GetSize() - 1);
        CDrillPlane* pNew = m_DrillPlaneArray[m_DrillPlaneArray.GetSize() - 1];
        m_RootLevel = pNew->m_pCell ? pNew->m_pCell->GetHierarchyLevel() : m_RootLevel;
        m_nLevel = pNew->m_Level;
        FetchGridCfg(m_nLevel);
        ReleaseChildPlane(*pNew);
        pNew->m_pPlane = FetchChildPlane(*pNew, m_nLevel);
    } else if (m_DrillPlaneArray.GetSize() == 1) {
        CDrillPlane* pOnly = m_DrillPlaneArray[0];
        const HL_TYPE cellLevel = pOnly->m_pCell ? pOnly->m_pCell->GetHierarchyLevel() : m_RootLevel;
        // A single step is not removed but moved up: its cell becomes the parent, and the old
        // cell's level becomes the level shown. A step at HL_SECTION showing fixtures thus turns
        // into its parent showing HL_SECTION.
        if (m_TopLevel < cellLevel) {
            ReleaseChildPlane(*pOnly);
            pOnly->m_Level = cellLevel;
            // The planogram remembered on the way down replaces the step's cell before its parent
            // is read.
            if (cellLevel == HL_SECTION && m_pPogCell)
                pOnly->m_pCell = m_pPogCell;
            const auto* pParent = pOnly->m_pCell ? static_cast<const CCubeCell*>(pOnly->m_pCell->GetParent()) : nullptr;
            if (pParent) {
                pOnly->m_pCell = pParent;
                m_pRootCell = const_cast<CCubeCell*>(pParent);
                m_RootLevel = pParent->GetHierarchyLevel();
            } else {
                // Without a parent cell only the root level moves up; the step keeps its cell.
                m_RootLevel = LePrevLevel(cellLevel);
            }
            m_nLevel = cellLevel;
            FetchGridCfg(m_nLevel);
            // FetchChildPlane reads the selection and not just m_pCell, so the selection must
            // follow the new cell.
            pOnly->m_PlaneSel.RemoveAll();
            pOnly->m_PlaneSel.AddSelection(pOnly->m_pCell);
            pOnly->m_pPlane = FetchChildPlane(*pOnly, m_nLevel);
        } else {
            // At the top level the step stays untouched and only the two level numbers move up.
            m_nLevel = m_RootLevel;
            m_RootLevel = LePrevLevel(m_RootLevel);
        }
    } else {
        m_nLevel = m_RootLevel;
        m_RootLevel = LePrevLevel(m_RootLevel);
    }
    SetCurrentLevel();
    // The lock applies only inside a planogram, so coming back to HL_SECTION or above opens the
    // grid for editing again.
    if (m_nLevel <= HL_SECTION)
        m_bReadOnlyGrid = FALSE;
    SetComboBox();
    AfterLevelChange();
}

// --- Filters --------------------------------------------------------------------------------

CFilterExp& CLEGridView::GetFilterForLevel(HL_TYPE level)
{
    // The lookup adds an empty slot for a new level, filled on first use and then kept, so a level
    // finds its filter again when the user returns. Each call also makes that filter the current
    // one, so a call is never a mere query.
    auto& pFilter = m_mapEditorFilters[level];
    if (!pFilter) {
        CGridShell* pShell = CGridShell::FromApp();
        pFilter = std::make_unique<CSavedFilter>(m_pDocument, pShell ? pShell->GetCfgMgr() : nullptr, level, 0,
                                                 kLeGridSetType);
    }
    m_pEditorFilter = pFilter.get();
    // The base's filter routine edits the level's filter in place of the editor's.
    m_pSavedFilter = m_pEditorFilter;
    return pFilter->GetFilter();
}

bool CLEGridView::DeleteFilterForLevel(CSavedFilter*& pFilter)
{
    for (auto it = m_mapEditorFilters.begin(); it != m_mapEditorFilters.end(); ++it)
        if (it->second.get() == pFilter) {
            // The pointers into the map are cleared before the erase deletes the filter, and the
            // caller's pointer is nulled as well. A filter the map does not hold is left alone,
            // with false as the result.
            if (m_pEditorFilter == pFilter)
                m_pEditorFilter = nullptr;
            if (m_pSavedFilter == pFilter)
                m_pSavedFilter = nullptr;
            m_mapEditorFilters.erase(it);
            pFilter = nullptr;
            return true;
        }
    return false;
}

BOOL CLEGridView::IsFinancialView(const CGridCfg* pCfg) const
{
    if (!pCfg)
        return FALSE;
    CModelServices* pServices = CModelServices::FromApp();
    for (int i = 1; i < pCfg->GetFieldCount(); ++i) {
        const CMapField* pField = pServices ? pServices->GetMapField(pCfg->GetFieldDef(i)->GetFieldId()) : nullptr;
        // The entity is tested as a set of bits, and one financial field is enough to make the
        // whole view financial.
        if (pField && (pField->GetEntity() & ENTITY_FINANCIAL))
            return TRUE;
    }
    return FALSE;
}

long CLEGridView::GetCurrentPeriod()
{
    // The value is read once and kept. As -1 also means that no value was found, a missing one is
    // looked up again on each call.
    if (m_nCurrentPeriod == -1)
        m_nCurrentPeriod = LeTessConfigValue(87);
    return m_nCurrentPeriod;
}

long CLEGridView::GetCurrentCycle()
{
    if (m_nCurrentCycle == -1)
        m_nCurrentCycle = LeTessConfigValue(88);
    return m_nCurrentCycle;
}

// Keeps the level's filter in step with its fields: a view with financial fields gets the current
// period and cycle, and any other view loses both. It runs before every fetch, since the field
// selection may have changed since the last one.
void CLEGridView::AdjustFilterForFinc(CFilterExp& filter, const CGridCfg* pCfg, HL_TYPE level)
{
    const WORD period = CFieldIdConv::AppField2MapField(87, level, ENTITY_FINANCIAL);
    const WORD cycle = CFieldIdConv::AppField2MapField(88, level, ENTITY_FINANCIAL);
    const CString equals = "=";
    if (IsFinancialView(pCfg)) {
        CString value;
        // A period already in the filter is kept; the current one is added only when there is
        // none, so repeated calls do not pile up expressions.
        if (period && filter.GetNumExpressions(period) == 0) {
            value.Format("%d", static_cast<int>(GetCurrentPeriod()));
            filter.AddFieldExpression(period, level, value, equals);
        }
        if (cycle && filter.GetNumExpressions(cycle) == 0) {
            value.Format("%d", static_cast<int>(GetCurrentCycle()));
            filter.AddFieldExpression(cycle, level, value, equals);
        }
        return;
    }
    // A field number of 0 means that the level has no such field, and there is nothing to remove.
    for (WORD field : {period, cycle}) {
        if (!field)
            continue;
        POSITION pos = nullptr;
        CString text;
        // The texts are collected first and removed afterwards, because removing an expression
        // during the walk would upset the position it continues from.
        std::vector<CString> values;
        for (BOOL more = filter.GetFirstFieldExpression(pos, field, text); more;
             more = filter.GetNextFieldExpression(pos, field, text))
            values.push_back(text);
        for (const CString& v : values)
            filter.RemoveFieldExpression(field, level, v, equals);
    }
}

// --- Header and footer ------------------------------------------------------------------

COverlaySet* CLEGridView::GetHeaderFooterConfigSet(CFGMGR_TYPES type)
{
    // The sets are tried in a fixed order: the non-default one while its switch is on, then the
    // view's own, then the base's choice. The result is also kept in m_pHeaderFooterSet, except in
    // the last case, which is left to the base.
    if (m_bUseNonDefaultHFSet && m_pNonDefaultHFSet) {
        m_pHeaderFooterSet = m_pNonDefaultHFSet;
        return m_pHeaderFooterSet;
    }
    if (m_pOwnHeaderFooterSet) {
        m_pHeaderFooterSet = m_pOwnHeaderFooterSet.get();
        return m_pHeaderFooterSet;
    }
    return CTsyViewGrid::GetHeaderFooterConfigSet(type);
}

BOOL CLEGridView::GetHeaderFooterConfigSet()
{
    // The set is kept for printing; a null one makes OnBeginPrinting skip the base's preparation.
    m_pPrintHFSet = GetHeaderFooterConfigSet(GetHeaderFooterType());
    return m_pPrintHFSet != nullptr;
}

void CLEGridView::GetHeaderFooterRecord(const CCubeCell*& pRecord, long& id, const CData*& pMasterRec,
                                        const CDataDef*& pDataDef)
{
    // The planogram last opened goes before the root cell, which may be one of its fixtures.
    pRecord = m_pPogCell ? m_pPogCell : m_pRootCell;
    id = m_PogMasterId;
    pMasterRec = m_pPogMasterRec;
    pDataDef = m_pPogDataDef;
}

void CLEGridView::SetOverlaySet(COverlaySet* pSet)
{
    COverlaySet* pOld = m_pOwnHeaderFooterSet.get();
    // Passing the set already held must do nothing: reset with the same pointer would delete it
    // and leave the view holding a dead set.
    if (pSet == pOld)
        return;
    // The view takes over the new set and deletes the old one. The other members may point to the
    // old set without owning it, so they are cleared before the reset.
    if (m_pNonDefaultHFSet == pOld)
        m_pNonDefaultHFSet = nullptr;
    if (m_pPrintHFSet == pOld)
        m_pPrintHFSet = nullptr;
    if (m_pHeaderFooterSet == pOld)
        m_pHeaderFooterSet = nullptr;
    m_pOwnHeaderFooterSet.reset(pSet);
}

void CLEGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (GetHeaderFooterConfigSet())
        CTsyViewGrid::OnBeginPrinting(pDC, pInfo);
}

// Serves both find and replace, which stay disabled in this view.
void CLEGridView::OnUpdateNeedText(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
