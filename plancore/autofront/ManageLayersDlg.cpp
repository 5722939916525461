/*
 * Lets a planner list, add, remove and copy planning layers in a grid, and supplies the database,
 * date and text helpers in layerdb. Opening the dialog reads the time levels, then their layer
 * configuration, then the layers themselves, each step using the results of the one before.
 * m_Layers owns the records, while the grid rows hold plain pointers to them, so a record may be
 * freed only when no row refers to it. Additions and removals are only marked in memory until
 * Apply or OK calls SaveLayers, which writes them to the database.
 */
#include "autofront/LayerDialogs.h"

#include "PlancoreModule.h"

#include "shell/DbWinApp.h"

#include "TessGridWnd.h"

#include "IdGen.h"
#include "LorvantiDb.h"
#include "QueryRows.h"
#include "SqlLiteral.h"

#include "Hierarchy.h"
#include "SchemaMapping.h"

#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

const UINT kLayerGridId = 547;
const UINT kApplyId = 548;
const UINT kAddId = 550;
const UINT kRemoveId = 551;
const UINT kCopyId = 552;
// The merchandise levels of layers count from the product hierarchy's level 10.
const int kMerchLevelBase = 10;

// A missing connection is thrown as a CDBException, just like a failed statement, so SaveLayers
// needs only one catch for both.
void Execute(const CString& sql)
{
    CLorvantiDb* pDb = layerdb::Connection();
    if (!pDb)
        AfxThrowDBException(SQL_ERROR, nullptr, SQL_NULL_HSTMT);
    CLorvantiDb::SaveSQL(sql);
    pDb->ExecuteSQL(sql);
}

COleDateTime ReadDate(const CString& text)
{
    COleDateTime date;
    // The status is set to null rather than left invalid because Format turns a null date into
    // empty text, while an invalid one would show up as an error text in the grid.
    if (text.IsEmpty() || !date.ParseDateTime(text))
        date.SetStatus(COleDateTime::null);
    return date;
}

}  // namespace

// Null when the application object is not a CDbWinApp, so callers must test the result before
// using it.
CLorvantiDb* layerdb::Connection()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

void layerdb::ForEachRow(const CString& sql, int nColumns, const std::function<void(const CStringArray&)>& onRow)
{
    // Throws without a connection, so that callers cannot mistake a missing database for a query
    // without rows.
    CLorvantiDb* pDb = layerdb::Connection();
    if (!pDb)
        AfxThrowDBException(SQL_ERROR, nullptr, SQL_NULL_HSTMT);
    ForEachQueryRow(pDb, sql, nColumns, onRow);
}

CString layerdb::DateText(const CString& stored) { return ReadDate(stored).Format(VAR_DATEVALUEONLY); }

CString layerdb::FitText(CWnd& wnd, CString text, int limit)
{
    CClientDC dc(&wnd);
    // The window's own font is selected so that the measured width is the width on screen. The old
    // font goes back before the device context is released.
    CFont* pOld = dc.SelectObject(wnd.GetFont());
    // Cuts one character at a time from the end until the text is narrower than the limit. A text
    // exactly 80 wide is still shortened for a limit of 80, and a limit of 0 leaves nothing.
    while (!text.IsEmpty() && dc.GetTextExtent(text).cx >= limit)
        text = text.Left(text.GetLength() - 1);
    dc.SelectObject(pOld);
    return text;
}

BEGIN_MESSAGE_MAP(CManageLayersDlg, CDialog)
    ON_BN_CLICKED(kAddId, OnAddLayer)
    ON_BN_CLICKED(kRemoveId, OnRemoveLayer)
    ON_BN_CLICKED(kCopyId, OnCopyLayers)
    ON_BN_CLICKED(kApplyId, OnApply)
    ON_MESSAGE(WM_DLGGRID_SELSTART, OnGridSelect)
    ON_MESSAGE(WM_DLGGRID_SELCHANGE, OnGridSelect)
END_MESSAGE_MAP()

CManageLayersDlg::CManageLayersDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CManageLayersDlg::~CManageLayersDlg() = default;

// Leaves id untouched when the index is out of range, so callers set it to 0 beforehand.
void CManageLayersDlg::GetTimeLevelId(int index, long& id) const
{
    if (index >= 0 && index < static_cast<int>(m_TimeLevels.size()))
        id = m_TimeLevels[index].m_lId;
}

CString CManageLayersDlg::GetTimeLevelName(int index) const
{
    return index >= 0 && index < static_cast<int>(m_TimeLevels.size()) ? m_TimeLevels[index].m_strName : CString();
}

CString CManageLayersDlg::FindTimeLevelName(long timeLevel) const
{
    // Level 0 never matches, because LoadLayerConfig sets the id of a level without configuration
    // to 0.
    for (const stTimeLevel& level : m_TimeLevels)
        if (level.m_lId == timeLevel && timeLevel != 0)
            return level.m_strName;
    return CString();
}

// Entry 0 of the time levels stands for seasons. Any time level other than that one gets the
// merchandise level of entry 1.
long CManageLayersDlg::GetMerchLevel(long timeLevel) const
{
    long season = 0;
    GetTimeLevelId(0, season);
    return timeLevel == season ? m_Config[0].m_lMerchLevel : m_Config[1].m_lMerchLevel;
}

void CManageLayersDlg::EnableButton(UINT nID, BOOL bEnable)
{
    if (CWnd* pButton = GetDlgItem(nID))
        pButton->EnableWindow(bEnable);
}

BOOL CManageLayersDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nCurrentLayerRow = 0;
    InitGrid();
    EnableButton(kRemoveId, FALSE);
    EnableButton(kCopyId, FALSE);
    EnableButton(kApplyId, FALSE);
    // The order is fixed: the configuration is read by time level id, and the query text is built
    // from both.
    if (!LoadTimeLevels() || !LoadLayerConfig())
        return FALSE;
    BuildLayerQuery();
    if (!LoadLayers())
        return FALSE;
    FillGrid(TRUE);
    // The row is above 0 only if FillGrid met the layer that covers today; the grid then opens at
    // that layer instead of at the top.
    if (m_pGrid && m_nCurrentLayerRow > 0)
        m_pGrid->SetTopRow(m_nCurrentLayerRow);
    return TRUE;
}

void CManageLayersDlg::InitGrid()
{
    // Finds the grid only if a CTessGridWnd is already attached to the control. Otherwise m_pGrid
    // stays null, which the other methods test for.
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kLayerGridId)));
    if (!m_pGrid)
        return;
    CTessGridWnd& grid = *m_pGrid;
    CGXGridParam& param = *grid.GetParam();
    // Undo is off during the setup, so that these changes do not end up among the steps that can
    // be undone.
    param.EnableUndo(FALSE);
    // Lifts the read-only check so that the code can change the grid. The earlier state is kept
    // and put back at the end, and every method here that changes rows follows the same pattern.
    const BOOL lock = grid.LockReadOnly(FALSE);
    param.EnableMoveRows(FALSE);
    param.EnableTrackRowHeight(0);
    grid.SetRowCount(0);
    grid.SetColCount(5);
    grid.SetRowHeight(0, 0, 30);
    CStringArray captions;
    for (const char* caption : {"Layer Name", "Time Level", "Merch Level ", "Period Start Date", "Period End Date"})
        captions.Add(caption);
    grid.SetColCaption(captions);
    const int widths[] = {80, 75, 80, 105, 50};
    // Grid columns count from 1, as column 0 is the row header, while the array counts from 0:
    // column 4 takes widths[3], which is 105.
    for (ROWCOL col = 1; col <= 5; ++col)
        grid.SetColWidth(col, col, widths[col - 1]);
    param.EnableUndo(TRUE);
    param.EnableSelection(GX_SELFULL);
    param.SetGridLineStyle(PS_SOLID);
    if (CGXProperties* pProperties = param.GetProperties()) {
        pProperties->SetDisplayHorzLines(TRUE);
        pProperties->SetDisplayVertLines(TRUE);
    }
    param.SetNumberedRowHeaders(FALSE);
    grid.LockReadOnly(lock);
    grid.SetReadOnly(TRUE);
}

BOOL CManageLayersDlg::LoadTimeLevels()
{
    try {
        CTimeHierarchy hierarchy;
        const int count = hierarchy.GetCount();
        if (count == 0)
            return FALSE;
        // Sized in advance, so the loop also checks the index: it ends at whichever comes first,
        // the count or the end of the hierarchy. The order matters, as entry 0 is later used for
        // seasons and entry 1 for periods.
        m_TimeLevels.assign(count, stTimeLevel());
        HL_TYPE level = HL_NONE;
        CString name;
        int index = 0;
        for (int more = hierarchy.GetTop(level, name); more && index < count; more = hierarchy.GetNext(level, name)) {
            m_TimeLevels[index].m_lId = static_cast<long>(level);
            m_TimeLevels[index].m_strName = name;
            ++index;
        }
    } catch (CException* e) {
        e->Delete();
        char text[512] = {0};
        ::FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ::GetLastError(), 0, text, sizeof text, nullptr);
        AfxMessageBox(text, MB_OK);
        return FALSE;
    }
    return TRUE;
}

BOOL CManageLayersDlg::LoadLayerConfig()
{
    // Only the first two time levels have a place in m_Config, and a shorter hierarchy is not read
    // past its end.
    for (int entry = 0; entry < 2 && entry < static_cast<int>(m_TimeLevels.size()); ++entry) {
        const CString sql = "select layer_merch_level, layer_time_type from tsyapp.Layer_config where layer_time_level = " +
                            CSqlLiteral::Number(m_TimeLevels[entry].m_lId);
        bool found = false;
        try {
            // The callback cannot stop the query, so the flag makes the first row count and later
            // ones be ignored.
            layerdb::ForEachRow(sql, 2, [&](const CStringArray& row) {
                if (found)
                    return;
                found = true;
                m_Config[entry].m_lMerchLevel = std::atol(row[0]);
                m_Config[entry].m_strTimeType = row[1];
            });
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
            return FALSE;
        }
        // A level without configuration gets id 0 but keeps its name. Its half of the layer query
        // then looks for time level 0.
        if (!found)
            m_TimeLevels[entry].m_lId = 0;
    }
    return TRUE;
}

// Joins season layers and period layers into one list. Both halves must return the same seven
// columns in the same order, because the union matches them by position and LoadLayers reads them
// as row[0] to row[6].
void CManageLayersDlg::BuildLayerQuery()
{
    long levels[2] = {0, 0};
    GetTimeLevelId(0, levels[0]);
    GetTimeLevelId(1, levels[1]);
    const CString seasons =
        "select l.layer_id, l.layer_name, l.time_level, l.time_id, l.merch_level, s.season_start_date as start_date,"
        " s.season_end_date as end_date from tsyapp.layer_lkup l join tsyapp.season_lkup s on l.time_id = "
        "s.season_lkup_id where l.time_level = " +
        CSqlLiteral::Number(levels[0]) + " and l.merch_level = " + CSqlLiteral::Number(m_Config[0].m_lMerchLevel) +
        " and s.season_type = " + CSqlLiteral::Text(m_Config[0].m_strTimeType);
    const CString periods =
        "select l.layer_id, l.layer_name, l.time_level, l.time_id, l.merch_level, p.period_start_date,"
        " p.period_end_date from tsyapp.layer_lkup l join tsyapp.period_lkup p on l.time_id = p.period_lkup_id"
        " where l.time_level = " +
        CSqlLiteral::Number(levels[1]) + " and l.merch_level = " + CSqlLiteral::Number(m_Config[1].m_lMerchLevel) +
        " and p.period_type = " + CSqlLiteral::Text(m_Config[1].m_strTimeType);
    // The outer select gives the columns common names, so that seasons and periods can be sorted
    // together by start date and, on equal dates, by time level.
    m_strLayerQuery = "select LayerId, LayerName, TimeLevel, TimeId, MerchLevel, StartDate, EndDate from (" + seasons +
                      " union " + periods +
                      ") Layers (LayerId, LayerName, TimeLevel, TimeId, MerchLevel, StartDate, EndDate)"
                      " order by StartDate, TimeLevel";
}

BOOL CManageLayersDlg::LoadLayers()
{
    COleDateTime today;
    try {
        // Today comes from the database server, so a wrong clock on the planner's machine does not
        // change which layer counts as current.
        layerdb::ForEachRow("select cast(" + CLorvantiDb::ServerNow() + " as date)", 1, [&](const CStringArray& row) { today = ReadDate(row[0]); });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    if (today.GetStatus() != COleDateTime::valid)
        return FALSE;
    // Rebuilt at midnight, so the comparisons below work on whole days.
    const COleDateTime serverDay(today.GetYear(), today.GetMonth(), today.GetDay(), 0, 0, 0);
    // Clearing frees the records, so no grid row may still point to one. The dialog calls this
    // before it first fills the grid.
    m_Layers.clear();
    m_lCurrentLayer = -1;
    long levels[2] = {0, 0};
    GetTimeLevelId(0, levels[0]);
    GetTimeLevelId(1, levels[1]);
    CProductHierarchy products;
    try {
        layerdb::ForEachRow(m_strLayerQuery, 7, [&](const CStringArray& row) {
            auto layer = std::make_unique<stTimeLayers>();
            layer->m_lLayerId = std::atol(row[0]);
            layer->m_strLayerName = row[1];
            layer->m_lTimeLevel = std::atol(row[2]);
            if (layer->m_lTimeLevel == levels[0])
                layer->m_strTimeLevelName = GetTimeLevelName(0);
            else if (layer->m_lTimeLevel == levels[1])
                layer->m_strTimeLevelName = GetTimeLevelName(1);
            layer->m_lTimeId = std::atol(row[3]);
            layer->m_lMerchLevel = std::atol(row[4]);
            // Stored levels are relative to the base: a stored 4 asks the product hierarchy for
            // the name of level 14.
            products.GetName(static_cast<HL_TYPE>(layer->m_lMerchLevel + kMerchLevelBase), layer->m_strMerchLevelName);
            const COleDateTime start = ReadDate(row[5]);
            const COleDateTime end = ReadDate(row[6]);
            layer->m_strStartDate = start.Format(VAR_DATEVALUEONLY);
            layer->m_strEndDate = end.Format(VAR_DATEVALUEONLY);
            // Keeps the first layer in start order whose dates include today, both ends counted:
            // one that runs from 1 to 31 March is still current on 31 March. Layers without two
            // valid dates cannot be current.
            if (m_lCurrentLayer == -1 && start.GetStatus() == COleDateTime::valid &&
                end.GetStatus() == COleDateTime::valid && !(serverDay < start) && !(end < serverDay))
                m_lCurrentLayer = layer->m_lLayerId;
            // The list holds pointers, so a record keeps its address when the list grows. The grid
            // rows rely on that.
            m_Layers.push_back(std::move(layer));
        });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Appends rows and never clears the old ones. With TRUE each layer in the list gets a row; with
// FALSE only those not yet shown do. The result says whether the list has layers, not whether rows
// were added.
BOOL CManageLayersDlg::FillGrid(BOOL bAll)
{
    if (!m_pGrid)
        return FALSE;
    CTessGridWnd& grid = *m_pGrid;
    grid.SetReadOnly(FALSE);
    const BOOL lock = grid.LockReadOnly(FALSE);
    for (const auto& pLayer : m_Layers) {
        stTimeLayers& layer = *pLayer;
        // A layer marked "R" is shown again and loses its mark. An unsaved one, with id 0, is
        // shown once and then marked "Y", so the next call skips it. Others already have their
        // row.
        if (!bAll) {
            if (layer.m_strDisplay == "R")
                layer.m_strDisplay.Empty();
            else if (layer.m_lLayerId == 0 && layer.m_strDisplay != "Y")
                layer.m_strDisplay = "Y";
            else
                continue;
        }
        const ROWCOL row = grid.GetRowCount() + 1;
        grid.SetRowCount(row);
        const CString cells[5] = {layer.m_strLayerName, layer.m_strTimeLevelName, layer.m_strMerchLevelName,
                                  layer.m_strStartDate, layer.m_strEndDate};
        for (ROWCOL col = 1; col <= 5; ++col)
            grid.SetStyleRange(CGXRange(row, col), CGXStyle()
                                                       .SetControl(GX_IDS_CTRL_STATIC)
                                                       .SetValue(cells[col - 1])
                                                       .SetInterior(RGB(192, 192, 192)));
        // Resetting the id after the match means the current row is noted only once. Unsaved
        // layers are left out because they all share id 0.
        if (layer.m_lLayerId == m_lCurrentLayer && layer.m_lLayerId != 0) {
            m_nCurrentLayerRow = row;
            m_lCurrentLayer = -1;
        }
        // The row only borrows the record; m_Layers stays the owner.
        grid.SetItemDataPtr(row, &layer);
    }
    grid.LockReadOnly(lock);
    grid.SetReadOnly(TRUE);
    return !m_Layers.empty();
}

// Null for the header row 0, for a row past the end and when there is no grid, so callers can pass
// the result of FirstSelectedRow without checking it first.
stTimeLayers* CManageLayersDlg::RowLayer(ROWCOL nRow)
{
    return m_pGrid && nRow > 0 && nRow <= m_pGrid->GetRowCount() ? static_cast<stTimeLayers*>(m_pGrid->GetItemDataPtr(nRow))
                                                                  : nullptr;
}

// Returns 0 when no layer row is selected. That cannot be confused with a layer, because row 0 is
// the header.
ROWCOL CManageLayersDlg::FirstSelectedRow()
{
    if (!m_pGrid)
        return 0;
    CRowColArray rows;
    const ROWCOL count = m_pGrid->GetSelectedRows(rows, TRUE, FALSE);
    for (ROWCOL i = 0; i < count; ++i)
        if (rows[i] > 0 && rows[i] <= m_pGrid->GetRowCount())
            return rows[i];
    return 0;
}

LRESULT CManageLayersDlg::OnGridSelect(WPARAM wParam, LPARAM)
{
    if (FirstSelectedRow()) {
        EnableButton(kRemoveId, TRUE);
        const stTimeLayers* pLayer = RowLayer(static_cast<ROWCOL>(wParam));
        // Copying works from the sections stored under a layer's id, so it is offered only for a
        // saved layer. Remove is offered for unsaved ones too.
        EnableButton(kCopyId, pLayer && pLayer->m_lLayerId != 0);
    } else {
        EnableButton(kRemoveId, FALSE);
        EnableButton(kCopyId, FALSE);
    }
    return 0;
}

void CManageLayersDlg::OnAddLayer()
{
    CAddNewLayersDlg dlg(this);
    if (dlg.DoModal() != IDOK || !m_pGrid)
        return;
    // Adds rows for layers that have no id and no row yet. They reach the database only with Apply
    // or OK.
    FillGrid(FALSE);
    EnableButton(kApplyId, TRUE);
    m_pGrid->SetSelection(nullptr);
    const ROWCOL last = m_pGrid->GetRowCount();
    if (last > 0) {
        m_pGrid->SetCurrentCell(last, 1);
        m_pGrid->ScrollCellInView(last, 1);
    }
}

// The return value tells whether the query worked, and count holds the number. Callers stop on
// FALSE, so a failed query is never taken for a layer without sections.
BOOL CManageLayersDlg::CountLayerSections(long layerId, long& count)
{
    count = 0;
    try {
        layerdb::ForEachRow("select count(*) as layercount from tsydata.lv7loc where layer = " + CSqlLiteral::Number(layerId), 1,
                   [&](const CStringArray& row) { count = std::atol(row[0]); });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CManageLayersDlg::OnRemoveLayer()
{
    const ROWCOL row = FirstSelectedRow();
    stTimeLayers* pRow = RowLayer(row);
    if (!pRow)
        return;
    // Copied out of the record, because the loop may free it.
    const long id = pRow->m_lLayerId;
    const CString name = pRow->m_strLayerName;
    stTimeLayers* pSaved = nullptr;
    for (auto it = m_Layers.begin(); it != m_Layers.end(); ++it) {
        // The name is compared as well, since the id alone cannot tell unsaved layers apart: they
        // all have id 0.
        if ((*it)->m_lLayerId != id || (*it)->m_strLayerName != name)
            continue;
        // A saved layer is only remembered here and stays in the list, because SaveLayers needs
        // its id for the delete.
        if (id != 0) {
            pSaved = it->get();
        } else {
            // An unsaved layer goes at once; its row must not keep the freed record.
            m_pGrid->SetItemDataPtr(row, nullptr);
            m_Layers.erase(it);
        }
        break;
    }
    // An unsaved layer has no sections: those of layer 0 belong to no layer.
    long count = 0;
    if (id != 0 && !CountLayerSections(id, count))
        return;
    // A layer still in use is kept. With 3 sections on it the user gets the message, and the row,
    // the record and the buttons stay as they were.
    if (count > 0) {
        MessageBox(ResourceText(51848), "Remove layers", MB_ICONWARNING | MB_OK);
        return;
    }
    m_pGrid->SetReadOnly(FALSE);
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->RemoveRows(row, row);
    m_pGrid->LockReadOnly(lock);
    m_pGrid->SetReadOnly(TRUE);
    // Marked only after the section check has passed. SaveLayers deletes the layer from the table
    // later.
    if (pSaved)
        pSaved->m_strRemove = "Y";
    EnableButton(kRemoveId, FALSE);
    EnableButton(kCopyId, FALSE);
    EnableButton(kApplyId, TRUE);
}

void CManageLayersDlg::RememberSelectedLayer(ROWCOL nRow)
{
    // Reset first, so that nothing remains from an earlier selection when no row is given.
    m_Selected = stSelectedLayer();
    if (!m_pGrid || nRow == 0)
        return;
    // The texts come from the grid in the column order set by InitGrid; the id comes from the
    // record behind the row.
    m_Selected.m_strName = m_pGrid->GetValueRowCol(nRow, 1);
    m_Selected.m_strTimeLevelName = m_pGrid->GetValueRowCol(nRow, 2);
    m_Selected.m_strMerchLevelName = m_pGrid->GetValueRowCol(nRow, 3);
    m_Selected.m_strStartDate = m_pGrid->GetValueRowCol(nRow, 4);
    m_Selected.m_strEndDate = m_pGrid->GetValueRowCol(nRow, 5);
    if (const stTimeLayers* pLayer = RowLayer(nRow))
        m_Selected.m_lLayerId = pLayer->m_lLayerId;
    for (const auto& pLayer : m_Layers)
        if (pLayer->m_lLayerId == m_Selected.m_lLayerId) {
            m_Selected.m_lTimeLevel = pLayer->m_lTimeLevel;
            break;
        }
}

void CManageLayersDlg::OnCopyLayers()
{
    // Must come before the count below, which uses the id noted here.
    RememberSelectedLayer(FirstSelectedRow());
    if (MessageBox(ResourceText(51849), "Copy layers", MB_ICONWARNING | MB_YESNO) != IDYES)
        return;
    long count = 0;
    if (!CountLayerSections(m_Selected.m_lLayerId, count))
        return;
    if (count != 0) {
        CopyMLPDialog dlg(this);
        dlg.DoModal();
    } else {
        MessageBox(ResourceText(51852), "Copy layers", MB_ICONWARNING | MB_OK);
    }
}

// Returns 0 when there is no connection or no table map. SaveLayers treats 0 or less as a failure
// and does not insert.
long CManageLayersDlg::GetNextLayerId()
{
    // The table's key counter, never the highest id plus one, which two planners saving at
    // once would both take.
    CLorvantiDb* pDb = layerdb::Connection();
    const CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    if (!pMap)
        return 0;
    return std::atol(CIdGen(pDb).GetNextId(pMap->GetTableNo("TSYAPP.LAYER_LKUP")));
}

BOOL CManageLayersDlg::SaveLayers()
{
    // An empty list counts as nothing saved, so OnApply and OnOK both stop there.
    if (m_Layers.empty())
        return FALSE;
    try {
        for (const auto& pLayer : m_Layers) {
            stTimeLayers& layer = *pLayer;
            // Id and mark together decide: id 0 without "Y" is inserted, a real id with "Y" is
            // deleted. A saved layer without the mark needs no statement, and an unsaved one with
            // it is simply dropped below.
            if (layer.m_lLayerId == 0 && layer.m_strRemove != "Y") {
                const long id = GetNextLayerId();
                if (id <= 0)
                    return FALSE;
                Execute("insert into tsyapp.layer_lkup (layer_id, layer_name, merch_level, time_id, time_level) values (" +
                        CSqlLiteral::Number(id) + ", " + CSqlLiteral::Text(layer.m_strLayerName) + ", " +
                        CSqlLiteral::Number(layer.m_lMerchLevel) + ", " + CSqlLiteral::Number(layer.m_lTimeId) + ", " +
                        CSqlLiteral::Number(layer.m_lTimeLevel) + ")");
                // Set straight after the insert. If a later layer fails, this one is no longer
                // taken as new, and the next save does not insert it again.
                layer.m_lLayerId = id;
            } else if (layer.m_lLayerId != 0 && layer.m_strRemove == "Y") {
                Execute("delete from tsyapp.layer_lkup where layer_id = " + CSqlLiteral::Number(layer.m_lLayerId));
            }
        }
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    // Marked layers are dropped only once all statements have succeeded. After an error they keep
    // their mark and are tried again with the next save.
    CLayerList kept;
    for (auto& pLayer : m_Layers)
        if (pLayer->m_strRemove != "Y")
            kept.push_back(std::move(pLayer));
    m_Layers = std::move(kept);
    return TRUE;
}

void CManageLayersDlg::OnApply()
{
    if (!SaveLayers())
        return;
    if (m_pGrid) {
        m_pGrid->SetReadOnly(FALSE);
        const BOOL lock = m_pGrid->LockReadOnly(FALSE);
        // All rows go before the refill, because FillGrid only appends and would otherwise list
        // each layer twice. The test avoids removing a range from 1 to 0 on an empty grid.
        if (m_pGrid->GetRowCount() > 0)
            m_pGrid->RemoveRows(1, m_pGrid->GetRowCount());
        m_pGrid->LockReadOnly(lock);
        m_pGrid->SetReadOnly(TRUE);
    }
    FillGrid(TRUE);
    EnableButton(kApplyId, FALSE);
    EnableButton(kRemoveId, FALSE);
    EnableButton(kCopyId, FALSE);
}

void CManageLayersDlg::OnOK()
{
    // The dialog closes only after a successful save. Otherwise it stays open with the changes
    // still in memory.
    if (SaveLayers())
        EndDialog(IDOK);
}
