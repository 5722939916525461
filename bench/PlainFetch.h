// The baseline the database benchmarks measure against: a plain ODBC fetch of a statement,
// each column read as text with SQLGetData, as a straightforward ODBC program would.
#pragma once

#include "LorvantiDb.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Runs `sql` on the connection and reads every row; returns the number of rows.
inline long PlainTextFetch(CLorvantiDb* pDb, std::string sql)
{
    HSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt);
    SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(hstmt, &columns);
    std::vector<std::string> values(static_cast<size_t>(columns));
    char buffer[512];
    long rows = 0;
    while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
        for (SQLUSMALLINT i = 1; i <= columns; ++i) {
            SQLLEN indicator = 0;
            SQLGetData(hstmt, i, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
            if (indicator != SQL_NULL_DATA)
                values[i - 1].assign(buffer);
        }
        ++rows;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    benchmark::DoNotOptimize(values);
    return rows;
}
