/*
 * Lets the user place a label by one vertical and one horizontal choice, combined into a position
 * from 1 to 9, counted row by row, or 0 for none. Each choice is a number from 1 to 3, or 0 while
 * unset, and the pushed look of the buttons follows it. OnInitDialog splits the starting position
 * into the two choices, and GetLabelPosition joins them again.
 */
#include "LabelPosDlg.h"

namespace {

const UINT kHPosLeft = 116;
const UINT kHPosCenter = 237;
const UINT kHPosRight = 172;
const UINT kVPosTop = 117;
const UINT kVPosCenter = 238;
const UINT kVPosBottom = 173;
const UINT kChooseBoth = 52023;

}  // namespace

BEGIN_MESSAGE_MAP(CLabelPosDlg, CDialog)
    ON_BN_CLICKED(kHPosLeft, OnHPosLeft)
    ON_BN_CLICKED(kHPosCenter, OnHPosCenter)
    ON_BN_CLICKED(kHPosRight, OnHPosRight)
    ON_BN_CLICKED(kVPosTop, OnVPosTop)
    ON_BN_CLICKED(kVPosCenter, OnVPosCenter)
    ON_BN_CLICKED(kVPosBottom, OnVPosBottom)
END_MESSAGE_MAP()

CLabelPosDlg::CLabelPosDlg(int position, CWnd* pParent)
    : CDialog(IDD, pParent), m_nPosition(position >= 0 && position <= 9 ? position : 0)
{
}

int CLabelPosDlg::GetLabelPosition() const
{
    if (m_nVertical == 0 || m_nHorizontal == 0)
        return 0;
    // Bottom (3) and center (2) give 3 * 2 + 2 = 8.
    return 3 * (m_nVertical - 1) + m_nHorizontal;
}

BOOL CLabelPosDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // AutoLoad attaches the button and loads its bitmaps, so it must run before the Choose calls
    // below set button states.
    m_btnHLeft.AutoLoad(kHPosLeft, this);
    m_btnHCenter.AutoLoad(kHPosCenter, this);
    m_btnHRight.AutoLoad(kHPosRight, this);
    m_btnVTop.AutoLoad(kVPosTop, this);
    m_btnVCenter.AutoLoad(kVPosCenter, this);
    m_btnVBottom.AutoLoad(kVPosBottom, this);
    if (m_nPosition > 0) {
        // Position 8 gives 7 / 3 + 1 = 3, bottom, and 7 % 3 + 1 = 2, center. Position 0 leaves all
        // buttons up.
        ChooseVertical((m_nPosition - 1) / 3 + 1);
        ChooseHorizontal((m_nPosition - 1) % 3 + 1);
    }
    return TRUE;
}

void CLabelPosDlg::ChooseHorizontal(int choice)
{
    m_nHorizontal = choice;
    // The buttons do not release one another, so each choice sets the state of all three.
    m_btnHLeft.SetState(choice == 1);
    m_btnHCenter.SetState(choice == 2);
    m_btnHRight.SetState(choice == 3);
}

void CLabelPosDlg::ChooseVertical(int choice)
{
    m_nVertical = choice;
    m_btnVTop.SetState(choice == 1);
    m_btnVCenter.SetState(choice == 2);
    m_btnVBottom.SetState(choice == 3);
}

// The handlers pass 1 to 3 and never 0, so a choice once made can be changed but not cleared.
void CLabelPosDlg::OnHPosLeft() { ChooseHorizontal(1); }
void CLabelPosDlg::OnHPosCenter() { ChooseHorizontal(2); }
void CLabelPosDlg::OnHPosRight() { ChooseHorizontal(3); }
void CLabelPosDlg::OnVPosTop() { ChooseVertical(1); }
void CLabelPosDlg::OnVPosCenter() { ChooseVertical(2); }
void CLabelPosDlg::OnVPosBottom() { ChooseVertical(3); }

void CLabelPosDlg::OnOK()
{
    // Both choices, or neither (the set's own position).
    if ((m_nVertical == 0) != (m_nHorizontal == 0)) {
        // A half choice would come out of GetLabelPosition as 0 and be lost, so the dialog stays
        // open.
        AfxMessageBox(kChooseBoth, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CDialog::OnOK();
}

void CLabelPosDlg::OnCancel() { CDialog::OnCancel(); }
