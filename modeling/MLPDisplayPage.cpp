/*
 * Shows the target planograms found for the chosen merchandise and store combinations, and gathers
 * their sections for the rest of the wizard. OnSetActive decides whether the grid is out of date
 * and calls BuildQuery, which clears the old results and then, for each combination, runs
 * CheckOverlapPOGs before ExecuteQuery adds the rows. The page shares its state through the wizard
 * sheet: the combinations are read and given their sequence numbers there, and the sections, the
 * change flags and the direction of travel are kept there too.
 */
#include "MLPDisplayPage.h"

#include "ModelingModule.h"
#include "ModelingRows.h"
#include "ModelingWizardSheet.h"

#include "Preference.h"

#include "GXFont.h"
#include "GXGridWnd.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxdb.h"
#include "window/MessageBox.h"
#include "window/WaitCursor.h"

#include <cmath>

namespace {

// Id of the dialog control that the grid object takes over in InitMLPGrid.
constexpr int kMLPGrid = 600;
constexpr ROWCOL kMLPColumns = 7;
// Captions (string table) and widths of the columns 1 to 7.
constexpr UINT kMLPCaptions[kMLPColumns] = {4046, 52059, 55228, 55230, 55229, 55231, 55232};
constexpr int kMLPWidths[kMLPColumns] = {100, 100, 50, 100, 80, 80, 100};

const char kOverlapMessage[] = "Unable to select the Model Target Planogram."
                               "\nMultiple POGs with the same start date assigned to "
                               "\nthe section(s) containing the merchandise member. "
                               "\nThe Modeling Instance will be incomplete.";

// The business cycle limits the planograms to the automation period, on the cycle's layer.
bool BusinessCycleOn() { return CPreference::GetSetting("AUTO_BUSINESS_CYCLE", 1) != 0; }

// Returns a format string, not finished SQL. BuildQuery has to supply the values in the order of
// the markers: the level twice, store, member, member level, layer, the level three times and,
// with the business cycle on, the period last.
CString ModelQueryText(bool businessCycle)
{
    CString sql = "SELECT MODPLG.lv4loc_id, MODPLG.name, MODPLG.merch_id, MODPLG.merch_level, MODPLG.merch_name, "
                  "MODPLG.lv7loc_id, MODPLG.pog_model_id, MODPLG.pog_userid, MODPLG.lv7_version_id+1, "
                  "MODPLG.auto_merch_pct, MODPLG.auto_merch_seq, MODPLG.auto_seg_temp_id, SEGTMPL.seg_temp_desc  "
                  "FROM ( SELECT MLP.lv4loc_id, l4M.name, MLP.merch_id, MLP.merch_level, lvcm.name merch_name, "
                  "LIVE.lv7loc_id, POG.pog_model_id,  "
                  "POG.pog_userid, POG.lv7_version_id+1 lv7_version_id, MLP.auto_merch_pct, MLP.auto_merch_seq, "
                  "LIVE.auto_seg_temp_id ";
    if (businessCycle)
        sql += "FROM tsydata.pogmaster POG with(nolock), tsydata.lv7loc LIVE with(nolock), tsydata.lv7loc MLP "
               "with(nolock), tsyapp.period_lkup PER with(nolock), tsydata.lv4mast l4M with(nolock), tsydata.lv4loc "
               "l4l with(nolock), tsydata.lv%dcmast lvcm with(nolock), tsydata.lv%dctree lvct with(nolock)";
    else
        sql += "FROM tsydata.pogmaster POG with(nolock), tsydata.lv7loc LIVE with(nolock), tsydata.lv7loc MLP "
               "with(nolock), tsydata.lv4mast l4M with(nolock), tsydata.lv4loc l4l with(nolock), tsydata.lv%dcmast "
               "lvcm with(nolock), tsydata.lv%dctree lvct with(nolock)";
    sql += "WHERE MLP.lv4loc_id = %ld AND  "
           "MLP.merch_id = %ld AND  "
           "MLP.merch_level = %ld AND  "
           "MLP.record_type = 'L' AND  "
           "MLP.layer = %ld AND "
           "l4l.lv4loc_id = MLP.lv4loc_id AND l4M.lv4mast_id = l4l.lv4mast_id AND lvcm.lv%dcmast_id = "
           "lvct.lv%dcmast_id AND lvct.lv%dctree_id = MLP.merch_id AND "
           "MLP.loc_link_id = LIVE.lv7loc_id AND  "
           "LIVE.lv7loc_id = POG.live_lv7loc_id AND "
           "POG.pog_planned_start = (select max(PM.pog_planned_start) from tsydata.pogmaster PM with(nolock) ";
    // A section can have many planograms, and the latest planned start picks the one to show. With
    // the business cycle on, only starts from the first to the last day of the period compete;
    // otherwise all of them do.
    if (businessCycle)
        sql += "where PM.pog_planned_start >= PER.period_start_date AND "
               "PM.pog_planned_start <= PER.period_end_date AND LIVE.lv7loc_id = PM.live_lv7loc_id) AND "
               "PER.period_lkup_id = %ld ) MODPLG  ";
    else
        sql += "where LIVE.lv7loc_id = PM.live_lv7loc_id) ) MODPLG  ";
    // An outer join, so that a planogram without a matching segment template still gives a row,
    // with a null description.
    sql += "left outer join tsydata.seg_temp_mast SEGTMPL  "
           "on MODPLG.auto_seg_temp_id = SEGTMPL.seg_mast_id "
           "ORDER BY MODPLG.lv4loc_id, MODPLG.merch_id, MODPLG.merch_level, MODPLG.auto_merch_seq  ";
    return WithNoLockHints(sql);
}

// Writes a grid cell of the read-only grid.
void SetMLPCell(CGXGridWnd& grid, ROWCOL row, ROWCOL column, const CString& text)
{
    grid.SetValueRange(CGXRange(row, column), text);
}

}  // namespace

IMPLEMENT_DYNCREATE(CMLPDisplayPage, CPropertyPage)

CMLPDisplayPage::CMLPDisplayPage() : CPropertyPage(IDD) { EnsureModelingLoaded(); }

CMLPDisplayPage::CMLPDisplayPage(CDatabase* pDatabase) : CPropertyPage(IDD), m_pDb(pDatabase)
{
    EnsureModelingLoaded();
}

CMLPDisplayPage::~CMLPDisplayPage()
{
    // The window is destroyed while the grid object still exists; the unique_ptr deletes the
    // object afterwards.
    if (m_gridMLP && m_gridMLP->GetSafeHwnd())
        m_gridMLP->DestroyWindow();
}

// Null when the page sits in another kind of sheet, so callers test the result before using it.
CModelingWizardSheet* CMLPDisplayPage::Sheet() const { return dynamic_cast<CModelingWizardSheet*>(GetSheet()); }

BOOL CMLPDisplayPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    return InitMLPGrid() ? TRUE : FALSE;
}

int CMLPDisplayPage::InitMLPGrid()
{
    try {
        m_gridMLP = std::make_unique<CGXGridWnd>();
        if (!m_gridMLP->SubclassDlgItem(kMLPGrid, this))
            return 0;
        // The grid needs its window before it can be set up, so this follows the subclassing.
        m_gridMLP->Initialize();
        m_gridMLP->SetRowCount(0);
        m_gridMLP->SetColCount(kMLPColumns);
        CGXFont font;
        font.SetSize(8).SetBold(FALSE);
        for (ROWCOL column = 1; column <= kMLPColumns; ++column) {
            CString caption;
            caption.LoadString(kMLPCaptions[column - 1]);
            // Row 0 is the header row; data rows count from 1.
            m_gridMLP->SetValueRange(CGXRange(0, column), caption);
            m_gridMLP->SetColWidth(column, column, kMLPWidths[column - 1]);
            // The last column keeps the grid's default font.
            if (column <= 6)
                m_gridMLP->SetStyleRange(CGXRange().SetCols(column), CGXStyle().SetFont(font));
        }
        // Comes after the setup because it blocks changes made by code as well. Later writers have
        // to lift it with LockReadOnly(FALSE) and put it back.
        m_gridMLP->SetReadOnly(TRUE);
        return 1;
    } catch (CException* e) {
        e->Delete();
        return 0;
    } catch (...) {
        return 0;
    }
}

BOOL CMLPDisplayPage::OnSetActive()
{
    EnableNextButton(1);
    CModelingWizardSheet* pSheet = Sheet();
    if (!pSheet)
        return CPropertyPage::OnSetActive();
    // In edit mode there is no way back from this page, and arriving by a forward step counts as a
    // change, so the rows are read again.
    if (pSheet->m_eWizardMode == WizardMode_Edit) {
        EnableBackButton(0);
        if (*pSheet->m_pnNavigateForward == 1)
            pSheet->m_bMerchLocChanged = 1;
    }
    // Without a change the rows and sections of the last visit stay as they are. With one, the
    // options are marked for reloading too, since they would otherwise reflect the old choice.
    if (pSheet->m_bMerchLocChanged) {
        pSheet->m_bOptionsReload = 1;
        pSheet->m_bMerchLocChanged = 0;
        // FALSE makes the property sheet refuse to activate the page.
        if (!BuildQuery())
            return FALSE;
    }
    return CPropertyPage::OnSetActive();
}

// Returns 1 once the combinations have been gone through, and 0 when something needed is absent,
// when nothing is chosen or when CheckOverlapPOGs stops it. Old rows and sections are removed
// before the first query, so a stop halfway leaves only what this run has added.
int CMLPDisplayPage::BuildQuery()
{
    CWaitCursor wait;
    CModelingWizardSheet* pSheet = Sheet();
    if (!pSheet || pSheet->m_lstSelMerchLoc.empty() || !m_gridMLP)
        return 0;
    {
        // Rows of a read-only grid can be removed only while the lock is lifted. The previous
        // state is put back, not a fixed one.
        const BOOL locked = m_gridMLP->LockReadOnly(FALSE);
        if (m_gridMLP->GetRowCount() > 0)
            m_gridMLP->RemoveRows(1, m_gridMLP->GetRowCount());
        m_gridMLP->LockReadOnly(locked);
    }
    // IsExisting searches this list, so entries from an earlier run would keep their sections from
    // being added again.
    pSheet->m_vecSections.clear();
    if (!pSheet->m_pCycleSettings)
        return 0;
    const bool businessCycle = BusinessCycleOn();
    // The layer comes from the cycle settings when the business cycle is on and from a preference
    // of its own when it is off. The overlap check and the main query have to use the same one.
    const long layer = businessCycle ? pSheet->m_pCycleSettings->lLayerId
                                     : CPreference::GetSetting("AUTO_MERCH_SINGLE_LAYER", 0);
    const long period = pSheet->m_pCycleSettings->lPeriodLkupId;
    // The text depends only on the mode, so it is built once and filled in for each combination.
    const CString format = ModelQueryText(businessCycle);
    for (const auto& combination : pSheet->m_lstSelMerchLoc) {
        // Checked before the rows are read: with two planograms on the same latest date, the main
        // query would return both and leave the target unclear.
        if (!CheckOverlapPOGs(combination->lLv4LocId, combination->lMerchId, combination->lMerchLevel, layer, period))
            return 0;
        const int level = static_cast<int>(combination->lMerchLevel);
        CString sql;
        // The level number becomes part of table and column names: level 3 reads lv3cmast and
        // lv3ctree. The two calls differ only in the period at the end, which has a marker only in
        // the business cycle text.
        if (businessCycle)
            sql.Format(format, level, level, combination->lLv4LocId, combination->lMerchId, combination->lMerchLevel,
                       layer, level, level, level, period);
        else
            sql.Format(format, level, level, combination->lLv4LocId, combination->lMerchId, combination->lMerchLevel,
                       layer, level, level, level);
        ExecuteQuery(sql, *combination, pSheet->m_vecSections);
    }
    return 1;
}

// Adds one grid row for each result row and records its section. The list passed in has to be the
// sheet's m_vecSections, because IsExisting looks for duplicates there and not in the parameter.
int CMLPDisplayPage::ExecuteQuery(const CString& sql, stSelMerchLoc& combination, std::vector<SectionInstance>& sections)
{
    SectionInstance section;
    // -1 marks a value that no row has supplied; lGroupId keeps it, as no column is read into it
    // here.
    section.lGroupId = section.lTargetPogId = section.lSectionId = section.lVersion = section.lSegMastId = -1;
    const BOOL locked = m_gridMLP->LockReadOnly(FALSE);
    int result = 1;
    try {
        ForEachModelingRow(m_pDb, sql, [&](CRecordset& rows) {
            // The count leaves out the header, so with 4 rows present the new one is row 5.
            const ROWCOL row = m_gridMLP->GetRowCount() + 1;
            m_gridMLP->SetRowCount(row);
            CString text;
            // Indexes into the result count from 0 in the order of the outer SELECT, while grid
            // columns count from 1. A null leaves its cell blank.
            if (TextAt(rows, 1, text))
                SetMLPCell(*m_gridMLP, row, 1, text);
            if (TextAt(rows, 4, text))
                SetMLPCell(*m_gridMLP, row, 2, text);
            if (TextAt(rows, 3, text))
                SetMLPCell(*m_gridMLP, row, 3, text);
            if (TextAt(rows, 7, text))
                SetMLPCell(*m_gridMLP, row, 4, text);
            if (!IsNull(rows, 9)) {
                CString percent;
                // The share is stored as a fraction and shown as a whole percentage: 0.256 becomes
                // "26".
                percent.Format("%.0f", DoubleAt(rows, 9) * 100);
                SetMLPCell(*m_gridMLP, row, 5, percent);
            }
            if (!IsNull(rows, 10)) {
                // Also stored in the sheet's own combination, not just shown. If the query returns
                // several rows, the last sequence that is not null remains.
                combination.lMerchSeq = LongAt(rows, 10);
                CString sequence;
                sequence.Format("%ld", combination.lMerchSeq);
                SetMLPCell(*m_gridMLP, row, 6, sequence);
            }
            if (!IsNull(rows, 5))
                section.lSectionId = LongAt(rows, 5);
            if (!IsNull(rows, 6))
                section.lTargetPogId = LongAt(rows, 6);
            if (!IsNull(rows, 8))
                section.lVersion = LongAt(rows, 8);
            section.lSegMastId = LongAt(rows, 11, 0);
            // Two template ids have fixed captions of their own. Any other shows the joined
            // description, or an empty text if there is none.
            if (section.lSegMastId == kSegTmplHorizontal)
                text = "Horiz SST";
            else if (section.lSegMastId == kSegTmplVertical)
                text = "Vert SST";
            else
                text = TextOrEmpty(rows, 12);
            SetMLPCell(*m_gridMLP, row, 7, text);
            // A section that holds several chosen members is recorded once.
            if (!IsExisting(section))
                sections.push_back(section);
        });
    } catch (CDBException* e) {
        ReportModelingDbError(e);
        result = 0;
    }
    // Reached after a database error too, since that is caught above, so the grid does not stay
    // writable.
    m_gridMLP->LockReadOnly(locked);
    return result;
}

// True means that the combination can go on. The query groups planograms by section and planned
// start and keeps groups of more than one: two planograms of a section that both start on 1 March
// form a group of 2, which brings up the message and returns false.
bool CMLPDisplayPage::CheckOverlapPOGs(long lStoreId, long lMerchId, long lMerchLevel, long lLayer, long lPeriodId)
{
    CString sql;
    // The business cycle version looks at each start date inside the period, both ends included,
    // and leaves out planograms that end after it. The other version looks only at the section's
    // latest start.
    if (BusinessCycleOn())
        sql.Format("select pog.live_lv7loc_id,pog.pog_planned_start "
                   "from tsydata.pogmaster pog, tsydata.lv7loc Live, tsyapp.period_lkup p "
                   "WHERE p.period_lkup_id = %ld "
                   "and pog.live_lv7loc_id in (select loc_link_id from tsydata.lv7loc "
                   "where lv4loc_id = %ld and merch_id = %ld and merch_level = %ld and layer = %ld and record_type = "
                   "'L') "
                   "and Live.lv7loc_id = pog.live_lv7loc_id "
                   "and pog.pog_planned_start between p.period_start_date  and p.period_end_date "
                   "and (pog.pog_end_date is NULL or pog.pog_end_date <= p.period_end_date) "
                   "group by pog.live_lv7loc_id, pog.pog_planned_start "
                   "having count(pog.pog_planned_start) > 1 ",
                   lPeriodId, lStoreId, lMerchId, lMerchLevel, lLayer);
    else
        sql.Format("select pog.live_lv7loc_id,pog.pog_planned_start "
                   "from tsydata.pogmaster pog, tsydata.lv7loc Live "
                   "WHERE pog.live_lv7loc_id in (select loc_link_id from tsydata.lv7loc "
                   "where lv4loc_id = %ld and merch_id = %ld and merch_level = %ld and layer = %ld and record_type = "
                   "'L') "
                   "and Live.lv7loc_id = pog.live_lv7loc_id "
                   "and pog.pog_planned_start = (select max(pog_planned_start) "
                   " from tsydata.pogmaster where live_lv7loc_id = pog.live_lv7loc_id) "
                   "group by pog.live_lv7loc_id, pog.pog_planned_start "
                   "having count(pog.pog_planned_start) > 1 ",
                   lStoreId, lMerchId, lMerchLevel, lLayer);
    bool overlap = false;
    try {
        // One row is enough to prove an overlap, so its contents are not read.
        ForEachModelingRow(m_pDb, sql, [&](CRecordset&) { overlap = true; });
    } catch (CDBException* e) {
        ReportModelingDbError(e);
        // A failed check stops BuildQuery just as an overlap does, but the user sees only the
        // database error.
        return false;
    }
    if (overlap)
        AfxMessageBox(kOverlapMessage, MB_OK);
    return !overlap;
}

int CMLPDisplayPage::IsExisting(const SectionInstance& section) const
{
    CModelingWizardSheet* pSheet = Sheet();
    if (!pSheet)
        return 0;
    // Sections are compared by id alone, so the first entry for a section is kept even if a later
    // one names another planogram or version.
    for (const SectionInstance& held : pSheet->m_vecSections)
        if (held.lSectionId == section.lSectionId)
            return 1;
    return 0;
}

LRESULT CMLPDisplayPage::OnWizardNext()
{
    CWaitCursor wait;
    EnableNextButton(1);
    EnableBackButton(1);
    // The flag lives outside the page and is reached through the sheet's pointer, which has to be
    // set by now. OnSetActive reads it in edit mode to tell a forward step from a return.
    if (CModelingWizardSheet* pSheet = Sheet())
        *pSheet->m_pnNavigateForward = 1;
    return CPropertyPage::OnWizardNext();
}

LRESULT CMLPDisplayPage::OnWizardBack()
{
    EnableNextButton(1);
    // Cleared on the way back, so that a page entered this way does not take it for a forward
    // step.
    if (CModelingWizardSheet* pSheet = Sheet())
        *pSheet->m_pnNavigateForward = 0;
    return CPropertyPage::OnWizardBack();
}

void CMLPDisplayPage::EnableNextButton(int bEnable)
{
    // Does nothing without a wizard sheet, so the handlers can call it without a test of their
    // own.
    if (CModelingWizardSheet* pSheet = Sheet())
        pSheet->EnableNextButton(bEnable);
}

void CMLPDisplayPage::EnableBackButton(int bEnable)
{
    if (CModelingWizardSheet* pSheet = Sheet())
        pSheet->EnableBackButton(bEnable);
}
