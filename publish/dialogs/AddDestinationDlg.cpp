/*
 * Runs the dialog that makes or edits one destination: a printer, a folder for files, an e-mail
 * address or a web layout folder. The chosen type governs the rest: ShowType refills the second
 * list and enables the controls that apply, and a change of type discards what was entered.
 * UpdateData carries values between the controls and the member strings, and OnOK checks them by
 * type and closes the dialog only when they pass. Set name, edit mode and type must be in place
 * before OnInitDialog, which builds the type list from them.
 */
#include "dialogs/AddDestinationDlg.h"

#include "run/MapiMail.h"

#include "print/Printers.h"

#include "afxdlgs.h"

#include <string>

namespace {

// The text is both what the list shows and what OnOK and OnBrowse compare m_strType with. The code
// travels as the list item's data, because positions shift: Web Layout is third in the list, but
// fourth when E-mail is offered.
struct TypeEntry {
    const char* text;
    int code;
};
const TypeEntry kPrinter = {"Printer", 0};
const TypeEntry kFile = {"File", 1};
const TypeEntry kEmail = {"E-mail", 2};
const TypeEntry kWeb = {"Web Layout", 3};

bool Contains(const CString& text, const char* part) { return text.Find(part) >= 0; }

// One trailing separator cut.
CString WithoutTrailingSeparator(CString path)
{
    // The length test keeps a lone "/" whole. "C:\out\" becomes "C:\out", and of two trailing
    // separators one remains.
    if (path.GetLength() > 1 && (path.Right(1) == "\\" || path.Right(1) == "/"))
        path = path.Left(path.GetLength() - 1);
    return path;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAddDestinationDlg, CDialog)
ON_BN_CLICKED(1024, OnBrowse)
ON_CBN_SELCHANGE(4002, OnSelchangeType)
ON_CBN_SELCHANGE(1021, OnSelchangePrinter)
END_MESSAGE_MAP()

CAddDestinationDlg::CAddDestinationDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_nDestType(0), m_bEditMode(0), m_bAddressPicked(0), m_pDestList(nullptr)
{
}

void CAddDestinationDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 4002, m_ctlType);
    DDX_Control(pDX, 1021, m_ctlPrinter);
    // A string is shown by selecting the list entry that equals it, so the lists must be filled
    // before UpdateData(FALSE) is called.
    DDX_CBStringExact(pDX, 4002, m_strType);
    DDX_CBStringExact(pDX, 1021, m_strPrinter);
    DDX_Text(pDX, 4005, m_strPath);
}

void CAddDestinationDlg::GetPrinterList(CStringArray& names, CStringArray& drivers)
{
    names.RemoveAll();
    drivers.RemoveAll();
    const std::vector<afx::print::PrinterEntry> printers = afx::print::Printers();
    if (printers.empty()) {
        AfxMessageBox("There are No printers installed in the system.\nPlease Install atleast one !");
        return;
    }
    // The capture printers of file destinations are no printers to choose; a printer and
    // its driver are left out together so that index i of both still pair.
    for (const afx::print::PrinterEntry& printer : printers) {
        const CString name = printer.name.c_str();
        const CString driver = printer.driver.c_str();
        // A match on part of either the printer's or the driver's name is enough, so a renamed
        // capture printer is still left out by its driver.
        if (Contains(name, "Microsoft Office Document Image Writer") || Contains(name, "Adobe PDF") ||
            Contains(driver, "Microsoft Office Document Image Writer Driver") || Contains(driver, "Adobe PDF Converter"))
            continue;
        names.Add(name);
        drivers.Add(driver);
    }
}

bool CAddDestinationDlg::IsValidPath(const CString& path, bool bHasDrive)
{
    if (!bHasDrive)
        return !path.IsEmpty();
    if (path.GetLength() < 2)
        return false;
    // The first two characters are skipped, so the colon of a drive is not refused. "C:\out"
    // passes and so does "\\server\out", while "C:\a:b" and "C:\a\\b" are refused.
    const CString rest = path.Mid(2);
    if (rest.FindOneOf(":*?<>\"") >= 0)
        return false;
    return rest.Find("\\\\") < 0 && rest.Find("//") < 0;
}

BOOL CAddDestinationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(1026, m_strSetName);
    m_ctlType.ResetContent();
    std::vector<TypeEntry> types = {kPrinter, kFile};
    // An e-mail destination is offered only to be edited: new ones are not made here.
    if (m_bEditMode && m_nDestType == kEmail.code)
        types.push_back(kEmail);
    // A set whose name contains ": store default" is not offered the web layout.
    if (!Contains(m_strSetName, ": store default"))
        types.push_back(kWeb);
    for (const TypeEntry& type : types)
        m_ctlType.SetItemData(m_ctlType.AddString(type.text), type.code);
    m_ctlType.SetCurSel(0);

    if (m_bEditMode) {
        SetWindowText("Edit Destination");
        // Fills the printer or format list first, so that the UpdateData below finds the stored
        // choice in it.
        ShowType(m_nDestType);
    } else {
        m_strType = kPrinter.text;
        UpdateData(FALSE);
        // A new destination goes through the same path as a change of type, which clears the
        // strings and fills the printer list.
        OnSelchangeType();
        return TRUE;
    }
    UpdateData(FALSE);
    return TRUE;
}

// The controls of a type: the printer or format list and its label, the path edit, its
// label and the browse button.
void CAddDestinationDlg::ShowType(int nType)
{
    m_ctlPrinter.ResetContent();
    const bool printer = nType == kPrinter.code;
    if (printer) {
        GetPrinterList(m_astrPrinters, m_astrDrivers);
        // Added in array order, because OnOK uses the list's selection as an index into the driver
        // names.
        for (INT_PTR i = 0; i < m_astrPrinters.GetSize(); ++i)
            m_ctlPrinter.AddString(m_astrPrinters[i]);
    } else if (nType == kFile.code || nType == kEmail.code) {
        m_ctlPrinter.AddString("PDF");
        m_ctlPrinter.AddString("MDI");
    }
    SetDlgItemText(1022, printer ? "Printer:" : "File Format:");
    SetDlgItemText(1015, nType == kEmail.code ? "Email Address:" : "Path:");
    // A web layout has no format to choose, so the list and its label are disabled and the list
    // stays empty.
    const bool format = nType != kWeb.code;
    GetDlgItem(1022)->EnableWindow(format);
    GetDlgItem(1021)->EnableWindow(format);
    for (int id : {1015, 4005, 1024})
        GetDlgItem(id)->EnableWindow(!printer);
}

int CAddDestinationDlg::SelectedType()
{
    const int sel = m_ctlType.GetCurSel();
    // With nothing selected the type counts as Printer.
    return sel == CB_ERR ? kPrinter.code : static_cast<int>(m_ctlType.GetItemData(sel));
}

void CAddDestinationDlg::OnSelchangeType()
{
    const int type = SelectedType();
    CString typeText;
    m_ctlType.GetLBText(m_ctlType.GetCurSel(), typeText);
    m_strType = typeText;
    // Values of the former type must not carry over: a folder would otherwise stand as an e-mail
    // address.
    m_strPrinter.Empty();
    m_strPath.Empty();
    SetDlgItemText(4005, "");
    ShowType(type);
    if (type == kFile.code) {
        // PDF is the first entry ShowType adds for files; the member string is set along with the
        // selection so that both agree.
        m_ctlPrinter.SetCurSel(0);
        m_strPrinter = "PDF";
    }
}

void CAddDestinationDlg::OnSelchangePrinter() { UpdateData(TRUE); }

void CAddDestinationDlg::OnBrowse()
{
    // Brings m_strType up to date, as it decides between the address book and the folder picker.
    UpdateData(TRUE);
    if (m_strType == kEmail.text) {
        PickMailRecipient();
        return;
    }
    char name[MAX_PATH] = {};
    BROWSEINFO info{};
    info.hwndOwner = m_hWnd;
    info.pszDisplayName = name;
    info.lpszTitle = "";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    PIDLIST_ABSOLUTE folder = SHBrowseForFolder(&info);
    // Null means the picker was cancelled; the path typed so far stays.
    if (!folder)
        return;
    char path[MAX_PATH] = {};
    if (SHGetPathFromIDList(folder, path)) {
        m_strPath = path;
        SetDlgItemText(4005, m_strPath);
    }
    // The picker's item list belongs to the caller and is freed even when it gave no path.
    CoTaskMemFree(folder);
}

// No mail system is installed on this platform, so the address book cannot be opened: the
// address is typed.
void CAddDestinationDlg::PickMailRecipient()
{
    CWaitCursor wait;
    if (!CMapiMail::IsMapiAvailable()) {
        AfxMessageBox("Mail is not installed !!!");
        return;
    }
    CMapiMail mail("", "");
    if (!mail.Logon()) {
        AfxMessageBox("Logon Information Missing!!!");
        return;
    }
    unsigned long count = 0;
    lpMapiRecipDesc recipients = nullptr;
    if (mail.Address(count, recipients) == SUCCESS_SUCCESS && count > 0 && recipients && recipients[0].lpszName) {
        m_strMailAddress = recipients[0].lpszName;
        m_bAddressPicked = 1;
        // The recipient's name goes into the edit and may hold no "@"; OnOK accepts it because
        // m_strMailAddress is filled too.
        m_strPath = m_strMailAddress;
        SetDlgItemText(4005, m_strPath);
    }
    mail.FreeRecipients(recipients);
    mail.Logoff();
}

// Returns true when the folder is refused, with the message shown and the focus on the path edit.
// The caller's string is changed in place: trimmed and, once valid, without one trailing
// separator.
bool CAddDestinationDlg::RefuseFolder(CString& path, LPCTSTR lpszEmptyMessage)
{
    path.Trim();
    if (path.IsEmpty()) {
        AfxMessageBox(lpszEmptyMessage);
        GotoDlgCtrl(GetDlgItem(4005));
        return true;
    }
    if (!IsValidPath(path, true)) {
        AfxMessageBox("Please specify a valid Directory Path.");
        GotoDlgCtrl(GetDlgItem(4005));
        return true;
    }
    path = WithoutTrailingSeparator(path);
    if (m_pDestList) {
        for (const CDestData& other : *m_pDestList) {
            // Both sides lose one trailing separator and letter case is ignored, so "C:\Out\" in
            // the set refuses "c:\out". Destinations of every type in the list are compared.
            if (WithoutTrailingSeparator(other.m_strParam1).CompareNoCase(path) == 0) {
                AfxMessageBox("The file path specified is already contained in the destination set.\nPlease select a "
                              "different file path.");
                GotoDlgCtrl(GetDlgItem(4005));
                return true;
            }
        }
    }
    return false;
}

void CAddDestinationDlg::OnOK()
{
    UpdateData(TRUE);
    // Printer is the first type OnInitDialog adds, so position 0 stands for it here. The driver is
    // taken by the position of the chosen printer.
    if (m_ctlType.GetCurSel() == 0) {
        const int printer = m_ctlPrinter.GetCurSel();
        if (printer != CB_ERR && printer < m_astrDrivers.GetSize())
            m_strDriverName = m_astrDrivers[printer];
    }
    if (m_strType == kPrinter.text) {
        m_strPrinter.TrimLeft();
        if (m_strPrinter.IsEmpty()) {
            AfxMessageBox("Please Select a Printer");
            GotoDlgCtrl(GetDlgItem(1021));
            return;
        }
        // A printer destination carries no path.
        m_strPath.Empty();
    } else if (m_strType == kFile.text) {
        if (RefuseFolder(m_strPath, "Please Ensure Path Name is not Empty"))
            return;
    } else if (m_strType == kEmail.text) {
        m_strPath.TrimLeft();
        if (m_strPath.IsEmpty()) {
            AfxMessageBox("Please Ensure EMail Address is not Empty");
            GotoDlgCtrl(GetDlgItem(4005));
            return;
        }
        // Text with an "@" replaces the stored address. Text without one is accepted only when an
        // address is already stored, and that address then stays as it is.
        if (m_strPath.Find('@') >= 0)
            m_strMailAddress = m_strPath;
        else if (m_strMailAddress.IsEmpty()) {
            AfxMessageBox("Enter valid E-Mail address OR Click Send To... Button");
            GotoDlgCtrl(GetDlgItem(4005));
            return;
        }
    } else if (m_strType == kWeb.text) {
        if (RefuseFolder(m_strPath, "Please ensure Path Name is not Empty"))
            return;
    }
    // Shows the trimmed strings in the controls. The dialog is then ended directly, without the
    // base class's OnOK, which would read the controls once more.
    UpdateData(FALSE);
    EndDialog(IDOK);
}
