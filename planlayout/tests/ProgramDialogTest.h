// The base of the dialog tests: the program's resources (the dialogs' templates and strings)
// joined to the chain for the suite, as the program joins them.
#pragma once

#include "QtApp.h"
#include "win32/Module.h"

#include <gtest/gtest.h>

class ProgramDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
    }
    static void TearDownTestSuite() { AfxRemoveResourceModule(s_resources, s_resources); }

    static inline HINSTANCE s_resources = nullptr;
};
