/*
 * Checks how the flags of a message box become an icon, a list of buttons and a default button.
 * One test installs a hook that records the requests and answers in the user's place; the other
 * runs the decoder directly over a table of flags.
 */
#include "afxwin.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(MessageBox, HookAnswersWithTheDecodedRequest)
{
    QCoreApplication::setApplicationName("Planner");
    std::vector<AFX_MSGBOX_REQUEST> seen;
    AFX_MSGBOX_HOOK previous = AfxSetMessageBoxHook([&](const AFX_MSGBOX_REQUEST& r) {
        seen.push_back(r);
        return IDNO;
    });
    int answer = AfxMessageBox("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, 42);
    int second = MessageBox(nullptr, "Disk full", nullptr, MB_RETRYCANCEL | MB_ICONSTOP | MB_TASKMODAL);
    // The earlier hook is put back before the checks, since a failing ASSERT leaves the test at
    // once and the lambda refers to the local vector.
    AfxSetMessageBoxHook(previous);

    EXPECT_EQ(answer, IDNO);
    // The hook's answer is passed on as it is, although a Retry/Cancel box has no No button.
    EXPECT_EQ(second, IDNO);
    ASSERT_EQ(seen.size(), 2u);
    const AFX_MSGBOX_REQUEST& box = seen[0];
    EXPECT_STREQ(box.text, "Save changes?");
    // Neither call gave a caption. AfxMessageBox falls back on the application's name, while
    // MessageBox with a null caption uses "Error".
    EXPECT_STREQ(box.caption, "Planner");
    EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(box.buttons, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    // MB_DEFBUTTON2 picks the second of Yes, No and Cancel.
    EXPECT_EQ(box.defaultButton, IDNO);
    EXPECT_EQ(box.helpId, 42u);
    EXPECT_STREQ(seen[1].caption, "Error");
    EXPECT_EQ(seen[1].icon, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(seen[1].buttonIds, (std::vector<int>{IDRETRY, IDCANCEL}));
    EXPECT_EQ(seen[1].defaultButton, IDRETRY);
}

TEST(MessageBox, DecodingCoversEveryButtonSet)
{
    struct {
        UINT type;
        std::vector<int> ids;
        int defaultId;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {MB_YESNO, {IDYES, IDNO}, IDYES},
        {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDYES},  // no third button: the first
        {MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND | MB_TOPMOST, {IDOK}, IDOK},
    };
    for (const auto& c : cases) {
        AFX_MSGBOX_REQUEST r = AfxDecodeMessageBox("t", "c", c.type);
        EXPECT_EQ(r.buttonIds, c.ids) << c.type;
        EXPECT_EQ(r.defaultButton, c.defaultId) << c.type;
        // Flags that choose no button, such as MB_TOPMOST, still have to be kept in type.
        EXPECT_EQ(r.type, c.type);
    }
}
