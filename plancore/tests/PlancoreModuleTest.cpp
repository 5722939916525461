// The core library's frame: its message-table boxes and the registration of the outside
// servers beside it.
#include "PlancoreModule.h"

#include "BoxRecorder.h"
#include "TestEnvironment.h"

#include "win32/Module.h"
#include "win32/Errors.h"
#include "win32/Registry.h"
#include "window/MessageBox.h"
#include "window/WinApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Folder of the running test program, as a null module name means the program itself. It ends in a
// slash because RegisterOutsideServers is given folders in that form in both calls below.
std::string ProgramFolder()
{
    char path[1024] = {};
    GetModuleFileName(nullptr, path, sizeof path);
    return std::filesystem::path(path).parent_path().string() + "/";
}

// A file that does not exist gives an empty list and no error, which the module test relies on
// after it removes the log.
std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

TEST(PlancoreMessages, BoxesShowTheTableTextWithInsertsTheSeverityIconAndTheApplicationsName)
{
    // The application object supplies the name that the boxes show as their caption, so it must
    // exist before the first box.
    CWinApp app("Oxel");
    // The top two bits of a message number are its severity in the Windows layout: 0x4 begins with
    // 01, informational, and 0xC with 11, an error. The expected icons follow from that.
    struct {
        DWORD id;
        const char* text;
        UINT icon;
    } cases[] = {
        {0x4EF60001,
         "You are about to submit 3 item analysis operations for batch processing.  Do you wish to continue?\r\n",
         MB_ICONINFORMATION},
        {0xCEF60004, "The planogram is not available for approval. \r\n", MB_ICONERROR},
        {0x4EF60010,
         "Cascade Approval failed because AUTO_PERIOD_TYPE value\r\nmissing from userpref table.See System "
         "Administrator for help.\r\n",
         MB_ICONINFORMATION},
        {0xCEF6001C,
         "Halvern Korvalis has not been configured. \r\nPlease contact your system administrator for assistance.\r\n",
         MB_ICONERROR},
        {0x4EF6001D, "", MB_ICONINFORMATION},  // past the end of the table
    };
    BoxRecorder boxes;
    for (const auto& c : cases) {
        // The 3 is passed for each message, whether its text has a place for it or not; a text
        // without one comes out unchanged.
        TableMessageBox(c.id, 3);
        ASSERT_FALSE(boxes.boxes.empty());
        const AFX_MSGBOX_REQUEST& box = boxes.boxes.back();
        EXPECT_STREQ(box.text, c.text) << std::hex << c.id;
        EXPECT_EQ(box.icon, c.icon) << std::hex << c.id;
        EXPECT_STREQ(box.caption, "Oxel");
        EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
        EXPECT_EQ(box.owner, nullptr);
        // With no owner window there is nothing for the box to disable, so the task-modal flag is
        // what blocks the application's other windows.
        EXPECT_TRUE(box.type & MB_TASKMODAL);
    }

    // The same call takes text as well as a number. The message's own format decides how the
    // argument is read, so the two must agree.
    TableMessageBox(0x4EF60015, "deadlock detected");
    EXPECT_STREQ(boxes.boxes.back().text, "Available linear space was not set to NULL for following reason: deadlock "
                                         "detected.See System Administrator for help.\r\n");

    // The first box fixed the caption.
    app.m_pszAppName = "Renamed";
    // The application's name has changed by now, but the caption keeps the one in force when the
    // first box was shown.
    TableMessageBox(0xCEF60006);
    EXPECT_STREQ(boxes.boxes.back().caption, "Oxel");
}

TEST(PlancoreMessages, TheFormsOfferTheirButtonsAndReturnTheAnswer)
{
    CWinApp app("Oxel");
    // The three forms take different arguments, so each is wrapped in a lambda that needs just the
    // number. None of them captures anything, which lets them convert to plain function pointers.
    struct {
        int (*show)(DWORD id);
        std::vector<int> buttons;
        int answer;
    } cases[] = {
        {[](DWORD id) { return TableMessageBoxYesNo(id, "2, 5"); }, {IDYES, IDNO}, IDNO},
        {[](DWORD id) {
             // The message used below has no inserts, so an empty argument list is enough.
             va_list none{};
             return TableMessageBoxOkCancelV(PlancoreMessageModule(), id, &none);
         },
         {IDOK, IDCANCEL},
         IDCANCEL},
        {[](DWORD id) {
             va_list none{};
             return TableMessageBoxYesNoCancelV(PlancoreMessageModule(), id, &none);
         },
         {IDYES, IDNO, IDCANCEL},
         IDCANCEL},
    };
    for (const auto& c : cases) {
        // A new recorder for each case gives that case's answer and starts its count at none, so
        // exactly one box can be required.
        BoxRecorder boxes(c.answer);
        EXPECT_EQ(c.show(0x4EF6000E), c.answer);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].buttonIds, c.buttons);
        EXPECT_STREQ(boxes.boxes[0].text,
                     "You are deleting the selected planogram assignment(s). Do you want to continue?\r\n");
    }

    BoxRecorder boxes(IDYES);
    // The other answer, with a text insert: a form that returned a fixed value would fail either
    // here or above.
    EXPECT_EQ(TableMessageBoxYesNo(0x4EF60008, "2, 5"), IDYES);
    EXPECT_STREQ(boxes.boxes.back().text, "The following selection(s) are already approved: row(s) 2, 5.  Do you wish "
                                         "to continue and approve the others?\r\n");
}

TEST(PlancoreModule, OutsideServersMissingFromTheRegistryAreRegisteredFromTheirLibraries)
{
    testsupport::TempDir dir;
    const std::filesystem::path log = dir.path() / "servers.log";
    // Names the log that the expected lines are read from. It has to be set before the libraries
    // are loaded.
    setenv("PLANCORE_SERVER_LOG", log.c_str(), 1);
    // One already registered: its library must not even be loaded.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "PogUpkeepServer.PlanogramMaintenanceObj", &key), ERROR_SUCCESS);
    // Closes the handle only; the key stays and is what marks this server as registered.
    RegCloseKey(key);
    // Removes what an earlier run may have left, so that this server really is missing.
    RegDeleteKey(HKEY_CLASSES_ROOT, "SkuReview.SkuReview");

    // SkuReview and PogUpkeepServer lie beside the program, the other three do not.
    RegisterOutsideServers(ProgramFolder().c_str());
    // The exact list proves two things: SkuReview was loaded and then registered, and
    // PogUpkeepServer, although beside the program, left no line at all.
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"SkuReview loaded", "SkuReview registered"}));

    // A folder without the libraries: nothing, and no message.
    BoxRecorder boxes;
    // The lines of the first call must go, or the empty log expected below could not show that
    // nothing was loaded.
    std::filesystem::remove(log);
    RegisterOutsideServers((dir.path().string() + "/").c_str());
    EXPECT_TRUE(Lines(log).empty());
    EXPECT_TRUE(boxes.boxes.empty());
    // The variable and the registry key outlive the test's own objects, so both are removed by
    // hand.
    unsetenv("PLANCORE_SERVER_LOG");
    RegDeleteKey(HKEY_CLASSES_ROOT, "PogUpkeepServer.PlanogramMaintenanceObj");
}
