// The library's start: its extension module and the language set it takes from the program's
// folder.
#include "PlanlayoutModule.h"

#include "resources/Resource.h"
#include "win32/Module.h"
#include "window/DynLinkLibrary.h"
#include "window/TableMessage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// The library attached anew under a locale, detached again at the end with the locale restored.
class LayoutAttachedUnder {
public:
    // The order matters: the library is detached first, then LC_ALL is changed, then it is
    // attached again, because the language set is chosen during the attach.
    explicit LayoutAttachedUnder(const char* locale)
    {
        // Copied into a string at once, since the pointer from getenv may no longer hold after
        // setenv.
        if (const char* previous = std::getenv("LC_ALL"))
            m_previous = previous;
        PlanlayoutDllMain(GetModuleHandle("planlayout.DLL"), DLL_PROCESS_DETACH, nullptr);
        setenv("LC_ALL", locale, 1);
        m_attached = PlanlayoutDllMain(GetModuleHandle("planlayout.DLL"), DLL_PROCESS_ATTACH, nullptr);
    }
    // Leaves the library detached, whatever its state was before the guard.
    ~LayoutAttachedUnder()
    {
        PlanlayoutDllMain(GetModuleHandle("planlayout.DLL"), DLL_PROCESS_DETACH, nullptr);
        if (m_previous)
            setenv("LC_ALL", m_previous->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // A copy would detach the library and restore the locale a second time.
    LayoutAttachedUnder(const LayoutAttachedUnder&) = delete;
    LayoutAttachedUnder& operator=(const LayoutAttachedUnder&) = delete;
    BOOL Attached() const { return m_attached; }

private:
    // Empty means LC_ALL was not set, which is different from being set to an empty text; the
    // destructor then removes the variable.
    std::optional<std::string> m_previous;
    BOOL m_attached = FALSE;
};

// A null module stands for the running program, so this is the folder of the test executable.
std::filesystem::path ProgramFolder()
{
    char program[4096];
    const DWORD length = GetModuleFileName(nullptr, program, sizeof program);
    return std::filesystem::path(std::string(program, length)).parent_path();
}

std::string ModuleFile(HINSTANCE module)
{
    char file[4096];
    const DWORD length = GetModuleFileName(module, file, sizeof file);
    return std::string(file, length);
}

// A missing string gives an empty text, which lets a test tell that a module does not hold the id.
std::string StringOf(HINSTANCE module, UINT id)
{
    char buffer[256];
    return LoadString(module, id, buffer, sizeof buffer) > 0 ? buffer : "";
}

}  // namespace

TEST(PlanlayoutModule, WithDEUTheLanguageSetIsTakenFromTheProgramsFolder)
{
    // Must live to the end of the test: the handles read below belong to this attach.
    LayoutAttachedUnder attached("de_DE.UTF-8");
    ASSERT_TRUE(attached.Attached());
    EXPECT_EQ(std::string(PlanlayoutLanguageSetPath()), (ProgramFolder() / "planlayoutDEU.DLL").string());
    HINSTANCE language = PlanlayoutResourceHandle();
    ASSERT_NE(language, GetModuleHandle("planlayout.DLL")) << "the German set serves";
    // The path names a DLL, while the loaded module reports the .res file of the same base name.
    EXPECT_EQ(std::filesystem::path(ModuleFile(language)), std::filesystem::absolute(ProgramFolder() / "planlayoutDEU.res"));
    EXPECT_EQ(StringOf(language, 64100), "Ebene");
    // The insert is passed as an array of pointer-sized values cast to va_list*; "3" takes the
    // place of the number in "Regal 3".
    DWORD_PTR arguments[] = {reinterpret_cast<DWORD_PTR>("3")};
    CString text;
    ASSERT_TRUE(AfxFormatTableMessage(language, 0x4EF20009, reinterpret_cast<va_list*>(arguments), TRUE, text));
    EXPECT_EQ(std::string(text), "Regal 3\r\n");
    CDynLinkLibrary* pLibrary = __InitPlanlayoutDll();
    ASSERT_NE(pLibrary, nullptr);
    // Code and resources come from different modules here: the library itself and the German set.
    EXPECT_EQ(pLibrary->m_hModule, GetModuleHandle("planlayout.DLL"));
    EXPECT_EQ(pLibrary->m_hResource, language);
}

TEST(PlanlayoutModule, WithoutALanguageSetTheLibrarysOwnResourcesServe)
{
    // No three-letter abbreviation; a language without a set beside the program; English.
    for (const char* locale : {"xx_XX.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8"}) {
        // Made anew in each pass, so one locale is detached and undone before the next is
        // attached.
        LayoutAttachedUnder attached(locale);
        ASSERT_TRUE(attached.Attached()) << locale;
        EXPECT_EQ(PlanlayoutResourceHandle(), GetModuleHandle("planlayout.DLL")) << locale;
        // The library's own resources lack this id, which the German set answers with "Ebene".
        EXPECT_EQ(StringOf(PlanlayoutResourceHandle(), 64100), "") << locale;
    }
    // A locale without an abbreviation yields no file name to look for, so the path is empty.
    LayoutAttachedUnder unknown("xx_XX.UTF-8");
    EXPECT_TRUE(PlanlayoutLanguageSetPath().IsEmpty());
}

TEST(PlanlayoutModule, AnInstanceThatIsNotLoadedFailsTheAttach)
{
    // Starts from the detached state, so the failing attach is not made on top of an earlier one.
    PlanlayoutDllMain(GetModuleHandle("planlayout.DLL"), DLL_PROCESS_DETACH, nullptr);
    EXPECT_FALSE(PlanlayoutDllMain(nullptr, DLL_PROCESS_ATTACH, nullptr));
    // The refused attach must not block a proper one afterwards.
    EXPECT_TRUE(PlanlayoutDllMain(GetModuleHandle("planlayout.DLL"), DLL_PROCESS_ATTACH, nullptr));
    PlanlayoutDllMain(GetModuleHandle("planlayout.DLL"), DLL_PROCESS_DETACH, nullptr);
}
