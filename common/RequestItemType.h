// REQITEM_TYPE: what one item of a change request does.
#pragma once

enum REQITEM_TYPE : int {
    REQITEM_OTHER = 0,
    REQITEM_CHANGE = 1,
    REQITEM_ADD = 2,
    REQITEM_DELETE = 3,
    REQITEM_MIRROR = 4,
    REQITEM_RESTORE = 5
};
