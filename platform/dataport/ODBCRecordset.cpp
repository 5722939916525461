/*
 * Saves many rows as one unit. SaveBulk first works out which rows need a write and of which kind,
 * then runs the writes in one transaction scope and touches the rows' states only after its
 * commit. An element that is not a row fails the call before the first write. Updates run after
 * the inserts and deletes, whatever their place in the array.
 */
#include "ODBCRecordset.h"

#include "Data.h"
#include "LorvantiDb.h"
#include "PendingRows.h"
#include "RowWriter.h"

#include <vector>

IMPLEMENT_DYNAMIC(ODBCRecordset, CRecordset)

namespace {

// The kind a row is written as; 0 when it is left out.
int KindOf(const CData& row, int kind)
{
    if (row.GetDataState() == CData::dataCopy)
        return 0;
    // A single kind is forced on the row whatever its state, so asking for updates writes even an
    // unchanged row. A mix such as insert and delete (1 | 4 = 5) takes just the rows whose state
    // asks for one of them.
    for (int single : {CRowWriter::kindInsert, CRowWriter::kindUpdate, CRowWriter::kindDelete})
        if (kind == single)
            return single;
    switch (row.GetDataState()) {
    case CData::dataNew: return kind & CRowWriter::kindInsert;
    case CData::dataDeleted: return kind & CRowWriter::kindDelete;
    case CData::dataChanged: return kind & CRowWriter::kindUpdate;
    default: return row.HasChanges() ? kind & CRowWriter::kindUpdate : 0;
    }
}

}  // namespace

ODBCRecordset::ODBCRecordset(CLorvantiDb* pDb) : CRecordset(pDb), m_pDb(pDb) {}

BOOL ODBCRecordset::SaveBulk(const CObArray& rows, int kind)
{
    m_strError.Empty();
    std::vector<std::pair<CData*, int>> writes;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        // A null element fails the cast too and is reported the same way.
        auto* row = dynamic_cast<CData*>(rows[i]);
        if (!row) {
            m_strError = "An element of the rows is not a row.";
            return FALSE;
        }
        if (int rowKind = KindOf(*row, kind))
            writes.push_back({row, rowKind});
    }
    if (writes.empty())
        return TRUE;
    if (!m_pDb || !m_pDb->IsOpen()) {
        m_strError = "The database is not connected.";
        return FALSE;
    }
    CRowWriter writer(m_pDb);
    try {
        CRowWriter::Scope scope(m_pDb, true);
        if (!scope.Started()) {
            m_strError = "The transaction could not be started.";
            return FALSE;
        }
        // Updates go in batches; inserts and deletes row by row, in the rows' order.
        std::vector<const CData*> updates;
        for (const auto& [row, rowKind] : writes) {
            if (rowKind == CRowWriter::kindUpdate) {
                updates.push_back(row);
                continue;
            }
            if (!writer.Write(*row, rowKind)) {
                m_strError = writer.GetLastError();
                scope.Abandon();
                return FALSE;
            }
        }
        if (!updates.empty() && !writer.WriteUpdates(updates)) {
            m_strError = writer.GetLastError();
            scope.Abandon();
            return FALSE;
        }
        if (!scope.Commit()) {
            m_strError = "The transaction could not be committed.";
            return FALSE;
        }
        // Left until after the commit, so a failure halfway has marked no row as saved.
        for (const auto& [row, rowKind] : writes) {
            if (scope.InCallersTransaction())
                pendingrows::Add(m_pDb, row);
            else
                row->MarkSaved();
        }
    } catch (CDBException* e) {
        m_strError = e->m_strError;
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
