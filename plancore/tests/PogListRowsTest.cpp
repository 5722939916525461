// The planogram manager's list on a real database and real windows: the model planograms
// of the view's grid layout loaded with typed, editable or read-only cells, hidden fields,
// record numbers and a totals line; the record accessors by line; typed values saved back to
// the database (one edit copied into a selected column, nulls, currency text, read-only cells
// refused); and highlighting by value and by rank.
#include "managers/ImageDisplayEditCtrl.h"
#include "managers/POGView.h"
#include "managers/PogAssignView.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CellControls.h"
#include "CubeCell.h"
#include "Highlight.h"
#include "SceneviewModule.h"

#include "Preference.h"

#include "GridCfg.h"
#include "TSAccess.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/PogListLayouts.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class PogListRows : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The planogram manager's layout of level 7: code (frozen), name, version (average),
        // arrival days (total), days of supply (total), the type (hidden), a read-only area
        // a coded field, the master row's description and the colour.
        const std::string manager = shelltest::PogListLayoutSql(
            951, "Planograms", 51,
            {{"lv7loc_userid", "Code", 14, 1, 1},
             {"lv7loc_name", "Name", 14},
             {"version_id", "Version", 14, 1, 0, 2},
             {"merch_arriv_period", "Arrival Days", 14, 1, 0, 1},
             {"target_days_supply", "Days Supply", 14, 1, 0, 1},
             {"record_type", "Type", 14, 0},
             {"used_flr_sqmeters", "Floor Area", 14},
             {"fixture_type_id", "Fixture Type", 14},
             {"description", "Description", 13},
             {"loc_color", "Colour", 14}});
        // The assignment list's layout: the code and the master row's planned start and approval.
        const std::string assignments = shelltest::PogListLayoutSql(952, "Assignments", 54,
                                                                    {{"lv7loc_userid", "Code", 14},
                                                                     {"pog_planned_start", "Planned Start", 23},
                                                                     {"approval_status", "Approved", 23},
                                                                     {"pog_end_date", "End Date", 23}});
        // The layouts are in place before any test opens the application, since the list builds
        // its columns from them. The two lookup rows serve the coded Fixture Type column: 3 is the
        // type of CER-4, and 4 is the one a test changes it to.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (42, 'Planners');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1042, 'PLANNER42', 42);"
            "INSERT INTO tsydata.fixture_type_lkup (fixture_type_id, fixture_type_name) VALUES"
            " (3, 'Gondola 4ft'), (4, 'Endcap');" +
            manager + assignments);
    }
    static void TearDownTestSuite() { s_database.reset(); }

    // Five sections of which the three with type M are listed. The other two carry 99 arrival days
    // and 9 days of supply, so a section listed by mistake would show at once in the totals. SOU-4
    // has trailing blanks and TEA-8 a null number on purpose, and the -1 makes TEA-8 a fixture
    // type planogram.
    void SetUp() override
    {
        // Three models, a fixture assembly and a live section: the manager lists the models.
        s_database->Execute(
            "DELETE FROM tsydata.lv7loc; DELETE FROM tsydata.lv7mast;"
            "INSERT INTO tsydata.lv7mast (lv7mast_id, name, description) VALUES (71, 'Cereal', 'Breakfast'),"
            " (72, 'Tea', 'Hot drinks'), (73, 'Soup', NULL), (74, 'Gondola', NULL), (75, 'Live', NULL);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id,"
            " merch_arriv_period, target_days_supply, record_type, used_flr_sqmeters, fixture_type_id) VALUES"
            " (9601, 71, 'CER-4', 'Cereal 4ft', 2, 10, 1.5, 'M', 3, 3),"
            " (9602, 72, 'TEA-8', 'Tea 8ft', 4, 20, NULL, 'M', 3, -1),"
            " (9603, 73, 'SOU-4', 'Soup 4ft   ', 6, 5, 2.25, 'M', 3, NULL),"
            " (9604, 74, 'GON-1', 'Gondola', 1, 99, 9, 'F', 3, NULL),"
            " (9605, 75, 'LIV-1', 'Live', 1, 99, 9, 'L', 3, NULL)");
        OpenApp(*s_database, "oxel_poglistrows", "planner pw 1042 42 dsn u p");
        const bool opened = OpenListSilently(DBDOC_POG_MANAGER);
        ASSERT_TRUE(opened);
        auto views = ViewsOf<CPOGView>();
        ASSERT_EQ(views.size(), 1u);
        m_pView = views[0];
        // The helpers use the grid with no check of their own, so the test stops here if there is
        // none.
        ASSERT_NE(m_pView->m_pGrid, nullptr);
    }
    void TearDown() override { CloseApp(); }

    CGXGridCore& Grid() const { return *m_pView->m_pGrid; }
    std::string Value(ROWCOL row, ROWCOL col) const
    {
        return static_cast<LPCTSTR>(m_pView->m_pGrid->GetValueRowCol(row, col));
    }
    // The grid row of the section code.
    ROWCOL RowOf(const char* code) const
    {
        for (ROWCOL row = 1; row <= Grid().GetRowCount(); ++row)
            if (Value(row, 1) == code)
                return row;
        ADD_FAILURE() << "no row " << code;
        return 0;
    }
    static std::string Stored(long id, const char* column)
    {
        // The null is given a text of its own, so that a test can tell a cleared field from one
        // that holds an empty text.
        return s_database->QueryValue("SELECT coalesce(" + std::string(column) +
                                      "::text, '<null>') FROM tsydata.lv7loc WHERE lv7loc_id = " + std::to_string(id));
    }
    // Types the text into the cell as the user does and leaves the cell.
    void Type(ROWCOL row, ROWCOL col, WORD control, const std::string& text)
    {
        // Goes the way of a real edit: the first key opens the cell's editor, then the whole text
        // is typed into the control with the given id, and the transfer hands it to the grid,
        // which leads to the save. The text must not be empty, as its first character is the key
        // pressed.
        m_pView->m_pGrid->SetFocus();
        Grid().SetCurrentCell(row, col);
        // Key codes for letters are those of the capitals, hence toupper; digits stay as they are.
        // The inner cast is needed because toupper takes no negative values, which a plain char
        // may have.
        testsupport::PressKey(static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(text[0]))));
        testsupport::TypeText(*m_pView->m_pGrid, control, text);
        Grid().TransferCurrentCell();
        testsupport::PumpMessages();
    }

    CPOGView* m_pView = nullptr;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(PogListRows, TheModelPlanogramsFillTheGridWithHeadersRecordNumbersAndTotals)
{
    // Three model rows and the totals line; the hidden type column stays in place.
    ASSERT_EQ(Grid().GetRowCount(), 4u);
    // The hidden column is counted, so column numbers follow the layout: 6 is the hidden type and
    // 7 is still the floor area.
    ASSERT_EQ(Grid().GetColCount(), 10u);
    const char* titles[] = {"Code", "Name", "Version", "Arrival Days", "Days Supply", "Type", "Floor Area",
                            "Fixture Type", "Description", "Colour"};
    for (ROWCOL col = 1; col <= 10; ++col) {
        if (col != 6) {
            EXPECT_EQ(Value(0, col), titles[col - 1]);
        }
    }
    EXPECT_TRUE(Grid().IsColHidden(6));
    EXPECT_FALSE(Grid().IsColHidden(5));
    std::vector<std::string> codes, names;
    for (ROWCOL row = 1; row <= 3; ++row) {
        codes.push_back(Value(row, 1));
        names.push_back(Value(row, 2));
        EXPECT_EQ(Value(row, 0), std::to_string(row));
    }
    // Sorted before the comparison, because the order of the records is not what is tested here.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"CER-4", "SOU-4", "TEA-8"}));
    EXPECT_EQ(Value(RowOf("SOU-4"), 2), "Soup 4ft") << "trailing blanks are cut";
    EXPECT_EQ(Value(RowOf("TEA-8"), 5), "") << "a null number shows nothing";
    EXPECT_EQ(Value(RowOf("TEA-8"), 9), "Hot drinks") << "the master row's field";

    // Totals: the sum of the arrival days and of the days of supply, the average version.
    EXPECT_EQ(Value(4, 0), "Totals");
    // 10 + 20 + 5 arrival days.
    EXPECT_EQ(Value(4, 4), "35");
    // The average version: (2 + 4 + 6) / 3.
    EXPECT_EQ(Value(4, 3), "4");
    // 1.5 + 2.25, with the null of TEA-8 left out. The first four characters are compared, so
    // further decimals in the display do not matter.
    EXPECT_EQ(Value(4, 5).substr(0, 4), "3.75");
    EXPECT_EQ(Value(4, 1), "") << "a field without a summary shows nothing";
    EXPECT_TRUE(Grid().LookupStyleRowCol(4, 4).GetReadOnly());

    // Editable text and numbers, a field the map does not let anyone edit read-only in grey.
    const ROWCOL row = RowOf("CER-4");
    EXPECT_FALSE(Grid().LookupStyleRowCol(row, 2).GetReadOnly());
    // The control tells how a cell is edited: 51698 for the text of the name, 20010 for the number
    // of days, and 52513 for the read-only area below. The typing tests pass the same ids to reach
    // the open editor.
    EXPECT_EQ(Grid().LookupStyleRowCol(row, 2).GetControl(), 51698);
    EXPECT_EQ(Grid().LookupStyleRowCol(row, 4).GetControl(), 20010);
    const CGXStyle& area = Grid().LookupStyleRowCol(row, 7);
    EXPECT_TRUE(area.GetReadOnly());
    EXPECT_EQ(area.GetControl(), 52513);
    EXPECT_EQ(area.GetInterior().GetColor(), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(Grid().GetFrozenCols(), 1u) << "the code is frozen";

    testsupport::SaveScreenshot(*m_pMain, "pog-list-rows");
}

TEST_F(PogListRows, RecordAccessorsNameThePlanogramOfALine)
{
    const ROWCOL row = RowOf("TEA-8");
    // The accessors take the grid's line number. The id comes from the section, 9602, while
    // FindRecordLine below searches by the master key, 72 for the same record.
    EXPECT_EQ(m_pView->GetPogId(row), 9602);
    EXPECT_STREQ(m_pView->GetPogIdText(row), "TEA-8");
    EXPECT_STREQ(m_pView->GetPogName(row), "Tea 8ft");
    EXPECT_STREQ(m_pView->GetPogVersion(row), "4");
    // The header and the totals line are no records; neither is a line past the end.
    for (ROWCOL line : {ROWCOL(0), ROWCOL(4), ROWCOL(9)}) {
        EXPECT_EQ(m_pView->GetCubeCell(line), nullptr) << line;
        EXPECT_EQ(m_pView->GetPogId(line), -1) << line;
        EXPECT_STREQ(m_pView->GetPogName(line), "") << line;
    }
    EXPECT_EQ(m_pView->IsSummaryRow(4), 1);
    EXPECT_EQ(m_pView->IsSummaryRow(3), 0);
    EXPECT_EQ(m_pView->GetRecordIndex(3), 2);
    EXPECT_EQ(m_pView->FindRecordLine(72), static_cast<int>(row)) << "by the section master key";
    EXPECT_EQ(m_pView->FindRecordLine(74), -1) << "the fixture assembly is not listed";
}

TEST_F(PogListRows, ATypedValueIsSavedAndReadBack)
{
    const ROWCOL row = RowOf("CER-4");
    Type(row, 2, 51698, "Cereal 6ft");
    EXPECT_EQ(Stored(9601, "lv7loc_name"), "Cereal 6ft");
    EXPECT_EQ(Stored(9602, "lv7loc_name"), "Tea 8ft") << "only the edited record";
    // The list was read again: the new name and the new totals.
    EXPECT_EQ(Value(RowOf("CER-4"), 2), "Cereal 6ft");

    // The row is looked up again, as the save before it has filled the list anew.
    Type(RowOf("CER-4"), 4, 20010, "12");
    EXPECT_EQ(Stored(9601, "merch_arriv_period"), "12");
    // 12 + 20 + 5: the new value of CER-4 has replaced its 10.
    EXPECT_EQ(Value(4, 4), "37");

    // A field of the master row goes to the master table, by the master key.
    Type(RowOf("SOU-4"), 9, 51698, "Canned");
    EXPECT_EQ(s_database->QueryValue("SELECT description FROM tsydata.lv7mast WHERE lv7mast_id = 73"), "Canned");
    // A neighbouring master row with a null description, which shows that the update was limited
    // to the key 73.
    EXPECT_EQ(s_database->QueryValue("SELECT coalesce(description, '<null>') FROM tsydata.lv7mast WHERE"
                                     " lv7mast_id = 74"),
              "<null>");
}

TEST_F(PogListRows, TypedTextsBecomeNullsAndNumbersWithoutCurrencySigns)
{
    // Cases of the stored form of a typed text in a double field.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"$1,234", "1234"}, {"NULL", "<null>"}, {"<null>", "<null>"}, {"7.5%", "7.5"}, {"null", "<null>"}};
    // Currency sign, thousands comma and percent sign are cut from the text, and the number itself
    // is kept: "7.5%" is stored as 7.5, not as 0.075. The word null in either case, and the
    // "<null>" of a cleared field, store a null.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from 3, a value that none of them expects, so a save that does nothing
        // fails. The list is refreshed afterwards because the change was made past it.
        s_database->Execute("UPDATE tsydata.lv7loc SET target_days_supply = 3 WHERE lv7loc_id = 9603");
        m_pView->OnViewRefresh();
        const ROWCOL row = RowOf("SOU-4");
        // Set through the grid as a paste does, then the save protocol.
        Grid().SetValueRange(CGXRange(row, 5), c.typed);
        // Saving takes two steps: OnCellModified notes the cell, then SaveModifiedCells writes
        // what was noted. A value set through the grid by code needs both calls.
        m_pView->OnCellModified(row, 5);
        EXPECT_TRUE(m_pView->SaveModifiedCells());
        EXPECT_EQ(Stored(9603, "target_days_supply"), c.stored);
    }
}

TEST_F(PogListRows, AValueTypedWithTheColumnSelectedGoesToEveryRecord)
{
    Grid().SetSelection(nullptr);
    // The whole column is selected, header and totals line included, so the copying has to pick
    // out the records by itself.
    Grid().SelectRange(CGXRange().SetCols(4));
    const ROWCOL row = RowOf("TEA-8");
    Grid().SetValueRange(CGXRange(row, 4), "33");
    // Just one cell holds the 33 so far. This call copies it to the other selected records and
    // saves them; there is no separate SaveModifiedCells here.
    m_pView->OnChangeMultiCells(row, 4);
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(merch_arriv_period::text, ',' ORDER BY lv7loc_id)"
                                     " FROM tsydata.lv7loc"),
              "33,33,33,99,99")
        << "the models only, not the totals line";
    // Three times 33. That it equals the 99 of the two unlisted sections is chance.
    EXPECT_EQ(Value(4, 4), "99");
}

TEST_F(PogListRows, AReadOnlyCellIsNotRecordedNorSaved)
{
    const ROWCOL row = RowOf("CER-4");
    EXPECT_FALSE(m_pView->OnStartEditing(row, 7));
    EXPECT_TRUE(m_pView->OnStartEditing(row, 2));
    // Called directly, past the check that refuses to start editing, to show that the noting
    // refuses a read-only cell as well. Were it noted, the next save would write it.
    m_pView->OnCellModified(row, 7);
    EXPECT_TRUE(m_pView->m_modifiedFields.empty());
    EXPECT_TRUE(m_pView->m_modifiedRecords.empty());
    m_pView->OnCellModified(4, 4);
    EXPECT_TRUE(m_pView->m_modifiedRecords.empty()) << "the totals line is read-only";
}

TEST_F(PogListRows, AValueThatIsNoNumberIsNotWritten)
{
    const ROWCOL row = RowOf("SOU-4");
    Grid().SetValueRange(CGXRange(row, 5), "lots");
    m_pView->OnCellModified(row, 5);
    // Saving still reports success: the text is passed over, and the old number stays. This
    // differs from the word NULL, which clears the field.
    EXPECT_TRUE(m_pView->SaveModifiedCells());
    EXPECT_EQ(Stored(9603, "target_days_supply"), "2.25");
}

TEST_F(PogListRows, HighlightingColoursTheTextByValueAndByRank)
{
    FHighlight byValue;
    // The field id is taken from the layout's fourth column, the arrival days, which are 10 for
    // CER-4, 20 for TEA-8 and 5 for SOU-4.
    byValue.SetField(m_pView->m_pGridCfg->GetFieldDef(4)->GetFieldId());
    byValue.SetDataType(DV_LONG);
    // Below 8 white, from 8 on red.
    byValue.AddBreakpoint(CGenericData(8.0), 1, RGB(255, 0, 0));
    m_pView->SetLevelHighlight(&byValue);
    // Highlighting starts switched off, so this turns it on, after the highlight has been set.
    m_pView->OnToggleHighlighting();
    ASSERT_TRUE(m_pView->m_bHighlight);
    // The name column is looked at, though the arrival days decide: the colour goes to the other
    // cells of the record too. 10 and 20 reach the breakpoint of 8, while the 5 of SOU-4 stays
    // below it.
    EXPECT_EQ(Grid().LookupStyleRowCol(RowOf("CER-4"), 2).GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(Grid().LookupStyleRowCol(RowOf("TEA-8"), 2).GetTextColor(), RGB(255, 0, 0));
    // White is shown black on an editable (white) cell, as white on a grey read-only one.
    EXPECT_EQ(Grid().LookupStyleRowCol(RowOf("SOU-4"), 2).GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(Grid().LookupStyleRowCol(RowOf("CER-4"), 7).GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(Grid().LookupStyleRowCol(RowOf("SOU-4"), 7).GetTextColor(), RGB(255, 255, 255));

    // The lowest one of the arrival days: each record ranked by its own value.
    FHighlight lowest;
    lowest.SetField(byValue.GetField());
    lowest.SetDataType(DV_LONG);
    lowest.SetMode(HLT_LOWEST_N);
    // One record is marked, the one with the lowest value: SOU-4 with 5 days.
    lowest.SetThreshold(1);
    lowest.SetThresholdColor(RGB(0, 0, 255));
    m_pView->SetLevelHighlight(&lowest);
    // Highlighting is already on, so the new rule is applied directly; toggling here would turn it
    // off.
    m_pView->ApplyHighlight();
    EXPECT_EQ(Grid().LookupStyleRowCol(RowOf("SOU-4"), 2).GetTextColor(), RGB(0, 0, 255));
    EXPECT_NE(Grid().LookupStyleRowCol(RowOf("CER-4"), 2).GetTextColor(), RGB(0, 0, 255));
    EXPECT_NE(Grid().LookupStyleRowCol(RowOf("TEA-8"), 2).GetTextColor(), RGB(0, 0, 255));
    testsupport::SaveScreenshot(*m_pMain, "pog-list-highlight");

    // Off: no colours.
    m_pView->OnToggleHighlighting();
    EXPECT_FALSE(m_pView->m_bHighlight);
    EXPECT_EQ(m_pView->m_pHighlightMap, nullptr);
    EXPECT_EQ(Grid().LookupStyleRowCol(RowOf("SOU-4"), 2).GetTextColor(), RGB(0, 0, 0));
}

TEST_F(PogListRows, TheListReadsItsColumnsAndWhatItsCommandsUseAndReadsAgainForANewColumnOrHighlight)
{
    // The list reads no more fields than its columns, its key and its commands need. A command
    // that uses a further field has to have it added to that reading, or the cell will not hold
    // it.
    const CCubeCell* pCell = m_pView->GetCubeCell(RowOf("CER-4"));
    ASSERT_NE(pCell, nullptr);
    EXPECT_TRUE(pCell->HasField(Fid(67, 7, 2))) << "a column";
    EXPECT_TRUE(pCell->HasField(Fid(903, 7, 2))) << "the record type, which opening reads";
    EXPECT_TRUE(pCell->HasField(Fid(313, 7, 2))) << "the auto-split flag, which opening reads";
    EXPECT_TRUE(pCell->HasField(Fid(1, 7, 2))) << "the key";
    EXPECT_FALSE(pCell->HasField(Fid(129, 7, 2))) << "a field neither shown nor used";
    EXPECT_FALSE(pCell->HasField(Fid(457, 7, 2))) << "a field neither shown nor used";
    EXPECT_FALSE(pCell->HasField(Fid(9, 7, 2))) << "the aisle, a foreign key";

    // The floor area's column now shows the re-approval value: the records are read again.
    s_database->Execute("UPDATE tsydata.lv7loc SET reapprove_value = 7 WHERE lv7loc_id = 9601;"
                        "UPDATE tsydata.lv7loc SET reapprove_value = 3 WHERE lv7loc_id = 9603");
    // Field 129 was not among those read, as checked above, so changing the column alone would
    // leave it without values. LoadData has to notice this and fetch the records again.
    m_pView->m_pGridCfg->GetFieldDef(7)->SetFieldId(Fid(129, 7, 2));
    m_pView->LoadData();
    EXPECT_EQ(Value(RowOf("CER-4"), 7), "7");
    EXPECT_EQ(Value(RowOf("SOU-4"), 7), "3");
    EXPECT_EQ(Value(RowOf("TEA-8"), 7), "0");

    // A highlight on a field no column shows, by value and by rank.
    s_database->Execute("UPDATE tsydata.lv7loc SET item_index_order = lv7loc_id - 9600 WHERE lv7loc_id < 9604");
    FHighlight byOrder;
    // No column shows this field either, so it has to be read for the highlight's sake. The update
    // gave the three models the orders 1, 2 and 3; from the breakpoint at 2 on, TEA-8 and SOU-4
    // turn red.
    byOrder.SetField(Fid(457, 7, 2));
    byOrder.SetDataType(DV_LONG);
    byOrder.AddBreakpoint(CGenericData(2.0), 1, RGB(255, 0, 0));
    m_pView->SetLevelHighlight(&byOrder);
    m_pView->OnToggleHighlighting();
    ASSERT_TRUE(m_pView->m_bHighlight);
    EXPECT_NE(Grid().LookupStyleRowCol(RowOf("CER-4"), 2).GetTextColor(), RGB(255, 0, 0)) << "order 1";
    EXPECT_EQ(Grid().LookupStyleRowCol(RowOf("TEA-8"), 2).GetTextColor(), RGB(255, 0, 0)) << "order 2";
    EXPECT_EQ(Grid().LookupStyleRowCol(RowOf("SOU-4"), 2).GetTextColor(), RGB(255, 0, 0)) << "order 3";
    FHighlight highest;
    highest.SetField(byOrder.GetField());
    highest.SetDataType(DV_LONG);
    highest.SetMode(HLT_HIGHEST_N);
    // The highest one is SOU-4 with order 3; TEA-8 with 2 loses its colour.
    highest.SetThreshold(1);
    highest.SetThresholdColor(RGB(0, 0, 255));
    m_pView->SetLevelHighlight(&highest);
    m_pView->ApplyHighlight();
    EXPECT_EQ(Grid().LookupStyleRowCol(RowOf("SOU-4"), 2).GetTextColor(), RGB(0, 0, 255));
    EXPECT_NE(Grid().LookupStyleRowCol(RowOf("TEA-8"), 2).GetTextColor(), RGB(0, 0, 255));
}

TEST_F(PogListRows, ACodedFieldShowsItsLookupTextAndSavesTheCode)
{
    const ROWCOL row = RowOf("CER-4");
    EXPECT_EQ(Value(row, 8), "Gondola 4ft");
    const CGXStyle& style = Grid().LookupStyleRowCol(row, 8);
    EXPECT_EQ(style.GetControl(), 51699);
    // The choices are in the order of their names, each closed by a line break, so Endcap with
    // code 4 comes before Gondola 4ft with code 3.
    EXPECT_STREQ(style.GetChoiceList(), "Endcap\nGondola 4ft\n");
    // The cell is given the text that the user picks, and the save looks up its code: "Endcap" is
    // stored as 4.
    Grid().SetValueRange(CGXRange(row, 8), "Endcap");
    m_pView->OnCellModified(row, 8);
    EXPECT_TRUE(m_pView->SaveModifiedCells());
    EXPECT_EQ(Stored(9601, "fixture_type_id"), "4");
}

TEST_F(PogListRows, ChangingAFixtureTypePlanogramsIdentityAsksFirst)
{
    // TEA-8 is a fixture-type planogram (-1): its code and its marker ask; No keeps both.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        const ROWCOL row = RowOf("TEA-8");
        // Answers each box with the loop's answer and keeps the texts. The question comes from
        // OnCellModified, before anything is saved.
        BoxRecorder boxes(answer);
        Grid().SetValueRange(CGXRange(row, 1), "TEA-9");
        m_pView->OnCellModified(row, 1);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_NE(std::string(boxes.boxes[0].text).find("You are updating a Fixture Type Planogram."), std::string::npos);
        EXPECT_NE(std::string(boxes.boxes[0].text).find("Changing its 'Section Code' may cause confusion."),
                  std::string::npos);
        // Succeeds after both answers. After a No there is no new code to write, so the stored one
        // remains TEA-8.
        EXPECT_TRUE(m_pView->SaveModifiedCells());
        EXPECT_EQ(Stored(9602, "lv7loc_userid"), answer == IDNO ? "TEA-8" : "TEA-9");
        m_pView->OnViewRefresh();
        s_database->Execute("UPDATE tsydata.lv7loc SET lv7loc_userid = 'TEA-8' WHERE lv7loc_id = 9602");
        // Needed for the next round, which finds its row by the code TEA-8: the database has just
        // been set back past the list, and the list has to read it again.
        m_pView->OnViewRefresh();
    }
    // A planogram that is no fixture type does not ask.
    BoxRecorder none(IDNO);
    const ROWCOL row = RowOf("CER-4");
    // The value is unchanged here; being reported is enough for the line to be noted. CER-4 has
    // the fixture type 3 and not the -1 that brings the question.
    m_pView->OnCellModified(row, 1);
    EXPECT_TRUE(none.boxes.empty());
    EXPECT_EQ(m_pView->m_modifiedRecords.count(row), 1u);
}

TEST_F(PogListRows, WithoutTheEditRightOnTheLevelEveryCellIsReadOnly)
{
    s_database->Execute("INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted)"
                        " VALUES (42, 7, 2, 0)");
    ASSERT_TRUE(m_pMain->GetAccess()->LoadRights(nullptr, 1042));
    // The load works out whether the level may be edited, so it has to come after the rights were
    // read and before they are given back.
    m_pView->LoadData();
    // The right is returned before the checks, so a failing check does not leave the group without
    // it for later tests. The cells keep the state of the load above.
    s_database->Execute("DELETE FROM tsyapp.tsy_group_rights");
    m_pMain->GetAccess()->LoadRights(nullptr, 1042);
    EXPECT_TRUE(m_pView->m_bReadOnly);
    // The columns 1, 2, 4 and 8 are editable for a user who has the right, so read-only cells here
    // come from the right and not from the field.
    for (ROWCOL row = 1; row <= 3; ++row)
        for (ROWCOL col : {ROWCOL(1), ROWCOL(2), ROWCOL(4), ROWCOL(8)}) {
            EXPECT_TRUE(Grid().LookupStyleRowCol(row, col).GetReadOnly()) << row << "," << col;
            EXPECT_EQ(Grid().LookupStyleRowCol(row, col).GetInterior().GetColor(), RGB(0xC0, 0xC0, 0xC0));
        }
    EXPECT_TRUE(Grid().IsReadOnly());
}

TEST_F(PogListRows, TransposedEachRecordIsAColumn)
{
    // With the flag off, lines and fields change places: the ten fields run down and each record
    // takes a column. The hidden type is now row 6.
    m_pView->m_bFieldsAcross = FALSE;
    m_pView->LoadData();
    // Ten field rows, three record columns and the totals column.
    ASSERT_EQ(Grid().GetRowCount(), 10u);
    ASSERT_EQ(Grid().GetColCount(), 4u);
    EXPECT_EQ(Value(1, 0), "Code");
    EXPECT_EQ(Value(4, 0), "Arrival Days");
    EXPECT_TRUE(Grid().IsRowHidden(6));
    EXPECT_EQ(Value(0, 2), "2");
    EXPECT_EQ(Value(0, 4), "Totals");
    EXPECT_EQ(Value(4, 4), "35");
    // RowOf searches rows, so the column is searched here. Column 0 holds the titles, which lets 0
    // stand for not found.
    ROWCOL tea = 0;
    for (ROWCOL col = 1; col <= 3; ++col)
        if (Value(1, col) == "TEA-8")
            tea = col;
    ASSERT_NE(tea, 0u);
    // The record accessors take the line of the record whichever way the grid lies, so here they
    // are given a column, and the totals column 4 gives -1 as the totals row did.
    EXPECT_EQ(m_pView->GetPogId(tea), 9602);
    EXPECT_EQ(m_pView->GetPogId(4), -1);
}

TEST_F(PogListRows, SummaryOnlyHidesTheRecordLinesAndAReloadHintFillsAgain)
{
    m_pView->m_bSummaryOnly = TRUE;
    // The flag alone changes nothing on the screen; this update with the hint 1017 makes the view
    // apply it.
    m_pView->OnUpdate(nullptr, 1017, nullptr);
    for (ROWCOL row = 1; row <= 3; ++row)
        EXPECT_TRUE(Grid().IsRowHidden(row)) << row;
    EXPECT_FALSE(Grid().IsRowHidden(4)) << "the totals line stays";
    // Called with 1 while the record lines are hidden, it brings them back.
    m_pView->ShowSummaryOnly(1);
    for (ROWCOL row = 1; row <= 4; ++row)
        EXPECT_FALSE(Grid().IsRowHidden(row)) << row;

    // A new record appears after the reload that the refresh runs.
    s_database->Execute("INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (76, 'Pet');"
                        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, record_type,"
                        " merch_arriv_period) VALUES (9606, 76, 'PET-2', 'M', 1)");
    m_pView->m_bSummaryOnly = FALSE;
    m_pView->OnViewRefresh();
    EXPECT_EQ(Grid().GetRowCount(), 5u);
    // 35 + 1 from the new record. With four records, the totals line has moved from 4 to 5.
    EXPECT_EQ(Value(5, 4), "36");
}

TEST_F(PogListRows, MoreRecordsThanTheRowLimitAreReadOnlyWhenAskedFor)
{
    // One less than the three models, so the question must come.
    m_pView->m_nMaxRows = 2;
    {
        BoxRecorder no(IDNO);
        // A No keeps the two records already allowed and leaves out the third; the Yes further
        // down reads it as well.
        m_pView->OnViewRefresh();
        ASSERT_EQ(no.boxes.size(), 1u) << "the question about the rows beyond the limit";
    }
    EXPECT_EQ(Grid().GetRowCount(), 3u) << "two records and the totals line";
    {
        BoxRecorder yes(IDYES);
        m_pView->OnViewRefresh();
    }
    EXPECT_EQ(Grid().GetRowCount(), 4u);
}

TEST_F(PogListRows, AnApprovedAssignmentKeepsItsStartDatesWhileItsOtherFieldsEdit)
{
    // This fixture's SetUp does not touch the assignments, so they are cleared here. The one
    // inserted belongs to 9605, the live section, which the manager's own list leaves out.
    s_database->Execute("DELETE FROM tsydata.pogmaster;"
                        "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_planned_start, approval_status,"
                        " pog_end_date) VALUES (801, 9605, DATE '2026-03-01', 1, NULL)");
    const bool opened = OpenListSilently(DBDOC_POG_ASSIGN);
    ASSERT_TRUE(opened);
    auto views = ViewsOf<CPogAssignView>();
    ASSERT_EQ(views.size(), 1u);
    // The grid outlives a refresh, so this reference is still used after OnViewRefresh.
    CGXGridCore& grid = *views[0]->m_pGrid;
    ASSERT_EQ(grid.GetRowCount(), 2u) << "the live section's assignment and the totals line";
    EXPECT_EQ(std::string(grid.GetValueRowCol(1, 1)), "LIV-1");
    EXPECT_TRUE(grid.LookupStyleRowCol(1, 2).GetReadOnly()) << "the planned start of an approved assignment";
    EXPECT_FALSE(grid.LookupStyleRowCol(1, 4).GetReadOnly()) << "its end date edits";
    // Unapproved, the planned start edits too; the save writes the master row by its key.
    s_database->Execute("UPDATE tsydata.pogmaster SET approval_status = 0");
    // Whether a cell can be edited is settled for each record as the list fills, so the changed
    // approval status takes effect with the refresh.
    views[0]->OnViewRefresh();
    EXPECT_FALSE(grid.LookupStyleRowCol(1, 2).GetReadOnly());
    grid.SetValueRange(CGXRange(1, 4), "2026-09-30");
    views[0]->OnCellModified(1, 4);
    EXPECT_TRUE(views[0]->SaveModifiedCells());
    EXPECT_EQ(s_database->QueryValue("SELECT pog_end_date FROM tsydata.pogmaster WHERE pog_master_id = 801"),
              "2026-09-30");
}

TEST_F(PogListRows, DoubleClickingAColourCellSavesTheChosenColour)
{
    const ROWCOL row = RowOf("TEA-8");
    EXPECT_EQ(Grid().LookupStyleRowCol(row, 10).GetControl(), 20012);
    // The colour of a section inserted without one: 16777215 is 0xFFFFFF, white.
    EXPECT_EQ(Value(row, 10), "16777215");
    {
        testsupport::DialogScript script;
        script.OnDialog(0, [](CDialog& d) { testsupport::CancelDialog(d); });
        // A double click counts as handled even when the dialog is cancelled; the stored colour
        // does not change.
        EXPECT_TRUE(m_pView->OnLButtonDblClkRowCol(row, 10));
    }
    EXPECT_EQ(Stored(9602, "loc_color"), "16777215");
    {
        testsupport::DialogScript script;
        script.OnDialog(0, [](CDialog& d) { testsupport::ChooseColor(d, RGB(200, 100, 50)); });
        // The chosen colour is saved by the double click itself, with no call to
        // SaveModifiedCells. The column holds the number of the colour value: 200 + 100 * 256 + 50
        // * 65536 = 3302600.
        EXPECT_TRUE(m_pView->OnLButtonDblClkRowCol(row, 10));
    }
    EXPECT_EQ(Stored(9602, "loc_color"), std::to_string(RGB(200, 100, 50)));
    EXPECT_EQ(Value(RowOf("TEA-8"), 10), std::to_string(RGB(200, 100, 50)));
    EXPECT_EQ(Stored(9601, "loc_color"), "16777215");
}

TEST_F(PogListRows, CellsDrawColourSwatchesPicturesAndLimitedTextsThroughTheGridLibrarysControls)
{
    // The cast gives null unless the control registered under the id is of this very class or
    // derived from it, so a plain library control in its place would fail.
    EXPECT_NE(dynamic_cast<CMyComboBoxControl*>(Grid().GetRegisteredControl(IDS_CTRL_DROPDOWN)), nullptr);
    EXPECT_NE(dynamic_cast<CColorBoxControl*>(Grid().GetRegisteredControl(IDS_CTRL_COLORBOX)), nullptr);
    EXPECT_NE(dynamic_cast<CImageDisplayEditCtrl*>(Grid().GetRegisteredControl(IDS_CTRL_IMAGEDISPLAY)), nullptr);
    EXPECT_NE(dynamic_cast<CFullSelEditControl*>(Grid().GetRegisteredControl(IDS_CTRL_FULLSELEDIT)), nullptr);

    // The chosen colour as a swatch framed in black.
    {
        testsupport::DialogScript script;
        script.OnDialog(0, [](CDialog& d) { testsupport::ChooseColor(d, RGB(200, 100, 50)); });
        EXPECT_TRUE(m_pView->OnLButtonDblClkRowCol(RowOf("TEA-8"), 10));
    }
    // The list read again: the rows as they are now, the description and colour in view.
    const ROWCOL tea = RowOf("TEA-8");
    // Tall rows give the swatch and the picture an inside that can be probed, and scrolling to
    // column 8 brings the columns 9 and 10 into view. The current cell is moved to another record
    // so that its marking does not cover the pixels tested.
    Grid().SetRowHeight(1, Grid().GetRowCount(), 40);
    Grid().SetLeftCol(8);
    Grid().SetCurrentCell(RowOf("SOU-4"), 1);
    QImage image = testsupport::ClientPicture(*m_pView->m_pGrid);
    // Turns a pixel of the picture into the colour form that RGB gives, so both sides compare as
    // plain numbers.
    const auto at = [](const QImage& picture, CPoint p) {
        const QRgb c = picture.pixel(p.x, p.y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    };
    const CRect colour = Grid().CalcRectFromRowCol(tea, 10, tea, 10);
    // Follows the way the swatch is placed: the cell without its grid lines, then a tenth taken
    // off on each side. If the cell is 40 high, 38 remain, and 3 go at the top and at the bottom,
    // as the division drops the rest.
    CRect swatch(colour.left, colour.top + 1, colour.right - 1, colour.bottom - 1);
    swatch.DeflateRect(swatch.Width() / 10, swatch.Height() / 10);
    EXPECT_EQ(at(image, swatch.CenterPoint()), RGB(200, 100, 50));
    EXPECT_EQ(at(image, CPoint(swatch.left, swatch.CenterPoint().y)), RGB(0, 0, 0)) << "the frame";

    // A text cell takes at most its field's length.
    const ROWCOL cereal = RowOf("CER-4");
    const CGXStyle& description = Grid().LookupStyleRowCol(cereal, 9);
    ASSERT_EQ(description.GetControl(), IDS_CTRL_FULLSELEDIT);
    const int length = static_cast<int>(description.GetUserAttribute(IDS_UA_FIELDLENGTH).GetLongValue());
    ASSERT_GT(length, 0);
    CGXControl* pText = Grid().GetRegisteredControl(IDS_CTRL_FULLSELEDIT);
    // Ties the control to the cell first, since the limit it checks is that of the cell's own
    // style. A text of exactly that length passes, and one character more is refused.
    pText->Init(cereal, 9);
    EXPECT_TRUE(pText->ValidateString(CString(std::string(static_cast<size_t>(length), 'x').c_str())));
    EXPECT_FALSE(pText->ValidateString(CString(std::string(static_cast<size_t>(length) + 1, 'x').c_str())));

    // A field that names a product's front image shows the picture, or the name when there is
    // none by that name.
    const auto folder = std::filesystem::temp_directory_path() / ("poglistcells-" + std::to_string(::getpid()));
    // The folder name holds the process id, so test runs side by side do not remove each other's
    // picture.
    std::filesystem::create_directories(folder);
    QImage blue(40, 40, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(blue.save(QString::fromStdString((folder / "shelf.png").string()), "PNG"));
    // The module is attached before the cells draw a picture, and detached again at the end of the
    // test.
    ASSERT_TRUE(SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_ATTACH, nullptr));
    CPreference::WriteSetting("IMAGES_PATH", (folder.string() + "/").c_str());
    // Turns column 9 into a product image field without loading the list again. The two cells are
    // then given their control and value by hand, one naming the saved picture and one naming
    // nothing that exists.
    m_pView->m_pGridCfg->GetFieldDef(9)->SetFieldId(Fid(49, 10, 1));
    Grid().SetStyleRange(CGXRange(cereal, 9), CGXStyle().SetControl(IDS_CTRL_IMAGEDISPLAY).SetValue("shelf.png"));
    Grid().SetStyleRange(CGXRange(tea, 9), CGXStyle().SetControl(IDS_CTRL_IMAGEDISPLAY).SetValue("no-such.png"));
    image = testsupport::ClientPicture(*m_pView->m_pGrid);
    testsupport::SaveScreenshot(*m_pView->m_pGrid, "pog-list-cells");
    const CRect picture = Grid().CalcRectFromRowCol(cereal, 9, cereal, 9);
    EXPECT_EQ(at(image, picture.CenterPoint()), RGB(0, 0, 255));
    const CRect missing = Grid().CalcRectFromRowCol(tea, 9, tea, 9);
    bool written = false;
    // Looks for one dark pixel as a sign of written text, leaving out the grid lines at the right
    // and the bottom. The blue of the picture would count as dark too, with a grey value of 39,
    // which is why the check that follows also rules out blue at the centre.
    for (int y = missing.top; y < missing.bottom - 1 && !written; ++y)
        for (int x = missing.left; x < missing.right - 1 && !written; ++x)
            written = qGray(image.pixel(x, y)) < 100;
    EXPECT_TRUE(written) << "the name is written";
    EXPECT_NE(at(image, missing.CenterPoint()), RGB(0, 0, 255));
    SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_DETACH, nullptr);
    std::filesystem::remove_all(folder);
}
