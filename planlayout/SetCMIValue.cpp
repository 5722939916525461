#include "SetCMIValue.h"

#include "AppOptions.h"
#include "DV.h"
#include "Preference.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
const UINT kIntervalKeyString = 50140;
const int kIntervalEdit = 529;
const int kUnitLabel = 530;
const double kDefaultInterval = 0.05;  // metres

// The text as a number above 0 (blanks around it allowed); false for anything else.
bool PositiveNumber(const CString& text, double& value)
{
    const char* begin = text.GetString();
    char* end = nullptr;
    errno = 0;
    value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0' && std::isfinite(value) && value > 0;
}
}  // namespace

CSetCMIValue::CSetCMIValue(CWnd* pParent) : CDialog(IDD, pParent) {}

CString CSetCMIValue::PreferenceKey()
{
    CString key;
    key.LoadString(kIntervalKeyString);
    if (key.IsEmpty())
        key = "CURSOR_MVM_INT";
    return key;
}

double CSetCMIValue::StoredInterval()
{
    // A stored text that is no step (empty, 0, negative) would nudge by nothing or backwards:
    // the default stands in for it.
    double interval = 0;
    if (!PositiveNumber(CPreference::GetSetting(PreferenceKey(), ""), interval))
        interval = kDefaultInterval;
    return interval;
}

double CSetCMIValue::StoreInterval(double displayValue)
{
    const double metres = CDV::ConvertToMeters(displayValue, FMT_MM);
    CString text;
    text.Format("%1.8f", metres);
    CPreference::WriteSetting(PreferenceKey(), text);
    return metres;
}

void CSetCMIValue::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIntervalEdit, m_strValue);
}

BOOL CSetCMIValue::OnInitDialog()
{
    m_strValue.Format("%1.3f", CDV::ConvertFromMeters(StoredInterval(), FMT_MM));
    SetDlgItemText(kUnitLabel, CAppOptions::Metric() ? "(mm)" : "(inch)");
    CDialog::OnInitDialog();
    return TRUE;
}

void CSetCMIValue::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    double value = 0;
    // A nudge of 0 or less, or of no number, would move nothing or the wrong way.
    if (!PositiveNumber(m_strValue, value)) {
        AfxMessageBox("The keyboard movement interval must be a number greater than 0.", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* pEdit = GetDlgItem(kIntervalEdit))
            pEdit->SetFocus();
        return;
    }
    EndDialog(IDOK);
}
