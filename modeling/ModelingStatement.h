// The modeling instance's writes: one ODBC statement on the connection's handle, prepared once
// and run as often as the caller sets new values, each value a bound parameter; and the
// instance procedures called with the instance id bound.
#pragma once

#include "core/String.h"

#include <map>
#include <memory>

class CDatabase;

class CModelingStatement {
public:
    // Allocates the statement; raises CDBException when the connection refuses.
    explicit CModelingStatement(CDatabase* pDatabase);
    ~CModelingStatement();
    CModelingStatement(const CModelingStatement&) = delete;
    CModelingStatement& operator=(const CModelingStatement&) = delete;

    // Prepares the statement (traced); its ? markers take the values set below, numbered from
    // 1. Raises CDBException.
    void Prepare(const CString& sql);
    // The value of marker n for the next Execute: a whole number, a number, a text.
    void SetLong(int n, long value);
    void SetDouble(int n, double value);
    void SetText(int n, const CString& text);
    // Runs the prepared statement with the values set; a result of an earlier run is closed
    // first. Raises CDBException.
    void Execute();
    // Prepares and runs at once.
    void Execute(const CString& sql);
    // The first column of the next row as a whole number (0 when null); false after the last.
    bool FetchLong(long& value);

private:
    struct Value;
    void Check(short rc);

    CDatabase* m_pDatabase;
    void* m_hstmt = nullptr;
    std::map<int, std::unique_ptr<Value>> m_values;  // the bound buffers stay where they are
    bool m_bOpen = false;
};

// "{ call <procedure>(?)}" with the instance id bound as a whole number of ten digits. A
// failure is shown with the database's text and gives false; with bPlainSuccessOnly a success
// with information counts as a failure too.
bool CallInstanceProcedure(CDatabase* pDatabase, const char* procedure, long lInstanceId, bool bPlainSuccessOnly);
