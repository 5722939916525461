/*
 * Carries the common life of a configuration set: freeing it, saving it in a transaction and
 * asking about unsaved changes. Save hands the work to WriteInTransaction, which calls the virtual
 * SaveRow and then SaveContents, so derived sets supply their contents without handling commit or
 * rollback.
 */
#include "CfgSet.h"
#include "OwnerRights.h"

#include "afxdb.h"
#include "afxwin.h"

#include "SqlLiteral.h"

IMPLEMENT_DYNAMIC(CCfgSet, CObject)
IMPLEMENT_DYNAMIC(CGridSet, CCfgSet)

CCfgSet::CCfgSet(long id, const CString& name, CFGMGR_TYPES type) : m_lId(id), m_strName(name), m_Type(type) {}

// Does not drop a reference itself: a holder calls DecrementRefCount first, or the count of 1 from
// construction keeps the set alive. After TRUE the pointer is dead.
BOOL CCfgSet::Release()
{
    if (m_nRefCount > 0 || !CanFree())
        return FALSE;
    delete this;
    return TRUE;
}

BOOL CCfgSet::CheckDatabaseDependencies(CDatabase* pDb, const CString& sql, UINT nMessageId)
{
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    CString found;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString value;
        rows.GetFieldValue(static_cast<short>(0), value);
        // The line break goes in even for an empty value, so one such row still counts as a
        // dependency.
        found += "\n" + value;
    }
    rows.Close();
    if (found.IsEmpty())
        return FALSE;
    CString message;
    message.LoadString(nMessageId);
    AfxMessageBox(message + "\n" + found, MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
}

BOOL CCfgSet::Save(int, int bReportErrors)
{
    if (!WriteInTransaction(0, bReportErrors))
        return FALSE;
    // The dirty marks are cleared after a successful write, so a failed save can be tried again.
    m_bDirty = FALSE;
    m_dirtyLevels.clear();
    return TRUE;
}

BOOL CCfgSet::WriteInTransaction(int level, int bReportErrors)
{
    if (!m_pDb)
        return FALSE;
    const long storedId = m_lId;
    // Inside a transaction of the caller's, BeginTrans refuses and the writes join that one.
    const BOOL own = m_pDb->BeginTrans();
    auto undo = [&] {
        // A transaction opened by the caller is left for the caller to roll back.
        if (own)
            m_pDb->Rollback();
        m_lId = storedId;  // a row inserted by SaveRow is gone again
    };
    try {
        // The row comes first, because SaveContents writes under the id that SaveRow may just have
        // assigned.
        if (!SaveRow()) {
            undo();
            if (bReportErrors)
                AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
            return FALSE;
        }
        SaveContents(level);
        if (own && !m_pDb->CommitTrans()) {
            m_lId = storedId;
            if (bReportErrors)
                AfxMessageBox("The set could not be saved: the database refused to commit it.", MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    } catch (CDBException* e) {
        undo();
        if (bReportErrors)
            e->ReportError();
        e->Delete();
        return FALSE;
    } catch (...) {
        undo();
        throw;
    }
    return TRUE;
}

void CCfgSet::PromptToSaveIfDirty()
{
    if (!IsDirty(0))
        return;
    CString question;
    question.Format("Do you want to save the changes to %s?", m_strName.GetString());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        Save(1, 1);
}
