// CSpxMvmtDlg: the modal Sales By Period dialog (template 20112) of one SKU of an assortment
// plan. One grid row per plan period (its text, its days and one column per movement field of
// the SKU's period rows) and a total row. It edits detached copies of the SKU's period cells
// (level 10, entity 0x80000); OK writes them back and saves them in one transaction, then
// gives the SKU's master assortment cell the period totals and control level 2.
#pragma once

#include "dialog/Dialog.h"
#include "afxcoll.h"
#include "GXDefs.h"

#include <vector>

class CAssortmentDoc;
class CCubeCell;
class CLorvantiDb;
class CPlane;
class CTsyDlgGrid;

class CSpxMvmtDlg : public CDialog {
public:
    enum { IDD = 20112, IDC_GRID = 1051 };
    // The grid's columns: the period id, its text, its days, then the movement fields.
    enum { kPeriodIdCol = 1, kPeriodCol = 2, kDaysCol = 3, kFirstFieldCol = 4 };

    CSpxMvmtDlg(CAssortmentDoc* pDoc, CCubeCell* pSkuCell, CWnd* pParent);
    ~CSpxMvmtDlg() override;

    CTsyDlgGrid* GetGrid() const { return m_pGrid; }
    int GetLevel() const { return m_nLevel; }
    BOOL IsModified() const { return m_bModified; }
    int GetMovementFieldCount() const { return m_nMovementFields; }
    // The row of the totals; 0 before the grid is filled.
    ROWCOL TotalRow() const;

    CTsyDlgGrid* m_pGrid = nullptr;
    CAssortmentDoc* m_pDoc;
    CLorvantiDb* m_pDb;
    const CPlane* m_pPeriodPlane = nullptr;
    BOOL m_bInitialized = FALSE;
    WORD* m_pMovementFields = nullptr;
    int m_nMovementFields = 0;
    CCubeCell* m_pSkuCell;
    CMapWordToOb m_mapRowCopies;
    WORD m_wLevelField = 0;
    int m_nLevel = 0;
    BOOL m_bModified = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg LRESULT OnGridCellChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void CountMovementFields();
    void LoadPeriodCells();
    void SetupGridLayout();
    void LoadPeriodRows();
    void SpreadSkuTotals();
    void ShowRowValues(int row);
    void ShowTotals();
    void ApplyCellStyles();
    // The period plane read again for the SKU; the copies made afresh.
    void ReadPeriodPlane(long skuKey);
    // Writes the copies into the plane's cells and saves them in one transaction; FALSE, the
    // driver's text told, when a write failed.
    BOOL SavePeriodCells(BOOL& bCopied);
    // A text into a cell, the read-only lock lifted for it.
    void SetCellText(ROWCOL row, ROWCOL col, const CString& text);
    CCubeCell* CopyOfRow(ROWCOL row) const;
    // The SKU field (level 10, entity 0x10000) of a period field's application number; 0 when
    // it does not map.
    WORD SkuFieldOf(WORD periodField) const;

    std::vector<CCubeCell*> m_copies;   // owned
    long m_lSkuKey = 0;
};
