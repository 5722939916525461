// CAddDestinationDlg: the New and Edit Destination dialog. One destination of a set gets its
// type and the printer, file format, folder or e-mail address the type needs; OK refuses a
// missing printer, an empty or malformed folder, a folder the set already holds and an
// address without "@" that was not picked from the mail system.
#pragma once

#include "tables/DestinationSet.h"

#include "afxwin.h"

#include <vector>

class CAddDestinationDlg : public CDialog {
public:
    enum { IDD = 4001 };

    explicit CAddDestinationDlg(CWnd* pParent = nullptr);

    // Set before DoModal, read after IDOK.
    int m_nDestType;                // the edited destination's type (edit mode)
    int m_bEditMode;                // 1: an existing destination is edited
    CString m_strSetName;
    CString m_strType;              // "Printer", "File", "E-mail" or "Web Layout"
    CString m_strPrinter;           // the printer, or the file format "PDF" / "MDI"
    CString m_strPath;              // the folder, or the e-mail address as typed
    CString m_strDriverName;        // out: the chosen printer's driver
    CString m_strMailAddress;       // in/out: the address stored for an e-mail destination
    int m_bAddressPicked;           // the address came from the mail system's address book
    const std::vector<CDestData>* m_pDestList;  // the set's other destinations (borrowed)

    // The printers and their drivers, in the same order, without the two capture printers.
    static void GetPrinterList(CStringArray& names, CStringArray& drivers);
    // A folder path with a drive (or the two leading characters of a network or absolute
    // path) holding none of : * ? < > " and no doubled separator after them.
    static bool IsValidPath(const CString& path, bool bHasDrive);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnBrowse();
    afx_msg void OnSelchangeType();
    afx_msg void OnSelchangePrinter();
    DECLARE_MESSAGE_MAP()

private:
    void PickMailRecipient();
    void ShowType(int nType);
    int SelectedType();
    bool RefuseFolder(CString& path, LPCTSTR lpszEmptyMessage);

    CComboBox m_ctlType;
    CComboBox m_ctlPrinter;
    CStringArray m_astrPrinters;
    CStringArray m_astrDrivers;
};
