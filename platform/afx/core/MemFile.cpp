/*
 * Implements a file over one block of memory, keeping capacity, content length and position apart.
 * Write and SetLength go through Grow before they touch any bytes, so a refused growth leaves
 * content, length and position as they were. A flag records whether FreeMemory may release the
 * block, and Attach, Detach and Grow set it when ownership changes.
 */
#include "core/MemFile.h"

#include "core/FileStatus.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    FreeMemory();
}

void CMemFile::FreeMemory()
{
    if (m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    // Must run while m_bAutoDelete still describes the old block; clearing the flag first would
    // leak memory the file owned.
    FreeMemory();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_bAutoDelete = false;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    // With the pointer cleared first, FreeMemory resets the sizes and position but has nothing to
    // free, so the returned block survives.
    m_lpBuffer = nullptr;
    m_bAutoDelete = true;
    FreeMemory();
    return lpBuffer;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException*)
{
    AfxThrowNotSupportedException();
}

void CMemFile::Grow(std::size_t nNewSize)
{
    if (nNewSize <= m_nBufferSize)
        return;
    // A caller's buffer grows only when the caller allowed it, and then by realloc.
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    const std::size_t step = m_nGrowBytes;
    // Rounds up to whole steps: with a step of 1024, 1025 bytes give (1025 + 1023) / 1024 * 1024 =
    // 2048.
    const std::size_t newBufferSize = (nNewSize + step - 1) / step * step;
    auto* lpNew = static_cast<BYTE*>(std::realloc(m_lpBuffer, newBufferSize));
    // A failed realloc leaves the old block allocated, so m_lpBuffer is replaced only after this
    // check.
    if (lpNew == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = newBufferSize;
    m_bAutoDelete = true;  // the memory moved: it is the file's now
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // A position at or past the end reads nothing, which also keeps the unsigned subtraction below
    // from wrapping.
    if (m_nPosition >= m_nFileSize || nCount == 0)
        return 0;
    const std::size_t nRead = std::min<std::size_t>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return static_cast<UINT>(nRead);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    const std::size_t nEnd = m_nPosition + nCount;
    Grow(nEnd);
    if (m_nPosition > m_nFileSize)  // a seek past the end leaves a gap of zeros
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    m_nFileSize = std::max(m_nFileSize, nEnd);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    const LONGLONG base = nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                          : nFrom == end   ? static_cast<LONGLONG>(m_nFileSize)
                                           : 0;
    const LONGLONG newPosition = base + lOff;
    // A position past the end is accepted and allocates nothing until a write.
    if (newPosition < 0)
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = static_cast<std::size_t>(newPosition);
    return static_cast<ULONGLONG>(m_nPosition);
}

ULONGLONG CMemFile::GetPosition() const
{
    return m_nPosition;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_nFileSize;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    const auto nNewLen = static_cast<std::size_t>(dwNewLen);
    Grow(nNewLen);
    // The buffer may still hold bytes from before an earlier shortening, which keeps the capacity,
    // so they are cleared.
    if (nNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, nNewLen - m_nFileSize);
    m_nFileSize = nNewLen;
    m_nPosition = std::min(m_nPosition, m_nFileSize);
}

void CMemFile::Flush() {}

void CMemFile::Close()
{
    FreeMemory();
    m_bAutoDelete = true;
}

void CMemFile::Abort()
{
    Close();
}

BOOL CMemFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    rStatus.m_size = m_nFileSize;
    return TRUE;
}
