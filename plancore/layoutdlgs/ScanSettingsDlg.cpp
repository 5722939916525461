/*
 * Keeps a copy of the scanner settings in step with the dialog's controls. RefreshControls carries
 * the copy to the screen, the message handlers carry the user's changes back, and m_bFilling keeps
 * the program's own writes to the edits from being taken for typing. Data exchange attaches the
 * baud list and checks the two numbers at OK; the settings themselves reach the copy through the
 * handlers, not through UpdateData.
 */
#include "layoutdlgs/ScanSettingsDlg.h"

#include "shell/SmallDialogs.h"

#include <cstdlib>

namespace {
enum : int {
    // The COM port ids must stay consecutive: ON_COMMAND_RANGE sends them to one handler, and the
    // port is the id's distance from the first plus 1, so 313 gives 313 - 311 + 1 = 3.
    IDC_SCAN_COM1 = 311,
    IDC_SCAN_COM4 = 314,
    IDC_SCAN_BAUD = 294,
    IDC_SCAN_UPC = 307,
    IDC_SCAN_ORDER_CODE = 308,
    IDC_SCAN_EXPAND = 309,
    IDC_SCAN_START_DIGIT = 297,
    IDC_SCAN_LENGTH = 299,
    IDC_SCAN_TO_END = 331,
    IDC_SCAN_LEFT_TO_RIGHT = 326,
    IDC_SCAN_RIGHT_TO_LEFT = 327,
    IDC_SCAN_FIRST_FOUND = 315,
    IDC_SCAN_PICK_LIST = 316,
    IDC_SCAN_ADD_NEW = 320,
    IDC_SCAN_TOP_TO_BOTTOM = 328,
    IDC_SCAN_BOTTOM_TO_TOP = 329
};

const int kBaudRates[] = {110, 300, 600, 1200, 2400, 4800, 9600, 19200};
}  // namespace

BEGIN_MESSAGE_MAP(CScanSettingsDlg, CDialog)
    ON_COMMAND_RANGE(IDC_SCAN_COM1, IDC_SCAN_COM4, OnComPort)
    ON_CBN_SELCHANGE(IDC_SCAN_BAUD, OnSelchangeBaudRate)
    ON_BN_CLICKED(IDC_SCAN_UPC, OnUpc)
    ON_BN_CLICKED(IDC_SCAN_ORDER_CODE, OnOrderCode)
    ON_BN_CLICKED(IDC_SCAN_EXPAND, OnExpandUpc)
    ON_EN_CHANGE(IDC_SCAN_START_DIGIT, OnChangeStartDigit)
    ON_EN_CHANGE(IDC_SCAN_LENGTH, OnChangeLength)
    ON_BN_CLICKED(IDC_SCAN_TO_END, OnToEnd)
    ON_BN_CLICKED(IDC_SCAN_LEFT_TO_RIGHT, OnLeftToRight)
    ON_BN_CLICKED(IDC_SCAN_RIGHT_TO_LEFT, OnRightToLeft)
    ON_BN_CLICKED(IDC_SCAN_FIRST_FOUND, OnPlaceFirstFound)
    ON_BN_CLICKED(IDC_SCAN_PICK_LIST, OnPickFromList)
    ON_BN_CLICKED(IDC_SCAN_ADD_NEW, OnAddNew)
    ON_BN_CLICKED(IDC_SCAN_TOP_TO_BOTTOM, OnTopToBottom)
    ON_BN_CLICKED(IDC_SCAN_BOTTOM_TO_TOP, OnBottomToTop)
END_MESSAGE_MAP()

CScanSettingsDlg::CScanSettingsDlg(const CScanSettings* pSettings, CWnd* pParent) : CDialog(IDD, pParent)
{
    if (pSettings)
        m_ScanSettings = *pSettings;
}

void CScanSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCAN_BAUD, m_ctlBaud);
    DDX_Text(pDX, IDC_SCAN_START_DIGIT, m_nStartDigitEdit);
    DDV_MinMaxInt(pDX, m_nStartDigitEdit, 1, 99);
    // Checked at OK even while the edit is disabled; the 1 written there at the start lets a
    // whole-code setting pass.
    DDX_Text(pDX, IDC_SCAN_LENGTH, m_nLengthEdit);
    DDV_MinMaxInt(pDX, m_nLengthEdit, 1, 99);
}

BOOL CScanSettingsDlg::OnInitDialog()
{
    // Set before the base call, whose data exchange writes 1 into both edits; the EN_CHANGE this
    // raises would otherwise overwrite the caller's start digit and length in the copy.
    m_bFilling = true;
    CDialog::OnInitDialog();
    if (CComboBox* pBaud = m_ctlBaud.GetSafeHwnd() ? &m_ctlBaud : nullptr) {
        for (int rate : kBaudRates) {
            CString text;
            text.Format("%d", rate);
            const int index = pBaud->AddString(text);
            // The rate travels as item data, so the selection handler depends on neither the text
            // nor the position of the entry.
            pBaud->SetItemData(index, static_cast<DWORD_PTR>(rate));
        }
    }
    RefreshControls();
    m_bFilling = false;
    CenterDialog(this);
    return TRUE;
}

void CScanSettingsDlg::RefreshControls()
{
    // The old value is put back at the end instead of false: within OnInitDialog the flag must
    // outlast this call, while a call from OnUpc leaves it false again.
    const bool filling = m_bFilling;
    m_bFilling = true;
    const CScanSettings& s = m_ScanSettings;
    for (int id = IDC_SCAN_COM1; id <= IDC_SCAN_COM4; ++id)
        CheckDlgButton(id, s.m_nComPort == id - IDC_SCAN_COM1 + 1 ? BST_CHECKED : BST_UNCHECKED);
    if (CComboBox* pBaud = m_ctlBaud.GetSafeHwnd() ? &m_ctlBaud : nullptr) {
        CString rate;
        rate.Format("%d", s.m_nBaudRate);
        // A rate that begins no entry, such as 38400, finds nothing; SetCurSel then gets CB_ERR
        // and clears the selection, while the copy keeps 38400 until the user picks another.
        pBaud->SetCurSel(pBaud->FindString(-1, rate));
    }
    CheckDlgButton(IDC_SCAN_FIRST_FOUND, s.m_bPlaceFirstFound ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SCAN_PICK_LIST, s.m_bPlaceFirstFound ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_SCAN_ADD_NEW, s.m_bAddNew ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SCAN_UPC, s.m_nBarcodeType == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SCAN_ORDER_CODE, s.m_nBarcodeType == 0 ? BST_UNCHECKED : BST_CHECKED);
    if (CWnd* pExpand = GetDlgItem(IDC_SCAN_EXPAND)) {
        // Expansion belongs to UPC codes. For order codes the box is disabled and the setting left
        // alone, so OnUpc brings it back as it was.
        pExpand->EnableWindow(s.m_nBarcodeType == 0);
        if (s.m_nBarcodeType == 0)
            CheckDlgButton(IDC_SCAN_EXPAND, s.m_bExpandUPC ? BST_CHECKED : BST_UNCHECKED);
    }
    SetDlgItemInt(IDC_SCAN_START_DIGIT, static_cast<UINT>(s.m_nStartDigit), TRUE);
    CWnd* pLength = GetDlgItem(IDC_SCAN_LENGTH);
    // A length of 0 means the whole code. The edit is then left unwritten, since a 0 in it would
    // fail the 1 to 99 check at OK.
    if (s.m_nCodeLength <= 0) {
        if (pLength)
            pLength->EnableWindow(FALSE);
        CheckDlgButton(IDC_SCAN_TO_END, BST_CHECKED);
    } else {
        if (pLength)
            pLength->EnableWindow(TRUE);
        CheckDlgButton(IDC_SCAN_TO_END, BST_UNCHECKED);
        SetDlgItemInt(IDC_SCAN_LENGTH, static_cast<UINT>(s.m_nCodeLength), TRUE);
    }
    // Horizontal placement uses 0 and 1, vertical 2 and 3; another value leaves its pair of
    // buttons as they stand.
    if (s.m_nHorzPlace == 0 || s.m_nHorzPlace == 1) {
        CheckDlgButton(IDC_SCAN_LEFT_TO_RIGHT, s.m_nHorzPlace == 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_SCAN_RIGHT_TO_LEFT, s.m_nHorzPlace == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    if (s.m_nVertPlace == 2 || s.m_nVertPlace == 3) {
        CheckDlgButton(IDC_SCAN_TOP_TO_BOTTOM, s.m_nVertPlace == 2 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_SCAN_BOTTOM_TO_TOP, s.m_nVertPlace == 3 ? BST_CHECKED : BST_UNCHECKED);
    }
    m_bFilling = filling;
}

void CScanSettingsDlg::OnComPort(UINT nID) { m_ScanSettings.m_nComPort = static_cast<int>(nID) - IDC_SCAN_COM1 + 1; }

void CScanSettingsDlg::OnSelchangeBaudRate()
{
    const int index = m_ctlBaud.GetSafeHwnd() ? m_ctlBaud.GetCurSel() : CB_ERR;
    if (index != CB_ERR)
        m_ScanSettings.m_nBaudRate = static_cast<int>(m_ctlBaud.GetItemData(index));
}

void CScanSettingsDlg::OnUpc()
{
    m_ScanSettings.m_nBarcodeType = 0;
    RefreshControls();
}

void CScanSettingsDlg::OnOrderCode()
{
    m_ScanSettings.m_nBarcodeType = 1;
    RefreshControls();
}

// Flips the setting without reading the box, so the two agree only if they start equal, which
// RefreshControls sees to.
void CScanSettingsDlg::OnExpandUpc() { m_ScanSettings.m_bExpandUPC = !m_ScanSettings.m_bExpandUPC; }

int CScanSettingsDlg::EditNumber(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return std::atoi(text);
}

void CScanSettingsDlg::OnChangeStartDigit()
{
    // Runs at each change of the text, so the copy may for a while hold 0 (an emptied edit) or a
    // number above 99; the check at OK keeps the dialog from closing on it.
    if (!m_bFilling)
        m_ScanSettings.m_nStartDigit = EditNumber(IDC_SCAN_START_DIGIT);
}

void CScanSettingsDlg::OnChangeLength()
{
    if (!m_bFilling)
        m_ScanSettings.m_nCodeLength = EditNumber(IDC_SCAN_LENGTH);
}

void CScanSettingsDlg::OnToEnd()
{
    const bool toEnd = IsDlgButtonChecked(IDC_SCAN_TO_END) == BST_CHECKED;
    if (toEnd)
        m_ScanSettings.m_nCodeLength = 0;
    if (CWnd* pLength = GetDlgItem(IDC_SCAN_LENGTH))
        pLength->EnableWindow(!toEnd);
}

void CScanSettingsDlg::OnLeftToRight() { m_ScanSettings.m_nHorzPlace = 0; }

void CScanSettingsDlg::OnRightToLeft() { m_ScanSettings.m_nHorzPlace = 1; }

void CScanSettingsDlg::OnPlaceFirstFound() { m_ScanSettings.m_bPlaceFirstFound = 1; }

void CScanSettingsDlg::OnPickFromList() { m_ScanSettings.m_bPlaceFirstFound = 0; }

void CScanSettingsDlg::OnAddNew() { m_ScanSettings.m_bAddNew = !m_ScanSettings.m_bAddNew; }

void CScanSettingsDlg::OnTopToBottom() { m_ScanSettings.m_nVertPlace = 2; }

void CScanSettingsDlg::OnBottomToTop() { m_ScanSettings.m_nVertPlace = 3; }
