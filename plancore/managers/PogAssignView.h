// CPogAssignView: the planogram assignment manager, a planogram list view of the store
// assignments (planogram type "L").
#pragma once

#include "managers/PogBaseView.h"

class CPogAssignView : public CPogBaseView {
    DECLARE_DYNCREATE(CPogAssignView)
public:
    CPogAssignView();
    ~CPogAssignView() override;

    // The list base's initial update, the title, the bar state "PogAssignToolbars".
    void OnInitialUpdate() override;
    void OnClose() override;
    CString GetPogTypeCondition() const override;
    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;

    // "Planogram Assignment Manager" into the frame's caption.
    void SetTitle();

protected:
    DECLARE_MESSAGE_MAP()
};
