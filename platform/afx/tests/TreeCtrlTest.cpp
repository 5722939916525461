/*
 * Drives a CTreeCtrl through its class methods, raw TVM messages and simulated Qt clicks and keys,
 * then checks the items, the notices sent to the parent and the Qt widget behind the control. The
 * fixture builds a fresh tree under a parent window. A test installs a lambda through OnNotify()
 * to play the parent, and its return value is the parent's answer. Notices are read back with
 * Codes() and Notices(), which keep growing until cleared. The tree outlives the test body, so a
 * lambda must not touch captured locals on notices sent during teardown.
 */
#include "ControlTestSupport.h"

#include "gdi/DeviceContext.h"

#include <QImage>
#include <QLineEdit>
#include <QTreeWidget>

using namespace ctrltest;

namespace {

class TreeCtrlTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // 537 is the control id that notices carry, which the click test checks. TVS_HASBUTTONS
        // together with TVS_LINESATROOT gives top-level items a button, which the expanding test
        // has to find and click.
        ASSERT_TRUE(m_tree.Create(WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                  CRect(5, 5, 305, 255), Parent(), 537));
        // Pending Qt events run before a test measures item rectangles or clicks on them.
        testsupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        // The tree goes while the base fixture is still set up. Items that remain are reported to
        // the parent as deleted at this point.
        m_tree.DestroyWindow();
        ControlTest::TearDown();
    }
    // Lists the rows from top to bottom as the control walks them, so children of a closed item
    // are left out. With "Total Company" closed above "Last" the result has two entries, and with
    // its two regions open it has four.
    std::vector<CString> VisibleTexts()
    {
        std::vector<CString> out;
        for (HTREEITEM h = m_tree.GetFirstVisibleItem(); h; h = m_tree.GetNextVisibleItem(h))
            out.push_back(m_tree.GetItemText(h));
        return out;
    }
    // TRUE asks for the rectangle of the text alone, so a click at its centre hits the label and
    // not the button or the empty part of the row. The item must not be hidden under a closed
    // parent, since it then has no rectangle.
    QPoint LabelCenter(HTREEITEM h)
    {
        CRect r;
        EXPECT_TRUE(m_tree.GetItemRect(h, &r, TRUE));
        return Center(r);
    }
    CTreeCtrl m_tree;
};

TEST_F(TreeCtrlTest, ItemsCarryTextDataAndPlaceByInsertAfter)
{
    HTREEITEM company = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Company", 0, 0, 0, 0, 7, TVI_ROOT, TVI_LAST);
    // TVI_SORT places by text without regard to case: "east" goes before "North" and "West" after
    // it. An order by character code would put "east" last, because lower-case letters follow the
    // capitals.
    HTREEITEM north = m_tree.InsertItem("North", company, TVI_SORT);
    HTREEITEM east = m_tree.InsertItem("east", company, TVI_SORT);
    HTREEITEM west = m_tree.InsertItem("West", company, TVI_SORT);
    // TVI_FIRST ignores the sorting and goes ahead of "east", which gives First, east, North,
    // West.
    HTREEITEM first = m_tree.InsertItem("First", company, TVI_FIRST);
    ASSERT_TRUE(company && north && east && west && first);

    // The count covers the whole tree and not just the top level: one root and four children.
    EXPECT_EQ(m_tree.GetCount(), 5u);
    EXPECT_EQ(m_tree.GetRootItem(), company);
    EXPECT_EQ(m_tree.GetItemData(company), 7u);
    EXPECT_TRUE(m_tree.SetItemData(north, 42));
    EXPECT_EQ(m_tree.GetItemData(north), 42u);
    EXPECT_TRUE(m_tree.ItemHasChildren(company));
    EXPECT_FALSE(m_tree.ItemHasChildren(north));
    std::vector<CString> children;
    for (HTREEITEM h = m_tree.GetChildItem(company); h; h = m_tree.GetNextSiblingItem(h)) {
        EXPECT_EQ(m_tree.GetParentItem(h), company);
        children.push_back(m_tree.GetItemText(h));
    }
    EXPECT_EQ(children, (std::vector<CString>{"First", "east", "North", "West"}));
    EXPECT_EQ(m_tree.GetPrevSiblingItem(east), first);
    EXPECT_EQ(m_tree.GetParentItem(company), nullptr);

    EXPECT_TRUE(m_tree.SetItemText(east, "East"));
    EXPECT_EQ(m_tree.GetItemText(east), "East");

    // The messages alone do the same as the class.
    TVINSERTSTRUCT is{};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    // The cast is needed because pszText is a plain char pointer; the same field serves as an
    // output buffer when text is read.
    is.item.pszText = const_cast<char*>("Other");
    // With TVIF_CHILDREN in the mask, this claims children that do not exist. ItemHasChildren then
    // reports TRUE for a node that is still empty.
    is.item.cChildren = 1;
    auto other = reinterpret_cast<HTREEITEM>(::SendMessage(m_tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is)));
    ASSERT_TRUE(other);
    EXPECT_EQ(m_tree.GetNextSiblingItem(company), other);
    EXPECT_TRUE(m_tree.ItemHasChildren(other));
    // A null structure adds nothing and is answered with 0, the null handle.
    EXPECT_EQ(::SendMessage(m_tree, TVM_INSERTITEM, 0, 0), 0);
}

TEST_F(TreeCtrlTest, DeletingTellsTheParentAboutEveryItemChildrenFirst)
{
    // The item data 1 to 4 tells the items apart in the notices, where the text is not looked at.
    HTREEITEM root = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Root", 0, 0, 0, 0, 1, TVI_ROOT, TVI_LAST);
    m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "A", 0, 0, 0, 0, 2, root, TVI_LAST);
    m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "B", 0, 0, 0, 0, 3, root, TVI_LAST);
    m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Other", 0, 0, 0, 0, 4, TVI_ROOT, TVI_LAST);
    std::vector<LPARAM> deleted;
    OnNotify() = [&](NMHDR* hdr) -> LRESULT {
        // For a deletion the item is described in itemOld, so the data has to be read from there
        // and not from itemNew.
        if (hdr->code == TVN_DELETEITEM)
            deleted.push_back(reinterpret_cast<NMTREEVIEW*>(hdr)->itemOld.lParam);
        return 0;
    };
    EXPECT_TRUE(m_tree.DeleteItem(root));
    // B (3) goes before A (2), and Root (1) comes last: the later sibling first, and the parent
    // after its children.
    EXPECT_EQ(deleted, (std::vector<LPARAM>{3, 2, 1}));
    EXPECT_EQ(m_tree.GetCount(), 1u);
    EXPECT_FALSE(m_tree.DeleteItem(root));  // a deleted handle is refused, not used
    EXPECT_EQ(m_tree.GetItemText(root), "");

    // Destroying the window reports the remaining item, "Other" with data 4. It is done here and
    // not left to TearDown because the lambda writes to deleted, which no longer exists once the
    // test body ends.
    m_tree.DestroyWindow();
    EXPECT_EQ(deleted.back(), 4);
}

TEST_F(TreeCtrlTest, ExpandingAsksTheParentWhichMayFillOrRefuse)
{
    // A node marked as having children gets them from the parent when it first opens.
    TVINSERTSTRUCT is{};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    is.item.pszText = const_cast<char*>("Total Company");
    is.item.cChildren = 1;
    HTREEITEM root = m_tree.InsertItem(&is);
    HTREEITEM last = m_tree.InsertItem("Last");
    int expanding = 0;
    bool refuse = false;
    // The lambda plays a parent that loads on demand. TRUE refuses the change and FALSE lets it go
    // on.
    OnNotify() = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != TVN_ITEMEXPANDING)
            return 0;
        auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
        EXPECT_EQ(nm->itemNew.hItem, root);
        ++expanding;
        if (refuse)
            return TRUE;
        // Children are added just on opening and while there are none. Without the second
        // condition another opening that asks the parent would add the regions again.
        if (nm->action == TVE_EXPAND && !m_tree.GetChildItem(root)) {
            m_tree.InsertItem("Region 1", root);
            m_tree.InsertItem("Region 2", root);
        }
        return FALSE;
    };
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{"Total Company", "Last"}));
    // The regions are inserted while this call is still under way, so the tree has to look for
    // children after the parent has answered, not before.
    EXPECT_TRUE(m_tree.Expand(root, TVE_EXPAND));
    EXPECT_EQ(expanding, 1);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_TRUE(m_tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{"Total Company", "Region 1", "Region 2", "Last"}));
    EXPECT_EQ(m_tree.GetLastVisibleItem(), last);

    // Once opened, the messages open and close it without asking again.
    m_tree.Expand(root, TVE_COLLAPSE);
    m_tree.Expand(root, TVE_EXPAND);
    EXPECT_EQ(expanding, 1);

    // The user's click on the button always asks; a refusal keeps the item open.
    refuse = true;
    RECT line;
    ASSERT_TRUE(m_tree.GetItemRect(root, &line, FALSE));
    CRect label;
    m_tree.GetItemRect(root, &label, TRUE);
    UINT flags = 0;
    // The starting x is a placeholder that the scan below replaces; y, the middle of the row, is
    // what counts here.
    QPoint button(label.left - m_tree.GetIndent() / 2 - 16, Center(line).y());
    // Probes from the left edge towards the label until the hit test names the button. HitTest
    // rewrites flags on each probe, so leaving the loop at the first match keeps that result for
    // the assertion below. If no pixel matches, the assertion ends the test before a click is
    // made.
    for (int x = 0; x < label.left; ++x) {
        m_tree.HitTest(CPoint(x, button.y()), &flags);
        if (flags & TVHT_ONITEMBUTTON) {
            button.setX(x);
            break;
        }
    }
    ASSERT_TRUE(flags & TVHT_ONITEMBUTTON);
    Click(Client(m_tree), button);
    // The parent was asked, so the counter goes from 1 to 2, but its TRUE left the item open.
    EXPECT_EQ(expanding, 2);
    EXPECT_TRUE(m_tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
    refuse = false;
    // The same button now closes the item. The action is not TVE_EXPAND, so the lambda adds
    // nothing.
    Click(Client(m_tree), button);
    EXPECT_FALSE(m_tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{"Total Company", "Last"}));
}

TEST_F(TreeCtrlTest, AClickSelectsByMouseThenNotifiesTheClick)
{
    HTREEITEM a = m_tree.InsertItem("Alpha");
    HTREEITEM b = m_tree.InsertItem("Beta");
    std::vector<UINT> actions;
    bool refuse = false;
    OnNotify() = [&](NMHDR* hdr) -> LRESULT {
        // The cast to NMTREEVIEW is made for these two codes alone, since NM_CLICK does not bring
        // that structure.
        if (hdr->code == TVN_SELCHANGING || hdr->code == TVN_SELCHANGED)
            actions.push_back(reinterpret_cast<NMTREEVIEW*>(hdr)->action);
        // Gives 1 for TVN_SELCHANGING while refuse is set, which vetoes the selection, and 0 for
        // other notices.
        return hdr->code == TVN_SELCHANGING && refuse;
    };
    Click(Client(m_tree), LabelCenter(b));
    // The selection is settled before NM_CLICK goes out, so a click handler in the parent already
    // sees the new item as selected.
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED, NM_CLICK}));
    EXPECT_EQ(actions, (std::vector<UINT>{TVC_BYMOUSE, TVC_BYMOUSE}));
    EXPECT_EQ(m_tree.GetSelectedItem(), b);
    EXPECT_TRUE(m_tree.GetItemState(b, TVIS_SELECTED) & TVIS_SELECTED);
    EXPECT_EQ(Notices().back().id, 537u);

    refuse = true;
    Click(Client(m_tree), LabelCenter(a));
    EXPECT_EQ(m_tree.GetSelectedItem(), b);
    // The veto holds for a selection made by code as well, and SelectItem reports it by returning
    // FALSE.
    EXPECT_FALSE(m_tree.SelectItem(a));
    refuse = false;
    // The refused attempts left their own TVN_SELCHANGING entries, so both logs are emptied before
    // the exact comparisons below.
    Notices().clear();
    actions.clear();
    EXPECT_TRUE(m_tree.SelectItem(a));
    EXPECT_EQ(m_tree.GetSelectedItem(), a);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED}));
    // A selection made by code carries TVC_UNKNOWN, which lets the parent tell it from TVC_BYMOUSE
    // above.
    EXPECT_EQ(actions, (std::vector<UINT>{TVC_UNKNOWN, TVC_UNKNOWN}));
}

TEST_F(TreeCtrlTest, DoubleClickAndRightArrowOpenTheItem)
{
    TVINSERTSTRUCT is{};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT;
    is.item.pszText = const_cast<char*>("Root");
    HTREEITEM root = m_tree.InsertItem(&is);
    HTREEITEM child = m_tree.InsertItem("Child", root);
    WORD key = 0;
    OnNotify() = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == TVN_KEYDOWN)
            key = reinterpret_cast<NMTVKEYDOWN*>(hdr)->wVKey;
        return 0;
    };
    DoubleClick(Client(m_tree), LabelCenter(root));
    auto codes = Codes();
    // A double click brings other notices too, so the code is searched for and the whole list is
    // not compared.
    EXPECT_NE(std::find(codes.begin(), codes.end(), NM_DBLCLK), codes.end());
    EXPECT_TRUE(m_tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
    ASSERT_EQ(m_tree.GetNextVisibleItem(root), child);

    // The double click left the item open. It is closed, selected and given the focus so that the
    // right arrow has something to open and acts on this item.
    m_tree.Expand(root, TVE_COLLAPSE);
    m_tree.SelectItem(root);
    m_tree.SetFocus();
    // The key goes to the Qt widget as Qt::Key_Right, and the parent has to see it as VK_RIGHT.
    Key(AfxGetWidget(m_tree), Qt::Key_Right);
    EXPECT_EQ(key, VK_RIGHT);
    EXPECT_TRUE(m_tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(TreeCtrlTest, HitTestNamesThePartsAndCheckBoxesToggle)
{
    m_tree.ModifyStyle(0, TVS_CHECKBOXES);
    HTREEITEM a = m_tree.InsertItem("Alpha");
    HTREEITEM b = m_tree.InsertItem("Beta");
    EXPECT_FALSE(m_tree.GetCheck(a));
    EXPECT_TRUE(m_tree.SetCheck(b, TRUE));
    EXPECT_TRUE(m_tree.GetCheck(b));
    // The check is kept as a state image index, 1 for unchecked and 2 for checked, shifted up by
    // 12 bits. A checked item therefore reads 0x2000.
    EXPECT_EQ(m_tree.GetItemState(b, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));

    CRect label;
    ASSERT_TRUE(m_tree.GetItemRect(a, &label, TRUE));
    UINT flags = 0;
    EXPECT_EQ(m_tree.HitTest(label.CenterPoint(), &flags), a);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMLABEL));
    // The space to the right of the text still belongs to the item's row; the flag alone tells it
    // from the label.
    EXPECT_EQ(m_tree.HitTest(CPoint(label.right + 20, label.CenterPoint().y), &flags), a);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMRIGHT));
    // The control is 250 high and holds two rows, so y = 200 lies below the last item.
    EXPECT_EQ(m_tree.HitTest(CPoint(10, 200), &flags), nullptr);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_NOWHERE));
    EXPECT_EQ(m_tree.HitTest(CPoint(10, -5), &flags), nullptr);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ABOVE));

    // The check box is the square just left of the label.
    CPoint box(label.left - label.Height() / 2, label.CenterPoint().y);
    EXPECT_EQ(m_tree.HitTest(box, &flags), a);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMSTATEICON));
    Click(Client(m_tree), QPoint(box.x, box.y));
    EXPECT_TRUE(m_tree.GetCheck(a));
    Click(Client(m_tree), QPoint(box.x, box.y));
    EXPECT_FALSE(m_tree.GetCheck(a));
}

// A negative result puts a before b. For data 3 and 2 with sign 1 it is (2 - 3) * 1 = -1, so 3
// comes first; a sign of -1 would turn the order round. The sign is the third member of the
// TVSORTCB given to SortChildrenCB.
int CALLBACK ByDataDescending(LPARAM a, LPARAM b, LPARAM sign) { return static_cast<int>((b - a) * sign); }

TEST_F(TreeCtrlTest, SortsChildrenByTextOrByTheCallersComparison)
{
    HTREEITEM root = m_tree.InsertItem("Root");
    // Insertion, text and descending data give three different orders here, so neither sort can
    // pass by leaving the items as they were. The first entry names std::pair and the others take
    // its type.
    for (auto [text, data] : {std::pair{"pear", 2}, {"Apple", 3}, {"fig", 1}})
        m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, text, 0, 0, 0, 0, data, root, TVI_LAST);
    // Opened before sorting, so that the last check can show that moving the children does not
    // close their parent.
    m_tree.Expand(root, TVE_EXPAND);
    auto children = [&] {
        std::vector<CString> out;
        for (HTREEITEM h = m_tree.GetChildItem(root); h; h = m_tree.GetNextSiblingItem(h))
            out.push_back(m_tree.GetItemText(h));
        return out;
    };
    EXPECT_TRUE(m_tree.SortChildren(root));
    EXPECT_EQ(children(), (std::vector<CString>{"Apple", "fig", "pear"}));
    TVSORTCB sort{root, ByDataDescending, 1};
    EXPECT_TRUE(m_tree.SortChildrenCB(&sort));
    EXPECT_EQ(children(), (std::vector<CString>{"Apple", "pear", "fig"}));
    EXPECT_TRUE(m_tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(TreeCtrlTest, LabelEditKeepsTheNewTextOnlyWhenTheParentAgrees)
{
    m_tree.ModifyStyle(0, TVS_EDITLABELS);
    HTREEITEM item = m_tree.InsertItem("Old");
    BOOL accept = TRUE;
    std::vector<std::string> ended;
    OnNotify() = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != TVN_ENDLABELEDIT)
            return 0;
        auto* di = reinterpret_cast<NMTVDISPINFO*>(hdr);
        // A cancelled edit arrives with a null pszText, which must not be turned into a
        // std::string directly.
        ended.push_back(di->item.pszText ? di->item.pszText : "<cancelled>");
        return accept;
    };
    // Looks through the tree's client widget for an editor that is showing. Hidden ones are passed
    // over, and null means that no edit is open.
    auto openEditor = [&]() -> QLineEdit* {
        for (QLineEdit* e : Client(m_tree)->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    };
    // Replaces the text of the open editor after checking that it started with the item's current
    // text. ASSERT_TRUE returns from the lambda alone, so the test body goes on after such a
    // failure.
    auto typeInEditor = [&](const char* text) {
        QLineEdit* editor = openEditor();
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), QString::fromUtf8(static_cast<LPCTSTR>(m_tree.GetItemText(item))));
        editor->setText(text);
    };
    m_tree.EditLabel(item);
    EXPECT_EQ(Codes().front(), TVN_BEGINLABELEDIT);
    typeInEditor("New");
    // FALSE ends the edit by offering the text to the parent, and TRUE, used further down, drops
    // it.
    EXPECT_TRUE(m_tree.EndEditLabelNow(FALSE));
    EXPECT_EQ(m_tree.GetItemText(item), "New");

    accept = FALSE;
    m_tree.EditLabel(item);
    typeInEditor("Refused");
    m_tree.EndEditLabelNow(FALSE);
    EXPECT_EQ(m_tree.GetItemText(item), "New");

    m_tree.EditLabel(item);
    typeInEditor("Dropped");
    m_tree.EndEditLabelNow(TRUE);
    EXPECT_EQ(m_tree.GetItemText(item), "New");
    // The refused text was still reported, because the parent decides after it has seen it.
    EXPECT_EQ(ended, (std::vector<std::string>{"New", "Refused", "<cancelled>"}));

    // A parent that refuses the start keeps the editor closed.
    OnNotify() = [](NMHDR* hdr) -> LRESULT { return hdr->code == TVN_BEGINLABELEDIT; };
    m_tree.EditLabel(item);
    EXPECT_EQ(openEditor(), nullptr);
}

TEST_F(TreeCtrlTest, PaintsItselfIntoAGivenDeviceContext)
{
    HTREEITEM item = m_tree.InsertItem("WWWWWWWW");
    CRect label;
    ASSERT_TRUE(m_tree.GetItemRect(item, &label, TRUE));
    // The image has the size of the client widget, so label coordinates can be used as pixel
    // coordinates.
    QImage image(Client(m_tree)->size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    HDC dc = afx::gdi::CreateImageDC(&image);
    // A device context in wParam makes the control paint into it at once instead of waiting for a
    // paint event.
    m_tree.SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    afx::gdi::DestroyDC(dc);
    int dark = 0;
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = label.left; x < label.right; ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 10);
    // A point clear of the label has lost the red fill, so the control painted its empty
    // background too.
    EXPECT_NE(image.pixel(label.right + 30, label.bottom + 30), QColor(Qt::red).rgb());
}

TEST_F(TreeCtrlTest, ImagesOfTheListShowOnTheItems)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1));
    CBitmap strip;
    // The strip is 32 wide, which makes two images of 16. It gets no pixel data, as the checks
    // look at counts and at the presence of an icon.
    ASSERT_TRUE(strip.CreateBitmap(32, 16, 1, 32, nullptr));
    // Add returns the index of the first new image, so 0 goes with a count of 2.
    EXPECT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 2);
    EXPECT_EQ(m_tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(m_tree.GetImageList(TVSIL_NORMAL), &images);
    HTREEITEM item = m_tree.InsertItem("Pictured", 0, 1);
    int image = -1, selected = -1;
    EXPECT_TRUE(m_tree.GetItemImage(item, image, selected));
    EXPECT_EQ(image, 0);
    EXPECT_EQ(selected, 1);
    auto* widget = dynamic_cast<QTreeWidget*>(AfxGetWidget(m_tree));
    ASSERT_TRUE(widget);
    EXPECT_FALSE(widget->topLevelItem(0)->icon(0).isNull());
    // The list is a local that ends with this body, while the tree lives until TearDown, so the
    // tree has to let go of it first.
    m_tree.SetImageList(nullptr, TVSIL_NORMAL);
}

}  // namespace
