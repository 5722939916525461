// The owner scope code of the User, Group and Global boxes that the bookmark picker and the
// configuration set pages share: 7 all three, 5 user and group, 6 user and everybody, 1 the
// user, 4 group and everybody, 2 the group, 3 everybody, 0 none ticked.
#pragma once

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
