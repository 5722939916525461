// The baseline the database benchmarks measure against: a plain ODBC fetch of a statement,
// each column read as text with SQLGetData, as a straightforward ODBC program would.
#pragma once

#include "LorvantiDb.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// The same fetch into flat records: each column bound with SQLBindCol by its type (whole
// numbers as 64-bit integers, other numbers as doubles, dates and times as timestamps, the
// rest as text of the column's size) into one fixed-size record, copied after each fetch into
// one growing block, as a program reading straight into structs would. Returns the number of
// rows; the block is handed back in `records`.
inline long PlainBoundFetch(CLorvantiDb* pDb, std::string sql, std::vector<char>& records)
{
    HSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt);
    SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(hstmt, &columns);
    struct Column {
        SQLSMALLINT cType;
        size_t offset, size;
    };
    std::vector<Column> layout;
    size_t recordSize = 0;
    for (SQLUSMALLINT i = 1; i <= columns; ++i) {
        SQLCHAR name[256];
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
        SQLULEN columnSize = 0;
        SQLDescribeCol(hstmt, i, name, sizeof name, &nameLength, &sqlType, &columnSize, &digits, &nullable);
        Column column{SQL_C_CHAR, 0, 0};
        switch (sqlType) {
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
        case SQL_TINYINT:
        case SQL_BIT:
            column = {SQL_C_SBIGINT, 0, sizeof(SQLBIGINT)};
            break;
        case SQL_NUMERIC:
        case SQL_DECIMAL:
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            column = {SQL_C_DOUBLE, 0, sizeof(double)};
            break;
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TYPE_TIMESTAMP:
            column = {SQL_C_TYPE_TIMESTAMP, 0, sizeof(SQL_TIMESTAMP_STRUCT)};
            break;
        default:
            column.size = std::min<size_t>(columnSize ? columnSize : 255, 1024) + 1;
            break;
        }
        recordSize = (recordSize + 7) / 8 * 8;
        column.offset = recordSize;
        recordSize += column.size + sizeof(SQLLEN);  // the value, then its length or null
        layout.push_back(column);
    }
    std::vector<char> record(recordSize);
    for (SQLUSMALLINT i = 1; i <= columns; ++i) {
        const Column& column = layout[i - 1];
        SQLBindCol(hstmt, i, column.cType, record.data() + column.offset, static_cast<SQLLEN>(column.size),
                   reinterpret_cast<SQLLEN*>(record.data() + column.offset + column.size));
    }
    long rows = 0;
    records.clear();
    while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
        records.insert(records.end(), record.begin(), record.end());
        ++rows;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    benchmark::DoNotOptimize(records.data());
    return rows;
}
