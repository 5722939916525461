// CMktFincPeriodDlg: asked before a market and money grid opens. It offers the merchandise
// levels the grid can show, starting at the caller's level; after IDOK GetLevel is the one
// chosen, and each of the caller's three filter expressions (periods, markets, merchandise)
// holds the cells it was given as its locations; otherwise they stay as given, empty ones
// meaning every period and member.
#pragma once

#include "HierarchyLevel.h"

#include "afxwin.h"

class CFilterExp;

class CMktFincPeriodDlg : public CDialog {
public:
    CMktFincPeriodDlg(CFilterExp* pPeriods, CFilterExp* pMarkets, CFilterExp* pMerchandise, CObList* pCells,
                      HL_TYPE level, CWnd* pParent = nullptr);

    HL_TYPE GetLevel() const { return m_level; }

    CFilterExp* m_pPeriods;      // borrowed
    CFilterExp* m_pMarkets;      // borrowed
    CFilterExp* m_pMerchandise;  // borrowed
    CObList* m_pCells;           // borrowed: the cell the grid opens for

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_ctlLevel;
    HL_TYPE m_level;
};
