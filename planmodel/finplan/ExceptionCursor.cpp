/*
 * Reads and rewrites the exception table's rows for plan worksheets. The two read methods differ
 * only in the conditions they add; both run through ReadItems, which queries the table and turns
 * each row into a CExceptionItem. SaveExceptions uses ReadExceptions to find the earlier rows,
 * then deletes them and adds the new ones in one transaction. Columns are named by application
 * field numbers, which Field translates into the table's own field ids through the schema map.
 * Without a mapped table or a connection, reading and saving end with 0 before any query.
 */
#include "finplan/ExceptionCursor.h"

#include "DataValues.h"

#include "finplan/WorkingPlanDef.h"

#include "CellCursor.h"
#include "ModelServices.h"

#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "RowWriter.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "SchemaMapping.h"

#include "afxwin.h"

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// TableNo looks this name up in the schema map; the rest of the code works with the table number
// it gives.
const char* const kExceptionTable = "TSYDATA.FP_EXCEPTION";

// The application's connection, which its global document uses too; asking the document
// would open it.
CLorvantiDb* ExceptionDb()
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}

// A row that lacks the field gives 0, not the -1 that a new CExceptionItem holds in most of its
// ids.
long ItemLong(const CData& row, int appField)
{
    long value = 0;
    if (const CDV* pValue = row.Field(CExceptionCursor::Field(appField)))
        pValue->GetNum(&value);
    return value;
}

// The number is fetched as a double and narrowed, since the item keeps its measures as float,
// which holds about seven significant digits.
float ItemFloat(const CData& row, int appField)
{
    double value = 0;
    if (const CDV* pValue = row.Field(CExceptionCursor::Field(appField)))
        pValue->GetNum(&value);
    return static_cast<float>(value);
}

CString ItemText(const CData& row, int appField)
{
    const CDV* pValue = row.Field(CExceptionCursor::Field(appField));
    return pValue ? pValue->GetString() : CString();
}

// "field = value" joined by AND (first term without one), opening or closing a parenthesis.
void AddTerm(CCellCursor& cursor, int appField, long value, int bAnd, int bOr, int bOpen, int bClose)
{
    const CDV v = NumberValue(value);
    cursor.AddWhere(CExceptionCursor::Field(appField), &v, bAnd, bOr, bOpen, bClose);
}

// Empties the array before the first check, so a call that returns 0 leaves no items of an earlier
// read behind. A query that finds no rows still returns 1; SaveExceptions relies on this to tell
// "nothing to replace" from "could not read".
int ReadItems(CExceptionArray& items, const std::function<void(CCellCursor&)>& addConditions)
{
    items.RemoveAll();
    // The second argument makes the array grow by ten elements at a time, so the Add calls below
    // do not reallocate for every row.
    items.SetSize(0, 10);
    const int tableNo = CExceptionCursor::TableNo();
    CLorvantiDb* pDb = ExceptionDb();
    if (tableNo == 0 || !pDb)
        return 0;
    CDataDef def(pDb, tableNo);
    auto cursor = std::make_unique<CCellCursor>(pDb, HL_NONE, 0);
    cursor->SetSQLFields(&def, 0, 0, 0);
    // The caller's conditions have to be in the cursor before Open runs the query; without them
    // the read would not be limited to a plan.
    addConditions(*cursor);
    try {
        cursor->Open();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        cursor->SaveSQL();
        // MFC throws this exception by pointer, so the handler that ends it must free it with
        // Delete.
        e->Delete();
        return 0;
    }
    cursor->SaveSQL();
    // One row object is filled again for each record; the item takes its own copies of the values
    // before the cursor moves on.
    std::unique_ptr<CData> row(def.NewData());
    while (cursor->IsOpen() && !cursor->IsEOF()) {
        cursor->FillData(row.get());
        CExceptionItem item;
        item.m_lLocationId = ItemLong(*row, 871);
        item.m_locationLevel = static_cast<HL_TYPE>(ItemLong(*row, 872));
        item.m_lMerchId = ItemLong(*row, 873);
        item.m_merchLevel = static_cast<HL_TYPE>(ItemLong(*row, 874));
        item.m_lGlobalPlanId = ItemLong(*row, 875);
        item.m_lUpperPlanId = ItemLong(*row, 876);
        item.m_lLowerPlanId = ItemLong(*row, 877);
        item.m_lTimeId = ItemLong(*row, 878);
        item.m_timeLevel = static_cast<HL_TYPE>(ItemLong(*row, 879));
        item.m_strLocationName = ItemText(*row, 880);
        item.m_strMerchName = ItemText(*row, 881);
        item.m_lReferenceNo = ItemLong(*row, 882);
        item.m_strNote = ItemText(*row, 883);
        // Field 884 is passed over here and in SaveExceptions. The three upper measures take 885
        // to 887 and the three lower ones 888 to 890.
        item.m_fUpperMeasure1 = ItemFloat(*row, 885);
        item.m_fUpperMeasure2 = ItemFloat(*row, 886);
        item.m_fUpperMeasure3 = ItemFloat(*row, 887);
        item.m_fLowerMeasure1 = ItemFloat(*row, 888);
        item.m_fLowerMeasure2 = ItemFloat(*row, 889);
        item.m_fLowerMeasure3 = ItemFloat(*row, 890);
        item.m_nKind = static_cast<int>(ItemLong(*row, 891));
        items.Add(item);
        cursor->MoveNext();
    }
    cursor->Close();
    return 1;
}

// Values of a row to write; a key of a row to delete is set as the database holds it.
void SetItemNumber(CData& row, int appField, long value, bool stored = false)
{
    const CDV v = NumberValue(value);
    row.SetValue(CExceptionCursor::Field(appField), &v, nullptr, stored ? 1 : 0);
}

void SetItemText(CData& row, int appField, const CString& text)
{
    const CDV v = TextValue(text);
    row.SetValue(CExceptionCursor::Field(appField), &v, nullptr);
}

// Upper and lower values are stored whole: written as "%0.0f" and read back.
void SetItemWhole(CData& row, int appField, float value)
{
    CString text;
    // A measure of 1234.6 becomes the text "1235" and is stored as 1235.0, so a later read gives
    // the whole number and not the item's former value.
    text.Format("%0.0f", static_cast<double>(value));
    const CDV v = RealValue(std::atof(text));
    row.SetValue(CExceptionCursor::Field(appField), &v, nullptr);
}

void SetItemKey(CData& row, const CExceptionItem& item, bool stored)
{
    // The order must follow the field numbers: keys[0], the location id, goes to 871 and keys[8],
    // the time level, to 879.
    const long keys[] = {item.m_lLocationId, item.m_locationLevel, item.m_lMerchId,
                         item.m_merchLevel,  item.m_lGlobalPlanId, item.m_lUpperPlanId,
                         item.m_lLowerPlanId, item.m_lTimeId,      item.m_timeLevel};
    for (int k = 0; k < 9; ++k)
        SetItemNumber(row, 871 + k, keys[k], stored);
}

}  // namespace

CExceptionItem::CExceptionItem(const CExceptionItem& other)
{
    CopyValues(other);
}

CExceptionItem& CExceptionItem::operator=(const CExceptionItem& other)
{
    if (this != &other)
        CopyValues(other);
    return *this;
}

// Shared by the copy constructor and the assignment. A field added to the class must be added here
// too, or copies will silently lack it.
void CExceptionItem::CopyValues(const CExceptionItem& other)
{
    m_lLocationId = other.m_lLocationId;
    m_locationLevel = other.m_locationLevel;
    m_lMerchId = other.m_lMerchId;
    m_merchLevel = other.m_merchLevel;
    m_lGlobalPlanId = other.m_lGlobalPlanId;
    m_lUpperPlanId = other.m_lUpperPlanId;
    m_lLowerPlanId = other.m_lLowerPlanId;
    m_lTimeId = other.m_lTimeId;
    m_timeLevel = other.m_timeLevel;
    m_strLocationName = other.m_strLocationName;
    m_strMerchName = other.m_strMerchName;
    m_fUpperMeasure1 = other.m_fUpperMeasure1;
    m_fLowerMeasure1 = other.m_fLowerMeasure1;
    m_fUpperMeasure2 = other.m_fUpperMeasure2;
    m_fLowerMeasure2 = other.m_fLowerMeasure2;
    m_fUpperMeasure3 = other.m_fUpperMeasure3;
    m_fLowerMeasure3 = other.m_fLowerMeasure3;
    m_fVariance = other.m_fVariance;
    m_nKind = other.m_nKind;
}

// The connection's own map comes first and the current map is the fallback, so a number can be
// found even without a connection.
int CExceptionCursor::TableNo()
{
    CLorvantiDb* pDb = ExceptionDb();
    CSchemaMapping* pMap = pDb && pDb->GetMap() ? pDb->GetMap() : CSchemaMapping::GetCurrent();
    return pMap ? pMap->GetTableNo(kExceptionTable) : 0;
}

WORD CExceptionCursor::Field(int appField)
{
    return CFieldIdConv::AppField2MapField(appField, TableNo());
}

// For worksheet 12 of global plan 3 with top-down plan 7 the conditions read (875 = 3 AND 876 =
// 12) OR (875 = 3 AND 876 = 7 AND 877 = 12). With a worksheet given, its own global plan id is
// used and lGlobalPlanId is ignored.
int CExceptionCursor::ReadExceptions(CExceptionArray& items, const CWorkingPlanDef* pWorksheet, long lGlobalPlanId,
                                     const CWorkingPlanDef* pTopDownPlan)
{
    return ReadItems(items, [&](CCellCursor& cursor) {
        if (!pWorksheet) {
            AddTerm(cursor, 875, lGlobalPlanId, 1, 0, 0, 0);
            return;
        }
        AddTerm(cursor, 875, pWorksheet->m_lGlobalPlanId, 1, 0, 1, 0);
        AddTerm(cursor, 876, pWorksheet->m_lWorkingPlanId, 1, 0, 0, 1);
        if (!pTopDownPlan)
            return;
        AddTerm(cursor, 875, pWorksheet->m_lGlobalPlanId, 0, 1, 1, 0);
        AddTerm(cursor, 876, pTopDownPlan->m_lWorkingPlanId, 1, 0, 0, 0);
        AddTerm(cursor, 877, pWorksheet->m_lWorkingPlanId, 1, 0, 0, 1);
    });
}

// For worksheet 12 of global plan 3 the conditions read 875 = 3 AND (876 = 12 OR 877 = 12);
// without the parentheses the OR would let in rows of other global plans.
int CExceptionCursor::ReadThisPlanExceptions(CExceptionArray& items, const CWorkingPlanDef* pWorksheet)
{
    if (!pWorksheet) {
        items.RemoveAll();
        return 0;
    }
    return ReadItems(items, [&](CCellCursor& cursor) {
        AddTerm(cursor, 875, pWorksheet->m_lGlobalPlanId, 1, 0, 0, 0);
        AddTerm(cursor, 876, pWorksheet->m_lWorkingPlanId, 1, 0, 1, 0);
        AddTerm(cursor, 877, pWorksheet->m_lWorkingPlanId, 0, 1, 0, 1);
    });
}

int CExceptionCursor::SaveExceptions(const CExceptionList* pItems, const CWorkingPlanDef* pWorksheet,
                                     const CWorkingPlanDef* pTopDownPlan)
{
    const int tableNo = TableNo();
    CLorvantiDb* pDb = ExceptionDb();
    if (tableNo < 1 || !pDb || !pWorksheet)
        return 0;
    CDataDef def(pDb, tableNo);

    // Rows that cannot be read cannot be replaced: nothing is written.
    CExceptionArray earlier;
    // The -1 is never looked at, because the worksheet was checked for null above and supplies the
    // global plan id.
    if (!ReadExceptions(earlier, pWorksheet, -1, pTopDownPlan))
        return 0;
    // Commit is reached only after the last write has succeeded; each failure below returns before
    // it.
    CRowWriter::Scope transaction(pDb, true);
    if (!transaction.Started())
        return 0;
    // The deletes come first because a new item may have the same nine key values as an earlier
    // row.
    for (INT_PTR i = 0; i < earlier.GetSize(); ++i) {
        std::unique_ptr<CData> row(def.NewData());
        SetItemKey(*row, earlier[i], true);
        row->MarkDeleted();
        if (!CDataSaver(pDb, row.get()).Save(row.get(), 1, 7))
            return 0;
    }
    // A null list gives a null start position, so the loop is skipped and the call only removes
    // the earlier rows.
    for (POSITION pos = pItems ? pItems->GetHeadPosition() : nullptr; pos;) {
        const CExceptionItem* pItem = pItems->GetNext(pos);
        std::unique_ptr<CData> row(def.NewData());
        SetItemKey(*row, *pItem, false);
        SetItemText(*row, 880, pItem->m_strLocationName);
        SetItemText(*row, 881, pItem->m_strMerchName);
        SetItemNumber(*row, 882, pItem->m_lReferenceNo);
        SetItemText(*row, 883, pItem->m_strNote);
        // Upper before lower, in the order of fields 885 to 890 that ReadItems expects.
        const float measures[] = {pItem->m_fUpperMeasure1, pItem->m_fUpperMeasure2, pItem->m_fUpperMeasure3,
                                  pItem->m_fLowerMeasure1, pItem->m_fLowerMeasure2, pItem->m_fLowerMeasure3};
        for (int m = 0; m < 6; ++m)
            SetItemWhole(*row, 885 + m, measures[m]);
        SetItemNumber(*row, 891, pItem->m_nKind);
        row->MarkAdded();
        if (!CDataSaver(pDb, row.get()).Save(row.get(), 1, 7))
            return 0;
    }
    return transaction.Commit() ? 1 : 0;
}
