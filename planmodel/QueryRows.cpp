/*
 * Runs a statement and hands its rows on as texts, and builds number lists for such statements.
 */
#include "QueryRows.h"

#include "LorvantiDb.h"

#include "afxdb.h"

void ForEachQueryRow(CDatabase* pDb, const CString& sql, int nColumns,
                     const std::function<void(const CStringArray&)>& onRow)
{
    CLorvantiDb::SaveSQL(sql);
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    CStringArray columns;
    columns.SetSize(nColumns);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        for (int i = 0; i < nColumns; ++i)
            rows.GetFieldValue(static_cast<short>(i), columns[i]);
        // The same array is refilled for each row, so onRow must copy what it keeps.
        onRow(columns);
    }
    rows.Close();
}

// The set yields ascending order: {7, 3} gives "3,7".
CString NumberList(const std::set<long>& numbers)
{
    CString list;
    for (long number : numbers) {
        CString one;
        one.Format(list.IsEmpty() ? "%ld" : ",%ld", number);
        list += one;
    }
    return list;
}
