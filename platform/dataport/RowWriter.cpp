/*
 * Writes rows to the tables behind their fields with parameterised INSERT, UPDATE and DELETE
 * statements for PostgreSQL. FieldsByTable splits a row's definition into tables; the bulk writers
 * group rows that share table, columns and value types and send each group as array literals that
 * the server unnests, while Write sends a single insert or delete with one marker per value. These
 * statements go through Execute, which binds the values and returns the number of rows touched;
 * updates and deletes judge success by it. Statements sent before a failure stay done, and Scope
 * is what commits or undoes several of them together.
 */
#include "RowWriter.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "MapField.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace {

// The fields of the row in one table, in definition order, one per column.
struct TableFields {
    const CMapTable* table = nullptr;
    std::vector<const CMapField*> fields;
    // Indexes into fields, not field ids: the key column named k0 in a statement is
    // fields[keys[0]].
    std::vector<size_t> keys;                     // the primary-key fields among them
    std::unordered_map<WORD, size_t> positionOf;  // field id -> index in fields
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
        // emplace_back may move the entries already there, so the pointer is taken after it and
        // serves for this round of the loop only.
        if (!entry) {
            tables.emplace_back();
            entry = &tables.back();
            entry->table = table;
        }
        bool known = false;
        for (const CMapField* other : entry->fields)
            known = known || other->GetField().CompareNoCase(field->GetField()) == 0;
        // A statement cannot name a column twice, so the first field in definition order keeps the
        // column; names are compared without regard to case.
        if (known)
            continue;
        // Here and in positionOf the size before push_back is the index that the field is about to
        // get.
        if (field->IsPrimaryKey())
            entry->keys.push_back(entry->fields.size());
        entry->positionOf.emplace(id, entry->fields.size());
        entry->fields.push_back(field);
    }
    return tables;
}

// A column that two fields of the row share: the value of the one that holds it.
const CDV* ValueOf(const CData& row, const CMapField* field) { return row.Field(field->GetId()); }

// The buffers behind one bound marker. ODBC keeps the addresses given to SQLBindParameter and
// reads them when the statement runs, so the object must stay where it is until then. cType tells
// which buffer is in use. The indicator is SQL_NULL_DATA for a null, the byte length for a text
// and stays 0 for the types of fixed size.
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
    // Null values pass through here too and get the type of their CDV, so a null and a number of
    // the same column can share a statement. CastOf and AppendElement build on the same choice and
    // must be changed with it.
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

// Sets the types first and the value second, so that a null is still bound with its type. The
// sizes count digits or characters: 19 digits for the largest bigint, 19 characters for a
// timestamp down to the second, 8 for a time.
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
        // One conversion fills both structures, and Buffer picks the one that fits cType. The
        // fraction is 0, so times are sent in whole seconds.
        p.timestamp = {static_cast<SQLSMALLINT>(date.GetYear()), static_cast<SQLUSMALLINT>(date.GetMonth()),
                       static_cast<SQLUSMALLINT>(date.GetDay()), static_cast<SQLUSMALLINT>(date.GetHour()),
                       static_cast<SQLUSMALLINT>(date.GetMinute()), static_cast<SQLUSMALLINT>(date.GetSecond()), 0};
        p.time = {p.timestamp.hour, p.timestamp.minute, p.timestamp.second};
        break;
    }
    default:
        p.text = value.GetString().str();
        // A character parameter of size 0 can be refused by a driver, so an empty text is declared
        // with size 1 while its indicator says 0 bytes: it arrives as an empty text, not as a
        // null. The text abc has 3 for both.
        p.size = p.text.empty() ? 1 : p.text.size();
        p.indicator = static_cast<SQLLEN>(p.text.size());
        break;
    }
    return p;
}

}  // namespace

// Binds the values to the markers in order, runs the statement and returns the number of rows it
// touched, or 0 when nothing matched or SQLRowCount fails. A null or closed connection raises a
// database exception before anything is sent.
long CRowWriter::Execute(CLorvantiDb* pDb, const CString& sql, const std::vector<CDV>& values)
{
    if (!pDb || !pDb->IsOpen())
        AfxThrowDBException(AFX_SQL_ERROR_CONNECT_FAIL, pDb, SQL_NULL_HSTMT);
    CLorvantiDb::SaveSQL(sql);
    std::vector<Parameter> parameters;
    // All parameters are built before the first one is bound. A vector that grew after binding
    // would move its elements, and the driver would read from the old addresses.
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
            // ODBC numbers markers from 1, so values[0] belongs to marker 1.
            pDb->Check(SQLBindParameter(hstmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, p.cType, p.sqlType,
                                        p.size, p.digits, p.Buffer(), static_cast<SQLLEN>(p.text.size()),
                                        &p.indicator),
                       hstmt);
        }
        // SQLExecDirect takes a pointer to non-const characters, so it gets a copy of the text
        // that may be written to.
        std::string text = static_cast<LPCTSTR>(sql);
        SQLRETURN rc = SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        // An UPDATE or DELETE that matched nothing answers SQL_NO_DATA.
        if (rc != SQL_NO_DATA) {
            pDb->Check(rc, hstmt);
            if (!SQL_SUCCEEDED(SQLRowCount(hstmt, &rows)))
                rows = 0;
        }
    } catch (...) {
        // The handle is a plain value that frees nothing by itself, so the failing path must free
        // it just as the normal one does.
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        throw;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return static_cast<long>(rows);
}

// Gives the writes made during its life one outcome. Inside an open transaction it sets a
// savepoint, whatever ownWanted says, so that its writes can be undone without the earlier ones.
// Otherwise it begins a transaction if that is wanted and the connection can do it. In the
// remaining case Commit and Abandon have nothing to do. pDb is used at once and must not be null.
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
    // A BeginTrans that fails is recorded and not thrown, so a constructed scope is no proof that
    // a transaction is open.
    m_bOwn = m_pDb->BeginTrans() != FALSE;
    m_bBeginFailed = !m_bOwn;
}

// A scope left without Commit, for instance through an exception from Execute, undoes its writes
// here; m_bDone keeps this from happening after Commit or Abandon.
CRowWriter::Scope::~Scope()
{
    if (!m_bDone)
        Abandon();
}

BOOL CRowWriter::Scope::Commit()
{
    m_bDone = true;
    if (m_bSavepoint) {
        // Releasing only drops the savepoint. The writes join the surrounding transaction and last
        // only if that one commits.
        CLorvantiDb::SaveSQL("RELEASE SAVEPOINT oxel_row_save");
        m_pDb->CDatabase::ExecuteSQL("RELEASE SAVEPOINT oxel_row_save");
        return TRUE;
    }
    // The outcome of an own transaction is that of CommitTrans, so the caller must look at the
    // result.
    return m_bOwn ? m_pDb->CommitTrans() : TRUE;
}

// Rolls back the whole transaction if the scope began it. With a savepoint it goes back to that
// point, and the surrounding transaction stays open with what was written before.
void CRowWriter::Scope::Abandon()
{
    m_bDone = true;
    if (m_bOwn) {
        m_pDb->Rollback();
        return;
    }
    if (!m_bSavepoint)
        return;
    // This also runs from the destructor, possibly while another exception is on its way, so a
    // database error must not leave this function.
    try {
        CLorvantiDb::SaveSQL("ROLLBACK TO SAVEPOINT oxel_row_save");
        m_pDb->CDatabase::ExecuteSQL("ROLLBACK TO SAVEPOINT oxel_row_save");
    } catch (CDBException* e) {
        // The caller's transaction cannot go on; its rollback takes these writes back too.
        e->Delete();
    }
}

namespace {

// One table's part of a row's update: the fields set, with their values, then the key values,
// then the values read for the set fields that are checked (those the row knows as stored):
// the row is updated only while the database still holds what was read, so that a save never
// overwrites another user's change of the same column.
struct Update {
    const TableFields* entry = nullptr;
    std::vector<const CMapField*> sets;
    std::vector<const CMapField*> checks;
    // The pointers are borrowed from the row, which must stay unchanged until the statement's
    // arrays are built. The order is read by position: two set fields, one key and one check give
    // s0, s1, k0, r0.
    std::vector<const CDV*> values;  // the set values, the keys, the values read for the checks
};

// The SQL type a bound value is sent as, for the casts of the arrays.
const char* CastOf(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_BIGINT: return "bigint";
    case SQL_DOUBLE: return "double precision";
    case SQL_TYPE_TIMESTAMP: return "timestamp";
    case SQL_TYPE_TIME: return "time";
    default: return "text";
    }
}

// Updates whose statements can go as one: the table, the fields and the types of the values.
std::string SignatureOf(const Update& update)
{
    std::string signature;
    auto bytes = [&signature](const void* pointer) {
        signature.append(reinterpret_cast<const char*>(&pointer), sizeof pointer);
    };
    // This is the address of the entry, so rows of two definitions go into separate groups even
    // when they share a table.
    bytes(update.entry);
    for (const CMapField* field : update.sets)
        bytes(field);
    // Ends the set fields. Without it, setting a and b with no check and setting a with a check on
    // b would both give a, b and three values, and could fall into one group.
    signature += '|';
    for (const CMapField* field : update.checks)
        bytes(field);
    // The types belong to the signature because a statement casts each array once, for all its
    // rows: a bigint and a text cannot share an array.
    for (const CDV* value : update.values)
        signature += static_cast<char>(SqlTypeOf(*value));
    return signature;
}

// Rows per statement, so that no bound array grows without bound.
const size_t kRowsPerStatement = 10000;

// The element text of a value in an array literal of its SQL type.
void AppendElement(std::string& array, const CDV& value)
{
    // A bare NULL is a null element of the array, while a text that reads NULL gets quotes further
    // down.
    if (value.IsNull()) {
        array += "NULL";
        return;
    }
    CSqlLiteral::CheckValue(value);
    char buffer[64];
    switch (SqlTypeOf(value)) {
    case SQL_BIGINT: {
        double number = 0;
        value.GetNum(&number);
        // to_chars ignores the locale and writes no terminating zero, so the returned end says how
        // much to append.
        auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(number)).ptr;
        array.append(buffer, end);
        return;
    }
    case SQL_DOUBLE: {
        double number = 0;
        value.GetNum(&number);
        if (std::isnan(number)) {
            array += "NaN";
        } else if (std::isinf(number)) {
            array += number < 0 ? "-Infinity" : "Infinity";
        } else {
            // The shortest text that reads back as the same number.
            auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
            array.append(buffer, end);
        }
        return;
    }
    case SQL_TYPE_TIMESTAMP:
    case SQL_TYPE_TIME: {
        const COleDateTime date = value.GetDateTime();
        // The format's own quotes keep the blank and the colons inside one element: five past
        // seven and nine seconds gives "07:05:09", quotes included.
        if (SqlTypeOf(value) == SQL_TYPE_TIME)
            std::snprintf(buffer, sizeof buffer, "\"%02d:%02d:%02d\"", date.GetHour(), date.GetMinute(),
                          date.GetSecond());
        else
            std::snprintf(buffer, sizeof buffer, "\"%04d-%02d-%02d %02d:%02d:%02d\"", date.GetYear(), date.GetMonth(),
                          date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond());
        array += buffer;
        return;
    }
    default: {
        // Quoted, so that commas, braces, blanks and the word NULL stay text.
        const CString text = value.GetString();
        array += '"';
        // A quote or backslash within the text would end or alter the element, so each gets a
        // backslash in front: a"b becomes "a\"b".
        for (const char* c = text; *c; ++c) {
            if (*c == '"' || *c == '\\')
                array += '\\';
            array += *c;
        }
        array += '"';
        return;
    }
    }
}

// The row's update of each of its tables (none for a table whose values did not change); an
// empty error when it can be written.
CString UpdatesOf(const CData& row, const std::vector<TableFields>& tables, std::vector<Update>& updates)
{
    if (tables.empty())
        return "The row has no stored field.";
    // Without tracked changes there is no record of which values differ, so all non-key values are
    // sent without a check and replace what the database holds.
    const bool allValues = !row.HasChanges();
    for (const TableFields& entry : tables) {
        const CString& name = entry.table->GetStoredName();
        Update update;
        update.entry = &entry;
        std::vector<const CDV*> keys;
        for (size_t at : entry.keys) {
            const CMapField* field = entry.fields[at];
            // The database still knows the row by its stored key. If a key was changed from 5 to
            // 7, the row is matched by 5 and 7 goes among the set values. The current value serves
            // when there is no stored one.
            const CDV* value = row.GetStoredValue(field->GetId());
            if (!value)
                value = ValueOf(row, field);
            if (!value || value->IsNull())
                return "The key " + field->GetField() + " of " + name + " has no value.";
            keys.push_back(value);
        }
        // Keys are demanded before the changes are looked at, so a table without one fails the row
        // even if nothing in that table changed.
        if (keys.empty())
            return "The table " + name + " has no key among the row's fields.";
        // Collected apart from update.values, because the values for the checks must come after
        // the keys.
        std::vector<const CDV*> read;
        auto set = [&](const CMapField* field) {
            if (const CDV* value = ValueOf(row, field)) {
                update.sets.push_back(field);
                update.values.push_back(value);
                // A tracked change of a value the row read is checked against that value.
                const CDV* stored = allValues || field->IsPrimaryKey() ? nullptr : row.GetStoredValue(field->GetId());
                // This compares addresses, not contents. If both are the same object, the check
                // would only test the column against the value about to be written.
                if (stored && stored != value) {
                    update.checks.push_back(field);
                    read.push_back(stored);
                }
            }
        };
        if (allValues) {
            // Keys are set only when changed, and nothing is.
            for (const CMapField* field : entry.fields)
                if (!field->IsPrimaryKey())
                    set(field);
        } else {
            // A row changes few of its fields: find them by id, in definition order.
            std::vector<size_t> changed;
            // The ids cover the whole row; those without a column in this table are not in
            // positionOf and are passed over.
            for (WORD id : row.GetChangedFieldIds()) {
                auto at = entry.positionOf.find(id);
                if (at != entry.positionOf.end())
                    changed.push_back(at->second);
            }
            // Sorting gives rows with the same changed fields the same signature whatever order
            // the ids come in, so they can share a statement.
            std::sort(changed.begin(), changed.end());
            for (size_t at : changed)
                set(entry.fields[at]);
        }
        if (update.sets.empty())
            continue;
        update.values.insert(update.values.end(), keys.begin(), keys.end());
        update.values.insert(update.values.end(), read.begin(), read.end());
        updates.push_back(std::move(update));
    }
    return CString();
}

}  // namespace

// Works in two passes: all rows are first turned into updates and grouped, then the groups are
// sent. A missing definition or key is therefore reported before any statement has run, while a
// failure in the second pass leaves earlier statements done until the surrounding transaction
// undoes them. An empty list succeeds.
BOOL CRowWriter::WriteUpdates(const std::vector<const CData*>& rows)
{
    m_strError.Empty();
    std::vector<std::vector<Update>> groups;
    std::unordered_map<std::string, size_t> groupOf;
    // The rows of one save share few definitions: their tables are worked out once each.
    std::unordered_map<const CDataDef*, std::vector<TableFields>> tablesOf;
    std::vector<Update> updates;
    for (const CData* row : rows) {
        const CDataDef* def = row->GetDataDef();
        if (!def)
            return Fail("The row has no definition.");
        // An unordered_map does not move its elements when it grows, so the entry pointers held by
        // the updates, and the signatures made from them, stay valid as more definitions arrive.
        auto [tables, added] = tablesOf.try_emplace(def);
        if (added)
            tables->second = FieldsByTable(*def);
        updates.clear();
        const CString error = UpdatesOf(*row, tables->second, updates);
        if (!error.IsEmpty())
            return Fail(error);
        for (Update& update : updates) {
            auto [at, added] = groupOf.try_emplace(SignatureOf(update), groups.size());
            if (added)
                groups.emplace_back();
            groups[at->second].push_back(std::move(update));
        }
    }
    // Each group goes as one UPDATE from arrays of its values, one array a column, bound as
    // parameters and unnested into rows.
    for (const std::vector<Update>& group : groups) {
        const Update& model = group.front();
        const CString& table = model.entry->table->GetStoredName();
        const size_t setCount = model.sets.size();
        // 25000 updates go as statements of 10000, 10000 and 5000 rows.
        for (size_t first = 0; first < group.size(); first += kRowsPerStatement) {
            const size_t count = std::min(kRowsPerStatement, group.size() - first);
            // One literal for each value position, to which each row adds one element: the rows 1,
            // a and 2, b become {1,2} and {"a","b"}.
            std::vector<std::string> arrays(model.values.size(), "{");
            for (size_t r = first; r < first + count; ++r)
                for (size_t i = 0; i < arrays.size(); ++i) {
                    if (r != first)
                        arrays[i] += ',';
                    AppendElement(arrays[i], *group[r].values[i]);
                }
            // The unnested columns are named by position: a changed key is both set (its new
            // value) and matched (its stored value).
            CString sql = "UPDATE " + table + " SET ";
            CString names, unnest;
            for (size_t i = 0; i < setCount; ++i) {
                CString name;
                name.Format("s%zu", i);
                sql += (i ? ", " : "") + model.sets[i]->GetField() + " = v." + name;
                names += (i ? ", " : "") + name;
            }
            for (size_t i = 0; i < model.entry->keys.size(); ++i) {
                CString name;
                name.Format("k%zu", i);
                names += ", " + name;
            }
            for (size_t i = 0; i < model.checks.size(); ++i) {
                CString name;
                name.Format("r%zu", i);
                names += ", " + name;
            }
            std::vector<CDV> values;
            values.reserve(arrays.size());
            for (size_t i = 0; i < arrays.size(); ++i) {
                arrays[i] += '}';
                // The literals are bound as text, so each marker needs a cast to its array type,
                // as in ?::bigint[], ?::text[]. The first update can speak for the group because
                // the types are part of the signature.
                unnest += (i ? ", ?::" : "?::") + CString(CastOf(SqlTypeOf(*model.values[i]))) + "[]";
                CDV array(DV_TEXT);
                array.SetString(arrays[i].c_str());
                values.push_back(std::move(array));
            }
            // Setting a and b of table t by the key id, with a checked, gives: UPDATE t SET a =
            // v.s0, b = v.s1 FROM unnest(...) AS v (s0, s1, k0, r0) WHERE t.id = v.k0 AND t.a IS
            // NOT DISTINCT FROM v.r0.
            sql += " FROM unnest(" + unnest + ") AS v (" + names + ") WHERE ";
            for (size_t i = 0; i < model.entry->keys.size(); ++i) {
                CString name;
                name.Format("k%zu", i);
                sql += (i ? " AND " : "") + table + "." + model.entry->fields[model.entry->keys[i]]->GetField() +
                       " = v." + name;
            }
            // IS NOT DISTINCT FROM takes two nulls as equal, so a column read as null and still
            // null matches; a plain = would miss that row.
            for (size_t i = 0; i < model.checks.size(); ++i) {
                CString name;
                name.Format("r%zu", i);
                sql += " AND " + table + "." + model.checks[i]->GetField() + " IS NOT DISTINCT FROM v." + name;
            }
            // Each updated row counts once, so three updates with only two distinct keys count 2
            // and fail, just as a row that is gone does. With checks a missing row cannot be told
            // from a changed one, and both give the same message.
            if (Execute(m_pDb, sql, values) != static_cast<long>(count))
                return Fail(model.checks.empty() ? "A row to update is not in " + table + "."
                                                 : CString(kChangedByAnotherUser));
        }
    }
    return TRUE;
}

namespace {

// One table's part of rows written alike: the columns and, per row, the values in their order.
struct RowBatch {
    const TableFields* entry = nullptr;
    std::vector<const CMapField*> fields;
    // rows[r][i] is the value for fields[i], borrowed from the row being written.
    std::vector<std::vector<const CDV*>> rows;
};

// The batches of each table, columns and value types, in the order they first come.
class RowBatches {
public:
    void Add(const TableFields& entry, std::vector<const CMapField*> fields, std::vector<const CDV*> values)
    {
        std::string signature;
        auto bytes = [&signature](const void* pointer) {
            signature.append(reinterpret_cast<const char*>(&pointer), sizeof pointer);
        };
        bytes(&entry);
        // No separator is needed here: there is one value per field, so the length of the
        // signature already fixes how many fields it has.
        for (const CMapField* field : fields)
            bytes(field);
        for (const CDV* value : values)
            signature += static_cast<char>(SqlTypeOf(*value));
        auto [at, added] = m_batchOf.try_emplace(signature, m_batches.size());
        // Later rows of a batch bring the same fields in the same order, as the signature contains
        // them, so only the first list is kept.
        if (added) {
            m_batches.emplace_back();
            m_batches.back().entry = &entry;
            m_batches.back().fields = std::move(fields);
        }
        m_batches[at->second].rows.push_back(std::move(values));
    }
    // Each batch's rows in statements of at most kRowsPerStatement rows: the columns' values
    // as one text array parameter each, with the cast of its column's values, for unnest().
    template <class Send>
    bool ForEachStatement(Send send) const
    {
        // Batches are sent one after the other, each in slices. When send returns false the rest
        // is not sent, but the statements before it have already run.
        for (const RowBatch& batch : m_batches)
            for (size_t first = 0; first < batch.rows.size(); first += kRowsPerStatement) {
                const size_t count = std::min(kRowsPerStatement, batch.rows.size() - first);
                std::vector<std::string> arrays(batch.fields.size(), "{");
                for (size_t r = first; r < first + count; ++r)
                    for (size_t i = 0; i < arrays.size(); ++i) {
                        if (r != first)
                            arrays[i] += ',';
                        AppendElement(arrays[i], *batch.rows[r][i]);
                    }
                CString unnest;
                std::vector<CDV> values;
                for (size_t i = 0; i < arrays.size(); ++i) {
                    arrays[i] += '}';
                    unnest += (i ? ", ?::" : "?::") + CString(CastOf(SqlTypeOf(*batch.rows[first][i]))) + "[]";
                    CDV array(DV_TEXT);
                    array.SetString(arrays[i].c_str());
                    values.push_back(std::move(array));
                }
                if (!send(batch, unnest, values, count))
                    return false;
            }
        return true;
    }

private:
    std::vector<RowBatch> m_batches;
    std::unordered_map<std::string, size_t> m_batchOf;
};

// The tables of the rows' definitions, worked out once for each definition (the rows of one
// write share few); reversed, children before their parents.
class TablesOfRows {
public:
    explicit TablesOfRows(bool reversed) : m_bReversed(reversed) {}
    // Null when the row has no definition.
    const std::vector<TableFields>* Of(const CData& row)
    {
        const CDataDef* def = row.GetDataDef();
        if (!def)
            return nullptr;
        // The returned pointer and the entries in it stay valid for as long as this object lives,
        // which the batches need because they keep the entries' addresses.
        auto [tables, added] = m_tables.try_emplace(def);
        if (added) {
            tables->second = FieldsByTable(*def);
            if (m_bReversed)
                std::reverse(tables->second.begin(), tables->second.end());
        }
        return &tables->second;
    }

private:
    bool m_bReversed;
    std::unordered_map<const CDataDef*, std::vector<TableFields>> m_tables;
};

}  // namespace

BOOL CRowWriter::WriteInserts(const std::vector<const CData*>& rows)
{
    m_strError.Empty();
    TablesOfRows tablesOf(false);
    RowBatches batches;
    for (const CData* row : rows) {
        const std::vector<TableFields>* tables = tablesOf.Of(*row);
        if (!tables)
            return Fail("The row has no definition.");
        bool any = false;
        for (const TableFields& entry : *tables) {
            std::vector<const CMapField*> fields;
            std::vector<const CDV*> values;
            for (const CMapField* field : entry.fields) {
                const CDV* value = ValueOf(*row, field);
                // Nulls are left out, so the column gets the default of the database. Rows with
                // different gaps land in different batches: 1, a and 2, null and 3, c give one
                // batch of two columns with two rows and one of a single column with one row.
                if (!value || value->IsNull())
                    continue;
                fields.push_back(field);
                values.push_back(value);
            }
            if (values.empty())
                continue;
            any = true;
            batches.Add(entry, std::move(fields), std::move(values));
        }
        // A table for which the row has no value is merely skipped; the row fails only if that
        // holds for all its tables.
        if (!any)
            return Fail("The row has no value to insert.");
    }
    batches.ForEachStatement([&](const RowBatch& batch, const CString& unnest, const std::vector<CDV>& values, size_t) {
        CString columns;
        for (const CMapField* field : batch.fields)
            columns += (columns.IsEmpty() ? "" : ", ") + field->GetField();
        // SELECT * matches by position, so the column list must follow batch.fields, the order in
        // which the arrays were built. The row count is not used here: errors arrive as
        // exceptions.
        Execute(m_pDb,
                "INSERT INTO " + batch.entry->table->GetStoredName() + " (" + columns + ") SELECT * FROM unnest(" +
                    unnest + ")",
                values);
        return true;
    });
    return TRUE;
}

BOOL CRowWriter::WriteDeletes(const std::vector<const CData*>& rows)
{
    m_strError.Empty();
    // Children before their parents: the reverse of the map's order.
    TablesOfRows tablesOf(true);
    RowBatches batches;
    for (const CData* row : rows) {
        const std::vector<TableFields>* tables = tablesOf.Of(*row);
        if (!tables)
            return Fail("The row has no definition.");
        if (tables->empty())
            return Fail("The row has no stored field.");
        for (const TableFields& entry : *tables) {
            const CString& name = entry.table->GetStoredName();
            std::vector<const CMapField*> keys;
            std::vector<const CDV*> values;
            for (size_t at : entry.keys) {
                const CMapField* field = entry.fields[at];
                // As with updates, the stored key is preferred, since a changed key is not yet in
                // the database.
                const CDV* value = row->GetStoredValue(field->GetId());
                if (!value)
                    value = ValueOf(*row, field);
                if (!value || value->IsNull())
                    return Fail("The key " + field->GetField() + " of " + name + " has no value.");
                keys.push_back(field);
                values.push_back(value);
            }
            if (keys.empty())
                return Fail("The table " + name + " has no key among the row's fields.");
            batches.Add(entry, std::move(keys), std::move(values));
        }
    }
    // Carries the reason out of the lambda, which can only answer true or false; it stays empty
    // when all statements matched their rows.
    CString missing;
    batches.ForEachStatement([&](const RowBatch& batch, const CString& unnest, const std::vector<CDV>& values,
                                 size_t count) {
        const CString& table = batch.entry->table->GetStoredName();
        CString names, where;
        // For a key id of table t the result is: DELETE FROM t USING unnest(?::bigint[]) AS v (k0)
        // WHERE t.id = v.k0.
        for (size_t i = 0; i < batch.fields.size(); ++i) {
            CString name;
            name.Format("k%zu", i);
            names += (i ? ", " : "") + name;
            where += (i ? " AND " : "") + table + "." + batch.fields[i]->GetField() + " = v." + name;
        }
        // A deleted row counts once, so the same key given twice falls short of count and is
        // reported as missing.
        if (Execute(m_pDb, "DELETE FROM " + table + " USING unnest(" + unnest + ") AS v (" + names + ") WHERE " + where,
                    values) == static_cast<long>(count))
            return true;
        missing = "A row to delete is not in " + table + ".";
        return false;
    });
    return missing.IsEmpty() ? TRUE : Fail(missing);
}

// Only records the reason and returns FALSE, so that callers can leave in one step; it undoes
// nothing in the database.
BOOL CRowWriter::Fail(const CString& reason)
{
    m_strError = reason;
    return FALSE;
}

// Takes exactly one kind; a combination is turned away. Updates go through WriteUpdates as a list
// of one and so keep the check against the values read. Inserts and deletes run table by table, so
// a failure at the second table leaves the first one written until the surrounding transaction
// undoes it.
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
                // values is still empty at the first column, which is how both lists know when to
                // leave out the comma; it must therefore grow only after them.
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
        // The test is for no match at all: a delete that touches more than one row passes.
        if (Execute(m_pDb, "DELETE FROM " + name + " WHERE " + where, keys) == 0)
            return Fail("The row to delete is not in " + name + ".");
        ++written;
    }
    // A delete cannot get here with 0, since each of its tables either counts or fails; an insert
    // can, when all the row's values are null or absent.
    if (written == 0 && kind == kindInsert)
        return Fail("The row has no value to insert.");
    return TRUE;
}
