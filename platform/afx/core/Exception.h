// The framework's exceptions. They are thrown as pointers to heap objects and caught by
// pointer; the handler that does not pass one on calls Delete:
//     try { ... } catch (CFileException* e) { e->ReportError(); e->Delete(); }
// Delete frees only exceptions created on the heap (auto-delete); an exception object made
// on the stack with bAutoDelete FALSE, or the shared out-of-memory object, stays.
#pragma once

#include "core/Object.h"
#include "core/String.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    // Frees the exception when it was created to be auto-deleted.
    void Delete();
    // Copies the message into lpszError (cut to fit nMaxError bytes with the NUL, never
    // inside a character); FALSE, and an empty text, when the exception has no message.
    // pnHelpContext, when given, receives 0. Subclasses with a message override this.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // The whole message through GetErrorMessage; empty when there is none.
    CString GetErrorText() const;
    // Shows the message in a message box of the given type and returns the box's answer.
    // Without a message it shows "No error message is available.".
    virtual int ReportError(UINT nType = 0 /* MB_OK */, UINT nMessageID = 0) const;

    BOOL m_bAutoDelete;

protected:
    // Copies text as GetErrorMessage does; returns TRUE.
    static BOOL CopyErrorMessage(const CString& text, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext);
};

class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    explicit CSimpleException(BOOL bAutoDelete = TRUE, LPCTSTR message = nullptr)
        : CException(bAutoDelete), m_pszMessage(message)
    {
    }

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

private:
    LPCTSTR m_pszMessage;
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete, "Out of memory.") {}
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete, "An unsupported operation was attempted.") {}
};

class CInvalidArgException : public CSimpleException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    explicit CInvalidArgException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete, "Encountered an improper argument.") {}
};

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
public:
    explicit CResourceException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete, "A required resource was unavailable.") {}
};

// An error already reported to the user; it has no message of its own.
class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)
public:
    explicit CUserException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete, nullptr) {}
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
    {
    }

    // Throws the exception for an operating-system error (errno); 0 throws nothing.
    static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);
    static void PASCAL ThrowErrno(int nErrno, LPCTSTR lpszFileName = nullptr);
    // The cause that stands for an operating-system error (errno).
    static int PASCAL OsErrorToException(LONG lOsError);
    static int PASCAL ErrnoToException(int nErrno) { return OsErrorToException(nErrno); }

    int m_cause;
    LONG m_lOsError;          // errno of the failure, -1 when there is none
    CString m_strFileName;

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        bufferFull = 9,
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_strFileName(lpszArchiveName)
    {
    }

    int m_cause;
    CString m_strFileName;

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowUserException();
[[noreturn]] void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
