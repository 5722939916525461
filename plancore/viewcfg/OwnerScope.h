// The owner scope code of the User, Group and Global boxes that the bookmark picker and the
// configuration set pages share: 7 all three, 5 user and group, 6 user and everybody, 1 the
// user, 4 group and everybody, 2 the group, 3 everybody, 0 none ticked.
#pragma once

#include "OwnerRights.h"

inline int OwnerScopeOfBoxes(bool user, bool group, bool global)
{
    if (user)
        return group ? (global ? 7 : 5) : (global ? 6 : 1);
    if (group)
        return global ? 4 : 2;
    return global ? 3 : 0;
}

// The control ids of those boxes in every dialog that has them.
inline constexpr int kOwnerBoxUser = 489;
inline constexpr int kOwnerBoxGroup = 490;
inline constexpr int kOwnerBoxGlobal = 491;

// Whether the user may change a set of the owner kind the set lists report (0 the user's,
// 1 the group's, 2 everybody's): group and global sets need the right exactly "Y".
inline bool MayChangeSetOfOwner(int userSetType)
{
    return userSetType == 1 || userSetType == 2 ? MayChangeOwnerScope(userSetType + 1) : true;
}

// The strings every set editor shows: the save question before switching sets or making a
// changed set the default, the refusal to make an unnamed set the default, and the caption
// suffix of a set the user may not change.
inline constexpr UINT kSetEditorAskSave = 500;
inline constexpr UINT kSetEditorNameFirst = 502;
inline constexpr UINT kSetEditorReadOnly = 55118;
