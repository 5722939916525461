// CDbCatGridView: the database catalogue's view. So far it takes its frame's opening
// parameters (level, drill planes, saved filter, open value) in its initial update.
#pragma once

#include "TsyViewGrid.h"

class CSavedFilter;

class CDbCatGridView : public CTsyViewGrid {
    DECLARE_DYNCREATE(CDbCatGridView)
public:
    CDbCatGridView();
    ~CDbCatGridView() override;

    void OnInitialUpdate() override;

    BOOL m_bHasDrillPlane = FALSE;           // the frame gave a drill plane to start from
    CSavedFilter* m_pSavedFilter = nullptr;  // the opener's saved filter; not owned
    int m_nOpenValue = 0;                    // the opener's extra value
};
