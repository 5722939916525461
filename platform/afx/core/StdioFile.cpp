/*
 * Puts a buffered C stream on top of the descriptor that CFile opens, adding line-based text
 * reading and buffered reads and writes. While m_pStream is set, the stream owns m_fd, so closing
 * goes through fclose and the descriptor is then forgotten. Data calls check for an open stream
 * first and report stream errors as exceptions. Operations that CFile carries out on the
 * descriptor itself need the buffer flushed beforehand.
 */
#include "core/StdioFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    // Abort ignores errors, as a destructor must not throw; call Close to learn whether the last
    // buffered data was written.
    if (m_pStream != nullptr)
        Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_pStream != nullptr)
        Abort();
    if (!CFile::Open(lpszFileName, nOpenFlags, pError))
        return FALSE;
    // The low two bits hold the access mode. None of these modes truncates here: fdopen with "w"
    // leaves the contents of an open descriptor alone, so that stays up to CFile::Open.
    const char* mode = (nOpenFlags & 3) == modeWrite ? "w" : (nOpenFlags & 3) == modeReadWrite ? "r+" : "r";
    m_pStream = ::fdopen(m_fd, mode);
    if (m_pStream == nullptr) {
        // Saved at once, because the cleanup that follows may change errno.
        const int nErrno = errno;
        CFile::Abort();
        if (pError != nullptr) {
            pError->m_cause = CFileException::OsErrorToException(nErrno);
            pError->m_lOsError = nErrno;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    return TRUE;
}

void CStdioFile::CheckStream() const
{
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
}

// Returns EOF only for the real end of the file. A read error clears the stream's flag, so later
// calls are not blamed for it, and throws.
int CStdioFile::NextChar()
{
    const int ch = std::fgetc(m_pStream);
    if (ch == EOF && std::ferror(m_pStream)) {
        std::clearerr(m_pStream);
        ThrowErrno(errno ? errno : EIO);
    }
    return ch;
}

// The line end is removed, "\r\n" included. An empty line returns TRUE with an empty string, and a
// last line without a newline still counts; FALSE means there was nothing left to read.
BOOL CStdioFile::ReadString(CString& rString)
{
    CheckStream();
    std::string line;
    bool bAny = false;
    for (int ch = NextChar(); ch != EOF; ch = NextChar()) {
        bAny = true;
        if (ch == '\n')
            break;
        line += static_cast<char>(ch);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(line);
    return bAny;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    CheckStream();
    if (lpsz == nullptr || nMax == 0)
        AfxThrowInvalidArgException();
    UINT nRead = 0;
    bool bAny = false;
    // Keeps one place for the terminator: with nMax 4, "abcdef" gives "abc" and the next call goes
    // on at "d". Unlike the CString overload, this one keeps the newline.
    while (nRead + 1 < nMax) {
        int ch = NextChar();
        if (ch == EOF)
            break;
        bAny = true;
        if (ch == '\r') {  // "\r\n" counts as one "\n"
            // A lone '\r' stays in the text, so the character read after it is pushed back for the
            // next read.
            const int next = NextChar();
            if (next == '\n')
                ch = next;
            else if (next != EOF)
                std::ungetc(next, m_pStream);
        }
        lpsz[nRead++] = static_cast<char>(ch);
        if (ch == '\n')
            break;
    }
    lpsz[nRead] = '\0';
    return bAny ? lpsz : nullptr;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (lpsz == nullptr)
        AfxThrowInvalidArgException();
    Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    CheckStream();
    // A short count without an error means the end of the file.
    const std::size_t nRead = std::fread(lpBuf, 1, nCount, m_pStream);
    if (nRead < nCount && std::ferror(m_pStream)) {
        std::clearerr(m_pStream);
        ThrowErrno(errno ? errno : EIO);
    }
    return static_cast<UINT>(nRead);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    CheckStream();
    // Success means the data reached the buffer; a full disk may not show until Flush, GetLength
    // or Close.
    if (std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount) {
        std::clearerr(m_pStream);
        ThrowErrno(errno ? errno : EIO);
    }
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    CheckStream();
    // Any value other than current or end counts from the start. On a read-write stream, C
    // requires a reposition when changing from reading to writing, and a flush or reposition the
    // other way.
    const int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    if (::fseeko(m_pStream, static_cast<off_t>(lOff), whence) != 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    CheckStream();
    const off_t pos = ::ftello(m_pStream);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CStdioFile::GetLength() const
{
    CheckStream();
    // Buffered writes are not yet in the file, so without the flush its size would come out too
    // small.
    if (std::fflush(m_pStream) != 0)
        ThrowErrno(errno);
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    CheckStream();
    // Flushing first keeps older buffered data from being written after the resize and changing
    // the length again.
    if (std::fflush(m_pStream) != 0)
        ThrowErrno(errno);
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush()
{
    if (m_pStream != nullptr && std::fflush(m_pStream) != 0)
        ThrowErrno(errno);
}

void CStdioFile::Close()
{
    if (m_pStream == nullptr) {
        CFile::Close();
        return;
    }
    // The members are cleared before fclose, so the object already counts as closed if the error
    // is thrown, and the destructor will not close the stream twice.
    FILE* pStream = m_pStream;
    m_pStream = nullptr;
    m_fd = -1;  // fclose closes the descriptor
    if (std::fclose(pStream) != 0)
        ThrowErrno(errno);
}

void CStdioFile::Abort()
{
    if (m_pStream == nullptr) {
        CFile::Abort();
        return;
    }
    // fclose still tries to write out buffered data; its result is dropped on purpose, which is
    // the difference from Close.
    std::fclose(m_pStream);
    m_pStream = nullptr;
    m_fd = -1;
}
