/*
 * Loads one location's affinity groups from the database into a grid and writes the planner's
 * changes back when a save is asked for. The records in m_groups stand between the two: MergeData
 * copies grid edits into them, ValidateAffinityGroup checks them, and InTransaction runs the SQL,
 * in that order. A record finds its grid row through m_nRow, so removing rows has to be followed
 * by renumbering. Each sub-group cell stores an index plus the raw address of an id list owned by
 * m_subGroupIds, and both must be replaced together.
 */
#include "AffinityManagerDlg.h"

#include "AffinitySubgroupManagerDlg.h"
#include "AutomationModule.h"
#include "affinity/SelectSubGroupCombo.h"
#include "scorecard/AutoSetGrid.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "Hierarchy.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "QueryRows.h"

#include "afxdb.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Control ids, text ids, the sub-group column and the location level share one unscoped enum. Its
// underlying type is UINT, so kBptLevel is cast to int wherever it fills a %d.
enum AffinityManagerIds : UINT {
    kAffinityGrid = 2031,
    kMerchNameEdit = 2029,
    kBptUserIdEdit = 2030,
    kLevelLabelEdit = 2032,
    kGroupNewButton = 346,
    kGroupDeleteButton = 219,
    kSubGroupButton = 2098,
    kAssignButton = 2046,
    kSubGroupCol = 4,
    kSubGroupControl = 51699,
    kSubGroupComboWindow = 12001,
    kAskEditGroups = 12043,
    kConfirmDeleteGroup = 12044,
    kSaveGroupFirst = 12065,
    kGroupNotValid = 12066,
    kNoSubGroup = 20018,
    kBptLevel = 7,
};

// Text without leading digits, the empty string included, reads as 0, which is also the id used
// for "no sub-group".
int GroupNumber(const CString& text) { return std::atoi(text); }

// The first value the query gives, right-trimmed; empty when none (or NULL, or an error shown).
CString FirstAffinityValue(CLorvantiDb* pDb, const CString& sql)
{
    CString value;
    bool first = true;
    try {
        ForEachQueryRow(pDb, sql, 1, [&](const CStringArray& row) {
            // The callback still runs for later rows, so the flag keeps them from overwriting the
            // first value.
            if (first)
                value = row[0];
            first = false;
        });
    } catch (CException* e) {
        ReportAutomationError(e);
    }
    value.TrimRight();
    return value;
}

}  // namespace

CSelectSubGroupCombo::CSelectSubGroupCombo(CGXGridCore* pGrid) : CGXComboBoxWnd(pGrid)
{
    // The cell's value is the position of the choice, counted from 0, while the cell displays the
    // choice's text. ChosenSubGroup depends on this numbering to index the id list.
    m_nIndexValue = 0;
    m_bDispChoice = TRUE;
}

const CGXControlClass* CSelectSubGroupCombo::GetControlClass() const
{
    static const CGXControlClass controlClass{"CSelectSubGroupCombo", CGXComboBoxWnd::GetControlClass()};
    return &controlClass;
}

BEGIN_MESSAGE_MAP(AffinityManagerDlg, CDialog)
    ON_MESSAGE(WM_AUTOSETGRID_ROWSELECT, OnGridRowSelect)
    ON_MESSAGE(WM_AUTOSETGRID_ROWUNSELECT, OnGridRowUnSelect)
    ON_MESSAGE(WM_AUTOSETGRID_LBUTTONUP, OnGridLButtonUp)
    ON_MESSAGE(WM_AUTOSETGRID_COL2CLICKED, OnGridCol2Clicked)
    ON_BN_CLICKED(kGroupNewButton, OnNew)
    ON_BN_CLICKED(kGroupDeleteButton, OnDelete)
    ON_BN_CLICKED(kSubGroupButton, OnBnClickedSubgroup)
    ON_BN_CLICKED(kAssignButton, OnAssign)
END_MESSAGE_MAP()

AffinityManagerDlg::AffinityManagerDlg(CLorvantiDb* pDb, int nBptId, CUIntArray* pNewProducts,
                                       CUIntArray* pAssignedProducts, bool bAssign, CWnd* pParent)
    : CDialog(IDD, pParent), m_strLevelLabel("Display Product Group"), m_pDb(pDb), m_nBptId(nBptId),
      m_pNewProducts(pNewProducts), m_pAssignedProducts(pAssignedProducts), m_bAssign(bAssign),
      m_pGrid(std::make_unique<CAutoSetGrid>())
{
    EnsureAutomationLoaded();
}

AffinityManagerDlg::~AffinityManagerDlg() { ReleaseSubGroupData(); }

void AffinityManagerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kLevelLabelEdit, m_strLevelLabel);
    DDX_Text(pDX, kMerchNameEdit, m_strMerchName);
    DDX_Text(pDX, kBptUserIdEdit, m_strBptUserId);
}

BOOL AffinityManagerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The grid object must be attached to the dialog's control before anything else uses it. The
    // combo box is then registered under kSubGroupControl before FillAffinityGroup gives cells a
    // style naming that control.
    m_pGrid->SubclassDlgItem(kAffinityGrid, this);
    m_pGrid->Initialize();
    m_pSubGroupCombo = new CSelectSubGroupCombo(m_pGrid.get());
    m_pSubGroupCombo->Create(WS_VSCROLL | CBS_DROPDOWNLIST, kSubGroupComboWindow);
    m_pGrid->RegisterControl(kSubGroupControl, m_pSubGroupCombo);

    GetBPTMerchName();
    GetLocationId();
    // Merchandise levels sit 10 above the setting in HL_TYPE: the default 5 asks for the name of
    // level 15, and the label is that name followed by a colon.
    const short level = static_cast<short>(CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5));
    CString levelName;
    CProductHierarchy().GetName(static_cast<HL_TYPE>(level + 10), levelName);
    m_strLevelLabel = levelName + ":";

    SetAffinityGridHeadings();
    FillAffinityGroup();
    // The element rows serve OnAssign alone, so manage mode does without the query.
    if (m_bAssign)
        GetAffinityElement();
    // The base OnInitDialog already sent the three strings to the controls, but before the queries
    // had filled them, so they are sent again.
    UpdateData(FALSE);
    return TRUE;
}

void AffinityManagerDlg::GetBPTMerchName()
{
    CString sql;
    sql.Format("select merch_name FROM tsydata.BPT_mast where Lv7loc_id = %d", m_nBptId);
    m_strMerchName = FirstAffinityValue(m_pDb, sql);
}

void AffinityManagerDlg::GetLocationId()
{
    CString sql;
    sql.Format("SELECT lv7loc_userid FROM tsydata.lv7loc where Lv7loc_id = %d", m_nBptId);
    m_strBptUserId = FirstAffinityValue(m_pDb, sql);
}

void AffinityManagerDlg::SetAffinityGridHeadings()
{
    affinitygrid::SetHeadings(*m_pGrid, {12042, 12040, 12041, 12061});
}

// Works in two passes. The first creates a record and a grid row for each group; the second runs
// one sub-group query per group, after the group query has ended, so that no query starts on m_pDb
// inside another's row callback. If the first fails part way, the error is reported and the groups
// read so far stay and still get their sub-groups.
void AffinityManagerDlg::FillAffinityGroup()
{
    CString sql;
    sql.Format("select aff_grp_id, aff_name, aff_color, use_prod_sequence from tsydata.affinity_group "
               "where location_id = %d and location_level = %d ",
               m_nBptId, static_cast<int>(kBptLevel));
    try {
        ForEachQueryRow(m_pDb, sql, 4, [&](const CStringArray& row) {
            auto group = std::make_unique<CAffinityGroup>();
            group->m_nState = AFF_RECORD_STORED;
            // The new row goes below the present ones: with a row count of 0 the first group gets
            // row 1. The count is raised before ShowRecord, which needs the row to exist.
            group->m_nRow = static_cast<int>(m_pGrid->GetRowCount() + 1);
            group->m_nId = GroupNumber(row[0]);
            group->m_strName = row[1];
            // The colour is kept as a decimal number: "255" becomes 0x0000FF, pure red, because a
            // COLORREF has red in its lowest byte.
            group->m_color = static_cast<COLORREF>(std::strtoul(row[2], nullptr, 10));
            group->m_nKeepOnShelf = GroupNumber(row[3]);
            m_pGrid->SetRowCount(static_cast<ROWCOL>(group->m_nRow));
            affinitygrid::ShowRecord(*m_pGrid, *group);
            m_pGrid->SetStyleRange(CGXRange(static_cast<ROWCOL>(group->m_nRow), kSubGroupCol),
                                   CGXStyle().SetControl(kSubGroupControl));
            m_groups.push_back(std::move(group));
        });
    } catch (CException* e) {
        ReportAutomationError(e);
    }
    for (const auto& group : m_groups) {
        CString choices;
        auto ids = std::make_unique<CUIntArray>();
        GetSubGroupList(*group, choices, *ids);
        SetSubGroupCell(static_cast<ROWCOL>(group->m_nRow), choices, std::move(ids));
    }
}

// Builds two parallel lists, one entry in each per sub-group, so that a position in one is valid
// in the other. Sub-groups 31 and 32 give the ids 0, 31, 32 and three choices. The first name is
// appended directly to the kNoSubGroup text, so that text has to bring its own line break.
void AffinityManagerDlg::GetSubGroupList(const CAffinityGroup& group, CString& choices, CUIntArray& ids)
{
    choices = AutomationText(kNoSubGroup);
    ids.RemoveAll();
    ids.Add(0);
    CString sql;
    sql.Format("select aff_subgrp_id, aff_name from tsydata.affinity_subgroup where location_id = %d and "
               "aff_grp_id = %d ",
               m_nBptId, group.m_nId);
    try {
        ForEachQueryRow(m_pDb, sql, 2, [&](const CStringArray& row) {
            ids.Add(static_cast<UINT>(GroupNumber(row[0])));
            choices += row[1] + "\r\n";
        });
    } catch (CException* e) {
        ReportAutomationError(e);
    }
}

// The location is stored on the group, not selected from the element, hence the join. The list is
// read once when the dialog opens and not refreshed, which is why OnAssign asks the database again
// before it updates an element.
void AffinityManagerDlg::GetAffinityElement()
{
    CString sql;
    sql.Format("select tsydata.Affinity_element.aff_elem_id, tsydata.Affinity_element.aff_grp_id, "
               "tsydata.Affinity_element.lv10loc_id, tsydata.Affinity_element.aff_subgrp_id FROM "
               "tsydata.Affinity_group INNER JOIN tsydata.Affinity_element ON tsydata.Affinity_group.aff_grp_id = "
               "tsydata.Affinity_element.aff_grp_id WHERE tsydata.Affinity_group.location_id = %d AND "
               "tsydata.Affinity_group.location_level = %d",
               m_nBptId, static_cast<int>(kBptLevel));
    try {
        ForEachQueryRow(m_pDb, sql, 4, [&](const CStringArray& row) {
            CAffinityElement element;
            element.m_nElementId = GroupNumber(row[0]);
            element.m_nGroupId = GroupNumber(row[1]);
            element.m_nProductId = GroupNumber(row[2]);
            element.m_nSubGroupId = GroupNumber(row[3]);
            m_elements.push_back(element);
        });
    } catch (CException* e) {
        ReportAutomationError(e);
    }
}

// Gives the cell a new choice list and takes over the matching ids. The list the cell pointed to
// before is found by address and freed, so repeated calls for one row do not pile up lists.
void AffinityManagerDlg::SetSubGroupCell(ROWCOL row, const CString& choices, std::unique_ptr<CUIntArray> ids)
{
    CGXStyle old;
    if (m_pGrid->GetStyleRowCol(row, kSubGroupCol, old) && old.GetItemDataPtr()) {
        void* pOld = old.GetItemDataPtr();
        m_subGroupIds.erase(std::remove_if(m_subGroupIds.begin(), m_subGroupIds.end(),
                                           [pOld](const auto& list) { return list.get() == pOld; }),
                            m_subGroupIds.end());
    }
    // Value "0" selects the first choice, so a sub-group picked earlier in this row is dropped
    // when its list is replaced.
    m_pGrid->SetStyleRange(CGXRange(row, kSubGroupCol), CGXStyle()
                                                            .SetControl(kSubGroupControl)
                                                            .SetChoiceList(choices)
                                                            .SetItemDataPtr(ids.get())
                                                            .SetValue("0"));
    // Moving the pointer leaves the list at the same address, also when the vector grows, so the
    // address stored in the cell stays valid until the list is erased.
    m_subGroupIds.push_back(std::move(ids));
}

// Turns the cell's position into a database id: with the ids 0, 31, 32 a value of "2" gives 32. An
// empty value counts as position 0, and a missing list or a position outside it also gives 0.
int AffinityManagerDlg::ChosenSubGroup(ROWCOL row)
{
    CGXStyle style;
    if (!m_pGrid->GetStyleRowCol(row, kSubGroupCol, style))
        return 0;
    const auto* pIds = static_cast<const CUIntArray*>(style.GetItemDataPtr());
    const int index = std::atoi(m_pGrid->GetValueRowCol(row, kSubGroupCol));
    if (!pIds || index < 0 || index >= pIds->GetSize())
        return 0;
    return static_cast<int>((*pIds)[index]);
}

// A new group has no database id and so no sub-groups to query; its cell gets the single "none"
// entry, with id 0.
void AffinityManagerDlg::OnNew()
{
    CAffinityGroup& group = affinitygrid::AppendNewRecord(*m_pGrid, m_groups);
    auto ids = std::make_unique<CUIntArray>();
    ids->Add(0);
    SetSubGroupCell(static_cast<ROWCOL>(group.m_nRow), AutomationText(kNoSubGroup), std::move(ids));
    m_pGrid->SetFocus();
}

LRESULT AffinityManagerDlg::OnGridCol2Clicked(WPARAM, LPARAM)
{
    affinitygrid::ChooseRecordColor(*m_pGrid, m_groups, this);
    return 0;
}

// Changes the grid and the records only. The DELETE statements wait until SaveAffinityGroup meets
// a record in state AFF_RECORD_DELETED.
void AffinityManagerDlg::OnDelete()
{
    if (AfxMessageBox(AutomationText(kConfirmDeleteGroup), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const std::vector<ROWCOL> rows = affinitygrid::RowsConcerned(*m_pGrid);
    // Going backwards keeps the remaining numbers right. For rows 2 and 4, removing 4 first leaves
    // row 2 in place; removing 2 first would turn row 4 into row 3.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        // The row's id list goes with it.
        CGXStyle style;
        if (m_pGrid->GetStyleRowCol(*row, kSubGroupCol, style) && style.GetItemDataPtr()) {
            void* pIds = style.GetItemDataPtr();
            m_subGroupIds.erase(std::remove_if(m_subGroupIds.begin(), m_subGroupIds.end(),
                                               [pIds](const auto& list) { return list.get() == pIds; }),
                                m_subGroupIds.end());
        }
        // The id list had to be looked up first, because the style holding its address disappears
        // with the row.
        m_pGrid->RemoveRows(*row, *row);
        DeleteAffinityGroup(*row);
    }
    // Renumbering waits for the end of the loop: until then the records must keep the row numbers
    // that rows was built with.
    ReSequenceAffinityGroupVector();
    // The selected rows are gone, so the buttons stay off until a new selection or click in the
    // grid enables them.
    for (UINT id : {kGroupDeleteButton, kSubGroupButton, kAssignButton})
        GetDlgItem(id)->EnableWindow(FALSE);
}

void AffinityManagerDlg::DeleteAffinityGroup(ROWCOL row) { affinitygrid::DeleteRecordOfRow(m_groups, row); }

void AffinityManagerDlg::ReSequenceAffinityGroupVector() { affinitygrid::ReSequence(m_groups); }

void AffinityManagerDlg::MergeData() { affinitygrid::MergeData(*m_pGrid, m_groups); }

bool AffinityManagerDlg::ValidateAffinityGroup() { return affinitygrid::Validate(m_groups); }

// The records go along with the steps because the steps change them too, such as the id stored
// after an insert, and a rollback has to restore those values as well.
bool AffinityManagerDlg::InTransaction(const std::function<void()>& steps)
{
    return affinitygrid::SaveInTransaction(m_pDb, m_groups, steps);
}

// Stored groups without changes cause no SQL. The states are left as they are, so calling this
// twice would insert a new group twice; a caller that keeps the dialog open has to mark the
// records saved.
void AffinityManagerDlg::SaveAffinityGroup()
{
    for (const auto& group : m_groups) {
        if (group->m_nState == AFF_RECORD_NEW)
            InsertAffinityGroup(group.get());
        else if (group->m_nState == AFF_RECORD_STORED && group->m_bModified)
            UpdateAffinityGroup(group.get());
        else if (group->m_nState == AFF_RECORD_DELETED)
            DeleteAffinityGroup(group.get());
    }
}

// The name is bound as a parameter, so a quote in it cannot end the SQL text; the other values are
// numbers and are formatted in.
void AffinityManagerDlg::InsertAffinityGroup(CAffinityGroup* pGroup)
{
    CString sql;
    sql.Format("insert into tsydata.affinity_group (location_id, aff_name, aff_color, use_prod_sequence, "
               "location_level) values (%d, ?, %ld, %d, %d)",
               m_nBptId, static_cast<long>(pGroup->m_color), pGroup->m_nKeepOnShelf, static_cast<int>(kBptLevel));
    m_pDb->ExecuteSQL(sql, {pGroup->m_strName});
    // Has to follow the insert directly, before another insert on this connection changes the
    // identity. Assignments and the sub-group dialog need this id.
    pGroup->m_nId = static_cast<int>(m_pDb->GetLastIdentity());
}

// The location columns are not rewritten: a group stays at the location it was created for.
void AffinityManagerDlg::UpdateAffinityGroup(CAffinityGroup* pGroup)
{
    CString sql;
    sql.Format("update tsydata.affinity_group set aff_name = ?, aff_color = %ld, use_prod_sequence = %d "
               "where aff_grp_id = %d",
               static_cast<long>(pGroup->m_color), pGroup->m_nKeepOnShelf, pGroup->m_nId);
    m_pDb->ExecuteSQL(sql, {pGroup->m_strName});
}

void AffinityManagerDlg::DeleteAffinityGroup(CAffinityGroup* pGroup)
{
    // The group's products and sub-groups go with it: nothing could reach them afterwards.
    CString sql;
    // Rows that refer to the group go before the group itself, so no statement leaves an element
    // or sub-group pointing at a missing group.
    sql.Format("delete from tsydata.Affinity_element where aff_grp_id = %d", pGroup->m_nId);
    m_pDb->ExecuteSQL(sql, {});
    sql.Format("delete from tsydata.affinity_subgroup where location_id = %d and aff_grp_id = %d", m_nBptId,
               pGroup->m_nId);
    m_pDb->ExecuteSQL(sql, {});
    sql.Format("delete from tsydata.affinity_group where location_id = %d and aff_grp_id = %d", m_nBptId,
               pGroup->m_nId);
    m_pDb->ExecuteSQL(sql, {});
}

bool AffinityManagerDlg::AskToEdit()
{
    // EndDialog only asks the modal loop to stop and then returns here, so callers must leave
    // their handler right after this call.
    if (AfxMessageBox(AutomationText(kAskEditGroups), MB_YESNO | MB_ICONQUESTION) == IDNO)
        EndDialog(IDCANCEL);
    return false;
}

// Does not call the base class, which would close the dialog even after a failed check or save.
// Merging comes first because the check sees the records, not the grid.
void AffinityManagerDlg::OnOK()
{
    MergeData();
    if (!ValidateAffinityGroup()) {
        AskToEdit();
        return;
    }
    if (InTransaction([this] { SaveAffinityGroup(); }))
        EndDialog(IDOK);
}

// Unsaved edits are dropped, but groups already written by OnBnClickedSubgroup, or by OnAssign
// without a target group, stay in the database.
void AffinityManagerDlg::OnCancel() { EndDialog(IDCANCEL); }

// Opens the sub-group dialog for the first row concerned and, after IDOK, rebuilds that row's
// choices from the dialog's list. Cancelling leaves the cell and its chosen sub-group untouched.
void AffinityManagerDlg::OnBnClickedSubgroup()
{
    const std::vector<ROWCOL> rows = affinitygrid::RowsConcerned(*m_pGrid);
    CAffinityGroup* pGroup = rows.empty() ? nullptr : affinitygrid::RecordOfRow(m_groups, rows.front());
    if (!pGroup)
        return;
    // Sub-group rows refer to their group by its database id, which a new group gets only from its
    // insert.
    if (pGroup->m_nState == AFF_RECORD_NEW) {
        if (AfxMessageBox(AutomationText(kSaveGroupFirst), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The check covers the whole list, so an invalid entry in another row also stops this
        // save.
        MergeData();
        if (!ValidateAffinityGroup()) {
            AfxMessageBox(AutomationText(kGroupNotValid), MB_OK);
            return;
        }
        // This group alone is written now; the other changes wait for OK.
        if (!InTransaction([this, pGroup] {
                InsertAffinityGroup(pGroup);
                // With the state changed, a later save updates this group instead of inserting it
                // again. It is set inside the steps so that a rollback covers it too.
                pGroup->m_nState = AFF_RECORD_STORED;
            }))
            return;
    }
    AffinitySubgroupManagerDlg subGroups(m_pDb, m_nBptId, pGroup, nullptr);
    subGroups.m_strMerchName = m_strMerchName;
    subGroups.m_strBptUserId = m_strBptUserId;
    subGroups.m_strLevelLabel = m_strLevelLabel;
    if (subGroups.DoModal() != IDOK)
        return;
    // Follows the same layout as GetSubGroupList, "none" first and then one id per name. Deleted
    // sub-groups are still in the dialog's list and must be skipped in both lists.
    CString choices = AutomationText(kNoSubGroup);
    auto ids = std::make_unique<CUIntArray>();
    ids->Add(0);
    for (const auto& subGroup : subGroups.SubGroups()) {
        if (subGroup->m_nState == AFF_RECORD_DELETED)
            continue;
        ids->Add(static_cast<UINT>(subGroup->m_nId));
        choices += subGroup->m_strName + "\r\n";
    }
    SetSubGroupCell(rows.front(), choices, std::move(ids));
    m_pGrid->Redraw();
}

// Saves the pending group changes and puts the products into the first row's group, all in one
// transaction: if one assignment fails, the group changes are rolled back with it.
void AffinityManagerDlg::OnAssign()
{
    if (!m_bAssign)
        return;
    MergeData();
    if (!ValidateAffinityGroup()) {
        AskToEdit();
        return;
    }
    const std::vector<ROWCOL> rows = affinitygrid::RowsConcerned(*m_pGrid);
    CAffinityGroup* pGroup = rows.empty() ? nullptr : affinitygrid::RecordOfRow(m_groups, rows.front());
    // Read from the grid before the transaction starts; 0 stands for no sub-group.
    const int subGroup = pGroup ? ChosenSubGroup(rows.front()) : 0;
    const bool saved = InTransaction([&] {
        // Must come before the assignments: a new group receives its m_nId here, and the lambda
        // reads that id only afterwards.
        SaveAffinityGroup();
        if (!pGroup)
            return;
        if (m_pNewProducts)
            for (INT_PTR i = 0; i < m_pNewProducts->GetSize(); ++i)
                InsertAssignments(pGroup->m_nId, static_cast<int>((*m_pNewProducts)[i]), subGroup);
        if (m_pAssignedProducts)
            for (INT_PTR i = 0; i < m_pAssignedProducts->GetSize(); ++i) {
                const int product = static_cast<int>((*m_pAssignedProducts)[i]);
                // Looks for the product's element among those loaded at the start. Say product 900
                // has element 12: row 12 is moved to the new group. A product without an element
                // gets a new row.
                auto element = std::find_if(m_elements.begin(), m_elements.end(),
                                            [product](const CAffinityElement& e) { return e.m_nProductId == product; });
                // The query also matters within this transaction: if the product's old group has
                // just been deleted, its element went too, and an update would change no row. The
                // product is then inserted afresh.
                if (element != m_elements.end() && AffinityElementExist(element->m_nElementId))
                    UpdateAssignments(element->m_nElementId, pGroup->m_nId, subGroup);
                else
                    InsertAssignments(pGroup->m_nId, product, subGroup);
            }
    });
    // After a failed save the dialog stays open with its edits, ready for another try.
    if (!saved)
        return;
    if (pGroup) {
        EndDialog(IDOK);
        return;
    }
    // Nothing to assign to: the groups are saved and the dialog stays, so the next save must
    // not write them again.
    affinitygrid::MarkSaved(m_groups);
}

void AffinityManagerDlg::InsertAssignments(int nGroupId, int nProductId, int nSubGroupId)
{
    CString sql;
    sql.Format("insert into tsydata.Affinity_element (aff_grp_id, lv10loc_id, aff_subgrp_id) values(%d, %d, %d)",
               nGroupId, nProductId, nSubGroupId);
    m_pDb->ExecuteSQL(sql, {});
}

// The element keeps its id and product; only its group and sub-group change, so the product leaves
// its former group.
void AffinityManagerDlg::UpdateAssignments(int nElementId, int nGroupId, int nSubGroupId)
{
    CString sql;
    sql.Format("update tsydata.Affinity_element set aff_grp_id = %d, aff_subgrp_id = %d where aff_elem_id = %d",
               nGroupId, nSubGroupId, nElementId);
    m_pDb->ExecuteSQL(sql, {});
}

// Has no handler of its own, unlike the loading queries: an exception must reach the transaction
// around it so that everything is rolled back.
bool AffinityManagerDlg::AffinityElementExist(int nElementId)
{
    CString sql;
    sql.Format("select count(*) from tsydata.Affinity_element where aff_elem_id = %d", nElementId);
    int count = 0;
    ForEachQueryRow(m_pDb, sql, 1, [&](const CStringArray& row) { count = GroupNumber(row[0]); });
    return count > 0;
}

// The grid's cells still hold the addresses of the freed lists afterwards, so call this only when
// no sub-group cell will be read again.
void AffinityManagerDlg::ReleaseSubGroupData() { m_subGroupIds.clear(); }

// Delete works on several rows, while the other two act on one row and are therefore switched off
// for a larger selection. Assigning also needs assign mode.
void AffinityManagerDlg::EnableRowButtons(bool bDelete)
{
    GetDlgItem(kGroupDeleteButton)->EnableWindow(bDelete);
    const bool oneRow = affinitygrid::OneRowAtMost(*m_pGrid);
    GetDlgItem(kSubGroupButton)->EnableWindow(oneRow);
    GetDlgItem(kAssignButton)->EnableWindow(oneRow && m_bAssign);
}

LRESULT AffinityManagerDlg::OnGridRowSelect(WPARAM, LPARAM)
{
    EnableRowButtons(true);
    return 0;
}

LRESULT AffinityManagerDlg::OnGridRowUnSelect(WPARAM, LPARAM)
{
    for (UINT id : {kGroupDeleteButton, kSubGroupButton, kAssignButton})
        GetDlgItem(id)->EnableWindow(FALSE);
    return 0;
}

// A click inside a row may select single cells only; Delete is then off, while the other two
// buttons still follow the one-row test.
LRESULT AffinityManagerDlg::OnGridLButtonUp(WPARAM, LPARAM)
{
    EnableRowButtons(affinitygrid::WholeRowSelected(*m_pGrid));
    return 0;
}
