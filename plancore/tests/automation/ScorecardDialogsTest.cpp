// The scorecard views on a database of the schema: the details of a scorecard by its id and by
// its results row, the constraints' defaults and units, the objectives with their pass boxes,
// the deletion of a rescored scorecard on Close (and of no other), and the summary lines.
#include "scorecard/AutoSetGrid.h"
#include "scorecard/ScorecardDialogs.h"

#include "ColorCellControl.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "AppOptions.h"
#include "Preference.h"

#include "SchemaDialogTest.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include "afxcmn.h"
#include "window/PaintDC.h"
#include "win32/Module.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Run by the fixture as its prepare SQL, so the tests start from these four scorecards. Some rows
// are there to be left out or reordered: objective 3 of scorecard 5 sits under profile 9 while the
// scorecard's own profile is 3, constraint 112 has no entry in ga_constraint, and objective 2 is
// inserted before objective 1, so a list in insertion order would fail. Changing a value here
// changes the texts and counts expected below.
const char* const kScorecards =
    "INSERT INTO tsydata.ga_objective (objective_id, objective_name, plan_type_id) VALUES"
    " (1, 'Sales', 0), (2, 'Profit', 0), (3, 'Fill', 0);"
    "INSERT INTO tsydata.ga_constraint (constraint_id, constraint_name) VALUES"
    " (107, 'Span'), (108, 'Run time'), (109, 'Sequence'), (110, 'Affinity map'), (111, 'Flexible');"
    // Scorecard 5: a full one. 6 and 7 belong to results row 70, 7 the later; 8 has no score
    // and span 0 with run time -1.
    "INSERT INTO tsydata.ga_scorecard (scorecard_id, auto_results_id, profile_id, profile_name, profile_desc,"
    " best_score_pog) VALUES (5, 50, 3, 'Sales first', 'Weekly', 91), (6, 70, 3, 'Old', 'first', 10),"
    " (7, 70, 4, 'Newer', 'second', 20), (8, 80, 3, 'Empty', NULL, NULL);"
    "INSERT INTO tsydata.sc_constraint_item (scorecard_id, profile_id, constraint_id, value) VALUES"
    " (5, 3, 107, 2.5), (5, 3, 108, 30), (5, 3, 109, 1), (5, 3, 110, 1), (5, 3, 111, 0),"
    " (5, 3, 112, 9), (8, 3, 107, 0), (8, 3, 108, -1);"
    "INSERT INTO tsydata.sc_objective_item (scorecard_id, profile_id, objective_id, weight, obj_threshold,"
    " score_absolute) VALUES (5, 3, 2, 40, 80, 79), (5, 3, 1, 60, 80, 80), (5, 9, 3, 1, 1, 1),"
    " (7, 4, 3, 100, 50, 75);";

// The objectives grid's rows as "name weight pass score box".
std::vector<std::string> ObjectiveRows(CScorecardDetailsDlg& dlg)
{
    // Row 0 holds the titles, so the records start at row 1. An empty grid gives an empty vector.
    CAutoSetGrid& grid = *dlg.GetGrid();
    std::vector<std::string> rows;
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
        std::string line;
        // The blank goes before columns 2 to 5 only, so a row reads "Sales 60 80 80 1" without a
        // blank at either end. The last figure is the pass box's value, 1 or 0.
        for (ROWCOL col = 1; col <= 5; ++col)
            line += (col > 1 ? " " : "") + std::string(grid.GetValueRowCol(row, col));
        rows.push_back(line);
    }
    return rows;
}

class ScorecardDialogs : public SchemaDialogTest {
protected:
    // A failed ASSERT inside Open counts as a fatal failure of SetUp: GoogleTest then skips the
    // test's body but still runs TearDown.
    void SetUp() override { Open(kScorecards); }
};

}  // namespace

TEST_F(ScorecardDialogs, TheDetailsShowTheProfileConstraintsAndObjectivesReadOnly)
{
    // Set before the dialog is made, because its label and span depend on the unit: the stored 2.5
    // is expected as 2500 mm. TearDown puts inches back for the next test.
    CAppOptions::SetMeasureToMetric(TRUE);
    testsupport::DialogScript dialogs;
    // The checks are registered before DoModal, which does not return until the dialog ends. The
    // handler therefore has to finish by sending IDCANCEL, and that is also the result DoModal is
    // expected to give.
    dialogs.OnDialog(2045, [](CDialog& shown) {
        auto& dlg = dynamic_cast<CScorecardDetailsDlg&>(shown);
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 2029), "Sales first");
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 2032), "Weekly");
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 2031), "91");
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 1015), "Horizontal span (mm.):");
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 1013), "2500");
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 1027), "30");
        // Scorecard 5 stores 1 for constraints 109 and 110 and 0 for 111, which is why one box is
        // checked, the other is clear and 1026 is enabled.
        EXPECT_EQ(dlg.IsDlgButtonChecked(1024), BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(1025), BST_UNCHECKED);
        EXPECT_TRUE(dlg.GetDlgItem(1026)->IsWindowEnabled()) << "an affinity map was used";
        for (int id : {2029, 2031, 2032, 1013, 1027})
            EXPECT_TRUE(dlg.GetDlgItem(id)->GetStyle() & ES_READONLY) << id;
        // ES_READONLY is a style of edit controls; a check box has no such state, so it is tested
        // for being disabled instead.
        EXPECT_FALSE(dlg.GetDlgItem(1024)->IsWindowEnabled());
        // Only the scorecard's own profile's objectives, by id; 80 of 80 passes, 79 does not.
        EXPECT_EQ(ObjectiveRows(dlg), (std::vector<std::string>{"Sales 60 80 80 1", "Profit 40 80 79 0"}));
        CAutoSetGrid& grid = *dlg.GetGrid();
        EXPECT_EQ(std::string(grid.GetValueRowCol(0, 1)), "Objective");
        EXPECT_EQ(std::string(grid.GetValueRowCol(0, 5)), "Pass");
        EXPECT_TRUE(grid.IsColHidden(0));
        EXPECT_GT(grid.GetColWidth(1), grid.GetColWidth(2)) << "widths follow the font's character width";
        testsupport::SaveScreenshot(dlg, "scorecard-details");
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
    });
    // The 1 after the id makes it a scorecard id; with 0 there the same number is looked up as a
    // results row, as the cases further down show.
    CScorecardDetailsDlg dlg(m_app->GetLorvantiDb(), 5, 1, 0, 0, nullptr, 0);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_scorecard"), "4") << "a plain view deletes nothing";
}

TEST_F(ScorecardDialogs, TheSetUpGridShowsAColourCellAsAFramedSwatch)
{
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2045, [](CDialog& shown) {
        auto& dlg = dynamic_cast<CScorecardDetailsDlg&>(shown);
        CAutoSetGrid& grid = *dlg.GetGrid();
        ASSERT_NE(dynamic_cast<CColorCellControl*>(grid.GetRegisteredControl(IDS_CTRL_COLORCELL)), nullptr);
        // The grid is read-only in the dialog, and a locked grid refuses style changes. The former
        // state is kept and put back once both cells are set.
        const BOOL lock = grid.LockReadOnly(FALSE);
        // The frame is found a tenth in by integer division, so the rows need some height: 30
        // leaves a swatch of 28 and an inset of 2, while a swatch under 10 would give no inset at
        // all.
        grid.SetRowHeight(1, 2, 30);
        // The value is a COLORREF, whose low byte is red: 255 is 0x0000FF there but 0xFF0000 in
        // the QImage's RGB order.
        grid.SetStyleRange(CGXRange(1, 2), CGXStyle().SetControl(IDS_CTRL_COLORCELL).SetValue("255"));
        grid.SetStyleRange(CGXRange(2, 2), CGXStyle().SetControl(IDS_CTRL_COLORCELL).SetValue("abc"));
        grid.LockReadOnly(lock);
        const QImage image = testsupport::ClientPicture(grid);
        testsupport::SaveScreenshot(grid, "scorecard-colour-cells");
        // The mask drops the alpha byte, so pixels compare as plain RGB.
        const auto at = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
        CRect cell = grid.CalcRectFromRowColEx(1, 2);
        // These insets repeat the geometry the control is expected to draw with: one pixel off the
        // top, right and bottom, none off the left. A change to the control's drawing has to be
        // followed here.
        CRect swatch(cell.left, cell.top + 1, cell.right - 1, cell.bottom - 1);
        swatch.DeflateRect(swatch.Width() / 10, swatch.Height() / 10);
        EXPECT_EQ(at(swatch.left, swatch.CenterPoint().y), 0u) << "the black frame, a tenth in";
        EXPECT_EQ(at(swatch.CenterPoint().x, swatch.CenterPoint().y), 0xFF0000u) << "255 is red inside";
        const CRect text = grid.CalcRectFromRowColEx(2, 2);
        EXPECT_EQ(at(text.CenterPoint().x, text.CenterPoint().y), 0u) << "no number: black inside";
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
    });
    CScorecardDetailsDlg dlg(m_app->GetLorvantiDb(), 5, 1, 0, 0, nullptr, 0);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ScorecardDialogs, AResultsRowShowsItsLastScorecardAndMissingValuesTakeTheDefaults)
{
    // The selector says how id is read: 0 as a results row, 1 as a scorecard. Row 70 owns
    // scorecards 6 and 7 and must give 7. A constraint with no row shows 0, whereas a stored span
    // of 0 or run time of -1 is replaced by a default.
    struct Case {
        int id;
        int selector;
        int scorecard;
        const char* name;
        const char* score;
        const char* span;
        const char* runTime;
    } cases[] = {
        {70, 0, 7, "Newer", "20", "0", "0"},   // no constraints stored: span and run time 0
        {8, 1, 8, "Empty", "0", "39", "60"},   // no score; span 0 and run time -1 take the defaults
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the handler's reference to c is used only while that case's
        // dialog runs.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(2045, [&c](CDialog& shown) {
            auto& dlg = dynamic_cast<CScorecardDetailsDlg&>(shown);
            EXPECT_EQ(dlg.GetScorecardId(), c.scorecard);
            EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 2029), c.name);
            EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 2031), c.score);
            EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 1015), "Horizontal span (in.):");
            EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 1013), c.span);
            EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 1027), c.runTime);
            EXPECT_EQ(dlg.IsDlgButtonChecked(1024), BST_UNCHECKED);
            // Neither scorecard 7 nor 8 has a row for constraint 110, so the button stays
            // disabled.
            EXPECT_FALSE(dlg.GetDlgItem(1026)->IsWindowEnabled());
            dlg.SendMessage(WM_COMMAND, IDCANCEL);
        });
        CScorecardDetailsDlg dlg(m_app->GetLorvantiDb(), c.id, c.selector, 0, 0, nullptr, 0);
        dlg.DoModal();
    }
}

TEST_F(ScorecardDialogs, ARescoredScorecardIsDeletedWhenItsModelessDetailsClose)
{
    // Created on the heap and never deleted here, since the modeless dialog frees itself when its
    // window goes. pDlg must not be used after the IDCANCEL below. The two 1s after the selector
    // are 0 in the other tests, where nothing is expected to be deleted.
    auto* pDlg = new CScorecardDetailsDlg(m_app->GetLorvantiDb(), 7, 1, 1, 1, nullptr, 0);
    ASSERT_TRUE(pDlg->Create(CScorecardDetailsDlg::IDD, nullptr));
    pDlg->ShowWindow(SW_SHOW);
    // Score 75 against a threshold of 50 passes, hence the closing 1. Reading the rows first also
    // shows that they existed before the close.
    EXPECT_EQ(ObjectiveRows(*pDlg), (std::vector<std::string>{"Fill 100 50 75 1"}));
    pDlg->SendMessage(WM_COMMAND, IDCANCEL);  // the window goes and the dialog deletes itself
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_scorecard WHERE scorecard_id = 7"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.sc_objective_item WHERE scorecard_id = 7"), "0");
    // Of the four scorecards 5, 6 and 8 remain; 6 stays although it shares results row 70 with the
    // deleted one.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_scorecard"), "3");
}

TEST_F(ScorecardDialogs, TheSummaryListsEachMemberWithItsScoreInColumnsNoNarrowerThanTheWTexts)
{
    // The dialog gets a pointer to this array, so it is declared first and outlives it. Each line
    // is split at its tab: blanks before the tab are dropped, and a line without one leaves the
    // name empty and goes whole into the score column.
    CArray<CString, CString> lines;
    lines.Add("Cereal   \t72");
    lines.Add("Tea\tN/A");
    lines.Add("no tab");
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2046, [](CDialog& shown) {
        auto& dlg = dynamic_cast<CScorecardSummaryDialog&>(shown);
        CListCtrl& list = dlg.m_ctlList;
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(std::string(list.GetItemText(0, 0)), "Cereal");
        EXPECT_EQ(std::string(list.GetItemText(0, 1)), "72");
        EXPECT_EQ(std::string(list.GetItemText(1, 1)), "N/A");
        EXPECT_EQ(std::string(list.GetItemText(2, 0)), "");
        EXPECT_EQ(std::string(list.GetItemText(2, 1)), "no tab");
        // The widths are measured in the list's own font, as a fresh DC would otherwise measure in
        // its default one. The texts are all shorter than 20 and 9 W's, so the columns are
        // expected at exactly those minimum widths.
        CClientDC dc(&list);
        if (list.GetFont())
            dc.SelectObject(list.GetFont());
        EXPECT_EQ(list.GetColumnWidth(0), dc.GetTextExtent(CString('W', 20)).cx);
        EXPECT_EQ(list.GetColumnWidth(1), dc.GetTextExtent(CString('W', 9)).cx);
        testsupport::SaveScreenshot(dlg, "scorecard-summary");
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
    });
    CScorecardSummaryDialog dlg(&lines);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
