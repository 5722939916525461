/*
 * Edits a lookup table through a list in memory: OnInitDialog reads the rows into m_items,
 * FillGrid shows those not marked deleted, and the grid's handlers change the list items, not the
 * database. A hidden id column ties a grid row to its item, through RowId and FindItem. OnOK walks
 * the list and saves the items whose m_bModified is set, clearing the mark after each one.
 * SetPlanogramsGroup sets the group of the planograms that match one field value, and the dialog
 * uses it to empty a group before deleting it. Release frees the cursor and the items and may run
 * more than once.
 */
#include "autofront/AddGroup.h"
#include "viewcfg/LegendBox.h"

#include "CellCursor.h"
#include "EntityBits.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"

#include "TessGridWnd.h"

#include "afxdb.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

const UINT kGridId = 532;
const UINT kCreateButton = 346;
const UINT kDeleteButton = 533;
const int kIdField = 920;
const int kNameField = 921;
const int kGroupField = 893;
// OnInitDialog gives this column width 0: it is there for RowId to read the id back.
const ROWCOL kIdColumn = 1;
const ROWCOL kNameColumn = 2;

const char* const kOriginal = "O";
const char* const kAdded = "A";
const char* const kDeleted = "D";

// The driver's text of a database error in a plain box and the statement in the SQL trace.
void ReportCursorError(CDBException* e, CCellCursor& cursor)
{
    AfxMessageBox(e->m_strError);
    cursor.SaveSQL();
    // An MFC exception caught by pointer is freed with Delete, after its text has been used.
    e->Delete();
}

}  // namespace

BEGIN_MESSAGE_MAP(CAddGroup, CDialog)
    ON_BN_CLICKED(kCreateButton, OnCreateRow)
    ON_BN_CLICKED(kDeleteButton, OnDeleteRow)
    ON_MESSAGE(WM_DLGGRID_VALIDATE, OnGridValidate)
    ON_MESSAGE(WM_DLGGRID_TABKEY, OnGridTab)
END_MESSAGE_MAP()

CAddGroup::CAddGroup(CLorvantiDb* pDb, int tableLevel, int unassignOnDelete, const CString& title, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDb(pDb), m_nTableLevel(tableLevel), m_bUnassignOnDelete(unassignOnDelete),
      m_strTitle(title)
{
}

CAddGroup::~CAddGroup()
{
    Release();
}

CTessGridWnd* CAddGroup::GetGrid() const
{
    CWnd* pWnd = m_hWnd ? GetDlgItem(kGridId) : nullptr;
    // GetDlgItem can return a temporary CWnd wrapper, on which the dynamic_cast would fail; the
    // permanent map holds the object really attached to the window. The result is null when that
    // object is not a CTessGridWnd.
    return pWnd ? dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(pWnd->m_hWnd)) : nullptr;
}

BOOL CAddGroup::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWaitCursor wait;
    CenterWindow();
    SetWindowText(m_strTitle);
    CTessGridWnd* pGrid = GetGrid();
    if (!pGrid || !m_pDb)
        return TRUE;

    // The grid is opened for changes by code, and the state it had before is put back after the
    // last setting. FillGrid and OnCreateRow do the same.
    const BOOL lock = pGrid->LockReadOnly(FALSE);
    pGrid->SetColCount(2);
    pGrid->SetStyleRange(CGXRange().SetCols(kIdColumn), CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE));
    pGrid->SetStyleRange(CGXRange().SetCols(kNameColumn), CGXStyle().SetControl(GX_IDS_CTRL_EDIT));
    pGrid->SetColWidth(kIdColumn, kIdColumn, 0);
    pGrid->SetColWidth(kNameColumn, kNameColumn, 250);
    CStringArray captions;
    captions.Add(" Invisible ");
    captions.Add(" Description ");
    pGrid->SetColCaption(captions);
    pGrid->SetRowHeight(0, 0, 40);
    pGrid->GetParam()->SetActivateCellFlags(8);
    pGrid->GetParam()->EnableMoveCols(FALSE);
    pGrid->GetParam()->SetHideCurrentCell(GX_HIDE_NEVER);
    pGrid->SetParentTabbing(TRUE);
    pGrid->LockReadOnly(lock);

    CDataDef def(m_pDb, m_nTableLevel);
    const WORD idField = CFieldIdConv::AppField2MapField(kIdField, m_nTableLevel);
    const WORD nameField = CFieldIdConv::AppField2MapField(kNameField, m_nTableLevel);
    m_pCursor = new CCellCursor(m_pDb, static_cast<HL_TYPE>(m_nTableLevel), 0);
    m_pCursor->SetSQLFields(&def, 0, 0, 0);
    // The order is fixed here, because FillGrid shows the list as it stands and does no sorting.
    m_pCursor->SetSort(nameField, 1);
    try {
        m_pCursor->Open(CLorvantiDb::m_CursorType);
        m_pCursor->SaveSQL();
        // One buffer is refilled for each record, so the id and name must be taken into a list
        // item before the next move.
        std::unique_ptr<CData> row(def.NewData());
        for (; !m_pCursor->IsEOF(); m_pCursor->MoveNext()) {
            m_pCursor->FillData(row.get());
            CDV id, name;
            long number = 0;
            // Rows with a null, non-numeric, zero or negative id are left out. As atol gives 0 for
            // an empty cell, RowId then matches none of the items read.
            if (!row->GetValue(idField, &id) || id.IsNull() || !id.GetNum(&number) || number <= 0)
                continue;
            row->GetValue(nameField, &name);
            m_items.AddTail(new CGroupListItem(number, 0, kOriginal, name.IsNull() ? CString() : name.GetString()));
        }
    } catch (CDBException* e) {
        ReportCursorError(e, *m_pCursor);
        m_pCursor->Close();
    }
    FillGrid();
    return TRUE;
}

void CAddGroup::FillGrid()
{
    CTessGridWnd* pGrid = GetGrid();
    if (!pGrid)
        return;
    const BOOL lock = pGrid->LockReadOnly(FALSE);
    if (pGrid->GetCount())
        pGrid->RemoveRows(1, pGrid->GetRowCount());
    ROWCOL row = 0;
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        const auto* pItem = static_cast<const CGroupListItem*>(m_items.GetNext(pos));
        if (pItem->GetStatus() == kDeleted)
            continue;
        // Deleted items take no row number, so the grid has no gaps: of three items with the
        // second deleted, the first goes to row 1, the third to row 2, and the final row count is
        // 2.
        if (++row > pGrid->GetRowCount())
            pGrid->SetRowCount(row);
        pGrid->SetValueRange(CGXRange(row, kIdColumn), pItem->m_lId);
        pGrid->SetValueRange(CGXRange(row, kNameColumn), pItem->GetName());
    }
    pGrid->SetRowCount(row);
    pGrid->LockReadOnly(lock);
}

CGroupListItem* CAddGroup::FindItem(long id) const
{
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        auto* pItem = static_cast<CGroupListItem*>(m_items.GetNext(pos));
        if (pItem->m_lId == id)
            return pItem;
    }
    return nullptr;
}

long CAddGroup::RowId(ROWCOL row) const
{
    CTessGridWnd* pGrid = GetGrid();
    return pGrid ? std::atol(pGrid->GetValueRowCol(row, kIdColumn)) : 0;
}

void CAddGroup::OnCreateRow()
{
    CTessGridWnd* pGrid = GetGrid();
    if (!pGrid || !m_pDb)
        return;
    long id = 0;
    // The id is drawn now, not at Save, because the grid row needs it to find its item. A failure
    // leaves both the list and the grid as they were.
    try {
        CIdGen ids(m_pDb);
        id = std::atol(ids.GetNextId(m_nTableLevel));
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError);
        e->Delete();
        return;
    }
    // Marked modified from the start, so the row is saved even if no description is typed. It
    // joins the tail of the list, which matches its place as the last grid row.
    m_items.AddTail(new CGroupListItem(id, 1, kAdded, CString()));
    const ROWCOL row = pGrid->GetRowCount() + 1;
    const BOOL lock = pGrid->LockReadOnly(FALSE);
    pGrid->SetRowCount(row);
    pGrid->SetValueRange(CGXRange(row, kIdColumn), id);
    pGrid->SetValueRange(CGXRange(row, kNameColumn), "");
    pGrid->LockReadOnly(lock);
    pGrid->SetCurrentCell(row, kNameColumn);
    pGrid->ScrollCellInView(row, kNameColumn);
}

LRESULT CAddGroup::OnGridValidate(WPARAM wParam, LPARAM)
{
    const auto row = static_cast<ROWCOL>(wParam);
    CTessGridWnd* pGrid = GetGrid();
    if (!pGrid || row == 0)
        return 0;
    if (CGroupListItem* pItem = FindItem(RowId(row))) {
        // Set whether or not the text differs, so a cell validated unchanged still leads to an
        // update.
        pItem->m_bModified = 1;
        pItem->SetName(pGrid->GetValueRowCol(row, kNameColumn));
    }
    return 0;
}

LRESULT CAddGroup::OnGridTab(WPARAM wParam, LPARAM)
{
    if (CWnd* pNext = GetNextDlgTabItem(GetFocus(), wParam != 0))
        pNext->SetFocus();
    return 1;
}

void CAddGroup::OnDeleteRow()
{
    CTessGridWnd* pGrid = GetGrid();
    ROWCOL row = 0, col = 0;
    if (!pGrid || !pGrid->GetCurrentCell(row, col) || row == 0)
        return;
    const CString name = pGrid->GetValueRowCol(row, kNameColumn);
    if (m_bUnassignOnDelete) {
        const CString question = "Any planograms that have been assigned to this group will become unassigned.  "
                                 "Are you sure that you want to delete the group:  '" +
                                 name + "'?";
        if (AfxMessageBox(question, MB_YESNO) != IDYES)
            return;
    }
    if (CGroupListItem* pItem = FindItem(RowId(row))) {
        pItem->m_bModified = 1;
        // The item stays in the list with status "D", since OnOK needs its id to delete the row;
        // FillGrid merely stops showing it.
        pItem->SetStatus(kDeleted);
    }
    FillGrid();
}

bool SetPlanogramsGroup(CLorvantiDb* pDb, int whereField, long whereValue, long group)
{
    CDataDef def(pDb, HL_SECTION, ENTITY_LOCATION);
    const WORD groupField = CFieldIdConv::AppField2MapField(kGroupField, HL_SECTION, ENTITY_LOCATION);
    CCellCursor cursor(pDb, HL_SECTION, ENTITY_LOCATION);
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV where(DV_LONG);
    where.SetNum(whereValue);
    cursor.AddWhere(CFieldIdConv::AppField2MapField(whereField, HL_SECTION, ENTITY_LOCATION), &where, 1, 0, 0, 0);
    // All matches are read and the cursor is closed before the first save, because the saves may
    // change the very field the cursor filters on: emptying group 7 selects the planograms with
    // field 893 = 7 and sets that field to 0.
    std::vector<std::unique_ptr<CData>> rows;
    try {
        cursor.Open(CLorvantiDb::m_CursorType);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            rows.emplace_back(def.NewData());
            cursor.FillData(rows.back().get());
        }
        cursor.Close();
    } catch (CDBException* e) {
        ReportCursorError(e, cursor);
        return false;
    }
    CDV value(DV_LONG);
    value.SetNum(group);
    for (const auto& pRow : rows) {
        CDV previous;
        pRow->SetValue(groupField, &value, &previous, 0);
        CDataSaver saver(pDb, pRow.get());
        if (!saver.Save(pRow.get(), 1, 7)) {
            AfxMessageBox(saver.GetLastError());
            return false;
        }
    }
    return true;
}

// The filter and the changed field are the same, so a repeat after a partial failure finds just
// the planograms still in the group.
bool CAddGroup::UnassignPlanograms(long groupId) { return SetPlanogramsGroup(m_pDb, kGroupField, groupId, 0); }

void CAddGroup::OnOK()
{
    if (!m_pDb) {
        CDialog::OnOK();
        return;
    }
    CWaitCursor wait;
    CDataDef def(m_pDb, m_nTableLevel);
    const WORD idField = CFieldIdConv::AppField2MapField(kIdField, m_nTableLevel);
    const WORD nameField = CFieldIdConv::AppField2MapField(kNameField, m_nTableLevel);
    // The open legends of the table's names show them anew once rows are written, also when a
    // later row fails and the dialog stays.
    std::set<WORD> changed;
    // A guard rather than a call before each return: its destructor runs on every way out below
    // this point, and as it is declared after the set, the set still exists then.
    struct LegendsRedrawn {
        std::set<WORD>& fields;
        ~LegendsRedrawn()
        {
            if (!fields.empty())
                CLegendBox::ModifiedLookupFieldsUpdateLegends(fields);
        }
    } legends{changed};
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        auto* pItem = static_cast<CGroupListItem*>(m_items.GetNext(pos));
        if (!pItem->m_bModified)
            continue;
        std::unique_ptr<CData> row(def.NewData());
        CDV id(DV_LONG), name(DV_TEXT);
        id.SetNum(pItem->m_lId);
        name.SetString(pItem->GetName());
        // The id as the database holds it (the key of an update), the name as a change.
        row->SetValue(idField, &id, nullptr, 1);
        row->SetValue(nameField, &name, nullptr, 0);
        if (pItem->GetStatus() == kDeleted) {
            // The planograms leave the group before its row goes. On failure the item keeps its
            // mark, so the next Save starts again with it.
            if (m_bUnassignOnDelete && !UnassignPlanograms(pItem->m_lId))
                return;
            row->MarkDeleted();
        } else if (pItem->GetStatus() == kAdded) {
            row->MarkAdded();
        } else {
            row->MarkModified();
        }
        CDataSaver saver(m_pDb, row.get());
        if (!saver.Save(row.get(), 1, 7)) {
            AfxMessageBox(saver.GetLastError());
            return;
        }
        // Written: a second Save after a later failure does not write it again.
        pItem->m_bModified = 0;
        changed.insert(idField);
        // The row is now in the database, so a further edit must be an update, not a second
        // insert.
        if (pItem->GetStatus() == kAdded)
            pItem->SetStatus(kOriginal);
    }
    Release();
    CDialog::OnOK();
}

void CAddGroup::OnCancel()
{
    Release();
    CDialog::OnCancel();
}

void CAddGroup::Release()
{
    if (m_pCursor) {
        if (m_pCursor->IsOpen())
            m_pCursor->Close();
        delete m_pCursor;
        m_pCursor = nullptr;
    }
    // CObList does not delete the objects it points to, so each item is freed as it is taken out.
    while (!m_items.IsEmpty())
        delete m_items.RemoveHead();
}
