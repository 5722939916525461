// CSetGrid: "Set Gridlines", the spacing of the layout's grid lines across and up. It takes and
// gives metres and shows the display unit, "(m.)" or "(ft.)"; each spacing lies from 0 to 10000
// in that unit.
#pragma once

#include "afxwin.h"

class CSetGrid : public CDialog {
public:
    enum { IDD = 464 };

    CSetGrid(float gridX, float gridY, CWnd* pParent = nullptr);

    // The spacings: in the display unit while the dialog runs, in metres after OK.
    float m_fGridX = 0.0f;
    float m_fGridY = 0.0f;
    CString m_strUnits;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};
