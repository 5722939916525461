/*
 * Pins down what CString returns and how it changes for ordinary, out-of-range and multi-byte
 * input. Text is UTF-8: lengths and positions count bytes, while cuts, trims, character sets and
 * case changes keep whole characters together. Each test builds its own strings and shares no
 * state with the others, so they can run in any order. Tables of cases are run in loops, with
 * SCOPED_TRACE naming the failing row.
 */
#include "afx.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One row feeds the same text and count to Left, Mid and Right. Only Mid uses first.
struct ExtractCase {
    const char* text;
    int first;
    int count;
    const char* left;   // Left(count)
    const char* mid;    // Mid(first, count)
    const char* right;  // Right(count)
};

}  // namespace

TEST(String, LeftMidRightClampOutOfRangeCounts)
{
    // A negative count acts as 0 and one that is too large takes what is left. A negative first
    // becomes 0 without shortening the count, so Mid(-3, 2) is "ab". A first at or past the length
    // of 6 gives an empty string. With first 1 and count 0x7fffffff the sum does not fit an int,
    // so the end must not be found by plain addition.
    const ExtractCase cases[] = {
        {"abcdef", 0, 3, "abc", "abc", "def"},
        {"abcdef", 2, 2, "ab", "cd", "ef"},
        {"abcdef", 4, 10, "abcdef", "ef", "abcdef"},
        {"abcdef", -3, 2, "ab", "ab", "ef"},
        {"abcdef", 6, 1, "a", "", "f"},
        {"abcdef", 9, 1, "a", "", "f"},
        {"abcdef", 1, -1, "", "", ""},
        {"abcdef", 1, 0, "", "", ""},
        {"abcdef", 1, 0x7fffffff, "abcdef", "bcdef", "abcdef"},
        {"", 0, 2, "", "", ""},
    };
    for (const ExtractCase& c : cases) {
        CString s(c.text);
        SCOPED_TRACE(std::string(c.text) + " first " + std::to_string(c.first) + " count " + std::to_string(c.count));
        EXPECT_STREQ(s.Left(c.count), c.left);
        EXPECT_STREQ(s.Mid(c.first, c.count), c.mid);
        EXPECT_STREQ(s.Right(c.count), c.right);
    }
    EXPECT_STREQ(CString("abcdef").Mid(2), "cdef");
    EXPECT_STREQ(CString("abcdef").Mid(-1), "abcdef");
    EXPECT_STREQ(CString("abcdef").Mid(7), "");
}

TEST(String, CutsNeverSplitAMultiByteCharacter)
{
    // The literal is split before b because a hex escape takes in every hex digit that follows,
    // and b is one. The bytes are a at 0, the pound sign at 1 and 2, b at 3.
    CString s("a\xC2\xA3" "b");  // a, pound sign (2 bytes), b
    // Byte 2 is the middle of the pound sign, so the cut moves back to 1 and the result is shorter
    // than asked.
    EXPECT_STREQ(s.Left(2), "a");
    EXPECT_STREQ(s.Left(3), "a\xC2\xA3");
    EXPECT_STREQ(s.Mid(1, 2), "\xC2\xA3");
    EXPECT_STREQ(s.Mid(2, 2), "\xC2\xA3" "b");  // starts at the character's first byte
    // The last two bytes start inside the pound sign. The start moves back to its first byte, so
    // three bytes are returned.
    EXPECT_STREQ(s.Right(2), "\xC2\xA3" "b");
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.GetCharCount(), 3);
    CString t(s);
    // Counts characters, not bytes: two characters keep three bytes.
    t.TruncateChars(2);
    EXPECT_STREQ(t, "a\xC2\xA3");
    CString d(s);
    // The range covers only the second byte of the pound sign, yet the whole character goes, since
    // half of it would be invalid UTF-8.
    d.Delete(2, 1);
    EXPECT_STREQ(d, "ab");
}

TEST(String, FindSearchesFromStartAndReportsMinusOne)
{
    // The commas are at 3 and 7, the t's at 4 and 8, and the length is 13. A negative start
    // searches from 0, a start at or past the end finds nothing, and an empty search text is found
    // at the start itself.
    CString s("one,two,three");
    struct {
        const char* sub;
        int start;
        int expected;
    } cases[] = {
        {"t", 0, 4}, {"t", 5, 8}, {"three", 0, 8}, {"x", 0, -1}, {"one", 1, -1},
        {"", 3, 3}, {"e", 13, -1}, {"e", 20, -1}, {",", -5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " from " + std::to_string(c.start));
        EXPECT_EQ(s.Find(c.sub, c.start), c.expected);
    }
    EXPECT_EQ(s.Find(',', 4), 7);
    EXPECT_EQ(s.Find(',', 13), -1);
    EXPECT_EQ(s.ReverseFind(','), 7);
    EXPECT_EQ(s.ReverseFind('#'), -1);
    // The earliest match in the text wins, not the first in the set: w is at 5, h only at 9.
    EXPECT_EQ(s.FindOneOf("wh"), 5);
    EXPECT_EQ(s.FindOneOf("#!"), -1);
    EXPECT_EQ(CString("x\xC2\xA3y").FindOneOf("\xC2\xA3"), 1);
    // A byte of a multi-byte character in the set does not match a different character.
    EXPECT_EQ(CString("\xC3\xA9").FindOneOf("\xC2\xA9"), -1);
}

TEST(String, SpansAndTokens)
{
    EXPECT_STREQ(CString("1234abc").SpanIncluding("0123456789"), "1234");
    EXPECT_STREQ(CString("abc").SpanIncluding("0123456789"), "");
    EXPECT_STREQ(CString("name=value").SpanExcluding("=;"), "name");
    EXPECT_STREQ(CString("nodelim").SpanExcluding("=;"), "nodelim");

    CString list(";;alpha; beta;;gamma;");
    std::vector<std::string> tokens;
    // Tokenize reads its starting point from pos and writes the next one back, so pos must be 0
    // before a new string is walked.
    int pos = 0;
    // The loop tests pos and not the token, because -1 is what marks the end. Runs of separators
    // are skipped, so no empty tokens appear, but the space before beta is kept.
    for (CString token = list.Tokenize(";", pos); pos != -1; token = list.Tokenize(";", pos))
        tokens.emplace_back(token.GetString());
    EXPECT_EQ(tokens, (std::vector<std::string>{"alpha", " beta", "gamma"}));

    pos = 0;
    EXPECT_STREQ(CString(";;;").Tokenize(";", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(String, TrimRemovesWhitespaceCharactersAndSets)
{
    CString s(" \t value \r\n");
    // The trims change the string they are called on, so each works on a copy and s stays as it
    // was for the next line.
    EXPECT_STREQ(CString(s).Trim(), "value");
    EXPECT_STREQ(CString(s).TrimLeft(), "value \r\n");
    EXPECT_STREQ(CString(s).TrimRight(), " \t value");
    EXPECT_STREQ(CString("xxaxx").Trim('x'), "a");
    // Trims in two steps: first the zeros, giving "0012.5", then a dot if one is left at the end,
    // which here there is not. The leading zeros are untouched.
    EXPECT_STREQ(CString("0012.500").TrimRight("0").TrimRight("."), "0012.5");
    EXPECT_STREQ(CString("-+-a-+").Trim("+-"), "a");
    EXPECT_STREQ(CString("   ").Trim(), "");
    // Whole characters: trimming a set with the copyright sign leaves the e-acute alone.
    EXPECT_STREQ(CString("ab\xC3\xA9").TrimRight("\xC2\xA9"), "ab\xC3\xA9");
    EXPECT_STREQ(CString("\xC2\xA3" "5\xC2\xA3").Trim("\xC2\xA3"), "5");
}

TEST(String, ReplaceRemoveInsertDeleteReturnTheirCounts)
{
    CString s("a-b-c");
    EXPECT_EQ(s.Replace('-', '+'), 2);
    EXPECT_STREQ(s, "a+b+c");
    EXPECT_EQ(s.Replace("+", "--"), 2);
    EXPECT_STREQ(s, "a--b--c");
    EXPECT_EQ(s.Replace("x", "y"), 0);
    // An empty search text counts as not found. It would otherwise match at every position.
    EXPECT_EQ(s.Replace("", "y"), 0);
    EXPECT_EQ(s.Replace("--", ""), 2);
    EXPECT_STREQ(s, "abc");

    CString quoted("it's");
    // The replacement contains the search text. Scanning goes on after the inserted text, so one
    // quote becomes two and is counted once.
    EXPECT_EQ(quoted.Replace("'", "''"), 1);
    EXPECT_STREQ(quoted, "it''s");

    CString r("banana");
    EXPECT_EQ(r.Remove('a'), 3);
    EXPECT_STREQ(r, "bnn");

    CString i("ace");
    // Insert returns the new length. Positions outside the string are clamped: 99 appends and -4
    // puts the text in front.
    EXPECT_EQ(i.Insert(1, 'b'), 4);
    EXPECT_EQ(i.Insert(3, "d"), 5);
    EXPECT_EQ(i.Insert(99, "!"), 6);
    EXPECT_EQ(i.Insert(-4, ">"), 7);
    EXPECT_STREQ(i, ">abcde!");

    CString d("abcdef");
    EXPECT_EQ(d.Delete(1, 2), 4);
    EXPECT_STREQ(d, "adef");
    // Only one character remains from index 3, so the count of 10 is cut to 1. Delete returns the
    // length left over, not the number removed.
    EXPECT_EQ(d.Delete(3, 10), 3);
    EXPECT_STREQ(d, "ade");
    // An index past the end leaves the string as it is and still returns its length, 3.
    EXPECT_EQ(d.Delete(5), 3);
    EXPECT_EQ(d.Delete(0), 2);
    EXPECT_STREQ(d, "de");
}

TEST(String, FormatFollowsPrintfAndTakesCStringArguments)
{
    CString name("Store");
    CString s;
    // The CString is passed to %s as it is, with no cast or GetString.
    s.Format("%s %d.wrl", name, 0);
    EXPECT_STREQ(s, "Store 0.wrl");
    s.Format("%04ld-%02ld-%02ld", 2024L, 3L, 9L);
    EXPECT_STREQ(s, "2024-03-09");
    s.Format("%.2f|%5s|%-5s|%x|%c|%%", 3.14159, "ab", "cd", 255, 'z');
    EXPECT_STREQ(s, "3.14|   ab|cd   |ff|z|%");
    // Only the new part is formatted. The % already at the end of s is plain text and is not read
    // as the start of a conversion.
    s.AppendFormat("+%u", 7u);
    EXPECT_STREQ(s, "3.14|   ab|cd   |ff|z|%+7");

    // Longer than any small buffer, and formatting a string from itself.
    CString longText('x', 1000);
    s.Format("[%s]", longText);
    EXPECT_EQ(s.GetLength(), 1002);
    // Both arguments are the target itself, so they must be read in full before s is overwritten:
    // 2 * 1002 = 2004.
    s.Format("%s%s", s, s);
    EXPECT_EQ(s.GetLength(), 2004);

    char buffer[] = "array";
    s.Format("%s", buffer);
    EXPECT_STREQ(s, "array");
}

TEST(String, ComparisonIsByteWiseAndCaseBlindOnRequest)
{
    CString a("apple");
    EXPECT_EQ(a.Compare("apple"), 0);
    EXPECT_LT(a.Compare("banana"), 0);
    EXPECT_GT(a.Compare("Apple"), 0);
    EXPECT_EQ(a.CompareNoCase("APPLE"), 0);
    // The shorter string sorts first when it is a prefix of the other.
    EXPECT_LT(a.CompareNoCase("APPLES"), 0);
    // In upper case the order would be reversed, since '_' comes after 'A'.
    EXPECT_LT(CString("b_").CompareNoCase("BA"), 0);  // compared in lower case: '_' < 'a'
    EXPECT_EQ(CString("\xC3\x89t\xC3\xA9").CompareNoCase("\xC3\xA9T\xC3\x89"), 0);  // Été / éTÉ
    EXPECT_TRUE(a == "apple");
    EXPECT_TRUE("apple" == a);
    EXPECT_TRUE(a != CString("pear"));
    EXPECT_TRUE(a < CString("b"));
    EXPECT_TRUE(a >= "apple");
    EXPECT_EQ(a.Collate("apple"), 0);
    EXPECT_EQ(a.CollateNoCase("APPLE"), 0);
}

TEST(String, ConcatenationAndConstruction)
{
    CString s = CString("a") + "b" + 'c' + CString("d");
    // A literal or a character on the left works too, through operators that are not members of
    // CString.
    EXPECT_STREQ("x" + s, "xabcd");
    EXPECT_STREQ('-' + s, "-abcd");
    s += "e";
    s += 'f';
    EXPECT_STREQ(s, "abcdef");
    EXPECT_STREQ(CString('*', 3), "***");
    EXPECT_STREQ(CString("abcdef", 3), "abc");
    // The cast picks the constructor that takes text. A null pointer is accepted there and gives
    // an empty string.
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_STREQ(CString(std::string("std")), "std");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(String, CaseAndReverse)
{
    EXPECT_STREQ(CString("MiXeD 1").MakeUpper(), "MIXED 1");
    EXPECT_STREQ(CString("MiXeD 1").MakeLower(), "mixed 1");
    EXPECT_STREQ(CString("caf\xC3\xA9").MakeUpper(), "CAF\xC3\x89");
    EXPECT_STREQ(CString("abc").MakeReverse(), "cba");
    // The two bytes of the pound sign keep their order. Reversing byte by byte would put its
    // second byte first.
    EXPECT_STREQ(CString("a\xC2\xA3" "b").MakeReverse(), "b\xC2\xA3" "a");
}

TEST(String, BufferAccessAndReleaseBuffer)
{
    CString s;
    char* p = s.GetBuffer(16);
    std::strcpy(p, "written");
    // With no length given, the new length is found from the terminating zero that strcpy wrote.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_STREQ(s, "written");

    // Asking for 0 characters keeps the present text, so a single character can be changed in
    // place.
    p = s.GetBuffer(0);
    p[0] = 'W';
    // A length that is given is taken as it stands and cuts "Written" to "Wri".
    s.ReleaseBuffer(3);
    EXPECT_STREQ(s, "Wri");

    p = s.GetBufferSetLength(5);
    std::memcpy(p, "12345", 5);
    // memcpy writes no terminator, yet -1 searches for one. This works because the string keeps a
    // zero behind the five characters set above.
    s.ReleaseBuffer(-1);
    EXPECT_STREQ(s, "12345");
}

TEST(String, CharacterAccessChecksTheIndex)
{
    CString s("abc");
    EXPECT_EQ(s.GetAt(1), 'b');
    EXPECT_EQ(s[2u], 'c');
    s.SetAt(0, 'A');
    EXPECT_STREQ(s, "Abc");
    try {
        // Index 3 is the terminating zero, one past the last character, and is refused.
        s.GetAt(3);
        ADD_FAILURE() << "no exception";
    } catch (CInvalidArgException* e) {
        // The exception is thrown as a pointer, so the catcher has to release it.
        e->Delete();
    }
}

TEST(String, WideConversionRoundTrips)
{
    const char* utf8 = "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";  // café € and an emoji
    CStringW wide(utf8);
    // The emoji lies beyond U+FFFF and takes two UTF-16 units, so the way back has to join the
    // pair again.
    EXPECT_EQ(wide.str(), std::u16string(u"Caf\u00e9 \u20ac \U0001F600"));
    CString back(wide);
    EXPECT_STREQ(back, utf8);
    CString fromPointer(wide.GetString());
    EXPECT_STREQ(fromPointer, utf8);
    // A byte that can never occur in UTF-8 becomes one replacement character, and the b after it
    // is kept.
    EXPECT_EQ(AfxUtf8ToUtf16("a\xFF" "b"), std::u16string(u"a\uFFFDb"));
}
