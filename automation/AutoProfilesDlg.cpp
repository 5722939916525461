/*
 * Lists the stored profiles and collects every change in m_Pending, keyed by profile id, until OK
 * writes them. New, edited and copied profiles pass through CAutoProfilePropertiesDlg and come
 * back with a status; a deletion leaves only an id and a status. That status selects the SQL in
 * SaveProfile, which writes each profile in a scope of its own and commits at the end. The SQL
 * helpers turn exceptions into return values, so that steps can be chained and stop at the first
 * failure. Closing the dialog by Cancel drops what is pending.
 */
#include "AutoProfilesDlg.h"

#include "AutoProfilePropertiesDlg.h"
#include "AutomationModule.h"

#include "IdGen.h"
#include "LorvantiDb.h"
#include "RowWriter.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

enum : UINT {
    kDeleteButton = 1008,
    kNewButton = 1009,
    kProfileList = 1021,
    kCopyButton = 2088,
    kEditButton = 2096,
};

enum : UINT {
    kNameHeading = 41024,
    kDescHeading = 41025,
    kConfirmDelete = 12034,
    kBptsUseProfile = 12035,
    kResultsUseProfile = 12067,
};

// Key code of the profile ids.
const int kProfileKey = 1103;
// The same length as the limit on the name edit of the properties dialog.
const int kMaxNameLength = 50;

BOOL Confirmed(UINT id) { return AfxMessageBox(AutomationText(id), MB_YESNO | MB_ICONQUESTION) == IDYES; }

}  // namespace

BEGIN_MESSAGE_MAP(CAutoProfilesDlg, CDialog)
    ON_NOTIFY(NM_CLICK, kProfileList, OnNMClickProfileList)
    ON_BN_CLICKED(kNewButton, OnBnClickedProfilesNew)
    ON_BN_CLICKED(kEditButton, OnBnClickedProfilesEdit)
    ON_BN_CLICKED(kCopyButton, OnBnClickedProfilesCopy)
    ON_BN_CLICKED(kDeleteButton, OnBnClickedProfilesDelete)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
END_MESSAGE_MAP()

CAutoProfilesDlg::CAutoProfilesDlg(CLorvantiDb* db, CWnd* pParent) : CDialog(IDD, pParent), m_pDb(db)
{
    // Done in the constructor, so that it precedes the creation of the window and the first
    // request for a text.
    EnsureAutomationLoaded();
}

CAutoProfilesDlg::~CAutoProfilesDlg() = default;

void CAutoProfilesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kProfileList, m_ProfileList);
}

BOOL CAutoProfilesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ProfileList.SetExtendedStyle(m_ProfileList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_ProfileList.InsertColumn(0, AutomationText(kNameHeading), LVCFMT_LEFT, 200);
    m_ProfileList.InsertColumn(1, AutomationText(kDescHeading), LVCFMT_LEFT, 400);
    GetProfiles();
    return TRUE;
}

BOOL CAutoProfilesDlg::GetProfiles()
{
    try {
        CRecordset rs(m_pDb);
        // CRecordset adds the filter and the sort to the select as its WHERE and ORDER BY.
        // InsertProfile writes the same plan_type_id of 0, without which a new profile would not
        // be listed here.
        rs.m_strFilter = "plan_type_id = 0";
        rs.m_strSort = "Profile_Name";
        rs.Open(CRecordset::forwardOnly, "Select PROFILE_NAME, PROFILE_DESC, PROFILE_ID from tsydata.GA_Profile",
                CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString name, desc, id;
            rs.GetFieldValue(static_cast<short>(0), name);
            rs.GetFieldValue(static_cast<short>(1), desc);  // NULL reads as an empty text
            rs.GetFieldValue(static_cast<short>(2), id);
            // The texts and the id go to the index InsertItem returns, which is the row's real
            // position.
            const int row = m_ProfileList.InsertItem(m_ProfileList.GetItemCount(), name);
            m_ProfileList.SetItemText(row, 1, desc);
            // The id in the item data is the link between a row, its database rows and its entry
            // in m_Pending.
            m_ProfileList.SetItemData(row, static_cast<DWORD_PTR>(std::atol(id)));
        }
        rs.Close();
    } catch (CException* e) {
        return ReportAutomationError(e);
    }
    return TRUE;
}

void CAutoProfilesDlg::OnNMClickProfileList(NMHDR*, LRESULT* pResult)
{
    // A click that leaves nothing selected leaves the buttons as they are.
    if (m_ProfileList.GetSelectedCount() > 0)
        EnableRowButtons(TRUE);
    *pResult = 0;
}

void CAutoProfilesDlg::OnBnClickedProfilesNew()
{
    CAutoProfilePropertiesDlg dlg(this);
    dlg.m_Profile.m_nStatus = AUTOSET_DERIVED;  // id 0: nothing stored, so the defaults
    dlg.m_Profile.m_nId = 0;
    // The profile still has id 0 here; AddNewProfile gives it a real one.
    if (dlg.DoModal() == IDOK)
        AddNewProfile(dlg.m_Profile);
    m_ProfileList.SetFocus();
}

void CAutoProfilesDlg::OnBnClickedProfilesEdit()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const int id = static_cast<int>(m_ProfileList.GetItemData(row));
    CAutoProfilePropertiesDlg dlg(this);
    // An edit waiting to be saved takes precedence over the database. Its status is new or
    // modified, which keeps the properties dialog from reading the stored values over it.
    auto pending = m_Pending.find(id);
    if (pending != m_Pending.end()) {
        dlg.m_Profile = *pending->second;
    } else {
        // Only the id and the two texts are at hand here; the properties dialog reads the
        // objectives and constraints by the id.
        dlg.m_Profile.m_nId = id;
        dlg.m_Profile.m_strName = m_ProfileList.GetItemText(row, 0);
        dlg.m_Profile.m_strDesc = m_ProfileList.GetItemText(row, 1);
    }
    if (dlg.DoModal() == IDOK) {
        auto edited = std::make_unique<CProfile>(dlg.m_Profile);
        // A profile that was never stored stays new.
        const bool isNew = edited->m_nStatus == AUTOSET_DERIVED || edited->m_nStatus == AUTOSET_NEW;
        edited->m_nStatus = isNew ? AUTOSET_NEW : AUTOSET_MODIFIED;
        m_ProfileList.SetItemText(row, 0, edited->m_strName);
        m_ProfileList.SetItemText(row, 1, edited->m_strDesc);
        SetPending(std::move(edited));
        SelectRow(row);
    }
    m_ProfileList.SetFocus();
}

void CAutoProfilesDlg::OnBnClickedProfilesCopy()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const int id = static_cast<int>(m_ProfileList.GetItemData(row));
    CAutoProfilePropertiesDlg dlg(this);
    CProfile& copy = dlg.m_Profile;
    auto pending = m_Pending.find(id);
    if (pending != m_Pending.end()) {
        // The copy takes over the unsaved values together with their status, so the dialog shows
        // those and not the stored ones. AddNewProfile later replaces the id, which is still the
        // source's.
        copy = *pending->second;
        copy.m_strName.Format("Copy of %s", pending->second->m_strName.GetString());
    } else {
        // The source's stored settings are read when the dialog opens.
        copy.m_nId = id;
        // This status makes the dialog read by id, here the source's id, so the copy starts from
        // the source's stored objectives and constraints.
        copy.m_nStatus = AUTOSET_DERIVED;
        copy.m_strName.Format("Copy of %s", m_ProfileList.GetItemText(row, 0).GetString());
        copy.m_strDesc = m_ProfileList.GetItemText(row, 1);
    }
    // The prefix adds 8 characters, so a name of 50 grows to 58 and has to be cut; the limit on
    // the edit would not shorten it.
    copy.m_strName.TruncateChars(kMaxNameLength);
    if (dlg.DoModal() == IDOK)
        AddNewProfile(dlg.m_Profile);
    m_ProfileList.SetFocus();
}

void CAutoProfilesDlg::OnBnClickedProfilesDelete()
{
    const int row = SelectedRow();
    if (row < 0) {
        m_ProfileList.SetFocus();
        return;
    }
    const int id = static_cast<int>(m_ProfileList.GetItemData(row));
    if (!Confirmed(kConfirmDelete))
        return;
    // The further questions appear only if stored rows refer to the profile, and a No to any of
    // them leaves everything unchanged.
    if (AreBPTsAssignedForProfile(id) && !Confirmed(kBptsUseProfile))
        return;
    if (AreAutoOutcomeAssignedForProfile(id) && !Confirmed(kResultsUseProfile))
        return;
    // Replaces any pending edit of the same profile. Id and status are enough, because the
    // deletion in SaveProfile finds the rest in the database. For a profile never stored its
    // statements simply match no rows.
    auto deleted = std::make_unique<CProfile>();
    deleted->m_nId = id;
    deleted->m_nStatus = AUTOSET_DELETED;
    SetPending(std::move(deleted));
    m_ProfileList.DeleteItem(row);
    // The selected row is gone, so the buttons have nothing to act on until another row is chosen.
    EnableRowButtons(FALSE);
    m_ProfileList.SetFocus();
}

void CAutoProfilesDlg::OnBnClickedOk()
{
    for (auto it = m_Pending.begin(); it != m_Pending.end();) {
        // The entry stays in m_Pending during the save, because DeleteAffinityMap walks the same
        // container, and is erased only after success. Profiles saved before a failure stay
        // committed, and a second OK goes on with the one that failed.
        if (!SaveProfile(*it->second))
            return;  // the dialog stays open with this profile and the rest pending
        // erase returns the next iterator, which is why the loop header does not advance.
        it = m_Pending.erase(it);
    }
    m_Pending.clear();
    EndDialog(IDOK);
}

void CAutoProfilesDlg::AddNewProfile(const CProfile& edited)
{
    long id = 0;
    try {
        // The id is drawn now and not at OK, because the list row and m_Pending need a unique key
        // at once. If that fails, the error is reported and nothing is added.
        id = CIdGen(m_pDb).GetNextId(kProfileKey, 0, 1);
    } catch (CException* e) {
        ReportAutomationError(e);
        return;
    }
    auto added = std::make_unique<CProfile>(edited);
    added->m_nId = static_cast<int>(id);
    // Set whatever status the dialog returned: a copy of a pending edit may arrive as modified,
    // yet it needs an INSERT.
    added->m_nStatus = AUTOSET_NEW;
    const int row = m_ProfileList.InsertItem(m_ProfileList.GetItemCount(), added->m_strName);
    m_ProfileList.SetItemText(row, 1, added->m_strDesc);
    m_ProfileList.SetItemData(row, static_cast<DWORD_PTR>(id));
    SetPending(std::move(added));
    SelectRow(row);
    EnableRowButtons(TRUE);
}

void CAutoProfilesDlg::SelectRow(int row)
{
    m_ProfileList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_ProfileList.EnsureVisible(row, FALSE);
}

void CAutoProfilesDlg::EnableRowButtons(BOOL enable)
{
    for (UINT id : {kEditButton, kCopyButton, kDeleteButton})
        GetDlgItem(id)->EnableWindow(enable);
}

int CAutoProfilesDlg::SelectedRow() const
{
    POSITION pos = m_ProfileList.GetFirstSelectedItemPosition();
    // -1 stands for no selection, and the callers test for a negative row before they touch the
    // list.
    return pos ? m_ProfileList.GetNextSelectedItem(pos) : -1;
}

void CAutoProfilesDlg::SetPending(std::unique_ptr<CProfile> profile)
{
    const int id = profile->m_nId;
    // There is one entry per id, so a later change replaces and destroys the earlier one.
    m_Pending[id] = std::move(profile);
}

BOOL CAutoProfilesDlg::SaveProfile(const CProfile& profile)
{
    // A profile is written whole or not at all, so that a save that stopped at an error can
    // be run again.
    std::unique_ptr<CRowWriter::Scope> scope;
    try {
        scope = std::make_unique<CRowWriter::Scope>(m_pDb, true);
    } catch (CException* e) {
        return ReportAutomationError(e);
    }
    // Without a started scope nothing is written, since a partial save could not be undone.
    if (!scope->Started())
        return FALSE;
    const CProfile* p = &profile;
    BOOL written = FALSE;
    switch (profile.m_nStatus) {
    case AUTOSET_MODIFIED:
        // The profile row is updated in place, while its constraints, objectives and values are
        // deleted. The inserts below write the constraints and objectives anew; without the purge
        // they would stand beside the old rows.
        written = UpdateProfile(p) && PurgeData("tsydata.GA_Constraint_item", p->m_nId) &&
                  PurgeData("tsydata.GA_Objective_Item", p->m_nId) && PurgeData("tsydata.GA_Value", p->m_nId);
        break;
    case AUTOSET_DERIVED:
    case AUTOSET_NEW:
        written = InsertProfile(p);
        break;
    case AUTOSET_DELETED: {
        long mapId = 0;
        // The map id is stored in a constraint row that PurgeAll removes, so it has to be fetched
        // first.
        RetrieveAffinityMap(p, mapId);
        written = PurgeAll(p->m_nId);
        // Comes after the purge, so that the search for other holders of the map does not find
        // this profile's own row.
        if (written && mapId != 0)
            DeleteAffinityMap(mapId);
        written = written && UpdateAutoOutcomeTable(p->m_nId) && DeleteProfile(p->m_nId) &&
                  UpdateBptMastTable(p->m_nId);
        // A deletion ends here, because the inserts below would write rows for a profile that is
        // gone.
        return written && scope->Commit();
    }
    default:
        // A status that asks for no write counts as a failure, which stops OnBnClickedOk and keeps
        // the entry pending.
        return FALSE;
    }
    // The first insert that fails skips the rest and the commit, so the purge above does not take
    // effect on its own.
    written = written && InsertProfileEntries(p) && InsertHorizontalSpanConstraint(p) &&
              InsertOptimizationRunTimeConstraint(p) && InsertAllowBrokenProductSequenceConstraint(p) &&
              InsertAllowFlexibleAffinityMapUsageConstraint(p) && InsertAffinityMap(p);
    return written && scope->Commit();
}

BOOL CAutoProfilesDlg::Execute(const CString& sql)
{
    try {
        m_pDb->ExecuteSQL(sql);
    } catch (CException* e) {
        return ReportAutomationError(e);
    }
    return TRUE;
}

BOOL CAutoProfilesDlg::QueryFirst(const CString& sql, long& value, bool& found)
{
    // found tells an empty result from a stored 0. Without a row value keeps what the caller put
    // there, so callers set it beforehand.
    found = false;
    try {
        CRecordset rs(m_pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            CString text;
            rs.GetFieldValue(static_cast<short>(0), text);
            // Goes through a decimal number, so a text such as 12.00 also gives 12; a NULL reads
            // as empty and gives 0.
            value = static_cast<long>(std::atof(text));
            found = true;
        }
        rs.Close();
    } catch (CException* e) {
        return ReportAutomationError(e);
    }
    return TRUE;
}

// Looks at the stored rows when Delete is clicked. The references themselves are cleared later, by
// UpdateBptMastTable during the save.
BOOL CAutoProfilesDlg::AreBPTsAssignedForProfile(int id)
{
    CString sql;
    sql.Format("select profile_id from tsydata.BPT_Mast where tsydata.BPT_Mast.Profile_Id = %d", id);
    long value = 0;
    bool found = false;
    return QueryFirst(sql, value, found) && found && value == id;
}

BOOL CAutoProfilesDlg::AreAutoOutcomeAssignedForProfile(int id)
{
    CString sql;
    sql.Format("select profile_id from tsydata.auto_results where tsydata.auto_results.Profile_Id = %d", id);
    long value = 0;
    bool found = false;
    return QueryFirst(sql, value, found) && found && value == id;
}

BOOL CAutoProfilesDlg::InsertProfile(const CProfile* pProfile)
{
    CString sql;
    // CSqlLiteral::Text supplies the complete literal, so the two text places carry no quotes of
    // their own.
    sql.Format("INSERT INTO tsydata.GA_Profile (Profile_id, Profile_Name, Profile_desc, plan_type_id) VALUES (%d, %s, "
               "%s, 0)",
               pProfile->m_nId, CSqlLiteral::Text(pProfile->m_strName).GetString(),
               CSqlLiteral::Text(pProfile->m_strDesc).GetString());
    return Execute(sql);
}

BOOL CAutoProfilesDlg::UpdateProfile(const CProfile* pProfile)
{
    CString sql;
    sql.Format("UPDATE tsydata.GA_Profile SET Profile_Name = %s, Profile_desc = %s WHERE Profile_ID = %d",
               CSqlLiteral::Text(pProfile->m_strName).GetString(), CSqlLiteral::Text(pProfile->m_strDesc).GetString(),
               pProfile->m_nId);
    return Execute(sql);
}

BOOL CAutoProfilesDlg::DeleteProfile(long id)
{
    CString sql;
    sql.Format("Delete from tsydata.GA_Profile where Profile_ID = %ld", id);
    return Execute(sql);
}

BOOL CAutoProfilesDlg::PurgeData(const CString& table, long id)
{
    CString sql;
    // The table name goes into the statement as plain text, so it must be a fixed name such as
    // those the callers pass.
    sql.Format("Delete from %s where Profile_ID = %ld", table.GetString(), id);
    return Execute(sql);
}

BOOL CAutoProfilesDlg::PurgeAll(long id)
{
    // A deletion clears six tables; an edit clears only the first three and leaves the others as
    // they are.
    static const char* const kTables[] = {"tsydata.GA_Constraint_item", "tsydata.GA_Objective_Item",
                                          "tsydata.GA_Value",           "tsydata.GA_Mutation_Item",
                                          "tsydata.GA_Profile_Step",    "tsydata.GA_crossover_item"};
    BOOL all = TRUE;
    for (const char* table : kTables)
        all = PurgeData(table, id) && all;  // every table is attempted
    return all;
}

BOOL CAutoProfilesDlg::InsertProfileEntries(const CProfile* pProfile)
{
    for (const auto& [objectiveId, entry] : pProfile->m_Entries) {
        CString sql;
        // For profile 42, objective 1 with weight 10 and pass score 90 gives the values 42, 1, 1,
        // 10, 90, 0, 0, 0. With every tab sequence at 0, the order in which ReadObjectives meets
        // an objective's rows depends on the step alone.
        sql.Format("Insert into tsydata.GA_Objective_Item (Profile_ID, Step_No, Objective_ID, Weight, Obj_Threshold, "
                   "obj_tab_sequence, optional, tolerance ) values (%d, %d, %d, %d, %d, 0, 0, %d) ",
                   pProfile->m_nId, entry->m_nStepNo, objectiveId, entry->m_nWeight, entry->m_nPassScore,
                   entry->m_nTolerance);
        if (!Execute(sql))
            return FALSE;
    }
    return TRUE;
}

BOOL CAutoProfilesDlg::InsertConstraint(const CProfile* pProfile, int constraintId, const CString& value)
{
    CString sql;
    // The value is placed without quotes, so callers must pass the text of a number.
    sql.Format("INSERT INTO tsydata.GA_Constraint_Item (Profile_id, Constraint_id, Value) VALUES (%d, %d, %s)",
               pProfile->m_nId, constraintId, value.GetString());
    return Execute(sql);
}

BOOL CAutoProfilesDlg::InsertHorizontalSpanConstraint(const CProfile* pProfile)
{
    CString value;
    // The format pads to 16 characters and Trim removes the blanks: 1.5 metres become 1.500000000.
    // A span of 0 is written as well and reads back as the default.
    value.Format("%16.9lf", pProfile->m_dHorizontalSpan);
    value.Trim();
    return InsertConstraint(pProfile, GA_CONSTRAINT_HORIZONTAL_SPAN, value);
}

BOOL CAutoProfilesDlg::InsertOptimizationRunTimeConstraint(const CProfile* pProfile)
{
    CString value;
    // The default is stored as -1, which ShowConstraints recognises when the profile is opened
    // again.
    value.Format("%.0f", pProfile->m_dRunTime);
    return InsertConstraint(pProfile, GA_CONSTRAINT_OPTIMIZATION_RUN_TIME, value);
}

BOOL CAutoProfilesDlg::InsertAllowBrokenProductSequenceConstraint(const CProfile* pProfile)
{
    CString value;
    value.Format("%2.2f", pProfile->m_dAllowOutOfSequence);
    return InsertConstraint(pProfile, GA_CONSTRAINT_ALLOW_BROKEN_PRODUCT_SEQUENCE, value);
}

BOOL CAutoProfilesDlg::InsertAllowFlexibleAffinityMapUsageConstraint(const CProfile* pProfile)
{
    CString value;
    value.Format("%2.2f", pProfile->m_dAllowFlexibleUsage);
    return InsertConstraint(pProfile, GA_CONSTRAINT_ALLOW_FLEXIBLE_AFFINITY_MAP_USAGE, value);
}

BOOL CAutoProfilesDlg::InsertAffinityMap(const CProfile* pProfile)
{
    CString map, option;
    // Both numbers are held as doubles but written whole, in the form in which DeleteAffinityMap
    // compares the map id. A map id of 0 means that the profile has none.
    map.Format("%d", static_cast<int>(pProfile->m_dAffinityMap));
    option.Format("%d", static_cast<int>(pProfile->m_dAffinityMapOption));
    return InsertConstraint(pProfile, GA_CONSTRAINT_AFFINITY_MAP, map) &&
           InsertConstraint(pProfile, GA_CONSTRAINT_AFFINITY_MAP_OPTION, option);
}

BOOL CAutoProfilesDlg::RetrieveAffinityMap(const CProfile* pProfile, long& mapId)
{
    CString sql;
    sql.Format("SELECT Value FROM tsydata.GA_Constraint_Item WHERE Profile_id = %d AND Constraint_id = %d",
               pProfile->m_nId, GA_CONSTRAINT_AFFINITY_MAP);
    // Stays 0 when the profile has no such row, and SaveProfile then leaves the layouts alone.
    mapId = 0;
    bool found = false;
    return QueryFirst(sql, mapId, found);
}

// Copies of a profile share the map id of their source, so the layout goes only with its last
// holder. A pending copy has no constraint row yet, which is why m_Pending is searched before the
// database. Keeping the layout because it is in use also counts as success.
BOOL CAutoProfilesDlg::DeleteAffinityMap(long mapId)
{
    // A profile still waiting to be written that holds the map keeps its layout too.
    for (const auto& [id, pending] : m_Pending)
        if (pending->m_nStatus != AUTOSET_DELETED && static_cast<long>(pending->m_dAffinityMap) == mapId)
            return TRUE;
    CString sql;
    sql.Format("SELECT profile_id FROM tsydata.GA_Constraint_item WHERE constraint_id = %d AND value = %ld",
               GA_CONSTRAINT_AFFINITY_MAP, mapId);
    long other = 0;
    bool found = false;
    if (!QueryFirst(sql, other, found))
        return FALSE;
    // One remaining row is enough, whichever profile it belongs to.
    if (found)
        return TRUE;
    sql.Format("DELETE FROM tsydata.lv7loc WHERE lv7loc_id = %ld", mapId);
    return Execute(sql);
}

BOOL CAutoProfilesDlg::UpdateAutoOutcomeTable(int id)
{
    CString sql;
    // The results themselves are kept and only lose their reference to the profile.
    sql.Format("UPDATE tsydata.auto_results SET profile_id = NULL WHERE profile_id = %d", id);
    return Execute(sql);
}

BOOL CAutoProfilesDlg::UpdateBptMastTable(int id)
{
    CString sql;
    // These rows also stay, but valid_status is set to 0 along with the removed reference.
    sql.Format("UPDATE tsydata.BPT_Mast SET profile_id = NULL, valid_status = 0 WHERE profile_id = %d", id);
    return Execute(sql);
}
