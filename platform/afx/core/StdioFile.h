// CStdioFile: a buffered CFile (a C stream underneath) with text lines.
// Lines end with "\n" when written, as is usual on Linux; when read, a line may end with
// "\n" or "\r\n" (files made on Windows), and "\r\n" reads as "\n". Apart from that,
// typeText and typeBinary read and write the same bytes.
#pragma once

#include "core/File.h"

#include <cstdio>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    // Opens the file; raises CFileException when it can't.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its line end; FALSE (and an empty string) at the end of the file.
    virtual BOOL ReadString(CString& rString);
    // The next line into lpsz, at most nMax - 1 bytes, keeping its "\n"; NULL at the end.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // Writes the text as it is (a "\n" in it ends a line).
    virtual void WriteString(LPCTSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // The stream of the open file, NULL when closed.
    FILE* m_pStream = nullptr;

private:
    void CheckStream() const;
    // Reads one character; EOF at the end of the file, raises on a read error.
    int NextChar();
};
