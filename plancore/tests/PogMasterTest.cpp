// The planogram master service on the application's connection: a planogram is approved when
// one of its master rows carries a non-zero approval status, whatever the order of its rows;
// the application answers the data model's question through it.
#include "lifecycle/PogMaster.h"
#include "shell/DbWinApp.h"

#include "LorvantiDb.h"

#include "SchemaMapping.h"

#include "DialogHooks.h"
#include "AppLogon.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 9001: an unapproved row of a lower key and an approved one; 9002: an unapproved row and one
// whose status is not set; 9004: an approved row under a status other than 1.
const char* const kAssignments =
    "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, pog_lv4loc_id, approval_status) "
    "VALUES (1, 9001, 7101, 4001, 0), (2, 9001, 7102, 4001, 1), (3, 9002, 7101, 4001, 0),"
    " (4, 9002, 7103, 4001, NULL), (5, 9004, 7101, 4001, 2);";

using testsupport::TestApp;

class PogMaster : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto& database = testsupport::SchemaDatabase();
        database.Execute(kAssignments);
        testsupport::LogOnTo(database, "oxel_plancore");
    }
    void TearDown() override
    {
        testsupport::LogOff();
        // The next test of the process starts from the same rows.
        testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.pogmaster");
    }

    void LoadMap(CDbWinApp& app) { testsupport::LoadMap(app, m_map); }

    CSchemaMapping m_map;
};

TEST_F(PogMaster, APlanogramIsApprovedWhenOneOfItsRowsIs)
{
    TestApp app;
    LoadMap(app);
    struct Case {
        long planogram;
        BOOL approved;
    };
    const Case cases[] = {{9001, TRUE}, {9002, FALSE}, {9003, FALSE}, {9004, TRUE}, {0, FALSE}, {-1, FALSE}};
    testsupport::MessageBoxScript boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planogram);
        CPogMaster master;
        EXPECT_EQ(master.IsApproved(c.planogram), c.approved);
        EXPECT_EQ(app.IsPlanogramApproved(c.planogram), c.approved);
    }
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(PogMaster, WithoutAConnectionNothingIsApproved)
{
    testsupport::LogOff();
    TestApp app;
    EXPECT_EQ(app.GetLorvantiDb(), nullptr);
    CPogMaster master;
    EXPECT_FALSE(master.IsApproved(9001));
    EXPECT_FALSE(app.IsPlanogramApproved(9001));
}

}  // namespace
