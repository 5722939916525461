// Adding and copying a SKU of the master assortment grid: the add-or-copy dialog's entries
// become the new SKU's product row (unless a product of that UPC and order code exists), its
// separate merchandise row where the installation keeps one, its master assortment row and,
// when copying, its marketing row, all written in one transaction; the grid then reads the
// plan's SKUs again.
#include "productgrids/ProductViewGrid.h"

#include "ClusterSplitterFrame.h"
#include "productgrids/AssortmentAddCopy.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "Plane.h"

#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "Preference.h"
#include "SchemaMapping.h"

#include "afxdb.h"
#include "db/Recordset.h"
#include "shell/DbWinApp.h"
#include "productgrids/ProductGridSupport.h"
#include "shell/RivletApp.h"

#include <cstdlib>
#include <memory>
#include <vector>

using productgrids::kSkuEntity;
using productgrids::MapFieldOf;

namespace {

// A row's definition and the lookups of its fields must use the same entity; field 3, for
// instance, is looked up separately for the product, SKU and marketing rows.
const DWORD kNewProductEntity = 1;
const DWORD kNewMarketingEntity = 4;
const DWORD kNewMerchEntity = 0x800000;


// Gives the catalogue id of an application field within one entity; AddOrCopyItem treats a key of
// 0 as not mapped.
WORD NewSkuField(int app, DWORD entity) { return CFieldIdConv::AppField2MapField(app, HL_PRODUCT, entity); }

void SetNewRowNumber(CData& row, WORD field, double number, DV_TYPE type = DV_LONG)
{
    CDV value(type);
    // Whole-number types go through long, which drops any fraction: 12.7 is stored as 12. Other
    // types keep the double.
    if (type == DV_SHORT || type == DV_LONG)
        value.SetNum(static_cast<long>(number));
    else
        value.SetNum(number);
    row.SetValue(field, &value, nullptr);
}

void SetRowText(CData& row, WORD field, const CString& text)
{
    CDV value(DV_TEXT);
    value.SetString(text);
    row.SetValue(field, &value, nullptr);
}

// A stored row of the definition whose key field holds the key, into row; FALSE without one.
BOOL ReadRow(CLorvantiDb* pDb, CDataDef& def, WORD keyField, long key, CData& row)
{
    CCellCursor cursor(pDb, HL_PRODUCT);
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV value(DV_LONG);
    value.SetNum(key);
    cursor.AddWhere(keyField, &value, 1, 0, 0, 0);
    cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
    const BOOL found = !cursor.IsEOF();
    // Without a match the row is left as the caller built it.
    if (found)
        cursor.FillData(&row);
    cursor.Close();
    return found;
}

// The fields the schema marks for copying take the source row's values.
void CopyAddCopyFields(CDataDef& def, CData& row, const CData& source)
{
    for (WORD field : def.GetFieldIds()) {
        const CMapField* pField = MapFieldOf(field);
        // GetAddCopy1 holds the id of the source field to read, which may differ from the field
        // being filled; 0 means the field is not copied.
        if (!pField || !pField->GetAddCopy1())
            continue;
        CDV value;
        value.SetNull();
        source.GetValue(pField->GetAddCopy1(), &value);
        // A null source value is passed over, so the default already set by NewRow stays.
        if (!value.IsNull())
            row.SetValue(field, &value, nullptr);
    }
}

// A new row of the definition with the map's defaults, marked as added.
std::unique_ptr<CData> NewRow(CDataDef& def)
{
    auto pRow = std::make_unique<CData>(&def);
    pRow->AddDefaultMapfileValues();
    pRow->MarkAdded();
    return pRow;
}

}  // namespace

void CProductViewGrid::OnAddItemCommand() { OnAddItem(); }

void CProductViewGrid::OnCopyItemCommand() { OnCopyItem(); }

void CProductViewGrid::OnAddItem()
{
    if (!m_pPlanDoc || m_pPlanDoc->GetAccessFlag())
        return;
    bool anySku = false;
    // Entries can be null, as for rows that stand for no SKU, so the array's length alone does not
    // show that there is one.
    for (CCubeCell* pCell : m_aRowCells)
        anySku = anySku || pCell;
    // AddOrCopyItem also needs an existing SKU cell when adding and gives up without one; this
    // check explains why before the dialog opens.
    if (!anySku) {
        Ask("You should have at least one product in your assortment.", MB_OK);
        return;
    }
    AddOrCopy(TRUE);
}

void CProductViewGrid::OnCopyItem()
{
    if (!m_pPlanDoc || m_pPlanDoc->GetAccessFlag())
        return;
    AddOrCopy(FALSE);
}

void CProductViewGrid::AddOrCopy(BOOL add)
{
    // Pending changes are settled first, because Reload reads the plan's SKUs again. If this is
    // refused, nothing is added.
    if (!m_pPlanDoc->SaveModified())
        return;
    // The document is marked as modified after the reload, and only when a SKU was written; the
    // redraw happens either way.
    if (AddOrCopyItem(add)) {
        Reload();
        m_pPlanDoc->SetDocModifiedFlag(TRUE);
    }
    Redraw();
}

BOOL CProductViewGrid::CanCopyItem(BOOL add)
{
    if (add)
        return TRUE;
    CRowColArray rows;
    const ROWCOL count = SelectedRows(rows);
    const UINT warning = MB_OK | MB_ICONEXCLAMATION;
    // Unsuitable rows are reported before the number of rows is judged: two rows, one of them a
    // subtotal, bring the subtotal message. An empty selection passes straight through to the next
    // test.
    for (ROWCOL i = 0; i < count; ++i) {
        if (IsTotalRow(rows[i])) {
            Ask("You cannot select the Total or Average row for copying an item.", warning);
            return FALSE;
        }
        if (!RowCell(rows[i])) {
            Ask("You cannot select a Subtotal row for copying an item.", warning);
            return FALSE;
        }
    }
    if (count == 0) {
        Ask("You must select a record before a copy procedure can be performed.", warning);
        return FALSE;
    }
    if (count >= 2) {
        Ask("You can only select one record for a copy procedure.", warning);
        return FALSE;
    }
    return TRUE;
}

int CProductViewGrid::GetPlanDays()
{
    CLorvantiDb* pDb = m_pPlanDoc ? m_pPlanDoc->GetDb() : nullptr;
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    const int table = pMap ? pMap->GetTableNo("TSYAPP.PERIOD_LKUP") : 0;
    // Without the lookup table or any plan period the length is 0 and no query is run.
    if (!table || !m_pPlanDoc->m_pPlanPeriods || m_pPlanDoc->m_pPlanPeriods->IsEmpty())
        return 0;
    const WORD id = CFieldIdConv::AppField2MapField(960, table);
    const WORD start = CFieldIdConv::AppField2MapField(996, table);
    const WORD end = CFieldIdConv::AppField2MapField(997, table);
    CDataDef def(pDb, table);
    CCellCursor cursor(pDb, static_cast<HL_TYPE>(21));
    int days = 0;
    try {
        cursor.SetSQLFields(&def, 0, 0, 0);
        const INT_PTR count = m_pPlanDoc->m_pPlanPeriods->GetCount();
        INT_PTR k = 0;
        for (POSITION pos = m_pPlanDoc->m_pPlanPeriods->GetHeadPosition(); pos; ++k) {
            CDV period(DV_LONG);
            period.SetNum(*static_cast<const long*>(m_pPlanDoc->m_pPlanPeriods->GetNext(pos)));
            // With three periods the flags run 1,0,1,0, then 0,1,0,0, then 0,1,0,1: the third is
            // set only on the first period and the fourth only on the last. A single period gets
            // 1,0,1,1.
            const int first = k == 0 ? 1 : 0;
            cursor.AddWhere(id, &period, first, 1 - first, first, k + 1 == count ? 1 : 0);
        }
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        // An unmapped start field skips the loop and gives 0 days.
        for (; start && !cursor.IsEOF(); cursor.MoveNext()) {
            const CDV* pStart = cursor.GetValue(start);
            const CDV* pEnd = cursor.GetValue(end);
            COleDateTime from, to;
            // Both end days count: 1 to 28 January is a difference of 27 and adds 28. A period
            // lacking either date adds nothing.
            if (pStart && pEnd && pStart->GetDate(from) && pEnd->GetDate(to))
                days += static_cast<int>((to - from).GetTotalDays()) + 1;
        }
        cursor.Close();
    } catch (CDBException* e) {
        // The error is shown and handled here, so it does not reach the catch in AddOrCopyItem;
        // the new SKU goes on with a length of 1.
        planheader::ShowCursorError(e, cursor);
        return 1;
    }
    return days;
}

BOOL CProductViewGrid::FirstPeriodStart(COleDateTime& date)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    // Prefers the application's connection and uses the plan's when there is none.
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        pDb = m_pPlanDoc->GetDb();
    CString sql;
    sql.Format("SELECT min(p.period_start_date) FROM tsydata.spx_periods s JOIN tsyapp.period_lkup p ON"
               " p.period_lkup_id = s.period_lkup_id WHERE s.assortment_id = %ld AND s.record_type = 'P'",
               m_pPlanDoc->m_AssortmentId);
    CLorvantiDb::SaveSQL(sql);
    CRecordset rs(pDb);
    // A database error is not caught here; it reaches the catch in AddOrCopyItem and undoes the
    // whole SKU.
    rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    BOOL found = FALSE;
    if (!rs.IsEOF()) {
        CDBVariant value;
        rs.GetFieldValue(short(0), value);
        // min() returns one row even when no period matches, holding null, so the end-of-data test
        // alone is not enough.
        if (value.m_dwType == DBVT_DATE && value.m_pdate) {
            const TIMESTAMP_STRUCT& t = *value.m_pdate;
            date.SetDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
            found = TRUE;
        }
    }
    rs.Close();
    return found;
}

BOOL CProductViewGrid::AddOrCopyItem(BOOL add)
{
    // Runs in stages: check the selection, take the entries from the dialog, then write product,
    // merchandise, SKU and marketing rows in that order, since the later rows carry the ids of the
    // earlier ones. TRUE means everything was stored, and AddOrCopy then reloads the grid.
    if (!CanCopyItem(add))
        return FALSE;
    auto pDialog = std::make_unique<CAssortmentAddCopy>(add, m_pPlanDoc, nullptr);
    // The dialog object must outlive DoModal, because its entries are read throughout the rest of
    // the method.
    if (pDialog->DoModal() == 0)
        return FALSE;
    CRowColArray rows;
    // The first selected row, else row 2, else the first row with a cell. When adding, no stored
    // rows are read from it; it only has to exist.
    CCubeCell* pSource = SelectedRows(rows) > 0 ? RowCell(rows[0]) : RowCell(2);
    if (!pSource) {
        for (CCubeCell* pCell : m_aRowCells)
            if (!pSource && pCell)
                pSource = pCell;
    }
    CLorvantiDb* pDb = m_pPlanDoc->GetDb();
    if (!pSource || !pDb)
        return FALSE;
    // From here to the matching call below the method must not return, or the grid would stay
    // locked.
    const BOOL wasLocked = LockUpdate(TRUE);
    const BOOL separateMerch = CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) != 0;
    CDataDef productDef(pDb, HL_PRODUCT, kNewProductEntity);
    CDataDef merchDef(pDb, HL_PRODUCT, kNewMerchEntity);
    CDataDef skuDef(pDb, HL_PRODUCT, kSkuEntity);
    CDataDef marketingDef(pDb, HL_PRODUCT, kNewMarketingEntity);
    const WORD productKey = NewSkuField(3, kNewProductEntity);
    const WORD skuKey = NewSkuField(958, kSkuEntity);
    const WORD merchKey = NewSkuField(454, kNewMerchEntity);
    std::vector<std::unique_ptr<CData>> written;
    CString error;
    // Every row of the new SKU in one transaction: an unmapped field, a refused write or a
    // failed query keeps none of them.
    const BOOL own = pDb->CanTransact() && !pDb->IsInTransaction() && pDb->BeginTrans();
    BOOL ok = TRUE;
    auto save = [&](std::unique_ptr<CData> pRow) {
        // After the first failure later rows are dropped unsaved, so error keeps the message of
        // the row that failed.
        if (!ok)
            return;
        CDataSaver saver(pDb, pRow.get());
        ok = saver.Save(pRow.get(), 0, 7);
        if (!ok)
            error = saver.GetLastError();
        // Keeps each row alive until the method ends instead of freeing it after its save.
        written.push_back(std::move(pRow));
    };
    try {
        const long sourceProduct = static_cast<long>(NumberOf(pSource, productKey));
        CData sourceProductRow(&productDef);
        CData sourceSkuRow(&skuDef);
        CData sourceMarketingRow(&marketingDef);
        // Only a copy needs the stored source rows. The marketing row is found by the product's
        // id, not by a key of its own.
        if (!add) {
            ReadRow(pDb, productDef, productKey, sourceProduct, sourceProductRow);
            ReadRow(pDb, skuDef, skuKey, static_cast<long>(NumberOf(pSource, skuKey)), sourceSkuRow);
            ReadRow(pDb, marketingDef, NewSkuField(3, kNewMarketingEntity), sourceProduct, sourceMarketingRow);
        }
        // The product of that UPC and order code, when there is one; the values are bound by
        // the cursor, never pasted into the statement.
        long product = 0;
        {
            CCellCursor cursor(pDb, HL_PRODUCT);
            cursor.SetSQLFields(&productDef, 0, 0, 0);
            CDV upc(DV_TEXT);
            upc.SetString(pDialog->m_strUpc);
            CDV orderCode(DV_TEXT);
            orderCode.SetString(pDialog->m_strOrderCode);
            cursor.AddWhere(NewSkuField(438, kNewProductEntity), &upc, 1, 0, 0, 0);
            cursor.AddWhere(NewSkuField(437, kNewProductEntity), &orderCode, 1, 0, 0, 0);
            cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
            cursor.SaveSQL();
            // 0 stands for no such product and leads to a new row below; otherwise the id found is
            // used for the new SKU.
            if (!cursor.IsEOF())
                product = planheader::NumberOf(cursor.GetValue(productKey));
            cursor.Close();
        }
        // Clearing ok makes every later block skip its work, so control runs straight on to the
        // rollback and the message.
        if (!productKey || !skuKey || (separateMerch && !merchKey)) {
            ok = FALSE;
            error = "A field of the new SKU is not in the schema map.";
        }
        // The entered description and category are written only for a new product; one that
        // already exists keeps its own.
        if (ok && product == 0) {
            auto pRow = NewRow(productDef);
            // Copying comes before the key and the entries are set, so that the new values replace
            // those of the source. The other rows follow the same order.
            if (!add)
                CopyAddCopyFields(productDef, *pRow, sourceProductRow);
            // The id is drawn before the save because the merchandise, SKU and marketing rows
            // refer to it.
            product = std::atol(CIdGen(pDb).GetNextId(HL_PRODUCT, kNewProductEntity));
            SetNewRowNumber(*pRow, productKey, product);
            SetRowText(*pRow, NewSkuField(438, kNewProductEntity), pDialog->m_strUpc);
            SetRowText(*pRow, NewSkuField(437, kNewProductEntity), pDialog->m_strOrderCode);
            SetRowText(*pRow, NewSkuField(29, kNewProductEntity), pDialog->m_strDescription);
            SetRowText(*pRow, NewSkuField(903, kNewProductEntity), "M");
            // With a separate merchandise table the type goes into that row instead. The dialog's
            // initial -1 means none chosen and is not written.
            if (!separateMerch && pDialog->m_lMerchType > 0)
                SetNewRowNumber(*pRow, NewSkuField(926, kNewProductEntity), pDialog->m_lMerchType);
            if (add) {
                SetNewRowNumber(*pRow, NewSkuField(980, kNewProductEntity), pDialog->m_lCategoryId);
                // The product sits under the chosen category's merchandise nodes, so that the
                // plan (which selects its SKUs by category) holds it.
                for (int i = 1; i <= 10; ++i) {
                    CDV node;
                    node.SetNull();
                    // Ten nodes are carried over pairwise: i = 1 reads field 440 and fills 203, i
                    // = 10 reads 449 and fills 212.
                    pDialog->m_pCategoryRow->GetValue(NewSkuField(439 + i, kNewMarketingEntity), &node);
                    double number = 0;
                    // Null and zero nodes are left out, so the product keeps the default for that
                    // level.
                    if (!node.IsNull() && node.GetNum(&number) && number != 0)
                        SetNewRowNumber(*pRow, NewSkuField(202 + i, kNewProductEntity), number);
                }
            }
            save(std::move(pRow));
        }
        long merch = 0;
        // Made for each new SKU, also when the product already existed. merch stays 0 without the
        // separate table, and the SKU row then gets no link to one.
        if (ok && separateMerch) {
            auto pRow = NewRow(merchDef);
            if (!add)
                CopyAddCopyFields(merchDef, *pRow, sourceProductRow);
            merch = std::atol(CIdGen(pDb).GetNextId(HL_PRODUCT, static_cast<DWORD>(13)));
            SetNewRowNumber(*pRow, merchKey, merch);
            SetNewRowNumber(*pRow, NewSkuField(455, kNewMerchEntity), product);
            SetNewRowNumber(*pRow, NewSkuField(926, kNewMerchEntity), pDialog->m_lMerchType);
            save(std::move(pRow));
        }
        if (ok) {
            auto pRow = NewRow(skuDef);
            // Without the financial option the SKU row starts from the map's defaults alone, even
            // in a copy.
            if (!add && pDialog->m_bCopyFinancial)
                CopyAddCopyFields(skuDef, *pRow, sourceSkuRow);
            SetNewRowNumber(*pRow, skuKey, std::atol(CIdGen(pDb).GetNextId(HL_PRODUCT, kSkuEntity)));
            SetNewRowNumber(*pRow, NewSkuField(938, kSkuEntity), m_pPlanDoc->m_AssortmentId);
            SetNewRowNumber(*pRow, NewSkuField(936, kSkuEntity), GetPlanDays());
            SetNewRowNumber(*pRow, NewSkuField(3, kSkuEntity), product);
            if (merch)
                SetNewRowNumber(*pRow, NewSkuField(454, kSkuEntity), merch);
            SetNewRowNumber(*pRow, CFieldIdConv::AppField2MapField(38068, HL_PRODUCT, kSkuEntity), 1, DV_DECIMAL);
            COleDateTime start;
            // Without a dated plan period the field keeps whatever default the map gave it.
            if (FirstPeriodStart(start)) {
                CDV date(DV_DATE);
                date.SetDate(start);
                pRow->SetValue(CFieldIdConv::AppField2MapField(38069, HL_PRODUCT, kSkuEntity), &date, nullptr);
            }
            // Stores 0 while the grid's bucket flag is set and 1 otherwise.
            SetNewRowNumber(*pRow, NewSkuField(992, kSkuEntity), m_bAssortmentBucket ? 0 : 1);
            save(std::move(pRow));
        }
        // Adding writes no marketing row; a copy takes its fields from the source's marketing row
        // and gives it a new key and the new SKU's product.
        if (ok && !add) {
            auto pRow = NewRow(marketingDef);
            CopyAddCopyFields(marketingDef, *pRow, sourceMarketingRow);
            SetNewRowNumber(*pRow, NewSkuField(958, kNewMarketingEntity), std::atol(CIdGen(pDb).GetNextId(HL_PRODUCT, static_cast<DWORD>(3))));
            SetNewRowNumber(*pRow, NewSkuField(3, kNewMarketingEntity), product);
            save(std::move(pRow));
        }
    } catch (CDBException* e) {
        ok = FALSE;
        // The text is copied before Delete frees the exception.
        error = e->m_strError;
        e->Delete();
    }
    // A failed commit also clears ok. It leaves error empty, which is why a general message stands
    // ready below.
    if (own) {
        if (ok)
            ok = pDb->CommitTrans();
        else
            pDb->Rollback();
    }
    // Unlocked before any message is shown, on success and failure alike.
    LockUpdate(wasLocked);
    if (!ok) {
        Ask(error.IsEmpty() ? CString("The new SKU could not be saved.") : error, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Reached only once the rows are stored, so the goal dialog is not told of a SKU that was
    // rolled back.
    PostGoalRefresh();
    DropLaterSteps();
    m_bModified = TRUE;
    return TRUE;
}
