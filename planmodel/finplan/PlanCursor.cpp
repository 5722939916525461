/*
 * Reads, saves and deletes the rows of global plans and of the working plans under them. Reads and
 * writes take the application's connection and look the table up by name, and a table number of 0
 * ends the call. A read runs through ReadPlanTable, which hands each record to a callback that
 * builds a definition; the list then owns the definitions until cleanup. A write fills a CData
 * row, marks it added, modified or deleted and gives it to a CDataSaver. Deletes run from the
 * dependent rows up to the plan's own row, under a PlanTransaction that undoes them unless Commit
 * is reached.
 */
#include "finplan/PlanCursor.h"

#include "DataValues.h"

#include "finplan/ExceptionCursor.h"

#include "CellCursor.h"
#include "ModelServices.h"

#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "afxwin.h"

#include <cctype>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

const char* const kGlobalPlanTable = "TSYDATA.GLOBALPLAN";
const char* const kWorkingPlanTable = "TSYDATA.WORKINGPLAN";
const char* const kBadCondition = "The working plans cannot be read with the condition \"%s\".";

// The fields of the global plan table.
enum : WORD {
    // These ids are what Field, SetValue and AddWhere take. They are not a closed run (55604 has
    // no name here), so a new field needs its number from the schema, not the next free one.
    gpId = 55601, gpName = 55602, gpDesc = 55603, gpCreated = 55605, gpType = 55606, gpStatus = 55607,
    gpFromLocLevel = 55608, gpFromLoc = 55609, gpToLocLevel = 55610, gpFromMerchLevel = 55611,
    gpFromMerch = 55612, gpToMerchLevel = 55613, gpFromTimeLevel = 55614, gpFromTime = 55615,
    gpToTimeLevel = 55616, gpTolerance = 55617
};
// The fields of the working plan table.
enum : WORD {
    wpId = 55700, wpGlobalId = 55701, wpName = 55702, wpDesc = 55703, wpUser = 55704, wpCreated = 55705,
    wpModified = 55706, wpStatus = 55707, wpFromLocLevel = 55708, wpFromLoc = 55709, wpToLocLevel = 55710,
    wpFromMerchLevel = 55711, wpFromMerch = 55712, wpToMerchLevel = 55713, wpHistLevel = 55714,
    wpHist = 55715, wpType = 55716, wpBasedGlobalId = 55782, wpModifiedFlag = 55783
};
// The plan entity's fact rows at level 1 and their working plan id.
const DWORD kPlanEntity = 2048;
// An application field number, unlike the ids above: DeleteWorkingPlanRows converts it with
// AppField2MapField for HL_LOCATION1 and the plan entity before a row or a condition can use it.
const int kWorkingPlanAppField = 363;

// Null when the application has no model services. Callers do not test for that themselves, since
// PlanTableNo turns a null connection into table number 0.
CLorvantiDb* PlanDb()
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}

// The connection's own schema map goes before the current one. A result other than 0 also proves
// that pDb is not null, and callers rely on this when they test only the number and then use the
// connection.
int PlanTableNo(CLorvantiDb* pDb, const char* table)
{
    CSchemaMapping* pMap = pDb && pDb->GetMap() ? pDb->GetMap() : CSchemaMapping::GetCurrent();
    return pDb && pMap ? pMap->GetTableNo(table) : 0;
}

// A row without the field reads as 0, so a caller cannot tell an absent number from a stored 0.
long RowLong(const CData& row, WORD field)
{
    long value = 0;
    if (const CDV* pValue = row.Field(field))
        pValue->GetNum(&value);
    return value;
}

CString RowText(const CData& row, WORD field)
{
    const CDV* pValue = row.Field(field);
    return pValue ? pValue->GetString() : CString();
}

// A stored code within 0 to max; any other value reads as 0.
int RowCode(const CData& row, WORD field, int max)
{
    // The test is made on the long, before the cast to int. With max 2, a stored 2 stays 2, while
    // 3 and -1 both become 0.
    const long value = RowLong(row, field);
    return value >= 0 && value <= max ? static_cast<int>(value) : 0;
}

// A range is one member at its starting level and the level it reaches to. The levels are cast as
// stored, without the bounds RowCode applies.
CSubcubeRange RowRange(const CData& row, WORD fromLevel, WORD fromMember, WORD toLevel)
{
    CSubcubeRange range;
    range.m_fromLevel = static_cast<HL_TYPE>(RowLong(row, fromLevel));
    range.m_fromMember = RowLong(row, fromMember);
    range.m_toLevel = static_cast<HL_TYPE>(RowLong(row, toLevel));
    return range;
}

// A working plan row's stored fields; a consolidated worksheet is read-only.
void FillWorkingPlan(const CData& row, CWorkingPlanDef& plan)
{
    plan.m_lWorkingPlanId = RowLong(row, wpId);
    plan.m_lGlobalPlanId = RowLong(row, wpGlobalId);
    plan.m_strName = RowText(row, wpName);
    plan.m_strDescription = RowText(row, wpDesc);
    plan.m_lUserId = RowLong(row, wpUser);
    // 2 is the highest value of WorkPlanStatus, so an unknown status reads as a new plan.
    plan.m_nStatus = RowCode(row, wpStatus, 2);
    plan.m_locRange = RowRange(row, wpFromLocLevel, wpFromLoc, wpToLocLevel);
    plan.m_merchRange = RowRange(row, wpFromMerchLevel, wpFromMerch, wpToMerchLevel);
    plan.m_histLevel = static_cast<HL_TYPE>(RowLong(row, wpHistLevel));
    plan.m_lHistMember = RowLong(row, wpHist);
    // The type must be set before the next line, because the read-only flag is computed from it
    // and is not a column of the row.
    plan.m_planType = CWorkingPlanDef::PlanTypeFromStr(RowText(row, wpType));
    plan.m_bReadOnly = plan.m_planType == CWorkingPlanDef::Consolidated;
    plan.m_lBasedGlobalPlanId = RowLong(row, wpBasedGlobalId);
    plan.m_lModifiedFlag = RowLong(row, wpModifiedFlag);
}

void SetField(CData& row, WORD field, const CDV& value)
{
    row.SetValue(field, &value, nullptr);
}

// The key of a row to update or delete: as the database holds it.
void SetKeyField(CData& row, WORD field, long value)
{
    const CDV v = NumberValue(value);
    row.SetValue(field, &v, nullptr, 1);
}

void SetRangeFields(CData& row, WORD fromLevel, WORD fromMember, WORD toLevel, const CSubcubeRange& range)
{
    SetField(row, fromLevel, NumberValue(range.m_fromLevel));
    SetField(row, fromMember, NumberValue(range.m_fromMember));
    SetField(row, toLevel, NumberValue(range.m_toLevel));
}

// The row must already be marked added, modified or deleted; callers do this as the last step
// before the save.
BOOL SavePlanRow(CLorvantiDb* pDb, CData& row)
{
    CDataSaver saver(pDb, &row);
    return saver.Save(&row, 1, 7);
}

// Opens the cursor; a database error is shown and traced and gives FALSE.
BOOL OpenPlanCursor(CCellCursor& cursor)
{
    // There are two ways to fail: Open can return FALSE, which ends the call without a message, or
    // throw, which shows the database's text first. Callers see FALSE in both cases.
    try {
        if (!cursor.Open())
            return FALSE;
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        cursor.SaveSQL();
        // MFC throws its exceptions by pointer and the handler has to free them, so this comes
        // after the last use of the error text.
        e->Delete();
        return FALSE;
    }
    cursor.SaveSQL();
    return TRUE;
}

// Reads every row of the table's definition under the cursor's conditions into onRow.
BOOL ReadPlanTable(CLorvantiDb* pDb, int tableNo, const std::function<void(CCellCursor&)>& addConditions,
               const std::function<void(const CData&)>& onRow)
{
    CDataDef def(pDb, tableNo);
    auto cursor = std::make_unique<CCellCursor>(pDb, HL_NONE, 0);
    cursor->SetSQLFields(&def, 0, 0, 0);
    // The caller's conditions and sort order have to be in place before the cursor is opened, and
    // they refer to fields of the definition set just above.
    addConditions(*cursor);
    if (!OpenPlanCursor(*cursor))
        return FALSE;
    // One row object is refilled for each record, so onRow must copy what it wants to keep and
    // must not hold on to the row.
    std::unique_ptr<CData> row(def.NewData());
    while (!cursor->IsEOF()) {
        cursor->FillData(row.get());
        onRow(*row);
        cursor->MoveNext();
    }
    cursor->Close();
    // A table without matching records also gets here: TRUE with onRow never called means that
    // nothing was found, and FALSE means that the cursor did not open.
    return TRUE;
}

// The deletes of one plan in one transaction: its own when the connection is in none.
class PlanTransaction {
public:
    explicit PlanTransaction(CLorvantiDb* pDb) : m_pDb(pDb)
    {
        // Nothing is begun when the caller's transaction is already open, when the connection
        // cannot transact or when BeginTrans fails. In those cases m_bOwn stays false, and this
        // object neither commits nor rolls back.
        m_bOwn = !m_pDb->IsInTransaction() && m_pDb->CanTransact() && m_pDb->BeginTrans();
    }
    ~PlanTransaction()
    {
        // This is what makes a plain early return enough in the delete methods: leaving the scope
        // without Commit rolls back whatever was deleted in an own transaction.
        if (m_bOwn && !m_bDone)
            m_pDb->Rollback();
    }
    // A copy would end the same transaction a second time from its own destructor.
    PlanTransaction(const PlanTransaction&) = delete;
    PlanTransaction& operator=(const PlanTransaction&) = delete;
    BOOL Commit()
    {
        // Set before CommitTrans, so the destructor does not roll back after a commit was tried. A
        // failed commit is reported only through the return value.
        m_bDone = true;
        // Inside a caller's transaction this is TRUE without committing; the deletes then stand or
        // fall with that outer transaction.
        return m_bOwn ? m_pDb->CommitTrans() : TRUE;
    }

private:
    CLorvantiDb* m_pDb;
    bool m_bOwn = false;
    bool m_bDone = false;
};

// The condition rebuilt from its words when every word is a column of the table, a whole
// number, an operator, a parenthesis or a comma; FALSE otherwise.
BOOL SafePlanCondition(CLorvantiDb* pDb, int tableNo, const CString& condition, CString& where)
{
    CSchemaMapping* pMap = pDb->GetMap() ? pDb->GetMap() : CSchemaMapping::GetCurrent();
    CObList fields;
    pMap->GetTableFields(tableNo, fields);
    // Column names are compared without regard to case, and fields without a column name are
    // passed over.
    auto isColumn = [&](const CString& word) {
        for (POSITION pos = fields.GetHeadPosition(); pos;) {
            const auto* pField = static_cast<const CMapField*>(fields.GetNext(pos));
            if (!pField->GetField().IsEmpty() && pField->GetField().CompareNoCase(word) == 0)
                return true;
        }
        return false;
    };
    // Quotes, semicolons, points and comment marks are in neither list nor handled below, so text
    // that contains one is refused. Adding a word here widens what callers may send to the
    // database.
    const char* const keywords[] = {"AND", "OR", "NOT", "IN", "IS", "NULL"};
    // The two-character operators must come before the one-character ones. With "<" first, "<="
    // would be taken as "<" followed by "=" and rebuilt with a space between them.
    const char* const operators[] = {"<=", ">=", "<>", "!=", "=", "<", ">"};
    const CString text = condition;
    const int length = text.GetLength();
    int depth = 0;
    where.Empty();
    // Each pass takes one word off the text and appends it after a single space. If A is a column,
    // "a>=5 and a<9" becomes "a >= 5 AND a < 9"; columns keep the case they were typed in and
    // keywords go to upper case.
    for (int i = 0; i < length;) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        CString word;
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            int end = i;
            while (end < length && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            word = text.Mid(i, end - i);
            i = end;
            bool keyword = false;
            for (const char* k : keywords)
                keyword = keyword || word.CompareNoCase(k) == 0;
            if (keyword)
                word.MakeUpper();
            else if (!isColumn(word))
                return FALSE;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && i + 1 < length && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            int end = i + 1;
            while (end < length && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            // Digits that run into a letter or a point are refused: 12AB is not split into a
            // number and a name, and 1.5 is not a whole number.
            if (end < length && (std::isalpha(static_cast<unsigned char>(text[end])) || text[end] == '.'))
                return FALSE;
            // The number is written anew from its parsed value, not copied from the text.
            word = CSqlLiteral::Number(std::strtol(text.Mid(i, end - i), nullptr, 10));
            i = end;
        } else if (c == '(' || c == ')' || c == ',') {
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            // Tested at each parenthesis and not just at the end: ")(" adds up to 0 but closes
            // before it opens, so it fails on its first character.
            if (depth < 0)
                return FALSE;
            word = CString(c);
            ++i;
        } else {
            for (const char* op : operators) {
                const int n = static_cast<int>(std::strlen(op));
                if (text.Mid(i, n) == op) {
                    word = op;
                    break;
                }
            }
            if (word.IsEmpty())
                return FALSE;
            i += word.GetLength();
        }
        where += (where.IsEmpty() ? "" : " ") + word;
    }
    // An unclosed parenthesis leaves depth above 0, and blank text leaves where empty; both are
    // refused. Only the words are checked, not their order, so an accepted condition can still be
    // turned down by the database when the cursor opens.
    return depth == 0 && !where.IsEmpty();
}

}  // namespace

// Today at 00:00:00, local time.
CDV PlanToday()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    COleDateTime today;
    today.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
    CDV v(DV_DATE);
    v.SetDate(today);
    return v;
}

// Global plans.

int CGlbPlanCursor::ReadGlobalPlans(CGlobalPlanList& list)
{
    // RemoveAll drops the pointers without deleting the definitions, so a list that still owns
    // some has to go through cleanup first.
    list.RemoveAll();
    CLorvantiDb* pDb = PlanDb();
    const int tableNo = PlanTableNo(pDb, kGlobalPlanTable);
    if (tableNo == 0)
        return 0;
    // 1 with an empty list means that there are no global plans; 0 means that the table or the
    // cursor was not available.
    return ReadPlanTable(
        pDb, tableNo, [](CCellCursor& cursor) { cursor.SetSort(gpName, 1); },
        [&](const CData& row) {
            auto* pPlan = new CGlobalPlanDef;
            pPlan->m_lGlobalPlanId = RowLong(row, gpId);
            pPlan->m_strName = RowText(row, gpName);
            pPlan->m_strDescription = RowText(row, gpDesc);
            pPlan->m_locRange = RowRange(row, gpFromLocLevel, gpFromLoc, gpToLocLevel);
            pPlan->m_merchRange = RowRange(row, gpFromMerchLevel, gpFromMerch, gpToMerchLevel);
            pPlan->m_timeRange = RowRange(row, gpFromTimeLevel, gpFromTime, gpToTimeLevel);
            pPlan->m_nPlanType = RowCode(row, gpType, 1);
            pPlan->m_nStatus = RowCode(row, gpStatus, 2);
            // Read as text and narrowed to float; SaveGlobalPlans writes the value so that it
            // comes back unchanged by this narrowing.
            pPlan->m_fTolerance = static_cast<float>(std::atof(RowText(row, gpTolerance)));
            list.AddTail(pPlan);
        });
}

int CGlbPlanCursor::SaveGlobalPlans(CGlobalPlanDef& plan)
{
    CLorvantiDb* pDb = PlanDb();
    const int tableNo = PlanTableNo(pDb, kGlobalPlanTable);
    if (tableNo == 0)
        return 0;
    CDataDef def(pDb, tableNo);
    std::unique_ptr<CData> row(def.NewData());
    // The new id is put into the caller's definition before the row is saved, so it is there even
    // when the result is 0.
    plan.m_lGlobalPlanId = std::atol(CIdGen(pDb).GetNextId(tableNo));
    SetField(*row, gpId, NumberValue(plan.m_lGlobalPlanId));
    SetField(*row, gpName, TextValue(plan.m_strName));
    SetField(*row, gpDesc, TextValue(plan.m_strDescription));
    SetField(*row, gpCreated, PlanToday());
    SetField(*row, gpType, NumberValue(plan.m_nPlanType));
    SetField(*row, gpStatus, NumberValue(plan.m_nStatus));
    SetRangeFields(*row, gpFromLocLevel, gpFromLoc, gpToLocLevel, plan.m_locRange);
    SetRangeFields(*row, gpFromMerchLevel, gpFromMerch, gpToMerchLevel, plan.m_merchRange);
    SetRangeFields(*row, gpFromTimeLevel, gpFromTime, gpToTimeLevel, plan.m_timeRange);
    // The tolerance as its shortest text gives it, not the single-precision value's expansion.
    CString tolerance;
    // A tolerance of 0.1 held as a float widens to about 0.10000000149. Formatting with %g, which
    // gives six significant digits, yields "0.1", and atof turns that into the double nearest to
    // 0.1, which is what gets stored.
    tolerance.Format("%g", static_cast<double>(plan.m_fTolerance));
    SetField(*row, gpTolerance, RealValue(std::atof(tolerance)));
    row->MarkAdded();
    return SavePlanRow(pDb, *row) ? 1 : 0;
}

int CGlbPlanCursor::SaveModifiedGlobalPlan(CGlobalPlanDef& plan)
{
    CLorvantiDb* pDb = PlanDb();
    const int tableNo = PlanTableNo(pDb, kGlobalPlanTable);
    if (tableNo == 0)
        return 0;
    CDataDef def(pDb, tableNo);
    std::unique_ptr<CData> row(def.NewData());
    // Besides the key, the row carries only the name, description, type and status. Changes to the
    // ranges or the tolerance of an existing plan are not written here.
    SetKeyField(*row, gpId, plan.m_lGlobalPlanId);
    SetField(*row, gpName, TextValue(plan.m_strName));
    SetField(*row, gpDesc, TextValue(plan.m_strDescription));
    SetField(*row, gpType, NumberValue(plan.m_nPlanType));
    SetField(*row, gpStatus, NumberValue(plan.m_nStatus));
    row->MarkModified();
    return SavePlanRow(pDb, *row) ? 1 : 0;
}

int CGlbPlanCursor::DeleteGlobalPlan(CGlobalPlanDef plan)
{
    CLorvantiDb* pDb = PlanDb();
    const int tableNo = PlanTableNo(pDb, kGlobalPlanTable);
    // The table number is tested first because only a number other than 0 guarantees a connection
    // to call IsOpen on.
    if (tableNo == 0 || !pDb->IsOpen())
        return 0;
    // Opened before the first delete, so that the working plans and the global plan go together:
    // each return below, up to Commit, leaves the undoing to its destructor.
    PlanTransaction transaction(pDb);
    CWrkPlanCursor worksheets;
    CWorkingPlanList list;
    // A failed read ends the delete; going on would remove the global plan while its working plans
    // may still exist.
    if (!worksheets.ReadWorkingPlans(list, plan.m_lGlobalPlanId, plan, 0))
        return 0;
    BOOL deleted = TRUE;
    // The loop stops at the first failure. It calls the row-deleting method and not
    // DeleteWorkingPlan, as the transaction and its commit belong to this method.
    for (POSITION pos = list.GetHeadPosition(); pos && deleted;)
        deleted = worksheets.DeleteWorkingPlanRows(*list.GetNext(pos));
    // Runs before the result is looked at, so the definitions are freed after a failure too.
    worksheets.cleanup(list);
    if (!deleted)
        return 0;
    CDataDef def(pDb, tableNo);
    std::unique_ptr<CData> row(def.NewData());
    SetKeyField(*row, gpId, plan.m_lGlobalPlanId);
    row->MarkDeleted();
    if (!SavePlanRow(pDb, *row))
        return 0;
    return transaction.Commit() ? 1 : 0;
}

void CGlbPlanCursor::cleanup(CGlobalPlanList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

int CGlbPlanCursor::isUniquePlanName(CString name, const CGlobalPlanList& list)
{
    // Names that differ only in case count as the same. The list is searched as given, so a plan
    // that is already in it clashes with its own name.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (name.CompareNoCase(list.GetNext(pos)->m_strName) == 0)
            return 0;
    return 1;
}

int CGlbPlanCursor::exceptionOccuredForThisPlan(const CGlobalPlanDef* pPlan)
{
    if (!pPlan)
        return 0;
    CExceptionArray items;
    CExceptionCursor().ReadExceptions(items, nullptr, pPlan->m_lGlobalPlanId, nullptr);
    // The id is compared again on each item, so the answer does not depend on how the reader
    // narrows its result.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (items[i].m_lGlobalPlanId == pPlan->m_lGlobalPlanId)
            return 1;
    return 0;
}

// Working plans.

int CWrkPlanCursor::ReadRows(CWorkingPlanList& list, const CString& where, long lGlobalPlanId,
                             const CGlobalPlanDef& plan)
{
    list.RemoveAll();
    CLorvantiDb* pDb = PlanDb();
    const int tableNo = PlanTableNo(pDb, kWorkingPlanTable);
    if (tableNo == 0)
        return 0;
    return ReadPlanTable(
        pDb, tableNo,
        [&](CCellCursor& cursor) {
            // The two selections exclude each other: with a condition given, lGlobalPlanId is
            // ignored and the condition alone picks the rows.
            if (where.IsEmpty()) {
                const CDV id = NumberValue(lGlobalPlanId);
                cursor.AddWhere(wpGlobalId, &id, 1, 0, 0, 0);
            } else {
                cursor.SetWhereClause(where);
            }
            cursor.SetSort(wpName, 1);
        },
        [&](const CData& row) {
            auto* pDef = new CWorkingPlanDef;
            // Added before it is filled, so the list already owns the definition if filling it
            // throws.
            list.AddTail(pDef);
            FillWorkingPlan(row, *pDef);
            // Every definition gets the global plan the caller passed in; it is not looked up from
            // the id in the row.
            pDef->SetGlobalPlan(plan);
        });
}

int CWrkPlanCursor::ReadWorkingPlans(CWorkingPlanList& list, long lGlobalPlanId, CGlobalPlanDef plan, int)
{
    return ReadRows(list, CString(), lGlobalPlanId, plan);
}

int CWrkPlanCursor::ReadWorkingPlans(CWorkingPlanList& list, CString condition, long, CGlobalPlanDef plan, int)
{
    // Emptied before the checks, so a refused condition leaves the caller with an empty list and
    // not the previous result.
    list.RemoveAll();
    CLorvantiDb* pDb = PlanDb();
    const int tableNo = PlanTableNo(pDb, kWorkingPlanTable);
    if (tableNo == 0)
        return 0;
    CString where;
    // Only the rebuilt text in where goes on to the cursor; the caller's own text is used just for
    // the message.
    if (!SafePlanCondition(pDb, tableNo, condition, where)) {
        CString message;
        message.Format(kBadCondition, static_cast<LPCTSTR>(condition));
        AfxMessageBox(message, MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The 0 is never used as an id: where cannot be empty after a successful check, and ReadRows
    // selects by global plan id only when it is.
    return ReadRows(list, where, 0, plan);
}

void CWrkPlanCursor::getWorkingPlanDef(long lGlobalPlanId, long lWorkingPlanId, CWorkingPlanDef& plan)
{
    CLorvantiDb* pDb = PlanDb();
    const int tableNo = PlanTableNo(pDb, kWorkingPlanTable);
    if (tableNo == 0)
        return;
    // The outcome is not reported. When no row matches, or the cursor does not open, plan keeps
    // what the caller put in it, so preset an id that can be tested afterwards. Unlike ReadRows,
    // this does not attach a global plan.
    ReadPlanTable(
        pDb, tableNo,
        [&](CCellCursor& cursor) {
            const CDV globalId = NumberValue(lGlobalPlanId);
            const CDV workingId = NumberValue(lWorkingPlanId);
            cursor.AddWhere(wpGlobalId, &globalId, 1, 0, 1, 0);
            cursor.AddWhere(wpId, &workingId, 1, 0, 0, 1);
        },
        [&](const CData& row) { FillWorkingPlan(row, plan); });
}

int CWrkPlanCursor::SaveWorkingPlans(CWorkingPlanDef& plan)
{
    CLorvantiDb* pDb = PlanDb();
    const int tableNo = PlanTableNo(pDb, kWorkingPlanTable);
    if (tableNo == 0)
        return 0;
    CDataDef def(pDb, tableNo);
    std::unique_ptr<CData> row(def.NewData());
    // As with global plans, the id lands in the caller's definition even if the save below fails.
    plan.m_lWorkingPlanId = std::atol(CIdGen(pDb).GetNextId(tableNo));
    CString type;
    // The type is stored as text and read back through PlanTypeFromStr, so both conversions have
    // to know the same names.
    plan.PlanTypeToStr(type);
    SetField(*row, wpId, NumberValue(plan.m_lWorkingPlanId));
    SetField(*row, wpGlobalId, NumberValue(plan.m_lGlobalPlanId));
    SetField(*row, wpName, TextValue(plan.m_strName));
    SetField(*row, wpDesc, TextValue(plan.m_strDescription));
    SetField(*row, wpUser, NumberValue(plan.m_lUserId));
    SetField(*row, wpCreated, PlanToday());
    SetField(*row, wpModified, PlanToday());
    SetField(*row, wpStatus, NumberValue(plan.m_nStatus));
    SetRangeFields(*row, wpFromLocLevel, wpFromLoc, wpToLocLevel, plan.m_locRange);
    SetRangeFields(*row, wpFromMerchLevel, wpFromMerch, wpToMerchLevel, plan.m_merchRange);
    SetField(*row, wpHistLevel, NumberValue(plan.m_histLevel));
    SetField(*row, wpHist, NumberValue(plan.m_lHistMember));
    SetField(*row, wpType, TextValue(type));
    SetField(*row, wpBasedGlobalId, NumberValue(plan.m_lBasedGlobalPlanId));
    SetField(*row, wpModifiedFlag, NumberValue(plan.m_lModifiedFlag));
    row->MarkAdded();
    return SavePlanRow(pDb, *row) ? 1 : 0;
}

int CWrkPlanCursor::SaveModifiedWorkingPlan(CWorkingPlanDef& plan)
{
    CLorvantiDb* pDb = PlanDb();
    const int tableNo = PlanTableNo(pDb, kWorkingPlanTable);
    if (tableNo == 0)
        return 0;
    CDataDef def(pDb, tableNo);
    std::unique_ptr<CData> row(def.NewData());
    // Only the working plan id is a key here; the global plan id is written as an ordinary value,
    // whereas the delete sets both as keys. The name, the ranges and the type are not passed on,
    // so a change to them stays in memory.
    SetKeyField(*row, wpId, plan.m_lWorkingPlanId);
    SetField(*row, wpGlobalId, NumberValue(plan.m_lGlobalPlanId));
    SetField(*row, wpStatus, NumberValue(plan.m_nStatus));
    SetField(*row, wpDesc, TextValue(plan.m_strDescription));
    SetField(*row, wpModifiedFlag, NumberValue(plan.m_lModifiedFlag));
    row->MarkModified();
    return SavePlanRow(pDb, *row) ? 1 : 0;
}

int CWrkPlanCursor::DeleteWorkingPlan(CWorkingPlanDef plan)
{
    CLorvantiDb* pDb = PlanDb();
    if (PlanTableNo(pDb, kWorkingPlanTable) == 0 || !pDb->IsOpen())
        return 0;
    PlanTransaction transaction(pDb);
    // Returning here without Commit is what undoes a partial delete when the transaction is this
    // method's own.
    if (!DeleteWorkingPlanRows(plan))
        return 0;
    return transaction.Commit() ? 1 : 0;
}

// Commits nothing itself. Its callers here hold a PlanTransaction and must return without Commit
// on FALSE, because some rows may be deleted by then.
BOOL CWrkPlanCursor::DeleteWorkingPlanRows(const CWorkingPlanDef& plan)
{
    CLorvantiDb* pDb = PlanDb();
    const WORD workingPlanField = CFieldIdConv::AppField2MapField(kWorkingPlanAppField, HL_LOCATION1, kPlanEntity);
    if (!workingPlanField)
        return FALSE;
    // The fact rows first, each deleted by its own key: the definition holds the keys and
    // the working plan id (the fact rows' other fields include calculated ones).
    CDataDef allFields(pDb, HL_LOCATION1, kPlanEntity);
    CDataDef facts(nullptr, HL_LOCATION1, kPlanEntity);
    facts.SetDb(pDb);
    // allFields serves only to supply the primary key fields; the narrower definition is the one
    // that is read and deleted with.
    for (INT_PTR i = 0; i < allFields.PrimaryKeys().GetSize(); ++i)
        facts.AddField(allFields.PrimaryKeys()[i]);
    facts.AddField(workingPlanField);
    // All rows are collected first, so that no row is deleted while the cursor is still reading
    // the same table.
    std::vector<std::unique_ptr<CData>> rows;
    auto cursor = std::make_unique<CCellCursor>(pDb, HL_LOCATION1, 0);
    cursor->m_nLevel = HL_LOCATION1;
    cursor->SetSQLFields(&facts, 0, 0, 0);
    const CDV id = NumberValue(plan.m_lWorkingPlanId);
    cursor->AddWhere(workingPlanField, &id, 1, 0, 0, 0);
    cursor->SetSort(workingPlanField, 1);
    if (!OpenPlanCursor(*cursor))
        return FALSE;
    while (!cursor->IsEOF()) {
        rows.emplace_back(facts.NewData());
        cursor->FillData(rows.back().get());
        cursor->MoveNext();
    }
    cursor->Close();
    // The cursor is closed and freed before the first delete, not at the end of the method.
    cursor.reset();
    for (auto& row : rows) {
        row->MarkDeleted();
        if (!SavePlanRow(pDb, *row))
            return FALSE;
    }
    // Exception rows name the plan as their upper or lower plan, so they go before the plan's own
    // row. The delete is skipped when none names it.
    if (IsexceptionOccuredPlan(&plan) && !DeleteExceptionRows(plan))
        return FALSE;
    const int tableNo = PlanTableNo(pDb, kWorkingPlanTable);
    if (tableNo == 0)
        return FALSE;
    CDataDef def(pDb, tableNo);
    std::unique_ptr<CData> row(def.NewData());
    SetKeyField(*row, wpId, plan.m_lWorkingPlanId);
    SetKeyField(*row, wpGlobalId, plan.m_lGlobalPlanId);
    row->MarkDeleted();
    return SavePlanRow(pDb, *row);
}

void CWrkPlanCursor::cleanup(CWorkingPlanList& list)
{
    // A definition frees the global plan copy it owns.
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

int CWrkPlanCursor::isUniquePlanName(CString name, const CWorkingPlanList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (name.CompareNoCase(list.GetNext(pos)->m_strName) == 0)
            return 0;
    return 1;
}

int CWrkPlanCursor::exceptionOccuredForThisPlan(const CWorkingPlanDef* pPlan, long member, HL_TYPE level)
{
    if (!pPlan)
        return 0;
    CExceptionArray items;
    CExceptionCursor().ReadThisPlanExceptions(items, pPlan);
    // -1 stands for the plan's own starting members, and HL_NONE, separately, for its own starting
    // levels. With merchandise member 40 and location member 7, passing -1 looks for 40 and 7;
    // passing 12 looks for 12 in both, and the kind of each item decides which comparison applies.
    const long merchMember = member == -1 ? pPlan->m_merchRange.m_fromMember : member;
    const long locMember = member == -1 ? pPlan->m_locRange.m_fromMember : member;
    const HL_TYPE merchLevel = level == HL_NONE ? pPlan->m_merchRange.m_fromLevel : level;
    const HL_TYPE locLevel = level == HL_NONE ? pPlan->m_locRange.m_fromLevel : level;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const CExceptionItem& item = items[i];
        // An item counts only at the first or last level of the plan's range. In a range from
        // level 2 to level 5, an item at level 3 is passed over even when the caller asks for
        // level 3.
        const bool merchandise = item.m_nKind == 0 && item.m_lMerchId == merchMember &&
                                 item.m_merchLevel == merchLevel &&
                                 (item.m_merchLevel == pPlan->m_merchRange.m_fromLevel ||
                                  item.m_merchLevel == pPlan->m_merchRange.m_toLevel);
        const bool location = !merchandise && item.m_nKind == 1 && item.m_lLocationId == locMember &&
                              item.m_locationLevel == locLevel &&
                              (item.m_locationLevel == pPlan->m_locRange.m_fromLevel ||
                               item.m_locationLevel == pPlan->m_locRange.m_toLevel);
        if (!merchandise && !location)
            continue;
        // The first matching item decides the side: 1 when this plan is the upper one, 2 when it
        // is the lower one. The upper plan is tested first, so it wins if an item names the plan
        // as both.
        if (item.m_lUpperPlanId == pPlan->m_lWorkingPlanId) {
            m_nExceptionSide = 1;
            return 1;
        }
        if (item.m_lLowerPlanId == pPlan->m_lWorkingPlanId) {
            m_nExceptionSide = 2;
            return 1;
        }
    }
    // m_nExceptionSide is not touched on this path and may still hold the side from an earlier
    // call; read it only after a result of 1.
    return 0;
}

int CWrkPlanCursor::IsexceptionOccuredPlan(const CWorkingPlanDef* pPlan)
{
    if (!pPlan)
        return 0;
    CExceptionArray items;
    CExceptionCursor().ReadThisPlanExceptions(items, pPlan);
    // Unlike exceptionOccuredForThisPlan, this accepts an item at any member and level and does
    // not set m_nExceptionSide.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (items[i].m_lUpperPlanId == pPlan->m_lWorkingPlanId || items[i].m_lLowerPlanId == pPlan->m_lWorkingPlanId)
            return 1;
    return 0;
}

void CWrkPlanCursor::DeleteExceptions(const CWorkingPlanDef* pPlan)
{
    if (!pPlan)
        return;
    CLorvantiDb* pDb = PlanDb();
    if (!pDb || !pDb->IsOpen() || CExceptionCursor::TableNo() == 0)
        return;
    PlanTransaction transaction(pDb);
    // There is no result to return, so a failed delete is only rolled back by the transaction's
    // destructor, and the caller is not told.
    if (DeleteExceptionRows(*pPlan))
        transaction.Commit();
}

BOOL CWrkPlanCursor::DeleteExceptionRows(const CWorkingPlanDef& plan)
{
    const int tableNo = CExceptionCursor::TableNo();
    // Without an exception table there is nothing to delete, which counts as success so that
    // deleting a plan can go on.
    if (tableNo == 0)
        return TRUE;
    CLorvantiDb* pDb = PlanDb();
    CExceptionArray items;
    // A failed read must not pass for a plan without exceptions, or the plan would be deleted and
    // its exception rows left behind.
    if (!CExceptionCursor().ReadThisPlanExceptions(items, &plan))
        return FALSE;
    CDataDef def(pDb, tableNo);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const CExceptionItem& item = items[i];
        std::unique_ptr<CData> row(def.NewData());
        // The order is fixed by the field numbers used below: entry k goes into field 871 + k, so
        // the merchandise id at position 2 goes into 873 and the time level at position 8 into
        // 879. Reordering the entries would make the delete look for another row.
        const long keys[] = {item.m_lLocationId, item.m_locationLevel, item.m_lMerchId, item.m_merchLevel,
                             item.m_lGlobalPlanId, item.m_lUpperPlanId, item.m_lLowerPlanId, item.m_lTimeId,
                             item.m_timeLevel};
        for (int k = 0; k < 9; ++k)
            SetKeyField(*row, CExceptionCursor::Field(871 + k), keys[k]);
        row->MarkDeleted();
        if (!SavePlanRow(pDb, *row))
            return FALSE;
    }
    return TRUE;
}
