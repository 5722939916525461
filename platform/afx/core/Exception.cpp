#include "core/Exception.h"

#include "window/MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// The message with "%1" replaced by the file's name.
CString WithFileName(LPCTSTR message, const CString& fileName)
{
    CString text(message);
    text.Replace("%1", fileName.IsEmpty() ? "an unnamed file" : fileName.GetString());
    return text;
}

}  // namespace

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::CopyErrorMessage(const CString& text, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext)
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return TRUE;
    CString cut = text.Left(static_cast<int>(std::min<size_t>(nMaxError - 1, 0x7fffffff)));
    std::memcpy(lpszError, cut.GetString(), cut.GetLength());
    lpszError[cut.GetLength()] = '\0';
    return TRUE;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    CopyErrorMessage(CString(), lpszError, nMaxError, pnHelpContext);
    return FALSE;
}

CString CException::GetErrorText() const
{
    // Grow the buffer until the message fits with room to spare.
    for (UINT size = 1024; size <= 1024 * 1024; size *= 8) {
        CString text;
        BOOL found = GetErrorMessage(text.GetBuffer(static_cast<int>(size)), size);
        text.ReleaseBuffer();
        if (!found)
            return CString();
        if (static_cast<UINT>(text.GetLength()) + 8 < size)
            return text;
    }
    return CString();
}

int CException::ReportError(UINT nType, UINT) const
{
    CString text = GetErrorText();
    if (text.IsEmpty())
        text = "No error message is available.";
    return AfxMessageBox(text, nType);
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (!m_pszMessage)
        return CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
    return CopyErrorMessage(m_pszMessage, lpszError, nMaxError, pnHelpContext);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    static const char* const messages[] = {
        "No error occurred.",
        "An unknown error occurred while accessing %1.",
        "%1 was not found.",
        "%1 contains an invalid path.",
        "%1 could not be opened because there are too many open files.",
        "Access to %1 was denied.",
        "An incorrect file handle was associated with %1.",
        "%1 could not be removed because it is the current directory.",
        "%1 could not be created because the directory is full.",
        "Seek failed on %1",
        "A hardware I/O error was reported while accessing %1.",
        "A sharing violation occurred while accessing %1.",
        "A locking violation occurred while accessing %1.",
        "Disk full while accessing %1.",
        "An attempt was made to access %1 past its end.",
    };
    int cause = m_cause >= 0 && m_cause <= endOfFile ? m_cause : genericException;
    return CopyErrorMessage(WithFileName(messages[cause], m_strFileName), lpszError, nMaxError, pnHelpContext);
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    if (nErrno != 0)
        AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EXDEV:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ENOTEMPTY:
    case EBUSY:
        return sharingViolation;
    case EDEADLK:
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    default:
        return genericException;
    }
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    static const char* const messages[] = {
        "No error occurred.",
        "An unknown error occurred while accessing %1.",
        "An attempt was made to write to the reading %1.",
        "An attempt was made to access %1 past its end.",
        "An attempt was made to read from the writing %1.",
        "%1 has a bad format.",
        "%1 contained an unexpected object.",
        "%1 contains an incorrect schema.",
    };
    int cause = m_cause >= 0 && m_cause <= badSchema ? m_cause : genericException;
    return CopyErrorMessage(WithFileName(messages[cause], m_strFileName), lpszError, nMaxError, pnHelpContext);
}

void AFXAPI AfxThrowMemoryException()
{
    // Without memory for a new exception object the shared one is thrown; Delete keeps it.
    static CMemoryException shared(FALSE);
    CMemoryException* e = new (std::nothrow) CMemoryException;
    throw e ? e : &shared;
}

void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException; }

void AFXAPI AfxThrowInvalidArgException() { throw new CInvalidArgException; }

void AFXAPI AfxThrowResourceException() { throw new CResourceException; }

void AFXAPI AfxThrowUserException() { throw new CUserException; }

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
