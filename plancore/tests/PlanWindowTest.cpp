// The worksheet window as a planner meets it on the sample database: Tools > Merchandise Layout
// Plan with no layout open lists every worksheet in "Open Plan"; the chosen one opens in its
// grid (one location at a time, members by measure down, periods across); a typed number goes
// through the plan's engine; Save writes the working values into the plan rows; another user's
// worksheet is read-only; a worksheet asked for again comes forward; one that cannot be opened
// says so and leaves no window behind.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "finplan/PlanContainer.h"
#include "finplan/Subcube.h"
#include "finplan/SubcubeBoundary.h"
#include "finplan/WorkingPlanDef.h"

#include "FactCell.h"
#include "Plane.h"

#include "FPGridFrameWnd.h"
#include "FPTabgridView.h"
#include "PlanPickerDlg.h"
#include "resources/PlanViewIds.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "GXStyle.h"

#include "afxcmn.h"
#include "afxwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// What an update handler makes of a command.
class CSheetItemState : public CCmdUI {
public:
    // Keeps the state a handler asks for instead of changing a menu item or button. If no handler
    // calls it, the state stays at its initial TRUE.
    void Enable(BOOL bOn = TRUE) override { enabled = bOn; }
    BOOL enabled = TRUE;
};

// The base opens the application and provides its main frame and the list of open worksheet
// frames. The database belongs to the suite while the application is opened and closed around each
// test, so whatever a test writes to the tables is still there for the tests after it. Tests that
// change a status or the schema therefore put it back themselves.
class PlanWindow : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sheetSample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sheetSample.reset(); }

    // Signs on as PLANNER, the owner listed for the sample worksheets, so they open for editing.
    // The derived fixture signs on as ADMIN to get the read-only case.
    void SetUp() override { OpenApp(*s_sheetSample, "oxel_planwindow", "PLANNER pw 2 2 dsn u p"); }
    void TearDown() override { CloseApp(); }

    // Reads the tables directly, past the plan held in memory, so a test can tell what was saved
    // from what is merely being worked on.
    static std::string SheetQuery(const std::string& sql) { return s_sheetSample->QueryValue(sql); }

    // Tools > Merchandise Layout Plan, choosing the worksheet of that name in "Open Plan".
    CFPTabgridView* OpenFromTools(const char* worksheet, std::vector<CString>* pListed = nullptr)
    {
        // The script has to be in place before the command is sent: the picker is modal and runs
        // inside that SendMessage, so nothing after it could reach the dialog.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(IDD_MONEYPLAN_PICKER, [&](CDialog& dialog) {
            auto* pList = static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_PICKER_LIST));
            ASSERT_NE(pList, nullptr);
            int chosen = -1;
            for (int i = 0; i < pList->GetItemCount(); ++i) {
                // Joins columns 0, 1 and 3 to 7 with bars and leaves column 2 out. An empty last
                // column leaves a trailing bar, which is how a worksheet without an access note
                // reads.
                if (pListed)
                    pListed->push_back(pList->GetItemText(i, 0) + "|" + pList->GetItemText(i, 1) + "|" +
                                       pList->GetItemText(i, 3) + "|" + pList->GetItemText(i, 4) + "|" +
                                       pList->GetItemText(i, 5) + "|" + pList->GetItemText(i, 6) + "|" +
                                       pList->GetItemText(i, 7));
                // The loop goes on after a match so that the list is gathered whole. If two rows
                // had the same name, the later one would be chosen.
                if (pList->GetItemText(i, 1) == worksheet)
                    chosen = i;
            }
            // A failed assertion in here leaves this handler but not the test that called the
            // helper, so callers still have to check the returned pointer.
            ASSERT_GE(chosen, 0) << worksheet << " among " << pList->GetItemCount() << " of " << static_cast<CPlanPickerDlg&>(dialog).GetPlans().size();
            pList->SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            dialog.SendMessage(WM_COMMAND, IDOK);
        });
        // Returns once the command is handled, picker included. The pending events are then run so
        // that window work put off until later is done before the active child is read.
        m_pMain->SendMessage(WM_COMMAND, 33167);
        testsupport::ProcessPendingEvents();
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        // Null when no child window is open or the active one shows another kind of view. If an
        // earlier worksheet is still active after a failed open, that earlier grid is what comes
        // back.
        return pChild ? dynamic_cast<CFPTabgridView*>(pChild->GetActiveView()) : nullptr;
    }
    // Finds a period by its title in header row 0. The search starts at column 2 because column 1
    // holds the measure titles. A title not found gives 0, which is no period column, so callers
    // assert that the result is above 0.
    static ROWCOL ColOf(CFPTabgridView& grid, const char* header)
    {
        for (ROWCOL c = 2; c <= grid.GetColCount(); ++c)
            if (grid.GetValueRowCol(0, c) == header)
                return c;
        return 0;
    }
    // Asks the grid's own update handler for the state, as a menu would. The FALSE means a command
    // without a handler is not disabled, so a 1 can also mean that nothing handled it.
    static int Enabled(CFPTabgridView& grid, UINT id)
    {
        CSheetItemState state;
        state.m_nID = id;
        state.DoUpdate(&grid, FALSE);
        return state.enabled ? 1 : 0;
    }

    // Inline, so it can be defined inside the class, and held by pointer so that the database goes
    // away when the suite ends, not at program exit. The derived fixture uses the same member,
    // filled again for its own suite.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sheetSample;
};

TEST_F(PlanWindow, ToolsOpensTheChosenWorksheetInItsGrid)
{
    std::vector<CString> listed;
    CFPTabgridView* pGrid = OpenFromTools("South Region", &listed);
    ASSERT_NE(pGrid, nullptr);
    // Every worksheet of every global plan, with owner, status, type, dimensions and access.
    ASSERT_GE(listed.size(), 2u);
    // The checks below index up to 4, so a shorter list must stop the test here. The five rows
    // come by plan name and then by worksheet name.
    ASSERT_GE(listed.size(), 5u);
    // The parts are plan, worksheet, owner, status, type, dimensions and access. Access is empty
    // for the owner; another user gets "Read Only" there.
    EXPECT_EQ(listed[0], "Grocery 2026|Chain|PLANNER|Submitted|Standard|LRK to Regions; GRO to Categories|");
    EXPECT_EQ(listed[1], "Grocery 2026|North Region|PLANNER|Submitted|Standard|R1 to Stores; GRO to Categories|");
    EXPECT_EQ(listed[2], "Grocery 2026|South Pet Care|PLANNER|New|Standard|R2 to Stores; PET to Categories|");
    EXPECT_EQ(listed[3], "Grocery 2026|South Region|PLANNER|In Work|Standard|R2 to Stores; GRO to Categories|");
    EXPECT_EQ(listed[4], "Space 2026|Ashby Layout|PLANNER|New|MerchandiseLayout|S001 to Stores; GRO to Sub-Categories|");

    CPlanContainer* pPlan = pGrid->GetPlan();
    ASSERT_NE(pPlan, nullptr);
    EXPECT_EQ(pPlan->GetGridViewType(), MLP_GRIDVIEW_STANDALONE);
    EXPECT_EQ(pGrid->GetPlanTitle(), "Grocery 2026 - South Region");
    // The plan itself is the frame's document, and the document is what MFC asks about unsaved
    // changes when a frame closes.
    EXPECT_EQ(pGrid->GetParentFrame()->GetActiveDocument(), pPlan);
    // Its locations in tree order: the region, each district followed by its stores.
    ASSERT_EQ(pGrid->GetLocations().size(), 7u);
    const char* const places[] = {"R2", "D3", "S005", "S006", "D4", "S007", "S008"};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(pGrid->GetLocations()[i].text, places[i]);
    // Depth counts from 0 at the region: R2 is 0, its district D3 is 1, and the store S005 at
    // index 2 is 2.
    EXPECT_EQ(pGrid->GetLocations()[2].depth, 2);
    // Rows: each member's six working measures, the division first, the categories last;
    // columns: the year, then each season and quarter before its months.
    EXPECT_EQ(pGrid->GetRowCount(), 6u * 6);
    EXPECT_EQ(CString(pGrid->GetValueRowCol(1, 0)).Trim(), "GRO");
    EXPECT_EQ(CString(pGrid->GetValueRowCol(31, 0)).Trim(), "CRS");
    EXPECT_EQ(pGrid->GetFieldAt(1), 25226);
    EXPECT_EQ(pGrid->GetFieldAt(6), 25262);
    // One column of measure titles plus 19 periods: 1 year, 2 seasons, 4 quarters and 12 months.
    // The year is thus column 2, January column 5 after its season and quarter, and December the
    // last, column 20.
    EXPECT_EQ(pGrid->GetColCount(), 1u + 19);
    EXPECT_EQ(pGrid->GetValueRowCol(0, 2), "2026");
    EXPECT_EQ(pGrid->GetValueRowCol(0, 3), "Spring/Summer 2026");
    EXPECT_EQ(pGrid->GetValueRowCol(0, 4), "Q1 2026");
    EXPECT_EQ(pGrid->GetValueRowCol(0, 5), "January 2026");
    EXPECT_EQ(pGrid->GetValueRowCol(0, 20), "December 2026");
    // The region's sales of the division in the year as its row holds them.
    const std::string stored = SheetQuery("SELECT measure1 FROM tsydata.mplan WHERE workplan_id = 2 AND loc_id = 2 "
                                          "AND loc_level = 2 AND merch_id = 1 AND merch_level = 1 AND time_level = 50");
    CFactCell* pCell = pGrid->GetFactCellAt(1, 2);
    ASSERT_NE(pCell, nullptr);
    CString shown = pGrid->GetValueRowCol(1, 2);
    // The grouping commas must go before atof, which stops at the first character it cannot read:
    // "1,234.00" would come back as 1.
    shown.Remove(',');
    EXPECT_DOUBLE_EQ(std::atof(shown), std::atof(stored.c_str()));
    testsupport::SaveScreenshot(*m_pMain, "plan-worksheet-grid");

    // Another location from the bar's drop-down.
    pGrid->ShowLocation(2);
    // The same row and column now stand for another location's cell. A cell pointer or number
    // taken before ShowLocation does not describe what the grid shows afterwards, so the tests
    // fetch them again.
    EXPECT_NE(pGrid->GetFactCellAt(1, 2), pCell);
}

TEST_F(PlanWindow, TheWorksheetOpensOverTheClientAreaWithItsNumbersWhole)
{
    CFPTabgridView* pGrid = OpenFromTools("South Region");
    ASSERT_NE(pGrid, nullptr);
    // The frame takes the main frame's whole client area.
    auto* pFrame = static_cast<CMDIChildWnd*>(pGrid->GetParentFrame());
    CRect client, frame;
    ::GetClientRect(m_pMain->m_hWndMDIClient, &client);
    pFrame->GetWindowRect(&frame);
    // Without this, a client area of no width would match a frame of no width and the comparisons
    // below would prove nothing.
    ASSERT_GT(client.Width(), 0);
    EXPECT_EQ(frame.Width(), client.Width());
    EXPECT_EQ(frame.Height(), client.Height());

    // Every number and period title fits its column.
    auto widestIn = [&](ROWCOL col) {
        CClientDC dc(pGrid);
        CGXStyle style;
        pGrid->ComposeStyleRowCol(1, col, &style);
        CFont* pOld = dc.SelectObject(pGrid->LookupFont(style.GetFont()));
        int widest = 0;
        for (ROWCOL row = 0; row <= pGrid->GetRowCount(); ++row)
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(pGrid->GetValueRowCol(row, col)).cx));
        // The old font goes back before the device context is released, as GDI requires of a
        // context with a borrowed font selected.
        dc.SelectObject(pOld);
        return widest;
    };
    // Columns are looked up by time level and member number, so the test does not depend on where
    // the year stands. 0 means no such column.
    const ROWCOL year = pGrid->FindCol(HL_TIME1, 2026);
    ASSERT_GT(year, 0u);
    for (ROWCOL col = 2; col <= pGrid->GetColCount(); ++col)
        EXPECT_GT(pGrid->GetColWidth(col), widestIn(col)) << "column " << col;
    const int before = pGrid->GetColWidth(year);
    EXPECT_GT(before, 64) << "wider than the grid's default";
    // A far larger total widens its column.
    const ROWCOL row = pGrid->FindRow(HL_MERCH1, 1, 25226);
    // An edit is a cell, a field and a value. This one goes straight to the plan without the cell
    // editor, yet the grid must still refit the column.
    ASSERT_TRUE(pGrid->ApplyEdits({{pGrid->GetFactCellAt(row, year), 25226, 123456789012.0}}));
    EXPECT_GT(pGrid->GetColWidth(year), before);
    // Growing is not enough. The new width must also exceed the widest text now in the column, or
    // the large total would be cut off.
    EXPECT_GT(pGrid->GetColWidth(year), widestIn(year));

    // The drop-down names the location shown, however it was chosen.
    auto* pCombo = static_cast<CComboBox*>(static_cast<CFPGridFrameWnd*>(pFrame)->GetPlanBar().GetDlgItem(IDC_PLAN_LOCATION));
    ASSERT_NE(pCombo, nullptr);
    EXPECT_EQ(pCombo->GetCurSel(), 0);
    // The location is changed through the grid and not through the drop-down, so this shows that
    // the grid keeps the drop-down in step. Both use the same index: 3 is S006 in the list R2, D3,
    // S005, S006.
    pGrid->ShowLocation(3);
    EXPECT_EQ(pCombo->GetCurSel(), 3);
    CString text;
    pCombo->GetLBText(3, text);
    // Trimmed because only the name matters here, not any blanks around it in the list.
    EXPECT_EQ(text.Trim(), "S006");
    testsupport::SaveScreenshot(*m_pMain, "plan-worksheet-columns");
}

TEST_F(PlanWindow, ATypedNumberGoesThroughThePlanAndSaveWritesIt)
{
    CFPTabgridView* pGrid = OpenFromTools("South Region");
    ASSERT_NE(pGrid, nullptr);
    CPlanContainer* pPlan = pGrid->GetPlan();
    EXPECT_FALSE(pPlan->IsModified());
    // Save follows the plan's modified state: off now, on after the edit below. Submit needs no
    // change first.
    EXPECT_EQ(Enabled(*pGrid, ID_PLAN_SAVE), 0) << "nothing to save";
    EXPECT_EQ(Enabled(*pGrid, ID_PLAN_SUBMIT), 1);
    // A store's cereal sales in January: a cell without children.
    pGrid->ShowLocation(2);
    // Rows are found by merchandise level, member and field, columns by time level and member. The
    // months are numbered 2601 to 2612, so 2601 is January.
    const ROWCOL row = pGrid->FindRow(static_cast<HL_TYPE>(14), 31, 25226);
    const ROWCOL col = pGrid->FindCol(static_cast<HL_TYPE>(53), 2601);
    ASSERT_GT(row, 0u);
    ASSERT_GT(col, 0u);
    CFactCell* pCell = pGrid->GetFactCellAt(row, col);
    ASSERT_NE(pCell, nullptr);
    // This field holds the key of the cell's plan row, the mplan_id used in the query at the end.
    // It lets the test read back exactly the row that this cell was saved to.
    const long rowId = pCell->GetLongValue(CSubcube::PlanField(959));

    // Text that is no number is said so and changes nothing.
    {
        BoxRecorder boxes;
        // These three calls act out typing: make the cell current, put the text in its editor,
        // then commit it as leaving the cell would. Without the commit the text would stay in the
        // editor and never reach the plan.
        pGrid->SetCurrentCell(row, col);
        pGrid->SetControlTextRowCol(row, col, "lots");
        pGrid->TransferCurrentCell(TRUE);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "\"lots\" is not a number.");
        EXPECT_FALSE(pPlan->IsModified());
    }
    // The cell is entered afresh after the refusal, which shows that a rejected text does not
    // block the next one.
    pGrid->SetCurrentCell(row, col);
    pGrid->SetControlTextRowCol(row, col, "5,250");
    pGrid->TransferCurrentCell(TRUE);
    CString shown = pGrid->GetValueRowCol(row, col);
    // Compares the first six characters, up to the decimal point, so the number of decimals is
    // left open.
    EXPECT_EQ(shown.Left(6), "5,250.") << "grouped, with the map's decimals";
    shown.Remove(',');
    EXPECT_DOUBLE_EQ(std::atof(shown), 5250);
    EXPECT_TRUE(pPlan->IsModified());
    EXPECT_EQ(Enabled(*pGrid, ID_PLAN_SAVE), 1);
    // The modified mark must clear with the save, or closing the worksheet would ask about changes
    // already written.
    pGrid->SendMessage(WM_COMMAND, ID_PLAN_SAVE);
    EXPECT_FALSE(pPlan->IsModified());
    // Read from the table by key, not from the grid, which would show 5,250 whether or not it was
    // written. The value stays in the database that the suite shares.
    EXPECT_EQ(SheetQuery("SELECT measure1 FROM tsydata.mplan WHERE mplan_id = " + std::to_string(rowId)), "5250");
}

TEST_F(PlanWindow, ClosingAModifiedWorksheetAsksAndNoWritesNothing)
{
    CFPTabgridView* pGrid = OpenFromTools("South Region");
    ASSERT_NE(pGrid, nullptr);
    // Column 3 is the first season, so this cell has quarters and months below it and the edit
    // spreads to them.
    CFactCell* pCell = pGrid->GetFactCellAt(1, 3);
    ASSERT_NE(pCell, nullptr);
    const std::string rowId = std::to_string(pCell->GetLongValue(CSubcube::PlanField(959)));
    // Kept as the table's own text, so the comparison at the end needs no rounding allowance.
    const std::string before = SheetQuery("SELECT measure1 FROM tsydata.mplan WHERE mplan_id = " + rowId);
    ASSERT_TRUE(pGrid->ApplyEdits({{pCell, 25226, 1234}}));
    CFrameWnd* pFrame = pGrid->GetParentFrame();
    {
        // The recorder answers the question with Cancel while this block lasts. The next block has
        // its own recorder with another answer, so the two closings do not mix.
        BoxRecorder cancel(IDCANCEL);
        pFrame->SendMessage(WM_CLOSE);
        ASSERT_EQ(cancel.boxes.size(), 1u);
        EXPECT_EQ(cancel.boxes[0].text, "Save changes to South Region?");
    }
    // Pending events are run before the frames are counted, or a window whose destruction had been
    // put off would still look open.
    testsupport::ProcessPendingEvents();
    ASSERT_EQ(Frames().size(), 1u) << "Cancel keeps the worksheet open";
    {
        BoxRecorder no(IDNO);
        // The frame pointer is still good here because Cancel kept the window. After No it must
        // not be used again.
        pFrame->SendMessage(WM_CLOSE);
        EXPECT_EQ(no.boxes.size(), 1u);
    }
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(SheetQuery("SELECT measure1 FROM tsydata.mplan WHERE mplan_id = " + rowId), before);
}

TEST_F(PlanWindow, AWorksheetAskedForAgainComesForward)
{
    CFPTabgridView* pFirst = OpenFromTools("South Region");
    ASSERT_NE(pFirst, nullptr);
    CFPTabgridView* pSecond = OpenFromTools("South Region");
    // The same pointer means the second request made no new view; the frame count shows that no
    // second window was left behind either.
    EXPECT_EQ(pSecond, pFirst);
    EXPECT_EQ(Frames().size(), 1u);
}

TEST_F(PlanWindow, AWorksheetThatCannotBeOpenedSaysSoAndLeavesNoWindow)
{
    // Taking the plan table away makes the worksheet's rows unreadable, which forces the failure.
    s_sheetSample->Execute("ALTER TABLE tsydata.mplan RENAME TO mplan_away");
    CFPTabgridView* pGrid = nullptr;
    std::vector<CString> texts;
    {
        BoxRecorder boxes;
        pGrid = OpenFromTools("South Region");
        // The texts are copied because they are checked after the recorder has gone out of scope.
        for (const auto& box : boxes.boxes)
            texts.push_back(box.text);
    }
    // The table comes back before the first assertion. An assertion that ended the test earlier
    // would leave the shared database without its plan rows for the tests that follow.
    s_sheetSample->Execute("ALTER TABLE tsydata.mplan_away RENAME TO mplan");
    EXPECT_EQ(pGrid, nullptr);
    ASSERT_FALSE(texts.empty());
    // Only the last box is fixed, so other messages may come before it.
    EXPECT_EQ(texts.back(), "The worksheet could not be opened.");
    EXPECT_TRUE(Frames().empty());
    EXPECT_FALSE(m_app->IsMLPGridOpened(MLP_GRIDVIEW_LINKED)) << "a later plan may open";
}

// The number shown in a cell of the grid.
double SheetShown(CFPTabgridView& grid, ROWCOL row, ROWCOL col)
{
    CString shown = grid.GetValueRowCol(row, col);
    shown.Remove(',');
    return std::atof(shown);
}

// As the grid shows them: at every location, each member's year is the sum of its months.
void ExpectEveryYearShownIsItsMonths(CFPTabgridView& grid)
{
    const ROWCOL year = grid.FindCol(HL_TIME1, 2026);
    ASSERT_GT(year, 0u);
    for (int location = 0; location < static_cast<int>(grid.GetLocations().size()); ++location) {
        grid.ShowLocation(location);
        for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
            // Tests the sales rows alone and skips the other measures of each member.
            if (grid.GetFieldAt(row) != 25226)
                continue;
            double months = 0;
            for (int m = 1; m <= 12; ++m)
                months += SheetShown(grid, row, grid.FindCol(static_cast<HL_TYPE>(53), 2600 + m));
            // Each of the twelve month figures may be off by up to 0.05 through rounding for
            // display, so the sum may differ from the year by 0.05 x 12 = 0.6.
            EXPECT_NEAR(months, SheetShown(grid, row, year), 0.05 * 12)
                << grid.GetLocations()[location].text.GetString() << " row " << row;
        }
    }
    grid.ShowLocation(0);
}

// Each fact cell with children in a dimension holds their total there (a join is not counted).
void ExpectEveryLevelAddsUp(CSubcube& sub, WORD field)
{
    const CPlane* pPlane = sub.GetFactPlane();
    ASSERT_NE(pPlane, nullptr);
    int parents = 0, wrong = 0;
    // GetNext returns the cell and moves the position on, so the continue below still advances the
    // loop.
    for (POSITION pos = pPlane->GetHeadPosition(); pos;) {
        auto* pCell = dynamic_cast<CFactCell*>(pPlane->GetNext(pos));
        if (!pCell || pCell->IsLocationJoinCell())
            continue;
        for (int d = 0; d < 3; ++d) {
            const auto dimension = static_cast<Dimension>(d);
            POSITION child = nullptr;
            double total = 0;
            bool any = false;
            // The first call sets the child position and the later ones move it on, so both must
            // be given the same variable.
            for (CFactCell* pChild = sub.GetDimenFirstChild(pCell, dimension, child); pChild;
                 pChild = sub.GetDimenNextChild(pCell, dimension, child))
                if (!pChild->IsLocationJoinCell()) {
                    total += pChild->GetDoubleValue(field);
                    any = true;
                }
            // A cell without children in this dimension has nothing to add up. Compared with a
            // total of 0, a store's January sales of 5,250 would count as an error in the time
            // dimension.
            if (!any)
                continue;
            ++parents;
            const double own = pCell->GetDoubleValue(field);
            // The allowance is a millionth of the cell's value: 2 for a cell of 2,000,000, and
            // never less than 0.000001. The count is raised only when the difference is too large,
            // so the first five errors are described in full and later ones are merely counted.
            if (std::abs(own - total) > 1e-6 * std::max(1.0, std::abs(own)) && ++wrong <= 5) {
                CSubcubeCoordinateSet at;
                sub.GetPlanCoordinates(pCell, at);
                ADD_FAILURE() << "dimension " << d << " at location " << at.m_locMember << ", merchandise "
                              << at.m_merchMember << ", time " << at.m_timeMember << ": " << own
                              << " but its children hold " << total;
            }
        }
    }
    // Guards against passing for lack of data: a plane without parents would have no wrong totals
    // either.
    EXPECT_GT(parents, 100);
    EXPECT_EQ(wrong, 0) << "of " << parents << " totals";
}

TEST_F(PlanWindow, ARegionsTotalSpreadsDownItsDistrictsAndTotalsBackUp)
{
    CFPTabgridView* pGrid = OpenFromTools("South Region");
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL row = pGrid->FindRow(HL_MERCH1, 1, 25226);
    const ROWCOL year = pGrid->FindCol(HL_TIME1, 2026);
    ASSERT_GT(row, 0u);
    ASSERT_GT(year, 0u);
    const double region = SheetShown(*pGrid, row, year);
    // The district's figure has to be read before the edit, and the region shown again afterwards,
    // because typing goes to the location on display.
    pGrid->ShowLocation(1);
    const double district = SheetShown(*pGrid, row, year);
    pGrid->ShowLocation(0);
    ASSERT_GT(region, 0);
    ASSERT_GT(district, 0);
    // Twice the region's sales: every district, store, member and period takes its share.
    pGrid->SetCurrentCell(row, year);
    CString typed;
    // Typed without decimals, so the close comparison below relies on twice the sample's total
    // being a whole number.
    typed.Format("%.0f", region * 2);
    pGrid->SetControlTextRowCol(row, year, typed);
    pGrid->TransferCurrentCell(TRUE);
    EXPECT_NEAR(SheetShown(*pGrid, row, year), region * 2, 0.01);
    pGrid->ShowLocation(1);
    // The district keeps its share of the region: one that held 40 of 100 holds 80 of 200. The
    // allowance is wider than for the region because this figure comes out of the spread and is
    // not typed.
    EXPECT_NEAR(SheetShown(*pGrid, row, year), district * 2, 1.0);
    testsupport::SaveScreenshot(*m_pMain, "plan-worksheet-spread");
    // Every level of the plan still adds up: each cell's children in each dimension sum to it.
    ExpectEveryLevelAddsUp(*pGrid->GetPlan()->GetSubcube(), 25226);
    ExpectEveryYearShownIsItsMonths(*pGrid);
}

TEST_F(PlanWindow, ADistrictsYearSpreadKeepsItsPeriodsAndItsParentsAddingUp)
{
    CFPTabgridView* pGrid = OpenFromTools("South Region");
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL row = pGrid->FindRow(HL_MERCH1, 1, 25226);
    const ROWCOL year = pGrid->FindCol(HL_TIME1, 2026);
    // A district sits in the middle, with stores below and the region above, so one edit has to
    // spread down and total up.
    pGrid->ShowLocation(1);
    const double district = SheetShown(*pGrid, row, year);
    ASSERT_GT(district, 0);
    ASSERT_TRUE(pGrid->ApplyEdits({{pGrid->GetFactCellAt(row, year), 25226, district * 3}}));
    EXPECT_NEAR(SheetShown(*pGrid, row, year), district * 3, 0.01);
    // The walk takes in the region's cells as well, so it would notice if the district changed and
    // its parent did not follow.
    ExpectEveryLevelAddsUp(*pGrid->GetPlan()->GetSubcube(), 25226);
    ExpectEveryYearShownIsItsMonths(*pGrid);
}

TEST_F(PlanWindow, ATypedQuarterGoesToItsMonthsByTheirSharesOrAlikeWhenTheyHoldNothing)
{
    CFPTabgridView* pGrid = OpenFromTools("South Region");
    ASSERT_NE(pGrid, nullptr);
    // A store's cereal sales: the quarter's only children are its months.
    pGrid->ShowLocation(2);
    const ROWCOL row = pGrid->FindRow(static_cast<HL_TYPE>(14), 31, 25226);
    const ROWCOL quarter = ColOf(*pGrid, "Q1 2026");
    ASSERT_GT(row, 0u);
    ASSERT_GT(quarter, 0u);
    ROWCOL months[3];
    for (int m = 0; m < 3; ++m) {
        months[m] = pGrid->FindCol(static_cast<HL_TYPE>(53), 2601 + m);
        ASSERT_GT(months[m], 0u);
    }
    // A quarter is spread by what its months held: 200 typed over 20, 30 and 50 gives 200 x 20 /
    // 100 = 40, then 60 and 100. With nothing held there are no shares to go by, so 90 becomes 30
    // each.
    struct Case {
        const char* what;
        double before[3];
        double typed;
        double after[3];
    };
    // The sample holds no history shares: months that hold nothing take a third each.
    const Case cases[] = {
        {"their own shares again", {20, 30, 50}, 100, {20, 30, 50}},
        {"their shares of a larger total", {20, 30, 50}, 200, {40, 60, 100}},
        {"a third each of nothing held", {0, 0, 0}, 90, {30, 30, 30}},
    };
    // Each case first sets its own months, so it does not depend on what the case before it left.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        for (int m = 0; m < 3; ++m)
            pGrid->ApplyEdits({{pGrid->GetFactCellAt(row, months[m]), 25226, test.before[m]}});
        // Shows that the month edits took and totalled up into the quarter before the quarter
        // itself is edited.
        EXPECT_NEAR(SheetShown(*pGrid, row, quarter), test.before[0] + test.before[1] + test.before[2], 1e-3);
        ASSERT_TRUE(pGrid->ApplyEdits({{pGrid->GetFactCellAt(row, quarter), 25226, test.typed}}));
        EXPECT_NEAR(SheetShown(*pGrid, row, quarter), test.typed, 1e-3);
        for (int m = 0; m < 3; ++m)
            EXPECT_NEAR(SheetShown(*pGrid, row, months[m]), test.after[m], 1e-3) << "month " << m + 1;
    }
    ExpectEveryLevelAddsUp(*pGrid->GetPlan()->GetSubcube(), 25226);
}

// The department lies within the division, so doubling one and tripling the other in the same year
// would ask for two totals that contradict each other.
TEST_F(PlanWindow, ACellAndItsParentChangedTogetherAreRefusedAndNothingIsApplied)
{
    CFPTabgridView* pGrid = OpenFromTools("South Region");
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL division = pGrid->FindRow(HL_MERCH1, 1, 25226);
    const ROWCOL department = pGrid->FindRow(static_cast<HL_TYPE>(12), 11, 25226);
    const ROWCOL year = pGrid->FindCol(HL_TIME1, 2026);
    const ROWCOL january = pGrid->FindCol(static_cast<HL_TYPE>(53), 2601);
    ASSERT_GT(division, 0u);
    ASSERT_GT(department, 0u);
    // Three figures are kept: the two edited cells and a month below the department. The month
    // shows that no spreading began before the refusal.
    const double before = SheetShown(*pGrid, division, year), below = SheetShown(*pGrid, department, year),
                 month = SheetShown(*pGrid, department, january);
    std::vector<CString> texts;
    {
        BoxRecorder boxes;
        // Both changes are handed over in one call, since the conflict lies between them; either
        // one alone would be an ordinary edit.
        EXPECT_FALSE(pGrid->ApplyEdits({{pGrid->GetFactCellAt(division, year), 25226, before * 2},
                                        {pGrid->GetFactCellAt(department, year), 25226, below * 3}}));
        for (const auto& box : boxes.boxes)
            texts.push_back(box.text);
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(CString(texts[0]).Trim(), "You can only change values in one level at a time result in calculation conflict. Please try again..!");
    EXPECT_FALSE(pGrid->GetPlan()->IsModified());
    EXPECT_DOUBLE_EQ(SheetShown(*pGrid, division, year), before);
    EXPECT_DOUBLE_EQ(SheetShown(*pGrid, department, year), below);
    EXPECT_DOUBLE_EQ(SheetShown(*pGrid, department, january), month);
}

TEST_F(PlanWindow, SubmitStoresTheExceptionsAgainstTheChainsTargetsAndMarksTheirCells)
{
    CFPTabgridView* pGrid = OpenFromTools("South Region");
    ASSERT_NE(pGrid, nullptr);
    // Starting from none is what gives the later "not 0" its meaning. It also holds the cleanup at
    // the end to account.
    ASSERT_EQ(SheetQuery("SELECT count(*) FROM tsydata.fp_exception WHERE lower_plan_id = 2 OR upper_plan_id = 2"), "0");
    const ROWCOL row = pGrid->FindRow(HL_MERCH1, 1, 25226);
    const ROWCOL year = pGrid->FindCol(HL_TIME1, 2026);
    EXPECT_FALSE(pGrid->HasException(row, year));
    pGrid->SendMessage(WM_COMMAND, ID_PLAN_SUBMIT);
    // The status moves from 1, the value behind "In Work", to 2.
    EXPECT_EQ(SheetQuery("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 2"), "2");
    // The chain's targets for the South are 8% above its plan, beyond the tolerance of 5%.
    EXPECT_NE(SheetQuery("SELECT count(*) FROM tsydata.fp_exception WHERE lower_plan_id = 2 OR upper_plan_id = 2"), "0");
    EXPECT_TRUE(pGrid->HasException(row, year));
    CGXStyle style;
    // The tip is read from the composed style, where the grid puts it together for display, so
    // this covers what a user would see over the cell.
    pGrid->ComposeStyleRowCol(row, year, &style);
    CString tip;
    style.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, tip);
    EXPECT_NE(tip.Find("Variance"), -1) << tip.GetString();
    // Puts the shared database back as the other tests expect it, with the worksheet in work and
    // without exceptions. The checks after the submit do not end the test when they fail, so this
    // line is still reached.
    s_sheetSample->Execute("DELETE FROM tsydata.fp_exception; UPDATE tsydata.workingplan SET workplan_status = 1 "
                           "WHERE workplan_id = 2");
}

// The worksheet is listed as "New" and has no plan rows. Opening it makes its cells and sets its
// status in memory, while the tables keep status 0 and no rows.
TEST_F(PlanWindow, ANewWorksheetIsInWorkInMemoryOnlyAndWritesNothingClosedUnsaved)
{
    CFPTabgridView* pGrid = OpenFromTools("South Pet Care");
    ASSERT_NE(pGrid, nullptr);
    CPlanContainer* pPlan = pGrid->GetPlan();
    EXPECT_EQ(pPlan->GetWorkngPlanDef()->m_nStatus, WorkPlanInWork);
    // Becoming "in work" must not count as a change, or simply looking at a new worksheet would
    // bring up the save question on closing.
    EXPECT_FALSE(pPlan->IsModified());
    EXPECT_GT(pGrid->GetRowCount(), 0u) << "its cells were made";
    {
        BoxRecorder none;
        pGrid->GetParentFrame()->SendMessage(WM_CLOSE);
        EXPECT_TRUE(none.boxes.empty()) << "nothing to save";
    }
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(SheetQuery("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 4"), "0");
    EXPECT_EQ(SheetQuery("SELECT count(*) FROM tsydata.mplan WHERE workplan_id = 4"), "0");
}

TEST_F(PlanWindow, TheMeasuresChooserShowsTheVersionsChosenAndOnlyTheWorkingOnesTakeTyping)
{
    CFPTabgridView* pGrid = OpenFromTools("South Region");
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL year = pGrid->FindCol(HL_TIME1, 2026);
    ASSERT_GT(year, 0u);
    std::vector<CString> offered;
    std::vector<WORD> shownBefore;
    std::vector<CString> refusals;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(IDD_MONEYPLAN_MEASURES, [&](CDialog& dialog) {
        auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(IDC_MEASURES_LIST));
        ASSERT_NE(pList, nullptr);
        for (int i = 0; i < pList->GetCount(); ++i) {
            CString text;
            pList->GetText(i, text);
            offered.push_back(text);
            // Above 0 means selected; 0 is not selected and an error is negative. The state is
            // noted before the line below clears it.
            if (pList->GetSel(i) > 0)
                shownBefore.push_back(static_cast<WORD>(pList->GetItemData(i)));
            pList->SetSel(i, FALSE);
        }
        // Nothing chosen is said so, and the chooser stays.
        {
            // A recorder of its own inside the dialog's handler catches the refusal. The dialog
            // must survive this OK, because the lines below go on using its list.
            BoxRecorder boxes;
            dialog.SendMessage(WM_COMMAND, IDOK);
            for (const auto& box : boxes.boxes)
                refusals.push_back(box.text);
        }
        for (int i = 0; i < pList->GetCount(); ++i) {
            const auto field = static_cast<WORD>(pList->GetItemData(i));
            // Sets each row either way, so exactly the rows of these three fields end up selected.
            pList->SetSel(i, field == 19133 || field == 25226 || field == 15204);
        }
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    // The bar's button, through the frame.
    pGrid->GetParentFrame()->SendMessage(WM_COMMAND, ID_PLAN_MEASURES);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(shownBefore, (std::vector<WORD>{25226, 25227, 25229, 25235, 25238, 25262}));
    // The working measures and the six other versions of the six; the sample has no mix% rule.
    EXPECT_EQ(offered.size(), 42u);
    // A set drops repeats, so equal sizes mean that no two titles are the same.
    EXPECT_EQ(std::set<CString>(offered.begin(), offered.end()).size(), offered.size()) << "each title once";
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], "Choose at least one measure to show.");
    // The order counts here too: working sales come first, then the other two versions.
    EXPECT_EQ(pGrid->GetShownMeasures(), (std::vector<WORD>{25226, 15204, 19133}));

    const ROWCOL working = pGrid->FindRow(HL_MERCH1, 1, 25226);
    const ROWCOL history = pGrid->FindRow(HL_MERCH1, 1, 19133);
    ASSERT_GT(working, 0u);
    ASSERT_GT(history, 0u);
    // FindRow gives 0 for a measure that is not shown, so row numbers taken before the choice no
    // longer hold.
    EXPECT_EQ(pGrid->FindRow(HL_MERCH1, 1, 25227), 0u) << "units are no longer shown";
    testsupport::SaveScreenshot(*m_pMain, "plan-worksheet-measures");
    EXPECT_EQ(pGrid->GetValueRowCol(history, 1), "Sales (History)");
    EXPECT_EQ(pGrid->GetValueRowCol(working, 1), "Working Sales");
    // The history row shows the cells' history, greyed: it takes no typing.
    CFactCell* pCell = pGrid->GetFactCellAt(history, year);
    ASSERT_NE(pCell, nullptr);
    CDV value;
    double number = 0;
    ASSERT_TRUE(pCell->GetValue(19133, &value));
    value.GetNum(&number);
    // The grid shows a rounded text while the cell holds the full number, hence the allowance of
    // half a unit.
    EXPECT_NEAR(SheetShown(*pGrid, history, year), number, 0.5);
    EXPECT_TRUE(pGrid->IsCellLocked(history, year));
    EXPECT_FALSE(pGrid->IsCellLocked(working, year));
    const CString before = pGrid->GetValueRowCol(history, year);
    // Goes through the same typing steps as an ordinary edit, so it shows that the lock holds when
    // the text is committed and not just in the cell's appearance.
    pGrid->SetCurrentCell(history, year);
    pGrid->SetControlTextRowCol(history, year, "12345");
    pGrid->TransferCurrentCell(TRUE);
    EXPECT_EQ(pGrid->GetValueRowCol(history, year), before);
    EXPECT_FALSE(pGrid->GetPlan()->IsModified());
}

// Another planner's worksheet: shown, but nothing of it changes.
class PlanWindowOfAnother : public PlanWindow {
protected:
    // Replaces the base's sign-on instead of adding to it, so the application is opened once, as a
    // user who does not own the worksheets.
    void SetUp() override { OpenApp(*s_sheetSample, "oxel_planwindow_admin", "ADMIN pw 1 1 dsn u p"); }
};

TEST_F(PlanWindowOfAnother, IsReadOnly)
{
    std::vector<CString> listed;
    CFPTabgridView* pGrid = OpenFromTools("South Region", &listed);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_GE(listed.size(), 4u);
    // The last ten characters are the bar and the access text, so the columns before them do not
    // matter here.
    EXPECT_EQ(listed[3].Right(10), "|Read Only");
    EXPECT_EQ(pGrid->GetPlanTitle(), "Grocery 2026 - South Region (Read Only)");
    EXPECT_TRUE(pGrid->IsPlanReadOnly());
    EXPECT_TRUE(pGrid->m_bLocked);
    EXPECT_TRUE(pGrid->IsCellLocked(1, 2));
    CFactCell* pCell = pGrid->GetFactCellAt(1, 2);
    ASSERT_NE(pCell, nullptr);
    const std::string rowId = std::to_string(pCell->GetLongValue(CSubcube::PlanField(959)));
    const std::string before = SheetQuery("SELECT measure1 FROM tsydata.mplan WHERE mplan_id = " + rowId);
    // Changes are tried by two routes, the grid's own cell setting and the plan's edit call. Both
    // must refuse, since neither passes through the typing that a locked cell stops.
    EXPECT_FALSE(pGrid->SetValueRange(CGXRange(1, 2), "99"));
    EXPECT_FALSE(pGrid->ApplyEdits({{pCell, 25226, 99}}));
    EXPECT_FALSE(pGrid->GetPlan()->IsModified());
    EXPECT_EQ(Enabled(*pGrid, ID_PLAN_SAVE), 0);
    EXPECT_EQ(Enabled(*pGrid, ID_PLAN_SUBMIT), 0);
    // Sent although the command is shown as disabled: the status must stay at 1 even when the
    // message arrives without the button.
    pGrid->SendMessage(WM_COMMAND, ID_PLAN_SUBMIT);
    EXPECT_EQ(SheetQuery("SELECT measure1 FROM tsydata.mplan WHERE mplan_id = " + rowId), before);
    EXPECT_EQ(SheetQuery("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 2"), "1");
}

}  // namespace
