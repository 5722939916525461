// The check list box whose selected rows are dragged to a new place, on real windows: where
// the rows land, which arrives ticked, the cursor kept inside the list while dragging and
// freed after, the edge scrolling's timing and the check-box column's edge.
#include "DragCheckListBox.h"

#include "afxwin.h"
#include "window/WindowRecord.h"

#include "QtApp.h"
#include "WindowPictures.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts what the list tells its parent.
class CListParent : public CWnd {
public:
    // Adds up over the parent's whole life, so a test that checks a single drop sets it back to 0
    // first.
    int m_reordered = 0;
    std::vector<WPARAM> m_checkClicks;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHECKLIST_REORDERED)
            ++m_reordered;
        if (message == WM_CHECKLIST_CHECKCLICK)
            m_checkClicks.push_back(wParam);
        // The messages are only noted, not consumed: the base class still gets them all.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DragCheckListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // A failed ASSERT here ends SetUp, and the test body is then skipped instead of running on
        // a missing window.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "List host", WS_POPUP | WS_VISIBLE, 40, 30, 260, 300,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                      LBS_EXTENDEDSEL | LBS_NOTIFY,
                                  CRect(10, 10, 210, 250), &m_parent, 700));
        Fill({"A", "B", "C", "D", "E"});
    }
    // The cursor's clip belongs to the whole desktop, so a test that fails in mid-drag would
    // otherwise leave the cursor confined for the tests after it.
    void TearDown() override
    {
        ::ClipCursor(nullptr);
        // Destroying the parent takes the child list with it; messages still queued are worked off
        // before the fixture's objects go.
        if (::IsWindow(m_parent.m_hWnd))
            m_parent.DestroyWindow();
        testsupport::PumpMessages();
    }
    void Fill(const std::vector<std::string>& rows)
    {
        m_list.ResetContent();
        for (size_t i = 0; i < rows.size(); ++i) {
            m_list.AddString(rows[i].c_str());
            // The list is not sorted, so row i is the one just added. 100 + i records where a row
            // started, wherever it moves later.
            m_list.SetItemData(static_cast<int>(i), 100 + i);
        }
        testsupport::PumpMessages();
    }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CString text;
            m_list.GetText(i, text);
            rows.emplace_back(static_cast<LPCTSTR>(text));
        }
        return rows;
    }
    void Select(const std::vector<int>& rows)
    {
        // Index -1 addresses all rows, so each call starts from an empty selection.
        m_list.SetSel(-1, FALSE);
        for (int row : rows)
            m_list.SetSel(row, TRUE);
    }
    // A client point in the middle of a row's text (x = 40) or at the given x.
    CPoint OnRow(int row, int x = 40)
    {
        // Counts from the top visible row: with top row 3 and rows 16 high, row 5 gives y = 2 * 16
        // + 8 = 40. The number after the last row gives a point just below it, which the tests use
        // for a drop at the end.
        return CPoint(x, (row - m_list.GetTopIndex()) * m_list.GetItemHeight(0) + m_list.GetItemHeight(0) / 2);
    }
    void Press(CPoint at, UINT flags = MK_LBUTTON)
    {
        // Sent, not posted: the list has dealt with the press when this returns, so a test can
        // look at the drag state straight away.
        m_list.SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(at.x, at.y));
    }
    void Release(CPoint at) { m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y)); }
    void Move(CPoint at) { m_list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y)); }
    CRect Clip()
    {
        CRect clip;
        ::GetClipCursor(&clip);
        return clip;
    }
    // What the clip is expected to be while nothing confines the cursor; a clip that differs from
    // it shows that a drag holds the cursor.
    static CRect Screen() { return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)); }

    CListParent m_parent;
    CDragCheckListBox m_list;
};

}  // namespace

TEST_F(DragCheckListBoxTest, DraggedRowsLandBeforeTheRowUnderTheCursorInTheirOldOrder)
{
    struct Case {
        std::vector<int> dragged;
        int dropRow;  // the row under the release, 5 past the last
        std::vector<std::string> after;
    };
    // The second case drops A and B on D at index 3. Once they are taken out D stands at index 1,
    // so a target that ignored the removed rows would put them too far down. The third drags two
    // rows that are not neighbours, and they arrive side by side.
    const Case cases[] = {
        {{3, 4}, 1, {"A", "D", "E", "B", "C"}},
        {{0, 1}, 3, {"C", "A", "B", "D", "E"}},
        {{0, 2}, 5, {"B", "D", "E", "A", "C"}},
        {{4}, 0, {"E", "A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        Fill({"A", "B", "C", "D", "E"});
        Select(c.dragged);
        const int first = c.dragged.front();
        // The counter would otherwise still hold the drops of the earlier cases.
        m_parent.m_reordered = 0;
        Press(OnRow(first));
        ASSERT_TRUE(m_list.IsDragging());
        Release(OnRow(c.dropRow));
        EXPECT_FALSE(m_list.IsDragging());
        EXPECT_EQ(Rows(), c.after) << "drop on row " << c.dropRow;
        // One message for the whole drop, not one for each row moved.
        EXPECT_EQ(m_parent.m_reordered, 1);
    }
    // Each row's data travels with it.
    EXPECT_EQ(m_list.GetItemData(0), 104u);
}

TEST_F(DragCheckListBoxTest, OnlyTheTickedOneOfTheDraggedRowsArrivesTicked)
{
    // A and D are ticked but only D is dragged. The ticks go from positions 0 and 3 to 3 and 1, so
    // ticks that stayed with their positions would fail the test.
    m_list.SetCheck(0, BST_CHECKED);
    m_list.SetCheck(3, BST_CHECKED);
    Select({2, 3, 4});
    Press(OnRow(2));
    Release(OnRow(0));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"C", "D", "E", "A", "B"}));
    std::vector<int> checks;
    for (int i = 0; i < m_list.GetCount(); ++i)
        checks.push_back(m_list.GetCheck(i));
    EXPECT_EQ(checks, (std::vector<int>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}))
        << "the second dragged row keeps its tick; A, not dragged, keeps its own";
    EXPECT_EQ(m_list.GetCaretIndex(), 0);
}

TEST_F(DragCheckListBoxTest, TheCursorStaysInsideTheListWhileDraggingAndIsFreedAfter)
{
    ::ClipCursor(nullptr);
    // The starting point has to be a free cursor, or the comparisons after the release would prove
    // nothing.
    EXPECT_EQ(Clip(), Screen());
    Select({1});
    Press(OnRow(1));
    CRect client;
    m_list.GetClientRect(&client);
    client.DeflateRect(5, 5);
    // Clip rectangles are in screen coordinates, so the client rectangle is converted before it is
    // compared.
    m_list.ClientToScreen(&client);
    EXPECT_EQ(Clip(), client) << "the list less its 5-pixel edge margin, on the screen";
    Release(OnRow(3));
    EXPECT_EQ(Clip(), Screen());

    // A release on a row's check box frees it as well.
    Select({1});
    Press(OnRow(1));
    // Shows that this second drag did confine the cursor; without it the last check could pass
    // with no clip ever set.
    EXPECT_NE(Clip(), Screen());
    Release(OnRow(2, 4));
    EXPECT_EQ(Clip(), Screen());
}

TEST_F(DragCheckListBoxTest, DestroyingTheListDuringADragFreesTheCursor)
{
    // Made on the heap so that the window and then the object can go in mid-drag, with no button
    // release, while the parent lives on.
    auto pList = std::make_unique<CDragCheckListBox>();
    ASSERT_TRUE(pList->Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL,
                              CRect(10, 10, 100, 100), &m_parent, 701));
    pList->AddString("A");
    pList->SetSel(0, TRUE);
    pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 3));
    ASSERT_TRUE(pList->IsDragging());
    EXPECT_NE(Clip(), Screen());
    pList->DestroyWindow();
    pList.reset();
    EXPECT_EQ(Clip(), Screen());
}

TEST_F(DragCheckListBoxTest, PressesAtTheCheckColumnOrWithCtrlOrShiftStartNoDrag)
{
    Select({1});
    Press(OnRow(1, 10));
    EXPECT_FALSE(m_list.IsDragging()) << "x = 10 is the check-box column";
    Release(OnRow(1, 10));
    // In an extended-selection list, Ctrl and Shift presses change the selection, so they must not
    // begin a drag.
    for (UINT modifier : {static_cast<UINT>(MK_CONTROL), static_cast<UINT>(MK_SHIFT)}) {
        Select({1});
        Press(OnRow(1), MK_LBUTTON | modifier);
        EXPECT_FALSE(m_list.IsDragging());
        Release(OnRow(1));
    }
    EXPECT_EQ(Clip(), Screen());

    // A release at x = 10 ends a drag: the rows move.
    Fill({"A", "B", "C", "D", "E"});
    Select({4});
    Press(OnRow(4));
    ASSERT_TRUE(m_list.IsDragging());
    // The check-box column matters only for the press. The drag is already running, so this
    // release is an ordinary drop on row 0.
    Release(OnRow(0, 10));
    EXPECT_FALSE(m_list.IsDragging());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"E", "A", "B", "C", "D"}));
}

TEST_F(DragCheckListBoxTest, HoldingTheCursorAtTheTopScrollsAfter500AndThenEvery200Milliseconds)
{
    std::vector<std::string> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back("row " + std::to_string(i));
    Fill(rows);
    // Three rows hidden above the top give exactly three scrolls to time.
    m_list.SetTopIndex(3);
    testsupport::PumpMessages();
    ASSERT_EQ(m_list.GetTopIndex(), 3);
    Select({5});
    Press(OnRow(5));
    // 2 pixels from the top is within the 5-pixel edge margin. The real cursor is put there too,
    // so that its position agrees with the move message sent.
    CPoint top(40, 2);
    m_list.ClientToScreen(&top);
    ::SetCursorPos(top.x, top.y);
    Move(CPoint(40, 2));
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> scrolledAt;
    // Ends when the first row shows, after about 500 + 200 + 200 = 900 milliseconds; the 3000 only
    // stops the wait if the list does not scroll.
    while (clock.elapsed() < 3000 && m_list.GetTopIndex() > 0) {
        const int before = m_list.GetTopIndex();
        testsupport::PumpMessages();
        if (m_list.GetTopIndex() != before)
            scrolledAt.push_back(clock.elapsed());
    }
    // An ASSERT because the checks below read three entries.
    ASSERT_EQ(scrolledAt.size(), 3u) << "one row at a time until the first row shows";
    // The lower bounds lie 50 under the nominal 500 and 200, as the clock starts after the move
    // was sent and timers are not exact. The upper bound of 450 tells the short interval from a
    // repeated 500.
    EXPECT_GE(scrolledAt[0], 450);
    EXPECT_GE(scrolledAt[1] - scrolledAt[0], 150);
    EXPECT_LT(scrolledAt[1] - scrolledAt[0], 450) << "then the shorter interval";
    EXPECT_GE(scrolledAt[2] - scrolledAt[1], 150);
    Release(OnRow(0));
}
