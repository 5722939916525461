// CSpxColorDlg: the modal Color Matrix dialog (template 20101) of one softline SKU of an
// assortment plan. For every sub-assortment with stores and every plan period each colour of
// the SKU takes a share of its sales ("% Sales Mix", 100 per column); under each colour its
// sizes get their minimum presentation per store and for all stores of the sub-assortment,
// from the colour's share and the sizes' minimum presentation rows. OK writes the shares, the
// sizes' receipts and the SKU's minimum presentation per sub-assortment and period in one
// transaction and hands the last to the caller (m_listResults).
#pragma once

#include "flowmix/DlgComboBox.h"

#include "GXPrintSupportDialog.h"
#include "controls/Button.h"
#include "afxcoll.h"
#include "GXDefs.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CAssortmentDoc;
class CCellCursor;
class CData;
class CLorvantiDb;
class CTessGridWnd;

// The record a grid cell of the matrix carries.
struct MixCellItem {
    int nRow = 0;
    int nCol = 0;
    int nKind = 0;        // 1 colour row, 2 size row, 3 "Total", 4 "Grand Total"
    long lColorId = 0;    // 0 not chosen yet, -1 held by another row
    long lMixId = 0;      // the colour mix row behind a share cell; 0 none stored
    long lSizeId = 0;
};

struct SizeInfo {
    long lSizeId = 0;
    int nInnerPack = 0;
    int nMinPres = 0;
};

// The SKU's minimum presentation per store of one sub-assortment and period, for the caller.
struct MinPresResult {
    long lSubAssortmentId = 0;
    long lPeriodId = 0;
    long lQuantity = 0;
};

class CSpxColorDlg : public CGXPrintSupportDialog, public CComboCellOwner {
public:
    enum { IDD = 20101, IDC_GRID = 1008, IDC_SHOW_SUMMARY = 1009, IDC_RECALCULATE = 1010, IDC_DELETE = 1011,
           IDC_COPY = 1004, IDC_ADD_ROW = 1013, IDC_PRINT = 1052 };
    enum { kColorRow = 1, kSizeRow = 2, kTotalRow = 3, kGrandTotalRow = 4 };
    enum { kFirstDataRow = 4 };

    CSpxColorDlg(CAssortmentDoc* pDoc, long skuKey, const CString& orderCode, CWnd* pParent);
    ~CSpxColorDlg() override;

    CTessGridWnd* GetGrid() const { return m_pGrid; }
    // The text of line index of the colour list; empty outside it.
    CString GetColorChoice(int index) const;
    // A cell's edit ended (posted by the grid), or the colour combo wrote its pick.
    afx_msg LRESULT OnGridCellChanged(WPARAM wParam, LPARAM lParam);

    // The row of a colour (0 not chosen, -1 held twice); 0 when none.
    ROWCOL FindColorRow(long colorId);
    // The "% Sales Mix" column of a sub-assortment and period; 0 when none.
    ROWCOL FindGroupColumn(long subAssortmentId, long periodId);
    BOOL IsPercentColumn(ROWCOL col) const;
    BOOL IsMinPresColumn(ROWCOL col) const;
    // The kind of a row (its column-1 item); 0 for none.
    int RowKind(ROWCOL row);
    MixCellItem* ItemAt(ROWCOL row, ROWCOL col);

    CString ComboChoiceLine(int n) override { return GetColorChoice(n); }
    LRESULT ComboCellChosen(ROWCOL row, ROWCOL col) override { return OnGridCellChanged(row, col); }

    CButton m_btnShowSummary;
    CStringArray m_arrSizeNames;
    CString m_strOrderCode;
    int m_nGroupCols = 0;
    int m_nColsPerPeriod = 3;
    int m_nPeriods = 0;
    int m_nSummaryMode = 2;
    std::vector<ROWCOL> m_percentCols;
    std::vector<long> m_periodIds;
    std::vector<CString> m_periodLabels;
    CTessGridWnd* m_pGrid = nullptr;
    CAssortmentDoc* m_pDoc;
    CLorvantiDb* m_pDb;
    long m_lSkuId;
    CString m_strColorList;
    std::map<CString, long> m_mapColors;     // upper-case name to id
    std::map<CString, SizeInfo> m_mapSizes;  // upper-case name
    CPtrList m_listResults;                  // MinPresResult*, the caller frees them
    BOOL m_bInitialized = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnShowSummary();
    afx_msg void OnRecalculate();
    afx_msg void OnDelete();
    afx_msg void OnPrintButton();
    afx_msg void OnCopy();
    afx_msg void OnAddRow();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void LoadColors();
    void LoadSizes();
    void LoadPeriods();
    void SetupGridHeaders();
    void LoadColorRows();
    void AddSizeRows();
    // Every share column's colour rows total 100 (after rounding to the share's decimals);
    // one message per column that does not.
    BOOL CheckPercentTotals();
    long CalcGroupQuantity(long subAssortmentId, long periodId);
    double GetMinPercent(long subAssortmentId, long periodId);
    int GetSubAssortmentMinPres(long subAssortmentId) const;
    // The size's minimum presentation and inner pack in the sub-assortment; FALSE, both
    // left as they are, when it has no row.
    BOOL GetSizeMinPres(long subAssortmentId, long sizeId, long* pInnerPack, long* pMinPres) const;
    void CalcGrandTotals();
    // No colour row holds a colour another row has (usedText told) or none ("Incomplete Row").
    BOOL ColorsComplete(const char* usedText);
    // The SKU's minimum presentation rows, read once per recalculation.
    void ReadMinPresRows();
    // A column's share total over the colour rows, rounded to the share's decimals.
    double ColumnShareTotal(ROWCOL col);
    void SplitColorOverSizes(ROWCOL row, ROWCOL col);
    int SubAssortmentStores(long subAssortmentId) const;

    // A text into a cell, the read-only lock lifted for it.
    void SetCellText(ROWCOL row, ROWCOL col, const CString& text);
    void SetCellNumber(ROWCOL row, ROWCOL col, long number);
    CString CellText(ROWCOL row, ROWCOL col);
    long CellLong(ROWCOL row, ROWCOL col);
    double CellNumber(ROWCOL row, ROWCOL col);
    MixCellItem* NewItem(ROWCOL row, ROWCOL col, int kind, long colorId);
    void Attach(MixCellItem* pItem, ROWCOL row, ROWCOL col);
    void StylePercentCell(ROWCOL row, ROWCOL col);
    void AppendRow();
    ROWCOL LastRow() const;
    ROWCOL ColCount() const;
    void EnableRecalculate(BOOL bEnable);
    // Writes the matrix in one transaction; FALSE (rolled back, the driver's text told) when
    // a write failed. The results only after the commit.
    BOOL SaveMatrix();

    std::vector<std::unique_ptr<MixCellItem>> m_items;  // every item the cells carry
    // The colour cell checked last and its text.
    ROWCOL m_lastColorRow = 0;
    CString m_strLastColor;
    int m_nShareDecimals = 4;
    int m_nShareLength = 9;
    // sub-assortment -> the sum of its sizes' minimum presentation; (sub-assortment, size)
    // -> (minimum presentation, inner pack), the last row deciding.
    std::map<long, double> m_minPresTotals;
    std::map<std::pair<long, long>, std::pair<long, long>> m_minPresBySize;
};
