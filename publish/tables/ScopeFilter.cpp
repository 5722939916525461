/*
 * Builds the owner condition for a statement's where clause and maps three check boxes to the code
 * that selects it.
 */
#include "tables/ScopeFilter.h"

#include "TsyLogon.h"

#include <cstdlib>

CString ScopeCondition(int nCode, LPCTSTR lpszTable)
{
    const CString table = lpszTable ? lpszTable : "";
    CString user, group;
    // Converting with atol puts a plain number into the statement, whatever text follows the
    // digits; text without a leading number gives 0.
    user.Format("%stsy_user_id = %ld", table.GetString(), std::atol(CTsyLogon::GetUserId()));
    group.Format("%stsy_group_id = %ld", table.GetString(), std::atol(CTsyLogon::GetGroupId()));
    const CString global = "(" + table + "tsy_user_id is null and " + table + "tsy_group_id is null)";
    switch (nCode) {
    case 1:
        return user;
    case 2:
        return group;
    case 3:
        return global;
    case 4:
        // The outer brackets keep the "or" together when a caller joins the condition with "and".
        // Code 4 with "a." and group 12 gives (a.tsy_group_id = 12 or (a.tsy_user_id is null and
        // a.tsy_group_id is null)).
        return "(" + group + " or " + global + ")";
    case 5:
        return "(" + user + " or " + group + ")";
    case 6:
        return "(" + user + " or " + global + ")";
    default:
        return "(" + user + " or " + group + " or " + global + ")";
    }
}

int ScopeCode(bool bUser, bool bGroup, bool bGlobal)
{
    // Wider choices are tested first; with the pairs ahead, all three boxes would end as 6.
    if (bUser && bGroup && bGlobal)
        return 7;
    if (bUser && bGlobal)
        return 6;
    if (bUser && bGroup)
        return 5;
    if (bGroup && bGlobal)
        return 4;
    if (bGlobal)
        return 3;
    if (bGroup)
        return 2;
    return bUser ? 1 : 0;
}
