/*
 * Lists, loads, marks as default and deletes the saved filters of tsyapp.filtersets. Lookups
 * narrow the rows by view type, level and owner scope, fetch one id under m_mutex, and let
 * CSavedFilter::Load build the object once the lock is gone. Errors in the queries made here for
 * listing and lookup are reported and leave the result empty or partly filled, while a failed
 * delete is rolled back and thrown on to the caller.
 */
#include "CfgMgr.h"

#include "FirstValue.h"
#include "LogonNumber.h"
#include "OwnerRights.h"
#include "SavedFilter.h"
#include "SavedInfo.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"
#include "TsyLogon.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cstdlib>

namespace {

// The owner condition of a scope code on tsyapp.filtersets: a user's filter carries the
// user, a group's only the group, everybody's neither; code 0 lists none.
CString FilterScopeCondition(int scope) { return UserGroupScopeCondition(scope, false); }

// Shared by the listing, the lookups and the default marking, so that they agree on which filters
// belong to one level and type.
CString LevelAndType(HL_TYPE level, CFGMGR_TYPES type)
{
    return "view_type = " + CSqlLiteral::Number(static_cast<long>(type)) +
           " and level_id = " + CSqlLiteral::Number(static_cast<long>(level));
}

}  // namespace

// Appends to infos without clearing it, and the new CSavedInfo objects pass to the caller with the
// list. After a read error the entries already added stay.
void CCfgMgr::GetSavedFilterInfoByType(HL_TYPE level, CFGMGR_TYPES type, CObList& infos, int scope)
{
    if (!m_pDb || !m_pDb->IsOpen())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const CString sql = "select filterset_id, name, tsy_user_id, tsy_group_id from tsyapp.filtersets where " +
                        LevelAndType(level, type) + " and " + FilterScopeCondition(scope) +
                        " order by name, filterset_id";
    try {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString id, name, user, group;
            rows.GetFieldValue(static_cast<short>(0), id);
            rows.GetFieldValue(static_cast<short>(1), name);
            rows.GetFieldValue(static_cast<short>(2), user);
            rows.GetFieldValue(static_cast<short>(3), group);
            // The user column decides first, then the group: no user and group 4 gives 1, neither
            // gives 2.
            const int owner = !user.IsEmpty() ? 0 : (!group.IsEmpty() ? 1 : 2);
            infos.AddTail(new CSavedInfo(name, std::atol(id), type, owner));
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}

CSavedFilter* CCfgMgr::GetSavedFilter(CDocument* pDoc, long id) { return CSavedFilter::Load(pDoc, this, id); }

CSavedFilter* CCfgMgr::GetSavedFilter(CDocument* pDoc, const CString& name, CFGMGR_TYPES type, HL_TYPE level)
{
    if (name.IsEmpty() || !m_pDb || !m_pDb->IsOpen())
        return nullptr;
    CString id;
    {
        // The lock ends before Load runs, because Load receives this manager and a call back into
        // a locking method would block on the same mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        try {
            // FirstValue supplies a single id, so the order by is what prefers a user's filter to
            // a group's, and a group's to everybody's.
            id = FirstValue(m_pDb, "select filterset_id from tsyapp.filtersets where " + LevelAndType(level, type) +
                                       " and name = " + CSqlLiteral::Text(name) + " and " + FilterScopeCondition(7) +
                                       " order by case when tsy_user_id is not null then 0 when tsy_group_id is not"
                                       " null then 1 else 2 end, filterset_id");
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
            id.Empty();
        }
    }
    return id.IsEmpty() ? nullptr : CSavedFilter::Load(pDoc, this, std::atol(id));
}

void CCfgMgr::GetDefaultSavedFilterName(CString& name, HL_TYPE level, CFGMGR_TYPES type)
{
    name.Empty();
    if (!m_pDb || !m_pDb->IsOpen())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        // Condition and order match those in GetDefaultSavedFilter, so that the name and the
        // loaded filter come from the same row; change both together. Of several flagged rows the
        // lowest id comes first.
        name = FirstValue(m_pDb, "select name from tsyapp.filtersets where " + LevelAndType(level, type) +
            " and default_flag = 1 and " + FilterScopeCondition(7) + " order by filterset_id");
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        name.Empty();
    }
}

CSavedFilter* CCfgMgr::GetDefaultSavedFilter(CDocument* pDoc, HL_TYPE level, CFGMGR_TYPES type)
{
    CString id;
    if (m_pDb && m_pDb->IsOpen()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        try {
            id = FirstValue(m_pDb, "select filterset_id from tsyapp.filtersets where " +
                LevelAndType(level, type) + " and default_flag = 1 and " + FilterScopeCondition(7) +
                " order by filterset_id");
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
            id.Empty();
        }
    }
    // A closed database, no default, a failed query and a null from Load all fall through to a new
    // filter for the level and type, so callers need no null check.
    if (CSavedFilter* pFilter = id.IsEmpty() ? nullptr : CSavedFilter::Load(pDoc, this, std::atol(id)))
        return pFilter;
    return new CSavedFilter(pDoc, this, level, 0, type);
}

int CCfgMgr::SetFilterAsDefault(CFGMGR_TYPES type, const CString& name, HL_TYPE level)
{
    // The first condition spans the filters of the level and type, the second picks the named one
    // within a scope; an empty name is passed on as a flag.
    return MakeOnlyDefault("tsyapp.filtersets", "filterset_id", LevelAndType(level, type),
                           LevelAndType(level, type) + " and " + FilterScopeCondition(7) +
                               " and name = " + CSqlLiteral::Text(name),
                           name.IsEmpty());
}

int CCfgMgr::DeleteSavedFilter(long id)
{
    if (!m_pDb || !m_pDb->IsOpen())
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    CString userId, groupId;
    {
        CRecordset owner(m_pDb);
        owner.Open(CRecordset::forwardOnly,
                   "select tsy_user_id, tsy_group_id from tsyapp.filtersets where filterset_id = " +
                       CSqlLiteral::Number(id),
                   CRecordset::readOnly);
        // Noted before Close, since the record position belongs to the open record set. The block
        // also ends that record set before the deletes use the connection.
        const BOOL found = !owner.IsEOF();
        if (found) {
            owner.GetFieldValue(static_cast<short>(0), userId);
            owner.GetFieldValue(static_cast<short>(1), groupId);
        }
        owner.Close();
        if (!found)
            return 0;
    }
    const int scope = UserGroupOwnerScope(userId, groupId);
    // Another user's filter is never the logon's to delete; a group's or everybody's needs the right.
    if (scope == 1 && std::atol(userId) != std::atol(CTsyLogon::GetUserId())) {
        AfxMessageBox("This filter is another user's own; nothing was deleted.", MB_OK | MB_ICONSTOP);
        return 0;
    }
    if (!MayChangeOwnerScope(scope)) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return 0;
    }
    const CString ofFilter = " where filterset_id = " + CSqlLiteral::Number(id);
    // The filter goes with its conditions, or nothing goes.
    const BOOL own = m_pDb->BeginTrans();
    try {
        m_pDb->ExecuteSQL("delete from tsyapp.filterexpr" + ofFilter);
        m_pDb->ExecuteSQL("delete from tsyapp.filterflds" + ofFilter);
        m_pDb->ExecuteSQL("delete from tsyapp.filtersets" + ofFilter + " and " + UserGroupOwnerCondition(scope));
        // A failed commit is thrown to share the rollback below. When no transaction was begun
        // here, own is false and neither commit nor rollback is called.
        if (own && !m_pDb->CommitTrans())
            AfxThrowDBException(AFX_SQL_ERROR, m_pDb, SQL_NULL_HSTMT);
    } catch (CDBException*) {
        if (own)
            m_pDb->Rollback();
        throw;
    }
    return 1;
}
