#include "dbviews/DbGridView.h"

#include "dbviews/DatabaseDoc.h"

#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"
#include "FilterExp.h"
#include "ViewCfg.h"

#include "AppOptions.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "SavedFilter.h"

#include "CellControls.h"
#include "NumericEditControl.h"
#include "TSAccess.h"

#include "GXEditControl.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "Preference.h"

#include "afxwin.h"

#include "managers/FormatGridDlg.h"

#include "HighlightSet.h"

#include "Highlight.h"

#include "GXProperties.h"

namespace {
const int kEditorModule = 7;

}  // namespace

IMPLEMENT_DYNCREATE(CDbGridView, CTsyViewGrid)

BEGIN_MESSAGE_MAP(CDbGridView, CTsyViewGrid)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(32934, OnSwapGrid)
    ON_COMMAND(32940, OnViewRefresh)
    ON_COMMAND(32906, OnFilter)
    ON_COMMAND(32967, OnOptionsMetric)
    ON_COMMAND(32849, OnOptionsUs)
    ON_COMMAND(109, OnSort)
    ON_UPDATE_COMMAND_UI(57636, OnUpdateNeedText)
    ON_UPDATE_COMMAND_UI(57641, OnUpdateNeedText)
    ON_COMMAND(32858, OnDisplayColumns)
    ON_COMMAND(32959, OnFormatGrid)
    ON_COMMAND(32896, OnToolsHighlighting)
    ON_COMMAND(32866, OnViewHighlighting)
    ON_UPDATE_COMMAND_UI(32866, OnUpdateViewHighlighting)
    ON_COMMAND(33208, OnShowLegendBox)
    ON_UPDATE_COMMAND_UI(33208, OnUpdateShowLegendBox)
END_MESSAGE_MAP()

CDbGridView::CDbGridView() { m_nLevel = HL_LOCATION1; }

CDbGridView::~CDbGridView()
{
    DeleteLegendBox();
    delete m_pHighlightMap;
    // The set came with the view's reference.
    if (m_pDbGridSet) {
        m_pDbGridSet->DecrementRefCount();
        m_pDbGridSet->Release();
    }
}

int CDbGridView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    m_nTotalRows = 0;
    m_nTotalCols = 0;
    if (CTsyViewGrid::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCfgMgr* pCfgMgr = pApp ? pApp->GetCfgMgr() : nullptr;
    m_pDbGridSet = pCfgMgr ? pCfgMgr->GetDefaultGridSet(GetCfgMgrType()) : nullptr;
    return 0;
}

void CDbGridView::OnDestroy()
{
    CWaitCursor wait;
    CommitPendingEdit();
    m_mapLevelFilters.clear();
    m_pSavedFilter = nullptr;
    DeleteLegendBox();
    CTsyViewGrid::OnDestroy();
}

CDatabaseDoc* CDbGridView::GetDocument() const { return dynamic_cast<CDatabaseDoc*>(m_pDocument); }

void CDbGridView::OnInitialUpdate()
{
    if (ReadDbViewFrame(this, m_opening))
        m_nLevel = m_opening.level;
    // The base sets the grid up for the level's layout of the editor's grid set.
    m_pGridSet = m_pDbGridSet;
    m_nCfgType = GetCfgMgrType();
    if (m_pDbGridSet)
        m_pDbGridSet->GetGridCfg(m_nLevel, m_pGridCfg);
    InitLevelFilter();
    CTsyViewGrid::OnInitialUpdate();
    if (!m_pGridCfg && !GetDocument())
        AfxMessageBox("No Document", MB_OK);
    m_nMaxRows = CPreference::GetSetting("OPTIONS_MAXROWS", 1000);
    m_pDb = GetDocument() ? GetDocument()->GetDb() : nullptr;
    LoadHighlightSets();
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (GetDocument() && m_pGridCfg && !(pApp && pApp->m_bSilentMode)) {
        // The filter is asked for before any row is read.
        CWaitCursor wait;
        OnFilter();
    } else if (GetDocument() && m_pGridCfg) {
        CWaitCursor wait;
        Reselect();
        GetDocument()->m_bOpenCancelled = 0;
        LoadData();
        Redraw();
    }
    SetTitle();
}

void CDbGridView::MakeViewCfg(CViewCfg& cfg) const
{
    for (int i = 1; m_pGridCfg && i < m_pGridCfg->GetFieldCount(); ++i)
        cfg.AddField(m_pGridCfg->GetFieldDef(i)->GetFieldId());
    cfg.AddField(RecordIdField());
}

void CDbGridView::Reselect()
{
    if (!GetDocument() || !m_pGridCfg)
        return;
    GetDocument()->Close();
    GetDocument()->SetLevel(m_nLevel);
    SetFilter(GetFilterForLevel(m_nLevel));
    GetDocument()->SetMaxRows(m_nMaxRows);
    CViewCfg cfg;
    MakeViewCfg(cfg);
    CWaitCursor wait;
    SelectSorted(cfg);
    // The ranking follows the records' new order.
    if (m_bHighlighting)
        RefreshHighlightMap();
}

void CDbGridView::SetCurrentLevel()
{
    CGridCfg* pCfg = nullptr;
    if (!m_pDbGridSet || !m_pDbGridSet->GetGridCfg(m_nLevel, pCfg))
        return;
    m_pGridCfg = pCfg;
    Reselect();
    SetCurrentCfg(pCfg);
}

BOOL CDbGridView::ChangeLevel(HL_TYPE level)
{
    CommitPendingEdit();
    CGridCfg* pCfg = nullptr;
    if (!m_pDbGridSet || !m_pDbGridSet->GetGridCfg(level, pCfg))
        return FALSE;
    if (level == m_nLevel)
        return TRUE;
    m_nLevel = level;
    SetCurrentLevel();
    if (GetDocument())
        GetDocument()->m_bOpenCancelled = 0;
    LoadData();
    Redraw();
    return TRUE;
}

void CDbGridView::GridSetup(ROWCOL row, ROWCOL col)
{
    if (GetRowCount() < row) {
        SetRowCount(row);
        m_nTotalRows = row;
    }
    if (GetColCount() < col) {
        SetColCount(col);
        m_nTotalCols = col;
    }
}

void CDbGridView::LoadData(int)
{
    if (!m_pGridCfg)
        return;
    const int n = m_pGridCfg->GetFieldCount();
    m_nTotalCols = n;
    const BOOL wasLocked = LockUpdate(TRUE);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    m_logFont = m_pGridCfg->GetFont();
    if (m_bRecordsInRows) {
        SetRowCount(0);
        SetColCount(n - 1);
        SetColWidth(0, 0, 30);
    } else {
        SetColCount(0);
        SetRowCount(n - 1);
        SetRowHeight(0, 0, 30);
        SetColWidth(0, 0, 80);
    }
    if (!HasEditRight())
        m_bReadOnlyGrid = TRUE;
    ROWCOL record = 0;
    for (BOOL more = GetDocument() && GetDocument()->GoTop(); more; more = GetDocument()->GoNext()) {
        const CCubeCell* pCell = GetDocument()->GetCurrentCell();
        if (!pCell)
            break;
        m_nLoadingRecord = static_cast<int>(record++);
        for (int i = 1; i < n; ++i) {
            const ROWCOL row = m_bRecordsInRows ? record : i;
            const ROWCOL col = m_bRecordsInRows ? i : record;
            GridSetup(row, col);
            GridCellSetup(i, row, col, pCell);
        }
    }
    m_nLoadingRecord = -1;
    if (m_bRecordsInRows)
        SetColumnHeadings(0, 1, TRUE);
    else
        SetColumnHeadings(1, 0, TRUE);
    LockReadOnly(wasReadOnly);
    LockUpdate(wasLocked);
    DoFreezingFromConfig();
}

void CDbGridView::GridCellSetup(int field, ROWCOL row, ROWCOL col, const CCubeCell* pCell)
{
    CFieldDef* pDef = m_pGridCfg ? m_pGridCfg->GetFieldDef(field) : nullptr;
    if (!pDef || !pCell || !GetDocument())
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    if (!pDef->GetFieldShow()) {
        if (m_bRecordsInRows)
            HideCols(col, col, TRUE);
        else
            HideRows(row, row, TRUE);
        LockReadOnly(wasReadOnly);
        return;
    }
    if (m_bRecordsInRows && IsColHidden(col))
        HideCols(col, col, FALSE);
    const WORD fieldId = pDef->GetFieldId();
    const CMapField* pField = GetDocument()->GetMapField(fieldId);
    CGXStyle style;
    CString text;
    if (pField) {
        CDV value(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
        pCell->GetValue(fieldId, &value);
        SetFieldCellControl(style, text, *pField, value, TRUE, pField->IsEditable() && !m_bReadOnlyGrid);
    } else {
        style.SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
    }
    if (style.GetIncludeReadOnly() && style.GetReadOnly() && m_bGreyReadOnlyCells)
        style.SetInterior(kGridReadOnlyInterior);
    COLORREF textColour = GetHighlightTextColor(pCell);
    if (textColour == RGB(210, 210, 210))
        textColour = RGB(255, 255, 255);
    style.SetTextColor(textColour);
    text.TrimRight();
    style.SetValue(text);
    style.SetFont(CGXFont(m_logFont));
    SetStyleRange(CGXRange(row, col), style);
    LockReadOnly(wasReadOnly);
}

void CDbGridView::SetTitle()
{
    if (GetDocument())
        GetDocument()->SetTitle("");
    CString caption;
    caption.LoadString(GetCaptionId());
    if (CWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText(caption);
}

void CDbGridView::OnFreezeCols() { ToggleFreezeAtCurrentCell(); }

void CDbGridView::OnClose()
{
    if (m_pDbGridSet)
        m_pDbGridSet->PromptToSaveIfDirty();
    if (m_pHighlightSet)
        m_pHighlightSet->PromptToSaveIfDirty();
}

DWORD CDbGridView::GetFilterEntityMask() const
{
    if (m_nLevel > 10)
        return 256;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp && pApp->IsOxel() ? 0x870005 : 0x800005;
}

void CDbGridView::SetFilter(CFilterExp& filter)
{
    if (GetDocument())
        GetDocument()->SetFilter(filter);
}

BOOL CDbGridView::HasEditRight() const
{
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pMain && pMain->GetAccess()->GetModuleRights(kEditorModule, CTSAccess::RIGHT_EDIT) == 0;
}

void CDbGridView::OnSwapGrid()
{
    CommitPendingEdit();
    OnSwapGridRoutine(TRUE);
}

void CDbGridView::OnViewRefresh()
{
    if (GetRowCount() > 0 && GetColCount() > 0)
        SetCurrentCell(1, 1);
    Redraw();
}

void CDbGridView::SetUnits(BOOL bMetric)
{
    CWaitCursor wait;
    if (bMetric)
        OnOptionsMetricRoutine(FALSE);
    else
        OnOptionsUsRoutine(FALSE);
    const BOOL wasLocked = LockUpdate(TRUE);
    LoadData();
    LockUpdate(wasLocked);
    Redraw();
}

void CDbGridView::OnOptionsMetric() { SetUnits(TRUE); }

void CDbGridView::OnOptionsUs() { SetUnits(FALSE); }

void CDbGridView::OnUpdateNeedText(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CDbGridView::OnFormatGrid()
{
    CFormatGridDlg dialog(this);
    dialog.m_bAcrossColumns = m_bRecordsInRows ? 1 : 0;
    dialog.m_bGridLines = m_bGridLines ? 1 : 0;
    dialog.m_bAutosizeHeaders = m_bAutoSizeHeaders ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return;
    CommitPendingEdit();
    if ((dialog.m_bGridLines != 0) != (m_bGridLines != FALSE)) {
        m_bGridLines = dialog.m_bGridLines != 0;
        GetParam()->GetProperties()->SetDisplayVertLines(m_bGridLines);
        GetParam()->GetProperties()->SetDisplayHorzLines(m_bGridLines);
    }
    m_bAutoSizeHeaders = dialog.m_bAutosizeHeaders != 0;
    m_bRecordsInRows = dialog.m_bAcrossColumns != 0;
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    LoadData();
    LockUpdate(wasLocked);
    Redraw();
}
