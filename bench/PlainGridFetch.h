// The baseline of the grid benchmarks: a plain ODBC fetch of a statement, each column read as
// text with SQLGetData, then set into its cell of a grid-kit grid sized once for the rows.
#pragma once

#include "LorvantiDb.h"

#include "GXGridWnd.h"
#include "GXRange.h"

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

inline std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The last SELECT of the table (upper case, e.g. "LV10MAST") in an SQL trace that is no count
// and holds `holding` (upper case; any when empty): the statement a view ran.
inline std::string LastTracedSelect(const std::string& trace, const std::string& table, const std::string& holding = {})
{
    std::istringstream lines(trace);
    std::string line, found;
    while (std::getline(lines, line)) {
        const std::string upper = UpperCase(line);
        if (upper.rfind("SELECT", 0) == 0 && upper.find(table) != std::string::npos &&
            upper.find("COUNT(") == std::string::npos && upper.find(holding) != std::string::npos)
            found = line;
    }
    return found;
}

// The 1-based places of the table's columns (upper case table, as "TSYDATA.<table>.<column>")
// in the statement's select list; a column not selected is left out.
inline std::vector<SQLUSMALLINT> SelectedColumns(const std::string& statement, const std::string& table,
                                                 const std::vector<std::string>& names)
{
    const std::string upper = UpperCase(statement);
    const size_t from = upper.find(" FROM ");
    std::vector<std::string> selected;
    std::istringstream list(upper.substr(7, from == std::string::npos ? std::string::npos : from - 7));
    for (std::string column; std::getline(list, column, ',');)
        selected.push_back(column);
    std::vector<SQLUSMALLINT> places;
    for (const std::string& name : names)
        for (size_t i = 0; i < selected.size(); ++i)
            if (selected[i] == "TSYDATA." + table + "." + UpperCase(name)) {
                places.push_back(static_cast<SQLUSMALLINT>(i + 1));
                break;
            }
    return places;
}

// Runs `sql` on the connection and reads every row's columns as texts, row after row into
// `texts` (a null as ""). Returns the number of rows; `columns` is the result's width.
inline ROWCOL PlainTextRows(CLorvantiDb* pDb, std::string sql, std::vector<std::string>& texts, SQLSMALLINT& columns)
{
    HSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt);
    SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    columns = 0;
    SQLNumResultCols(hstmt, &columns);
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
    return rows;
}

// Runs `sql` on the connection, reads every row's columns as texts, sizes the grid once and
// fills it cell by cell under the update lock, then redraws it. With `shown` (1-based result
// columns), only those columns go into the grid, as a view shows a few of the fields it reads.
// Returns the number of rows.
inline ROWCOL PlainTextFetchIntoGrid(CLorvantiDb* pDb, std::string sql, CGXGridWnd& grid,
                                     const std::vector<SQLUSMALLINT>& shown = {})
{
    std::vector<std::string> texts;
    SQLSMALLINT columns = 0;
    const ROWCOL rows = PlainTextRows(pDb, std::move(sql), texts, columns);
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
