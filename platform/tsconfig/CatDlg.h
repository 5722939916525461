// CatDlg: the category dialog of a product: the product's name and code, and the name of the
// merchandise member it belongs to at each level of the category tree (division first), read
// from the product master and the tree tables. Modal; shown from the grids for a product record.
#pragma once

#include "resources/TsconfigIds.h"

#include "afxwin.h"

#include <vector>

class CLorvantiDb;

class CatDlg : public CDialog {
public:
    enum { IDD = IDD_TSCONFIG_CATEGORY };

    // The product (its product id, application field 3) on the current connection.
    CatDlg(long productId, CWnd* pParent = nullptr, CLorvantiDb* pDb = nullptr);

    // The lines the dialog shows: "Product: name (code)", then "Division: name" and
    // "Category Level n: name" for each level the product has; "No product <id>" when the
    // master row is missing. Database errors end the list with "Error: " and the text.
    const std::vector<CString>& GetLines();

    CListBox m_ctlLines;  // the lines, in order

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void ReadLines();
    CString MemberName(int level, long treeId);

    long m_lProductId;
    CLorvantiDb* m_pDb;
    std::vector<CString> m_lines;
    bool m_bRead = false;
};
