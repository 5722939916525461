// The application's scanner settings command.
#include "shell/RivletApp.h"

#include "layoutdlgs/ScanSettingsDlg.h"

#include "Preference.h"

void CRivletApp::OnScannerSettings()
{
    CScanSettingsDlg dialog(&m_ScanSettings, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // Reached only after OK, so cancelling writes no file; the member and the preference file then
    // take the same accepted settings.
    m_ScanSettings = dialog.GetScanSettings();
    int values[CPreference::kScanSettingCount];
    m_ScanSettings.GetValues(values);
    CPreference::UpdatePrefFile(values);
}
