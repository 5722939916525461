// CSortObList: a list of objects that sorts itself by a comparison its derived class gives.
#pragma once

#include "afx.h"

// The direction of a sort: 0 ascending, 1 descending.
typedef enum { SORT_ASCENDING = 0, SORT_DESCENDING = 1 } SORT_TYPE;

class CSortObList : public CObList {
public:
    explicit CSortObList(INT_PTR nBlockSize = 10) : CObList(nBlockSize) {}

    // Orders the list by CompareNodes (stable: nodes that may stay in their order do). The
    // context is passed to every comparison. Non-zero when the list had elements to order.
    int Sort(SORT_TYPE type, void* context = nullptr);

protected:
    // Non-zero when the first node may stay before the second for the sort type. The base
    // keeps every order.
    virtual int CompareNodes(SORT_TYPE type, CObList::CNode* first, CObList::CNode* second, void* context);
};
