// The batch list of a distribution run on a real database: the entries of stores and their
// locations by package level, header and floor plan entries, section planograms, model
// sections, stores without their own destination set and packages without a level row.
#include "run/BatchData.h"
#include "run/BatchList.h"
#include "run/OutputPaths.h"
#include "tables/RequestSet.h"

#include "RunTestApp.h"

#include "TsyIntApi.h"

#include "DialogHooks.h"
#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// One folder per process: ctest runs the cases of this suite side by side.
const std::string& FloorPlanFolder()
{
    // The static local is built on the first call and then kept, so the seeding SQL, the drawings
    // and the final cleanup work with the same path throughout the process.
    static const std::string folder = "/tmp/oxel-batchlist-" + std::to_string(::getpid());
    return folder;
}

// The database and the drawing folder are set up once for the suite, while the application object
// and the list are fresh for each case. A case that adds rows of its own to the seeded tables has
// to take them out again, because later cases in the same process see the same database. Build
// fills m_list from a request row, and Entries turns it into strings that can be compared in one
// step.
class BatchList : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder has to exist before the stream below opens its file. The upper-case extension
        // is deliberate test data: store 41 gets its floor plan entry with it.
        std::filesystem::create_directories(FloorPlanFolder());
        std::ofstream(FloorPlanFolder() + "/store41.DWG") << "drawing";
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // Chain 1 with stores Alpha (41: departments Bakery 51 and Dairy 52, aisle 61 of the
        // bakery, layout sections 71 in the aisle, 72 straight under the dairy, 73 in the
        // aisle but on layer 0, model section 74) and Beta (42: aisle 63 straight under it).
        s_database->Execute(
            "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid) VALUES (1, 'C1');"
            "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (401, 'Alpha Store'), (402, 'Beta Store');"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv1loc_id, newsetdate,"
            " destination_set_id, qvr_root_filename) VALUES (41, 'S41', 401, 1, DATE '2026-09-30', 1,"
            " '" + FloorPlanFolder() + "/store41.DWG'), (42, 'S42', 402, 1, NULL, NULL, '" + FloorPlanFolder() +
            "/none.dwg');"
            "INSERT INTO tsydata.lv5mast (lv5mast_id, name) VALUES (501, 'Bakery'), (502, 'Dairy');"
            "INSERT INTO tsydata.lv5loc (lv5loc_id, lv5loc_userid, lv5mast_id, lv4loc_id, lv1loc_id) VALUES"
            " (51, 'D51', 501, 41, 1), (52, 'D52', 502, 41, 1);"
            "INSERT INTO tsydata.lv6mast (lv6mast_id, name) VALUES (601, 'Aisle One'), (602, 'Aisle Two');"
            "INSERT INTO tsydata.lv6loc (lv6loc_id, lv6loc_userid, lv6mast_id, lv5loc_id, lv4loc_id, lv1loc_id)"
            " VALUES (61, 'A61', 601, 51, 41, 1), (63, 'A63', 602, NULL, 42, 1);"
            "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (701, 'Bread Bay'), (702, 'Milk Bay'),"
            " (703, 'Cake Bay'), (704, 'Model Bay');"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7mast_id, lv6loc_id, lv5loc_id, lv4loc_id,"
            " lv1loc_id, record_type, layer) VALUES (71, 'P71', 701, 61, 51, 41, 1, 'L', 1),"
            " (72, 'P72', 702, NULL, 52, 41, 1, 'L', 1), (73, 'P73', 703, 61, 51, 41, 1, 'L', 0),"
            " (74, 'P74', 704, 61, 51, 41, 1, 'M', 1), (171, 'G171', 701, NULL, NULL, NULL, NULL, 'M', 0),"
            " (172, 'G172', 701, NULL, NULL, NULL, NULL, 'M', 0);"
            "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, pog_lv4loc_id,"
            " pog_planned_start, pog_actual_start, approval_status) VALUES"
            " (901, 171, 71, 41, DATE '2026-06-01', DATE '2026-06-02', 1),"
            " (902, 172, 71, 41, DATE '2026-07-01', NULL, 0);"
            "INSERT INTO tsyapp.bookmark (bookmark_id, mark_name, mod_type_lkup_id) VALUES"
            " (5, 'Section Layout', 0), (6, 'Aisle Layout', 0), (7, 'Store Layout', 0);"
            // 1: store views and the floor plan; 2: store and section views; 3: store and aisle
            // views; 4: store and section views without rows for levels 5 and 6.
            "INSERT INTO tsyapp.printsets (printsets_id, name) VALUES (1, 'Stores'), (2, 'Sections'),"
            " (3, 'Aisles'), (4, 'Broken');"
            "INSERT INTO tsyapp.printlvls (printlvls_id, printsets_id, level_type) VALUES"
            " (11, 1, 4), (12, 1, 5), (13, 1, 6), (14, 1, 7), (21, 2, 4), (22, 2, 5), (23, 2, 6), (24, 2, 7),"
            " (31, 3, 4), (32, 3, 5), (33, 3, 6), (34, 3, 7), (41, 4, 4), (44, 4, 7);"
            "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, view_seq, bookmark_id, mod_type_lkup_id,"
            " page_layout, print_segments, oversets_id) VALUES (1, 11, 1, 7, 0, 2, 1, -1), (1, 11, 2, 0, NULL, 0,"
            " 0, -1), (2, 21, 1, 7, 0, 0, 0, -1), (2, 24, 1, 5, 0, 1, 0, 8), (3, 31, 1, 7, 0, 0, 0, -1),"
            " (3, 33, 1, 6, 0, 0, 0, -1), (4, 41, 1, 7, 0, 0, 0, -1), (4, 44, 1, 5, 0, 0, 0, -1)");
    }
    static void TearDownTestSuite()
    {
        // The member is static, so without this reset the database object would live on until
        // static destruction, after the suite has ended.
        s_database.reset();
        std::filesystem::remove_all(FloorPlanFolder());
    }
    void SetUp() override
    {
        m_app = std::make_unique<publishtest::RunTestApp>(*s_database, "oxel_publish_batch");
        // CTsyIntApi holds its database statically, so it must point at the application of the
        // current case before anything in the case uses the API.
        CTsyIntApi::SetDb(&m_app->Db());
    }
    void TearDown() override
    {
        // The static pointer is cleared before m_app is destroyed below, otherwise it would refer
        // to a database object that is gone.
        CTsyIntApi::SetDb(nullptr);
        // CObList stores plain pointers and does not delete the objects behind them, so the
        // entries have to be freed explicitly.
        DeleteBatchList(m_list);
        m_app.reset();
        // Build inserts its request under the fixed id 30 and Logged joins the whole notify_log
        // table, so rows left here would show up in the next case. The seeded rows stay.
        s_database->Execute("DELETE FROM tsydata.request; DELETE FROM tsydata.notify_log");
    }

    // Builds the list of a batch request on the location for the package and destination set.
    void Build(int level, long locationId, int package, int destinationSet, int destinationType,
               const std::string& extra = "")
    {
        // The column order differs from the parameter order: the location goes to num_parm5 and
        // its level to num_parm6. The planogram master 950 has no row in pogmaster, so an entry
        // showing 950 can have taken it from nowhere but this request.
        s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                            " num_parm4, num_parm5, num_parm6, date_parm7, date_parm8, bigchar_parm10,"
                            " pogmaster_id) VALUES (30, 300, 501, 10, " +
                            std::to_string(package) + ", " + std::to_string(destinationSet) + ", 2, " +
                            std::to_string(locationId) + ", " + std::to_string(level) +
                            ", DATE '2026-01-01', DATE '2026-12-31', 'COMP', 950)" + extra);
        CRequestSet request(&m_app->Db());
        request.m_strFilter = "request_id = 30";
        request.Open();
        // A failing ASSERT returns from Build alone, not from the case that called it, and m_list
        // then stays as it was.
        ASSERT_FALSE(request.IsEOF());
        CDWordArray levels;
        ReadPackageLevels(m_app->Db(), package, levels);
        CLocationStack stores;
        ReadStores(m_app->Db(), stores, level, locationId);
        // The request is closed before the list is built, yet it is still passed on: its planogram
        // master 950 appears in the entry of a model section.
        request.Close();
        BuildBatchList(stores, m_app->Db(), m_list, request, levels, 30, package, destinationType);
    }

    // level:location:bookmark:sequence:header, then the planogram master and planogram when
    // set, and the view name, user id and name.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> entries;
        // GetNext returns the entry at pos and moves pos on, and pos becomes null after the tail,
        // which ends the loop. An empty list gives a null head position and so an empty vector.
        for (POSITION pos = m_list.GetHeadPosition(); pos;) {
            const auto* entry = static_cast<const CBatchData*>(m_list.GetNext(pos));
            std::string text = std::to_string(entry->m_nLevel) + ":" + std::to_string(entry->m_lLocationId) + ":" +
                               std::to_string(entry->m_lBookmarkId) + ":" + std::to_string(entry->m_nSequence) + ":" +
                               std::to_string(entry->m_bHeader);
            // One non-zero id is enough to print both, so a master without a planogram reads as
            // "pog 950/0". An entry with neither id has no such part at all.
            if (entry->m_lPogMasterId || entry->m_lSectionId)
                text += " pog " + std::to_string(entry->m_lPogMasterId) + "/" + std::to_string(entry->m_lSectionId);
            text += " " + std::string(entry->m_strViewName.GetString()) + "|" + entry->m_strUserId.GetString() + "|" +
                    entry->m_strName.GetString();
            entries.push_back(text);
        }
        return entries;
    }
    std::string Logged() const
    {
        // Ordering by id makes the joined text independent of the order in which the server
        // returns the rows. concat_ws leaves out a null column instead of turning the whole row
        // into null.
        return s_database->QueryValue("SELECT string_agg(concat_ws('|', status, description), '; ' ORDER BY"
                                      " notify_log_id) FROM tsydata.notify_log");
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    std::unique_ptr<publishtest::RunTestApp> m_app;
    // Owns its entries by convention: whoever refills the list within a case calls DeleteBatchList
    // first, and TearDown does it at the end.
    CObList m_list;
};

TEST_F(BatchList, AStoreWithStoreViewsGetsOneEntryPerViewTheFirstOpeningTheGroupAndItsFloorPlan)
{
    // Package 1 has rows for levels 4 to 7 but views at level 4 alone, so departments, aisles and
    // sections add nothing. Its second view row, with bookmark 0, comes out as the floor plan
    // entry with bookmark -9999.
    Build(4, 41, 1, 1, 0);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"4:41:7:1:1 Store Layout|S41|Alpha Store",
                                                   "4:41:-9999:2:0 Store Floor Plan|S41|Alpha Store"}));
    const auto* first = static_cast<const CBatchData*>(m_list.GetHead());
    EXPECT_EQ(first->m_lDestinationSetId, 1);
    // This and the next value come from the first view row of package 1, which has page_layout 2
    // and print_segments 1.
    EXPECT_EQ(first->m_nPageLayout, 2);
    EXPECT_EQ(first->m_nPrintSegments, 1);
    EXPECT_EQ(first->m_nFileGroup, 1);
    EXPECT_EQ(first->m_nModuleType, 0);
    // The expected text goes through the same Format call, so the comparison does not depend on
    // the date format of the locale.
    COleDateTime setDate(2026, 9, 30, 0, 0, 0);
    EXPECT_EQ(std::string(first->m_strDate.GetString()), std::string(setDate.Format(VAR_DATEVALUEONLY).GetString()))
        << "the store's set date, date only";
    const auto* plan = static_cast<const CBatchData*>(m_list.GetTail());
    EXPECT_EQ(std::string(plan->m_strFloorPlanFile.GetString()), FloorPlanFolder() + "/store41.DWG");
    // The floor plan's view row has a null module type, which ends up as -1, while the 0 of the
    // store view above is a real value.
    EXPECT_EQ(plan->m_nModuleType, -1);
}

TEST_F(BatchList, LocationsWithoutViewsOpenHeadersOnlyAboveViewsAndMissingLevelsAreStepped)
{
    CDWordArray levels;
    ReadPackageLevels(m_app->Db(), 3, levels);
    // Package 3 has level rows for 4, 5, 6 and 7, but views under 4 and 6 alone. The result holds
    // the levels with views, in ascending order.
    ASSERT_EQ(levels.GetSize(), 2);
    EXPECT_EQ(levels[0], 4u);
    EXPECT_EQ(levels[1], 6u);
    // Starting from chain 1 walks both stores. The sequence counts views and starts again at 1 for
    // each store, while the bakery header has sequence 0 and uses up no number: Alpha runs 1, 0, 2
    // and Beta 1, 2. Level 7 has no views here, so no aisle is followed down to its sections.
    Build(1, 1, 3, 1, 0);
    // The dairy has no aisle: no header; Beta has no department: its aisle comes straight.
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             "4:41:7:1:1 Store Layout|S41|Alpha Store", "5:51:0:0:0 |D51|Bakery",
                             "6:61:6:2:0 Aisle Layout|A61|Aisle One", "4:42:7:1:1 Store Layout|S42|Beta Store",
                             "6:63:6:2:0 Aisle Layout|A63|Aisle Two"}));
}

TEST_F(BatchList, SectionsListTheirChosenPlanogramsAndFileDestinationsKeepASectionWithout)
{
    // Package 2 has views at levels 4 and 7, so departments and aisles appear as headers with
    // bookmark 0 and sequence 0. The dairy keeps its header even when its one section, 72, is left
    // out for having no planogram.
    const std::vector<std::string> above = {"4:41:7:1:1 Store Layout|S41|Alpha Store", "5:51:0:0:0 |D51|Bakery",
                                            "6:61:0:0:0 |A61|Aisle One",
                                            "7:71:5:2:0 pog 901/171 Section Layout|P71|Bread Bay",
                                            "5:52:0:0:0 |D52|Dairy"};
    // Section 71 has two masters. 901 is approved and started on 2026-06-02; 902 has approval
    // status 0 and no actual start, and it is not listed although its planned start lies within
    // the request's dates.
    Build(4, 41, 2, 1, 0);
    EXPECT_EQ(Entries(), above) << "the approved planogram only; the layer-0 and model sections are not walked";
    // The planograms chosen for a section are kept as rows of pogitem_pog while the list is built.
    // None may remain afterwards.
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.pogitem_pog"), "0") << "the lists are removed";
    // FindIndex counts from zero, so 3 is the fourth entry, section 71. Its overlay set 8 and page
    // layout 1 come from the level 7 view row of package 2.
    const auto* section = static_cast<const CBatchData*>(m_list.GetAt(m_list.FindIndex(3)));
    EXPECT_EQ(section->m_lOverlaySetId, 8);
    EXPECT_EQ(section->m_nPageLayout, 1);

    // The list and the request row must both go before the second Build, so that Entries shows the
    // second run alone and the filter on request 30 finds a single row.
    DeleteBatchList(m_list);
    s_database->Execute("DELETE FROM tsydata.request");
    // Destination type 1 writes files. Section 72 now follows with sequence 3, after the store
    // view with 1 and section 71 with 2, and without a "pog" part because both of its ids are 0.
    Build(4, 41, 2, 1, 1);
    std::vector<std::string> files = above;
    files.push_back("7:72:5:3:0 Section Layout|P72|Milk Bay");
    EXPECT_EQ(Entries(), files) << "a file destination keeps the section that has no planogram";
}

TEST_F(BatchList, AModelSectionIsPrintedOnceWithTheRequestsPlanogramBelowItsAncestorsHeaders)
{
    // Section 74 has record type M and no master of its own, so the entry takes 950 from the
    // request and its planogram id stays 0. Package 2 does have a store view, but a request that
    // starts at a section gets the store as a bare header, here with "Model Planogram" in place of
    // the user id and name.
    Build(7, 74, 2, 1, 0);
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             "4:41:0:0:1 |Model Planogram|Model Planogram", "5:51:0:0:0 |D51|Bakery",
                             "6:61:0:0:0 |A61|Aisle One", "7:74:5:1:0 pog 950/0 Section Layout|P74|Model Bay"}));
    EXPECT_TRUE(static_cast<const CBatchData*>(m_list.GetHead())->m_strDate.IsEmpty());
}

TEST_F(BatchList, ALayoutSectionRequestOpensWithTheStoresHeaderAndItsSetDate)
{
    // Destination type 3 is the web one. The section date checked below is the actual start of
    // master 901, 2026-06-02, and not its planned start a day earlier.
    Build(7, 71, 2, 1, 3);
    // ASSERT rather than EXPECT, because GetHead and GetTail below need a list that is not empty.
    ASSERT_EQ(Entries(), (std::vector<std::string>{"4:41:0:0:1 |S41|Alpha Store", "5:51:0:0:0 |D51|Bakery",
                                                   "6:61:0:0:0 |A61|Aisle One",
                                                   "7:71:5:1:0 pog 901/171 Section Layout|P71|Bread Bay"}));
    EXPECT_FALSE(static_cast<const CBatchData*>(m_list.GetHead())->m_strDate.IsEmpty());
    EXPECT_EQ(std::string(static_cast<const CBatchData*>(m_list.GetTail())->m_strDate.GetString()), "2026-06-02")
        << "a web planogram carries its start date";
}

TEST_F(BatchList, AStoreWithoutItsOwnDestinationSetIsPassedOverWithANotification)
{
    // A destination set of -1 makes each store use its own. Alpha has set 1, while Beta's column
    // is null, so Beta is passed over. With an explicit set in the request, as in the case with
    // package 3, Beta is listed.
    Build(1, 1, 1, -1, -1);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"4:41:7:1:1 Store Layout|S41|Alpha Store",
                                                   "4:41:-9999:2:0 Store Floor Plan|S41|Alpha Store"}))
        << "Beta has no set and its drawing does not exist";
    // The entry carries the set found for the store, not the -1 of the request.
    EXPECT_EQ(static_cast<const CBatchData*>(m_list.GetHead())->m_lDestinationSetId, 1);
    EXPECT_EQ(Logged(), "1|Distribution Package : Default Destination Set ID missing for the store !");
}

TEST_F(BatchList, APackageWithoutARowForAWalkedLevelEndsTheListWithANotification)
{
    // Package 4 has rows for levels 4 and 7 but none for 5. Alpha's store view is added first,
    // then the step down to its departments finds no level row and the whole list ends there. Beta
    // is not reached, although its own level 4 row exists, and a single notification is written.
    Build(1, 1, 4, 1, 0);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"4:41:7:1:1 Store Layout|S41|Alpha Store"}));
    EXPECT_EQ(Logged(), "5|Printlvls table not updated for Printset ID");
}

TEST_F(BatchList, FileGroupsBelowStoreLevelAreNumberedByThePackagesViewOrder)
{
    struct Row {
        int level;
        long id;
        long bookmark;
    };
    // The entries are made by hand, so aisle 62 needs no row in the database. The bookmarks of
    // levels 4 and 6 are those of package 3, whose store view comes before its aisle view.
    const Row rows[] = {{4, 41, 7}, {6, 61, 6}, {7, 71, 5}, {6, 62, 6}};
    auto groups = [&](bool wholeRequest) {
        for (int i = 0; i < 4; ++i) {
            auto* entry = new CBatchData;
            // Set takes the sequence as the first file group as well, so the groups are 1, 2, 3, 4
            // before NumberFileGroups runs. Just the first entry is flagged as a header.
            entry->Set(rows[i].level, rows[i].id, 0, 0, 1, rows[i].bookmark, 0, 0, 0, i + 1, "", "", "", "", 0,
                       i == 0 ? 1 : 0);
            // A location id of -1 in the first entry marks a list that covers the whole request.
            if (i == 0 && wholeRequest)
                entry->m_lLocationId = -1;
            m_list.AddTail(entry);
        }
        NumberFileGroups(m_list, 1, 3);
        std::string text;
        for (POSITION pos = m_list.GetHeadPosition(); pos;)
            text += std::to_string(static_cast<const CBatchData*>(m_list.GetNext(pos))->m_nFileGroup);
        // Emptying the list here lets the lambda run several times in one case, each time on four
        // new entries.
        DeleteBatchList(m_list);
        return text;
    };
    EXPECT_EQ(groups(false), "1234") << "the default level 4 changes nothing";
    s_database->Execute("INSERT INTO tsyapp.userpref (tsy_user_id, key_1, value_1) VALUES (-1, 'DISTRIB_FILE_LOC_LEVEL', '6')");
    // Preferences are held in memory, so the row inserted above takes effect after they are
    // dropped and read again.
    CPreference::Cleanup();
    CPreference::Initialize();
    // With level 6, aisle 61 opens a group at 2, the place of the aisle view in the package, and
    // section 71 inside it gets 3. Aisle 62 opens a new group and goes back to 2.
    EXPECT_EQ(groups(false), "1232") << "a level-6 group starts at its view's place and numbers what it holds";
    EXPECT_EQ(groups(true), "1234") << "a whole-request list is left alone";
    // The row is removed and the preferences are read once more, so that later cases in this
    // process work with the default level again.
    s_database->Execute("DELETE FROM tsyapp.userpref");
    CPreference::Cleanup();
    CPreference::Initialize();
}

TEST_F(BatchList, FloorPlanDrawingsAreExistingDwgOrDxfFiles)
{
    // The file holds the plain text "drawing", so the answer rests on the file's presence and its
    // extension, whose case does not matter.
    EXPECT_TRUE(IsFloorPlanDrawing((FloorPlanFolder() + "/store41.DWG").c_str()));
    std::ofstream(FloorPlanFolder() + "/store42.dxf") << "0\nEOF\n";
    EXPECT_TRUE(IsFloorPlanDrawing((FloorPlanFolder() + "/store42.dxf").c_str()));
    EXPECT_FALSE(IsFloorPlanDrawing((FloorPlanFolder() + "/none.dwg").c_str()));
    EXPECT_FALSE(IsFloorPlanDrawing(""));
    // The bare word has no extension and names no existing drawing, so ending in the right letters
    // is not enough.
    EXPECT_FALSE(IsFloorPlanDrawing("dwg"));
    // This file does exist, which leaves the extension as the reason for the refusal.
    std::ofstream(FloorPlanFolder() + "/plan.pdf") << "x";
    EXPECT_FALSE(IsFloorPlanDrawing((FloorPlanFolder() + "/plan.pdf").c_str()));
}

TEST(BatchEntry, InitSetAndCopyKeepEveryField)
{
    CBatchData entry;
    EXPECT_EQ(entry.m_nModuleType, -1);
    entry.Set(7, 71, 901, 171, 3, 5, 8, 1, 2, 4, "P71", "Bread Bay", "2026-06-02", "Layout", 0, 0);
    // The path, the page files and the view count are not parameters of Set, so they are filled
    // directly to have the copy cover them too.
    entry.m_strPath = "lv4_S41_41\\lv7_71";
    entry.m_strPageFiles[3] = "page";
    entry.m_nViewCount = 6;
    CBatchData copy;
    // Since copy already exists, this runs the assignment operator and not the copy constructor.
    copy = entry;
    EXPECT_EQ(copy.m_nFileGroup, 4) << "the sequence is the first file group";
    EXPECT_EQ(std::string(copy.m_strPath.GetString()), "lv4_S41_41\\lv7_71");
    EXPECT_EQ(std::string(copy.m_strPageFiles[3].GetString()), "page");
    EXPECT_EQ(copy.m_lPogMasterId, 901);
    EXPECT_EQ(copy.m_lSectionId, 171);
    EXPECT_EQ(copy.m_lOverlaySetId, 8);
    EXPECT_EQ(copy.m_nViewCount, 6);
    // Init brings a used entry back to its starting state. The module type returns to -1, not to
    // the 0 that Set had stored.
    copy.Init();
    EXPECT_TRUE(copy.m_strPath.IsEmpty());
    EXPECT_EQ(copy.m_lBookmarkId, 0);
    EXPECT_EQ(copy.m_nModuleType, -1);
}

TEST(BatchEntry, TheLocationStackGivesNodesBackLastInFirstOut)
{
    CLocationStack stack;
    EXPECT_TRUE(stack.IsEmpty());
    stack.Push(new CLocationNode(5, 1, "a", "A", ""));
    stack.Push(new CLocationNode(5, 2, "b", "B", ""));
    stack.Push(new CLocationNode(5, 3, "c", "C", ""));
    // Pop hands the node over to the caller, who has to delete it; the unique_ptr does that here.
    std::unique_ptr<CLocationNode> top(stack.Pop());
    EXPECT_EQ(top->m_lId, 3);
    // Pop runs before reset deletes the node held so far, so node 3 is freed once node 2 has been
    // taken.
    top.reset(stack.Pop());
    EXPECT_EQ(top->m_lId, 2);
    EXPECT_FALSE(stack.IsEmpty()) << "the remaining node is deleted with the stack";
}

}  // namespace

namespace {

// The web layout's planogram types pick current and later-starting masters of a section.
TEST_F(BatchList, WebLayoutTypesPickCurrentAndLaterPlanograms)
{
    // The dates are relative to current_date, so each master keeps its role whenever the suite
    // runs. What separates 911 from 912 is the last update of the planogram: 20 days ago lies
    // before the approval 10 days ago, 2 days ago lies after it.
    s_database->Execute(
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7mast_id, record_type, layer, last_update) VALUES"
        " (75, 'P75', 701, 'L', 1, NULL), (181, 'G181', 701, 'M', 0, current_date - 20),"
        " (182, 'G182', 701, 'M', 0, current_date - 2), (183, 'G183', 701, 'M', 0, NULL),"
        " (184, 'G184', 701, 'M', 0, NULL);"
        "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, pog_actual_start, pog_end_date,"
        " approval_status, approval_date) VALUES"
        // unchanged since approval, changed since approval, starting later, ended
        " (911, 181, 75, current_date - 30, NULL, 1, current_date - 10),"
        " (912, 182, 75, current_date - 30, NULL, 1, current_date - 10),"
        " (913, 183, 75, current_date + 30, NULL, 0, NULL),"
        " (914, 184, 75, current_date - 90, current_date - 60, 1, current_date - 100)");
    const struct {
        // Type 8 takes the current masters and the one starting later, type 9 drops the current
        // one that is unchanged since its approval, and type 10 keeps just the later one. Master
        // 914 ended 60 days ago and is in none of them.
        int type;
        const char* masters;
    } cases[] = {{8, "911 912 913"}, {9, "912 913"}, {10, "913"}};
    CTsyIntApi api;
    for (const auto& c : cases) {
        // The planograms are not returned directly: the call writes them to pogitem_pog and gives
        // back the request_id they are stored under, with 0 meaning that there is no list. The two
        // days passed as the range match none of the masters by design, since these types ignore
        // them.
        const long list = api.GetDistPlanograms(75, 7, CTime(2026, 1, 1, 0, 0, 0), CTime(2026, 1, 2, 0, 0, 0), c.type, 'N');
        ASSERT_NE(list, 0) << c.type;
        EXPECT_EQ(s_database->QueryValue("SELECT string_agg(pog_master_id::text, ' ' ORDER BY pog_master_id) FROM"
                                         " tsydata.pogitem_pog WHERE request_id = " +
                                         std::to_string(list)),
                  c.masters)
            << "type " << c.type << ": the dates are not looked at";
        // Each list is removed after its check, as another case expects pogitem_pog to be empty.
        api.DeletePogitemPog(list);
    }
    // The masters are deleted before the sections they refer to, and the shared database is back
    // to its seeded state for the other cases.
    s_database->Execute("DELETE FROM tsydata.pogmaster WHERE pog_master_id BETWEEN 911 AND 914;"
                        " DELETE FROM tsydata.lv7loc WHERE lv7loc_id IN (75, 181, 182, 183, 184)");
}

}  // namespace
