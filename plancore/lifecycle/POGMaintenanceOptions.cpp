/*
 * Collects a maintenance job's name, kind, approval, new-version choice and effective date, and
 * enables the wizard's Next button only while the name is not blank. Control values travel to and
 * from the members through Exchange, whose flag also silences the job name handler while the page
 * is being filled. The effective date bypasses that exchange: it lives in m_effectiveDate and is
 * written to its control by ShowEffectiveDate. A calendar session starts in OnDatePopUp, which
 * remembers the date; picks change it at once, OK keeps it and Cancel puts the remembered one
 * back.
 */
#include "lifecycle/POGMaintenancePages.h"

#include "lifecycle/POGMaintenanceWizard.h"

#include "PlancoreModule.h"

#include "Calendar.h"

#include "Preference.h"

IMPLEMENT_DYNCREATE(CPOGMaintenanceOptions, CPropertyPage)

BEGIN_MESSAGE_MAP(CPOGMaintenanceOptions, CPropertyPage)
    ON_BN_CLICKED(CPOGMaintenanceOptions::IDC_EFFECTIVE_DATE, OnDatePopUp)
    ON_MESSAGE(WM_SECCAL_DAYPICKED, OnCalDateSelected)
    ON_MESSAGE(WM_SECCAL_OK, OnCalOK)
    ON_MESSAGE(WM_SECCAL_CANCEL, OnCalCancel)
    ON_BN_CLICKED(CPOGMaintenanceOptions::IDC_REPLACE, OnChangeType)
    ON_BN_CLICKED(CPOGMaintenanceOptions::IDC_ADD, OnChangeType)
    ON_BN_CLICKED(CPOGMaintenanceOptions::IDC_REMOVE, OnChangeType)
    ON_BN_CLICKED(CPOGMaintenanceOptions::IDC_NEW_VERSION, OnChangeNewVersion)
    ON_EN_CHANGE(CPOGMaintenanceOptions::IDC_JOB_NAME, OnChangeJobName)
END_MESSAGE_MAP()

namespace {

const UINT kNoBackdating = 4057;

// Dropping the time of day lets any pick on the current day pass the backdating check: on 10 May,
// 9 May 23:59 is earlier than the result, 10 May 00:00 is not.
COleDateTime TodayAtMidnight()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

}  // namespace

CPOGMaintenanceOptions::CPOGMaintenanceOptions() : CPOGMaintenanceOptions(nullptr) {}

CPOGMaintenanceOptions::CPOGMaintenanceOptions(CLorvantiDb* pDb)
    : CPropertyPage(IDD), m_pDb(pDb), m_effectiveDate(COleDateTime::GetCurrentTime())
{
}

CPOGMaintenanceOptions::~CPOGMaintenanceOptions() { delete m_pCalendar; }

void CPOGMaintenanceOptions::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_JOB_NAME, m_strJobName);
    // The member receives the zero-based position of the chosen button in its group, and GetType
    // casts it straight to PM_TYPE, so button order and enum values must agree.
    DDX_Radio(pDX, IDC_REPLACE, m_nJobType);
    DDX_Check(pDX, IDC_AUTO_APPROVE, m_bAutoApprove);
    DDX_Check(pDX, IDC_NEW_VERSION, m_bNewVersion);
}

void CPOGMaintenanceOptions::Exchange(BOOL bSaveAndValidate)
{
    // A nested call is dropped, not queued; the outer transfer carries on alone.
    if (m_bExchanging)
        return;
    m_bExchanging = TRUE;
    UpdateData(bSaveAndValidate);
    m_bExchanging = FALSE;
}

BOOL CPOGMaintenanceOptions::OnInitDialog()
{
    // The base class fills the controls here without going through Exchange, so the flag is set by
    // hand to keep OnChangeJobName from reading the page back meanwhile.
    m_bExchanging = TRUE;
    CPropertyPage::OnInitDialog();
    m_bExchanging = FALSE;
    GetDefaultStartDate();
    m_bNewVersion = CPreference::GetSetting("PM_NEW_VERSION_DEFAULT_SETTING", 0) != 0;
    // The base call has already filled the controls, so the preference has to be put into the
    // check box separately.
    CheckDlgButton(IDC_NEW_VERSION, m_bNewVersion ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* pNewVersion = GetDlgItem(IDC_NEW_VERSION))
        pNewVersion->EnableWindow(CPreference::GetSetting("PM_NEW_VERSION_EDITABLE", 0) != 0);
    m_pWizard = GetParent();
    if (CWnd* pDate = GetDlgItem(IDC_EFFECTIVE_DATE))
        pDate->EnableWindow(TRUE);
    return TRUE;
}

void CPOGMaintenanceOptions::GetDefaultStartDate()
{
    const int leadDays = CPreference::GetSetting("POG Lead Time - Days", 0);
    // Adds to the current value, so a second call would move the date again. With a lead time of
    // 14, a page constructed on 1 March starts at 16 March; with 0, at 2 March.
    m_effectiveDate += COleDateTimeSpan(leadDays + 1, 0, 0, 0);
    ShowEffectiveDate();
}

void CPOGMaintenanceOptions::ShowEffectiveDate()
{
    SetDlgItemText(IDC_EFFECTIVE_DATE, m_effectiveDate.Format(VAR_DATEVALUEONLY));
}

BOOL CPOGMaintenanceOptions::OnSetActive()
{
    if (auto* pWizard = dynamic_cast<CPOGMaintenanceWizard*>(m_pWizard ? m_pWizard : GetParent()))
        pWizard->EnableBackButton(FALSE);
    // Sets Next from the name already present, since returning to the page causes no edit
    // notification.
    OnChangeJobName();
    return CPropertyPage::OnSetActive();
}

void CPOGMaintenanceOptions::OnChangeJobName()
{
    if (m_bExchanging)
        return;
    Exchange(TRUE);
    // Only the member is trimmed, so the user's typing stays untouched; a name of blanks alone
    // counts as empty and disables Next.
    m_strJobName.Trim();
    if (auto* pWizard = dynamic_cast<CPOGMaintenanceWizard*>(m_pWizard ? m_pWizard : GetParent()))
        pWizard->EnableNextButton(!m_strJobName.IsEmpty());
}

void CPOGMaintenanceOptions::OnChangeType()
{
    Exchange(TRUE);
    CWnd* pApprove = GetDlgItem(IDC_AUTO_APPROVE);
    // Automatic approval is offered for replace jobs only.
    const bool replace = m_nJobType == maintenance::kReplaceJob;
    CheckDlgButton(IDC_AUTO_APPROVE, replace ? BST_CHECKED : BST_UNCHECKED);
    if (pApprove)
        pApprove->EnableWindow(replace);
    // Exchange read the tick before it was changed above, so the member is brought into line here.
    // Returning to a replace job ticks approval again, even if the user had cleared it earlier.
    m_bAutoApprove = replace;
}

void CPOGMaintenanceOptions::OnChangeNewVersion()
{
    Exchange(TRUE);
    if (CWnd* pDate = GetDlgItem(IDC_EFFECTIVE_DATE))
        pDate->EnableWindow(m_bNewVersion);
}

LRESULT CPOGMaintenanceOptions::OnWizardNext()
{
    // The approval check box has no click handler, so this is where its final state reaches
    // m_bAutoApprove.
    Exchange(TRUE);
    m_strJobName.Trim();
    if (auto* pWizard = dynamic_cast<CPOGMaintenanceWizard*>(m_pWizard))
        pWizard->EnableBackButton(TRUE);
    return CPropertyPage::OnWizardNext();
}

void CPOGMaintenanceOptions::OnDatePopUp()
{
    if (m_pCalendar)
        return;
    CRect rect;
    GetDlgItem(IDC_EFFECTIVE_DATE)->GetWindowRect(&rect);
    m_dateBeforeCalendar = m_effectiveDate;
    m_pCalendar = new SECPopupCalendar;
    if (!m_pCalendar->Create(WS_POPUP | WS_VISIBLE | WS_THICKFRAME, rect, this)) {
        delete m_pCalendar;
        // A null pointer means closed, so after a failed creation the next click can try again.
        m_pCalendar = nullptr;
        return;
    }
    m_pCalendar->SetPage(CTime(m_effectiveDate.GetYear(), m_effectiveDate.GetMonth(), m_effectiveDate.GetDay(),
                               m_effectiveDate.GetHour(), m_effectiveDate.GetMinute(), m_effectiveDate.GetSecond()));
}

LRESULT CPOGMaintenanceOptions::OnCalDateSelected(WPARAM wParam, LPARAM)
{
    if (!wParam || !m_pCalendar)
        return 0;
    const CTime picked = m_pCalendar->GetSelectedDateValue();
    const COleDateTime chosen(picked.GetYear(), picked.GetMonth(), picked.GetDay(), picked.GetHour(), picked.GetMinute(),
                              picked.GetSecond());
    if (CPreference::GetSetting("PROHIBIT_BACKDATE_POGASSIGN", 0) != 0 && chosen < TodayAtMidnight()) {
        // Cancelling first restores the date held before the calendar opened and closes the
        // calendar, all before the message box appears.
        OnCalCancel(0, 0);
        AfxMessageBox(ResourceText(kNoBackdating), MB_OK);
        return 0;
    }
    // The calendar stays open after an accepted pick, so further picks may replace this one until
    // OK or Cancel.
    m_effectiveDate = chosen;
    ShowEffectiveDate();
    Exchange(FALSE);
    return 0;
}

LRESULT CPOGMaintenanceOptions::OnCalOK(WPARAM, LPARAM)
{
    delete m_pCalendar;
    m_pCalendar = nullptr;
    return 0;
}

LRESULT CPOGMaintenanceOptions::OnCalCancel(WPARAM, LPARAM)
{
    if (!m_pCalendar)
        return 0;
    m_effectiveDate = m_dateBeforeCalendar;
    ShowEffectiveDate();
    Exchange(FALSE);
    delete m_pCalendar;
    m_pCalendar = nullptr;
    return 0;
}
