// The Modeling Manager on a real database and real windows: the records of the modeling
// instances, the command buttons by selection, the target planogram query, the BPT list,
// deleting an instance and copying one under a new name.
#include "autofront/AutomationViews.h"
#include "autofront/CopyModelingInstance.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"
#include "DrillIn.h"
#include "FilterGrid.h"
#include "Layout.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "GXRange.h"

#include "afxdlgs.h"
#include "afxres.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ModelingLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture shares one database across the suite but gives each test a fresh set of modeling
// rows and a newly opened application. Tests send the same command messages as the menu and
// buttons do, then check the outcome in three places: the grid's text, the scripted dialogs and
// message boxes, and the tables themselves.
class ModelingManager : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // Runs once for the whole suite. The master rows inserted here and the schema's functions are
    // not restored between tests, so a test that adds to them or renames a function has to undo
    // that itself.
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(shelltest::ModelingLayoutSql());
        // Planograms 9301 to 9303 are models ('M'); 9401 is the store's own section ('L') for
        // store 4901, member 13, level 4, layer 0, which are the values of result 103. Only 9301
        // has a bpt_mast row, and 'Hot Cereal' is stored with trailing blanks; the BPT list test
        // depends on both.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident) VALUES (1042, 'PLANNER42'), (7, 'GA');"
            "INSERT INTO tsydata.lv2loc (lv2loc_id) VALUES (21);"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv2loc_id) VALUES (4901, 21), (4902, 21);"
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, pog_name, lv7loc_userid, record_type, lv4loc_id,"
            " merch_id, merch_level, layer, loc_link_id) VALUES"
            " (9301, 1, 'Cereal Model', 'CM-1', 'M', NULL, NULL, NULL, NULL, NULL),"
            " (9302, 1, 'Snack Model', 'SM-1', 'M', NULL, NULL, NULL, NULL, NULL),"
            " (9303, 1, 'Tea Model', 'TM-1', 'M', NULL, NULL, NULL, NULL, NULL),"
            " (9401, 1, 'Store Cereal', 'SC-1', 'L', 4901, 13, 4, 0, 9401);"
            "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_id, merch_level) VALUES (9301, 11, 3);"
            "INSERT INTO tsydata.lv5cmast (lv5cmast_id, name) VALUES (601, 'Hot Cereal   '), (602, 'Tea');"
            "INSERT INTO tsydata.lv5ctree (lv5ctree_id, lv5cmast_id) VALUES (501, 601), (502, 602);");
    }
    // Releases the database while the suite ends, instead of leaving it to the destruction of
    // statics at program exit.
    static void TearDownTestSuite() { s_database.reset(); }

    // Rows are deleted before the rows they refer to: BPT maps and facings, then results and
    // targets, then instances. The setval calls make the ids predictable, since the next instance
    // gets 51 and the next result 501, and several tests compare with these numbers. Emptying
    // userpref keeps preferences stored by one test out of the next.
    void SetUp() override
    {
        // Instance 11 "A" (location-independent, owned by user 7): results 101 and 102;
        // instance 12 (location-specific): result 103 with a composite and a scorecard.
        s_database->Execute(
            "DELETE FROM tsydata.map_bpt_results; DELETE FROM tsydata.automod_rec_facing;"
            "DELETE FROM tsydata.automod_results; DELETE FROM tsydata.automod_target_pog;"
            "DELETE FROM tsydata.automod_instance; DELETE FROM tsyapp.userpref;"
            "INSERT INTO tsydata.automod_instance (mod_instance_id, tsy_user_id, mod_inst_type_id, mod_instance_name)"
            " VALUES (11, 7, 1, 'A'), (12, 1042, 0, 'Store Run');"
            "SELECT setval(pg_get_serial_sequence('tsydata.automod_instance', 'mod_instance_id'), 50);"
            "INSERT INTO tsydata.automod_results (mod_results_id, mod_instance_id, lv4loc_id, merch_id, merch_level,"
            " merch_seq, assortment_id, spx_mast_id, bpt_id, period_lkup_id, layer_id, profile_id, kpi_profile_id,"
            " last_update, auto_prod_fill_mode, auto_gap_mode, auto_min_gap_width, composite_id, score_id, mod_type)"
            " VALUES"
            " (101, 11, 4901, 11, 3, 1, 5, 51, 9301, 7, 0, 3, 4, TIMESTAMP '2020-01-01 10:00:00', 1, 2, 0.25, 0, 0, 1),"
            " (102, 11, 4902, 12, 5, 2, 5, 52, -1, 7, 0, 3, 4, TIMESTAMP '2020-01-01 10:00:00', 0, 1, 0, 0, 0, 1),"
            " (103, 12, 4901, 13, 4, 1, 6, 61, 9301, 7, 0, 3, 4, TIMESTAMP '2020-01-01 10:00:00', 0, 0, 0, 9301, 70,"
            " 0);"
            "SELECT setval(pg_get_serial_sequence('tsydata.automod_results', 'mod_results_id'), 500);"
            "INSERT INTO tsydata.automod_target_pog (mod_instance_id, section_id, target_pog_id, seg_mast_id) VALUES"
            " (11, -1, 9301, 1), (11, -2, 9302, NULL);"
            "INSERT INTO tsydata.map_bpt_results (mod_results_id, bpt_id, bpt_sequence, bpt_merch_id) VALUES"
            " (101, NULL, 3, 502), (101, 9999, 2, 501), (101, 9301, 1, 501)");
        // The rows have to be in place by now, because the tests open the grid on them without
        // inserting the basic set again.
        OpenApp(*s_database, "oxel_modelingmanager", "planner pw 1042 42 dsn u p");
        m_app->m_bPOGAutomation = 1;
    }
    void TearDown() override { CloseApp(); }

    // Yields null unless exactly one view exists afterwards, so both a command that opened nothing
    // and one that opened a second view fail the caller's ASSERT_NE.
    CAutoModelingView* Open()
    {
        // SendMessage returns only after the command has been handled, so the views can be looked
        // up straight away.
        m_pMain->SendMessage(WM_COMMAND, 51719);
        const auto views = ViewsOf<CAutoModelingView>();
        return views.size() == 1 ? views.front() : nullptr;
    }

    // Finds a column by its heading in row 0, so tests don't depend on the column order, which
    // field selection may change. A missing heading records a failure and gives 0, which
    // ColumnValues takes as "no column".
    static ROWCOL Column(CAutoModelingView& view, const char* heading)
    {
        for (ROWCOL col = 1; col <= view.m_pGrid->GetColCount(); ++col)
            if (view.m_pGrid->GetValueRowCol(0, col) == heading)
                return col;
        // ADD_FAILURE lets the function go on to its return; the ASSERT macros can't be used in a
        // function that returns a value.
        ADD_FAILURE() << "no column " << heading;
        return 0;
    }
    // Reads the data rows of one column from top to bottom. Summary rows are left out, so position
    // i in the result is grid row i + 1 only as long as no summary row stands above it.
    static std::vector<std::string> ColumnValues(CAutoModelingView& view, const char* heading)
    {
        std::vector<std::string> values;
        const ROWCOL col = Column(view, heading);
        // With column 0 the condition is false at once, and the caller gets an empty list besides
        // the failure already recorded.
        for (ROWCOL row = 1; col && row <= view.m_pGrid->GetRowCount(); ++row)
            if (!view.IsSummaryRow(row))
                values.emplace_back(static_cast<LPCTSTR>(view.m_pGrid->GetValueRowCol(row, col)));
        return values;
    }
    // Replaces the selection with whole rows, numbered as in the grid, where 1 is the first record
    // and 0 the heading. An empty list leaves nothing selected.
    static void Select(CAutoModelingView& view, std::initializer_list<ROWCOL> rows)
    {
        // Without this the new rows would be added to the ranges of an earlier call.
        view.m_pGrid->SetSelection(nullptr);
        for (ROWCOL row : rows)
            view.m_pGrid->SelectRange(CGXRange().SetRows(row));
        // Brings the buttons up to date here, so Enabled() can be read right after the call
        // without waiting for events.
        view.UpdateButtons();
    }
    // One entry for each command in button order: 0 is New, 2 Composite, 8 BPT List. The length is
    // the view's own button count, so comparing with a list of nine also catches a wrong number of
    // buttons.
    static std::vector<bool> Enabled(CAutoModelingView& view)
    {
        std::vector<bool> enabled;
        for (int i = 0; i < view.m_nButtons; ++i)
            enabled.push_back(view.GetCommandButton(i)->IsWindowEnabled() != FALSE);
        return enabled;
    }
    // A control that isn't found reads as an empty text, so the comparison in the test fails
    // instead of the process crashing on a null pointer.
    static std::string Text(CWnd& dialog, int id)
    {
        CWnd* pControl = testsupport::FindControl(dialog, id);
        CString text;
        if (pControl)
            pControl->GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }
    // A control that isn't found counts as disabled.
    static bool IsEnabled(CWnd& dialog, int id)
    {
        CWnd* pControl = testsupport::FindControl(dialog, id);
        return pControl && pControl->IsWindowEnabled();
    }
    // Sets the text as a whole, with no single key strokes. The copy test relies on the dialog
    // reacting at once, since it checks the OK button right after the call.
    static void Type(CWnd& dialog, int id, const char* text)
    {
        if (CWnd* pControl = testsupport::FindControl(dialog, id))
            pControl->SetWindowText(text);
    }
    // The value comes back as text, which is why the tests compare counts and ids with strings
    // such as "2".
    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }

    // Static because GoogleTest creates a new fixture object for each test, while the database has
    // to outlive them all.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

// Checks the opened view from the grid through the buttons to the toolbar, then the refresh
// command.
TEST_F(ModelingManager, TheMenuCommandOpensTheInstancesRecordsWithNineCommands)
{
    CAutoModelingView* pView = Open();
    ASSERT_NE(pView, nullptr) << "the Modeling Manager can be chosen";
    CAutoModelingView& view = *pView;
    EXPECT_EQ(ColumnValues(view, "Modeling Result"), (std::vector<std::string>{"101", "102", "103"}));
    EXPECT_EQ(ColumnValues(view, "Instance"), (std::vector<std::string>{"11", "11", "12"}));
    EXPECT_TRUE(view.m_pGrid->IsReadOnly());
    // An ASSERT, because the loop below reads nine buttons by index.
    ASSERT_EQ(view.m_nButtons, 9);
    const char* captions[] = {"New", "Edit", "Composite", "Model", "Run Automation",
                              "Scorecard", "Copy", "Delete", "BPT List"};
    for (int i = 0; i < 9; ++i) {
        CString caption;
        view.GetCommandButton(i)->GetWindowText(caption);
        EXPECT_STREQ(caption, captions[i]);
    }
    // A tenth button object exists behind the nine commands, but it has to stay hidden.
    EXPECT_FALSE(view.GetCommandButton(9)->IsWindowVisible());
    ASSERT_NE(view.m_pToolBar, nullptr);
    CString barCaption;
    view.m_pToolBar->GetWindowText(barCaption);
    EXPECT_STREQ(barCaption, "Modeling Manager");
    // The application keeps the handles of its grid view windows; the position in that array
    // doesn't matter here, only that this view is in it.
    bool listed = false;
    for (INT_PTR i = 0; i < m_app->m_GridViewWindows.GetSize(); ++i)
        listed = listed || m_app->m_GridViewWindows[i] == view.m_hWnd;
    EXPECT_TRUE(listed);
    Select(view, {1});
    testsupport::SaveScreenshot(*m_pMain, "modeling-manager");

    // Redraw reads the records again, in the modeling query mode only while it reads.
    s_database->Execute("INSERT INTO tsydata.automod_results (mod_results_id, mod_instance_id, lv4loc_id, merch_id,"
                        " merch_level) VALUES (104, 12, 4902, 14, 4)");
    // 'C' stands for a mode the application had before the command. It differs from the 'D' that
    // the modeling queries use, so a mode left switched over would show in the check below.
    m_app->m_cSubAssortKind = 'C';
    view.SendMessage(WM_COMMAND, 32940);
    // Record 104 was written straight to the table, so it can appear only if the command really
    // queried again.
    EXPECT_EQ(ColumnValues(view, "Modeling Result"), (std::vector<std::string>{"101", "102", "103", "104"}));
    EXPECT_EQ(m_app->m_cSubAssortKind, 'C');
}

// Each dialog handler notes the query mode at the moment its dialog is up. That shows when the
// mode is switched, which the value left after the command can't show.
TEST_F(ModelingManager, SortFilterAndFieldSelectionRunInTheModelingQueryMode)
{
    CFilterGrid::RegisterClass();  // as the program's start-up does
    CAutoModelingView* pView = Open();
    ASSERT_NE(pView, nullptr);
    CAutoModelingView& view = *pView;
    m_app->m_cSubAssortKind = 'C';
    std::vector<char> modes;
    testsupport::DialogScript dialogs;
    // Cancelled, so this dialog must leave the order of the records as it was.
    dialogs.OnDialog(127, [&](CDialog& dialog) {
        modes.push_back(m_app->m_cSubAssortKind);
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    dialogs.OnDialog(25008, [&](CDialog& dialog) {
        modes.push_back(m_app->m_cSubAssortKind);
        testsupport::ClickButton(dialog, IDOK);
    });
    dialogs.OnDialog(142, [&](CDialog& dialog) {
        // The dialog itself runs in the application's own mode; only the selection after it
        // in the modeling one.
        modes.push_back(m_app->m_cSubAssortKind);
        // An ASSERT inside a lambda leaves only the lambda; the test itself goes on after it.
        auto* pFields = dynamic_cast<CListBox*>(dialog.GetDlgItem(197));
        ASSERT_NE(pFields, nullptr);
        const int index = pFields->FindStringExact(-1, "Modeling Type");
        ASSERT_GE(index, 0) << "the modeling fields of the store level are offered";
        // Index -1 addresses all entries of a multiple-selection list box. Clearing them first
        // makes sure that "Modeling Type" is the only field passed on.
        pFields->SetSel(-1, FALSE);
        pFields->SetSel(index, TRUE);
        testsupport::ClickButton(dialog, 181);
        testsupport::ClickButton(dialog, IDOK);
    });
    // With no column selected, command 109 opens the sort dialog; further down the same command
    // sorts directly because a column is selected.
    view.SendMessage(WM_COMMAND, 109);
    view.SendMessage(WM_COMMAND, 32906);
    view.SendMessage(WM_COMMAND, 32858);
    // The three commands bring up their dialogs in the order of the handlers above: the first two
    // in the modeling mode, the field selection still in 'C'.
    EXPECT_EQ(modes, (std::vector<char>{'D', 'D', 'C'}));
    EXPECT_EQ(m_app->m_cSubAssortKind, 'C') << "put back after each";
    EXPECT_EQ(ColumnValues(view, "Modeling Result"), (std::vector<std::string>{"101", "102", "103"}));
    // The values are the mod_type of results 101, 102 and 103. They show that the records were
    // read again with the new field, not just that a column was added.
    EXPECT_EQ(ColumnValues(view, "Modeling Type"), (std::vector<std::string>{"1", "1", "0"}))
        << "the chosen column, read with the records";

    // A quick sort on the result column, then the other way round.
    const ROWCOL result = Column(view, "Modeling Result");
    // The first sort finds the column already ascending and leaves 101, 102, 103. Only the second
    // one turns it round, so the expected order shows that repeating the command changes the
    // direction.
    view.m_pGrid->SetSelection(nullptr);
    view.m_pGrid->SelectRange(CGXRange().SetCols(result));
    view.SendMessage(WM_COMMAND, 109);
    // The column is selected afresh so that the second command starts from the same selection as
    // the first.
    view.m_pGrid->SetSelection(nullptr);
    view.m_pGrid->SelectRange(CGXRange().SetCols(result));
    view.SendMessage(WM_COMMAND, 109);
    EXPECT_EQ(ColumnValues(view, "Modeling Result"), (std::vector<std::string>{"103", "102", "101"}));
    EXPECT_EQ(m_app->m_cSubAssortKind, 'C');
    // The buttons follow the records in their new places.
    Select(view, {1});
    // Row 1 held result 101 before the sort, with composite_id 0 and this button disabled. An
    // enabled button therefore means that the selected row was matched to its record after the
    // sort.
    EXPECT_TRUE(Enabled(view)[2]) << "result 103 has a composite";
}

// Rows 1, 2 and 3 are results 101, 102 and 103. Edit, Run, Copy and Delete work on an instance and
// need all selected records to belong to one; Composite, Model, Scorecard and BPT List need a
// single record. Composite and Scorecard also need the record's composite_id and score_id, which
// only 103 has.
TEST_F(ModelingManager, ButtonsFollowTheSelectedRecordsAndTheirInstances)
{
    CAutoModelingView* pView = Open();
    ASSERT_NE(pView, nullptr);
    using B = std::vector<bool>;
    struct Case {
        const char* what;
        std::initializer_list<ROWCOL> rows;
        B enabled;
    };
    //                                    New   Edit   Comp   Model  Run    Score  Copy   Del    BPTs
    const Case cases[] = {
        {"nothing selected", {}, B{true, false, false, false, false, false, false, false, false}},
        {"a heading", {0}, B{true, false, false, false, false, false, false, false, false}},
        {"one record of level 3", {1}, B{true, true, false, true, true, false, true, true, true}},
        {"one record of the lowest level", {2}, B{true, true, false, true, true, false, true, true, false}},
        {"one record with composite and scorecard", {3}, B{true, true, true, true, true, true, true, true, true}},
        {"two records of one instance", {1, 2}, B{true, true, false, false, true, false, true, true, false}},
        {"two instances", {2, 3}, B{true, false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Adds the case's description to a failure message, since all cases share the same check.
        SCOPED_TRACE(c.what);
        Select(*pView, c.rows);
        EXPECT_EQ(Enabled(*pView), c.enabled);
    }
    // BPT List is offered only above the lowest merchandise level, meaning a smaller level number.
    // By default level 4 passes and the level 5 of result 102 doesn't; with the setting at 4,
    // record 103 (level 4) drops out and record 101 (level 3) stays.
    CPreference::WriteSetting("AUTO_MERCH_LEVEL_LOW", 4);
    // Selecting again is enough for the changed setting to count, because the buttons are worked
    // out anew each time.
    Select(*pView, {3});
    EXPECT_FALSE(Enabled(*pView)[8]) << "level 4 is the lowest now";
    Select(*pView, {1});
    EXPECT_TRUE(Enabled(*pView)[8]) << "level 3 is above it";
}

// Covers the three outcomes of the Model command: no target gives a message, several give a
// chooser, and a chosen one opens as a layout. The statement is first checked by itself, as text
// and against the tables.
TEST_F(ModelingManager, ModelQueriesTheInstancesTargetsAndSaysWhenThereIsNone)
{
    // The second argument is the instance type. Type 0, location-specific, narrows the targets to
    // the sections of the given store, member, level and layer.
    EXPECT_STREQ(CAutoModelingView::TargetPlanogramStatement(12, 0, 345, 3, 77, 2),
                 "SELECT ATPOG.target_pog_id,LV7.lv7loc_userid FROM tsydata.automod_target_pog ATPOG,tsydata.lv7loc LV7 "
                 "WHERE mod_instance_id = 12 AND section_id IN (SELECT  loc_link_id FROM tsydata.lv7loc WHERE merch_id = "
                 "345 AND merch_level = 3 AND lv4loc_id = 77 AND layer = 2 AND record_type = 'L') AND LV7.lv7loc_id = "
                 "ATPOG.target_pog_id");
    // For type 1, location-independent, the last four arguments don't appear in the statement at
    // all: the targets belong to the instance, not to a store's section.
    EXPECT_STREQ(CAutoModelingView::TargetPlanogramStatement(12, 1, 345, 3, 77, 2),
                 "SELECT ATPOG.target_pog_id,LV7.lv7loc_userid FROM tsydata.automod_target_pog ATPOG,tsydata.lv7loc LV7 "
                 "WHERE mod_instance_id = 12 AND LV7.lv7loc_id = ATPOG.target_pog_id");
    // The statements run: instance 11 has two targets, the store's section of instance 12 none.
    EXPECT_EQ(s_database->QueryValue(std::string(CAutoModelingView::TargetPlanogramStatement(11, 1, 0, 0, 0, 0)) +
                                     " ORDER BY 1"),
              "9301");
    // Counting in an outer query gives a definite "0" where the statement itself returns no row.
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM (" +
                                     std::string(CAutoModelingView::TargetPlanogramStatement(12, 0, 13, 4, 4901, 0)) +
                                     ") T"),
              "0");

    CAutoModelingView* pView = Open();
    ASSERT_NE(pView, nullptr);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("No target planogram found for this instance.", IDOK);
    // Result 103 belongs to instance 12, which has no target rows after SetUp, so the message has
    // to come instead of a layout.
    Select(*pView, {3});
    pView->SendMessage(WM_COMMAND, 6304);

    // Instance 11 has two targets: the drill-in chooser lists them by code; Cancel opens
    // nothing, OK opens the chosen one for the record's store and member.
    std::vector<std::string> listed;
    testsupport::DialogScript dialogs;
    // Shared by both showings of the chooser: notes the codes on offer, picks one, then presses
    // the given button. The list is emptied first so that the second showing doesn't add to the
    // first.
    auto choose = [&listed](CDialog& shown, int result) {
        auto& chooser = dynamic_cast<CDrillIn&>(shown);
        listed.clear();
        for (int i = 0; i < chooser.m_ctlList.GetCount(); ++i) {
            CString text;
            chooser.m_ctlList.GetText(i, text);
            listed.emplace_back(static_cast<LPCTSTR>(text));
        }
        // SM-1 is planogram 9302, the second target. Opening it later proves that the choice
        // counts and not simply the first row of the query.
        chooser.m_ctlList.SetCurSel(chooser.m_ctlList.FindStringExact(-1, "SM-1"));
        testsupport::ClickButton(shown, result);
    };
    // The two handlers are used one after the other: the first showing is cancelled, the second
    // confirmed.
    dialogs.OnDialog(CDrillIn::IDD, [&](CDialog& shown) { choose(shown, IDCANCEL); })
        .OnDialog(CDrillIn::IDD, [&](CDialog& shown) { choose(shown, IDOK); });
    Select(*pView, {1});
    pView->SendMessage(WM_COMMAND, 6304);
    // Lets queued window work finish first, so a layout that opened late would still be noticed by
    // the check for none.
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(ViewsOf<CLayout>().empty()) << "cancelled";
    // The statement has no ORDER BY, so the codes are compared without regard to their order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"CM-1", "SM-1"}));
    Select(*pView, {1});
    pView->SendMessage(WM_COMMAND, 6304);
    testsupport::ProcessPendingEvents();
    const auto layouts = ViewsOf<CLayout>();
    ASSERT_EQ(layouts.size(), 1u);
    ASSERT_NE(layouts.front()->GetRootCell(), nullptr);
    EXPECT_EQ(layouts.front()->GetRootCell()->GetLongValue(1, 0, HL_SECTION), 9302);
    // Store 4901 and result 101 come from the selected record; the target planogram is a model and
    // has no store of its own.
    EXPECT_EQ(layouts.front()->GetStoreId(), 4901);
    EXPECT_EQ(layouts.front()->GetAutoModResultId(), 101);
}

// First loads a layout directly to show when it takes the context, then checks that the two
// commands fill the context, hand it over and clear it again.
TEST_F(ModelingManager, CompositeAndModelTellTheOpenedLayoutItsStoreMerchandiseAndResult)
{
    // A layout takes the application's automation context over while it is switched on.
    struct Case {
        int on;
        long expected;
    };
    // With the switch off, the layout has to show 0 for all values although the application holds
    // 4902, 14 and 5; with it on, it takes exactly these.
    for (const Case c : {Case{0, 0}, Case{1, 4902}}) {
        m_app->m_bAffinityHighlight = c.on;
        m_app->m_lAutoStoreId = 4902;
        m_app->m_lAutoMerchId = 14;
        m_app->m_lAutoMerchLevel = 5;
        CLayout* pLayout = m_app->LoadPlanogramAuto(9303, 1, TSWA_LAYOUT);
        ASSERT_NE(pLayout, nullptr);
        EXPECT_EQ(pLayout->GetStoreId(), c.expected);
        EXPECT_EQ(pLayout->GetStoreMerchId(), c.on ? 14 : 0);
        EXPECT_EQ(pLayout->GetStoreMerchLevel(), c.on ? 5 : 0);
        // The loop sets a store, a member and a level but no modeling result, so this stays 0 in
        // both passes.
        EXPECT_EQ(pLayout->GetAutoModResultId(), 0);
        // Closes the layout before the next pass, so that pass loads planogram 9303 with no open
        // layout of it left over.
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // Cleared by hand because the values were set by hand. The check at the end of the test needs
    // them to be 0 unless a command leaves them behind.
    m_app->m_lAutoStoreId = m_app->m_lAutoMerchId = m_app->m_lAutoMerchLevel = 0;
    m_app->m_bAffinityHighlight = 1;

    // Instance 12's only target is the model of the store's cereal section.
    s_database->Execute("INSERT INTO tsydata.automod_target_pog (mod_instance_id, section_id, target_pog_id, seg_mast_id)"
                        " VALUES (12, 9401, 9302, 1)");
    CAutoModelingView* pView = Open();
    ASSERT_NE(pView, nullptr);
    // For result 103, command 6303 opens its composite_id 9301 and command 6304 the instance's
    // target 9302.
    const struct {
        UINT command;
        long planogram;
    } commands[] = {{6303, 9301}, {6304, 9302}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.command);
        Select(*pView, {3});
        pView->SendMessage(WM_COMMAND, command.command);
        testsupport::ProcessPendingEvents();
        CLayout* pOpened = nullptr;
        // The layout from the first command is still open during the second, so the right one is
        // picked by its planogram and not by its position.
        for (CLayout* pLayout : ViewsOf<CLayout>())
            if (pLayout->GetRootCell() && pLayout->GetRootCell()->GetLongValue(1, 0, HL_SECTION) == command.planogram)
                pOpened = pLayout;
        ASSERT_NE(pOpened, nullptr) << "the planogram opened";
        EXPECT_EQ(pOpened->GetStoreId(), 4901);
        EXPECT_EQ(pOpened->GetStoreMerchId(), 13);
        EXPECT_EQ(pOpened->GetStoreMerchLevel(), 4);
        EXPECT_EQ(pOpened->GetAutoModResultId(), 103);
        EXPECT_EQ(m_app->m_lAutoStoreId + m_app->m_lAutoMerchId + m_app->m_lAutoMerchLevel, 0)
            << "the context ends with the command";
    }
}

// The map rows of result 101 were inserted with sequence 3, 2, 1, so the message can come out
// right only if it is ordered by bpt_sequence.
TEST_F(ModelingManager, TheBptListNamesTheResultsBptsInSequence)
{
    CAutoModelingView* pView = Open();
    ASSERT_NE(pView, nullptr);
    testsupport::MessageBoxScript boxes;
    // Entry 1 has a valid BPT, 9301, and shows the planogram's name. Entry 2 points to 9999, which
    // has no bpt_mast row, and entry 3 has no BPT id; both show the merchandise name, found
    // through 501 to 601 and 502 to 602, with trailing blanks cut off.
    boxes.Expect("The selected merchandise member includes BPTs in the following sequence:\n"
                 "1. Cereal Model\n"
                 "2. 'Hot Cereal' does not have an active/valid BPT.\n"
                 "3. 'Tea' does not have an active/valid BPT.",
                 IDOK);
    // Result 103 has no map rows at all, which is reported as automation not having run.
    boxes.Expect("The BPT list is not available until automation has run for the selected merchandise member.", IDOK);
    Select(*pView, {1});
    pView->SendMessage(WM_COMMAND, 6309);
    Select(*pView, {3});
    pView->SendMessage(WM_COMMAND, 6309);
    // An ASSERT, because the next line reads the first box by index.
    ASSERT_EQ(boxes.Seen().size(), 2u);
    EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONINFORMATION));
}

// Goes through the three ways the command can end: answered with No, carried out, and failed in
// the database.
TEST_F(ModelingManager, DeleteRemovesTheWholeInstanceAfterTheQuestionAndRefreshesAlsoAfterAFailure)
{
    CAutoModelingView* pView = Open();
    ASSERT_NE(pView, nullptr);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You are deleting all members of the selected modeling instance", IDNO);
        // Row 2 is result 102, yet the whole of instance 11 is at stake, including result 101,
        // which isn't selected.
        Select(*pView, {2});
        pView->SendMessage(WM_COMMAND, 6308);
        EXPECT_EQ(boxes.Seen().at(0).icon, static_cast<unsigned>(MB_ICONQUESTION));
        EXPECT_EQ(boxes.Seen().at(0).buttons, static_cast<unsigned>(MB_YESNO));
    }
    // Asked after the block, when the command has ended; both results have to be there still.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_results WHERE mod_instance_id = 11"), "2") << "No keeps it";
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You are deleting all members", IDYES).Expect("Delete is successful", IDOK);
        Select(*pView, {2});
        pView->SendMessage(WM_COMMAND, 6308);
    }
    // The procedure has to clear the dependent tables as well. Map rows are looked up by result
    // 101 because they carry no instance id.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_results WHERE mod_instance_id = 11"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_target_pog WHERE mod_instance_id = 11"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.map_bpt_results WHERE mod_results_id = 101"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_instance WHERE mod_instance_id = 11"), "0");
    EXPECT_EQ(ColumnValues(*pView, "Modeling Result"), (std::vector<std::string>{"103"}));

    // A failing deletion is rolled back and reported; the grid is read again all the same.
    s_database->Execute("ALTER FUNCTION tsydata.p_deleteinstance_mod(numeric) RENAME TO p_deleteinstance_mod_gone;"
                        "INSERT INTO tsydata.automod_results (mod_results_id, mod_instance_id, lv4loc_id, merch_id,"
                        " merch_level) VALUES (105, 12, 4902, 15, 4)");
    {
        testsupport::MessageBoxScript boxes;
        // Three boxes in this order: the question, the database error with the procedure's name,
        // and the view's own failure message.
        boxes.Expect("You are deleting all members", IDYES).Expect("p_deleteinstance_mod", IDOK).Expect("Delete failed",
                                                                                                      IDOK);
        // After the first deletion only result 103 is left, so row 1 now stands for instance 12.
        Select(*pView, {1});
        pView->SendMessage(WM_COMMAND, 6308);
    }
    // The function belongs to the shared schema and SetUp doesn't restore it; left renamed, it
    // would make deletions in later tests fail.
    s_database->Execute("ALTER FUNCTION tsydata.p_deleteinstance_mod_gone(numeric) RENAME TO p_deleteinstance_mod");
    // 103 is still there because the deletion was undone, and 105 shows that the grid was read
    // again after the failure.
    EXPECT_EQ(ColumnValues(*pView, "Modeling Result"), (std::vector<std::string>{"103", "105"}));
    // A transaction left open would take in the statements of the commands that follow.
    EXPECT_FALSE(m_app->GetLorvantiDb()->IsInTransaction());
}

// Copies instance 11 through the dialog, first under a name already in use and then under a free
// one, and compares the stored copy with its source field by field.
TEST_F(ModelingManager, CopyTakesATrimmedNewNameAndCopiesTheInstanceWithItsResultsAndTargets)
{
    CAutoModelingView* pView = Open();
    ASSERT_NE(pView, nullptr);
    testsupport::DialogScript dialogs;
    testsupport::MessageBoxScript boxes;
    dialogs.OnDialog(501, [&](CDialog& dialog) {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_STREQ(caption, "Copy Modeling Instance");
        // Control 732 shows the source's name for reading only; control 731 takes the new one.
        EXPECT_EQ(Text(dialog, 732), "A");
        EXPECT_FALSE(IsEnabled(dialog, 732));
        EXPECT_FALSE(IsEnabled(dialog, IDOK));
        Type(dialog, 731, "   ");
        EXPECT_FALSE(IsEnabled(dialog, IDOK)) << "blanks only";
        // "Store Run" is the name of instance 12. OK is enabled for any text that isn't blank;
        // whether the name is taken is checked only when OK is pressed.
        Type(dialog, 731, "Store Run");
        EXPECT_TRUE(IsEnabled(dialog, IDOK));
        // Returns after the message about the taken name has been answered, so the next line sees
        // whether the dialog survived it.
        dialog.SendMessage(WM_COMMAND, IDOK);
        EXPECT_TRUE(dialog.IsWindowVisible()) << "a taken name keeps the dialog open";
        // The blanks around the name must not be stored; the query below looks for exactly 'B'.
        Type(dialog, 731, "  B  ");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    boxes.Expect("The instance name 'Store Run' already exists in the database.\nEnter a new name.", IDOK)
        .Expect("You are copying all members of the selected modeling instance", IDYES)
        .Expect("The modeling instance has been copied successfully.", IDOK);
    Select(*pView, {2});
    pView->SendMessage(WM_COMMAND, 6307);
    EXPECT_EQ(boxes.Seen().at(0).icon, static_cast<unsigned>(MB_ICONINFORMATION));

    const std::string id = Query("SELECT mod_instance_id FROM tsydata.automod_instance WHERE mod_instance_name = 'B'");
    ASSERT_FALSE(id.empty()) << "stored without the blanks";
    // SetUp left the sequence at 50, so the first instance created in a test gets 51.
    EXPECT_EQ(id, "51") << "the id the database gave";
    // The user logged on is 1042, but the copy keeps owner 7 from its source.
    EXPECT_EQ(Query("SELECT tsy_user_id || ',' || mod_inst_type_id FROM tsydata.automod_instance WHERE "
                    "mod_instance_id = " + id),
              "7,1")
        << "the source's owner and type";
    // The result ids of the copy are new, so the rows are ordered by store instead. The expected
    // text equals the values SetUp gave results 101 and 102.
    EXPECT_EQ(Query("SELECT string_agg(concat_ws(',', lv4loc_id, merch_id, merch_level, merch_seq, assortment_id,"
                    " spx_mast_id, bpt_id, period_lkup_id, layer_id, profile_id, kpi_profile_id, auto_prod_fill_mode,"
                    " auto_gap_mode, auto_min_gap_width), ';' ORDER BY lv4loc_id) FROM tsydata.automod_results WHERE"
                    " mod_instance_id = " + id),
              "4901,11,3,1,5,51,9301,7,0,3,4,1,2,0.25;4902,12,5,2,5,52,-1,7,0,3,4,0,1,0");
    // The source rows carry a date in 2020, so a last_update copied along with the rest would not
    // be counted.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_results WHERE mod_instance_id = " + id +
                    " AND last_update > localtimestamp - interval '1 hour'"),
              "2")
        << "updated now";
    // concat_ws skips nulls, so the target without a seg_mast_id shows two parts and the other one
    // three.
    EXPECT_EQ(Query("SELECT string_agg(concat_ws(',', section_id, target_pog_id, seg_mast_id), ';' ORDER BY section_id)"
                    " FROM tsydata.automod_target_pog WHERE mod_instance_id = " + id),
              "-2,9302;-1,9301,1");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_results WHERE mod_instance_id = 11"), "2") << "source kept";
    EXPECT_EQ(ColumnValues(*pView, "Instance"), (std::vector<std::string>{"11", "11", "12", "51", "51"}))
        << "the grid read again";
}

// Calls CopyInstance without the dialog and follows what the two procedures add to the copied
// rows: a composite planogram and the recommended facings.
TEST_F(ModelingManager, TheCopysProceduresCopyItsSectionsAndComputeItsFacings)
{
    // Instance 12's target: the snack model for the store's cereal section, two products placed.
    s_database->Execute("INSERT INTO tsydata.automod_target_pog (mod_instance_id, section_id, target_pog_id, seg_mast_id)"
                        " VALUES (12, 9401, 9302, 1);"
                        "INSERT INTO tsydata.lv10mast (lv10mast_id) VALUES (8801), (8802) ON CONFLICT DO NOTHING;"
                        "DELETE FROM tsydata.lv10loc WHERE lv7loc_id = 9302;"
                        "INSERT INTO tsydata.lv10loc (lv10loc_id, lv7loc_id, lv10mast_id, facings_wide, placed) VALUES"
                        " (88001, 9302, 8801, 2, 1), (88002, 9302, 8801, 1, 1), (88003, 9302, 8802, 3, 1)");
    long id = 0;
    EXPECT_TRUE(CCopyModelingInstance::CopyInstance(m_app->GetLorvantiDb(), 12, "C", &id));
    ASSERT_GT(id, 0);
    // Instance 12 has a single result, so the copy has one too and a single value is enough.
    const std::string result =
        Query("SELECT mod_results_id FROM tsydata.automod_results WHERE mod_instance_id = " + std::to_string(id));
    ASSERT_FALSE(result.empty());
    // The composite is a new planogram of type 'D' in the source's store 4901, linked to the store
    // section 9401.
    EXPECT_EQ(Query("SELECT s.record_type || ',' || s.lv4loc_id || ',' || s.loc_link_id FROM tsydata.automod_results r"
                    " JOIN tsydata.lv7loc s ON s.lv7loc_id = r.composite_id WHERE r.mod_results_id = " + result),
              "D,4901,9401")
        << "p_CopySection_mod made the copy's composite in the store";
    EXPECT_EQ(Query("SELECT string_agg(lv10mast_id || ':' || rec_facings, ',' ORDER BY lv10mast_id) FROM"
                    " tsydata.automod_rec_facing WHERE mod_results_id = " + result),
              "8801:3,8802:3")
        << "p_CalcRecFaces_mod summed the composite's facings";
    // SetUp doesn't touch this table, so the placements would otherwise stay for the tests that
    // follow.
    s_database->Execute("DELETE FROM tsydata.lv10loc WHERE lv7loc_id = 9302");
}

// Makes the facings procedure fail while the instance, results and targets are already being
// copied, then checks that nothing of the copy remains.
TEST_F(ModelingManager, ACopyWhoseProcedureFailsLeavesNoHalfCopyBehind)
{
    // PostgreSQL folds unquoted names to lower case, so this is the function written
    // p_CalcRecFaces_mod elsewhere.
    s_database->Execute("ALTER FUNCTION tsydata.p_calcrecfaces_mod(numeric) RENAME TO p_calcrecfaces_mod_gone");
    CLorvantiDb* pDb = m_app->GetLorvantiDb();
    {
        testsupport::MessageBoxScript boxes;
        // Called directly, the copy reports only the database error; the general failure message
        // below comes from the dialog.
        boxes.Expect("p_calcrecfaces_mod", IDOK);
        EXPECT_FALSE(CCopyModelingInstance::CopyInstance(pDb, 11, "B"));
    }
    {
        // Through the dialog: the procedure's error, then 51878; the dialog ends with OK.
        testsupport::DialogScript dialogs;
        testsupport::MessageBoxScript boxes;
        dialogs.OnDialog(501, [&](CDialog& dialog) {
            Type(dialog, 731, "B");
            dialog.SendMessage(WM_COMMAND, IDOK);
        });
        boxes.Expect("You are copying all members", IDYES)
            .Expect("p_calcrecfaces_mod", IDOK)
            .Expect("Copying modeling instance has failed.", IDOK);
        CCopyModelingInstance dialog(11);
        // The dialog ends with IDOK even when the copy failed, so a caller can't tell success from
        // this result alone.
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    // Restored before the checks, because the second attempt further down needs the procedure to
    // work.
    s_database->Execute("ALTER FUNCTION tsydata.p_calcrecfaces_mod_gone(numeric) RENAME TO p_calcrecfaces_mod");
    // One count for each table the copy writes. Instances 11 and 12 come from SetUp, so any other
    // id would be a leftover of a failed attempt.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_instance WHERE mod_instance_name = 'B'"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_results WHERE mod_instance_id NOT IN (11, 12)"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_target_pog WHERE mod_instance_id NOT IN (11, 12)"), "0");

    // The same name goes through on a second try; one with an apostrophe is kept as typed.
    long id = 0;
    // Succeeds only because the failed attempts left no instance named 'B' in the table.
    EXPECT_TRUE(CCopyModelingInstance::CopyInstance(pDb, 11, "B", &id));
    // The second call overwrites id, so the query below reads the copy of instance 12, whose owner
    // is 1042.
    EXPECT_TRUE(CCopyModelingInstance::CopyInstance(pDb, 12, "Joe's", &id));
    EXPECT_EQ(Query("SELECT mod_instance_name || ',' || tsy_user_id FROM tsydata.automod_instance WHERE "
                    "mod_instance_id = " + std::to_string(id)),
              "Joe's,1042");

    // A source that is gone: 51879, and the dialog ends with OK.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Could not get instance name for instance ID '77'.", IDOK);
    // Instance 77 doesn't exist. The dialog ends by itself after the message, so no dialog handler
    // is needed to close it.
    CCopyModelingInstance dialog(77);
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// Editing doesn't change the instance in place: the wizard writes a new instance and new results
// under the old name and removes the old ones.
TEST_F(ModelingManager, EditRunsTheWizardOnTheInstanceAndFinishShowsItsNewRecords)
{
    // Instance 12's combination still has its automation result and store assortment.
    s_database->Execute("INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id,"
                        " curr_assortment_id) VALUES (901, 4901, 13, 4, 0, 6);"
                        "INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id)"
                        " VALUES (901, 61, 4901, 6)");
    CAutoModelingView* pView = Open();
    ASSERT_NE(pView, nullptr);
    const std::vector<std::string> results = ColumnValues(*pView, "Modeling Result");
    const auto at = std::find(results.begin(), results.end(), "103");
    ASSERT_NE(at, results.end());
    // The row is looked up by its value and not assumed to be 3. The 1 is added because grid row 0
    // holds the headings.
    Select(*pView, {static_cast<ROWCOL>(at - results.begin() + 1)});
    {
        testsupport::MessageBoxScript boxes;
        // The first box comes before the old composites are deleted, the second after the edit has
        // succeeded.
        boxes.Expect("This will delete all associated Composite Planograms", IDOK)
            .Expect("Modeling instance edited successfully.", IDOK);
        testsupport::SheetScript script;
        // The handlers are tied to the wizard's two pages: 499 is left with Next, 500 ends the
        // wizard with Finish.
        script
            .OnPage(499,
                    [](CPropertySheet& sheet, CPropertyPage&) {
                        EXPECT_FALSE(testsupport::IsEnabled(sheet, ID_WIZBACK)) << "the first page of an edit";
                        testsupport::ClickButton(sheet, ID_WIZNEXT);
                    })
            .OnPage(500, [](CPropertySheet& sheet, CPropertyPage&) { testsupport::ClickButton(sheet, ID_WIZFINISH); });
        // Returns only when the wizard has closed, so the tables can be checked directly after the
        // block.
        pView->SendMessage(WM_COMMAND, 6302);
    }
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_instance WHERE mod_instance_id = 12"), "0");
    const std::string id = Query("SELECT mod_instance_id FROM tsydata.automod_instance WHERE mod_instance_name = 'Store Run'");
    // 51 and 501 are the first numbers after the sequence values set in SetUp, which shows that
    // both rows are new ones.
    EXPECT_EQ(id, "51");
    const std::string result = Query("SELECT mod_results_id FROM tsydata.automod_results WHERE mod_instance_id = 51");
    EXPECT_EQ(result, "501");
    // The refreshed grid lists the replacement in place of the old record.
    std::vector<std::string> after = ColumnValues(*pView, "Modeling Result");
    // Only the set of records matters here, not the place the replacement takes in the grid.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<std::string>{"101", "102", "501"}));
    // These two tables aren't emptied by SetUp, so the rows with id 901 are removed here.
    s_database->Execute("DELETE FROM tsydata.auto_results WHERE auto_results_id = 901;"
                        "DELETE FROM tsydata.lv10spx_store WHERE lv10spx_store_id = 901");
}
