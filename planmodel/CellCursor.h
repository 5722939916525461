// CCellCursor: the data model's SQL cursor. A caller names the fields it wants by field id and
// adds conditions, a sort, IN lists and grouping; the cursor finds the tables the fields live
// in, joins them with the schema map's joins, writes the whole SELECT in the dialect of the
// connected database, runs it and hands each row over as values. Values enter the statement
// only as literals of the literal writer (CSqlLiteral).
#pragma once

#include "BaseSet.h"

#include "DV.h"
#include "HierarchyLevel.h"
#include "PlaneType.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CData;
class CDataDef;
class CFilterExp;
class CPtrList;
class CMapField;
class CSchemaMapping;
class CViewCfg;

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
    // A lookup join that sorts a coded field by its description.
    struct SortJoinEntry {
        WORD sortField = 0;
        WORD lookupField = 0;
        int sortTable = 0;
        int lookupTable = 0;  // the description's table
        CString alias;        // "C" + sort field id, or empty
    };
    // The values of one IN list.
    struct InListEntry {
        CString column;
        std::vector<long> values;
    };

    // The level is accepted and not kept (callers set m_nLevel); with selectedJoinsOnly only
    // joins whose two fields are both selected are used.
    CCellCursor(CLorvantiDb* pDb, HL_TYPE level, int selectedJoinsOnly = 0);
    ~CCellCursor() override;

    void SetPlaneType(PLANE_TYPE type) { m_PlaneType = type; }
    PLANE_TYPE GetPlaneType() const { return m_PlaneType; }
    void SetSpecialMerchFilter(int on) { m_bSpecialMerchFilter = on; }
    // Off: several tables without a joining condition run as they are, without a warning.
    void SetCheckJoins(int on) { m_bCheckJoins = on; }
    void SetLatestPOGVersionFilter(int on) { m_bLatestPogVersion = on; }
    // The driver's maximum-rows option of every open; 0 = none.
    void SetMaxRows(DWORD limit) { m_nRowLimit = limit; }
    DWORD GetMaxRows() const { return m_nRowLimit; }
    // Count-only: the statement selects the row count alone (GetCount after Open).
    void SetCountOnly(int on);
    int IsCountOnly() const { return m_bCountOnly; }
    long GetCount() const { return m_lCount; }

    // Selects the fields of the definition in its order (mode 1: only those it reports
    // changed), with their aggregates when useAggregate, without the merchandise key when
    // skipMerchKey.
    void SetSQLFields(CDataDef* pDef, UINT mode, int useAggregate, int skipMerchKey);
    // Selects the configuration's fields of the level whose entities meet the mask.
    void SetSQLFieldsUsingConfig(const CViewCfg* pCfg, HL_TYPE level, DWORD entityMask);
    // Groups by a selected field (nothing for one that is not selected); the sort is dropped.
    void GroupBy(WORD fieldId);

    // The condition forms. Each appends to the conditions: before it " AND " (and) or " OR "
    // (or) when there are conditions already, "(" when open; after it ")" when close.
    // Field 0: the expression is the condition; otherwise "table.column " + expression.
    void AddWhere(WORD fieldId, const CString& expression, int bAnd, int bOr, int bOpen, int bClose);
    // "table.column = value" as a literal, or "IS NULL" for a null value.
    void AddWhere(WORD fieldId, const CDV* pValue, int bAnd, int bOr, int bOpen, int bClose);
    // The same with one of "<", ">", "<=", ">=", "<>", "=", "LIKE"; any other adds nothing.
    void AddWhere(WORD fieldId, const CDV* pValue, int bAnd, int bOr, int bOpen, int bClose,
                  const CString& op);
    // The filter's SQL texts: those of one field OR-ed, the fields AND-ed.
    void AddWhere(const CFilterExp* pFilter);
    // The same on the fields of the entity set that correspond to the filter's; adds no tables.
    void AddWhere(const CFilterExp* pFilter, DWORD entity);
    // "first = second" of two fields; 0, and nothing added, when either is unknown.
    BOOL AddEqujoin(WORD firstField, WORD secondField);
    // An IN list of the numbers (CPtrList of long*) on a selected field; with merchKey on the
    // merchandise key, on the merchandise financials' merch_id.
    void AddInClause(WORD fieldId, CPtrList* pValues, int merchKey);
    void SetWhereClause(const CString& where) { m_strWhere = where; }
    const CString& GetWhereClause() const { return m_strWhere; }
    void AddOpenParen() { m_strWhere += " ( "; }
    void AddCloseParen() { m_strWhere += " ) "; }
    void AddAndClause() { m_strWhere += " AND "; }

    // Orders the rows by a selected field (ignored for one that is not selected), a coded
    // field by its description through a lookup join: the first call sets the sort, later
    // calls add keys after it. Field 0 removes the sort and its joins.
    void SetSort(WORD fieldId, int bAscending);
    // Forgets the first sort field and the direction; the sort text stays.
    void ClearSort();

    // Runs the statement built from the selected fields and conditions and moves to the
    // first row. A database error closes the cursor and raises CDBException; a statement
    // whose tables nothing joins is reported (0x8EE40003) and not run (FALSE).
    BOOL Open(UINT nOpenType = AFX_DB_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = NULL, DWORD dwOptions = none) override;
    // The connection string of the logon, used only without an open connection.
    CString GetDefaultConnect() override;
    // The FROM list of the tables the fields and conditions need; builds the filter text too.
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
    // The framework's options, then the row limit.
    void OnSetOptions(HSTMT hstmt) override;
    // While a statement runs: lets the main window paint, and cancels the statement on Escape;
    // no other input reaches the windows meanwhile.
    void OnWaitForDataSource(BOOL bStillExecuting) override;

    // The current row's value of a selected field; null when the field is not selected.
    const CDV* GetValue(WORD fieldId) const;
    // Copies every selected field of the row's definition into the row, untracked.
    void FillData(CData* pData) const;
    // Appends the statement to the SQL trace (when tracing is on and the trace file exists).
    void SaveSQL() const;

    // One-shot queries: each opens, reads and closes; a database error is shown (0xCEE40001
    // with the driver's text), the statement traced, and nothing is returned.
    // 1 when a row has the field equal to the value.
    BOOL DBLookup(WORD fieldId, const CDV* pValue);
    // A new CDV copy (the caller deletes it) of the field of every row, under the conditions
    // added before.
    void DBValues(WORD fieldId, CPtrList& out);
    // The value field of the first row whose key field equals the key, into pOut. 1 when a
    // row was found; 0 (pOut unchanged) when none, when an id is 0, or on an error.
    BOOL DBLookupValue(WORD keyField, const CDV* pKey, WORD valueField, CDV* pOut);
    // A new CDV copy of the value field of every row whose key field equals the key, in the
    // order of the sort field.
    void DBLookupValues(WORD keyField, const CDV* pKey, WORD valueField, CPtrList& out, WORD sortField,
                        int bAscending);
    // Every row of a lookup table: a new CDV copy of the value field under the key field's
    // value read as a number; a value already stored under that key is deleted first. The
    // 16-bit map takes no key outside 0 to 65535.
    void DBLookupValues(WORD keyField, WORD valueField, CMapWordToOb& out);
    void DBLookupValues(WORD keyField, WORD valueField, CMapPtrToPtr& out);

    CString m_strRollLoc;        // planogram location id of the roll join (m_bUseRollLoc 1)
    int m_bUseRollLoc = 0;
    int m_nLevel = HL_NONE;      // the level being loaded
    PLANE_TYPE m_PlaneType = PLANE_NONE;

protected:
    // Selects a field once; ignored for id 0, a field the map does not know, one without a
    // table, or one of the recommended facings outside a model-results sub-assortment.
    void AddSQLField(WORD fieldId, int useAggregate);
    // A new value of the field's data type; 0 when the field is unknown or has no type.
    BOOL NewField(WORD fieldId, std::unique_ptr<CDV>& pValue);
    // Frees the select entries, group-by columns, IN lists, sort joins and tables, then
    // closes; conditions, the sort text and the flags stay.
    void Clear();
    // The SELECT of the selected columns from GetDefaultSQL's tables, with its filter and
    // sort, edited for distinct, roll locations, IN lists and grouping; the statement text
    // passed in is not used.
    void BuildSQL(LPCTSTR lpszSQL) override;

private:
    CSchemaMapping* Map() const;
    CMapField* FieldOf(WORD fieldId) const;
    // The table of a field, added to the FROM set when missing; null when unknown.
    const TableEntry* AddTable(int tableNo);
    void Append(const CString& condition, int bAnd, int bOr, int bOpen, int bClose);
    void BuildFilter(int noOuterJoins, const CString& extra);
    // The schema map's inner (or outer) joins whose two tables are in use, in map order.
    void JoinsInUse(bool inner, const std::function<void(WORD leftField, int leftTable, WORD rightField, int rightTable)>& onJoin) const;
    CString ColumnOf(WORD fieldId, int tableNo) const;
    CString StoredName(int tableNo) const;
    // The WHERE form of a filter's SQL texts, over the given field of each key.
    CString FilterConditions(const CFilterExp* pFilter, const std::function<WORD(WORD key)>& fieldOf,
                             bool addTables);
    void EditStatement();
    // The one-shot lookup of the key and value fields of every row, or of the rows whose key
    // field equals pKey when it is given (sorted when sortField is not 0): each row's key and
    // value go to onRow until it answers false. 0 when an id is 0 or on a database error,
    // which is reported and traced.
    BOOL LookupRows(WORD keyField, const CDV* pKey, WORD valueField, WORD sortField, int bAscending,
                    const std::function<bool(const CDV& key, const CDV& value)>& onRow);
    // Opens, traces, reads every row into onRow and closes; 0 on a reported database error.
    BOOL ReadRows(const std::function<bool()>& onRow);

    std::vector<std::unique_ptr<SelectEntry>> m_SelectList;
    std::map<WORD, SelectEntry*> m_SelectMap;
    std::map<int, TableEntry> m_Tables;
    CString m_strWhere;
    int m_bCountOnly = 0;
    long m_lCount = -1;
    WORD m_nSortField = 0;     // the first sort field; 0 = no sort yet
    int m_bSortAscending = 0;  // the direction of the sort field added last
    DWORD m_nRowLimit = 0;
    std::map<WORD, SortJoinEntry> m_SortJoins;
    int m_bGroupBy = 0;
    std::vector<CString> m_GroupByList;
    int m_bInLists = 0;
    std::vector<InListEntry> m_InLists;
    int m_bSelectedJoinsOnly = 0;
    int m_bLatestPogVersion = 0;
    int m_bSpecialMerchFilter = 0;
    int m_nSpecialMerchLevel = 0;
    int m_bCheckJoins = 1;
    // FillData's selected fields of the definition it filled last.
    struct FillPlan {
        const CDataDef* pDef = nullptr;
        size_t selected = 0;
        std::vector<WORD> fields;
        std::vector<std::pair<WORD, const CDV*>> values;
    };
    mutable FillPlan m_fill;
    int m_bEqujoined = 0;      // AddEqujoin wrote a joining condition
    int m_bUnjoined = 0;       // the last statement built has tables nothing joins
};
