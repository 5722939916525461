/*
 * Checks the encoder on short texts with no, one and two padding signs, and on a null pointer.
 */
#include "Base64.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Base64, EncodesTheStandardVectorsWithPadding)
{
    // The bytes FB FF give the values 62 and 63, hence "+/".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="}};
    for (const auto& c : cases)
        EXPECT_EQ(base64_encode(reinterpret_cast<const unsigned char*>(c.in), std::strlen(c.in)), c.out) << c.in;
    EXPECT_EQ(base64_encode(nullptr, 3), "");
}
