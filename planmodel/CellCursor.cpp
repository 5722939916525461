#include "CellCursor.h"

#include "PlanmodelModule.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "MapField.h"
#include "MapJoin.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "afxcoll.h"
#include "afxdb.h"

IMPLEMENT_DYNAMIC(CCellCursor, CBaseSet)

namespace {

const char* const kAggregates[] = {nullptr, "SUM(", "AVG(", "MIN(", "MAX("};

}  // namespace

CCellCursor::CCellCursor(CLorvantiDb* pDb, HL_TYPE, int selectedJoinsOnly)
    : CBaseSet(pDb), m_bSelectedJoinsOnly(selectedJoinsOnly)
{
    m_nFields = 0;
}

CCellCursor::~CCellCursor()
{
    Clear();
}

void CCellCursor::Clear()
{
    m_SelectMap.clear();
    m_SelectList.clear();
    m_Tables.clear();
    m_nFields = 0;
    Close();
}

CSchemaMapping* CCellCursor::Map() const
{
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    return pMap ? pMap : CSchemaMapping::GetCurrent();
}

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

BOOL CCellCursor::NewField(WORD fieldId, std::unique_ptr<CDV>& pValue)
{
    CSchemaMapping* pMap = Map();
    CMapField* pField = nullptr;
    if (!pMap || !pMap->GetField(fieldId, pField) || pField->GetDataType() == 0)
        return FALSE;
    pValue = std::make_unique<CDV>(static_cast<DV_TYPE>(pField->GetDataType()),
                                   static_cast<FMT_TYPE>(pField->GetFormatType()));
    return TRUE;
}

void CCellCursor::AddSQLField(WORD fieldId, int useAggregate)
{
    if (fieldId == 0 || m_SelectMap.count(fieldId))
        return;
    CSchemaMapping* pMap = Map();
    CMapField* pField = nullptr;
    if (!pMap || !pMap->GetField(fieldId, pField) || pField->GetTable() == 0)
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
    entry->aggregate = useAggregate && rule >= 1 && rule <= 4 ? rule : 0;
    m_SelectMap[fieldId] = entry.get();
    m_SelectList.push_back(std::move(entry));
    m_nFields = static_cast<UINT>(m_SelectList.size());
}

void CCellCursor::Append(const CString& condition, int bAnd, int bOr, int bOpen, int bClose)
{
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

void CCellCursor::AddWhere(WORD fieldId, const CDV* pValue, int bAnd, int bOr, int bOpen, int bClose)
{
    CSchemaMapping* pMap = Map();
    CMapField* pField = nullptr;
    if (!pValue || !pMap || !pMap->GetField(fieldId, pField))
        return;
    const TableEntry* pTable = AddTable(pField->GetTable());
    if (!pTable)
        return;
    const CString column = pTable->storedName + "." + pField->GetField();
    if (pValue->IsNull()) {
        Append(column + " IS NULL", bAnd, bOr, bOpen, bClose);
        return;
    }
    m_Params.push_back(std::make_unique<CDV>(*pValue));
    Append(column + " = ?", bAnd, bOr, bOpen, bClose);
}

void CCellCursor::SetSort(WORD fieldId, int bAscending)
{
    if (fieldId == 0) {
        m_strSort.Empty();
        m_nSortField = 0;
        return;
    }
    auto selected = m_SelectMap.find(fieldId);
    if (selected == m_SelectMap.end())
        return;
    const CString column = selected->second->expression + (bAscending ? " ASC " : " DESC ");
    if (m_nSortField == 0) {
        m_strSort = column;
        m_nSortField = fieldId;
    } else {
        m_strSort += ", " + column;
    }
    m_bSortAscending = bAscending;
}

CString CCellCursor::ColumnOf(WORD fieldId, int tableNo) const
{
    auto selected = m_SelectMap.find(fieldId);
    if (selected != m_SelectMap.end())
        return selected->second->expression;
    CSchemaMapping* pMap = Map();
    CMapField* pField = nullptr;
    auto table = m_Tables.find(tableNo);
    if (!pMap || !pMap->GetField(fieldId, pField) || table == m_Tables.end())
        return CString();
    return table->second.storedName + "." + pField->GetField();
}

CString CCellCursor::GetDefaultSQL()
{
    CString tables;
    for (const auto& [tableNo, entry] : m_Tables) {
        if (!tables.IsEmpty())
            tables += ", ";
        tables += entry.storedName;
    }
    BuildFilter(1, CString());
    return tables;
}

// The schema map's inner joins of the tables in use, then the caller's conditions.
void CCellCursor::BuildFilter(int noOuterJoins, const CString& extra)
{
    m_strFilter.Empty();
    CSchemaMapping* pMap = Map();
    CObList joins;
    if (pMap)
        pMap->GetAllJoins(joins);
    for (POSITION pos = joins.GetHeadPosition(); pos;) {
        const auto* pJoin = static_cast<const CMapJoin*>(joins.GetNext(pos));
        if (!pJoin->Inner())
            continue;
        WORD leftField = 0, rightField = 0;
        int leftTable = 0, rightTable = 0;
        pJoin->GetLeftJoin(leftField, leftTable);
        pJoin->GetRightJoin(rightField, rightTable);
        if (!m_Tables.count(leftTable) || !m_Tables.count(rightTable))
            continue;
        if (m_bSelectedJoinsOnly && (!m_SelectMap.count(leftField) || !m_SelectMap.count(rightField)))
            continue;
        const CString left = ColumnOf(leftField, leftTable), right = ColumnOf(rightField, rightTable);
        if (left.IsEmpty() || right.IsEmpty())
            continue;
        if (!m_strFilter.IsEmpty())
            m_strFilter += " AND ";
        m_strFilter += left + " = " + right;
    }
    if (m_strFilter.IsEmpty()) {
        if (m_bCheckJoins && m_Tables.size() > 1 && noOuterJoins)
            ShowTableMessage(0x8EE40003);
        m_strFilter = m_strWhere;
    } else if (!m_strWhere.IsEmpty()) {
        m_strFilter += " AND " + m_strWhere;
    }
    m_strFilter += extra;
}

// The recordset's steps from the statement on; unlike CRecordset::Open the cursor runs on its
// connection as it is and never connects by itself.
BOOL CCellCursor::Open(UINT nOpenType, LPCTSTR, DWORD dwOptions)
{
    Close();
    m_nOpenType = nOpenType == AFX_DB_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
    m_dwOptions = dwOptions;
    if (m_SelectList.empty())
        AfxThrowDBException(AFX_SQL_ERROR_EMPTY_COLUMN_LIST, m_pDatabase, SQL_NULL_HSTMT);
    return OpenStatement(nullptr);
}

void CCellCursor::BuildSQL(LPCTSTR)
{
    CString columns;
    for (const auto& entry : m_SelectList) {
        if (!columns.IsEmpty())
            columns += ",";
        columns += entry->expression;
    }
    const CString from = GetDefaultSQL();
    CRecordset::BuildSQL("SELECT " + columns + " FROM " + from);
    m_strSQL += "   ";
}

void CCellCursor::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    for (const auto& entry : m_SelectList) {
        if (!entry->aggregate) {
            entry->value->RFX_Bind(pFX, entry->expression);
            continue;
        }
        entry->value->RFX_Bind(pFX, kAggregates[entry->aggregate] + entry->expression + ") ");
    }
    pFX->SetFieldType(CFieldExchange::param);
    for (const auto& param : m_Params)
        param->RFX_Bind(pFX, "");
}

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
    pData->TrackChanges(FALSE);
    for (WORD fieldId : pDef->GetFieldIds()) {
        if (const CDV* pValue = GetValue(fieldId))
            pData->SetValue(fieldId, pValue, nullptr, 1);
    }
    pData->TrackChanges(TRUE);
}

void CCellCursor::SaveSQL() const
{
    CLorvantiDb::SaveSQL(m_strSQL);
}

BOOL CCellCursor::LookupRows(WORD keyField, const CDV* pKey, WORD valueField, WORD sortField, int bAscending,
                             const std::function<bool(const CDV& key, const CDV& value)>& onRow)
{
    if (!keyField || !valueField)
        return FALSE;
    AddSQLField(keyField, 0);
    AddSQLField(valueField, 0);
    if (sortField) {
        AddSQLField(sortField, 0);
        SetSort(sortField, bAscending);
    }
    if (pKey)
        AddWhere(keyField, pKey, 1, 0, 0, 0);
    try {
        Open(CLorvantiDb::m_CursorType, nullptr, 0);
        SaveSQL();
        const CDV* pKeyValue = GetValue(keyField);
        const CDV* pValue = GetValue(valueField);
        for (; pKeyValue && pValue && !IsEOF(); MoveNext()) {
            if (!onRow(*pKeyValue, *pValue))
                break;
        }
        Close();
        return TRUE;
    } catch (CDBException* e) {
        ShowTableMessage(0xCEE40001, e->m_strError);
        SaveSQL();
        Close();
        e->Delete();
        return FALSE;
    }
}

BOOL CCellCursor::DBLookupValue(WORD keyField, const CDV* pKey, WORD valueField, CDV* pOut)
{
    if (!pOut)
        return FALSE;
    BOOL found = FALSE;
    if (!pKey)
        return FALSE;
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
    LookupRows(keyField, pKey, valueField, sortField, bAscending, [&](const CDV&, const CDV& value) {
        out.AddTail(new CDV(value));
        return true;
    });
}

namespace {

long KeyNumber(const CDV& key)
{
    long number = 0;
    key.GetNum(&number);
    return number;
}

}  // namespace

void CCellCursor::DBLookupValues(WORD keyField, WORD valueField, CMapWordToOb& out)
{
    LookupRows(keyField, nullptr, valueField, 0, 0, [&](const CDV& key, const CDV& value) {
        const auto code = static_cast<WORD>(KeyNumber(key));
        CObject* pOld = nullptr;
        if (out.Lookup(code, pOld))
            delete pOld;
        out.SetAt(code, new CDV(value));
        return true;
    });
}

void CCellCursor::DBLookupValues(WORD keyField, WORD valueField, CMapPtrToPtr& out)
{
    LookupRows(keyField, nullptr, valueField, 0, 0, [&](const CDV& key, const CDV& value) {
        void* code = reinterpret_cast<void*>(static_cast<intptr_t>(KeyNumber(key)));
        void* pOld = nullptr;
        if (out.Lookup(code, pOld))
            delete static_cast<CDV*>(pOld);
        out.SetAt(code, new CDV(value));
        return true;
    });
}
