// The grid view library's start and end: the grid kit and the library's window classes in its
// instance, its strings in the program's chain, and the boxes of its message table.
#include "GrideditModule.h"

#include "FilterGrid.h"

#include "GXGridWnd.h"

#include "window/DynLinkLibrary.h"
#include "window/MessageBox.h"
#include "window/WinApp.h"

#include "BoxRecorder.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// AfxLoadString returns the length it loaded, 0 when no module in the chain has the id. A missing
// string therefore comes back as "", which the tests use as the sign that the library has left the
// chain.
std::string ChainString(UINT id)
{
    char buffer[256];
    return AfxLoadString(id, buffer, sizeof buffer) > 0 ? buffer : "";
}

// The class is looked up for the given instance, so a check names the module that has to have
// registered it.
BOOL ClassRegistered(HINSTANCE instance, LPCTSTR name)
{
    WNDCLASS wc{};
    return ::GetClassInfo(instance, name, &wc);
}

// Gives null when no module of that name is loaded, hence the assertion before the handle is first
// used.
HINSTANCE Library() { return GetModuleHandle("gridedit.DLL"); }

}  // namespace

TEST(GrideditModule, StartRegistersTheGridClassesInTheLibraryAndJoinsItsStringsUntilTheEnd)
{
    testsupport::QtApp();
    ASSERT_NE(Library(), nullptr);
    // An earlier test in the same process may have started the library. Ending it first gives a
    // known state, without which the two checks below could fail depending on the order of tests.
    GrideditDllMain(Library(), DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(ChainString(51698), "");
    EXPECT_FALSE(ClassRegistered(Library(), FILTERGRID_WNDCLASS));

    CDynLinkLibrary* pLink = __InitGrideditDll();
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pLink->m_hModule, Library());
    // A second start hands back the link of the first one and doesn't make another.
    EXPECT_EQ(__InitGrideditDll(), pLink) << "started once";
    EXPECT_TRUE(ClassRegistered(Library(), GX_GRID_WNDCLASS));
    EXPECT_TRUE(ClassRegistered(Library(), FILTERGRID_WNDCLASS));
    EXPECT_EQ(GrideditMessageModule(), Library());
    const struct {
        UINT id;
        const char* name;
    } names[] = {{20012, "Color Box"}, {22222, "Image Display Edit"}, {51698, "full selection"}, {51699, "drop down"}};
    for (const auto& n : names)
        EXPECT_EQ(ChainString(n.id), n.name) << n.id;

    // The end has to undo both halves of the start: the window classes and the strings in the
    // chain.
    GrideditDllMain(Library(), DLL_PROCESS_DETACH, nullptr);
    EXPECT_FALSE(ClassRegistered(Library(), GX_GRID_WNDCLASS));
    EXPECT_FALSE(ClassRegistered(Library(), FILTERGRID_WNDCLASS));
    EXPECT_EQ(ChainString(51698), "");
    // Besides proving that a restart works, this leaves the library started for the tests that run
    // after this one.
    EXPECT_NE(__InitGrideditDll(), nullptr) << "started again";
}

TEST(GrideditModule, GridMessagesShowTheirTextWithTheIconOfTheirSeverityAndTheApplicationsName)
{
    testsupport::QtApp();
    // The name given here is what the boxes must show as their caption.
    CWinApp app("Oxel");
    // The top two bits of a message id are its severity: 0x8 at the front is a warning with the
    // exclamation icon, 0xC an error with the hand, and the 0x4 used further down is information
    // with the asterisk.
    const struct {
        DWORD id;
        const char* text;
        UINT icon;
    } cases[] = {
        {0x8EEE0005, "Unable to switch to this level. \r\n", MB_ICONEXCLAMATION},
        {0x8EEE0004, "Cannot modify facings for Softlines merchandise types. \r\n", MB_ICONEXCLAMATION},
        {0xCEEE0003, "Failed to register WNDCLASS for filter grid control. \r\n", MB_ICONHAND},
    };
    // The recorder answers each box and keeps its request, so no box waits for a user. It serves
    // all cases, so the newest entry is the one to look at.
    BoxRecorder recorder;
    for (const auto& c : cases) {
        ShowGridMessage(c.id);
        ASSERT_FALSE(recorder.boxes.empty());
        const AFX_MSGBOX_REQUEST& box = recorder.boxes.back();
        EXPECT_STREQ(box.text, c.text) << std::hex << c.id;
        EXPECT_EQ(box.icon, c.icon) << std::hex << c.id;
        EXPECT_STREQ(box.caption, "Oxel");
        EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
    }
    // The second argument is inserted into the message's text. What follows it belongs to the
    // message itself: this one ends in a full stop and line end, the one below has a blank between
    // them.
    ShowGridMessage(0xCEEE0001, "The shelf is full");
    EXPECT_STREQ(recorder.boxes.back().text, "The shelf is full.\r\n");
    EXPECT_EQ(recorder.boxes.back().icon, static_cast<UINT>(MB_ICONHAND));
    ShowGridMessage(0x4EEE0002, "Saved");
    EXPECT_STREQ(recorder.boxes.back().text, "Saved. \r\n");
    EXPECT_EQ(recorder.boxes.back().icon, static_cast<UINT>(MB_ICONASTERISK));
}

TEST(GrideditModule, AskingAGridQuestionReturnsTheButtonPressed)
{
    testsupport::QtApp();
    CWinApp app("Oxel");
    for (int answer : {IDYES, IDNO}) {
        // A new recorder for each answer starts with an empty list, so exactly one box is expected
        // each time.
        BoxRecorder recorder(answer);
        EXPECT_EQ(AskGridMessage(0xCEEE0001, "Go on"), answer);
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes.back().buttonIds, (std::vector<int>{IDYES, IDNO}));
        EXPECT_STREQ(recorder.boxes.back().text, "Go on.\r\n");
    }
}
