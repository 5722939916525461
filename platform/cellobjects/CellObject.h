// CellObject: a query of the cell data-object library: opened on a connection with a
// statement, it hands out the rows' column texts one row at a time.
#pragma once

#include "core/String.h"
#include "core/Types.h"

#include <memory>

class CDatabase;
class CRecordset;

class CellObject {
public:
    explicit CellObject(CDatabase* pDb);
    ~CellObject();
    CellObject(const CellObject&) = delete;
    CellObject& operator=(const CellObject&) = delete;

    // Runs the statement (type -1: a scrollable snapshot; otherwise the recordset's open type)
    // and moves to the first row; FALSE without a connection. Errors raise CDBException.
    BOOL Open(int type, LPCTSTR lpszSQL);
    BOOL IsOpen() const;
    // True after the last row, and for a query that is not open.
    BOOL IsEOF() const;
    void MoveFirst();
    void MoveNext();
    // The text of the current row's column; empty for a null value or without a row.
    CString GetColumnText(LPCTSTR lpszColumn) const;

private:
    CDatabase* m_pDb;  // borrowed
    std::unique_ptr<CRecordset> m_set;
};
