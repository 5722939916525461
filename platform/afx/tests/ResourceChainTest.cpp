// The resource chain: the program's set, a language set beside the program that replaces
// the ids it holds, and an extension library's set; and the modules behind them.
#include "afx.h"
#include "resources/ResourceTables.h"
#include "resources/resource.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// The result of LoadString is dropped, so an id the chain does not hold comes back as an empty
// string; the tests below take IsEmpty to mean not found.
CString LoadedString(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

}  // namespace

TEST(ResourceChain, LanguageSetReplacesTheIdsItHolds)
{
    HINSTANCE german = AfxLoadLangResourceDLL("afxtestDEU.DLL");
    ASSERT_NE(german, nullptr);
    AfxSetResourceHandle(german);

    // The literal is split because a hex escape takes in all the hex digits that follow: in one
    // piece, the two f's would join \x96.
    EXPECT_EQ(LoadedString(IDS_OPEN), CString("\xC3\x96" "ffnen"));
    EXPECT_EQ(LoadedString(IDS_CLOSE), CString("Close"));   // not in the language set: the program's

    afxres::DialogTemplate plain;
    HINSTANCE from = nullptr;
    ASSERT_TRUE(afxres::LoadFromChain(MAKEINTRESOURCE(IDD_PLAIN), plain, &from));
    EXPECT_EQ(from, german);
    EXPECT_EQ(plain.caption, "Einfach");
    EXPECT_EQ(plain.controls.at(0).text, "Schlie\xC3\x9F" "en");

    afxres::DialogTemplate options;
    // The language set has no IDD_OPTIONS, so the search goes on to the program, and from tells
    // which module answered.
    ASSERT_TRUE(afxres::LoadFromChain(MAKEINTRESOURCE(IDD_OPTIONS), options, &from));
    EXPECT_EQ(from, AfxGetInstanceHandle());

    // The resource handle is shared by the whole process. It must leave the language module before
    // FreeLibrary, or later lookups would start in an unloaded one.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    EXPECT_EQ(LoadedString(IDS_OPEN), CString("Open"));
    EXPECT_TRUE(FreeLibrary(german));
}

TEST(ResourceChain, MissingLanguageSetLoadsNothing)
{
    // Cleared first, so the error read below must come from this call.
    SetLastError(0);
    EXPECT_EQ(AfxLoadLangResourceDLL("afxtestXYZ.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

TEST(ResourceChain, ExtensionLibraryJoinsAfterTheProgram)
{
    HMODULE extension = GetModuleHandle("afxtestext.DLL");
    ASSERT_NE(extension, nullptr);
    EXPECT_NE(extension, AfxGetInstanceHandle());
    EXPECT_TRUE(LoadedString(5001).IsEmpty());

    AfxAddResourceModule(extension, extension);
    EXPECT_EQ(LoadedString(5001), CString("From the extension"));
    EXPECT_EQ(LoadedString(IDS_CLOSE), CString("Close"));   // the program comes first
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(5001), RT_STRING), extension);
    char buffer[32];
    // 18 is the length of the text without its terminator. The LoadString after it names one
    // module, so it does not walk the chain and finds nothing.
    EXPECT_EQ(AfxLoadString(5001, buffer, sizeof buffer), 18);
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), 5001, buffer, sizeof buffer), 0);

    AfxRemoveResourceModule(extension, extension);
    EXPECT_TRUE(LoadedString(5001).IsEmpty());
}

TEST(ResourceChain, LanguageFileIsOneModuleWhileReferenced)
{
    // Both loads give one handle, whatever the case of the name, but count as two references: the
    // module outlives the first FreeLibrary and goes with the second.
    HMODULE first = LoadLibrary("afxtestDEU.DLL");
    HMODULE second = LoadLibrary("AFXTESTDEU.dll");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(GetModuleHandle("afxtestDEU"), first);
    char path[512];
    DWORD n = GetModuleFileName(first, path, sizeof path);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(std::filesystem::path(path).filename(), "afxtestDEU.res");
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetModuleHandle("afxtestDEU"), second);
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(GetModuleHandle("afxtestDEU"), nullptr);
    EXPECT_FALSE(FreeLibrary(second));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(ResourceChain, DamagedResourceFileIsRefused)
{
    testsupport::TempDir dir;
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before LoadLibrary reads it.
    std::ofstream(dir / "broken.res", std::ios::binary) << "OXRES001\x05garbage";
    // The name asked for ends in .DLL while the file is a .res; the invalid-data error shows that
    // it was found and then refused.
    EXPECT_EQ(LoadLibrary((dir / "broken.DLL").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
}

TEST(Modules, SharedObjectsOpenThroughTheDynamicLoader)
{
    HMODULE math = LoadLibrary("libm.so.6");
    ASSERT_NE(math, nullptr);
    using Cosine = double (*)(double);
    auto cosine = reinterpret_cast<Cosine>(GetProcAddress(math, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(GetProcAddress(math, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(math));
}

TEST(Modules, ProgramFileNameIsTheRunningExecutable)
{
    char path[1024];
    DWORD n = GetModuleFileName(nullptr, path, sizeof path);
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::read_symlink("/proc/self/exe"));
    EXPECT_EQ(n, std::strlen(path));

    char tiny[4];
    // Four bytes hold three characters and the terminator. A path that is cut returns the buffer
    // size, 4, not the length stored, so callers must also look at the last error.
    EXPECT_EQ(GetModuleFileName(nullptr, tiny, sizeof tiny), 4u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::strlen(tiny), 3u);
    EXPECT_EQ(GetModuleHandle(nullptr), AfxGetInstanceHandle());
}
