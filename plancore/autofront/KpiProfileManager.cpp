/*
 * Runs the dialog in which KPI profiles are chosen, created, edited, saved and deleted; a profile
 * is a description, six switches and a grid of KPIs whose whole-percent weights must total 100.
 * The selector keeps each profile's database id as item data, with 0 for the placeholder and for a
 * profile not yet saved, and that id decides between insert and update. A change of profile is
 * handled when the drop-down closes: SavePrompt settles pending edits, then LoadProfile fills the
 * controls, the grid and the KPI list. m_bModified records unsaved edits, and m_strCurrentProfile
 * names the loaded profile even while the selector already shows another.
 */
#include "autofront/KpiProfileManager.h"

#include "autofront/KpiProfileMapping.h"

#include "PlancoreModule.h"

#include "shell/RivletApp.h"

#include "TessGridWnd.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "MapField.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "GXProperties.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "afxdb.h"

#include <cmath>
#include <cstdlib>

namespace {

const UINT kSelectorId = 735;
const UINT kDescriptionId = 759;
const UINT kNewId = 760;
const UINT kMapId = 761;
const UINT kDeleteId = 752;
const UINT kProfileGridId = 766;
const UINT kAddRemoveId = 763;
const UINT kProfileApplyId = 758;
const UINT kLinearId = 762;
// EnableSwitches walks this list. A switch added here also needs its entries in the message map
// and in DoDataExchange, which name the ids themselves.
const UINT kSwitchIds[] = {747, 742, 743, 744, 745, 746};

// Must stay the first entry of the selector: index 0 counts as "no profile" in IsProfileSelected,
// SelectedProfileId and FindProfileEntry.
const char kPlaceholder[] = " <Select KPI Profile>";
// Spelled exactly as the first choice in AppendKpiRow's drop-down list, because it is set as the
// value of that cell.
const char kMaximize[] = "Maxmize";
const COLORREF kProfileGrey = RGB(192, 192, 192);
const int kFullWeight = 100;

enum : UINT {
    kTotalMessage = 51888,
    kNoKpiMessage = 51889,
    kLeaveMessage = 51890,
    kSaveChangesMessage = 51891,
    kDeleteMappedMessage = 51892,
    kRequiredMessage = 51893,
    kZeroWeightMessage = 51902,
};

// The typed parameters turn a CString argument into a plain pointer before it reaches the variadic
// Format. Two strings are passed in any case, an empty one standing in for a missing second, so
// the resource text may use at most two string markers. Callers hand in a percent sign as an
// argument, where Format does not read it as the start of a marker.
CString Formatted(UINT id, LPCTSTR first, LPCTSTR second = nullptr)
{
    CString text;
    text.Format(ResourceText(id), first, second ? second : "");
    return text;
}

// Whether the statement returns a row. Raises CDBException.
BOOL HasRow(const CString& sql)
{
    // Further rows just set the flag again, so the answer does not depend on how many rows match.
    BOOL found = FALSE;
    kpiprofile::ForEachRow(sql, {}, 1, [&](const CStringArray&) { found = TRUE; });
    return found;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKpiProfileManager, CDialog)
    ON_BN_CLICKED(kNewId, OnNewProfile)
    ON_BN_CLICKED(kMapId, OnMapProfile)
    ON_BN_CLICKED(kDeleteId, OnDeleteProfile)
    ON_BN_CLICKED(kAddRemoveId, OnAddRemoveKpi)
    ON_BN_CLICKED(kProfileApplyId, OnApply)
    ON_BN_CLICKED(747, OnSwitchClicked)
    ON_BN_CLICKED(744, OnSwitchClicked)
    ON_BN_CLICKED(742, OnSwitchClicked)
    ON_BN_CLICKED(745, OnSwitchClicked)
    ON_BN_CLICKED(743, OnSwitchClicked)
    ON_BN_CLICKED(746, OnSwitchClicked)
    ON_EN_CHANGE(kDescriptionId, OnDescriptionChange)
    ON_CBN_SETFOCUS(kSelectorId, OnProfileSetFocus)
    ON_CBN_SELCHANGE(kSelectorId, OnProfileSelChange)
    ON_CBN_CLOSEUP(kSelectorId, OnProfileCloseUp)
    ON_MESSAGE(WM_DLGGRID_SELSTART, OnGridSelStart)
END_MESSAGE_MAP()

CKpiProfileManager::CKpiProfileManager(CWnd* pParent) : CDialog(IDD, pParent) {}

// The list holds raw pointers created with new in LoadProfile and OnAddRemoveKpi, so the records
// have to be freed along with the dialog.
CKpiProfileManager::~CKpiProfileManager() { kpiprofile::FreeKpis(m_Kpis); }

void CKpiProfileManager::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSelectorId, m_profileBox);
    DDX_Text(pDX, kDescriptionId, m_strDescription);
    DDX_Check(pDX, kLinearId, m_nSpace);
    DDX_Check(pDX, 747, m_nMinWide);
    DDX_Check(pDX, 742, m_nMinHigh);
    DDX_Check(pDX, 743, m_nMinDeep);
    DDX_Check(pDX, 744, m_nMaxWide);
    DDX_Check(pDX, 745, m_nMaxHigh);
    DDX_Check(pDX, 746, m_nMaxDeep);
}

BOOL CKpiProfileManager::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_profileBox to its control. FillDialog
    // uses the box and so has to come later.
    CDialog::OnInitDialog();
    SendDlgItemMessage(kDescriptionId, EM_LIMITTEXT, 100, 0);
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    // Two connections are kept: m_pDb carries the transactions, while the shared one is the first
    // choice for the schema map in SaveProfile. Either may be null, and SaveProfile refuses to
    // save without m_pDb.
    m_pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    m_pSharedDb = CLorvantiDb::GetDB();
    FillDialog();
    m_bPOGAutomation = pApp && pApp->IsPOGAutomationAllowed();
    if (m_pGrid)
        m_pGrid->GetParam()->SetActivateCellFlags(8);
    return TRUE;
}

void CKpiProfileManager::FillDialog()
{
    InitGrid();
    // AddString returns the position the entry really got, so the id lands on the right entry even
    // if the box sorts its texts.
    m_profileBox.SetItemData(m_profileBox.AddString(kPlaceholder), 0);
    try {
        kpiprofile::ForEachRow("select KPI_profile_id,KPI_profile_name from tsydata.KPI_profile", {}, 2,
                               [&](const CStringArray& row) {
                                   const int index = m_profileBox.AddString(row[1]);
                                   m_profileBox.SetItemData(index, static_cast<DWORD_PTR>(std::atol(row[0])));
                               });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    m_profileBox.SetExtendedUI(TRUE);
    m_profileBox.SetCurSel(0);
    // With the placeholder selected there is no profile these commands could act on; LoadProfile
    // and OnNewProfile enable them again as far as they apply.
    for (UINT id : {kMapId, kDeleteId, kAddRemoveId, kProfileApplyId})
        EnableControl(id, FALSE);
}

void CKpiProfileManager::InitGrid()
{
    // FromHandlePermanent finds a window object only if one is already attached to the control.
    // Without a CTessGridWnd there m_pGrid stays null, which is why the grid methods test it
    // first.
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kProfileGridId)));
    if (!m_pGrid)
        return;
    CTessGridWnd& grid = *m_pGrid;
    CGXGridParam& param = *grid.GetParam();
    // The read-only lock is lifted while the grid is set up, and the value LockReadOnly returned
    // is put back at the end, so nested use does not change the outer state.
    const BOOL lock = grid.LockReadOnly(FALSE);
    grid.SetRowCount(0);
    grid.SetColCount(3);
    CStringArray captions;
    for (const char* caption : {"Key Performance Indicator", "% impact ", "Max/Min"})
        captions.Add(caption);
    grid.SetColCaption(captions);
    const int widths[] = {200, 70, 70};
    // Grid columns count from 1, with column 0 as the row header, while the array counts from 0:
    // column 2 takes widths[1], which is 70.
    for (ROWCOL col = 1; col <= 3; ++col)
        grid.SetColWidth(col, col, widths[col - 1]);
    param.SetNumberedRowHeaders(FALSE);
    param.EnableMoveRows(FALSE);
    param.EnableTrackRowHeight(0);
    param.EnableUndo(TRUE);
    param.EnableSelection(GX_SELFULL);
    if (CGXProperties* pProperties = param.GetProperties()) {
        pProperties->SetDisplayHorzLines(TRUE);
        pProperties->SetDisplayVertLines(TRUE);
    }
    grid.LockReadOnly(lock);
}

void CKpiProfileManager::EnableControl(UINT nID, BOOL bEnable)
{
    if (CWnd* pControl = GetDlgItem(nID))
        pControl->EnableWindow(bEnable);
}

void CKpiProfileManager::EnableSwitches(BOOL bEnable)
{
    for (UINT id : kSwitchIds)
        EnableControl(id, bEnable);
}

void CKpiProfileManager::SetSwitches(int value)
{
    // Changes the members only; the check boxes show the value after the next UpdateData(FALSE).
    m_nSpace = m_nMinWide = m_nMinHigh = m_nMinDeep = m_nMaxWide = m_nMaxHigh = m_nMaxDeep = value;
}

int CKpiProfileManager::Ask(const CString& text, UINT nType) { return MessageBox(text, nullptr, nType); }

BOOL CKpiProfileManager::IsProfileSelected() const { return m_profileBox.GetCurSel() > 0; }

long CKpiProfileManager::SelectedProfileId() const
{
    const int index = m_profileBox.GetCurSel();
    // Gives 0 both for the placeholder or an empty selection and for a new profile that has no row
    // yet. Callers that must tell these apart ask IsProfileSelected as well.
    return index > 0 ? static_cast<long>(m_profileBox.GetItemData(index)) : 0;
}

CString CKpiProfileManager::SelectorText() const
{
    CString text;
    // GetCurSel gives a negative index when nothing is selected, and the text then stays empty.
    // For the placeholder its own text is returned, not an empty one.
    const int index = m_profileBox.GetCurSel();
    if (index >= 0)
        m_profileBox.GetLBText(index, text);
    return text;
}

int CKpiProfileManager::FindProfileEntry(const CString& name) const
{
    // The list's own search ignores letter case, and stored names may differ in case alone.
    for (int index = 1; index < m_profileBox.GetCount(); ++index) {
        // CString's comparison is exact, so "Spring" and "SPRING" are two different entries here.
        // The search begins at 1 to pass over the placeholder.
        CString text;
        m_profileBox.GetLBText(index, text);
        if (text == name)
            return index;
    }
    return CB_ERR;
}

// Grid rows

void CKpiProfileManager::ClearGridRows()
{
    if (!m_pGrid)
        return;
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    // Rows 1 to 0 would be no valid range, so an empty grid is left alone.
    if (m_pGrid->GetRowCount() > 0)
        m_pGrid->RemoveRows(1, m_pGrid->GetRowCount());
    m_pGrid->LockReadOnly(lock);
}

void CKpiProfileManager::SetColumnReadOnly(ROWCOL col, BOOL bReadOnly)
{
    // The style goes to the rows that exist now; rows appended later do not inherit it. Callers
    // therefore append all rows first and set the columns afterwards.
    if (!m_pGrid || m_pGrid->GetRowCount() == 0)
        return;
    // With the lock on, the grid refuses changes to read-only cells, so a column once made
    // read-only could not be made writable again.
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetStyleRange(CGXRange(1, col, m_pGrid->GetRowCount(), col), CGXStyle().SetReadOnly(bReadOnly));
    m_pGrid->LockReadOnly(lock);
}

void CKpiProfileManager::AppendKpiRow(const CString& name, const CString& impact)
{
    if (!m_pGrid)
        return;
    CTessGridWnd& grid = *m_pGrid;
    const BOOL lock = grid.LockReadOnly(FALSE);
    // Row 0 holds the captions, so the count plus one is the next free row: the first KPI goes
    // into row 1.
    const ROWCOL row = grid.GetRowCount() + 1;
    grid.SetRowCount(row);
    grid.SetStyleRange(CGXRange(row, 1),
                       CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetValue(name).SetInterior(kProfileGrey).SetReadOnly(FALSE));
    // The mask takes at most three digits, enough for 100. The range itself is not tested here;
    // the checks for zero weights and for the total do that before a save.
    grid.SetStyleRange(CGXRange(row, 2), CGXStyle()
                                             .SetControl(GX_IDS_CTRL_MASKEDIT)
                                             .SetUserAttribute(GX_IDS_UA_INPUTMASK, "###")
                                             .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, " ")
                                             .SetValue(impact)
                                             .SetReadOnly(FALSE));
    grid.SetStyleRange(CGXRange(row, 3), CGXStyle()
                                             .SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST)
                                             .SetChoiceList("Maxmize\r\nMinimize\r\n")
                                             .SetValue(kMaximize)
                                             .SetInterior(kProfileGrey)
                                             .SetReadOnly(FALSE));
    grid.LockReadOnly(lock);
}

int CKpiProfileManager::RowWeight(ROWCOL row) const
{
    // strtol skips leading blanks and stops at the first character that is no digit, so "45 "
    // gives 45 and an empty cell gives 0, which then counts as a missing weight.
    const CString text = m_pGrid->GetValueRowCol(row, 2);
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

ROWCOL CKpiProfileManager::ZeroWeightRow() const
{
    if (!m_pGrid)
        return 0;
    // Row 0 is the caption row and never a KPI, which frees 0 to mean that no row lacks a weight.
    // An empty grid also gives 0, so callers test for missing KPIs separately.
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row)
        if (RowWeight(row) == 0)
            return row;
    return 0;
}

int CKpiProfileManager::TotalWeight() const
{
    // Whole percents are added as integers, so the comparison with kFullWeight is exact: 50, 30
    // and 20 pass, while 33, 33 and 33 give 99 and are refused.
    int total = 0;
    if (m_pGrid)
        for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row)
            total += RowWeight(row);
    return total;
}

BOOL CKpiProfileManager::ReportZeroWeight()
{
    // TRUE means that the user was told and the caller has to stop. A row other than 0 also proves
    // that m_pGrid is set, so the message may read the KPI's name from it. Only the first such row
    // is named.
    const ROWCOL row = ZeroWeightRow();
    if (row == 0)
        return FALSE;
    Ask(Formatted(kZeroWeightMessage, "%", m_pGrid->GetValueRowCol(row, 1)), MB_OK);
    return TRUE;
}

// Choosing a profile

void CKpiProfileManager::OnProfileSetFocus() { m_bDropDown = TRUE; }

void CKpiProfileManager::OnProfileSelChange()
{
    // A selection changed from the keyboard with the list closed would send no close-up, and
    // loading hangs on that notification. Opening the list makes such a choice end in
    // OnProfileCloseUp too.
    if (m_bDropDown && !m_profileBox.GetDroppedState())
        m_profileBox.ShowDropDown(TRUE);
}

void CKpiProfileManager::CloseUpEnding()
{
    // The flag is raised again when the selector next gets the focus. Moving the focus to the
    // description makes that happen on the user's return.
    m_bDropDown = FALSE;
    if (CWnd* pDescription = GetDlgItem(kDescriptionId))
        pDescription->SetFocus();
}

void CKpiProfileManager::ReselectCurrentProfile()
{
    // The exact search comes first because SelectString ignores letter case and accepts an entry
    // that merely begins with the text, so it could pick a different profile.
    const int index = FindProfileEntry(m_strCurrentProfile);
    if (index != CB_ERR)
        m_profileBox.SetCurSel(index);
    else
        m_profileBox.SelectString(0, m_strCurrentProfile);
    CloseUpEnding();
}

void CKpiProfileManager::OnProfileCloseUp()
{
    // By now the selector shows the new choice while m_strCurrentProfile still names the profile
    // whose data is in the controls. Choosing the same profile again reloads nothing and keeps its
    // edits.
    const CString chosen = SelectorText();
    if (chosen == m_strCurrentProfile) {
        CloseUpEnding();
        return;
    }
    if (m_profileBox.GetCurSel() == 0) {
        ResetToNoSelection();
        UpdateData(FALSE);
        CloseUpEnding();
        return;
    }
    if (m_bModified) {
        // A zero weight or a refused prompt puts the selector back on the old profile, whose edits
        // are still in the controls and the grid.
        if (ReportZeroWeight() || !SavePrompt()) {
            ReselectCurrentProfile();
            return;
        }
        // An id still 0 after the prompt means the user left a new profile without saving it, so
        // its entry goes. A successful save has already given the entry its id, and it stays.
        // Deleting shifts later positions, hence the search by name below.
        const int current = FindProfileEntry(m_strCurrentProfile);
        if (current != CB_ERR && m_profileBox.GetItemData(current) == 0)
            m_profileBox.DeleteString(current);
        // The prompt may have renamed or removed entries: the user's choice stands.
        const int index = FindProfileEntry(chosen);
        if (index != CB_ERR)
            m_profileBox.SetCurSel(index);
    }
    LoadProfile(chosen);
}

// The selector must already show the profile when this runs: the head record is read by name, but
// the items are read by the id of the selected entry. The grid and m_Kpis are emptied and refilled
// together so that both describe the same KPIs.
void CKpiProfileManager::LoadProfile(const CString& name)
{
    try {
        BOOL found = FALSE;
        kpiprofile::ForEachRow(
            "select KPI_profile_id, KPI_profile_name, KPI_profile_desc, KPI_space_type, cons_min_wide, cons_max_wide,"
            " cons_min_high, cons_max_high, cons_min_deep, cons_max_deep from tsydata.KPI_profile where KPI_profile_name = ?",
            {name}, 10, [&](const CStringArray& row) {
                found = TRUE;
                m_strDescription = row[2];
                m_nMinWide = std::atoi(row[4]);
                m_nMaxWide = std::atoi(row[5]);
                m_nMinHigh = std::atoi(row[6]);
                m_nMaxHigh = std::atoi(row[7]);
                m_nMinDeep = std::atoi(row[8]);
                m_nMaxDeep = std::atoi(row[9]);
            });
        if (found)
            UpdateData(FALSE);
        const long id = SelectedProfileId();
        ClearGridRows();
        kpiprofile::FreeKpis(m_Kpis);
        const std::vector<CMapField*> candidates = kpiprofile::KpiCandidates();
        kpiprofile::ForEachRow("select Profile_item_pct,mapfile_field_id,table_name from tsydata.KPI_profile_item "
                               "where KPI_profile_id = " + CSqlLiteral::Number(id),
                               {}, 3, [&](const CStringArray& row) {
                                   // The id may come back as decimal text, since SaveProfile
                                   // writes it as a double; rounding restores the whole number to
                                   // compare with GetId. An item whose field is no longer among
                                   // the candidates gets no row.
                                   const long fieldId = std::lround(std::atof(row[1]));
                                   for (const CMapField* pField : candidates) {
                                       if (pField->GetId() != fieldId)
                                           continue;
                                       CString weight;
                                       // Shares are stored as fractions and shown as percents.
                                       // Rounding matters: 0.29 * 100.0 comes out just below 29 in
                                       // binary floating point, and cutting it off would show 28.
                                       weight.Format("%ld", std::lround(std::atof(row[0]) * 100.0));
                                       AppendKpiRow(pField->GetName(), weight);
                                       auto* pKpi = new _Kpi;
                                       pKpi->name = pField->GetName();
                                       pKpi->impact = weight;
                                       m_Kpis.AddTail(pKpi);
                                       break;
                                   }
                               });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    // Done after the last row is in, because SetColumnReadOnly reaches existing rows only. Just
    // the weight column is open to editing, and it is closed again below when the profile may not
    // be edited.
    SetColumnReadOnly(1, TRUE);
    SetColumnReadOnly(2, FALSE);
    SetColumnReadOnly(3, TRUE);
    EnableControl(kDeleteId, TRUE);
    EnableControl(kAddRemoveId, TRUE);
    EnableControl(kMapId, FALSE);
    m_strCurrentProfile = SelectorText();
    m_bModified = FALSE;
    m_profileBox.ShowDropDown(FALSE);
    // Besides choosing the branch, the call refreshes m_bEditable, which PreTranslateMessage and
    // OnMapProfile read later.
    if (CheckEditable()) {
        EnableSwitches(TRUE);
        EnableControl(kDescriptionId, TRUE);
        EnableControl(kAddRemoveId, TRUE);
        EnableControl(kMapId, m_bPOGAutomation);
        EnableControl(kProfileApplyId, FALSE);
        SetColumnReadOnly(2, FALSE);
    } else {
        EnableSwitches(FALSE);
        EnableControl(kProfileApplyId, FALSE);
        EnableControl(kAddRemoveId, FALSE);
        EnableControl(kDescriptionId, FALSE);
        SetColumnReadOnly(2, TRUE);
    }
    // Mapping stays open for a profile that cannot be edited; OnMapProfile hands m_bEditable to
    // the mapping dialog.
    if (m_bPOGAutomation)
        EnableControl(kMapId, TRUE);
    CloseUpEnding();
}

// Editability

BOOL CKpiProfileManager::IsMapped(long id)
{
    return HasRow("select KPI_profile_id from tsydata.map_KPI_profile where KPI_profile_id=" + CSqlLiteral::Number(id));
}

BOOL CKpiProfileManager::IsUsed(long id)
{
    return HasRow("select KPI_profile_id from tsydata.auto_results where KPI_profile_id=" + CSqlLiteral::Number(id));
}

BOOL CKpiProfileManager::IsFinished(long id)
{
    // The smallest status decides for all results of the profile: statuses 2 and 3 return a row, 1
    // and 3 do not. A profile without results forms no group and so counts as not finished.
    return HasRow("select KPI_profile_id, min(KPI_prof_stat_id) from tsydata.auto_results where KPI_profile_id = " +
                  CSqlLiteral::Number(id) + " group by KPI_profile_id having min(KPI_prof_stat_id)>=2");
}

BOOL CKpiProfileManager::IsCycleInitialised()
{
    return HasRow("select auto_cycle_init from tsyapp.tess_config where auto_cycle_init = 1");
}

BOOL CKpiProfileManager::CheckEditable()
{
    const long id = SelectedProfileId();
    try {
        // A profile neither mapped nor used is free to change, and one that is mapped but not used
        // is too. Used without a mapping is locked. When both hold, the results must be finished
        // and the cycle initialised.
        const BOOL mapped = IsMapped(id);
        const BOOL used = IsUsed(id);
        if (!mapped && !used) {
            m_bEditable = TRUE;
            return TRUE;
        }
        m_bEditable = mapped && (!used || (IsFinished(id) && IsCycleInitialised()));
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return m_bEditable;
}

// Saving

BOOL CKpiProfileManager::SavePrompt()
{
    // TRUE means that the caller may leave the profile, not that it was saved: answering No to
    // saving, or agreeing to leave an incomplete profile, also gives TRUE. Saving is offered only
    // when there are KPIs and they total 100. Callers check for zero weights beforehand, since a
    // total of 100 can hide one, as in 100 and 0.
    if (!m_pGrid || m_pGrid->GetRowCount() == 0)
        return Ask(Formatted(kNoKpiMessage, m_strCurrentProfile) + ResourceText(kLeaveMessage),
                   MB_YESNO | MB_ICONQUESTION) == IDYES;
    if (TotalWeight() == kFullWeight) {
        const int answer = Ask(ResourceText(kSaveChangesMessage), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDNO)
            return TRUE;
        if (answer != IDYES)
            return FALSE;
        UpdateData(TRUE);
        // A failed save keeps the user on the profile, with m_bModified still set, so the edits
        // can be tried again.
        if (!SaveProfile(m_strCurrentProfile))
            return FALSE;
        EnableControl(kMapId, m_bPOGAutomation);
        EnableControl(kProfileApplyId, FALSE);
        m_bModified = FALSE;
        return TRUE;
    }
    return Ask(Formatted(kTotalMessage, "%", m_strCurrentProfile) + ResourceText(kLeaveMessage),
               MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL CKpiProfileManager::SaveProfile(CString name)
{
    // The name is a copy because the conflict branch below may replace it, and SavePrompt passes
    // m_strCurrentProfile, which that branch changes as well. FALSE stands for no connection, a
    // cancelled rename or a database error.
    int entry = FindProfileEntry(name);
    const long id = entry != CB_ERR ? static_cast<long>(m_profileBox.GetItemData(entry)) : 0;
    // Brings the description and the switches from the controls into the members, which the
    // statements below are built from.
    UpdateData(TRUE);
    if (!m_pDb)
        return FALSE;
    const CString switches[] = {CSqlLiteral::Number(static_cast<long>(m_nMinWide)),
                                CSqlLiteral::Number(static_cast<long>(m_nMinHigh)),
                                CSqlLiteral::Number(static_cast<long>(m_nMinDeep)),
                                CSqlLiteral::Number(static_cast<long>(m_nMaxWide)),
                                CSqlLiteral::Number(static_cast<long>(m_nMaxHigh)),
                                CSqlLiteral::Number(static_cast<long>(m_nMaxDeep))};
    // An update keeps the entry's id; an insert replaces this 0 with the id read back from the new
    // row, which the items need as their key.
    long savedId = id;
    // The name check below can raise before BeginTrans has run, and the handler must not roll back
    // a transaction that was never begun.
    BOOL inTransaction = FALSE;
    try {
        if (id != 0) {
            m_pDb->BeginTrans();
            inTransaction = TRUE;
            kpiprofile::Execute("update tsydata.KPI_profile set KPI_profile_desc = ?, KPI_space_type = 0, cons_min_wide = " +
                                    switches[0] + ", cons_min_high = " + switches[1] + ", cons_min_deep = " + switches[2] +
                                    ", cons_max_wide = " + switches[3] + ", cons_max_high = " + switches[4] +
                                    ", cons_max_deep = " + switches[5] + " where KPI_profile_id = " + CSqlLiteral::Number(id),
                                {m_strDescription});
            // The items are deleted and written afresh from the grid, so KPIs taken out of the
            // profile vanish without any comparison of old and new. The transaction brings the old
            // items back if a later insert fails.
            kpiprofile::Execute("delete from tsydata.KPI_profile_item where KPI_profile_id=" + CSqlLiteral::Number(id));
        } else {
            // The name was checked when it was entered, but the row is written much later and
            // another user may have taken the name meanwhile. The question comes before
            // BeginTrans, so no transaction stays open while the user types.
            if (kpiprofile::ProfileNameTaken(name)) {
                CString unique;
                CAddNewProfileConflict conflict(&unique, m_pDb, this);
                if (conflict.DoModal() != IDOK)
                    return FALSE;
                if (entry != CB_ERR)
                    m_profileBox.DeleteString(entry);
                // The replacement entry also starts with id 0 and is selected at once, so the
                // selector, m_strCurrentProfile and the name about to be inserted agree. If the
                // insert then fails, the next try still treats the profile as new.
                entry = m_profileBox.AddString(unique);
                m_profileBox.SetItemData(entry, 0);
                m_profileBox.SetCurSel(entry);
                m_strCurrentProfile = unique;
                name = unique;
            }
            m_pDb->BeginTrans();
            inTransaction = TRUE;
            kpiprofile::Execute("insert into tsydata.KPI_profile (KPI_profile_name, KPI_profile_desc, KPI_space_type,"
                                " cons_min_wide, cons_min_high, cons_min_deep, cons_max_wide, cons_max_high, cons_max_deep)"
                                " values (?, ?, 0, " +
                                    switches[0] + ", " + switches[1] + ", " + switches[2] + ", " + switches[3] + ", " +
                                    switches[4] + ", " + switches[5] + ")",
                                {name, m_strDescription});
            // The insert supplies no id, so the one the row received is looked up by its name.
            kpiprofile::ForEachRow("select KPI_profile_id from tsydata.KPI_profile where kpi_profile_name = ?", {name}, 1,
                                   [&](const CStringArray& row) { savedId = std::atol(row[0]); });
        }
        const std::vector<CMapField*> candidates = kpiprofile::KpiCandidates();
        CSchemaMapping* pMap = m_pSharedDb ? m_pSharedDb->GetMap() : m_pDb->GetMap();
        for (ROWCOL row = 1; m_pGrid && row <= m_pGrid->GetRowCount(); ++row) {
            const CString kpiName = m_pGrid->GetValueRowCol(row, 1);
            for (const CMapField* pField : candidates) {
                if (pField->GetName() != kpiName)
                    continue;
                CString tableName;
                // The table name stays empty when there is no map or the map does not know the
                // field's table; the item is written all the same.
                CMapTable* pTable = nullptr;
                if (pMap && pMap->GetTable(pField->GetTable(), pTable) && pTable)
                    tableName = pTable->GetStoredName();
                // The weight goes back to a fraction, so 35 in the grid is stored as 0.35, the
                // reverse of LoadProfile. Dividing by 100.0 rather than 100 matters, as integer
                // division would make every weight below 100 zero.
                kpiprofile::Execute("insert into tsydata.KPI_profile_item (KPI_profile_id, Profile_item_pct, maximize,"
                                    " mapfile_field_id, table_name, field_name) values (" +
                                        CSqlLiteral::Number(savedId) + ", " + CSqlLiteral::Number(RowWeight(row) / 100.0) +
                                        ", 1, " + CSqlLiteral::Number(static_cast<double>(pField->GetId())) + ", ?, ?)",
                                    {tableName, pField->GetField()});
                break;
            }
        }
        m_pDb->CommitTrans();
    } catch (CDBException* e) {
        if (inTransaction)
            m_pDb->Rollback();
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    // Only a committed row gives the entry its id: a rolled-back insert leaves it new.
    const int saved = FindProfileEntry(name);
    if (saved != CB_ERR)
        m_profileBox.SetItemData(saved, static_cast<DWORD_PTR>(savedId));
    return TRUE;
}

// Commands

void CKpiProfileManager::ResetToNoSelection()
{
    // Only the members are reset here; the controls follow with an UpdateData(FALSE) by the
    // caller.
    SetSwitches(1);
    m_strDescription.Empty();
    m_profileBox.SetCurSel(0);
    for (UINT id : {kMapId, kProfileApplyId, kDeleteId, kAddRemoveId})
        EnableControl(id, FALSE);
    EnableSwitches(TRUE);
    ClearGridRows();
    m_bModified = FALSE;
    // No profile is current any more: choosing the last one again must load it.
    m_strCurrentProfile.Empty();
}

void CKpiProfileManager::OnNewProfile()
{
    if (IsProfileSelected() && m_bModified) {
        if (ReportZeroWeight() || !SavePrompt())
            return;
        // The prompt was left without saving, so the entry of the earlier new profile has no row
        // behind it and is dropped before another is added.
        if (IsProfileSelected() && SelectedProfileId() == 0) {
            m_profileBox.DeleteString(m_profileBox.GetCurSel());
            ResetToNoSelection();
        }
    }
    CString name;
    CAddNewProfile dlg(&name, m_pDb, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_bEditable = TRUE;
    m_strCurrentProfile = name;
    // Nothing of the previously shown profile may remain: the KPI records, the description and the
    // grid rows are all cleared before UpdateData shows the new state.
    kpiprofile::FreeKpis(m_Kpis);
    EnableSwitches(TRUE);
    EnableControl(kDescriptionId, TRUE);
    // Set at once, although nothing has been typed yet, so that moving on to another profile asks
    // first and an unsaved entry is cleared away afterwards.
    m_bModified = TRUE;
    const int index = m_profileBox.AddString(name);
    m_profileBox.SetItemData(index, 0);
    SetSwitches(1);
    m_strDescription.Empty();
    ClearGridRows();
    EnableControl(kProfileApplyId, FALSE);
    EnableControl(kAddRemoveId, TRUE);
    EnableControl(kDeleteId, TRUE);
    EnableControl(kMapId, FALSE);
    m_profileBox.SetCurSel(index);
    UpdateData(FALSE);
}

void CKpiProfileManager::OnAddRemoveKpi()
{
    if (!m_pGrid)
        return;
    // The list is rebuilt from the grid so that weights typed since loading reach the dialog. The
    // old records are freed first, and the new ones start in the state "kept".
    kpiprofile::FreeKpis(m_Kpis);
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        auto* pKpi = new _Kpi;
        pKpi->name = m_pGrid->GetValueRowCol(row, 1);
        pKpi->impact = m_pGrid->GetValueRowCol(row, 2);
        m_Kpis.AddTail(pKpi);
    }
    CAddRemoveKpi dlg(SelectorText(), &m_Kpis, this);
    if (dlg.DoModal() != IDOK)
        return;
    ClearGridRows();
    for (POSITION pos = m_Kpis.GetHeadPosition(); pos;) {
        const _Kpi* pKpi = m_Kpis.GetNext(pos);
        // Records marked removed stay in the list and are merely not shown; the next call frees
        // them. A KPI just added arrives with weight "0", so ReportZeroWeight blocks saving until
        // the user gives it a share.
        if (pKpi->state != _Kpi::removed)
            AppendKpiRow(pKpi->name, pKpi->impact);
    }
    if (m_pGrid->GetRowCount() == 0) {
        EnableControl(kProfileApplyId, FALSE);
        return;
    }
    SetColumnReadOnly(1, TRUE);
    SetColumnReadOnly(2, FALSE);
    SetColumnReadOnly(3, TRUE);
    EnableControl(kProfileApplyId, TRUE);
    m_bModified = TRUE;
}

void CKpiProfileManager::OnApply()
{
    if (ReportZeroWeight())
        return;
    // An empty grid totals 0 and is refused here too, so a profile without KPIs cannot be applied.
    if (TotalWeight() != kFullWeight) {
        Ask(Formatted(kTotalMessage, "%", m_strCurrentProfile), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // SaveProfile may replace the selected entry after a name conflict. Asking the selector for
    // the name each time makes a later Apply work on the replacement.
    if (!SaveProfile(SelectorText()))
        return;
    EnableControl(kMapId, m_bPOGAutomation);
    m_bModified = FALSE;
    EnableControl(kProfileApplyId, FALSE);
    m_bEditable = TRUE;
}

void CKpiProfileManager::OnOK()
{
    // With no profile chosen there is nothing to check or save, so OK simply closes.
    if (!IsProfileSelected()) {
        EndDialog(IDOK);
        return;
    }
    if (ReportZeroWeight())
        return;
    if (!m_pGrid || m_pGrid->GetRowCount() == 0) {
        Ask(Formatted(kNoKpiMessage, m_strCurrentProfile), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (TotalWeight() != kFullWeight) {
        Ask(Formatted(kTotalMessage, "%", m_strCurrentProfile), MB_OK);
        return;
    }
    // The dialog closes only after a successful save; otherwise it stays open with the user's
    // entries intact.
    if (SaveProfile(SelectorText()))
        EndDialog(IDOK);
}

void CKpiProfileManager::OnDeleteProfile()
{
    if (!IsProfileSelected())
        return;
    const long id = SelectedProfileId();
    const int entry = m_profileBox.GetCurSel();
    // The entry's position was taken before any message box or statement ran, and is used once,
    // after the deletion has gone through.
    auto removeEntry = [&] {
        m_profileBox.DeleteString(entry);
        ResetToNoSelection();
        UpdateData(FALSE);
    };
    // A profile that was never saved has no rows, so dropping its entry is the whole deletion.
    if (id == 0) {
        removeEntry();
        return;
    }
    const CString key = CSqlLiteral::Number(id);
    BOOL inTransaction = FALSE;
    try {
        const BOOL mapped = IsMapped(id);
        const BOOL used = IsUsed(id);
        if (!mapped && !used) {
            kpiprofile::Execute("delete from tsydata.KPI_profile_item where KPI_profile_id = " + key);
            kpiprofile::Execute("delete from tsydata.KPI_profile where KPI_profile_id = " + key);
            removeEntry();
            return;
        }
        // The same rule as in CheckEditable, asked afresh from the database so that a mapping or
        // result added since loading is taken into account.
        if (!(mapped && (!used || (IsFinished(id) && IsCycleInitialised())))) {
            Ask(ResourceText(kRequiredMessage), MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (Ask(ResourceText(kDeleteMappedMessage), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        m_pDb->BeginTrans();
        inTransaction = TRUE;
        // References go first and the profile row last: results are detached rather than deleted,
        // then the mappings and items go. In one transaction, a failure at any step leaves the
        // profile whole, and its entry stays in the list because the handler returns before
        // removeEntry.
        kpiprofile::Execute("update tsydata.auto_results set KPI_profile_id = NULL where KPI_profile_id = " + key);
        kpiprofile::Execute("delete from tsydata.map_KPI_profile where KPI_profile_id = " + key);
        kpiprofile::Execute("delete from tsydata.KPI_profile_item where KPI_profile_id = " + key);
        kpiprofile::Execute("delete from tsydata.KPI_profile where KPI_profile_id = " + key);
        m_pDb->CommitTrans();
    } catch (CDBException* e) {
        if (inTransaction)
            m_pDb->Rollback();
        e->ReportError();
        e->Delete();
        return;
    }
    removeEntry();
}

void CKpiProfileManager::OnMapProfile()
{
    CMapKpiProfile dlg(SelectorText(), m_bEditable, this);
    dlg.DoModal();
}

// Marking the profile modified

void CKpiProfileManager::MarkModified()
{
    m_bModified = TRUE;
    EnableControl(kProfileApplyId, TRUE);
}

void CKpiProfileManager::OnSwitchClicked()
{
    // The description's change handler relies on this test too: typing with only the placeholder
    // selected marks nothing, as there would be no profile to save.
    if (IsProfileSelected() && m_pGrid && m_pGrid->GetCount() != 0)
        MarkModified();
}

void CKpiProfileManager::OnDescriptionChange() { OnSwitchClicked(); }

BOOL CKpiProfileManager::PreTranslateMessage(MSG* pMsg)
{
    // Digits are what the weight mask accepts, so a digit key sent to the grid counts as an edit.
    // The message is only observed and still goes on to the base class, so the grid receives the
    // key.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam >= '0' && pMsg->wParam <= '9' && m_pGrid &&
        pMsg->hwnd == m_pGrid->m_hWnd && m_bEditable)
        MarkModified();
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CKpiProfileManager::OnGridSelStart(WPARAM wParam, LPARAM lParam)
{
    if (!m_pGrid)
        return 0;
    // The message carries the row in wParam and the column in lParam. Column 0 is the row header,
    // where a click just clears the selection.
    const ROWCOL row = static_cast<ROWCOL>(wParam);
    if (lParam == 0) {
        m_pGrid->SetSelection(nullptr);
        return 0;
    }
    if (lParam == 2 && row != 0) {
        m_pGrid->SetSelection(nullptr);
        // A click in the weight column makes that cell current instead of selecting it. If the
        // profile may be edited, it counts as modified from this click on, before any digit is
        // typed.
        m_pGrid->SetCurrentCell(row, 2);
        if (CheckEditable())
            MarkModified();
    }
    return 0;
}
