// CWalkThru: the "Cross Section" dialog of the layout view's walk-through tool: how deep the
// cut lies and how deep the layout is, and the distance by which the cut moves further in.
// The view fills the members before DoModal and reads them afterwards.
#pragma once

#include "afxwin.h"

class CWalkThru : public CDialog {
public:
    enum { IDD = 330 };

    explicit CWalkThru(CWnd* pParent = nullptr);

    float m_fCurrentPosition = 0.0f;  // depth of the cut from the front of the layout
    float m_fDistance = 0.0f;         // distance to move the cut, entered by the user
    float m_fMaxDepth = 0.0f;         // depth of the layout

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Moves the position by a positive distance, no deeper than the layout.
    void OnOK() override;
};
