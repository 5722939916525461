/*
 * Pins the packing order of the colour and word macros: red, like the first argument of MAKELONG
 * and MAKEWORD, takes the low bits.
 */
#include "afx.h"

#include <gtest/gtest.h>

TEST(Types, ColorMacrosPackAndUnpackChannels)
{
    COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
}

TEST(Types, WordMacrosSplitAndJoin)
{
    LONG l = MAKELONG(0x1234, 0xABCD);
    EXPECT_EQ(LOWORD(l), 0x1234);
    EXPECT_EQ(HIWORD(l), 0xABCD);
    EXPECT_EQ(MAKEWORD(0x01, 0x02), 0x0201);
}
