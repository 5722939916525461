/*
 * Drives a grid view that shows the records of one level, laid out by a grid configuration.
 * OnInitialUpdate prepares the grid parameters and cell controls, then InitializeGrid applies the
 * configuration's font and hands the level and its filter to the document. A level change picks
 * another configuration from the same grid set, repeats that step and rewrites the headings. Field
 * indexes start at 1 and match grid lines one to one, hidden fields included, whether records run
 * along rows or columns. Code that writes cells or switches levels sets a lock and afterwards
 * restores the state it found, so such calls can nest.
 */
#include "TsyViewGrid.h"

#include "GridCommands.h"

#include "CellControls.h"
#include "CellItems.h"
#include "GridShell.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "HighlightSet.h"
#include "OverlaySet.h"
#include "SavedFilter.h"

#include "FilterExp.h"
#include "ModelServices.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXRangeList.h"
#include "GXResourceIds.h"
#include "GXStyle.h"
#include "GXStylesMap.h"

#include "afxwin.h"
#include "bars/StatusBar.h"

#include <charconv>
#include <utility>
#include <vector>
#include "controls/ComboBox.h"
#include "dialog/Dialog.h"

namespace {
const UINT kFreezeColumns = 33042;
const UINT kRedraw = 32940;
const UINT kSortCommand = 109;
const UINT kSwapGrid = 32934;
const UINT kFindCommand = 32798;
const UINT kMetricUnits = 32967;
const UINT kUsUnits = 32849;
const UINT kFormatGrid = 32959;
const UINT kHtmlTable = 33130;
const UINT kCurrencyDisplay = 50040;
const UINT kChartCommand = 50038;

// The whole rows (columns) a selection touches: the one line when exactly one is selected as
// a whole and nothing touches another, else 0.
ROWCOL OneWholeLine(CGXGridCore& grid, bool rows)
{
    // Either pointer may be missing or the list empty, and each case counts as no selection.
    const CGXRangeList* pList = grid.GetParam() ? grid.GetParam()->GetRangeList() : nullptr;
    if (!pList || pList->IsEmpty())
        return 0;
    ROWCOL line = 0;
    BOOL whole = FALSE;
    for (POSITION pos = pList->GetHeadPosition(); pos;) {
        const CGXRange* pRange = pList->GetNext(pos);
        if (pRange->IsTable())
            return 0;
        const ROWCOL first = rows ? pRange->top : pRange->left;
        const ROWCOL last = rows ? pRange->bottom : pRange->right;
        // A range over several lines, or on another line than the ranges before it, ends the
        // search. Whole row 3 plus cell (3, 5) still gives 3; whole rows 3 and 4 give 0.
        if (first != last || (line != 0 && line != first))
            return 0;
        line = first;
        if (rows ? pRange->IsRows() : pRange->IsCols())
            whole = TRUE;
    }
    // Loose cells on one line are not enough: at least one range must cover the line as a whole.
    return whole ? line : 0;
}

// A negative line asks which line is selected and receives it; other values ask whether that very
// line is selected. With row 4 selected, -1 becomes 4 and gives TRUE, while 3 stays 3 and gives
// FALSE.
BOOL IsOneLineSelected(CGXGridCore& grid, bool rows, int& line)
{
    const ROWCOL selected = OneWholeLine(grid, rows);
    if (selected == 0)
        return FALSE;
    if (line < 0) {
        line = static_cast<int>(selected);
        return TRUE;
    }
    return static_cast<ROWCOL>(line) == selected;
}

}  // namespace

// Lets the framework create the view from its runtime class, which is why the class needs a
// constructor without arguments.
IMPLEMENT_DYNCREATE(CTsyViewGrid, CGXGridView)

BEGIN_MESSAGE_MAP(CTsyViewGrid, CGXGridView)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(kFreezeColumns, OnFreezeColsCommand)
    ON_UPDATE_COMMAND_UI(kFreezeColumns, OnUpdateFreezeCols)
    ON_COMMAND(kSortCommand, OnSortCommand)
    ON_COMMAND(kSwapGrid, OnSwapGrid)
    ON_COMMAND(kFindCommand, OnGoto)
    ON_COMMAND(kRedraw, OnViewRefreshCommand)
    ON_COMMAND(kMetricUnits, OnOptionsMetric)
    ON_COMMAND(kUsUnits, OnOptionsUs)
    ON_CBN_SELCHANGE(kGridLevelComboId, OnLevelComboChange)
    ON_COMMAND(kFormatGrid, OnFormatGrid)
    ON_MESSAGE(WM_USER + 35, GoToData)
    ON_MESSAGE(WM_USER + 36, NullifyGoTo)
    ON_COMMAND(kHtmlTable, OnGridHTML)
    ON_COMMAND(kChartCommand, OnChart)
    ON_COMMAND(kCurrencyDisplay, OnCurrencyFormat)
    ON_UPDATE_COMMAND_UI(kCurrencyDisplay, OnUpdateCurrencyFormat)
END_MESSAGE_MAP()

CTsyViewGrid::CTsyViewGrid() : m_nLevel(HL_NONE) { m_fontDefault = StandardStyle().GetFont(); }

CTsyViewGrid::~CTsyViewGrid()
{
    // The pointer can outlast the dialog's window, so the handle is checked before the window is
    // destroyed.
    if (m_pGoToDlg && ::IsWindow(m_pGoToDlg->m_hWnd))
        m_pGoToDlg->DestroyWindow();
    DestroyAllLookupMaps();
    ClearSummaryData();
    m_mapLevelFilters.clear();
    // This pointer refers to a filter owned by m_mapLevelFilters, so it means nothing once that
    // map is cleared.
    m_pSavedFilter = nullptr;
    delete m_pHighlightSet;
    m_mapEditorStrings.RemoveAll();
    delete m_pLegendBox;
    delete m_pLevelCombo;
}

// --- What subclasses supply -------------------------------------------------------------

void CTsyViewGrid::LoadData(int) {}

void CTsyViewGrid::OnLevelChange()
{
    if (!m_pLevelCombo)
        return;
    const int item = m_pLevelCombo->GetCurSel();
    if (item < 0)
        return;
    const auto level = static_cast<HL_TYPE>(m_pLevelCombo->GetItemData(item));
    // Choosing the current level again would only repeat the whole set-up, so it ends here.
    if (level == m_nLevel)
        return;
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    m_nLevel = level;
    // The document learns the new level even when the grid set has no configuration for it; in
    // that case the former configuration and headings stay in use.
    if (m_pDoc)
        m_pDoc->SetLevel(m_nLevel);
    CGridCfg* pCfg = nullptr;
    if (m_pGridSet && m_pGridSet->GetGridCfg(m_nLevel, pCfg) && pCfg) {
        m_pGridCfg = pCfg;
        DismissAddDialog();
        // Must come before the headings, which are written in the m_logFont that this call takes
        // from the new configuration.
        InitializeGrid();
        // Titles start at the first line after the header: row 0, column 1 with records in rows,
        // and row 1, column 0 with records in columns.
        if (m_bRecordsInRows)
            SetColumnHeadings(0, 1, TRUE);
        else
            SetColumnHeadings(1, 0, TRUE);
    }
    // The former lock state returns before the redraw; an outer caller that had already locked the
    // grid keeps its lock.
    LockUpdate(wasLocked);
    Redraw();
}

void CTsyViewGrid::DismissAddDialog() {}

void CTsyViewGrid::OnViewRefresh()
{
    SetZoom(100);
    Redraw();
}

void CTsyViewGrid::OnFreezeCols() { ToggleGridFreeze(*this, m_bFrozen, m_nSavedLeftCol); }

CFGMGR_TYPES CTsyViewGrid::GetHeaderFooterType() { return 0; }

HL_TYPE CTsyViewGrid::GetRootContainerLevel() { return HL_NONE; }

// Throws for an index outside the configuration or when there is none, so callers may use the
// result without a null test. Index 0 is accepted here, although the field loops start at 1.
CFieldDef* CTsyViewGrid::GetFieldDef(int index)
{
    if (!m_pGridCfg || index < 0 || index >= m_pGridCfg->GetFieldCount())
        AfxThrowInvalidArgException();
    return m_pGridCfg->GetFieldDef(index);
}

WORD CTsyViewGrid::GetFieldId(int index) { return GetFieldDef(index)->GetFieldId(); }

// Unlike GetFieldDef, this answers 0 instead of throwing, and it treats index 0, the header line,
// as no field.
int CTsyViewGrid::GetFieldAppId(int index)
{
    if (!m_pGridCfg || index <= 0 || index >= m_pGridCfg->GetFieldCount())
        return 0;
    return CFieldIdConv::MapField2AppField(GetFieldId(index));
}

// Any rights value other than 0 means read-only at the current level. Without a shell there are no
// rights to ask for and the answer is FALSE.
BOOL CTsyViewGrid::IsEditorReadOnly(int moduleId)
{
    CGridShell* pShell = CGridShell::FromApp();
    return pShell ? pShell->GetModuleRights(m_nLevel, moduleId) != 0 : FALSE;
}

void CTsyViewGrid::DoPaste(DWORD, DWORD) {}

void CTsyViewGrid::OnClose() {}

BOOL CTsyViewGrid::CreateStatusBar() { return 1; }

// --- The view and the grid kit ----------------------------------------------------------

void CTsyViewGrid::OnInitialUpdate()
{
    CWaitCursor wait;
    CGXGridView::OnInitialUpdate();
    // The configuration has to be set before this call; without it only the base class's update
    // runs, and no controls are registered.
    if (!m_pGridCfg)
        return;
    m_pDoc = dynamic_cast<CGridDocument*>(GetDocument());
    if (!GetDocument())
        AfxMessageBox("No Document", MB_OK);
    // The parameter object must exist before RegisterCellControls and the margins below, since the
    // styles map and the properties are reached through it.
    if (!GetParam())
        SetParam(new CGXGridParam, TRUE);
    m_bRecordsInRows = TRUE;
    m_bGridLines = TRUE;
    m_bShowTotals = FALSE;
    m_pGoToDlg = nullptr;
    RegisterCellControls();
    if (CGXProperties* pProperties = GetParam()->GetProperties())
        pProperties->SetMargins(72, 20, 72, 20);
    // A view that was given no level starts with grid set type 1 and the configuration of level 0.
    // If the set has none, the configuration already held is kept.
    if (m_nLevel == HL_NONE) {
        GetGridSet(1);
        CGridCfg* pCfg = nullptr;
        if (m_pGridSet && m_pGridSet->GetGridCfg(0, pCfg) && pCfg)
            m_pGridCfg = pCfg;
    }
    const BOOL wasLocked = LockUpdate(TRUE);
    InitializeGrid();
    LockUpdate(wasLocked);
}

void CTsyViewGrid::RegisterCellControls()
{
    RegisterControl(GX_IDS_CTRL_NUMERICEDIT, new CNumericEditControl(this, this, GX_IDS_CTRL_NUMERICEDIT));
    RegisterControl(IDS_CTRL_FULLSELEDIT, new CFullSelEditControl(this, IDS_CTRL_FULLSELEDIT));
    auto* pCombo = new CMyComboBoxControl(this);
    // The combo's list window is created before the control is registered, with the id that
    // LookupComboWindowId returns.
    pCombo->CreateDropDownList(LookupComboWindowId());
    RegisterControl(IDS_CTRL_DROPDOWN, pCombo);
    RegisterControl(IDS_CTRL_COLORBOX, new CColorBoxControl(this));
    RegisterControl(IDS_CTRL_IMAGEDISPLAY, new CImageDisplayEditControl(this, IDS_CTRL_IMAGEDISPLAY));
    // These attributes carry the number format, length and decimals that SetFieldCellControl puts
    // on editable cells; they have to be known to the styles map to be stored there.
    if (CGXStylesMap* pStyles = GetParam() ? GetParam()->GetStylesMap() : nullptr) {
        pStyles->AddUserAttribute(IDS_UA_NUMFORMAT);
        pStyles->AddUserAttribute(IDS_UA_FIELDLENGTH);
        pStyles->AddUserAttribute(IDS_UA_DECIMALS);
    }
}

UINT CTsyViewGrid::LookupComboWindowId() const { return IDS_CTRL_DROPDOWN; }

void CTsyViewGrid::OnUpdate(CView*, LPARAM, CObject*) {}

int CTsyViewGrid::GetColWidth(ROWCOL nCol)
{
    // While print widths are in force they come before all others, but a hidden column skips them
    // so that it does not reappear on paper.
    if (m_bPrintColWidths && !IsColHidden(nCol))
        if (auto it = m_printColWidths.find(nCol); it != m_printColWidths.end())
            return it->second;
    // A negative width means the layout has no say and the base class decides, while 0 stays 0 so
    // that a hidden field takes no space. A layout width of 60 with a stored screen width of 85
    // gives 85.
    const int width = GetGridFieldColWidth(Layout(), nCol);
    if (width < 0)
        return CGXGridView::GetColWidth(nCol);
    // A shown field's column is at least as wide as its values and title words need.
    if (width > 0)
        if (auto it = m_screenColWidths.find(nCol); it != m_screenColWidths.end())
            return std::max(width, it->second);
    return width;
}

BOOL CTsyViewGrid::OnStartEditing(ROWCOL nRow, ROWCOL nCol)
{
    // The status bar follows only when the base class lets editing begin; the result is TRUE
    // either way.
    if (CGXGridView::OnStartEditing(nRow, nCol))
        ShowPosition(nRow, nCol);
    return TRUE;
}

void CTsyViewGrid::OnModifyCell(ROWCOL nRow, ROWCOL nCol)
{
    CGXGridView::OnModifyCell(nRow, nCol);
    CGXStyle style;
    // The cast is unchecked, so item data on this grid's cells must be a CCellListItem or null.
    // The dirty mark records that the user changed the cell.
    if (GetStyleRowCol(nRow, nCol, style, gxCopy, 0))
        if (auto* pItem = static_cast<CCellListItem*>(style.GetItemDataPtr()))
            pItem->SetDirty(1);
}

void CTsyViewGrid::OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    CGXGridView::OnMovedCurrentCell(nRow, nCol);
    // Header cells are no data position, so the status bar keeps the last one.
    if (nRow == 0 || nCol == 0)
        return;
    // Along the fields only the shown fields count.
    const ROWCOL field = GetFieldNo(nRow, nCol);
    ROWCOL position = field;
    if (m_pGridCfg) {
        position = 0;
        // Counts the shown fields up to and including the current one: on field 4 with field 2
        // hidden, the position is 3. Field 0 is left out because it stands for the header line.
        for (ROWCOL i = 1; i <= field && i < static_cast<ROWCOL>(m_pGridCfg->GetFieldCount()); ++i)
            if (m_pGridCfg->GetFieldDef(static_cast<int>(i))->GetFieldShow())
                ++position;
    }
    // Only the coordinate along the fields is replaced by the count; the record coordinate is
    // shown as the grid gives it.
    if (m_bRecordsInRows)
        ShowPosition(nRow, position);
    else
        ShowPosition(position, nCol);
}

void CTsyViewGrid::ShowPosition(ROWCOL row, ROWCOL col)
{
    // The status bar is optional, and text can be set only once its window exists.
    if (!m_pStatusBar || !m_pStatusBar->m_hWnd)
        return;
    CString text;
    // Leading zeros keep the pane texts the same length as the cell moves: row 12 and column 3
    // show as "00012" and "0003".
    text.Format("%05d", static_cast<int>(row));
    m_pStatusBar->SetPaneText(2, text);
    text.Format("%04d", static_cast<int>(col));
    m_pStatusBar->SetPaneText(3, text);
}

// Answers 0 for the header line, an index past the last field, missing services or an unknown
// field, so a 0 does not tell these cases apart from a real format 0.
int CTsyViewGrid::GetNumericFieldFormat(ROWCOL nRow, ROWCOL nCol)
{
    const int index = static_cast<int>(GetFieldNo(nRow, nCol));
    if (!m_pGridCfg || index <= 0 || index >= m_pGridCfg->GetFieldCount())
        return 0;
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(GetFieldId(index)) : nullptr;
    return pField ? pField->GetFormatType() : 0;
}

// --- Operations -------------------------------------------------------------------------

void CTsyViewGrid::GetGridSet(CFGMGR_TYPES type, UINT)
{
    CGridShell* pShell = CGridShell::FromApp();
    CCfgMgr* pCfgMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    // Without a configuration manager the set becomes null, which the callers here test before
    // using it. The type is recorded all the same, because GetFilterForLevel passes it to the
    // filters it creates.
    m_pGridSet = pCfgMgr ? pCfgMgr->GetDefaultGridSet(type) : nullptr;
    m_nCfgType = type;
}

void CTsyViewGrid::InitializeGrid()
{
    if (!m_pGridCfg)
        return;
    CWaitCursor wait;
    m_logFont = m_pGridCfg->GetFont();
    // The font is applied even when no document is attached yet; only the level and filter need
    // one.
    ChangeFont(m_logFont);
    if (!m_pDoc)
        return;
    m_pDoc->SetLevel(m_nLevel);
    m_pDoc->SetFilter(GetFilterForLevel(m_nLevel));
}

void CTsyViewGrid::ChangeFont(const LOGFONT& logFont)
{
    // A font with neither a face name nor a height is taken as not configured, and the grid keeps
    // its present font.
    if (logFont.lfFaceName[0] == '\0' && logFont.lfHeight == 0)
        return;
    ChangeStandardStyle(CGXStyle().SetFont(CGXFont(logFont)), gxOverride, GX_INVALIDATE);
    const ROWCOL rows = GetRowCount();
    const ROWCOL cols = GetColCount();
    // The standard style reaches only cells without a font of their own, so the font is also
    // written over the full range, headers included.
    if (rows > 0 && cols > 0)
        SetStyleRange(CGXRange(0, 0, rows, cols), CGXStyle().SetFont(CGXFont(logFont)), gxOverride, 0, GX_INVALIDATE);
}

// Each level's filter is created on first request and kept in the map, so edits to it survive a
// switch to another level and back. The returned reference stays valid only while the map holds
// that entry.
CFilterExp& CTsyViewGrid::GetFilterForLevel(HL_TYPE level)
{
    auto& pFilter = m_mapLevelFilters[level];
    if (!pFilter) {
        CGridShell* pShell = CGridShell::FromApp();
        pFilter = std::make_unique<CSavedFilter>(GetDocument(), pShell ? pShell->GetCfgMgr() : nullptr, level, 0,
                                                 m_nCfgType);
    }
    // Follows the level asked for last and does not own the filter.
    m_pSavedFilter = pFilter.get();
    return pFilter->GetFilter();
}

BOOL CTsyViewGrid::GetFormatSuffix(int fieldIndex, CString& suffix)
{
    return GetGridFormatSuffix(GetFieldFormat(fieldIndex), suffix);
}

FMT_TYPE CTsyViewGrid::GetFieldFormat(int index) { return GetFieldDef(index)->GetFieldFormat(); }

BOOL CTsyViewGrid::GetFieldShow(int index) { return GetFieldDef(index)->GetFieldShow() ? TRUE : FALSE; }

void CTsyViewGrid::SetFieldShow(int index, BOOL bShow) { GetFieldDef(index)->SetFieldShow(bShow ? 1 : 0); }

std::map<long, CString>& CTsyViewGrid::GetFieldLookup(int index) { return GetFieldDef(index)->GetLookupMap(); }

void CTsyViewGrid::SetColumnWidth(int col, int width)
{
    // Width 0 also marks the field as hidden in the configuration, with the column number serving
    // as field index. A later width above 0 does not mark it as shown again.
    if (width == 0 && m_pGridCfg && col > 0 && col < m_pGridCfg->GetFieldCount())
        SetFieldShow(col, FALSE);
    SetColWidth(static_cast<ROWCOL>(col), static_cast<ROWCOL>(col), width);
}

void CTsyViewGrid::SetColumnHeadings(DWORD row, DWORD col, BOOL bRenumber)
{
    if (!m_pGridCfg)
        return;
    // Read-only protection is lifted for the writing, since header cells may have been made
    // read-only by SetUnitTitles, and is put back at the end.
    const BOOL wasLocked = LockReadOnly(FALSE);
    const ROWCOL rows = GetRowCount();
    const ROWCOL cols = GetColCount();
    const CGXStyle font = CGXStyle().SetFont(CGXFont(m_logFont));
    // Records whose header keeps its own label (a summary record's) keep it through the clearing.
    std::vector<std::pair<ROWCOL, CString>> labels;
    // Labels are collected before the header cells are cleared, because afterwards their text
    // could no longer be read back.
    if (bRenumber) {
        const ROWCOL records = m_bRecordsInRows ? rows : cols;
        for (ROWCOL n = 1; n <= records; ++n) {
            long number = 0;
            if (!GetRecordNumber(n, number))
                labels.emplace_back(n, m_bRecordsInRows ? GetValueRowCol(n, 0) : GetValueRowCol(0, n));
        }
        if (rows > 0)
            SetValueRange(CGXRange(1, 0, rows, 0), "");
        if (cols > 0)
            SetValueRange(CGXRange(0, 1, 0, cols), "");
    }
    for (int i = 1; !HasUnitTitles() && i < m_pGridCfg->GetFieldCount(); ++i) {
        // Stops at the grid's last line when the configuration has more fields: with 5 columns and
        // a start at column 1, field 6 is not written.
        if ((m_bRecordsInRows ? col : row) > (m_bRecordsInRows ? cols : rows))
            break;
        // Field i is line i: a hidden field's (empty, hidden) line is passed over, so that the
        // titles stay over their fields.
        CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        if (pDef->GetFieldShow() && m_bAutoSizeHeaders && m_bRecordsInRows) {
            // The title wrapped sizes its column; a field edit that kept the title keeps the
            // width the planner gave it.
            int width = 0;
            const CString title = pDef->GetFieldTitle();
            const CString wrapped = FormatHeader(title, width);
            SetStyleRange(CGXRange(row, col),
                          CGXStyle(font).SetValue(wrapped).SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, title));
            if (!m_bRelayoutAfterFieldEdit || m_bTitleChanged) {
                pDef->SetFieldWidth(width);
                StoreColWidth(col, width * 1000);
            }
        } else if (pDef->GetFieldShow()) {
            SetStyleRange(CGXRange(row, col), CGXStyle(font).SetValue(pDef->GetFieldTitle()));
            // With automatic sizing off, or records in columns, the configured field width is used
            // and the definition is left unchanged.
            StoreColWidth(col, pDef->GetFieldWidth() * 5);
        }
        if (m_bRecordsInRows)
            ++col;
        else
            ++row;
    }
    // The loop above does not run when units are shown, so row and col still hold the caller's
    // starting line.
    if (HasUnitTitles())
        SetUnitTitles(row, col);
    if (bRenumber) {
        const ROWCOL records = m_bRecordsInRows ? rows : cols;
        for (ROWCOL n = 1; n <= records; ++n) {
            long number = 0;
            if (!GetRecordNumber(n, number))
                continue;
            // Record headers lie across the field titles: in column 0 with records in rows, in row
            // 0 with records in columns.
            const CGXRange cell = m_bRecordsInRows ? CGXRange(n, 0) : CGXRange(0, n);
            SetStyleRange(cell, CGXStyle(font).SetValue(number));
        }
        for (const auto& [n, label] : labels)
            SetStyleRange(m_bRecordsInRows ? CGXRange(n, 0) : CGXRange(0, n), CGXStyle(font).SetValue(label));
    }
    LockReadOnly(wasLocked);
}

void CTsyViewGrid::SetUnitTitles(DWORD row, DWORD col)
{
    if (!m_pGridCfg)
        return;
    const BOOL wasLocked = LockReadOnly(FALSE);
    const ROWCOL rows = GetRowCount(), cols = GetColCount();
    const CGXStyle font = CGXStyle().SetFont(CGXFont(m_logFont));
    SetStyleRange(CGXRange(0, 0), CGXStyle().SetReadOnly(TRUE));
    auto titleOf = [this](int i) {
        CString title = m_pGridCfg->GetFieldDef(i)->GetFieldTitle();
        CString suffix;
        // The unit suffix is added only when the field's format has one: "Length" with suffix "ft"
        // becomes "Length ft".
        if (GetFormatSuffix(i, suffix))
            title += " " + suffix;
        return title;
    };
    const int n = m_pGridCfg->GetFieldCount();
    if (m_bRecordsInRows) {
        ROWCOL c = col;
        for (int i = 1; i < n && c <= cols; ++i, ++c) {
            CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
            if (!pDef->GetFieldShow()) {
                // The continue still advances both the field and the column, so a hidden field
                // uses up its own column and later titles do not shift.
                HideCols(c, c, TRUE);
                continue;
            }
            // A field that was hidden earlier and is shown again needs its column brought back
            // before the title is written.
            if (IsColHidden(c))
                HideCols(c, c, FALSE);
            const CString text = titleOf(i);
            if (m_bAutoSizeHeaders) {
                int width = 0;
                const CString wrapped = FormatHeader(text, width);
                SetStyleRange(CGXRange(row, c), CGXStyle(font).SetValue(wrapped).SetReadOnly(TRUE)
                                                    .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, text));
                // After a field edit that left the title alone, the present width stays, so a
                // width set by the user is not lost to the title's measure.
                if (!m_bRelayoutAfterFieldEdit || m_bTitleChanged) {
                    SetColWidth(c, c, width * 1000);
                    pDef->SetFieldWidth(width);
                    StoreColWidth(c, width * 1000);
                }
            } else {
                SetStyleRange(CGXRange(row, c), CGXStyle(font).SetValue(text).SetReadOnly(TRUE)
                                                    .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, text));
                StoreColWidth(c, pDef->GetFieldWidth() * 5);
            }
        }
    } else {
        // With records in columns all titles share column 0, so its width is that of the widest
        // shown title, suffix included, measured in the grid's own font.
        int widest = 0;
        if (CDC* pDC = GetDC()) {
            CFont gridFont;
            gridFont.CreateFontIndirect(&m_logFont);
            CFont* pOld = pDC->SelectObject(&gridFont);
            for (int i = 1; i < n; ++i)
                if (m_pGridCfg->GetFieldDef(i)->GetFieldShow())
                    widest = std::max(widest, static_cast<int>(pDC->GetTextExtent(titleOf(i)).cx));
            // The former font goes back into the device context before gridFont is destroyed, as a
            // selected font must not be deleted.
            pDC->SelectObject(pOld);
            ReleaseDC(pDC);
        }
        ROWCOL r = row;
        for (int i = 1; i < n && r <= rows; ++i, ++r) {
            if (!m_pGridCfg->GetFieldDef(i)->GetFieldShow()) {
                HideRows(r, r, TRUE);
                continue;
            }
            // The same rule as for columns: a row hidden for its field returns once the field is
            // shown.
            if (IsRowHidden(r))
                HideRows(r, r, FALSE);
            const CString text = titleOf(i);
            SetStyleRange(CGXRange(r, col), CGXStyle(font).SetValue(text).SetReadOnly(TRUE)
                                                .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, text));
        }
        StoreColWidth(0, widest);
    }
    LockReadOnly(wasLocked);
}

namespace {

// A number's decimal text; a grid writes three a cell, so without a format pass.
CString GridIntText(int number)
{
    // The longest 32-bit value, -2147483648, takes 11 characters. to_chars writes no terminating
    // zero, so the length is passed to the string explicitly.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return CString(digits, static_cast<int>(end - digits));
}

}  // namespace

void CTsyViewGrid::SetFieldCellControl(CGXStyle& style, CString& text, const CMapField& field, const CDV& value,
                                       BOOL bFound, BOOL bEditable, int appField)
{
    const auto format = static_cast<FMT_TYPE>(field.GetFormatType());
    // A negative appField asks for the conversion here; a caller that fills many cells of one
    // field can convert once and pass the result.
    if (appField < 0)
        appField = CFieldIdConv::MapField2AppField(field.GetId());
    if (appField == kColorAppField) {
        long colour = 0;
        value.GetNum(&colour);
        // The text is the plain colour number for the colour box to draw from, without the field's
        // format. Such cells are read-only whatever bEditable says.
        text.Format("%ld", colour);
        style.SetControl(IDS_CTRL_COLORBOX).SetReadOnly(TRUE);
        return;
    }
    if (IsImageAppField(appField)) {
        text = bFound ? value.GetFormatedText(format, 3) : CString();
        style.SetControl(IDS_CTRL_IMAGEDISPLAY).SetReadOnly(TRUE);
        return;
    }
    // A value that was not found leaves the cell empty, but the cell still gets the control and
    // alignment of its field.
    text = bFound ? value.GetFormatedText(format, field.GetDecimals()) : CString();
    if (CDV::IsNumericType(field.GetDataType())) {
        style.SetHorizontalAlignment(DT_RIGHT);
        if (bEditable) {
            const CString decimals = GridIntText(field.GetDecimals());
            style.SetControl(GX_IDS_CTRL_NUMERICEDIT).SetReadOnly(FALSE);
            // With 2 decimals the format becomes "%1.2f"; the same digit text is reused for the
            // decimals attribute.
            style.SetUserAttribute(IDS_UA_NUMFORMAT, "%1." + decimals + "f");
            style.SetUserAttribute(IDS_UA_FIELDLENGTH, GridIntText(field.GetLength()));
            style.SetUserAttribute(IDS_UA_DECIMALS, decimals);
            return;
        }
    } else if (bEditable) {
        style.SetControl(IDS_CTRL_FULLSELEDIT).SetReadOnly(FALSE);
        style.SetUserAttribute(IDS_UA_FIELDLENGTH, GridIntText(field.GetLength()));
        return;
    }
    // Reached by numeric and text fields alike when they are not editable; the editable branches
    // have returned before this.
    style.SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
}

BOOL CTsyViewGrid::GetRecordNumber(ROWCOL record, long& number)
{
    // By default a record's number is its line in the grid. A FALSE result would make
    // SetColumnHeadings keep the label already in the header.
    number = static_cast<long>(record);
    return TRUE;
}

void CTsyViewGrid::SetupLookupFieldsMap(int fieldCount)
{
    if (m_pGridCfg)
        BuildGridChoiceLists(*m_pGridCfg, fieldCount, m_mapChoiceLists, m_mapLookupMaps);
}

void CTsyViewGrid::DestroyAllLookupMaps()
{
    // Maps and choice lists are dropped together because SetupLookupFieldsMap fills both from the
    // same fields; leaving one behind would pair old choices with new ids.
    for (auto& [index, pMap] : m_mapLookupMaps)
        pMap->RemoveAll();
    m_mapLookupMaps.clear();
    m_mapChoiceLists.clear();
}

void CTsyViewGrid::SetGridReadOnly(BOOL bReadOnly)
{
    m_bReadOnlyGrid = bReadOnly;
    // Only TRUE touches the cells; FALSE clears the flag and leaves the cell styles as they are.
    if (bReadOnly)
        SetGridCellsReadOnly(Layout());
}

// The argument works both ways: pass a negative row to learn which one is selected, or a row
// number to test it.
BOOL CTsyViewGrid::IsOneRowSelected(int& row) { return IsOneLineSelected(*this, true, row); }

BOOL CTsyViewGrid::IsOneColSelected(int& col) { return IsOneLineSelected(*this, false, col); }

int CTsyViewGrid::AutoSetRowHeight() { return AutoSetGridRowHeight(Layout(), *this, m_logFont, m_nHeaderRow); }

// The outcome is stored in m_bFrozen so that the menu check mark and the next toggle in
// OnFreezeCols start from the real state.
void CTsyViewGrid::DoFreezingFromConfig() { m_bFrozen = FreezeGridFromConfig(Layout()); }

// --- Commands ---------------------------------------------------------------------------

void CTsyViewGrid::OnFreezeColsCommand() { OnFreezeCols(); }

void CTsyViewGrid::OnUpdateFreezeCols(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bFrozen); }

void CTsyViewGrid::OnViewRefreshCommand() { OnViewRefresh(); }

// The message map is bound to this handler, which passes the event on to OnLevelChange, where a
// subclass can put its own behaviour.
void CTsyViewGrid::OnLevelComboChange() { OnLevelChange(); }
