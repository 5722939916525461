// Segment boundary tracking as a save of the global document runs it: a plan of three member
// sections of one store on a real database, changed through change requests, saved, and the
// automation results' rows and the sections' re-plan flags read back.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CellBuilder.h"
#include "CellStates.h"
#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "LocLocCell.h"
#include "Request.h"

#include "Data.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "SchemaMapping.h"

#include "SegmentTemplateMgr.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Switches automation on in the constructor, so the flag is already set when the fixture loads the
// map and asks for the global document.
class CTrackingApp : public CShellTestApp {
public:
    CTrackingApp() { m_bPOGAutomation = 1; }
};


// A section's stored values by application field.
using Values = std::map<int, std::string>;

// Puts six stored sections into the global document by hand, as if they had been loaded. Tests
// edit them through Change() or a request of their own, save, and compare Results() and Flags()
// with the seeded state. The cells and rows are raw pointers into the document, valid until
// TearDown resets the app.
class SegmentTracking : public OwnDatabaseTest {
protected:
    // The member widths follow from their ratios and the plan's width of 3: 0.3 * 3 = 0.9 and 0.4
    // * 3 = 1.2. The rows must be stored before Section() runs, because it reads them back from
    // the table.
    void SetUp() override
    {
        testsupport::QtApp();
        // The plan 7901 (orientation 1, width 3) with members 7911 to 7913 (merchandise 501 to
        // 503, ratios 0.3, 0.3, 0.4) in layer 1; a result of each member's merchandise.
        s_database->Execute(
            "DELETE FROM tsydata.lv7loc; DELETE FROM tsydata.auto_results;"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv4loc_id, record_type, merch_id, merch_level, auto_orient_id,"
            " auto_members, width, auto_merch_pct, auto_merch_seq, plan_section_id, layer, time_id, time_level,"
            " auto_seg_temp_id, auto_seg_param, auto_dirty_flag, reapprove_value) VALUES"
            " (7901, 4901, 'L', 0, 13, 1, 3, 3, 0, 0, NULL, 1, 2601, 53, 0, 7, 0, 0),"
            " (7911, 4901, 'L', 501, 13, 0, 0, 0.9, 0.3, 1, '7901', 1, 2601, 53, 0, 0, 0, 0),"
            " (7912, 4901, 'L', 502, 13, 0, 0, 0.9, 0.3, 2, '7901', 1, 2601, 53, 0, 0, 0, 0),"
            " (7913, 4901, 'L', 503, 13, 0, 0, 1.2, 0.4, 3, '7901', 1, 2601, 53, 0, 0, 0, 0),"
            " (7920, 4901, 'L', 600, 4, 0, 0, 2, 0, 1, '7901', 9, 2601, 53, 0, 0, 0, 0),"
            " (7930, 4901, 'M', 0, 13, 1, 3, 3, 0, 0, NULL, 1, 2601, 53, 0, 7, 0, 0);"
            "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id,"
            " time_id, time_level, approval_status, replan_merch_grp, avail_lin_meters) VALUES"
            " (1, 4901, 501, 13, 0, 2601, 53, 1, 0, 5), (2, 4901, 502, 13, 0, 2601, 53, 1, 0, 5),"
            " (3, 4901, 503, 13, 0, 2601, 53, 1, 0, 5), (4, 4901, 600, 4, 1, 2601, 53, 0, 0, 5)");
        testsupport::LogOnTo(*s_database, "oxel_segments");
        // The parts are separated by blanks, so an empty password is written as "-" to keep its
        // place.
        const std::string logon = "planner secret 17 1 " + s_database->DataSourceName("oxel_segments") + " " +
                                  s_database->User() + " " + (s_database->Password().empty() ? "-" : s_database->Password());
        CTsyLogon::InitUserInfo(logon.c_str());
        m_app = std::make_unique<CTrackingApp>();
        testsupport::LoadMap(*m_app, m_map);
        // The app only points at the frame, which belongs to the fixture; TearDown clears the
        // pointer before the app goes.
        m_app->m_pMainWnd = &m_frame;
        m_doc = m_app->GetGlobalDocument();
        ASSERT_NE(m_doc, nullptr);
        // Common parent of the six sections and root container of the change requests. The fixture
        // owns it, not the document.
        m_parent.reset(CCellBuilder::CreateCell(HL_LOCATION6, ENTITY_LOCATION, PLANE_LOCATION));
        m_sectionCube = m_doc->GetCube(HL_SECTION);
        for (long id : {7901L, 7911L, 7912L, 7913L, 7920L, 7930L})
            m_cells[id] = Section(id);
    }
    void TearDown() override
    {
        // Templates, preferences and user info are reached through static calls and would outlive
        // the app, so they are reset here for the next test.
        CSegmentTemplateMgr::SetEnabled(false);
        CSegmentTemplateMgr::GetSTMgr()->ForgetTemplates();
        // The cells still exist when m_parent is deleted, so they are detached first and keep no
        // pointer to it.
        for (auto& [id, pCell] : m_cells)
            pCell->SetParent(nullptr, 0);
        m_parent.reset();
        m_app->m_pMainWnd = nullptr;
        m_app.reset();
        CPreference::Cleanup();
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
    }

    // The section as the document holds it after loading: its stored row, unchanged, under
    // the aisle.
    CLocLocCell* Section(long id)
    {
        // Pairs an application field with its column. Section() copies these columns one by one,
        // so a column absent here does not reach the document's row.
        static const std::pair<int, const char*> columns[] = {
            {7, "lv4loc_id"}, {903, "record_type"}, {202, "merch_id"}, {933, "merch_level"},
            {102, "auto_orient_id"}, {107, "auto_members"}, {17, "width"}, {104, "auto_merch_pct"},
            {103, "auto_merch_seq"}, {999, "plan_section_id"}, {79, "layer"}, {960, "time_id"},
            {362, "time_level"}, {105, "auto_seg_temp_id"}, {100, "auto_seg_param"}, {106, "auto_dirty_flag"},
            {129, "reapprove_value"}};
        CData* pRow = m_sectionCube->NewData(ENTITY_LOCATION);
        Set(pRow, 1, std::to_string(id));
        for (const auto& [appField, column] : columns)
            Set(pRow, appField,
                s_database->QueryValue(std::string("SELECT coalesce(") + column +
                                       "::text, '') FROM tsydata.lv7loc WHERE lv7loc_id = " + std::to_string(id)));
        // Filling the row is not an edit. With this state and the cleared cell state below, a save
        // without changes finds nothing to do.
        pRow->SetDataState(CData::dataUnchanged);
        m_rows[id] = pRow;
        // The cube has to keep this very object, since m_rows holds the pointer for later writes.
        EXPECT_EQ(m_sectionCube->AddData(pRow), pRow);
        auto* pCell = static_cast<CLocLocCell*>(CCellBuilder::CreateCell(HL_SECTION, ENTITY_LOCATION, PLANE_LOCATION));
        pCell->AddData(pRow);
        pCell->ClearCellState();
        EXPECT_EQ(m_sectionCube->AddCellToMasterCellList(m_sectionCube->GetMasterCellList(ENTITY_LOCATION), pCell, 0),
                  pCell);
        pCell->SetParent(m_parent.get(), 0);
        return pCell;
    }
    void Set(CData* pRow, int appField, const std::string& text)
    {
        const WORD field = CFieldIdConv::AppField2MapField(appField, HL_SECTION, ENTITY_LOCATION);
        // Field 0 means the map has no such field. The assertion leaves only this helper, not the
        // calling test.
        ASSERT_NE(field, 0) << appField;
        const CMapField* pField = nullptr;
        CDV value;
        // Reading the current value first gives the variable the field's type, which decides below
        // how an empty text is treated.
        pRow->GetValue(field, &value, pField);
        // An empty text stands for a database null, which the query turned into ''. A numeric
        // field becomes null; other fields get the empty text.
        if (text.empty() && value.IsNumeric())
            value.SetNull();
        else
            value.SetText(text.c_str());
        pRow->SetValue(field, &value, nullptr, 1);
    }

    // Changes fields of sections in one change request, as an edit in a view does.
    void Change(const std::vector<std::tuple<long, int, std::string>>& changes)
    {
        CRequest request(m_doc);
        request.SetRootContainer(m_parent.get());
        std::map<long, int> items;
        for (const auto& [id, appField, text] : changes) {
            // A section gets one item however many of its fields change; further fields are added
            // to the same item.
            if (!items.count(id))
                items[id] = request.AppendChangeItem(m_cells[id]);
            CDV value;
            // The cell is read by application field, while the request takes the mapped field. The
            // value read supplies the type before the new text is put in.
            m_cells[id]->GetValue(static_cast<WORD>(appField), &value);
            value.SetText(text.c_str());
            request.SetNewValue(items[id], CFieldIdConv::AppField2MapField(appField, HL_SECTION, 0), &value);
        }
        // The changes go in as one request, so ratios that belong together change together.
        ASSERT_TRUE(m_doc->RequestApply(request));
    }

    // "store|merch|replan|approval" of the results rows, by merchandise.
    static std::string Results()
    {
        // One entry per merchandise: "502:10" means replan_merch_grp 1 and approval_status 0. The
        // seeded state is "501:01 502:01 503:01 600:00", so a re-planned member flips both digits.
        return s_database->QueryValue(
            "SELECT string_agg(merch_id || ':' || replan_merch_grp || approval_status, ' ' ORDER BY merch_id)"
            " FROM tsydata.auto_results");
    }
    // The stored re-plan flags of the plan and its members.
    static std::string Flags()
    {
        // The bound leaves out 7920 and 7930, which are not members in layer 1.
        return s_database->QueryValue("SELECT string_agg(lv7loc_id || ':' || auto_dirty_flag, ' ' ORDER BY lv7loc_id)"
                                      " FROM tsydata.lv7loc WHERE lv7loc_id < 7920");
    }

    CSchemaMapping m_map;
    CMainFrame m_frame;
    std::unique_ptr<CTrackingApp> m_app;
    CCubeDoc* m_doc = nullptr;
    CCube* m_sectionCube = nullptr;
    std::unique_ptr<CCubeCell> m_parent;
    std::map<long, CLocLocCell*> m_cells;
    std::map<long, CData*> m_rows;  // the sections' rows, owned by the cube
};

}  // namespace

TEST_F(SegmentTracking, WideningTheSecondMemberReplansItAndTheOneAfterIt)
{
    // The ratios still add up to 1. The boundary between the second and third member moves from
    // 0.6 to 0.7 (1.8 to 2.1 at width 3), touching both; the one at 0.3 stays, so 501 keeps its
    // approval.
    Change({{7912, 104, "0.4"}, {7913, 104, "0.3"}});
    EXPECT_EQ(m_doc->Save(0), 1);
    EXPECT_EQ(Results(), "501:01 502:10 503:10 600:00");
    EXPECT_EQ(Flags(), "7901:0 7911:0 7912:1 7913:1");
    // A successful save drops the tracked old values, so a later save does not compare against
    // them again.
    EXPECT_FALSE(m_cells[7912]->HasTrackedValues());
    EXPECT_FALSE(m_cells[7901]->HasTrackedValues());
}

TEST_F(SegmentTracking, ChangesThatReplanNothingOrEverything)
{
    // In the second case sequence 4 leaves 1, 3, 4: with 2 missing nothing is re-planned, although
    // a ratio changed too. In the third the plan's own flag stays 0 and only its members are
    // marked.
    struct Case {
        const char* name;
        int singleLayer;
        std::vector<std::tuple<long, int, std::string>> changes;
        const char* results;
        const char* flags;
    } cases[] = {
        {"a model section is not tracked", 0, {{7930, 102, "2"}}, "501:01 502:01 503:01 600:00",
         "7901:0 7911:0 7912:0 7913:0"},
        {"a missing sequence stops the plan", 0, {{7912, 103, "4"}, {7913, 104, "0.5"}}, "501:01 502:01 503:01 600:00",
         "7901:0 7911:0 7912:0 7913:0"},
        // The plan's own change finds its layer through the single layer.
        {"a new orientation replans every member", 1, {{7901, 102, "2"}}, "501:10 502:10 503:10 600:00",
         "7901:0 7911:1 7912:1 7913:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the save, which is where tracking takes the layer from.
        CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", c.singleLayer);
        Change(c.changes);
        // The result is 1 even where nothing is re-planned, because the changed section itself is
        // saved.
        EXPECT_EQ(m_doc->Save(0), 1);
        EXPECT_EQ(Results(), c.results);
        EXPECT_EQ(Flags(), c.flags);
        // Gives the next case freshly seeded rows and cleared preferences. The pair also runs
        // after the last case, so the framework's own TearDown finds a fixture that is set up.
        TearDown();
        SetUp();
    }
}

TEST_F(SegmentTracking, ASaveWithoutChangedSectionsMarksNothing)
{
    // 0 here means there was nothing to save; a failed save returns 0 as well.
    EXPECT_EQ(m_doc->Save(0), 0);
    EXPECT_EQ(Results(), "501:01 502:01 503:01 600:00");
}

TEST_F(SegmentTracking, ADeletedMemberIsReplannedAndThePlanLeftAlone)
{
    CRequest request(m_doc);
    request.SetRootContainer(m_parent.get());
    request.AppendDeleteItem(m_cells[7911]);
    ASSERT_TRUE(m_doc->RequestApply(request));
    EXPECT_EQ(m_doc->Save(0), 1);
    // Only the deleted member's merchandise is marked; the two that remain keep their approval.
    EXPECT_EQ(Results(), "501:10 502:01 503:01 600:00");
    // The stored member count stays at 3 after the deletion, and the plan gets no re-plan flag.
    EXPECT_EQ(s_database->QueryValue("SELECT auto_members || ':' || auto_dirty_flag FROM tsydata.lv7loc WHERE lv7loc_id = 7901"),
              "3:0");
}

TEST_F(SegmentTracking, ASingleLayerSettingTakesThatLayerForEveryPlan)
{
    // The members lie in layer 1: in layer 2 the plan has none.
    CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", 2);
    // The same change re-plans 502 and 503 when layer 1 is used, so the unchanged results come
    // from the setting.
    Change({{7912, 104, "0.4"}, {7913, 104, "0.3"}});
    EXPECT_EQ(m_doc->Save(0), 1);
    EXPECT_EQ(Results(), "501:01 502:01 503:01 600:00");
    // The save writes the count found in the chosen layer, replacing the seeded 3.
    EXPECT_EQ(s_database->QueryValue("SELECT auto_members FROM tsydata.lv7loc WHERE lv7loc_id = 7901"), "0");
}

TEST_F(SegmentTracking, AValidTemplateThatNoLongerMatchesRedividesTheMembers)
{
    CSegmentTemplateMgr::SetEnabled(true);
    // The leading 5 is the id the plan is given below, and 7 equals the plan's seeded
    // auto_seg_param. The three shares are for the members in sequence.
    CSegmentTemplateMgr::GetSTMgr()->DefineTemplate({5, 7, AUTO_ORIENT_HORIZONTAL, false, {0.5, 0.25, 0.25}, 0, 0});
    s_database->Execute("UPDATE tsydata.lv7loc SET auto_seg_temp_id = 5 WHERE lv7loc_id = 7901");
    // The document was filled in SetUp, before the update above, so its row needs the id too.
    // Writing to the row directly keeps this out of the change request.
    Set(m_rows[7901], 105, "5");
    // 0.3, 0.35 and 0.35 add up to 1 but differ from the template's 0.5, 0.25 and 0.25.
    Change({{7912, 104, "0.35"}, {7913, 104, "0.35"}});
    EXPECT_EQ(m_doc->Save(0), 1);
    // The template's shares replace the typed ones, and the widths follow from the plan's width of
    // 3: 0.5 * 3 = 1.5 and 0.25 * 3 = 0.75.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(auto_merch_pct || '/' || width, ' ' ORDER BY lv7loc_id)"
                                     " FROM tsydata.lv7loc WHERE lv7loc_id BETWEEN 7911 AND 7913"),
              "0.5/1.5 0.25/0.75 0.25/0.75");
    EXPECT_EQ(s_database->QueryValue("SELECT auto_seg_temp_id FROM tsydata.lv7loc WHERE lv7loc_id = 7901"), "5");
    // Both inner boundaries end up elsewhere, from 0.3 to 0.5 and from 0.6 to 0.75, so all three
    // members are re-planned.
    EXPECT_EQ(Results(), "501:10 502:10 503:10 600:00");
}

TEST_F(SegmentTracking, AChangeAtTheLayoutPlanLevelReapprovesItsResult)
{
    // Section 7920 has merchandise level 4 and lies in layer 9, outside the plan's members. Its
    // result goes from approval 0 to 1 without a re-plan mark.
    Change({{7920, 129, "3"}});
    EXPECT_EQ(m_doc->Save(0), 1);
    EXPECT_EQ(Results(), "501:01 502:01 503:01 600:01");
}

TEST_F(SegmentTracking, AFailedSaveMarksNoResults)
{
    // NOT VALID lets the constraint be added although 7913 already holds 0.4. Rows written
    // afterwards are checked, so storing 0.4 for 7912 is refused.
    s_database->Execute("ALTER TABLE tsydata.lv7loc ADD CONSTRAINT ratio_below CHECK (auto_merch_pct < 0.35) NOT VALID");
    Change({{7912, 104, "0.4"}, {7913, 104, "0.3"}});
    BoxRecorder boxes;
    EXPECT_EQ(m_doc->Save(0), 0);
    // Has to go again, because SetUp inserts a ratio of 0.4 that this constraint would refuse.
    s_database->Execute("ALTER TABLE tsydata.lv7loc DROP CONSTRAINT ratio_below");
    // The change would have marked 502 and 503; since the sections were not stored, their results
    // must stay approved.
    EXPECT_EQ(Results(), "501:01 502:01 503:01 600:00");
}
