// The automation front end's list views on the planogram list base: the planogram automation
// results (CAutoOutcomeView, plan type 0), the layout automation results derived from it
// (CLayoutResultsView, plan type 1) and the modeling instances (CAutoModelingView). They show
// stores (level 4); each keeps its frame's bars under a key of its own.
#pragma once

#include "managers/PogBaseView.h"

class CAutoOutcomeView : public CPogBaseView {
    DECLARE_DYNCREATE(CAutoOutcomeView)
public:
    CAutoOutcomeView();
    ~CAutoOutcomeView() override;

    // The list base's initial update, the viewer's title, the bar state.
    void OnInitialUpdate() override;
    void OnClose() override;
    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;

    int m_nPlanType = 0;  // the results' plan type: 0 planograms, 1 layouts

protected:
    DECLARE_MESSAGE_MAP()
};

class CLayoutResultsView : public CAutoOutcomeView {
    DECLARE_DYNCREATE(CLayoutResultsView)
public:
    CLayoutResultsView();
    ~CLayoutResultsView() override;

    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;

protected:
    DECLARE_MESSAGE_MAP()
};

class CAutoModelingView : public CPogBaseView {
    DECLARE_DYNCREATE(CAutoModelingView)
public:
    CAutoModelingView();
    ~CAutoModelingView() override;

    // The list base's initial update, "Modeling Manager", the view listed as a grid view,
    // the bar state "ModelingToolbars".
    void OnInitialUpdate() override;
    void OnClose() override;
    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;

protected:
    DECLARE_MESSAGE_MAP()
};
