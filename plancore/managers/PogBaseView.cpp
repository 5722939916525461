/*
 * Carries what planogram list views share: creating the window with its bars, choosing the records
 * when the view opens, and cleaning up. OnInitialUpdate takes level, filter and drill cell from
 * the parent frame, turns them into conditions on the view's filter, and only then queries and
 * loads. An opening for a location's assignments first stores a request in the database, whose id
 * links the filter condition to the clean-up in the destructor. Derived views adjust this through
 * overrides and call the helpers for bars, titles and bar state.
 */
#include "managers/PogBaseView.h"

#include "PlancoreModule.h"
#include "dbviews/DatabaseDoc.h"
#include "managers/OpenPogAssignDlg.h"
#include "DrillPlane.h"
#include "MDILayoutWnd.h"
#include "shell/DbWinApp.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"

#include "EntityBits.h"

#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "MapField.h"

#include "Preference.h"
#include "TsyIntApi.h"

#include "CfgSet.h"
#include "FilterExp.h"
#include "GridCfg.h"
#include "Highlight.h"
#include "HighlightSet.h"
#include "SavedFilter.h"

#include "GridSummaryData.h"

#include <memory>

IMPLEMENT_DYNCREATE(CPogBaseView, CGridFormView)

BEGIN_MESSAGE_MAP(CPogBaseView, CGridFormView)
    ON_WM_DESTROY()
    ON_COMMAND(32959, OnFormatGrid)
    ON_COMMAND(32934, OnSwapRowsCols)
    ON_COMMAND(32967, OnMetric)
    ON_COMMAND(32849, OnUSUnits)
    ON_COMMAND(32978, OnAddNewPog)
    ON_UPDATE_COMMAND_UI(32978, OnUpdateAddNew)
    ON_COMMAND(33049, OnOpenPog)
    ON_UPDATE_COMMAND_UI(33049, OnUpdateOneRecord)
    ON_COMMAND(33050, OnCopyPog)
    ON_UPDATE_COMMAND_UI(33050, OnUpdateOneRecord)
    ON_UPDATE_COMMAND_UI(33051, OnUpdateAnyRecord)
    ON_COMMAND(33052, OnDeletePog)
    ON_UPDATE_COMMAND_UI(33052, OnUpdateAnyRecord)
    ON_COMMAND(33053, OnAssignPog)
    ON_UPDATE_COMMAND_UI(33053, OnUpdateAnyRecord)
    ON_COMMAND(33046, OnPrintPogs)
    ON_UPDATE_COMMAND_UI(33046, OnUpdateAnyRecord)
    ON_COMMAND(33047, OnViewFinancials)
    ON_UPDATE_COMMAND_UI(33047, OnUpdateAnyRecord)
    ON_COMMAND(33048, OnGenerateFinancials)
    ON_UPDATE_COMMAND_UI(33048, OnUpdateAnyRecord)
    ON_COMMAND(33054, OnApprovePogs)
    ON_UPDATE_COMMAND_UI(33054, OnUpdateAnyRecord)
    ON_COMMAND(33062, OnUnapprovePogs)
    ON_UPDATE_COMMAND_UI(33062, OnUpdateAlways)
    ON_COMMAND(33055, OnIncludeProducts)
    ON_COMMAND(33056, OnIncludeAssignments)
    ON_COMMAND(32940, OnViewRefresh)
    ON_COMMAND(32906, OnFilter)
    ON_COMMAND(32866, OnToggleHighlighting)
    ON_UPDATE_COMMAND_UI(32866, OnUpdateToggleHighlighting)
    ON_COMMAND(32896, OnHighlightEditor)
    ON_COMMAND(33208, OnHighlightLegend)
    ON_UPDATE_COMMAND_UI(33208, OnUpdateHighlightLegend)
END_MESSAGE_MAP()

CPogBaseView::CPogBaseView()
{
    m_bFieldsAcross = TRUE;
    m_bShowTotals = TRUE;
}

CPogBaseView::~CPogBaseView()
{
    // The request's planograms of an "Open Planogram Assignments" start go with the view.
    if (m_nRequestId) {
        // The integration library holds one connection for everybody. The view's own is lent only
        // if none is set, and the old value, possibly null, is put back afterwards, so the library
        // does not keep pointing at this view's connection.
        CDatabase* pLent = CTsyIntApi::GetDb();
        if (!pLent)
            CTsyIntApi::SetDb(m_pDb);
        CTsyIntApi().DeletePogitemPog(m_nRequestId);
        CTsyIntApi::SetDb(pLent);
    }
    delete m_pHighlightMap;
    delete m_pLevelHighlight;
    DeleteLegend();
    delete m_pHighlightSet;
    FreeSubTotals();
    m_totals.clear();
    m_recordKeys.clear();
}

void CPogBaseView::OnInitialUpdate()
{
    AttachListGrid();
    CGridFormView::OnInitialUpdate();
    RegisterListControls();
    // No command buttons until the view sets its own.
    SetCommandButtonTexts(CStringArray());
    if (m_pDoc)
        m_pDoc->SetTitle("");
    m_bFieldsAcross = TRUE;
    m_bGridLines = TRUE;
    m_bShowTotals = TRUE;
    m_bShowSubTotals = FALSE;
    m_bSummaryOnly = FALSE;
    m_nMaxRows = CPreference::GetSetting("OPTIONS_MAXROWS", 1000);
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    m_pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    // 0 means that no request exists; the destructor deletes request rows only for another value.
    // OpenRequestedAssignments is the place that sets it.
    m_nRequestId = 0;

    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    // Without a layout frame there is no level, filter or cell to start from, so the list is left
    // unloaded.
    if (!pFrame)
        return;
    const CArray<CDrillPlane*, CDrillPlane*>* pPlanes = pFrame->m_pDrillPlanes;
    const CDrillPlane* pFirst = pPlanes && pPlanes->GetSize() > 0 ? pPlanes->GetAt(0) : nullptr;
    // Opened from a cell: the records keep the plane's level (master rows are level 7
    // whatever the location's level).
    m_level = pFirst ? pFirst->m_Level : pFrame->m_nLevel;
    if (pFrame->m_pSavedFilter) {
        // The opener's filter is the view's own copy from now on; its conditions select the
        // records.
        SetLevelFilter(m_level, new CSavedFilter(*pFrame->m_pSavedFilter));
        // Cleared but not deleted: the view works on its own copy and does not free the object the
        // frame pointed to.
        pFrame->m_pSavedFilter = nullptr;
        m_bFilterGiven = TRUE;
    }
    if (pFirst) {
        m_bFilterGiven = TRUE;
        if (pFirst->m_pCell)
            m_lDrillCellId = pFirst->m_pCell->GetLongValue(1, 0, pFirst->m_pCell->GetHierarchyLevel());
        // With the open flag, the assignments of the location that the user asks for.
        if (pFrame->m_nOpenValue && pFirst->m_pCell && !OpenRequestedAssignments(*pFirst->m_pCell)) {
            // This early return skips the call at the end of the method, so the message is set
            // here too.
            SetPlaneTypeMsg();
            return;  // cancelled: the view stays empty
        }
    }
    // A view opened from a cell without the open flag lists that planogram's master rows,
    // and its filter shows the planogram field.
    if (m_lDrillCellId != 0 && !pFrame->m_nOpenValue)
        AddDrillPlanogramCondition(m_lDrillCellId);
    InitHighlightSet();
    // The records of the level when the view kind has a layout for it (the results views
    // read their own records).
    if (GetLevelGridCfg() && m_pDoc && !m_bFilterGiven && AsksForFilterFirst() && !(pApp && pApp->m_bSilentMode)) {
        // The user chooses the query first.
        OnFilter();
    } else if (GetLevelGridCfg() && m_pDoc) {
        // Runs straight away when a filter or drill plane was given, when the view kind does not
        // ask for a filter first, or when the application is in silent mode. The conditions added
        // above must already be in the filter, since they select the records.
        Requery();
        LoadData();  // an empty list still shows its headers and totals line
        if (m_pGrid && m_pGrid->m_hWnd)
            m_pGrid->Redraw();
    }
    SetPlaneTypeMsg();
}

// Asks for a date range for the given location, has the integration library store the matching
// planograms under a request id, and limits the view to that request. A cancelled dialog returns
// FALSE before anything is stored, so m_nRequestId stays 0 and there is nothing to remove later.
BOOL CPogBaseView::OpenRequestedAssignments(const CCubeCell& location)
{
    COpenPogAssignDlg dialog(this);
    dialog.m_nLevel = static_cast<int>(location.GetHierarchyLevel());
    dialog.m_lLocationId = location.GetLongValue(1, 0, location.GetHierarchyLevel());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Carries the date over part by part down to the second. CTime covers a smaller range of years
    // than COleDateTime, so not every date the dialog's type can hold can be converted.
    const auto toTime = [](const COleDateTime& date) {
        return CTime(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond());
    };
    // The integration library selects on the view's connection unless a distribution lent it
    // one.
    CDatabase* pLent = CTsyIntApi::GetDb();
    if (!pLent)
        CTsyIntApi::SetDb(m_pDb);
    CTsyIntApi integration;
    // The id must outlive this call: the condition below finds the rows through it whenever the
    // records are selected, which is why they are removed only when the view is destroyed.
    m_nRequestId = static_cast<int>(integration.GetPlanograms(dialog.m_lLocationId, dialog.m_nLevel,
                                                              toTime(dialog.GetFromDate()), toTime(dialog.GetToDate()),
                                                              static_cast<int>(dialog.GetDateMethod()), 'N'));
    CTsyIntApi::SetDb(pLent);
    // The request id is the program's number: nothing typed reaches the condition.
    CString condition;
    // Request 12 gives "in (select pog_master_id from tsydata.pogitem_pog where request_id=12)",
    // applied to the master key, field 894.
    condition.Format("in (select pog_master_id from tsydata.pogitem_pog where request_id=%d)", m_nRequestId);
    GetViewFilter(m_level).AddFieldExpression(894, HL_SECTION, condition, "");
    return TRUE;
}

// Does two separate things: it limits the records to one planogram, for id 512 with "=512" on
// field 895, and it makes sure that field is among the filter's fields. If the field or the
// filter's grid layout cannot be found, the condition still applies and only the extra field is
// left out.
void CPogBaseView::AddDrillPlanogramCondition(long lPogId)
{
    CString condition;
    condition.Format("=%ld", lPogId);
    GetViewFilter(m_level).AddFieldExpression(895, HL_SECTION, condition, "");
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    const WORD fieldId = CFieldIdConv::AppField2MapField(895, HL_SECTION, ENTITY_POGMASTER);
    const CMapField* pField = pApp && fieldId ? pApp->GetMapField(fieldId) : nullptr;
    CGridCfg* pCfg = m_pFilter ? m_pFilter->GetGridCfg() : nullptr;
    if (!pField || !pCfg)
        return;
    // Looks for the field first so that it is not added twice. The search starts at index 1, so
    // with five definitions it compares 1 to 4 and never looks at entry 0.
    for (int i = 1; i < pCfg->GetFieldCount(); ++i)
        if (pCfg->GetFieldDef(i)->GetFieldId() == fieldId)
            return;
    auto pDef = std::make_unique<CFieldDef>();
    pDef->SetFieldId(fieldId);
    pDef->SetFieldName(pField->GetName());
    pDef->SetFieldTitle(pField->GetName());
    pDef->SetFieldWidth(static_cast<int>(pField->GetLength()));
    pDef->SetFieldDataType(static_cast<DV_TYPE>(pField->GetDataType()));
    pDef->SetFieldShow(1);
    // Ownership passes to the layout here; pDef is empty afterwards and must not be used.
    pCfg->AddFieldDef(std::move(pDef));
}

// Offers to save the grid set and then the highlight set, if they exist. The result of neither
// prompt is looked at, so closing carries on whatever the user answers. The final call passes 0
// for this window, where ListAsGridView passes 1.
void CPogBaseView::OnClose()
{
    if (m_pGridSet)
        m_pGridSet->PromptToSaveIfDirty();
    if (m_pHighlightSet)
        m_pHighlightSet->PromptToSaveIfDirty();
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->SetLastGridView(m_hWnd, 0);
}

// Meant to be returned from a derived view's OnCreate: -1 makes Windows abandon the creation of
// the window. The steps build on each other, with the window first, then the tool bar, then its
// caption.
int CPogBaseView::CreateWithBars(LPCREATESTRUCT lpCreateStruct, UINT nBitmapId, const UINT* pButtons, int nButtons,
                                 UINT nCaptionId)
{
    m_nRowCount = 0;
    m_nColCount = 0;
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (CGridFormView::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!CreateToolBar(nBitmapId, pButtons, nButtons, FALSE))
        return -1;
    // m_pToolBar may be used only from here on, after CreateToolBar has succeeded. A caption id of
    // 0 leaves the bar without a caption text.
    if (nCaptionId)
        m_pToolBar->SetWindowText(ResourceText(nCaptionId));
    if (!CreateStatusBar())
        return -1;
    GetGridSet();
    return 0;
}

// The pending cell edit is committed while the child windows still exist, so this must stay ahead
// of the base class call. FreeSubTotals runs again in the destructor and therefore has to cope
// with being called twice.
void CPogBaseView::OnDestroy()
{
    {
        CWaitCursor wait;
        FreeSubTotals();
        CommitCurrentCell();
        delete m_pLevelCombo;
        m_pLevelCombo = nullptr;
    }
    CGridFormView::OnDestroy();
}

void CPogBaseView::ListAsGridView()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->SetLastGridView(m_hWnd, 1);
}

CString CPogBaseView::GetPogTypeCondition() const { return "='M'"; }

// 35 is 0x23; CPogAssignView overrides it with 0x1023, the same bits plus 0x1000.
DWORD CPogBaseView::GetFieldListEntities() const { return 35; }

int CPogBaseView::GetCfgMgrViewType() const { return 52; }

void CPogBaseView::SaveFrameBarState(LPCTSTR name) const
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SaveBarState(name);
}

void CPogBaseView::LoadFrameBarState(LPCTSTR name)
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->LoadBarState(name);
}

void CPogBaseView::SetFrameTitle(UINT nStringId)
{
    CString title;
    // A missing or empty string resource leaves the frame's present title as it is.
    if (!title.LoadString(nStringId))
        return;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText(title);
}
