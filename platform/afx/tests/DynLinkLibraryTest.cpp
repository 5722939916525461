// Extension libraries joining the resource chain through their link objects.
#include "afxwin.h"

#include <gtest/gtest.h>

namespace {

CString Loaded(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

}  // namespace

TEST(DynLinkLibrary, ALinkObjectJoinsTheLibraryToTheChainUntilTheModuleEnds)
{
    AFX_EXTENSION_MODULE module;
    ASSERT_TRUE(AfxInitExtensionModule(module, GetModuleHandle("afxtestext.DLL")));
    EXPECT_TRUE(module.bInitialized);
    EXPECT_EQ(module.hResource, module.hModule);
    EXPECT_EQ(Loaded(5001), "");

    auto* library = new CDynLinkLibrary(module);
    EXPECT_EQ(library->m_hModule, module.hModule);
    EXPECT_FALSE(library->m_bSystem);
    EXPECT_EQ(Loaded(5001), "From the extension");

    // Ending the module deletes its link objects.
    AfxTermExtensionModule(module);
    EXPECT_FALSE(module.bInitialized);
    EXPECT_EQ(Loaded(5001), "");
}

TEST(DynLinkLibrary, AModuleThatIsNotLoadedIsNoExtension)
{
    AFX_EXTENSION_MODULE module;
    EXPECT_FALSE(AfxInitExtensionModule(module, GetModuleHandle("notloaded.DLL")));
    EXPECT_FALSE(module.bInitialized);
    AfxTermExtensionModule(module);  // nothing to end
}
