#include "layoutdlgs/DragDrop.h"

#include "shell/DbWinApp.h"
#include "shell/SmallDialogs.h"

#include "FldList.h"
#include "MapField.h"

#include <memory>

BEGIN_MESSAGE_MAP(DragDrop, CDialog)
    ON_BN_CLICKED(535, OnBtnCancel)
END_MESSAGE_MAP()

namespace {

constexpr int kDragDropPlanograms = 531;
constexpr int kDragDropSpaceOnly = 528;
constexpr int kDragDropLastRadio = 530;
constexpr int kDragDropCancel = 535;
constexpr int kBarViewField = 227;
constexpr int kBarViewShow = 1016;
constexpr int kBarViewWidth = 105;

}  // namespace

DragDrop::DragDrop(const CString& levelName, HL_TYPE level, CWnd* pParent)
    : CDialog(IDD, pParent), m_strLevelName(levelName), m_level(level)
{
}

void DragDrop::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL DragDrop::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString label;
    GetDlgItemText(kDragDropPlanograms, label);
    SetDlgItemText(kDragDropPlanograms, m_level == HL_SECTION ? CString() : label + m_strLevelName);
    CheckRadioButton(kDragDropSpaceOnly, kDragDropLastRadio, kDragDropSpaceOnly);
    return TRUE;
}

void DragDrop::OnOK()
{
    const int checked = GetCheckedRadioButton(kDragDropSpaceOnly, kDragDropLastRadio);
    EndDialog(checked ? checked - kDragDropSpaceOnly : 0);
}

void DragDrop::OnBtnCancel() { EndDialog(kDragDropCancel); }

CBarView::CBarView(CWnd* pParent) : CDialog(IDD, pParent) {}

void CBarView::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kBarViewField, m_ctlField);
    DDX_Check(pDX, kBarViewShow, m_bShow);
    DDX_Radio(pDX, kBarViewWidth, m_nDimension);
}

BOOL CBarView::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterDialog(this);
    m_bShow = 1;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    std::unique_ptr<CFldList> pList(pApp ? pApp->CreateFieldList(m_level, 1) : nullptr);
    if (pList) {
        for (POSITION pos = pList->GetHeadPosition(); pos;) {
            const auto* pField = static_cast<const CMapField*>(pList->GetNext(pos));
            if (!pField)
                continue;
            const int index = m_ctlField.AddString(pField->GetLongName());
            m_ctlField.SetItemData(index, pField->GetId());
        }
    }
    // The box is sorted: the entry of the field is looked for once all are in.
    for (int i = 0; i < m_ctlField.GetCount(); ++i)
        if (m_ctlField.GetItemData(i) == m_wField)
            m_ctlField.SetCurSel(i);
    UpdateData(FALSE);
    return TRUE;
}

void CBarView::OnOK()
{
    const int selected = m_ctlField.GetCurSel();
    m_wField = static_cast<WORD>(selected == CB_ERR ? 0xFFFF : m_ctlField.GetItemData(selected));
    CDialog::OnOK();
}
