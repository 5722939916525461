// The shell's side of the quadrant analysis view's link: it makes CQAGraph windows, gives the
// configuration manager, runs the customize dialog on the view's set and opens the layout of
// a store the planner drills into. Registered by the application object.
#pragma once

#include "QAGraphLink.h"

class CQAGraphShellLink : public CQAGraphLink {
public:
    static CQAGraphShellLink& Instance();

    CQAGraphBase* NewGraph(CQAGraphView* pView) override;
    CCfgMgr* GetCfgMgr() override;
    void Customize(CQAGraphView* pView) override;
    void DrillDown(CQAGraphView* pView, const CCubeCell* pCell) override;
};
