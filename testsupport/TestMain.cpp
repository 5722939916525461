#include "PgTestDatabase.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testsupport::SetUpProcessEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    testsupport::PgTestDatabase::DropProcessDatabase();
    return result;
}
