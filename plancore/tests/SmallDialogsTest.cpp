// The small windows of the application on the offscreen platform: the wait window, the
// update window's Stop button, the three answers of the KPI profile question and its
// cancel; and the helpers: trailing line breaks and dialog centring.
#include "shell/SmallDialogs.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include "afxwin.h"

#include <gtest/gtest.h>

namespace {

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
    testsupport::ClickButton(update, 1000);
    EXPECT_EQ(update.m_bStop, 1);
    EXPECT_EQ(update.GetSafeHwnd(), nullptr);
}

TEST_F(SmallDialogs, TheKpiProfileQuestionWritesOneTwoOrZeroAndCancelLeavesTheAnswer)
{
    const struct {
        int button;
        INT_PTR result;
        int answer;
    } cases[] = {{773, IDOK, 1}, {774, IDOK, 2}, {775, IDOK, 0}, {IDCANCEL, IDCANCEL, 9}};
    for (const auto& c : cases) {
        int answer = 9;
        testsupport::DialogScript script;
        script.OnDialog(509, [&](CDialog& dialog) {
            EXPECT_STREQ(ControlText(dialog, 776), "Replace the KPI profile of Store 12?");
            if (c.button == 773)
                testsupport::SaveScreenshot(dialog, "replace-kpi-profile");
            testsupport::ClickButton(dialog, c.button);
        });
        CReplaceKPIDlgMsg question("Replace the KPI profile of Store 12?", &answer);
        EXPECT_EQ(question.DoModal(), c.result) << c.button;
        EXPECT_EQ(answer, c.answer) << c.button;
    }
}

TEST_F(SmallDialogs, StripReturnsDropsOnlyTrailingLineBreaks)
{
    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {{"Total\r\n\r\n", "Total"}, {"", ""}, {"one\ntwo", "one\ntwo"}, {"\n\r", ""}};
    for (const auto& c : cases) {
        CString text = c.text;
        StripReturns(text);
        EXPECT_STREQ(text, c.stripped) << c.text;
    }
}

TEST_F(SmallDialogs, CenterDialogCentresOnTheFrameAndKeepsTheDialogOnTheScreen)
{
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
    EXPECT_EQ(after.left, frame.Width() / 2 - before.Width() / 2);
    EXPECT_EQ(after.top, frame.Height() / 2 - before.Height() / 2);
    EXPECT_EQ(after.Size(), before.Size());
    // Wider than its frame: at the left edge.
    pFrame->MoveWindow(0, 0, before.Width() / 2, 600);
    CenterDialog(&update);
    update.GetWindowRect(&after);
    EXPECT_EQ(after.left, 0);
    update.DestroyWindow();
    pFrame->DestroyWindow();
}
