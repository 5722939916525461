// CLabelPosDlg: the "Label Position" dialog, in which the label of the selected objects is
// placed on one of nine places of a three by three grid: a horizontal choice (left, centre,
// right) and a vertical one (top, middle, bottom), each a row of bitmap buttons.
#pragma once

#include "afxext.h"
#include "afxwin.h"

class CLabelPosDlg : public CDialog {
public:
    enum { IDD = 512 };

    // position: 0 none, 1 to 9 row by row from the top left; others are taken as 0.
    explicit CLabelPosDlg(int position, CWnd* pParent = nullptr);

    // 3 x (vertical - 1) + horizontal; 0 while either choice is none.
    int GetLabelPosition() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnHPosLeft();
    afx_msg void OnHPosCenter();
    afx_msg void OnHPosRight();
    afx_msg void OnVPosTop();
    afx_msg void OnVPosCenter();
    afx_msg void OnVPosBottom();
    DECLARE_MESSAGE_MAP()

    // Records the choice (1 to 3) of the group and shows its button pressed, the others not.
    void ChooseHorizontal(int choice);
    void ChooseVertical(int choice);

    CBitmapButton m_btnHLeft;
    CBitmapButton m_btnHCenter;
    CBitmapButton m_btnHRight;
    CBitmapButton m_btnVTop;
    CBitmapButton m_btnVCenter;
    CBitmapButton m_btnVBottom;
    int m_nVertical = 0;    // 0 none, 1 top, 2 middle, 3 bottom
    int m_nHorizontal = 0;  // 0 none, 1 left, 2 centre, 3 right
    int m_nPosition = 0;
};
