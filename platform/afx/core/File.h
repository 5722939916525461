// CFile: the framework's binary file over a POSIX file descriptor.
//
// Paths: both '/' and '\\' separate folders, so paths the system's code builds in the
// Windows manner open unchanged ("data\\set.cfg" is data/set.cfg). Nothing else of a
// Windows path is translated: a drive prefix such as "C:" stays part of the name, and
// names are case-sensitive as on Linux.
//
// Sharing flags (shareDenyWrite ...) are accepted but not enforced, as Linux has no
// mandatory sharing modes. typeText and typeBinary matter only to CStdioFile.
// Failures raise CFileException with the cause of the operating-system error (Open
// reports it through pError instead and returns FALSE).
#pragma once

#include "core/Exception.h"
#include "core/Object.h"
#include "core/String.h"
#include "core/Types.h"

#include <string>

struct CFileStatus;

namespace afx {
// The path with every '\\' turned into '/'.
std::string NativePath(LPCTSTR lpszPath);
// The absolute form of a native path, without "." and ".." parts.
std::string FullPath(const std::string& path);
// The CFile::Attribute bits of a file: directory, readOnly (no write permission for its
// owner), hidden (a name starting with '.'), archive (every other file).
BYTE FileAttributes(const std::string& name, unsigned mode);
}  // namespace afx

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    CFile() = default;
    // Opens the file; raises CFileException when it can't.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    // Closes the file if it is still open (errors are dropped).
    ~CFile() override;

    // Opens the file: modeCreate makes it (emptied unless modeNoTruncate), otherwise it
    // must exist. Returns FALSE on failure, with the cause in *pError when given.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    // Reads up to nCount bytes; fewer (0 at the end) only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes all nCount bytes.
    virtual void Write(const void* lpBuf, UINT nCount);
    // Moves the position by lOff from begin, current or end; returns the new position.
    // A position before the start raises CFileException (badSeek).
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    // Cuts or extends (with zero bytes) the file to dwNewLen bytes.
    virtual void SetLength(ULONGLONG dwNewLen);
    // Writes what is buffered through to the disk.
    virtual void Flush();
    // Closes the file; raises CFileException when the close fails.
    virtual void Close();
    // Closes the file, dropping any error; does nothing when it is not open.
    virtual void Abort();

    // The full path of the open file, its name ("set.cfg") and title ("set").
    virtual CString GetFilePath() const;
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual void SetFilePath(LPCTSTR lpszNewName);

    // The status of the open file; FALSE when it can't be read.
    virtual BOOL GetStatus(CFileStatus& rStatus) const;
    // The status of a file by name; FALSE when there is no such file.
    static BOOL PASCAL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
    // Sets the times (when m_mtime is set) and the read-only attribute of a file.
    static void PASCAL SetStatus(LPCTSTR lpszFileName, const CFileStatus& status);

    static void PASCAL Remove(LPCTSTR lpszFileName);
    static void PASCAL Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

    // TRUE while a file is open.
    BOOL IsOpen() const { return m_fd >= 0; }

protected:
    // Raises the CFileException for errno, naming this file.
    [[noreturn]] void ThrowErrno(int nErrno) const;
    void CheckOpen() const;

    int m_fd = -1;
    UINT m_nOpenFlags = 0;
    CString m_strFileName;
};
