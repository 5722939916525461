// The small windows of the application on the offscreen platform: the About box with the
// program's version, the wait window, the
// update window's Stop button, the three answers of the KPI profile question and its
// cancel; and the helpers: trailing line breaks and dialog centring.
#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Keeps the module's resources registered for the length of one test. Dialogs that are locals of a
// test body are destroyed before TearDown takes the resources away.
class SmallDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
    }
    void TearDown() override
    {
        // Messages still waiting are handled while the resources are registered.
        testsupport::PumpMessages();
        AfxRemoveResourceModule(m_strings, m_strings);
    }
    HINSTANCE m_strings = nullptr;
};

CString ControlText(CWnd& window, int id)
{
    CString text;
    window.GetDlgItemText(id, text);
    return text;
}

}  // namespace

TEST_F(SmallDialogs, TheWaitWindowShowsItsTextAndDeletesItselfWhenClosed)
{
    // Made with new because closing the window deletes the object. There must be no delete here,
    // and pWait may not be used after the close below.
    auto* pWait = new CWaitDialog("Copying 12 planograms.");
    ASSERT_NE(pWait->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(pWait->IsWindowVisible());
    EXPECT_STREQ(ControlText(*pWait, 529), "Copying 12 planograms.");
    testsupport::SaveScreenshot(*pWait, "wait-dialog");
    // Closing through the system menu destroys the window, and the object with it (the
    // sanitizer build would report a leak otherwise).
    pWait->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    testsupport::PumpMessages();
}

TEST_F(SmallDialogs, TheUpdateWindowsStopButtonSetsTheFlagAndClosesIt)
{
    CUpdateDialog update("Updating planogram 1 of 3");
    ASSERT_NE(update.GetSafeHwnd(), nullptr);
    EXPECT_EQ(update.m_bStop, 0);
    EXPECT_STREQ(ControlText(update, 1001), "Updating planogram 1 of 3");
    update.SetDlgItemText(1001, "Updating planogram 2 of 3");
    testsupport::SaveScreenshot(update, "update-dialog");
    // Handled before the call returns. The window is gone afterwards but the object is a local and
    // lives on, which is how the code that opened it can still read the flag.
    testsupport::ClickButton(update, 1000);
    EXPECT_EQ(update.m_bStop, 1);
    EXPECT_EQ(update.GetSafeHwnd(), nullptr);
}

TEST_F(SmallDialogs, TheKpiProfileQuestionWritesOneTwoOrZeroAndCancelLeavesTheAnswer)
{
    // The button pressed, what DoModal returns and the value left in the answer. The three answers
    // all return IDOK, so only the written value tells them apart.
    const struct {
        int button;
        INT_PTR result;
        int answer;
    } cases[] = {{773, IDOK, 1}, {774, IDOK, 2}, {775, IDOK, 0}, {IDCANCEL, IDCANCEL, 9}};
    for (const auto& c : cases) {
        // No button writes 9, so finding it after Cancel shows that the variable was left alone.
        int answer = 9;
        // The script has to be in place before DoModal, which does not return until the lambda has
        // pressed a button.
        testsupport::DialogScript script;
        script.OnDialog(509, [&](CDialog& dialog) {
            EXPECT_STREQ(ControlText(dialog, 776), "Replace the KPI profile of Store 12?");
            if (c.button == 773)
                testsupport::SaveScreenshot(dialog, "replace-kpi-profile");
            testsupport::ClickButton(dialog, c.button);
        });
        // The dialog writes through this pointer, so the variable has to outlive it.
        CReplaceKPIDlgMsg question("Replace the KPI profile of Store 12?", &answer);
        EXPECT_EQ(question.DoModal(), c.result) << c.button;
        EXPECT_EQ(answer, c.answer) << c.button;
    }
}

TEST_F(SmallDialogs, StripReturnsDropsOnlyTrailingLineBreaks)
{
    // Carriage returns and line feeds are dropped in either order, a text of breaks alone becomes
    // empty, and a break between words stays.
    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {{"Total\r\n\r\n", "Total"}, {"", ""}, {"one\ntwo", "one\ntwo"}, {"\n\r", ""}};
    for (const auto& c : cases) {
        CString text = c.text;
        // Changes the string in place.
        StripReturns(text);
        EXPECT_STREQ(text, c.stripped) << c.text;
    }
}

TEST_F(SmallDialogs, CenterDialogCentresOnTheFrameAndKeepsTheDialogOnTheScreen)
{
    // Deletes itself when its window is destroyed at the end, so it is not deleted here.
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    CUpdateDialog update("centred", pFrame);
    CRect before;
    update.GetWindowRect(&before);
    CenterDialog(&update);
    CRect after;
    update.GetWindowRect(&after);
    CRect frame;
    pFrame->GetWindowRect(&frame);
    // The frame stands at 0, 0, so no offset is added. Each width is halved by itself, which
    // matters for odd sizes: 800 and 301 give 400 - 150 = 250, while (800 - 301) / 2 would give
    // 249.
    EXPECT_EQ(after.left, frame.Width() / 2 - before.Width() / 2);
    EXPECT_EQ(after.top, frame.Height() / 2 - before.Height() / 2);
    EXPECT_EQ(after.Size(), before.Size());
    // Wider than its frame: at the left edge.
    pFrame->MoveWindow(0, 0, before.Width() / 2, 600);
    // Plain centring would now give a negative left edge: a dialog 300 wide over a frame of 150
    // would start at 75 - 150 = -75. It has to stop at 0.
    CenterDialog(&update);
    update.GetWindowRect(&after);
    EXPECT_EQ(after.left, 0);
    // The dialog belongs to the frame and goes first, before the frame takes its windows down with
    // it.
    update.DestroyWindow();
    pFrame->DestroyWindow();
}

TEST_F(SmallDialogs, TheAboutBoxShowsTheProgramsVersionAndClosesTheGapOfTheEmptyNotice)
{
    // The template as it stands, for the places before the box moves them.
    CDialog plain;
    // A bare CDialog on the same template runs none of the About box's own code.
    ASSERT_TRUE(plain.Create(100));
    std::map<int, CRect> before;
    for (int id : {565, 786, 793, 826, IDOK}) {
        // Measured on the screen, then turned into client coordinates, because the two dialogs
        // need not stand at the same place.
        plain.GetDlgItem(id)->GetWindowRect(&before[id]);
        plain.ScreenToClient(&before[id]);
    }
    CRect plainClient;
    plain.GetClientRect(&plainClient);
    plain.DestroyWindow();

    CModuleVersion version;
    ASSERT_TRUE(version.GetFileVersionInfo(GetModuleHandle("oxel.DLL")));
    EXPECT_EQ(version.m_fixed.dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(version.m_fixed.dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(version.m_translation.langID, 0x409);
    CModuleVersion missing;
    // For a module that is not found the call returns false and the object holds a zero signature
    // and the character set 1252.
    EXPECT_FALSE(missing.GetFileVersionInfo("nosuchmodule.DLL"));
    EXPECT_EQ(missing.m_fixed.dwSignature, 0u);
    EXPECT_EQ(missing.m_translation.charset, 1252);

    testsupport::DialogScript script;
    // The checks inside the lambda run only if the box opens; the flag shows that they did.
    bool seen = false;
    script.OnDialog(100, [&](CDialog& dialog) {
        seen = true;
        EXPECT_STREQ(ControlText(dialog, 565), "Oxel 1.0.0.1");
        EXPECT_FALSE(dialog.GetDlgItem(785)->IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(115)->IsWindowVisible()) << "Memory... does nothing";
        EXPECT_TRUE(dialog.GetDlgItem(786)->IsWindowVisible());
        CRect client;
        dialog.GetClientRect(&client);
        // The window loses the same 65 pixels by which the controls below the gap move up, so the
        // space under them stays as it was.
        EXPECT_EQ(client.Height(), plainClient.Height() - 65);
        const auto shift = [&](int id) {
            CRect rect;
            dialog.GetDlgItem(id)->GetWindowRect(&rect);
            dialog.ScreenToClient(&rect);
            // Negative means moved up. An id passed here must also be in the measuring loop above,
            // since the map would otherwise supply an empty rectangle.
            return rect.top - before[id].top;
        };
        EXPECT_EQ(shift(565), 0) << "the version line stays";
        for (int id : {786, 793, 826, IDOK})
            EXPECT_EQ(shift(id), -65) << id;
        testsupport::SaveScreenshot(dialog, "about-box");
        testsupport::ClickButton(dialog, IDOK);
    });
    // Help, About of the application's menu.
    CRivletApp app;
    // The box runs modally inside this call, so the flag is already set when it returns.
    EXPECT_TRUE(app.OnCmdMsg(57664, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(seen);
}

TEST_F(SmallDialogs, TheStoreDirectoryDialogOpensFromItsTemplateAndEndsWithItsButtons)
{
    for (int button : {IDOK, IDCANCEL}) {
        testsupport::DialogScript script;
        script.OnDialog(725, [&](CDialog& dialog) {
            CString caption;
            dialog.GetWindowText(caption);
            EXPECT_STREQ(caption, "Customize Store Directory");
            testsupport::ClickButton(dialog, button);
        });
        CStoreDirCfgDialog dialog;
        EXPECT_EQ(dialog.DoModal(), button);
    }
}

TEST_F(SmallDialogs, TheColourDialogOpensCentredOverItsWindow)
{
    CFrameWnd* pFrame = new CFrameWnd;
    // The frame's centre is at (700, 500). Its size alone would give (400, 300), so the dialog
    // must take the frame's position into account.
    ASSERT_TRUE(pFrame->Create(nullptr, "Planogram", WS_OVERLAPPEDWINDOW, CRect(300, 200, 1100, 800)));
    pFrame->ShowWindow(SW_SHOW);
    testsupport::PumpMessages();
    CTSColorDialog dialog(RGB(0, 128, 255), 0, pFrame);
    testsupport::DialogScript script;
    // The colour dialog is awaited under 0, not under a template number as the other dialogs are.
    script.OnDialog(0, [&](CDialog& d) {
        CRect frame, shown;
        pFrame->GetWindowRect(&frame);
        d.GetWindowRect(&shown);
        EXPECT_NEAR(shown.CenterPoint().x, frame.CenterPoint().x, 4);
        EXPECT_NEAR(shown.CenterPoint().y, frame.CenterPoint().y, 4);
        // Differs from the starting colour in all three parts, so a dialog that merely gave back
        // its start would fail.
        testsupport::ChooseColor(d, RGB(10, 20, 30));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
    pFrame->DestroyWindow();
}
