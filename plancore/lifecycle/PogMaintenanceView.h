// CPogMaintenanceView: the planogram maintenance job list, the planogram manager in its
// maintenance mode; it is listed with the application's grid views while it is open.
#pragma once

#include "managers/POGView.h"

class CPogMaintenanceView : public CPOGView {
    DECLARE_DYNCREATE(CPogMaintenanceView)
public:
    CPogMaintenanceView();
    ~CPogMaintenanceView() override;

    // The list base's initial update, "Planogram Maintenance Manager", the view listed as a
    // grid view, the bar state "PogMaintenanceToolbars".
    void OnInitialUpdate() override;
    void OnClose() override;
    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;

protected:
    DECLARE_MESSAGE_MAP()
};
