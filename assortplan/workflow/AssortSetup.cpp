/*
 * Runs the form on which a planner finds, opens, edits, deletes and saves plan headers, which are
 * clusters or assortments depending on the document's cluster flag. Retrieve reads the filter
 * controls and has the document load the headers, and FillGrid lists those that IsListed lets
 * through. Picking a row leads to OnGridSelChange, which settles pending changes and the lock
 * before it copies the row into the document and sends the plan's levels and periods to the other
 * views. The document holds the current plan, the loaded headers and the lookup cursors, while the
 * form keeps the filter, the selected row and the edit state behind SetButtons. SaveStep later
 * writes the comments and the cluster link back to the header.
 */
#include "workflow/AssortSetup.h"

#include "workflow/AssortHints.h"
#include "workflow/AsstNew.h"
#include "workflow/PlanHeader.h"
#include "workflow/RecordLock.h"
#include "workflow/TsyDlgGrid.h"

#include "ClusterSplitterFrame.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "FilterExp.h"
#include "Plane.h"
#include "SortDef.h"
#include "ViewCfg.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"
#include "SqlLiteral.h"

#include "ModuleStatus.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "afxdb.h"

#include <cstdlib>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CAssortSetup, CFormView)

BEGIN_MESSAGE_MAP(CAssortSetup, CFormView)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_NEW, OnNew)
    ON_BN_CLICKED(IDC_RETRIEVE, OnRetrieve)
    ON_BN_CLICKED(IDC_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_ACTIVE, OnActive)
    ON_BN_CLICKED(IDC_INACTIVE, OnInactive)
    ON_BN_CLICKED(IDC_IN_PROGRESS, OnInProgress)
    ON_EN_CHANGE(IDC_COMMENTS, OnChangeComments)
    ON_CBN_DROPDOWN(IDC_MERCHANT, OnDropDownMerchant)
    ON_UPDATE_COMMAND_UI(50038, OnUpdateChart)
    ON_MESSAGE(WM_DLGGRID_SELCHANGE, OnGridSelChange)
END_MESSAGE_MAP()

namespace {

// Codes and names share one index, and Retrieve adds the same index to IDC_ACTIVE to find the
// check box. The two arrays and the three control ids must therefore keep the same order.
const char* const kStatusCodes[3] = {"A", "I", "P"};
const char* const kStatusNames[3] = {"Active", "Inactive", "In Progress"};

WORD PlanField(int appField) { return CFieldIdConv::AppField2MapField(appField, kPlanLevel, kPlanEntity); }

// A null or non-numeric value counts as 0, so callers cannot tell it from a stored 0.
long NumberOf(const CDV& value)
{
    long number = 0;
    return !value.IsNull() && value.GetNum(&number) ? number : 0;
}

// Field 0 stands for a column the schema map does not have; it reads as empty text, just like a
// null value.
CString TextOf(const CCubeCell* pCell, WORD field)
{
    CDV value;
    if (!field || !pCell->GetValue(field, &value) || value.IsNull())
        return CString();
    return value.GetString();
}

const CDV* CursorValue(const CCellCursor& cursor, WORD field) { return field ? cursor.GetValue(field) : nullptr; }

long CursorNumber(const CCellCursor& cursor, WORD field)
{
    const CDV* pValue = CursorValue(cursor, field);
    return pValue ? NumberOf(*pValue) : 0;
}

CString CursorText(const CCellCursor& cursor, WORD field)
{
    const CDV* pValue = CursorValue(cursor, field);
    return pValue && !pValue->IsNull() ? pValue->GetString() : CString();
}

// Null when the window has no parent frame or sits in a frame of another class, so callers test
// the result before using it.
CClusterSplitterFrame* FrameOf(const CWnd* pWnd)
{
    return dynamic_cast<CClusterSplitterFrame*>(pWnd ? pWnd->GetParentFrame() : nullptr);
}

// Returns 0 without a database or schema map; callers take 0 to mean that the table cannot be read
// and leave early.
int TableNo(CLorvantiDb* pDb, LPCTSTR lpszTable)
{
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    return pMap ? pMap->GetTableNo(lpszTable) : 0;
}

}  // namespace

CAssortSetup::CAssortSetup() : CFormView(IDD) {}

CAssortSetup::~CAssortSetup() = default;

CAssortmentDoc* CAssortSetup::GetDocument() const { return dynamic_cast<CAssortmentDoc*>(m_pDocument); }

void CAssortSetup::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    // DDX_Control fails on a control that the template lacks. With this test the form also works
    // without a merchant box, and the other methods check the box's window handle before using it.
    if (GetDlgItem(IDC_MERCHANT))
        DDX_Control(pDX, IDC_MERCHANT, m_MerchantBox);
}

// Ends the handling of a cursor error: the exception is deleted here, so the caller must not touch
// it again, and the cursor is closed, so the caller may delete it. The message is read first
// because it goes with the exception.
void CAssortSetup::ShowCursorError(CDBException* e, CCellCursor& cursor) const
{
    AfxMessageBox(e->m_strError, MB_OK);
    cursor.SaveSQL();
    e->Delete();
    if (cursor.IsOpen())
        cursor.Close();
}

void CAssortSetup::SetFrameText(int nId, const CString& text) const
{
    // The header bar may not have a window yet; the text is then dropped.
    if (CClusterSplitterFrame* pFrame = FrameOf(this))
        if (pFrame->GetHeaderBar().m_hWnd)
            pFrame->GetHeaderBar().SetDlgItemText(nId, text);
}

void CAssortSetup::OnInitialUpdate()
{
    CWaitCursor wait;
    // The base class call runs DoDataExchange, which attaches the merchant box. It has to come
    // before FillMerchants, which does nothing on a box without a window.
    CFormView::OnInitialUpdate();
    m_Doc = GetDocument();
    m_Db = m_Doc ? m_Doc->GetDb() : nullptr;
    // FromHandlePermanent finds only a window object already attached to the control. Otherwise
    // the grid pointer stays null, and SetUpGrid and Retrieve do nothing.
    m_Grid = dynamic_cast<CTsyDlgGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_GRID)));
    FillMerchants();
    SetUpGrid();
    const BOOL bCluster = m_Doc && m_Doc->m_bCluster;
    SetDlgItemText(IDC_RETRIEVE, bCluster ? "Retrieve Cluster" : "Retrieve Assortment");
    SetDlgItemText(IDC_ID_LABEL, bCluster ? "Cluster Id" : "Assortment Id");
    SetFrameText(1010, bCluster ? "Cluster Id:" : "Asst Id:");
    SetFrameText(1011, bCluster ? "Cluster Description:" : "Asst Description:");
    const int planTable = TableNo(m_Db, "TSYDATA.LV9SPX_MAST");
    CSchemaMapping* pMap = m_Db ? m_Db->GetMap() : nullptr;
    const WORD commentsField = CFieldIdConv::AppField2MapField(941, planTable);
    CMapField* pComments = nullptr;
    // One character less than the column length may be typed: a length of 200 allows 199.
    if (pMap && commentsField && pMap->GetField(commentsField, pComments) && pComments)
        SendDlgItemMessage(IDC_COMMENTS, EM_LIMITTEXT, static_cast<WPARAM>(std::max(pComments->GetLength() - 1, 0)));
    // Must follow the grid set-up and the merchant list, since it retrieves at once and may open a
    // plan.
    RestoreLastHeader();
    // Covers a document that is read-only although no row was opened by the restore, in which case
    // OnGridSelChange has not set the buttons.
    if (m_Doc && m_Doc->GetAccessFlag())
        SetButtons();
}

// Runs at start and again at each drop-down, so the box shows the merchants as they are in the
// table at that moment. An error in the read empties the box.
void CAssortSetup::FillMerchants()
{
    CComboBox* pBox = m_MerchantBox.GetSafeHwnd() ? &m_MerchantBox : nullptr;
    if (!pBox)
        return;
    pBox->ResetContent();
    const int table = TableNo(m_Db, "TSYDATA.MERCHANT_LKUP");
    if (!table)
        return;
    CDataDef def(m_Db, table);
    CCellCursor cursor(m_Db, HL_NONE);
    cursor.SetSQLFields(&def, 0, 0, 0);
    const WORD nameField = CFieldIdConv::AppField2MapField(921, table);
    const WORD codeField = CFieldIdConv::AppField2MapField(920, table);
    cursor.SetSort(nameField, 1);
    try {
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        // The blank entry carries -1. IsListed compares merchants only from 0 up, so choosing the
        // blank entry lifts the merchant filter.
        pBox->SetItemData(pBox->AddString(" "), static_cast<DWORD_PTR>(-1));
        for (; !cursor.IsEOF(); cursor.MoveNext())
            pBox->SetItemData(pBox->AddString(CursorText(cursor, nameField)),
                              static_cast<DWORD_PTR>(CursorNumber(cursor, codeField)));
        cursor.Close();
    } catch (CDBException* e) {
        ShowCursorError(e, cursor);
        pBox->ResetContent();
    }
}

void CAssortSetup::SetUpGrid()
{
    if (!m_Grid)
        return;
    BOOL bLock = m_Grid->LockReadOnly(FALSE);
    m_Grid->SetRowCount(1);
    m_Grid->SetColCount(COL_COUNT);
    // Static cells show their text but cannot be typed into.
    m_Grid->SetStyleRange(CGXRange().SetCols(1, COL_COUNT), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
    m_Grid->SetRowHeight(0, 0, 50);
    CWordArray widths;
    for (WORD width : {3, 0, 10, 10, 10, 10, 10, 10, 10, 10})
        widths.Add(width);
    m_Grid->SetColumnWidths(widths);
    const BOOL bCluster = m_Doc && m_Doc->m_bCluster;
    CStringArray titles;
    for (LPCTSTR title : {"", bCluster ? "Cluster Id" : "Asst. Id", "Version",
                          bCluster ? "Cluster Description" : "Asst. Description", bCluster ? "Cluster Type" : "Asst. Type",
                          "Status", "Last Updated", "Last Updated By", "Merchant"})
        titles.Add(title);
    m_Grid->SetColumnTitles(titles);
    m_Grid->GetParam()->EnableTrackRowHeight(0);
    // Clusters show no type. The column is hidden, not removed, so the column numbers stay the
    // same for both kinds of plan.
    if (bCluster)
        m_Grid->SetColumnWidth(COL_TYPE, 0);
    m_Grid->SetRowCount(0);
    m_Grid->m_nMaxRow = 0;
    m_Grid->LockReadOnly(TRUE);
    (void)bLock;
}

// The stored text is split at its last hyphen, so an id may contain hyphens itself: "A-17-3" gives
// id "A-17" and version 3. Without a hyphen the version is 0, which lists every version of the id.
// The id is put into the filter box because Retrieve reads it from there.
void CAssortSetup::RestoreLastHeader()
{
    const BOOL bCluster = m_Doc && m_Doc->m_bCluster;
    const CString last = CPreference::GetSetting(bCluster ? "LAST_CLUSTER" : "LAST_ASSORTMENT", "NONE");
    if (last == "NONE")
        return;
    const int hyphen = last.ReverseFind('-');
    const CString id = hyphen >= 0 ? last.Left(hyphen) : last;
    const long version = hyphen >= 0 ? std::atol(last.Mid(hyphen + 1)) : 0;
    SetDlgItemText(IDC_ID_FILTER, id);
    Retrieve(version);
}

// Loads the headers and lists those matching the controls and the given version, where 0 means no
// version filter. The id, status and merchant come from the form's controls, so callers that want
// a certain plan set the controls first.
void CAssortSetup::Retrieve(long version)
{
    if (!m_Doc || !m_Grid)
        return;
    CWaitCursor wait;
    // The headers come in one query; the filters choose among them here, so that no text the
    // planner typed reaches the SQL.
    CViewCfg cfg;
    // The whole header: the set-up dialogs edit, copy and read every field of it.
    CDataDef headerDef(m_Db, kPlanLevel, kPlanEntity);
    for (WORD field : headerDef.GetFieldIds())
        cfg.AddField(field);
    cfg.SetPlaneType(PLANE_ASSORTMENT);
    cfg.SetEntities(kPlanEntity);
    // Starts from a fresh filter, so nothing chosen for an earlier retrieve carries over when a
    // control is now empty.
    m_filter = HeaderFilter();
    CString id;
    GetDlgItemText(IDC_ID_FILTER, id);
    id.Trim();
    const int star = id.Find('*');
    m_filter.id = star >= 0 ? id.Left(star) : id;
    // The first checked box decides. With none checked the status stays empty and headers of every
    // status pass.
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(IDC_ACTIVE + i)) {
            m_filter.status = kStatusCodes[i];
            break;
        }
    m_filter.version = version;
    if (CComboBox* pBox = m_MerchantBox.GetSafeHwnd() ? &m_MerchantBox : nullptr) {
        // No selection gives -1 here and leaves the filter's default merchant in place.
        const int index = pBox->GetCurSel();
        if (index >= 0)
            m_filter.merchant = static_cast<long>(pBox->GetItemData(index));
    }
    m_filter.kind = m_Doc->m_bCluster;
    const CPlane* pPlane = m_Doc->GetPlane(&cfg, nullptr, kPlanLevel, 1, 1);
    // Both members point to the same plane, whichever kind of plan is listed; the filter's kind
    // tells the headers apart later.
    m_Doc->m_pAssortmentPlane = pPlane;
    m_Doc->m_pClusterPlane = pPlane;
    if (pPlane) {
        // Sorted by id and then by version, so the versions of one plan stand together in
        // ascending order.
        CSortCols cols;
        cols.Add(PlanField(892), SORT_ASCENDING);
        cols.Add(PlanField(2), SORT_ASCENDING);
        m_Doc->PlaneMultiKeySort(pPlane, cols);
    }
    // The merchant cursor is opened once and kept on the document for later retrieves. If it
    // cannot be opened, the grid keeps its present rows.
    if (!m_Doc->m_pSetupCursor && !OpenLookup(m_Doc->m_pSetupCursor, "TSYDATA.MERCHANT_LKUP"))
        return;
    FillGrid();
    m_Grid->Redraw();
    // A single match is opened straight away, as if it had been picked. RestoreLastHeader relies
    // on this to reopen the last plan by id and version.
    if (m_Grid->GetCount() == 1) {
        m_Grid->SelectRange(CGXRange(1, 1, 1, COL_COUNT));
        OnGridSelChange(1, 1);
    }
}

// A header must pass every filter that is set; an empty text, a version of 0 and a negative
// merchant switch theirs off. Merchant 0 is a real filter value. With status "A" and version 2, an
// active header of version 1 is left out at the version test.
BOOL CAssortSetup::IsListed(const CCubeCell* pCell) const
{
    // OnDelete only marks a deleted header's cell, so it can still be in the plane and has to be
    // skipped here.
    if (!pCell || pCell->GetCellState() == CELL_DELETED)
        return FALSE;
    CDV value;
    if (!m_filter.id.IsEmpty() && TextOf(pCell, PlanField(892)) != m_filter.id)
        return FALSE;
    if (!m_filter.status.IsEmpty() && TextOf(pCell, PlanField(992)) != m_filter.status)
        return FALSE;
    if (m_filter.version > 0 && (!pCell->GetValue(PlanField(2), &value) || NumberOf(value) != m_filter.version))
        return FALSE;
    if (m_filter.merchant >= 0 && (!pCell->GetValue(PlanField(926), &value) || NumberOf(value) != m_filter.merchant))
        return FALSE;
    // A header without a kind counts as 0 and so is listed with the assortments, where the cluster
    // flag is FALSE.
    const long kind = pCell->GetValue(PlanField(973), &value) ? NumberOf(value) : 0;
    return kind == m_filter.kind;
}

// On success the caller's pointer holds an open cursor that stays open. After a failed open it is
// null again, so the next Retrieve makes a new attempt.
BOOL CAssortSetup::OpenLookup(CCellCursor*& pCursor, LPCTSTR lpszTable)
{
    const int table = TableNo(m_Db, lpszTable);
    if (!table)
        return FALSE;
    CDataDef def(m_Db, table);
    pCursor = new CCellCursor(m_Db, HL_NONE);
    pCursor->SetSQLFields(&def, 0, 0, 0);
    try {
        pCursor->Open(CLorvantiDb::m_CursorType, nullptr, 0);
        pCursor->SaveSQL();
    } catch (CDBException* e) {
        ShowCursorError(e, *pCursor);
        delete pCursor;
        pCursor = nullptr;
        return FALSE;
    }
    return TRUE;
}

std::map<long, CString> CAssortSetup::LookupNames(CCellCursor* pCursor) const
{
    std::map<long, CString> names;
    if (!pCursor || !pCursor->IsOpen())
        return names;
    // The two lookups have different tables and thus different field ids, so the table must be the
    // one the cursor was opened on. Any cursor other than the type cursor is read as the merchant
    // lookup.
    const int table = m_Db && pCursor == m_Doc->m_pTypeCursor ? m_Doc->m_TypeTable : TableNo(m_Db, "TSYDATA.MERCHANT_LKUP");
    const WORD codeField = CFieldIdConv::AppField2MapField(920, table);
    const WORD nameField = CFieldIdConv::AppField2MapField(921, table);
    try {
        // The cursor is shared and an earlier pass may have left it at its end, so it is rewound
        // before reading.
        pCursor->MoveFirst();
        for (; !pCursor->IsEOF(); pCursor->MoveNext()) {
            // The first row of a code names it, as a scan from the first row finds it.
            names.emplace(CursorNumber(*pCursor, codeField), CursorText(*pCursor, nameField));
        }
    } catch (CDBException* e) {
        // Names read before the error are still returned; rows whose code is missing show a blank
        // name.
        e->Delete();
    }
    return names;
}

void CAssortSetup::FillGrid()
{
    // Drawn once when the rows are in, not cell by cell.
    const BOOL bUpdateLocked = m_Grid->LockUpdate(TRUE);
    // Puts the earlier update lock back on every way out, including the early return for an
    // unmapped column.
    struct UpdateUnlock {
        CTsyDlgGrid* pGrid;
        BOOL bWas;
        ~UpdateUnlock() { pGrid->LockUpdate(bWas); }
    } unlock{m_Grid, bUpdateLocked};
    BOOL bLock = m_Grid->LockReadOnly(FALSE);
    m_Grid->SetRowCount(0);
    m_Grid->m_nMaxRow = 0;
    const CPlane* pPlane = m_Doc->m_pAssortmentPlane;
    const WORD fields[] = {PlanField(892), PlanField(2), PlanField(938), PlanField(29), PlanField(903),
                           PlanField(992), PlanField(939), PlanField(940), PlanField(926)};
    for (WORD field : fields)
        if (!field)
            return;  // the schema map lacks a column: the grid stays as far as it got
    // Both lookups are read into maps once, so the rows below need no further pass over the
    // cursors.
    const std::map<long, CString> typeNames = LookupNames(m_Doc->m_pTypeCursor);
    const std::map<long, CString> merchantNames = LookupNames(m_Doc->m_pSetupCursor);
    ROWCOL row = 0;
    for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
        const CCubeCell* pCell = pPlane->GetNext(pos);
        if (!IsListed(pCell))
            continue;
        ++row;
        // The grid grows only for headers that pass, so 40 loaded headers with 3 matches give 3
        // rows numbered from 1.
        if (m_Grid->GetRowCount() < row)
            m_Grid->SetRowCount(row);
        CDV value;
        m_Grid->SetValueRange(CGXRange(row, COL_ID), TextOf(pCell, PlanField(892)));
        pCell->GetValue(PlanField(2), &value);
        m_Grid->SetValueRange(CGXRange(row, COL_VERSION), NumberOf(value));
        pCell->GetValue(PlanField(938), &value);
        // The key is kept in the row because OnGridSelChange and SelectPlan read it back from
        // there to tell which plan the row stands for.
        m_Grid->SetValueRange(CGXRange(row, COL_KEY), NumberOf(value));
        m_Grid->SetValueRange(CGXRange(row, COL_DESCRIPTION), TextOf(pCell, PlanField(29)));
        pCell->GetValue(PlanField(903), &value);
        const long type = NumberOf(value);
        const auto typeName = typeNames.find(type);
        m_Grid->SetValueRange(CGXRange(row, COL_TYPE), typeName != typeNames.end() ? typeName->second : CString());
        const CString status = TextOf(pCell, PlanField(992));
        CString statusName;
        // An unknown status code leaves the name blank. OnGridSelChange compares this displayed
        // name with "In Progress", so the names also decide on access.
        for (int i = 0; i < 3; ++i)
            if (status == kStatusCodes[i])
                statusName = kStatusNames[i];
        m_Grid->SetValueRange(CGXRange(row, COL_STATUS), statusName);
        m_Grid->SetValueRange(CGXRange(row, COL_UPDATED), TextOf(pCell, PlanField(939)));
        m_Grid->SetValueRange(CGXRange(row, COL_UPDATED_BY), TextOf(pCell, PlanField(940)));
        pCell->GetValue(PlanField(926), &value);
        const auto merchant = merchantNames.find(NumberOf(value));
        m_Grid->SetValueRange(CGXRange(row, COL_MERCHANT), merchant != merchantNames.end() ? merchant->second : CString());
    }
    // With nothing listed there is no current plan, and delete, edit and save ask for a selection.
    if (row == 0)
        m_Doc->m_AssortmentId = 0;
    m_Grid->LockReadOnly(TRUE);
    (void)bLock;
}

CString CAssortSetup::Cell(ROWCOL row, ROWCOL col) const { return m_Grid ? m_Grid->GetValueRowCol(row, col) : CString(); }

// Opens the plan of a row. It returns 0 when the change is refused or given up and 1 otherwise,
// also for row 0, where nothing happens. The order matters: unsaved changes first, then the old
// plan's views and lock, then the new lock, and only then the document's fields and the
// broadcasts. While m_Refreshing is set, the same plan is told to the views again without touching
// its lock or access.
LRESULT CAssortSetup::OnGridSelChange(WPARAM wRow, LPARAM)
{
    const auto row = static_cast<ROWCOL>(wRow);
    if (row == 0 || !m_Doc || !m_Grid)
        return 1;
    CClusterSplitterFrame* pFrame = FrameOf(this);
    if (m_Doc->IsModified()) {
        GetDlgItem(IDC_COMMENTS)->SetFocus();
        // Cancel at the question keeps the plan that is open.
        if (!m_Doc->SaveModified())
            return 0;
        m_Doc->SetModifiedFlag(FALSE);
    }
    const long key = std::atol(Cell(row, COL_KEY));
    // Only a different plan closes the open views and gives up the lock; picking the open plan
    // again keeps both. A frame that refuses to close its views stops the change while the old
    // lock is still held.
    if (key != m_Doc->m_AssortmentId) {
        if (pFrame && !pFrame->DestroyViews(TRUE, FALSE))
            return 0;
        if (m_LockedId != 0 && !m_Refreshing) {
            m_Doc->ReleaseLock();
            m_LockedId = 0;
        }
    }
    // Sent before the id changes, so the views drop what they show of the old plan before they are
    // given the new one.
    NotifyViews(nullptr, HINT_ASSORT_CLEARED);
    m_Doc->m_AssortmentId = key;
    BOOL bReadOnlyChosen = FALSE;
    if (!m_Refreshing && m_Doc->GetUserRightsFlag() == 0) {
        CString holder;
        const int lock = CModuleStatus(m_Db).CheckIfExists(kPlanModule, 0, key, holder);
        if (lock == CModuleStatus::lockFree) {
            // Taken by this document, which gives it back; refused meanwhile: read-only.
            if (!m_Doc->TakeLock(key))
                bReadOnlyChosen = TRUE;
        } else if (lock == CModuleStatus::lockHeld) {
            CRecordLock dialog;
            dialog.m_strPlan = Cell(row, COL_DESCRIPTION);
            dialog.m_strUser = holder;
            switch (dialog.DoModal()) {
            case CRecordLock::IDC_READ_ONLY:
                bReadOnlyChosen = TRUE;
                break;
            case CRecordLock::IDC_CREATE_COPY: {
                // Save As works on the document's current plan, so the code and version of the
                // picked row are put there first.
                m_Doc->m_AssortmentCode = Cell(row, COL_ID);
                m_Doc->m_Version = std::atol(Cell(row, COL_VERSION));
                const long keptKey = m_Doc->m_AssortmentId;
                const long keptVersion = m_Doc->m_Version;
                if (pFrame)
                    pFrame->OnSaveAs();
                // An unchanged key and version mean that no copy was made. The plan another user
                // holds must not stay current, so the id is set to 0 and the grid is emptied.
                if (m_Doc->m_AssortmentId == keptKey && m_Doc->m_Version == keptVersion) {
                    m_Doc->m_AssortmentId = 0;
                    BOOL bLocked = m_Grid->LockReadOnly(FALSE);
                    if (m_Grid->GetCount() > 0)
                        m_Grid->RemoveRows(1, m_Grid->GetCount());
                    m_Grid->LockReadOnly(bLocked);
                }
                return 0;
            }
            default:
                // Any other answer gives up the selection, and no plan is current afterwards.
                m_Doc->m_AssortmentId = 0;
                m_Grid->SetSelection(nullptr);
                return 0;
            }
        } else {
            // The lock could not be asked about: the plan opens read-only.
            bReadOnlyChosen = TRUE;
        }
    }
    m_Doc->m_AssortmentId = std::atol(Cell(row, COL_KEY));
    SetFrameText(6100, Cell(row, COL_MERCHANT));
    m_Doc->m_AssortmentCode = Cell(row, COL_ID);
    SetFrameText(6101, Cell(row, COL_ID));
    SetFrameText(6102, Cell(row, COL_DESCRIPTION));
    CString type = Cell(row, COL_TYPE);
    type.MakeUpper();
    // The grid holds only the type's name, so its code is looked up by comparing names in upper
    // case. The first match is taken.
    if (CCellCursor* pTypes = m_Doc->m_pTypeCursor; pTypes && pTypes->IsOpen()) {
        const WORD codeField = CFieldIdConv::AppField2MapField(920, m_Doc->m_TypeTable);
        const WORD nameField = CFieldIdConv::AppField2MapField(921, m_Doc->m_TypeTable);
        try {
            pTypes->MoveFirst();
            for (; !pTypes->IsEOF(); pTypes->MoveNext()) {
                CString name = CursorText(*pTypes, nameField);
                name.MakeUpper();
                if (name == type) {
                    m_Doc->m_AssortmentType = CursorNumber(*pTypes, codeField);
                    m_Doc->m_TypeName = type;
                    break;
                }
            }
        } catch (CDBException* e) {
            e->Delete();
        }
    }
    SetFrameText(1001, Cell(row, COL_VERSION));
    m_Doc->m_Version = std::atol(Cell(row, COL_VERSION));
    SetDlgItemText(IDC_COMMENTS, "");
    // The search goes by the plan now set in the document, so it must come after the id, code and
    // version above.
    if (const CCubeCell* pCell = m_Doc->FindAssortmentRecord()) {
        SetDlgItemText(IDC_COMMENTS, TextOf(pCell, PlanField(941)));
        m_Doc->m_ClusterId = 0;
        CDV value;
        if (pCell->GetValue(PlanField(891), &value))
            m_Doc->m_ClusterId = NumberOf(value);
        // Remembers which cluster the plan's stores came from. SaveStep compares it with the
        // document's cluster to see whether they must be copied again.
        m_StoreClusterId = m_Doc->m_ClusterId;
    }
    // Merchandise, locations and periods go out before HINT_ASSORT_SELECTED, so the views already
    // hold the plan's scope when they hear that it is selected.
    BroadcastLevels("TSYDATA.SPX_CAT", 202, HINT_ASSORT_MERCHANDISE);
    BroadcastLevels("TSYDATA.SPX_LOCATION", 1, HINT_ASSORT_LOCATIONS);
    BroadcastPeriods();
    m_SelectedRow = row;
    if (!m_Refreshing) {
        // A plan that is not in progress is read-only with m_FullEdit 0. One in progress gets
        // m_FullEdit 1 and is writable unless the lock was refused or read-only was chosen.
        // SetButtons needs both values to tell the two read-only cases apart.
        if (Cell(row, COL_STATUS) != "In Progress") {
            m_Doc->SetAccessFlag(1);
            m_FullEdit = 0;
        } else {
            m_Doc->SetAccessFlag(bReadOnlyChosen ? 1 : 0);
            m_FullEdit = 1;
        }
    }
    NotifyViews(nullptr, HINT_ASSORT_SELECTED);
    if (pFrame)
        pFrame->m_bRecordsPrompt = 1;
    // Filling the comments box can raise its change notice, which OnChangeComments would count as
    // an edit. The flag is cleared after all the loading.
    m_Doc->SetDocModifiedFlag(0);
    m_Grid->SelectRange(CGXRange(row, 1, row, COL_COUNT));
    m_Refreshing = 0;
    SetButtons();
    m_LockedId = m_Doc->GetLockedId();
    return 1;
}

// Turns the access flag and m_FullEdit into enabled controls. A writable plan has everything on. A
// plan that is read-only because of its status, with m_FullEdit 0, keeps only Edit, which then
// opens the dialog with its last flag set. A plan in progress opened read-only, with m_FullEdit 1,
// loses Edit as well.
void CAssortSetup::SetButtons()
{
    const BOOL bReadOnly = m_Doc && m_Doc->GetAccessFlag();
    const BOOL bEdit = bReadOnly ? m_FullEdit == 0 : TRUE;
    GetDlgItem(IDC_EDIT)->EnableWindow(bEdit);
    GetDlgItem(IDC_DELETE)->EnableWindow(!bReadOnly);
    GetDlgItem(IDC_COMMENTS)->EnableWindow(!bReadOnly);
    if (CClusterSplitterFrame* pFrame = FrameOf(this))
        if (CWnd* pSave = pFrame->GetButtonBar().m_hWnd ? pFrame->GetButtonBar().GetDlgItem(538) : nullptr)
            pSave->EnableWindow(!bReadOnly);
}

// Sends a hint to the other views and takes over the list, which the caller must not use or free
// afterwards on any path. A null list is sent on, but an empty one is freed and no hint goes out.
void CAssortSetup::NotifyViews(CPtrList* pList, int hint)
{
    // Hints 1 to 9 are location levels and 11 to 20 merchandise levels, both made from an offset
    // plus the level. A hint outside these groups reaches no view.
    const bool listHint = (hint >= 1 && hint <= 20) || hint == HINT_ASSORT_PLAN_PERIODS ||
                          hint == HINT_ASSORT_HISTORY_PERIODS || hint == HINT_ASSORT_CLEARED;
    if (!m_Doc || (!listHint && hint != HINT_ASSORT_SELECTED)) {
        CAssortmentDoc::ClearList(pList);
        delete pList;
        return;
    }
    if (pList && pList->IsEmpty()) {
        delete pList;
        return;
    }
    // This hint carries no list, so one passed along is freed and null is sent.
    if (hint == HINT_ASSORT_SELECTED) {
        CAssortmentDoc::ClearList(pList);
        delete pList;
        pList = nullptr;
    }
    // The list is no CObject; it only travels in that parameter, and a view has to cast it back to
    // CPtrList before use.
    m_Doc->UpdateAllViews(this, hint, reinterpret_cast<CObject*>(pList));
    // A list no view took stays the sender's to free: the views that keep one empty it.
    if (pList) {
        CAssortmentDoc::ClearList(pList);
        delete pList;
    }
}

// Opens the rows of the current plan in the given sort order and leaves the cursor open for the
// caller to read and close. Database errors are passed on, so the call belongs inside the caller's
// try block.
void CAssortSetup::OpenPlanRows(CCellCursor& cursor, CDataDef& def, WORD keyField, std::initializer_list<WORD> sort) const
{
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV key(DV_LONG);
    key.SetNum(m_Doc->m_AssortmentId);
    cursor.AddWhere(keyField, &key, 1, 0, 0, 0);
    for (WORD field : sort)
        cursor.SetSort(field, 1);
    cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
    cursor.SaveSQL();
}

// Sends one list of ids for each level. With offset 10, rows of level 1 with ids 5, 5, 8 followed
// by level 3 with id 12 send the list 5, 8 under hint 11 and the list 12 under hint 13. This works
// only because the rows come sorted by level.
void CAssortSetup::BroadcastLevels(LPCTSTR lpszTable, int idField, int offset)
{
    const int table = TableNo(m_Db, lpszTable);
    const WORD keyField = CFieldIdConv::AppField2MapField(938, table);
    const WORD levelField = CFieldIdConv::AppField2MapField(925, table);
    const WORD idFieldId = CFieldIdConv::AppField2MapField(idField, table);
    if (!table || !keyField)
        return;
    CDataDef def(m_Db, table);
    CCellCursor cursor(m_Db, HL_NONE);
    try {
        OpenPlanRows(cursor, def, keyField, {levelField});
        // -1 means that no row has been read yet, so the first row does not send an empty list.
        long previousLevel = -1;
        long previousId = -1;
        auto* pList = new CPtrList;
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            const long level = CursorNumber(cursor, levelField);
            if (level != previousLevel && previousLevel != -1 && level != 0) {
                NotifyViews(pList, offset + static_cast<int>(previousLevel));
                pList = new CPtrList;
                previousId = -1;
            }
            // An id equal to the one just before it is dropped, and so is 0. The remembered id is
            // reset at a new level, so the same id can appear again there.
            const long id = CursorNumber(cursor, idFieldId);
            if (id != previousId && id != 0)
                pList->AddTail(new long(id));
            previousId = id;
            previousLevel = level;
        }
        cursor.Close();
        // The loop sends a level only when the next one begins, so the last level is sent here.
        // Without any rows nothing goes out.
        if (pList->IsEmpty())
            delete pList;
        else
            NotifyViews(pList, offset + static_cast<int>(previousLevel));
    } catch (CDBException* e) {
        ShowCursorError(e, cursor);
    }
}

// Reads the plan's periods once and splits them into a history list and a plan list, each sent
// under its own hint. A kind without periods sends no hint, since NotifyViews drops empty lists.
void CAssortSetup::BroadcastPeriods()
{
    const int table = TableNo(m_Db, "TSYDATA.SPX_PERIODS");
    const WORD keyField = CFieldIdConv::AppField2MapField(938, table);
    const WORD periodField = CFieldIdConv::AppField2MapField(960, table);
    const WORD kindField = CFieldIdConv::AppField2MapField(932, table);
    if (!table || !keyField || !periodField || !kindField)
        return;
    CDataDef def(m_Db, table);
    CCellCursor cursor(m_Db, HL_NONE);
    auto* pHistory = new CPtrList;
    auto* pPlan = new CPtrList;
    try {
        OpenPlanRows(cursor, def, keyField, {kindField, periodField});
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            CString kind = CursorText(cursor, kindField);
            // Blanks around the code would make the comparisons fail. Rows of a kind other than H
            // or P are passed over.
            kind.Trim();
            if (kind == "H")
                pHistory->AddTail(new long(CursorNumber(cursor, periodField)));
            else if (kind == "P")
                pPlan->AddTail(new long(CursorNumber(cursor, periodField)));
        }
        cursor.Close();
    } catch (CDBException* e) {
        ShowCursorError(e, cursor);
        // Periods read before an error are thrown away, so the views do not get part of a list.
        CAssortmentDoc::ClearList(pHistory);
        CAssortmentDoc::ClearList(pPlan);
    }
    NotifyViews(pHistory, HINT_ASSORT_HISTORY_PERIODS);
    NotifyViews(pPlan, HINT_ASSORT_PLAN_PERIODS);
}

void CAssortSetup::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    CFormView::OnUpdate(pSender, lHint, pHint);
    if (lHint == HINT_CLUSTER_SETUP_SHOWN && m_Grid && m_Grid->GetCount() >= 1 && m_Doc) {
        // Row 1 the open plan already: it is told again, its lock and access as they are.
        // Otherwise it opens as if picked, taking its lock like any other plan.
        m_Refreshing = std::atol(Cell(1, COL_KEY)) == m_Doc->m_AssortmentId ? 1 : 0;
        OnGridSelChange(1, 1);
        m_Refreshing = 0;
    }
}

// A new list gives up the current plan's lock; a plan opened from the list takes its own. Version
// 0 lists all versions.
void CAssortSetup::OnRetrieve()
{
    if (m_Doc)
        m_Doc->ReleaseLock();
    m_LockedId = 0;
    Retrieve(0);
}

// Makes the three check boxes exclude each other while still allowing none. Clearing a box returns
// at once and leaves all of them off, which lifts the status filter.
void CAssortSetup::CheckOnly(int nId)
{
    if (!IsDlgButtonChecked(nId))
        return;
    for (int id : {IDC_ACTIVE, IDC_INACTIVE, IDC_IN_PROGRESS})
        if (id != nId)
            CheckDlgButton(id, BST_UNCHECKED);
}

void CAssortSetup::OnActive() { CheckOnly(IDC_ACTIVE); }

void CAssortSetup::OnInactive() { CheckOnly(IDC_INACTIVE); }

void CAssortSetup::OnInProgress() { CheckOnly(IDC_IN_PROGRESS); }

void CAssortSetup::OnChangeComments()
{
    // A disabled box belongs to a read-only plan, and text set into it by the form must not mark
    // the document as changed.
    if (m_Doc && GetDlgItem(IDC_COMMENTS)->IsWindowEnabled())
        m_Doc->SetDocModifiedFlag(1);
}

void CAssortSetup::OnDropDownMerchant() { FillMerchants(); }

// Keeps this command greyed while the form answers for it.
void CAssortSetup::OnUpdateChart(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CAssortSetup::OnDelete()
{
    if (!m_Doc || m_Doc->m_AssortmentId <= 0) {
        AfxMessageBox("You must first select an assortment to delete.", MB_OK);
        return;
    }
    const BOOL bCluster = m_Doc->m_bCluster;
    const CString question =
        bCluster ? CString("Once a Cluster has been deleted, it cannot ") + "be accessed again.  " +
                       "Are you sure you want to delete this Cluster?"
                 : CString("Once an Assortment has been deleted, it cannot ") + "be accessed again.  " +
                       "Are you sure you want to delete this assortment?";
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    BOOL bLocked = m_Grid->LockReadOnly(FALSE);
    m_Grid->LockUpdate(TRUE);
    const long key = m_Doc->m_AssortmentId;
    // The header goes with its scope, store, group and sub-assortment rows, all or none.
    static const char* const kOwnedRows[] = {"tsydata.spx_cat",        "tsydata.spx_location", "tsydata.spx_periods",
                                            "tsydata.lv10spx_store",  "tsydata.lv10spx_groups", "tsydata.spx_groups",
                                            "tsydata.lv10spx_mast",   "tsydata.lv9spx_mast"};
    BOOL bDeleted = FALSE;
    // The header's own table comes last in the list, after the rows that belong to it. An error in
    // any statement rolls back those before it, so the plan stays whole.
    try {
        m_Db->BeginTrans();
        for (const char* table : kOwnedRows)
            m_Db->ExecuteSQL(CString("DELETE FROM ") + table + " WHERE assortment_id = " + CSqlLiteral::Number(key));
        // Only a successful commit changes the form. Otherwise the row, the lock and the current
        // plan stay as they were.
        bDeleted = m_Db->CommitTrans();
    } catch (CDBException* e) {
        if (m_Db->IsInTransaction())
            m_Db->Rollback();
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
    }
    if (bDeleted) {
        // Marks the loaded header so that IsListed leaves it out when the grid is filled again
        // from the same plane.
        if (CCubeCell* pCell = m_Doc->FindAssortmentRecord())
            pCell->SetCellState(CELL_DELETED);
        m_Doc->ReleaseLock();
        m_LockedId = 0;
        // The row is taken out directly, without a new retrieve. The row number and plan id are
        // then reset, so a second click on Delete finds no selection.
        if (m_SelectedRow > 0) {
            m_Grid->RemoveRows(m_SelectedRow, m_SelectedRow);
            m_SelectedRow = 0;
            SetDlgItemText(IDC_COMMENTS, "");
            SetDlgItemText(IDC_ID_FILTER, " ");
            m_Doc->m_AssortmentId = 0;
            NotifyViews(nullptr, HINT_ASSORT_CLEARED);
        }
    }
    m_Grid->LockUpdate(FALSE);
    m_Grid->LockReadOnly(TRUE);
    (void)bLocked;
    m_Grid->Redraw();
}

void CAssortSetup::OnNew()
{
    if (!m_Doc)
        return;
    // The pending changes are settled first; whatever the answer, the new header follows.
    m_Doc->SaveModified();
    CAsstNew dialog(m_Db, m_Doc, 0, 0, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_Doc->m_ClusterId = 0;
    // The filters are emptied because a leftover status or merchant could hide the new header from
    // the retrieve below.
    for (int id : {IDC_ACTIVE, IDC_INACTIVE, IDC_IN_PROGRESS})
        CheckDlgButton(id, BST_UNCHECKED);
    if (m_MerchantBox.GetSafeHwnd())
        m_MerchantBox.SetCurSel(-1);
    SetDlgItemText(IDC_ID_FILTER, "");
    SetDlgItemText(IDC_COMMENTS, "");
    // The pending changes were asked about before the dialog: emptying the box is none.
    m_Doc->SetDocModifiedFlag(0);
    // The dialog has stored the new header as the last one: the only match of its id and
    // version, so it is selected.
    RestoreLastHeader();
}

void CAssortSetup::OnEdit()
{
    if (!m_Doc || m_Doc->m_AssortmentId <= 0) {
        AfxMessageBox("You must first select an assortment to edit.", MB_OK);
        return;
    }
    // The plan's key makes the dialog work on the existing header. The last flag is 1 for a plan
    // that was not in progress when it was opened.
    CAsstNew dialog(m_Db, m_Doc, m_Doc->m_AssortmentId, 0, m_FullEdit ? 0 : 1, this);
    if (dialog.DoModal() == IDOK)
        RestoreLastHeader();
}

// Lists every version under the name and opens the row with the given key. The status and merchant
// filters still apply; if they leave the plan out, nothing is selected.
void CAssortSetup::SelectPlan(const CString& name, long planId)
{
    SetDlgItemText(IDC_ID_FILTER, name);
    Retrieve(0);
    for (ROWCOL row = 1; m_Grid && row <= m_Grid->GetCount(); ++row)
        if (std::atol(Cell(row, COL_KEY)) == planId) {
            m_Grid->SelectRange(CGXRange(row, 1, row, COL_COUNT));
            // Retrieve has already opened the plan if it was the only match, so it is not opened a
            // second time.
            if (m_Doc->m_AssortmentId != planId)
                OnGridSelChange(row, 1);
            return;
        }
}

// Returns 1 when the header is saved or there is nothing to save, which includes a read-only plan,
// and 0 when no plan is selected or the header could not be written.
int CAssortSetup::SaveStep()
{
    if (!m_Doc || !m_Doc->IsModified() || m_Doc->GetAccessFlag())
        return 1;
    if (m_Doc->m_AssortmentId <= 0) {
        AfxMessageBox("You must first select an assortment to save.", MB_OK);
        return 0;
    }
    CWaitCursor wait;
    CCubeCell* pCell = m_Doc->FindAssortmentRecord();
    if (!pCell)
        return 1;
    CString comments;
    GetDlgItemText(IDC_COMMENTS, comments);
    CDV text(DV_TEXT);
    text.SetString(comments);
    // The values go into the loaded header cell first, and Save then writes that cell. The grid
    // row is not refreshed here.
    pCell->SetValue(PlanField(941), &text);
    // Who changed it: the logged-on user's name.
    CDV user(DV_TEXT);
    user.SetString(CTsyLogon::GetUser());
    pCell->SetValue(PlanField(940), &user);
    CDV now(DV_DATE);
    now.SetDate(COleDateTime::GetCurrentTime());
    pCell->SetValue(PlanField(939), &now);
    CDV cluster(DV_LONG);
    cluster.SetNum(m_Doc->m_ClusterId);
    pCell->SetValue(PlanField(891), &cluster);
    if (!pCell->Save())
        return 0;
    // Stores are copied only when the plan points to another cluster than at its opening or last
    // save. The header is saved first, so a failed save leaves the stores alone.
    if (m_Doc->m_ClusterId != m_StoreClusterId) {
        CopyClusterStores();
        m_StoreClusterId = m_Doc->m_ClusterId;
    }
    return 1;
}

// Replaces the plan's store rows with copies of the cluster's rows. The first pass reads the rows
// under the plan's own key and deletes them; the second reads those under the cluster's key and
// adds them under the plan's. With 3 own rows and 5 in the cluster, 3 are deleted and 5 added. The
// order matters, because the other way round the fresh copies would be deleted too.
void CAssortSetup::CopyClusterStores()
{
    const int table = TableNo(m_Db, "TSYDATA.LV10SPX_STORE");
    const WORD keyField = CFieldIdConv::AppField2MapField(938, table);
    const WORD rowField = CFieldIdConv::AppField2MapField(958, table);
    if (!table || !keyField || !rowField)
        return;
    CDataDef def(m_Db, table);
    for (long owner : {m_Doc->m_AssortmentId, m_Doc->m_ClusterId}) {
        const bool bOwn = owner == m_Doc->m_AssortmentId;
        CCellCursor cursor(m_Db, HL_NONE);
        cursor.SetSQLFields(&def, 0, 0, 0);
        CDV key(DV_LONG);
        key.SetNum(owner);
        cursor.AddWhere(keyField, &key, 1, 0, 0, 0);
        std::vector<std::unique_ptr<CData>> rows;
        try {
            rows = planheader::ReadRows(cursor, def);
        } catch (CDBException* e) {
            ShowCursorError(e, cursor);
            return;
        }
        for (const auto& pRow : rows) {
            if (bOwn) {
                pRow->MarkDeleted();
            } else {
                CDV newKey(DV_LONG);
                try {
                    // Each copy needs a row id of its own, or it would clash with the cluster's
                    // row it was read from.
                    newKey.SetNum(std::atol(CIdGen(m_Db).GetNextId(table, 0)));
                } catch (CDBException* e) {
                    AfxMessageBox(e->m_strError, MB_OK);
                    e->Delete();
                    return;
                }
                pRow->SetValue(rowField, &newKey, nullptr, 0);
                CDV plan(DV_LONG);
                plan.SetNum(m_Doc->m_AssortmentId);
                pRow->SetValue(keyField, &plan, nullptr, 0);
                // Marked as added, the changed row is stored as a new one and the cluster keeps
                // its original.
                pRow->MarkAdded();
            }
            CDataSaver saver(m_Db, pRow.get());
            // The first row that cannot be saved ends the copying; the rows after it are not
            // tried.
            if (!saver.Save(pRow.get(), 1, 7)) {
                AfxMessageBox(saver.GetLastError(), MB_OK);
                return;
            }
        }
    }
}
