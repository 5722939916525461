/*
 * Turns a row's data state into one kind of write, lets the mode filter it, and hands the row to a
 * CRowWriter inside a transaction scope. The scope decides what follows: after a commit of its own
 * the row is marked saved at once, while inside a caller's transaction it waits in pendingrows. A
 * CDBException ends like a refused write, as FALSE with its text in m_strError.
 */
#include "DataSaver.h"

#include "Data.h"
#include "LorvantiDb.h"
#include "PendingRows.h"
#include "RowWriter.h"

namespace {

// The write a row's state asks for; 0 for none.
int KindOf(const CData& row)
{
    switch (row.GetDataState()) {
    case CData::dataNew: return CRowWriter::kindInsert;
    case CData::dataDeleted: return CRowWriter::kindDelete;
    case CData::dataChanged: return CRowWriter::kindUpdate;
    case CData::dataUnchanged: return row.HasChanges() ? CRowWriter::kindUpdate : 0;
    default: return 0;
    }
}

}  // namespace

CDataSaver::CDataSaver(CLorvantiDb* pDb, CData* pData) : m_pDb(pDb), m_pData(pData) {}

BOOL CDataSaver::Save() { return Save(m_pData, 1, 7); }

BOOL CDataSaver::Save(CData* pData, int bTransaction, int mode)
{
    m_strError.Empty();
    if (!pData) {
        m_strError = "No row to save.";
        return FALSE;
    }
    if (!m_pDb || !m_pDb->IsOpen()) {
        m_strError = "The database is not connected.";
        return FALSE;
    }
    const int kind = KindOf(*pData);
    // Kinds are bits tested against the mode: an update (2) under mode 5 gives 2 & 5 = 0, so
    // nothing is written.
    if (kind == 0 || (kind & mode) == 0)
        return TRUE;
    CRowWriter writer(m_pDb);
    BOOL written = FALSE;
    try {
        CRowWriter::Scope scope(m_pDb, bTransaction != 0);
        if (!scope.Started()) {
            m_strError = "The transaction could not be started.";
            return FALSE;
        }
        written = writer.Write(*pData, kind);
        m_strError = writer.GetLastError();
        if (!written) {
            scope.Abandon();
            return FALSE;
        }
        if (!scope.Commit()) {
            m_strError = "The transaction could not be committed.";
            return FALSE;
        }
        // The caller may still roll back, so the row must not count as stored before
        // CLorvantiDb::CommitTrans settles it.
        if (scope.InCallersTransaction())
            pendingrows::Add(m_pDb, pData);
        else
            pData->MarkSaved();
    } catch (CDBException* e) {
        m_strError = e->m_strError;
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
