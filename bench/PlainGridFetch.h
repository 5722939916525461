// The baseline of the grid benchmarks: a plain ODBC fetch of a statement, each column read as
// text with SQLGetData, then set into its cell of a grid-kit grid sized once for the rows.
#pragma once

#include "LorvantiDb.h"

#include "GXGridWnd.h"
#include "GXRange.h"

#include <string>
#include <vector>

// Runs `sql` on the connection, reads every row's columns as texts, sizes the grid once and
// fills it cell by cell under the update lock, then redraws it. With `shown` (1-based result
// columns), only those columns go into the grid, as a view shows a few of the fields it reads.
// Returns the number of rows.
inline ROWCOL PlainTextFetchIntoGrid(CLorvantiDb* pDb, std::string sql, CGXGridWnd& grid,
                                     const std::vector<SQLUSMALLINT>& shown = {})
{
    HSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt);
    SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(hstmt, &columns);
    std::vector<std::string> texts;
    char buffer[512];
    ROWCOL rows = 0;
    while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
        ++rows;
        for (SQLUSMALLINT i = 1; i <= columns; ++i) {
            SQLLEN indicator = 0;
            SQLGetData(hstmt, i, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
            texts.emplace_back(indicator == SQL_NULL_DATA ? "" : buffer);
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    std::vector<SQLUSMALLINT> set = shown;
    if (set.empty())
        for (SQLUSMALLINT i = 1; i <= columns; ++i)
            set.push_back(i);
    const BOOL bUpdate = grid.LockUpdate(TRUE);
    grid.SetRowCount(0);
    grid.SetColCount(static_cast<ROWCOL>(set.size()));
    grid.SetRowCount(rows);
    const size_t width = static_cast<size_t>(columns);
    for (ROWCOL r = 1; r <= rows; ++r)
        for (size_t c = 0; c < set.size(); ++c)
            grid.SetValueRange(CGXRange(r, static_cast<ROWCOL>(c + 1)),
                               texts[(r - 1) * width + (set[c] - 1)].c_str());
    grid.LockUpdate(bUpdate);
    grid.Redraw();
    return rows;
}
