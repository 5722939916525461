/*
 * Edits a gap mode and a gap width, converting between the caller's metres and the units on
 * screen. The caller hands both in with SetShelfGap before DoModal; OnInitDialog puts them in the
 * controls, and OnOK checks and stores them for GetShelfGap and m_nGapMode. m_dGapWidth is held in
 * the shown units, so the metric option must be the same when SetShelfGap and GetShelfGap run.
 */
#include "managers/ShelfGapDlg.h"

#include "PlancoreModule.h"
#include "shell/SmallDialogs.h"

#include "AppOptions.h"
#include "DV.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMode = 55033;
constexpr int kWidth = 55034;
constexpr int kUnitLabel = 791;
constexpr UINT kBetweenProducts = 55169;
constexpr UINT kBetweenFacings = 55170;
constexpr int kMillimetresOrInches = 9;
constexpr double kMetresPerInch = 0.0254;
// The widest gap the dialog takes, in the shown units.
constexpr double kWidestGap = 100000;

}  // namespace

CShelfGapDlg::CShelfGapDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CShelfGapDlg::SetUnitLabel(int nUnitKind, CString& strLabel)
{
    strLabel = CDV::GetUnitText(nUnitKind == kMillimetresOrInches ? FMT_MM : FMT_M, CAppOptions::Metric());
}

void CShelfGapDlg::SetShelfGap(int nMode, double dWidth, int nUnitKind)
{
    m_nGapMode = nMode;
    // With metric on, 0.005 m becomes 5 mm; with it off, 0.0508 m becomes 2 inches.
    m_dGapWidth = CAppOptions::Metric() ? dWidth * 1000 : dWidth / kMetresPerInch;
    SetUnitLabel(nUnitKind, m_strUnitLabel);
}

double CShelfGapDlg::GetShelfGap() const
{
    return CAppOptions::Metric() ? m_dGapWidth / 1000 : m_dGapWidth * kMetresPerInch;
}

void CShelfGapDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMode, m_ctlMode);
    DDX_Control(pDX, kWidth, m_ctlWidth);
    DDX_Text(pDX, kUnitLabel, m_strUnitLabel);
}

BOOL CShelfGapDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterDialog(this);
    m_ctlMode.ResetContent();
    m_ctlMode.SetItemData(m_ctlMode.AddString(ResourceText(kBetweenProducts)), 0);
    m_ctlMode.SetItemData(m_ctlMode.AddString(ResourceText(kBetweenFacings)), 1);
    // This entry stays selected if no item data equals m_nGapMode.
    m_ctlMode.SetCurSel(m_nFirstIndex);
    for (int i = 0; i < m_ctlMode.GetCount(); ++i)
        if (static_cast<int>(m_ctlMode.GetItemData(i)) == m_nGapMode)
            m_ctlMode.SetCurSel(i);
    CString text;
    text.Format("%.3f", m_dGapWidth);
    m_ctlWidth.SetWindowText(text);
    return TRUE;
}

void CShelfGapDlg::OnOK()
{
    CString text;
    m_ctlWidth.GetWindowText(text);
    // Text that is no number reads as 0; a negative or endless width is refused with the
    // framework's range message and the dialog stays.
    const double width = std::atof(text);
    if (!std::isfinite(width) || width < 0 || width > kWidestGap) {
        CDataExchange dx(this, TRUE);
        try {
            // Names the edit that gets the focus back when the check below fails.
            dx.PrepareEditCtrl(kWidth);
            // A width that is not finite goes in as -1, below the minimum, so the check is sure to
            // fail. It shows the message and throws CUserException, which must be caught here
            // because this exchange runs outside UpdateData.
            DDV_MinMaxDouble(&dx, std::isfinite(width) ? width : -1.0, 0, kWidestGap);
        } catch (CUserException* e) {
            e->Delete();
        }
        return;
    }
    const int index = m_ctlMode.GetCurSel();
    m_nGapMode = index == CB_ERR ? 0 : static_cast<int>(m_ctlMode.GetItemData(index));
    m_dGapWidth = width;
    CDialog::OnOK();
}
