/*
 * Lets the user choose a grid's orientation, lines, totals and header sizing. The check boxes
 * travel through DoDataExchange, while the orientation is set directly by the two radio button
 * handlers. The summary box depends on the totals and subtotals boxes and is updated on each click
 * of either.
 */
#include "managers/FormatGridDlg.h"

#include "shell/SmallDialogs.h"

#include "TabgridView.h"

namespace {
constexpr int kAcross = 265;
constexpr int kDown = 266;
constexpr int kGridLines = 1016;
constexpr int kShowTotals = 389;
constexpr int kShowSubTotals = 28025;
constexpr int kSummary = 28024;
constexpr int kAutosizeHeaders = 499;
}  // namespace

BEGIN_MESSAGE_MAP(CFormatGridDlg, CDialog)
    ON_BN_CLICKED(kAcross, OnByColumn)
    ON_BN_CLICKED(kDown, OnByrow)
    ON_BN_CLICKED(kShowTotals, OnShowTotals)
    ON_BN_CLICKED(kShowSubTotals, OnShowSubTotals)
END_MESSAGE_MAP()

CFormatGridDlg::CFormatGridDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_pTabGridView(dynamic_cast<CTabgridView*>(pParent))
{
}

void CFormatGridDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kGridLines, m_bGridLines);
    DDX_Check(pDX, kShowTotals, m_bShowTotals);
    DDX_Check(pDX, kShowSubTotals, m_bShowSubTotals);
    DDX_Check(pDX, kSummary, m_bSummary);
    DDX_Check(pDX, kAutosizeHeaders, m_bAutosizeHeaders);
}

BOOL CFormatGridDlg::OnInitDialog()
{
    // The base class has not yet filled the check boxes here, so the enabling below tests the
    // members and not the controls.
    if (!m_bAllowAcross)
        GetDlgItem(kAcross)->EnableWindow(FALSE);
    if (!m_bAllowDown)
        GetDlgItem(kDown)->EnableWindow(FALSE);
    // Clears the buttons with ids from the first to the last and checks one, so the two ids must
    // stay next to each other.
    CheckRadioButton(kAcross, kDown, m_bAcrossColumns == 1 ? kAcross : kDown);
    GetDlgItem(kSummary)->EnableWindow(m_bShowTotals || m_bShowSubTotals);
    // A locked tab grid keeps its orientation and totals.
    if (m_pTabGridView && m_pTabGridView->m_bLocked)
        for (int id : {kAcross, kDown, kSummary, kShowSubTotals, kShowTotals})
            GetDlgItem(id)->EnableWindow(FALSE);
    CDialog::OnInitDialog();
    CenterDialog(this);
    return TRUE;
}

void CFormatGridDlg::OnByColumn() { m_bAcrossColumns = 1; }

void CFormatGridDlg::OnByrow() { m_bAcrossColumns = 0; }

// Reads the controls, since the members are not updated on a click. If totals is cleared while
// subtotals is still checked, the summary stays as it is; once both are clear, it is unchecked and
// disabled.
void CFormatGridDlg::UpdateSummary(int clickedId, int otherId)
{
    CWnd* pSummary = GetDlgItem(kSummary);
    if (IsDlgButtonChecked(clickedId)) {
        pSummary->EnableWindow(TRUE);
    } else if (!IsDlgButtonChecked(otherId)) {
        CheckDlgButton(kSummary, BST_UNCHECKED);
        pSummary->EnableWindow(FALSE);
    }
}

void CFormatGridDlg::OnShowTotals() { UpdateSummary(kShowTotals, kShowSubTotals); }

void CFormatGridDlg::OnShowSubTotals() { UpdateSummary(kShowSubTotals, kShowTotals); }
