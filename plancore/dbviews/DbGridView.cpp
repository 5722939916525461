#include "dbviews/DbGridView.h"

#include "dbviews/DatabaseDoc.h"

#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"
#include "Request.h"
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
#include "GridSummaryData.h"
#include "NumericEditControl.h"
#include "TSAccess.h"

#include "GXEditControl.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "Preference.h"

#include "afxwin.h"

#include "managers/IEAddDlg.h"
#include "managers/PogListGrid.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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
    ON_COMMAND(32978, OnAddNew)
    ON_COMMAND(33140, OnCategory)
    ON_UPDATE_COMMAND_UI(32978, OnUpdateAddNew)
END_MESSAGE_MAP()

CDbGridView::CDbGridView() { m_nLevel = HL_LOCATION1; }

CDbGridView::~CDbGridView()
{
    ClearCubeCellList();
    DismissAddDialog();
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
    lpCreateStruct->style |= WS_CLIPCHILDREN;
    if (CTsyViewGrid::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!CreateToolBar() || !CreateStatusBar())
        return -1;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCfgMgr* pCfgMgr = pApp ? pApp->GetCfgMgr() : nullptr;
    // Without a configuration manager the set stays null, and later code has to test for it before
    // looking up a layout.
    m_pDbGridSet = pCfgMgr ? pCfgMgr->GetDefaultGridSet(GetCfgMgrType()) : nullptr;
    return 0;
}

// The pending edit is committed first, while the grid window and the filters still exist.
// m_pSavedFilter points at an object owned by the filter map, so it is cleared along with the map.
void CDbGridView::OnDestroy()
{
    CWaitCursor wait;
    CommitPendingEdit();
    m_mapLevelFilters.clear();
    m_pSavedFilter = nullptr;
    DeleteLegendBox();
    DestroyBars();
    CTsyViewGrid::OnDestroy();
}

CDatabaseDoc* CDbGridView::GetDocument() const { return dynamic_cast<CDatabaseDoc*>(m_pDocument); }

// The order matters: the saved opening may change the level, the level picks the layout and the
// filter, and the base class needs the grid set and layout in place before it sets up the grid.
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
    m_bShowTotals = ShowsTotalsAtStart();
    if (!m_pGridCfg && !GetDocument())
        AfxMessageBox("No Document", MB_OK);
    m_nMaxRows = CPreference::GetSetting("OPTIONS_MAXROWS", 1000);
    // Whole records are dragged out by their headers.
    EnableOleDataSource(GX_DNDTEXT);
    m_pDb = GetDocument() ? GetDocument()->GetDb() : nullptr;
    LoadHighlightSets();
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (GetDocument() && m_pGridCfg && AsksFilterAtOpening() && !(pApp && pApp->m_bSilentMode)) {
        // The filter is asked for before any row is read.
        CWaitCursor wait;
        // DoFilter selects and loads the records itself after OK. After Cancel it does neither, so
        // the view opens without records. In silent mode the other branch runs, since no dialog
        // may be shown.
        OnFilter();
    } else if (GetDocument() && m_pGridCfg) {
        CWaitCursor wait;
        Reselect();
        GetDocument()->m_bOpenCancelled = 0;
        LoadData();
        Redraw();
    }
    SetTitle();
    SetPlaneTypeMsg();
    SetComboBox();
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->LoadBarState(GetBarStateKey());
}

// Asks the document for each field of the layout plus the record id, which is added even when the
// layout doesn't show it, because SelectSorted uses it as the last sort key.
void CDbGridView::MakeViewCfg(CViewCfg& cfg) const
{
    for (int i = 1; m_pGridCfg && i < m_pGridCfg->GetFieldCount(); ++i)
        cfg.AddField(m_pGridCfg->GetFieldDef(i)->GetFieldId());
    cfg.AddField(RecordIdField());
}

// Closes the old selection and runs a new one. Level, filter and row limit must be set before
// SelectSorted, which reads the records with them. The cells are not rebuilt here, so the caller
// has to follow with LoadData.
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

// Returns FALSE, with the level unchanged, when the grid set has no layout for the requested
// level. A request for the current level returns TRUE without a new selection.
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

// Only ever enlarges the grid. ResetGridForLoad sets the record direction to zero lines, and this
// adds a line as each record arrives.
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

// Rebuilds all cells from the document's current selection without running a new one. Drawing is
// locked for the whole load, and the grid's read-only state is lifted because it would reject the
// writes; both are put back to their earlier state at the end.
void CDbGridView::LoadData(int)
{
    if (!m_pGridCfg)
        return;
    const int n = m_pGridCfg->GetFieldCount();
    m_nTotalCols = n;
    const BOOL wasLocked = LockUpdate(TRUE);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    ResetGridForLoad(n, DrawsTotals());
    // Has to be settled before the first cell is built, since GridCellSetup reads the flag to
    // choose between an editable and a static control.
    if (!HasEditRight())
        m_bReadOnlyGrid = TRUE;
    ROWCOL record = 0;
    for (const CCubeCell* pCell = FirstGridRecord(); pCell; pCell = NextGridRecord()) {
        m_nLoadingRecord = static_cast<int>(record++);
        LoadRecordLine(record, *pCell, n);
    }
    m_nLoadingRecord = -1;
    if (m_bRecordsInRows)
        SetColumnHeadings(0, 1, TRUE);
    else
        SetColumnHeadings(1, 0, TRUE);
    if (DrawsTotals()) {
        m_bTotalsShown = FALSE;
        ShowSummaryValues(m_arrSummary);
    }
    LockReadOnly(wasReadOnly);
    LockUpdate(wasLocked);
    DoFreezingFromConfig();
}

// Fixes the field direction and empties the record direction: with a count of 8 and records in
// rows, the grid starts with 7 columns and 0 rows. The summary array is sized by the same count,
// so a field's number is also its index there.
void CDbGridView::ResetGridForLoad(int fieldCount, BOOL bSummaries)
{
    m_logFont = m_pGridCfg->GetFont();
    if (m_bRecordsInRows) {
        SetRowCount(0);
        SetColCount(fieldCount - 1);
        SetColWidth(0, 0, HeaderColumnWidth());
    } else {
        SetColCount(0);
        SetRowCount(fieldCount - 1);
        SetRowHeight(0, 0, 30);
        SetColWidth(0, 0, 80);
    }
    PrepareFieldDefs();
    DestroyAllLookupMaps();
    SetupLookupFieldsMap(fieldCount);
    ClearSummaryData();
    if (bSummaries)
        m_arrSummary.SetSize(fieldCount);
}

// Together with NextGridRecord this moves the document's own current record, so two such walks
// can't be nested. Both return null when there is no document or no further record.
const CCubeCell* CDbGridView::FirstGridRecord()
{
    return GetDocument() && GetDocument()->GoTop() ? GetDocument()->GetCurrentCell() : nullptr;
}

const CCubeCell* CDbGridView::NextGridRecord()
{
    return GetDocument() && GetDocument()->GoNext() ? GetDocument()->GetCurrentCell() : nullptr;
}

void CDbGridView::LoadRecordLine(ROWCOL record, const CCubeCell& cell, int fieldCount)
{
    for (int i = 1; i < fieldCount; ++i) {
        // The layout's direction decides which coordinate is the record: field 2 of record 5 goes
        // to cell (5, 2) with records in rows and to (2, 5) otherwise.
        const ROWCOL row = m_bRecordsInRows ? record : i;
        const ROWCOL col = m_bRecordsInRows ? i : record;
        GridSetup(row, col);
        GridCellSetup(i, row, col, &cell);
    }
}

void CDbGridView::SetColumnHeadings(DWORD row, DWORD col, BOOL bRenumber)
{
    if (!m_pGridCfg)
        return;
    const BOOL wasLocked = LockReadOnly(FALSE);
    const ROWCOL rows = GetRowCount(), cols = GetColCount();
    const CGXStyle font = CGXStyle().SetFont(CGXFont(m_logFont));
    // Clearing wipes both heading lines, so it must come before SetUnitTitles writes the field
    // titles. The record numbers are then written from 1 along the other heading line.
    if (bRenumber) {
        if (rows > 0)
            SetValueRange(CGXRange(1, 0, rows, 0), "");
        if (cols > 0)
            SetValueRange(CGXRange(0, 1, 0, cols), "");
    }
    SetUnitTitles(row, col);
    if (bRenumber) {
        if (m_bRecordsInRows)
            for (ROWCOL r = 1; r <= rows; ++r)
                SetStyleRange(CGXRange(r, 0), CGXStyle(font).SetValue(static_cast<long>(r)).SetReadOnly(TRUE));
        else
            for (ROWCOL c = 1; c <= cols; ++c)
                SetStyleRange(CGXRange(0, c), CGXStyle(font).SetValue(static_cast<long>(c)).SetReadOnly(TRUE));
    }
    LockReadOnly(wasLocked);
}

// Completes the layout's fields from the document's field map. A format chosen in the layout is
// kept and only a general one is replaced, while the data type is always taken from the map.
// Lookup names are loaded only into an empty map, so repeated loads don't fetch them again.
void CDbGridView::PrepareFieldDefs()
{
    for (int i = 1; GetDocument() && m_pGridCfg && i < m_pGridCfg->GetFieldCount(); ++i) {
        CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        const CMapField* pField = GetDocument()->GetMapField(pDef->GetFieldId());
        if (!pField)
            continue;
        // The titles' unit suffixes and the totals follow the field's kind.
        if (pDef->GetFieldFormat() == FMT_GENERAL)
            pDef->SetFieldFormat(static_cast<FMT_TYPE>(pField->GetFormatType()));
        pDef->SetFieldDataType(static_cast<DV_TYPE>(pField->GetDataType()));
        if (pField->GetLookupFieldId() != 0 && pDef->GetLookupMap().empty() &&
            CFieldIdConv::MapField2AppField(pField->GetId()) != kColorAppField)
            LoadFieldLookup(*pDef, *pField);
    }
}

// Builds one cell in a local style and writes it in a single step at the end. A hidden field hides
// its whole line and returns early, so it gets no text and adds nothing to the totals.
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
    // A column hidden by an earlier load comes back once its field is shown again.
    if (m_bRecordsInRows && IsColHidden(col))
        HideCols(col, col, FALSE);
    const WORD fieldId = pDef->GetFieldId();
    const CMapField* pField = GetDocument()->GetMapField(fieldId);
    CGXStyle style;
    CString text;
    if (pField) {
        CDV value(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
        const BOOL found = pCell->GetValue(fieldId, &value);
        const int appField = CFieldIdConv::MapField2AppField(fieldId);
        const BOOL editable = pField->IsEditable() && !m_bReadOnlyGrid;
        if (pField->GetLookupFieldId() != 0 && appField != kColorAppField) {
            // A coded field shows the name of its key and offers the names in the lookup's order.
            text = LookupText(field, *pField, value, found);
            if (!editable) {
                style.SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE).SetChoiceList(text);
            } else {
                style.SetControl(IDS_CTRL_DROPDOWN).SetReadOnly(FALSE);
                if (auto choices = m_mapChoiceLists.find(field); choices != m_mapChoiceLists.end())
                    style.SetChoiceList(choices->second);
            }
        } else {
            SetFieldCellControl(style, text, *pField, value, found, editable, appField);
            // Colours change through their box, pictures through their name, where editing is.
            if ((appField == kColorAppField || IsImageAppField(appField)) && !m_bReadOnlyGrid)
                style.SetReadOnly(FALSE);
            // Lookup fields never get here, as a sum of keys would mean nothing; colours and
            // pictures are left out by the test.
            if (DrawsTotals() && appField != kColorAppField && !IsImageAppField(appField))
                AddToSummary(field, *pDef, *pField, text, found);
        }
    } else {
        // A field the document doesn't know still gets a cell, but an empty one that can't be
        // edited.
        style.SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
    }
    // A style holds a read-only value only if one was set, so GetIncludeReadOnly is asked before
    // the value is used.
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

void CDbGridView::AddToSummary(int field, const CFieldDef& def, const CMapField& mapField, const CString& text,
                               BOOL found)
{
    const int type = mapField.GetDataType();
    if (!((type >= 2 && type <= 5) || type == 11) || field >= m_arrSummary.GetSize())
        return;
    // The field's summary is created by the first record that reaches it and reused by the later
    // ones.
    auto* pSummary = static_cast<CGridSummaryData*>(m_arrSummary.GetAt(field));
    if (!pSummary) {
        pSummary = new CGridSummaryData(def.GetFieldId(), def.GetFieldDataType(),
                                        static_cast<FMT_TYPE>(mapField.GetFormatType()), mapField.GetDecimals(), 0);
        m_arrSummary.SetAt(field, pSummary);
    }
    // The number as the cell shows it (in the display unit), its signs and separators left out.
    std::string digits;
    // A text such as "1,250.50 cm" is reduced to "1250.50" and added as 1250.5. A missing value or
    // a text without digits adds no number, but the record still counts in the total items.
    for (const char c : std::string(static_cast<LPCTSTR>(text)))
        if ((c >= '0' && c <= '9') || c == '.' || c == '-')
            digits += c;
    if (found && !digits.empty())
        pSummary->AddVal(std::atof(digits.c_str()));
    pSummary->IncTotalItems();
}

// A missing, null or non-numeric key gives an empty text. A key without a name in the lookup falls
// back to the formatted value.
CString CDbGridView::LookupText(int field, const CMapField& mapField, const CDV& value, BOOL found)
{
    long key = 0;
    if (!found || value.IsNull() || !value.GetNum(&key))
        return CString();
    const std::map<long, CString>& names = GetFieldLookup(field);
    const auto name = names.find(key);
    CString text = name != names.end()
                       ? name->second
                       : value.GetFormatedText(static_cast<FMT_TYPE>(mapField.GetFormatType()), mapField.GetDecimals());
    CGridCfg::TrimLeftNonAlpha(text);
    return text;
}

void CDbGridView::SetTitle()
{
    // MFC's SetTitle on a document refreshes the titles of its frames, so the view's caption is
    // written after it.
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
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SaveBarState(GetBarStateKey());
}

DWORD CDbGridView::GetFilterEntityMask() const
{
    if (m_nLevel > 10)
        return 256;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp && pApp->IsOxel() ? 0x870005 : 0x800005;
}

// Lends the caller's filter some extra terms for this one call. Since the same filter can be
// passed again at the next selection, the terms are removed afterwards and don't pile up in it.
void CDbGridView::SetFilter(CFilterExp& filter)
{
    if (!GetDocument())
        return;
    // A field of the store or aisle level reads those records' tables: their ids must be
    // there (the first field of each level adds the term once, for the select only).
    std::vector<std::pair<WORD, HL_TYPE>> terms;
    for (int i = 1; m_pGridCfg && i < m_pGridCfg->GetFieldCount(); ++i) {
        const CMapField* pField = GetDocument()->GetMapField(m_pGridCfg->GetFieldDef(i)->GetFieldId());
        const int level = pField ? pField->GetLevel() : 0;
        if (level != HL_STORE && level != HL_LOCATION6)
            continue;
        const WORD idField = CFieldIdConv::AppField2MapField(3, static_cast<HL_TYPE>(level), 0);
        const std::pair<WORD, HL_TYPE> term(idField, static_cast<HL_TYPE>(level));
        // Two fields of the store level give the same pair of id field and level, so only one term
        // is added for them.
        if (idField && std::find(terms.begin(), terms.end(), term) == terms.end())
            terms.push_back(term);
    }
    for (const auto& [field, level] : terms)
        filter.AddFieldExpression(field, level, ">=0", "");
    GetDocument()->SetFilter(filter);
    for (const auto& [field, level] : terms)
        filter.RemoveFieldExpression(field, level, ">=0", "");
}

// A result of 0 from GetModuleRights counts as the right to edit. A main window of another class
// counts as having no right.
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

// Moves to the first cell and redraws; it calls neither Reselect nor LoadData.
void CDbGridView::OnViewRefresh()
{
    if (GetRowCount() > 0 && GetColCount() > 0)
        SetCurrentCell(1, 1);
    Redraw();
}

// Cells hold their values as text in the display unit, and totals are summed from that text, so a
// change of unit needs a full load but no new selection.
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
    dialog.m_bShowTotals = m_bShowTotals ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return;
    // Committed before the orientation can change, because the edited cell's row and column would
    // then stand for a different record and field.
    CommitPendingEdit();
    if ((dialog.m_bGridLines != 0) != (m_bGridLines != FALSE)) {
        m_bGridLines = dialog.m_bGridLines != 0;
        GetParam()->GetProperties()->SetDisplayVertLines(m_bGridLines);
        GetParam()->GetProperties()->SetDisplayHorzLines(m_bGridLines);
    }
    m_bAutoSizeHeaders = dialog.m_bAutosizeHeaders != 0;
    m_bRecordsInRows = dialog.m_bAcrossColumns != 0;
    if ((dialog.m_bShowTotals != 0) != (m_bShowTotals != FALSE)) {
        m_bShowTotals = dialog.m_bShowTotals != 0;
        m_bTotalsShown = FALSE;
    }
    CWaitCursor wait;
    // LoadData takes and restores the lock itself; this outer lock keeps the grid from drawing
    // until the load has returned, and Redraw then shows the result once.
    const BOOL wasLocked = LockUpdate(TRUE);
    LoadData();
    LockUpdate(wasLocked);
    Redraw();
}
