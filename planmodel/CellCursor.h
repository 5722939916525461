// CCellCursor: the data model's SQL cursor. A caller names the fields it wants by field id and
// adds conditions; the cursor finds the tables the fields live in, joins them with the schema
// map's inner joins, runs the SELECT and hands each row over as values. Values in conditions
// travel as bound parameters, never as text in the statement.
#pragma once

#include "BaseSet.h"

#include "DV.h"
#include "HierarchyLevel.h"
#include "PlaneType.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CData;
class CPtrList;
class CMapField;
class CSchemaMapping;

class CMapPtrToPtr;
class CMapWordToOb;

class CCellCursor : public CBaseSet {
    DECLARE_DYNAMIC(CCellCursor)
public:
    // One selected column.
    struct SelectEntry {
        WORD fieldId = 0;
        CString expression;          // stored table name "." column
        std::unique_ptr<CDV> value;  // the current row's value, of the field's data type
        CMapField* pField = nullptr;  // borrowed from the schema map
        int aggregate = 0;            // 0 none, 1 SUM, 2 AVG, 3 MIN, 4 MAX
    };
    // One table of the FROM set.
    struct TableEntry {
        int tableNo = 0;
        CString storedName;
        CString shortName;
    };

    // The level is accepted and not kept (callers set m_nLevel); with selectedJoinsOnly only
    // joins whose two fields are both selected are used.
    CCellCursor(CLorvantiDb* pDb, HL_TYPE level, int selectedJoinsOnly = 0);
    ~CCellCursor() override;

    // Appends to the conditions "table.column = ?" with the value bound as a parameter (or
    // "table.column IS NULL" for a null value); before it " AND " (and) or " OR " (or) when
    // there are conditions already, "(" when open, after it ")" when close. A field the
    // schema map does not know adds nothing.
    void AddWhere(WORD fieldId, const CDV* pValue, int bAnd, int bOr, int bOpen, int bClose);
    void AddOpenParen() { m_strWhere += " ( "; }
    void AddCloseParen() { m_strWhere += " ) "; }
    void AddAndClause() { m_strWhere += " AND "; }

    // Orders the rows by a selected field (ignored for a field that is not selected): the
    // first call sets the sort, later calls add keys after it. Field 0 removes the sort.
    void SetSort(WORD fieldId, int bAscending);

    // Runs the statement built from the selected fields and conditions and moves to the
    // first row. A database error closes the cursor and raises CDBException.
    BOOL Open(UINT nOpenType = AFX_DB_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = NULL, DWORD dwOptions = none) override;
    // The FROM list of the tables the fields and conditions need; builds the filter text too.
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The current row's value of a selected field; null when the field is not selected.
    const CDV* GetValue(WORD fieldId) const;
    // Copies every selected field of the row's definition into the row, untracked.
    void FillData(CData* pData) const;
    // Appends the statement to the SQL trace (when tracing is on and the trace file exists).
    void SaveSQL() const;

    // One-shot query: the value field of the first row whose key field equals the key, into
    // pOut. 1 when a row was found; 0 (pOut unchanged) when none, when an id is 0, or on a
    // database error, which is reported in the library's message box.
    BOOL DBLookupValue(WORD keyField, const CDV* pKey, WORD valueField, CDV* pOut);
    // One-shot query: a new CDV copy (the caller deletes it) of the value field of every row
    // whose key field equals the key, appended to out in the order of the sort field
    // (ascending or descending). Nothing when an id is 0; on a database error, reported as
    // above, out keeps what was read before it.
    void DBLookupValues(WORD keyField, const CDV* pKey, WORD valueField, CPtrList& out, WORD sortField,
                        int bAscending);
    // One-shot query of a lookup table: for every row, a new CDV copy of the value field under
    // the key field's value read as a number; a value already stored under that key is deleted
    // first. The caller deletes the values. Nothing when an id is 0; a database error is
    // reported as above.
    void DBLookupValues(WORD keyField, WORD valueField, CMapWordToOb& out);
    void DBLookupValues(WORD keyField, WORD valueField, CMapPtrToPtr& out);

    CString m_strRollLoc;
    int m_bUseRollLoc = 0;
    int m_nLevel = HL_NONE;
    PLANE_TYPE m_PlaneType = PLANE_NONE;

protected:
    // Selects a field once; ignored for id 0, a field the map does not know or one without
    // a table.
    void AddSQLField(WORD fieldId, int useAggregate);
    // A new value of the field's data type; 0 when the field is unknown or has no type.
    BOOL NewField(WORD fieldId, std::unique_ptr<CDV>& pValue);
    // Frees the select entries, parameters and tables, then closes; conditions stay.
    void Clear();
    // The SELECT of the selected columns from GetDefaultSQL's tables, with its filter and
    // sort; the statement text passed in is not used.
    void BuildSQL(LPCTSTR lpszSQL) override;

private:
    CSchemaMapping* Map() const;
    // The table of a field, added to the FROM set when missing; null when unknown.
    const TableEntry* AddTable(int tableNo);
    void Append(const CString& condition, int bAnd, int bOr, int bOpen, int bClose);
    void BuildFilter(int noOuterJoins, const CString& extra);
    CString ColumnOf(WORD fieldId, int tableNo) const;
    // The one-shot lookup of the key and value fields of every row, or of the rows whose key
    // field equals pKey when it is given (sorted when sortField is not 0): each row's key and
    // value go to onRow until it answers false. 0 when an id is 0 or on a database error,
    // which is reported and traced.
    BOOL LookupRows(WORD keyField, const CDV* pKey, WORD valueField, WORD sortField, int bAscending,
                    const std::function<bool(const CDV& key, const CDV& value)>& onRow);

    std::vector<std::unique_ptr<SelectEntry>> m_SelectList;
    std::map<WORD, SelectEntry*> m_SelectMap;
    std::map<int, TableEntry> m_Tables;
    CString m_strWhere;
    std::vector<std::unique_ptr<CDV>> m_Params;  // the values of the conditions' markers, in order
    WORD m_nSortField = 0;   // the first sort field; 0 = no sort yet
    int m_bSortAscending = 0;  // the direction of the sort field added last
    int m_bSelectedJoinsOnly = 0;
    int m_bCheckJoins = 1;
};
