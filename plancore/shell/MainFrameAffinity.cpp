// The main frame's layout affinity group manager (33198), offered while layout automation is
// allowed, and the location picker that the manager's new-group dialog runs.
#include "shell/MainFrame.h"

#include "managers/HierarchyDialogs.h"

#include "shell/RivletApp.h"

#include "affinity/LayoutAffinityGrpMgrDlg.h"
#include "affinity/LocationPicker.h"

namespace {

// The location hierarchy dialog of the application.
class CHierarchyLocationPicker : public CAffinityLocationPicker {
public:
    CHierarchyLocationPicker() { Register(this); }
    ~CHierarchyLocationPicker() override
    {
        if (Registered() == this)
            Register(nullptr);
    }

    BOOL PickLocation(int, CWnd* pParent, int& nPickedLevel, int& nPickedId, CString& strName) override
    {
        // The whole hierarchy, whatever the logon's own location.
        CLocationHierarchyDialog dlg(0, pParent);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        nPickedLevel = static_cast<int>(dlg.m_nSelectedLevel);
        nPickedId = static_cast<int>(dlg.m_nSelectedId);
        strName = dlg.m_strSelectedText;
        return TRUE;
    }
};

CHierarchyLocationPicker s_locationPicker;

}  // namespace

void CMainFrame::OnLayoutAffinityGroupManager()
{
    // The handler asks again: a command can come without its update first.
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp || !pApp->IsLayoutAutomationAllowed())
        return;
    CLayoutAffinityGrpMgrDlg dlg(nullptr, nullptr);
    dlg.DoModal();
}
