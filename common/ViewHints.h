// The hint numbers a document passes to its views when it has changed (the framework's update
// of all views: a hint number and a hint object).
#pragma once

#include "HierarchyLevel.h"

enum : long {
    // An applied change request (the hint object); 256 is the same hint sent while the
    // physical model is switched off, and views treat both alike.
    HINT_REQUEST_APPLIED = 0,
    HINT_REQUEST_APPLIED_NO_PHYSICAL = 256,
    // The plan container's own: a joined fact changed (also sent, without a hint object, to
    // the global layout document after every change item applied in memory), a fact join was
    // made, a joined cell's fact was deleted. The hint object is the fact's dimension parent.
    HINT_PLAN_FACT_CHANGED = 1,
    HINT_PLAN_FACT_JOINED = 2,
    HINT_PLAN_FACT_DELETED = 3,
    // Hints the assortment documents and views keep among themselves: 192 and 1002 to 1023.
    HINT_ASSORT_OWN = 192,
    HINT_ASSORT_FIRST = 1002,
    HINT_ASSORT_LAST = 1023,
    // A grid view to itself: reload the grid's data.
    HINT_VIEW_RELOAD = 1017,
    // Item indexing around the renumbering of a planogram's items (the planogram cell).
    HINT_BULK_BEGIN = 2000,
    HINT_BULK_END = 2001,
    // Layout commands after undo, redo, move, copy, delete, drop, layer change and approval.
    HINT_DOC_CHANGED = 51824,
    // Plus a level: the layout views of that level redraw (grid lines) or refresh (layers).
    HINT_LEVEL_REDRAW = 66670,
    HINT_LEVEL_REFRESH = 88889
};

inline long HintLevelRedraw(HL_TYPE level) { return HINT_LEVEL_REDRAW + static_cast<long>(level); }
inline long HintLevelRefresh(HL_TYPE level) { return HINT_LEVEL_REFRESH + static_cast<long>(level); }
// Whether a hint announces an applied change request.
inline bool IsRequestAppliedHint(long hint) { return hint == HINT_REQUEST_APPLIED || hint == HINT_REQUEST_APPLIED_NO_PHYSICAL; }
