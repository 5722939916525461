// The main frame's planogram operations on a real database: store assignments copied from one
// planogram to another, skipping stores closed today, all in one transaction.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "EntityBits.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "FieldIdConv.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Checks two static functions of the main frame against real tables. SetUp reloads the store and
// assignment rows for every test, then logs on and builds the shell application with its field
// map. Three tests run the assignment copy for planogram 9300 or 9301 and read the rows of 9400
// back as one text. The last one leaves the copy out and puts the closed-store question directly,
// through a data row that holds just a store.
class PogOperations : public OwnDatabaseTest {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // Store 4811 open, 4812 closing today, 4813 tomorrow, 4814 closed last year; planogram
        // 9300 assigned to all four, 9301 to none.
        s_database->Execute(
            "DELETE FROM tsydata.pogmaster; DELETE FROM tsydata.lv4loc;"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, close_date) VALUES (4811, NULL), (4812, current_date),"
            " (4813, current_date + 1), (4814, current_date - 365);"
            "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, lv7_version_id, live_lv7loc_id,"
            " pog_lv4loc_id, pog_planned_start, pog_actual_start, pog_end_date, approval_status, pog_mvmt_applied)"
            " VALUES (31, 9300, 'P-93', 1, 7311, 4811, current_date - 10, current_date - 5, current_date + 90, 1, 1),"
            " (32, 9300, 'P-93', 1, 7312, 4812, current_date - 10, NULL, NULL, 1, 0),"
            " (33, 9300, 'P-93', 1, 7313, 4813, current_date - 10, NULL, NULL, 0, 0),"
            " (34, 9300, 'P-93', 1, 7314, 4814, current_date - 10, NULL, NULL, 0, 0)");
        testsupport::LogOnTo(*s_database, "oxel_pogops");
        m_app = std::make_unique<CShellTestApp>();
        testsupport::LoadMap(*m_app, m_map);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, so the application is gone before its logon ends.
        m_app.reset();
        testsupport::LogOff();
    }

    // The copies of planogram 9400, one line per row by store.
    static std::string Copies()
    {
        // Dates and nulls are reduced to t or f, so the expected text is the same on any day. The
        // final column shows that the copy got a key above 34, the highest one seeded. concat_ws
        // leaves out NULL arguments, so a NULL in a plain column would shorten the line.
        return s_database->QueryValue(
            "SELECT string_agg(concat_ws('|', pog_userid, lv7_version_id, live_lv7loc_id, pog_lv4loc_id,"
            " pog_planned_start = current_date, pog_actual_start IS NULL, pog_end_date IS NULL, approval_status,"
            " pog_mvmt_applied, pog_master_id > 34), ' ' ORDER BY pog_lv4loc_id)"
            " FROM tsydata.pogmaster WHERE pog_model_id = 9400");
    }

    CSchemaMapping m_map;
    std::unique_ptr<CShellTestApp> m_app;
};

}  // namespace

TEST_F(PogOperations, AssignmentsAreCopiedToOpenStoresOnly)
{
    CMainFrame::CopyAssignments(9300, 9400, "P-94", 2);
    // Stores 4812 and 4814 drop out. Row 31 has an actual start, an end date, approval 1 and
    // movement 1, yet its copy has none of these: just the live ID and the store carry over.
    EXPECT_EQ(Copies(), "P-94|2|7311|4811|t|t|t|0|0|t P-94|2|7313|4813|t|t|t|0|0|t");
    // Four seeded rows and two copies make six; a key given twice would lower the count.
    EXPECT_EQ(s_database->QueryValue("SELECT count(DISTINCT pog_master_id) FROM tsydata.pogmaster"), "6");
}

TEST_F(PogOperations, APlanogramWithoutAssignmentsCopiesNothingSilently)
{
    BoxRecorder boxes;
    CMainFrame::CopyAssignments(9301, 9400, "P-94", 2);
    EXPECT_EQ(Copies(), "");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PogOperations, AFailingCopyLeavesNoneOfTheCopies)
{
    // NOT VALID is needed because row 33 already holds store 4813; new rows are still checked. The
    // copy for 4811 breaks no rule, so its absence afterwards shows that the whole copy was
    // undone.
    s_database->Execute("ALTER TABLE tsydata.pogmaster ADD CONSTRAINT no_4813 CHECK (pog_lv4loc_id <> 4813) NOT VALID");
    BoxRecorder boxes;
    CMainFrame::CopyAssignments(9300, 9400, "P-94", 2);
    // SetUp inserts a row for store 4813 itself, which would fail if the constraint were still
    // there.
    s_database->Execute("ALTER TABLE tsydata.pogmaster DROP CONSTRAINT no_4813");
    EXPECT_EQ(Copies(), "");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.Find("no_4813"), -1) << boxes.boxes[0].text.GetString();
}

TEST_F(PogOperations, AStoreIsClosedFromItsCloseDateOn)
{
    CDataDef def(m_app->GetLorvantiDb(), HL_POGMASTER, ENTITY_POGMASTER);
    std::unique_ptr<CData> row(def.NewData());
    const CTime now = CTime::GetCurrentTime();
    const CTime today(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    // The days are added to today's midnight. Store 4813 closes tomorrow, so it is open at 0 and
    // closed at 1, while 4812 is closed on its very close date. Store 4899 has no row in lv4loc
    // and counts as closed.
    struct Case {
        long store;
        int days;
        BOOL closed;
    } cases[] = {{4811, 0, 0}, {4812, 0, 1}, {4813, 0, 0}, {4813, 1, 1}, {4814, 0, 1}, {4899, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        CDV store(DV_LONG);
        store.SetNum(c.store);
        row->SetValue(CFieldIdConv::AppField2MapField(7, HL_POGMASTER, ENTITY_POGMASTER), &store, nullptr, 1);
        EXPECT_EQ(CMainFrame::IsStoreClosed(row.get(), today + CTimeSpan(c.days, 0, 0, 0)), c.closed);
    }
}
