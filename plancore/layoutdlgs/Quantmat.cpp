/*
 * Runs a dialog that ties dimension rows to a chosen fixture with a minimum, maximum, capacity and
 * default flag. The left grid lists dimensions found through three filter boxes, and the right
 * grid lists the quantity rows of the fixture and level in the two selection boxes. Database reads
 * go through ReadRows, which hands each row to a callback that fills a box, a lookup map or a grid
 * row. Grid rows carry a heap CQuantRowItem whose nState links the two sides: 1 is free to assign,
 * 2 is stored or already assigned, 3 is assigned but not yet saved. Assigning changes only the
 * grids until OnOkButton saves, while removing a stored row deletes it from the database at once.
 * The lookup maps must be filled before either grid, because grid texts come from them.
 */
#include "layoutdlgs/Quantmat.h"

#include "layoutdlgs/DMatrix.h"
#include "layoutdlgs/MatrixValues.h"
#include "shell/DbWinApp.h"
#include "shell/RivletApp.h"

#include "NumericEditControl.h"
#include "TessGridWnd.h"

#include "CellCursor.h"
#include "CubeDoc.h"

#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxdb.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace {

const UINT kLeftGridId = 20939;
const UINT kRightGridId = 20938;
// Item data of the "ALL" entry in the filter boxes. AddFilterCondition compares against it to
// leave a field unfiltered, so it must not equal a real code.
const long kAllCode = -2;
// Row count the grids are topped up to after clearing or removing. It says nothing about how many
// rows hold data: GetCount is used for that and GetRowCount for the rows drawn.
const ROWCOL kStartRows = 256;
// The index into this array is the "kind" used throughout: 0, 1 and 2 also select the lookup map,
// the combo box and the label, so the order here must match boxes in OnInitDialog and
// kQuantLabels.
const char* const kQuantTables[3] = {"TSYDATA.CONST_CAT_LKUP", "TSYDATA.CONSUMER_SEG_LKUP", "TSYDATA.PRES_MODE_LKUP"};
const UINT kQuantLabels[3] = {20924, 20923, 20920};

// Left grid: three descriptions and the three sizes; right grid: the descriptions, minimum,
// maximum, capacity and the default flag.
enum : ROWCOL { kColCat = 1, kColSeg, kColMode, kColMin, kColMax, kColCapacity, kColDefault };

// Style for the three quantity cells of a filled right row. It admits no decimals, which suits
// OnOkButton reading the cells back with atol.
CGXStyle NumericCell()
{
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_NUMERICEDIT)
        .SetUserAttribute(IDS_UA_NUMFORMAT, "%1.0f")
        .SetUserAttribute(IDS_UA_FIELDLENGTH, "5")
        .SetUserAttribute(IDS_UA_DECIMALS, "0");
    return style;
}

}  // namespace

BEGIN_MESSAGE_MAP(Quantmat, CDialog)
    ON_BN_CLICKED(20925, OnRetrieveMatrices)
    ON_CBN_SELCHANGE(20968, OnSelchangeDescription)
    ON_CBN_SELCHANGE(20971, OnSelchangeLevel)
    ON_BN_CLICKED(20931, OnAssign)
    ON_BN_CLICKED(20933, OnOkButton)
    ON_BN_CLICKED(20914, OnSelectAll)
    ON_BN_CLICKED(20970, OnAddDimension)
    ON_BN_CLICKED(20935, OnRemove)
    ON_BN_CLICKED(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_DLGGRID_BUTTON, OnGridButton)
    ON_MESSAGE(WM_DLGGRID_TABKEY, OnTab)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

Quantmat::Quantmat(CLorvantiDb* pDb, CWnd* pParent) : CDialog(IDD, pParent), m_pDb(pDb) {}

// Releases no row items: they are reached only through the grids, so OnDestroy frees them while
// the grid windows still exist.
Quantmat::~Quantmat() = default;

void Quantmat::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 20915, m_ConstCatBox);
    DDX_Control(pDX, 20916, m_ConsumerSegBox);
    DDX_Control(pDX, 20919, m_PresModeBox);
    DDX_Control(pDX, 20968, m_DescriptionBox);
    DDX_Control(pDX, 20971, m_LevelBox);
}

// Returns 0 when there is no database or no schema mapping, so callers get a number in either case
// rather than a null dereference.
int Quantmat::TableNo(const char* name) const
{
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    return pMap ? pMap->GetTableNo(name) : 0;
}

// Shared read loop: ANDs nothing itself but passes each condition to the cursor, then calls reader
// once per row. The result is false when the cursor can't be opened or a database exception ends
// the loop, and rows read before that exception have already been given to reader. An empty
// condition list adds no restriction. Calls may nest, as in LoadQuantityMatrix, since each has its
// own cursor and row.
template <class Reader>
bool Quantmat::ReadRows(CDataDef& def, const std::vector<CCondition>& conditions, Reader reader)
{
    CCellCursor cursor(m_pDb, HL_SECTION);
    cursor.SetSQLFields(&def, 0, 0, 0);
    for (const auto& [field, value, op] : conditions)
        cursor.AddWhere(field, &value, 1, 0, 0, 0, op);
    if (!CRivletApp::OpenLookupCursor(cursor))
        return false;
    // One buffer serves the whole loop and is refilled for each record, so a reader must copy what
    // it wants to keep and must not hold on to the reference.
    std::unique_ptr<CData> row(def.NewData());
    try {
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            cursor.FillData(row.get());
            reader(*row);
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        // MFC exceptions caught by pointer are released with Delete, after the last use of the
        // message text.
        e->Delete();
        cursor.Close();
        return false;
    }
    cursor.Close();
    return true;
}

BOOL Quantmat::OnInitDialog()
{
    CDialog::OnInitDialog();
    // FromHandlePermanent finds only a C++ object already attached to the control and never makes
    // a temporary wrapper. The cast then gives null if that object is not a CTessGridWnd, and the
    // check below stops the set-up.
    m_pLeftGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kLeftGridId)));
    m_pRightGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kRightGridId)));
    if (!m_pDb || !m_pLeftGrid || !m_pRightGrid)
        return FALSE;
    SetUpGrids();
    CComboBox* boxes[3] = {&m_ConstCatBox, &m_ConsumerSegBox, &m_PresModeBox};
    // The lookups come before LoadQuantityMatrix because LookupText returns an empty string for a
    // code not yet in its map.
    for (int kind = 0; kind < 3; ++kind)
        if (!LoadLookupBox(kind, *boxes[kind]))
            return FALSE;
    if (!LoadFixtures(8))
        return FALSE;
    for (CComboBox* pBox : boxes) {
        // Added after the lookup rows and selected by the index AddString returns, which stays
        // right even if the box sorts its entries. With "ALL" chosen in the three boxes a retrieve
        // has no filter.
        const int index = pBox->AddString("ALL");
        pBox->SetItemData(index, static_cast<DWORD_PTR>(kAllCode));
        pBox->SetCurSel(index);
    }
    // The right grid is loaded for the selected fixture, so a selection must exist before the next
    // call.
    m_DescriptionBox.SetCurSel(0);
    LoadQuantityMatrix();
    CLocationHierarchy locations;
    for (int level : {8, 9}) {
        CString name;
        locations.GetName(static_cast<HL_TYPE>(level), name);
        const int index = m_LevelBox.AddString(name);
        // The level number travels as item data, and OnSelchangeLevel reads it back from there, so
        // the position in the box doesn't matter.
        m_LevelBox.SetItemData(index, static_cast<DWORD_PTR>(level));
    }
    m_LevelBox.SetCurSel(0);
    for (int kind = 0; kind < 3; ++kind) {
        const int tableNo = TableNo(kQuantTables[kind]);
        CDataDef def(m_pDb, tableNo);
        // A field missing from the mapping leaves the label's text from the dialog template.
        if (CMapField* pField = def.GetMapField(CFieldIdConv::AppField2MapField(921, tableNo)))
            SetDlgItemText(kQuantLabels[kind], pField->GetName());
    }
    return TRUE;
}

void Quantmat::SetUpGrids()
{
    // Column titles come from the schema mapping, by table and application field. A missing field
    // yields an empty title rather than no title, so later titles stay over their own columns.
    const auto nameOf = [this](const char* table, int appField) {
        const int tableNo = TableNo(table);
        CDataDef def(m_pDb, tableNo);
        CMapField* pField = def.GetMapField(CFieldIdConv::AppField2MapField(appField, tableNo));
        return pField ? pField->GetName() : CString();
    };
    CStringArray left;
    left.Add(nameOf(kQuantTables[0], 921));
    left.Add(nameOf(kQuantTables[1], 921));
    left.Add(nameOf(kQuantTables[2], 921));
    CStringArray right;
    // Copied while left holds just the three descriptions both grids share. Afterwards left grows
    // to 3 + 3 = 6 titles and right to 3 + 4 = 7, matching the column counts set below.
    right.Copy(left);
    left.Add(nameOf("TSYDATA.DIMENSION_MATRIX", 18));
    left.Add(nameOf("TSYDATA.DIMENSION_MATRIX", 17));
    left.Add(nameOf("TSYDATA.DIMENSION_MATRIX", 19));
    right.Add(nameOf("TSYDATA.MATRIX_QUANTITY", 918));
    right.Add(nameOf("TSYDATA.MATRIX_QUANTITY", 919));
    right.Add(nameOf("TSYDATA.MATRIX_QUANTITY", 923));
    right.Add(nameOf("TSYDATA.MATRIX_QUANTITY", 924));

    CTessGridWnd& l = *m_pLeftGrid;
    l.SetColCount(6);
    // Lets several rows be selected at once; OnAssign works through that selection.
    l.GetParam()->SetSpecialMode(GX_MODELBOX_MS);
    if (CGXProperties* pProperties = l.GetParam()->GetProperties())
        pProperties->SetDisplayHorzLines(TRUE);
    l.SetStyleRange(CGXRange().SetCols(1, 6), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
    l.SetRowHeight(0, 0, 30);
    l.SetColWidth(1, 3, 100);
    l.SetColWidth(4, 6, 40);
    l.SetColCaption(left);

    CTessGridWnd& r = *m_pRightGrid;
    r.SetColCount(7);
    r.GetParam()->SetSpecialMode(GX_MODELBOX_NONE);
    if (CGXProperties* pProperties = r.GetParam()->GetProperties()) {
        pProperties->SetDisplayHorzLines(TRUE);
        pProperties->SetDisplayVertLines(TRUE);
    }
    r.GetParam()->SetHideCurrentCell(GX_HIDE_NEVER);
    r.GetParam()->SetActivateCellFlags(8);
    r.SetStyleRange(CGXRange().SetCols(1, 3), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
    // Unfilled rows show a plain cell here. LoadQuantityMatrix and OnAssign switch the cell to a
    // check box when they fill the row.
    r.SetStyleRange(CGXRange().SetCols(kColDefault), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
    r.SetRowHeight(0, 0, 30);
    r.SetColWidth(1, 3, 100);
    r.SetColWidth(5, 7, 40);
    r.SetColCaption(right);
}

// The text is what the user sees and the code is stored as item data. AddString reports failure
// with a negative index, and no item data is set then.
void Quantmat::AddComboItem(CData& row, WORD textField, WORD codeField, CComboBox& box)
{
    const int index = box.AddString(matrixvalues::Text(row, textField));
    if (index >= 0)
        box.SetItemData(index, static_cast<DWORD_PTR>(matrixvalues::Long(row, codeField)));
}

// One pass fills both the filter box and the code-to-text map for this kind, so grid rows can be
// labelled without another query per row.
bool Quantmat::LoadLookupBox(int kind, CComboBox& box)
{
    const int tableNo = TableNo(kQuantTables[kind]);
    CDataDef def(m_pDb, tableNo);
    const WORD code = CFieldIdConv::AppField2MapField(920, tableNo);
    const WORD desc = CFieldIdConv::AppField2MapField(921, tableNo);
    return ReadRows(def, {}, [&](CData& row) {
        AddComboItem(row, desc, code, box);
        m_Lookups[kind].emplace(matrixvalues::Long(row, code), matrixvalues::Text(row, desc));
    });
}

// Appends to the description box without emptying it; a caller that changes level must reset the
// box first. The item data is the field 3 value, which SelectedFixture returns and the quantity
// rows are matched by.
bool Quantmat::LoadFixtures(int level)
{
    const HL_TYPE hl = static_cast<HL_TYPE>(level);
    CDataDef def(m_pDb, hl, 1);
    // The master's own fixture type: a condition on the placed fixtures' type would join
    // their rows, listing a master once per placement and never an unplaced one.
    std::vector<CCondition> conditions = {{CFieldIdConv::AppField2MapField(25, hl, 1), NumberValue(5), "<>"}};
    const WORD text = CFieldIdConv::AppField2MapField(29, hl, 1);
    const WORD id = CFieldIdConv::AppField2MapField(3, hl, 1);
    return ReadRows(def, conditions, [&](CData& row) { AddComboItem(row, text, id, m_DescriptionBox); });
}

// An unknown code gives an empty cell text, not an error.
CString Quantmat::LookupText(int kind, long code) const
{
    const auto found = m_Lookups[kind].find(code);
    return found == m_Lookups[kind].end() ? CString() : found->second;
}

// The dialog owns the item behind the pointer; the grid only stores its address. Null means a row
// without data, and callers test for it.
CQuantRowItem* Quantmat::Item(CTessGridWnd* pGrid, ROWCOL nRow) const
{
    return pGrid ? static_cast<CQuantRowItem*>(pGrid->GetItemDataPtr(nRow)) : nullptr;
}

// Gives 0 when nothing is selected. OnAssign checks the selection itself before it relies on this
// value.
int Quantmat::SelectedFixture() const
{
    const int selected = m_DescriptionBox.GetCurSel();
    return selected == CB_ERR ? 0 : static_cast<int>(m_DescriptionBox.GetItemData(selected));
}

// Returns the row after the last filled one and grows the grid only when needed. With 10 filled
// rows of 256 it returns 11 and leaves the size alone; with all 256 filled it returns 257 and sets
// the row count to 257.
ROWCOL Quantmat::NextFreeRow(CTessGridWnd* pGrid)
{
    const ROWCOL row = static_cast<ROWCOL>(pGrid->GetCount()) + 1;
    if (row > pGrid->GetRowCount())
        pGrid->SetRowCount(row);
    return row;
}

// Frees the items but leaves the rows and their texts. Setting each pointer to null makes a
// repeated call harmless, which matters because OnDestroy runs this again after OnOkButton has
// done so.
void Quantmat::DeleteRowItems(CTessGridWnd* pGrid)
{
    for (ROWCOL row = 1; row <= pGrid->GetCount(); ++row) {
        delete Item(pGrid, row);
        pGrid->SetItemDataPtr(row, nullptr);
    }
}

void Quantmat::ClearGrid(CTessGridWnd* pGrid)
{
    if (!pGrid)
        return;
    // Must precede RemoveRows: once the rows are gone the items' addresses are gone too, and the
    // items would leak.
    DeleteRowItems(pGrid);
    if (pGrid->GetCount() > 0)
        pGrid->RemoveRows(1, static_cast<ROWCOL>(pGrid->GetCount()));
    if (pGrid->GetRowCount() < kStartRows)
        pGrid->SetRowCount(kStartRows);
}

// Rebuilds the right grid from the database, so assignments not yet saved are dropped. Each
// quantity row leads to a second read for its dimension, which supplies the category, segment and
// mode. A quantity row whose dimension isn't found adds no grid row.
void Quantmat::LoadQuantityMatrix()
{
    ClearGrid(m_pRightGrid);
    const int quantTable = TableNo("TSYDATA.MATRIX_QUANTITY");
    const int dimTable = TableNo("TSYDATA.DIMENSION_MATRIX");
    CDataDef quantDef(m_pDb, quantTable);
    CDataDef dimDef(m_pDb, dimTable);
    const auto q = [quantTable](int app) { return CFieldIdConv::AppField2MapField(app, quantTable); };
    const auto d = [dimTable](int app) { return CFieldIdConv::AppField2MapField(app, dimTable); };
    // Both conditions are needed, and OnOkButton writes the same two fields, so a saved row is
    // found again under the same fixture and level.
    std::vector<CCondition> conditions = {{q(3), NumberValue(SelectedFixture()), "="},
                                          {q(925), NumberValue(m_nCurrentLevel), "="}};
    ReadRows(quantDef, conditions, [&](CData& quant) {
        const long dimId = matrixvalues::Long(quant, q(917));
        ReadRows(dimDef, {{d(917), NumberValue(dimId), "="}}, [&](CData& dim) {
            CTessGridWnd& grid = *m_pRightGrid;
            const ROWCOL row = NextFreeRow(&grid);
            const long cat = matrixvalues::Long(dim, d(912));
            const long seg = matrixvalues::Long(dim, d(910));
            grid.SetValueRange(CGXRange(row, kColCat), LookupText(0, cat));
            grid.SetValueRange(CGXRange(row, kColSeg), LookupText(1, seg));
            grid.SetValueRange(CGXRange(row, kColMode), LookupText(2, matrixvalues::Long(dim, d(914))));
            grid.SetStyleRange(CGXRange(row, kColMin, row, kColCapacity), NumericCell());
            grid.SetValueRange(CGXRange(row, kColMin), matrixvalues::Long(quant, q(918)));
            grid.SetValueRange(CGXRange(row, kColMax), matrixvalues::Long(quant, q(919)));
            grid.SetValueRange(CGXRange(row, kColCapacity), matrixvalues::Long(quant, q(923)));
            grid.SetStyleRange(CGXRange(row, kColDefault), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D));
            grid.SetValueRange(CGXRange(row, kColDefault), matrixvalues::Text(quant, q(924)));
            // State 2 marks the row as stored: OnOkButton updates it under its field 916 id, and
            // OnRemove deletes it from the database. The category and segment codes are kept
            // because FindPairRow compares codes, not the displayed texts.
            auto* pItem = new CQuantRowItem{2, static_cast<int>(dimId), static_cast<int>(matrixvalues::Long(quant, q(3))),
                                            static_cast<int>(matrixvalues::Long(quant, q(916))), static_cast<int>(cat),
                                            static_cast<int>(seg)};
            grid.SetItemDataPtr(row, pItem);
        });
    });
}

// Looks at the grid, not the database, so rows assigned but not yet saved count as well.
BOOL Quantmat::IsDimensionAssigned(int dimMatrixId) const
{
    for (ROWCOL row = 1; row <= m_pRightGrid->GetCount(); ++row)
        if (CQuantRowItem* pItem = Item(m_pRightGrid, row); pItem && pItem->nDimMatrixId == dimMatrixId)
            return TRUE;
    return FALSE;
}

// Needed after the right grid is reloaded: the left rows stay, but which of them are free depends
// on the fixture now shown. A dimension held by the previous fixture only goes from 2 or 3 back to
// 1.
void Quantmat::UpdateDimensionStates()
{
    for (ROWCOL row = 1; row <= m_pLeftGrid->GetCount(); ++row)
        if (CQuantRowItem* pItem = Item(m_pLeftGrid, row))
            pItem->nState = IsDimensionAssigned(pItem->nDimMatrixId) ? 2 : 1;
}

void Quantmat::OnSelchangeLevel()
{
    // LoadFixtures appends, so the fixtures of the previous level have to go first.
    m_DescriptionBox.ResetContent();
    const int selected = m_LevelBox.GetCurSel();
    if (selected != CB_ERR)
        m_nCurrentLevel = static_cast<int>(m_LevelBox.GetItemData(selected));
    if (!LoadFixtures(m_nCurrentLevel))
        return;
    m_DescriptionBox.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE to the dialog, so the handler is called directly to reload
    // the right grid.
    OnSelchangeDescription();
}

void Quantmat::OnSelchangeDescription()
{
    CWaitCursor wait;
    LoadQuantityMatrix();
    UpdateDimensionStates();
}

// Three outcomes: "ALL" adds nothing, a real entry adds an equality on its code, and no selection
// adds an equality with a null value. Only "ALL" therefore leaves the field open.
void Quantmat::AddFilterCondition(std::vector<CCondition>& conditions, CComboBox& box, int appField) const
{
    const int selected = box.GetCurSel();
    CDV value(DV_LONG);
    if (selected == CB_ERR) {
        value.SetNull();
    } else {
        const long code = static_cast<long>(box.GetItemData(selected));
        if (code == kAllCode)
            return;
        value.SetNum(code);
    }
    conditions.emplace_back(CFieldIdConv::AppField2MapField(appField, TableNo("TSYDATA.DIMENSION_MATRIX")), value,
                            "=");
}

// Refills the left grid from the three filters. The right grid is left as it is and decides the
// state of each new row.
void Quantmat::OnRetrieveMatrices()
{
    CWaitCursor wait;
    ClearGrid(m_pLeftGrid);
    const int dimTable = TableNo("TSYDATA.DIMENSION_MATRIX");
    const auto d = [dimTable](int app) { return CFieldIdConv::AppField2MapField(app, dimTable); };
    std::vector<CCondition> conditions;
    AddFilterCondition(conditions, m_ConsumerSegBox, 910);
    AddFilterCondition(conditions, m_ConstCatBox, 912);
    AddFilterCondition(conditions, m_PresModeBox, 914);
    CDataDef dimDef(m_pDb, dimTable);
    ReadRows(dimDef, conditions, [&](CData& dim) {
        CTessGridWnd& grid = *m_pLeftGrid;
        const ROWCOL row = NextFreeRow(&grid);
        const long dimId = matrixvalues::Long(dim, d(917));
        const long cat = matrixvalues::Long(dim, d(912));
        const long seg = matrixvalues::Long(dim, d(910));
        grid.SetValueRange(CGXRange(row, 1), LookupText(0, cat));
        grid.SetValueRange(CGXRange(row, 2), LookupText(1, seg));
        grid.SetValueRange(CGXRange(row, 3), LookupText(2, matrixvalues::Long(dim, d(914))));
        grid.SetStyleRange(CGXRange(row, 4), CGXStyle().SetValue(matrixvalues::Double(dim, d(18))));
        grid.SetStyleRange(CGXRange(row, 5), CGXStyle().SetValue(matrixvalues::Double(dim, d(17))));
        grid.SetStyleRange(CGXRange(row, 6), CGXStyle().SetValue(matrixvalues::Double(dim, d(19))));
        // A dimension already in the right grid starts as 2 and OnAssign passes over it. The two
        // zeros are the fixture and quantity ids, which a left row does not have.
        auto* pItem = new CQuantRowItem{IsDimensionAssigned(static_cast<int>(dimId)) ? 2 : 1, static_cast<int>(dimId),
                                        0, 0, static_cast<int>(cat), static_cast<int>(seg)};
        grid.SetItemDataPtr(row, pItem);
    });
}

// Finds a right row with the same category and segment, the pair within which one row is the
// default. A null value accepts either flag, while "0" or "1" must match the default cell. Rows
// count from 1, so 0 means none found and, as skipRow, skips nothing.
ROWCOL Quantmat::FindPairRow(int constCat, int consumerSeg, ROWCOL skipRow, const char* value) const
{
    for (ROWCOL row = 1; row <= m_pRightGrid->GetCount(); ++row) {
        if (row == skipRow)
            continue;
        CQuantRowItem* pItem = Item(m_pRightGrid, row);
        if (!pItem || pItem->nConstCat != constCat || pItem->nConsumerSeg != consumerSeg)
            continue;
        if (!value || m_pRightGrid->GetValueRowCol(row, kColDefault) == value)
            return row;
    }
    return 0;
}

// The first argument is not used: the right grid already holds the rows of the selected fixture.
// The dimension's category and segment are read from the database, and the grid is then searched
// for that pair. A failed read or an unknown dimension gives FALSE.
BOOL Quantmat::IsPairAssigned(int, int dimMatrixId)
{
    const int dimTable = TableNo("TSYDATA.DIMENSION_MATRIX");
    CDataDef dimDef(m_pDb, dimTable);
    long cat = 0;
    long seg = 0;
    bool found = false;
    const bool read = ReadRows(dimDef, {{CFieldIdConv::AppField2MapField(917, dimTable), NumberValue(dimMatrixId), "="}},
                               [&](CData& dim) {
                                   if (found)
                                       return;
                                   cat = matrixvalues::Long(dim, CFieldIdConv::AppField2MapField(912, dimTable));
                                   seg = matrixvalues::Long(dim, CFieldIdConv::AppField2MapField(910, dimTable));
                                   found = true;
                               });
    return read && found && FindPairRow(static_cast<int>(cat), static_cast<int>(seg)) != 0;
}

void Quantmat::OnAssign()
{
    CRowColArray rows;
    m_pLeftGrid->GetSelectedRows(rows, FALSE, TRUE);
    if (m_DescriptionBox.GetCurSel() == CB_ERR) {
        m_strText = "Invalid Subfixture Selected.";
        AfxMessageBox(m_strText, MB_OK);
        return;
    }
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const ROWCOL leftRow = rows[i];
        // A selected row beyond the filled ones ends the loop, whereas the heading row, rows
        // without an item and rows not in state 1 are merely passed over.
        if (leftRow > m_pLeftGrid->GetCount())
            return;
        CQuantRowItem* pLeft = Item(m_pLeftGrid, leftRow);
        if (leftRow == 0 || !pLeft || pLeft->nState != 1)
            continue;
        // Leaving state 1 keeps the same left row from being assigned twice.
        pLeft->nState = 3;
        CTessGridWnd& grid = *m_pRightGrid;
        const ROWCOL row = NextFreeRow(&grid);
        // Asked before the new row gets its item. FindPairRow ignores rows without one, so the new
        // row can't count as its own partner. For two dimensions of category 3 and segment 7 on an
        // empty grid, the first gets "1" and the second "0".
        const bool pairAssigned = IsPairAssigned(SelectedFixture(), pLeft->nDimMatrixId);
        grid.SetStyleRange(CGXRange(row, kColDefault), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D));
        grid.SetValueRange(CGXRange(row, kColDefault), pairAssigned ? "0" : "1");
        for (ROWCOL col = kColCat; col <= kColMode; ++col)
            grid.SetValueRange(CGXRange(row, col), m_pLeftGrid->GetValueRowCol(leftRow, col));
        grid.SetStyleRange(CGXRange(row, kColMin, row, kColCapacity), NumericCell());
        // Equal starting values pass the checks in OnOkButton: 1 is neither greater than the
        // capacity 1 nor less than the minimum 1.
        grid.SetValueRange(CGXRange(row, kColMin, row, kColCapacity), "1");
        // The right row gets an item of its own, because each grid frees its items separately.
        // Quantity id 0 is a placeholder until OnOkButton draws a real one.
        grid.SetItemDataPtr(row, new CQuantRowItem{3, pLeft->nDimMatrixId, 0, 0, pLeft->nConstCat, pLeft->nConsumerSeg});
    }
}

// Keeps one default per category and segment pair. wParam is the row and lParam the column, and
// the cell is read as it stands after the click. If rows 2 and 5 share a pair and 5 is ticked, row
// 2 goes to "0"; unticking 5 sets it straight back to "1".
LRESULT Quantmat::OnGridButton(WPARAM wParam, LPARAM lParam)
{
    const ROWCOL row = static_cast<ROWCOL>(wParam);
    if (static_cast<ROWCOL>(lParam) != kColDefault)
        return 1;
    CTessGridWnd& grid = *m_pRightGrid;
    if (grid.GetValueRowCol(row, kColDefault) == "1") {
        CQuantRowItem* pItem = Item(&grid, row);
        for (ROWCOL other = 1; pItem && other <= grid.GetCount(); ++other) {
            CQuantRowItem* pOther = Item(&grid, other);
            if (other != row && pOther && pOther->nConstCat == pItem->nConstCat &&
                pOther->nConsumerSeg == pItem->nConsumerSeg && grid.GetValueRowCol(other, kColDefault) == "1")
                grid.SetValueRange(CGXRange(other, kColDefault), "0");
        }
    } else {
        // A default can be moved to another row, never cleared.
        grid.SetValueRange(CGXRange(row, kColDefault), "1");
    }
    return 1;
}

void Quantmat::OnSelectAll()
{
    // Without rows the range below would run from row 1 to row 0.
    if (m_pLeftGrid->GetCount() == 0)
        return;
    CGXRangeList* pList = m_pLeftGrid->GetParam()->GetRangeList();
    // SetSelection works on an entry of the grid's range list, so an empty range is added first to
    // obtain a position for it.
    POSITION pos = pList->AddTail(new CGXRange);
    m_pLeftGrid->SetSelection(pos, 1, 1, static_cast<ROWCOL>(m_pLeftGrid->GetCount()), 6);
}

// Checks and saves row by row, so when a later row fails its check the dialog stays open with the
// earlier rows already saved. Rows of state 2 are updated under their id; the others are inserted
// under a new one.
void Quantmat::OnOkButton()
{
    CTessGridWnd& grid = *m_pRightGrid;
    if (grid.GetCount() == 0)
        return;
    // Takes over the cell still being edited; without it the loop would read that cell's old
    // value.
    grid.TransferCurrentCell();
    CWaitCursor wait;
    const int quantTable = TableNo("TSYDATA.MATRIX_QUANTITY");
    const auto q = [quantTable](int app) { return CFieldIdConv::AppField2MapField(app, quantTable); };
    CDataDef def(m_pDb, quantTable);
    bool saved = false;
    for (ROWCOL row = 1; row <= grid.GetCount(); ++row) {
        CQuantRowItem* pItem = Item(&grid, row);
        if (!pItem)
            continue;
        const long minimum = std::atol(grid.GetValueRowCol(row, kColMin));
        const long maximum = std::atol(grid.GetValueRowCol(row, kColMax));
        const long capacity = std::atol(grid.GetValueRowCol(row, kColCapacity));
        const CString isDefault = grid.GetValueRowCol(row, kColDefault);
        std::unique_ptr<CData> record(def.NewData());
        matrixvalues::SetLong(*record, q(3), SelectedFixture());
        matrixvalues::SetLong(*record, q(925), m_nCurrentLevel);
        matrixvalues::SetLong(*record, q(917), pItem->nDimMatrixId);
        matrixvalues::SetLong(*record, q(919), maximum);
        matrixvalues::SetLong(*record, q(918), minimum);
        matrixvalues::SetLong(*record, q(923), capacity);
        // The rule is minimum <= maximum <= capacity. With minimum 2, maximum 10 and capacity 8
        // this test stops with "10 is greater than 8"; with capacity 12 and minimum 11 the next
        // one stops with "10 is less than 11".
        if (maximum > capacity) {
            m_strText.Format("%ld is greater than %ld \n", maximum, capacity);
            AfxMessageBox(m_strText + "Maximum cannot be greater than Capacity", MB_OK);
            return;
        }
        if (maximum < minimum) {
            m_strText.Format("%ld is less than %ld \n", maximum, minimum);
            AfxMessageBox(m_strText + "Maximum cannot be less than Minimum", MB_OK);
            return;
        }
        CDV flag(DV_TEXT);
        flag.SetString(isDefault);
        record->SetValue(q(924), &flag, nullptr);
        long id = pItem->nQMatrixId;
        if (pItem->nState == 2) {
            matrixvalues::SetLong(*record, q(916), id);
            record->MarkModified();
        } else {
            try {
                CIdGen ids(m_pDb);
                id = std::atol(ids.GetNextId(quantTable));
            } catch (CDBException* e) {
                AfxMessageBox(e->m_strError, MB_OK);
                e->Delete();
                // Without an id the record can't be inserted; the row keeps its state and the loop
                // goes on with the next one.
                continue;
            }
            matrixvalues::SetLong(*record, q(916), id);
            record->MarkAdded();
        }
        CDataSaver saver(m_pDb, record.get());
        if (saver.Save(record.get(), 1, 7)) {
            // Recorded at once, so that pressing the button again after a failed check on a later
            // row updates this record instead of inserting it a second time.
            pItem->nState = 2;
            pItem->nQMatrixId = static_cast<int>(id);
            saved = true;
        }
    }
    if (saved) {
        CString fixture;
        m_DescriptionBox.GetWindowText(fixture);
        AfxMessageBox(fixture + " assigned to the selected rows", MB_OK);
    }
    DeleteRowItems(m_pLeftGrid);
    DeleteRowItems(m_pRightGrid);
    EndDialog(IDOK);
}

// A yes or no would not be enough: OnRemove deletes only on Absent, and a failed read must not
// pass for "not used".
RowCheck Quantmat::IsUsedByProduct(int qMatrixId)
{
    CDataDef def(m_pDb, HL_PRODUCT, 2);
    bool used = false;
    if (!ReadRows(def, {{CFieldIdConv::AppField2MapField(916, HL_PRODUCT, 2), NumberValue(qMatrixId), "="}},
                  [&](CData&) { used = true; }))
        return RowCheck::Failed;
    return used ? RowCheck::Present : RowCheck::Absent;
}

BOOL Quantmat::DeleteQuantityRow(int qMatrixId)
{
    const int quantTable = TableNo("TSYDATA.MATRIX_QUANTITY");
    CDataDef def(m_pDb, quantTable);
    std::unique_ptr<CData> stored;
    const bool read = ReadRows(def, {{CFieldIdConv::AppField2MapField(916, quantTable), NumberValue(qMatrixId), "="}},
                               [&](CData& row) {
                                   // ReadRows reuses its row and frees it on return, so the record
                                   // is copied into a separate object that outlives the read and
                                   // can be marked deleted.
                                   if (!stored)
                                       stored.reset(row.NewBlankData(0));
                                   *stored += row;
                               });
    if (!read)
        return FALSE;
    if (!stored)
        return TRUE;  // gone already
    stored->MarkDeleted();
    CDataSaver saver(m_pDb, stored.get());
    if (!saver.Save(stored.get(), 1, 7)) {
        AfxMessageBox(saver.GetLastError(), MB_OK);
        return FALSE;
    }
    return TRUE;
}

// Makes the dimension assignable again in the left grid. It does nothing if the current filters
// don't list that dimension.
void Quantmat::ReleaseDimension(int dimMatrixId)
{
    for (ROWCOL row = 1; row <= m_pLeftGrid->GetCount(); ++row)
        if (CQuantRowItem* pItem = Item(m_pLeftGrid, row); pItem && pItem->nDimMatrixId == dimMatrixId)
            pItem->nState = 1;
}

void Quantmat::OnRemove()
{
    CTessGridWnd& grid = *m_pRightGrid;
    CRowColArray rows;
    if (grid.GetSelectedRows(rows, FALSE, TRUE) == 0 || rows.GetSize() == 0)
        return;
    CString fixture;
    m_DescriptionBox.GetWindowText(fixture);
    m_strText = "Do you want to remove the assignment from";
    if (m_strText.Right(1) != " ")
        m_strText += " ";
    if (AfxMessageBox(m_strText + fixture, MB_YESNO) != IDYES)
        return;
    CWaitCursor wait;
    // Goes from the last selected row to the first because RemoveRows moves the rows below up. For
    // rows 2 and 5, removing 5 first leaves 2 in place; the other way round, the old row 5 would
    // have become row 4.
    for (INT_PTR i = rows.GetSize() - 1; i >= 0; --i) {
        const ROWCOL row = rows[i];
        if (row == 0 || row > grid.GetCount())
            continue;
        CQuantRowItem* pItem = Item(&grid, row);
        if (!pItem)
            continue;
        // Only stored rows touch the database; a row in state 3 has no record yet and is just
        // taken out of the grid.
        if (pItem->nState == 2) {
            const RowCheck used = IsUsedByProduct(pItem->nQMatrixId);
            if (used == RowCheck::Present)
                AfxMessageBox("Used by a product cannot Delete", MB_OK);
            // A row whose use could not be checked, or whose delete failed, stays (the
            // driver's text has been shown).
            if (used != RowCheck::Absent || !DeleteQuantityRow(pItem->nQMatrixId))
                continue;
        }
        // The default passes to another row of the same pair before this one goes, so the pair
        // doesn't lose its default. The heir changes in the grid only and reaches the database
        // with OnOkButton.
        if (grid.GetValueRowCol(row, kColDefault) == "1")
            if (ROWCOL heir = FindPairRow(pItem->nConstCat, pItem->nConsumerSeg, row, "0"))
                grid.SetValueRange(CGXRange(heir, kColDefault), "1");
        // The row lets go of the item before it is removed, but the item lives on until the last
        // step because ReleaseDimension still needs its dimension id.
        grid.SetItemDataPtr(row, nullptr);
        grid.RemoveRows(row, row);
        ReleaseDimension(pItem->nDimMatrixId);
        delete pItem;
    }
    if (grid.GetRowCount() < kStartRows)
        grid.SetRowCount(kStartRows);
}

// Prefers the global document's database and falls back on this dialog's own. The left grid is not
// reread afterwards; OnRetrieveMatrices does that.
void Quantmat::OnAddDimension()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    std::unique_ptr<CDMatrix> pDlg(new (std::nothrow) CDMatrix(pDoc ? pDoc->GetDb() : m_pDb, nullptr));
    if (!pDlg) {
        AfxMessageBox("Error allocating DMatrix Dialog", MB_OK);
        return;
    }
    pDlg->DoModal();
}

// Moves the focus out of a grid: a non-zero wParam goes to the previous control, zero to the next.
LRESULT Quantmat::OnTab(WPARAM wParam, LPARAM)
{
    if (wParam)
        PrevDlgCtrl();
    else
        NextDlgCtrl();
    return 1;
}

void Quantmat::OnDestroy()
{
    // However the dialog ends, its row items go with it (the grids still exist here).
    if (m_pLeftGrid)
        DeleteRowItems(m_pLeftGrid);
    if (m_pRightGrid)
        DeleteRowItems(m_pRightGrid);
    // Nulled after the items are freed, so nothing later can reach the grids through these members
    // while the window is torn down.
    m_pLeftGrid = m_pRightGrid = nullptr;
    CDialog::OnDestroy();
}

void Quantmat::OnCancel()
{
    ClearGrid(m_pLeftGrid);
    ClearGrid(m_pRightGrid);
    CDialog::OnCancel();
}
