// CPOGView: the planogram manager, a planogram list view in one of three modes: planograms,
// BPTs (set by CBPTView) or fixture assemblies (set by CFixtAssembView). The mode gives the
// title, the field entities, the highlight view type and the key of the bar state.
#pragma once

#include "managers/PogBaseView.h"

class CPOGView : public CPogBaseView {
    DECLARE_DYNCREATE(CPOGView)
public:
    CPOGView();
    ~CPOGView() override;

    // The list base's initial update, the mode's title, the mode's bar state.
    void OnInitialUpdate() override;
    // The mode's bar state saved, then the list base's close.
    void OnClose() override;
    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;

    // The mode's title into the frame's caption.
    void SetTitle();
    // The key under which the frame keeps its bars in this mode.
    LPCTSTR GetBarStateKey() const;

protected:
    DECLARE_MESSAGE_MAP()
};

// CFixtAssembView: the fixture assembly manager, the planogram manager in its fixture
// assembly mode, listing planograms of type "F".
class CFixtAssembView : public CPOGView {
    DECLARE_DYNCREATE(CFixtAssembView)
public:
    CFixtAssembView();
    ~CFixtAssembView() override;

    CString GetPogTypeCondition() const override;

protected:
    DECLARE_MESSAGE_MAP()
};
