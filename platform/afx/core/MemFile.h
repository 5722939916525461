// CMemFile: a CFile kept in memory, growing as it is written.
// The memory is allocated with malloc/realloc. A buffer given to Attach or the
// constructor stays the caller's and is never freed by the file, unless it has to grow:
// that needs nGrowBytes > 0 and memory the caller got from malloc, and the grown memory
// belongs to the file from then on. Detach hands the current buffer to the caller, who
// frees it with free().
// Writing past the end of a buffer that may not grow raises CMemoryException.
#pragma once

#include "core/File.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    // An empty file that grows by nGrowBytes (rounded up to whole steps) at a time.
    explicit CMemFile(UINT nGrowBytes = 1024);
    // A file over the caller's buffer of nBufferSize bytes (all of them its content).
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // Replaces the file's memory with the caller's buffer (its content is nBufferSize
    // bytes when nGrowBytes is 0, else empty); the position goes to the start.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Gives up the memory (the caller owns it now) and empties the file.
    BYTE* Detach();

    // Opening by name is not supported (CNotSupportedException).
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override;
    void Close() override;
    void Abort() override;
    BOOL GetStatus(CFileStatus& rStatus) const override;

private:
    void Grow(std::size_t nNewSize);
    void FreeMemory();

    BYTE* m_lpBuffer = nullptr;
    std::size_t m_nBufferSize = 0;
    std::size_t m_nFileSize = 0;
    std::size_t m_nPosition = 0;
    UINT m_nGrowBytes = 1024;
    bool m_bAutoDelete = true;
};
