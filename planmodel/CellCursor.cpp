/*
 * Builds a SELECT statement from schema-map fields, runs it and hands out the rows as values.
 * Fields are added first, because grouping and sorting look them up among those selected, and
 * selecting a field also records its table. On opening, GetDefaultSQL derives the FROM text and,
 * through BuildFilter, the conditions; BuildSQL adds the columns and EditStatement adapts the
 * finished text to the engine. The lookup methods at the end wrap all this in ReadRows, which
 * turns a database exception into a message and FALSE.
 */
#include "CellCursor.h"

#include "FilterExp.h"
#include "ModelServices.h"
#include "PlanmodelModule.h"
#include "ViewCfg.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "MapJoin.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "Preference.h"

#include "afxcoll.h"
#include "afxdb.h"
#include "afxwin.h"

#include <algorithm>
#include <set>
#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CCellCursor, CBaseSet)

namespace {

// Indexed by a field's aggregate rule, 1 to 4. Slot 0 means no aggregate and is null, so it must
// not be concatenated; SelectedColumn tests the rule before it reads the table.
const char* const kAggregates[] = {nullptr, "SUM(", "AVG(", "MIN(", "MAX("};

// A selected column as the statement names it: under its aggregate; in a grouped statement a
// column neither grouped nor aggregated is taken as its highest value, since the database
// refuses a bare one there.
template <class GroupList>
CString SelectedColumn(const CString& expression, int aggregate, int bGrouped, const GroupList& groupBy)
{
    // The aggregate is tested before the grouping, so with rule 1 a column T.QTY becomes
    // SUM(T.QTY) in a grouped and an ungrouped statement alike.
    if (aggregate)
        return kAggregates[aggregate] + expression + ") ";
    if (bGrouped && std::find(groupBy.begin(), groupBy.end(), expression) == groupBy.end())
        return "MAX(" + expression + ") ";
    return expression;
}

// Schema-map tables and fields that the statement rules name.
const int kRecommendedFacingTable = 210;
const HL_TYPE kMerchKeyLevel = static_cast<HL_TYPE>(1);
const DWORD kMerchKeyEntity = 1024;
const int kMerchKeyApp = 202;

int QuoteNumeric()
{
    // Read once and kept for the life of the process, so a changed setting takes effect only at
    // the next start.
    static const int quote = CPreference::GetSetting("QUOTE_NUMERIC", 0);
    return quote;
}

// Table names are compared as the map and the statement rules spell them, letter case
// included: the lower-case names in the context joins do not count as the tables listed.
bool Contains(const CString& text, const CString& part)
{
    return text.Find(part) >= 0;
}

CString Format(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return CString(buffer);
}

CString DateLiteral(const CDV& value)
{
    // Only year, month and day go into the condition; a time of day in the value is dropped.
    const COleDateTime date = value.GetDateTime();
    return CSqlLiteral::DateCondition(date.GetYear(), date.GetMonth(), date.GetDay());
}

// A value as the equality form writes it: text quoted, numbers bare (quoted for decimals with
// QUOTE_NUMERIC), dates as date literals.
CString EqualityLiteral(const CDV& value)
{
    if (value.GetType() == DV_TEXT || value.GetType() == DV_NONE)
        return CSqlLiteral::Text(value.GetString());
    if (value.GetType() == DV_DATE)
        return DateLiteral(value);
    // Only decimals react to the setting here: a whole number 12 stays bare in an equality, while
    // OperatorLiteral would quote it.
    if (value.GetType() == DV_DECIMAL && QuoteNumeric())
        return CSqlLiteral::Text(CSqlLiteral::Value(value));
    return CSqlLiteral::Value(value);
}

// A value as the operator form writes it: dates as date literals, whole numbers and decimals
// bare unless QUOTE_NUMERIC, everything else quoted.
CString OperatorLiteral(const CDV& value)
{
    if (value.GetType() == DV_DATE)
        return DateLiteral(value);
    if (value.GetType() == DV_TIME)
        return CSqlLiteral::Value(value);
    const bool bare = (value.GetType() == DV_SHORT || value.GetType() == DV_LONG || value.GetType() == DV_DECIMAL) &&
                      !QuoteNumeric();
    if (bare)
        return CSqlLiteral::Value(value);
    // Reached by numeric types outside the bare set, and by those inside it when the setting is
    // on. The number is written by Value first and quoted afterwards, so both forms spell the
    // digits alike.
    if (value.IsNumeric())
        return CSqlLiteral::Text(CSqlLiteral::Value(value));
    return CSqlLiteral::Text(value.GetString());
}

int MerchLevelHigh()
{
    return CPreference::GetSetting("AUTO_MERCH_LEVEL_HIGH", 5);
}

int MerchLevelLow()
{
    return CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
}

// Whether the engine accepts a table both in the plain list and inside an outer join.
bool ListsOuterJoinedTables(int type)
{
    // Where this is false, GetDefaultSQL leaves a table out of the plain list as soon as the
    // outer-join text names it.
    return type != 0 && type != 4 && type != 6 && type != 7 && type != CLorvantiDb::dbPostgreSQL;
}

}  // namespace

CCellCursor::CCellCursor(CLorvantiDb* pDb, HL_TYPE, int selectedJoinsOnly)
    : CBaseSet(pDb), m_bSelectedJoinsOnly(selectedJoinsOnly)
{
    // The base class uses this count as the number of columns to bind, so it has to follow the
    // select list; AddSQLField raises it.
    m_nFields = 0;
}

CCellCursor::~CCellCursor()
{
    Clear();
}

void CCellCursor::Clear()
{
    // The fill plan holds bare pointers to the selected values, so it is dropped before the list
    // that owns them.
    m_fill = FillPlan();
    m_SelectMap.clear();
    m_SelectList.clear();
    m_GroupByList.clear();
    m_InLists.clear();
    m_SortJoins.clear();
    m_Tables.clear();
    // A counting statement has exactly one column, even with nothing selected.
    m_nFields = m_bCountOnly ? 1 : 0;
    Close();
}

CSchemaMapping* CCellCursor::Map() const
{
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    // The map of the connection goes first and the current one serves only if the connection has
    // none. The result can still be null, which the callers test.
    return pMap ? pMap : CSchemaMapping::GetCurrent();
}

CMapField* CCellCursor::FieldOf(WORD fieldId) const
{
    CSchemaMapping* pMap = Map();
    CMapField* pField = nullptr;
    // Id 0 stands for no field. It gives null just like an unknown id or an absent map, so callers
    // need only one test.
    if (!fieldId || !pMap || !pMap->GetField(fieldId, pField))
        return nullptr;
    return pField;
}

// Records a table once by its number and returns its entry, or null with nothing recorded if the
// map does not know it. Entries of a std::map stay in place while others are added, so a caller
// may hold the pointers of two tables at once, as AddEqujoin does.
const CCellCursor::TableEntry* CCellCursor::AddTable(int tableNo)
{
    auto found = m_Tables.find(tableNo);
    if (found != m_Tables.end())
        return &found->second;
    CSchemaMapping* pMap = Map();
    CMapTable* pTable = nullptr;
    if (!pMap || !pMap->GetTable(tableNo, pTable))
        return nullptr;
    TableEntry& entry = m_Tables[tableNo];
    entry.tableNo = tableNo;
    entry.storedName = pTable->GetStoredName();
    entry.shortName = pTable->GetShortName();
    return &entry;
}

// Also answers for a table that is not recorded, and does not record it: naming a column through
// here does not bring its table into the FROM list.
CString CCellCursor::StoredName(int tableNo) const
{
    auto found = m_Tables.find(tableNo);
    if (found != m_Tables.end())
        return found->second.storedName;
    CSchemaMapping* pMap = Map();
    CMapTable* pTable = nullptr;
    return pMap && pMap->GetTable(tableNo, pTable) ? CString(pTable->GetStoredName()) : CString();
}

void CCellCursor::SetCountOnly(int on)
{
    m_bCountOnly = on;
    // Leaving count mode restores the number of selected fields, which AddSQLField does not update
    // while counting.
    m_nFields = on ? 1 : static_cast<UINT>(m_SelectList.size());
}

BOOL CCellCursor::NewField(WORD fieldId, std::unique_ptr<CDV>& pValue)
{
    CMapField* pField = FieldOf(fieldId);
    // A field of data type 0 gets no value object, and AddSQLField then does not select it.
    if (!pField || pField->GetDataType() == 0)
        return FALSE;
    pValue = std::make_unique<CDV>(static_cast<DV_TYPE>(pField->GetDataType()),
                                   static_cast<FMT_TYPE>(pField->GetFormatType()));
    return TRUE;
}

// Selects a field once; a repeated call changes nothing, not even the aggregate chosen the first
// time. All tests that can refuse the field come before AddTable, so a refused field leaves no
// table behind that nothing joins.
void CCellCursor::AddSQLField(WORD fieldId, int useAggregate)
{
    if (fieldId == 0 || m_SelectMap.count(fieldId))
        return;
    CMapField* pField = FieldOf(fieldId);
    if (!pField || pField->GetTable() == 0)
        return;
    // The fields of this table take part only in a sub-assortment of kind 'D'. Elsewhere they are
    // passed over silently, and GetValue returns null for them.
    if (pField->GetTable() == kRecommendedFacingTable && CModelServices::Context().subAssortKind != 'D')
        return;
    std::unique_ptr<CDV> pValue;
    if (!NewField(fieldId, pValue))
        return;
    const TableEntry* pTable = AddTable(pField->GetTable());
    if (!pTable)
        return;
    auto entry = std::make_unique<SelectEntry>();
    entry->fieldId = fieldId;
    entry->expression = pTable->storedName + "." + pField->GetField();
    entry->value = std::move(pValue);
    entry->pField = pField;
    const int rule = pField->GetAggRule();
    // A rule outside 1 to 4 has no text in kAggregates, so the column is then selected bare.
    entry->aggregate = useAggregate && rule >= 1 && rule <= 4 ? rule : 0;
    // The map keeps a bare pointer to an entry that the list owns. Moving the unique_ptr does not
    // move the entry itself, so the pointer stays good until the list is cleared, and both
    // containers have to be cleared together.
    m_SelectMap[fieldId] = entry.get();
    m_SelectList.push_back(std::move(entry));
    if (!m_bCountOnly)
        m_nFields = static_cast<UINT>(m_SelectList.size());
}

void CCellCursor::SetSQLFields(CDataDef* pDef, UINT mode, int useAggregate, int skipMerchKey)
{
    if (!pDef)
        return;
    // The key left out here can still restrict the rows: AddInClause, called with its own merchKey
    // argument, names the column directly and does not need it selected.
    const WORD merchKey = skipMerchKey ? CFieldIdConv::AppField2MapField(kMerchKeyApp, kMerchKeyLevel, kMerchKeyEntity) : 0;
    for (WORD fieldId : pDef->GetFieldIds()) {
        // Mode 1 narrows the selection to fields that the definition reports as changed; other
        // modes do not look at this.
        if (mode == 1 && !pDef->FieldChanged(fieldId))
            continue;
        if (skipMerchKey && fieldId == merchKey)
            continue;
        // A calculated field has no column to select.
        if (const CMapField* pField = FieldOf(fieldId); pField && pField->GetColumnType() == 2)
            continue;
        AddSQLField(fieldId, useAggregate);
    }
}

void CCellCursor::SetSQLFieldsUsingConfig(const CViewCfg* pCfg, HL_TYPE level, DWORD entityMask)
{
    if (!pCfg)
        return;
    POSITION pos = nullptr;
    for (WORD fieldId = pCfg->FirstFieldId(pos); fieldId; fieldId = pCfg->NextFieldId(pos)) {
        // The configuration can list fields of other levels and entities; only those at this level
        // with an entity bit in the mask are selected. Field id 0 ends the walk.
        const CMapField* pField = FieldOf(fieldId);
        if (pField && pField->GetLevel() == level && (pField->GetEntity() & entityMask))
            AddSQLField(fieldId, 0);
    }
}

// Needs the field selected beforehand, because SelectedColumn recognises grouped columns by
// comparing this very expression. With T.A and T.B selected and T.A grouped, the statement reads
// SELECT T.A,MAX(T.B) and ends in GROUP BY T.A.
void CCellCursor::GroupBy(WORD fieldId)
{
    auto selected = m_SelectMap.find(fieldId);
    if (selected == m_SelectMap.end())
        return;
    m_bGroupBy = 1;
    m_GroupByList.push_back(selected->second->expression);
}

void CCellCursor::Append(const CString& condition, int bAnd, int bOr, int bOpen, int bClose)
{
    // A connective is written only between two conditions, so callers may pass bAnd for the first
    // one too. The bracket follows the connective: T.A = 1 extended by T.B = 2 with bAnd and bOpen
    // becomes T.A = 1 AND (T.B = 2, and a later call has to close it.
    if (!m_strWhere.IsEmpty()) {
        if (bAnd)
            m_strWhere += " AND ";
        if (bOr)
            m_strWhere += " OR ";
    }
    if (bOpen)
        m_strWhere += "(";
    m_strWhere += condition;
    if (bClose)
        m_strWhere += ")";
}

void CCellCursor::AddWhere(WORD fieldId, const CString& expression, int bAnd, int bOr, int bOpen, int bClose)
{
    // Field 0 means the expression is a whole condition already, so no column is put before it.
    if (fieldId == 0) {
        if (!expression.IsEmpty())
            Append(expression, bAnd, bOr, bOpen, bClose);
        return;
    }
    CMapField* pField = FieldOf(fieldId);
    if (expression.IsEmpty() || !pField)
        return;
    const int high = MerchLevelHigh(), low = MerchLevelLow();
    // Spreads one condition over several merchandise levels. With high 3, low 5 and a column
    // lv4ctree_id, the digits after "lv" give 4 and the loop runs from max(4, 3) to 5, testing
    // m4.lv4ctree_id and m5.lv4ctree_id joined by OR. The aliases exist only because GetDefaultSQL
    // joins the same levels with the same bounds, so both loops have to change together.
    if (m_bSpecialMerchFilter && high != low && pField->GetLevel() == low + 10) {
        const CString column = pField->GetField();
        m_nSpecialMerchLevel = std::atoi(column.GetLength() > 2 ? column.Mid(2).GetString() : "");
        CString alternatives;
        for (int i = std::max(m_nSpecialMerchLevel, high); i <= low; ++i) {
            if (!alternatives.IsEmpty())
                alternatives += " OR ";
            alternatives += Format("m%d.%s %s", i, column.GetString(), expression.GetString());
        }
        if (!alternatives.IsEmpty())
            Append("(" + alternatives + ")", bAnd, bOr, bOpen, bClose);
        return;
    }
    const TableEntry* pTable = AddTable(pField->GetTable());
    if (!pTable)
        return;
    Append(pTable->storedName + "." + pField->GetField() + " " + expression, bAnd, bOr, bOpen, bClose);
}

void CCellCursor::AddWhere(WORD fieldId, const CDV* pValue, int bAnd, int bOr, int bOpen, int bClose)
{
    CMapField* pField = FieldOf(fieldId);
    if (!pValue || !pField)
        return;
    const TableEntry* pTable = AddTable(pField->GetTable());
    if (!pTable)
        return;
    const CString column = pTable->storedName + "." + pField->GetField();
    // In SQL a comparison with NULL is never true, so a null value needs its own form instead of
    // an equals sign.
    if (pValue->IsNull()) {
        Append(column + " IS NULL", bAnd, bOr, bOpen, bClose);
        return;
    }
    Append(column + " = " + EqualityLiteral(*pValue), bAnd, bOr, bOpen, bClose);
}

void CCellCursor::AddWhere(WORD fieldId, const CDV* pValue, int bAnd, int bOr, int bOpen, int bClose,
                           const CString& op)
{
    // The operator goes into the statement as it is, so one that is not listed adds no condition
    // at all. The comparison respects letter case: "like" is not accepted.
    static const char* const kOperators[] = {"<", ">", "<=", ">=", "<>", "=", "LIKE"};
    if (std::none_of(std::begin(kOperators), std::end(kOperators), [&](const char* o) { return op == o; }))
        return;
    CMapField* pField = FieldOf(fieldId);
    if (!pValue || !pField)
        return;
    const TableEntry* pTable = AddTable(pField->GetTable());
    if (!pTable)
        return;
    // A null value has no literal, so its operator decides. Equals and LIKE become IS NULL and <>
    // becomes IS NOT NULL, while an ordering operator compares with a fixed value of the type:
    // empty text, 1970-01-01 or 0. A null whole number with > thus gives T.C > 0.
    CString condition = pTable->storedName + "." + pField->GetField();
    if (!pValue->IsNull())
        condition += " " + op + " " + OperatorLiteral(*pValue);
    else if (op == "=" || op == "LIKE")
        condition += " IS NULL ";
    else if (op == "<>")
        condition += " IS NOT NULL ";
    else if (pValue->GetType() == DV_TEXT)
        condition += " " + op + " ''";
    else if (pValue->GetType() == DV_DATE)
        condition += " " + op + " {d'1970-01-01'}";
    else
        condition += " " + op + " 0";
    Append(condition, bAnd, bOr, bOpen, bClose);
}

// Joins the expressions of one key by OR and the keys by AND: key A with = 1 and = 2 and key B
// with > 5 give (A = 1 OR A = 2 ) AND (B > 5 ). The fieldOf function says which field's column a
// key stands for; an answer of 0 or an unknown field leaves the key out.
CString CCellCursor::FilterConditions(const CFilterExp* pFilter, const std::function<WORD(WORD key)>& fieldOf,
                                      bool addTables)
{
    CString text;
    CWordArray keys;
    pFilter->GetFieldIds(keys);
    for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
        const WORD key = keys[k];
        CMapField* pField = key ? FieldOf(fieldOf(key)) : nullptr;
        if (!pField)
            continue;
        const CString column = StoredName(pField->GetTable()) + "." + pField->GetField();
        CString group;
        POSITION pos = nullptr;
        CString expression;
        for (BOOL more = pFilter->GetFirstFieldExpression(pos, key, expression); more;
             more = pFilter->GetNextFieldExpression(pos, key, expression)) {
            if (expression.IsEmpty())
                continue;
            if (!group.IsEmpty())
                group += " OR ";
            group += column + " " + expression;
        }
        if (group.IsEmpty())
            continue;
        // Recorded only after the key has produced text, so a key with nothing but empty
        // expressions adds no table.
        if (addTables)
            AddTable(pField->GetTable());
        if (!text.IsEmpty())
            text += " AND ";
        text += " (" + group + " )";
    }
    return text;
}

void CCellCursor::AddWhere(const CFilterExp* pFilter)
{
    if (!pFilter)
        return;
    // Each key names its own field here, and its table is recorded because a filter may use a
    // table that no selected field has brought in.
    CString text = FilterConditions(pFilter, [](WORD key) { return key; }, true);
    // The conditions the program writes whole (no field of their own, key 0) stand as they
    // are; a filter carried to another entity leaves them out.
    POSITION raw = nullptr;
    CString statement;
    for (BOOL more = pFilter->GetFirstFieldExpression(raw, 0, statement); more;
         more = pFilter->GetNextFieldExpression(raw, 0, statement)) {
        statement.Trim();
        if (statement.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += " AND ";
        text += " (" + statement + " )";
    }
    if (text.IsEmpty())
        return;
    if (!m_strWhere.IsEmpty())
        m_strWhere += " AND ";
    m_strWhere += text;
}

void CCellCursor::AddWhere(const CFilterExp* pFilter, DWORD entity)
{
    if (!pFilter || pFilter->GetNumFieldIds() == 0)
        return;
    // Moves a key to another entity by way of its application field: the map field gives the
    // application number, and that number with the key's own level and the wanted entity gives the
    // new map field. A key without an application number is looked up by its own id.
    auto carried = [&](WORD key) -> WORD {
        const CMapField* pField = FieldOf(key);
        if (!pField)
            return 0;
        const int app = CFieldIdConv::MapField2AppField(key);
        return CFieldIdConv::AppField2MapField(app ? app : key, pField->GetLevel(), entity);
    };
    // Tables are not recorded on this path, so the entity's table has to be in the statement by
    // other means, such as a selected field.
    const CString text = FilterConditions(pFilter, carried, false);
    if (text.IsEmpty())
        return;
    if (!m_strWhere.IsEmpty())
        m_strWhere += " AND ";
    m_strWhere += text;
}

BOOL CCellCursor::AddEqujoin(WORD firstField, WORD secondField)
{
    CMapField* pFirst = FieldOf(firstField);
    CMapField* pSecond = FieldOf(secondField);
    if (!pFirst)
        return 0;
    // Noted before AddTable so that the call can be undone: if the second field or its table is
    // unknown, the first table is removed again only if this call brought it in. A table left
    // without its join would multiply the rows.
    const bool firstWasThere = m_Tables.count(pFirst->GetTable()) != 0;
    const TableEntry* pFirstTable = AddTable(pFirst->GetTable());
    const TableEntry* pSecondTable = pSecond ? AddTable(pSecond->GetTable()) : nullptr;
    if (!pFirstTable || !pSecondTable) {
        if (pFirstTable && !firstWasThere)
            m_Tables.erase(pFirst->GetTable());
        return 0;
    }
    if (!m_strWhere.IsEmpty())
        m_strWhere += " AND ";
    m_strWhere += pFirstTable->storedName + "." + pFirst->GetField() + " = " + pSecondTable->storedName + "." +
                  pSecond->GetField();
    // Tells BuildFilter that the caller has joined tables itself, so the statement is not refused
    // as unjoined.
    m_bEqujoined = 1;
    return 1;
}

void CCellCursor::AddInClause(WORD fieldId, CPtrList* pValues, int merchKey)
{
    if (!pValues || pValues->IsEmpty())
        return;
    InListEntry entry;
    if (merchKey && fieldId == CFieldIdConv::AppField2MapField(kMerchKeyApp, kMerchKeyLevel, kMerchKeyEntity)) {
        // SetSQLFields may have left this key out of the selection, so its column is written
        // outright and not looked up among the selected fields.
        entry.column = "TSYDATA.MFINC.merch_id";
    } else {
        auto selected = m_SelectMap.find(fieldId);
        if (selected == m_SelectMap.end())
            return;
        entry.column = selected->second->expression;
    }
    for (POSITION pos = pValues->GetHeadPosition(); pos;) {
        // The list holds pointers to long values. The numbers are copied, so the caller may free
        // the list after the call.
        const auto* pValue = static_cast<const long*>(pValues->GetNext(pos));
        if (pValue)
            entry.values.push_back(*pValue);
    }
    m_InLists.push_back(std::move(entry));
    m_bInLists = 1;
}

void CCellCursor::SetSort(WORD fieldId, int bAscending)
{
    // Field 0 forgets the whole sort, including the lookup joins recorded for it.
    if (fieldId == 0) {
        m_strSort.Empty();
        m_nSortField = 0;
        m_SortJoins.clear();
        return;
    }
    auto selected = m_SelectMap.find(fieldId);
    if (selected == m_SelectMap.end())
        return;
    CString column = selected->second->expression;
    const CMapField* pField = selected->second->pField;
    const WORD lookup = pField->GetLookupFieldId(), description = pField->GetReturnFieldId();
    CMapField* pDescription = FieldOf(description);
    // A coded field is sorted by its description, not its code: the join to the lookup table is
    // recorded and the description field is selected as well, so that its column exists in the
    // statement.
    if (lookup && description && description != fieldId && pDescription) {
        SortJoinEntry entry;
        entry.sortField = fieldId;
        entry.lookupField = lookup;
        entry.sortTable = pField->GetTable();
        entry.lookupTable = pDescription->GetTable();
        auto recorded = m_SortJoins.find(fieldId);
        // The same lookup join is on record already, so the call ends without adding a second sort
        // column for it.
        if (recorded != m_SortJoins.end() && recorded->second.lookupField == lookup &&
            recorded->second.sortTable == entry.sortTable && recorded->second.lookupTable == entry.lookupTable)
            return;
        // Asked before AddSQLField, which records the lookup table itself and would make the test
        // succeed every time. Only a table that was already in use needs a second name, made from
        // the field id: field 1203 gets C1203.
        if (m_Tables.count(entry.lookupTable))
            entry.alias = Format("C%u", static_cast<unsigned>(fieldId));
        AddSQLField(description, 0);
        m_SortJoins[fieldId] = entry;
        auto described = m_SelectMap.find(description);
        if (described == m_SelectMap.end())
            return;
        column = described->second->expression;
        // With two or more sort joins the alias replaces everything before the last dot, so for
        // field 1203 a column TSYDATA.X.NAME turns into C1203.NAME.
        if (!entry.alias.IsEmpty() && m_SortJoins.size() >= 2)
            column = entry.alias + column.Mid(column.ReverseFind('.'));
    }
    column += bAscending ? " ASC " : " DESC ";
    // While no first sort field is set, the text is started afresh instead of extended. ClearSort
    // therefore only resets that field, and the next SetSort overwrites the old text.
    if (m_nSortField == 0) {
        m_strSort = column;
        m_nSortField = fieldId;
    } else {
        m_strSort += ", " + column;
    }
    m_bSortAscending = bAscending;
}

void CCellCursor::ClearSort()
{
    m_nSortField = 0;
    m_bSortAscending = 0;
}

// A selected field answers with its stored expression; another field can be named only if the
// given table is in the statement. Empty text means there is no such column, and BuildFilter then
// leaves the join out.
CString CCellCursor::ColumnOf(WORD fieldId, int tableNo) const
{
    auto selected = m_SelectMap.find(fieldId);
    if (selected != m_SelectMap.end())
        return selected->second->expression;
    CMapField* pField = FieldOf(fieldId);
    auto table = m_Tables.find(tableNo);
    if (!pField || table == m_Tables.end())
        return CString();
    return table->second.storedName + "." + pField->GetField();
}

// Reports the map's joins of one kind whose two tables are both recorded. For outer joins the left
// side is the one whose rows are all kept, as GetDefaultSQL writes it to the left of LEFT OUTER
// JOIN.
void CCellCursor::JoinsInUse(bool inner, const std::function<void(WORD, int, WORD, int)>& onJoin) const
{
    CSchemaMapping* pMap = Map();
    CObList joins;
    if (pMap)
        pMap->GetAllJoins(joins);
    for (POSITION pos = joins.GetHeadPosition(); pos;) {
        const auto* pJoin = static_cast<const CMapJoin*>(joins.GetNext(pos));
        if (inner ? !pJoin->Inner() : !pJoin->Outer())
            continue;
        WORD leftField = 0, rightField = 0;
        int leftTable = 0, rightTable = 0;
        pJoin->GetLeftJoin(leftField, leftTable);
        pJoin->GetRightJoin(rightField, rightTable);
        if (m_Tables.count(leftTable) && m_Tables.count(rightTable))
            onJoin(leftField, leftTable, rightField, rightTable);
    }
}

// Returns the FROM text and, through BuildFilter, leaves the conditions in m_strFilter. The steps
// work on a copy of the tables: what a join names is taken off the copy, and the rest is listed
// plainly at the end. Both Open and BuildSQL call it, so it starts afresh each time and records no
// tables of its own.
CString CCellCursor::GetDefaultSQL()
{
    const int type = CLorvantiDb::m_DatabaseType;
    const CModelContext context = CModelServices::Context();
    std::map<int, TableEntry> remaining = m_Tables;
    CString outer, extra;
    auto appendOuter = [&](const CString& join, const char* separator) {
        if (!outer.IsEmpty())
            outer += separator;
        outer += join;
    };

    // 1. Roll tables of levels 8, 9 and 10.
    bool rollTables[3] = {};
    // Remembers for step 6 which roll tables are in use; index 0 stands for level 8, index 2 for
    // level 10.
    for (const auto& [tableNo, entry] : m_Tables) {
        for (int n = 8; n <= 10; ++n) {
            if (Contains(entry.storedName, Format("LV%dROLL", n)))
                rollTables[n - 8] = true;
        }
    }

    auto sortJoinNames = [&](int tableNo) {
        return std::any_of(m_SortJoins.begin(), m_SortJoins.end(), [&](const auto& e) {
            return e.second.sortTable == tableNo || e.second.lookupTable == tableNo;
        });
    };

    // 2. The schema map's outer joins of the tables in use.
    auto outerJoinUsed = [&](WORD leftField, int leftTable, WORD rightField, int rightTable) {
        // Step 7 writes the sort joins itself, so a map join over the same pair of fields, in
        // either direction, is left to it.
        const bool sortJoined = std::any_of(m_SortJoins.begin(), m_SortJoins.end(), [&](const auto& e) {
            const SortJoinEntry& s = e.second;
            return (s.sortField == leftField && s.lookupField == rightField && s.sortTable == leftTable &&
                    s.lookupTable == rightTable) ||
                   (s.sortField == rightField && s.lookupField == leftField && s.sortTable == rightTable &&
                    s.lookupTable == leftTable);
        });
        if (sortJoined)
            return false;
        if (m_PlaneType == 15 && leftTable == 8 && rightTable == 104)
            return false;
        // In this mode a join counts only when the statement selects the fields on both its sides.
        if (m_bSelectedJoinsOnly && (!m_SelectMap.count(leftField) || !m_SelectMap.count(rightField)))
            return false;
        return FieldOf(leftField) && FieldOf(rightField);
    };
    // A table reached by two outer joins (a SKU's merchandise row, from the SKU by its key and
    // from the product) can stand on the nullable side of only one: the statement may name it
    // once. The join that reaches its primary key wins, as it pairs each row with at most one.
    std::map<int, std::pair<WORD, int>> nullableSide;  // right table to the join kept: left field, table
    // This pass only decides and writes nothing. It must be complete before the second pass
    // starts, because a later join may take a table over from an earlier one whose text would
    // already stand.
    JoinsInUse(false, [&](WORD leftField, int leftTable, WORD rightField, int rightTable) {
        if (!outerJoinUsed(leftField, leftTable, rightField, rightTable))
            return;
        const auto kept = nullableSide.find(rightTable);
        if (kept == nullableSide.end()) {
            nullableSide[rightTable] = {leftField, leftTable};
            return;
        }
        CDataDef keys(m_pDb, rightTable);
        const CWordArray& primary = keys.PrimaryKeys();
        // Only the first primary key column is compared; if neither join reaches it, the one found
        // first stays.
        if (primary.GetSize() && primary[0] == rightField)
            kept->second = {leftField, leftTable};
    });
    char nextAlias = 'A';
    std::set<int> outerRights;  // the tables on an outer join's nullable side so far
    JoinsInUse(false, [&](WORD leftField, int leftTable, WORD rightField, int rightTable) {
        if (!outerJoinUsed(leftField, leftTable, rightField, rightTable))
            return;
        // This join lost its right table to another one in the first pass.
        if (nullableSide[rightTable] != std::pair<WORD, int>(leftField, leftTable))
            return;
        CMapField* pLeft = FieldOf(leftField);
        CMapField* pRight = FieldOf(rightField);
        const CString left = m_Tables[leftTable].storedName, right = m_Tables[rightTable].storedName;
        CString alias;
        // Suppose T1 has outer joins to T2 and T3. The first gives T1 LEFT OUTER JOIN T2, the
        // second T1 A LEFT OUTER JOIN T3 with its condition on A, and the extra condition T1.id =
        // A.id ties both readings of T1 to the same row.
        if (Contains(outer, left)) {
            // A second outer join of a table reads it again under an alias. A table that heads
            // its joins (never a nullable side) is tied to its alias by its key, else every row
            // would pair with every other; a nullable one cannot be, its missing rows would drop.
            alias = CString(nextAlias++);
            CDataDef keys(m_pDb, leftTable);
            const CWordArray& primary = keys.PrimaryKeys();
            CMapField* pKey = primary.GetSize() ? FieldOf(primary[0]) : nullptr;
            if (pKey && !outerRights.count(leftTable))
                extra += " AND " + left + "." + pKey->GetField() + " = " + alias + "." + pKey->GetField();
        }
        outerRights.insert(rightTable);
        // The braces with oj are ODBC's escape for outer joins; type 7 takes the bare join
        // instead.
        CString join = type == 7 ? CString() : CString(" {oj ");
        join += left + (alias.IsEmpty() ? CString() : " " + alias) + " LEFT OUTER JOIN " + right + " ON " +
                (alias.IsEmpty() ? left : alias) + "." + pLeft->GetField() + " = " + right + "." + pRight->GetField();
        if (type != 7)
            join += " }";
        appendOuter(join, ", ");
        // Without sort joins both tables are fully named by now and leave the plain list. A table
        // that a sort join also needs may have to stay, because step 7 writes its join only while
        // both of its tables are still on the list.
        if (m_SortJoins.empty()) {
            remaining.erase(leftTable);
            remaining.erase(rightTable);
            return;
        }
        const bool leftNamed = sortJoinNames(leftTable), rightNamed = sortJoinNames(rightTable);
        if (leftNamed && rightNamed)
            return;
        if (!leftNamed)
            remaining.erase(leftTable);
        if (!rightNamed)
            remaining.erase(rightTable);
    });

    // 3. The model results of a sub-assortment extend the last outer join.
    // Without braces (type 7) the join has no closing to replace; its condition is extended as it is.
    if (context.subAssortContext && context.subAssortKind == 'D' && context.modelResultsId != 0 && !outer.IsEmpty()) {
        // The condition belongs to the last join's ON clause, so it has to land inside the closing
        // brace: with id 7, a text ending in "= T.X }" ends in "= T.X and 7 =
        // tsydata.automod_rec_facing.mod_results_id }".
        const CString condition = Format(" and %ld = tsydata.automod_rec_facing.mod_results_id", context.modelResultsId);
        if (outer.Right(2) == " }")
            outer = outer.Left(outer.GetLength() - 2) + condition + " }";
        else
            outer += condition;
    }

    // 4. The BPT assortment's placed products.
    if (context.bptAssortContext) {
        // The placed flag, and the planogram location if there is one, stand in the ON clause, so
        // the join itself keeps a product row that has no placed match.
        CString join = "{oj  tsydata.lv10spx_sku left outer join  tsydata.lv10loc on"
                       " tsydata.lv10spx_sku.lv10mast_id =  tsydata.lv10loc.lv10mast_id  and "
                       " tsydata.lv10spx_sku.lv10merch_id = tsydata.lv10loc.lv10merch_id  ";
        if (context.bptPogLocId != 0)
            join += Format(" and %ld = tsydata.lv10loc.lv7loc_id ", context.bptPogLocId);
        join += " and 1 = tsydata.lv10loc.placed  }";
        appendOuter(join, ",");
        // Takes two tables off the plain list so that they are not listed beside this join;
        // BuildFilter likewise skips the inner joins of table 20 in this context.
        remaining.erase(115);
        remaining.erase(20);
    }

    // 5. The special merchandise filter's levels.
    const int high = MerchLevelHigh(), low = MerchLevelLow();
    if (m_bSpecialMerchFilter && m_nSpecialMerchLevel != 0 && high != low) {
        CString join = type == 7 ? CString() : CString(" {oj ");
        join += " TSYDATA.AUTO_RESULTS LEFT JOIN ";
        // Joins one tree table per level under the aliases that the special condition in AddWhere
        // uses. With filter level 4, high 3 and low 5 it joins lv4ctree as m4 and lv5ctree as m5.
        // The test on merch_level lets a result row match only the table of its own level.
        for (int i = std::max(m_nSpecialMerchLevel, high), first = 1; i <= low; ++i, first = 0) {
            if (!first)
                join += " LEFT JOIN ";
            join += Format("tsydata.lv%dctree m%d ON m%d.lv%dctree_id = TSYDATA.AUTO_RESULTS.merch_id AND "
                           "TSYDATA.AUTO_RESULTS.merch_level = %d",
                           i, i, i, i, i);
        }
        if (type != 7)
            join += "}";
        appendOuter(join, ",");
    }

    // 6. Roll joins.
    if (m_bUseRollLoc == 1) {
        // A roll row is found by a text key made of the location id, a dash and the planogram
        // location. In this branch the planogram location is one fixed value set by the caller,
        // and only the cursor's own level is joined. With the default form, level 9 and roll
        // location 55 give TSYDATA.LV9LOC.lv9loc_id||'-55' = TSYDATA.LV9ROLL.concat_id.
        const int n = m_nLevel;
        if (n >= 8 && n <= 10) {
            const CString loc = Format("TSYDATA.LV%dLOC", n), roll = Format("TSYDATA.LV%dROLL", n);
            const CString id = (type == 0 || type == 7) ? Format("LV%dLOC_ID", n) : Format("lv%dloc_id", n);
            const CString column = loc + "." + id;
            // The planogram location enters as a literal, whatever text the caller set.
            const CString suffix = CSqlLiteral::Text("-" + m_strRollLoc);
            CString key;
            switch (type) {
            case 2:
                key = "convert(char(8)," + column + ")+" + suffix;
                break;
            case 6:
                key = "convert(varchar(8)," + column + ")+" + suffix;
                break;
            case 7:
                // The id goes through INT to a CHAR(10), whose padding blanks RTRIM removes; with
                // blanks before the dash the text would not equal the roll key.
                key = "RTRIM(CAST(INT(" + column + ") AS CHAR(10))) ||'-'|| " + CSqlLiteral::Text(m_strRollLoc);
                break;
            default:
                key = column + "||" + suffix;
                break;
            }
            CString join = type == 7 ? CString() : CString("{oj ");
            join += loc + " left outer join " + roll + " on " + key + " = " + roll + ".concat_id";
            if (type != 7)
                join += " }";
            appendOuter(join, ",");
        }
    } else {
        // Without a fixed roll location, each roll table found in step 1 is joined, and the second
        // half of the key comes from each row's own LV7LOC_ID column.
        for (int n = 8; n <= 10; ++n) {
            if (!rollTables[n - 8])
                continue;
            CString join;
            if (type == 6 || type == 2) {
                const char* convert = type == 6 ? "varchar(8)" : "char(8)";
                join = Format("{oj TSYDATA.LV%dLOC left outer join TSYDATA.LV%dROLL on convert(%s,TSYDATA.LV%dLOC.LV%dLOC_ID) "
                              "+'-'+ convert(%s,TSYDATA.LV%dLOC.LV7LOC_ID) = TSYDATA.LV%dROLL.CONCAT_ID }",
                              n, n, convert, n, n, convert, n, n);
            } else if (type == 7) {
                join = Format("{oj TSYDATA.LV%dLOC LEFT OUTER JOIN TSYDATA.LV%dROLL ON RTRIM(CAST(INT(TSYDATA.LV%dLOC.LV%dLOC_ID) "
                              "AS CHAR(10))) ||'-'|| RTRIM(CAST(INT(TSYDATA.LV%dLOC.LV7LOC_ID) AS CHAR(10))) = "
                              "TSYDATA.LV%dROLL.CONCAT_ID }",
                              n, n, n, n, n, n);
            } else {
                join = Format("{oj TSYDATA.LV%dLOC left outer join TSYDATA.LV%dROLL on TSYDATA.LV%dLOC.LV%dLOC_ID ||'-'|| "
                              "TSYDATA.LV%dLOC.LV7LOC_ID = TSYDATA.LV%dROLL.CONCAT_ID }",
                              n, n, n, n, n, n);
            }
            appendOuter(join, ",");
        }
    }

    // 7. Sort joins of coded fields.
    int nextSortAlias = 1;
    for (const auto& [sortField, entry] : m_SortJoins) {
        if (!remaining.count(entry.sortTable) || !remaining.count(entry.lookupTable))
            continue;
        CMapField* pSort = FieldOf(entry.sortField);
        CMapField* pLookup = FieldOf(entry.lookupField);
        if (!pSort || !pLookup)
            continue;
        const CString left = StoredName(entry.sortTable), right = StoredName(entry.lookupTable);
        CString leftAlias;
        // A sort table that an earlier join already names is read again as A1, A2 and so on, which
        // cannot clash with the single letters of step 2. The extra condition ties that second
        // reading to the first by the leading primary key column, so that rows do not multiply.
        if (Contains(outer, left)) {
            leftAlias = Format("A%d", nextSortAlias++);
            CDataDef keys(m_pDb, entry.sortTable);
            const CWordArray& primary = keys.PrimaryKeys();
            CMapField* pKey = primary.GetSize() ? FieldOf(primary[0]) : nullptr;
            if (pKey)
                extra += " AND " + left + "." + pKey->GetField() + " = " + leftAlias + "." + pKey->GetField();
        }
        const CString rightAlias = m_SortJoins.size() >= 2 ? entry.alias : CString();
        CString join = " {oj " + left + (leftAlias.IsEmpty() ? CString() : " " + leftAlias) + " LEFT OUTER JOIN " + right +
                       (rightAlias.IsEmpty() ? CString() : " " + rightAlias) + " ON " +
                       (leftAlias.IsEmpty() ? left : leftAlias) + "." + pSort->GetField() + " = " +
                       (rightAlias.IsEmpty() ? right : rightAlias) + "." + pLookup->GetField() + " }";
        appendOuter(join, ", ");
        remaining.erase(entry.sortTable);
        remaining.erase(entry.lookupTable);
    }

    // 8. The plain tables; 9. the planogram masters of the latest-version filter.
    CString tables;
    for (const auto& [tableNo, entry] : remaining) {
        // The test is by name within the join text, so on these engines a table is left out even
        // if it never came off the copy.
        if (!ListsOuterJoinedTables(type) && Contains(outer, entry.storedName))
            continue;
        if (!tables.IsEmpty())
            tables += ", ";
        tables += entry.storedName;
    }
    if (m_bLatestPogVersion) {
        if (!tables.IsEmpty())
            tables += ",";
        tables += "tsydata.pogmaster ";
    }

    // 10. The plain tables and the joins; 11. the conditions.
    BuildFilter(outer.IsEmpty(), extra);
    // When both parts exist, the plain tables stand before the joins. EditStatement relies on this
    // order when it cuts the FROM text at the first brace.
    if (tables.IsEmpty())
        return outer;
    return outer.IsEmpty() ? tables : tables + ", " + outer;
}

// The schema map's inner joins of the tables in use, the plane's own key conditions, then the
// caller's conditions.
void CCellCursor::BuildFilter(int noOuterJoins, const CString& extra)
{
    // Rebuilt from nothing on each call, while the caller's own conditions in m_strWhere are only
    // read; repeated calls therefore do not pile conditions up.
    m_strFilter.Empty();
    m_bUnjoined = 0;
    const CModelContext context = CModelServices::Context();
    JoinsInUse(true, [&](WORD leftField, int leftTable, WORD rightField, int rightTable) {
        auto is = [&](int lt, WORD lf, int rt, WORD rf) {
            return leftTable == lt && leftField == lf && rightTable == rt && rightField == rf;
        };
        if (context.subAssortContext && (is(19, 1001, 20, 2006) || is(20, 32001, 165, 31001) ||
                                         is(115, 28962, 165, 31001) || is(115, 28903, 19, 1001)))
            return;
        // GetDefaultSQL takes table 20 off the plain list in this context, so no inner condition
        // is written for it either.
        if (context.bptAssortContext && (leftTable == 20 || rightTable == 20))
            return;
        if (m_bSelectedJoinsOnly && (!m_SelectMap.count(leftField) || !m_SelectMap.count(rightField)))
            return;
        if (context.subAssortKind == 'D' && is(8, 2401, 14, 2718))
            return;
        const CString left = ColumnOf(leftField, leftTable), right = ColumnOf(rightField, rightTable);
        // One side cannot be named in this statement, so the join is left out as a whole.
        if (left.IsEmpty() || right.IsEmpty())
            return;
        if (!m_strFilter.IsEmpty())
            m_strFilter += " AND ";
        m_strFilter += left + " = " + right;
    });

    // Equates two columns through StoredName, which also names tables that are not recorded; the
    // uses below therefore decide for themselves when the condition fits. It is empty when either
    // field is unknown.
    auto keyCondition = [&](WORD first, WORD second) {
        CMapField* pFirst = FieldOf(first);
        CMapField* pSecond = FieldOf(second);
        if (!pFirst || !pSecond)
            return CString();
        return StoredName(pFirst->GetTable()) + "." + pFirst->GetField() + " = " + StoredName(pSecond->GetTable()) +
               "." + pSecond->GetField();
    };
    const HL_TYPE level = static_cast<HL_TYPE>(m_nLevel);
    // Market financials history and plan.
    if ((m_PlaneType == 15 || m_PlaneType == 16) && (m_nLevel == 1 || m_nLevel == 4)) {
        const WORD location = CFieldIdConv::AppField2MapField(1, level, 2);
        // Plane type 15 takes the field from entity 1024 and plane type 16 from entity 2048, both
        // at the cursor's own level. The condition is only ever added to an existing one, and only
        // if the location's table is part of the statement.
        const WORD rows = CFieldIdConv::AppField2MapField(999, level, m_PlaneType == 15 ? 1024 : 2048);
        const CMapField* pLocation = FieldOf(location);
        const CString condition = keyCondition(location, rows);
        if (!m_strFilter.IsEmpty() && pLocation && m_Tables.count(pLocation->GetTable()) && !condition.IsEmpty())
            m_strFilter += " AND " + condition;
    }
    // Sub-assortment data of merchandise nodes.
    if (m_PlaneType == 22) {
        // The level decides which field identifies the node: one for level 11, one for levels 12
        // to 19 and one for level 20. At other levels it stays 0 and no condition is added.
        WORD node = 0;
        if (m_nLevel == 11)
            node = CFieldIdConv::AppField2MapField(200, static_cast<HL_TYPE>(11), 256);
        else if (m_nLevel >= 12 && m_nLevel <= 19)
            node = CFieldIdConv::AppField2MapField(202, level, 128);
        else if (m_nLevel == 20)
            node = CFieldIdConv::AppField2MapField(3, static_cast<HL_TYPE>(10), 1);
        const CString condition = node ? keyCondition(node, 28306) : CString();
        if (!condition.IsEmpty())
            m_strFilter += (m_strFilter.IsEmpty() ? CString() : CString(" AND ")) + condition;
    }
    if (context.subAssortContext && context.subAssortKind == 'D' && context.modelResultsId >= 0) {
        if (!m_strFilter.IsEmpty())
            m_strFilter += " AND ";
        m_strFilter += Format("%ld = TSYDATA.AUTOMOD_REC_FACING.mod_results_id ", context.modelResultsId);
    }

    // Judged before the caller's conditions are merged in, because an ordinary condition such as
    // T.A = 1 does not join two tables. A single table, an outer join or a call of AddEqujoin is
    // enough for the statement to pass.
    if (m_strFilter.IsEmpty()) {
        // Tables that nothing joins would read every combination of their rows.
        if (m_bCheckJoins && m_Tables.size() > 1 && noOuterJoins && !m_bEqujoined)
            m_bUnjoined = 1;
        m_strFilter = m_strWhere;
    } else if (!m_strWhere.IsEmpty()) {
        m_strFilter += " AND " + m_strWhere;
    }
    // The extra conditions come with their " AND ".
    if (m_strFilter.IsEmpty() && extra.Left(5) == " AND ")
        m_strFilter = extra.Mid(5);
    else
        m_strFilter += extra;
}

// The recordset's steps from the statement on; unlike CRecordset::Open the cursor runs on its
// connection as it is and never connects by itself.
BOOL CCellCursor::Open(UINT nOpenType, LPCTSTR, DWORD dwOptions)
{
    // Ends an earlier run first, so the same cursor can be opened again.
    Close();
    m_nOpenType = nOpenType == AFX_DB_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
    m_dwOptions = dwOptions;
    // Holds for counting too: the count needs no column of its own, but selected fields are what
    // normally bring the tables in.
    if (m_SelectList.empty())
        AfxThrowDBException(AFX_SQL_ERROR_EMPTY_COLUMN_LIST, m_pDatabase, SQL_NULL_HSTMT);
    // The tables and conditions decide whether the statement may run at all.
    GetDefaultSQL();
    // GetDefaultSQL was called just above for this flag and not for its text, which BuildSQL
    // produces again. FALSE here means that the statement was not run and the user has been told.
    if (m_bUnjoined) {
        ShowTableMessage(0x8EE40003);
        return FALSE;
    }
    return OpenStatement(nullptr);
}

CString CCellCursor::GetDefaultConnect()
{
    return CRecordset::GetDefaultConnect();
}

void CCellCursor::BuildSQL(LPCTSTR)
{
    CString columns;
    if (m_bCountOnly) {
        // The distinct form counts a planogram once, however many rows the added planogram masters
        // give it. DoFieldExchange repeats both count texts, so they have to be changed in both
        // places.
        columns = m_bLatestPogVersion ? "COUNT(DISTINCT(TSYDATA.LV7LOC.lv7loc_id))" : "COUNT(*)";
    } else {
        for (const auto& entry : m_SelectList) {
            if (!columns.IsEmpty())
                columns += ",";
            columns += SelectedColumn(entry->expression, entry->aggregate, m_bGroupBy, m_GroupByList);
        }
    }
    // Fetched before the base call because it also sets m_strFilter, which CRecordset::BuildSQL
    // appends as the WHERE clause, followed by the sort as ORDER BY. EditStatement can work only
    // on that completed text.
    const CString from = GetDefaultSQL();
    CRecordset::BuildSQL("SELECT " + columns + " FROM " + from);
    EditStatement();
}

void CCellCursor::EditStatement()
{
    const int type = CLorvantiDb::m_DatabaseType;
    CString sql = m_strSQL;
    // 1. Distinct.
    if (CModelServices::Context().selectDistinct && !(m_bCountOnly && m_bLatestPogVersion)) {
        // The first SELECT in the text is the statement's own, so the word DISTINCT goes right
        // behind it.
        const int select = sql.Find("SELECT");
        if (select >= 0)
            sql = sql.Left(select + 6) + " DISTINCT " + sql.Mid(select + 6);
    }
    // 2. The roll location's FROM for the engines that need the masters first.
    if (m_bUseRollLoc == 1 && (type == 2 || type == 4 || type == 6 || type == 7) && m_nLevel >= 8 && m_nLevel <= 10) {
        const int from = sql.Find("FROM");
        if (from >= 0) {
            CString rest = sql.Mid(from + 4);
            // Drops the plain tables between FROM and the first brace and puts the level's master,
            // and the few tables the statement really mentions, in their place. Level 9 with
            // financial columns gives FROM TSYDATA.LV9MAST, TSYDATA.LV9FINC, {oj and so on. For
            // type 7, whose roll join has no brace, no names are put in front.
            const int brace = rest.Find('{');
            if (brace >= 0)
                rest = rest.Mid(brace);
            CString head;
            if (type != 7) {
                head += Format(" TSYDATA.LV%dMAST,", m_nLevel);
                const CString finc = Format("TSYDATA.LV%dFINC", m_nLevel);
                if (Contains(sql, finc))
                    head += " " + finc + ",";
                if (m_nLevel == 10 && Contains(sql, "TSYDATA.LV10MERCH"))
                    head += " TSYDATA.LV10MERCH, ";
                if (m_nLevel == 10 && Contains(sql, "TSYDATA.LV10CAT"))
                    head += " tsydata.lv10cat, ";
            }
            sql = sql.Left(from + 4) + head + " " + rest;
        }
    }
    // 3. IN lists.
    if (m_bInLists && !m_InLists.empty()) {
        CString lists;
        // The first list opens the WHERE clause if the statement has none, and the following ones
        // continue it: lists for T.A and T.B give WHERE T.A IN(1, 2) AND T.B IN(3).
        bool hasWhere = sql.Find("WHERE") >= 0;
        for (const InListEntry& entry : m_InLists) {
            lists += hasWhere ? " AND " : " WHERE ";
            hasWhere = true;
            lists += entry.column + " IN(";
            for (size_t i = 0; i < entry.values.size(); ++i)
                lists += (i ? ", " : "") + CSqlLiteral::Number(entry.values[i]);
            lists += ") ";
        }
        // Conditions have to stand before the sort, so the lists are inserted in front of ORDER BY
        // if there is one.
        const int orderBy = sql.Find(" ORDER BY");
        sql = orderBy >= 0 ? sql.Left(orderBy) + lists + sql.Mid(orderBy) : sql + lists;
    }
    // 4. Grouping drops the sort.
    if (m_bGroupBy) {
        // The sort may name a column that is neither grouped nor aggregated, so it is cut off
        // together with the blank before it. GROUP BY then goes to the very end, which is right
        // only because the IN lists are already in place.
        const int orderBy = sql.Find("ORDER BY");
        if (orderBy > 0)
            sql = sql.Left(orderBy - 1);
        sql += " GROUP BY ";
        for (size_t i = 0; i < m_GroupByList.size(); ++i)
            sql += (i ? ", " : "") + m_GroupByList[i];
        m_strSQL = sql;
        SaveSQL();
    }
    // 5.
    sql += "   ";
    m_strSQL = sql;
    // 6. No time-out for long loads where the driver would cut them off.
    if ((CLorvantiDb::m_CursorType == 1 || type == 6 || type == 7) && m_hstmt != SQL_NULL_HSTMT)
        SQLSetStmtAttr(m_hstmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(0), 0);
}

void CCellCursor::OnSetOptions(HSTMT hstmt)
{
    // The base class sets its own options first; a row limit of 0 then means that no limit is
    // asked for.
    CBaseSet::OnSetOptions(hstmt);
    if (!m_nRowLimit)
        return;
    const SQLRETURN rc = SQLSetStmtAttr(hstmt, SQL_ATTR_MAX_ROWS,
                                        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_nRowLimit)), 0);
    // A driver that refuses the limit raises an exception, so the caller does not receive more
    // rows than it asked for without noticing.
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, m_pDatabase, hstmt);
}

void CCellCursor::OnWaitForDataSource(BOOL bStillExecuting)
{
    if (!bStillExecuting)
        return;
    // A long statement keeps the message loop from running, so the main window is repainted from
    // here.
    CWnd* pMain = AfxGetMainWnd();
    if (pMain && pMain->GetSafeHwnd())
        pMain->UpdateWindow();
    MSG msg{};
    // Looks at the next waiting key press without removing it: any other key stays in the queue
    // for the program.
    if (!PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE | PM_NOYIELD) || msg.wParam != VK_ESCAPE)
        return;
    // The key is removed only once it is known to be Escape, so it does not reach a window after
    // the statement has been cancelled.
    PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD);
    if (m_hstmt != SQL_NULL_HSTMT)
        SQLCancel(m_hstmt);
}

void CCellCursor::DoFieldExchange(CFieldExchange* pFX)
{
    // MFC requires the field type to be set before the first RFX call.
    pFX->SetFieldType(CFieldExchange::outputColumn);
    if (m_bCountOnly) {
        RFX_Long(pFX, m_bLatestPogVersion ? "COUNT(DISTINCT(TSYDATA.LV7LOC.lv7loc_id))" : "COUNT(*)", m_lCount);
        return;
    }
    // Columns are bound by position, so this loop has to run in the same order and with the same
    // texts as the one in BuildSQL.
    for (const auto& entry : m_SelectList)
        entry->value->RFX_Bind(pFX, SelectedColumn(entry->expression, entry->aggregate, m_bGroupBy, m_GroupByList));
}

// Returns the very object that the column is bound to, or null if the field is not selected. The
// cursor owns it and each row overwrites its content, so one pointer serves all rows, and a value
// to be kept has to be copied.
const CDV* CCellCursor::GetValue(WORD fieldId) const
{
    auto found = m_SelectMap.find(fieldId);
    return found != m_SelectMap.end() ? found->second->value.get() : nullptr;
}

void CCellCursor::FillData(CData* pData) const
{
    const CDataDef* pDef = pData ? pData->GetDataDef() : nullptr;
    if (!pDef)
        return;
    // Which of the definition's fields are selected is worked out once per definition and
    // select list, not for every row.
    if (m_fill.pDef != pDef || m_fill.selected != m_SelectList.size() || m_fill.fields != pDef->GetFieldIds()) {
        // Between two calls of Clear the select list only grows, so its size is enough to notice a
        // change, and Clear drops the plan as a whole. The plan keeps pointers to the bound
        // values, which is why it works for each following row.
        m_fill.pDef = pDef;
        m_fill.selected = m_SelectList.size();
        m_fill.fields = pDef->GetFieldIds();
        m_fill.values.clear();
        for (WORD fieldId : pDef->GetFieldIds()) {
            if (const CDV* pValue = GetValue(fieldId))
                m_fill.values.emplace_back(fieldId, pValue);
        }
    }
    // Loaded values are not edits, so change tracking is off while they are set. It is switched on
    // at the end whatever its state was before.
    pData->TrackChanges(FALSE);
    for (const auto& [fieldId, pValue] : m_fill.values)
        pData->SetValue(fieldId, pValue, nullptr, 1);
    pData->TrackChanges(TRUE);
}

void CCellCursor::SaveSQL() const
{
    CLorvantiDb::SaveSQL(m_strSQL);
}

// Calls onRow once per row with the row's values in place, until it returns false or the rows end.
// TRUE means that the statement ran, even if it gave no rows, so callers that search keep a flag
// of their own.
BOOL CCellCursor::ReadRows(const std::function<bool()>& onRow)
{
    try {
        if (!Open(CLorvantiDb::m_CursorType, nullptr, 0))
            return FALSE;
        // The text is complete only after opening, so it is saved here and, if something fails,
        // again in the handler.
        SaveSQL();
        for (; !IsEOF(); MoveNext()) {
            if (!onRow())
                break;
        }
        Close();
        return TRUE;
    } catch (CDBException* e) {
        // An error between two rows ends up here as well, so onRow may already have taken some
        // rows when FALSE comes back. The exception's text is used before the object is deleted.
        ShowTableMessage(0xCEE40001, e->m_strError);
        SaveSQL();
        Close();
        e->Delete();
        return FALSE;
    }
}

BOOL CCellCursor::LookupRows(WORD keyField, const CDV* pKey, WORD valueField, WORD sortField, int bAscending,
                             const std::function<bool(const CDV& key, const CDV& value)>& onRow)
{
    if (!keyField || !valueField)
        return FALSE;
    // Adds to whatever the cursor already holds; nothing is cleared first, so earlier conditions
    // still apply.
    AddSQLField(keyField, 0);
    AddSQLField(valueField, 0);
    if (sortField) {
        // Selected before SetSort is called, because SetSort ignores a field that is not selected.
        AddSQLField(sortField, 0);
        SetSort(sortField, bAscending);
    }
    // No key object means all rows are read; a key object that holds null restricts them to IS
    // NULL instead.
    if (pKey)
        AddWhere(keyField, pKey, 1, 0, 0, 0);
    const CDV* pKeyValue = GetValue(keyField);
    const CDV* pValue = GetValue(valueField);
    if (!pKeyValue || !pValue)
        return FALSE;
    return ReadRows([&] { return onRow(*pKeyValue, *pValue); });
}

BOOL CCellCursor::DBLookup(WORD fieldId, const CDV* pValue)
{
    if (!pValue)
        return FALSE;
    AddSQLField(fieldId, 0);
    if (!GetValue(fieldId))
        return FALSE;
    AddWhere(fieldId, pValue, 1, 0, 0, 0);
    BOOL found = FALSE;
    // Stops at the first row, since one is enough. The result of ReadRows is not needed: a failed
    // statement has been reported there and counts as not found.
    ReadRows([&] {
        found = TRUE;
        return false;
    });
    return found;
}

void CCellCursor::DBValues(WORD fieldId, CPtrList& out)
{
    AddSQLField(fieldId, 0);
    const CDV* pValue = GetValue(fieldId);
    if (!pValue)
        return;
    ReadRows([&] {
        // The bound value changes with the next row, so each entry is a copy, and the caller has
        // to delete the objects in the list.
        out.AddTail(new CDV(*pValue));
        return true;
    });
}

BOOL CCellCursor::DBLookupValue(WORD keyField, const CDV* pKey, WORD valueField, CDV* pOut)
{
    if (!pOut || !pKey)
        return FALSE;
    BOOL found = FALSE;
    // Takes the first row only. If there is none, or the statement fails, the caller's value stays
    // as it was and FALSE is returned.
    LookupRows(keyField, pKey, valueField, 0, 0, [&](const CDV&, const CDV& value) {
        *pOut = value;
        found = TRUE;
        return false;
    });
    return found;
}

void CCellCursor::DBLookupValues(WORD keyField, const CDV* pKey, WORD valueField, CPtrList& out, WORD sortField,
                                 int bAscending)
{
    if (!pKey)
        return;
    // The entries follow the sort field if one is given, otherwise the order in which the database
    // returns them. As in DBValues, they are copies that the caller owns.
    LookupRows(keyField, pKey, valueField, sortField, bAscending, [&](const CDV&, const CDV& value) {
        out.AddTail(new CDV(value));
        return true;
    });
}

namespace {

long KeyNumber(const CDV& key)
{
    // Starts at 0, so a key from which no number is read counts as 0.
    long number = 0;
    key.GetNum(&number);
    return number;
}

}  // namespace

void CCellCursor::DBLookupValues(WORD keyField, WORD valueField, CMapWordToOb& out)
{
    LookupRows(keyField, nullptr, valueField, 0, 0, [&](const CDV& key, const CDV& value) {
        const long number = KeyNumber(key);
        // A code the map cannot hold would land on another code's entry.
        if (number < 0 || number > 0xFFFF)
            return true;
        // Exact thanks to the range test above; without it, 65537 would turn into 1.
        const auto code = static_cast<WORD>(number);
        CObject* pOld = nullptr;
        // The map holds only pointers, so the object of a repeated code is deleted before it is
        // replaced; the last row with a code wins.
        if (out.Lookup(code, pOld))
            delete pOld;
        out.SetAt(code, new CDV(value));
        return true;
    });
}

void CCellCursor::DBLookupValues(WORD keyField, WORD valueField, CMapPtrToPtr& out)
{
    LookupRows(keyField, nullptr, valueField, 0, 0, [&](const CDV& key, const CDV& value) {
        // The number itself is kept as the pointer's value and is never followed as an address, so
        // this map also takes codes above 65535, which the word map passes over.
        void* code = reinterpret_cast<void*>(static_cast<intptr_t>(KeyNumber(key)));
        void* pOld = nullptr;
        if (out.Lookup(code, pOld))
            delete static_cast<CDV*>(pOld);
        out.SetAt(code, new CDV(value));
        return true;
    });
}
