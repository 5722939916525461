/*
 * Saves a batch of new rows under one transaction, so that a failure part way through leaves none
 * of them in the database.
 */
#include "shell/RowSaving.h"

#include "Data.h"
#include "DataSaver.h"
#include "LorvantiDb.h"

#include "afxdb.h"
#include "window/MessageBox.h"

bool SaveAddedRowsInTransaction(CLorvantiDb* pDb, const std::vector<std::unique_ptr<CData>>& rows,
                                const std::function<void(CData&)>& prepare)
{
    if (!pDb->BeginTrans()) {
        AfxMessageBox("The transaction could not be started.", MB_OK);
        return false;
    }
    try {
        for (const auto& pRow : rows) {
            // The row is prepared before it is marked and saved, so values set here are in place
            // when Save is called.
            if (prepare)
                prepare(*pRow);
            pRow->MarkAdded();
            CDataSaver saver(pDb, pRow.get());
            if (!saver.Save(pRow.get(), 1, 7)) {
                pDb->Rollback();
                AfxMessageBox(saver.GetLastError(), MB_OK);
                return false;
            }
        }
    } catch (CDBException* e) {
        // Rolled back before the message box, so the transaction is not held open while the user
        // reads.
        pDb->Rollback();
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        return false;
    }
    if (!pDb->CommitTrans()) {
        pDb->Rollback();
        AfxMessageBox("The transaction could not be committed.", MB_OK);
        return false;
    }
    return true;
}
