// Extension libraries joining the resource chain through their link objects.
#include "afxwin.h"

#include <gtest/gtest.h>

namespace {

// The result of LoadString is dropped and s starts out empty, so "" tells the tests that no module
// in the chain had the string.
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
    // Initialising the module does not put it in the chain yet; the string is found once a link
    // object exists.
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

TEST(DynLinkLibrary, AHandleThatNamesNoLoadedModuleIsRefused)
{
    AFX_EXTENSION_MODULE module;
    int notAModule = 0;
    // The address of a local int is a non-null pointer that belongs to no loaded module. The
    // refusal shows that the handle is looked up and not just compared with null, and that hModule
    // stays null afterwards.
    EXPECT_FALSE(AfxInitExtensionModule(module, reinterpret_cast<HMODULE>(&notAModule)));
    EXPECT_FALSE(module.bInitialized);
    EXPECT_EQ(module.hModule, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    // A language set that was loaded and freed again is no module any more.
    HMODULE language = LoadLibrary("afxtestDEU.DLL");
    ASSERT_NE(language, nullptr);
    ASSERT_TRUE(FreeLibrary(language));
    // Makes sure the library is really gone. If something else still held it, the old handle would
    // name a live module and the refusal below would not be tested.
    ASSERT_EQ(GetModuleHandle("afxtestDEU.DLL"), nullptr);
    EXPECT_FALSE(AfxInitExtensionModule(module, language));
    EXPECT_FALSE(module.bInitialized);
}

TEST(DynLinkLibrary, TheModuleStaysInTheChainUntilItsLastLinkObjectGoes)
{
    AFX_EXTENSION_MODULE module;
    ASSERT_TRUE(AfxInitExtensionModule(module, GetModuleHandle("afxtestext.DLL")));
    auto* first = new CDynLinkLibrary(module);
    auto* second = new CDynLinkLibrary(module);
    EXPECT_EQ(Loaded(5001), "From the extension");

    // Both link objects stand for the same module, so deleting one of two leaves the string
    // reachable, and deleting the other takes it away.
    delete first;
    EXPECT_EQ(Loaded(5001), "From the extension");
    delete second;
    EXPECT_EQ(Loaded(5001), "");
    AfxTermExtensionModule(module);
}
