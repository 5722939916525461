// Sorting of the planogram manager's list on a real database and real windows: the stored
// keys of its layout order the records, selected columns sort at once (the same selection
// again the other way), the Sort dialog edits the keys, and with subtotals on each group of
// the first key ends in a subtotal line with its sums.
#include "managers/POGView.h"
#include "shell/RivletApp.h"

#include "GridCfg.h"
#include "SortDef.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXRangeList.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/PogListLayouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The field id of a section column in the schema map, as SQL.
std::string SectionField(const char* column)
{
    return "(SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = 14 AND column_name = '" +
           std::string(column) + "')";
}

class PogListSort : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        const std::string manager = shelltest::PogListLayoutSql(
            961, "Planograms", 51,
            {{"lv7loc_userid", "Code", 14},
             {"lv7loc_name", "Name", 14},
             {"version_id", "Version", 14, 1, 0, 2},
             {"merch_arriv_period", "Arrival Days", 14, 1, 0, 1},
             {"record_type", "Type", 14, 0}});
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (44, 'Planners');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1044, 'PLANNER44', 44);" +
            manager);
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        s_database->Execute(
            "DELETE FROM tsydata.lv7loc; DELETE FROM tsydata.lv7mast;"
            "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (71, 'Cereal'), (72, 'Tea'), (73, 'Soup'),"
            " (76, 'Jam');"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id,"
            " merch_arriv_period, record_type) VALUES"
            " (9601, 71, 'CER-4', 'Cereal 4ft', 2, 10, 'M'), (9602, 72, 'TEA-8', 'Tea 8ft', 4, 20, 'M'),"
            " (9603, 73, 'SOU-4', 'Soup 4ft', 2, 5, 'M'), (9606, 76, 'JAM-2', 'Jam 2ft', 4, 7, 'M');"
            "DELETE FROM tsyapp.cfg_grid_sorts;"
            // Stored keys: the version, then the code descending.
            "INSERT INTO tsyapp.cfg_grid_sorts (cfg_set_id, level_id, sort_pos, field_id, descending) VALUES"
            " (961, 7, 1, " + SectionField("version_id") + ", 0), (961, 7, 2, " + SectionField("lv7loc_userid") +
            ", 1)");
        OpenApp(*s_database, "oxel_poglistsort", "planner pw 1044 44 dsn u p");
        const bool opened = OpenListSilently(DBDOC_POG_MANAGER);
        ASSERT_TRUE(opened);
        auto views = ViewsOf<CPOGView>();
        ASSERT_EQ(views.size(), 1u);
        m_pView = views[0];
        ASSERT_NE(m_pView->m_pGrid, nullptr);
    }
    void TearDown() override { CloseApp(); }

    CGXGridCore& Grid() const { return *m_pView->m_pGrid; }
    std::string Value(ROWCOL row, ROWCOL col) const
    {
        return static_cast<LPCTSTR>(m_pView->m_pGrid->GetValueRowCol(row, col));
    }
    // The first column of every line below the header.
    std::vector<std::string> Column(ROWCOL col) const
    {
        std::vector<std::string> values;
        for (ROWCOL row = 1; row <= Grid().GetRowCount(); ++row)
            values.push_back(Value(row, col));
        return values;
    }
    std::vector<std::string> Codes() const { return Column(1); }
    void Sort(std::initializer_list<ROWCOL> cols)
    {
        Grid().SetSelection(nullptr);
        for (ROWCOL col : cols)
            Grid().SelectRange(CGXRange().SetCols(col), TRUE, FALSE);
        m_pView->SendMessage(WM_COMMAND, 109);
    }

    CPOGView* m_pView = nullptr;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(PogListSort, TheStoredKeysOfTheLayoutOrderTheRecords)
{
    ASSERT_NE(m_pView->m_pGridCfg, nullptr);
    EXPECT_EQ(m_pView->m_pGridCfg->GetSortCount(), 2);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"SOU-4", "CER-4", "TEA-8", "JAM-2", ""}));
    EXPECT_EQ(Value(5, 0), "Totals");
}

TEST_F(PogListSort, SelectedColumnsSortInTheOrderSelectedAndAgainTheOtherWay)
{
    // From no keys: version, then code, ascending.
    m_pView->m_pGridCfg->RemoveAllSortDefs();
    Sort({3, 1});
    EXPECT_EQ(Codes(), (std::vector<std::string>{"CER-4", "SOU-4", "JAM-2", "TEA-8", ""}));
    // The same columns are selected again: both descending.
    EXPECT_EQ(Grid().GetParam()->GetRangeList()->GetCount(), 2);
    m_pView->SendMessage(WM_COMMAND, 109);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"TEA-8", "JAM-2", "SOU-4", "CER-4", ""}));
    // In the other order: ascending again, by the code first.
    Sort({1, 3});
    EXPECT_EQ(Codes(), (std::vector<std::string>{"CER-4", "JAM-2", "SOU-4", "TEA-8", ""}));
    // A hidden column gives no key.
    Sort({5, 2});
    ASSERT_EQ(m_pView->m_pGridCfg->GetSortCount(), 1);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"Cereal 4ft", "Jam 2ft", "Soup 4ft", "Tea 8ft", ""}));
}

TEST_F(PogListSort, WithoutASelectionTheSortDialogDecides)
{
    Grid().SetSelection(nullptr);
    {
        testsupport::DialogScript script;
        script.OnDialog(127, [](CDialog& dialog) {
            // Away with both keys; the name, descending.
            testsupport::ChooseEntry(dialog, 191, 0);
            testsupport::ClickButton(dialog, 182);
            testsupport::ChooseEntry(dialog, 191, 0);
            testsupport::ClickButton(dialog, 182);
            testsupport::DoubleClickEntry(dialog, 192, 1);
            testsupport::DoubleClickEntry(dialog, 191, 0);
            testsupport::ClickButton(dialog, IDOK);
        });
        m_pView->SendMessage(WM_COMMAND, 109);
    }
    EXPECT_EQ(Column(2), (std::vector<std::string>{"Tea 8ft", "Soup 4ft", "Jam 2ft", "Cereal 4ft", ""}));
    {
        testsupport::DialogScript script;
        script.OnDialog(127, [](CDialog& dialog) {
            testsupport::DoubleClickEntry(dialog, 191, 0);
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        m_pView->SendMessage(WM_COMMAND, 109);
    }
    EXPECT_EQ(Column(2), (std::vector<std::string>{"Tea 8ft", "Soup 4ft", "Jam 2ft", "Cereal 4ft", ""}));
}

TEST_F(PogListSort, SubtotalLinesCloseEachGroupOfTheFirstKey)
{
    m_pView->m_bShowSubTotals = TRUE;
    m_pView->LoadData();
    // Version 2: SOU-4, CER-4 (code descending); version 4: TEA-8, JAM-2.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"SOU-4", "CER-4", "", "TEA-8", "JAM-2", "", ""}));
    EXPECT_EQ(Column(0)[2], "SubTotal");
    EXPECT_EQ(Column(0)[5], "SubTotal");
    EXPECT_EQ(Column(0)[6], "Totals");
    // The group's value in the group field, the sums of arrival days, the average version.
    EXPECT_EQ(Value(3, 3), "2");
    EXPECT_EQ(Value(3, 4), "15");
    EXPECT_EQ(Value(6, 3), "4");
    EXPECT_EQ(Value(6, 4), "27");
    EXPECT_EQ(Value(7, 4), "42");
    EXPECT_EQ(Value(7, 3), "3");
    EXPECT_TRUE(Grid().LookupStyleRowCol(3, 4).GetReadOnly());
    // Lines map back to their records past a subtotal line.
    EXPECT_EQ(m_pView->IsSummaryRow(3), 1);
    EXPECT_EQ(m_pView->GetCubeCell(3), nullptr);
    EXPECT_EQ(m_pView->GetPogId(4), 9602);
    EXPECT_EQ(m_pView->GetPogId(5), 9606);
    EXPECT_EQ(m_pView->GetPogId(6), -1);
    EXPECT_EQ(m_pView->GetRecordIndex(5), 3);
    testsupport::SaveScreenshot(*m_pMain, "pog-list-subtotals");

    // Without keys there is nothing to group: no subtotal line, and the old order is gone.
    m_pView->m_pGridCfg->RemoveAllSortDefs();
    m_pView->OnViewRefresh();
    ASSERT_EQ(Grid().GetRowCount(), 5u);
    EXPECT_EQ(Value(5, 0), "Totals");
    EXPECT_EQ(m_pView->IsSummaryRow(3), 0);
    EXPECT_NE(Codes(), (std::vector<std::string>{"SOU-4", "CER-4", "TEA-8", "JAM-2", ""}));
}
