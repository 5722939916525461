#include "reportpages/CreateReportDlg.h"

#include "reportpages/Report.h"

#include "Hierarchy.h"

namespace {
const int kCreateLevelCombo = 467;
const int kCreateNameLabel = 469;
const int kCreateNameEdit = 470;
}  // namespace

BEGIN_MESSAGE_MAP(CCreateReportDlg, CDialog)
    ON_CBN_CLOSEUP(kCreateLevelCombo, OnCloseupLevel)
    ON_CBN_SELCHANGE(kCreateLevelCombo, OnCloseupLevel)
END_MESSAGE_MAP()

CCreateReportDlg::CCreateReportDlg(HL_TYPE level, CWnd* pParent) : CDialog(IDD, pParent), m_level(level) {}

BOOL CCreateReportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ctlLevels.SubclassDlgItem(kCreateLevelCombo, this);
    auto* pLevels = &m_ctlLevels;
    CLocationHierarchy hierarchy;
    HL_TYPE level;
    CString name;
    for (int more = hierarchy.GetTop(level, name); more; more = hierarchy.GetNext(level, name))
        pLevels->SetItemData(pLevels->AddString(CReport::LevelName(level, true)), DWORD_PTR(level));
    pLevels->SelectString(-1, CReport::LevelName(m_level, true));
    GetDlgItem(kCreateNameLabel)->ShowWindow(SW_HIDE);
    GetDlgItem(kCreateNameEdit)->ShowWindow(SW_HIDE);
    return TRUE;
}

void CCreateReportDlg::OnCloseupLevel()
{
    auto* pLevels = &m_ctlLevels;
    const int index = pLevels->GetCurSel();
    if (index >= 0)
        m_level = HL_TYPE(pLevels->GetItemData(index));
}
