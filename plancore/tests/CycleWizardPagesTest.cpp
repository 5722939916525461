// The automation cycle wizard's first two pages on a real database, driven as a planner does
// from the main frame's command: the business periods on offer and the choice of one, the
// layer of its MLP data and the new-cycle question; the master assortment version pairs built
// in the grid, stored pairs loaded, and the pages kept or started over as the user goes back.
#include "autofront/CycleWizardPages.h"
#include "shell/MainFrame.h"

#include "TessGridWnd.h"

#include "GXInit.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "Preference.h"

#include "afxres.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using shelltest::DayText;

using testsupport::ClickButton;
using testsupport::MessageBoxScript;
using testsupport::SheetScript;

// The period grid is on the wizard's first page, whose ID is 489; the controls below are on the
// second page, ID 490.
const UINT kPeriodGrid = 553;
const UINT kPairGrid = 554;
const UINT kMasters = 555;
const UINT kSelectCurrent = 557;
const UINT kRemoveVersion = 558;
const UINT kCycleWizardPagesVersions = 560;
const UINT kSelectPrevious = 561;

// A control that does not exist counts as hidden too, and so does one whose parent window is
// hidden.
bool Visible(CWnd& wnd, int id) { return ::IsWindowVisible(::GetDlgItem(wnd.m_hWnd, id)) != FALSE; }

// The page must already have its window, and the ID must belong to a control with a permanent
// CTessGridWnd object, since the result of the cast is dereferenced.
CTessGridWnd& Grid(CWnd& page, UINT id)
{
    return *dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(page.m_hWnd, id)));
}

std::string Cell(CTessGridWnd& grid, ROWCOL row, ROWCOL col) { return static_cast<LPCTSTR>(grid.GetValueRowCol(row, col)); }

// Rows count from 1, because row 0 is the header; an empty grid gives an empty list.
std::vector<std::string> Column(CTessGridWnd& grid, ROWCOL col)
{
    std::vector<std::string> cells;
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        cells.push_back(Cell(grid, row, col));
    return cells;
}

// The user clicks the row's header (column 0) or one of its cells.
void ClickRow(CWnd& page, UINT gridId, ROWCOL row, ROWCOL col = 0)
{
    // The old selection is dropped first, and only a header click selects the whole row again. The
    // page is told last, so that a handler looking at the selection finds the new state. A click
    // on a cell therefore arrives with nothing selected.
    CTessGridWnd& grid = Grid(page, gridId);
    grid.SetSelection(nullptr);
    if (col == 0)
        grid.SelectRange(CGXRange().SetRows(row));
    page.SendMessage(WM_DLGGRID_SELSTART, row, col);
}

// The texts come in the order of the box, the placeholder included, so a box without assortments
// still gives one text.
std::vector<std::string> ComboTexts(CWnd& page)
{
    auto* pBox = static_cast<CComboBox*>(page.GetDlgItem(kMasters));
    std::vector<std::string> texts;
    for (int i = 0; i < pBox->GetCount(); ++i) {
        CString text;
        pBox->GetLBText(i, text);
        texts.push_back(static_cast<LPCTSTR>(text));
    }
    return texts;
}

void ChooseMaster(CWnd& page, const char* text)
{
    auto* pBox = static_cast<CComboBox*>(page.GetDlgItem(kMasters));
    // A null text chooses entry 0, the placeholder. SetCurSel sends no notification of its own, so
    // the selection change is sent to the page by hand below.
    pBox->SetCurSel(text ? pBox->FindStringExact(0, text) : 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(kMasters, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pBox->m_hWnd));
}

std::vector<std::string> Lines(CWnd& page)
{
    auto* pList = static_cast<CListBox*>(page.GetDlgItem(kCycleWizardPagesVersions));
    std::vector<std::string> lines;
    for (int i = 0; i < pList->GetCount(); ++i) {
        CString text;
        pList->GetText(i, text);
        const std::string line = static_cast<LPCTSTR>(text);
        // Only the part before the first tab is compared. A line without a tab is kept whole,
        // because find then returns npos.
        lines.push_back(line.substr(0, line.find('\t')));
    }
    return lines;
}

void ChooseLine(CWnd& page, int index)
{
    auto* pList = static_cast<CListBox*>(page.GetDlgItem(kCycleWizardPagesVersions));
    // As with the combo box, setting the selection in code notifies nobody, so the page gets the
    // message separately.
    pList->SetCurSel(index);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(kCycleWizardPagesVersions, LBN_SELCHANGE), reinterpret_cast<LPARAM>(pList->m_hWnd));
}

void ClickOnPage(CWnd& page, UINT id)
{
    // The command goes straight to the page and does not pass through the button, so a disabled
    // button would not stop it. Tests that care about the button's state check it before they
    // click.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(page.m_hWnd, id)));
}

bool NextOffered(CPropertySheet& sheet) { return testsupport::IsEnabled(sheet, ID_WIZNEXT); }

// Writes the pairs in list order as current/previous, separated by blanks: 501 with 503 becomes
// "501/503", and an empty list becomes an empty text.
std::string Pairs(const CMastAsstVerSelDlg& page)
{
    std::string text;
    for (POSITION pos = page.m_VersionList.GetHeadPosition(); pos;) {
        // GetNext returns the pair at pos and moves pos on, which is what ends the loop.
        const stVersionList& pair = page.m_VersionList.GetNext(pos);
        text += (text.empty() ? "" : " ") + std::to_string(pair.nCurrAssortmentId) + "/" +
                std::to_string(pair.nPrevAssortmentId);
    }
    return text;
}

// The tests share one database, made once for the suite because that is slow, while SetUp writes
// the rows anew so that no test sees what another one stored.
class CycleWizardPages : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The users are inserted once, since SetUp does not delete them. 1071 is the planner that
        // SetUp logs on; 1072 is of another type and is used to show that the command is denied.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, user_ident_type) VALUES (1071, 'PLANNER71', 'P'),"
            " (1072, 'VIEWER72', 'N')");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        // Business periods (type B) from yesterday on, one without an end date; MLP periods
        // (type P) holding them; layer 7 on the first MLP period at merchandise level 5, layer
        // 8 on the second at level 4. Snacks and Drinks have versions for period 22 and
        // earlier ones; Drinks 601/602 is the stored pair of the current cycle (period 21).
        s_database->Execute(
            "DELETE FROM tsyapp.tess_config; DELETE FROM tsyapp.period_lkup; DELETE FROM tsyapp.layer_lkup;"
            "DELETE FROM tsyapp.userpref; DELETE FROM tsydata.lv9spx_mast; DELETE FROM tsydata.spx_periods;"
            "DELETE FROM tsydata.auto_cycle_asst;"
            "INSERT INTO tsyapp.tess_config (config_id, auto_cycle_init, auto_cycle_period, auto_cycle_layer)"
            " VALUES (1, 0, 21, 7);"
            "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_name, period_start_date,"
            " period_end_date, cycle_id, period_id) VALUES"
            " (19, 'B', 'Last Month', current_date - 40, current_date - 10, 1, 1),"
            " (20, 'B', 'Yesterday', current_date - 1, current_date + 5, 1, 2),"
            " (21, 'B', 'Today', current_date, current_date + 6, 1, 3),"
            " (22, 'B', 'Next Week', current_date + 10, current_date + 16, 1, 4),"
            " (23, 'B', 'Later', current_date + 40, current_date + 46, 2, 1),"
            " (24, 'B', 'Open', current_date + 50, NULL, 2, 2),"
            " (30, 'P', 'Mlp Now', current_date - 5, current_date + 30, 1, 1),"
            " (31, 'P', 'Mlp Later', current_date + 31, current_date + 60, 1, 2);"
            "INSERT INTO tsyapp.layer_lkup (layer_id, layer_name, merch_level, time_id, time_level) VALUES"
            " (7, 'Now', 5, 30, 51), (8, 'Later', 4, 31, 51);"
            "INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, assort_name, version_id, aggregate_flag)"
            " VALUES (501, 'SNACKS', 'Snacks Autumn', 3, 0), (502, 'SNACKS', 'Snacks Summer', 2, 0),"
            " (503, 'SNACKS', 'Snacks Spring', 1, 0), (601, 'DRINKS', 'Drinks Autumn', 2, 0),"
            " (602, 'DRINKS', 'Drinks Spring', 1, 0), (700, 'TOTAL', 'All', 1, 1);"
            "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type) VALUES"
            " (1, 501, 22, 'P'), (2, 502, 20, 'P'), (3, 503, 19, 'P'), (4, 601, 22, 'P'), (5, 602, 19, 'P'),"
            " (6, 503, 22, 'H');"
            "INSERT INTO tsydata.auto_cycle_asst VALUES (601, 602)");
        // The application is opened only after the rows are written, so whatever it reads at its
        // start is this test's data. The third token, 1071, is the planner's user ID.
        OpenApp(*s_database, "oxel_cyclepages", "planner pw 1071 51 dsn u p");
        // Without this flag the wizard's command does nothing, so every test that runs the wizard
        // depends on it.
        m_app->m_bPOGAutomation = 1;
        GXInit();
        // The grid's window class must be registered before a page containing a grid is created.
        CTessGridWnd::RegisterClass();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
    }
    void TearDown() override
    {
        AfxRemoveResourceModule(m_strings, m_strings);
        CPreference::Cleanup();
        CloseApp();
    }

    using Step = std::function<void(CPropertySheet&, CPropertyPage&)>;
    // Runs command 33191 with one action per page activation, in order.
    void RunWizard(std::initializer_list<std::pair<unsigned, Step>> steps)
    {
        SheetScript script;
        // A page that is visited twice is listed twice: each entry answers one activation, not one
        // page.
        for (const auto& [id, step] : steps)
            script.OnPage(id, step);
        // The command shows the sheet and comes back only when it is closed, so the script is
        // ready beforehand and the last step must close the sheet.
        m_pMain->SendMessage(WM_COMMAND, 33191);
        // The count catches a wizard that closed before its last step was reached.
        EXPECT_EQ(script.Seen().size(), steps.size());
    }
    // The index is the page's place in the sheet, so this works whichever page is active; a step
    // can read the results of a page that the user has already left.
    static CBusiPeriodSelDlg& PeriodPage(CPropertySheet& sheet) { return *dynamic_cast<CBusiPeriodSelDlg*>(sheet.GetPage(0)); }
    static CMastAsstVerSelDlg& VersionPage(CPropertySheet& sheet)
    {
        return *dynamic_cast<CMastAsstVerSelDlg*>(sheet.GetPage(1));
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    HINSTANCE m_strings = nullptr;
};

}  // namespace

TEST_F(CycleWizardPages, PeriodsFromTodayOnAreListedAndTheGridOpensAtTheFirstToCome)
{
    for (int demo : {0, 1}) {
        SCOPED_TRACE(demo);
        // The setting is written before the wizard runs, so that the page finds it when it fills
        // its grid.
        CPreference::WriteSetting("TSX_DEMO", demo);
        RunWizard({{489, [&](CPropertySheet& sheet, CPropertyPage& page) {
                        CTessGridWnd& grid = Grid(page, kPeriodGrid);
                        // The start date decides: "Yesterday" is left out although it runs for
                        // five more days. The demo setting lets the two earlier periods in as
                        // well, and the MLP periods, type P, appear in neither list.
                        const std::vector<std::string> names =
                            demo ? std::vector<std::string>{"Last Month", "Yesterday", "Today", "Next Week", "Later", "Open"}
                                 : std::vector<std::string>{"Today", "Next Week", "Later", "Open"};
                        EXPECT_EQ(Column(grid, 1), names);
                        // With the demo setting two earlier periods stand above "Today", which
                        // moves it from row 1 to row 3.
                        const ROWCOL today = demo ? 3 : 1;
                        EXPECT_EQ(Cell(grid, today, 2), DayText(0));
                        EXPECT_EQ(Cell(grid, today, 3), DayText(6));
                        CGXStyle style;
                        grid.GetStyleRowCol(today, 2, style);
                        // The date cells are grey.
                        EXPECT_EQ(style.GetInterior().GetColor(), RGB(192, 192, 192));
                        // Today started at midnight: the first period to come is next week's.
                        EXPECT_EQ(Cell(grid, grid.GetTopRow(), 1), "Next Week");
                        // Nothing has been chosen yet, so the user cannot move on.
                        EXPECT_FALSE(NextOffered(sheet));
                        EXPECT_FALSE(Visible(sheet, ID_HELP));
                        // One picture is enough; the run with the demo setting would overwrite it
                        // under the same name.
                        if (!demo)
                            testsupport::SaveScreenshot(sheet, "cycle-wizard-periods");
                        ClickButton(sheet, IDCANCEL);
                    }}});
    }
}

TEST_F(CycleWizardPages, OnlyAWholeRowWithAnEndDateCanBeChosen)
{
    RunWizard({{489, [&](CPropertySheet& sheet, CPropertyPage& page) {
                    CBusiPeriodSelDlg& periods = PeriodPage(sheet);
                    // Without the demo setting row 2 is "Next Week", period 22.
                    ClickRow(page, kPeriodGrid, 2);
                    EXPECT_TRUE(NextOffered(sheet));
                    ASSERT_NE(periods.GetChosenPeriod(), nullptr);
                    EXPECT_EQ(periods.GetChosenPeriod()->nPeriodId, 22);
                    // The click on the cell also takes back the earlier choice of row 2; Next goes
                    // off and there is no chosen period any more.
                    ClickRow(page, kPeriodGrid, 3, 1);
                    EXPECT_FALSE(NextOffered(sheet)) << "a data cell is no choice";
                    EXPECT_EQ(periods.GetChosenPeriod(), nullptr);
                    // Row 4 is "Open", whose end date is NULL; a whole row is selected here, so
                    // only the missing date can refuse it.
                    ClickRow(page, kPeriodGrid, 4);
                    EXPECT_FALSE(NextOffered(sheet)) << "a period without an end date";
                    ClickButton(sheet, IDCANCEL);
                }}});
}

TEST_F(CycleWizardPages, NextFindsTheLayerAndAsksBeforeANewCycle)
{
    // The row picks the period, the two settings steer the search for the layer, and the last
    // three fields say whether the second page opens and what the first page then holds.
    struct Case {
        const char* what;
        ROWCOL row;
        int singleLayer;
        int merchHigh;
        const char* message;  // part of the box shown, or null
        int answer;
        bool movesOn;
        int newCycle;
        int layer;
    };
    // Row 2 runs from day 10 to 16, inside "Mlp Now" (day -5 to 30), whose layer 7 is at level 5.
    // Row 3 runs from day 40 to 46, inside "Mlp Later" (day 31 to 60), whose layer 8 is at level
    // 4: a setting of 5 finds nothing, 6 accepts it. A single layer of 3 is taken as it is. After
    // a cancelled question the layer is already set, while the new-cycle mark stays 0.
    const Case cases[] = {
        {"the current cycle's period", 1, 0, 5, nullptr, 0, true, 0, 7},
        {"a new period, cancelled", 2, 0, 5, "Do you want to continue?", IDCANCEL, false, 0, 7},
        {"a new period, confirmed", 2, 0, 5, "Do you want to continue?", IDOK, true, 1, 7},
        {"no layer at the merchandise level", 3, 0, 5, "A layer is not found", IDOK, false, 0, 0},
        {"any merchandise level", 3, 0, 6, "Do you want to continue?", IDOK, true, 1, 8},
        {"one layer for all", 3, 3, 5, "Do you want to continue?", IDOK, true, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", c.singleLayer);
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_HIGH", c.merchHigh);
        // Must outlive the wizard's run, because the box appears while Next is handled.
        MessageBoxScript boxes;
        if (c.message)
            boxes.Expect(c.message, c.answer);
        // No case expects -1, so a step that never ran makes the comparisons below fail.
        int newCycle = -1;
        int layer = -1;
        auto choose = [&](CPropertySheet& sheet, CPropertyPage& page) {
            ClickRow(page, kPeriodGrid, c.row);
            ClickButton(sheet, ID_WIZNEXT);
            // The results are copied here because the sheet and its pages can be reached only
            // while a step runs.
            newCycle = PeriodPage(sheet).m_nNewCycle;
            layer = PeriodPage(sheet).m_nLayerId;
            // A refused Next leaves the first page active, so this step has to close the sheet;
            // otherwise the step of page 490 does it.
            if (!c.movesOn) {
                EXPECT_EQ(sheet.GetActiveIndex(), 0);
                ClickButton(sheet, IDCANCEL);
            }
        };
        if (c.movesOn)
            RunWizard({{489, choose}, {490, [](CPropertySheet& sheet, CPropertyPage&) { ClickButton(sheet, IDCANCEL); }}});
        else
            RunWizard({{489, choose}});
        EXPECT_EQ(newCycle, c.newCycle);
        EXPECT_EQ(layer, c.layer);
        if (!c.message) {
            EXPECT_TRUE(boxes.Seen().empty());
        } else {
            ASSERT_EQ(boxes.Seen().size(), 1u);
            // Both questions about a new cycle, confirmed or cancelled, carry the longer caption.
            // Only the missing layer, answered with OK and without a new cycle, has the shorter
            // one.
            EXPECT_EQ(boxes.Seen()[0].caption, c.answer == IDCANCEL || c.newCycle ? "New Automation Cycle"
                                                                                  : "Automation Cycle");
        }
    }
}

TEST_F(CycleWizardPages, APairIsBuiltFromTheCurrentAndAnEarlierVersion)
{
    MessageBoxScript boxes;
    // Period 22 is not the stored cycle's period 21, so Next asks its question once before the
    // second page opens.
    boxes.Expect("Do you want to continue?", IDOK);
    RunWizard({{489,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                    ClickRow(page, kPeriodGrid, 2);
                    ClickButton(sheet, ID_WIZNEXT);
                }},
               {490, [&](CPropertySheet& sheet, CPropertyPage& page) {
                    CMastAsstVerSelDlg& versions = VersionPage(sheet);
                    // A new cycle: no stored pair; aggregated plans are not offered.
                    EXPECT_EQ(ComboTexts(page), (std::vector<std::string>{"<Select an Assortment>", "DRINKS", "SNACKS"}));
                    // The stored pair 601/602 belongs to the current cycle and must not appear in
                    // a new one.
                    EXPECT_EQ(Grid(page, kPairGrid).GetRowCount(), 0u);
                    EXPECT_FALSE(NextOffered(sheet));
                    // The two select buttons take turns: the visible one tells whether a current
                    // or a previous version is to be chosen next.
                    EXPECT_TRUE(Visible(page, kSelectCurrent));
                    EXPECT_FALSE(Visible(page, kSelectPrevious));

                    ChooseMaster(page, "SNACKS");
                    // Version 501 is linked to the chosen period 22 with record type P. Version
                    // 503 is linked to it too, but with type H, and is not offered as a current
                    // version.
                    EXPECT_EQ(Lines(page), (std::vector<std::string>{"Snacks Autumn"}));
                    ChooseMaster(page, nullptr);
                    EXPECT_EQ(Lines(page).size(), 1u) << "the placeholder changes nothing";
                    ChooseMaster(page, "SNACKS");
                    // Choosing the assortment again fills the list without a selected line, so
                    // there is nothing to select yet.
                    EXPECT_FALSE(testsupport::IsEnabled(page, kSelectCurrent));
                    ChooseLine(page, 0);
                    EXPECT_TRUE(testsupport::IsEnabled(page, kSelectCurrent));

                    ClickOnPage(page, kSelectCurrent);
                    // While a pair is half made the assortment is locked, so the previous version
                    // can come only from the same assortment as the current one.
                    EXPECT_FALSE(testsupport::IsEnabled(page, kMasters));
                    EXPECT_TRUE(Visible(page, kSelectPrevious));
                    EXPECT_FALSE(Visible(page, kSelectCurrent));
                    // Versions of earlier periods, the newest first; not the history period.
                    EXPECT_EQ(Lines(page), (std::vector<std::string>{"Snacks Summer", "Snacks Spring"}));
                    // A current version without a previous one is not a complete pair and keeps
                    // Next off.
                    EXPECT_FALSE(NextOffered(sheet));
                    ChooseLine(page, 1);
                    ClickOnPage(page, kSelectPrevious);
                    CTessGridWnd& grid = Grid(page, kPairGrid);
                    EXPECT_EQ(Cell(grid, 1, 1), "Snacks Autumn");
                    EXPECT_EQ(Cell(grid, 1, 2), "Snacks Spring");
                    EXPECT_EQ(Pairs(versions), "501/503");
                    EXPECT_TRUE(NextOffered(sheet));
                    EXPECT_TRUE(testsupport::IsEnabled(page, kMasters));
                    // An assortment that has its pair is taken off the list, so it cannot be
                    // paired twice.
                    EXPECT_EQ(ComboTexts(page), (std::vector<std::string>{"<Select an Assortment>", "DRINKS"}));

                    // A second pair left half made, then removed: back to choosing a current one.
                    ChooseMaster(page, "DRINKS");
                    ChooseLine(page, 0);
                    ClickOnPage(page, kSelectCurrent);
                    // The complete pair in row 1 is not enough: one half-made pair blocks Next for
                    // the whole page.
                    EXPECT_FALSE(NextOffered(sheet));
                    testsupport::SaveScreenshot(sheet, "cycle-wizard-versions");
                    // Row 2 is the half-made Drinks pair.
                    ClickRow(page, kPairGrid, 2);
                    EXPECT_TRUE(testsupport::IsEnabled(page, kRemoveVersion));
                    ClickOnPage(page, kRemoveVersion);
                    // The finished pair in row 1 is untouched by the removal.
                    EXPECT_EQ(Pairs(versions), "501/503");
                    EXPECT_TRUE(testsupport::IsEnabled(page, kMasters));
                    EXPECT_TRUE(Visible(page, kSelectCurrent));
                    // No assortment is chosen after the removal, so there are no versions to show.
                    EXPECT_TRUE(Lines(page).empty());
                    EXPECT_TRUE(NextOffered(sheet));

                    // Removing the complete pair brings its master assortment back.
                    ClickRow(page, kPairGrid, 1);
                    ClickOnPage(page, kRemoveVersion);
                    EXPECT_EQ(Pairs(versions), "");
                    EXPECT_EQ(ComboTexts(page), (std::vector<std::string>{"<Select an Assortment>", "DRINKS", "SNACKS"}));
                    // Without a pair there is nothing to go on with, so Next is off again.
                    EXPECT_FALSE(NextOffered(sheet));
                    ClickButton(sheet, IDCANCEL);
                }}});
}

TEST_F(CycleWizardPages, StoredPairsLoadForTheCurrentCycleAndSurviveGoingBackWithTheSamePeriod)
{
    // 602's pair with a previous version that no longer exists is not loaded.
    s_database->Execute("INSERT INTO tsydata.auto_cycle_asst VALUES (501, 999)");
    // The steps follow the user's way through the pages: 489, 490, back to 489, 490, on to 491,
    // back to 490 and 489, and at last 490 for another period.
    RunWizard({{489,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                    // Row 1 is "Today", period 21, the one stored in tess_config. It continues the
                    // current cycle, so no question is expected.
                    ClickRow(page, kPeriodGrid, 1);
                    ClickButton(sheet, ID_WIZNEXT);
                }},
               {490,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                    EXPECT_EQ(Pairs(VersionPage(sheet)), "601/602");
                    EXPECT_EQ(Column(Grid(page, kPairGrid), 2), (std::vector<std::string>{"Drinks Spring"}));
                    // The pair 501/999 was not loaded, so SNACKS is still free to be paired, while
                    // DRINKS is taken by 601/602.
                    EXPECT_EQ(ComboTexts(page), (std::vector<std::string>{"<Select an Assortment>", "SNACKS"}));
                    EXPECT_TRUE(NextOffered(sheet));
                    ClickButton(sheet, ID_WIZBACK);
                }},
               {489,
                [](CPropertySheet& sheet, CPropertyPage&) {
                    // The chosen row is still in force after going back, so Next is on without
                    // another click.
                    EXPECT_TRUE(NextOffered(sheet));
                    ClickButton(sheet, ID_WIZNEXT);
                }},
               {490,
                [](CPropertySheet& sheet, CPropertyPage&) {
                    EXPECT_EQ(Pairs(VersionPage(sheet)), "601/602") << "the same period keeps the pairs";
                    ClickButton(sheet, ID_WIZNEXT);
                }},
               {491,
                [](CPropertySheet& sheet, CPropertyPage&) {
                    ClickButton(sheet, ID_WIZBACK);
                    // Coming back from the third page leaves this mark set on the version page;
                    // the next step shows that the pairs are kept as well.
                    EXPECT_EQ(VersionPage(sheet).m_nCameBack, 1);
                }},
               {490,
                [](CPropertySheet& sheet, CPropertyPage&) {
                    EXPECT_EQ(Pairs(VersionPage(sheet)), "601/602");
                    ClickButton(sheet, ID_WIZBACK);
                }},
               {489,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                    // The question is expected in this step only; it was not due on the earlier
                    // visits, which kept period 21.
                    MessageBoxScript boxes;
                    boxes.Expect("Do you want to continue?", IDOK);
                    ClickRow(page, kPeriodGrid, 2);
                    ClickButton(sheet, ID_WIZNEXT);
                }},
               {490, [](CPropertySheet& sheet, CPropertyPage& page) {
                    // Another period for a new cycle: the page starts over without stored pairs.
                    EXPECT_EQ(Pairs(VersionPage(sheet)), "");
                    EXPECT_EQ(Grid(page, kPairGrid).GetRowCount(), 0u);
                    // The placeholder, DRINKS and SNACKS: with the stored pair gone, both
                    // assortments are free again.
                    EXPECT_EQ(ComboTexts(page).size(), 3u);
                    ClickButton(sheet, IDCANCEL);
                }}});
}

TEST_F(CycleWizardPages, TheCommandIsForPlannersWithPlanogramAutomationAndTheBusinessCycle)
{
    CTestCmdUI allowed;
    allowed.m_nID = 33191;
    // The first check passes although this test has not written the business cycle setting yet.
    allowed.DoUpdate(m_pMain, TRUE);
    EXPECT_TRUE(allowed.m_bEnabled);
    CPreference::WriteSetting("AUTO_BUSINESS_CYCLE", 0);
    CTestCmdUI off;
    off.m_nID = 33191;
    off.DoUpdate(m_pMain, TRUE);
    EXPECT_FALSE(off.m_bEnabled);
    {
        SheetScript none;
        // The message reaches the handler without the menu's state being asked, so the handler
        // itself has to refuse.
        m_pMain->SendMessage(WM_COMMAND, 33191);
        EXPECT_TRUE(none.Seen().empty()) << "the handler asks again";
    }
    // Put back to 1 so that in the next check only the missing planogram automation can stop the
    // command.
    CPreference::WriteSetting("AUTO_BUSINESS_CYCLE", 1);
    m_app->m_bPOGAutomation = 0;
    {
        SheetScript none;
        m_pMain->SendMessage(WM_COMMAND, 33191);
        EXPECT_TRUE(none.Seen().empty()) << "without planogram automation the command does nothing";
    }

    // The user is fixed at logon, so the application is closed and opened again for user 1072;
    // TearDown later closes this second one.
    CloseApp();
    OpenApp(*s_database, "oxel_cyclepages", "viewer pw 1072 51 dsn u p");
    // Opening the application again calls for the flag to be set again, as in SetUp; otherwise the
    // command would be off for lack of automation and the check would say nothing about the user.
    m_app->m_bPOGAutomation = 1;
    CTestCmdUI denied;
    denied.m_nID = 33191;
    denied.DoUpdate(m_pMain, TRUE);
    EXPECT_FALSE(denied.m_bEnabled);
}
