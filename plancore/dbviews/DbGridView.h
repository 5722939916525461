// CDbGridView: the database editor's view. So far it takes its frame's opening parameters
// (level, drill planes, saved filter, open value) in its initial update.
#pragma once

#include "TsyViewGrid.h"

#include "dbviews/DbViewFrame.h"

class CDbGridView : public CTsyViewGrid {
    DECLARE_DYNCREATE(CDbGridView)
public:
    CDbGridView();
    ~CDbGridView() override;

    void OnInitialUpdate() override;

    CDbViewOpening m_opening;  // what the frame handed over
};
