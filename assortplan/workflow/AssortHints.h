// The update hints the windows of one assortment plan tell each other with. An id list sent
// with a hint is a CPtrList of separately allocated long ids whose ownership passes to the
// view that keeps it.
#pragma once

enum AssortHint {
    HINT_ASSORT_LOCATIONS = 0,        // + location level 1 to 9: the plan's locations
    HINT_ASSORT_MERCHANDISE = 10,     // + merchandise level 1 to 10: the plan's merchandise
    HINT_ASSORT_PLAN_PERIODS = 190,
    HINT_ASSORT_HISTORY_PERIODS = 191,
    HINT_CLUSTER_SETUP_SHOWN = 192,   // the scope form has been shown
    HINT_ASSORT_CLEARED = 195,        // the current header is gone or about to change
    HINT_RECORDS_GENERATED = 1009,
    HINT_ASSORT_SELECTED = 1010,      // a header has been selected
    HINT_RESET_CURRENT_CELL = 1018,
};
