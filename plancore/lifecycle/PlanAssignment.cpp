// The Assign Planogram dialog: its pages, grids and row items, the copy page, moving and
// removing rows, the planned set date, and the master rows written by OK.
#include "lifecycle/PlanAssignment.h"
#include "lifecycle/PlanAssignmentFields.h"
#include "lifecycle/PogAssignSelectImp.h"
#include "lifecycle/PogMaster.h"

#include "shell/DbWinApp.h"
#include "shell/RivletApp.h"
#include "shell/RowSaving.h"

#include "PlancoreModule.h"

#include "TessGridWnd.h"

#include "Calendar.h"

#include "Data.h"
#include "DataDef.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "Hierarchy.h"

#include "Preference.h"
#include "TsyIntApi.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXRangeList.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>

namespace pa = planassign;

namespace {

// Each caption array has one entry fewer than its width array, because column 0, the row header,
// has a width but no caption. SetUpGrid reads captions 0 to columns - 1 and widths 0 to columns,
// so a new column needs an entry in both arrays and a higher count in the call.
const UINT kLocationCaptions[] = {52070, 52071, 52072};
const UINT kAssignCaptions[] = {52070, 52071, 52072, 52073};
const UINT kPogListCaptions[] = {52074, 52076, 52075};
const int kLocationWidths[] = {25, 80, 80, 110};
const int kAssignWidths[] = {25, 80, 80, 110, 50};
const int kPogListWidths[] = {25, 110, 50, 110};
constexpr UINT kVersionRefused = 52077;
constexpr UINT kTooManyLocations = 52078;
constexpr UINT kExistingSelected = 52081;
constexpr COLORREF kExistingRowColour = RGB(192, 192, 192);

// The controls of each page; the level 5 and 6 pairs only where the hierarchy has the level.
const int kFilterPage[] = {pa::kClusterSetLabel, pa::kClusterSetList, pa::kClusterLabel, pa::kClusterList, pa::kSectionLabel,
                           pa::kSectionList,     pa::kStoreLabel,     pa::kStoreList,    pa::kRetrieve};
// ShowSelectedTab uses the GetDlgItem result for each of these IDs directly, so each must be a
// control of the dialog template.
const int kCopyPage[] = {pa::kGroupLabel,   pa::kGroupList,   pa::kPogIdLabel,      pa::kPogIdEdit,   pa::kVersionLabel,
                         pa::kVersionEdit, pa::kRetrievePogs, pa::kPogGroupBox, pa::kRetrieveFromPog, pa::kPogListGrid};

CTessGridWnd* GridOf(CWnd* pDialog, int id)
{
    // GetDlgItem may return a temporary CWnd wrapper, on which the cast would fail. The permanent
    // handle map gives the C++ object really attached to the window, and the result is null when
    // that object is no CTessGridWnd.
    CWnd* pWnd = pDialog->GetDlgItem(id);
    return pWnd ? dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(pWnd->m_hWnd)) : nullptr;
}

// A version text of the copy page: empty, or an optional "+" and decimal digits not all "0".
bool IsPositiveVersionText(CString text)
{
    // The text is passed by value, so trimming does not touch what the edit control shows.
    text.Trim();
    if (text.IsEmpty())
        return true;
    // "+12" is read from index 1. A lone "+" gives start 1 and length 1 and is refused by the next
    // test.
    int start = text[0] == '+' ? 1 : 0;
    bool nonZero = false;
    if (start == text.GetLength())
        return false;
    for (int i = start; i < text.GetLength(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        // Leading zeros are accepted: "007" passes through its 7, while "000" never sets the flag
        // and is refused.
        nonZero = nonZero || text[i] != '0';
    }
    return nonZero;
}

// One master row of a planogram as Fill_Grid lists it.
struct AssignedRow {
    CString storeId, sectionId, sectionName;
    CDV planned;
    // storeKey first comes from the master row and is replaced by the store found through the
    // section; it keeps the first value when the section lookup finds nothing.
    long masterId = 0, sectionKey = 0, storeKey = 0;
    CDV closeDate;
};

// The store and section rows of a section key: store ID, close date, section ID and name.
bool ReadSectionOfAssignment(CLorvantiDb* pDb, long sectionKey, AssignedRow& row)
{
    CDataDef def(nullptr, HL_SECTION, ENTITY_LOCATION);
    def.SetDb(pDb);
    for (WORD field : {pa::LocField(1, HL_STORE), pa::LocField(67, HL_STORE), pa::LocField(84, HL_STORE), pa::LocField(1, HL_SECTION),
                       pa::LocField(67, HL_SECTION), pa::LocField(73, HL_SECTION)})
        def.AddField(field);
    CCellCursor cursor(pDb, HL_SECTION, 0);
    cursor.SetSQLFields(&def, 0, 0, 0);
    const CDV key = pa::NumberValue(sectionKey);
    cursor.AddWhere(pa::LocField(1, HL_SECTION), &key, 1, 0, 0, 0);
    if (!pa::OpenCursor(cursor, nullptr))
        return false;
    // False is returned both for a failed query and for a section that no longer exists; in both
    // cases the row's fields stay as the caller set them.
    const bool found = !cursor.IsEOF();
    if (found) {
        row.storeId = pa::TextOf(cursor, pa::LocField(67, HL_STORE));
        row.storeKey = pa::NumberOf(cursor, pa::LocField(1, HL_STORE));
        row.closeDate = pa::ValueOf(cursor, pa::LocField(84, HL_STORE));
        row.sectionId = pa::TextOf(cursor, pa::LocField(67, HL_SECTION));
        row.sectionName = pa::TextOf(cursor, pa::LocField(73, HL_SECTION));
    }
    cursor.Close();
    return found;
}

// The master rows of a planogram with their stores and sections, ordered by store ID,
// section ID, section name and planned start; false after a reported database error.
bool ReadAssignedRows(CLorvantiDb* pDb, long pogId, std::vector<AssignedRow>& rows)
{
    CDataDef def(nullptr, HL_POGMASTER, ENTITY_POGMASTER);
    def.SetDb(pDb);
    for (int appField : {894, 897, 7, 896})
        def.AddField(pa::MasterRowField(appField));
    CCellCursor cursor(pDb, HL_SECTION, 0);
    cursor.SetSQLFields(&def, 0, 0, 0);
    const CDV key = pa::NumberValue(pogId);
    cursor.AddWhere(pa::MasterRowField(895), &key, 1, 0, 0, 0);
    // Reading in key order matters for the later stable sort: rows that agree in store, section,
    // name and date stay in the order of their master keys.
    cursor.SetSort(pa::MasterRowField(894), TRUE);
    if (!pa::OpenCursor(cursor, nullptr))
        return false;
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        AssignedRow row;
        row.masterId = pa::NumberOf(cursor, pa::MasterRowField(894));
        row.planned = pa::ValueOf(cursor, pa::MasterRowField(897));
        row.sectionKey = pa::NumberOf(cursor, pa::MasterRowField(896));
        row.storeKey = pa::NumberOf(cursor, pa::MasterRowField(7));
        rows.push_back(row);
    }
    cursor.Close();
    // The sections are read only after the master cursor is closed, with one query per row. A
    // failed lookup does not drop the row: it stays with blank texts, and its null close date
    // means that no store closure is known.
    for (AssignedRow& row : rows)
        if (!ReadSectionOfAssignment(pDb, row.sectionKey, row))
            row.closeDate.SetNull();
    std::stable_sort(rows.begin(), rows.end(), [](const AssignedRow& a, const AssignedRow& b) {
        // Both dates start at zero, so a row whose planned date yields no time still has a defined
        // place in the order. The texts compare by character, so store "10" comes before store
        // "9".
        const CTime zero(0);
        CTime da = zero, db = zero;
        a.planned.GetDate(da);
        b.planned.GetDate(db);
        return std::make_tuple(std::string(a.storeId), std::string(a.sectionId), std::string(a.sectionName), da) <
               std::make_tuple(std::string(b.storeId), std::string(b.sectionId), std::string(b.sectionName), db);
    });
    return true;
}

}  // namespace

// The close date is typed as a date but starts null, which OnMoveRight takes as a store without a
// closing day.
CPlanAssignItem::CPlanAssignItem(int kind, long sectionKey, long storeKey)
    : m_nKind(kind), m_lSectionId(sectionKey), m_lStoreId(storeKey), m_closeDate(DV_DATE)
{
    m_closeDate.SetNull();
}

CPlanAssignItem::~CPlanAssignItem() = default;

// IDCANCEL also arrives for Escape and the close box, so these run through OnCancel just as the
// button does.
BEGIN_MESSAGE_MAP(CPlanAssignment, CDialog)
    ON_BN_CLICKED(pa::kRetrieve, OnRetrieve)
    ON_BN_CLICKED(pa::kMoveSelected, OnMoveRight)
    ON_BN_CLICKED(pa::kMoveAll, OnMoveRightAll)
    ON_BN_CLICKED(pa::kOk, OnOk)
    ON_BN_CLICKED(IDCANCEL, OnCancel)
    ON_BN_CLICKED(pa::kRemove, OnDeleteAssignments)
    ON_BN_CLICKED(pa::kDateButton, OnDatePopUp)
    ON_MESSAGE(WM_SECCAL_DAYPICKED, OnCalDateSelected)
    ON_MESSAGE(WM_SECCAL_OK, OnCalOK)
    ON_MESSAGE(WM_SECCAL_CANCEL, OnCalCancel)
    ON_MESSAGE(WM_DLGGRID_TABKEY, OnTab)
    ON_CBN_SELCHANGE(pa::kClusterSetList, OnSelchangeClusterSet)
    ON_CBN_SELCHANGE(pa::kClusterList, OnSelchangeClusterName)
    ON_CBN_SELCHANGE(pa::kStoreList, OnSelchangeStore)
    ON_CBN_SELCHANGE(pa::kDepartmentList, OnSelchangeDepartment)
    ON_CBN_SELCHANGE(pa::kAreaList, OnSelchangeArea)
    ON_NOTIFY(TCN_SELCHANGE, pa::kTab, OnSelChangeTabAssignMode)
    ON_BN_CLICKED(pa::kRetrievePogs, OnRetrievePlanograms)
    ON_BN_CLICKED(pa::kRetrieveFromPog, OnRetrieveLocationsFromPog)
    ON_BN_CLICKED(pa::kHelp, OnHelp)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPlanAssignment::CPlanAssignment(CLorvantiDb* pDb, long pogId, const CString& pogIdText, const CString& pogName,
                                 int version, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDb(pDb), m_lPogId(pogId), m_strPogId(pogIdText), m_strPogName(pogName),
      m_nVersion(version), m_plannedDate(CTime::GetCurrentTime()), m_savedDate(m_plannedDate)
{
    // A caller may pass no database; the application's own is then used if the application is a
    // CDbWinApp, otherwise the pointer stays null.
    if (!m_pDb)
        if (auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp()))
            m_pDb = pApp->GetLorvantiDb();
}

// OnDestroy has already deleted the calendar and cleared the pointer if the window existed, and
// deleting null does nothing.
CPlanAssignment::~CPlanAssignment() { delete m_pCalendar; }

// The dialog receives WM_DESTROY before its child windows are destroyed, so the grids can still be
// read here. After OnOk or OnCancel the FreeMemory call returns at once through m_bFreed.
void CPlanAssignment::OnDestroy()
{
    // However the dialog ends, its row items go while the grids still hold them.
    FreeMemory();
    delete m_pCalendar;
    m_pCalendar = nullptr;
    CDialog::OnDestroy();
}

// The first run comes from CDialog::OnInitDialog and attaches the control members to their
// windows; none of them can be used before that.
void CPlanAssignment::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, pa::kClusterSetList, m_ctlClusterSet);
    DDX_Control(pDX, pa::kClusterList, m_ctlCluster);
    DDX_Control(pDX, pa::kStoreList, m_ctlStore);
    DDX_Control(pDX, pa::kDepartmentList, m_ctlDepartment);
    DDX_Control(pDX, pa::kAreaList, m_ctlArea);
    DDX_Control(pDX, pa::kSectionList, m_ctlSection);
    DDX_Control(pDX, pa::kGroupList, m_ctlGroup);
    DDX_Control(pDX, pa::kTab, m_ctlTab);
    DDX_Control(pDX, pa::kPogIdEdit, m_ctlPogId);
    DDX_Control(pDX, pa::kVersionEdit, m_ctlVersion);
}

// The text carries the day only, in the user's locale format. It matters beyond display:
// OnMoveRight copies it into the rows and SaveAssignments parses it back with ParseDay, so the
// format here and the parser must agree. A time of zero or less gives an empty text.
CString CPlanAssignment::DateText(const CTime& date)
{
    if (date.GetTime() <= 0)
        return CString();
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0).Format(VAR_DATEVALUEONLY);
}

// The button's caption is what OnMoveRight reads as the planned date, so a change to m_plannedDate
// takes effect for new rows only once it is shown here.
void CPlanAssignment::ShowDate(const CTime& date)
{
    m_strDate = DateText(date);
    SetDlgItemText(pa::kDateButton, m_strDate);
}

BOOL CPlanAssignment::OnInitDialog()
{
    // The base call must come first, since it runs DoDataExchange and so attaches m_ctlTab, which
    // is used next.
    CDialog::OnInitDialog();
    // The tabs are inserted at the positions given by the enum values, which lets GetCurSel be
    // passed straight to ShowSelectedTab as the mode.
    m_ctlTab.InsertItem(TCIF_TEXT | TCIF_IMAGE, locationFilters, ResourceText(52068), 0, 0);
    m_ctlTab.InsertItem(TCIF_TEXT | TCIF_IMAGE, copyAssignments, ResourceText(52069), 1, 0);
    m_ctlTab.SetCurSel(locationFilters);
    ShowSelectedTab(locationFilters);
    CWaitCursor wait;

    // All three pointers must be set before SetUpGrid runs, because it compares its grid with them
    // to choose the styles.
    m_pAssignGrid = GridOf(this, pa::kAssignGrid);
    m_pLocationGrid = GridOf(this, pa::kLocationGrid);
    m_pPogListGrid = GridOf(this, pa::kPogListGrid);
    if (!m_pAssignGrid || !m_pLocationGrid || !m_pPogListGrid)
        return TRUE;
    SetUpGrid(m_pAssignGrid, kAssignCaptions, 4, kAssignWidths);
    SetUpGrid(m_pLocationGrid, kLocationCaptions, 3, kLocationWidths);
    m_pLocationGrid->SetReadOnly(TRUE);
    // The hook is given the grid's present selection handler, so that FreeMemory can put that
    // handler back through Previous().
    m_pLocationHook = new CLocListSelectImp(this, m_pLocationGrid->m_pUserSelectRangeImp);
    ReplaceHooks(m_pLocationGrid, m_pLocationHook);

    GetDefaultStartDate();
    // When the lists cannot be loaded the dialog stays open but the setup ends here. m_pAssignHook
    // and m_pPogListHook are then still null, which FreeMemory allows for.
    if (!LoadFilteringComboBoxes(HL_NONE, pa::kNone, pa::kNone, pa::kNone, pa::kNone))
        return TRUE;
    if (!IsMasterMode()) {
        for (int id : {pa::kDepartmentList, pa::kAreaList, pa::kSectionList, pa::kRetrieve})
            GetDlgItem(id)->EnableWindow(FALSE);
    }
    m_ctlCluster.ResetContent();
    // The blank entry carries kNone as its item data, so choosing it reads as no choice. AddString
    // returns the index that SetItemData needs.
    m_ctlCluster.SetItemData(m_ctlCluster.AddString("   "), static_cast<DWORD_PTR>(pa::kNone));
    m_ctlCluster.SetCurSel(0);
    m_ctlCluster.EnableWindow(FALSE);

    Fill_Grid();
    // The hook goes in after Fill_Grid, so it is not called for anything the filling does to the
    // grid.
    m_pAssignHook = new CAssignListSelectImp(this, m_pAssignGrid->m_pUserSelectRangeImp);
    ReplaceHooks(m_pAssignGrid, m_pAssignHook);

    SetDlgItemText(pa::kPogIdText, m_strPogId);
    SetDlgItemText(pa::kPogNameText, m_strPogName);
    CString version;
    version.Format("%d", m_nVersion);
    SetDlgItemText(pa::kVersionText, version);
    for (int id : {pa::kRetrieveFromPog, pa::kMoveSelected, pa::kMoveAll, pa::kRemove})
        GetDlgItem(id)->EnableWindow(FALSE);
    // This must follow the writing of kPogIdText above, because the copy page takes its first
    // search ID from that control.
    InitializeCopyAssignmentsPage();
    return TRUE;
}

// The column count leaves out the header column 0. The styles depend on which of the three grids
// is passed, so the same code serves all of them.
void CPlanAssignment::SetUpGrid(CTessGridWnd* pGrid, const UINT* captions, int columns, const int* widths)
{
    // A read-only grid refuses changes from code as well as from the user. Each writer therefore
    // lifts the lock, keeps the former state and restores it at the end; an early return in
    // between would leave the grid unlocked.
    const BOOL bLock = pGrid->LockReadOnly(FALSE);
    pGrid->SetColCount(columns);
    CStringArray texts;
    for (int i = 0; i < columns; ++i)
        texts.Add(ResourceText(captions[i]));
    pGrid->SetColCaption(texts);
    pGrid->SetRowHeight(0, 0, 35);
    for (int col = 0; col <= columns; ++col)
        pGrid->SetColWidth(col, col, widths[col]);
    const bool assignGrid = pGrid == m_pAssignGrid;
    const bool pogList = pGrid == m_pPogListGrid;
    const CGXStyle cell = CGXStyle().SetControl(assignGrid ? GX_IDS_CTRL_EDIT : GX_IDS_CTRL_STATIC);
    pGrid->SetStyleRange(CGXRange().SetCols(1, 3), cell);
    if (assignGrid)
        pGrid->SetStyleRange(CGXRange().SetCols(4), CGXStyle().SetVerticalAlignment(DT_VCENTER));
    if (pogList)
        pGrid->SetStyleRange(CGXRange().SetCols(2), CGXStyle().SetHorizontalAlignment(DT_CENTER));
    // The special mode is left off for the planogram list, from which GetSelectedPogID accepts
    // exactly one row.
    if (CGXGridParam* pParam = pGrid->GetParam()) {
        if (!pogList)
            pParam->SetSpecialMode(2);
        pParam->SetSortRowsOnDblClk(TRUE);
    }
    pGrid->ImplementGridSort();
    pGrid->SetParentTabbing(TRUE);
    pGrid->LockReadOnly(bLock);
}

// The replaced handler is not deleted here. The new hook remembers it, and the dialog owns the
// hook until FreeMemory swaps the two back.
void CPlanAssignment::ReplaceHooks(CTessGridWnd* pGrid, CPogAssignSelectImp* pHook)
{
    pGrid->m_pUserSelectRangeImp = pHook;
}

void CPlanAssignment::ShowSelectedTab(int mode)
{
    // Other values are ignored, such as the -1 that GetCurSel returns when no tab is selected.
    if (mode != locationFilters && mode != copyAssignments)
        return;
    CLocationHierarchy locations;
    COtherHierarchy others;
    CString name;
    const auto label = [&](int id, const CHierarchy& hierarchy, int level, const char* suffix) {
        // The buffer is shared by all the calls, so it is emptied first to keep one level's name
        // from showing up in the next label.
        name.Empty();
        hierarchy.GetName(static_cast<HL_TYPE>(level), name);
        SetDlgItemText(id, name + suffix);
    };
    label(pa::kStoreLabel, locations, HL_STORE, ":");
    label(pa::kDepartmentLabel, locations, HL_LOCATION5, ":");
    label(pa::kAreaLabel, locations, HL_LOCATION6, ":");
    label(pa::kClusterLabel, others, pa::kClusterLevel, ":");
    // The same level name serves two labels: a level called "Cluster" gives "Cluster:" and
    // "Cluster set:".
    label(pa::kClusterSetLabel, others, pa::kClusterLevel, " set:");
    const int filterShow = mode == locationFilters ? SW_SHOW : SW_HIDE;
    const int copyShow = mode == copyAssignments ? SW_SHOW : SW_HIDE;
    for (int id : kFilterPage)
        GetDlgItem(id)->ShowWindow(filterShow);
    for (int id : kCopyPage)
        GetDlgItem(id)->ShowWindow(copyShow);
    // These pairs are not in kFilterPage because they depend on two conditions. With level 5 but
    // no level 6 in the hierarchy, the filter page shows the department pair and hides the area
    // pair; the copy page hides both.
    const bool bLevel5 = locations.Contains(HL_LOCATION5);
    const bool bLevel6 = locations.Contains(HL_LOCATION6);
    for (int id : {pa::kDepartmentLabel, pa::kDepartmentList})
        GetDlgItem(id)->ShowWindow(bLevel5 ? filterShow : SW_HIDE);
    for (int id : {pa::kAreaLabel, pa::kAreaList})
        GetDlgItem(id)->ShowWindow(bLevel6 ? filterShow : SW_HIDE);
}

void CPlanAssignment::OnSelChangeTabAssignMode(NMHDR*, LRESULT* pResult)
{
    // TCN_SELCHANGE is sent after the tab has changed, so GetCurSel already gives the new page.
    ShowSelectedTab(m_ctlTab.GetCurSel());
    *pResult = 0;
}

void CPlanAssignment::GetDefaultStartDate()
{
    const int leadDays = CPreference::GetSetting("POG Lead Time - Days", 0);
    // The extra day makes the earliest default tomorrow: a lead time of 0 gives the next day, and
    // 7 gives the day eight days ahead.
    m_plannedDate = CTime::GetCurrentTime() + CTimeSpan(leadDays + 1, 0, 0, 0);
    ShowDate(m_plannedDate);
}

void CPlanAssignment::Fill_Grid()
{
    std::vector<AssignedRow> rows;
    // After a reported error the grid is left untouched.
    if (!ReadAssignedRows(m_pDb, m_lPogId, rows))
        return;
    const BOOL bLock = m_pAssignGrid->LockReadOnly(FALSE);
    ROWCOL row = 0;
    for (const AssignedRow& assigned : rows) {
        ++row;
        // Row 0 is the header, so data starts at row 1. The grid may already have enough rows, and
        // it is only ever enlarged here.
        if (row > m_pAssignGrid->GetRowCount())
            m_pAssignGrid->SetRowCount(row);
        m_pAssignGrid->SetValueRange(CGXRange(row, 1), assigned.storeId);
        m_pAssignGrid->SetValueRange(CGXRange(row, 2), assigned.sectionId);
        m_pAssignGrid->SetValueRange(CGXRange(row, 3), assigned.sectionName);
        m_pAssignGrid->SetValueRange(CGXRange(row, 4), assigned.planned.IsNull() ? CString() : assigned.planned.GetText());
        // Grey, static cells mark rows that are already in the database. OnDeleteAssignments
        // refuses to remove them and SaveAssignments skips them.
        m_pAssignGrid->SetStyleRange(CGXRange(row, 1, row, 4),
                                     CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetInterior(kExistingRowColour));
        auto* pItem = new CPlanAssignItem(CPlanAssignItem::existing, assigned.sectionKey, assigned.storeKey);
        pItem->m_lPogMasterId = assigned.masterId;
        pItem->SetCloseDate(assigned.closeDate);
        // The row now holds the only pointer to the item, and FreeMemory deletes it from there.
        m_pAssignGrid->SetItemDataPtr(row, pItem);
    }
    m_pAssignGrid->RedrawRowCol(CGXRange().SetCols(4));
    m_pAssignGrid->LockReadOnly(bLock);
}

void CPlanAssignment::InitializeCopyAssignmentsPage()
{
    SetUpGrid(m_pPogListGrid, kPogListCaptions, 3, kPogListWidths);
    m_pPogListHook = new CPogListSelectImp(this, m_pPogListGrid->m_pUserSelectRangeImp);
    ReplaceHooks(m_pPogListGrid, m_pPogListHook);
    // The retriever must know its grid and controls before FillLookupCombo is called.
    m_retriever.Init(this, m_pPogListGrid, &m_ctlGroup, &m_ctlPogId, &m_ctlVersion, 1, FALSE, FALSE, FALSE);
    m_retriever.FillLookupCombo();
    CString idText;
    GetDlgItemText(pa::kPogIdText, idText);
    m_ctlPogId.SetWindowText(idText);
}

long CPlanAssignment::GetSelectedPogID()
{
    if (!m_pPogListGrid)
        return 0;
    CRowColArray rows;
    // The count is tested first, since rows[0] exists only if a row was returned. No selection,
    // several rows, the header row or a row past the filled ones all give 0.
    if (m_pPogListGrid->GetSelectedRows(rows, TRUE, FALSE) != 1 || rows[0] == 0 || rows[0] > m_pPogListGrid->GetCount())
        return 0;
    auto* pRecord = static_cast<CPogListRecord*>(m_pPogListGrid->GetItemDataPtr(rows[0]));
    return pRecord ? pRecord->lPogId : 0;
}

// The rows own their records. Each pointer is cleared after the delete, so a later call, such as
// the one in FreeMemory, cannot delete a record twice.
void CPlanAssignment::ClearPlanogramsGridData()
{
    if (!m_pPogListGrid)
        return;
    for (ROWCOL row = 1; row <= m_pPogListGrid->GetCount(); ++row) {
        delete static_cast<CPogListRecord*>(m_pPogListGrid->GetItemDataPtr(row));
        m_pPogListGrid->SetItemDataPtr(row, nullptr);
    }
}

void CPlanAssignment::OnRetrievePlanograms()
{
    CString version;
    m_ctlVersion.GetWindowText(version);
    // The version is checked before anything is cleared, so a refused text leaves the present list
    // as it was.
    if (!IsPositiveVersionText(version)) {
        AfxMessageBox(ResourceText(kVersionRefused), MB_OK);
        return;
    }
    const BOOL bLock = m_pPogListGrid->LockReadOnly(FALSE);
    // The records have to go before RemoveRows, which would take away the only pointers to them.
    ClearPlanogramsGridData();
    if (m_pPogListGrid->GetCount() > 0)
        m_pPogListGrid->RemoveRows(1, m_pPogListGrid->GetCount());
    m_retriever.RetrievePlanograms();
    m_pPogListGrid->LockReadOnly(bLock);
    // The old selection is gone, and without a selected row GetSelectedPogID would return 0.
    GetDlgItem(pa::kRetrieveFromPog)->EnableWindow(FALSE);
    RedrawWindow();
}

void CPlanAssignment::OnRetrieveLocationsFromPog()
{
    const long pogId = GetSelectedPogID();
    if (pogId)
        Fill_Grid_For_Selected_POG(pogId);
}

void CPlanAssignment::Fill_Grid_For_Selected_POG(long pogId)
{
    std::vector<AssignedRow> rows;
    // The rows are read before the left grid is cleared, so a database error keeps the locations
    // already listed.
    if (!ReadAssignedRows(m_pDb, pogId, rows))
        return;
    ClearListBox();
    const int limit = CPreference::GetSetting("OPTIONS_MAXROWS", 5000);
    int count = 0;
    for (const AssignedRow& assigned : rows) {
        // With a limit of 5000 and 5001 rows, the first 5000 stay listed and the message appears
        // at the last one.
        if (++count > limit) {
            CString text;
            text.Format(ResourceText(kTooManyLocations), limit, limit);
            AfxMessageBox(text, MB_OK);
            break;
        }
        // The item starts as retrieved and without a master key, because it is only a candidate
        // here: the other planogram's own master row is never touched.
        auto* pItem = new CPlanAssignItem(CPlanAssignItem::retrieved, assigned.sectionKey, assigned.storeKey);
        pItem->SetCloseDate(assigned.closeDate);
        AppendLocation(assigned.storeId, assigned.sectionId, assigned.sectionName, pItem);
    }
    AfterLocationQuery();
}

void CPlanAssignment::AppendLocation(const CString& storeId, const CString& sectionId, const CString& sectionName,
                                     CPlanAssignItem* pItem)
{
    const BOOL bLock = m_pLocationGrid->LockReadOnly(FALSE);
    // GetCount is taken as the last filled row, so the next free row follows it; the grid grows
    // only if that row does not exist yet.
    const ROWCOL row = m_pLocationGrid->GetCount() + 1;
    if (row > m_pLocationGrid->GetRowCount())
        m_pLocationGrid->SetRowCount(row);
    m_pLocationGrid->SetValueRange(CGXRange(row, 1), storeId);
    m_pLocationGrid->SetValueRange(CGXRange(row, 2), sectionId);
    m_pLocationGrid->SetValueRange(CGXRange(row, 3), sectionName);
    m_pLocationGrid->SetItemDataPtr(row, pItem);
    m_pLocationGrid->LockReadOnly(bLock);
}

void CPlanAssignment::AfterLocationQuery()
{
    // A new result has no selection yet, so moving selected rows is off, while moving all rows
    // needs only one listed row.
    GetDlgItem(pa::kMoveSelected)->EnableWindow(FALSE);
    GetDlgItem(pa::kMoveAll)->EnableWindow(m_pLocationGrid->GetCount() > 0);
}

void CPlanAssignment::ClearListBox()
{
    if (!m_pLocationGrid)
        return;
    const BOOL bLock = m_pLocationGrid->LockReadOnly(FALSE);
    for (ROWCOL row = 1; row <= m_pLocationGrid->GetCount(); ++row) {
        auto* pItem = static_cast<CPlanAssignItem*>(m_pLocationGrid->GetItemDataPtr(row));
        // An item marked added is shared with a row of the right grid, which still needs it for
        // saving. Deleting it here would leave that row with a dangling pointer; FreeMemory
        // deletes it through the right grid instead.
        if (pItem && pItem->m_nKind != CPlanAssignItem::added)
            delete pItem;
        m_pLocationGrid->SetItemDataPtr(row, nullptr);
    }
    if (m_pLocationGrid->GetCount() > 0)
        m_pLocationGrid->RemoveRows(1, m_pLocationGrid->GetCount());
    m_pLocationGrid->LockReadOnly(bLock);
    if (CWnd* pMoveAll = GetDlgItem(pa::kMoveAll))
        pMoveAll->EnableWindow(m_pLocationGrid->GetCount() > 0);
}

// Copies the selected left rows to the end of the right grid. The left rows stay listed, and both
// grids then point to the same item, whose kind records that it has been moved.
void CPlanAssignment::OnMoveRight()
{
    const ROWCOL listed = m_pLocationGrid ? m_pLocationGrid->GetCount() : 0;
    if (listed == 0)
        return;
    CRowColArray rows;
    m_pLocationGrid->GetSelectedRows(rows, FALSE, FALSE);
    std::vector<ROWCOL> selected(rows.GetData(), rows.GetData() + rows.GetSize());
    // Ascending order keeps the list order in the right grid and lets the loop stop at the first
    // row past the filled ones.
    std::sort(selected.begin(), selected.end());
    CString dateText;
    GetDlgItemText(pa::kDateButton, dateText);
    const CTime planned = pa::ParseDay(dateText);
    int closedStores = 0;
    int visited = 0;
    const BOOL bLock = m_pAssignGrid->LockReadOnly(FALSE);
    for (ROWCOL row : selected) {
        if (row > listed)
            break;
        auto* pItem = row == 0 ? nullptr : static_cast<CPlanAssignItem*>(m_pLocationGrid->GetItemDataPtr(row));
        if (!pItem)
            continue;
        // Each row with an item counts, including closed stores and rows moved earlier; the count
        // only chooses between the two messages below.
        ++visited;
        CTime closes;
        // A store closing on the planned day itself counts as closed: with a closing date of 10
        // March, a set date of 10 March is refused and 9 March is accepted. A null close date
        // passes.
        if (!pItem->m_closeDate.IsNull() && pItem->m_closeDate.GetDate(closes) && closes <= planned) {
            ++closedStores;
            continue;
        }
        // A row that has been moved already is passed over, so one item never fills two rows of
        // the right grid.
        if (pItem->m_nKind != CPlanAssignItem::retrieved)
            continue;
        pItem->m_nKind = CPlanAssignItem::added;
        const ROWCOL target = m_pAssignGrid->GetCount() + 1;
        if (target > m_pAssignGrid->GetRowCount())
            m_pAssignGrid->SetRowCount(target);
        m_pAssignGrid->SetStyleRange(CGXRange(target, 4), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
        for (ROWCOL col = 1; col <= 3; ++col)
            m_pAssignGrid->SetValueRange(CGXRange(target, col), m_pLocationGrid->GetValueRowCol(row, col));
        // The date is stored with the row, so later changes of the date button do not affect rows
        // already moved, and separate moves can carry different dates.
        m_pAssignGrid->SetValueRange(CGXRange(target, 4), dateText);
        m_pAssignGrid->SetItemDataPtr(target, pItem);
    }
    m_pAssignGrid->RedrawRowCol(CGXRange().SetCols(4));
    m_pAssignGrid->LockReadOnly(bLock);
    if (closedStores == 0)
        return;
    AfxMessageBox(visited == 1 ? " Cannot assign planogram to a closed store. "
                               : "Some assignments could not be made because of store closure.",
                  MB_OK | MB_ICONINFORMATION);
}

void CPlanAssignment::OnMoveRightAll()
{
    const ROWCOL listed = m_pLocationGrid ? m_pLocationGrid->GetCount() : 0;
    if (listed == 0)
        return;
    const CGXRange all(1, 1, listed, 3);
    // OnMoveRight works on the grid's selection, so all rows are selected for the call and
    // deselected afterwards. The closed-store and already-moved checks thus apply here too.
    m_pLocationGrid->SelectRange(all, TRUE);
    OnMoveRight();
    m_pLocationGrid->SelectRange(all, FALSE);
}

void CPlanAssignment::OnDeleteAssignments()
{
    CRowColArray rows;
    m_pAssignGrid->GetSelectedRows(rows, FALSE, FALSE);
    std::vector<ROWCOL> selected(rows.GetData(), rows.GetData() + rows.GetSize());
    std::sort(selected.begin(), selected.end());
    // The header row and rows past the filled ones are dropped, so selected.front() below is the
    // topmost real row.
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [&](ROWCOL row) { return row == 0 || row > m_pAssignGrid->GetCount(); }),
                   selected.end());
    if (selected.empty())
        return;
    bool existingSelected = false;
    const BOOL bLock = m_pAssignGrid->LockReadOnly(FALSE);
    // From the bottom, so that the rows not yet visited keep their numbers; neighbouring
    // added rows go together.
    ROWCOL runEnd = 0;
    ROWCOL runStart = 0;
    const auto removeRun = [&] {
        if (runEnd != 0)
            m_pAssignGrid->RemoveRows(runStart, runEnd);
        runEnd = runStart = 0;
    };
    // For selected added rows 3, 4 and 7, row 7 opens a run. Row 4 does not adjoin it, so 7 is
    // removed and a new run starts; row 3 extends that run, and the final removeRun takes out 3 to
    // 4 in one call.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const ROWCOL row = *it;
        auto* pItem = static_cast<CPlanAssignItem*>(m_pAssignGrid->GetItemDataPtr(row));
        // Rows already in the database stay, while the added rows of the same selection are still
        // removed; the user is told once, after the loop.
        if (pItem && pItem->m_nKind == CPlanAssignItem::existing) {
            existingSelected = true;
            removeRun();
            continue;
        }
        // The item is not deleted but set back to retrieved, so a left row that holds it can be
        // moved again.
        if (pItem)
            pItem->m_nKind = CPlanAssignItem::retrieved;
        m_pAssignGrid->SetItemDataPtr(row, nullptr);
        if (runEnd != 0 && row + 1 != runStart)
            removeRun();
        if (runEnd == 0)
            runEnd = row;
        runStart = row;
    }
    removeRun();
    m_pAssignGrid->SetSelection(nullptr);
    // The cursor goes to the topmost row of the old selection, or to the last row left: removing
    // rows 9 and 10 of 10 selects row 8. An empty grid gives 0, which also turns the Remove button
    // off.
    ROWCOL current = selected.front();
    if (current > m_pAssignGrid->GetCount())
        current = m_pAssignGrid->GetCount();
    if (current > 0) {
        m_pAssignGrid->SelectRange(CGXRange().SetRows(current), TRUE);
        m_pAssignGrid->SetCurrentCell(current, 1);
    }
    GetDlgItem(pa::kRemove)->EnableWindow(current > 0);
    m_pAssignGrid->LockReadOnly(bLock);
    if (existingSelected)
        AfxMessageBox(ResourceText(kExistingSelected), MB_OK);
    m_pAssignGrid->RedrawRowCol(CGXRange().SetCols(4));
}

long CPlanAssignment::GetLevel4LocID(long sectionId)
{
    CCellCursor cursor(m_pDb, HL_SECTION, 0);
    const CDV key = pa::NumberValue(sectionId);
    CDV store(DV_LONG);
    // The result 0 stands for a failed lookup, and SaveAssignments then falls back on the store
    // key kept in the item.
    if (!cursor.DBLookupValue(pa::LocField(1, HL_SECTION), &key, pa::LocField(7, HL_SECTION), &store))
        return 0;
    long number = 0;
    store.GetNum(&number);
    return number;
}

// Works in three steps: build a data row for each added grid row, save them all in one
// transaction, then run the follow-up work for each saved row. newKeys is filled only in the last
// step, so it gets nothing when the save fails.
bool CPlanAssignment::SaveAssignments(std::vector<long>& newKeys)
{
    CDataDef def(m_pDb, HL_POGMASTER, ENTITY_POGMASTER);
    std::vector<std::unique_ptr<CData>> rows;
    const bool bActualToo = CPreference::GetSetting("APPROVAL_DATE", 1) != 0;
    for (ROWCOL i = 1; i <= m_pAssignGrid->GetCount(); ++i) {
        const CString dateText = m_pAssignGrid->GetValueRowCol(i, 4);
        auto* pItem = static_cast<CPlanAssignItem*>(m_pAssignGrid->GetItemDataPtr(i));
        // Rows without an item and rows that already have a master row are skipped, so an
        // unchanged dialog writes nothing.
        if (!pItem || pItem->m_nKind == CPlanAssignItem::existing)
            continue;
        std::unique_ptr<CData> row(def.NewData());
        const auto set = [&](int appField, const CDV& value) {
            row->SetValue(pa::MasterRowField(appField), &value, nullptr, 0);
        };
        CDV userId(DV_TEXT);
        userId.SetString(m_strPogId);
        set(892, userId);
        // A section no longer found keeps the store it was listed with.
        const long store = GetLevel4LocID(pItem->m_lSectionId);
        set(7, pa::NumberValue(store ? store : pItem->m_lStoreId));
        set(895, pa::NumberValue(m_lPogId));
        set(896, pa::NumberValue(pItem->m_lSectionId));
        CDV planned(DV_DATE);
        planned.SetDate(pa::ParseDay(dateText));
        set(897, planned);
        // With APPROVAL_DATE on, which is also the default, field 898 gets the same date as field
        // 897; otherwise it is not set here.
        if (bActualToo)
            set(898, planned);
        set(2, pa::NumberValue(m_nVersion));
        set(904, pa::NumberValue(0));
        set(902, pa::NumberValue(0));
        rows.push_back(std::move(row));
    }
    // Having nothing to save counts as success, and no transaction is started and no key is drawn.
    if (rows.empty())
        return true;
    CIdGen ids(m_pDb);
    // The callback supplies the master key, field 894, which the loop above leaves unset.
    // GetNextId returns text, hence the conversion.
    const bool saved = SaveAddedRowsInTransaction(m_pDb, rows, [&](CData& row) {
        const CDV key = pa::NumberValue(std::atol(ids.GetNextId(HL_POGMASTER, ENTITY_POGMASTER)));
        row.SetValue(pa::MasterRowField(894), &key, nullptr, 0);
    });
    if (!saved)
        return false;
    // After the commit: the automation results and the user exit see the saved rows.
    CPogMaster master;
    for (auto& row : rows) {
        master.ClearAvailSpace(row.get());
        CTsyIntApi integration;
        long key = 0;
        // The key is read back from the row, since the callback was the only place that knew it.
        row->Field(pa::MasterRowField(894))->GetNum(&key);
        newKeys.push_back(key);
        integration.UserExit("POGAssign", key, this, 0);
    }
    return true;
}

void CPlanAssignment::OnOk()
{
    std::vector<long> newKeys;
    // After a failed save the dialog stays open with its rows and items intact, so the user can
    // try again.
    if (!SaveAssignments(newKeys))
        return;
    if (!newKeys.empty())
        AfxMessageBox("Planogram " + m_strPogId + " has been assigned to the specified stores", MB_OK);
    // The cluster step must come before FreeMemory, while the grid rows still hold their items.
    // The preference is tested before IsNewCluster, so that check is not run when the option is
    // off.
    if (m_pAssignGrid->GetCount() > 0 && CPreference::GetSetting("CREATE_CLUSTER", 0) && IsNewCluster())
        CreateNewCluster();
    FreeMemory();
    CDialog::OnOK();
}

void CPlanAssignment::OnCancel()
{
    // Nothing was written before OK, so dropping the items is all that is needed to discard the
    // added rows.
    FreeMemory();
    CDialog::OnCancel();
}

// Reached from OnOk or OnCancel and again from OnDestroy; the flag makes the second call do
// nothing.
void CPlanAssignment::FreeMemory()
{
    if (m_bFreed)
        return;
    m_bFreed = 1;
    // The left grid has to be cleared first. It reads the kind of each item to spare the shared
    // ones, which the loop below then deletes; in the reverse order it would read items already
    // freed.
    ClearListBox();
    if (m_pAssignGrid) {
        for (ROWCOL row = 1; row <= m_pAssignGrid->GetCount(); ++row) {
            delete static_cast<CPlanAssignItem*>(m_pAssignGrid->GetItemDataPtr(row));
            m_pAssignGrid->SetItemDataPtr(row, nullptr);
        }
    }
    ClearPlanogramsGridData();
    const auto unhook = [](CTessGridWnd* pGrid, CPogAssignSelectImp*& pHook) {
        // The grid gets its former handler back before the hook is deleted, so it never points to
        // a deleted object. The hook pointer is passed by reference so that it can be cleared as
        // well.
        if (pGrid && pHook && ::IsWindow(pGrid->m_hWnd))
            pGrid->m_pUserSelectRangeImp = pHook->Previous();
        delete pHook;
        pHook = nullptr;
    };
    unhook(m_pLocationGrid, m_pLocationHook);
    unhook(m_pAssignGrid, m_pAssignHook);
    unhook(m_pPogListGrid, m_pPogListHook);
}

void CPlanAssignment::OnDatePopUp()
{
    // Only one calendar can be open; the pointer is cleared when it closes, which allows the next
    // one.
    if (m_pCalendar)
        return;
    // The date is kept because each pick in the calendar changes m_plannedDate at once, and
    // OnCalCancel has to undo that.
    m_savedDate = m_plannedDate;
    CRect rect;
    GetDlgItem(pa::kDateButton)->GetWindowRect(&rect);
    m_pCalendar = new SECPopupCalendar;
    if (!m_pCalendar->Create(WS_POPUP | WS_VISIBLE | WS_THICKFRAME, rect, this)) {
        delete m_pCalendar;
        m_pCalendar = nullptr;
        return;
    }
    m_pCalendar->SetPage(m_plannedDate);
}

LRESULT CPlanAssignment::OnCalDateSelected(WPARAM, LPARAM)
{
    // A pick can be read only while the calendar object exists.
    if (!m_pCalendar)
        return 0;
    m_plannedDate = m_pCalendar->GetSelectedDateValue();
    ShowDate(m_plannedDate);
    return 0;
}

// The last picked date is already in place, so accepting it only closes the calendar.
LRESULT CPlanAssignment::OnCalOK(WPARAM, LPARAM)
{
    delete m_pCalendar;
    m_pCalendar = nullptr;
    return 0;
}

// Restores the date held when the calendar opened and shows it again, because the picks had
// already changed both the member and the button.
LRESULT CPlanAssignment::OnCalCancel(WPARAM, LPARAM)
{
    m_plannedDate = m_savedDate;
    ShowDate(m_plannedDate);
    delete m_pCalendar;
    m_pCalendar = nullptr;
    return 0;
}

// Looks ahead to the control that Tab, or Shift+Tab, is about to reach. If it is a grid, the grid
// is told to select on focus before the base class handles the key and moves the focus.
BOOL CPlanAssignment::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
        const bool bBack = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        CWnd* pFocus = GetFocus();
        CWnd* pNext = pFocus ? GetNextDlgTabItem(pFocus, bBack) : nullptr;
        if (auto* pGrid = pNext ? dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(pNext->m_hWnd)) : nullptr)
            pGrid->SetSelectOnFocus(TRUE);
    }
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CPlanAssignment::OnTab(WPARAM wParam, LPARAM)
{
    // With lParam 0, WM_NEXTDLGCTL takes wParam as a direction: zero moves to the next control and
    // nonzero to the previous one.
    SendMessage(WM_NEXTDLGCTL, wParam != 0 ? 1 : 0, 0);
    return 1;
}

void CPlanAssignment::OnHelp()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->OnHelp();
}
