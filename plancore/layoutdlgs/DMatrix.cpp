/*
 * Edits the rows of the dimension matrix table in a grid, with m_Rows as the working copy between
 * the grid and the database. ReadMatrix fills the list, FillGrid shows it, and OnGridValidate,
 * OnAdd and OnDelete record changes in it through a state letter: "O" as stored, "A" added, "M"
 * modified, "D" deleted. SaveMatrix later writes the changed rows in one transaction. A hidden id
 * column ties each grid row to its list item, and the lookup lists turn codes into descriptions
 * and back, so they must be loaded before the grid is filled.
 */
#include "layoutdlgs/DMatrix.h"
#include "layoutdlgs/MatrixValues.h"

#include "shell/RivletApp.h"

#include "NumericEditControl.h"
#include "TessGridWnd.h"

#include "CellCursor.h"

#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "DV.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxdb.h"

#include <cstdlib>
#include <memory>

namespace {

const UINT kGridId = 534;
const UINT kConstCatBoxId = 1006;
const UINT kConsumerSegBoxId = 1007;
const UINT kPresModeBoxId = 1008;
const UINT kLabelIds[3] = {1003, 1004, 1009};
// Item data that marks the "ALL" entry. It shares the boxes with the lookup codes, so it tells the
// entry apart only as long as no code is -2.
const long kAllEntry = -2;

// The order is shared: the same index picks the label id, the lookup list, the combo box and the
// grid column kColConstCat + kind. A table moved here must be moved in all of them.
const char* const kLookupTables[3] = {"TSYDATA.CONST_CAT_LKUP", "TSYDATA.CONSUMER_SEG_LKUP",
                                      "TSYDATA.PRES_MODE_LKUP"};

// Application fields of the dimension rows and of the lookup tables.
const int kIdField = 917;
// These numbers are not column ids of one table; MapField turns them into the map field of the
// table at hand.
const int kConstCatField = 912;
const int kConsumerSegField = 910;
const int kPresModeField = 914;
const int kHeightField = 18;
const int kWidthField = 17;
const int kDepthField = 19;
const int kFillAxisField = 21;
const int kCodeField = 920;
const int kDescField = 921;

// Grid columns.
enum : ROWCOL { kColId = 1, kColConstCat, kColConsumerSeg, kColPresMode, kColHeight, kColWidth, kColDepth, kColFillAxis };

}  // namespace

BEGIN_MESSAGE_MAP(CDMatrix, CDialog)
    ON_BN_CLICKED(536, OnAdd)
    ON_BN_CLICKED(346, OnDelete)
    ON_BN_CLICKED(1005, OnRetrieveMatrices)
    ON_MESSAGE(WM_DLGGRID_VALIDATE, OnGridValidate)
    ON_MESSAGE(WM_DLGGRID_TABKEY, OnTab)
END_MESSAGE_MAP()

CDMatrix::CDMatrix(CLorvantiDb* pDb, CWnd* pParent) : CDialog(IDD, pParent), m_pDb(pDb) {}

// FreeItems leaves the lists empty, so running it again here after OnOK or OnCancel does nothing
// more.
CDMatrix::~CDMatrix() { FreeItems(); }

void CDMatrix::FreeItems()
{
    // A CObList holds plain pointers and does not delete what they point to, so each item is
    // deleted as it is taken out.
    for (CObList& list : m_Lookups) {
        while (!list.IsEmpty())
            delete list.RemoveHead();
    }
    while (!m_Rows.IsEmpty())
        delete m_Rows.RemoveHead();
}

void CDMatrix::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kConstCatBoxId, m_ConstCatBox);
    DDX_Control(pDX, kConsumerSegBoxId, m_ConsumerSegBox);
    DDX_Control(pDX, kPresModeBoxId, m_PresModeBox);
}

WORD CDMatrix::MapField(int appField, int tableNo) const
{
    // The table number matters because tables share application fields: kDescField is looked up in
    // three lookup tables, and kIdField in both the dimension and the quantity matrix.
    return static_cast<WORD>(CFieldIdConv::AppField2MapField(appField, tableNo));
}

BOOL CDMatrix::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the three combo boxes; LoadLookups needs
    // them attached.
    CDialog::OnInitDialog();
    CenterWindow();
    InitGrid();
    // Lookups come before the rows are shown, since FillGrid turns each row's codes into
    // descriptions and gives each row its choice lists from them.
    LoadLookups();
    LoadMatrix();
    FillGrid();
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    for (int kind = 0; kind < 3; ++kind) {
        const int tableNo = pMap ? pMap->GetTableNo(kLookupTables[kind]) : 0;
        CDataDef def(m_pDb, tableNo);
        // The label takes the schema's name for the description field; without such a field the
        // text from the dialog template stays.
        if (CMapField* pField = def.GetMapField(MapField(kDescField, tableNo)))
            SetDlgItemText(kLabelIds[kind], pField->GetName());
    }
    return TRUE;
}

void CDMatrix::InitGrid()
{
    // FromHandlePermanent finds only a window that already has a lasting C++ object, and returns
    // null otherwise instead of making a temporary one. With no grid the pointer stays null, and
    // the methods that use it test for that.
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kGridId)));
    if (!m_pGrid)
        return;
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    CStringArray captions;
    // Caption i belongs to column i + 1. Caption 0 is the hidden id column and stays empty; kind 0
    // fills caption 1, which is column 2, kColConstCat.
    captions.SetSize(8);
    for (int kind = 0; kind < 3; ++kind) {
        const int tableNo = pMap ? pMap->GetTableNo(kLookupTables[kind]) : 0;
        CDataDef def(m_pDb, tableNo);
        if (CMapField* pField = def.GetMapField(MapField(kDescField, tableNo)))
            captions[kind + 1] = pField->GetName();
    }
    captions[4] = "Height";
    captions[5] = "Width";
    captions[6] = "Depth";
    captions[7] = "Fill Axis";

    CTessGridWnd& grid = *m_pGrid;
    grid.SetRowCount(0);
    grid.SetColCount(8);
    // The id is read back from this column to find the list item of a row, so the column is static
    // and takes no typing, and it is given width 0 below.
    grid.SetStyleRange(CGXRange().SetCols(kColId),
                       CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetHorizontalAlignment(DT_CENTER));
    // The lists and numeric edits go on each row (SetRowStyles): in the columns' styles they
    // would draw the header cells too.
    grid.SetColWidth(kColId, kColId, 0);
    grid.SetColWidth(kColConstCat, kColPresMode, 150);
    grid.SetColWidth(kColHeight, kColDepth, 60);
    grid.SetRowHeight(0, 0, 40);
    grid.SetColCaption(captions);
    if (CGXProperties* pProperties = grid.GetParam()->GetProperties()) {
        pProperties->SetDisplayHorzLines(TRUE);
        pProperties->SetDisplayVertLines(TRUE);
    }
    grid.GetParam()->EnableMoveCols(FALSE);
    grid.GetParam()->SetActivateCellFlags(8);
    grid.GetParam()->SetSpecialMode(0);
    grid.GetParam()->SetHideCurrentCell(GX_HIDE_NEVER);
}

void CDMatrix::LoadLookups()
{
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    if (!pMap)
        return;
    CComboBox* boxes[3] = {&m_ConstCatBox, &m_ConsumerSegBox, &m_PresModeBox};
    for (int kind = 0; kind < 3; ++kind) {
        const int tableNo = pMap->GetTableNo(kLookupTables[kind]);
        m_nLookupTables[kind] = tableNo;
        CDataDef def(m_pDb, tableNo);
        CCellCursor cursor(m_pDb, HL_SECTION);
        cursor.SetSQLFields(&def, 0, 0, 0);
        cursor.SetSort(MapField(kDescField, tableNo), 1);
        if (!CRivletApp::OpenLookupCursor(cursor))
            return;  // the other tables stay unread and the boxes get no "ALL"
        // One record is reused for all rows of the table; what has to last is put into a list item
        // before the next row is read.
        std::unique_ptr<CData> row(def.NewData());
        const WORD codeField = MapField(kCodeField, tableNo);
        const WORD descField = MapField(kDescField, tableNo);
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            cursor.FillData(row.get());
            auto* pItem = new CLkupListItem(matrixvalues::Long(*row, codeField), matrixvalues::Text(*row, descField));
            m_Lookups[kind].AddTail(pItem);
            // The position returned by AddString is used, not a running count, because a sorted
            // box may put the entry elsewhere. A negative result means the entry was not added and
            // has no item data to set.
            const int index = boxes[kind]->AddString(pItem->m_strDesc);
            if (index >= 0)
                boxes[kind]->SetItemData(index, static_cast<DWORD_PTR>(pItem->m_lCode));
        }
        cursor.Close();
    }
    // "ALL" starts out selected in each box, so a retrieval with untouched boxes has no filter.
    for (CComboBox* pBox : boxes) {
        const int index = pBox->AddString("ALL");
        pBox->SetItemData(index, static_cast<DWORD_PTR>(kAllEntry));
        pBox->SetCurSel(index);
    }
}

// No conditions means that the whole table is read.
void CDMatrix::LoadMatrix() { ReadMatrix(CFilterConditions()); }

// Rows are appended to m_Rows, so a caller that wants a fresh list must empty it first, as
// OnRetrieveMatrices does.
void CDMatrix::ReadMatrix(const CFilterConditions& conditions)
{
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    if (!pMap)
        return;
    const int tableNo = pMap->GetTableNo("TSYDATA.DIMENSION_MATRIX");
    // OnAdd asks for new ids with this table number, so a read must have come before the first
    // add.
    m_nMatrixTable = tableNo;
    CDataDef def(m_pDb, tableNo);
    CCellCursor cursor(m_pDb, HL_SECTION);
    cursor.SetSQLFields(&def, 0, 0, 0);
    for (const auto& [appField, value] : conditions)
        cursor.AddWhere(MapField(appField, tableNo), &value, 1, 0, 0, 0);
    // When the cursor cannot be opened the list is left as it was on entry, and the grid then
    // shows just that.
    if (!CRivletApp::OpenLookupCursor(cursor))
        return;
    std::unique_ptr<CData> row(def.NewData());
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        cursor.FillData(row.get());
        auto* pItem = new CDMatrixListItem;
        pItem->m_lId = matrixvalues::Long(*row, MapField(kIdField, tableNo));
        pItem->m_lConstCat = matrixvalues::Long(*row, MapField(kConstCatField, tableNo));
        pItem->m_lConsumerSeg = matrixvalues::Long(*row, MapField(kConsumerSegField, tableNo));
        pItem->m_lPresMode = matrixvalues::Long(*row, MapField(kPresModeField, tableNo));
        pItem->m_dHeight = matrixvalues::Double(*row, MapField(kHeightField, tableNo));
        pItem->m_dWidth = matrixvalues::Double(*row, MapField(kWidthField, tableNo));
        pItem->m_dDepth = matrixvalues::Double(*row, MapField(kDepthField, tableNo));
        pItem->m_strFillAxis = matrixvalues::Text(*row, MapField(kFillAxisField, tableNo));
        pItem->m_strState = "O";
        m_Rows.AddTail(pItem);
    }
    cursor.Close();
}

// An unknown kind or code gives an empty text, so a row whose code is not in the lookup shows a
// blank cell.
CString CDMatrix::GetLookupText(int kind, long code) const
{
    if (kind < 0 || kind > 2)
        return CString();
    for (POSITION pos = m_Lookups[kind].GetHeadPosition(); pos;) {
        auto* pItem = static_cast<CLkupListItem*>(m_Lookups[kind].GetNext(pos));
        if (pItem->m_lCode == code)
            return pItem->m_strDesc;
    }
    return CString();
}

// The reverse of GetLookupText. Where two entries share a description the first one wins, and a
// text that matches none gives 0, which SaveRows takes as nothing selected.
long CDMatrix::GetLookupId(int kind, const CString& text) const
{
    if (kind < 0 || kind > 2)
        return 0;
    for (POSITION pos = m_Lookups[kind].GetHeadPosition(); pos;) {
        auto* pItem = static_cast<CLkupListItem*>(m_Lookups[kind].GetNext(pos));
        if (pItem->m_strDesc == text)
            return pItem->m_lCode;
    }
    return 0;
}

void CDMatrix::SetRowStyles(ROWCOL nRow)
{
    if (!m_pGrid)
        return;
    for (int kind = 0; kind < 3; ++kind) {
        // The list has one description per line, such as "A\nB\n". It comes from the same items
        // that GetLookupId searches, so a chosen text can be turned back into its code.
        CString choices;
        for (POSITION pos = m_Lookups[kind].GetHeadPosition(); pos;)
            choices += static_cast<CLkupListItem*>(m_Lookups[kind].GetNext(pos))->m_strDesc + "\n";
        m_pGrid->SetStyleRange(CGXRange(nRow, kColConstCat + kind), CGXStyle()
                                                                         .SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST)
                                                                         .SetChoiceList(choices));
    }
    m_pGrid->SetStyleRange(CGXRange(nRow, kColHeight, nRow, kColDepth), CGXStyle()
                                                                            .SetControl(GX_IDS_CTRL_NUMERICEDIT)
                                                                            .SetUserAttribute(IDS_UA_NUMFORMAT, "%3.3f")
                                                                            .SetUserAttribute(IDS_UA_FIELDLENGTH, "3")
                                                                            .SetUserAttribute(IDS_UA_DECIMALS, "3"));
}

// Rebuilds the grid from the list, so a cell text that never reached its item is replaced by the
// item's value; OnGridValidate uses this to undo a refused edit.
void CDMatrix::FillGrid()
{
    if (!m_pGrid)
        return;
    CTessGridWnd& grid = *m_pGrid;
    grid.LockUpdate(TRUE);
    grid.SetRowCount(0, GX_INVALIDATE);
    grid.m_nMaxRow = 0;
    ROWCOL n = 0;
    for (POSITION pos = m_Rows.GetHeadPosition(); pos;) {
        auto* pItem = static_cast<CDMatrixListItem*>(m_Rows.GetNext(pos));
        // Deleted rows stay in the list but are not shown, so a grid row number is not a list
        // position. With ids 7 (deleted) and 8 in the list, id 8 is in grid row 1.
        if (pItem->m_strState == "D")
            continue;
        ++n;
        // The row has to exist before it can be given styles and values, so the grid grows by one
        // row at a time.
        grid.SetRowCount(n, GX_INVALIDATE);
        SetRowStyles(n);
        grid.SetValueRange(CGXRange(n, kColConstCat), GetLookupText(kConstCat, pItem->m_lConstCat));
        grid.SetValueRange(CGXRange(n, kColConsumerSeg), GetLookupText(kConsumerSeg, pItem->m_lConsumerSeg));
        grid.SetValueRange(CGXRange(n, kColPresMode), GetLookupText(kPresMode, pItem->m_lPresMode));
        // gxOverride changes only what the new style sets, here the value, and keeps the numeric
        // edit that SetRowStyles put on the cell.
        grid.SetStyleRange(CGXRange(n, kColHeight), CGXStyle().SetValue(pItem->m_dHeight), gxOverride);
        grid.SetStyleRange(CGXRange(n, kColWidth), CGXStyle().SetValue(pItem->m_dWidth), gxOverride);
        grid.SetStyleRange(CGXRange(n, kColDepth), CGXStyle().SetValue(pItem->m_dDepth), gxOverride);
        grid.SetValueRange(CGXRange(n, kColId), pItem->m_lId);
        grid.SetValueRange(CGXRange(n, kColFillAxis), pItem->m_strFillAxis);
    }
    grid.LockUpdate(FALSE);
    grid.Redraw();
    if (n == 0)
        grid.SetRowCount(0);
}

CDMatrixListItem* CDMatrix::FindRow(long id) const
{
    for (POSITION pos = m_Rows.GetHeadPosition(); pos;) {
        auto* pItem = static_cast<CDMatrixListItem*>(m_Rows.GetNext(pos));
        if (pItem->m_lId == id)
            return pItem;
    }
    return nullptr;
}

CString CDMatrix::Descriptions(const CDMatrixListItem& item) const
{
    return GetLookupText(kConstCat, item.m_lConstCat) + " , " + GetLookupText(kConsumerSeg, item.m_lConsumerSeg) +
           " , " + GetLookupText(kPresMode, item.m_lPresMode);
}

void CDMatrix::ShowInQuantityMatrix(const CDMatrixListItem& item, const char* what) const
{
    AfxMessageBox(Descriptions(item) + " exists in Quantity Matrix.\n" + what + "  .", MB_OK);
}

void CDMatrix::OnAdd()
{
    if (!m_pGrid || !m_pDb)
        return;
    const ROWCOL row = m_pGrid->GetRowCount() + 1;
    long id = 0;
    // The id is fetched before the grid or the list is touched, so a database error leaves both
    // unchanged.
    try {
        CIdGen ids(m_pDb);
        id = std::atol(ids.GetNextId(m_nMatrixTable));
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        return;
    }
    m_pGrid->SetRowCount(row);
    m_pGrid->SetValueRange(CGXRange(row, kColId), id);
    // The new item goes to the end of the list as its row goes to the end of the grid, and the two
    // keep the same order when FillGrid runs next. State "A" makes SaveRows write it as an added
    // record.
    auto* pItem = new CDMatrixListItem;
    pItem->m_lId = id;
    pItem->m_strState = "A";
    m_Rows.AddTail(pItem);
    SetRowStyles(row);
    m_pGrid->SetCurrentCell(row, kColConstCat);
}

void CDMatrix::OnDelete()
{
    if (!m_pGrid)
        return;
    ROWCOL row = 0;
    ROWCOL col = 0;
    // Row 0 is the header and cannot be deleted.
    if (m_pGrid->GetCurrentCell(row, col) && row > 0) {
        const long id = std::atol(m_pGrid->GetValueRowCol(row, kColId));
        for (POSITION pos = m_Rows.GetHeadPosition(); pos;) {
            auto* pItem = static_cast<CDMatrixListItem*>(m_Rows.GetNext(pos));
            if (pItem->m_lId != id)
                continue;
            const RowCheck used = IsInQuantityMatrix(id);
            // Only a definite Absent marks the row. If the quantity matrix uses it, or the check
            // failed, the row keeps its state. The mark is all that happens here; the stored row
            // is deleted when the matrix is saved.
            if (used == RowCheck::Absent) {
                pItem->m_strState = "D";
                break;
            }
            if (used == RowCheck::Present)
                ShowInQuantityMatrix(*pItem, "Cannot Delete");
        }
    }
    FillGrid();
}

// A selected entry adds its code as a condition, and "ALL" adds none, so that column does not
// narrow the result.
void CDMatrix::AddFilterCondition(CFilterConditions& conditions, CComboBox& box, int appField) const
{
    const int selected = box.GetCurSel();
    // The CB_ERR test comes first, as without a selection there is no entry to ask for item data.
    // The marker survives its trip through the box: -2 is stored as a large unsigned value, and
    // the cast to long makes it -2 again.
    if (selected != CB_ERR && static_cast<long>(box.GetItemData(selected)) == kAllEntry)
        return;
    CDV value(DV_LONG);
    if (selected == CB_ERR)
        value.SetNull();  // a typed text that is no entry: the column is null
    else
        value.SetNum(static_cast<long>(box.GetItemData(selected)));
    conditions.push_back({appField, value});
}

void CDMatrix::OnRetrieveMatrices()
{
    CWaitCursor wait;
    // The list is replaced by what the filter finds, and changes not yet saved go with the old
    // items.
    while (!m_Rows.IsEmpty())
        delete m_Rows.RemoveHead();
    CFilterConditions conditions;
    AddFilterCondition(conditions, m_ConsumerSegBox, kConsumerSegField);
    AddFilterCondition(conditions, m_ConstCatBox, kConstCatField);
    AddFilterCondition(conditions, m_PresModeBox, kPresModeField);
    ReadMatrix(conditions);
    FillGrid();
}

LRESULT CDMatrix::OnGridValidate(WPARAM wParam, LPARAM lParam)
{
    // When the focus has gone to Cancel, the edit is not checked but the dialog is cancelled.
    // OnCancel frees the items, so the method must return at once and not look for the row.
    if (CWnd* pCancel = GetDlgItem(IDCANCEL); pCancel && GetFocus() == pCancel) {
        OnCancel();
        return 0;
    }
    const ROWCOL row = static_cast<ROWCOL>(wParam);
    const ROWCOL col = static_cast<ROWCOL>(lParam);
    if (row == 0 || !m_pGrid)
        return 0;
    const long id = std::atol(m_pGrid->GetValueRowCol(row, kColId));
    CDMatrixListItem* pItem = FindRow(id);
    if (!pItem)
        return 0;
    // Only these two columns are held back for a row that the quantity matrix uses; the other
    // cells can still be changed. A failed check is treated like a used row, and FillGrid puts the
    // old text back.
    if (col == kColId || col == kColConstCat) {
        const RowCheck used = IsInQuantityMatrix(id);
        if (used == RowCheck::Present)
            ShowInQuantityMatrix(*pItem, "Cannot Modify");
        if (used != RowCheck::Absent) {
            FillGrid();
            return 0;
        }
    }
    // Only a stored row becomes "M". An added row stays "A" however often it is edited, because it
    // has to be inserted, not updated.
    if (pItem->m_strState == "O")
        pItem->m_strState = "M";
    // A text that is no lookup entry becomes code 0, and a size that is not a number becomes 0
    // through atof. Neither is refused here; SaveRows asks for the missing value later.
    const CString text = m_pGrid->GetValueRowCol(row, col);
    switch (col) {
    case kColConstCat: pItem->m_lConstCat = GetLookupId(kConstCat, text); break;
    case kColConsumerSeg: pItem->m_lConsumerSeg = GetLookupId(kConsumerSeg, text); break;
    case kColPresMode: pItem->m_lPresMode = GetLookupId(kPresMode, text); break;
    case kColHeight: pItem->m_dHeight = std::atof(text); break;
    case kColWidth: pItem->m_dWidth = std::atof(text); break;
    case kColDepth: pItem->m_dDepth = std::atof(text); break;
    case kColFillAxis: pItem->m_strFillAxis = text; break;
    default: break;
    }
    return 0;
}

LRESULT CDMatrix::OnTab(WPARAM wParam, LPARAM)
{
    // A nonzero wParam moves the focus backwards through the dialog, and zero moves it forwards.
    if (wParam)
        PrevDlgCtrl();
    else
        NextDlgCtrl();
    return 1;
}

// Gives three answers, so that a failed query is not mistaken for "no such row"; the callers go
// ahead only on Absent.
RowCheck CDMatrix::HasRow(const char* table, const CFilterConditions& conditions, long notId)
{
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    if (!pMap)
        return RowCheck::Failed;
    const int tableNo = pMap->GetTableNo(table);
    CDataDef def(m_pDb, tableNo);
    CCellCursor cursor(m_pDb, HL_SECTION);
    cursor.SetSQLFields(&def, 0, 0, 0);
    for (const auto& [appField, value] : conditions)
        cursor.AddWhere(MapField(appField, tableNo), &value, 1, 0, 0, 0);
    // A notId of 0 leaves no row out. Any other value excludes that one id, as a stored row would
    // otherwise be found as its own duplicate.
    if (notId != 0) {
        CDV id(DV_LONG);
        id.SetNum(notId);
        cursor.AddWhere(MapField(kIdField, tableNo), &id, 1, 0, 0, 0, "<>");
    }
    if (!CRivletApp::OpenLookupCursor(cursor))
        return RowCheck::Failed;
    // One row is enough for the answer, so the cursor is not read any further.
    const bool found = !cursor.IsEOF();
    cursor.Close();
    return found ? RowCheck::Present : RowCheck::Absent;
}


// The three codes together must be unique. The search runs over the table's rows, not over m_Rows.
RowCheck CDMatrix::IsDuplicate(long constCat, long consumerSeg, long presMode, long id)
{
    const CFilterConditions conditions = {{kConstCatField, NumberValue(constCat)},
                                          {kConsumerSegField, NumberValue(consumerSeg)},
                                          {kPresModeField, NumberValue(presMode)}};
    return HasRow("TSYDATA.DIMENSION_MATRIX", conditions, id);
}

RowCheck CDMatrix::IsInQuantityMatrix(long id)
{
    return HasRow("TSYDATA.MATRIX_QUANTITY", {{kIdField, NumberValue(id)}}, 0);
}

BOOL CDMatrix::SaveMatrix()
{
    CWaitCursor wait;
    if (!m_pDb || !m_pDb->GetMap())
        return FALSE;
    // If no transaction was started there is nothing to roll back, so this case returns before the
    // common error path.
    if (!m_pDb->BeginTrans()) {
        AfxMessageBox("The transaction could not be started.", MB_OK);
        return FALSE;
    }
    std::vector<CDMatrixListItem*> saved;
    bool ok = false;
    // Checks that fail, a failed commit and a database exception all end with ok false, and so in
    // the one rollback below.
    try {
        ok = SaveRows(saved);
        if (ok && !m_pDb->CommitTrans()) {
            AfxMessageBox("The transaction could not be committed.", MB_OK);
            ok = false;
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        ok = false;
    }
    if (!ok) {
        // The items keep their state letters after a rollback, so the next OK tries the same rows
        // again.
        m_pDb->Rollback();
        return FALSE;
    }
    // Only a committed save makes the rows as stored.
    for (CDMatrixListItem* pItem : saved)
        pItem->m_strState = "O";
    return TRUE;
}

// Checks and writes one row at a time and stops at the first that fails. Rows before it may
// already have been written by then, which is why the caller must run this in a transaction and
// roll back on false.
bool CDMatrix::SaveRows(std::vector<CDMatrixListItem*>& saved)
{
    CSchemaMapping* pMap = m_pDb->GetMap();
    const int tableNo = pMap->GetTableNo("TSYDATA.DIMENSION_MATRIX");
    CDataDef def(m_pDb, tableNo);
    for (POSITION pos = m_Rows.GetHeadPosition(); pos;) {
        auto* pItem = static_cast<CDMatrixListItem*>(m_Rows.GetNext(pos));
        if (pItem->m_strState == "O")
            continue;
        // A deleted row needs only its id, so it skips the checks for missing values and
        // duplicates.
        const bool edited = pItem->m_strState == "A" || pItem->m_strState == "M";
        // Each row gets a record of its own, so that every value it carries is written.
        std::unique_ptr<CData> record(def.NewData());
        matrixvalues::SetLong(*record, MapField(kIdField, tableNo), pItem->m_lId);
        if (edited) {
            const struct {
                long code;
                int field;
                const char* message;
            } codes[] = {{pItem->m_lConstCat, kConstCatField, "You must select a construction category."},
                         {pItem->m_lConsumerSeg, kConsumerSegField, "You must select a consumer segment."},
                         {pItem->m_lPresMode, kPresModeField, "You must select a presentation mode."}};
            for (const auto& c : codes) {
                // Code 0 stands for nothing selected. The first missing code ends the save with
                // its own message, so the user is told of one at a time.
                if (c.code == 0) {
                    AfxMessageBox(c.message, MB_OK);
                    return false;
                }
                matrixvalues::SetLong(*record, MapField(c.field, tableNo), c.code);
            }
            const struct {
                double value;
                int field;
                const char* message;
            } sizes[] = {{pItem->m_dHeight, kHeightField, "You must enter a height."},
                         {pItem->m_dWidth, kWidthField, "You must enter a width."},
                         {pItem->m_dDepth, kDepthField, "You must enter a depth."}};
            for (const auto& s : sizes) {
                // Likewise a size of exactly 0 counts as not entered.
                if (s.value == 0) {
                    AfxMessageBox(s.message, MB_OK);
                    return false;
                }
                matrixvalues::SetDouble(*record, MapField(s.field, tableNo), s.value);
            }
            if (pItem->m_strFillAxis.IsEmpty()) {
                AfxMessageBox("You must enter a Fill Direction.", MB_OK);
                return false;
            }
            CDV axis(DV_TEXT);
            axis.SetString(pItem->m_strFillAxis);
            record->SetValue(MapField(kFillAxisField, tableNo), &axis, nullptr);
            // The row's own id is passed along, so saving a changed height with the same three
            // codes does not clash with the stored row itself.
            const RowCheck duplicate =
                IsDuplicate(pItem->m_lConstCat, pItem->m_lConsumerSeg, pItem->m_lPresMode, pItem->m_lId);
            if (duplicate == RowCheck::Present)
                AfxMessageBox(Descriptions(*pItem) + " already exists ", MB_OK);
            if (duplicate != RowCheck::Absent)
                return false;
        }
        if (pItem->m_strState == "D") {
            // OnDelete has asked this before, but the quantity matrix may have gained a row for
            // this id since then, so it is asked again just before the delete.
            const RowCheck used = IsInQuantityMatrix(pItem->m_lId);
            if (used == RowCheck::Present)
                ShowInQuantityMatrix(*pItem, "Cannot Delete");
            if (used != RowCheck::Absent)
                return false;
            record->MarkDeleted();
        } else if (pItem->m_strState == "A") {
            record->MarkAdded();
        } else {
            record->MarkModified();
        }
        // The mark set above tells the saver what to do with the record, so it must be in place
        // before Save.
        CDataSaver saver(m_pDb, record.get());
        if (!saver.Save(record.get(), 1, 7)) {
            AfxMessageBox(saver.GetLastError(), MB_OK);
            return false;
        }
        // Listed only once it is written; SaveMatrix resets the state of just these items after
        // the commit.
        saved.push_back(pItem);
    }
    return true;
}

void CDMatrix::OnOK()
{
    // A failed save leaves the dialog open with its rows intact, so the user can correct them and
    // press OK again.
    if (!SaveMatrix())
        return;
    FreeItems();
    EndDialog(IDOK);
}

void CDMatrix::OnCancel()
{
    // The changes exist only in the list, so freeing it discards them and the stored rows stay as
    // they are.
    FreeItems();
    EndDialog(IDCANCEL);
}
