// The application object: what its construction sets up, its launchers of the documents
// beside the program, and its command table.
#include "shell/RivletApp.h"

#include "AppOptions.h"

#include "BoxRecorder.h"
#include "QtApp.h"
#include "TestEnvironment.h"

#include "win32/Clipboard.h"
#include "win32/Errors.h"
#include "win32/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The buffer starts zeroed, so an id that names no registered format gives an empty string and the
// comparison with the expected name fails cleanly.
std::string FormatName(UINT format)
{
    char name[64] = {};
    GetClipboardFormatName(format, name, sizeof name);
    return name;
}

// Writes the unnamed default value of a key under HKEY_CLASSES_ROOT, creating the key and its
// parents as needed. It has to return void, because ASSERT_EQ leaves the function with a plain
// return; a failure there ends this helper, not the calling test.
void SetDefault(const std::string& key, const std::string& value)
{
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, key.c_str(), &handle), ERROR_SUCCESS);
    // The size counts the terminating null, as REG_SZ data must: "viewer-b" is written as 9 bytes.
    RegSetValueEx(handle, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
    RegCloseKey(handle);
}

// A file that does not exist yet reads as an empty string, so this can be polled while another
// process is still creating the file.
std::string Content(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(RivletApp, ConstructionRegistersTheCellFormatsAndSetsTheDefaults)
{
    CRivletApp app;
    EXPECT_EQ(FormatName(CRivletApp::m_cfCubeCell), "Tessary CubeCell");
    EXPECT_EQ(FormatName(CRivletApp::m_cfCubeCell2), "Tessary Cubecell 2");
    EXPECT_EQ(FormatName(CRivletApp::m_cfCubeCell3), "Tessary Cubecell 3");
    EXPECT_EQ(app.GetLowestCopyLevel(), HL_SUBFIXTURE);
    EXPECT_EQ(app.m_DbEditLevel, 10u);
    EXPECT_EQ(app.m_DbListLevel, 10u);
    EXPECT_EQ(app.m_dwRotSingleInstance, 0u);
    EXPECT_EQ(app.m_chCurrencySymbol, '$');
    // The preference store is not read yet: the defaults hold.
    EXPECT_EQ(app.m_bAffinityHighlight, 1);
    EXPECT_EQ(app.m_bCurrencyFormat, 0);
    EXPECT_FALSE(app.IsLayoutAutomationAllowed());
    LOGFONT font{};
    ASSERT_NE(app.GetToolbarFont()->GetLogFont(&font), 0);
    EXPECT_STREQ(font.lfFaceName, "Tahoma");

    // Types 0, 1 and 2 each answer yes to exactly one of the three questions, and 5 to none. The
    // loop changes the type on one object, so the answers must follow m_AppType as it is at the
    // call.
    struct {
        int type;
        BOOL corvane, vesk, oxel;
    } types[] = {{0, TRUE, FALSE, FALSE}, {1, FALSE, TRUE, FALSE}, {2, FALSE, FALSE, TRUE}, {5, FALSE, FALSE, FALSE}};
    for (const auto& t : types) {
        app.m_AppType = t.type;
        EXPECT_EQ(app.IsCorvane(), t.corvane) << t.type;
        EXPECT_EQ(app.IsVesk(), t.vesk) << t.type;
        EXPECT_EQ(app.IsOxel(), t.oxel) << t.type;
    }
}

TEST(RivletApp, ProgramPathsFollowTheFileTypesVerb)
{
    CRivletApp app;
    // The lookup goes from the extension to the type name, then to the verb and its command. This
    // type names no default verb under "shell", so "open" is taken.
    SetDefault(".oxa", "OxTest.A");
    SetDefault("OxTest.A\\shell\\open\\command", "viewer-a \"%1\"");
    SetDefault(".oxb", "OxTest.B");
    // The default value of "shell" names the verb, so the command of "inspect" wins although
    // "open" has one too.
    SetDefault("OxTest.B\\shell", "inspect");
    SetDefault("OxTest.B\\shell\\inspect\\command", "viewer-b");
    SetDefault("OxTest.B\\shell\\open\\command", "not this one");
    EXPECT_STREQ(app.GetProgramPath(".oxa"), "viewer-a \"%1\"");
    EXPECT_STREQ(app.GetProgramPath(".oxb"), "viewer-b");
    // Nothing found gives an empty string and not a null pointer, which EXPECT_STREQ would tell
    // apart from "".
    EXPECT_STREQ(app.GetProgramPath(".none"), "");
    SetDefault(".oxc", "OxTest.C");  // a type without a command
    EXPECT_STREQ(app.GetProgramPath(".oxc"), "");
}

TEST(RivletApp, LaunchingPassesTheDocumentAsOneArgumentWithoutAShell)
{
    testsupport::QtApp();
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "bin");
    // A shell would expand the $(...) in this folder name and run touch. The spaces would also
    // split the path if it were not passed as one argument.
    std::filesystem::create_directories(dir / "Documents" / "Guide $(touch hacked) dir");
    std::filesystem::create_directories(dir / "out");
    const std::filesystem::path document = dir / "Documents" / "Guide $(touch hacked) dir" / "guide one.oxa";
    std::ofstream(document) << "the guide";
    // This file exists, so the refusal further down comes from its name without an extension and
    // not from a missing document.
    std::ofstream(dir / "Documents" / "noextension") << "x";
    // The help file itself is never created: only its folder counts, since relative document paths
    // start there. "..\Documents" thus leads from bin to its sibling folder.
    const std::string helpFile = (dir / "bin" / "oxel.hlp").string();
    CRivletApp app;
    // The member points into the buffer of helpFile, which is declared before app and so outlives
    // it.
    app.m_pszHelpFilePath = helpFile.c_str();

    // "%1" in the template becomes the path; a template without "%" gets it appended.
    SetDefault(".oxa", "OxTest.A");
    // The target has a space in its quoted name, so the quotes of the template must be respected
    // as well as the path put in for "%1".
    SetDefault("OxTest.A\\shell\\open\\command", "cp \"%1\" \"" + (dir / "out" / "copy a").string() + "\"");
    EXPECT_TRUE(app.LaunchProgram("..\\Documents\\Guide $(touch hacked) dir\\guide one.oxa"));
    // With -t, cp takes the folder first and the sources after it, so a path appended at the end
    // is what it copies. The copy keeps the name "guide one.oxa", which tells it from the first
    // one.
    SetDefault("OxTest.A\\shell\\open\\command", "cp -t \"" + (dir / "out").string() + "\"");
    EXPECT_TRUE(app.LaunchProgram("..\\Documents\\Guide $(touch hacked) dir\\guide one.oxa"));
    // The copies exist before they are written: wait for their contents.
    EXPECT_TRUE(testsupport::ProcessEventsUntil([&] {
        return Content(dir / "out" / "copy a") == "the guide" && Content(dir / "out" / "guide one.oxa") == "the guide";
    }));
    EXPECT_EQ(Content(dir / "out" / "copy a"), "the guide");
    EXPECT_EQ(Content(dir / "out" / "guide one.oxa"), "the guide");
    // The file that touch would have made is looked for in the test folder and in the program's
    // folder.
    EXPECT_FALSE(std::filesystem::exists(dir / "hacked"));
    EXPECT_FALSE(std::filesystem::exists(dir / "bin" / "hacked"));

    // A document that is not there, a path without "." (looked up whole) and no association.
    EXPECT_FALSE(app.LaunchProgram("..\\Documents\\missing.oxa"));
    EXPECT_FALSE(app.LaunchProgram("..\\Documents\\noextension"));
    EXPECT_FALSE(app.LaunchProgram("..\\Documents\\guide.unknown"));
    // The same document launched above; only the folder to start from is gone.
    app.m_pszHelpFilePath = "oxel.hlp";  // no folder
    EXPECT_FALSE(app.LaunchProgram("..\\Documents\\Guide $(touch hacked) dir\\guide one.oxa"));
    app.m_pszHelpFilePath = nullptr;
}

TEST(RivletApp, HelpAndUserGuidesThatCannotStartSayWhy)
{
    testsupport::QtApp();
    CRivletApp app;
    // A folder that does not exist, so neither the help nor the guides can be found from it.
    app.m_pszHelpFilePath = "/nonexistent/bin/oxel.hlp";
    HINSTANCE strings = GetModuleHandle("oxel.DLL");
    // The message texts come from this module's string resources, so it has to be registered
    // before the commands run and is removed again for the tests that follow.
    AfxAddResourceModule(strings, strings);
    BoxRecorder boxes;
    app.OnHelp();
    app.OnUserGuides();
    AfxRemoveResourceModule(strings, strings);
    app.m_pszHelpFilePath = nullptr;
    ASSERT_EQ(boxes.boxes.size(), 2u);
    // Searching backwards from position 0 can only match at the start, so this checks the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(std::string(boxes.boxes[0].text).rfind("Unable to display Help.", 0), 0u);
    EXPECT_EQ(std::string(boxes.boxes[1].text).rfind("Unable to display the user guides.", 0), 0u);
}

TEST(RivletApp, WriteSqlTogglesTheDatabaseLayersOption)
{
    CRivletApp app;
    // The option is static and outlives the application object. The command is therefore sent
    // twice, which checks both directions and leaves the option as the test found it.
    const BOOL before = CAppOptions::SaveSQLOn();
    EXPECT_TRUE(app.OnCmdMsg(32994, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(CAppOptions::SaveSQLOn(), !before);
    EXPECT_TRUE(app.OnCmdMsg(32994, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(CAppOptions::SaveSQLOn(), before);
    EXPECT_TRUE(app.OnCmdMsg(33016, CN_COMMAND, nullptr, nullptr));  // handled, does nothing
}
