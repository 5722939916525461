// The sheet's Save on a real database: a new and an edited instance written with their result
// rows, merchandise names, member BPTs, aggregate assortments and target rows, read back; the
// messages in order, the statements in order from the SQL trace, and what a cancel or a
// failure leaves.
#include "ModelingWizardSheet.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "resources/Resource.h"
#include "win32/Module.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaFixture.h"
#include "TestEnvironment.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Merchandise Food > Grocery > Breakfast > Cereal > Hot Cereal (501) and Cold Cereal (502);
// stores 1 and 2; the cycle's master assortments 10 (node 501) and 11 (node 502); instance 7
// "Stored Run" (location-specific) with one row and a target.
const char kSaveData[] =
    "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident) VALUES (1042, 'PLANNER42');"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (1, 'Food   ');"
    "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name) VALUES (2, 'Grocery');"
    "INSERT INTO tsydata.lv3cmast (lv3cmast_id, name) VALUES (3, 'Breakfast');"
    "INSERT INTO tsydata.lv4cmast (lv4cmast_id, name) VALUES (4, 'Cereal  ');"
    "INSERT INTO tsydata.lv5cmast (lv5cmast_id, name) VALUES (5, 'Hot Cereal'), (6, 'Cold Cereal');"
    "INSERT INTO tsydata.lv1ctree (lv1ctree_id, lv1cmast_id) VALUES (11, 1);"
    "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (21, 2, 1);"
    "INSERT INTO tsydata.lv3ctree (lv3ctree_id, lv3cmast_id, lv1cmast_id, lv2ctree_id, lv2cmast_id)"
    " VALUES (31, 3, 1, 21, 2);"
    "INSERT INTO tsydata.lv4ctree (lv4ctree_id, lv4cmast_id, lv1cmast_id, lv2ctree_id, lv2cmast_id, lv3ctree_id,"
    " lv3cmast_id) VALUES (41, 4, 1, 21, 2, 31, 3);"
    "INSERT INTO tsydata.lv5ctree (lv5ctree_id, lv5cmast_id, lv1cmast_id, lv2ctree_id, lv2cmast_id, lv3ctree_id,"
    " lv3cmast_id, lv4ctree_id, lv4cmast_id) VALUES (501, 5, 1, 21, 2, 31, 3, 41, 4), (502, 6, 1, 21, 2, 31, 3, 41, 4);"
    "INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, assort_name, version_id, aggregate_flag) VALUES"
    " (10, 'MA10', 'Hot Cereal Plan', 2, 0), (11, 'MA11', 'Cold Cereal Plan', 3, 0);"
    "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id) VALUES"
    " (3, 10, 5, 501), (4, 11, 5, 502);"
    "INSERT INTO tsydata.auto_cycle_asst (curr_assortment_id) VALUES (10), (11);";

// Run before each test, and again by a test that saves in a loop, so it clears the five tables
// first and every run starts from instances 7 and 8 alone. The rows carry explicit ids, which do
// not move the sequences, so setval does that: 40 makes the next instance 41, and 400 makes the
// next result rows 401 and 402. The tests count on those ids. Merchandise and assortments from
// kSaveData are loaded once and not reset here.
const char kStoredInstance[] =
    "DELETE FROM tsydata.map_bpt_results; DELETE FROM tsydata.automod_results;"
    "DELETE FROM tsydata.automod_target_pog; DELETE FROM tsydata.automod_instance;"
    "DELETE FROM tsydata.agg_assortment_list;"
    "INSERT INTO tsydata.automod_instance (mod_instance_id, tsy_user_id, mod_inst_type_id, mod_instance_name)"
    " VALUES (7, 1042, 0, 'Stored Run'), (8, 7, 1, 'Other''s Run');"
    "SELECT setval(pg_get_serial_sequence('tsydata.automod_instance', 'mod_instance_id'), 40);"
    "INSERT INTO tsydata.automod_results (mod_results_id, mod_instance_id, lv4loc_id, merch_id, merch_level)"
    " VALUES (70, 7, 1, 501, 5), (80, 8, 2, 502, 5);"
    "SELECT setval(pg_get_serial_sequence('tsydata.automod_results', 'mod_results_id'), 400);"
    "INSERT INTO tsydata.map_bpt_results (mod_results_id, bpt_id, bpt_sequence, bpt_merch_id) VALUES (70, 9, 1, 501);"
    "INSERT INTO tsydata.automod_target_pog (mod_instance_id, section_id, target_pog_id, seg_mast_id)"
    " VALUES (7, 1011, 90001, 0)";

// A traced run: the SQL trace file in a folder of its own, read back afterwards.
struct SaveTrace {
    // The old working directory is taken in the initializer, before the body moves the process
    // into the temporary folder; the destructor needs it to go back.
    SaveTrace() : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder.path());
        // The name is relative, so this has to follow the directory change. It leaves an empty
        // file in the new folder before tracing is switched on.
        std::ofstream("tessary.sql").close();
        CAppOptions::SetSaveSQL(TRUE);
    }
    ~SaveTrace()
    {
        // The switch and the working directory belong to the whole process, so both are put back
        // here, or later tests would run with tracing on and in the wrong folder.
        CAppOptions::SetSaveSQL(FALSE);
        // Leaving the folder happens in the destructor body, so it is no longer the working
        // directory when the member folder is destroyed afterwards.
        std::filesystem::current_path(previous);
    }
    // The traced statements, one an entry.
    std::vector<std::string> Statements()
    {
        std::ifstream in(folder.path() / "tessary.sql");
        std::vector<std::string> statements;
        std::string line;
        // One line counts as one statement, and blank lines are dropped. A missing file gives an
        // empty list and not an error.
        while (std::getline(in, line))
            if (!line.empty())
                statements.push_back(line);
        return statements;
    }
    testsupport::TempDir folder;
    std::filesystem::path previous;
};

// The database and the resource module last for the whole suite, while the logged-on user, the
// preferences and the stored instances are renewed for each test. The sheet works through s_db,
// and the checks read back through s_database.
class ModelingSaveTest : public SchemaFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        // The handle is kept in s_resources because the teardown must remove the same module that
        // was added here.
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
        OpenDatabase(kSaveData);
    }
    static void TearDownTestSuite()
    {
        CloseDatabase();
        AfxRemoveResourceModule(s_resources, s_resources);
    }
    void SetUp() override
    {
        CAppOptions::SetUser(2);
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs, so the cleanup
        // there must cope with a setup that stopped halfway.
        ASSERT_TRUE(CPreference::Initialize());
        // The 1042 in this text is the user id that a saved instance must carry; it matches the
        // user in kSaveData and the owner of instance 7.
        ASSERT_TRUE(CTsyLogon::InitUserInfo("planner pw 1042 42 dsn u p"));
        // Comes last in the setup, so a test that changed or deleted stored rows leaves nothing
        // behind for the next one.
        s_database->Execute(kStoredInstance);
    }
    void TearDown() override
    {
        CTsyLogon::ClearUserInfo();
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
    }

    // Values come back as text, so the tests compare strings such as "41" and join several columns
    // with a bar inside the SQL.
    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }

    // A combination complete for the save.
    static std::unique_ptr<stSelMerchLoc> Combination(long store, long merch, long level, long bpt = 9)
    {
        auto combination = std::make_unique<stSelMerchLoc>();
        combination->lLv4LocId = store;
        combination->lMerchId = merch;
        combination->lMerchLevel = level;
        combination->lMerchSeq = 2;
        combination->lAssortmentId = 10;
        combination->lSpxMastId = 70;
        combination->lBptId = bpt;
        // The row's BPT is also its single member, with sequence 1 and the row's own node.
        // Combination(2, 41, 4) therefore leads to the member row 9|1|41. A test that needs
        // several members replaces the list.
        combination->vecBpts = {{bpt, 1, merch}};
        combination->lProfileId = 3;
        combination->lKpiProfileId = -1;
        combination->nFillMode = 1;
        combination->nGapMode = 0;
        // Four decimals, the same precision to which the first test rounds the stored width.
        combination->dMinGapWidth = 0.0125;
        return combination;
    }
    // A new location-specific instance of two combinations and one complete section.
    static void NewSpecific(CModelingWizardSheet& sheet, const char* name)
    {
        // Edit tests call this helper first and switch to WizardMode_Edit afterwards; the other
        // way round, this line would put the sheet back to a new instance.
        sheet.SetModelingWizardMode(WizardMode_New);
        sheet.m_pInstanceHeader->nType = kLocationSpecific;
        sheet.m_pInstanceHeader->strName = name;
        sheet.m_pCycleSettings->lLayerId = 3;
        sheet.m_pCycleSettings->lPeriodLkupId = 51;
        // The two rows differ in store, node and level on purpose, so that a mix-up between rows
        // or a name query for the wrong level shows in the results.
        sheet.m_lstSelMerchLoc.push_back(Combination(1, 501, 5));
        sheet.m_lstSelMerchLoc.push_back(Combination(2, 41, 4));
        SectionInstance section;
        section.lSectionId = 1011;
        section.lTargetPogId = 90001;
        // Zero counts as a chosen template here: the section is complete and gets its target row.
        // Only kSegTmplNotChosen makes it incomplete in the tests below.
        section.lSegMastId = 0;
        sheet.m_vecSections.push_back(section);
    }

    static inline HINSTANCE s_resources = nullptr;
};

}  // namespace

TEST_F(ModelingSaveTest, ANewInstanceIsWrittenWithItsRowsNamesMemberBptsAndTargets)
{
    // Covers the plain path: one message, then each table the save writes is read back by the ids
    // that the reset sequences make predictable.
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    NewSpecific(sheet, "Spring Run");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Modeling instance created successfully.", IDOK);
    ASSERT_TRUE(sheet.Save());

    const std::string id = Query("SELECT mod_instance_id FROM tsydata.automod_instance WHERE mod_instance_name = 'Spring Run'");
    EXPECT_EQ(id, "41");  // the database's own id
    EXPECT_EQ(sheet.m_lNewInstanceId, 41);
    EXPECT_EQ(Query("SELECT tsy_user_id || '|' || mod_inst_type_id FROM tsydata.automod_instance WHERE mod_instance_id = 41"),
              "1042|0");
    // Both rows share the cycle's period 51 and layer 3, which come from the sheet's settings,
    // while the other values come from each combination. In row 401, 1|501|5 is store, node and
    // level, 2|10|70 is sequence, assortment and spx_mast_id, then 51|3, BPT 9, profile 3, KPI
    // profile -1, fill mode 1, gap mode 0 and width 0.0125.
    EXPECT_EQ(Query("SELECT string_agg(concat_ws('|', mod_results_id, lv4loc_id, merch_id, merch_level, merch_seq,"
                    " assortment_id, spx_mast_id, period_lkup_id, layer_id, bpt_id, profile_id, kpi_profile_id,"
                    " auto_prod_fill_mode, auto_gap_mode, round(auto_min_gap_width::numeric, 4)), ';' ORDER BY mod_results_id)"
                    " FROM tsydata.automod_results WHERE mod_instance_id = 41"),
              "401|1|501|5|2|10|70|51|3|9|3|-1|1|0|0.0125;402|2|41|4|2|10|70|51|3|9|3|-1|1|0|0.0125");
    // The node's name and its ancestors', parent first, trimmed on the right; the rest empty.
    EXPECT_EQ(Query("SELECT concat_ws('|', merch_name, p1_merch_name, p2_merch_name, p3_merch_name, p4_merch_name,"
                    " coalesce(p5_merch_name, '-'), coalesce(p8_merch_name, '-')) FROM tsydata.automod_results WHERE mod_results_id = 401"),
              "Hot Cereal|Cereal|Breakfast|Grocery|Food||");
    // Node 41 lies on level 4 and so has one ancestor fewer: Cereal, then Breakfast, Grocery (not
    // selected here) and Food. concat_ws leaves out nulls but keeps empty strings, so the closing
    // bar shows that p4_merch_name is stored as an empty string and not as null.
    EXPECT_EQ(Query("SELECT concat_ws('|', merch_name, p1_merch_name, p3_merch_name, p4_merch_name) FROM"
                    " tsydata.automod_results WHERE mod_results_id = 402"),
              "Cereal|Breakfast|Food|");
    // The limit of 400 keeps out the member row of stored result 70, so only the rows of this save
    // are compared.
    EXPECT_EQ(Query("SELECT string_agg(concat_ws('|', mod_results_id, lv4loc_id, merch_id, merch_level, bpt_id, bpt_sequence,"
                    " bpt_merch_id), ';' ORDER BY mod_results_id) FROM tsydata.map_bpt_results WHERE mod_results_id > 400"),
              "401|1|501|5|9|1|501;402|2|41|4|9|1|41");
    EXPECT_EQ(Query("SELECT concat_ws('|', section_id, target_pog_id, seg_mast_id) FROM tsydata.automod_target_pog"
                    " WHERE mod_instance_id = 41"),
              "1011|90001|0");
}

TEST_F(ModelingSaveTest, AnEditedInstanceAsksFirstThenReplacesItselfUnderItsOwnNameInOrder)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    // The name is the one instance 7 already holds. The save can keep it without asking for
    // another because the old instance is deleted before the name is looked up.
    NewSpecific(sheet, "Stored Run");
    sheet.SetModelingWizardMode(WizardMode_Edit);
    sheet.m_lEditInstanceId = 7;
    // Tracing starts once the sheet is built, so statements from its construction are not
    // recorded. Being declared later, the trace also ends before the sheet is destroyed.
    SaveTrace trace;
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("This will delete all associated Composite Planograms and\n any changes", IDOK)
            .Expect("Modeling instance edited successfully.", IDOK);
        ASSERT_TRUE(sheet.Save());
        // Asserted, not just expected, because the next line reads the first entry. The whole
        // button value is compared, so an added icon flag would fail the test too.
        ASSERT_EQ(boxes.Seen().size(), 2u);
        EXPECT_EQ(boxes.Seen()[0].buttons, static_cast<unsigned>(MB_OKCANCEL));
    }
    // The edited id is cleared after the save, since instance 7 no longer exists; the replacement
    // is a new row with id 41 under the old name.
    EXPECT_EQ(sheet.m_lEditInstanceId, 0);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_instance WHERE mod_instance_id = 7"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.map_bpt_results WHERE mod_results_id = 70"), "0");
    EXPECT_EQ(Query("SELECT string_agg(mod_instance_id::text, ',') FROM tsydata.automod_instance"
                    " WHERE mod_instance_name = 'Stored Run'"),
              "41");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_results WHERE mod_instance_id = 41"), "2");

    const std::vector<std::string> statements = trace.Statements();
    // Each entry is the beginning of a statement. The old rows are read and deleted before the
    // name check, and the instance is inserted before its result rows because they need its
    // returned id. The names follow the order of the combinations, level 5 and then level 4, and
    // the two procedures come after the target row.
    const std::vector<std::string> expected = {
        "SELECT * from tsydata.automod_results where mod_instance_id=7",
        "{ call tsydata.p_deleteInstance_mod(7,1)}",
        "SELECT mod_instance_name FROM tsydata.automod_instance WHERE mod_instance_name = ?",
        "INSERT INTO tsydata.automod_instance (tsy_user_id, mod_inst_type_id, mod_instance_name) VALUES (?, ?, ?)"
        " RETURNING mod_instance_id",
        "INSERT INTO tsydata.AUTOMOD_RESULTS",
        "INSERT into TSYDATA.MAP_BPT_RESULTS",
        "Select CM5.name",
        "Select CM4.name",
        "INSERT into TSYDATA.AUTOMOD_TARGET_POG",
        "{ call tsydata.p_CopySection_mod(?)}",
        "{ call tsydata.p_CalcRecFaces_mod(?)}",
    };
    size_t at = 0;
    for (const std::string& part : expected) {
        // Looks for the next statement that begins with the part; other statements may lie
        // between. The position never goes back, which is what proves the order. After one miss it
        // stays at the end, so all later parts fail as well and the first message is the one to
        // read.
        while (at < statements.size() && statements[at].find(part) != 0)
            ++at;
        EXPECT_LT(at, statements.size()) << "not in order: " << part;
    }
}

TEST_F(ModelingSaveTest, CancelAtTheQuestionWritesNothing)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    // The name differs from both stored ones, so a rename or an insert despite the cancel would
    // show up in the list of names below.
    NewSpecific(sheet, "Changed Run");
    sheet.SetModelingWizardMode(WizardMode_Edit);
    sheet.m_lEditInstanceId = 7;
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you wish to continue?", IDCANCEL);
    EXPECT_FALSE(sheet.Save());
    EXPECT_EQ(Query("SELECT string_agg(mod_instance_name, ',' ORDER BY mod_instance_id) FROM tsydata.automod_instance"),
              "Stored Run,Other's Run");
    // One row each for instances 7 and 8: the deletion that starts an edit has not happened
    // either.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_results"), "2");
}

TEST_F(ModelingSaveTest, ATakenNameAsksForAnotherAndCancelThereSavesNothing)
{
    struct Case {
        const char* typed;  // nullptr: the dialog is cancelled
        const char* expectedNames;
    };
    const Case cases[] = {
        {"  Fresh Run ", "Stored Run,Other's Run,Fresh Run"},
        {nullptr, "Stored Run,Other's Run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "cancel");
        // The first case adds an instance and the second expects only the stored two, so the data
        // has to be reset inside the loop as well.
        s_database->Execute(kStoredInstance);
        CModelingWizardSheet sheet(s_db.get(), "Modeling");
        // This name belongs to instance 8, which has another user and another type, so a name is
        // taken across all users and types. Its apostrophe also passes through the name lookup.
        NewSpecific(sheet, "Other's Run");
        testsupport::MessageBoxScript boxes;
        testsupport::DialogScript dialogs;
        // The handler is registered before Save, because the dialog opens inside that call and has
        // to be answered there.
        dialogs.OnDialog(510, [&](CDialog& dialog) {
            if (!c.typed) {
                testsupport::ClickButton(dialog, IDCANCEL);
                return;
            }
            // The typed text has blanks on both sides, while the expected name is "Fresh Run": the
            // save trims it before storing.
            testsupport::TypeText(dialog, 780, c.typed);
            testsupport::ClickButton(dialog, IDOK);
        });
        boxes.Expect(c.typed ? "Modeling instance created successfully." : "Current modeling instance will not be saved.",
                     IDOK);
        EXPECT_EQ(sheet.Save(), c.typed != nullptr);
        EXPECT_EQ(Query("SELECT string_agg(mod_instance_name, ',' ORDER BY mod_instance_id) FROM tsydata.automod_instance"),
                  c.expectedNames);
        // Two stored rows plus the two of the new instance make 4; after a cancel only the stored
        // 2 remain.
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_results"), c.typed ? "4" : "2");
    }
}

TEST_F(ModelingSaveTest, IncompleteRowsAndSectionsAreToldAndStoredWithoutTargets)
{
    struct Case {
        const char* name;
        long bpt;
        long profile;
        long segment;
        const char* message;
    };
    // The first three cases spoil a result row and the last one spoils the section, which has its
    // own message. A BPT of 0 or -2 makes a row incomplete, and so does a profile of 0. The names
    // differ because the cases share one database without a reset, and a repeated name would open
    // the name dialog.
    const Case cases[] = {
        {"No BPT", 0, 3, 0, "This modeling instance is not complete."},
        {"Aggregate Missing", -2, 3, 0, "This modeling instance is not complete."},
        {"No Profile", 9, 0, 0, "This modeling instance is not complete."},
        {"No Template", 9, 3, kSegTmplNotChosen, "This section on modeling instance is not complete."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CModelingWizardSheet sheet(s_db.get(), "Modeling");
        NewSpecific(sheet, c.name);
        // Only the last row is changed and the first stays complete, so one incomplete row is
        // enough to hold back the targets of the whole instance.
        sheet.m_lstSelMerchLoc.back()->lBptId = c.bpt;
        sheet.m_lstSelMerchLoc.back()->lProfileId = c.profile;
        sheet.m_vecSections.front().lSegMastId = c.segment;
        testsupport::MessageBoxScript boxes;
        boxes.Expect(c.message, IDOK).Expect("Modeling instance created successfully.", IDOK);
        EXPECT_TRUE(sheet.Save());
        // Incomplete is not a failure: Save still returns true and stores both result rows, but it
        // sets this flag and writes no target row.
        EXPECT_EQ(sheet.m_bIncomplete, 1);
        // The id is taken from the sheet, since every case adds an instance and the number rises
        // from case to case.
        const std::string id = std::to_string(sheet.m_lNewInstanceId);
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_results WHERE mod_instance_id = " + id), "2");
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_target_pog WHERE mod_instance_id = " + id), "0");
    }
}

TEST_F(ModelingSaveTest, AnEditedInstanceWithoutRowsIsNotAvailable)
{
    // Takes away the only result row of instance 7 but leaves the instance itself, so the edit
    // finds nothing to replace. The user is still asked first, then told, and both stored
    // instances stay.
    s_database->Execute("DELETE FROM tsydata.automod_results WHERE mod_instance_id = 7");
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    NewSpecific(sheet, "Stored Run");
    sheet.SetModelingWizardMode(WizardMode_Edit);
    sheet.m_lEditInstanceId = 7;
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you wish to continue?", IDOK).Expect("Instance is not available to delete.", IDOK);
    EXPECT_FALSE(sheet.Save());
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_instance"), "2");
}

TEST_F(ModelingSaveTest, MerchandiseNamesOfLevelTwoAreReadWordForWord)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    NewSpecific(sheet, "Grocery Run");
    // Replaces the two usual rows by nodes on levels 2 and 1; the section from NewSpecific stays,
    // so the instance is still complete.
    sheet.m_lstSelMerchLoc.clear();
    sheet.m_lstSelMerchLoc.push_back(Combination(1, 21, 2));
    sheet.m_lstSelMerchLoc.push_back(Combination(1, 11, 1));
    SaveTrace trace;
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Modeling instance created successfully.", IDOK);
    ASSERT_TRUE(sheet.Save());
    const std::vector<std::string> statements = trace.Statements();
    // Compares the whole traced line, including the blank at its end, so any change to the wording
    // or spacing of the query fails here.
    EXPECT_NE(std::find(statements.begin(), statements.end(),
                        "Select CM2.name, CM1.name, NULL, NULL, NULL, NULL, NULL, NULL, NULL From tsydata.lv2ctree "
                        "CTREE, tsydata.lv2cmast CM2, tsydata.lv1cmast CM1 where CTREE.lv2ctree_id = 21 and "
                        "CTREE.lv2cmast_id = CM2.lv2cmast_id and CTREE.lv1cmast_id = CM1.lv1cmast_id "),
              statements.end());
    const std::string id = std::to_string(sheet.m_lNewInstanceId);
    // The level 2 row gets its own name and its parent's, with p2_merch_name empty. The level 1
    // row gives "1|||", that is, three empty strings, with no name even for the node itself.
    EXPECT_EQ(Query("SELECT string_agg(concat_ws('|', merch_level, merch_name, p1_merch_name, p2_merch_name), ';'"
                    " ORDER BY merch_level DESC) FROM tsydata.automod_results WHERE mod_instance_id = " + id),
              "2|Grocery|Food|;1|||");
}

TEST_F(ModelingSaveTest, AnAggregateRowOfAnIndependentInstanceGetsItsAggregateAssortment)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    sheet.m_pInstanceHeader->nType = kLocationIndependent;
    sheet.m_pInstanceHeader->strName = "Independent Run";
    // A BPT of -1 marks the aggregate row. Its assortment and spx_mast_id are set to 0 below, so
    // the values found after the save must come from the save.
    auto combination = Combination(1, 41, 4, -1);
    combination->lAssortmentId = 0;
    combination->lSpxMastId = 0;
    combination->vecBpts = {{9, 1, 501}, {9, 2, 502}};
    // The map offers the component assortments of the row, 10 for node 501 and 11 for node 502.
    // The list m_lstMastAsst filled below says which of them are chosen, and here it holds both.
    combination->mapMastAssts["MA10"] = {10, 70, 501};
    combination->mapMastAssts["MA11"] = {11, 71, 502};
    sheet.m_lstSelMerchLoc.push_back(std::move(combination));
    for (long id : {10L, 11L}) {
        auto version = std::make_unique<stMastAsstData>();
        version->lAssortmentId = id;
        sheet.m_lstMastAsst.push_back(std::move(version));
    }
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Modeling instance created successfully.", IDOK);
    ASSERT_TRUE(sheet.Save());
    const std::string id = std::to_string(sheet.m_lNewInstanceId);
    const std::string assortment =
        Query("SELECT assortment_id FROM tsydata.automod_results WHERE mod_instance_id = " + id);
    // Both seeded assortments have flag 0, so a 1 shows that the row points to a newly made
    // aggregate and not to one of its components.
    EXPECT_EQ(Query("SELECT aggregate_flag FROM tsydata.lv9spx_mast WHERE assortment_id = " + assortment), "1");
    // The row's spx_mast_id has to be the one that the new assortment has for store 1, the store
    // of the combination.
    EXPECT_EQ(Query("SELECT (r.spx_mast_id = s.spx_mast_id)::int FROM tsydata.automod_results r, tsydata.lv10spx_store s"
                    " WHERE r.mod_instance_id = " + id + " AND s.assortment_id = r.assortment_id AND s.lv4loc_id = 1"),
              "1");
    // The batch handed to the procedure: both chosen components under one key.
    EXPECT_EQ(Query("SELECT count(DISTINCT session_id) || '|' || string_agg(assortment_id::text, ',' ORDER BY"
                    " assortment_id) FROM tsydata.agg_assortment_list"),
              "1|10,11");
    // One row for each of the two members in vecBpts, both under the single result row.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.map_bpt_results WHERE mod_results_id IN (SELECT mod_results_id"
                    " FROM tsydata.automod_results WHERE mod_instance_id = " + id + ")"),
              "2");
}

TEST_F(ModelingSaveTest, AnAggregateRowWithoutAChosenComponentFailsTheWholeSave)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    sheet.m_pInstanceHeader->nType = kLocationIndependent;
    sheet.m_pInstanceHeader->strName = "Lonely Run";
    // An ordinary complete row goes first, so the test can show that it is not kept when a later
    // row fails.
    sheet.m_lstSelMerchLoc.push_back(Combination(1, 501, 5));
    auto combination = Combination(1, 41, 4, -1);
    // The component is offered in the map, but m_lstMastAsst stays empty, so none is chosen and
    // the aggregate cannot be built.
    combination->mapMastAssts["MA10"] = {10, 70, 501};
    sheet.m_lstSelMerchLoc.push_back(std::move(combination));
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Error: no master assortment", IDOK);
    EXPECT_FALSE(sheet.Save());
    // Only the stored instances and rows are left: neither the instance header nor the good first
    // row survives the failure.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_instance"), "2");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_results"), "2");
}
