// Quantmat: the "QUANTITY MATRIX" dialog, which keeps TSYDATA.MATRIX_QUANTITY for one fixture
// or sub-fixture master: which dimension matrix rows apply to it, with a minimum, maximum and
// capacity each, and which presentation mode is the default of each construction category
// and consumer segment. The left grid lists dimension rows, the right one the fixture's rows.
#pragma once

#include "afxwin.h"

#include "GXDefs.h"

#include "DV.h"

#include "layoutdlgs/RowCheck.h"

#include <map>
#include <tuple>
#include <vector>

class CData;
class CDataDef;
class CLorvantiDb;
class CTessGridWnd;

// The item of a filled row of either grid. Left grid: state 1 available, 2 on the right
// grid, 3 appended since the last retrieval or fixture change. Right grid: 2 stored, 3
// appended and not yet stored.
struct CQuantRowItem {
    int nState = 0;
    int nDimMatrixId = 0;
    int nFixtureId = 0;
    int nQMatrixId = 0;
    int nConstCat = 0;
    int nConsumerSeg = 0;
};

class Quantmat : public CDialog {
public:
    enum { IDD = 155 };

    Quantmat(CLorvantiDb* pDb, CWnd* pParent);
    ~Quantmat() override;

    CTessGridWnd* GetLeftGrid() const { return m_pLeftGrid; }
    CTessGridWnd* GetRightGrid() const { return m_pRightGrid; }
    int GetCurrentLevel() const { return m_nCurrentLevel; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    afx_msg void OnRetrieveMatrices();
    afx_msg void OnSelchangeDescription();
    afx_msg void OnSelchangeLevel();
    afx_msg void OnAssign();
    afx_msg void OnOkButton();
    afx_msg void OnSelectAll();
    afx_msg void OnAddDimension();
    afx_msg void OnRemove();
    afx_msg LRESULT OnGridButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTab(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // A condition of a query: field id, value (null: "IS NULL") and operator ("=" or "<>").
    using CCondition = std::tuple<WORD, CDV, const char*>;
    // Runs one query over the definition and calls the reader with each row; false, after the
    // error text, on a database error.
    template <class Reader>
    bool ReadRows(CDataDef& def, const std::vector<CCondition>& conditions, Reader reader);

    void SetUpGrids();
    bool LoadLookupBox(int kind, CComboBox& box);
    bool LoadFixtures(int level);
    void LoadQuantityMatrix();
    void UpdateDimensionStates();
    BOOL IsDimensionAssigned(int dimMatrixId) const;
    void AddComboItem(CData& row, WORD textField, WORD codeField, CComboBox& box);
    void AddFilterCondition(std::vector<CCondition>& conditions, CComboBox& box, int appField) const;
    void ClearGrid(CTessGridWnd* pGrid);
    void DeleteRowItems(CTessGridWnd* pGrid);
    // The first filled right row (other than skipRow) of the pair whose column 7 is `value`
    // (any value when null); 0 when none.
    ROWCOL FindPairRow(int constCat, int consumerSeg, ROWCOL skipRow = 0, const char* value = nullptr) const;
    BOOL IsPairAssigned(int fixtureId, int dimMatrixId);
    // Deletes the stored row; false, after its error, when it could not be read or deleted.
    BOOL DeleteQuantityRow(int qMatrixId);
    // Whether a product (TSYDATA.LV10LOC) uses the row; Failed when the query failed.
    RowCheck IsUsedByProduct(int qMatrixId);
    void ReleaseDimension(int dimMatrixId);
    // The next free row of a grid, which grows when it is full.
    ROWCOL NextFreeRow(CTessGridWnd* pGrid);
    CQuantRowItem* Item(CTessGridWnd* pGrid, ROWCOL nRow) const;
    int SelectedFixture() const;
    CString LookupText(int kind, long code) const;
    int TableNo(const char* name) const;

    CLorvantiDb* m_pDb;
    CString m_strText;
    int m_nCurrentLevel = 8;
    CTessGridWnd* m_pLeftGrid = nullptr;   // windows of controls 20939 and 20938; they delete
    CTessGridWnd* m_pRightGrid = nullptr;  // themselves
    CComboBox m_ConstCatBox;
    CComboBox m_ConsumerSegBox;
    CComboBox m_PresModeBox;
    CComboBox m_DescriptionBox;
    CComboBox m_LevelBox;
    std::map<long, CString> m_Lookups[3];  // code to description, the first of each code
};
