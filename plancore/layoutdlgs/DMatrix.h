// CDMatrix: the "DIMENSION MATRIX" dialog, which keeps TSYDATA.DIMENSION_MATRIX: for each
// construction category, consumer segment and presentation mode a height, width, depth and
// fill axis. Rows are edited in memory and written by Save; a row the quantity matrix uses
// keeps its category and is not deleted.
#pragma once

#include "afxcoll.h"
#include "afxwin.h"

#include "GXDefs.h"

#include "DV.h"

#include "layoutdlgs/RowCheck.h"

#include <utility>
#include <vector>

class CLorvantiDb;
class CTessGridWnd;

// One code of a lookup table and its description.
class CLkupListItem : public CObject {
public:
    CLkupListItem(long code, const CString& desc) : m_lCode(code), m_strDesc(desc) {}
    long m_lCode;
    CString m_strDesc;
};

// One dimension row in memory. State "O" as stored, "A" added, "M" changed, "D" to delete.
class CDMatrixListItem : public CObject {
public:
    long m_lId = 0;
    long m_lConstCat = 0;
    long m_lConsumerSeg = 0;
    long m_lPresMode = 0;
    double m_dHeight = 0;
    double m_dWidth = 0;
    double m_dDepth = 0;
    CString m_strFillAxis;
    CString m_strState;
};

class CDMatrix : public CDialog {
public:
    enum { IDD = 458 };
    // The lookup kinds of GetLookupText and GetLookupId.
    enum { kConstCat = 0, kConsumerSeg = 1, kPresMode = 2 };

    CDMatrix(CLorvantiDb* pDb, CWnd* pParent);
    ~CDMatrix() override;

    // The description of the first lookup item of the kind with the code; empty when none.
    CString GetLookupText(int kind, long code) const;
    // The code of the first lookup item of the kind whose description is the text; 0 when none.
    long GetLookupId(int kind, const CString& text) const;
    // Writes every row that is not as stored, in list order and in one transaction; stops at
    // the first row a rule or the database refuses, with its message, and stores none of them
    // then (FALSE).
    BOOL SaveMatrix();
    // Another row with the category, segment and mode (other than the id when it is not 0).
    RowCheck IsDuplicate(long constCat, long consumerSeg, long presMode, long id);
    // Whether TSYDATA.MATRIX_QUANTITY uses the dimension row.
    RowCheck IsInQuantityMatrix(long id);

    CTessGridWnd* GetGrid() const { return m_pGrid; }
    const CObList& GetRows() const { return m_Rows; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnRetrieveMatrices();
    afx_msg LRESULT OnGridValidate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void InitGrid();
    void LoadLookups();
    void LoadMatrix();
    // Application field and value of one retrieve condition (a null value: the column is null).
    using CFilterConditions = std::vector<std::pair<int, CDV>>;
    // Appends the rows of TSYDATA.DIMENSION_MATRIX under the conditions to the row list.
    void ReadMatrix(const CFilterConditions& conditions);
    void FillGrid();
    void SetRowStyles(ROWCOL nRow);
    CDMatrixListItem* FindRow(long id) const;
    // The three descriptions of the item's codes joined by " , ".
    CString Descriptions(const CDMatrixListItem& item) const;
    void ShowInQuantityMatrix(const CDMatrixListItem& item, const char* what) const;
    // Whether the table has a row under the conditions, other than the dimension row notId.
    RowCheck HasRow(const char* table, const CFilterConditions& conditions, long notId);
    // The checks and writes of SaveMatrix, inside its transaction; false after the message.
    bool SaveRows(std::vector<CDMatrixListItem*>& saved);
    // The retrieve condition of a combo box: none for "ALL", a null value for a typed text.
    void AddFilterCondition(CFilterConditions& conditions, CComboBox& box, int appField) const;
    WORD MapField(int appField, int tableNo) const;
    void FreeItems();

    CTessGridWnd* m_pGrid = nullptr;  // the window of control 534; deletes itself
    CLorvantiDb* m_pDb;
    CObList m_Lookups[3];  // CLkupListItem, in description order
    CObList m_Rows;        // CDMatrixListItem, in load order, added rows at the end
    CComboBox m_ConstCatBox;
    CComboBox m_ConsumerSegBox;
    CComboBox m_PresModeBox;
    int m_nLookupTables[3] = {0, 0, 0};
    int m_nMatrixTable = 0;
};
