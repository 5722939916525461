// User exits: a program the customer installed runs at its named point with its arguments.
#include "TsyIntApi.h"

#include "win32/Errors.h"
#include "win32/Registry.h"
#include "afxwin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps test programs that run side by side apart. Tests of one
// program share the folder, so TearDown must empty it: a record left by an earlier test would
// satisfy the wait of the next one.
class TsyIntApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("tsyapi-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_record = m_dir / "exit record.txt";
    }
    void TearDown() override
    {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, CTsyIntApi::kUserExitsKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
            // Only this value is removed, since it is the only name the tests install. A test that
            // installs another exit name has to have it removed here too, or it stays in the
            // user's registry.
            RegDeleteValue(key, "FirstScn");
            RegCloseKey(key);
        }
        fs::remove_all(m_dir);
    }
    // Installs, for the exit, a program (in a folder whose name holds a blank) that writes its
    // arguments one a line to the record.
    void Install(const char* name)
    {
        fs::path program = m_dir / "customer exit.sh";
        // The script writes to a ".part" name and renames it at the end, so the record appears
        // under its final name only when it is complete; WaitForRecord looks for nothing but that
        // name. The quoted "$@" keeps each argument whole on its line. The temporary stream closes
        // at the end of the statement, so the script is on disk before it is made executable.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" << m_record.string()
                               << ".part\"\nmv \"" << m_record.string() << ".part\" \"" << m_record.string() << "\"\n";
        ::chmod(program.c_str(), 0755);
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, CTsyIntApi::kUserExitsKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                 nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        std::string path = program.string();
        // The stored length counts the terminating null: a path of 20 characters is written as 21
        // bytes.
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                      static_cast<DWORD>(path.size() + 1));
        RegCloseKey(key);
    }
    std::string WaitForRecord()
    {
        // Waits at most 500 times 10 ms, about 5 seconds. When no record appears, the text comes
        // back empty and the caller's comparison fails instead of hanging.
        for (int i = 0; i < 500 && !fs::exists(m_record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(m_record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_dir;
    fs::path m_record;
};

}  // namespace

TEST_F(TsyIntApiTest, AnInstalledExitRunsWithItsNameNumberAndFlag)
{
    Install("FirstScn");
    CTsyIntApi api;
    ASSERT_TRUE(api.UserExit("FirstScn", 42, nullptr, 3));
    EXPECT_EQ(WaitForRecord(), "FirstScn\n42\n3\n");
}

TEST_F(TsyIntApiTest, AnExitWithSeveralNumbersGetsEachAsItsOwnArgument)
{
    Install("FirstScn");
    CTsyIntApi api;
    ASSERT_TRUE(api.UserExit("FirstScn", std::vector<long>{7, -8, 900001}, nullptr, 0));
    // The negative number keeps its sign, and a flag of 0 is still passed as the last argument.
    EXPECT_EQ(WaitForRecord(), "FirstScn\n7\n-8\n900001\n0\n");
}

TEST_F(TsyIntApiTest, AnExitNobodyInstalledRunsNothing)
{
    // Another exit is installed on purpose, so that the key exists and the FALSE results below
    // come from the names asked for.
    Install("FirstScn");
    CTsyIntApi api;
    EXPECT_FALSE(api.UserExit("SysLogon", 0, nullptr, 0));
    EXPECT_FALSE(api.UserExit("", 0, nullptr, 0));
    // An absence cannot be waited for; the pause gives a wrongly started program time to leave its
    // record.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(m_record));
}

TEST(TsyIntApiViews, AViewOpensThroughTheInstalledOpenerWithTheCallsValues)
{
    CTsyIntApi api;
    // None installed: nothing opens.
    EXPECT_EQ(api.OpenTsyView(9101, 7, 0, 1, 0), nullptr);
    std::vector<std::string> calls;
    struct COpenedView : CView {
        void OnDraw(CDC*) override {}
    } opened;
    CView* const pView = &opened;
    CTsyIntApi::SetViewOpener([&](long id, short level, int viewType, int nFlag, int nMode) -> CView* {
        calls.push_back(std::to_string(id) + " " + std::to_string(level) + " " + std::to_string(viewType) + " " +
                        std::to_string(nFlag) + " " + std::to_string(nMode));
        return id == 9101 ? pView : nullptr;
    });
    EXPECT_EQ(api.OpenTsyView(9101, 7, 1, 1, 0), pView);
    EXPECT_EQ(api.OpenTsyView(12, 4, 3, 0, 2), nullptr);
    // The opener captures this test's locals by reference, so it has to be removed before they go
    // out of scope.
    CTsyIntApi::SetViewOpener({});
    EXPECT_EQ(api.OpenTsyView(9101, 7, 1, 1, 0), nullptr);
    // Two entries only: the calls made before the opener was set and after it was cleared did not
    // reach it.
    EXPECT_EQ(calls, (std::vector<std::string>{"9101 7 1 1 0", "12 4 3 0 2"}));
}

TEST(TsyIntApiViews, ABookmarksViewOpensThroughTheInstalledBookmarkOpener)
{
    CTsyIntApi api;
    EXPECT_EQ(api.OpenTsyView(5, 0, 1), nullptr);
    std::vector<std::string> calls;
    struct CBookmarkedView : CView {
        void OnDraw(CDC*) override {}
    } opened;
    CView* const pView = &opened;
    CTsyIntApi::SetBookmarkOpener([&](long bookmarkId, int nFlag, int nMode) -> CView* {
        calls.push_back(std::to_string(bookmarkId) + " " + std::to_string(nFlag) + " " + std::to_string(nMode));
        return bookmarkId == 5 ? pView : nullptr;
    });
    EXPECT_EQ(api.OpenTsyView(5, 0, 1), pView);
    EXPECT_EQ(api.OpenTsyView(6, 0, 1), nullptr);
    // This call passes five arguments instead of three, so its id 5 must not reach the bookmark
    // opener; the two entries expected below confirm it.
    EXPECT_EQ(api.OpenTsyView(5, 7, 0, 0, 0), nullptr) << "the object form keeps its own opener";
    CTsyIntApi::SetBookmarkOpener({});
    EXPECT_EQ(api.OpenTsyView(5, 0, 1), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"5 0 1", "6 0 1"}));
}
