// The drag-reorder list box driven by the mouse (items moved in their order, no drag with
// Ctrl, the parent told of the move and of an empty selection) and the edit in which Enter
// moves the focus instead of closing the dialog.
#include "shell/SmallControls.h"
#include "shell/SmallDialogs.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list's parent, counting what the list tells it.
class CListParent : public CFrameWnd {
public:
    // Counters rather than flags, so a test can tell one message from two and can also see that
    // none came.
    int m_nReordered = 0;
    int m_nSelCancel = 0;

protected:
    afx_msg LRESULT OnReordered(WPARAM, LPARAM)
    {
        ++m_nReordered;
        return 0;
    }
    afx_msg LRESULT OnSelCancel(WPARAM, LPARAM)
    {
        ++m_nSelCancel;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// Without these two entries the list's messages would go to the frame's default handling and both
// counters would stay at 0.
BEGIN_MESSAGE_MAP(CListParent, CFrameWnd)
ON_MESSAGE(WM_DRAGLIST_REORDERED, OnReordered)
ON_MESSAGE(WM_DRAGLIST_SELCANCEL, OnSelCancel)
END_MESSAGE_MAP()

class DragList : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // Made with new and never deleted here: a CFrameWnd deletes itself once its window is
        // destroyed, so the pointer is dead after TearDown.
        m_pParent = new CListParent;
        ASSERT_TRUE(m_pParent->Create(nullptr, "List", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 500)));
        // Multiple selection is what lets a test drag two items in one gesture.
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_MULTIPLESEL | LBS_NOTIFY,
                                  CRect(0, 0, 200, 400), m_pParent, 100));
        // Text and data agree, "Item 2" holding 102, so after a move the tests can see whether the
        // data travelled with the text.
        for (int i = 0; i < 10; ++i) {
            m_list.AddString(("Item " + std::to_string(i)).c_str());
            m_list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
        }
        m_pParent->ShowWindow(SW_SHOW);
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        // The child goes first, while its parent window still exists; the list object itself is a
        // member and outlives its window.
        m_list.DestroyWindow();
        m_pParent->DestroyWindow();
        testsupport::PumpMessages();
    }
    // A client point in the middle of the item's row.
    LPARAM Row(int item) const
    {
        // Rows are counted from the first visible one, so the point also fits a scrolled list, and
        // item 0 gives the height for all rows. With a height of 16 and nothing scrolled, Row(5)
        // lies at y = 5 * 16 + 8 = 88.
        const int height = m_list.GetItemHeight(0);
        return MAKELPARAM(20, (item - m_list.GetTopIndex()) * height + height / 2);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CString text;
            m_list.GetText(i, text);
            texts.push_back(text.GetString());
        }
        return texts;
    }

    CListParent* m_pParent = nullptr;
    CDragListBox1 m_list;
};

}  // namespace

TEST_F(DragList, DraggingTwoSelectedItemsMovesThemInTheirOrderAndSelectsTheFirst)
{
    m_list.SetSel(2);
    m_list.SetSel(5);
    // SendMessage returns only after the list has handled the message, so the result can be
    // checked without pumping. The press lands on an item that is already selected, and Item 2 has
    // to come along with it.
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Row(5));
    m_list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Row(7));
    // Row 8 is counted before anything moves. Without items 2 and 5 the rest is 0, 1, 3, 4, 6, 7,
    // 8, 9; the pair goes in ahead of Item 8 and so ends at indexes 6 and 7.
    m_list.SendMessage(WM_LBUTTONUP, 0, Row(8));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Item 0", "Item 1", "Item 3", "Item 4", "Item 6", "Item 7", "Item 2",
                                                 "Item 5", "Item 8", "Item 9"}));
    EXPECT_EQ(m_list.GetItemData(6), 102u);
    EXPECT_EQ(m_list.GetItemData(7), 105u);
    EXPECT_EQ(m_list.GetSelCount(), 1);
    // GetSel gives a negative value on error, so only a result above 0 means selected.
    EXPECT_GT(m_list.GetSel(6), 0);
    EXPECT_EQ(m_list.GetCaretIndex(), 6);
    // One message for the whole drag, not one for each item moved.
    EXPECT_EQ(m_pParent->m_nReordered, 1);
    EXPECT_EQ(m_pParent->m_nSelCancel, 0);
    testsupport::SaveScreenshot(*m_pParent, "drag-list");
}

TEST_F(DragList, APressWithCtrlStartsNoDragAndAReleaseWithoutSelectionIsReported)
{
    m_list.SetSel(2);
    // The item is selected and the release is on another row, so only Ctrl keeps this from being a
    // drag.
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, Row(2));
    m_list.SendMessage(WM_LBUTTONUP, MK_CONTROL, Row(8));
    EXPECT_EQ(Texts()[2], "Item 2");
    EXPECT_EQ(m_pParent->m_nReordered, 0);
    // Index -1 stands for all items of a multiple-selection list. The release that follows has no
    // press before it.
    m_list.SetSel(-1, FALSE);
    m_list.SendMessage(WM_LBUTTONUP, 0, Row(1));
    ASSERT_EQ(m_list.GetSelCount(), 0);
    // The count covers both releases of this test, so just one of them was reported.
    EXPECT_EQ(m_pParent->m_nSelCancel, 1);
}

TEST(EditNoEnter, EnterMovesTheFocusOnAndNeverClosesTheDialog)
{
    testsupport::QtApp();
    HINSTANCE strings = GetModuleHandle("oxel.DLL");
    // Registered before the dialog is built and removed only after the inner block has ended, when
    // dialog and edit are gone.
    AfxAddResourceModule(strings, strings);
    {
        CUpdateDialog dialog("typing");
        CEditNoEnter edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(5, 5, 100, 25), &dialog, 1234));
        // With this flag the dialog manager passes Enter to the edit instead of pressing the
        // default button.
        EXPECT_NE(edit.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0u);
        edit.SetFocus();
        // An ordinary character is still typed; the text "a" at the end then shows that Enter
        // added nothing to it.
        edit.SendMessage(WM_CHAR, 'a', 0);
        edit.SendMessage(WM_CHAR, VK_RETURN, 0);
        ASSERT_NE(dialog.GetSafeHwnd(), nullptr);
        CWnd* pFocus = CWnd::GetFocus();
        ASSERT_NE(pFocus, nullptr);
        // The edit was created last and is the last tab stop, so moving on wraps round to the Stop
        // button.
        EXPECT_EQ(pFocus->GetDlgCtrlID(), 1000);
        CString text;
        edit.GetWindowText(text);
        EXPECT_STREQ(text, "a");
        // The edit object leaves scope before the dialog, so its window is destroyed while the
        // object still exists.
        edit.DestroyWindow();
    }
    AfxRemoveResourceModule(strings, strings);
}

TEST(EditNoEnter, TabMovesTheFocusOnAndShiftTabBack)
{
    testsupport::QtApp();
    HINSTANCE strings = GetModuleHandle("oxel.DLL");
    AfxAddResourceModule(strings, strings);
    {
        CUpdateDialog dialog("typing");
        // A third tab stop is needed to tell the directions apart: with only Stop and the edit,
        // Tab and Shift+Tab would both end on 1000.
        CEdit before;
        CEditNoEnter edit;
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
        ASSERT_TRUE(before.Create(style, CRect(5, 5, 100, 25), &dialog, 1233));
        ASSERT_TRUE(edit.Create(style, CRect(5, 30, 100, 50), &dialog, 1234));
        // Pressed as the keyboard does: the tab order runs Stop (1000), 1233, 1234.
        struct Case {
            bool shift;
            int focus;
        };
        for (const Case& c : {Case{false, 1000}, Case{true, 1233}}) {
            // Each case starts from the edit again: Tab wraps from 1234 to 1000, Shift+Tab steps
            // back to 1233.
            edit.SetFocus();
            testsupport::PressKey(VK_TAB, c.shift);
            CWnd* pFocus = CWnd::GetFocus();
            ASSERT_NE(pFocus, nullptr);
            EXPECT_EQ(pFocus->GetDlgCtrlID(), c.focus) << (c.shift ? "Shift+Tab" : "Tab");
            // The high bit is set while the key is down; a Shift left down would change the keys
            // pressed after it.
            EXPECT_EQ(::GetKeyState(VK_SHIFT) & 0x8000, 0) << "Shift is let go afterwards";
        }
        CString text;
        edit.GetWindowText(text);
        EXPECT_STREQ(text, "") << "no tab character is typed";
        ASSERT_NE(dialog.GetSafeHwnd(), nullptr);
        edit.DestroyWindow();
        before.DestroyWindow();
    }
    AfxRemoveResourceModule(strings, strings);
}
