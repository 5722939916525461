/*
 * Sets the default destination set of one store through a dialog: the store's current set is read
 * and handed to the dialog, the chosen text is checked to be a whole number, and two updates write
 * it. Each stage leaves early with its own result, so the updates run only after an accepted
 * dialog and a valid number. Database errors raised by the read and the updates are shown here and
 * come back as Failed.
 */
#include "dialogs/StoreDestination.h"

#include "dialogs/Destination.h"
#include "tables/Lv4locSet.h"

#include "LorvantiDb.h"

#include "afxdb.h"

#include <cerrno>
#include <cstdlib>

const char* const kStoreDestinationAboveStore =
    "The Default Destination Set can be defined only at the store level or below.";

namespace {

// The set id of the dialog's text; FALSE for an empty text or one that is not a whole number.
BOOL ParseSetId(CString text, long& id)
{
    text.Trim();
    if (text.IsEmpty())
        return FALSE;
    char* end = nullptr;
    // The whole text has to be used up: "12" gives 12, while "12a" stops at the a and is refused.
    // A number too large for long sets errno, which is why it is cleared first. On refusal id
    // keeps its old value.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || !end || *end != '\0')
        return FALSE;
    id = value;
    return TRUE;
}

}  // namespace

StoreDestinationResult SetStoreDestination(CLorvantiDb& db, int level, long storeId, CWnd* pParent)
{
    if (level < 4) {
        AfxMessageBox(kStoreDestinationAboveStore, MB_OK);
        return StoreDestinationResult::AboveStore;
    }
    CDestination dialog(pParent);
    dialog.m_nLevel = level;
    dialog.m_lLocationId = storeId;
    dialog.m_bStoreDefault = 1;
    CString sql;
    sql.Format("select tsydata.lv4loc.lv4loc_id,tsydata.lv4loc.lv4loc_userid,tsydata.lv4loc.lastsetdate,"
               "tsydata.lv4loc.newsetdate,tsydata.lv4loc.destination_set_id from tsydata.lv4loc where "
               "(tsydata.lv4loc.lv4loc_id = %ld or tsydata.lv4loc.lv4loc_id is null ) \t\tand "
               "tsydata.lv4loc.destination_set_id in(select "
               "tsyapp.destination.destination_set_id from tsyapp.destination)",
               storeId);
    try {
        CLorvantiDb::SaveSQL(sql);
        CLv4locset store(&db);
        store.Open(CRecordset::snapshot, sql);
        // No row comes back when the store has no set or its set is missing from
        // tsyapp.destination; the dialog then keeps its own initial value.
        if (!store.IsEOF())
            dialog.m_strDestSetId = store.m_DESTINATION_SET_ID;
        store.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return StoreDestinationResult::Failed;
    }
    if (dialog.DoModal() != IDOK)
        return StoreDestinationResult::Cancelled;
    long setId = 0;
    if (!ParseSetId(dialog.m_strDestSetId, setId)) {
        AfxMessageBox("Choose a destination set: \"" + dialog.m_strDestSetId + "\" is no destination set id.", MB_OK);
        return StoreDestinationResult::Refused;
    }
    // Remembered so that CommitTrans and Rollback are called only for a transaction that was
    // really opened.
    const BOOL inTransaction = db.BeginTrans();
    try {
        CString update;
        update.Format("update tsydata.lv4loc set %s = %ld where tsydata.lv4loc.lv4loc_id = %ld",
                      static_cast<LPCTSTR>(CLorvantiDb::UpdateSetColumn("tsydata.lv4loc.destination_set_id")), setId,
                      storeId);
        CLorvantiDb::SaveSQL(update);
        db.ExecuteSQL(update);
        update.Format("update tsyapp.destination set %s = 1 where tsyapp.destination.destination_set_id = %ld",
                      static_cast<LPCTSTR>(CLorvantiDb::UpdateSetColumn("tsyapp.destination.is_store_default")),
                      setId);
        CLorvantiDb::SaveSQL(update);
        db.ExecuteSQL(update);
        if (inTransaction)
            db.CommitTrans();
    } catch (CDBException* e) {
        if (inTransaction)
            db.Rollback();
        e->ReportError();
        e->Delete();
        return StoreDestinationResult::Failed;
    }
    return StoreDestinationResult::Written;
}
