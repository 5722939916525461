/*
 * Drives the planmodel library as a loaded module and checks the texts it shows under different
 * user languages. Attaching prepares the library for the locale in LC_ALL, __InitPlanmodelDll then
 * joins its resources to the string chain, and detaching takes them out again. Table messages are
 * looked up by id, filled with inserts and shown in boxes that a BoxRecorder catches and answers.
 * The locale and the attached state belong to the whole process, so tests that change the locale
 * go through AttachedUnder, which has to outlive each lookup made under it.
 */
#include "ExprEvalError.h"
#include "PlanmodelModule.h"

#include "BoxRecorder.h"
#include "resources/Resource.h"
#include "window/DynLinkLibrary.h"
#include "window/MessageBox.h"
#include "window/WinApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The library attached anew under the user language of a locale name, and detached again at
// the end with the locale restored.
class AttachedUnder {
public:
    // The order matters: the library is detached first, then the locale is changed, then the
    // library is attached, so the whole attach runs under the new locale. The resources still have
    // to be joined by __InitPlanmodelDll.
    explicit AttachedUnder(const char* locale)
    {
        // The value is copied at once, since the pointer from getenv may no longer hold after
        // setenv.
        if (const char* previous = std::getenv("LC_ALL"))
            m_previous = previous;
        PlanmodelDllMain(GetModuleHandle("planmodel.DLL"), DLL_PROCESS_DETACH, nullptr);
        setenv("LC_ALL", locale, 1);
        m_attached = PlanmodelDllMain(GetModuleHandle("planmodel.DLL"), DLL_PROCESS_ATTACH, nullptr);
    }
    // The library stays detached afterwards; a later user has to attach it again.
    ~AttachedUnder()
    {
        PlanmodelDllMain(GetModuleHandle("planmodel.DLL"), DLL_PROCESS_DETACH, nullptr);
        if (m_previous)
            setenv("LC_ALL", m_previous->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // A copy would detach the library and restore the locale a second time.
    AttachedUnder(const AttachedUnder&) = delete;
    AttachedUnder& operator=(const AttachedUnder&) = delete;

    BOOL Attached() const { return m_attached; }

private:
    // Empty when LC_ALL was not set at all, which is restored with unsetenv and is not the same as
    // a variable set to an empty text.
    std::optional<std::string> m_previous;
    BOOL m_attached = FALSE;
};

// The text of a string id in the resource chain, or an empty text when no library in the chain
// holds it. A text longer than the buffer would be cut.
std::string ChainString(UINT id)
{
    char buffer[256];
    return AfxLoadString(id, buffer, sizeof buffer) > 0 ? buffer : "";
}

// The text of the box a table message shows. A message without text still shows a box and gives an
// empty string; "(no box)" would mean that none came up.
std::string BoxText(DWORD id)
{
    BoxRecorder recorder;
    ShowTableMessage(id);
    return recorder.boxes.empty() ? "(no box)" : recorder.boxes.back().text.GetString();
}

}  // namespace

TEST(PlanmodelMessages, TableMessagesShowWithTheIconOfTheirSeverityAndTheApplicationsName)
{
    CWinApp app("Space Planner");
    // The top two bits of an id carry its severity: 0x8 at the front is a warning, 0xC an error,
    // and 0x0 has none and so no icon. An id without a text still gets a box.
    struct {
        DWORD id;
        const char* text;
        UINT icon;
    } cases[] = {
        {0x8EE40003, "The system can not find the information related to this query.\r\n", MB_ICONEXCLAMATION},
        {0xCEE4000C, "The system can not calculate because it is using a non-existent field.\r\n", MB_ICONHAND},
        {0x0EE40003, "", 0},  // no such message, and severity none
    };
    BoxRecorder recorder;
    for (const auto& c : cases) {
        EXPECT_EQ(ShowTableMessage(c.id), IDOK);
        ASSERT_FALSE(recorder.boxes.empty());
        // The recorder keeps the boxes of earlier cases, so the newest one is at the back.
        const AFX_MSGBOX_REQUEST& box = recorder.boxes.back();
        EXPECT_STREQ(box.text, c.text) << std::hex << c.id;
        EXPECT_EQ(box.icon, c.icon) << std::hex << c.id;
        EXPECT_STREQ(box.caption, "Space Planner");
        EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_TRUE(box.type & MB_TASKMODAL);
    }

    // The first box fixed the caption.
    app.m_pszAppName = "Renamed";
    ShowTableMessage(0xCEE40005);
    EXPECT_STREQ(recorder.boxes.back().caption, "Space Planner");
}

TEST(PlanmodelMessages, InsertsFillTheMessageText)
{
    CWinApp app("Space Planner");
    CString driverText = "ERROR: relation \"tsydata.lv7loc\" does not exist";
    // The first message is its insert followed by a period, a blank and a line end, so an insert
    // left out still gives ". ". An insert goes in literally: the %1!s! and %% inside it come out
    // unchanged.
    struct {
        DWORD id;
        std::vector<CTableMessageInsert> inserts;
        const char* text;
    } cases[] = {
        {0x4EE40002, {"Width must be positive"}, "Width must be positive. \r\n"},
        {0xCEE40001, {driverText}, "ERROR: relation \"tsydata.lv7loc\" does not exist. \r\n"},
        {0xCEE4001B, {"deadlock detected"},
         "Planogram copy failed due to database error while trying to determine unique version number.\r\n"
         "deadlock detected.\r\n"},
        {0xCEE40015, {},
         "Changes to these values results in a mix% that exceeds 100% that result in calculation conflict. "
         "Please try again..!\r\n"},
        {0x4EE40002, {}, ". \r\n"},  // an insert not given reads as an empty text
        {0x4EE40002, {"100%1!s! %%"}, "100%1!s! %%. \r\n"},  // an insert's own text is not formatted again
    };
    BoxRecorder recorder;
    for (const auto& c : cases) {
        TableMessageBox(c.id, MB_OK, c.inserts);
        ASSERT_FALSE(recorder.boxes.empty());
        EXPECT_STREQ(recorder.boxes.back().text, c.text) << std::hex << c.id;
    }

    // ShowTableMessage takes its inserts as plain arguments after the id, where TableMessageBox
    // takes a list.
    ShowTableMessage(0xCEE4001C, CString("unique violation"));
    EXPECT_STREQ(recorder.boxes.back().text,
                 "Planogram copy failed due to database error while checking for unique user ID.\r\n"
                 "unique violation.\r\n");
}

TEST(PlanmodelMessages, AskTableMessageOffersYesNoCancelAndReturnsTheAnswer)
{
    CWinApp app("Space Planner");
    for (int answer : {IDYES, IDNO, IDCANCEL}) {
        // A new recorder for each round gives the box its answer and starts the count at zero.
        BoxRecorder recorder(answer);
        EXPECT_EQ(AskTableMessage(0x8EE40004, "Do you want to save your changes?"), answer);
        ASSERT_EQ(recorder.boxes.size(), 1u);
        const AFX_MSGBOX_REQUEST& box = recorder.boxes[0];
        EXPECT_STREQ(box.text, "Do you want to save your changes?\r\n");
        // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
        // commas of the list.
        EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
        EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_TRUE(box.type & MB_TASKMODAL);
    }
}

TEST(PlanmodelMessages, EachErrorCodeExplainsItselfWithItsMessage)
{
    // Codes 1 and 8 read the same as the table messages 0xCEE40005 and 0xCEE4000C. Codes without a
    // text of their own, 0 and -4 here, fall back to that of code 11.
    struct {
        int code;
        const char* text;
    } cases[] = {
        {1, "Syntax error in calculation.\r\n"},
        {2, "Please correct placement of parenthesis.\r\n"},
        {3, "Too many numbers after the decimal point. Please try again.\r\n"},
        {7, "Overflow error.\r\n"},
        {8, "The system can not calculate because it is using a non-existent field.\r\n"},
        {9, "Error defining field within calculation.\r\n"},
        {10, "GetValue returned false.\r\n"},
        {11, "Internal expression error.\r\n"},
        {0, "Internal expression error.\r\n"},
        {-4, "Internal expression error.\r\n"},
    };
    BoxRecorder recorder;
    for (const auto& c : cases) {
        // The error is only built and asked to explain itself; nothing is thrown.
        CExprEvalError(c.code).Explain();
        ASSERT_FALSE(recorder.boxes.empty());
        EXPECT_STREQ(recorder.boxes.back().text, c.text) << c.code;
        EXPECT_EQ(recorder.boxes.back().icon, static_cast<UINT>(MB_ICONERROR)) << c.code;
    }
}

TEST(PlanmodelModule, InitJoinsTheLibrarysResourcesToTheChainUntilDetach)
{
    AttachedUnder attached("en_US.UTF-8");
    ASSERT_TRUE(attached.Attached());
    // Attaching alone does not make the strings visible; they join the chain with the init call
    // below.
    EXPECT_EQ(ChainString(20010), "");

    CDynLinkLibrary* library = __InitPlanmodelDll();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->m_hModule, GetModuleHandle("planmodel.DLL"));
    EXPECT_FALSE(library->m_bSystem);
    EXPECT_EQ(ChainString(20010), "NumEdit");
    EXPECT_EQ(ChainString(23014), "Do you want to save your changes?");

    // Detaching deletes the link object and takes the strings out of the chain.
    PlanmodelDllMain(GetModuleHandle("planmodel.DLL"), DLL_PROCESS_DETACH, nullptr);
    // The library pointer is dangling from here on. The destructor of attached detaches once more
    // at the end of the test, so a second detach in a row must be accepted.
    EXPECT_EQ(ChainString(20010), "");
}

TEST(PlanmodelModule, TheUserLanguagesSetReplacesTheMessagesAndStringsItHolds)
{
    CWinApp app("Space Planner");
    AttachedUnder attached("de_DE.UTF-8");
    ASSERT_TRUE(attached.Attached());
    ASSERT_NE(__InitPlanmodelDll(), nullptr);

    // The choice is made for each text: the German set holds this message but not the next one,
    // which then comes from the library's own resources. The two strings after them fall back in
    // the same way.
    EXPECT_EQ(BoxText(0xCEE40005), "Syntaxfehler in der Berechnung.\r\n");
    EXPECT_EQ(BoxText(0xCEE4000C), "The system can not calculate because it is using a non-existent field.\r\n");
    EXPECT_EQ(ChainString(23014), "Möchten Sie Ihre Änderungen speichern?");
    EXPECT_EQ(ChainString(23013), "Location");

    // A message with a number and a text insert.
    BoxRecorder recorder;
    ShowTableMessage(0x4EE4001D, 12, "Regal 3");
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_STREQ(recorder.boxes[0].text, "12 Zellen aus Regal 3 gelesen.\r\n");
    EXPECT_EQ(recorder.boxes[0].icon, static_cast<UINT>(MB_ICONINFORMATION));
    // The number is formatted with its sign, and an empty text insert leaves the blanks around it
    // standing.
    ShowTableMessage(0x4EE4001D, -1, "");
    EXPECT_STREQ(recorder.boxes[1].text, "-1 Zellen aus  gelesen.\r\n");
}

TEST(PlanmodelModule, WithoutALanguageSetTheLibrarysOwnResourcesServe)
{
    CWinApp app("Space Planner");
    // No language the system knows (no three-letter abbreviation); a language whose set is
    // missing; the language of the library itself.
    for (const char* locale : {"xx_XX.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8"}) {
        AttachedUnder attached(locale);
        ASSERT_TRUE(attached.Attached()) << locale;
        ASSERT_NE(__InitPlanmodelDll(), nullptr) << locale;
        EXPECT_EQ(BoxText(0xCEE40005), "Syntax error in calculation.\r\n") << locale;
        EXPECT_EQ(ChainString(23014), "Do you want to save your changes?") << locale;
        // This message exists in the German set alone. In the library's own resources it has no
        // text, so the box comes up empty.
        EXPECT_EQ(BoxText(0x4EE4001D), "") << locale;
    }
}

TEST(PlanmodelModule, AnInstanceThatIsNotLoadedFailsTheAttach)
{
    // The attach is tried from the detached state, so its answer does not depend on what ran
    // before.
    PlanmodelDllMain(GetModuleHandle("planmodel.DLL"), DLL_PROCESS_DETACH, nullptr);
    EXPECT_FALSE(PlanmodelDllMain(nullptr, DLL_PROCESS_ATTACH, nullptr));
    // The library's own instance attaches.
    EXPECT_TRUE(PlanmodelDllMain(GetModuleHandle("planmodel.DLL"), DLL_PROCESS_ATTACH, nullptr));
    // Balances the attach that succeeded and leaves the library detached.
    PlanmodelDllMain(GetModuleHandle("planmodel.DLL"), DLL_PROCESS_DETACH, nullptr);
}
