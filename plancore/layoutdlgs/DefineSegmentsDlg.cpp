#include "DefineSegmentsDlg.h"

#include "SegmentDefinition.h"

#include "shell/SmallDialogs.h"

#include "AppOptions.h"
#include "SegmentPrint.h"

#include <cstdlib>

namespace {

const int kFixedRadio = 432;
const int kVariableRadio = 433;
const int kFixedWidthEdit = 434;
const int kSegmentList = 435;
const int kNewButton = 436;
const int kEditButton = 437;
const int kRemoveButton = 438;
const int kWidthLabel = 440;
const int kTotalLabel = 455;
const int kTotal = 456;
const int kSectionWidthLabel = 457;
const int kSectionWidth = 458;
const int kDescriptionEdit = 443;
const int kSegmentWidthEdit = 444;
const int kSegmentWidthLabel = 458;
const UINT kRemoveQuestion = 9;

float NumberOf(const CString& text) { return static_cast<float>(std::atof(text)); }

}  // namespace

CEditSegDlg::CEditSegDlg(const CString& caption) : CDialog(IDD, nullptr), m_strCaption(caption) {}

CEditSegDlg::~CEditSegDlg() = default;

void CEditSegDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kSegmentWidthEdit, m_strWidth);
    DDX_Text(pDX, kDescriptionEdit, m_strDescription);
    DDX_Text(pDX, kSegmentWidthLabel, m_strWidthCaption);
}

BOOL CEditSegDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    CenterDialog(this);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CDefineSegmentsDlg, CDialog)
    ON_BN_CLICKED(kFixedRadio, OnSegmentFixed)
    ON_BN_CLICKED(kVariableRadio, OnSegmentVariable)
    ON_BN_CLICKED(kNewButton, OnNewSegment)
    ON_BN_CLICKED(kEditButton, OnEditSegment)
    ON_LBN_DBLCLK(kSegmentList, OnEditSegment)
    ON_LBN_SELCHANGE(kSegmentList, OnVarSegChange)
    ON_BN_CLICKED(kRemoveButton, OnRemoveSegment)
    ON_MESSAGE(WM_DRAGLIST_REORDERED, OnUpdateItemOrders)
    ON_MESSAGE(WM_DRAGLIST_SELCANCEL, OnSelcancelVarlist)
END_MESSAGE_MAP()

CDefineSegmentsDlg::CDefineSegmentsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CDefineSegmentsDlg::~CDefineSegmentsDlg() { delete m_pSet; }

INT_PTR CDefineSegmentsDlg::DoModal() { return CDialog::DoModal(); }

int CDefineSegmentsDlg::Attach(long setId, FMT_TYPE format)
{
    if (m_pSet && m_pSet->GetId() == setId)
        return 1;
    if (m_pSet) {
        m_pSet->Save();
        delete m_pSet;
    }
    m_pSet = new CSegmentDefinition;
    m_Format = format;
    m_pSet->SetFormat(format);
    return m_pSet->Load(setId);
}

long CDefineSegmentsDlg::Save()
{
    if (!m_pSet || !m_pSet->Save())
        return 0;
    return m_pSet->GetId();
}

void CDefineSegmentsDlg::GetFixedWidth(float& width) const
{
    CDV::ConvertToMeters(NumberOf(m_strFixedWidth), m_Format, width);
}

void CDefineSegmentsDlg::SetFixedWidth(FMT_TYPE format, float width)
{
    m_Format = format;
    m_strFixedWidth.Empty();
    if (width != 0.0f) {
        float shown = 0.0f;
        CDV::ConvertFromMeters(width, format, shown);
        m_strFixedWidth.Format("%f", static_cast<double>(shown));
    }
    if (m_pSet)
        m_pSet->SetFormat(format);
}

int CDefineSegmentsDlg::GetFormatSuffix(CString& suffix) const
{
    suffix = CDV::GetUnitText(m_Format, CAppOptions::Metric());
    return suffix.IsEmpty() ? 0 : 1;
}

CString CDefineSegmentsDlg::WidthCaption(const char* caption) const
{
    CString suffix;
    CString text = caption;
    if (GetFormatSuffix(suffix))
        text += " " + suffix;
    return text + ":";
}

void CDefineSegmentsDlg::EnableControl(int id, BOOL enable)
{
    if (CWnd* pControl = GetDlgItem(id))
        pControl->EnableWindow(enable);
}

void CDefineSegmentsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSectionWidthLabel, m_ctlSectionWidthLabel);
    DDX_Control(pDX, kSectionWidth, m_ctlSectionWidth);
    DDX_Radio(pDX, kFixedRadio, m_nMode);
    DDX_Control(pDX, kWidthLabel, m_ctlWidthLabel);
    DDX_Control(pDX, kNewButton, m_btnNew);
    DDX_Control(pDX, kEditButton, m_btnEdit);
    DDX_Control(pDX, kRemoveButton, m_btnRemove);
    DDX_Control(pDX, kTotalLabel, m_ctlTotalLabel);
    DDX_Control(pDX, kTotal, m_ctlTotal);
    DDX_Control(pDX, kSegmentList, m_lbSegments);
    DDX_Control(pDX, kFixedWidthEdit, m_edFixedWidth);
    DDX_Text(pDX, kFixedWidthEdit, m_strFixedWidth);
    DDX_Text(pDX, kTotal, m_strTotal);
    DDX_Text(pDX, kSectionWidth, m_strSectionWidth);
    DDX_Text(pDX, kSectionWidthLabel, m_strSectionWidthCaption);
}

BOOL CDefineSegmentsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_bFixed)
        OnSegmentFixed();
    else
        OnSegmentVariable();
    m_ctlWidthLabel.SetWindowText(WidthCaption("Width"));
    m_ctlTotalLabel.SetWindowText(WidthCaption("Total"));
    m_strSectionWidthCaption = WidthCaption("Section Width");
    RebuildSegmentListBox();
    CenterDialog(this);
    return TRUE;
}

void CDefineSegmentsDlg::OnOK() { CDialog::OnOK(); }

void CDefineSegmentsDlg::OnSegmentFixed()
{
    EnableControl(kWidthLabel, TRUE);
    EnableControl(kFixedWidthEdit, TRUE);
    m_edFixedWidth.SetFocus();
    for (int id : {kNewButton, kEditButton, kRemoveButton, kSegmentList, kTotalLabel, kTotal, kSectionWidthLabel,
                   kSectionWidth})
        EnableControl(id, FALSE);
    m_bFixed = 1;
    m_nMode = 0;
}

void CDefineSegmentsDlg::OnSegmentVariable()
{
    if (!m_pSet) {
        m_pSet = new CSegmentDefinition;
        m_pSet->SetFormat(m_Format);
    }
    EnableControl(kWidthLabel, FALSE);
    EnableControl(kFixedWidthEdit, FALSE);
    EnableControl(kNewButton, TRUE);
    EnableControl(kEditButton, FALSE);
    EnableControl(kRemoveButton, FALSE);
    EnableControl(kSegmentList, TRUE);
    m_lbSegments.SetFocus();
    for (int id : {kTotalLabel, kTotal, kSectionWidthLabel, kSectionWidth})
        EnableControl(id, TRUE);
    m_bFixed = 0;
    m_nMode = 1;
}

void CDefineSegmentsDlg::RebuildSegmentListBox()
{
    m_lbSegments.ResetContent();
    m_lbSegments.SetTabStops(80);
    CString suffix;
    GetFormatSuffix(suffix);
    float total = 0.0f;
    if (m_pSet) {
        for (int i = 0; i < m_pSet->GetNumItems(); ++i) {
            const CSegDefItem& item = (*m_pSet)[i];
            const int line = m_lbSegments.AddString(SegmentListLine(item.m_strName, item.m_fWidth, suffix));
            m_lbSegments.SetItemData(line, static_cast<DWORD_PTR>(i));
            total += item.m_fWidth;
        }
    }
    m_strTotal.Format("%1.3f", static_cast<double>(total));
    UpdateData(FALSE);
}

void CDefineSegmentsDlg::OnVarSegChange()
{
    m_btnEdit.EnableWindow(m_lbSegments.GetSelCount() == 1);
    m_btnRemove.EnableWindow(TRUE);
    m_btnNew.EnableWindow(TRUE);
}

LRESULT CDefineSegmentsDlg::OnSelcancelVarlist(WPARAM, LPARAM)
{
    m_btnRemove.EnableWindow(FALSE);
    m_btnEdit.EnableWindow(m_lbSegments.GetSelCount() == 1);
    return 1;
}

LRESULT CDefineSegmentsDlg::OnUpdateItemOrders(WPARAM, LPARAM)
{
    if (m_pSet) {
        CWordArray order;
        for (int i = 0; i < m_lbSegments.GetCount(); ++i)
            order.Add(static_cast<WORD>(m_lbSegments.GetItemData(i)));
        m_pSet->UpdateOrder(order);
    }
    RebuildSegmentListBox();
    return 0;
}

void CDefineSegmentsDlg::OnNewSegment()
{
    CEditSegDlg dlg("New Segment");
    dlg.m_strWidthCaption = WidthCaption("Width");
    if (dlg.DoModal() != IDOK)
        return;
    if (!m_pSet) {
        m_pSet = new CSegmentDefinition;
        m_pSet->SetFormat(m_Format);
    }
    CSegDefItem& item = m_pSet->AppendItem();
    item.m_strName = dlg.m_strDescription;
    item.m_fWidth = NumberOf(dlg.m_strWidth);
    RebuildSegmentListBox();
    m_btnRemove.EnableWindow(FALSE);
    m_btnEdit.EnableWindow(FALSE);
}

void CDefineSegmentsDlg::OnEditSegment()
{
    int line = -1;
    if (!m_pSet || m_lbSegments.GetSelItems(1, &line) < 1 || line < 0)
        return;
    const int index = static_cast<int>(m_lbSegments.GetItemData(line));
    if (index < 0 || index >= m_pSet->GetNumItems())
        return;
    CSegDefItem& item = (*m_pSet)[index];
    CEditSegDlg dlg("Edit Segment");
    dlg.m_strWidth.Format("%f", static_cast<double>(item.m_fWidth));
    dlg.m_strDescription = item.m_strName;
    dlg.m_strWidthCaption = WidthCaption("Width");
    if (dlg.DoModal() != IDOK)
        return;
    item.m_fWidth = NumberOf(dlg.m_strWidth);
    item.m_strName = dlg.m_strDescription;
    RebuildSegmentListBox();
    m_btnRemove.EnableWindow(FALSE);
    m_btnEdit.EnableWindow(FALSE);
}

void CDefineSegmentsDlg::OnRemoveSegment()
{
    if (AfxMessageBox(kRemoveQuestion, MB_YESNO) != IDYES)
        return;
    const int selected = m_lbSegments.GetSelCount();
    if (m_pSet && selected > 0) {
        CArray<int, int> lines;
        lines.SetSize(selected);
        m_lbSegments.GetSelItems(selected, lines.GetData());
        CArray<int, int> indexes;
        for (int i = 0; i < selected; ++i)
            indexes.Add(static_cast<int>(m_lbSegments.GetItemData(lines[i])));
        m_pSet->RemoveItems(indexes.GetData(), static_cast<int>(indexes.GetSize()));
        RebuildSegmentListBox();
    }
    m_btnRemove.EnableWindow(FALSE);
    m_btnEdit.EnableWindow(FALSE);
}
