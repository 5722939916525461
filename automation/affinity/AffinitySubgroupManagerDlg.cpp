/*
 * Fills a grid with the sub-groups of one group, lets the user edit them and writes the
 * differences back on OK. Each record in m_subGroups carries its grid row number and a state, and
 * that state later picks the insert, update or delete. OnOK merges the grid into the records,
 * validates them and saves, in that order. No database write happens before OnOK, so Cancel is a
 * plain close.
 */
#include "AffinitySubgroupManagerDlg.h"

#include "AutomationModule.h"
#include "scorecard/AutoSetGrid.h"

#include "LorvantiDb.h"
#include "QueryRows.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

// Two kinds of ids share this enum: dialog controls, and the message texts that OnDelete and OnOK
// fetch with AutomationText.
enum SubgroupManagerIds : UINT {
    kSubGroupGrid = 2031,
    kSubMerchNameEdit = 2029,
    kSubBptUserIdEdit = 2030,
    kSubLevelLabelEdit = 2032,
    kGroupNameEdit = 1017,
    kSubNewButton = 346,
    kSubDeleteButton = 219,
    kAskEditSubGroups = 12063,
    kConfirmDeleteSubGroup = 12064,
};

}  // namespace

BEGIN_MESSAGE_MAP(AffinitySubgroupManagerDlg, CDialog)
    ON_MESSAGE(WM_AUTOSETGRID_ROWSELECT, OnGridRowSelect)
    ON_MESSAGE(WM_AUTOSETGRID_ROWUNSELECT, OnGridRowUnSelect)
    ON_MESSAGE(WM_AUTOSETGRID_LBUTTONUP, OnGridLButtonUp)
    ON_MESSAGE(WM_AUTOSETGRID_COL2CLICKED, OnGridCol2Clicked)
    ON_BN_CLICKED(kSubNewButton, OnNew)
    ON_BN_CLICKED(kSubDeleteButton, OnDelete)
END_MESSAGE_MAP()

AffinitySubgroupManagerDlg::AffinitySubgroupManagerDlg(CLorvantiDb* pDb, int nBptId, CAffinityGroup* pGroup,
                                                       CWnd* pParent)
    : CDialog(IDD, pParent), m_pDb(pDb), m_nBptId(nBptId), m_pGroup(pGroup), m_pGrid(std::make_unique<CAutoSetGrid>())
{
    // The base constructor only stores the template id; the template is looked up when the dialog
    // is run, so this call still comes before it.
    EnsureAutomationLoaded();
}

// Defined here and not in the header, since unique_ptr needs the complete CAutoSetGrid to delete
// it.
AffinitySubgroupManagerDlg::~AffinitySubgroupManagerDlg() = default;

void AffinitySubgroupManagerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kSubLevelLabelEdit, m_strLevelLabel);
    DDX_Text(pDX, kSubMerchNameEdit, m_strMerchName);
    DDX_Text(pDX, kSubBptUserIdEdit, m_strBptUserId);
}

BOOL AffinitySubgroupManagerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The grid is attached here, not in DoDataExchange, and must be ready before headings and rows
    // go in.
    m_pGrid->SubclassDlgItem(kSubGroupGrid, this);
    m_pGrid->Initialize();
    SetDlgItemText(kGroupNameEdit, m_pGroup ? m_pGroup->m_strName : CString());
    SetAffinityGridHeadings();
    FillAffinitySubGroup();
    UpdateData(FALSE);
    return TRUE;
}

void AffinitySubgroupManagerDlg::SetAffinityGridHeadings()
{
    affinitygrid::SetHeadings(*m_pGrid, {12062, 12040, 12041});
}

void AffinitySubgroupManagerDlg::FillAffinitySubGroup()
{
    if (!m_pGroup)
        return;
    CString sql;
    sql.Format("select aff_subgrp_id, aff_name, aff_color, use_prod_sequence from tsydata.affinity_subgroup "
               "where location_id = %d and aff_grp_id = %d ",
               m_nBptId, m_pGroup->m_nId);
    try {
        // The indexes into row follow the select list, and 4 is its column count; a change to the
        // query has to change both.
        ForEachQueryRow(m_pDb, sql, 4, [&](const CStringArray& row) {
            auto subGroup = std::make_unique<CAffinityGroup>();
            subGroup->m_nState = AFF_RECORD_STORED;
            // The row count before the addition plus one: with two rows shown, the next record
            // gets row 3, and the grid grows to 3 before ShowRecord fills it.
            subGroup->m_nRow = static_cast<int>(m_pGrid->GetRowCount() + 1);
            subGroup->m_nId = std::atoi(row[0]);
            subGroup->m_strName = row[1];
            subGroup->m_color = static_cast<COLORREF>(std::strtoul(row[2], nullptr, 10));
            subGroup->m_nKeepOnShelf = std::atoi(row[3]);
            m_pGrid->SetRowCount(static_cast<ROWCOL>(subGroup->m_nRow));
            affinitygrid::ShowRecord(*m_pGrid, *subGroup);
            m_subGroups.push_back(std::move(subGroup));
        });
    } catch (CException* e) {
        // Records read before the error stay in both the grid and the list.
        ReportAutomationError(e);
    }
}

void AffinitySubgroupManagerDlg::OnNew()
{
    affinitygrid::AppendNewRecord(*m_pGrid, m_subGroups);
    m_pGrid->SetFocus();
}

LRESULT AffinitySubgroupManagerDlg::OnGridCol2Clicked(WPARAM, LPARAM)
{
    affinitygrid::ChooseRecordColor(*m_pGrid, m_subGroups, this);
    return 0;
}

void AffinitySubgroupManagerDlg::OnDelete()
{
    if (AfxMessageBox(AutomationText(kConfirmDeleteSubGroup), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The row numbers are taken before anything is removed and walked backwards. For rows 2 and 4,
    // row 4 goes first, so row 2 still has its number when its turn comes.
    const std::vector<ROWCOL> rows = affinitygrid::RowsConcerned(*m_pGrid);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        m_pGrid->RemoveRows(*row, *row);
        DeleteAffinitySubGroup(*row);
    }
    ReSequenceAffinityGroupVector();
    GetDlgItem(kSubDeleteButton)->EnableWindow(FALSE);
}

// This overload works on the records in memory only; the one that takes a record pointer runs the
// SQL during the save.
void AffinitySubgroupManagerDlg::DeleteAffinitySubGroup(ROWCOL row) { affinitygrid::DeleteRecordOfRow(m_subGroups, row); }

void AffinitySubgroupManagerDlg::ReSequenceAffinityGroupVector() { affinitygrid::ReSequence(m_subGroups); }

void AffinitySubgroupManagerDlg::MergeData() { affinitygrid::MergeData(*m_pGrid, m_subGroups); }

bool AffinitySubgroupManagerDlg::ValidateAffinityGroup() { return affinitygrid::Validate(m_subGroups); }

void AffinitySubgroupManagerDlg::SaveAffinitySubGroup()
{
    // Stored records without changes match no branch and cost no statement.
    for (const auto& subGroup : m_subGroups) {
        if (subGroup->m_nState == AFF_RECORD_NEW)
            InsertAffinitySubGroup(subGroup.get());
        else if (subGroup->m_nState == AFF_RECORD_STORED && subGroup->m_bModified)
            UpdateAffinitySubGroup(subGroup.get());
        else if (subGroup->m_nState == AFF_RECORD_DELETED)
            DeleteAffinitySubGroup(subGroup.get());
    }
}

void AffinitySubgroupManagerDlg::InsertAffinitySubGroup(CAffinityGroup* pSubGroup)
{
    CString sql;
    // Dereferences m_pGroup, which OnOK has checked by then. The name is bound to the question
    // mark, so quotes in it need no escaping; the numbers are formatted in.
    sql.Format("insert into tsydata.affinity_subgroup (aff_grp_id, location_id, aff_name, aff_color, "
               "use_prod_sequence) values (%d, %d, ?, %ld, %d)",
               m_pGroup->m_nId, m_nBptId, static_cast<long>(pSubGroup->m_color), pSubGroup->m_nKeepOnShelf);
    m_pDb->ExecuteSQL(sql, {pSubGroup->m_strName});
    // Read straight after the insert, because the identity is that of the latest one. Later
    // updates and deletes find the row by this id.
    pSubGroup->m_nId = static_cast<int>(m_pDb->GetLastIdentity());
}

void AffinitySubgroupManagerDlg::UpdateAffinitySubGroup(CAffinityGroup* pSubGroup)
{
    CString sql;
    sql.Format("update tsydata.affinity_subgroup set aff_name = ?, aff_color = %ld, use_prod_sequence = %d "
               "where aff_subgrp_id = %d",
               static_cast<long>(pSubGroup->m_color), pSubGroup->m_nKeepOnShelf, pSubGroup->m_nId);
    m_pDb->ExecuteSQL(sql, {pSubGroup->m_strName});
}

void AffinitySubgroupManagerDlg::DeleteAffinitySubGroup(CAffinityGroup* pSubGroup)
{
    // Its products stay in the group without a sub-group.
    CString sql;
    // The products let go of the sub-group first, so none refers to a row that is already gone.
    sql.Format("update tsydata.Affinity_element set aff_subgrp_id = NULL where aff_subgrp_id = %d", pSubGroup->m_nId);
    m_pDb->ExecuteSQL(sql, {});
    sql.Format("delete from tsydata.affinity_subgroup where aff_subgrp_id = %d", pSubGroup->m_nId);
    m_pDb->ExecuteSQL(sql, {});
}

void AffinitySubgroupManagerDlg::OnOK()
{
    MergeData();
    // Validation looks at the records, not the grid. Answering No gives up the edits and closes;
    // Yes returns to the open dialog.
    if (!ValidateAffinityGroup()) {
        if (AfxMessageBox(AutomationText(kAskEditSubGroups), MB_YESNO | MB_ICONQUESTION) == IDNO)
            EndDialog(IDCANCEL);
        return;
    }
    if (!m_pGroup)
        return;
    // The dialog closes only after a successful save, so a failed one leaves the records on
    // screen.
    if (affinitygrid::SaveInTransaction(m_pDb, m_subGroups, [this] { SaveAffinitySubGroup(); }))
        EndDialog(IDOK);
}

void AffinitySubgroupManagerDlg::OnCancel() { EndDialog(IDCANCEL); }

LRESULT AffinitySubgroupManagerDlg::OnGridRowSelect(WPARAM, LPARAM)
{
    GetDlgItem(kSubDeleteButton)->EnableWindow(TRUE);
    return 0;
}

LRESULT AffinitySubgroupManagerDlg::OnGridRowUnSelect(WPARAM, LPARAM)
{
    GetDlgItem(kSubDeleteButton)->EnableWindow(FALSE);
    return 0;
}

LRESULT AffinitySubgroupManagerDlg::OnGridLButtonUp(WPARAM, LPARAM)
{
    GetDlgItem(kSubDeleteButton)->EnableWindow(affinitygrid::WholeRowSelected(*m_pGrid));
    return 0;
}
