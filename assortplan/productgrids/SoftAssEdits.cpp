// The softlines grid's edits: a block's assignment box with the shares and rescaled quantities
// it moves, the percent, the share box, the fixture and the presentation mode, and the row
// refreshes that follow them.
#include "productgrids/SoftAssView.h"
#include "productgrids/ProductGridSupport.h"
#include "productgrids/SoftCellControls.h"
#include "productgrids/SubAssortGridSupport.h"

#include "cluster/SubAssortmentSet.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "DataDef.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "GridCfg.h"

#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include <cmath>
#include <cstdlib>
#include <set>

using productgrids::CellNumber;
using productgrids::MapFieldOf;

namespace {

// An edit changes the cube cells of a SKU first and then rewrites the texts of its grid row from
// them. The assignment box goes through m_pSubAssortSet, whose new shares are copied into the
// cells, while the percent, share flag, fixture and mode are stored directly in the current cube
// cell. These direct edits call MarkModified before the change and end in RefreshRowPeriods. The
// row refreshes lift the read-only state around their writes and put back the state they found.
// The two combo boxes carry the value to store as item data, so a commit never has to interpret
// the text shown.
const DWORD kEditSkuEntity = 0x10000;
const DWORD kEditSubEntity = 0x20000;
const DWORD kEditPeriodEntity = 0x40000;

// Ids come out of the cell as a double; the cast lets them be compared with the long keys of
// sub-assortments and SKUs.
long EditId(const CCubeCell* pCell, WORD field) { return static_cast<long>(CellNumber(pCell, field)); }

// The number is stored in the data type of the map field; a field id without a map field changes
// nothing.
void EditSetNumber(CCubeCell& cell, WORD field, double number)
{
    if (const CMapField* pField = MapFieldOf(field))
        productgrids::SetCellNumber(cell, field, number, pField->GetDataType());
}

}  // namespace

// --- The assignment box -------------------------------------------------------------------------

void CSoftAssView::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol)
{
    // The order of the tests matters: ROWCOL is unsigned, so nRow - 3 would wrap for a row above
    // 3. With 10 row keys, rows 3 to 12 pass.
    if (nRow < 3 || nCol == 0 || IsPlanReadOnly() || nRow - 3 >= m_rowKeys.size())
        return;
    // Only the first column of a block holds the assignment box; clicks on the block's other
    // columns end here.
    const int b = BlockOfColumn(nCol);
    if (b < 0 || nCol != BlockStart(b))
        return;
    // A block's place on screen is not its row in the set: m_blocks translates one into the other,
    // and k is the SKU's index there, 0 for grid row 3.
    const int setRow = m_blocks[static_cast<size_t>(b)];
    const int k = static_cast<int>(nRow) - 3;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    const BOOL toggled = ToggleAssignment(nRow, nCol, setRow, k);
    // The read-only state is put back before the result is tested, so a refused toggle leaves it
    // as it was too.
    LockReadOnly(wasReadOnly);
    if (!toggled)
        return;
    // UpdateShares comes first because it brings the set's new shares into the cube cells, from
    // which RefreshRowGroupColumns then takes its texts.
    UpdateShares(nRow, nCol);
    RefreshRowGroupColumns(nRow);
    RefreshRowPeriods(m_pSubAssortSet->GetEntry(setRow).id);
}

// Toggling one sub-assortment can move the shares of the others, so the SKU's shares are taken
// anew from the set for each block shown. Membership and quantities change for the clicked block
// alone.
void CSoftAssView::UpdateShares(ROWCOL row, ROWCOL col)
{
    const auto found = m_skuCells.find(RowSkuKey(row));
    if (found == m_skuCells.end())
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    const WORD subField = Field(961, kEditSubEntity), shareField = Field(965, kEditSubEntity);
    const WORD memberField = Field(963, kEditSubEntity);
    const int k = static_cast<int>(row) - 3;
    // One cell a sub-assortment: the first of its periods.
    std::set<long> done;
    for (CCubeCell* pCell : found->second) {
        const long sub = EditId(pCell, subField);
        const int b = BlockOfSubAssortment(sub);
        if (b < 0 || !done.insert(sub).second)
            continue;
        const bool clicked = BlockStart(b) == col;
        // Read before the new share overwrites it: removing an assignment scales the quantities
        // down by the share the block had until now.
        const double oldShare = CellNumber(pCell, shareField);
        const int setRow = m_blocks[static_cast<size_t>(b)];
        const double newShare = m_pSubAssortSet->GetAllocationPercent(setRow, k);
        // The set's save writes the assignment and the share.
        productgrids::SetStoredNumber(*pCell, shareField, newShare);
        if (clicked) {
            const int assigned = m_pSubAssortSet->GetCarried(setRow, k);
            productgrids::SetStoredNumber(*pCell, memberField, assigned);
            // Assigning uses the new share, removing the old one, so the two steps undo each other
            // apart from rounding. At a share of 20, assigning turns 80 into 80 * 100 / 80 = 100,
            // and removing turns 100 into 100 - 20 = 80.
            ScaleQuantities(assigned, row, *pCell, assigned ? newShare : oldShare);
        }
        // Group field a sits a columns right of the block's start; index 0 is the assignment box,
        // written separately below.
        for (int a = 1; a < m_nGroupFieldCount; ++a)
            if (m_arrGroupFields[static_cast<size_t>(a)]->GetFieldId() == shareField)
                WriteCell(row, BlockStart(b) + static_cast<ROWCOL>(a), productgrids::FormatCellValue(*pCell, shareField));
        WriteCell(row, BlockStart(b), m_pSubAssortSet->GetCarried(setRow, k) ? "1" : "0");
    }
    LockReadOnly(wasReadOnly);
}

void CSoftAssView::ScaleQuantities(int assigned, ROWCOL row, CCubeCell& cell, double share)
{
    // A share of 100 leaves the quantities as they are: the scale would divide by nothing.
    if (share < 100) {
        // Results are rounded to whole numbers, halves upwards: 10 at a share of 33 becomes 14.93
        // and is stored as 15; removing gives 10.05 and stores 10.
        for (int app : {512, 542, 545}) {
            const WORD field = Field(app, kEditSkuEntity);
            const double v = CellNumber(&cell, field);
            const double scaled = assigned ? v * 100.0 / (100.0 - share) : v - v * share / 100.0;
            EditSetNumber(cell, field, std::floor(scaled + 0.5));
        }
    }
    // UpdateShares has already lifted the read-only state when it calls this, so the state found
    // must be restored, not a fixed TRUE; otherwise the caller's remaining writes would meet a
    // locked grid.
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    for (int c = 1; c < m_nFixedCols; ++c) {
        const CFieldDef* pDef = m_arrFixedFields[static_cast<size_t>(c)];
        const CMapField* pField = MapFieldOf(pDef->GetFieldId());
        // The fixed columns are rewritten even when the share left the quantities alone. Those
        // with a lookup field keep the text they show.
        if (pField && !pField->GetLookupFieldId())
            WriteCell(row, static_cast<ROWCOL>(c), productgrids::FormatCellValue(cell, pDef->GetFieldId()));
    }
    LockReadOnly(wasReadOnly);
}

// Rewrites the texts of the row's blocks from the SKU's cube cells. Cells of a sub-assortment that
// has no block are passed over, and the goal refresh is posted even when the SKU has no cells.
void CSoftAssView::RefreshRowGroupColumns(ROWCOL row)
{
    const auto found = m_skuCells.find(RowSkuKey(row));
    if (found != m_skuCells.end()) {
        const BOOL wasReadOnly = LockReadOnly(FALSE);
        const WORD subField = Field(961, kEditSubEntity);
        for (CCubeCell* pCell : found->second) {
            const int b = BlockOfSubAssortment(EditId(pCell, subField));
            if (b < 0)
                continue;
            for (int a = 1; a < m_nGroupFieldCount; ++a) {
                const CFieldDef* pDef = m_arrGroupFields[static_cast<size_t>(a)];
                const CMapField* pField = MapFieldOf(pDef->GetFieldId());
                // The columns chosen from a list, 916 (mode) and 920 (fixture), are recognised by
                // application field number, so they are skipped even when the map field has no
                // lookup.
                const int app = pField ? CFieldIdConv::MapField2AppField(pField->GetId()) : 0;
                // The lists' columns keep their texts.
                if (pField && !pField->GetLookupFieldId() && app != 916 && app != 920)
                    WriteCell(row, BlockStart(b) + static_cast<ROWCOL>(a), productgrids::FormatCellValue(*pCell, pDef->GetFieldId()));
            }
        }
        LockReadOnly(wasReadOnly);
    }
    productgrids::PostGoalRefresh(*this);
}

// Works on the current row and rewrites just the columns of column type 2 and the copy field 919;
// it leaves the read-only state to its caller, RefreshRowPeriods.
void CSoftAssView::RefreshCalculatedColumns()
{
    const ROWCOL row = CurrentDataRow();
    const auto found = m_skuCells.find(RowSkuKey(row));
    if (!row || found == m_skuCells.end())
        return;
    const WORD subField = Field(961, kEditSubEntity);
    const WORD copy = Field(919, kEditSubEntity), mode = Field(916, kEditSubEntity);
    for (CCubeCell* pCell : found->second) {
        const int b = BlockOfSubAssortment(EditId(pCell, subField));
        if (b < 0)
            continue;
        for (int a = 1; a < m_nGroupFieldCount; ++a) {
            const CFieldDef* pDef = m_arrGroupFields[static_cast<size_t>(a)];
            const CMapField* pField = MapFieldOf(pDef->GetFieldId());
            if (!pField)
                continue;
            // Field 919 follows 916. The copy is made before the write below, so the column shows
            // the new value at once.
            if (pDef->GetFieldId() == copy)
                EditSetNumber(*pCell, copy, CellNumber(pCell, mode));
            if (pField->GetColumnType() == 2 || pDef->GetFieldId() == copy)
                WriteCell(row, BlockStart(b) + static_cast<ROWCOL>(a), productgrids::FormatCellValue(*pCell, pDef->GetFieldId()));
        }
    }
}

// Refreshes the current row, whichever sub-assortment is passed: calculated columns first, then
// the period fields of that sub-assortment, then the row totals. Without a current row it just
// restores the read-only state.
void CSoftAssView::RefreshRowPeriods(long subAssortmentId)
{
    const ROWCOL row = CurrentDataRow() ? CurrentDataRow() : 0;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    RefreshCalculatedColumns();
    const int b = BlockOfSubAssortment(subAssortmentId);
    ROWCOL target = row;
    if (!target) {
        LockReadOnly(wasReadOnly);
        return;
    }
    // A sub-assortment without a block has no period columns to fill, and a period without a cube
    // cell keeps what it shows; the totals below are redone in both cases.
    if (b >= 0)
        for (size_t p = 0; p < m_arrPeriods.size(); ++p)
            if (const CCubeCell* pCell = SkuPeriodCell(RowSkuKey(target), subAssortmentId, m_arrPeriods[p].first))
                ShowPeriodFields(target, b, static_cast<int>(p), *pCell);
    ShowRowTotals(target);
    LockReadOnly(wasReadOnly);
}

// --- Percent, share box, lists ---------------------------------------------------------------------

void CSoftAssView::CommitPercent()
{
    CCubeCell* pCell = CurrentCubeCell();
    if (!pCell)
        return;
    ROWCOL row = 0, col = 0;
    GetCurrentCell(row, col);
    MarkModified();
    const WORD field = Field(923, kEditSubEntity);
    CDV value(DV_DOUBLE);
    // strtod reads the leading number of the text: "12.5%" gives 12.5, and an empty text or one
    // without a leading number gives 0.
    value.SetNum(std::strtod(GetValueRowCol(row, col), nullptr));
    pCell->SetValue(field, &value);
    RefreshRowPeriods(EditId(pCell, Field(961, kEditSubEntity)));
}

void CSoftAssView::ToggleShareFlag()
{
    CCubeCell* pCell = CurrentCubeCell();
    if (!pCell || IsPlanReadOnly())
        return;
    ROWCOL row = 0, col = 0;
    GetCurrentCell(row, col);
    MarkModified();
    const WORD field = Field(994, kEditSubEntity);
    // Any value other than 0 counts as set, so the flag is stored as exactly 0 or 1 from here on.
    const long flag = EditId(pCell, field) ? 0 : 1;
    EditSetNumber(*pCell, field, flag);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    WriteCell(row, col, flag ? "1" : "0");
    LockReadOnly(wasReadOnly);
    RefreshRowPeriods(EditId(pCell, Field(961, kEditSubEntity)));
}

// The item data set by CreateFixtureList is the fixture id, with 0 for "None". GetCurSel gives -1
// without a selection, and the stored fixture then stays.
void CSoftAssView::CommitFixture()
{
    CCubeCell* pCell = CurrentCubeCell();
    if (!pCell || !m_pFixtureList)
        return;
    MarkModified();
    const int selected = m_pFixtureList->GetCurSel();
    if (selected >= 0)
        EditSetNumber(*pCell, Field(920, kEditSubEntity), static_cast<double>(m_pFixtureList->GetItemData(selected)));
    RefreshRowPeriods(EditId(pCell, Field(961, kEditSubEntity)));
}

void CSoftAssView::CommitPresentationMode()
{
    CCubeCell* pCell = CurrentCubeCell();
    if (!pCell || !m_pPresentationModeList)
        return;
    MarkModified();
    const int selected = m_pPresentationModeList->GetCurSel();
    if (selected >= 0) {
        const double mode = static_cast<double>(m_pPresentationModeList->GetItemData(selected));
        // The mode and its copy are stored together, the same pair RefreshCalculatedColumns keeps
        // equal.
        EditSetNumber(*pCell, Field(916, kEditSubEntity), mode);
        EditSetNumber(*pCell, Field(919, kEditSubEntity), mode);
    }
    RefreshRowPeriods(EditId(pCell, Field(961, kEditSubEntity)));
}

namespace {

// The fields of two tables read together; the cursor's table numbers by name.
struct EditTables {
    int first = 0;
    int second = 0;
};

// Both numbers are 0 without a database or a schema map; the callers take a 0 in either as the
// sign to stop before opening a cursor.
EditTables EditTableNumbers(CLorvantiDb* pDb, const char* first, const char* second)
{
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    return {pMap ? pMap->GetTableNo(first) : 0, pMap ? pMap->GetTableNo(second) : 0};
}

}  // namespace

// Offers the modes that fit the current cell: matrix rows of its category and segment, joined to
// quantity rows of its fixture. The result depends on field 920, so a list filled before a change
// of fixture still holds the old fixture's modes.
void CSoftAssView::FillPresentationModeList()
{
    CCubeCell* pCell = CurrentCubeCell();
    if (!pCell || !m_pPresentationModeList)
        return;
    CLorvantiDb* pDb = productgrids::GlobalDb(m_pPlanDoc);
    const EditTables tables = EditTableNumbers(pDb, "TSYDATA.DIMENSION_MATRIX", "TSYDATA.MATRIX_QUANTITY");
    if (!tables.first || !tables.second)
        return;
    CDataDef matrix(pDb, tables.first), quantity(pDb, tables.second);
    CCellCursor cursor(pDb, m_nLevel);
    std::vector<std::pair<long, long>> modes;  // code, matrix quantity id
    try {
        cursor.SetSQLFields(&matrix, 0, 0, 0);
        cursor.SetSQLFields(&quantity, 0, 0, 0);
        // Field 917 ties a quantity row to its matrix row; without the join every matching matrix
        // row would pair with every matching quantity row.
        cursor.AddEqujoin(CFieldIdConv::AppField2MapField(917, tables.second), CFieldIdConv::AppField2MapField(917, tables.first));
        CDV segment(DV_LONG), category(DV_LONG), fixture(DV_LONG);
        category.SetNum(EditId(pCell, Field(912, 0x1)));
        segment.SetNum(EditId(pCell, Field(910, 0x1)));
        fixture.SetNum(EditId(pCell, Field(920, kEditSubEntity)));
        cursor.AddWhere(CFieldIdConv::AppField2MapField(912, tables.first), &category, 1, 0, 0, 0);
        cursor.AddWhere(CFieldIdConv::AppField2MapField(910, tables.first), &segment, 1, 0, 0, 0);
        cursor.AddWhere(CFieldIdConv::AppField2MapField(3, tables.second), &fixture, 1, 0, 0, 0);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        const WORD codeField = CFieldIdConv::AppField2MapField(914, tables.first);
        const WORD idField = CFieldIdConv::AppField2MapField(916, tables.second);
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            // Reset for every row, so a null column gives 0 and not the value of the row before.
            long code = 0, id = 0;
            if (const CDV* p = cursor.GetValue(codeField); p && !p->IsNull())
                p->GetNum(&code);
            if (const CDV* p = cursor.GetValue(idField); p && !p->IsNull())
                p->GetNum(&id);
            modes.emplace_back(code, id);
        }
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        return;
    }
    // The list is emptied only after the rows were read, so a failed query leaves the earlier
    // entries. The codes that CreatePresentationModeList attached give way to matrix quantity ids.
    m_pPresentationModeList->ResetContent();
    m_pPresentationModeList->SetItemData(m_pPresentationModeList->AddString("Unassigned"), 0);
    for (const auto& [code, id] : modes) {
        const auto found = PresentationModes().find(static_cast<WORD>(code));
        // A code missing from PresentationModes() still gets an entry, with an empty text. The id
        // goes to the index AddString returns, which keeps text and id together wherever the
        // control places the entry.
        const int i = m_pPresentationModeList->AddString(found == PresentationModes().end() ? CString() : found->second);
        m_pPresentationModeList->SetItemData(i, static_cast<DWORD_PTR>(id));
    }
}

// Lists the fixtures that have at least one matrix quantity row, by the text of the lookup's
// return field. Create must precede AddString, which needs the control's window.
void CSoftAssView::CreateFixtureList()
{
    m_pFixtureList = new CSLComboBox(this);
    m_pFixtureList->m_nListMode = 0;
    m_pFixtureList->Create(0x00200103, 51221);
    RegisterControl(kFixtureControl, m_pFixtureList);
    // Added before the checks below, so the box still offers "None" when the field lacks a lookup
    // or a table is not mapped.
    m_pFixtureList->SetItemData(m_pFixtureList->AddString("None"), 0);
    const WORD fixtureField = Field(920, kEditSubEntity);
    const CMapField* pFixture = MapFieldOf(fixtureField);
    CLorvantiDb* pDb = productgrids::GlobalDb(m_pPlanDoc);
    const EditTables tables = EditTableNumbers(pDb, "TSYDATA.LV8MAST", "TSYDATA.MATRIX_QUANTITY");
    if (!pFixture || !pFixture->GetLookupFieldId() || !pFixture->GetReturnFieldId() || !tables.first || !tables.second)
        return;
    const WORD idField = pFixture->GetLookupFieldId(), textField = pFixture->GetReturnFieldId();
    const CMapField* pText = MapFieldOf(textField);
    CDataDef master(pDb, tables.first), quantity(pDb, tables.second);
    CCellCursor cursor(pDb, static_cast<HL_TYPE>(8));
    try {
        cursor.SetSQLFields(&master, 0, 0, 0);
        cursor.SetSQLFields(&quantity, 0, 0, 0);
        // The join leaves out fixtures without a quantity row, but returns a fixture once for each
        // quantity row it has.
        cursor.AddEqujoin(idField, CFieldIdConv::AppField2MapField(3, tables.second));
        cursor.SetSort(textField, 1);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        long previous = -1;
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            long id = 0;
            if (const CDV* p = cursor.GetValue(idField); p && !p->IsNull())
                p->GetNum(&id);
            // Repeats are dropped by comparing with the row before: ids 7, 7, 9 give two entries.
            // The sort by text is what brings a fixture's rows together.
            if (id == previous)
                continue;
            previous = id;
            const CDV* pValue = cursor.GetValue(textField);
            const CString text = pValue && !pValue->IsNull()
                                     ? pValue->GetFormatedText(static_cast<FMT_TYPE>(pText ? pText->GetFormatType() : 0),
                                                               pText ? pText->GetDecimals() : 0)
                                     : CString();
            m_pFixtureList->SetItemData(m_pFixtureList->AddString(text), static_cast<DWORD_PTR>(id));
        }
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
    }
}

void CSoftAssView::CreatePresentationModeList()
{
    m_pPresentationModeList = new CSLComboBox(this);
    m_pPresentationModeList->m_nListMode = 1;
    m_pPresentationModeList->Create(0x00200103, 51222);
    RegisterControl(kModeControl, m_pPresentationModeList);
    // The blank entry carries 0, the same data as the "Unassigned" entry of a filled list.
    m_pPresentationModeList->SetItemData(m_pPresentationModeList->AddString(" "), 0);
    // Until FillPresentationModeList replaces them, the entries cover all the known modes and
    // carry the mode code as data.
    for (const auto& [code, text] : PresentationModes())
        m_pPresentationModeList->SetItemData(m_pPresentationModeList->AddString(text), code);
}
