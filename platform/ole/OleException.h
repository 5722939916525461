// The framework's OLE exceptions: COleException (an HRESULT) and COleDispatchException
// (an automation call that raised, with the server's text).
#pragma once

#include "ComBase.h"
#include "core/Exception.h"
#include "core/String.h"

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = S_OK) : m_sc(sc) {}
    SCODE m_sc;
    // The code behind an exception: m_sc of an OLE exception, E_OUTOFMEMORY for a memory
    // exception, the raised code of a dispatch exception, E_UNEXPECTED otherwise.
    static SCODE PASCAL Process(const CException* pAnyException);
    // The system's text for the code.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

class COleDispatchException : public CException {
    DECLARE_DYNAMIC(COleDispatchException)
public:
    COleDispatchException(LPCTSTR lpszDescription, UINT nHelpID, WORD wCode)
        : m_wCode(wCode), m_strDescription(lpszDescription), m_dwHelpContext(nHelpID)
    {
    }
    WORD m_wCode;
    CString m_strDescription;
    DWORD m_dwHelpContext;
    CString m_strHelpFile;
    CString m_strSource;
    SCODE m_scError = S_OK;   // when the server gave a code instead of wCode
    // The description.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

[[noreturn]] void AFXAPI AfxThrowOleException(SCODE sc);
[[noreturn]] void AFXAPI AfxThrowOleDispatchException(WORD wCode, LPCTSTR lpszDescription, UINT nHelpID = 0);
// The description from the string table.
[[noreturn]] void AFXAPI AfxThrowOleDispatchException(WORD wCode, UINT nDescriptionID, UINT nHelpID = (UINT)-1);
// The system's text for an HRESULT, or "Unknown error 0x%08X".
CString AFXAPI AfxOleErrorText(HRESULT hr);
