// A softline SKU's colour mix on a database of the sample data set: the socks plan (put in
// progress, planned for weeks 7 to 10) walked to its sub-assortment grid, whose SKU menu opens
// the Color Matrix of a style with two colours of 40 and 60 in the large stores and none in the
// small ones; the matrix, its zero shares, the recalculated quantities, the checks of the
// shares and colours, Add Row with its colour list, Delete, Copy, OK's rows read back, a write
// the database refuses, the plan read-only, and the printout.
#include "PlanWindowFixture.h"

#include "flowmix/DlgComboBox.h"
#include "flowmix/SpxColorDlg.h"
#include "productgrids/SoftAssView.h"
#include "cluster/AxisStoreList.h"
#include "cluster/Store.h"
#include "cluster/SubAssortView.h"
#include "cluster/SubAssortmentSet.h"

#include "GXControl.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "TessGridWnd.h"

#include "DialogHooks.h"
#include "PdfTools.h"
#include "WindowPictures.h"

#include "print/PrintDialog.h"
#include "print/Printers.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

// Each test runs in three stages: SetUp seeds the SKU's rows, Open walks to the grid, and
// RunMatrix opens the matrix and runs the test's lambda inside it. Database checks come after
// RunMatrix returns, when the dialog has been closed by OK or by Cancel, so they tell what was
// stored from what was only shown. m_sku ties the stages together: it picks the seeded rows, the
// grid row and the rows read back.
class ColorMix : public plantest::PlanWindowTest {
protected:
    // The rows go in before PlanWindowTest::SetUp() runs. Each table is cleared for the SKU first,
    // so rows left by an earlier test can't clash with the fixed ids or change the counts.
    void SetUp() override
    {
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%'");
        PutSocksPlanInProgress();
        // Every later statement depends on this key. std::stol throws if the query gives no
        // number, which ends the test here and not at some later count.
        m_sku = std::stol(Query("SELECT min(lv10spx_sku_id) FROM tsydata.lv10spx_sku WHERE assortment_id = 2"));
        const std::string sku = std::to_string(m_sku);
        // Black 40 and White 60 in the large stores' weeks (and in week 1, which the plan no
        // longer has); nothing in the small stores.
        Execute("DELETE FROM tsydata.spx_color_mix WHERE lv10spx_sku_id = " + sku);
        // Ids are 5000 + colour * 100 + week, so Black's week 7 is 5107 and White's week 10 is
        // 5210. Weeks stay below 100, so no two ids meet. Two colours in five weeks make ten rows,
        // the number the read-only test expects to find untouched.
        Execute("INSERT INTO tsydata.spx_color_mix (spx_color_mix_id, assortment_id, lv10spx_sku_id, color_id, spx_mast_id,"
                " period_lkup_id, mix_pct) SELECT 5000 + c * 100 + w, 2, " + sku + ", c, 21, w, CASE c WHEN 1 THEN 40 ELSE 60 END"
                " FROM generate_series(1, 2) c CROSS JOIN (VALUES (1), (7), (8), (9), (10)) AS weeks(w)");
        // Sizes S (10, inner pack 4) and M (20, inner pack 6) in the large stores, 2 and 3 in
        // the small ones.
        Execute("DELETE FROM tsydata.spx_min_pres WHERE lv10spx_sku_id = " + sku);
        // The sizes add up to 30 in the large stores (10 + 20) and to 5 in the small ones (2 + 3).
        // These sums are the starting point of the quantities the tests expect.
        Execute("INSERT INTO tsydata.spx_min_pres (spx_min_pres_id, assortment_id, lv10spx_sku_id, spx_mast_id, size_id, min_pres,"
                " inner_pack) VALUES (6001, 2, " + sku + ", 21, 1, 10, 4), (6002, 2, " + sku + ", 21, 2, 20, 6),"
                " (6003, 2, " + sku + ", 22, 1, 2, 1), (6004, 2, " + sku + ", 22, 2, 3, 1)");
        // With no receipts at the start, a count of 0 later proves that nothing was written, and a
        // count of 32 that OK wrote them.
        Execute("DELETE FROM tsydata.lv10spx_receipts WHERE lv10spx_sku_id = " + sku);
        // Each style's rows by week, which the grid lists it by.
        Execute("DELETE FROM tsydata.lv10subasst_by_pd");
        // Ids are 1000 + key * 10 + week: a key of 1 takes 1017 to 1020 and a key of 2 takes 1027
        // to 1030, so the ranges don't overlap although week 10 runs into the next ten. min_pres
        // starts at 0, so an 82 or 11 found there later was put there by OK.
        Execute("INSERT INTO tsydata.lv10subasst_by_pd (lv10subasst_by_pd_id, lv10spx_subsku_id, period_lkup_id, min_pres, quantity)"
                " SELECT 1000 + s.lv10spx_subsku_id * 10 + w, s.lv10spx_subsku_id, w, 0, 10 * w"
                " FROM tsydata.lv10spx_subsku s CROSS JOIN generate_series(7, 10) w WHERE s.spx_mast_id IN (21, 22)");
        PlanWindowTest::SetUp();
        // m_records is handed over by address, so it is a member that lives as long as the test
        // and not a local of SetUp.
        CAssortDialogs::Register(&m_records);
    }
    // Only the plan's status is put back, once the base class has finished. The shares, sizes and
    // receipts may stay, as SetUp clears them for the SKU before writing its own.
    void TearDown() override
    {
        PlanWindowTest::TearDown();
        Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'A' WHERE assortment_id = 2");
    }
    // Returns null if the frame is missing or the walk ends at another kind of window; callers
    // assert on the result before using it. The store counts are set on the loaded set in memory,
    // not in the database, and its entries are numbered from 1. They are the factors behind the
    // "All Stores" columns: 12 pieces a store become 60 in five stores.
    CSoftAssView* Open()
    {
        m_pFrame = OpenPlanList("AS-SOC-26");
        auto* pGrid = m_pFrame ? dynamic_cast<CSoftAssView*>(WalkToSoftlineGrid(*m_pFrame)) : nullptr;
        // Five stores in the large stores' sub-assortment, as the example counts them, four in
        // the small stores'.
        if (CSubAssortmentSet* pSet = pGrid ? pGrid->GetPlanDocument()->m_pSubAssortmentSet : nullptr)
            for (int k = 1; k <= pSet->GetCount(); ++k)
                pSet->GetEntry(k).storeCount = pSet->GetEntry(k).id == 21 ? 5 : 4;
        return pGrid;
    }
    // Opens the SKU's Color Matrix from the grid's menu and runs the action in it.
    void RunMatrix(CSoftAssView& grid, const std::function<void(CSpxColorDlg&)>& action)
    {
        // 0 stands for "not found", which works because the search starts at row 3. The loop ends
        // at the first row with the SKU's key.
        ROWCOL row = 0;
        for (ROWCOL r = 3; r <= grid.GetRowCount() && !row; ++r)
            if (grid.RowSkuKey(r) == m_sku)
                row = r;
        // The keys of all rows are gathered only for the failure message below, to show what the
        // grid held instead.
        std::string keys;
        for (ROWCOL r = 3; r <= grid.GetRowCount(); ++r)
            keys += std::to_string(grid.RowSkuKey(r)) + " ";
        // A failed ASSERT leaves RunMatrix only, not the test that called it. The test goes on
        // with its later statements, so cleanup placed after the call still runs.
        ASSERT_GT(row, 0u) << m_sku << " among " << keys;
        int shown = 0;
        DialogScript dialogs;
        // The handler has to be in place before the command is sent: the matrix is modal, so
        // SendMessage returns only after it has closed, and the action must run from inside.
        dialogs.OnDialog(CSpxColorDlg::IDD, [&](CDialog& d) {
            ++shown;
            // The cast is to a reference, so a dialog of another class throws std::bad_cast and
            // the action never works on the wrong type.
            action(dynamic_cast<CSpxColorDlg&>(d));
            // An action that leaves the matrix open gets Cancel here, which ends the modal loop
            // and lets SendMessage return. The window check covers actions that have already
            // closed it with OK.
            if (d.m_hWnd && ::IsWindow(d.m_hWnd))
                d.EndDialog(IDCANCEL);
        });
        // The command carries no row, so the SKU's row is made the current one first.
        grid.SetCurrentCell(row, 1);
        grid.SendMessage(WM_COMMAND, 32771);
        // Without this check a menu command that opened nothing would pass unnoticed, as none of
        // the action's expectations would have run.
        EXPECT_EQ(shown, 1);
    }
    static std::string Text(CSpxColorDlg& dialog, ROWCOL row, ROWCOL col)
    {
        return testsupport::Str(dialog.GetGrid()->GetValueRowCol(row, col));
    }
    // Column 0's texts from row 4 on.
    static std::vector<std::string> RowNames(CSpxColorDlg& dialog)
    {
        std::vector<std::string> names;
        for (ROWCOL r = CSpxColorDlg::kFirstDataRow; r <= dialog.GetGrid()->GetRowCount(); ++r)
            names.push_back(Text(dialog, r, 0));
        return names;
    }
    // A column's texts from row 4 on.
    static std::vector<std::string> Column(CSpxColorDlg& dialog, ROWCOL col)
    {
        std::vector<std::string> texts;
        // Entry i of the result is grid row 4 + i. White's share, at index 4, is therefore row 8,
        // and the grand total, at index 8, is row 12.
        for (ROWCOL r = CSpxColorDlg::kFirstDataRow; r <= dialog.GetGrid()->GetRowCount(); ++r)
            texts.push_back(Text(dialog, r, col));
        return texts;
    }
    // Types a share as the planner does, the edit ended by moving on.
    static void Type(CSpxColorDlg& dialog, ROWCOL row, ROWCOL col, const CString& text)
    {
        CTessGridWnd* pGrid = dialog.GetGrid();
        pGrid->SetCurrentCell(row, col);
        // Setting the text from code is not an edit by the user, so the control is marked as
        // modified for the transfer to have a change to store. A cell without a control is left as
        // it is, and the caller's check of the text shows it.
        if (CGXControl* pControl = pGrid->GetCurrentCellControl()) {
            pControl->SetCurrentText(text);
            pControl->SetModify(TRUE);
        }
        pGrid->TransferCurrentCell(TRUE);
        // Messages posted by the edit are handled before the caller reads the cell or types the
        // next share.
        testsupport::PumpMessages();
    }
    std::string Rows(const std::string& sql) { return Query(sql); }

    plantest::CRecordsAvailable m_records;
    CClusterSplitterFrame* m_pFrame = nullptr;
    long m_sku = 0;
};

}  // namespace

TEST(DlgComboBox, AChoiceLineIsThatLineOfTheList)
{
    // The list ends with a line break, so index 3 points just past GREY. It has to give an empty
    // text, as do -1, the list box value for no selection, and 7, far past the end.
    const CString list = "BLACK\nBLUE\nGREY\n";
    struct Case {
        int index;
        const char* text;
    };
    for (const Case& c : {Case{0, "BLACK"}, Case{2, "GREY"}, Case{3, ""}, Case{-1, ""}, Case{7, ""}})
        EXPECT_EQ(testsupport::Str(CDlgComboBox::ChoiceLine(list, c.index)), c.text) << c.index;
}

TEST_F(ColorMix, TheMenuOpensTheMatrixWithZeroSharesForTheSmallStoresAndTheExamplesQuantities)
{
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    const std::string sku = std::to_string(m_sku);
    RunMatrix(*pGrid, [&](CSpxColorDlg& dialog) {
        CString title;
        dialog.GetWindowText(title);
        // rfind with position 0 looks for the text at the very start only. The heading is 36
        // characters long, so a length over 36 shows that an order code follows it.
        EXPECT_EQ(testsupport::Str(title).rfind("Color Matrix          Order Code  : ", 0), 0u) << testsupport::Str(title);
        EXPECT_GT(title.GetLength(), 36);
        // Two groups of four weeks, three columns a week.
        ASSERT_EQ(dialog.GetGrid()->GetColCount(), 24u);
        // A group takes 4 * 3 = 12 columns, so the large stores start at column 1 and the small
        // ones at 13. Within a week come the share, the quantity for one store and the quantity
        // for all stores: 13, 14 and 15 for the small stores' week 7.
        EXPECT_EQ(Text(dialog, 0, 1), "Large Stores");
        EXPECT_EQ(Text(dialog, 0, 13), "Small Stores");
        EXPECT_EQ(Text(dialog, 1, 1), "2026-07-Week 7 2026(W7)");
        EXPECT_EQ(Text(dialog, 2, 1), "% Sales Mix");
        EXPECT_EQ(Text(dialog, 2, 2), "Min Presentation Qty");
        EXPECT_EQ(Text(dialog, 2, 3), "Min Presentation Qty All Stores");
        // Row 3 is hidden from the planner, but its cells can still be read. The tests take Q from
        // it, in the third column of a week.
        EXPECT_TRUE(dialog.GetGrid()->IsRowHidden(3));
        EXPECT_EQ(RowNames(dialog),
                  (std::vector<std::string>{"BLACK", "S", "M", "Total", "WHITE", "S", "M", "Total", "Grand Total"}));
        // Q = 30 / 0.40; Black 30 of it: S 10 -> 12, M 20 -> 24; White 45: S 15 -> 16, M 30.
        EXPECT_EQ(Text(dialog, 3, 3), "75");
        // Shares stand on the colour rows only; quantities stand on the size and total rows. That
        // is why the blanks in this column and in the next two fall in different places.
        EXPECT_EQ(Column(dialog, 1), (std::vector<std::string>{"40.0000", "", "", "", "60.0000", "", "", "", ""}));
        // Sizes are taken up to full inner packs, not to the nearest one: 20 with a pack of 6
        // becomes 24 although 18 is closer. The totals add the packed figures, 12 + 24 = 36 and 16
        // + 30 = 46, so the grand total is 82 and not the 75 it started from.
        EXPECT_EQ(Column(dialog, 2), (std::vector<std::string>{"", "12", "24", "36", "", "16", "30", "46", "82"}));
        // Each figure is the one for a single store times the five stores set in Open: 12 * 5 =
        // 60, and 82 * 5 = 410 at the bottom.
        EXPECT_EQ(Column(dialog, 3), (std::vector<std::string>{"", "60", "120", "180", "", "80", "150", "230", "410"}));
        // The small stores: the zero shares made as the matrix opened; no positive share, so
        // Q is the sizes' minimum presentation.
        EXPECT_EQ(Text(dialog, 4, 13), "0.0000");
        EXPECT_EQ(Text(dialog, 3, 15), "5");
        // Nothing has been changed yet, so there is nothing to recalculate. The test of OK finds
        // the button enabled after Copy.
        EXPECT_FALSE(testsupport::IsEnabled(dialog, CSpxColorDlg::IDC_RECALCULATE));
        // The groups' headings in their sub-assortment's colour, the text its complement.
        const QImage picture = testsupport::ClientPicture(*dialog.GetGrid());
        // The heading spans the group's twelve columns, so its rectangle is that of columns 1 to
        // 12 together.
        const CRect cell = dialog.GetGrid()->CalcRectFromRowCol(0, 1, 0, 12);
        // Three pixels in from the corner keeps the sample off the cell's border and ahead of the
        // text.
        const QRgb fill = picture.pixel(cell.left + 3, cell.top + 3);
        EXPECT_EQ(fill, qRgb(255, 0, 0)) << std::hex << fill;
        // The complement of red (255, 0, 0) is cyan (0, 255, 255). The limits of 80 and 200 leave
        // room for smoothed letter edges, and one matching pixel is enough. The heading can be
        // wider than the visible grid, hence the check against the picture's width.
        bool complement = false;
        for (int y = cell.top; y < cell.bottom && !complement; ++y)
            for (int x = cell.left; x < cell.right && x < picture.width() && !complement; ++x) {
                const QRgb p = picture.pixel(x, y);
                complement = qRed(p) < 80 && qGreen(p) > 200 && qBlue(p) > 200;
            }
        EXPECT_TRUE(complement) << "the name in cyan";
        picture.save(QDir::temp().filePath("assortplan_color_matrix.png"));
    });
    // The matrix was closed with Cancel, yet these eight rows are there: the zero shares are
    // stored on opening and don't wait for OK.
    EXPECT_EQ(Rows("SELECT count(*) || ' ' || sum(mix_pct) FROM tsydata.spx_color_mix WHERE spx_mast_id = 22"
                   " AND lv10spx_sku_id = " + sku),
              "8 0.0000")
        << "two colours, four weeks, stored at once";
    EXPECT_EQ(Rows("SELECT count(*) FROM tsydata.lv10spx_receipts WHERE lv10spx_sku_id = " + sku), "0") << "Cancel writes nothing";
}

TEST_F(ColorMix, SharesAreCheckedAsTheyAreStoredAndColoursOnce)
{
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    RunMatrix(*pGrid, [&](CSpxColorDlg& dialog) {
        {
            MessageBoxScript boxes;
            // 41 with White's 60 makes 101. The refused share falls to 0.0000 and does not return
            // to the earlier 40.
            boxes.Expect("Percentage exceeds 100 ", IDOK);
            Type(dialog, 4, 1, "41");
            EXPECT_EQ(Text(dialog, 4, 1), "0.0000");
        }
        // 33.4, 33.3 and 33.3 make 100 as stored, whatever the order; 33.33 three times does not.
        Type(dialog, 4, 1, "33.3");
        // The week's total stays within 100 at each step: 60 after the refusal, 93.3 with Black's
        // share, 66.6 with this one. That leaves exactly 33.4 for the third colour.
        Type(dialog, 8, 1, "33.3");
        {
            MessageBoxScript boxes;
            ClickButton(dialog, CSpxColorDlg::IDC_ADD_ROW);
            // Three heading rows, the nine rows seen before and four new ones: the colour, its S
            // and M, and its total. The new block takes rows 12 to 15 and pushes the grand total
            // from 12 to 16.
            EXPECT_EQ(dialog.GetGrid()->GetRowCount(), 3u + 9u + 4u);
            EXPECT_EQ(Text(dialog, 16, 0), "Grand Total");
            // Add Row refuses a second row while the new one has no colour.
            boxes.Expect("Incomplete Row", IDOK);
            ClickButton(dialog, CSpxColorDlg::IDC_ADD_ROW);
            EXPECT_EQ(dialog.GetGrid()->GetRowCount(), 16u);
            // The combo writes the line picked: the first (a colour in use), the last (in use
            // too), then Blue.
            dialog.GetGrid()->SetCurrentCell(12, 0);
            auto* pCombo = dynamic_cast<CDlgComboBox*>(dialog.GetGrid()->GetCurrentCellControl());
            ASSERT_NE(pCombo, nullptr);
            // The combo's window is needed from here on, as the picks below go through its handle.
            pCombo->ShowEditor(nullptr);
            ASSERT_NE(pCombo->m_hWnd, nullptr);
            EXPECT_EQ(pCombo->GetCount(), 4);
            // A selection set from code sends no CBN_SELCHANGE, so the notification is delivered
            // by hand, as it would come from a pick with the mouse.
            auto pick = [&](int index) {
                pCombo->SetCurSel(index);
                pCombo->OnCommand(MAKEWPARAM(CDlgComboBox::kWindowId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pCombo->m_hWnd));
            };
            boxes.Expect("Color already used", IDOK);
            pick(0);
            EXPECT_EQ(Text(dialog, 12, 0), "BLACK");
            // The refused colour's name stays in the cell, but the row still counts as one without
            // a colour: -1 finds row 12. Once Blue is accepted the same search gives 0, for no
            // such row.
            EXPECT_EQ(dialog.FindColorRow(-1), 12u);
            boxes.Expect("Color already used.Cannot proceed with save", IDOK);
            // OK is refused while the row has no valid colour, and the dialog stays open for the
            // picks that follow.
            dialog.SendMessage(WM_COMMAND, IDOK);
            boxes.Expect("Color already used", IDOK);
            pick(3);
            EXPECT_EQ(Text(dialog, 12, 0), "WHITE");
            pick(1);
            EXPECT_EQ(Text(dialog, 12, 0), "BLUE");
            EXPECT_EQ(dialog.FindColorRow(-1), 0u);
            // 3 is Blue's colour id, not its place in the list, which is 1.
            EXPECT_EQ(dialog.FindColorRow(3), 12u);
            // The four are "Incomplete Row", the two refused picks and the refused OK. Picking
            // Blue raised no message.
            EXPECT_EQ(boxes.Seen().size(), 4u);
        }
        Type(dialog, 12, 1, "33.4");
        EXPECT_EQ(Text(dialog, 12, 1), "33.4");
        {
            // No message is expected here, so one about a share below or above 100 would show up
            // in the list checked below.
            MessageBoxScript none;
            ClickButton(dialog, CSpxColorDlg::IDC_COPY);
            ClickButton(dialog, CSpxColorDlg::IDC_RECALCULATE);
            EXPECT_TRUE(none.Seen().empty()) << "33.3 + 33.3 + 33.4 is 100";
        }
        // Row 12 goes first because it is the one that gets smaller, from 33.4 to 33.33. Starting
        // with row 4 would make 33.33 + 33.3 + 33.4 = 100.03 for a moment and raise the message
        // for exceeding 100. In this order the total runs through 99.93 and 99.96 to 99.99.
        for (ROWCOL row : {12u, 4u, 8u})
            Type(dialog, row, 1, "33.33");
        // Column 4 is the share of the large stores' week 8, so a second week falls short as well.
        Type(dialog, 4, 4, "30");
        {
            MessageBoxScript boxes;
            boxes.Expect("Percentage is less than 100 for Large Stores 2026-07-Week 7 2026(W7)", IDOK);
            // The later weeks of the group have no name of their own: two blanks.
            boxes.Expect("Percentage is less than 100 for  2026-08-Week 8 2026(W8)", IDOK);
            ClickButton(dialog, CSpxColorDlg::IDC_RECALCULATE);
            // Only the two weeks changed since the last Copy are reported. Copy is not clicked
            // again, so the small stores keep shares that make 100.
            EXPECT_EQ(boxes.Seen().size(), 2u);
        }
        // Delete asks, and takes the colour's rows at once.
        dialog.GetGrid()->SetCurrentCell(5, 1);
        {
            MessageBoxScript boxes;
            boxes.Expect("Invalid Row Selected", IDOK);
            // Row 5 is a size of Black. Delete works on a colour's own row, so it refuses before
            // it asks anything.
            ClickButton(dialog, CSpxColorDlg::IDC_DELETE);
            dialog.GetGrid()->SetCurrentCell(8, 1);
            boxes.Expect("Are you sure you want to delete", IDNO);
            ClickButton(dialog, CSpxColorDlg::IDC_DELETE);
            EXPECT_EQ(Text(dialog, 8, 0), "WHITE");
            boxes.Expect("Are you sure you want to delete", IDYES);
            ClickButton(dialog, CSpxColorDlg::IDC_DELETE);
        }
        // White's four rows are gone and Blue's block has moved up from row 12 to row 8.
        EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"BLACK", "S", "M", "Total", "BLUE", "S", "M", "Total", "Grand Total"}));
    });
    // RunMatrix closes the matrix with Cancel, and White's rows are still gone: Delete does not
    // wait for OK. The row left is the one seeded for week 1, id 5201.
    EXPECT_EQ(Rows("SELECT count(*) FROM tsydata.spx_color_mix WHERE color_id = 2 AND lv10spx_sku_id = " + std::to_string(m_sku)),
              "1")
        << "White's rows of the plan's weeks gone; the week outside the plan stays";
}

TEST_F(ColorMix, OkWritesSharesReceiptsAndTheSkusMinimumPresentationAndASecondOkUpdatesThem)
{
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    const std::string sku = std::to_string(m_sku);
    std::vector<std::string> results;
    // The same steps are run twice: first on a SKU without receipts, then over the rows the first
    // OK left. The list is emptied each time, so it holds the last run's results only.
    auto run = [&]() {
        results.clear();
        RunMatrix(*pGrid, [&](CSpxColorDlg& dialog) {
            // The large stores' shares copied to the small stores.
            ClickButton(dialog, CSpxColorDlg::IDC_COPY);
            // Row 8, column 13 is White in the small stores' first week, which held 0.0000 when
            // the matrix opened.
            EXPECT_EQ(Text(dialog, 8, 13), "60.0000");
            EXPECT_TRUE(testsupport::IsEnabled(dialog, CSpxColorDlg::IDC_RECALCULATE));
            ClickButton(dialog, CSpxColorDlg::IDC_RECALCULATE);
            // Small stores: E 5, Q 12 (5 / 0.4); Black 5: S 2, M 3; White 7: S 2.8 -> 2, M 4.2 -> 4.
            EXPECT_EQ(Text(dialog, 3, 15), "12");
            // The inner pack is 1 here, so a size only loses its fraction: 2.8 gives 2 and 4.2
            // gives 4. White's total is therefore 6 and not 7, and the grand total is 5 + 6 = 11.
            EXPECT_EQ(Column(dialog, 14), (std::vector<std::string>{"", "2", "3", "5", "", "2", "4", "6", "11"}));
            ClickButton(dialog, IDOK);
            // The results belong to the dialog, so they are copied into strings inside the action,
            // after OK has filled the list and while the dialog object still exists.
            for (POSITION pos = dialog.m_listResults.GetHeadPosition(); pos;) {
                const auto* pResult = static_cast<const MinPresResult*>(dialog.m_listResults.GetNext(pos));
                results.push_back(std::to_string(pResult->lSubAssortmentId) + "/" + std::to_string(pResult->lPeriodId) + "=" +
                                  std::to_string(pResult->lQuantity));
            }
        });
    };
    run();
    // One result for each sub-assortment and week, in the order of the columns. The quantity is
    // the grand total for one store, 82, and not the 410 for all stores.
    EXPECT_EQ(results, (std::vector<std::string>{"21/7=82", "21/8=82", "21/9=82", "21/10=82", "22/7=11", "22/8=11", "22/9=11",
                                                 "22/10=11"}));
    // The row ids are part of the text, so comparing it after the second OK also catches rows that
    // were deleted and inserted again with the same shares.
    const std::string mix = "SELECT string_agg(spx_color_mix_id || ':' || color_id || ':' || spx_mast_id || ':' || period_lkup_id"
                            " || ':' || mix_pct::float8, ',' ORDER BY spx_color_mix_id) FROM tsydata.spx_color_mix"
                            " WHERE lv10spx_sku_id = " + sku;
    const std::string receipts = "SELECT count(*) || ' ' || sum(min_pres) || ' ' || count(DISTINCT lv10spx_receipts_id)"
                                 " FROM tsydata.lv10spx_receipts WHERE lv10spx_sku_id = " + sku;
    const std::string byPeriod = "SELECT string_agg(s.spx_mast_id || '/' || b.period_lkup_id || '=' || b.min_pres::float8, ','"
                                 " ORDER BY s.spx_mast_id, b.period_lkup_id) || ' ' || count(DISTINCT b.lv10subasst_by_pd_id)"
                                 " FROM tsydata.lv10subasst_by_pd b JOIN tsydata.lv10spx_subsku s USING (lv10spx_subsku_id)"
                                 " WHERE s.lv10spx_sku_id = " + sku;
    const std::string mixRows = Rows(mix);
    // White in the small stores' week 10, at 60. The cast to float8 drops the trailing zeros of
    // 60.0000.
    EXPECT_NE(mixRows.find(":2:22:10:60"), std::string::npos) << mixRows;
    // The ten seeded rows, week 1 among them, and eight for the small stores: two colours in four
    // weeks.
    EXPECT_EQ(Rows("SELECT count(*) FROM tsydata.spx_color_mix WHERE lv10spx_sku_id = " + sku), "18");
    // Two colours, two sizes, eight groups: all stores 60+120+80+150 four times in the large
    // stores, (2+3+2+4) x 4 stores four times in the small ones.
    EXPECT_EQ(Rows(receipts), "32 " + std::to_string(4 * 410 + 4 * 11 * 4) + " 32");
    // The eight seeded rows now hold the totals in place of 0. The count at the end stays 8, so
    // they were updated and no new ones added.
    EXPECT_EQ(Rows(byPeriod), "21/7=82,21/8=82,21/9=82,21/10=82,22/7=11,22/8=11,22/9=11,22/10=11 8");
    const std::string receiptIds = Rows("SELECT string_agg(lv10spx_receipts_id::text, ',' ORDER BY 1) FROM tsydata.lv10spx_receipts"
                                        " WHERE lv10spx_sku_id = " + sku);
    const std::string periodIds = Rows("SELECT string_agg(lv10subasst_by_pd_id::text, ',' ORDER BY 1) FROM tsydata.lv10subasst_by_pd b"
                                       " JOIN tsydata.lv10spx_subsku s USING (lv10spx_subsku_id) WHERE s.lv10spx_sku_id = " + sku);
    // The expectations inside the action run again here, so the second opening must also lead to
    // the same quantities.
    run();
    EXPECT_EQ(Rows(mix), mixRows) << "the same ids";
    EXPECT_EQ(Rows("SELECT string_agg(lv10spx_receipts_id::text, ',' ORDER BY 1) FROM tsydata.lv10spx_receipts"
                   " WHERE lv10spx_sku_id = " + sku),
              receiptIds);
    EXPECT_EQ(Rows("SELECT string_agg(lv10subasst_by_pd_id::text, ',' ORDER BY 1) FROM tsydata.lv10subasst_by_pd b"
                   " JOIN tsydata.lv10spx_subsku s USING (lv10spx_subsku_id) WHERE s.lv10spx_sku_id = " + sku),
              periodIds);
}

TEST_F(ColorMix, AWriteTheDatabaseRefusesKeepsTheDialogAndStoresNothing)
{
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    const std::string sku = std::to_string(m_sku);
    // The trigger fires on updates of the by-period rows. SetUp has put those rows there, so OK
    // has to update them and meets the error.
    Execute("CREATE FUNCTION tsydata.refuse_min_pres() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
            " RAISE EXCEPTION 'minimum presentation refused'; END $$;"
            " CREATE TRIGGER refuse_min_pres BEFORE UPDATE ON tsydata.lv10subasst_by_pd FOR EACH ROW"
            " EXECUTE FUNCTION tsydata.refuse_min_pres()");
    bool stayed = false;
    // 99 can't be mistaken for a result: the 0 expected below must come from the dialog's own
    // list.
    size_t results = 99;
    RunMatrix(*pGrid, [&](CSpxColorDlg& dialog) {
        ClickButton(dialog, CSpxColorDlg::IDC_COPY);
        ClickButton(dialog, CSpxColorDlg::IDC_RECALCULATE);
        MessageBoxScript boxes;
        boxes.Expect("minimum presentation refused", IDOK);
        ClickButton(dialog, IDOK);
        stayed = ::IsWindow(dialog.m_hWnd) && dialog.IsWindowVisible();
        results = static_cast<size_t>(dialog.m_listResults.GetCount());
    });
    // The trigger goes as soon as the matrix is closed, before the checks, as it would make the
    // other tests' updates of this table fail too.
    Execute("DROP TRIGGER refuse_min_pres ON tsydata.lv10subasst_by_pd; DROP FUNCTION tsydata.refuse_min_pres()");
    EXPECT_TRUE(stayed);
    EXPECT_EQ(results, 0u);
    EXPECT_EQ(Rows("SELECT count(*) FROM tsydata.lv10spx_receipts WHERE lv10spx_sku_id = " + sku), "0") << "rolled back";
    // Copy had put 40 and 60 into the small stores' columns. The stored rows still hold the zeros
    // made when the matrix opened, which were saved apart from OK's write.
    EXPECT_EQ(Rows("SELECT sum(mix_pct) FROM tsydata.spx_color_mix WHERE spx_mast_id = 22 AND lv10spx_sku_id = " + sku), "0.0000");
}

TEST_F(ColorMix, AReadOnlyPlanWritesNoZeroSharesAndRefusesOkAddRowAndDelete)
{
    // SetUp has just put the plan in progress, so the status is changed back here, before Open
    // loads the plan.
    Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'A' WHERE assortment_id = 2");
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_TRUE(pGrid->IsPlanReadOnly());
    const std::string sku = std::to_string(m_sku);
    RunMatrix(*pGrid, [&](CSpxColorDlg& dialog) {
        EXPECT_FALSE(testsupport::IsEnabled(dialog, IDOK));
        EXPECT_FALSE(testsupport::IsEnabled(dialog, CSpxColorDlg::IDC_ADD_ROW));
        EXPECT_FALSE(testsupport::IsEnabled(dialog, CSpxColorDlg::IDC_DELETE));
        EXPECT_TRUE(testsupport::IsEnabled(dialog, CSpxColorDlg::IDC_PRINT));
        // In an editable plan this cell shows 0.0000. The blank tells a share that was never made
        // from one that is zero.
        EXPECT_EQ(Text(dialog, 4, 13), "") << "no zero share shown or stored";
        // The commands themselves refuse, whatever enables them.
        const ROWCOL rows = dialog.GetGrid()->GetRowCount();
        // A message sent straight to the dialog gets past the disabled buttons, so this tests the
        // command handlers themselves.
        dialog.SendMessage(WM_COMMAND, CSpxColorDlg::IDC_ADD_ROW);
        EXPECT_EQ(dialog.GetGrid()->GetRowCount(), rows);
        dialog.GetGrid()->SetCurrentCell(4, 1);
        // Row 4 is Black's own row, which Delete would accept in an editable plan. The refusal can
        // only come from the plan being read-only.
        dialog.SendMessage(WM_COMMAND, CSpxColorDlg::IDC_DELETE);
        dialog.SendMessage(WM_COMMAND, IDOK);
        EXPECT_TRUE(::IsWindow(dialog.m_hWnd) && dialog.IsWindowVisible());
    });
    // The ten rows of SetUp: no zero shares added and none of Black's taken away.
    EXPECT_EQ(Rows("SELECT count(*) FROM tsydata.spx_color_mix WHERE lv10spx_sku_id = " + sku), "10");
    EXPECT_EQ(Rows("SELECT count(*) FROM tsydata.lv10spx_receipts WHERE lv10spx_sku_id = " + sku), "0");
}

TEST_F(ColorMix, PrintPutsTheTitleOverTheMatrix)
{
    CSoftAssView* pGrid = Open();
    ASSERT_NE(pGrid, nullptr);
    namespace fs = std::filesystem;
    // The process id keeps test programs running side by side out of each other's folder. Emptying
    // it first means that a PDF found there later was printed by this test.
    const fs::path folder = fs::temp_directory_path() / ("oxel-colormix-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    afx::print::SetPdfOutputFolder(folder.string());
    std::string title;
    RunMatrix(*pGrid, [&](CSpxColorDlg& dialog) {
        CString text;
        dialog.GetWindowText(text);
        title = testsupport::Str(text);
        DialogScript dialogs;
        // The print dialog opens on top of the matrix, so this second script is set up inside the
        // action and must live until the click on Print returns.
        dialogs.OnDialog(0, [](CDialog& d) {
            auto* pPrint = dynamic_cast<CPrintDialog*>(&d);
            ASSERT_NE(pPrint, nullptr);
            // The printer is chosen through the Qt combo box by its object name. The PDF printer
            // writes into the folder set above and needs no real device.
            pPrint->GetQtDialog()->findChild<QComboBox*>("printer")->setCurrentText(afx::print::PdfPrinterName);
            pPrint->EndDialog(IDOK);
        });
        ClickButton(dialog, CSpxColorDlg::IDC_PRINT);
    });
    fs::path file;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            file = entry.path();
    ASSERT_FALSE(file.empty());
    const std::string text = testsupport::PdfText(file);
    // The title has to be the first text on the page: blanks, line breaks and page breaks before
    // it don't count.
    EXPECT_EQ(text.find("Color Matrix"), text.find_first_not_of(" \n\f")) << text;
    EXPECT_NE(text.find("Order Code"), std::string::npos) << text;
    EXPECT_NE(text.find("Large Stores"), std::string::npos) << text;
    EXPECT_NE(text.find("Grand"), std::string::npos) << text;
    EXPECT_NE(text.find("BLACK"), std::string::npos) << text;
    fs::remove_all(folder);
}
