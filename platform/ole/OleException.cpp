/*
 * Converts between HRESULTs, readable text and the framework's OLE exceptions. The throw helpers
 * allocate their exception with new, so whoever catches the pointer must dispose of it. Process
 * goes the other way and reduces a caught exception to one code, while the two GetErrorMessage
 * overrides copy its text into the caller's buffer.
 */
#include "OleException.h"

#include "resources/Resource.h"
#include "win32/FormatMessage.h"

IMPLEMENT_DYNAMIC(COleException, CException)
IMPLEMENT_DYNAMIC(COleDispatchException, CException)

CString AFXAPI AfxOleErrorText(HRESULT hr)
{
    char* buffer = nullptr;
    // The system allocates the buffer, hence the address passed as the string and the LocalFree
    // below. Ignoring inserts matters because no arguments are supplied for placeholders such as
    // %1.
    DWORD length = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<LPTSTR>(&buffer), 0, nullptr);
    CString text;
    if (length && buffer) {
        text = buffer;
        text.TrimRight("\r\n");
    } else {
        text.Format("Unknown error 0x%08X", static_cast<unsigned>(hr));
    }
    if (buffer)
        LocalFree(buffer);
    return text;
}

SCODE PASCAL COleException::Process(const CException* pAnyException)
{
    if (auto* e = dynamic_cast<const COleException*>(pAnyException))
        return e->m_sc;
    if (dynamic_cast<const CMemoryException*>(pAnyException))
        return E_OUTOFMEMORY;
    // A zero m_scError becomes DISP_E_EXCEPTION, so a raised exception is not reported as S_OK.
    if (auto* e = dynamic_cast<const COleDispatchException*>(pAnyException))
        return e->m_scError ? e->m_scError : DISP_E_EXCEPTION;
    return E_UNEXPECTED;
}

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    return CopyErrorMessage(AfxOleErrorText(m_sc), lpszError, nMaxError, pnHelpContext);
}

BOOL COleDispatchException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // Without a description the buffer is emptied and the help context left untouched.
    if (m_strDescription.IsEmpty()) {
        if (lpszError && nMaxError)
            *lpszError = 0;
        return FALSE;
    }
    BOOL result = CopyErrorMessage(m_strDescription, lpszError, nMaxError, pnHelpContext);
    // Set after the copy, so the exception's own help context is what remains.
    if (pnHelpContext)
        *pnHelpContext = m_dwHelpContext;
    return result;
}

void AFXAPI AfxThrowOleException(SCODE sc) { throw new COleException(sc); }

void AFXAPI AfxThrowOleDispatchException(WORD wCode, LPCTSTR lpszDescription, UINT nHelpID)
{
    throw new COleDispatchException(lpszDescription, nHelpID, wCode);
}

void AFXAPI AfxThrowOleDispatchException(WORD wCode, UINT nDescriptionID, UINT nHelpID)
{
    CString description;
    description.LoadString(nDescriptionID);
    throw new COleDispatchException(description, nHelpID == (UINT)-1 ? nDescriptionID : nHelpID, wCode);
}
