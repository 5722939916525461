// CString: the framework's single-byte string, holding UTF-8 text; CStringW: 16-bit text.
//
// Positions and counts (GetLength, Find, Left, Mid, Right, Insert, Delete, GetAt ...) are in
// bytes, as the framework's single-byte string counts them. Where a cut given in bytes
// would fall inside a multi-byte UTF-8 character (Left, Mid, Right, Delete, Insert), the
// cut moves back to the start of that character, so a result never holds half a
// character. Character sets (FindOneOf, SpanIncluding, SpanExcluding, Trim, Tokenize) and
// MakeReverse work on whole characters. Limits given in characters use GetCharCount and
// TruncateChars. Case conversion and case-insensitive comparison cover all of Unicode;
// Collate compares in the user's locale.
#pragma once

#include "core/Diagnostics.h"
#include "core/Types.h"

#include <compare>
#include <concepts>
#include <cstdarg>
#include <string>
#include <string_view>

class CStringW;

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCTSTR text);                     // NULL gives the empty string
    CString(LPCTSTR text, int length);         // the first length bytes
    CString(const unsigned char* text);
    CString(TCHAR ch, int repeat = 1);
    CString(const std::string& text) : m_str(text) {}
    CString(std::string_view text) : m_str(text) {}
    CString(LPCWSTR text);                     // from UTF-16
    CString(LPCWSTR text, int length);
    CString(const CStringW& text);

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR text);
    CString& operator=(TCHAR ch);
    CString& operator=(const std::string& text);
    CString& operator=(LPCWSTR text);
    CString& operator=(const CStringW& text);

    // Length and contents
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    LPCTSTR GetString() const { return m_str.c_str(); }
    operator LPCTSTR() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    // Number of UTF-8 characters.
    int GetCharCount() const;
    // Cuts the text after its first nChars characters.
    void TruncateChars(int nChars);

    // Single bytes; an index outside the text throws CInvalidArgException.
    TCHAR GetAt(int index) const;
    void SetAt(int index, TCHAR ch);
    template <std::integral I>
    TCHAR operator[](I index) const { return GetAt(static_cast<int>(index)); }

    // Concatenation
    CString& operator+=(const CString& text) { m_str += text.m_str; return *this; }
    CString& operator+=(LPCTSTR text);
    CString& operator+=(TCHAR ch) { m_str += ch; return *this; }
    CString& operator+=(const std::string& text) { m_str += text; return *this; }
    void Append(LPCTSTR text, int length);
    void Append(const CString& text) { m_str += text.m_str; }
    void AppendChar(TCHAR ch) { m_str += ch; }

    // Comparison: Compare and Collate give <0, 0 or >0.
    int Compare(LPCTSTR text) const;
    int CompareNoCase(LPCTSTR text) const;
    int Collate(LPCTSTR text) const;
    int CollateNoCase(LPCTSTR text) const;

    // Extraction (counts clamped to the text)
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCTSTR charSet) const;
    CString SpanExcluding(LPCTSTR charSet) const;
    // The next token after start, skipping leading delimiters; start moves past it.
    // When no token is left it returns the empty string and sets start to -1.
    CString Tokenize(LPCTSTR delimiters, int& start) const;

    // Searching: a byte position, or -1
    int Find(TCHAR ch, int start = 0) const;
    int Find(LPCTSTR sub, int start = 0) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR charSet) const;

    // Changing in place
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(TCHAR ch);
    CString& Trim(LPCTSTR charSet);
    CString& TrimLeft();
    CString& TrimLeft(TCHAR ch);
    CString& TrimLeft(LPCTSTR charSet);
    CString& TrimRight();
    CString& TrimRight(TCHAR ch);
    CString& TrimRight(LPCTSTR charSet);
    int Replace(TCHAR oldCh, TCHAR newCh);           // returns the number replaced
    int Replace(LPCTSTR oldText, LPCTSTR newText);   // returns the number replaced
    int Remove(TCHAR ch);                            // returns the number removed
    int Insert(int index, TCHAR ch);                 // returns the new length
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);            // returns the new length

    // printf-style formatting; CString arguments pass as their text.
    template <typename... Args>
    void Format(LPCTSTR format, const Args&... args)
    {
        FormatRaw(format, afx_detail::FormatArg(args)...);
    }
    template <typename... Args>
    void AppendFormat(LPCTSTR format, const Args&... args)
    {
        AppendFormatRaw(format, afx_detail::FormatArg(args)...);
    }
    void FormatV(LPCTSTR format, va_list args);
    void AppendFormatV(LPCTSTR format, va_list args);

    // Direct buffer access: GetBuffer gives room for at least minLength bytes plus the
    // terminating NUL; ReleaseBuffer(-1) takes the text up to the first NUL.
    LPTSTR GetBuffer();
    LPTSTR GetBuffer(int minLength);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
    void FreeExtra() { m_str.shrink_to_fit(); }
    void Preallocate(int length);

    // Loads the string resource of the id; FALSE when there is none.
    BOOL LoadString(UINT nID);

    // 16-bit text of this string.
    std::u16string ToUtf16() const;

private:
    void FormatRaw(LPCTSTR format, ...);
    void AppendFormatRaw(LPCTSTR format, ...);
    // Moves a byte position back to the start of the UTF-8 character it falls in.
    int CharStart(int pos) const;

    std::string m_str;
};

typedef CString CStringA;

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCTSTR b);
CString operator+(LPCTSTR a, const CString& b);
CString operator+(const CString& a, TCHAR b);
CString operator+(TCHAR a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCTSTR b);
std::strong_ordering operator<=>(const CString& a, const CString& b);
std::strong_ordering operator<=>(const CString& a, LPCTSTR b);

// 16-bit (UTF-16) text, as wide interfaces take it.
class CStringW {
public:
    CStringW() = default;
    CStringW(LPCWSTR text);
    CStringW(LPCWSTR text, int length);
    CStringW(const std::u16string& text) : m_str(text) {}
    CStringW(LPCTSTR text);              // from UTF-8
    CStringW(const CString& text);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    LPCWSTR GetString() const { return m_str.c_str(); }
    operator LPCWSTR() const { return m_str.c_str(); }
    const std::u16string& str() const { return m_str; }

    CStringW& operator+=(const CStringW& text) { m_str += text.m_str; return *this; }
    bool operator==(const CStringW& other) const = default;

private:
    std::u16string m_str;
};

// UTF-8 to UTF-16 and back; malformed input becomes U+FFFD.
std::u16string AfxUtf8ToUtf16(std::string_view text);
std::string AfxUtf16ToUtf8(std::u16string_view text);
