// CPogKeyContext: what a grid view keeps of the planogram whose fixtures and products the
// document loads for it. The layout editor grid derives from it, so that the document's plane
// loading reads and moves it on without the grid's code.
#pragma once

#include "core/String.h"

class CCubeCell;

struct CPogKeyContext {
    // The planogram's cell (its application field 1 of level 7 is the key; may be null), the
    // key text last used, and 1 once a product plane was requested for the grid (the key is
    // then no longer checked).
    CCubeCell* m_pPogCell = nullptr;
    CString m_strPogKey;
    int m_bPassedProductLevel = 0;
};
