#include "CfgMgr.h"

#include "FirstValue.h"
#include "LogonNumber.h"
#include "SavedFilter.h"
#include "SavedInfo.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"
#include "TsyLogon.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

// The owner condition of a scope code on tsyapp.filtersets: a user's filter carries the
// user, a group's only the group, everybody's neither.
CString FilterScopeCondition(int scope)
{
    const CString user = "(tsy_user_id = " + LogonNumber(CTsyLogon::GetUserId()) + ")";
    const CString group =
        "(tsy_user_id IS NULL AND tsy_group_id = " + LogonNumber(CTsyLogon::GetGroupId()) + ")";
    const CString global = "(tsy_user_id IS NULL AND tsy_group_id IS NULL)";
    switch (scope) {
    case 1: return user;
    case 2: return group;
    case 3: return global;
    case 4: return "(" + group + " OR " + global + ")";
    case 5: return "(" + user + " OR " + group + ")";
    case 6: return "(" + user + " OR " + global + ")";
    case 7: return "(" + user + " OR " + group + " OR " + global + ")";
    default: return "(1 = 0)";
    }
}

CString LevelAndType(HL_TYPE level, CFGMGR_TYPES type)
{
    return "view_type = " + CSqlLiteral::Number(static_cast<long>(type)) +
           " and level_id = " + CSqlLiteral::Number(static_cast<long>(level));
}

}  // namespace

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

void CCfgMgr::GetDefaultSavedFilterName(CString& name, HL_TYPE level, CFGMGR_TYPES type)
{
    name.Empty();
    if (!m_pDb || !m_pDb->IsOpen())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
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
    if (CSavedFilter* pFilter = id.IsEmpty() ? nullptr : CSavedFilter::Load(pDoc, this, std::atol(id)))
        return pFilter;
    return new CSavedFilter(pDoc, this, level, 0, type);
}

int CCfgMgr::SetFilterAsDefault(CFGMGR_TYPES type, const CString& name, HL_TYPE level)
{
    return MakeOnlyDefault("tsyapp.filtersets", "filterset_id", LevelAndType(level, type),
                           LevelAndType(level, type) + " and " + FilterScopeCondition(7) +
                               " and name = " + CSqlLiteral::Text(name),
                           name.IsEmpty());
}
