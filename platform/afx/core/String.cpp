/*
 * Implements byte-indexed operations on UTF-8 text held in a std::string, plus the conversions
 * between UTF-8 and UTF-16. Small helpers at the top find where characters begin and end; the set
 * searches, trimming, tokenizing and reversing are built on them. Extraction, insertion and
 * deletion pass their byte positions through CharStart before they touch the text. Case work takes
 * a plain byte path for ASCII and goes through QString for the rest. The two converters at the end
 * use no Qt and serve the wide constructors and assignments.
 */
#include "core/String.h"

#include "core/Exception.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Bytes 0x80 to 0xBF have the bit pattern 10xxxxxx, which UTF-8 uses only after a lead byte. The
// border searches below rest on this.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte length of the UTF-8 character starting at p (at most the bytes left).
int CharLength(const char* p, const char* end)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative and fail each
    // comparison below.
    const auto lead = static_cast<unsigned char>(*p);
    int n = 1;
    if (lead >= 0xF0)
        n = 4;
    else if (lead >= 0xE0)
        n = 3;
    else if (lead >= 0xC0)
        n = 2;
    // The lead byte only announces a length; counting stops at end or at the first byte that
    // doesn't continue the character. The result is at least 1, so loops that advance by it always
    // move on. E2 82 41 gives 2, a stray 82 gives 1.
    int i = 1;
    while (i < n && p + i < end && IsContinuation(static_cast<unsigned char>(p[i])))
        ++i;
    return i;
}

// Start of the character that ends just before end.
const char* PreviousChar(const char* begin, const char* end)
{
    // Needs begin < end, as it starts on the last byte. It goes back four bytes at most, the
    // longest UTF-8 form, so a long run of continuation bytes is taken in pieces of four.
    const char* p = end - 1;
    while (p > begin && IsContinuation(static_cast<unsigned char>(*p)) && end - p < 4)
        --p;
    return p;
}

// True for empty text as well.
bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the character [p, p+len) is one of the characters of set.
bool InSet(const char* p, int len, std::string_view set)
{
    // An ASCII byte can't occur inside a multi-byte character, so a byte search is enough for it.
    if (len == 1)
        return set.find(*p) != std::string_view::npos;
    const char* s = set.data();
    const char* end = s + set.size();
    // The set is walked by whole characters, so the tail of one and the head of the next can't
    // match together.
    while (s < end) {
        int n = CharLength(s, end);
        if (n == len && std::memcmp(s, p, len) == 0)
            return true;
        s += n;
    }
    return false;
}

// Bytes at the start of text made of characters in (or, with including false, not in) set.
size_t Span(std::string_view text, std::string_view set, bool including)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* p = begin;
    while (p < end) {
        int n = CharLength(p, end);
        // With including true the scan stops at the first character outside the set, with false at
        // the first one inside it. An empty set therefore gives 0 for true and the full length for
        // false.
        if (InSet(p, n, set) != including)
            break;
        p += n;
    }
    return p - begin;
}

// Covers the blank and the bytes 9 to 13. Unlike isspace it doesn't depend on the C locale and
// accepts negative char values.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reduces a result to -1, 0 or 1, for sources that promise no more than the sign.
int Sign(int v) { return (v > 0) - (v < 0); }

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), bytes.size());
}

std::string VFormat(const char* format, va_list args)
{
    if (!format)
        return {};
    char small[256];
    va_list copy;
    // vsnprintf uses up its argument list, so the first try works on a copy and leaves args intact
    // for a second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return {};
    // n doesn't count the terminating NUL: 255 bytes fit in the local buffer, 256 need the second
    // pass.
    if (n < static_cast<int>(sizeof small))
        return std::string(small, n);
    std::string out(n, '\0');
    // The size n + 1 lets vsnprintf put its NUL on the string's own terminator; with n the last
    // byte of text would be lost.
    std::vsnprintf(out.data(), n + 1, format, args);
    return out;
}

}  // namespace

CString::CString(LPCTSTR text)
{
    if (text)
        m_str = text;
}

// Copies exactly length bytes, NULs included, so the caller must have that many readable. A NULL
// text or a length below 1 gives the empty string.
CString::CString(LPCTSTR text, int length)
{
    if (text && length > 0)
        m_str.assign(text, length);
}

CString::CString(const unsigned char* text) : CString(reinterpret_cast<LPCTSTR>(text)) {}

CString::CString(TCHAR ch, int repeat)
{
    if (repeat > 0)
        m_str.assign(repeat, ch);
}

CString::CString(LPCWSTR text)
{
    if (text)
        m_str = AfxUtf16ToUtf8(text);
}

// The length counts 16-bit units, not characters; a character above U+FFFF takes two.
CString::CString(LPCWSTR text, int length)
{
    if (text && length > 0)
        m_str = AfxUtf16ToUtf8(std::u16string_view(text, length));
}

CString::CString(const CStringW& text) : m_str(AfxUtf16ToUtf8(text.str())) {}

CString& CString::operator=(LPCTSTR text)
{
    if (text)
        m_str = text;  // std::string copes with text inside itself
    else
        m_str.clear();
    return *this;
}

CString& CString::operator=(TCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator=(const std::string& text)
{
    m_str = text;
    return *this;
}

// The conversion is finished before the assignment, and NULL empties the string.
CString& CString::operator=(LPCWSTR text)
{
    m_str = text ? AfxUtf16ToUtf8(text) : std::string();
    return *this;
}

CString& CString::operator=(const CStringW& text)
{
    m_str = AfxUtf16ToUtf8(text.str());
    return *this;
}

int CString::GetCharCount() const
{
    // Counts the bytes that start a character: "a€" has 4 bytes, two of them continuations, and
    // gives 2.
    return static_cast<int>(std::count_if(m_str.begin(), m_str.end(), [](char c) {
        return !IsContinuation(static_cast<unsigned char>(c));
    }));
}

void CString::TruncateChars(int nChars)
{
    if (nChars <= 0) {
        m_str.clear();
        return;
    }
    const char* begin = m_str.data();
    const char* end = begin + m_str.size();
    const char* p = begin;
    // Each step takes one whole character, so the cut can't split one. TruncateChars(1) on "€a"
    // keeps 3 bytes, and a count beyond the text changes nothing.
    for (int i = 0; i < nChars && p < end; ++i)
        p += CharLength(p, end);
    m_str.resize(p - begin);
}

TCHAR CString::GetAt(int index) const
{
    // The length itself is out of range too, so the terminating NUL can't be read this way.
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    return m_str[index];
}

// Replaces a single byte and takes no account of character borders.
void CString::SetAt(int index, TCHAR ch)
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    m_str[index] = ch;
}

CString& CString::operator+=(LPCTSTR text)
{
    if (text)
        m_str += text;
    return *this;
}

void CString::Append(LPCTSTR text, int length)
{
    if (text && length > 0)
        m_str.append(text, length);
}

int CString::Compare(LPCTSTR text) const
{
    // strcmp orders by unsigned byte values, which for UTF-8 is the order of the code points, and
    // it stops at the first NUL. A NULL text counts as empty.
    return Sign(std::strcmp(m_str.c_str(), text ? text : ""));
}

int CString::CompareNoCase(LPCTSTR text) const
{
    std::string_view other = text ? text : "";
    // The byte path needs both sides to be ASCII; one other character on either side sends both
    // through Qt.
    if (IsAscii(m_str) && IsAscii(other)) {
        size_t n = std::min(m_str.size(), other.size());
        for (size_t i = 0; i < n; ++i) {
            // The framework compares case-blind in lower case ("_" sorts after letters).
            int a = std::tolower(static_cast<unsigned char>(m_str[i]));
            int b = std::tolower(static_cast<unsigned char>(other[i]));
            // Letters are compared by their lower-case values: "B" against "a" is 0x62 against
            // 0x61, and "_" with 0x5F comes before both.
            if (a != b)
                return Sign(a - b);
        }
        // When the common part is equal, the shorter text sorts first.
        return Sign(static_cast<int>(m_str.size()) - static_cast<int>(other.size()));
    }
    // Folding makes pairs such as "É" and "é" equal; what still differs is ordered by UTF-16
    // value, not by locale.
    return Sign(ToQString(m_str).toCaseFolded().compare(ToQString(other).toCaseFolded()));
}

int CString::Collate(LPCTSTR text) const
{
    return Sign(QString::localeAwareCompare(ToQString(m_str), ToQString(text ? text : "")));
}

int CString::CollateNoCase(LPCTSTR text) const
{
    return Sign(QString::localeAwareCompare(ToQString(m_str).toCaseFolded(),
                                            ToQString(text ? text : "").toCaseFolded()));
}

int CString::CharStart(int pos) const
{
    // Position 0 and the length itself are borders already and come back unchanged. In "a€" (61 E2
    // 82 AC) position 3 moves back to 1.
    while (pos > 0 && pos < GetLength() && IsContinuation(static_cast<unsigned char>(m_str[pos])))
        --pos;
    return pos;
}

CString CString::Left(int count) const
{
    if (count >= GetLength())
        return *this;
    if (count <= 0)
        return CString();
    // Moving the cut back can make the result shorter than count: Left(2) of "a€" is "a".
    return CString(m_str.substr(0, CharStart(count)));
}

CString CString::Mid(int first) const
{
    // The full length as count is at least what remains after first, and the other overload clamps
    // it.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength() || count == 0)
        return CString();
    // The sum is made in 64 bits, since first plus a count near the int maximum would overflow.
    long long last = std::min<long long>(static_cast<long long>(first) + count, GetLength());
    int begin = CharStart(first);
    // Both ends move back, so a range that ends inside the character it starts in is empty: Mid(1,
    // 1) of "€" gives nothing, while Mid(1, 2) gives all of it.
    int end = CharStart(static_cast<int>(last));
    return CString(m_str.substr(begin, end - begin));
}

CString CString::Right(int count) const
{
    if (count >= GetLength())
        return *this;
    if (count <= 0)
        return CString();
    // Here moving back makes the result longer than count: Right(1) of "a€" is the three bytes of
    // "€".
    return CString(m_str.substr(CharStart(GetLength() - count)));
}

CString CString::SpanIncluding(LPCTSTR charSet) const
{
    return CString(m_str.substr(0, Span(m_str, charSet ? charSet : "", true)));
}

CString CString::SpanExcluding(LPCTSTR charSet) const
{
    // A NULL set holds no character to stop at, so the whole text comes back; SpanIncluding gives
    // the empty string for it.
    return CString(m_str.substr(0, Span(m_str, charSet ? charSet : "", false)));
}

CString CString::Tokenize(LPCTSTR delimiters, int& start) const
{
    if (start < 0)
        AfxThrowInvalidArgException();
    // Without delimiters the rest of the text comes back as one token and start stays where it
    // was.
    if (!delimiters || !*delimiters) {
        if (start < GetLength())
            return Mid(start);
    } else if (start < GetLength()) {
        std::string_view rest = std::string_view(m_str).substr(start);
        size_t skip = Span(rest, delimiters, true);
        if (skip < rest.size()) {
            size_t token = Span(rest.substr(skip), delimiters, false);
            int from = start + static_cast<int>(skip);
            // The extra 1 steps over the delimiter and may lead past the end, which the next call
            // takes as nothing left. With "," on "a,,b", start 0 gives "a" and start 2; then the
            // second comma is skipped, giving "b" and start 5; the third call sets -1.
            start = from + static_cast<int>(token) + 1;
            return CString(m_str.substr(from, token));
        }
    }
    start = -1;
    return CString();
}

int CString::Find(TCHAR ch, int start) const
{
    if (start < 0)
        start = 0;
    if (start >= GetLength())
        return -1;
    size_t pos = m_str.find(ch, start);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCTSTR sub, int start) const
{
    if (!sub)
        return -1;
    if (start < 0)
        start = 0;
    // A start equal to the length is allowed, unlike in the search for a single byte, so an empty
    // sub is found at the very end.
    if (start > GetLength())
        return -1;
    size_t pos = m_str.find(sub, start);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(TCHAR ch) const
{
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCTSTR charSet) const
{
    // The span of characters outside the set ends at the first one inside it; a span over the
    // whole text means there is none, as with a NULL set.
    size_t pos = Span(m_str, charSet ? charSet : "", false);
    return pos < m_str.size() ? static_cast<int>(pos) : -1;
}

CString& CString::MakeUpper()
{
    // Non-ASCII text is rebuilt and not changed in place, because the mapping can alter the number
    // of characters: "ß" becomes "SS".
    if (IsAscii(m_str))
        std::transform(m_str.begin(), m_str.end(), m_str.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    else
        m_str = FromQString(ToQString(m_str).toUpper());
    return *this;
}

CString& CString::MakeLower()
{
    if (IsAscii(m_str))
        std::transform(m_str.begin(), m_str.end(), m_str.begin(),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    else
        m_str = FromQString(ToQString(m_str).toLower());
    return *this;
}

CString& CString::MakeReverse()
{
    std::string reversed;
    reversed.reserve(m_str.size());
    const char* begin = m_str.data();
    const char* end = begin + m_str.size();
    while (end > begin) {
        // Characters are taken from the end with their bytes kept in order, so "a€" becomes "€a"
        // and stays valid UTF-8.
        const char* p = PreviousChar(begin, end);
        reversed.append(p, end);
        end = p;
    }
    m_str = std::move(reversed);
    return *this;
}

CString& CString::Trim()
{
    // The result is the same in either order, but trimming the right first leaves fewer bytes to
    // move when the front is erased.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(TCHAR ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::Trim(LPCTSTR charSet)
{
    return TrimRight(charSet).TrimLeft(charSet);
}

CString& CString::TrimLeft()
{
    auto it = std::find_if(m_str.begin(), m_str.end(), [](char c) { return !IsSpace(c); });
    m_str.erase(m_str.begin(), it);
    return *this;
}

CString& CString::TrimLeft(TCHAR ch)
{
    // When the text holds nothing but ch, the search gives npos, which as a count erases
    // everything.
    m_str.erase(0, m_str.find_first_not_of(ch));
    return *this;
}

CString& CString::TrimLeft(LPCTSTR charSet)
{
    m_str.erase(0, Span(m_str, charSet ? charSet : "", true));
    return *this;
}

CString& CString::TrimRight()
{
    // Single bytes are enough here, since whitespace bytes can't be part of a multi-byte
    // character.
    while (!m_str.empty() && IsSpace(m_str.back()))
        m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(TCHAR ch)
{
    while (!m_str.empty() && m_str.back() == ch)
        m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(LPCTSTR charSet)
{
    std::string_view set = charSet ? charSet : "";
    const char* begin = m_str.data();
    const char* end = begin + m_str.size();
    while (end > begin) {
        const char* p = PreviousChar(begin, end);
        if (!InSet(p, static_cast<int>(end - p), set))
            break;
        end = p;
    }
    // The string is cut once, after the loop, so begin, end and a set that points into this string
    // stay valid during the scan.
    m_str.resize(end - begin);
    return *this;
}

int CString::Replace(TCHAR oldCh, TCHAR newCh)
{
    int count = 0;
    for (char& c : m_str) {
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCTSTR oldText, LPCTSTR newText)
{
    if (!oldText || !*oldText)
        return 0;
    // A view is enough even if oldText points into this string, because m_str keeps its contents
    // until the result is complete.
    std::string_view from = oldText;
    std::string to = newText ? newText : "";  // a copy: newText may point into this string
    std::string out;
    int count = 0;
    size_t pos = 0;
    // The search goes on behind each match, so matches don't overlap and inserted text isn't
    // searched again: "aa" to "b" in "aaa" gives "ba" and a count of 1.
    for (size_t hit; (hit = m_str.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(m_str, pos, hit - pos);
        out += to;
        ++count;
    }
    if (count == 0)
        return 0;
    out.append(m_str, pos);
    m_str = std::move(out);
    return count;
}

int CString::Remove(TCHAR ch)
{
    size_t before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, TCHAR ch)
{
    // An index out of range goes to the nearest end, and one inside a character to its start.
    index = CharStart(std::clamp(index, 0, GetLength()));
    m_str.insert(m_str.begin() + index, ch);
    return GetLength();
}

int CString::Insert(int index, LPCTSTR text)
{
    if (!text)
        return GetLength();
    // Copied first, as text may point into the buffer that the insertion shifts or replaces.
    std::string copy = text;
    index = CharStart(std::clamp(index, 0, GetLength()));
    m_str.insert(index, copy);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    index = std::max(index, 0);
    if (count <= 0 || index >= GetLength())
        return GetLength();
    long long last = std::min<long long>(static_cast<long long>(index) + count, GetLength());
    // Both ends move back to a character start. In "a€b", Delete(1, 3) removes the "€", while
    // Delete(1, 1) removes nothing because both ends land on 1.
    int begin = CharStart(index);
    int end = last < GetLength() ? CharStart(static_cast<int>(last)) : GetLength();
    m_str.erase(begin, end - begin);
    return GetLength();
}

// Format comes here after passing each argument through FormatArg, as the variable arguments must
// be plain values that printf knows.
void CString::FormatRaw(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormatRaw(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR format, va_list args)
{
    // The text is complete before the assignment, so arguments may point into this string.
    m_str = VFormat(format, args);
}

void CString::AppendFormatV(LPCTSTR format, va_list args)
{
    m_str += VFormat(format, args);
}

LPTSTR CString::GetBuffer()
{
    return m_str.data();
}

LPTSTR CString::GetBuffer(int minLength)
{
    // The string really grows, filled with NULs, and GetLength reports the larger size until
    // ReleaseBuffer sets the final one. A smaller minLength never shortens it.
    if (minLength > GetLength())
        m_str.resize(minLength, '\0');
    return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int length)
{
    m_str.resize(std::max(length, 0), '\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // After GetBuffer(100) on an empty string and "abc" written into it, the length is 100 until
    // this finds the NUL and sets 3.
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_str.c_str()));
    // The minimum keeps a release from growing the text beyond the buffer handed out.
    m_str.resize(std::min(newLength, GetLength()));
}

void CString::Preallocate(int length)
{
    // Reserves room only; length and contents stay the same.
    if (length > 0)
        m_str.reserve(length);
}

std::u16string CString::ToUtf16() const
{
    return AfxUtf8ToUtf16(m_str);
}

CString operator+(const CString& a, const CString& b)
{
    CString out(a);
    out += b;
    return out;
}

CString operator+(const CString& a, LPCTSTR b)
{
    CString out(a);
    out += b;
    return out;
}

CString operator+(LPCTSTR a, const CString& b)
{
    CString out(a);
    out += b;
    return out;
}

CString operator+(const CString& a, TCHAR b)
{
    CString out(a);
    out += b;
    return out;
}

CString operator+(TCHAR a, const CString& b)
{
    CString out(a);
    out += b;
    return out;
}

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }

// Compares over the full length, so a NUL inside the string counts as a difference. NULL equals
// the empty string.
bool operator==(const CString& a, LPCTSTR b) { return a.str() == std::string_view(b ? b : ""); }

std::strong_ordering operator<=>(const CString& a, const CString& b)
{
    return a.Compare(b.GetString()) <=> 0;
}

std::strong_ordering operator<=>(const CString& a, LPCTSTR b) { return a.Compare(b) <=> 0; }

CStringW::CStringW(LPCWSTR text)
{
    if (text)
        m_str = text;
}

CStringW::CStringW(LPCWSTR text, int length)
{
    if (text && length > 0)
        m_str.assign(text, length);
}

CStringW::CStringW(LPCTSTR text)
{
    if (text)
        m_str = AfxUtf8ToUtf16(text);
}

CStringW::CStringW(const CString& text) : m_str(AfxUtf8ToUtf16(text.str())) {}

std::u16string AfxUtf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for any input, as no byte produces more than one 16-bit unit.
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char lead = *p;
        // The number of continuation bytes to expect. Stray continuations get -1, as do C0 and C1,
        // which could only begin overlong forms.
        int extra = lead < 0x80 ? 0 : lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
        // A character cut off by the end of the text is caught here, before the loop below would
        // read past it.
        if (extra < 0 || end - p <= extra) {
            out += u'\uFFFD';
            ++p;
            continue;
        }
        // The shifted mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one,
        // two or three more bytes.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int i = 1; i <= extra; ++i) {
            if (!IsContinuation(p[i])) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // The minimum refuses overlong forms: E0 80 AF decodes to 0x2F, below 0x800. Surrogate
        // values aren't characters in UTF-8. Only the lead is skipped, so what follows is tried
        // afresh: C3 41 gives U+FFFD and then "A".
        if (!valid || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += u'\uFFFD';
            ++p;
            continue;
        }
        p += extra + 1;
        if (cp >= 0x10000) {
            // Splits the 20 bits that remain into a surrogate pair: U+1F600 leaves 0xF600 and
            // becomes D83D DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string AfxUtf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            // The increment takes the low half along, so the loop doesn't meet it again as a lone
            // surrogate.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A half without its partner becomes U+FFFD, and the next unit is looked at by itself.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}
