// The layout view's Find window on the sample data set: the values matched by their formatted
// beginning in the order of the content tree, Find Next stepping and wrapping, the layer rule,
// the pan to a hidden match and the zoom onto one, its messages, the lookup list, and the field
// and value the view keeps per level.
#include "LayoutTools.h"

#include "LayoutGotoDlg.h"
#include "viewcfg/GoToDlg.h"

#include "Request.h"

#include "MapField.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives the Find window by window messages and compares its matches, the view's selection, its
// pixels and its viewport with what the sample rows predict. Tests that search for particular
// values write them into lv10loc rows before opening the view, then open the window, choose a
// field, enter a value and read the results back. ProductField turns an application field number
// into the map field id that the field box keeps as item data. Expected matches are cells taken
// from the open view in tree order, so they hold for that view alone and are gathered again after
// a reopen. The database, the preferences and the layering option outlive a single test, which is
// why several tests end by putting a column back.
WORD ProductField(int appField)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_PRODUCT, ENTITY_LOCATION);
}

class LayoutFind : public layouttools::LayoutTools {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutfind", "ADMIN pw 1 1 dsn u p"); }
    // Runs even when an ASSERT leaves the test body early, so a layer restriction, a default field
    // or layering switched on by one test does not reach the next.
    void TearDown() override
    {
        CPreference::WriteSetting("RESTRICT_FIND_TO_ACTIVE_LAYER", 0);
        CPreference::WriteSetting("FIND_DEFAULT_FIELD_ID_LV10", 0);
        CAppOptions::SetLayering(FALSE);
        LayoutTools::TearDown();
    }
    // Sends the command as the menu would and then asks the view which Find window it holds. The
    // result is null if none was made, so callers check it. Calling it while a window is already
    // open is expected to give that same window.
    static CLayoutGotoDlg* OpenFind(CLayout& view)
    {
        view.SendMessage(WM_COMMAND, 32798);
        testsupport::PumpMessages();
        return view.GetLayoutGotoDlg();
    }
    // Sends the dialog the notification a pressed button would send. It goes to the dialog and not
    // to the button, so the handler runs even when the button is disabled; the zoom message test
    // depends on that.
    static void Click(CDialog& dialog, int id)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
        testsupport::PumpMessages();
    }
    // Looks the field up by item data, so the entry's wording and place in the list do not matter.
    // False means the level does not list the field.
    static bool ChooseField(CLayoutGotoDlg& dialog, WORD fieldId)
    {
        for (int i = 0; i < dialog.m_ctlField.GetCount(); ++i)
            if (dialog.m_ctlField.GetItemData(i) == fieldId) {
                dialog.m_ctlField.SetCurSel(i);
                // SetCurSel changes a combo box without notifying its parent. The notification is
                // sent by hand so that the dialog reacts as it does to a user's choice: it swaps
                // the edit and the lookup list and forgets the last search text.
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CLayoutGotoDlg::kField, CBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(dialog.m_ctlField.m_hWnd));
                return true;
            }
        return false;
    }
    // Writes the text anew on each call, even if it is the same. Whether the click starts a search
    // or steps to the next match is left to the dialog, which compares the text with the one it
    // kept.
    static void FindNext(CLayoutGotoDlg& dialog, const char* text)
    {
        dialog.SetDlgItemText(CLayoutGotoDlg::kValue, text);
        Click(dialog, CLayoutGotoDlg::kFindNext);
    }
    // The view's objects of its level that pass the test, in the order of the content tree.
    static std::vector<const CCubeCell*> TreeOrder(CLayout& view, const std::function<bool(const CCubeCell&)>& test)
    {
        std::vector<const CCubeCell*> cells;
        // The qualified name reaches the base class's list of cells; this overload hides it, so an
        // unqualified call with one argument would not compile.
        for (const CCubeCell* pCell : LayoutTools::TreeOrder(view))
            if (test(*pCell))
                cells.push_back(pCell);
        return cells;
    }
    // Copies the dialog's matches in list order, so a comparison with TreeOrder checks the
    // sequence as well as the content. GetNext hands out the entry and moves pos on; pos becomes
    // null after the last one and ends the loop.
    static std::vector<const CCubeCell*> Matches(const CLayoutGotoDlg& dialog)
    {
        std::vector<const CCubeCell*> cells;
        for (POSITION pos = dialog.GetMatches().GetHeadPosition(); pos;)
            cells.push_back(static_cast<const CCubeCell*>(dialog.GetMatches().GetNext(pos)));
        return cells;
    }
    // Turns the selected view objects into their cells, so that a selection can be compared
    // directly with the dialog's current match.
    static std::vector<const CCubeCell*> SelectedCells(CLayout& view)
    {
        std::vector<const CCubeCell*> cells;
        for (const VObject* pObject : Selection(view))
            cells.push_back(pObject->Cell());
        return cells;
    }
    // The ids of the first placed products of the cereal planogram.
    static std::vector<long> ProductIds(int count)
    {
        std::vector<long> ids;
        // The inner query picks the lowest ids up to the limit, and the outer one joins them into
        // a single string, since QueryValue hands back one value. The ids come out ascending, so
        // ids[0] is the lowest.
        const std::string rows = s_sample->QueryValue(
            "SELECT string_agg(lv10loc_id::text, ',' ORDER BY lv10loc_id) FROM (SELECT lv10loc_id FROM "
            "tsydata.lv10loc WHERE lv7loc_id = " + std::to_string(layouttest::kCereal) +
            " AND placed = 1 ORDER BY lv10loc_id LIMIT " + std::to_string(count) + ") AS p");
        // Splits the list at its commas. For "12,7" the first pass finds the comma at 2, stores 12
        // and goes on at 3; the second finds none, stores 7 and sets start to the length, which
        // ends the loop. An empty string gives no ids, and the callers' size checks then stop the
        // test.
        for (size_t start = 0; start < rows.size();) {
            const size_t end = rows.find(',', start);
            ids.push_back(std::stol(rows.substr(start, end == std::string::npos ? std::string::npos : end - start)));
            start = end == std::string::npos ? rows.size() : end + 1;
        }
        return ids;
    }
    // Destroying the frame takes the view with it, so neither the view nor its Find window may be
    // used afterwards. The pending events are worked off here so that they do not run into the
    // next view a test opens.
    static void Close(CLayout* pLayout)
    {
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // The screen once the view has painted what waits.
    static QImage Painted(CLayout& view)
    {
        // Paints the invalid area at once. Without it the picture could still show the selection
        // as it was before the last search.
        view.UpdateWindow();
        testsupport::ProcessPendingEvents();
        return ScreenNow(view);
    }
    // The pixels of the rectangle that differ between the two pictures, but those of the
    // excluded rectangle.
    static int ChangedPixels(const QImage& before, const QImage& after, const CRect& rect, const CRect& excluded = CRect())
    {
        int changed = 0;
        // The rectangle is clamped to the first picture, so a match partly off the screen is
        // counted over its visible part. Right and bottom are exclusive, as CRect has them. The
        // default excluded rectangle is empty and contains no point, so nothing is left out then.
        for (int y = std::max(0, int(rect.top)); y < std::min(before.height(), int(rect.bottom)); ++y)
            for (int x = std::max(0, int(rect.left)); x < std::min(before.width(), int(rect.right)); ++x)
                changed += !excluded.PtInRect(CPoint(x, y)) && before.pixel(x, y) != after.pixel(x, y);
        return changed;
    }
    // What the view draws of an object: its frame takes in the right and bottom edge of its
    // rectangle too, the column or row it shares with the neighbour there.
    static CRect DrawnRectOfCell(CLayout& view, const CCubeCell* pCell)
    {
        CRect rect = WindowRectOfCell(view, pCell);
        // A CRect's right and bottom lie just outside it: one from 10 to 50 covers the columns 10
        // to 49. Adding 1 takes in column 50, where the frame is drawn.
        rect.right += 1;
        rect.bottom += 1;
        return rect;
    }
    // Works the rectangle out from the viewport's present state, so callers ask again after each
    // pan or zoom and do not reuse an earlier result.
    static CRect WindowRectOfCell(CLayout& view, const CCubeCell* pCell)
    {
        return WindowRectOf(view, view.GetViewPort()->ViewObject(pCell));
    }
};

TEST_F(LayoutFind, ValuesMatchByTheirBeginningInTreeOrderAndFindNextWraps)
{
    const std::vector<long> ids = ProductIds(6);
    ASSERT_EQ(ids.size(), 6u);
    // Paired with the ids by index. "12", "120" and "12.5" begin with the search text; "1.2" has
    // the same digits but a point between them, "212" holds the text further in, and "0" not at
    // all. So ids[0] to ids[2] must match.
    const char* slopes[] = {"12", "120", "12.5", "1.2", "212", "0"};
    for (size_t i = 0; i < ids.size(); ++i)
        s_sample->Execute("UPDATE tsydata.lv10loc SET slope = " + std::string(slopes[i]) +
                          " WHERE lv10loc_id = " + std::to_string(ids[i]));
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_PRODUCT);
    const std::set<long> matching = {ids[0], ids[1], ids[2]};
    // The expected order is taken from the view, because the ids' ascending order need not be the
    // tree's. Value 1 of a cell is compared with the row's lv10loc_id.
    const std::vector<const CCubeCell*> expected =
        TreeOrder(*pLayout, [&](const CCubeCell& cell) { return matching.count(cell.GetLongValue(1)) > 0; });
    ASSERT_EQ(expected.size(), 3u);

    CLayoutGotoDlg* pFind = OpenFind(*pLayout);
    ASSERT_NE(pFind, nullptr);
    EXPECT_FALSE(pFind->GetDlgItem(CLayoutGotoDlg::kZoom)->IsWindowEnabled());
    // Its right edge on the view's (within the frame the window system adds when it first shows
    // the window), its top kept.
    CRect own, view;
    pFind->GetWindowRect(&own);
    pLayout->GetWindowRect(&view);
    EXPECT_LE(std::abs(own.right - view.right), 2) << own.right << " " << view.right;
    EXPECT_LT(own.left, view.right - 100);
    ASSERT_TRUE(ChooseField(*pFind, ProductField(20)));
    FindNext(*pFind, "12");
    EXPECT_EQ(Matches(*pFind), expected);
    EXPECT_EQ(pFind->GetCurrentMatch(), expected[0]);
    EXPECT_EQ(SelectedCells(*pLayout), std::vector<const CCubeCell*>{expected[0]});
    EXPECT_EQ(pLayout->GetSelectObjectList().m_SelectionType, SELECTION_CELLS);
    EXPECT_TRUE(pFind->GetDlgItem(CLayoutGotoDlg::kZoom)->IsWindowEnabled());
    // The first search stands on match 0, so four more clicks with the same text give 1, 2, 0 and
    // 1. The last step shows that stepping goes on normally after the wrap.
    for (size_t step : {1u, 2u, 0u, 1u}) {
        FindNext(*pFind, "12");
        EXPECT_EQ(pFind->GetCurrentMatch(), expected[step]) << "after the last match the first";
        EXPECT_EQ(SelectedCells(*pLayout), std::vector<const CCubeCell*>{expected[step]});
    }
    testsupport::SaveScreenshot(*pFind, "layout-find");
    Click(*pFind, CLayoutGotoDlg::kClose);
    EXPECT_EQ(pLayout->GetLayoutGotoDlg(), nullptr);
    Close(pLayout);
}

TEST_F(LayoutFind, TextIgnoresCaseAndTheSameTextInOtherCaseStepsOn)
{
    const std::vector<long> ids = ProductIds(4);
    ASSERT_EQ(ids.size(), 4u);
    // "ABCD" and "abcx" begin with "abc" once case is ignored. "xabc" holds it only further in,
    // and "ab" is shorter than the search text, so neither may match.
    const char* texts[] = {"ABCD", "abcx", "xabc", "ab"};
    for (size_t i = 0; i < ids.size(); ++i)
        s_sample->Execute("UPDATE tsydata.lv10loc SET plan_section_id = '" + std::string(texts[i]) +
                          "' WHERE lv10loc_id = " + std::to_string(ids[i]));
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const std::set<long> matching = {ids[0], ids[1]};
    const std::vector<const CCubeCell*> expected =
        TreeOrder(*pLayout, [&](const CCubeCell& cell) { return matching.count(cell.GetLongValue(1)) > 0; });
    ASSERT_EQ(expected.size(), 2u);
    CLayoutGotoDlg* pFind = OpenFind(*pLayout);
    ASSERT_NE(pFind, nullptr);
    ASSERT_TRUE(ChooseField(*pFind, ProductField(999)));
    // The picture to compare with, taken after the Find window is open and the field chosen but
    // before anything is selected. Later differences inside a match's rectangle then come from its
    // selection.
    const QImage unselected = Painted(*pLayout);
    FindNext(*pFind, "abc");
    EXPECT_EQ(Matches(*pFind), expected);
    // The screen shows the match selected, and the one before as it was once the next is.
    EXPECT_GT(ChangedPixels(unselected, Painted(*pLayout), WindowRectOfCell(*pLayout, expected[0])), 0);
    EXPECT_EQ(pFind->GetLastSearchText(), "ABC") << "kept in upper case";
    // The kept text is "ABC", so the upper case form of the first search counts as the same text
    // and moves to the second match. A new search would have stood on the first again.
    FindNext(*pFind, "ABC");
    EXPECT_EQ(pFind->GetCurrentMatch(), expected[1]) << "no new search";
    // The two matches may be neighbours in either order (the tree's order is the rows'):
    // the edge they share is drawn by the selected one.
    EXPECT_EQ(ChangedPixels(unselected, Painted(*pLayout), WindowRectOfCell(*pLayout, expected[0]),
                            DrawnRectOfCell(*pLayout, expected[1])),
              0);
    EXPECT_GT(ChangedPixels(unselected, Painted(*pLayout), WindowRectOfCell(*pLayout, expected[1])), 0);
    EXPECT_EQ(Matches(*pFind), expected);
    // A field change searches anew: the first match again.
    ASSERT_TRUE(ChooseField(*pFind, ProductField(999)));
    EXPECT_TRUE(pFind->GetLastSearchText().IsEmpty());
    FindNext(*pFind, "ABC");
    EXPECT_EQ(pFind->GetCurrentMatch(), expected[0]);
    Close(pLayout);
    // Clears the column in all rows, so the texts written here cannot turn up as matches in a
    // later test.
    s_sample->Execute("UPDATE tsydata.lv10loc SET plan_section_id = NULL");
}

TEST_F(LayoutFind, MessagesForMissingInputNoMatchAndZoomWithoutAMatch)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CLayoutGotoDlg* pFind = OpenFind(*pLayout);
    ASSERT_NE(pFind, nullptr);
    // The first case needs a field box without a selection, since its field 0 means that the loop
    // chooses nothing. That is also why it has to come first: the later cases leave a field
    // chosen.
    pFind->m_ctlField.SetCurSel(-1);
    struct Case {
        WORD field;
        const char* value;
        const char* message;
    };
    for (const Case& c : {Case{0, "x", "Please choose a field description."},
                          Case{ProductField(999), "", "Please enter a search value."},
                          Case{ProductField(999), "no such value", "The item was not found."}}) {
        if (c.field) {
            ASSERT_TRUE(ChooseField(*pFind, c.field));
        }
        // The script has to exist before the click, because the message box opens and is answered
        // while FindNext is still running. A fresh one per case keeps the count of seen boxes at
        // one.
        testsupport::MessageBoxScript boxes;
        boxes.Expect(c.message, IDOK);
        FindNext(*pFind, c.value);
        EXPECT_EQ(boxes.Seen().size(), 1u) << c.message;
        EXPECT_EQ(pFind->GetCurrentMatch(), nullptr);
    }
    EXPECT_FALSE(pFind->GetDlgItem(CLayoutGotoDlg::kZoom)->IsWindowEnabled()) << "no match, no zoom";
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Please select an object.", IDOK);
        // The button is disabled at this point, but Click addresses the dialog, so the handler
        // runs and gives its own message.
        Click(*pFind, CLayoutGotoDlg::kZoom);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    // A lookup field: its values in the list, which takes the edit's place.
    const WORD pattern = ProductField(401);
    ASSERT_TRUE(ChooseField(*pFind, pattern));
    EXPECT_EQ(pFind->GetLookupField(), pattern);
    EXPECT_TRUE(pFind->m_ctlValueList.IsWindowVisible());
    EXPECT_FALSE(pFind->GetDlgItem(CLayoutGotoDlg::kValue)->IsWindowVisible());
    // The list can come up with an entry already selected, so the selection is taken away to reach
    // the message for a missing one.
    pFind->m_ctlValueList.SetCurSel(-1);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Please select a value from the lookup list", IDOK);
        // Clicks the button directly, because the value comes from the list; FindNext would write
        // into the hidden edit first.
        Click(*pFind, CLayoutGotoDlg::kFindNext);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    ASSERT_TRUE(ChooseField(*pFind, ProductField(999)));
    EXPECT_FALSE(pFind->m_ctlValueList.IsWindowVisible());
    EXPECT_TRUE(pFind->GetDlgItem(CLayoutGotoDlg::kValue)->IsWindowVisible());
    Close(pLayout);
}

TEST_F(LayoutFind, ALookupValueFindsTheObjectsOfItsKey)
{
    const std::vector<long> ids = ProductIds(3);
    ASSERT_EQ(ids.size(), 3u);
    // Gives every product of the planogram pattern 0, so that after the two updates below no other
    // product holds the key being searched for.
    s_sample->Execute("UPDATE tsydata.lv10loc SET fill_pattern = 0 WHERE lv7loc_id = " +
                      std::to_string(layouttest::kCereal));
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CLayoutGotoDlg* pFind = OpenFind(*pLayout);
    ASSERT_NE(pFind, nullptr);
    ASSERT_TRUE(ChooseField(*pFind, ProductField(401)));
    ASSERT_GE(pFind->m_ctlValueList.GetCount(), 2) << "the pattern table's rows";
    EXPECT_EQ(pFind->m_ctlValueList.GetCurSel(), 0);
    // The second entry's key on two products.
    const auto key = static_cast<long>(pFind->m_ctlValueList.GetItemData(1));
    ASSERT_NE(key, 0);
    // This view was opened only to learn the key. The rows change next, so a second view is opened
    // to load them.
    Close(pLayout);
    for (long id : {ids[0], ids[2]})
        s_sample->Execute("UPDATE tsydata.lv10loc SET fill_pattern = " + std::to_string(key) +
                          " WHERE lv10loc_id = " + std::to_string(id));
    pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pFind = OpenFind(*pLayout);
    ASSERT_NE(pFind, nullptr);
    ASSERT_TRUE(ChooseField(*pFind, ProductField(401)));
    pFind->m_ctlValueList.SetCurSel(1);
    Click(*pFind, CLayoutGotoDlg::kFindNext);
    // ids[1] keeps pattern 0 and serves as the product that must not be found.
    const std::set<long> matching = {ids[0], ids[2]};
    EXPECT_EQ(Matches(*pFind),
              TreeOrder(*pLayout, [&](const CCubeCell& cell) { return matching.count(cell.GetLongValue(1)) > 0; }));
    CString chosen;
    pFind->m_ctlValueList.GetLBText(1, chosen);
    Click(*pFind, CLayoutGotoDlg::kClose);
    // The lookup entry's text is what the view keeps, and the next window selects it again.
    EXPECT_EQ(pLayout->GetFindField(HL_PRODUCT), ProductField(401));
    // The view keeps the entry's wording and not its key or index. The reopened window finds entry
    // 1 again from that wording, which the selection check below confirms.
    EXPECT_EQ(pLayout->GetFindValue(HL_PRODUCT), chosen);
    pFind = OpenFind(*pLayout);
    ASSERT_NE(pFind, nullptr);
    EXPECT_EQ(pFind->m_ctlValueList.GetCurSel(), 1);
    Close(pLayout);
    s_sample->Execute("UPDATE tsydata.lv10loc SET fill_pattern = 0 WHERE lv7loc_id = " +
                      std::to_string(layouttest::kCereal));
}

TEST_F(LayoutFind, AHiddenMatchIsCentredAtTheSameScaleAVisibleOneStaysAndZoomLeavesAnEighth)
{
    const std::vector<long> ids = ProductIds(2);
    ASSERT_EQ(ids.size(), 2u);
    for (long id : ids)
        s_sample->Execute("UPDATE tsydata.lv10loc SET plan_section_id = 'FINDME' WHERE lv10loc_id = " +
                          std::to_string(id));
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Both products carry the text, and either may come first in the tree. The front one is where
    // a new search has to stand.
    const CCubeCell* pMatch =
        TreeOrder(*pLayout, [&](const CCubeCell& cell) { return cell.GetLongValue(1) == ids[0] || cell.GetLongValue(1) == ids[1]; })
            .front();
    VViewport* pViewport = pLayout->GetViewPort();
    CRect client;
    pLayout->GetClientRect(&client);

    // Visible: nothing moves.
    const double xOffset = pViewport->GetXOffset(), yOffset = pViewport->GetYOffset();
    CLayoutGotoDlg* pFind = OpenFind(*pLayout);
    ASSERT_NE(pFind, nullptr);
    ASSERT_TRUE(ChooseField(*pFind, ProductField(999)));
    FindNext(*pFind, "findme");
    ASSERT_EQ(pFind->GetCurrentMatch(), pMatch);
    EXPECT_EQ(pViewport->GetXOffset(), xOffset);
    EXPECT_EQ(pViewport->GetYOffset(), yOffset);

    // Hidden: zoomed in about a corner far from it, the match is centred at that scale.
    const CRect before = WindowRectOfCell(*pLayout, pMatch);
    // Takes the corner opposite to the match, one pixel inside the client. With a client from 0 to
    // 800 and the match's centre at x 200, the zoom point is 799; a threefold zoom about it moves
    // that centre to 799 - 3 * 599 = -998, well outside.
    const CPoint far(before.CenterPoint().x < client.CenterPoint().x ? client.right - 1 : client.left + 1,
                     before.CenterPoint().y < client.CenterPoint().y ? client.bottom - 1 : client.top + 1);
    pLayout->Zoom(3.0f, far);
    CRect shown = WindowRectOfCell(*pLayout, pMatch);
    CRect inside;
    // The intersection equals the rectangle only if the match lies wholly inside the client. A
    // match partly or fully outside passes, and the pan below then has something to do.
    ASSERT_FALSE(inside.IntersectRect(shown, client) && inside == shown) << "the match must lie outside";
    const double xScale = pViewport->GetXScale(), yScale = pViewport->GetYScale();
    // Uses the Find command and not Find Next: with the text unchanged, Find Next would step on to
    // the second product, while this has to stand on the first match again.
    pFind->SendMessage(WM_COMMAND, CLayoutGotoDlg::kFind);
    testsupport::PumpMessages();
    ASSERT_EQ(pFind->GetCurrentMatch(), pMatch);
    // Compared relative to the size of the scale, with fabs so that a negative scale still gives a
    // positive tolerance.
    EXPECT_NEAR(pViewport->GetXScale(), xScale, std::fabs(xScale) * 1e-6);
    EXPECT_NEAR(pViewport->GetYScale(), yScale, std::fabs(yScale) * 1e-6);
    shown = WindowRectOfCell(*pLayout, pMatch);
    pLayout->GetClientRect(&client);  // less the scroll bars the zoom showed
    EXPECT_NEAR(shown.CenterPoint().x, client.CenterPoint().x, 2);
    EXPECT_NEAR(shown.CenterPoint().y, client.CenterPoint().y, 2);

    // Zoom: an eighth of the client off each side, on the axis the match fills.
    Click(*pFind, CLayoutGotoDlg::kZoom);
    EXPECT_TRUE(pLayout->IsZoomed());
    shown = WindowRectOfCell(*pLayout, pMatch);
    pLayout->GetClientRect(&client);
    // A client 800 wide gives a margin of 100, so the match has to lie between 98 and 702,
    // counting the 2 pixels allowed for rounding.
    const int marginX = client.Width() / 8, marginY = client.Height() / 8;
    EXPECT_GE(shown.left, client.left + marginX - 2);
    EXPECT_LE(shown.right, client.right - marginX + 2);
    EXPECT_GE(shown.top, client.top + marginY - 2);
    EXPECT_LE(shown.bottom, client.bottom - marginY + 2);
    const bool fillsAcross = std::abs(shown.left - (client.left + marginX)) <= 2 &&
                             std::abs(shown.right - (client.right - marginX)) <= 2;
    const bool fillsDown = std::abs(shown.top - (client.top + marginY)) <= 2 &&
                           std::abs(shown.bottom - (client.bottom - marginY)) <= 2;
    // One axis is enough: the match keeps its proportions, so unless they equal the client's, it
    // reaches both margins on one axis and leaves more room on the other.
    EXPECT_TRUE(fillsAcross || fillsDown) << shown.left << "," << shown.top << "," << shown.right << ","
                                          << shown.bottom;
    Close(pLayout);
    s_sample->Execute("UPDATE tsydata.lv10loc SET plan_section_id = NULL");
}

TEST_F(LayoutFind, OnlyTheParentsDisplayedLayerWhenRestrictedWithLayering)
{
    CAppOptions::SetLayering(TRUE);
    CLayout* pLayout = OpenFromCatalogue(5, "S001-A1");
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_SECTION);
    CCubeCell* pRoot = pLayout->GetRootCell();
    std::map<long, const CCubeCell*> sections = SectionsById(*pLayout);
    ASSERT_TRUE(sections.count(1011) && sections.count(1012));
    const WORD codeField = CFieldIdConv::AppField2MapField(67, HL_SECTION, ENTITY_LOCATION);
    // Puts 1011 on layer 2 and 1012 on layer 1; the root is then set to display layer 1, so the
    // restriction must keep 1012 and drop 1011.
    SetSectionLayers(*pLayout, sections, {{1011, 2}, {1012, 1}});
    pLayout->OnActiveLayer(1);
    ASSERT_EQ(pRoot->GetLongValue(80), 1);
    // Both sections' codes begin with the aisle's.
    CDV code;
    ASSERT_TRUE(sections[1011]->GetValue(67, &code));
    const CString prefix = code.GetText().Left(4);
    // Runs one complete search with the preference set first and closes the window at the end, so
    // each call starts with a new one. It uses EXPECT and an early return because ASSERT cannot be
    // used in a function that returns a value.
    const auto found = [&](int restrict) {
        CPreference::WriteSetting("RESTRICT_FIND_TO_ACTIVE_LAYER", restrict);
        CLayoutGotoDlg* pFind = OpenFind(*pLayout);
        EXPECT_NE(pFind, nullptr);
        std::set<long> ids;
        if (!pFind)
            return ids;
        EXPECT_TRUE(ChooseField(*pFind, codeField));
        FindNext(*pFind, prefix);
        for (const CCubeCell* pCell : Matches(*pFind))
            ids.insert(pCell->GetLongValue(1));
        Click(*pFind, CLayoutGotoDlg::kClose);
        return ids;
    };
    const std::set<long> all = found(0);
    EXPECT_TRUE(all.count(1011) && all.count(1012));
    const std::set<long> restricted = found(1);
    EXPECT_TRUE(restricted.count(1012));
    EXPECT_FALSE(restricted.count(1011)) << "another layer than the root's displayed one";
    // A found id missing from the map counts as layer 1 and passes. Testing count first also keeps
    // operator[] from inserting a null cell, which would then be dereferenced.
    for (long id : restricted)
        EXPECT_EQ(sections.count(id) ? sections[id]->GetLongValue(79) : 1, 1) << id;
    CAppOptions::SetLayering(FALSE);
    // The restriction preference is still on in this call, so the equal result shows that it has
    // no effect without layering.
    EXPECT_EQ(found(1), all) << "layering off: every layer";
    Close(pLayout);
    s_sample->Execute("UPDATE tsydata.lv7loc SET layer = 0 WHERE lv7loc_id IN (1011, 1012)");
}

TEST_F(LayoutFind, TheViewKeepsFieldAndValuePerLevelAndASecondFindShowsTheSameWindow)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CLayoutGotoDlg* pFind = OpenFind(*pLayout);
    ASSERT_NE(pFind, nullptr);
    // Hidden beforehand, so that the visibility check shows that the second command brings the
    // existing window back up.
    pFind->ShowWindow(SW_HIDE);
    EXPECT_EQ(OpenFind(*pLayout), pFind) << "the same window";
    EXPECT_TRUE(pFind->IsWindowVisible());
    ASSERT_TRUE(ChooseField(*pFind, ProductField(999)));
    pFind->SetDlgItemText(CLayoutGotoDlg::kValue, "kept");
    // Esc saves as Close does; the view forgets the window.
    pFind->SendMessage(WM_COMMAND, IDCANCEL);
    testsupport::PumpMessages();
    EXPECT_EQ(pLayout->GetLayoutGotoDlg(), nullptr);
    EXPECT_EQ(pLayout->GetFindField(HL_PRODUCT), ProductField(999));
    EXPECT_EQ(pLayout->GetFindValue(HL_PRODUCT), "kept");

    pFind = OpenFind(*pLayout);
    ASSERT_NE(pFind, nullptr);
    CString value;
    pFind->GetDlgItemText(CLayoutGotoDlg::kValue, value);
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(pFind->m_ctlField.GetItemData(pFind->m_ctlField.GetCurSel()), ProductField(999));
    Click(*pFind, CLayoutGotoDlg::kClose);

    // Another level: its own (none: the preference's default field).
    CPreference::WriteSetting("FIND_DEFAULT_FIELD_ID_LV10", 0);
    EXPECT_EQ(pLayout->GetFindField(HL_SUBFIXTURE), 0);
    pLayout->OnDrillLevelChange(HL_SUBFIXTURE);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_SUBFIXTURE);
    pFind = OpenFind(*pLayout);
    ASSERT_NE(pFind, nullptr);
    EXPECT_EQ(pFind->m_ctlField.GetCurSel(), -1);
    Click(*pFind, CLayoutGotoDlg::kClose);
    pLayout->OnDrillLevelChange(HL_PRODUCT);
    // A level without a kept field starts with the preference's.
    CPreference::WriteSetting("FIND_DEFAULT_FIELD_ID_LV10", static_cast<int>(ProductField(20)));
    // The product level still keeps field 999 and "kept" from above, and a kept field would win
    // over the preference. Field 0 and an empty text clear that state.
    pLayout->SetFindState(HL_PRODUCT, 0, CString());
    pFind = OpenFind(*pLayout);
    ASSERT_NE(pFind, nullptr);
    EXPECT_EQ(pFind->m_ctlField.GetItemData(pFind->m_ctlField.GetCurSel()), ProductField(20));
    // The window goes with its view.
    Close(pLayout);
    testsupport::PumpMessages();
}

TEST_F(LayoutFind, TheGridFindOverALayoutHandsItsFieldAndValueToTheLayoutsFind)
{
    const std::vector<long> ids = ProductIds(1);
    ASSERT_EQ(ids.size(), 1u);
    s_sample->Execute("UPDATE tsydata.lv10loc SET plan_section_id = 'GRIDFIND' WHERE lv10loc_id = " +
                      std::to_string(ids[0]));
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // The constructor makes the window itself, as the handle check below confirms. The view passed
    // in is the one that has to receive the search.
    auto* pGrid = new CGoToDlg(pLayout, pLayout->GetCurrentLevel());
    ASSERT_TRUE(::IsWindow(pGrid->GetSafeHwnd()));
    EXPECT_EQ(pGrid->m_ctlFindWhat.FindStringExact(-1, "Record"), CB_ERR) << "fields only";
    int item = -1;
    for (int i = 0; i < pGrid->m_ctlField.GetCount(); ++i)
        if (pGrid->m_ctlField.GetItemData(i) == ProductField(999))
            item = i;
    ASSERT_GE(item, 0) << "the level's fields, as the layout's own Find lists them";
    pGrid->m_ctlField.SetCurSel(item);
    // Typed in lower case against the stored 'GRIDFIND', so the handed-over value must also match
    // without regard to case.
    pGrid->SetDlgItemText(474, "gridfind");
    Click(*pGrid, 479);
    // No OpenFind was called in this test; the window exists because the grid's Find opened it and
    // ran the search there.
    CLayoutGotoDlg* pFind = pLayout->GetLayoutGotoDlg();
    ASSERT_NE(pFind, nullptr);
    ASSERT_NE(pFind->GetCurrentMatch(), nullptr);
    EXPECT_EQ(pFind->GetCurrentMatch()->GetLongValue(1), ids[0]);
    EXPECT_EQ(SelectedCells(*pLayout), std::vector<const CCubeCell*>{pFind->GetCurrentMatch()});
    // Closing it leaves the view's own window.
    Click(*pGrid, IDCANCEL);
    EXPECT_EQ(pLayout->GetLayoutGotoDlg(), pFind);
    Close(pLayout);
    s_sample->Execute("UPDATE tsydata.lv10loc SET plan_section_id = NULL");
}

}  // namespace
