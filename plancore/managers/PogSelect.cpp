/*
 * Lets the user find planograms by group, id pattern and state and pick one or several from a
 * grid. CPogRetriever builds the query from the dialog's controls and fills the grid; each filled
 * row owns a heap record with the values needed on selection. CPogSelect copies the chosen record
 * into its own members as the selection changes, so the result survives when the rows are freed.
 * Rows must be freed before the grid is refilled and before the dialog ends, since the grid holds
 * bare pointers.
 */
#include "managers/PogSelect.h"

#include "lifecycle/PogMaster.h"
#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "TessGridWnd.h"

#include "CellCursor.h"

#include "DataDef.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Hierarchy.h"

#include "Preference.h"

#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "afxdb.h"

#include <memory>

namespace {

const HL_TYPE kGroupLevel = static_cast<HL_TYPE>(22);
const DWORD kGroupEntity = 0x2000;
const char* const kRetrieving = "Retrieving records :";

enum : UINT {
    kInactive = 420,
    kIdEdit = 484,
    kActive = 485,
    kGroups = 486,
    kInProgress = 488,
    kIdLabel = 496,
    kOk = 511,
    kRetrieve = 517,
    kGrid = 528,
};

WORD PickerSectionField(int appField) { return CFieldIdConv::AppField2MapField(appField, HL_SECTION, ENTITY_LOCATION); }
WORD PickerGroupField(int appField) { return CFieldIdConv::AppField2MapField(appField, kGroupLevel, kGroupEntity); }

// A field the cursor has no value for gives an empty string here, and 0 in NumberOf below.
CString TextOf(const CCellCursor& cursor, WORD field)
{
    const CDV* pValue = cursor.GetValue(field);
    return pValue ? pValue->GetString() : CString();
}

long NumberOf(const CCellCursor& cursor, WORD field)
{
    long number = 0;
    if (const CDV* pValue = cursor.GetValue(field))
        pValue->GetNum(&number);
    return number;
}

// A state code as the list shows it.
CString StateText(const CString& code)
{
    if (code == "A")
        return "Active";
    if (code == "I")
        return "Inactive";
    if (code == "P")
        return "In Progress";
    // Any other code is shown as it is stored.
    return code;
}

// Takes over the caught exception and deletes it, so the caller must not touch it afterwards; the
// message is read before that. The statement is passed to SaveSQL on failure too, and the cursor
// is closed, so the caller only has to return.
void ReportCursorError(CCellCursor& cursor, CDBException* e, CWnd* pOwner)
{
    if (pOwner && ::IsWindow(pOwner->m_hWnd))
        pOwner->SetActiveWindow();
    AfxMessageBox(e->m_strError, MB_OK);
    cursor.SaveSQL();
    e->Delete();
    cursor.Close();
}

}  // namespace

// Keeps the pointers without owning them, so the controls must outlive the retriever. The group,
// id and version controls may be null, and their filter is then left out. Mode 0 is the
// five-column picker; mode 1 fills three columns and limits the number of rows.
void CPogRetriever::Init(CWnd* pOwner, CTessGridWnd* pGrid, CComboBox* pGroups, CWnd* pIdEdit, CWnd* pVersionEdit,
                         int mode, BOOL active, BOOL inactive, BOOL inProgress)
{
    m_pOwner = pOwner;
    m_pGrid = pGrid;
    m_pGroups = pGroups;
    m_pIdEdit = pIdEdit;
    m_pVersionEdit = pVersionEdit;
    m_nMode = mode;
    m_bActive = active;
    m_bInactive = inactive;
    m_bInProgress = inProgress;
}

CLorvantiDb* CPogRetriever::Db() const
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

// Fills the combo with the groups and keeps each group's id as item data. Without a database the
// combo is left empty, and the retrieval then runs without a group filter.
void CPogRetriever::FillLookupCombo()
{
    if (!m_pGroups)
        return;
    m_pGroups->ResetContent();
    CLorvantiDb* pDb = Db();
    if (!pDb)
        return;
    CDataDef def(nullptr, kGroupLevel, kGroupEntity);
    def.SetDb(pDb);
    def.AddField(PickerGroupField(920));
    def.AddField(PickerGroupField(921));
    CCellCursor cursor(pDb, kGroupLevel, 0);
    cursor.SetSQLFields(&def, 0, 0, 0);
    try {
        cursor.Open(CLorvantiDb::m_CursorType);
    } catch (CDBException* e) {
        ReportCursorError(cursor, e, nullptr);
        return;
    }
    cursor.SaveSQL();
    // The blank entry carries -1, which RetrievePlanograms reads as "no group chosen". The item
    // data is set at the index AddString returns, so it stays with its text even if the combo
    // sorts its entries.
    m_pGroups->SetItemData(m_pGroups->AddString(" "), static_cast<DWORD_PTR>(-1));
    for (; !cursor.IsEOF(); cursor.MoveNext())
        m_pGroups->SetItemData(m_pGroups->AddString(TextOf(cursor, PickerGroupField(921))),
                               static_cast<DWORD_PTR>(NumberOf(cursor, PickerGroupField(920))));
    cursor.Close();
}

// Adds one condition for each filter that is filled in, opens the cursor, and writes a grid row
// with its record for each planogram. It ends at the last record, at the row limit in mode 1, or
// when the progress window is stopped or closed. Rows written up to then stay in the grid.
void CPogRetriever::RetrievePlanograms()
{
    CLorvantiDb* pDb = Db();
    if (!pDb || !m_pGrid)
        return;
    auto progress = std::make_unique<CUpdateDialog>(kRetrieving, m_pOwner);
    CWaitCursor wait;
    CDataDef def(nullptr, HL_SECTION, ENTITY_MASTER | ENTITY_LOCATION);
    def.SetDb(pDb);
    // Fields read from the cursor in the loop below have to be in this list.
    for (int appField : {1, 2, 67, 73, 897, 903, 906})
        def.AddField(PickerSectionField(appField));
    CCellCursor cursor(pDb, HL_SECTION, 1);
    cursor.SetSQLFields(&def, 0, 0, 0);

    // Type "M" is what OnAddNewPog gives an ordinary planogram, so fixture types created with "F"
    // do not appear here.
    CDV model(DV_TEXT);
    model.SetString("M");
    cursor.AddWhere(PickerSectionField(903), &model, 1, 0, 0, 0);
    const int group = m_pGroups ? m_pGroups->GetCurSel() : CB_ERR;
    // An empty combo or no selection gives a negative index, which ends as -1 just like the blank
    // entry.
    const long groupId = group >= 0 ? static_cast<long>(m_pGroups->GetItemData(group)) : -1;
    CDV groupValue(DV_LONG);
    if (groupId >= 0) {
        groupValue.SetNum(groupId);
        cursor.AddWhere(PickerSectionField(893), &groupValue, 1, 0, 0, 0);
    }
    cursor.SetSort(PickerSectionField(67), TRUE);
    CString idText;
    if (m_pIdEdit)
        m_pIdEdit->GetWindowText(idText);
    idText.Trim();
    // The values are declared outside the conditions that fill them, so the pointers given to
    // AddWhere are still valid when the cursor is opened.
    CDV pattern(DV_TEXT);
    if (!idText.IsEmpty()) {
        // Plain text is searched anywhere in the id: "A10" becomes "%A10%". If the user typed a %
        // at either end the pattern is used as it stands, so "A10%" finds ids that begin with A10.
        if (idText.Left(1) != "%" && idText.Right(1) != "%")
            idText = "%" + idText + "%";
        pattern.SetString(idText);
        cursor.AddWhere(PickerSectionField(67), &pattern, 1, 0, 0, 0, "LIKE");
    }
    cursor.SetSort(PickerSectionField(2), TRUE);
    CString versionText;
    if (m_nMode == 1 && m_pVersionEdit)
        m_pVersionEdit->GetWindowText(versionText);
    versionText.Trim();
    CDV version(DV_LONG);
    // Text that cannot be converted to a number adds no condition, so the list is then not limited
    // by version.
    if (!versionText.IsEmpty() && version.SetString(versionText))
        cursor.AddWhere(PickerSectionField(2), &version, 1, 0, 0, 0);
    CDV state(DV_TEXT);
    // Only one state can be asked for; if several flags were set, active would win over inactive,
    // and inactive over in progress. With none set, planograms of every state are listed.
    if (m_bActive || m_bInactive || m_bInProgress) {
        state.SetString(m_bActive ? "A" : m_bInactive ? "I" : "P");
        cursor.AddWhere(PickerSectionField(906), &state, 1, 0, 0, 0);
    }
    try {
        cursor.Open(CLorvantiDb::m_CursorType);
    } catch (CDBException* e) {
        ReportCursorError(cursor, e, m_pOwner);
        return;
    }
    cursor.SaveSQL();
    const int limit = CPreference::GetSetting("OPTIONS_MAXROWS", 5000);
    CPogMaster master;
    ROWCOL row = 0;
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        // Keeps the windows responding during a long retrieval, so that the progress window can
        // receive the user's stop.
        DispatchPendingMessages();
        ++row;
        if (m_nMode == 1) {
            // The row was counted before this test: with a limit of 5000, record 5001 raises the
            // message and is not added, and the grid keeps 5000 rows.
            if (static_cast<int>(row) > limit) {
                if (m_pOwner)
                    m_pOwner->SetActiveWindow();
                CString format;
                format.LoadString(52079);
                CString text;
                text.Format(format, limit, limit);
                AfxMessageBox(text, MB_OK);
                break;
            }
            m_pGrid->SetRowCount(row);
        } else if (row > m_pGrid->GetRowCount()) {
            m_pGrid->SetRowCount(row);  // the picker shows every row retrieved
        }
        // The record belongs to the grid row from SetItemDataPtr on, and the grid's owner has to
        // delete it.
        auto* pRecord = new CPogListRecord;
        pRecord->lPogId = NumberOf(cursor, PickerSectionField(1));
        pRecord->strPogId = TextOf(cursor, PickerSectionField(67));
        pRecord->nVersion = static_cast<int>(NumberOf(cursor, PickerSectionField(2)));
        pRecord->strName = TextOf(cursor, PickerSectionField(73));
        m_pGrid->SetValueRange(CGXRange(row, 1), pRecord->strPogId);
        m_pGrid->SetValueRange(CGXRange(row, 2), static_cast<long>(pRecord->nVersion));
        m_pGrid->SetValueRange(CGXRange(row, 3), pRecord->strName);
        if (m_nMode == 0) {
            m_pGrid->SetValueRange(CGXRange(row, 4), TextOf(cursor, PickerSectionField(897)));
            m_pGrid->SetValueRange(CGXRange(row, 5), StateText(TextOf(cursor, PickerSectionField(906))));
        }
        // These three questions are put to the master for every row, so that a later selection can
        // be answered from the record alone.
        pRecord->bNotReadOnly = !master.IsReadOnly(pRecord->lPogId);
        pRecord->bAssigned = master.IsAssigned(pRecord->lPogId);
        pRecord->bApproved = master.IsApproved(pRecord->lPogId);
        m_pGrid->SetItemDataPtr(row, pRecord);
        // Tested after the record was attached, so a stop leaves the current row complete and its
        // record reachable for FreeRows.
        if (!::IsWindow(progress->m_hWnd) || progress->m_bStop)
            break;
        CString shown;
        shown.Format("%s%lu", kRetrieving, static_cast<unsigned long>(row));
        progress->SetDlgItemText(1001, shown);
    }
    cursor.Close();
}

BEGIN_MESSAGE_MAP(CPogSelect, CDialog)
    ON_BN_CLICKED(kInProgress, OnInProgress)
    ON_BN_CLICKED(kInactive, OnInactive)
    ON_BN_CLICKED(kActive, OnActive)
    ON_BN_CLICKED(kRetrieve, OnRetrieve)
    ON_BN_CLICKED(kOk, OnOK)
    ON_MESSAGE(WM_DLGGRID_SELSTART, OnGridSelect)
    ON_MESSAGE(WM_DLGGRID_SELCHANGE, OnGridSelect)
    ON_MESSAGE(WM_DLGGRID_DBLCLK, OnGridDblClk)
    ON_MESSAGE(WM_DLGGRID_DELETEKEY, OnGridDelKey)
    ON_MESSAGE(WM_DLGGRID_TABKEY, OnGridTabKey)
END_MESSAGE_MAP()

CPogSelect::CPogSelect(CWnd* pParent) : CDialog(IDD, pParent) {}

// The database argument is not used; the retriever takes the database from the application.
CPogSelect::CPogSelect(CLorvantiDb*, CWnd* pParent) : CDialog(IDD, pParent) {}

CPogSelect::~CPogSelect() = default;

BOOL CPogSelect::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // OK stays disabled until OnGridSelect finds a single row with a record.
    GetDlgItem(kOk)->EnableWindow(FALSE);
    m_ctlGroups.SubclassDlgItem(kGroups, this);
    CWnd* pGridWnd = GetDlgItem(kGrid);
    // FromHandlePermanent finds a window only if a C++ object is already attached to it.
    // Otherwise, or if that object is of another class, m_pGrid is null, which is why the other
    // methods test it.
    m_pGrid = pGridWnd ? dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(pGridWnd->m_hWnd)) : nullptr;
    if (m_pGrid) {
        m_pGrid->SetColCount(5);
        const CGXStyle left = CGXStyle().SetControl(GX_IDS_CTRL_STATIC);
        const CGXStyle centred = CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetHorizontalAlignment(DT_CENTER);
        m_pGrid->SetStyleRange(CGXRange().SetCols(1), left);
        m_pGrid->SetStyleRange(CGXRange().SetCols(3), left);
        for (ROWCOL col : {2u, 4u, 5u})
            m_pGrid->SetStyleRange(CGXRange().SetCols(col), centred);
        m_pGrid->SetRowHeight(0, 0, 40);
        // One width for each column from 0 to 5; the array and the loop bound have to be changed
        // together.
        const int widths[] = {25, 80, 60, 270, 80, 80};
        for (ROWCOL col = 0; col <= 5; ++col)
            m_pGrid->SetColWidth(col, col, widths[col]);
    }
    CString name;
    CString plural;
    // The word for a planogram comes from the location hierarchy, so captions and buttons follow
    // the name configured for that level.
    CLocationHierarchy hierarchy;
    hierarchy.GetName(HL_SECTION, name);
    hierarchy.GetPluralName(HL_SECTION, plural);
    if (m_pGrid) {
        CStringArray captions;
        for (const CString& caption :
             {name + " Id ", CString("Version Number"), name + " Name ", CString("Planned Set Date"), CString("Status")})
            captions.Add(caption);
        m_pGrid->SetColCaption(captions);
    }
    SetDlgItemText(kIdLabel, name + " ID:");
    SetDlgItemText(kInProgress, "In Progress " + plural);
    SetDlgItemText(kRetrieve, "Retrieve " + plural);

    CPogRetriever retriever;
    // Used only to fill the group combo, so the state flags do not matter here. The combo must
    // have been subclassed before this.
    retriever.Init(this, m_pGrid, &m_ctlGroups, GetDlgItem(kIdEdit), nullptr, 0, FALSE, FALSE, FALSE);
    retriever.FillLookupCombo();
    SetDlgItemText(kOk, "OK");
    m_selectedIds.RemoveAll();
    if (m_pGrid && m_pGrid->GetParam())
        m_pGrid->GetParam()->SetSpecialMode(2);
    return TRUE;
}

BOOL CPogSelect::IsChecked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

// Makes the three check boxes exclude each other, while still letting the user clear the last one.
// Clicking a checked box clears it and returns at once; with all three clear, OnRetrieve asks for
// every state.
void CPogSelect::CheckOnly(int id)
{
    if (!IsChecked(id))
        return;
    for (int box : {kActive, kInactive, kInProgress})
        if (box != id)
            CheckDlgButton(box, BST_UNCHECKED);
}

void CPogSelect::OnActive() { CheckOnly(kActive); }

void CPogSelect::OnInactive() { CheckOnly(kInactive); }

void CPogSelect::OnInProgress() { CheckOnly(kInProgress); }

// Clears each pointer after deleting its record, so a second call finds null and deletes nothing
// twice.
void CPogSelect::FreeRows()
{
    if (!m_pGrid)
        return;
    for (ROWCOL row = 1; row <= m_pGrid->GetCount(); ++row) {
        delete static_cast<CPogListRecord*>(m_pGrid->GetItemDataPtr(row));
        m_pGrid->SetItemDataPtr(row, nullptr);
    }
}

void CPogSelect::OnRetrieve()
{
    if (!m_pGrid)
        return;
    // The records are freed first, because the pointers to them are lost when the rows are
    // removed. The grid then goes back to 256 blank rows.
    if (m_pGrid->GetCount() > 0) {
        FreeRows();
        m_pGrid->RemoveRows(1, m_pGrid->GetRowCount());
        m_pGrid->SetRowCount(256);
    }
    GetDlgItem(kOk)->EnableWindow(FALSE);
    // Messages are dispatched during the retrieval, so an enabled button could start a second one
    // into the same grid.
    GetDlgItem(kRetrieve)->EnableWindow(FALSE);
    CPogRetriever retriever;
    retriever.Init(this, m_pGrid, &m_ctlGroups, GetDlgItem(kIdEdit), nullptr, 0, IsChecked(kActive),
                   IsChecked(kInactive), IsChecked(kInProgress));
    retriever.RetrievePlanograms();
    GetDlgItem(kRetrieve)->EnableWindow(TRUE);
}

// wParam is the row the event is about. With at most one row selected, its record is copied into
// the result members and OK is enabled; with several, only the ids are collected. Returns 0 when
// there is no record behind the row, which OnGridDblClk relies on.
LRESULT CPogSelect::OnGridSelect(WPARAM wParam, LPARAM)
{
    if (!m_pGrid)
        return 0;
    CRowColArray rows;
    m_pGrid->GetSelectedRows(rows, TRUE, FALSE);
    const ROWCOL filled = m_pGrid->GetCount();
    const auto row = static_cast<ROWCOL>(wParam);
    if (rows.GetSize() <= 1) {
        m_selectedIds.RemoveAll();
        // The selected row is preferred for the id list; the row of the event is used when the
        // grid reports no selection.
        const ROWCOL chosen = rows.GetSize() == 1 ? rows[0] : row;
        if (chosen != 0 && chosen <= filled)
            if (auto* pRecord = static_cast<CPogListRecord*>(m_pGrid->GetItemDataPtr(chosen)))
                m_selectedIds.Add(static_cast<DWORD>(pRecord->lPogId));
        if (row == 0)
            return 0;
        auto* pRecord = row <= filled ? static_cast<CPogListRecord*>(m_pGrid->GetItemDataPtr(row)) : nullptr;
        if (!pRecord)
            return 0;
        m_lPogId = pRecord->lPogId;
        m_strPogId = pRecord->strPogId;
        m_strPogName = pRecord->strName;
        m_bAssigned = pRecord->bAssigned;
        m_bApproved = pRecord->bApproved;
        m_nVersion = pRecord->nVersion;
        // The record holds the opposite sense, so the value is turned round here.
        m_bReadOnly = !pRecord->bNotReadOnly;
        m_bSeveral = FALSE;
        GetDlgItem(kOk)->EnableWindow(TRUE);
        return 1;
    }
    m_selectedIds.RemoveAll();
    // Stops at the first row beyond the filled ones, as the blank spare rows carry no record.
    for (INT_PTR i = 0; i < rows.GetSize() && rows[i] <= filled; ++i)
        if (auto* pRecord = static_cast<CPogListRecord*>(m_pGrid->GetItemDataPtr(rows[i])))
            m_selectedIds.Add(static_cast<DWORD>(pRecord->lPogId));
    m_bSeveral = TRUE;
    // Several rows cannot be confirmed with OK. Their ids are still kept for GetSelectedPogIds.
    GetDlgItem(kOk)->EnableWindow(FALSE);
    return 1;
}

// Selects the row before closing, so the result members hold the double-clicked planogram.
// Headings and blank rows do not close the dialog.
LRESULT CPogSelect::OnGridDblClk(WPARAM wParam, LPARAM lParam)
{
    const auto row = static_cast<ROWCOL>(wParam);
    if (m_pGrid && row != 0 && row <= m_pGrid->GetCount() && OnGridSelect(wParam, lParam))
        OnOK();
    return 0;
}

LRESULT CPogSelect::OnGridDelKey(WPARAM, LPARAM) { return 1; }

// A nonzero wParam moves the focus to the previous control, 0 to the next one.
LRESULT CPogSelect::OnGridTabKey(WPARAM wParam, LPARAM)
{
    if (m_pGrid)
        if (CWnd* pNext = GetNextDlgTabItem(m_pGrid, wParam != 0))
            pNext->SetFocus();
    return 0;
}

// The records can go now, because the result was copied into members when the row was selected.
// The button has its own id, so the message map has to route it here.
void CPogSelect::OnOK()
{
    FreeRows();
    EndDialog(IDOK);
}

// Ends with 0 and not IDCANCEL, so callers should test for IDOK.
void CPogSelect::OnCancel()
{
    FreeRows();
    EndDialog(0);
}

// Replaces whatever the caller's array held. It can be called after the dialog has closed, as the
// ids are kept apart from the grid.
void CPogSelect::GetSelectedPogIds(CDWordArray& ids, int& count) const
{
    ids.RemoveAll();
    ids.Append(m_selectedIds);
    count = static_cast<int>(m_selectedIds.GetSize());
}
