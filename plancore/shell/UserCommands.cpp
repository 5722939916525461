// The user commands: Define Users (33011), for a user of type ADMIN only, and Set
// Preferences (33010), both run by the preference store.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "Preference.h"

void CMainFrame::OnUpdateDefineUsers(CCmdUI* pCmdUI) { pCmdUI->Enable(CPreference::IsAdminUser()); }

void CRivletApp::OnDefineUsers()
{
    // The handler asks again: a command can come without its update first.
    if (CPreference::IsAdminUser())
        CPreference::Maintain();
}

void CRivletApp::OnOptionsEditUserType() { CPreference::EditUserType(); }
