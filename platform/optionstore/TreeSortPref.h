// CTreeSortPref: the order in which the user wants the members of a hierarchy tree listed,
// as the ORDER BY text the tree's queries append. The preference LOC_TREE_SORT (location
// tree) or MERCH_TREE_SORT (merchandise tree) says "CODE" (the member's code) or "NAME" (its
// name); without it locations list by code and merchandise by name, which is what each tree
// shows.
#pragma once

#include "core/String.h"
#include "core/Types.h"

class CTreeSortPref {
public:
    enum { LocationTree = 1, MerchandiseTree = 2 };
    explicit CTreeSortPref(int nTreeType);

    // " ORDER BY " and the column of the location level (1 to 7): the location table's code
    // lv<n>loc_userid or the master table's name, each behind its alias and "." (no alias: the
    // bare column). Empty for another level or another tree type.
    CString GetLocOrderBy(int nLevel, LPCTSTR lpszLocAlias, LPCTSTR lpszMastAlias) const;
    // " ORDER BY " and the column of the merchandise level (11 to 20) of its member table: the
    // code lv<n>cmast_userid (n the level less 10) or the name. Empty for another level or
    // another tree type.
    CString GetMerchOrderBy(int nLevel, LPCTSTR lpszAlias) const;
    // The FROM and WHERE of the merchandise tree's rows of the level below a member (its level
    // from 1, its master id): the tree rows A of that level under the master, B the member's
    // master, C the row's own master. Both numbers are the caller's integers, not text.
    static CString MerchChildRows(int nParentLevel, long lParentMasterId);

    int GetTreeType() const { return m_nTreeType; }

private:
    // Whether the user's setting asks for the name.
    BOOL ByName() const;

    int m_nTreeType;
};
