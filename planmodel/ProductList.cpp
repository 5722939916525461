/*
 * Turns a view configuration and a filter into one cursor statement and shows its rows one at a
 * time through reused cells. SetFilter or SetFilterExp writes the conditions, SetConfig makes the
 * definitions whose fields are selected, Open builds cells and rows from those definitions and
 * runs the statement, and the moves refill the same rows. These steps share the entity mask, which
 * decides the plane, and the definition map, which decides the fields and the contents of the
 * buffer. Conditions and sort live on the cursor and are lost with it.
 */
#include "ProductList.h"

#include "CellBuilder.h"
#include "CellCursor.h"
#include "CubeCell.h"
#include "FilterExp.h"
#include "ModelServices.h"
#include "PlanmodelModule.h"
#include "SQLOperator.h"

#include "Data.h"
#include "DataDef.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "afxcoll.h"
#include "afxdb.h"
#include "afxwin.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

const UINT kExtraRowsQuestion = 23003;
// A row passes when its level 7 location is the model of a planogram master record that has no end
// date.
const char* const kLatestVersionCondition =
    "tsydata.lv7loc.lv7loc_id = tsydata.pogmaster.pog_model_id AND tsydata.pogmaster.pog_end_date IS NULL ";

const CMapField* AppMapField(WORD fieldId)
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetMapField(fieldId) : nullptr;
}

// Every date literal of a value text, in order.
std::vector<CString> DateLiterals(const CString& value)
{
    std::vector<CString> literals;
    CString literal;
    // GetSqlDate moves pos past each literal it reads, so the loop ends when none is left; a value
    // without dates gives an empty list.
    for (int pos = 0; CSQLOperator::GetSqlDate(value, literal, &pos);)
        literals.push_back(literal);
    return literals;
}

// The literal of the day after a date literal; empty when none can be read.
CString NextDay(const CString& literal)
{
    CString next;
    int pos = 0;
    return CSQLOperator::GetNextSqlDate(literal, next, &pos) ? next : CString();
}

}  // namespace

CProductList::CProductList(CLorvantiDb* pDb) : m_pDb(pDb)
{
    if (m_pDb)
        m_pCursor = new CCellCursor(m_pDb, HL_NONE, 0);
}

CProductList::~CProductList()
{
    if (m_pCursor && m_pCursor->IsOpen())
        m_pCursor->Close();
    delete m_pCursor;
    DeleteDefinitions();
    DeleteBuffer();
}

// Close leaves the list without a cursor, so the filter and configuration setters call this first.
// Without a database the pointer stays null.
void CProductList::EnsureCursor()
{
    if (!m_pCursor && m_pDb)
        m_pCursor = new CCellCursor(m_pDb, HL_NONE, 0);
}

bool CProductList::IsOpen() const
{
    return m_pCursor && m_pCursor->IsOpen();
}

PLANE_TYPE CProductList::GetPlaneType() const
{
    return CSchemaMapping::PlaneType(m_dwEntities);
}

CDataDef* CProductList::AddEntity(DWORD entity)
{
    return AddEntityAtLevel(entity, m_nLevel);
}

// Finds or makes the definition of one entity at one level; asking again returns the same object,
// so fields can be added to it bit by bit. The mask bit is set even for an existing definition,
// because SetConfig clears the mask but keeps the map.
CDataDef* CProductList::AddEntityAtLevel(DWORD entity, HL_TYPE level)
{
    m_dwEntities |= entity;
    // A new key gets a null slot in the map, and the reference lets the assignments below fill it.
    CDataDef*& pDef = m_Definitions[{entity, static_cast<int>(level)}];
    if (pDef)
        return pDef;
    if (!m_bConfiguredFieldsOnly) {
        pDef = new CDataDef(m_pDb, level, entity);
        return pDef;
    }
    // Made without a connection the definition starts empty; its rows still need the keys
    // that identify them and write them back.
    pDef = new CDataDef(nullptr, level, entity);
    pDef->SetDb(m_pDb);
    if (const CSchemaMapping* pMap = pDef->GetMap()) {
        CObList fields;
        pMap->GetPlaneFields(level, entity, fields);
        for (POSITION pos = fields.GetHeadPosition(); pos;) {
            const auto* pField = static_cast<const CMapField*>(fields.GetNext(pos));
            if (pField->IsPrimaryKey() || pField->IsSecondaryKey())
                pDef->AddField(pField->GetId());
        }
    }
    return pDef;
}


// Dropping the buffer also drops the definitions, so the mask and the map start empty together.
void CProductList::ClearEntities()
{
    m_dwEntities = 0;
    DeleteBuffer();
}

void CProductList::DeleteDefinitions()
{
    for (auto& [key, pDef] : m_Definitions)
        delete pDef;
    m_Definitions.clear();
}

// Works in two passes: the first collects the known fields and the levels they span, the second
// adds each field to the definition of its entity and level. Two passes are needed because whether
// the list spans several levels is known only once the last field has been read.
void CProductList::SetConfig(CViewCfg& cfg, int useAggregate, int skipMerchKey)
{
    m_Config = cfg;
    if (!m_pDb)
        return;
    m_dwEntities = 0;
    // The connection's own map comes first; the current one stands in when the connection has
    // none.
    CSchemaMapping* pMap = m_pDb->GetMap() ? m_pDb->GetMap() : CSchemaMapping::GetCurrent();
    std::vector<const CMapField*> fields;
    std::set<int> levels;
    bool rolls = false;
    POSITION pos = nullptr;
    for (WORD fieldId = m_Config.FirstFieldId(pos); fieldId; fieldId = m_Config.NextFieldId(pos)) {
        CMapField* pField = nullptr;
        if (!pMap || !pMap->GetField(fieldId, pField))
            continue;
        fields.push_back(pField);
        levels.insert(pField->GetLevel());
        // One entity with bit 32 makes the list count as multi-level even when its fields share a
        // single level.
        rolls = rolls || (pField->GetEntity() & 32);
    }
    // For example, fields at levels 7 and 10 give two levels, so both levels also get a definition
    // of entity 2 below.
    const bool multiLevel = levels.size() > 1 || rolls;
    for (const CMapField* pField : fields) {
        const HL_TYPE level = pField->GetLevel();
        AddEntityAtLevel(pField->GetEntity(), level)->AddField(CFieldIdConv::AppField2MapField(pField->GetId(), level, 0));
        if (multiLevel)
            AddEntityAtLevel(2, level);
    }
    // The plane is read after the loop, when the mask holds the entities of the configured fields.
    const PLANE_TYPE plane = GetPlaneType();
    if (m_nLevel == 10 && (plane == 1 || plane == 19 || plane == 2 || plane == 25)) {
        const HL_TYPE products = static_cast<HL_TYPE>(10);
        // Each pair is an application field and the entity it is taken from. These calls widen the
        // mask, but the test for plane 26 below still uses the plane read before them.
        for (const auto& [app, entity] : {std::pair<int, DWORD>{3, 1}, {454, 0x800000}, {958, 4}})
            AddEntityAtLevel(entity, products)->AddField(CFieldIdConv::AppField2MapField(app, products, entity));
    }
    if (plane == 26)
        AddEntityAtLevel(2, m_nLevel)->AddField(CFieldIdConv::AppField2MapField(1, m_nLevel, 2));
    EnsureCursor();
    // The whole map goes to the cursor, including definitions from earlier calls. Fields that
    // SetFilter configured therefore stay selected when the caller's own SetConfig follows.
    for (auto& [key, pDef] : m_Definitions)
        m_pCursor->SetSQLFields(pDef, 0, useAggregate, skipMerchKey);
}

// Emptying the clause first makes the filter replace earlier conditions instead of adding to them.
// The sort survives this call, while SetFilter clears it.
void CProductList::SetFilterExp(CFilterExp& filter)
{
    EnsureCursor();
    if (!m_pCursor)
        return;
    m_pCursor->SetWhereClause(CString());
    m_pCursor->AddWhere(&filter);
}

// A stored value may carry a time of day, so equality becomes a half-open range: 5 March means
// from 5 March up to, but not including, 6 March. The date methods use the cursor untested;
// SetFilter checks it before calling them.
void CProductList::AddWhereForDateEqual(WORD fieldId, const CString& value)
{
    CString day;
    int pos = 0;
    // A value with no readable date, or whose next day cannot be worked out, adds no condition.
    if (!CSQLOperator::GetSqlDate(value, day, &pos) || NextDay(day).IsEmpty())
        return;
    m_pCursor->AddWhere(fieldId, ">= " + day, 1, 0, 0, 0);
    m_pCursor->AddWhere(fieldId, "< " + NextDay(day), 1, 0, 0, 0);
}

void CProductList::AddWhereForDateNotEqual(WORD fieldId, const CString& value)
{
    CString day;
    int pos = 0;
    if (!CSQLOperator::GetSqlDate(value, day, &pos) || NextDay(day).IsEmpty())
        return;
    // The last four arguments act as AND, OR, opening bracket and closing bracket. The two calls
    // give AND (field < day OR field >= next day); without the brackets the OR would split the
    // conditions written before it.
    m_pCursor->AddWhere(fieldId, "< " + day, 1, 0, 1, 0);
    m_pCursor->AddWhere(fieldId, ">= " + NextDay(day), 0, 1, 0, 1);
}

// Later than a day means from the start of the next day; comparing with the day itself would let
// in its later hours.
void CProductList::AddWhereForDateGreaterThan(WORD fieldId, const CString& value)
{
    CString day;
    int pos = 0;
    if (CSQLOperator::GetSqlDate(value, day, &pos) && !NextDay(day).IsEmpty())
        m_pCursor->AddWhere(fieldId, ">= " + NextDay(day), 1, 0, 0, 0);
}

// The bound is the start of the next day, so that rows from any hour of the stated day are
// included.
void CProductList::AddWhereForDateLessOrEqual(WORD fieldId, const CString& value)
{
    CString day;
    int pos = 0;
    if (CSQLOperator::GetSqlDate(value, day, &pos) && !NextDay(day).IsEmpty())
        m_pCursor->AddWhere(fieldId, "< " + NextDay(day), 1, 0, 0, 0);
}

// Both end days count in full: 1 March to 3 March becomes >= 1 March AND < 4 March. Fewer than two
// dates add nothing, and further dates are ignored.
void CProductList::AddWhereForDateBetween(WORD fieldId, const CString& value)
{
    const std::vector<CString> days = DateLiterals(value);
    if (days.size() < 2 || NextDay(days[1]).IsEmpty())
        return;
    m_pCursor->AddWhere(fieldId, ">= " + days[0], 1, 0, 1, 0);
    m_pCursor->AddWhere(fieldId, "< " + NextDay(days[1]), 1, 0, 0, 1);
}

void CProductList::AddWhereForDateIn(WORD fieldId, const CString& value)
{
    // Unusable dates are dropped before the conditions are written, so that the first and last
    // entries, which open and close the bracket, are ones that really get written.
    std::vector<std::pair<CString, CString>> days;
    for (const CString& day : DateLiterals(value)) {
        if (!NextDay(day).IsEmpty())
            days.emplace_back(day, NextDay(day));
    }
    // Two days a and b give AND (>= a AND < a+1 OR >= b AND < b+1). AND binds tighter than OR in
    // SQL, so the single ranges need no brackets of their own.
    for (size_t i = 0; i < days.size(); ++i) {
        const bool first = i == 0, last = i + 1 == days.size();
        m_pCursor->AddWhere(fieldId, ">= " + days[i].first, first, !first, first, 0);
        m_pCursor->AddWhere(fieldId, "< " + days[i].second, 1, 0, 0, last);
    }
}

// Returns the first field of the list level whose foreign key points at a field of the wanted
// level. The definitions are temporary and made on the connection, so the answer does not depend
// on which fields the list has configured.
WORD CProductList::LevelIdField(HL_TYPE level) const
{
    // The list level's rows name their ancestors by foreign keys, positions first.
    for (DWORD entity : {DWORD(2), DWORD(1)}) {
        CDataDef def(m_pDb, m_nLevel, entity);
        CSchemaMapping* pMap = def.GetMap();
        for (WORD fieldId : def.GetFieldIds()) {
            const CMapField* pField = def.GetMapField(fieldId);
            CMapField* pNamed = nullptr;
            if (pMap && pField && pField->GetForeignFieldId() && pMap->GetField(pField->GetForeignFieldId(), pNamed) &&
                pNamed->GetLevel() == level)
                return fieldId;
        }
    }
    return 0;
}

// Rebuilds the cursor's conditions from the version switch, the field expressions, the locations
// and the categories, in that order. Fields that the last two need are gathered on the way and
// configured at the end.
void CProductList::SetFilter(CFilterExp& filter)
{
    EnsureCursor();
    if (!m_pCursor)
        return;
    // The sort is cleared too, so SortBy has to come after this method.
    m_pCursor->ClearSort();
    m_pCursor->SetWhereClause(CString());
    if (filter.GetLatestPOGVersion()) {
        m_pCursor->SetLatestPOGVersionFilter(1);
        m_pCursor->AddWhere(0, CString(kLatestVersionCondition), 1, 0, 0, 0);
    }

    POSITION pos = nullptr;
    WORD field = 0;
    HL_TYPE level = HL_NONE;
    CString value, operatorName;
    for (BOOL more = filter.GetFirstFieldExp(pos, field, level, value, operatorName); more;
         more = filter.GetNextFieldExp(pos, field, level, value, operatorName)) {
        const WORD fieldId = CFieldIdConv::AppField2MapField(field, level, 0);
        const CMapField* pField = AppMapField(fieldId);
        // Field 0 stands for a condition without a mapped field and goes on; another field that
        // the application's map does not know is skipped.
        if (!pField && field != 0)
            continue;
        const CString symbol = CSQLOperator::GetSymbol(operatorName);
        // The test for field 0 must come first, because pField may be null in that case.
        if (field == 0 || pField->GetDataType() != DV_DATE) {
            m_pCursor->AddWhere(fieldId, CSQLOperator::CreateExpression(symbol, value), 1, 0, 0, 0);
            continue;
        }
        // The operators < and >= need no shift to the next day, as the start of the stated day is
        // already the right bound; they are passed on as written if the value holds a date. LIKE
        // on a date field adds no condition, and the two null tests are accepted without a date.
        if (symbol == "=")
            AddWhereForDateEqual(fieldId, value);
        else if (symbol == "<>")
            AddWhereForDateNotEqual(fieldId, value);
        else if (symbol == ">")
            AddWhereForDateGreaterThan(fieldId, value);
        else if (symbol == "<=")
            AddWhereForDateLessOrEqual(fieldId, value);
        else if (symbol == "BETWEEN")
            AddWhereForDateBetween(fieldId, value);
        else if (symbol == "IN")
            AddWhereForDateIn(fieldId, value);
        else if (symbol.CompareNoCase("LIKE") != 0 && !DateLiterals(value).empty())
            m_pCursor->AddWhere(fieldId, CSQLOperator::CreateExpression(symbol, value), 1, 0, 0, 0);
        else if (symbol == "IS NULL" || symbol == "IS NOT NULL")
            m_pCursor->AddWhere(fieldId, CSQLOperator::CreateExpression(symbol, value), 1, 0, 0, 0);
    }

    CViewCfg extra;
    auto listField = [&](int app) { return CFieldIdConv::AppField2MapField(app, m_nLevel, 0); };
    // Cells of one level are alternatives: a row lies in one of them. Levels are AND-ed.
    std::vector<std::pair<WORD, std::vector<CDV>>> locations;
    for (INT_PTR i = 0; i < filter.GetNumLocationExpressions(); ++i) {
        const CCubeCell* pCell = filter.GetLocationExpression(i);
        if (!pCell || pCell->GetNumPrimaryKeys() == 0)
            continue;
        CDV key;
        if (!pCell->GetValue(pCell->GetPrimaryKeyAt(0), &key))
            continue;
        // A cell of the list's own level is matched on application field 1, a cell of another
        // level on the foreign key that leads to it. Without such a key the cell is skipped.
        const WORD conditionField = pCell->GetLevel() == m_nLevel ? listField(1) : LevelIdField(pCell->GetLevel());
        if (!conditionField)
            continue;
        // Grouping by field brings cells of one level together even when the filter lists them
        // mixed with other levels; otherwise their OR chain would be broken up.
        auto group = std::find_if(locations.begin(), locations.end(), [&](const auto& g) { return g.first == conditionField; });
        if (group == locations.end())
            group = locations.insert(locations.end(), {conditionField, {}});
        group->second.push_back(key);
    }
    for (const auto& [conditionField, keys] : locations) {
        for (size_t k = 0; k < keys.size(); ++k) {
            // Keys a, b and c give AND (a OR b OR c): the first opens the bracket, the others are
            // OR-ed and the last closes it. A single key gets no bracket.
            const bool first = k == 0, last = k + 1 == keys.size(), several = keys.size() > 1;
            m_pCursor->AddWhere(conditionField, &keys[k], first, !first, several && first, several && last);
        }
    }
    if (filter.GetNumLocationExpressions() > 0) {
        extra.AddField(listField(1));
        extra.AddField(listField(3));
    }

    // This is the plane of the mask as it stood before the call, since SetConfig resets the mask
    // only at the end. The entities requested earlier thus decide how categories are matched.
    const PLANE_TYPE plane = GetPlaneType();
    CProductHierarchy products;
    for (INT_PTR i = 0; i < filter.GetNumCategoryExpressions(); ++i) {
        const CCubeCell* pCell = filter.GetCategoryExpression(i);
        if (!pCell)
            continue;
        if (plane == 1 || plane == 2) {
            CString name;
            HL_TYPE at = pCell->GetLevel();
            // Starts at the cell's own level and lets GetPrev change the level until it returns 0.
            // Levels outside 11 to 20 are passed over without ending the walk.
            for (int reached = 1; reached; reached = products.GetPrev(at, name)) {
                if (at < 11 || at > 20)
                    continue;
                CDV node;
                // Levels 11 to 20 map to application fields 440 to 449, so a node at level 13 is
                // compared with field 442. Levels for which the cell has no value add nothing.
                if (pCell->GetValue(CFieldIdConv::AppField2MapField(200, at, 0), &node, 0, at) && !node.IsNull())
                    m_pCursor->AddWhere(listField(440 + (at - 11)), &node, 1, 0, 0, 0);
            }
        } else if (plane == 4) {
            const HL_TYPE at = pCell->GetLevel();
            CDV node;
            if (at < 11 || at > 20 || !pCell->GetValue(CFieldIdConv::AppField2MapField(200, at, 0), &node, 0, at) ||
                node.IsNull())
                continue;
            // Depth counts from 1 at level 11, so level 13 gives 3. A row has to match both the
            // node and its depth.
            CDV depth(DV_LONG);
            depth.SetNum(static_cast<long>(at - 10));
            m_pCursor->AddWhere(listField(35), &node, 1, 0, 0, 0);
            m_pCursor->AddWhere(listField(34), &depth, 1, 0, 0, 0);
            extra.AddField(CFieldIdConv::AppField2MapField(200, at, 0));
            for (int app : {36, 39, 1, 3})
                extra.AddField(listField(app));
        }
    }
    // This also replaces the stored configuration with the gathered fields, of which there may be
    // none.
    SetConfig(extra, 0, 0);
}

void CProductList::SetSpecialMerchFilter(int on)
{
    EnsureCursor();
    if (m_pCursor)
        m_pCursor->SetSpecialMerchFilter(on);
}

// Without a cursor this call, like GroupBy, AddInClause and SetMaxRows, is silently ignored; it
// does not make one as the filter setters do.
void CProductList::SortBy(WORD fieldId, int bAscending)
{
    if (m_pCursor)
        m_pCursor->SetSort(fieldId, bAscending);
}

void CProductList::GroupBy(WORD fieldId)
{
    if (m_pCursor)
        m_pCursor->GroupBy(fieldId);
}

void CProductList::AddInClause(WORD fieldId, CPtrList* pValues, int merchKey)
{
    if (m_pCursor)
        m_pCursor->AddInClause(fieldId, pValues, merchKey);
}

void CProductList::ClearSort()
{
    if (m_pCursor)
        m_pCursor->ClearSort();
}

void CProductList::SetMaxRows(DWORD rows)
{
    if (!m_pCursor)
        return;
    // The limit is kept twice: the cursor applies it to the fetch, and Open compares the member
    // with the counted rows. Zero means no limit.
    m_pCursor->SetMaxRows(rows);
    m_nMaxRows = static_cast<long>(rows);
}

void CProductList::SetCursor(CCellCursor* pCursor)
{
    // Handing in the cursor already held must return here, or the delete below would destroy it.
    if (pCursor == m_pCursor)
        return;
    delete m_pCursor;
    m_pCursor = pCursor;
}

BOOL CProductList::Open()
{
    if (!m_pCursor)
        return 0;
    // The buffer is built from the definitions before the statement runs. A failure below deletes
    // both, so SetConfig has to run again before the next attempt.
    CreateBuffer();
    try {
        // With the limit at 0 the question about extra rows cannot come up, so silent mode never
        // waits for an answer to it.
        if (CModelServices::Context().silentMode) {
            m_pCursor->SetMaxRows(0);
            m_nMaxRows = 0;
        }
        // No question to ask: the fetched rows tell the count.
        if (m_bCountFromRows && m_nMaxRows == 0 && CLorvantiDb::m_CursorType != CRecordset::forwardOnly) {
            if (!m_pCursor->Open(CLorvantiDb::m_CursorType, nullptr, 0)) {
                DeleteBuffer();
                return 0;
            }
            m_pCursor->SaveSQL();
            m_nRecordCount = m_pCursor->GetRecordCount();
            return 1;
        }
        // The count needs no order, so the sort is taken out for it. It is put back before the
        // result is tested, which keeps it when the count reports failure.
        const CString sort = m_pCursor->m_strSort;
        m_pCursor->m_strSort.Empty();
        m_pCursor->SetCountOnly(1);
        const BOOL counted = m_pCursor->Open(CLorvantiDb::m_CursorType, nullptr, 0);
        m_pCursor->m_strSort = sort;
        if (!counted) {
            m_pCursor->SetCountOnly(0);
            DeleteBuffer();
            return 0;
        }
        m_nRecordCount = m_pCursor->GetCount();
        // With 1200 rows and a maximum of 500 the question names 1200, 500 and 700. Yes lifts the
        // cursor's limit; No, the default button, keeps it and records 500 as the count.
        if (m_nMaxRows != 0 && m_nMaxRows < m_nRecordCount) {
            CString format, question;
            format.LoadString(kExtraRowsQuestion);
            question.Format(format, static_cast<int>(m_nRecordCount), static_cast<int>(m_nMaxRows),
                            static_cast<int>(m_nRecordCount - m_nMaxRows));
            if (AfxMessageBox(question, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES)
                m_pCursor->SetMaxRows(0);
            else
                m_nRecordCount = m_nMaxRows;
        }
        // The same cursor runs both statements, so it must be closed and taken out of count mode
        // before it opens for the rows.
        m_pCursor->Close();
        m_pCursor->SetCountOnly(0);
        if (!m_pCursor->Open(CLorvantiDb::m_CursorType, nullptr, 0)) {
            DeleteBuffer();
            return 0;
        }
        m_pCursor->SaveSQL();
        return 1;
    } catch (CDBException* e) {
        m_pCursor->SaveSQL();
        ShowTableMessage(0xCEE40001, e->m_strError);
        e->Delete();
        m_pCursor->Close();
        // The error may come from either statement, so count mode is switched off here as well;
        // otherwise the next opening could still be a count.
        m_pCursor->SetCountOnly(0);
        DeleteBuffer();
        return 0;
    }
}

// Reruns the open statement without refilling the cells, so a move has to follow before values are
// read. After a database error the cursor is closed but, unlike in Close, kept.
BOOL CProductList::Requery()
{
    if (!IsOpen())
        return 0;
    try {
        const BOOL done = m_pCursor->Requery();
        m_pCursor->SaveSQL();
        return done;
    } catch (CDBException* e) {
        m_pCursor->SaveSQL();
        ShowTableMessage(0xCEE40001, e->m_strError);
        e->Delete();
        m_pCursor->Close();
        return 0;
    }
}

void CProductList::Close()
{
    if (!IsOpen())
        return;
    // SQL_CLOSE ends the ODBC cursor and discards pending rows but keeps the statement handle. It
    // has to come before the delete, since the handle is read from the cursor object.
    if (CLorvantiDb::m_CursorType == 1)
        SQLFreeStmt(m_pCursor->m_hstmt, SQL_CLOSE);
    m_pCursor->Close();
    delete m_pCursor;
    m_pCursor = nullptr;
    DeleteBuffer();
}

long CProductList::GetRecordCount() const
{
    // The member keeps its number after the cursor closes; the test stops an old count from being
    // reported.
    return IsOpen() ? m_nRecordCount : 0;
}

// Makes a row for each definition and, where the builder supplies one, a cell. It then gives the
// rows to the cells, chooses the current cell and links the cells to each other.
void CProductList::CreateBuffer()
{
    PLANE_TYPE plane = GetPlaneType();
    // Only the buffer is freed here, because the definitions are read below to build the new one.
    FreeBuffer();
    m_pBuffer = new Buffer;
    DWORD all = 0;
    for (const auto& [key, pDef] : m_Definitions)
        all |= key.first;
    const bool merchandiseTree = all == 256;
    int highest = 0;
    for (const auto& [key, pDef] : m_Definitions) {
        const DWORD entity = key.first;
        const auto level = static_cast<HL_TYPE>(key.second);
        PLANE_TYPE cellPlane = static_cast<PLANE_TYPE>(0);
        // Entity 256 above level 10 gets a cell of plane 24. Only when no other entity is present
        // does the current cell have to be of plane 24 too.
        if (level > 10 && entity == 256) {
            cellPlane = static_cast<PLANE_TYPE>(24);
            if (merchandiseTree)
                plane = static_cast<PLANE_TYPE>(24);
        }
        if (CCubeCell* pCell = CCellBuilder::CreateCell(level, entity, cellPlane)) {
            pCell->SetLevel(level);
            m_pBuffer->cells.push_back(pCell);
            highest = std::max(highest, static_cast<int>(level));
        }
        // The row is made even when no cell was created, so its fields can still be reached
        // through the other cells.
        m_pBuffer->rows.push_back(pDef->NewData());
    }
    // With either of these entities present, the current cell is looked for at level 4, whatever
    // levels the cells have.
    if (all & (0x8000000 | 0x10000000))
        highest = 4;
    for (CCubeCell* pCell : m_pBuffer->cells) {
        for (CData* pRow : m_pBuffer->rows)
            pCell->AddData(pRow);
    }
    // The current cell must match both plane and level: with matching cells at levels 7 and 10,
    // the one at 10 is taken. If none matches, the pointer stays null and the value getters report
    // nothing.
    for (CCubeCell* pCell : m_pBuffer->cells) {
        if (pCell->GetPlaneType() == plane && pCell->GetLevel() == highest)
            m_pBuffer->pCurrent = pCell;
    }
    // Each cell reaches the others' rows, whichever of them is the current one.
    for (size_t i = 0; i < m_pBuffer->cells.size(); ++i) {
        // Starting at i + 1 visits each pair once, and the two calls link it both ways; three
        // cells give the pairs 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < m_pBuffer->cells.size(); ++j) {
            m_pBuffer->cells[i]->UpdateLinkTo(m_pBuffer->cells[j], 1, 0);
            m_pBuffer->cells[j]->UpdateLinkTo(m_pBuffer->cells[i], 1, 0);
        }
    }
}

void CProductList::FreeBuffer()
{
    if (!m_pBuffer)
        return;
    // The cells go first, since they were given the rows that are deleted next.
    for (CCubeCell* pCell : m_pBuffer->cells)
        delete pCell;
    for (CData* pRow : m_pBuffer->rows)
        delete pRow;
    delete m_pBuffer;
    m_pBuffer = nullptr;
}

void CProductList::DeleteBuffer()
{
    FreeBuffer();
    DeleteDefinitions();
}

// Refills the existing row objects, so the cells and their links stay valid. A cell pointer
// obtained earlier shows the new row after a move.
void CProductList::RetrieveCellData()
{
    if (!m_pBuffer || !m_pCursor)
        return;
    for (CData* pRow : m_pBuffer->rows)
        m_pCursor->FillData(pRow);
}

BOOL CProductList::GoTop()
{
    // An empty result stands at both ends at once and has no first row to move to.
    if (!IsOpen() || m_pCursor->IsBOF() || m_pCursor->IsEOF())
        return 0;
    m_pCursor->MoveFirst();
    RetrieveCellData();
    return 1;
}

BOOL CProductList::GoBottom()
{
    if (!IsOpen() || m_pCursor->IsEOF())
        return 0;
    m_pCursor->MoveLast();
    RetrieveCellData();
    return 1;
}

// Stepping past the last row returns 0 and moves the cursor back onto it, the cells still holding
// its values. With three rows, GoTop and two calls reach row 3; the next call returns 0 and stays
// there.
BOOL CProductList::GoNext()
{
    if (!IsOpen() || m_pCursor->IsEOF())
        return 0;
    m_pCursor->MoveNext();
    if (!m_pCursor->IsEOF()) {
        RetrieveCellData();
        return 1;
    }
    m_pCursor->MoveLast();
    return 0;
}

// Mirrors GoNext: stepping before the first row returns 0 and puts the cursor back on that row.
BOOL CProductList::GoPrev()
{
    if (!IsOpen() || m_pCursor->IsBOF())
        return 0;
    m_pCursor->MovePrev();
    if (!m_pCursor->IsBOF()) {
        RetrieveCellData();
        return 1;
    }
    m_pCursor->MoveFirst();
    return 0;
}

void CProductList::SetAbsolutePosition(long row)
{
    if (!IsOpen())
        return;
    m_pCursor->SetAbsolutePosition(row);
    // A position outside the result leaves the cells with the values of the row read before.
    if (!m_pCursor->IsEOF() && !m_pCursor->IsBOF())
        RetrieveCellData();
}

// The cell belongs to the buffer, so the pointer is valid only until the next Open or Close.
CCubeCell* CProductList::GetCurrentCell() const
{
    return m_pBuffer ? m_pBuffer->pCurrent : nullptr;
}

CCubeCell* CProductList::GetCellOfEntity(DWORD entity) const
{
    if (!m_pBuffer)
        return nullptr;
    // Cells stand in the map's order, by entity and then level, so of several cells made for one
    // entity the lowest level is found first.
    for (CCubeCell* pCell : m_pBuffer->cells)
        if (pCell->GetPrimaryEntity() == entity)
            return pCell;
    return nullptr;
}

// The current cell answers for the whole row through the links made in CreateBuffer. Without a
// current cell the result is 0 and pValue is left untouched.
BOOL CProductList::GetValue(WORD fieldId, CDV* pValue) const
{
    const CCubeCell* pCell = GetCurrentCell();
    return pCell ? pCell->GetValue(fieldId, pValue, 0, HL_NONE) : 0;
}

BOOL CProductList::HasField(WORD fieldId) const
{
    const CCubeCell* pCell = GetCurrentCell();
    return pCell ? pCell->HasField(fieldId) : 0;
}

const CMapField* CProductList::GetMapField(WORD fieldId) const
{
    const CCubeCell* pCell = GetCurrentCell();
    return pCell ? pCell->GetMapField(fieldId) : nullptr;
}
