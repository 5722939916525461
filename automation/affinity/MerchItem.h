// CMerchItem: the one record of the layout affinity group manager: a merchandise tree node, a
// candidate member, a group, a member or a pending deletion, told apart by the fields set.
#pragma once

#include "core/String.h"

// The change a group or member record waits to have saved.
enum AffinityChangeState {
    AFF_NONE = 0,
    AFF_NEW_GROUP = 1,        // group to insert
    AFF_NEW_MEMBER = 2,       // member row to insert
    AFF_RENAMED = 3,          // group name to update
    AFF_RECOLOURED = 4,       // group colour to update
    AFF_METHOD_CHANGED = 5,   // group sequence method to update
    AFF_DELETE_GROUP = 7,     // group and its member rows to delete
    AFF_DELETE_MEMBER = 8,    // one member row to delete
    AFF_DELETE_MEMBERS = 9    // every member row of the group to delete
};

class CMerchItem {
public:
    int m_nId = 0;             // master id of the merchandise node (lv<n>cmast_id)
    CString m_strName;         // merchandise name; a loaded group's location name
    int m_nLevel = 0;          // merchandise level
    int m_nMerchId = 0;        // tree-node id (lv<n>ctree_id; 0 on level 1)
    int m_nLocationLevel = 0;
    int m_nLocationId = 0;
    CString m_strText2;        // a second text, empty in every record made here
    int m_nGroupId = 0;        // aff_grp_id
    int m_nTreeRowId = 0;      // affinity_tree_id
    int m_nSequence = 0;       // position of a member in its group
    int m_nSequenceMethod = 1; // 0 list order, 1 display order, 2 any order
    CString m_strGroupName;    // aff_name
    int m_bAssigned = 0;       // known to be a member of a group
    int m_nState = AFF_NONE;   // AffinityChangeState
    int m_bChildrenLoaded = 0; // tree nodes: children read
    int m_nColor = 0;          // aff_color, RGB

    // All sixteen fields equal, texts compared case-sensitively.
    bool operator==(const CMerchItem& other) const;
};
