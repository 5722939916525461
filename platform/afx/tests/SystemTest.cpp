// Locale, code pages, the desktop's handler, temporary files and folders.
#include "win32/Directories.h"
#include "win32/Errors.h"
#include "win32/Locale.h"
#include "win32/Shell.h"
#include "win32/SystemInfo.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        // Tells a variable that was not set from one that was set to an empty text, so that the
        // destructor can remove the first and restore the second.
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    bool m_had;
};

}  // namespace

TEST(Locale, AbbreviationComesFromTheUserLocale)
{
    struct Case {
        const char* locale;
        const char* abbreviation;
        LANGID id;
    };
    // The rows cover a name with an encoding, one without, one with a modifier after @, and plain
    // C, which counts as US English.
    const Case cases[] = {{"en_US.UTF-8", "ENU", 0x0409}, {"de_DE.UTF-8", "DEU", 0x0407}, {"fr_FR", "FRA", 0x040C},
                          {"en_GB.UTF-8", "ENG", 0x0809}, {"de_AT@euro", "DEA", 0x0C07}, {"C", "ENU", 0x0409}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // LC_ALL overrides the other locale variables, so the machine's own settings do not
        // matter. The old value returns at the end of each round.
        ScopedEnv all("LC_ALL", c.locale);
        char buffer[4];
        // The count includes the terminating zero: three letters make 4, which is exactly the
        // buffer size.
        EXPECT_EQ(GetLocaleInfo(GetUserDefaultLangID(), LOCALE_SABBREVLANGNAME, buffer, sizeof buffer), 4);
        EXPECT_STREQ(buffer, c.abbreviation);
        EXPECT_EQ(GetUserDefaultLangID(), c.id);
    }
}

TEST(Locale, UnknownLanguageAndShortBufferGiveNoAbbreviation)
{
    ScopedEnv all("LC_ALL", "xx_YY.UTF-8");
    char buffer[4];
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, buffer, sizeof buffer), 0);
    char shortBuffer[3];
    // Three bytes hold the letters but not the zero, so the call fails and does not shorten the
    // text.
    EXPECT_EQ(GetLocaleInfo(0x0407, LOCALE_SABBREVLANGNAME, shortBuffer, sizeof shortBuffer), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // With no buffer and size 0 the call only reports the size needed.
    EXPECT_EQ(GetLocaleInfo(0x0407, LOCALE_SABBREVLANGNAME, nullptr, 0), 4);
}

TEST(Shell, HandlerGetsTheNameAsOneArgument)
{
    testsupport::TempDir dir;
    std::string log = (dir / "args.txt").string();
    std::string handler = (dir / "handler.sh").string();
    // The script writes each argument in brackets on a line of its own, so a name broken at its
    // spaces would show up as several lines.
    std::ofstream(handler) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << log << "'\n";
    // The script has to be executable before it can be started as the handler.
    std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
    // The space and the semicolon are there on purpose. A shell given this name unquoted would see
    // two commands.
    std::string document = (dir / "plan; touch injected.pdf").string();
    std::ofstream(document) << "x";

    ScopedEnv open("OXEL_DESKTOP_OPEN", handler.c_str());
    HINSTANCE result = ShellExecute(nullptr, nullptr, document.c_str(), nullptr, nullptr, 1);
    // ShellExecute reports success with a value above 32, and values up to 32 are error codes.
    EXPECT_GT(reinterpret_cast<ULONG_PTR>(result), 32u);
    // The handler runs as a separate process, so its log is awaited for at most about 200 * 10 ms
    // = 2 seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(log); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the log before the loop has written to it, so the file can exist and still
    // be empty for a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::stringstream args;
    args << std::ifstream(log).rdbuf();
    EXPECT_EQ(args.str(), "[" + document + "]\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "injected.pdf"));

    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(ShellExecute(nullptr, "open", (dir / "missing.pdf").c_str(), nullptr, nullptr, 1)),
              static_cast<ULONG_PTR>(SE_ERR_FNF));
    // The document exists and can be opened, so this failure comes from the verb alone.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(ShellExecute(nullptr, "print", document.c_str(), nullptr, nullptr, 1)),
              static_cast<ULONG_PTR>(SE_ERR_NOASSOC));
}

TEST(Directories, TempFileNamesAreFreshFiles)
{
    testsupport::TempDir dir;
    char first[MAX_PATH], second[MAX_PATH];
    // A unique number of 0 asks for a new name and also creates the file. The second call
    // therefore finds the first name taken.
    UINT a = GetTempFileName(dir.str().c_str(), "oxel", 0, first);
    UINT b = GetTempFileName(dir.str().c_str(), "oxel", 0, second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_STRNE(first, second);
    EXPECT_TRUE(std::filesystem::is_regular_file(first));
    // Only the first three letters of the prefix are used.
    EXPECT_EQ(std::filesystem::path(first).filename().string().substr(0, 3), "oxe");
    EXPECT_EQ(std::filesystem::path(first).extension(), ".tmp");

    char temp[MAX_PATH];
    DWORD n = GetTempPath(sizeof temp, temp);
    // The returned length leaves out the zero, so n - 1 is the last character, and the path ends
    // in a separator.
    EXPECT_EQ(temp[n - 1], '/');
    char cwd[MAX_PATH * 4];
    EXPECT_GT(GetCurrentDirectory(sizeof cwd, cwd), 0u);
    EXPECT_EQ(std::filesystem::path(cwd), std::filesystem::current_path());
}

TEST(MemoryStatus, PhysicalAndPagingSpaceComeFromTheMeminfoFigures)
{
    testsupport::TempDir dir;
    const std::string path = dir.str() + "/meminfo";
    // MemFree and MemAvailable differ so that the test shows which one is used: available memory
    // is 100000 kB, not 10000.
    std::ofstream(path) << "MemTotal:        400000 kB\nMemFree:          10000 kB\nMemAvailable:    100000 kB\n"
                           "SwapTotal:       300000 kB\nSwapFree:        200000 kB\nHugePages_Total:       0\n";
    ScopedEnv meminfo("OXEL_MEMINFO", path.c_str());

    MEMORYSTATUS status{};
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwTotalPhys, 400000u * 1024);
    EXPECT_EQ(status.dwAvailPhys, 100000u * 1024);
    // Paging space is memory and swap together: 400000 + 300000 in total, and 100000 + 200000
    // available.
    EXPECT_EQ(status.dwTotalPageFile, 700000u * 1024);
    EXPECT_EQ(status.dwAvailPageFile, 300000u * 1024);
    // The share in use, in percent: 100000 of 400000 is available, which leaves 75.
    EXPECT_EQ(status.dwMemoryLoad, 75u);
    EXPECT_GT(status.dwTotalVirtual, 0u);

    MEMORYSTATUSEX extended{};
    // dwLength is still 0, and the call refuses a structure whose size has not been filled in.
    EXPECT_FALSE(GlobalMemoryStatusEx(&extended));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    extended.dwLength = sizeof extended;
    ASSERT_TRUE(GlobalMemoryStatusEx(&extended));
    EXPECT_EQ(extended.ullAvailPhys, 100000ull * 1024);
    EXPECT_EQ(extended.ullAvailPageFile, 300000ull * 1024);
}

TEST(MemoryStatus, UnreadableFiguresGiveZerosAndAFailedQuery)
{
    testsupport::TempDir dir;
    ScopedEnv meminfo("OXEL_MEMINFO", (dir.str() + "/missing").c_str());
    MEMORYSTATUS status{};
    // A value other than zero, so that the check below proves the call wrote a zero and did not
    // just leave the field alone.
    status.dwAvailPhys = 5;
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwAvailPhys, 0u);
    EXPECT_EQ(status.dwAvailPageFile, 0u);
    MEMORYSTATUSEX extended{};
    extended.dwLength = sizeof extended;
    // The older call has no return value and can only show zeros. This one reports the failure and
    // its cause.
    EXPECT_FALSE(GlobalMemoryStatusEx(&extended));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(MemoryStatus, TheRealSystemReportsMemory)
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    EXPECT_GT(status.ullTotalPhys, 0u);
    EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
    // Holds on any machine because the paging figure contains the available memory plus the free
    // swap.
    EXPECT_GE(status.ullAvailPageFile, status.ullAvailPhys);
}

TEST(VersionQuery, TheSystemIsOfTheNtFamilyWithTheKernelsNumbers)
{
    OSVERSIONINFO info{};
    // The size field is still 0, so the query is refused until it is set.
    EXPECT_FALSE(GetVersionEx(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    info.dwOSVersionInfoSize = 148;
    ASSERT_TRUE(GetVersionEx(&info));
    EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    // atoi stops at the first dot, so a release such as "6.1.0" gives 6.
    EXPECT_EQ(info.dwMajorVersion, static_cast<DWORD>(std::atoi(names.release)));
}

TEST(CodePages, MultiByteToWideCharTurnsUtf8IntoUtf16)
{
    const char* text = "\xC2\xA3 5";  // pound sign, space, 5
    // A length of -1 means up to and including the zero, and an output size of 0 only asks for the
    // count: pound sign, space, 5 and the zero make 4.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 4);  // with the zero
    WCHAR wide[4] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 4), 4);
    EXPECT_EQ(wide[0], u'\u00A3');
    EXPECT_EQ(wide[2], u'5');
    EXPECT_EQ(wide[3], 0);
    // The first two bytes are one character and become one unit. With an explicit length no zero
    // is added or counted.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 2, wide, 4), 1);  // the bytes given only
    // Three units leave no room for the zero, so the call fails.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 3), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}
