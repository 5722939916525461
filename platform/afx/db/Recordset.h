// The framework's ODBC recordset: a statement's result, one current row at a time, with the
// row's columns exchanged into the members that DoFieldExchange names.
//
// Scrollable types (dynaset, snapshot, dynamic) read the whole result when they open and
// move freely; forwardOnly reads one row per move. AddNew, Edit and Delete write the one
// table the recordset reads, finding the row by its primary key (or by all its exactly
// comparable columns when the table has none); an update that does not hit exactly one row
// raises CDBException.
#pragma once

#include "core/Object.h"
#include "core/String.h"
#include "db/FieldExchange.h"
#include "db/OdbcApi.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDatabase;
class CDBVariant;

#define AFX_DB_USE_DEFAULT_TYPE (0xFFFFFFFF)
#define DEFAULT_FIELD_TYPE SQL_TYPE_NULL

class CRecordset : public CObject {
    DECLARE_DYNAMIC(CRecordset)
public:
    enum OpenType { dynaset = 0, snapshot = 1, forwardOnly = 2, dynamic = 3 };
    enum OpenOptions {
        none = 0x0,
        readOnly = 0x0004,
        appendOnly = 0x0008,
        skipDeletedRecords = 0x0001,
        noDirtyFieldCheck = 0x0002,
        useBookmarks = 0x0100,
        useMultiRowFetch = 0x0200,
        userAllocMultiRowBuffers = 0x0400,
        useExtendedFetch = 0x0800,
        executeDirect = 0x2000,
        optimizeBulkAdd = 0x4000,
        firstBulkAdd = 0x8000
    };
    enum EditMode { noMode, edit, addnew };

    explicit CRecordset(CDatabase* pDatabase = NULL);
    ~CRecordset() override;
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    // Runs lpszSQL (a SELECT, a "{call ...}", or a table name; NULL: GetDefaultSQL) with
    // m_strFilter and m_strSort, and moves to the first row. Connects through
    // GetDefaultConnect when the recordset has no open database. Errors raise CDBException.
    virtual BOOL Open(UINT nOpenType = AFX_DB_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = NULL,
                      DWORD dwOptions = none);
    virtual void Close();
    // Runs the statement again (rebuilt from the current filter, sort and parameters).
    virtual BOOL Requery();
    BOOL IsOpen() const { return m_hstmt != SQL_NULL_HSTMT; }

    BOOL IsEOF() const { return m_bEOF; }
    BOOL IsBOF() const { return m_bBOF; }
    BOOL IsDeleted() const;

    void MoveNext() { Move(1, SQL_FETCH_NEXT); }
    void MovePrev() { Move(1, SQL_FETCH_PRIOR); }
    void MoveFirst() { Move(1, SQL_FETCH_FIRST); }
    void MoveLast() { Move(1, SQL_FETCH_LAST); }
    // wFetchType: SQL_FETCH_NEXT, _PRIOR, _FIRST, _LAST, _ABSOLUTE (1-based; negative counts
    // from the end) or _RELATIVE (nRows from the current row; 0 reads it again).
    virtual void Move(long nRows, WORD wFetchType = SQL_FETCH_RELATIVE);
    void SetAbsolutePosition(long nRows) { Move(nRows, SQL_FETCH_ABSOLUTE); }
    // Scrollable: the rows of the result; forwardOnly: the rows read so far.
    long GetRecordCount() const;

    short GetODBCFieldCount() const;
    // Values of the current row by column name or 0-based index, converted to nFieldType
    // (an SQL_C_ type; DEFAULT_FIELD_TYPE picks one from the column's SQL type).
    void GetFieldValue(LPCTSTR lpszName, CDBVariant& varValue, short nFieldType = DEFAULT_FIELD_TYPE);
    void GetFieldValue(short nIndex, CDBVariant& varValue, short nFieldType = DEFAULT_FIELD_TYPE);
    void GetFieldValue(LPCTSTR lpszName, CString& strValue);
    void GetFieldValue(short nIndex, CString& strValue);

    virtual void AddNew();
    virtual void Edit();
    // Writes the pending AddNew or Edit; FALSE when no field changed.
    virtual BOOL Update();
    virtual void Delete();
    void CancelUpdate();

    BOOL CanUpdate() const;
    BOOL CanAppend() const;
    BOOL CanScroll() const { return m_nOpenType != forwardOnly; }
    BOOL CanTransact() const;

    BOOL IsFieldNull(void* pv);
    void SetFieldNull(void* pv, BOOL bNull = TRUE);
    BOOL IsFieldDirty(void* pv);
    void SetFieldDirty(void* pv, BOOL bDirty = TRUE);

    const CString& GetSQL() const { return m_strSQL; }
    const CString& GetTableName() const { return m_strTableName; }

    virtual CString GetDefaultConnect();
    virtual CString GetDefaultSQL();
    virtual void DoFieldExchange(CFieldExchange* pFX);
    // Called for the statement before it runs; the database's options first.
    virtual void OnSetOptions(HSTMT hstmt);
    // Called while the driver reports a statement as still executing.
    virtual void OnWaitForDataSource(BOOL bStillExecuting);

    HSTMT m_hstmt;
    CDatabase* m_pDatabase;
    CString m_strFilter;  // WHERE text, without "WHERE"
    CString m_strSort;    // ORDER BY text, without "ORDER BY"
    UINT m_nFields;       // output columns DoFieldExchange names
    UINT m_nParams;       // parameters DoFieldExchange names

protected:
    // The steps of Open: AllocHstmt, OnSetOptions, BuildSQL, PrepareAndExecute, MoveNext.
    void AllocHstmt();
    // m_strSQL from lpszSQL (or GetDefaultSQL), the bound columns, filter and sort; a
    // recordset that makes its own statement overrides it (Open and Requery call it).
    virtual void BuildSQL(LPCTSTR lpszSQL);
    // Binds the parameters, runs m_strSQL and reads the columns' descriptions (and, when
    // scrollable, every row); the position is then before the first row.
    void PrepareAndExecute();
    // Open's steps on the open database, from AllocHstmt to the first row; closes the
    // recordset when any fails.
    BOOL OpenStatement(LPCTSTR lpszSQL);

private:
    // BuildSQL, PrepareAndExecute and the first row; closes the recordset when any fails.
    BOOL RunToFirstRow(LPCTSTR lpszSQL);

protected:
    UINT m_nDefaultType;
    UINT m_nOpenType;
    DWORD m_dwOptions;
    CString m_strSQL;
    CString m_strTableName;
    BOOL m_bEOF;
    BOOL m_bBOF;
    UINT m_nEditMode;

private:
    struct State;
    std::unique_ptr<State> m_state;

    void LoadCurrentRow();
    // Binds the result's columns as text (see State::BoundColumn) and sets the rowset size.
    void BindColumns();
    // The next row of the result into row, reusing its strings' buffers; false after the last.
    bool FetchRow(std::vector<std::optional<std::string>>& row);
    // The value of a column of the current row; throws without a current row or such a column.
    const std::optional<std::string>& CurrentValue(short nIndex) const;
    // A column of the current row with SQLGetData, whatever its length.
    std::optional<std::string> ReadColumn(size_t index);
    void CheckStatement(RETCODE nRetCode);
    int FieldIndex(const void* pv);
    void CollectFields(CFieldExchange& fx);
    void ResetState();
    // "col = ? AND ..." finding the current row in its table; appends the parameters.
    std::string RowCondition(std::vector<CFieldExchange::Field>& params);
    // Runs an insert, update or delete that must hit exactly one row; undone otherwise.
    void ExecuteOneRow(const std::string& sql, const std::vector<CFieldExchange::Field>& params);
};
