// The coloured list boxes: colours kept by entry text, and the drag list's drops, which move
// the dragged entry with its data and colour and tell the parent when the order changed.
#include "affinity/ColorListBox.h"

#include "QtApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parent that counts the drag list's reports.
class CDropCountingParent : public CWnd {
public:
    int m_nDrops = 0;

protected:
    afx_msg LRESULT OnDragged(WPARAM, LPARAM)
    {
        ++m_nDrops;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDropCountingParent, CWnd)
    ON_MESSAGE(WM_SELECTED_MEMBER_DRAGGED, OnDragged)
END_MESSAGE_MAP()

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;

// Gives each test a fresh visible parent window. A failed assertion in SetUp keeps the test body
// from running.
class ColoredLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 420,
                                      320, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // The texts in list order, so that one comparison checks both content and order.
    std::vector<std::string> Entries(CListBox& list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            texts.push_back(static_cast<LPCTSTR>(text));
        }
        return texts;
    }

    CDropCountingParent m_parent;
};

// The screen point at the middle of an entry, or just below the last one.
CPoint ScreenPointOf(CListBox& list, int index)
{
    // The list must hold at least one entry. For an index past the end, the last entry's rectangle
    // moves down by its height plus 4: with entries 16 high, the point lies 12 below the last
    // entry's bottom edge.
    CRect item;
    if (index < list.GetCount()) {
        list.GetItemRect(index, &item);
    } else {
        list.GetItemRect(list.GetCount() - 1, &item);
        item.OffsetRect(0, item.Height() + 4);
    }
    CPoint point = item.CenterPoint();
    list.ClientToScreen(&point);
    return point;
}

}  // namespace

TEST_F(ColoredLists, EntriesWithOneTextShareOneColourAndADeletedTextLosesIt)
{
    CColorListBox list;
    ASSERT_TRUE(list.Create(kListStyle | LBS_SORT, CRect(10, 10, 200, 200), &m_parent, 2060));
    list.AddString("Cola", RGB(255, 0, 0));
    list.AddString("Water", RGB(0, 0, 255));
    // The second "Cola" adds another entry but replaces the colour of the first, since the colour
    // belongs to the text.
    list.AddString("Cola", RGB(0, 128, 0));
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"Cola", "Cola", "Water"}));
    EXPECT_EQ(list.GetTextColor("Cola"), RGB(0, 128, 0));
    list.SetItemColor("Cola", RGB(1, 2, 3));
    EXPECT_EQ(list.GetTextColor("Cola"), RGB(1, 2, 3));
    // Deleting one of the two entries drops the colour of their shared text; other texts keep
    // theirs.
    list.DeleteString(0);
    EXPECT_EQ(list.GetTextColor("Cola"), RGB(0, 0, 0)) << "the remaining Cola draws black";
    EXPECT_EQ(list.GetTextColor("Water"), RGB(0, 0, 255));
    list.ResetContent();
    EXPECT_EQ(list.GetTextColor("Water"), RGB(0, 0, 0));
    MEASUREITEMSTRUCT measure{};
    list.MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, static_cast<UINT>(::GetSystemMetrics(SM_CYMENUCHECK)));
    EXPECT_GT(measure.itemHeight, 0u);
}

// Drags "B", at index 1, to each target. A drop puts it in front of the entry it lands on, so
// landing on "C" leaves the order as it was and must not be reported, while landing on "E" gives
// A, C, D, B, E.
TEST_F(ColoredLists, ADropMovesTheEntryWithItsDataAndColourAndReportsOnlyAChangedOrder)
{
    struct Case {
        const char* what;
        BOOL dragEnabled;
        int target;  // entry index, 5 below the last entry, -1 outside the list
        std::vector<std::string> after;
        int reports;
    };
    const std::vector<Case> cases = {
        {"onto the next entry", TRUE, 2, {"A", "B", "C", "D", "E"}, 0},
        {"onto itself", TRUE, 1, {"A", "B", "C", "D", "E"}, 0},
        {"onto the fifth", TRUE, 4, {"A", "C", "D", "B", "E"}, 1},
        {"onto the first", TRUE, 0, {"B", "A", "C", "D", "E"}, 1},
        {"below the last", TRUE, 5, {"A", "C", "D", "E", "B"}, 1},
        {"outside the list", TRUE, -1, {"A", "B", "C", "D", "E"}, 0},
        {"with dragging off", FALSE, 4, {"A", "B", "C", "D", "E"}, 0},
    };
    for (const Case& c : cases) {
        CDragDropListBox list;
        ASSERT_TRUE(list.Create(kListStyle, CRect(10, 10, 200, 200), &m_parent, 2062));
        int data = 10;
        for (const char* text : {"A", "B", "C", "D", "E"}) {
            // Data and colour differ for each entry, from 10 for "A" to 14 for "E". The number is
            // added to the low byte, which is red, so "B" has data 11 and colour RGB(11, 0, 200).
            list.SetItemData(list.AddString(text, RGB(0, 0, 200) + static_cast<COLORREF>(data)), data);
            ++data;
        }
        list.EnableDragDrop(c.dragEnabled);
        // BeginDrag is checked by its result alone and then cancelled. The drop is made by calling
        // Dropped directly, so the case with dragging off also shows that Dropped itself changes
        // nothing.
        EXPECT_EQ(list.BeginDrag(ScreenPointOf(list, 1)), c.dragEnabled) << c.what;
        list.CancelDrag(ScreenPointOf(list, 1));
        // Reset after the cancelled drag, so that only the drop below counts.
        m_parent.m_nDrops = 0;
        // The outside point lies 400 pixels right of an entry's middle, well past a list 190
        // pixels wide.
        CPoint target = c.target >= 0 ? ScreenPointOf(list, c.target) : CPoint(ScreenPointOf(list, 0).x + 400, 5);
        list.Dropped(1, target);
        EXPECT_EQ(Entries(list), c.after) << c.what;
        EXPECT_EQ(m_parent.m_nDrops, c.reports) << c.what;
        // Looked up by text, because the index depends on the case.
        const int moved = list.FindStringExact(-1, "B");
        EXPECT_EQ(list.GetItemData(moved), 11u) << c.what;
        EXPECT_EQ(list.GetTextColor("B"), RGB(0, 0, 200) + 11u) << c.what;
        // After a real move, the moved entry must be the selected one.
        if (c.reports) {
            EXPECT_EQ(list.GetCurSel(), moved) << c.what;
        }
        // The next case creates its list under the same parent with the same id and starts again
        // from A to E.
        list.DestroyWindow();
    }
}
