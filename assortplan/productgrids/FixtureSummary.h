// CFixtureSummary: the modal, resizable "Fixture Summary" dialog (template 137) of the softlines
// sub-assortment grid. For every fixture named in that grid it totals the per-period quantity
// column of every sub-assortment block, one row per fixture and one column per sub-assortment
// (with stores) and plan period. It reads the plan's periods from the database and everything
// else from the grid's cells as they show; it writes nothing.
#pragma once

#include "dialog/Dialog.h"

#include "afxcoll.h"

#include <memory>
#include <vector>

class CAssortmentDoc;
class CSoftBlockLayout;
class CTessGridWnd;

class CFixtureSummary : public CDialog {
public:
    enum { IDD = 137, IDC_GRID = 1028 };
    enum { kLabelLength = 30, kBandHeight = 40 };

    CFixtureSummary(CAssortmentDoc* pDoc, CSoftBlockLayout* pSoftView, CWnd* pParent);
    ~CFixtureSummary() override;

    // The plan's period labels, "<year>-<number, two digits>-<name>(<label>)" cut to 29
    // characters, in year and number order; a database error says so and leaves none.
    void LoadPeriods();
    // The header rows: a sub-assortment's name over its periods, in its colour, the period
    // labels below.
    void BuildHeader();
    // One row per fixture (a cell showing "None" names none) with its totals.
    void SumFixtures();
    // Label i of the plan's periods.
    CString PeriodLabel(int i) const;
    // The sub-assortments that have stores, in set order: the blocks of the softlines grid.
    std::vector<int> BlocksWithStores() const;

    int m_nPeriodColumns = 0;      // columns of one sub-assortment: periods times columns per period
    int m_nColumnsPerPeriod = 1;
    int m_nPeriods = 0;            // the plan's periods
    std::unique_ptr<char[]> m_pPeriodLabels;  // m_nPeriods labels of kLabelLength characters
    CTessGridWnd* m_pGrid = nullptr;          // control 1028
    CAssortmentDoc* m_pDoc;                   // borrowed
    CSoftBlockLayout* m_pSoftView;            // the softlines grid; borrowed
    CMapStringToOb m_mapTotals;               // fixture name to TotalFixture; emptied as rows are written

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
