// Notifications of the common controls reach their parent's map (the negative NM_, TVN_, LVN_
// and TCN_ codes included) and come back to the control's own map when it reflects them.
#include "ControlTestSupport.h"

#include <QTabBar>

#include <algorithm>
#include <string>
#include <vector>

using namespace ctrltest;

namespace {

// The ids are given to the controls on creation and named again in the frame's map, which uses
// them to tell the senders apart.
constexpr UINT kTree = 301;
constexpr UINT kList = 302;
constexpr UINT kTabs = 303;
constexpr UINT kShelves = 304;
constexpr UINT kSwatch = 305;

// Shared by the control classes and the frame, so one list shows the order in which child and
// parent were told. It lasts for the whole program and is cleared in SetUp.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// A tree that hears of its selection changes and lets its parent hear too.
class CLoggingTree : public CTreeCtrl {
protected:
    afx_msg BOOL OnSelChanged(NMHDR*, LRESULT*)
    {
        Log().push_back("tree reflected selchanged");
        // FALSE means the notification isn't finished here, so it goes on to the parent's map.
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingTree, CTreeCtrl)
    ON_NOTIFY_REFLECT_EX(TVN_SELCHANGED, OnSelChanged)
END_MESSAGE_MAP()

// A list view that keeps its item changes to itself.
class CLoggingList : public CListCtrl {
protected:
    // The plain reflect entry takes a void handler and counts as handled, so the parent isn't
    // told, even when nothing is logged here.
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT*)
    {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
        // Other changes, such as losing the selection or gaining the focus alone, arrive with the
        // same code and are skipped.
        if (nm->uNewState & LVIS_SELECTED)
            Log().push_back("list reflected selected " + std::to_string(nm->iItem));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
END_MESSAGE_MAP()

class CLoggingListBox : public CListBox {
protected:
    // A list box reports through WM_COMMAND, not WM_NOTIFY, so this takes the control form of
    // reflection and gets no header or result.
    afx_msg void OnSelChange() { Log().push_back("list box reflected selchange"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingListBox, CListBox)
    ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

// An owner-drawn button that draws itself from the reflected WM_DRAWITEM.
class CSwatch : public CWnd {
public:
    // Called for the reflected WM_DRAWITEM. The device context comes with the message and is
    // merely wrapped here, so it must not be kept or released; the counter lets the test tell that
    // drawing took place.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS)
    {
        CDC::FromHandle(lpDIS->hDC)->FillSolidRect(&lpDIS->rcItem, RGB(200, 30, 30));
        ++m_nDrawn;
    }
    int m_nDrawn = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSwatch, CWnd)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class CNotifiedFrame : public CWnd {
protected:
    afx_msg void OnTreeClick(NMHDR*, LRESULT* pResult)
    {
        Log().push_back("parent tree click");
        *pResult = 0;
    }
    afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT*)
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
        // The logged number is the data given to InsertItem, so it names the item: 12 stands for
        // "Bay 2".
        Log().push_back("parent tree selchanged " + std::to_string(nm->itemNew.lParam));
    }
    afx_msg void OnListChanged(NMHDR*, LRESULT*) { Log().push_back("parent list changed"); }
    afx_msg void OnTabChanged(NMHDR*, LRESULT*) { Log().push_back("parent tab changed"); }
    afx_msg void OnShelvesChanged() { Log().push_back("parent list box selchange"); }
    DECLARE_MESSAGE_MAP()
};

// An entry must match both the code and the sender's id. The list box has a WM_COMMAND entry,
// while the other three controls are served by WM_NOTIFY entries.
BEGIN_MESSAGE_MAP(CNotifiedFrame, CWnd)
    ON_NOTIFY(NM_CLICK, kTree, OnTreeClick)
    ON_NOTIFY(TVN_SELCHANGED, kTree, OnTreeSelChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, kList, OnListChanged)
    ON_NOTIFY(TCN_SELCHANGE, kTabs, OnTabChanged)
    ON_LBN_SELCHANGE(kShelves, OnShelvesChanged)
END_MESSAGE_MAP()

class NotificationRoutingTest : public ControlTest {
protected:
    // The frame is a top-level window of its own, apart from the base fixture's parent. It is
    // visible and its events are processed, so that child controls can be laid out and clicked.
    void SetUp() override
    {
        ControlTest::SetUp();
        Log().clear();
        ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "Notified", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 520, 320, nullptr, nullptr));
        testsupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        // The frame goes before the base fixture takes down what it set up.
        m_frame.DestroyWindow();
        ControlTest::TearDown();
    }
    CNotifiedFrame m_frame;
};

TEST_F(NotificationRoutingTest, NegativeNotifyCodesReachTheParentsMapEntries)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 205, 205), &m_frame, kTree));
    HTREEITEM bay = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Bay 1", 0, 0, 0, 0, 11, TVI_ROOT, TVI_LAST);
    HTREEITEM shelf = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Bay 2", 0, 0, 0, 0, 12, TVI_ROOT, TVI_LAST);
    ASSERT_TRUE(bay && shelf);
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(210, 5, 500, 40), &m_frame, kTabs));
    tabs.InsertItem(0, "Front");
    tabs.InsertItem(1, "Side");
    testsupport::ProcessPendingEvents();
    // Filling the tree and the tabs may already have logged something; the expected list starts
    // with the clicks.
    Log().clear();

    CRect label;
    // TRUE asks for the rectangle of the text alone, so its centre lies on the label and not on
    // empty space beside it.
    ASSERT_TRUE(tree.GetItemRect(shelf, &label, TRUE));
    Click(Client(tree.GetSafeHwnd()), Center(label));

    // The tabs are drawn by a QTabBar inside the control's widget, and the click has to go to that
    // child. The second tab is used because clicking the current one changes nothing.
    auto* bar = AfxGetWidget(tabs.GetSafeHwnd())->findChild<QTabBar*>();
    ASSERT_TRUE(bar);
    Click(bar, bar->tabRect(1).center());

    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(210, 50, 500, 200), &m_frame, kList));
    list.InsertColumn(0, "Fixture", LVCFMT_LEFT, 120);
    list.InsertItem(0, "Gondola");
    // The log wasn't cleared after the list was filled. The count below thus also requires that
    // inserting a row reports no item change and that this selection reports exactly one.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);

    std::vector<std::string> expected{"parent tree selchanged 12", "parent tree click", "parent tab changed",
                                      "parent list changed"};
    // The order of the click and the selection change is the control's; both arrive.
    std::vector<std::string> got = Log();
    // An ASSERT, because the ranges below step two entries into the vector and need it to be that
    // long.
    ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
    // The first two entries may come in either order; the tab and the list must follow in the
    // order in which the test used them.
    EXPECT_TRUE(std::is_permutation(got.begin(), got.begin() + 2, expected.begin()));
    EXPECT_EQ(std::vector<std::string>(got.begin() + 2, got.end()), std::vector<std::string>(expected.begin() + 2, expected.end()));
}

TEST_F(NotificationRoutingTest, ReflectedNotificationsReachTheControlsOwnMap)
{
    CLoggingTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 205, 205), &m_frame, kTree));
    HTREEITEM bay = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Bay 1", 0, 0, 0, 0, 21, TVI_ROOT, TVI_LAST);
    CLoggingList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(210, 50, 500, 200), &m_frame, kList));
    list.InsertColumn(0, "Fixture", LVCFMT_LEFT, 120);
    list.InsertItem(0, "Gondola");
    list.InsertItem(1, "Endcap");
    CLoggingListBox shelves;
    // LBS_NOTIFY is needed for the list box to send LBN_SELCHANGE at all.
    ASSERT_TRUE(shelves.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(5, 210, 205, 300), &m_frame, kShelves));
    shelves.AddString("Top");
    shelves.AddString("Base");
    testsupport::ProcessPendingEvents();
    Log().clear();

    // Selecting from code is enough for the tree and the list to notify. The list box is clicked
    // instead, since a selection set from code sends no LBN_SELCHANGE.
    tree.SelectItem(bay);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    CRect base;
    shelves.GetItemRect(1, &base);
    Click(Client(shelves.GetSafeHwnd()), Center(base));

    // The tree's handler lets the parent see its notification; the list's does not; a
    // WM_COMMAND notification the control reflects no longer reaches the parent.
    EXPECT_EQ(Log(), (std::vector<std::string>{"tree reflected selchanged", "parent tree selchanged 21",
                                               "list reflected selected 1", "list box reflected selchange"}));
}

TEST_F(NotificationRoutingTest, OwnerDrawnButtonDrawsItselfFromTheReflectedMessage)
{
    CSwatch swatch;
    // For a child window the menu argument carries the control's id, hence the cast. The button
    // starts as a plain window with no C++ object.
    HWND h = ::CreateWindowEx(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 40, 30, m_frame.GetSafeHwnd(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSwatch)), nullptr, nullptr);
    ASSERT_TRUE(h);
    // From here on the messages of the existing button go through the map of CSwatch, which must
    // be in place before the button is painted below.
    ASSERT_TRUE(swatch.SubclassWindow(h));
    // Grabbing the frame renders its children too, so the button has to draw itself during this
    // call.
    QImage shot = AfxGetWidget(m_frame.GetSafeHwnd())->grab().toImage();
    EXPECT_GT(swatch.m_nDrawn, 0);
    // The button starts at (10, 10) and measures 40 by 30, so (30, 25) is its centre.
    EXPECT_EQ(QColor(shot.pixel(30, 25)), QColor(200, 30, 30));
    swatch.DestroyWindow();
}

}  // namespace
