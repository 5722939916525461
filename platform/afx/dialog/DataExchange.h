// Dialog data exchange and validation: DoDataExchange moves values between a window's
// controls and its members through the DDX_ functions, and checks them with the DDV_ ones.
// A failed check tells the user with the framework's message, gives the focus back to the
// control and ends the exchange (CDataExchange::Fail throws CUserException).
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/Handles.h"

class CWnd;
class COleDateTime;
class CTime;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;   // TRUE: controls to members, with validation
    CWnd* m_pDlgWnd;           // the window whose controls are exchanged
    int m_idLastControl = 0;   // the control last prepared: the one a failure returns to
    BOOL m_bEditLastControl = FALSE;

    // The control of id nIDC, remembered for Fail; a missing control is a program error and
    // fails the exchange.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Returns the focus (and, for an edit, the selection of all its text) to the last prepared
    // control and throws CUserException. The user has been told already.
    [[noreturn]] void Fail();
};

// Text of a control (edit, static, combo box ...) as text or number. A text that does not
// read as the number fails with "Please enter an integer." (or "a number", ...).
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);   // also DWORD
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, COleDateTime& value);
// Check state of a check box (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Index of the checked button of the group starting at nIDC (which has WS_GROUP); -1 when none.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Combo and list boxes: index of the selection, or its text. Loading a text selects the first
// entry that starts with it (DDX_CBString also puts it in the edit part); the Exact forms
// select only a whole match.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
// Date-time pickers: the shown date and time; a null COleDateTime clears a DTS_SHOWNONE picker
// (and is what such a picker without a date gives back).
void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
// Subclasses the control with the object once (the object then drives the control).
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Validation of the value just exchanged (call right after its DDX_).
void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);

// Shows a framework message (a string id with %1 and %2 inserts) for a failed exchange.
void AFXAPI AfxFailDataExchange(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpsz1 = nullptr, LPCTSTR lpsz2 = nullptr);
