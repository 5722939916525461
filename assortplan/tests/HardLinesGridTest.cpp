// The hard-lines sub-assortment step on a database of the sample data set: this year's cereal
// plan (put in progress, so it may be changed) walked to "HARDLINE Build Sub-Assortments":
// its header rows and blocks, the loads, totals, memberships with their shares and rescaled
// quantities, the hints, the commands, and the plan read-only.
#include "SubAssortStepFixture.h"

#include "productgrids/AssignSubAssView.h"
#include "dbviews/AssortmentGridViews.h"
#include "GridFind.h"

#include "GridCfg.h"
#include "GridSummaryData.h"
#include "SortDef.h"

#include "CubeCell.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include "GXRange.h"
#include "GXStyle.h"
#include "GXResourceIds.h"

#include "DialogHooks.h"
#include "WindowPictures.h"

#include "window/Menu.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::MessageBoxScript;

// Each test runs against the database: SetUp writes known memberships, shares and quantities, a
// test may change rows further, and Open then walks the plan to the step, where the grid loads
// them. Changes made by SQL after Open stay unseen until the grid reads its rows again. Blocks
// count from 0 and take in sub-assortments with stores, while sub-assortments count from 1 and
// SKUs in the set from 0. Grid rows 0 to 2 are headers, the first SKU is row 3 and the totals row
// follows the last SKU.
class HardLinesGrid : public plantest::SubAssortStepTest {
protected:
    void SetUp() override
    {
        // These statements come before the base SetUp, so no module status and no remembered LAST_
        // preference from an earlier run is there when the windows come up.
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%'");
        // Status 'P' lets the plan be changed. TearDown writes 'A' back, and the read-only test
        // sets 'A' itself before opening.
        Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'P' WHERE assortment_id = 1");
        // Planned from the history of its first weeks, as a plan in progress is.
        Execute("UPDATE tsydata.spx_periods SET record_type = 'H' WHERE assortment_id = 1 AND period_lkup_id <= 13");
        // Every SKU in both sub-assortments, planned at the master level, with quantities
        // that show the rescale.
        Execute("UPDATE tsydata.lv10spx_subsku SET included = 1, alloc_pct = 50 WHERE spx_mast_id IN (11, 12)");
        // The three sizes make the rounding visible: scaled by 100 / 60 they become 1666.67,
        // 166.67 and 16.67, which are checked as 1667, 167 and 17.
        Execute("UPDATE tsydata.lv10spx_sku SET control_level = 1, sales = 1000, master_qty1 = 100, master_qty2 = 10"
                " WHERE assortment_id = 1");
        SubAssortStepTest::SetUp();
        CAssortDialogs::Register(&m_records);
    }
    void TearDown() override
    {
        // Only the status is put back here. Memberships, shares, control levels and quantities
        // that a test leaves behind are written anew by the next SetUp.
        SubAssortStepTest::TearDown();
        Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'A' WHERE assortment_id = 1");
    }
    // The plan walked to its sub-assortment step.
    CAssignSubAssView* Open(const char* id = "AS-CER-26") { return OpenStep<CAssignSubAssView>(id); }
    static std::string Text(CAssignSubAssView& grid, ROWCOL row, ROWCOL col)
    {
        return static_cast<LPCTSTR>(grid.CellText(row, col));
    }
    // Finds the first column from the left that shows the field, in the given block or, with -1,
    // anywhere. It returns 0 when there is none; column 0 holds the row numbers, so a caller has
    // to check for 0 before using the result as a data column.
    static ROWCOL Column(CAssignSubAssView& grid, int app, DWORD entity, int block = -1)
    {
        const WORD field = CAssignSubAssView::Field(app, entity);
        for (ROWCOL c = 1; c <= grid.GetColCount(); ++c)
            if (grid.GetFieldId(static_cast<int>(c)) == field && (block < 0 || grid.BlockOfColumn(c) == block))
                return c;
        return 0;
    }
};

// The items of every pop-up menu shown while it lives; it chooses the command given.
class MenuRecorder {
public:
    // Takes the place of the application's pop-up menu hook, so a menu is recorded and answered
    // without waiting for a user. The default choice of 0 stands for no command, which lets a test
    // look at a menu without running anything from it.
    explicit MenuRecorder(UINT choice = 0)
    {
        m_previous = AfxSetPopupMenuHook([this, choice](HMENU hMenu, HWND) {
            std::vector<std::pair<std::string, UINT>> items;
            for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
                // The buffer starts out empty because a separator has no text; with its ID of 0 it
                // is recorded as {"", 0}, the form in which the expected lists name it.
                char text[128] = {};
                ::GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                items.emplace_back(text, ::GetMenuItemID(hMenu, i));
            }
            menus.push_back(items);
            return choice;
        });
    }
    // Puts back the hook found at construction. Recorders therefore have to end in the reverse
    // order of their creation, which block scope ensures.
    ~MenuRecorder() { AfxSetPopupMenuHook(m_previous); }
    // The installed hook holds the address of this object, so a copy would not receive any menus,
    // and its destructor would take the hook away too early.
    MenuRecorder(const MenuRecorder&) = delete;
    MenuRecorder& operator=(const MenuRecorder&) = delete;
    // One entry per menu in the order shown, each a list of item text and command ID. A click that
    // brings up no menu adds no entry, so the size also tells how many clicks had one.
    std::vector<std::vector<std::pair<std::string, UINT>>> menus;

private:
    AFX_POPUPMENU_HOOK m_previous;
};

// Qt keeps red in the high colour byte and a COLORREF keeps it in the low one, so a pixel has to
// be rebuilt before the two can be compared: pure red is 0xFFFF0000 as a QRgb and 255 as a
// COLORREF.
COLORREF Pixel(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

TEST_F(HardLinesGrid, TheHeaderNamesTheMasterDataTheStoresAndEachSubAssortmentInItsColours)
{
    CAssignSubAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->BlockCount(), 2);
    EXPECT_EQ(Text(*pGrid, 0, 1), "Master Assortment Data");
    const size_t stores = pGrid->GetPlanDocument()->m_pStoreList->m_XStores.size();
    EXPECT_EQ(Text(*pGrid, 2, 1), "Total Stores: " + std::to_string(stores));
    const int P = pGrid->ProductFields(), S = pGrid->SubAssortFields();
    EXPECT_EQ(Text(*pGrid, 1, 1), "Order Code") << "the product key is the first column";
    EXPECT_EQ(pGrid->GetColCount(), static_cast<ROWCOL>(P + 2 * S));
    const char* names[] = {"Large Stores", "Small Stores"};
    // Red and green as COLORREF values. The complement of 255 is 0xFFFF00 and that of 65280 is
    // 0xFF00FF; the mask in the checks below drops the top byte, which ~ would otherwise set.
    const COLORREF colours[] = {255, 65280};
    const QImage picture = testsupport::ClientPicture(*pGrid);
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        const ROWCOL start = pGrid->BlockStart(b);
        EXPECT_EQ(Text(*pGrid, 0, start), names[b]);
        EXPECT_EQ(Text(*pGrid, 1, start), "Included") << "the membership first";
        EXPECT_EQ(Text(*pGrid, 1, start + 1), "Allocation %") << "then the share";
        // The small stores' block also takes the ninth store, which no cell of the plan's grid
        // names.
        EXPECT_EQ(Text(*pGrid, 2, start), b == 0 ? "4" : "5");
        CGXStyle style;
        pGrid->GetStyleRowCol(0, start, style, gxCopy, 0);
        EXPECT_EQ(style.GetInterior().GetColor(), colours[b]);
        EXPECT_EQ(style.GetTextColor(), ~colours[b] & 0xFFFFFF);
        // The name's cell in its colour, its letters in the complement.
        const CRect cell = pGrid->CalcRectFromRowCol(0, start, 0, start + S - 1);
        // The outermost pixels are left out because grid lines may run there. Smoothed letter
        // edges are a blend of both colours and count for neither, so the check asks for a low
        // minimum of pure letter pixels and not for an exact number.
        int background = 0, letters = 0;
        for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
            for (int x = cell.left + 1; x < cell.right - 1; ++x) {
                const COLORREF c = Pixel(picture, x, y);
                background += c == colours[b];
                letters += c == (~colours[b] & 0xFFFFFF);
            }
        EXPECT_GT(background, 50);
        EXPECT_GT(letters, 5);
    }
    EXPECT_EQ(Text(*pGrid, pGrid->TotalsRow(), 0), "Totals");
    // The row count leaves out row 0, so the three extra rows are header rows 1 and 2 and the
    // totals row. With 5 SKUs the data is in rows 3 to 7 and the totals are in row 8, which is
    // also the count.
    EXPECT_EQ(pGrid->GetRowCount(), pGrid->DataRows() + 3);
}

// Block and sub-assortment numbers part here: once the first sub-assortment has no stores, block 0
// shows sub-assortment 2. A click in block 0 must therefore change the membership of 2, which the
// carried value below confirms.
TEST_F(HardLinesGrid, ASubAssortmentWithoutStoresHasNoBlockAndClicksOnTheLaterBlockHitItsOwn)
{
    CAssignSubAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    CSubAssortmentSet& set = *pGrid->GetSubAssortmentSet();
    // The large stores' cell leaves its sub-assortment: it has no stores.
    for (int c = 0; c < set.GetCellCount(); ++c)
        if (set.GetCell(c) == 1)
            set.SetCell(c, 0);
    pGrid->SendMessage(WM_NULL);
    // The cells were changed directly in the set, so the grid learns of it through this hint.
    // Column positions taken before it would be stale, which is why the block's start is read
    // afterwards.
    pGrid->OnUpdate(nullptr, 1004, nullptr);
    ASSERT_EQ(pGrid->BlockCount(), 1);
    const ROWCOL start = pGrid->BlockStart(0);
    EXPECT_EQ(Text(*pGrid, 0, start), "Small Stores");
    EXPECT_EQ(pGrid->GetColCount(), static_cast<ROWCOL>(pGrid->ProductFields() + pGrid->SubAssortFields()));
    // Its only sub-assortment with stores: the SKU cannot leave it.
    pGrid->SetValueRange(CGXRange(3, start), "0");
    // A click is played in two steps throughout these tests: the cell first gets the value a click
    // would leave in the box, then the handler is called to accept it or put it back.
    pGrid->OnClickedButtonRowCol(3, start);
    EXPECT_EQ(Text(*pGrid, 3, start), "1");
    EXPECT_EQ(set.GetCarried(2, 0), 1);
    EXPECT_EQ(pGrid->BlockOfSubAssortment(1), -1);
    EXPECT_EQ(pGrid->BlockOfColumn(start), 0);
    EXPECT_EQ(pGrid->SetRowOfBlock(0), 2);
}

// One continuous run in which each step starts from the quantities the last one left. Row 3 goes
// from 100 to 167 by joining; row 4 goes from 100 to 60 by leaving and then stays at 60 through a
// refused click and a join that cannot be scaled. The final totals and the saved values depend on
// that order.
TEST_F(HardLinesGrid, TickingWithANewShareRaisesTheQuantitiesLeavingLowersThemAndTheLastMembershipStays)
{
    // The first SKU by order code is in the large stores' assortment only.
    const std::string first = Query("SELECT s.lv10spx_sku_id FROM tsydata.lv10spx_sku s JOIN tsydata.lv10mast m USING (lv10mast_id)"
                                    " WHERE s.assortment_id = 1 ORDER BY m.order_code LIMIT 1");
    // The membership is taken away before the plan is opened, so the grid loads row 3 with one box
    // ticked. The check of the row's SKU key below makes sure the query and the grid agree on
    // which SKU comes first.
    Execute("UPDATE tsydata.lv10spx_subsku SET included = 0 WHERE spx_mast_id = 12 AND lv10spx_sku_id = " + first);
    CAssignSubAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(std::to_string(pGrid->RowSkuKey(3)), first);
    CSubAssortmentSet& set = *pGrid->GetSubAssortmentSet();
    // Round allocations replace those computed from the stores, so the expected numbers can be
    // worked out by hand. RefreshAllocations then carries them into the rows, and has to run
    // before any click.
    set.GetEntry(1).allocation = 60;
    set.GetEntry(2).allocation = 40;
    pGrid->RefreshAllocations();
    const ROWCOL large = pGrid->BlockStart(0), small = pGrid->BlockStart(1);
    const ROWCOL quantity = Column(*pGrid, 542, 0x10000);
    ASSERT_NE(quantity, 0u);
    // Reads numbers as displayed, so a quantity is compared after the grid's rounding: 166.67 is
    // read as 167.
    auto number = [&](ROWCOL row, ROWCOL col) { return CAssignSubAssView::ParseDisplayNumber(pGrid->CellText(row, col)); };
    EXPECT_EQ(Text(*pGrid, 3, small), "0");
    EXPECT_EQ(number(3, quantity), 100);
    // Joining with a share of 40: 100 * 100 / 60.
    pGrid->SetValueRange(CGXRange(3, small), "1");
    pGrid->OnClickedButtonRowCol(3, small);
    EXPECT_EQ(Text(*pGrid, 3, small), "1");
    // The quantity of 100 belonged to the large stores alone, whose share is now 60 of 100.
    // Dividing by that remaining 60 percent keeps their part at about 100 and adds the small
    // stores' part on top.
    EXPECT_EQ(number(3, quantity), 167);
    EXPECT_EQ(number(3, small + 1), 40);
    EXPECT_EQ(number(3, large + 1), 60);
    EXPECT_TRUE(pGrid->GetPlanDocument()->IsModified());
    EXPECT_TRUE(pGrid->IsChanged());
    // The second SKU, in both, leaves the small stores' with its share of 40: 100 - 40.
    const ROWCOL share = pGrid->BlockStart(1) + 1;
    EXPECT_DOUBLE_EQ(CAssignSubAssView::ParseDisplayNumber(pGrid->CellText(4, share)), 40);
    pGrid->SetValueRange(CGXRange(4, small), "0");
    pGrid->OnClickedButtonRowCol(4, small);
    EXPECT_EQ(Text(*pGrid, 4, small), "0");
    // Leaving works the other way round: 100 * (100 - 40) / 100 = 60. The one membership left then
    // has the whole share, 60 of 60, so its column shows 100.
    EXPECT_EQ(number(4, quantity), 60);
    EXPECT_DOUBLE_EQ(CAssignSubAssView::ParseDisplayNumber(pGrid->CellText(4, pGrid->BlockStart(0) + 1)), 100);
    // Now in the large stores' only: leaving it is refused, the box ticked again.
    pGrid->SetValueRange(CGXRange(4, large), "0");
    pGrid->OnClickedButtonRowCol(4, large);
    EXPECT_EQ(Text(*pGrid, 4, large), "1");
    // The set counts sub-assortments from 1 and SKUs from 0, so (1, 1) is the large stores'
    // membership of row 4. The refusal must hold in the set as well as in the cell.
    EXPECT_EQ(set.GetCarried(1, 1), 1);
    EXPECT_EQ(number(4, quantity), 60);
    // A share of 100 leaves the quantities: no division by nothing.
    pGrid->SetValueRange(CGXRange(4, small), "1");
    // With the large stores' allocation at 0, the joining small stores have 40 of 40, a share of
    // 100. Scaling would divide by 100 - 100, so the quantity has to stay at 60 while the share is
    // still written.
    set.GetEntry(1).allocation = 0;
    pGrid->OnClickedButtonRowCol(4, small);
    EXPECT_EQ(number(4, quantity), 60);
    EXPECT_EQ(number(4, small + 1), 100);

    // The totals follow every change: each equals its column's sum, an average the sum over
    // the rows.
    for (ROWCOL col = 1; col <= pGrid->GetColCount(); ++col) {
        const CFieldDef* pDef = pGrid->ColumnFieldDef(col);
        // Kind 1 is a column that shows a sum, kind 2 one that shows an average. Columns without a
        // field definition or of another kind have no total to compare and are passed over.
        const int kind = pDef ? pDef->GetFieldShowSummary() : 0;
        if (kind != 1 && kind != 2)
            continue;
        double sum = 0;
        // The sum is built from the displayed cells and includes the rows rescaled above, so a
        // total that was not renewed after a click would differ from it.
        for (ROWCOL row = 3; row < pGrid->TotalsRow(); ++row)
            sum += CAssignSubAssView::ParseDisplayNumber(pGrid->CellText(row, col));
        const double expected = kind == 1 ? sum : sum / static_cast<double>(pGrid->DataRows());
        EXPECT_NEAR(CAssignSubAssView::ParseDisplayNumber(pGrid->CellText(pGrid->TotalsRow(), col)), expected, 0.01)
            << col;
    }

    // The plan's save writes the rows: the membership, the shares and the quantities.
    {
        MessageBoxScript boxes;
        EXPECT_EQ(pGrid->GetPlanDocument()->OnSaveDocument(""), 1);
    }
    EXPECT_EQ(Query("SELECT included FROM tsydata.lv10spx_subsku WHERE spx_mast_id = 12 AND lv10spx_sku_id = " + first), "1");
    // The cast to int rounds in PostgreSQL, so the check holds whether the column keeps 166.67 or
    // 167.
    EXPECT_EQ(Query("SELECT master_qty1::int FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + first), "167");
    EXPECT_EQ(Query("SELECT sales::int FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + first), "1667");
    EXPECT_EQ(Query("SELECT master_qty2::int FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + first), "17");
    const long second = pGrid->RowSkuKey(4);
    EXPECT_EQ(Query("SELECT master_qty1::int FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + std::to_string(second)), "60");
    EXPECT_EQ(Query("SELECT alloc_pct FROM tsydata.lv10spx_subsku WHERE spx_mast_id = 12 AND lv10spx_sku_id = " +
                    std::to_string(second)),
              "100") << "its share now";
    // Saving also clears the grid's own mark of changes, so a later refresh has nothing to ask
    // about.
    EXPECT_FALSE(pGrid->IsChanged());
}

// SetUp gives the SKUs control level 1; at level 3 the stored 12.5 must survive loading and not
// give way to the share computed from the stores. Hint 1003 then replaces it with the computed
// one.
TEST_F(HardLinesGrid, ASkuPlannedBySubAssortmentKeepsItsStoredSharesUntilTheStoresChange)
{
    Execute("UPDATE tsydata.lv10spx_sku SET control_level = 3 WHERE assortment_id = 1");
    Execute("UPDATE tsydata.lv10spx_subsku SET alloc_pct = 12.5 WHERE spx_mast_id = 11");
    CAssignSubAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL share = pGrid->BlockStart(0) + 1;
    EXPECT_DOUBLE_EQ(CAssignSubAssView::ParseDisplayNumber(pGrid->CellText(3, share)), 12.5);
    pGrid->OnUpdate(nullptr, 1003, nullptr);
    const double computed = pGrid->GetSubAssortmentSet()->GetAllocationPercent(1, 0);
    EXPECT_DOUBLE_EQ(CAssignSubAssView::ParseDisplayNumber(pGrid->CellText(3, share)), computed);
    // Guards the check above: were the computed share also 12.5, the test could not tell a
    // recalculation from a value left alone.
    EXPECT_NE(computed, 12.5);
}

// The database is changed behind the open grid, so the tick in row 3 shows whether a hint made it
// read again: "1" is the loaded value, "0" the one now stored.
TEST_F(HardLinesGrid, TheMasterHintsReloadOnlyAfterTheMasterAssortmentChanged)
{
    CAssignSubAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL small = pGrid->BlockStart(1);
    ASSERT_EQ(Text(*pGrid, 3, small), "1");
    Execute("UPDATE tsydata.lv10spx_subsku SET included = 0 WHERE spx_mast_id = 12 AND lv10spx_sku_id = " +
            std::to_string(pGrid->RowSkuKey(3)));
    for (int hint = 1005; hint <= 1010; ++hint) {
        pGrid->OnUpdate(nullptr, hint, nullptr);
        EXPECT_EQ(Text(*pGrid, 3, small), "1") << hint;
    }
    // The flag makes the same hint reload, and handling the hint clears it, so one change of the
    // master assortment does not cause a reload at each later hint.
    pGrid->GetPlanDocument()->m_bMasterChanged = 1;
    pGrid->OnUpdate(nullptr, 1007, nullptr);
    EXPECT_EQ(pGrid->GetPlanDocument()->m_bMasterChanged, 0);
    EXPECT_EQ(Text(*pGrid, 3, small), "0") << "read again";
    EXPECT_EQ(pGrid->GetSubAssortmentSet()->GetCarried(2, 0), 0);
    // Hint 1002 outside the sub-assortments changes nothing; inside, the name is written again.
    const BOOL wasLocked = pGrid->LockReadOnly(FALSE);
    // A marker in the name's cell shows whether the hint writes it. Header cells are read-only, so
    // the lock is lifted for this one write and its former state put back before the hints are
    // sent.
    pGrid->SetValueRange(CGXRange(0, small), "x");
    pGrid->LockReadOnly(wasLocked);
    // The hint number is in the low word and the sub-assortment, counted from 1, in the high word.
    // With two sub-assortments, 3 is out of range and leaves the marker, while 2 writes the second
    // name.
    pGrid->OnUpdate(nullptr, MAKELONG(1002, 3), nullptr);
    EXPECT_EQ(Text(*pGrid, 0, small), "x");
    pGrid->OnUpdate(nullptr, MAKELONG(1002, 2), nullptr);
    EXPECT_EQ(Text(*pGrid, 0, small), "Small Stores");
}

TEST_F(HardLinesGrid, TheCategoryBoxNumbersTheShownRowsWithoutGaps)
{
    const std::string moved = Query("SELECT m.lv10mast_id FROM tsydata.lv10spx_sku s JOIN tsydata.lv10mast m USING (lv10mast_id)"
                                    " WHERE s.assortment_id = 1 ORDER BY m.order_code OFFSET 1 LIMIT 1");
    const std::string category = Query("SELECT lv4ctree_id FROM tsydata.lv10mast WHERE lv10mast_id = " + moved);
    // The second SKU by order code, shown in row 4, is moved to another category so that the
    // filter has exactly one row to hide.
    Execute("UPDATE tsydata.lv10mast SET lv4ctree_id = lv4ctree_id + 1 WHERE lv10mast_id = " + moved);
    CAssignSubAssView* pGrid = Open();
    // The category is put back as soon as the grid has loaded and before the first ASSERT, because
    // a failed ASSERT leaves the test at once and the shared row would stay changed.
    Execute("UPDATE tsydata.lv10mast SET lv4ctree_id = " + category + " WHERE lv10mast_id = " + moved);
    ASSERT_NE(pGrid, nullptr);
    CComboBox* pBox = m_pFrame->GetComboPtr();
    for (int i = 0; i < pBox->GetCount(); ++i)
        if (std::to_string(pBox->GetItemData(i)) == category)
            pBox->SetCurSel(i);
    ASSERT_NE(pBox->GetItemData(pBox->GetCurSel()), 0u);
    pGrid->ApplyCategoryFilter();
    EXPECT_TRUE(pGrid->IsRowHidden(4)) << "the SKU of another category";
    // The counter moves on shown rows alone, so a number skipped for a hidden row fails at the
    // next shown one. With one of n rows hidden it counts 1 to n - 1 and ends at n, which the last
    // check compares with the data row count.
    long expected = 1;
    for (ROWCOL row = 3; row < pGrid->TotalsRow(); ++row)
        if (!pGrid->IsRowHidden(row))
            EXPECT_EQ(Text(*pGrid, row, 0), std::to_string(expected++)) << row;
    EXPECT_EQ(expected, static_cast<long>(pGrid->DataRows()));
}

TEST_F(HardLinesGrid, RedrawAsksOnlyAfterChangesAndSortingTwiceReversesTheRows)
{
    CAssignSubAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    {
        MessageBoxScript boxes;
        pGrid->OnViewRefresh();
        EXPECT_TRUE(boxes.Seen().empty()) << "nothing changed";
    }
    const ROWCOL small = pGrid->BlockStart(1);
    // Run before each of the answers that needs a change to be pending. It is needed again after
    // No, since that answer reads the rows from the database and the box is ticked once more.
    auto untick = [&] {
        pGrid->SetValueRange(CGXRange(3, small), "0");
        pGrid->OnClickedButtonRowCol(3, small);
    };
    untick();
    {
        MessageBoxScript boxes;
        boxes.Expect("All changes must be saved now or they will be lost.", IDCANCEL);
        pGrid->OnViewRefresh();
    }
    EXPECT_EQ(Text(*pGrid, 3, small), "0") << "Cancel keeps the change";
    {
        MessageBoxScript boxes;
        boxes.Expect("All changes must be saved now or they will be lost.", IDNO);
        pGrid->OnViewRefresh();
    }
    EXPECT_EQ(Text(*pGrid, 3, small), "1") << "No reads the rows again";
    EXPECT_FALSE(pGrid->GetPlanDocument()->IsModified());
    EXPECT_FALSE(pGrid->IsChanged());
    untick();
    {
        MessageBoxScript boxes;
        boxes.Expect("All changes must be saved now or they will be lost.", IDYES);
        pGrid->OnViewRefresh();
    }
    // After Yes the change is in the database and the cells already match it, so no reload may be
    // left pending.
    EXPECT_FALSE(pGrid->GetReload()) << "saved, not reloaded";
    EXPECT_EQ(Query("SELECT included FROM tsydata.lv10spx_subsku WHERE spx_mast_id = 12 AND lv10spx_sku_id = " +
                    std::to_string(pGrid->RowSkuKey(3))),
              "0");

    // A column clicked twice sorts it, then the other way.
    const ROWCOL name = Column(*pGrid, 1, 1) ? Column(*pGrid, 1, 1) : 2;
    std::vector<std::string> first, second;
    pGrid->SelectRange(CGXRange().SetCols(name, name));
    pGrid->OnSort();
    for (ROWCOL row = 3; row < pGrid->TotalsRow(); ++row)
        first.push_back(Text(*pGrid, row, name));
    // The same column is selected again before the second sort, since OnSort works on the
    // selection and is given no column.
    pGrid->SelectRange(CGXRange().SetCols(name, name));
    pGrid->OnSort();
    for (ROWCOL row = 3; row < pGrid->TotalsRow(); ++row)
        second.push_back(Text(*pGrid, row, name));
    ASSERT_GT(first.size(), 2u);
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
    // The texts are compared, not the SKUs, so rows with equal texts may change places without
    // failing the test. The check for more than two rows keeps the reversal from being trivial.
    EXPECT_EQ(std::vector<std::string>(second.rbegin(), second.rend()), first);
}

TEST_F(HardLinesGrid, TheMenuOffersTheFlowAndTheSubAssortmentsGridWhichOpensOnceAndIsActivatedAfter)
{
    CAssignSubAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL small = pGrid->BlockStart(1);
    // A menu command sent as WM_COMMAND carries no cell, so the grid has to work from its current
    // cell. That is why the tests set it before each group of commands.
    pGrid->SetCurrentCell(3, small + 1);
    {
        MenuRecorder menus;
        pGrid->OnRButtonClickedRowCol(3, small + 1, 0, CPoint(5, 5));
        pGrid->OnRButtonClickedRowCol(3, 1, 0, CPoint(5, 5));
        pGrid->OnRButtonClickedRowCol(0, small, 0, CPoint(5, 5));
        pGrid->OnRButtonClickedRowCol(1, 1, 0, CPoint(5, 5));
        ASSERT_EQ(menus.menus.size(), 3u) << "a product column's header has none";
        using Items = std::vector<std::pair<std::string, UINT>>;
        // The three recorded menus are those of a block's data cell, a product cell and a block's
        // name. The data cell is the one place that offers both commands, with a separator between
        // them.
        EXPECT_EQ(menus.menus[0], (Items{{"&Flow", 32777}, {"", 0}, {"View Assortment Layout Plan ", 32778}}));
        EXPECT_EQ(menus.menus[1], (Items{{"&Flow", 32777}}));
        EXPECT_EQ(menus.menus[2], (Items{{"View Assortment Layout Plan ", 32778}}));
    }
    // Flow: the save question, then the refusal on the totals row.
    pGrid->SetCurrentCell(pGrid->TotalsRow(), 1);
    {
        MessageBoxScript boxes;
        // Cancel on the save question does not end the command: the refusal for the totals row
        // still follows, so both boxes have to be scripted in this order.
        boxes.Expect("Do you want to save the changes to the Database ?", IDCANCEL)
            .Expect("You cannot load the flow screen for a total row.", IDOK);
        pGrid->SendMessage(WM_COMMAND, 32777);
        EXPECT_EQ(boxes.Seen().size(), 2u);
    }
    // The small stores' grid: opened once, brought forward the second time.
    pGrid->SetCurrentCell(3, small + 1);
    // Collects the open sub-assortment grids by walking document templates, their documents and
    // their views. The GetNext calls advance the positions themselves, so the loops have no step
    // of their own. It is run anew after each command to see what was opened.
    auto grids = [&] {
        std::vector<CSubAssortmentGridView*> found;
        for (POSITION t = AfxGetApp()->GetFirstDocTemplatePosition(); t;) {
            CDocTemplate* pTemplate = AfxGetApp()->GetNextDocTemplate(t);
            for (POSITION d = pTemplate->GetFirstDocPosition(); d;) {
                CDocument* pDoc = pTemplate->GetNextDoc(d);
                for (POSITION v = pDoc->GetFirstViewPosition(); v;)
                    if (auto* pView = dynamic_cast<CSubAssortmentGridView*>(pDoc->GetNextView(v)))
                        found.push_back(pView);
            }
        }
        return found;
    };
    pGrid->SendMessage(WM_COMMAND, 32778);
    std::vector<CSubAssortmentGridView*> open = grids();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->GetSubAssortmentID(), 12);
    CMDIChildWnd* pPlanFrame = m_pFrame;
    // The plan's window is brought forward first; otherwise the opened grid would still be active
    // and the second command could not be seen to activate it.
    pPlanFrame->MDIActivate();
    EXPECT_NE(m_pMain->MDIGetActive(), open[0]->GetParentFrame());
    pGrid->SendMessage(WM_COMMAND, 32778);
    EXPECT_EQ(grids().size(), 1u);
    EXPECT_EQ(m_pMain->MDIGetActive(), open[0]->GetParentFrame());
    // A double click on the large stores' name opens theirs.
    pGrid->OnLButtonDblClkRowCol(0, pGrid->BlockStart(0), 0, CPoint(5, 5));
    ASSERT_EQ(grids().size(), 2u);
    // The order in which the walk finds the two views is not relied on, so their keys are added:
    // 11 for the large and 12 for the small stores make 23.
    EXPECT_EQ(grids()[1]->GetSubAssortmentID() + grids()[0]->GetSubAssortmentID(), 23);
}

TEST_F(HardLinesGrid, DeleteLeavesACheckBoxAndFindGoesToRecordsAndTexts)
{
    CAssignSubAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL large = pGrid->BlockStart(0);
    pGrid->SetCurrentCell(3, large);
    pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(Text(*pGrid, 3, large), "1");
    CGridFindChoice choice;
    choice.field = "Record";
    // Records count from 1 and data rows start at 3, so record 2 is row 4. A record past the last
    // row, such as 1000, ends on the totals row.
    choice.record = 2;
    pGrid->FindChoice(choice);
    ROWCOL row = 0, col = 0;
    pGrid->GetCurrentCell(row, col);
    EXPECT_EQ(row, 4u);
    choice.record = 1000;
    pGrid->FindChoice(choice);
    pGrid->GetCurrentCell(row, col);
    EXPECT_EQ(row, pGrid->TotalsRow());
}

// The status is set after SetUp made the plan changeable and before Open reads it. The click is
// judged by the set and the document's modified flag, not by the cell, because the test itself
// tries to write "0" there.
TEST_F(HardLinesGrid, AReadOnlyPlanTakesNoClick)
{
    Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'A' WHERE assortment_id = 1");
    CAssignSubAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_TRUE(pGrid->GetPlanDocument()->GetAccessFlag());
    const ROWCOL small = pGrid->BlockStart(1);
    pGrid->SetValueRange(CGXRange(3, small), "0");
    pGrid->OnClickedButtonRowCol(3, small);
    EXPECT_EQ(pGrid->GetSubAssortmentSet()->GetCarried(2, 0), 1);
    EXPECT_FALSE(pGrid->GetPlanDocument()->IsModified());
    {
        MessageBoxScript boxes;
        pGrid->OnViewRefresh();
        EXPECT_TRUE(boxes.Seen().empty());
    }
}

}  // namespace
