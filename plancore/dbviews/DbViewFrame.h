// What a database view takes from its layout frame in its initial update.
#pragma once

#include "HierarchyLevel.h"

#include "afxwin.h"

class CSavedFilter;

struct CDbViewOpening {
    HL_TYPE level = HL_NONE;                 // the level to show
    BOOL bHasDrillPlane = FALSE;             // the frame gave a drill plane to start from
    CSavedFilter* pSavedFilter = nullptr;    // the opener's saved filter; not owned
    int openValue = 0;                       // the opener's extra value
};

// The view's layout frame's opening parameters; FALSE (opening untouched) when the view's
// frame is not a layout frame.
BOOL ReadDbViewFrame(const CView* pView, CDbViewOpening& opening);
