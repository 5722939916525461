// The incremental-search combo driven by keys and the mouse: its size rule, the whole-item
// match before the first beginning, no match closing the list, Enter and Escape, and
// a hovered and clicked item taken from the list.
#include "shell/SearchComboBox.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include "afxwin.h"

#include <gtest/gtest.h>

namespace {

// The combo is a member and not allocated, so its window is destroyed explicitly. The parent is a
// frame that deletes itself with its window, which is why nothing calls delete on it.
class SearchCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        m_pParent = new CFrameWnd;
        ASSERT_TRUE(m_pParent->Create(nullptr, "Search", WS_OVERLAPPEDWINDOW, CRect(0, 0, 320, 300)));
        m_pParent->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The child window goes before its parent, while the parent it was created on still
        // exists.
        m_combo.DestroyWindow();
        m_pParent->DestroyWindow();
        testsupport::PumpMessages();
    }
    // Kept out of SetUp because one test first needs a Create that fails on the same object. The
    // items are not sorted, so they keep the order given: "Abc" is 0, "ab" 1, "Margin KPI" 2,
    // "Sales KPI" 3 and "Space KPI" 4.
    void CreateCombo()
    {
        ASSERT_TRUE(m_combo.Create(ES_AUTOHSCROLL, LBS_NOTIFY, CRect(10, 10, 210, 160), m_pParent, 300));
        for (const char* item : {"Abc", "ab", "Margin KPI", "Sales KPI", "Space KPI"})
            m_combo.AddString(item);
        testsupport::PumpMessages();
    }
    // Replaces the whole text in one step, so each call starts a new search and does not add to
    // the last one.
    void Type(const char* text)
    {
        m_combo.GetEdit().SetWindowText(text);
        testsupport::PumpMessages();
    }
    // Does what a message loop does: the edit may take the key before it is dispatched, and only a
    // key it leaves is sent on to its window. The 1 in lParam is the repeat count.
    void Key(UINT key)
    {
        MSG msg{};
        msg.hwnd = m_combo.GetEdit().GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        msg.lParam = 1;
        if (!m_combo.GetEdit().PreTranslateMessage(&msg))
            m_combo.GetEdit().SendMessage(WM_KEYDOWN, key, 1);
        testsupport::PumpMessages();
    }
    CString EditText()
    {
        CString text;
        m_combo.GetWindowText(text);
        return text;
    }
    // Measures the whole control, which grows and shrinks with its list: 19 when closed, 150 when
    // open.
    int Height()
    {
        CRect rect;
        m_combo.GetWindowRect(&rect);
        return rect.Height();
    }

    CFrameWnd* m_pParent = nullptr;
    CSearchComboBox m_combo;
};

}  // namespace

TEST_F(SearchCombo, ARectangleLowerThanOneItemIsRefused)
{
    // The rectangle is 28 - 10 = 18 high, one less than the 19 of the closed control. The refusal
    // leaves the object free to be created properly afterwards.
    EXPECT_FALSE(m_combo.Create(0, 0, CRect(10, 10, 210, 28), m_pParent, 300));
    CreateCombo();
    EXPECT_EQ(Height(), 19);
    EXPECT_FALSE(m_combo.IsDropped());
}

TEST_F(SearchCombo, TypingSelectsTheWholeItemFirstThenTheFirstBeginningLetterCaseIgnored)
{
    CreateCombo();
    Type("ab");
    // "Abc" stands first and also begins with "ab" when case is ignored, but the item that matches
    // as a whole wins.
    EXPECT_EQ(m_combo.GetCurSel(), 1);
    EXPECT_TRUE(m_combo.IsDropped());
    EXPECT_EQ(Height(), 150);
    Type("a");
    // No item is just "a", so the first one that begins with it is taken.
    EXPECT_EQ(m_combo.GetCurSel(), 0);
    Type("sp");
    EXPECT_EQ(m_combo.GetCurSel(), 4);
    testsupport::SaveScreenshot(*m_pParent, "search-combo");
    // Enter takes the item into the edit.
    Key(VK_RETURN);
    EXPECT_STREQ(EditText(), "Space KPI");
    EXPECT_FALSE(m_combo.IsDropped());
}

TEST_F(SearchCombo, NoMatchClosesTheListAndEnterKeepsTheTypedText)
{
    CreateCombo();
    Type("zz");
    EXPECT_FALSE(m_combo.IsDropped());
    EXPECT_EQ(m_combo.GetCurSel(), LB_ERR);
    // With nothing selected there is no item to take, so the edit is left alone.
    Key(VK_RETURN);
    EXPECT_STREQ(EditText(), "zz");
}

TEST_F(SearchCombo, EscapeClosesWithoutChangingTheTextAndAClickTakesTheItem)
{
    CreateCombo();
    Type("mar");
    ASSERT_TRUE(m_combo.IsDropped());
    Key(VK_ESCAPE);
    EXPECT_FALSE(m_combo.IsDropped());
    // The small letter shows that the spelling of the matching "Margin KPI" was not taken over.
    EXPECT_STREQ(EditText(), "mar");

    Type("Mar");
    ASSERT_TRUE(m_combo.IsDropped());
    CRect item;
    // Typing selected item 2, so the move to item 3 can only come from the mouse. The rectangle is
    // in the list's own coordinates, which its mouse messages use as well.
    m_combo.GetList().GetItemRect(3, &item);
    const LPARAM point = MAKELPARAM(item.left + 5, item.top + 2);
    m_combo.GetList().SendMessage(WM_MOUSEMOVE, 0, point);
    EXPECT_EQ(m_combo.GetCurSel(), 3);
    m_combo.GetList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    m_combo.GetList().SendMessage(WM_LBUTTONUP, 0, point);
    testsupport::PumpMessages();
    EXPECT_STREQ(EditText(), "Sales KPI");
    EXPECT_FALSE(m_combo.IsDropped());
}

TEST_F(SearchCombo, AClickOnTheButtonTogglesTheList)
{
    CreateCombo();
    // The control is 200 wide and 19 high when closed, so this point lies 5 from the right edge,
    // about halfway down, on the button.
    m_combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(195, 9));
    testsupport::PumpMessages();
    EXPECT_TRUE(m_combo.IsDropped());
    m_combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(195, 9));
    testsupport::PumpMessages();
    EXPECT_FALSE(m_combo.IsDropped());
}

TEST_F(SearchCombo, ArrowAndPageKeysInTheEditMoveTheListAndEnterTakesItsItem)
{
    CreateCombo();
    Type("a");
    ASSERT_EQ(m_combo.GetCurSel(), 0);
    // Each step starts from the selection the one before it left, so their order matters: 0, 1, 2,
    // 1, 4, 0.
    struct Step {
        UINT key;
        int selection;
    };
    // The list shows all five items: a page moves to its last or first.
    for (const Step& step : {Step{VK_DOWN, 1}, Step{VK_DOWN, 2}, Step{VK_UP, 1}, Step{VK_NEXT, 4}, Step{VK_PRIOR, 0}}) {
        Key(step.key);
        EXPECT_EQ(m_combo.GetCurSel(), step.selection) << "key " << step.key;
        EXPECT_TRUE(m_combo.IsDropped());
    }
    // Pressed on the keyboard in the edit, as a person does.
    m_combo.GetEdit().SetFocus();
    // Goes to whatever has the focus, unlike Key, which hands its message straight to the edit.
    // The focus must therefore be set first.
    testsupport::PressKey(VK_DOWN);
    testsupport::PumpMessages();
    EXPECT_EQ(m_combo.GetCurSel(), 1);
    // The window handles are compared because GetFocus may return a temporary CWnd object that
    // differs from the combo's own.
    CWnd* pFocus = CWnd::GetFocus();
    EXPECT_TRUE(pFocus && pFocus->GetSafeHwnd() == m_combo.GetEdit().GetSafeHwnd()) << "the edit keeps the focus";
    EXPECT_STREQ(EditText(), "a") << "moving in the list changes no text";
    // Only now does the text change, to item 1, which the last arrow key had reached.
    Key(VK_RETURN);
    EXPECT_STREQ(EditText(), "ab");
}
