#include "DialogHooks.h"
#include "PgTestDatabase.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testsupport::SetUpProcessEnvironment();
    testsupport::DrawOnCallingThread();
    ::testing::InitGoogleTest(&argc, argv);
    // Every message box and modal dialog of a test is scripted by it, or fails it.
    testsupport::InstallDialogHooks();
    int result = RUN_ALL_TESTS();
    testsupport::PgTestDatabase::DropProcessDatabase();
    return result;
}
