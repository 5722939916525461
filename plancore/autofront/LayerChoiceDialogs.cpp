// The dialogs the layer maintenance dialog runs over itself: a new layer of a period without
// one, and the copy of a layer's objects into an empty layer.
#include "autofront/LayerDialogs.h"
#include "shell/OdbcValues.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Hierarchy.h"

#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

const UINT kTimeLevelBoxId = 547;
const UINT kPeriodListId = 548;
const UINT kLayerNameId = 549;
const UINT kTargetListId = 550;
const UINT kSourceNameId = 571;
const UINT kSourceLevelId = 569;
const UINT kSourceStartId = 567;
const UINT kSourceEndId = 568;
// ProposedName can fill this exactly: 15 characters of period name, one blank and four cycle
// digits make 20.
const int kLayerNameLimit = 20;
// Added to a layer's merchandise level to get the HL_TYPE that CProductHierarchy::GetName expects,
// so level 3 is looked up as 13.
const int kProductLevelOffset = 10;

// Tab stops at the multiples of a third of the dialog's horizontal base unit, in the dialog
// units of the list box, and the pixel widths of the columns between them.
struct TabColumns {
    int stops[3];
    // A horizontal dialog unit is a quarter of the base unit. With a base unit of 8, stops 26 and
    // 176 lie 150 units apart, which gives 150 * 8 / 4 = 300 pixels.
    int Pixels(int from, int to) const { return (stops[to] - stops[from]) * LOWORD(::GetDialogBaseUnits()) / 4; }
};

TabColumns SetTabColumns(CListBox& list, int first, int second, int third)
{
    // Each product is formed before the division by 3, so only the final stop is truncated: 10
    // with a base unit of 8 gives 80 / 3 = 26.
    const int unit = LOWORD(::GetDialogBaseUnits());
    TabColumns columns{{first * unit / 3, second * unit / 3, third * unit / 3}};
    list.SetTabStops(3, columns.stops);
    return columns;
}

// Takes the text by value, so the caller's string keeps its trailing blanks and tabs.
CString TrimmedRight(CString text)
{
    text.TrimRight(" \t");
    return text;
}

}  // namespace

// ---- New layers ----

BEGIN_MESSAGE_MAP(CAddNewLayersDlg, CDialog)
    ON_CBN_SELCHANGE(kTimeLevelBoxId, OnTimeLevelChange)
    ON_LBN_SELCHANGE(kPeriodListId, OnPeriodChange)
    ON_EN_CHANGE(kLayerNameId, OnNameChange)
END_MESSAGE_MAP()

CAddNewLayersDlg::CAddNewLayersDlg(CManageLayersDlg* pParent) : CDialog(IDD, pParent), m_pLayers(pParent) {}

CAddNewLayersDlg::~CAddNewLayersDlg() = default;

void CAddNewLayersDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTimeLevelBoxId, m_timeLevelBox);
    DDX_Control(pDX, kPeriodListId, m_periodList);
    DDX_Control(pDX, kLayerNameId, m_layerName);
}

CString CAddNewLayersDlg::ProposedName(const stNewLayers& candidate)
{
    CString cycle;
    cycle.Format("%ld", candidate.m_lCycleId);
    // The name is trimmed before the cut, so padding never stands between it and the cycle:
    // "Spring Season" with trailing blanks and cycle 202401 gives "Spring Season 2024".
    return TrimmedRight(candidate.m_strName).Left(15) + " " + cycle.Left(4);
}

BOOL CAddNewLayersDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members to their windows.
    // Everything below uses those members, so it has to come first.
    CDialog::OnInitDialog();
    m_nTimeLevelIndex = 0;
    FillTimeLevels();
    const BOOL loaded = LoadCandidatePeriods();
    auto* pList = &m_periodList;
    // LoadCandidatePeriods enables OK as soon as the query returned a period, but FillPeriodList
    // may have skipped them all as taken. The list itself is therefore checked again here.
    if (!pList || pList->GetCount() == 0)
        GetDlgItem(IDOK)->EnableWindow(FALSE);
    if (auto* pName = &m_layerName)
        pName->SetLimitText(kLayerNameLimit);
    // The result only tells Windows whether to set the default focus. After a failed load the
    // dialog stays open with OK disabled.
    return loaded;
}

void CAddNewLayersDlg::FillTimeLevels()
{
    auto* pBox = &m_timeLevelBox;
    if (!pBox)
        return;
    int position = 0;
    for (const stTimeLevel& level : m_pLayers->GetTimeLevels()) {
        // Levels without layer configuration are left out, and position advances only on an
        // insert: ids 3, 0, 5 fill entries 0 and 1. The id therefore travels as item data and
        // can't be derived from the entry's index.
        if (level.m_lId == 0)
            continue;
        const int index = pBox->InsertString(position++, level.m_strName);
        pBox->SetItemData(index, static_cast<DWORD_PTR>(level.m_lId));
    }
    // Selecting from code sends no CBN_SELCHANGE, so OnInitDialog has to call LoadCandidatePeriods
    // itself.
    pBox->SetCurSel(0);
}

// Returns the id of the chosen time level, or 0 when the box is empty or has no selection (an
// index of -1). LoadCandidatePeriods treats 0 as a level without periods.
long CAddNewLayersDlg::ChosenTimeLevel()
{
    auto* pBox = &m_timeLevelBox;
    if (!pBox || m_nTimeLevelIndex < 0 || m_nTimeLevelIndex >= pBox->GetCount())
        return 0;
    return static_cast<long>(pBox->GetItemData(m_nTimeLevelIndex));
}

// Rebuilds the candidates and the list for the chosen time level; it runs at start and after each
// change of level. The list is emptied along with m_Candidates because its item data are indexes
// into that vector.
BOOL CAddNewLayersDlg::LoadCandidatePeriods()
{
    const bool demo = CPreference::GetSetting("TSX_DEMO", 0) != 0;
    // This is the client's clock and decides only which candidate is preselected. The date filter
    // in the query uses the server's clock.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    auto* pList = &m_periodList;
    if (pList)
        pList->ResetContent();
    SetDlgItemText(kLayerNameId, "");
    m_Candidates.clear();
    // GetTimeLevelId leaves its argument unchanged when the level table is empty, so these members
    // can still be 0.
    m_pLayers->GetTimeLevelId(0, m_lSeasonLevel);
    m_pLayers->GetTimeLevelId(1, m_lPeriodLevel);
    m_lSeasonMerchLevel = m_pLayers->GetLayerConfig(0).m_lMerchLevel;
    m_lPeriodMerchLevel = m_pLayers->GetLayerConfig(1).m_lMerchLevel;
    const long level = ChosenTimeLevel();

    // Seasons for the season level, periods for the period level, nothing for the others.
    CString sql;
    // Level 0 is ruled out first, because an unset season or period level is 0 too and would
    // otherwise match it.
    const int entry = level == 0 ? -1 : level == m_lSeasonLevel ? 0 : level == m_lPeriodLevel ? 1 : -1;
    if (entry >= 0) {
        const CString kind = entry == 0 ? "season" : "period";
        const CString today = "cast(" + CLorvantiDb::ServerNow() + " as date)";
        // The layer conditions belong in the join, not in the where clause: a period without a
        // matching layer then survives with a null layer_id, and exactly those rows are kept. The
        // five selected columns are read by position below, so their order must match row[0] to
        // row[4]. In demo mode the start date condition is dropped and past periods are offered as
        // well.
        sql = "select t." + kind + "_name, t.cycle_id, t." + kind + "_lkup_id as TimeId, t." + kind + "_start_date, t." +
              kind + "_end_date from tsyapp." + kind + "_lkup t left outer join tsyapp.layer_lkup l on l.time_id = t." +
              kind + "_lkup_id and l.merch_level = 0 and l.time_level = " + CSqlLiteral::Number(level) + " where t." +
              kind + "_type = " + CSqlLiteral::Text(m_pLayers->GetLayerConfig(entry).m_strTimeType) +
              (demo ? CString() : " and cast(t." + kind + "_start_date as date) >= " + today) +
              " and l.layer_id is null order by t." + kind + "_start_date, t.cycle_id, t." + kind + "_id";
    }
    BOOL loaded = TRUE;
    if (!sql.IsEmpty()) {
        try {
            layerdb::ForEachRow(sql, 5, [&](const CStringArray& row) {
                auto candidate = std::make_unique<stNewLayers>();
                candidate->m_strName = row[0];
                candidate->m_lCycleId = std::atol(row[1]);
                candidate->m_lTimeId = std::atol(row[2]);
                COleDateTime start;
                // A start date that can't be parsed leaves m_bFuture FALSE. The period is still
                // listed but is never preselected.
                if (start.ParseDateTime(row[3]))
                    candidate->m_bFuture = now < start;
                candidate->m_strStartDate = layerdb::DateText(row[3]);
                candidate->m_strEndDate = layerdb::DateText(row[4]);
                m_Candidates.push_back(std::move(candidate));
            });
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
            // Rows read before the error are dropped, so a partial result is never offered. The
            // empty vector then makes the name read-only and disables OK below.
            m_Candidates.clear();
            loaded = FALSE;
        }
    }
    auto* pName = &m_layerName;
    const bool any = !m_Candidates.empty();
    if (any)
        FillPeriodList(level);
    if (pName)
        pName->SetReadOnly(!any);
    // Setting the name text above sends EN_CHANGE, and OnNameChange then switches OK by that text.
    // This line comes later and decides the final state.
    GetDlgItem(IDOK)->EnableWindow(any);
    return loaded;
}

// Builds one row as cycle, name, start and end, separated by tabs that match the three stops. Name
// and start are shortened so they don't run into the next column; the end date is last and needs
// no limit. The caller has already checked the list.
CString CAddNewLayersDlg::FormatPeriodEntry(const stNewLayers& candidate)
{
    auto* pList = &m_periodList;
    const TabColumns columns = SetTabColumns(*pList, 10, 66, 78);
    CString cycle;
    cycle.Format("%ld", candidate.m_lCycleId);
    const CString name = layerdb::FitText(*pList, TrimmedRight(candidate.m_strName), 4 * columns.Pixels(0, 1));
    const CString start = layerdb::FitText(*pList, candidate.m_strStartDate, 4 * columns.Pixels(1, 2));
    return cycle.Left(4) + "\t" + name + "\t" + start + " \t" + candidate.m_strEndDate;
}

void CAddNewLayersDlg::FillPeriodList(long timeLevel)
{
    auto* pList = &m_periodList;
    if (!pList)
        return;
    // Only the season and period levels yield candidates, so whatever is not the season level is
    // the period level here.
    const long merchLevel = timeLevel == m_lSeasonLevel ? m_lSeasonMerchLevel : m_lPeriodMerchLevel;
    int selected = -1;
    int position = 0;
    for (size_t i = 0; i < m_Candidates.size(); ++i) {
        const stNewLayers& candidate = *m_Candidates[i];
        bool taken = false;
        // The in-memory layer list also holds layers added but not yet saved, which the query
        // can't see. A layer marked "Y" for removal doesn't block its period, so the period can be
        // chosen again. Dates are compared as text, so both sides must be formatted alike.
        for (const auto& pLayer : m_pLayers->GetLayerList())
            if (pLayer->m_lTimeLevel == timeLevel && pLayer->m_lMerchLevel == merchLevel &&
                pLayer->m_strStartDate == candidate.m_strStartDate && pLayer->m_strEndDate == candidate.m_strEndDate &&
                pLayer->m_strRemove != "Y")
                taken = true;
        if (taken)
            continue;
        const int index = pList->InsertString(position++, FormatPeriodEntry(candidate));
        // Skipped candidates make list rows and vector indexes differ: if candidate 0 is taken,
        // row 0 holds index 1.
        pList->SetItemData(index, static_cast<DWORD_PTR>(i));
        // The query orders by start date, so the first future candidate is the nearest one.
        // SetCurSel sends no LBN_SELCHANGE, which is why the name is proposed here too. Without a
        // future candidate nothing is selected and the name stays empty.
        if (selected < 0 && candidate.m_bFuture) {
            selected = index;
            pList->SetCurSel(index);
            SetDlgItemText(kLayerNameId, ProposedName(candidate));
        }
    }
}

void CAddNewLayersDlg::OnTimeLevelChange()
{
    auto* pBox = &m_timeLevelBox;
    m_nTimeLevelIndex = pBox ? pBox->GetCurSel() : 0;
    LoadCandidatePeriods();
}

// Replaces the name with the proposal for the newly chosen period, including a name the user has
// typed.
void CAddNewLayersDlg::OnPeriodChange()
{
    auto* pList = &m_periodList;
    const int index = pList ? pList->GetCurSel() : LB_ERR;
    if (index == LB_ERR)
        return;
    const size_t candidate = pList->GetItemData(index);
    // A failed GetItemData returns -1, which becomes a huge unsigned value, so this one test
    // rejects it as well.
    if (candidate < m_Candidates.size())
        SetDlgItemText(kLayerNameId, ProposedName(*m_Candidates[candidate]));
}

// Runs for typed text and for names set by SetDlgItemText. It looks at the name alone; OnOK checks
// the period.
void CAddNewLayersDlg::OnNameChange()
{
    CString name;
    GetDlgItemText(kLayerNameId, name);
    GetDlgItem(IDOK)->EnableWindow(!name.IsEmpty());
}

// Looks for a layer of the same levels and dates in the in-memory list and takes back its removal.
// This reuses the existing record and its id, where a new record would give the period two layers.
// FALSE tells OnOK to create one.
BOOL CAddNewLayersDlg::RestoreRemovedLayer(long timeLevel, long merchLevel, const stNewLayers& candidate)
{
    for (const auto& pLayer : m_pLayers->GetLayerList())
        if (pLayer->m_lTimeLevel == timeLevel && pLayer->m_lMerchLevel == merchLevel &&
            pLayer->m_strStartDate == candidate.m_strStartDate && pLayer->m_strEndDate == candidate.m_strEndDate) {
            pLayer->m_strRemove.Empty();
            pLayer->m_strDisplay = "R";
            return TRUE;
        }
    return FALSE;
}

// Changes only the layer list of the parent dialog; nothing is written to the database here. A new
// record keeps id 0, which marks it as new for SaveLayers.
void CAddNewLayersDlg::OnOK()
{
    auto* pList = &m_periodList;
    const int index = pList ? pList->GetCurSel() : LB_ERR;
    CString name;
    GetDlgItemText(kLayerNameId, name);
    // A layer needs its period and a name; OK waits for both.
    if (index == LB_ERR || name.IsEmpty())
        return;
    const size_t position = pList->GetItemData(index);
    if (position >= m_Candidates.size())
        return;
    // The reference points into m_Candidates, so the vector must not be reloaded before the layer
    // has been filled.
    const stNewLayers& candidate = *m_Candidates[position];
    const long level = ChosenTimeLevel();
    const long merchLevel = m_pLayers->GetMerchLevel(level);
    if (!RestoreRemovedLayer(level, merchLevel, candidate)) {
        auto layer = std::make_unique<stTimeLayers>();
        layer->m_strLayerName = name;
        layer->m_lMerchLevel = merchLevel;
        layer->m_lTimeLevel = level;
        layer->m_lTimeId = candidate.m_lTimeId;
        layer->m_strStartDate = candidate.m_strStartDate;
        layer->m_strEndDate = candidate.m_strEndDate;
        layer->m_strTimeLevelName = m_pLayers->FindTimeLevelName(level);
        CProductHierarchy products;
        products.GetName(static_cast<HL_TYPE>(merchLevel + kProductLevelOffset), layer->m_strMerchLevelName);
        m_pLayers->GetLayerList().push_back(std::move(layer));
    }
    EndDialog(IDOK);
}

// ---- Copy of layers ----

BEGIN_MESSAGE_MAP(CopyMLPDialog, CDialog)
    ON_LBN_SELCHANGE(kTargetListId, OnTargetChange)
END_MESSAGE_MAP()

CopyMLPDialog::CopyMLPDialog(CManageLayersDlg* pParent) : CDialog(IDD, pParent), m_pLayers(pParent) {}

void CopyMLPDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTargetListId, m_targetList);
}

BOOL CopyMLPDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowSourceLayer();
    const BOOL loaded = LoadTargetLayers();
    auto* pList = &m_targetList;
    // LoadTargetLayers also succeeds without targets, so the list count is checked in addition to
    // its result.
    if (!loaded || !pList || pList->GetCount() == 0)
        GetDlgItem(IDOK)->EnableWindow(FALSE);
    return loaded;
}

void CopyMLPDialog::ShowSourceLayer()
{
    const stSelectedLayer& source = m_pLayers->GetSelectedLayer();
    // The pairs hold pointers to the strings of the parent's selected layer, not copies. They are
    // used only within this method, while that layer is unchanged.
    const std::pair<UINT, const CString*> fields[] = {{kSourceNameId, &source.m_strName},
                                                      {kSourceLevelId, &source.m_strTimeLevelName},
                                                      {kSourceStartId, &source.m_strStartDate},
                                                      {kSourceEndId, &source.m_strEndDate}};
    for (const auto& field : fields) {
        if (CWnd* pEdit = GetDlgItem(field.first))
            pEdit->SendMessage(EM_SETREADONLY, TRUE);
        SetDlgItemText(field.first, *field.second);
    }
}

// Reads the layers that can receive the copy: same time level as the source, not the source
// itself, and without a row in tsydata.lv7loc. A source of another time level gives an empty list
// and TRUE, since that is no database error.
BOOL CopyMLPDialog::LoadTargetLayers()
{
    const stSelectedLayer& source = m_pLayers->GetSelectedLayer();
    long levels[2] = {0, 0};
    m_pLayers->GetTimeLevelId(0, levels[0]);
    m_pLayers->GetTimeLevelId(1, levels[1]);
    m_Targets.clear();
    const char* table = nullptr;
    const char* key = nullptr;
    const char* prefix = nullptr;
    int entry = 0;
    // Both ids stay 0 when the level table is empty, so a source level of 0 must not count as a
    // match.
    if (source.m_lTimeLevel != 0 && source.m_lTimeLevel == levels[0]) {
        table = "tsyapp.season_lkup";
        key = "season_lkup_id";
        prefix = "season";
        entry = 0;
    } else if (source.m_lTimeLevel != 0 && source.m_lTimeLevel == levels[1]) {
        table = "tsyapp.period_lkup";
        key = "period_lkup_id";
        prefix = "period";
        entry = 1;
    } else {
        return TRUE;
    }
    const CString p = prefix;
    const CString sql =
        "select l.layer_id as LayerId, l.layer_name as LayerName, l.time_level as TimeLevel, l.merch_level as MerchLevel,"
        " l.time_id as TimeId, t." +
        p + "_start_date as StartDate, t." + p + "_end_date as EndDate from tsyapp.layer_lkup l, " + table +
        " t where l.time_id = t." + key + " and l.time_level = " + CSqlLiteral::Number(levels[entry]) + " and t." + p +
        "_type = " + CSqlLiteral::Text(m_pLayers->GetLayerConfig(entry).m_strTimeType) +
        " and l.layer_id <> " + CSqlLiteral::Number(source.m_lLayerId) +
        " and not exists (select 1 from tsydata.lv7loc s where s.layer = l.layer_id) order by StartDate";
    try {
        int n = 0;
        layerdb::ForEachRow(sql, 7, [&](const CStringArray& row) {
            Layer layer;
            layer.m_lLayerId = std::atol(row[0]);
            layer.m_strLayerName = row[1];
            layer.m_lTimeLevel = std::atol(row[2]);
            // Column 3, the merchandise level, is not kept, so the index goes from 2 to 4.
            layer.m_lTimeId = std::atol(row[4]);
            layer.m_strStartDate = layerdb::DateText(row[5]);
            layer.m_strEndDate = layerdb::DateText(row[6]);
            // The running number as key keeps the query's order by start date when the map is
            // walked.
            m_Targets[n++] = layer;
        });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        m_Targets.clear();
        return FALSE;
    }
    FillTargetList();
    return TRUE;
}

CString CopyMLPDialog::FormatTargetEntry(const Layer& layer)
{
    auto* pList = &m_targetList;
    const TabColumns columns = SetTabColumns(*pList, 42, 56, 76);
    const CString level = layerdb::FitText(*pList, m_pLayers->FindTimeLevelName(layer.m_lTimeLevel), 4 * columns.Pixels(0, 1));
    const CString start = layerdb::FitText(*pList, layer.m_strStartDate, 4 * columns.Pixels(1, 2));
    return layer.m_strLayerName + "\t" + level + "\t" + start + "\t" + layer.m_strEndDate;
}

void CopyMLPDialog::FillTargetList()
{
    auto* pList = &m_targetList;
    if (!pList)
        return;
    int position = 0;
    // Bound by reference, because the address of the map's own element is stored as item data
    // below. Map elements don't move, so the pointers hold until m_Targets is cleared.
    for (auto& [n, layer] : m_Targets) {
        bool removed = false;
        // A layer marked for removal is deleted at the next save, so it is not offered as a
        // target.
        for (const auto& pLayer : m_pLayers->GetLayerList())
            if (pLayer->m_lLayerId == layer.m_lLayerId && pLayer->m_strRemove == "Y")
                removed = true;
        if (removed)
            continue;
        const int index = pList->InsertString(position++, FormatTargetEntry(layer));
        pList->SetItemDataPtr(index, &layer);
    }
    // SetCurSel sends no LBN_SELCHANGE, so the ids of the first entry are taken over here. With an
    // empty list both stay 0.
    if (position > 0) {
        pList->SetCurSel(0);
        const auto* pFirst = static_cast<const Layer*>(pList->GetItemDataPtr(0));
        m_lTargetLayerId = pFirst->m_lLayerId;
        m_lTargetTimeId = pFirst->m_lTimeId;
    }
}

// Keeps the target ids in step with the selection. CopyLayer reads only these ids and never the
// list.
void CopyMLPDialog::OnTargetChange()
{
    auto* pList = &m_targetList;
    const int index = pList ? pList->GetCurSel() : LB_ERR;
    if (index == LB_ERR)
        return;
    if (const auto* pLayer = static_cast<const Layer*>(pList->GetItemDataPtr(index))) {
        m_lTargetLayerId = pLayer->m_lLayerId;
        m_lTargetTimeId = pLayer->m_lTimeId;
    }
}

namespace {

// The driver's first message of the statement (or the connection), at most 255 characters.
CString DriverMessage(CLorvantiDb* pDb, SQLHSTMT hstmt) { return OdbcDiagnosticText(pDb, hstmt); }

}  // namespace

// Calls the stored procedure with source layer, target layer and target time id, in that order,
// directly through ODBC on the application's connection. The statement handle is freed on each way
// out once it has been allocated.
BOOL CopyMLPDialog::CopyLayer()
{
    m_lSourceLayerId = m_pLayers->GetSelectedLayer().m_lLayerId;
    CWaitCursor wait;
    CLorvantiDb* pDb = layerdb::Connection();
    if (!pDb)
        return FALSE;
    // SQLBindParameter stores only addresses, and the values are read when the statement executes.
    // Both arrays must therefore live until SQLExecDirect returns.
    SQLINTEGER values[3] = {static_cast<SQLINTEGER>(m_lSourceLayerId), static_cast<SQLINTEGER>(m_lTargetLayerId),
                            static_cast<SQLINTEGER>(m_lTargetTimeId)};
    SQLLEN lengths[3] = {0, 0, 0};
    // Declared outside the try block so that the handler can free it. The null value shows that
    // nothing was allocated yet.
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    try {
        SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt);
        if (!SQL_SUCCEEDED(rc)) {
            // Without a statement the diagnostics can only come from the connection, hence the
            // null handle.
            AfxMessageBox(DriverMessage(pDb, SQL_NULL_HSTMT), MB_OK);
            return FALSE;
        }
        // Stops at the first failed binding, leaving its code in rc. The call is then skipped and
        // the error is reported below. ODBC numbers parameters from 1, hence i + 1.
        for (SQLUSMALLINT i = 0; i < 3 && SQL_SUCCEEDED(rc); ++i)
            rc = SQLBindParameter(hstmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                  &values[i], 0, &lengths[i]);
        static const char kCall[] = "{call tsydata.p_copy_layer(?,?,?)}";
        if (SQL_SUCCEEDED(rc)) {
            CLorvantiDb::SaveSQL(kCall);
            rc = SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kCall)), SQL_NTS);
        }
        if (!SQL_SUCCEEDED(rc)) {
            // The message must be fetched before the handle is freed, because the diagnostics are
            // lost with it.
            AfxMessageBox(DriverMessage(pDb, hstmt), MB_OK);
            SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
            return FALSE;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError.Left(24), MB_OK);
        e->Delete();
        if (hstmt != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        return FALSE;
    }
    CString done;
    done.LoadString(51858);
    MessageBox(done, "Copy layers", MB_ICONINFORMATION | MB_OK);
    return TRUE;
}

void CopyMLPDialog::OnOK()
{
    CopyLayer();
    EndDialog(IDOK);
}
