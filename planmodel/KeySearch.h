// KEYSEARCH: which key of a cell or row a lookup compares.
#pragma once

enum KEYSEARCH : int {
    KEYSEARCH_PRIMARY = 0,   // the primary key text (a hash lookup)
    KEYSEARCH_SECONDARY = 1  // the secondary key text (a walk of the list)
};
