// CPrnsetSave: makes a new, empty distribution package from a typed name: the next id of the
// "printsets" counter, and one level row for each level 1 to 10 from the "printlvls" counter.
#pragma once

#include "afxwin.h"

class CLorvantiDb;

class CPrnsetSave : public CDialog {
public:
    enum { IDD = 1004 };

    explicit CPrnsetSave(CWnd* pParent = nullptr);

    CString m_strName;         // the package name (edit 2000)
    int m_nPrintsetId;         // out: the package made
    CString m_strPrintsetId;   // out: the same id as text

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The next id of a counter of tsyapp.sequence, never one the table already holds; the
    // counter row is made when there is none.
    long NextId(CLorvantiDb* pDb, LPCTSTR lpszCounter, LPCTSTR lpszTable, LPCTSTR lpszColumn, bool& bCounterExists);
    void SetCounter(CLorvantiDb* pDb, LPCTSTR lpszCounter, long lLast, bool bCounterExists);

    CListBox m_ctlNames;
};
