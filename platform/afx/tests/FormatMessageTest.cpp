// FormatMessage over the test program's message table (tests/resources/test.mc).
#include "afx.h"
#include "win32/FormatMessage.h"
#include "afxtest_messages.h"

#include <gtest/gtest.h>

namespace {

// Formats `id` of the program's table with the given inserts, as the message boxes do.
CString TableMessage(DWORD id, ...)
{
    va_list args;
    va_start(args, id);
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores a new buffer's address here, so it
    // is passed the address of the pointer. The 10 is then the least size to allocate, not a limit
    // on the text. On failure the pointer stays null, which LocalFree accepts.
    LPTSTR text = nullptr;
    DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ALLOCATE_BUFFER, AfxGetInstanceHandle(), id, 0,
                            reinterpret_cast<LPTSTR>(&text), 10, &args);
    va_end(args);
    CString result = n ? CString(text) : CString();
    LocalFree(text);
    return result;
}

}  // namespace

TEST(FormatMessage, TableMessagesTakeTheirInserts)
{
    EXPECT_EQ(TableMessage(MSG_SUBMIT, 3), CString("You are about to submit 3 operations.  Continue?\r\n"));
    // Strings and numbers can be mixed: 42 is padded on the left to five places, "ab" on the right
    // to four, and 255 comes out in hexadecimal as ff.
    EXPECT_EQ(TableMessage(MSG_ROWS, "2", "5", 42, "ab", 255),
              CString("Rows 2 and 5:\r\n   42|ab  |ff\t100% done.\r\n"));
    EXPECT_EQ(TableMessage(MSG_TWO_LINES), CString("First line\r\nsecond line"));
}

TEST(FormatMessage, SeverityIsTheTopTwoBits)
{
    struct Case {
        DWORD id;
        DWORD severity;
    };
    const Case cases[] = {{MSG_SUBMIT, 1}, {MSG_ROWS, 2}, {MSG_NOT_AVAILABLE, 3}};
    // Shifting by 30 leaves the top two bits: 0xCEF60004 begins with binary 11, giving 3, and
    // 0x8EF60005 with 10, giving 2.
    for (const Case& c : cases)
        EXPECT_EQ(c.id >> 30, c.severity);
    EXPECT_EQ(MSG_NOT_AVAILABLE, 0xCEF60004u);
    EXPECT_EQ(MSG_ROWS, 0x8EF60005u);   // numbered after the message before it
}

TEST(FormatMessage, UnknownIdFailsWithNoText)
{
    EXPECT_TRUE(TableMessage(0xCEF60099).IsEmpty());
    // This is read after TableMessage has ended its argument list and freed its text, so nothing
    // there may change the last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
}

TEST(FormatMessage, StringsArgumentArraysAndOptions)
{
    char buffer[64];
    // In an argument array each insert takes one pointer-sized entry, a string as its address and
    // a number as its value. Here %2 picks 7, %1 picks "oxel" and %% gives one percent sign: 11
    // characters.
    DWORD_PTR args[] = {reinterpret_cast<DWORD_PTR>("oxel"), 7};
    DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, "%2!d! for %1%%", 0, 0, buffer,
                            sizeof buffer, reinterpret_cast<va_list*>(args));
    EXPECT_EQ(n, 11u);
    EXPECT_STREQ(buffer, "7 for oxel%");

    // Ignoring inserts leaves %1!s! as it stands, while %n still becomes a line break.
    EXPECT_GT(FormatMessage(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, "Keep %1!s!%nhere", 0, 0,
                            buffer, sizeof buffer, nullptr), 0u);
    EXPECT_STREQ(buffer, "Keep %1!s!\r\nhere");

    EXPECT_GT(FormatMessage(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                            nullptr, MSG_TWO_LINES, 0, buffer, sizeof buffer, nullptr), 0u);
    EXPECT_STREQ(buffer, "First line second line");

    char tiny[8];
    // Seventeen characters do not fit in eight, and the call fails instead of cutting the text
    // short.
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_STRING, "longer than eight", 0, 0, tiny, sizeof tiny, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // Inserts without arguments are refused, not read from nowhere.
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_STRING, "%1", 0, 0, buffer, sizeof buffer, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    EXPECT_GT(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, buffer, sizeof buffer, nullptr), 0u);
    EXPECT_STREQ(buffer, "The system cannot find the file specified.\r\n");
}
