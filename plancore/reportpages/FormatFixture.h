// CFormatFixture: dialog 403, the format values of a fixture (two switches, six measures and
// two choices) exchanged with its controls; it only centres itself on its parent.
#pragma once

#include "afxwin.h"

class CFormatFixture : public CDialog {
public:
    enum { IDD = 403 };

    explicit CFormatFixture(CWnd* pParent);

    int m_bLockPosition = 0;  // check 1016
    int m_bApplyToAll = 0;    // check 1017
    double m_dWidth = 0;      // 331
    double m_dHeight = 0;     // 330
    double m_dDepth = 0;      // 334
    double m_dX = 0;          // 119
    double m_dY = 0;          // 332
    double m_dZ = 0;          // 333
    int m_nAlignment = -1;    // radio group 327: left, centre, right; -1 none
    int m_nAttach = -1;       // radio group 335: shelf, peg; -1 none

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()
};
