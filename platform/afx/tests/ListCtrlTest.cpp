/*
 * Exercises CListCtrl in report view on a small table of three rows. The fixture creates the list
 * under the shared parent, fills it, drains pending events and empties the record of notices, so a
 * test starts with nothing but what it causes itself. The tests then act through the list's own
 * calls or through simulated clicks. They check the rows, the recorded notices and what a handler
 * installed through OnNotify() was told.
 */
#include "ControlTestSupport.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace ctrltest;

namespace {

class ListCtrlTest : public ControlTest {
protected:
    // The base set-up runs first because the list is created as a child of Parent().
    void SetUp() override
    {
        ControlTest::SetUp();
        // Later checks rest on these styles: LVS_SINGLESEL makes a new selection clear the old
        // one, and LVS_NOSORTHEADER makes the header sections unclickable. The id 1021 comes back
        // in the notices.
        ASSERT_TRUE(m_list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                                  CRect(5, 5, 385, 255), Parent(), 1021));
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        EXPECT_EQ(m_list.InsertColumn(0, "Name", LVCFMT_LEFT, 200), 0);
        EXPECT_EQ(m_list.InsertColumn(1, "Description", LVCFMT_LEFT, 150), 1);
        // Names, positions and data disagree in order on purpose: row 0 holds 20, row 1 holds 10
        // and row 2 holds 30. A search by data or a sort therefore can't pass by returning the
        // order of insertion.
        for (auto [name, description, id] : {std::tuple{"Beta", "second", 20}, {"Alpha", "first", 10}, {"Gamma", "", 30}}) {
            // The current count as index appends the row, and the index returned is the one the
            // next two calls must use.
            int row = m_list.InsertItem(m_list.GetItemCount(), name);
            m_list.SetItemText(row, 1, description);
            m_list.SetItemData(row, static_cast<DWORD_PTR>(id));
        }
        testsupport::ProcessPendingEvents();
        // Filling the list may raise notices of its own, and tests that compare Codes() exactly
        // would see them.
        Notices().clear();
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        ControlTest::TearDown();
    }
    std::vector<CString> Names()
    {
        std::vector<CString> out;
        for (int i = 0; i < m_list.GetItemCount(); ++i)
            out.push_back(m_list.GetItemText(i, 0));
        return out;
    }
    CListCtrl m_list;
};

TEST_F(ListCtrlTest, RowsHoldTextsOfEveryColumnAndTheirData)
{
    EXPECT_EQ(m_list.GetItemCount(), 3);
    EXPECT_EQ(Names(), (std::vector<CString>{"Beta", "Alpha", "Gamma"}));
    EXPECT_EQ(m_list.GetItemText(1, 1), "first");
    EXPECT_EQ(m_list.GetItemData(2), 30u);
    EXPECT_EQ(m_list.GetColumnWidth(0), 200);
    EXPECT_EQ(m_list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    LVCOLUMN column{};
    char heading[32] = {};
    // The mask asks for the text and the width. The text is written into the caller's buffer, so
    // pszText and cchTextMax must be set before the call.
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    ASSERT_TRUE(m_list.GetColumn(1, &column));
    EXPECT_STREQ(heading, "Description");
    EXPECT_EQ(column.cx, 150);
    auto* widget = dynamic_cast<QTreeWidget*>(AfxGetWidget(m_list));
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->headerItem()->text(1), QString("Description"));
    EXPECT_FALSE(widget->header()->sectionsClickable());

    // Inserting in the middle moves the rows below; deleting tells the parent.
    EXPECT_EQ(m_list.InsertItem(1, "Between"), 1);
    // "Alpha" was row 1 before "Between" took that index.
    EXPECT_EQ(m_list.GetItemText(2, 0), "Alpha");
    // An index past the end appends: four rows exist by now, so 99 becomes 4.
    EXPECT_EQ(m_list.InsertItem(99, "Last"), 4);
    Notices().clear();
    EXPECT_TRUE(m_list.DeleteItem(1));
    EXPECT_EQ(Codes(), std::vector<UINT>{LVN_DELETEITEM});
    // Four rows remain, 0 to 3, so row 7 doesn't exist and the call fails.
    EXPECT_FALSE(m_list.DeleteItem(7));
    LVFINDINFO find{};
    find.flags = LVFI_STRING;
    // The text search ignores case, so "gamma" finds "Gamma" in row 2.
    find.psz = "gamma";
    EXPECT_EQ(m_list.FindItem(&find), 2);
    find.flags = LVFI_PARAM;
    // The data 10 belongs to "Alpha", which is back in row 1 since "Between" was deleted.
    find.lParam = 10;
    EXPECT_EQ(m_list.FindItem(&find), 1);
}

TEST_F(ListCtrlTest, SelectionAndFocusStatesAreWalkedAndReported)
{
    EXPECT_EQ(m_list.GetSelectedCount(), 0u);
    EXPECT_EQ(m_list.GetFirstSelectedItemPosition(), nullptr);
    // The first set of flags gives the new values and the second is the mask of flags to change.
    EXPECT_TRUE(m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(m_list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    ASSERT_NE(pos, nullptr);
    // The call returns the row at pos and moves pos on to the next selected row. With one row
    // selected, pos is null afterwards, which is how a loop over the selection ends.
    EXPECT_EQ(m_list.GetNextSelectedItem(pos), 1);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), 1);

    // The parent hears of each row whose state changed.
    std::vector<std::pair<int, UINT>> changed;
    OnNotify() = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == LVN_ITEMCHANGED) {
            auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
            changed.push_back({nm->iItem, nm->uNewState});
        }
        return 0;
    };
    // Single selection: selecting another row clears the first.
    m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(m_list.GetSelectedCount(), 1u);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 2);
    // The entry is searched for instead of comparing the whole vector, because row 1 losing its
    // selection may be reported too.
    EXPECT_NE(std::find(changed.begin(), changed.end(), std::pair<int, UINT>{2, LVIS_SELECTED}), changed.end());
    EXPECT_TRUE(m_list.EnsureVisible(2, FALSE));
}

TEST_F(ListCtrlTest, AClickSelectsTheRowAndNotifiesWithItsIndex)
{
    CRect row;
    ASSERT_TRUE(m_list.GetItemRect(2, &row, LVIR_BOUNDS));
    CRect label;
    // The label rectangle gives a point on the row's text to click; the bounds above give the
    // row's bottom edge, from which a point in the empty area is reckoned.
    ASSERT_TRUE(m_list.GetItemRect(2, &label, LVIR_LABEL));
    int clicked = -1;
    OnNotify() = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == NM_CLICK)
            clicked = reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem;
        return 0;
    };
    Click(Client(m_list), Center(label));
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 2);
    // NM_CLICK must be the last notice, so any report of the changed selection has to come before
    // it.
    EXPECT_EQ(Notices().back().code, NM_CLICK);
    EXPECT_EQ(Notices().back().id, 1021u);
    UINT flags = 0;
    EXPECT_EQ(m_list.HitTest(label.CenterPoint(), &flags), 2);
    EXPECT_TRUE(flags & LVHT_ONITEM);
    EXPECT_EQ(m_list.HitTest(CPoint(5, row.bottom + 100), &flags), -1);
    EXPECT_EQ(flags, static_cast<UINT>(LVHT_NOWHERE));

    // A click below the rows keeps the selection and tells the parent there was no row.
    Click(Client(m_list), QPoint(5, row.bottom + 100));
    // The first click left 2 in this variable, so -1 proves that the handler ran again and isn't
    // just the starting value.
    EXPECT_EQ(clicked, -1);
}

// The first two arguments are the data of two rows, not their indexes, and the third is the value
// given to SortItems. For "Beta" (20) and "Alpha" (10) the result is 10 when ascending, which puts
// "Alpha" first, and -10 when descending. The difference must fit an int to keep its sign.
int CALLBACK ByData(LPARAM a, LPARAM b, LPARAM descending) { return static_cast<int>(descending ? b - a : a - b); }

TEST_F(ListCtrlTest, SortsWithTheCallersComparisonOfItemData)
{
    m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);  // "Beta"
    EXPECT_TRUE(m_list.SortItems(ByData, 0));
    EXPECT_EQ(Names(), (std::vector<CString>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 1);  // the selection moves with its row
    EXPECT_TRUE(m_list.SortItems(ByData, 1));
    EXPECT_EQ(Names(), (std::vector<CString>{"Gamma", "Beta", "Alpha"}));
    // The second column travels with its row: "Alpha" is last now and still has its description.
    EXPECT_EQ(m_list.GetItemText(2, 1), "first");
}

TEST_F(ListCtrlTest, DeletingAllRowsTellsTheParentOnceWhenItAsks)
{
    // A nonzero answer to LVN_DELETEALLITEMS asks the list not to send LVN_DELETEITEM for the
    // single rows, so one code is expected for three rows.
    OnNotify() = [](NMHDR* hdr) -> LRESULT { return hdr->code == LVN_DELETEALLITEMS; };
    EXPECT_TRUE(m_list.DeleteAllItems());
    EXPECT_EQ(Codes(), std::vector<UINT>{LVN_DELETEALLITEMS});
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

}  // namespace
