// The database editor's sort on a real database: the records come in the layout's key order
// (equal keys by record id), selected columns sort at once and again in the other direction,
// the Sort dialog edits the keys (also opened on the view itself), and saved keys order the
// records of a newly opened editor.
#include "dbviews/DbGridView.h"
#include "shell/RivletApp.h"
#include "viewcfg/SortDlg.h"

#include "CfgMgr.h"
#include "CfgSet.h"
#include "GridCfg.h"
#include "SortDef.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include "GXRange.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Opens a CDbGridView with menu command 160, sends it the sort command 109 and compares two
// things: the keys held in the grid's layout and the names read off its rows. One database serves
// the whole suite, while SetUp gives each test fresh records and a fresh layout without saved
// keys. Names and Keys turn the grid and the layout into plain vectors, so a single comparison
// covers both content and order. The keys stay in the layout in memory until SaveGridSorts writes
// them, which only the test with the second editor does.
class DbGridSort : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The user and group ids 1043 and 43 appear again in m_logon, so the two places have to
        // change together.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (43, 'Planners');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1043, 'PLANNER43', 43);"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES"
            " (43, 7, 2, 1)");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // Inserted so that neither names nor prices follow the ids.
        s_database->Execute(
            "DELETE FROM tsydata.lv10cat; DELETE FROM tsydata.lv10merch; DELETE FROM tsydata.lv10mast;"
            "INSERT INTO tsydata.lv10mast (lv10mast_id, name, price) VALUES (4, 'Dates', 1), (1, 'Cheese', 2),"
            " (3, 'Apple', 2), (2, 'Bread', 1);"
            // The product list reads the merchandise table beside the masters.
            "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id) VALUES (31, 1)");
        OpenApp(*s_database, m_dataSource, m_logon);
        // Runs after OpenApp because Fid needs the application's field map. The saved sorts are
        // deleted too, or keys stored by one test would order the records of the next. Colour gets
        // shown = 0, which makes it the hidden column 3.
        s_database->Execute(
            "DELETE FROM tsyapp.cfg_grid_sorts; DELETE FROM tsyapp.cfg_grid_fields; DELETE FROM tsyapp.cfg_sets;"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
            "(9311, 'Editor', 7, 1);"
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width, "
            "shown) VALUES (9311, 10, 1, " + std::to_string(Fid(29, 10, 1)) + ", 'Name', 20, 1), (9311, 10, 2, " +
            std::to_string(Fid(985, 10, 1)) + ", 'Price', 10, 1), (9311, 10, 3, " + std::to_string(Fid(13, 10, 1)) +
            ", 'Colour', 8, 0)");
    }
    void TearDown() override { CloseApp(); }

    // Gives null when no child window is active or its view is of another class, so callers assert
    // the result before using it.
    CDbGridView* OpenEditor()
    {
        SendCommandSilently(160);
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<CDbGridView*>(pChild->GetActiveView()) : nullptr;
    }
    static std::vector<std::string> Names(CDbGridView& grid)
    {
        std::vector<std::string> names;
        // Row 0 holds the column titles, so the records start at row 1. Column 1 is the name
        // because the layout gives it field_pos 1.
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            names.push_back(static_cast<LPCTSTR>(grid.GetValueRowCol(r, 1)));
        return names;
    }
    static void SelectColumns(CDbGridView& grid, std::initializer_list<ROWCOL> cols)
    {
        // SelectRange adds to what is selected, so the old selection is dropped first. The order
        // of cols matters: {2, 1} makes price the first key and name the second.
        grid.SetSelection(nullptr);
        for (ROWCOL col : cols)
            grid.SelectRange(CGXRange().SetCols(col), TRUE, FALSE);
    }
    static std::vector<int> Keys(const CGridCfg& cfg)
    {
        std::vector<int> keys;  // field id, negative when descending
        for (INT_PTR i = 0; i < cfg.GetSortDefs().GetSize(); ++i) {
            const auto* pDef = static_cast<const CSortDef*>(cfg.GetSortDefs().GetAt(i));
            // The sign carries the direction, so price ascending followed by name descending reads
            // as {price, -name}.
            keys.push_back(pDef->m_nDescending ? -pDef->m_wFieldId : pDef->m_wFieldId);
        }
        return keys;
    }

    const char* m_logon = "planner pw 1043 43 dsn u p";
    const char* m_dataSource = "oxel_dbgridsort";
    // Static, so that the database outlives the fixture object made for a single test;
    // TearDownTestSuite releases it.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(DbGridSort, WithoutKeysTheRecordsComeInTheOrderOfTheirIds)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    // The insert order was 4, 1, 3, 2; the expected names are those of ids 1, 2, 3, 4.
    EXPECT_EQ(Names(*pGrid), (std::vector<std::string>{"Cheese", "Bread", "Apple", "Dates"}));
}

TEST_F(DbGridSort, SelectedColumnsSortAtOnceAndTheSameSelectionAgainTurnsTheOrderRound)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const int name = Fid(29, 10, 1), price = Fid(985, 10, 1);

    // Price, then name: equal prices by name.
    SelectColumns(*pGrid, {2, 1});
    pGrid->SendMessage(WM_COMMAND, 109);
    EXPECT_EQ(Keys(*pGrid->m_pGridCfg), (std::vector<int>{price, name}));
    // Bread and Dates cost 1, Apple and Cheese cost 2, and inside each pair the names ascend.
    EXPECT_EQ(Names(*pGrid), (std::vector<std::string>{"Bread", "Dates", "Apple", "Cheese"}));
    // The columns are selected again, so the same command turns both keys round.
    pGrid->SendMessage(WM_COMMAND, 109);
    EXPECT_EQ(Keys(*pGrid->m_pGridCfg), (std::vector<int>{-price, -name}));
    // No two records share both price and name, so turning both keys gives the exact reverse.
    EXPECT_EQ(Names(*pGrid), (std::vector<std::string>{"Cheese", "Apple", "Dates", "Bread"}));

    // Price alone: ascending again, equal prices in the order of the ids; the hidden colour
    // column gives no key.
    SelectColumns(*pGrid, {2, 3});
    pGrid->SendMessage(WM_COMMAND, 109);
    EXPECT_EQ(Keys(*pGrid->m_pGridCfg), (std::vector<int>{price}));
    // Price 1 belongs to ids 2 and 4, price 2 to ids 1 and 3. The last run left price descending,
    // but a changed selection starts ascending again.
    EXPECT_EQ(Names(*pGrid), (std::vector<std::string>{"Bread", "Dates", "Cheese", "Apple"}));
}

TEST_F(DbGridSort, WithoutSelectedColumnsTheSortDialogEditsTheKeysAndCancelKeepsTheOrder)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    pGrid->SetSelection(nullptr);
    pGrid->SetCurrentCell(2, 2);
    {
        // The script must be in place before the command is sent, because the modal dialog runs
        // inside SendMessage.
        testsupport::DialogScript script;
        script.OnDialog(127, [](CDialog& dialog) {
            testsupport::DoubleClickEntry(dialog, 192, 0);  // the name
            testsupport::DoubleClickEntry(dialog, 191, 0);  // descending
            testsupport::ClickButton(dialog, IDOK);
        });
        pGrid->SendMessage(WM_COMMAND, 109);
    }
    EXPECT_EQ(Keys(*pGrid->m_pGridCfg), (std::vector<int>{-Fid(29, 10, 1)}));
    EXPECT_EQ(Names(*pGrid), (std::vector<std::string>{"Dates", "Cheese", "Bread", "Apple"}));
    {
        testsupport::DialogScript script;
        script.OnDialog(127, [](CDialog& dialog) {
            // The key is turned inside the dialog before Cancel. If that change reached the
            // layout, the key below would be positive and Apple would come first.
            testsupport::DoubleClickEntry(dialog, 191, 0);
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        pGrid->SendMessage(WM_COMMAND, 109);
    }
    EXPECT_EQ(Keys(*pGrid->m_pGridCfg), (std::vector<int>{-Fid(29, 10, 1)}));
    EXPECT_EQ(Names(*pGrid), (std::vector<std::string>{"Dates", "Cheese", "Bread", "Apple"}));
}

TEST_F(DbGridSort, SavedKeysOrderTheRecordsOfANewEditor)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    SelectColumns(*pGrid, {2});
    pGrid->SendMessage(WM_COMMAND, 109);
    pGrid->SendMessage(WM_COMMAND, 109);  // price descending
    ASSERT_NE(pGrid->m_pDbGridSet, nullptr);
    ASSERT_TRUE(m_app->GetCfgMgr()->SaveGridSorts(*pGrid->m_pDbGridSet, 0));
    EXPECT_EQ(s_database->QueryValue("SELECT field_id || ':' || descending FROM tsyapp.cfg_grid_sorts "
                                     "WHERE cfg_set_id = 9311 AND level_id = 10 AND sort_pos = 1"),
              std::to_string(Fid(985, 10, 1)) + ":1");
    // The first editor has to be gone before OpenEditor runs again, hence the pumped messages
    // after the close.
    m_pMain->MDIGetActive()->SendMessage(WM_CLOSE);
    testsupport::PumpMessages();

    CDbGridView* pAgain = OpenEditor();
    ASSERT_NE(pAgain, nullptr);
    ASSERT_EQ(Frames().size(), 1u) << "a new editor: the first one closed (its memory may hold the new one)";
    // Only the price is descending: Cheese and Apple (2) come before Bread and Dates (1), while
    // equal prices still follow ascending ids.
    EXPECT_EQ(Names(*pAgain), (std::vector<std::string>{"Cheese", "Apple", "Bread", "Dates"}));
}

TEST_F(DbGridSort, TheDialogOfAGridViewEditsTheLayoutTheViewShows)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    testsupport::DialogScript script;
    script.OnDialog(127, [](CDialog& dialog) {
        auto* pSort = dynamic_cast<CSortDlg*>(&dialog);
        ASSERT_NE(pSort, nullptr);
        // Three entries, so the hidden colour is listed here although it gives no key when its
        // column is selected.
        EXPECT_EQ(pSort->m_lbDispFields.GetCount(), 3);
        // Entries count from 0, so 1 is the price, the second field of the layout.
        testsupport::DoubleClickEntry(dialog, 192, 1);
        testsupport::ClickButton(dialog, IDOK);
    });
    CSortDlg dialog(pGrid, pGrid);
    // The dialog holds the same layout object as the grid, not a copy, which is why the keys
    // chosen here can be read through the grid after OK.
    EXPECT_EQ(dialog.m_pGridCfg, pGrid->m_pGridCfg);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Keys(*pGrid->m_pGridCfg), (std::vector<int>{Fid(985, 10, 1)}));
}
