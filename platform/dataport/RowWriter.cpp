#include "RowWriter.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "MapField.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include <algorithm>
#include <map>
#include <cstdint>
#include <set>
#include <string>

namespace {

// The fields of the row in one table, in definition order, one per column.
struct TableFields {
    const CMapTable* table = nullptr;
    std::vector<const CMapField*> fields;
};

std::vector<TableFields> FieldsByTable(const CDataDef& def)
{
    std::vector<TableFields> tables;
    const CSchemaMapping* map = def.GetMap();
    if (!map)
        return tables;
    for (WORD id : def.GetFieldIds()) {
        const CMapField* field = def.GetMapField(id);
        CMapTable* table = nullptr;
        // Calculated fields have no column.
        if (!field || field->GetColumnType() == TSX_CALCULATED || field->GetField().IsEmpty() ||
            !map->GetTable(field->GetTable(), table))
            continue;
        TableFields* entry = nullptr;
        for (TableFields& t : tables)
            if (t.table == table)
                entry = &t;
        if (!entry) {
            tables.push_back({table, {}});
            entry = &tables.back();
        }
        bool known = false;
        for (const CMapField* other : entry->fields)
            known = known || other->GetField().CompareNoCase(field->GetField()) == 0;
        if (!known)
            entry->fields.push_back(field);
    }
    return tables;
}

// A column that two fields of the row share: the value of the one that holds it.
const CDV* ValueOf(const CData& row, const CMapField* field) { return row.Field(field->GetId()); }

struct Parameter {
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLULEN size = 1;
    SQLSMALLINT digits = 0;
    std::string text;
    std::int64_t whole = 0;
    double real = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    SQL_TIME_STRUCT time{};
    SQLLEN indicator = 0;
    SQLPOINTER Buffer()
    {
        switch (cType) {
        case SQL_C_SBIGINT: return &whole;
        case SQL_C_DOUBLE: return &real;
        case SQL_C_TYPE_TIMESTAMP: return &timestamp;
        case SQL_C_TYPE_TIME: return &time;
        default: return text.data();
        }
    }
};

// The SQL type a value is bound as, from its type alone.
SQLSMALLINT SqlTypeOf(const CDV& value)
{
    switch (value.GetType()) {
    case DV_SHORT:
    case DV_LONG: return SQL_BIGINT;
    case DV_FLOAT:
    case DV_DOUBLE:
    case DV_DECIMAL: return SQL_DOUBLE;
    case DV_DATE: return SQL_TYPE_TIMESTAMP;
    case DV_TIME: return SQL_TYPE_TIME;
    default: return SQL_VARCHAR;
    }
}

Parameter ParameterOf(const CDV& value)
{
    Parameter p;
    p.sqlType = SqlTypeOf(value);
    switch (p.sqlType) {
    case SQL_BIGINT:
        p.cType = SQL_C_SBIGINT;
        p.size = 19;
        break;
    case SQL_DOUBLE:
        p.cType = SQL_C_DOUBLE;
        p.size = 15;
        break;
    case SQL_TYPE_TIMESTAMP:
        p.cType = SQL_C_TYPE_TIMESTAMP;
        p.size = 19;
        break;
    case SQL_TYPE_TIME:
        p.cType = SQL_C_TYPE_TIME;
        p.size = 8;
        break;
    default:
        break;
    }
    if (value.IsNull()) {
        p.indicator = SQL_NULL_DATA;
        return p;
    }
    CSqlLiteral::CheckValue(value);
    switch (p.cType) {
    case SQL_C_SBIGINT: {
        double number = 0;
        value.GetNum(&number);
        p.whole = static_cast<std::int64_t>(number);
        break;
    }
    case SQL_C_DOUBLE:
        value.GetNum(&p.real);
        break;
    case SQL_C_TYPE_TIMESTAMP:
    case SQL_C_TYPE_TIME: {
        COleDateTime date = value.GetDateTime();
        p.timestamp = {static_cast<SQLSMALLINT>(date.GetYear()), static_cast<SQLUSMALLINT>(date.GetMonth()),
                       static_cast<SQLUSMALLINT>(date.GetDay()), static_cast<SQLUSMALLINT>(date.GetHour()),
                       static_cast<SQLUSMALLINT>(date.GetMinute()), static_cast<SQLUSMALLINT>(date.GetSecond()), 0};
        p.time = {p.timestamp.hour, p.timestamp.minute, p.timestamp.second};
        break;
    }
    default:
        p.text = value.GetString().str();
        p.size = p.text.empty() ? 1 : p.text.size();
        p.indicator = static_cast<SQLLEN>(p.text.size());
        break;
    }
    return p;
}

}  // namespace

long CRowWriter::Execute(CLorvantiDb* pDb, const CString& sql, const std::vector<CDV>& values)
{
    if (!pDb || !pDb->IsOpen())
        AfxThrowDBException(AFX_SQL_ERROR_CONNECT_FAIL, pDb, SQL_NULL_HSTMT);
    CLorvantiDb::SaveSQL(sql);
    std::vector<Parameter> parameters;
    parameters.reserve(values.size());
    for (const CDV& value : values)
        parameters.push_back(ParameterOf(value));
    HSTMT hstmt = SQL_NULL_HSTMT;
    pDb->Check(SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt));
    SQLLEN rows = 0;
    try {
        pDb->OnSetOptions(hstmt);
        for (size_t i = 0; i < parameters.size(); ++i) {
            Parameter& p = parameters[i];
            pDb->Check(SQLBindParameter(hstmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, p.cType, p.sqlType,
                                        p.size, p.digits, p.Buffer(), static_cast<SQLLEN>(p.text.size()),
                                        &p.indicator),
                       hstmt);
        }
        std::string text = static_cast<LPCTSTR>(sql);
        SQLRETURN rc = SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        // An UPDATE or DELETE that matched nothing answers SQL_NO_DATA.
        if (rc != SQL_NO_DATA) {
            pDb->Check(rc, hstmt);
            if (!SQL_SUCCEEDED(SQLRowCount(hstmt, &rows)))
                rows = 0;
        }
    } catch (...) {
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        throw;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return static_cast<long>(rows);
}

CRowWriter::Scope::Scope(CLorvantiDb* pDb, bool ownWanted) : m_pDb(pDb)
{
    if (m_pDb->IsInTransaction()) {
        CLorvantiDb::SaveSQL("SAVEPOINT oxel_row_save");
        m_pDb->CDatabase::ExecuteSQL("SAVEPOINT oxel_row_save");
        m_bSavepoint = true;
        return;
    }
    if (!ownWanted || !m_pDb->CanTransact())
        return;
    m_bOwn = m_pDb->BeginTrans() != FALSE;
    m_bBeginFailed = !m_bOwn;
}

CRowWriter::Scope::~Scope()
{
    if (!m_bDone)
        Abandon();
}

BOOL CRowWriter::Scope::Commit()
{
    m_bDone = true;
    if (m_bSavepoint) {
        CLorvantiDb::SaveSQL("RELEASE SAVEPOINT oxel_row_save");
        m_pDb->CDatabase::ExecuteSQL("RELEASE SAVEPOINT oxel_row_save");
        return TRUE;
    }
    return m_bOwn ? m_pDb->CommitTrans() : TRUE;
}

void CRowWriter::Scope::Abandon()
{
    m_bDone = true;
    if (m_bOwn) {
        m_pDb->Rollback();
        return;
    }
    if (!m_bSavepoint)
        return;
    try {
        CLorvantiDb::SaveSQL("ROLLBACK TO SAVEPOINT oxel_row_save");
        m_pDb->CDatabase::ExecuteSQL("ROLLBACK TO SAVEPOINT oxel_row_save");
    } catch (CDBException* e) {
        // The caller's transaction cannot go on; its rollback takes these writes back too.
        e->Delete();
    }
}

namespace {

// One table's part of a row's update: the columns set and the key columns, with their values.
struct Update {
    CString table;
    std::vector<CString> setColumns;
    std::vector<CString> keyColumns;
    std::vector<CDV> values;  // the set values, then the keys
};

// The SQL type a bound value is sent as, for the casts of a VALUES list.
const char* CastOf(const CDV& value)
{
    switch (SqlTypeOf(value)) {
    case SQL_BIGINT: return "bigint";
    case SQL_DOUBLE: return "double precision";
    case SQL_TYPE_TIMESTAMP: return "timestamp";
    case SQL_TYPE_TIME: return "time";
    default: return "text";
    }
}

// Rows whose statements can go as one: the table, the columns and the types of the values.
std::string SignatureOf(const CString& table, const std::vector<CString>& sets, const std::vector<CString>& keys,
                        const std::vector<CDV>& values)
{
    std::string signature = static_cast<LPCTSTR>(table);
    for (const auto* columns : {&sets, &keys})
        for (const CString& column : *columns)
            signature += std::string("|") + static_cast<LPCTSTR>(column);
    for (const CDV& value : values)
        signature += std::string("|") + CastOf(value);
    return signature;
}

// Well below the 65535 parameters PostgreSQL takes in one statement.
const size_t kParametersPerStatement = 10000;

// The row's update of each of its tables (none for a table whose values did not change); an
// empty error when it can be written.
CString UpdatesOf(const CData& row, const std::vector<TableFields>& tables, std::vector<Update>& updates)
{
    if (tables.empty())
        return "The row has no stored field.";
    const bool allValues = !row.HasChanges();
    for (const TableFields& entry : tables) {
        const CString& name = entry.table->GetStoredName();
        Update update;
        update.table = name;
        std::vector<CDV> keys;
        for (const CMapField* field : entry.fields) {
            if (!field->IsPrimaryKey())
                continue;
            const CDV* value = row.GetStoredValue(field->GetId());
            if (!value)
                value = ValueOf(row, field);
            if (!value || value->IsNull())
                return "The key " + field->GetField() + " of " + name + " has no value.";
            update.keyColumns.push_back(field->GetField());
            keys.push_back(*value);
        }
        if (keys.empty())
            return "The table " + name + " has no key among the row's fields.";
        for (const CMapField* field : entry.fields) {
            const CDV* value = ValueOf(row, field);
            if (!value || (field->IsPrimaryKey() && !row.FieldChanged(field->GetId())))
                continue;
            if (!allValues && !row.FieldChanged(field->GetId()))
                continue;
            update.setColumns.push_back(field->GetField());
            update.values.push_back(*value);
        }
        if (update.setColumns.empty())
            continue;
        update.values.insert(update.values.end(), keys.begin(), keys.end());
        updates.push_back(std::move(update));
    }
    return CString();
}

}  // namespace

BOOL CRowWriter::WriteUpdates(const std::vector<const CData*>& rows)
{
    m_strError.Empty();
    std::vector<std::string> order;
    std::map<std::string, std::vector<Update>> groups;
    // The rows of one save share few definitions: their tables are worked out once each.
    std::map<const CDataDef*, std::vector<TableFields>> tablesOf;
    for (const CData* row : rows) {
        const CDataDef* def = row->GetDataDef();
        if (!def)
            return Fail("The row has no definition.");
        auto [tables, added] = tablesOf.try_emplace(def);
        if (added)
            tables->second = FieldsByTable(*def);
        std::vector<Update> updates;
        const CString error = UpdatesOf(*row, tables->second, updates);
        if (!error.IsEmpty())
            return Fail(error);
        for (Update& update : updates) {
            const std::string signature = SignatureOf(update.table, update.setColumns, update.keyColumns, update.values);
            auto [at, added] = groups.try_emplace(signature);
            if (added)
                order.push_back(signature);
            at->second.push_back(std::move(update));
        }
    }
    for (const std::string& signature : order) {
        const std::vector<Update>& group = groups[signature];
        const size_t rowsPerBatch = std::max<size_t>(1, kParametersPerStatement / group.front().values.size());
        for (size_t first = 0; first < group.size(); first += rowsPerBatch) {
            const size_t count = std::min(rowsPerBatch, group.size() - first);
            const Update& model = group[first];
            CString sql = "UPDATE " + model.table + " SET ";
            CString names;
            for (size_t i = 0; i < model.setColumns.size(); ++i) {
                sql += (i ? ", " : "") + model.setColumns[i] + " = v." + model.setColumns[i];
                names += (i ? ", " : "") + model.setColumns[i];
            }
            for (const CString& key : model.keyColumns)
                names += ", " + key;
            sql += " FROM (VALUES ";
            std::vector<CDV> values;
            for (size_t r = first; r < first + count; ++r) {
                sql += r == first ? "(" : ", (";
                for (size_t i = 0; i < group[r].values.size(); ++i) {
                    sql += (i ? ", ?::" : "?::") + CString(CastOf(group[r].values[i]));
                    values.push_back(group[r].values[i]);
                }
                sql += ")";
            }
            sql += ") AS v (" + names + ") WHERE ";
            for (size_t i = 0; i < model.keyColumns.size(); ++i)
                sql += (i ? " AND " : "") + model.table + "." + model.keyColumns[i] + " = v." + model.keyColumns[i];
            if (Execute(m_pDb, sql, values) != static_cast<long>(count))
                return Fail("A row to update is not in " + model.table + ".");
        }
    }
    return TRUE;
}

BOOL CRowWriter::Fail(const CString& reason)
{
    m_strError = reason;
    return FALSE;
}

BOOL CRowWriter::Write(const CData& row, int kind)
{
    m_strError.Empty();
    if (kind == kindUpdate)
        return WriteUpdates({&row});
    if (kind != kindInsert && kind != kindDelete)
        return Fail("A row is written as an insert, an update or a delete.");
    const CDataDef* def = row.GetDataDef();
    if (!def)
        return Fail("The row has no definition.");
    std::vector<TableFields> tables = FieldsByTable(*def);
    if (tables.empty())
        return Fail("The row has no stored field.");
    // Children after their parents on insert, before them on delete: map order of the fields.
    if (kind == kindDelete)
        std::reverse(tables.begin(), tables.end());
    int written = 0;
    for (const TableFields& entry : tables) {
        const CString& name = entry.table->GetStoredName();
        if (kind == kindInsert) {
            CString columns, markers;
            std::vector<CDV> values;
            for (const CMapField* field : entry.fields) {
                const CDV* value = ValueOf(row, field);
                if (!value || value->IsNull())
                    continue;
                columns += (values.empty() ? "" : ", ") + field->GetField();
                markers += values.empty() ? "?" : ", ?";
                values.push_back(*value);
            }
            if (values.empty())
                continue;
            Execute(m_pDb, "INSERT INTO " + name + " (" + columns + ") VALUES (" + markers + ")", values);
            ++written;
            continue;
        }
        CString where;
        std::vector<CDV> keys;
        for (const CMapField* field : entry.fields) {
            if (!field->IsPrimaryKey())
                continue;
            const CDV* value = row.GetStoredValue(field->GetId());
            if (!value)
                value = ValueOf(row, field);
            if (!value || value->IsNull())
                return Fail("The key " + field->GetField() + " of " + name + " has no value.");
            where += (keys.empty() ? "" : " AND ") + field->GetField() + " = ?";
            keys.push_back(*value);
        }
        if (keys.empty())
            return Fail("The table " + name + " has no key among the row's fields.");
        if (Execute(m_pDb, "DELETE FROM " + name + " WHERE " + where, keys) == 0)
            return Fail("The row to delete is not in " + name + ".");
        ++written;
    }
    if (written == 0 && kind == kindInsert)
        return Fail("The row has no value to insert.");
    return TRUE;
}
