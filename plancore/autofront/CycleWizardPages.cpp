/*
 * Runs the first two wizard steps: choosing a business period, then building pairs of current and
 * previous assortment versions. The second page finds the first through the sheet's page 0 and
 * reads its chosen period, its changed-row test and its new-cycle flag, so the period page must
 * stay first. Grid rows and list lines carry raw pointers to records that the pages hold in their
 * own containers; a record may go only after its row has stopped being read. A changed period
 * makes the second page start again, either empty or from the stored pairs, unless m_nCameBack
 * says to keep the choices.
 */
#include "autofront/CycleWizardPages.h"

#include "autofront/LayerDialogs.h"

#include "shell/DbWinApp.h"

#include "ListGrid.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Preference.h"

#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxdb.h"
#include "afxres.h"

#include <cstdlib>
#include <set>

IMPLEMENT_DYNCREATE(CBusiPeriodSelDlg, CPropertyPage)
IMPLEMENT_DYNCREATE(CMastAsstVerSelDlg, CPropertyPage)

namespace {

// The first id belongs to the period page, the others to the version page; each must match the
// control in its dialog template.
const UINT kPeriodGridId = 553;
const UINT kPairGridId = 554;
const UINT kMasterBoxId = 555;
const UINT kSelectCurrentId = 557;
const UINT kRemoveVersionId = 558;
const UINT kVersionListId = 560;
const UINT kSelectPreviousId = 561;

// Gives null when the application object is not a CDbWinApp, so the result has to be tested before
// use.
CLorvantiDb* AppConnection()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

// An empty or unreadable text gives a date with status null. Callers must look at GetStatus()
// before they compare or use the value.
COleDateTime StoredDate(const CString& text)
{
    COleDateTime date;
    if (text.IsEmpty() || !date.ParseDateTime(text))
        date.SetStatus(COleDateTime::null);
    return date;
}

}  // namespace

// ---- Step 1: the business period ----

BEGIN_MESSAGE_MAP(CBusiPeriodSelDlg, CPropertyPage)
    ON_MESSAGE(WM_DLGGRID_SELSTART, OnGridSelStart)
END_MESSAGE_MAP()

CBusiPeriodSelDlg::CBusiPeriodSelDlg() : CPropertyPage(IDD) {}

CBusiPeriodSelDlg::~CBusiPeriodSelDlg() = default;

BOOL CBusiPeriodSelDlg::OnInitDialog()
{
    try {
        CPropertyPage::OnInitDialog();
        m_pDb = AppConnection();
        InitGrid();
        LoadPeriods();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CBusiPeriodSelDlg::InitGrid()
{
    // FromHandlePermanent finds only a window that already has a lasting C++ object, so the grid
    // control must have been created by now. Otherwise m_pGrid stays null, and the methods that
    // use it test for that.
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kPeriodGridId)));
    if (m_pGrid)
        SetUpListGrid(*m_pGrid, {{"Name", 140}, {"Start Date", 90}, {"End Date", 90}}, GX_SELFULL);
}

// Shows each period read as a row, but gives a pointer only to rows that may be chosen.
// OnGridSelStart later takes the missing pointer as "no choice" and keeps Next disabled. After a
// database error the rows read so far stay.
void CBusiPeriodSelDlg::LoadPeriods()
{
    if (!m_pGrid)
        return;
    const BOOL demo = CPreference::GetSetting("TSX_DEMO", 0) != 0;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // The first row, in the order of the query, whose start lies after the present moment; 0 means
    // none. The grid is scrolled there at the end, which matters mostly in demo mode, where past
    // periods are listed too.
    ROWCOL firstFuture = 0;
    CString sql = "Select period_lkup_id, cycle_id, period_name, period_start_date, period_end_date "
                  "from tsyapp.period_lkup where period_type = " +
                  CSqlLiteral::Text(CPreference::GetSetting("AUTO_PERIOD_TYPE", "B"));
    // Periods that start on the server's current day or later.
    if (!demo)
        sql += " and CAST(period_start_date AS DATE) >= CAST(" + CLorvantiDb::ServerNow() + " AS DATE)";
    sql += " order by cycle_id, period_id";
    m_pGrid->LockUpdate(TRUE);
    {
        // The inner block ends the GridWriting before the grid is unlocked and redrawn.
        GridWriting writing(m_pGrid);
        try {
            layerdb::ForEachRow(sql, 5, [&](const CStringArray& row) {
                const ROWCOL at = m_pGrid->GetRowCount() + 1;
                m_pGrid->SetRowCount(at);
                const COleDateTime start = StoredDate(row[3]);
                const COleDateTime end = StoredDate(row[4]);
                m_pGrid->SetStyleRange(CGXRange(at, 1), TextCell(row[2]));
                // The grid columns lag the query by one: column 2 shows row[3], the start, and
                // column 3 shows row[4], the end.
                for (ROWCOL col : {ROWCOL(2), ROWCOL(3)})
                    m_pGrid->SetStyleRange(CGXRange(at, col),
                                           TextCell(layerdb::DateText(row[col + 1])).SetInterior(RGB(192, 192, 192)));
                if (!firstFuture && start.GetStatus() == COleDateTime::valid && start > now)
                    firstFuture = at;
                // A period without an end date cannot be chosen.
                if (end.GetStatus() != COleDateTime::valid)
                    return;
                auto pPeriod = std::make_unique<stBusiPeriodData>();
                pPeriod->nPeriodId = std::atol(row[0]);
                pPeriod->nCycleId = std::atol(row[1]);
                pPeriod->strName = row[2];
                pPeriod->dtStart = start;
                pPeriod->dtEnd = end;
                // The grid gets the bare pointer and m_Periods the ownership. Each period is
                // allocated by itself, so its address holds while the vector grows.
                m_pGrid->SetItemDataPtr(at, pPeriod.get());
                m_Periods.push_back(std::move(pPeriod));
            });
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    m_pGrid->LockUpdate(FALSE);
    m_pGrid->Redraw();
    if (firstFuture)
        m_pGrid->SetTopRow(firstFuture);
}

DWORD CBusiPeriodSelDlg::FirstSelectedRow() const { return FirstWholeRow(m_pGrid); }

// There is no Back on the first page; passing 0 disables Next as well.
void CBusiPeriodSelDlg::SetButtons(BOOL bNext)
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(bNext ? PSWIZB_NEXT : 0);
}

BOOL CBusiPeriodSelDlg::OnSetActive()
{
    // Next follows the present selection, so coming back with a row still selected allows going on
    // at once.
    SetButtons(FirstSelectedRow() != 0);
    if (CPropertySheet* pSheet = GetSheet())
        if (CWnd* pHelp = pSheet->GetDlgItem(ID_HELP))
            pHelp->ShowWindow(SW_HIDE);
    // From here on IsSelectionChanged() compares with this row. Going back to this page and on
    // again with the same row therefore counts as unchanged, and the version page keeps its pairs.
    m_nActivatedRow = m_nChosenRow;
    return CPropertyPage::OnSetActive();
}

LRESULT CBusiPeriodSelDlg::OnGridSelStart(WPARAM wParam, LPARAM lParam)
{
    const auto row = static_cast<ROWCOL>(wParam);
    // Row 0 or a nonzero lParam is not a usable choice: the pointer and the copy are both cleared,
    // so that they do not disagree.
    if (row == 0 || lParam != 0) {
        SetButtons(FALSE);
        m_pChosen = nullptr;
        m_stBusiPeriod = stBusiPeriodData();
        return 0;
    }
    // The selection may not hold the row yet as it starts.
    const ROWCOL chosen = FirstSelectedRow() ? FirstSelectedRow() : row;
    m_nChosenRow = static_cast<long>(chosen);
    // A row without an end date has no item data, so m_pChosen becomes null here and Next is
    // disabled below.
    m_pChosen = m_pGrid ? static_cast<stBusiPeriodData*>(m_pGrid->GetItemDataPtr(chosen)) : nullptr;
    m_stBusiPeriod = m_pChosen ? *m_pChosen : stBusiPeriodData();
    SetButtons(m_pChosen != nullptr);
    return 0;
}

// Returning 0 lets the wizard move on, -1 keeps it on this page. The layer and the new-cycle flag
// are worked out only when the row has changed; otherwise those of the last pass still hold.
LRESULT CBusiPeriodSelDlg::OnWizardNext()
{
    if (!IsSelectionChanged())
        return 0;
    // Stays 0 when the table has no row, and then a chosen period with any other id counts as a
    // new cycle.
    long cyclePeriod = 0;
    try {
        layerdb::ForEachRow("Select auto_cycle_period from tsyapp.tess_config", 1,
                            [&](const CStringArray& row) { cyclePeriod = std::atol(row[0]); });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return -1;
    }
    FindCycleLayer();
    // Next is offered only with a period chosen; a command without one stays here.
    if (!m_pChosen || !FirstSelectedRow())
        return -1;
    CString text;
    if (m_nLayerId == 0) {
        text.LoadString(51853);
        MessageBox(text, "Automation Cycle", MB_ICONERROR | MB_OK);
        return -1;
    }
    // If the configuration holds period 120 and the user chose 130, the warning appears; OK sets
    // m_nNewCycle to 1 and the next page starts with no pairs. If 120 was chosen, the flag is 0
    // and the next page loads the stored pairs.
    if (m_pChosen->nPeriodId != cyclePeriod) {
        text.LoadString(51851);
        if (MessageBox(text, "New Automation Cycle", MB_ICONWARNING | MB_OKCANCEL) != IDOK)
            return -1;
        m_nNewCycle = 1;
    } else {
        m_nNewCycle = 0;
    }
    // Clears the mark that would make the version page keep its old choices, since these belong to
    // the period chosen before.
    if (CPropertySheet* pSheet = GetSheet())
        for (int i = 0; i < pSheet->GetPageCount(); ++i)
            if (auto* pVersions = dynamic_cast<CMastAsstVerSelDlg*>(pSheet->GetPage(i)))
                pVersions->m_nCameBack = 0;
    return 0;
}

// A layer set in the preferences wins without a query. Otherwise the layer is sought whose own
// period contains the start date of the chosen one. Without a match, or after a database error,
// m_nLayerId is 0 and OnWizardNext refuses to go on.
void CBusiPeriodSelDlg::FindCycleLayer()
{
    m_nLayerId = CPreference::GetSetting("AUTO_MERCH_SINGLE_LAYER", 0);
    if (m_nLayerId != 0 || !m_pChosen)
        return;
    const long high = CPreference::GetSetting("AUTO_MERCH_LEVEL_HIGH", 5);
    const long low = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    const COleDateTime& start = m_pChosen->dtStart;
    const CString date = CSqlLiteral::DateCondition(start.GetYear(), start.GetMonth(), start.GetDay());
    CString sql = "select layer_id from tsyapp.layer_lkup where time_level = " +
                  CSqlLiteral::Number(static_cast<long>(CPreference::GetSetting("AUTO_TIME_LEVEL", 51)));
    // The merchandise level narrows the search only if both settings agree, as their defaults of 5
    // and 5 do. With 3 and 5, say, layers of any level match.
    if (high == low)
        sql += " and merch_level = " + CSqlLiteral::Number(low);
    sql += " and time_id in (select period_lkup_id from tsyapp.period_lkup where period_type = " +
           CSqlLiteral::Text(CPreference::GetSetting("AUTO_MLP_PERIOD_TYPE", "P")) + " and period_start_date <= " + date +
           " and period_end_date >= " + date + ")";
    try {
        // If several layers match, the last row read decides.
        layerdb::ForEachRow(sql, 1, [&](const CStringArray& row) { m_nLayerId = std::atoi(row[0]); });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        m_nLayerId = 0;
    }
}

// ---- Step 2: the master assortment versions ----

BEGIN_MESSAGE_MAP(CMastAsstVerSelDlg, CPropertyPage)
    ON_CBN_SELCHANGE(kMasterBoxId, OnMasterChange)
    ON_LBN_SELCHANGE(kVersionListId, OnVersionChange)
    ON_BN_CLICKED(kSelectCurrentId, OnSelectCurrent)
    ON_BN_CLICKED(kSelectPreviousId, OnSelectPrevious)
    ON_BN_CLICKED(kRemoveVersionId, OnRemoveVersion)
    ON_MESSAGE(WM_DLGGRID_SELSTART, OnGridSelStart)
END_MESSAGE_MAP()

CMastAsstVerSelDlg::CMastAsstVerSelDlg() : CPropertyPage(IDD) {}

CMastAsstVerSelDlg::~CMastAsstVerSelDlg() = default;

void CMastAsstVerSelDlg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kVersionListId, m_ctlVersions);
    DDX_Control(pDX, kMasterBoxId, m_ctlMasters);
}

BOOL CMastAsstVerSelDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the list and combo box; they cannot be
    // used before it.
    CPropertyPage::OnInitDialog();
    m_pDb = AppConnection();
    InitGrid();
    const int unit = LOWORD(::GetDialogBaseUnits());
    // AddVersionLine computes the same three stops to cut its texts to fit, so both places must
    // change together.
    int stops[3] = {unit * 35 / 4, unit * 57 / 4, unit * 90 / 4};
    m_ctlVersions.SetTabStops(3, stops);
    FillMasters();
    m_ctlMasters.SetCurSel(0);
    GetDlgItem(kSelectCurrentId)->EnableWindow(FALSE);
    GetDlgItem(kSelectPreviousId)->ShowWindow(SW_HIDE);
    GetDlgItem(kRemoveVersionId)->EnableWindow(FALSE);
    return TRUE;
}

void CMastAsstVerSelDlg::InitGrid()
{
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kPairGridId)));
    if (m_pGrid)
        SetUpListGrid(*m_pGrid, {{"Current", 155}, {"Previous", 105}}, GX_SELROW | GX_SELKEYBOARD);
}

// Rebuilds the whole box, including masters that are already paired; HidePairedMasters has to
// follow wherever pairs exist. InsertString does not sort, so the order of the query is kept.
void CMastAsstVerSelDlg::FillMasters()
{
    m_ctlMasters.ResetContent();
    m_ctlMasters.InsertString(0, "<Select an Assortment>");
    // Data 0 is kept for the prompt line; OnRemoveVersion relies on it to tell "nothing chosen"
    // from a master.
    m_ctlMasters.SetItemData(0, 0);
    int index = 1;
    try {
        layerdb::ForEachRow("Select distinct assort_user_id  From tsydata.lv9spx_mast where aggregate_flag = 0 "
                            " Order by assort_user_id ",
                            1, [&](const CStringArray& row) {
                                if (row[0].IsEmpty())
                                    return;
                                m_ctlMasters.InsertString(index, row[0]);
                                // The number stays with its line when earlier lines are deleted
                                // and positions shift. It is given anew in the same order at each
                                // filling, which lets OnRemoveVersion find a master again while
                                // the query returns the same names.
                                m_ctlMasters.SetItemData(index, static_cast<DWORD_PTR>(index));
                                ++index;
                            });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}

void CMastAsstVerSelDlg::HidePairedMasters()
{
    for (POSITION pos = m_VersionList.GetHeadPosition(); pos;) {
        const stVersionList& pair = m_VersionList.GetNext(pos);
        // A half pair keeps its master in the box, because the user is still choosing its previous
        // version.
        if (pair.nPrevAssortmentId == 0)
            continue;
        // Starts at 1 to pass over the prompt. The loop ends after a deletion, as the query gives
        // each name once.
        for (int i = 1; i < m_ctlMasters.GetCount(); ++i) {
            CString text;
            m_ctlMasters.GetLBText(i, text);
            if (text == pair.strCurrUserId) {
                m_ctlMasters.DeleteString(i);
                break;
            }
        }
    }
}

// One pair lacking a version makes the result FALSE, and so does a grid with no pairs at all. Rows
// without item data are passed over and do not count either way.
BOOL CMastAsstVerSelDlg::IsGridComplete() const
{
    if (!m_pGrid)
        return FALSE;
    BOOL any = FALSE;
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        const auto* pPair = static_cast<const stVersionList*>(m_pGrid->GetItemDataPtr(row));
        if (!pPair)
            continue;
        if (pPair->nCurrAssortmentId == 0 || pPair->nPrevAssortmentId == 0)
            return FALSE;
        any = TRUE;
    }
    return any;
}

void CMastAsstVerSelDlg::SetButtons(BOOL bNext)
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(bNext ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

// Puts the buttons back to the first half of a choice. The button for the current version stays
// disabled until OnVersionChange sees a selected line.
void CMastAsstVerSelDlg::ShowChoosingCurrent()
{
    GetDlgItem(kSelectPreviousId)->ShowWindow(SW_HIDE);
    CWnd* pCurrent = GetDlgItem(kSelectCurrentId);
    pCurrent->ShowWindow(SW_SHOW);
    pCurrent->EnableWindow(FALSE);
}

// Frees the matching list elements, to which grid rows hold pointers. The caller must copy what it
// needs from a pair first, and must clear or remove the row afterwards.
void CMastAsstVerSelDlg::DropPairs(long nCurrAssortmentId)
{
    for (POSITION pos = m_VersionList.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        // GetNext moves pos on before the element is removed, so the walk never continues from a
        // freed position.
        if (m_VersionList.GetNext(pos).nCurrAssortmentId == nCurrAssortmentId)
            m_VersionList.RemoveAt(at);
    }
}

// Starts the page afresh only for a changed period. The changed-row test stays true until the
// period page is shown again, so returning from a later page would look like a change too;
// m_nCameBack is what tells the two apart.
BOOL CMastAsstVerSelDlg::OnSetActive()
{
    try {
        CPropertySheet* pSheet = GetSheet();
        const auto* pPeriod = pSheet ? dynamic_cast<CBusiPeriodSelDlg*>(pSheet->GetPage(0)) : nullptr;
        const BOOL changed = pPeriod && pPeriod->IsSelectionChanged();
        if (changed && m_nCameBack == 0) {
            m_ctlMasters.EnableWindow(TRUE);
            FillMasters();
            m_ctlMasters.SetCurSel(0);
            m_ctlVersions.ResetContent();
            ShowChoosingCurrent();
            if (m_pGrid && m_pGrid->GetRowCount() > 0) {
                // The ids are gathered before anything is dropped, because DropPairs frees the
                // very pairs the rows point to. The set also keeps each id once.
                std::set<long> current;
                for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row)
                    if (const auto* pPair = static_cast<const stVersionList*>(m_pGrid->GetItemDataPtr(row)))
                        current.insert(pPair->nCurrAssortmentId);
                for (long id : current)
                    DropPairs(id);
                GridWriting writing(m_pGrid);
                m_pGrid->RemoveRows(1, m_pGrid->GetRowCount());
                GetDlgItem(kRemoveVersionId)->EnableWindow(FALSE);
            }
            // Hiding comes after loading, since it works from the pairs now in m_VersionList. In a
            // new cycle the list box of masters stays complete.
            if (pPeriod->m_nNewCycle == 0) {
                LoadStoredPairs();
                HidePairedMasters();
            }
        }
        SetButtons(IsGridComplete());
        return CPropertyPage::OnSetActive();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

// Both callers have tested m_pGrid and hold a GridWriting for the grid. The new row is the last
// one, so they attach its pair at GetRowCount().
void CMastAsstVerSelDlg::AppendRow(const CString& current, const CString& previous)
{
    const ROWCOL row = m_pGrid->GetRowCount() + 1;
    m_pGrid->SetRowCount(row);
    m_pGrid->SetStyleRange(CGXRange(row, 1), TextCell(current));
    m_pGrid->SetStyleRange(CGXRange(row, 2), TextCell(previous));
}

void CMastAsstVerSelDlg::LoadStoredPairs()
{
    if (!m_pGrid)
        return;
    // A supplies the names of the current version and B those of the previous one; the two are
    // joined on the current version's id.
    const CString sql =
        "select B.prev_assortment_id, B.prev_assort_user_id, B.prev_assort_name, A.curr_assortment_id,"
        " A.curr_assort_user_id, A.curr_assort_name from"
        " (select c.curr_assortment_id, m.assort_user_id as curr_assort_user_id, m.assort_name as curr_assort_name"
        "  from tsydata.auto_cycle_asst c, tsydata.lv9spx_mast m where c.curr_assortment_id = m.assortment_id) A,"
        " (select c.prev_assortment_id, c.curr_assortment_id, m.assort_user_id as prev_assort_user_id,"
        "  m.assort_name as prev_assort_name from tsydata.auto_cycle_asst c, tsydata.lv9spx_mast m"
        "  where c.prev_assortment_id = m.assortment_id) B"
        " where A.curr_assortment_id = B.curr_assortment_id";
    GridWriting writing(m_pGrid);
    m_pGrid->LockUpdate(TRUE);
    try {
        layerdb::ForEachRow(sql, 6, [&](const CStringArray& row) {
            AppendRow(row[5], row[2]);
            stVersionList pair;
            pair.nPrevAssortmentId = std::atol(row[0]);
            pair.strPrevUserId = row[1];
            pair.nCurrAssortmentId = std::atol(row[3]);
            pair.strCurrUserId = row[4];
            // The row is already in the grid and stays visible, but without a pair. IsGridComplete
            // then skips it.
            if (!pair.nPrevAssortmentId || !pair.nCurrAssortmentId || pair.strPrevUserId.IsEmpty() ||
                pair.strCurrUserId.IsEmpty())
                return;
            const POSITION at = m_VersionList.AddTail(pair);
            // The address of a list element stays the same while others are added or removed, so
            // the grid may hold it until this pair is dropped.
            m_pGrid->SetItemDataPtr(m_pGrid->GetRowCount(), &m_VersionList.GetAt(at));
        });
    } catch (CDBException* e) {
        // Loading ends quietly; the rows read so far stay.
        e->Delete();
    }
    m_pGrid->LockUpdate(FALSE);
    m_pGrid->Redraw();
}

void CMastAsstVerSelDlg::OnMasterChange()
{
    const int index = m_ctlMasters.GetCurSel();
    // Covers both the prompt at 0 and CB_ERR, which is -1.
    if (index <= 0)
        return;
    m_ctlMasters.GetLBText(index, m_strMaster);
    m_ctlVersions.ResetContent();
    ShowChoosingCurrent();
    // Unlike the count for previous versions, this flag is set by the caller; ListVersions only
    // sets m_nPrevVersions.
    m_nCurrVersions = ListVersions(FALSE) ? 1 : 0;
}

// Adds to the list box without clearing it, so callers empty it first. The master comes from
// m_strMaster, not from the combo box. After a database error the lines already added stay, and
// the result tells whether there were any.
BOOL CMastAsstVerSelDlg::ListVersions(BOOL bPrevious)
{
    CPropertySheet* pSheet = GetSheet();
    const auto* pPeriodPage = pSheet ? dynamic_cast<CBusiPeriodSelDlg*>(pSheet->GetPage(0)) : nullptr;
    const stBusiPeriodData* pPeriod = pPeriodPage ? pPeriodPage->GetChosenPeriod() : nullptr;
    if (!pPeriod)
        return FALSE;
    CString sql = "select m.assort_name, m.assort_user_id, m.version_id, m.assortment_id, p.period_start_date,"
                  " p.period_end_date from tsydata.lv9spx_mast m"
                  " inner join tsydata.spx_periods s on m.assortment_id = s.assortment_id and s.record_type = 'P'"
                  " inner join tsyapp.period_lkup p on s.period_lkup_id = p.period_lkup_id"
                  " where m.assort_user_id = " +
                  CSqlLiteral::Text(m_strMaster);
    if (bPrevious) {
        const COleDateTime& start = pPeriod->dtStart;
        // Versions of periods that start at least a day before the chosen one.
        sql += " and CAST(p.period_start_date AS DATE) < " +
               CSqlLiteral::DateCondition(start.GetYear(), start.GetMonth(), start.GetDay()) +
               " order by p.period_start_date desc";
    } else {
        sql += " and p.period_lkup_id = " + CSqlLiteral::Number(pPeriod->nPeriodId);
    }
    BOOL any = FALSE;
    try {
        layerdb::ForEachRow(sql, 6, [&](const CStringArray& row) {
            auto pVersion = std::make_unique<stAsstListData>();
            pVersion->strName = row[0];
            pVersion->strUserId = row[1];
            pVersion->nVersionId = std::atol(row[2]);
            pVersion->nAssortmentId = std::atol(row[3]);
            pVersion->strStartDate = layerdb::DateText(row[4]);
            pVersion->strEndDate = layerdb::DateText(row[5]);
            AddVersionLine(std::move(pVersion));
            any = TRUE;
        });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    if (bPrevious)
        m_nPrevVersions = any ? 1 : 0;
    return any;
}

// Takes over the version and puts a line for it in the list box. With a base unit of 8 the stops
// are 70, 114 and 180, which makes the limits given to FitText 130, 78 and 122; the end date,
// being last, is not cut.
void CMastAsstVerSelDlg::AddVersionLine(std::unique_ptr<stAsstListData> pVersion)
{
    const int unit = LOWORD(::GetDialogBaseUnits());
    const int stops[3] = {unit * 35 / 4, unit * 57 / 4, unit * 90 / 4};
    CString version;
    version.Format("%ld", pVersion->nVersionId);
    const CString line = layerdb::FitText(*this, pVersion->strName, 2 * stops[0] - 10) + "\t" +
                         layerdb::FitText(*this, version, 2 * (stops[1] - stops[0] - 5)) + "\t" +
                         layerdb::FitText(*this, pVersion->strStartDate, 2 * (stops[2] - stops[1] - 5)) + "\t" +
                         pVersion->strEndDate;
    const int index = m_ctlVersions.AddString(line);
    if (index >= 0)
        m_ctlVersions.SetItemDataPtr(index, pVersion.get());
    // The record is kept even when the box refused the line. Clearing the list box does not free
    // records, so a version pointer taken before ResetContent stays usable.
    m_Offered.push_back(std::move(pVersion));
}

stAsstListData* CMastAsstVerSelDlg::SelectedVersion()
{
    const int index = m_ctlVersions.GetCurSel();
    if (index == LB_ERR)
        return nullptr;
    void* pData = m_ctlVersions.GetItemDataPtr(index);
    // GetItemDataPtr reports an error as -1 cast to a pointer, which must not be dereferenced.
    return pData == reinterpret_cast<void*>(-1) ? nullptr : static_cast<stAsstListData*>(pData);
}

void CMastAsstVerSelDlg::OnVersionChange()
{
    if (m_ctlVersions.GetCurSel() == LB_ERR)
        return;
    GetDlgItem(kSelectCurrentId)->EnableWindow(m_nCurrVersions == 1);
    GetDlgItem(kSelectPreviousId)->EnableWindow(m_nPrevVersions == 1);
}

void CMastAsstVerSelDlg::OnSelectCurrent()
{
    const stAsstListData* pVersion = SelectedVersion();
    if (!pVersion || !m_pGrid)
        return;
    // The master is locked until its previous version is chosen. This keeps m_strMaster right for
    // the second listing and the half pair at the tail, where OnSelectPrevious expects it.
    m_ctlMasters.EnableWindow(FALSE);
    {
        GridWriting writing(m_pGrid);
        AppendRow(pVersion->strName, CString());
        stVersionList pair;
        pair.nCurrAssortmentId = pVersion->nAssortmentId;
        pair.strCurrUserId = pVersion->strUserId;
        const POSITION at = m_VersionList.AddTail(pair);
        m_pGrid->SetItemDataPtr(m_pGrid->GetRowCount(), &m_VersionList.GetAt(at));
    }
    GetDlgItem(kSelectCurrentId)->ShowWindow(SW_HIDE);
    CWnd* pPrevious = GetDlgItem(kSelectPreviousId);
    pPrevious->ShowWindow(SW_SHOW);
    pPrevious->EnableWindow(FALSE);
    m_ctlVersions.ResetContent();
    ListVersions(TRUE);
    SetButtons(FALSE);
}

// Completes the pair begun by OnSelectCurrent: the last grid row and the tail of m_VersionList
// belong together, as both were appended there.
void CMastAsstVerSelDlg::OnSelectPrevious()
{
    const stAsstListData* pVersion = SelectedVersion();
    if (!pVersion || !m_pGrid || m_pGrid->GetRowCount() == 0 || m_VersionList.IsEmpty())
        return;
    {
        GridWriting writing(m_pGrid);
        m_pGrid->SetStyleRange(CGXRange(m_pGrid->GetRowCount(), 2), TextCell(pVersion->strName));
        stVersionList& pair = m_VersionList.GetTail();
        pair.nPrevAssortmentId = pVersion->nAssortmentId;
        pair.strPrevUserId = pVersion->strUserId;
    }
    m_ctlVersions.ResetContent();
    ShowChoosingCurrent();
    const int master = m_ctlMasters.GetCurSel();
    // The master now has a complete pair and may not be chosen a second time; OnRemoveVersion
    // brings it back by filling the box again.
    if (master > 0)
        m_ctlMasters.DeleteString(master);
    SetButtons(TRUE);
    m_ctlMasters.EnableWindow(TRUE);
    m_ctlMasters.SetCurSel(0);
}

void CMastAsstVerSelDlg::OnRemoveVersion()
{
    if (!m_pGrid)
        return;
    GridWriting writing(m_pGrid);
    const ROWCOL row = FirstWholeRow(m_pGrid);
    if (row == 0)
        return;
    const auto* pPair = static_cast<const stVersionList*>(m_pGrid->GetItemDataPtr(row));
    const BOOL incomplete = pPair && pPair->nCurrAssortmentId != 0 && pPair->nPrevAssortmentId == 0;
    // Copied now, because DropPairs frees the pair that pPair points to.
    const long current = pPair ? pPair->nCurrAssortmentId : 0;
    const int lines = m_ctlVersions.GetCount();
    const int chosen = m_ctlMasters.GetCurSel();
    const DWORD_PTR chosenData = chosen > 0 ? m_ctlMasters.GetItemData(chosen) : 0;
    // The box is filled completely, the pair dropped, and only then are the remaining paired
    // masters hidden. In this order the master of the removed pair can be chosen again.
    FillMasters();
    if (pPair)
        DropPairs(current);
    // The pair is already freed, so the row lets go of its pointer before it is removed.
    m_pGrid->SetItemDataPtr(row, nullptr);
    m_pGrid->RemoveRows(row, row);
    HidePairedMasters();
    m_ctlMasters.SetCurSel(0);
    // Removing a half pair abandons the choice in progress: its previous versions leave the list
    // and the master box is unlocked.
    if (incomplete) {
        if (lines > 0)
            m_ctlVersions.ResetContent();
        m_ctlMasters.EnableWindow(TRUE);
        ShowChoosingCurrent();
    } else if (chosenData != 0) {
        for (int i = 1; i < m_ctlMasters.GetCount(); ++i)
            if (m_ctlMasters.GetItemData(i) == chosenData)
                m_ctlMasters.SetCurSel(i);
    }
    SetButtons(m_pGrid->GetRowCount() > 0 && IsGridComplete());
    GetDlgItem(kRemoveVersionId)->EnableWindow(FALSE);
}

LRESULT CMastAsstVerSelDlg::OnGridSelStart(WPARAM wParam, LPARAM lParam)
{
    // Same test as on the period page: only a real row with lParam 0 can be removed.
    GetDlgItem(kRemoveVersionId)->EnableWindow(wParam != 0 && lParam == 0);
    return 0;
}

LRESULT CMastAsstVerSelDlg::OnWizardNext() { return 0; }
