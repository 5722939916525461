// Who may change what an owner holds: the user's own sets and filters always, the group's
// only with the logon's group configuration right, everybody's only with the global one,
// each exactly "Y". Checked where the statement is made, not only where a button is enabled.
#pragma once

#include "LogonNumber.h"
#include "TsyLogon.h"

// By the owner scope a set or filter is stored under: 1 the user's, 2 the group's, 3 everybody's.
inline bool MayChangeOwnerScope(int ownerScope)
{
    switch (ownerScope) {
    case 2: return CTsyLogon::GetGroupConfigRights() == "Y";
    case 3: return CTsyLogon::GetGlobalConfigRights() == "Y";
    default: return true;
    }
}

// The refusal when the right is missing.
inline constexpr const char* kOwnerRightMissing =
    "You do not have the right to change a group or global set; nothing was changed.";

// The condition on tsyapp.cfg_sets' owner columns of the sets an owner scope holds for the
// logon: 1 its own, 2 its group's, 3 everybody's (any other stored scope counts as that).
inline CString CfgSetOwnerCondition(int ownerScope)
{
    if (ownerScope == 1)
        return "owner_scope = 1 and owner_id = " + LogonNumber(CTsyLogon::GetUserId());
    if (ownerScope == 2)
        return "owner_scope = 2 and owner_id = " + LogonNumber(CTsyLogon::GetGroupId());
    return "owner_scope not in (1, 2)";
}

// The sets the logon sees: its own, its group's and everybody's.
inline CString CfgSetsSeenCondition()
{
    return "((" + CfgSetOwnerCondition(1) + ") or (" + CfgSetOwnerCondition(2) + ") or (" + CfgSetOwnerCondition(3) +
           "))";
}

// The same for the tables that keep the owner as tsy_user_id and tsy_group_id (filters and
// bookmarks: the user's row has its user, the group's only its group, everybody's neither).
inline CString UserGroupOwnerCondition(int ownerScope)
{
    if (ownerScope == 1)
        return "tsy_user_id = " + LogonNumber(CTsyLogon::GetUserId());
    if (ownerScope == 2)
        return "tsy_user_id is null and tsy_group_id = " + LogonNumber(CTsyLogon::GetGroupId());
    return "tsy_user_id is null and tsy_group_id is null";
}

// Those tables' owner condition of a scope code: 1 the user's, 2 the group's, 3 everybody's, 4
// group and everybody, 5 user and group, 6 user and everybody, 7 all three; 0 the user's own
// with bZeroIsOwn, else none.
inline CString UserGroupScopeCondition(int scope, bool bZeroIsOwn)
{
    const CString user = "(" + UserGroupOwnerCondition(1) + ")";
    const CString group = "(" + UserGroupOwnerCondition(2) + ")";
    const CString global = "(" + UserGroupOwnerCondition(3) + ")";
    switch (scope) {
    case 1: return user;
    case 2: return group;
    case 3: return global;
    case 4: return "(" + group + " or " + global + ")";
    case 5: return "(" + user + " or " + group + ")";
    case 6: return "(" + user + " or " + global + ")";
    case 7: return "(" + user + " or " + group + " or " + global + ")";
    default: return bZeroIsOwn ? user : CString("(1 = 0)");
    }
}

// The owner scope of such a row by its two columns as read ("" for NULL).
inline int UserGroupOwnerScope(const CString& userId, const CString& groupId)
{
    return !userId.IsEmpty() ? 1 : !groupId.IsEmpty() ? 2 : 3;
}
