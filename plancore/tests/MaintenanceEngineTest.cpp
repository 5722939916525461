// The planogram maintenance engine: the fit of an incoming unit into an old block as a table
// of boxes, and replace, add and remove jobs run on the sample database with their position,
// job item and notification rows read back, database errors forced at their statements.
#include "lifecycle/MaintenanceFit.h"
#include "lifecycle/PlanogramMaintenance.h"

#include "Preference.h"

#include "LorvantiDb.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "ScriptedOdbc.h"
#include "SqlTrace.h"
#include "helpers/ShellTestApp.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

using maintenance::FitIncomingUnit;
using maintenance::IncomingFacings;
using maintenance::OldBlock;

// One row of the fit table: the old block, the incoming unit's width, height and depth, and the
// answer expected. Rows are filled by position, so a member added or moved here shifts the values
// of every row. Where fits is false the columns after it are fillers that the loop never compares,
// and x and y count only where hanging is true.
struct EngineFitCase {
    const char* name;
    OldBlock old;
    double qw, qh, qd;
    bool fits;
    int wide, high, deep, capsWide, capsHigh, capsDeep;
    bool hanging;
    double x, y;
};

// Sets the three sizes and leaves the other fields as OldBlock starts them, so the builders below
// switch on capping, nesting, holes or gaps one at a time.
OldBlock EngineBlock(double w, double h, double d)
{
    OldBlock block;
    block.width = w;
    block.height = h;
    block.depth = d;
    return block;
}

OldBlock EngineCapped(int method, int capsHigh = 0, int capsDeep = 0, bool fillDeep = false)
{
    OldBlock block = EngineBlock(0.6, 0.5, 0.4);
    block.capMethod = method;
    block.capsHigh = capsHigh;
    block.capsDeep = capsDeep;
    block.fillCapsDeep = fillDeep;
    return block;
}

// The first unit takes its full size and each further one a step. Nested left with a step of 0.05,
// a unit 0.1 wide in 0.5 gives 1 + 0.4 / 0.05 = 9 wide, where the plain count is 5. A step of 0
// falls back to that plain count. Both direction fields get the same value.
OldBlock EngineNested(int direction, double step)
{
    OldBlock block = EngineBlock(0.5, 0.4, 0.3);
    block.nestDirection = direction;
    block.effectiveNest = direction;
    block.nestStep = step;
    return block;
}

// Only the first hole is in use. With down and across left at 0 the expected hole is the default
// one: half the unit's width across and 0.0254 down, so a unit 0.08 wide and 0.15 high lands at x
// -0.04 and y -0.1246. The parent width shows up in the result for type 6 alone, which adds half
// of 0.006 to x.
OldBlock EngineHanging(int type, double down = 0, double across = 0)
{
    OldBlock block = EngineBlock(0.1, 0.2, 0.3);
    block.parentType = type;
    block.parentWidth = 0.006;
    block.holeUsed[0] = true;
    block.holeDown[0] = down;
    block.holeAcross[0] = across;
    return block;
}

// The gap changes the count here: without it 0.5 / 0.1 gives 5 wide, with it 4. Height and depth
// take no gap, so both stay at 0.3 / 0.1 = 3.
OldBlock EngineGapped()
{
    OldBlock block = EngineBlock(0.5, 0.3, 0.3);
    block.parentType = 2;
    block.gapsOn = true;
    block.gapMode = 1;
    block.gapWidth = 0.02;
    return block;
}

}  // namespace

// Several rows divide sizes that floating point cannot hold exactly: 0.3 / 0.1 comes out just
// below 3, and the rows still expect 3. A change to the rounding or the tolerance of the fit shows
// up in these rows first, while the row of 0.30002 against 0.3 holds the tolerance down from the
// other side.
TEST(MaintenanceFit, TheIncomingUnitFillsTheOldBlockByNestingCappingOrFixture)
{
    // Units of 0.1 x 0.1 x 0.1 unless the case says otherwise.
    const EngineFitCase cases[] = {
        {"exactly as wide fits", EngineBlock(0.3, 0.2, 0.1), 0.3, 0.2, 0.1, true, 1, 1, 1, 0, 0, 0, false, 0, 0},
        {"wider by more than the tolerance", EngineBlock(0.3, 0.2, 0.1), 0.30002, 0.2, 0.1, false, 1, 1, 1, 0, 0, 0, false, 0, 0},
        {"taller does not fit", EngineBlock(0.3, 0.2, 0.1), 0.1, 0.25, 0.1, false, 1, 1, 1, 0, 0, 0, false, 0, 0},
        {"a unit without a size", EngineBlock(0.3, 0.2, 0.1), 0, 0.1, 0.1, false, 1, 1, 1, 0, 0, 0, false, 0, 0},
        {"plain block", EngineBlock(0.35, 0.25, 0.3), 0.1, 0.1, 0.1, true, 3, 2, 3, 0, 0, 0, false, 0, 0},
        // Capping: wide 6, deep 4, caps wide 6; method 3 one high, the rest of 0.4 in caps of
        // 0.1; method 2 five high with 0 left; method 1 likewise; others bounded by the old caps.
        {"capping method 3", EngineCapped(3), 0.1, 0.1, 0.1, true, 6, 1, 4, 6, 4, 1, false, 0, 0},
        {"capping method 2", EngineCapped(2), 0.1, 0.12, 0.1, true, 6, 4, 4, 6, 0, 1, false, 0, 0},
        {"capping method 2 with room", EngineCapped(2), 0.1, 0.15, 0.05, true, 6, 3, 8, 6, 1, 1, false, 0, 0},
        {"capping method 1 room for one", EngineCapped(1), 0.1, 0.15, 0.05, true, 6, 3, 8, 6, 1, 1, false, 0, 0},
        {"capping method 1 no room", EngineCapped(1), 0.1, 0.12, 0.1, true, 6, 4, 4, 6, 0, 1, false, 0, 0},
        {"capping fills deep", EngineCapped(2, 0, 0, true), 0.1, 0.15, 0.05, true, 6, 3, 8, 6, 1, 2, false, 0, 0},
        {"other method bounded by the old caps", EngineCapped(7, 2, 9), 0.1, 0.15, 0.02, true, 6, 3, 20, 6, 2, 2, false, 0, 0},
        {"other method keeps fewer old caps deep", EngineCapped(7, 5, 1), 0.1, 0.15, 0.02, true, 6, 3, 20, 6, 2, 1, false, 0, 0},
        // Nesting: the step on the axis of the direction only; caps stay 0.
        {"nested left", EngineNested(1, 0.05), 0.1, 0.1, 0.1, true, 9, 4, 3, 0, 0, 0, false, 0, 0},
        {"nested up", EngineNested(3, 0.05), 0.1, 0.1, 0.1, true, 5, 7, 3, 0, 0, 0, false, 0, 0},
        {"nested back", EngineNested(6, 0.05), 0.1, 0.1, 0.1, true, 5, 4, 5, 0, 0, 0, false, 0, 0},
        {"nested without a step", EngineNested(1, 0), 0.1, 0.1, 0.1, true, 5, 4, 3, 0, 0, 0, false, 0, 0},
        // Hanging: one wide, one high, the hole of the old position or the default one.
        {"pegboard, zero holes", EngineHanging(4), 0.08, 0.15, 0.1, true, 1, 1, 3, 0, 0, 0, true, -0.04, 0.0254 - 0.15},
        {"pegboard, the old hole", EngineHanging(4, 0.01, 0.03), 0.08, 0.15, 0.1, true, 1, 1, 3, 0, 0, 0, true, -0.03, 0.01 - 0.15},
        {"peg bar, zero holes", EngineHanging(6), 0.08, 0.15, 0.1, true, 1, 1, 3, 0, 0, 0, true, 0.003 - 0.04, 0.0254 - 0.15},
        // A gapped shelf: both widths take one gap (0.52 / 0.12).
        {"gapped shelf", EngineGapped(), 0.1, 0.1, 0.1, true, 4, 3, 3, 0, 0, 0, false, 0, 0},
    };
    // The trace puts the row's name into the failure text, as the rows share the same expectation
    // lines.
    for (const EngineFitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IncomingFacings out = FitIncomingUnit(c.old, c.qw, c.qh, c.qd);
        // A wrong answer here ends the whole test, so the rows after it are not run; a wrong count
        // further down is reported and the loop goes on.
        ASSERT_EQ(out.fits, c.fits);
        if (!c.fits)
            continue;
        EXPECT_EQ(out.wide, c.wide);
        EXPECT_EQ(out.high, c.high);
        EXPECT_EQ(out.deep, c.deep);
        EXPECT_EQ(out.capsWide, c.capsWide);
        EXPECT_EQ(out.capsHigh, c.capsHigh);
        EXPECT_EQ(out.capsDeep, c.capsDeep);
        EXPECT_EQ(out.hanging, c.hanging);
        // Positions come from subtractions such as 0.003 - 0.04, so they are compared within 1e-9
        // and not for equality.
        if (c.hanging) {
            EXPECT_NEAR(out.x, c.x, 1e-9);
            EXPECT_NEAR(out.y, c.y, 1e-9);
        }
    }
}

namespace {

// Incoming products 801 to 806 of the test, each with its merchandise record.
std::string EngineProducts()
{
    // One id serves as both the product's and the merchandise record's key, which lets Job write
    // the same number into both columns of a pair.
    struct Product {
        int id;
        double w, h, d;
        int minWide;
    };
    // The sizes are chosen against the blocks of the sample planograms: 802 is too wide for the
    // block it is offered, 803 is small enough to be refilled in other facings, and 804 would fit
    // by size but asks for at least 10 facings wide.
    const Product products[] = {{801, 0.215, 0.315, 0.075, 1}, {802, 1.5, 0.2, 0.05, 1}, {803, 0.1, 0.15, 0.05, 1},
                                {804, 0.1, 0.1, 0.05, 10},     {805, 0.08, 0.135, 0.05, 1}, {806, 0.03, 0.06, 0.02, 1}};
    std::string sql;
    for (const Product& p : products) {
        const std::string id = std::to_string(p.id);
        sql += "INSERT INTO tsydata.lv10mast (lv10mast_id, name, upc) VALUES (" + id + ", 'New " + id + "', 'U" + id + "');"
               "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id, width, height, depth, min_facings_wide) VALUES (" +
               id + ", " + id + ", " + std::to_string(p.w) + ", " + std::to_string(p.h) + ", " + std::to_string(p.d) + ", " +
               std::to_string(p.minWide) + ");";
    }
    return sql;
}

// Runs the engine through a real application object and its database connection, while m_sample
// prepares and reads the rows from outside. What a test reads back has therefore been committed by
// the engine, or was never changed. Jobs are written with Job, run with DoMaintenance and checked
// through the query helpers.
class MaintenanceEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sample = MakeSampleDatabase();
        // The job, request and notification tables are emptied, so the tests can use small fixed
        // job numbers and compare the whole notification log.
        m_sample->Execute(EngineProducts() + "DELETE FROM tsydata.notify_log; DELETE FROM tsydata.pm_job_item;"
                          " DELETE FROM tsydata.pm_job; DELETE FROM tsydata.pm_assignment; DELETE FROM tsydata.pm_product;"
                          " DELETE FROM tsydata.request;");
        testsupport::QtApp();
        // A data source of each test's own: the driver manager keeps what it read of one.
        static int s_engineSources = 0;
        testsupport::LogOnTo(*m_sample, "oxel_engine" + std::to_string(++s_engineSources));
        // The module handle is borrowed: GetModuleHandle does not raise the module's reference
        // count, so TearDown takes the module out of the resource list but does not free it.
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        m_app = std::make_unique<CShellTestApp>();
        testsupport::LoadMap(*m_app, m_map);
        // The application keeps ownership of the connection, so this pointer is good only until
        // TearDown resets m_app.
        m_pDb = m_app->GetLorvantiDb();
        // A fatal failure in SetUp makes the test framework skip the test body but still run
        // TearDown, so no test sees a null connection.
        ASSERT_NE(m_pDb, nullptr);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the application goes first, while the string
        // module, the logon and the sample database it was built on still stand.
        m_app.reset();
        AfxRemoveResourceModule(m_strings, m_strings);
        testsupport::LogOff();
        m_sample.reset();
    }

    // A job of the type over the planograms with the product pairs (out, in; 0 for none) and
    // its request.
    void Job(int job, int type, const std::vector<long>& planograms, const std::vector<std::pair<int, int>>& pairs,
             int autoApprove = 0)
    {
        // The request takes the job's own number, so both columns show the same value in
        // Notifications. User 2, group 3 and code 511 are fixed here and come back in the expected
        // texts. The statements are gathered in one string and sent together at the end.
        std::string sql = "INSERT INTO tsydata.pm_job (pm_job_id, pm_job_name, tsy_user_id, pm_type_id, auto_approve,"
                          " create_new_version) VALUES (" + std::to_string(job) + ", 'Job', 2, " + std::to_string(type) +
                          ", " + std::to_string(autoApprove) + ", 0);"
                          "INSERT INTO tsydata.request (request_id, job_id, tsy_user_id, tsy_group_id, code, status) VALUES (" +
                          std::to_string(job) + ", " + std::to_string(job) + ", 2, 3, 511, 4);";
        // Items and products draw their keys from this one counter. Job 1 with three planograms
        // and five pairs uses 101 to 103 and then 104 to 108. Up to 99 rows fit before the keys
        // run into those of the next job number.
        int key = job * 100;
        // The current and the original planogram are the same, as for a job whose planograms were
        // not copied.
        for (long planogram : planograms)
            sql += "INSERT INTO tsydata.pm_job_item (pm_job_item_id, pm_job_id, lv7loc_id, orig_lv7loc_id, pm_status_id,"
                   " approval_status) VALUES (" + std::to_string(++key) + ", " + std::to_string(job) + ", " +
                   std::to_string(planogram) + ", " + std::to_string(planogram) + ", 0, 0);";
        for (const auto& [out, in] : pairs) {
            // A 0 becomes NULL in both columns of that side: the pair {0, 801} of an add job
            // writes NULL, NULL for the outgoing product and 801, 801 for the incoming one.
            auto keys = [](int id) { return id ? std::to_string(id) + ", " + std::to_string(id) : std::string("NULL, NULL"); };
            sql += "INSERT INTO tsydata.pm_product (pm_product_id, pm_job_id, out_lv10merch_id, out_lv10mast_id,"
                   " in_lv10merch_id, in_lv10mast_id) VALUES (" + std::to_string(++key) + ", " + std::to_string(job) + ", " +
                   keys(out) + ", " + keys(in) + ");";
        }
        m_sample->Execute(sql);
    }
    std::string Query(const std::string& sql) const { return m_sample->QueryValue(sql); }
    // The position of the product on the planogram: "status|wide|high|deep|capsWide|capsHigh|capsDeep|x|y|z".
    std::string Position(long planogram, int product) const
    {
        // concat_ws leaves out a NULL together with its separator, so a missing value makes the
        // text shorter instead of showing an empty field. The cast to numeric is needed because
        // PostgreSQL rounds to a number of places only for that type. If the product stands there
        // more than once, the position with the lowest key is read.
        return Query("SELECT concat_ws('|', status, facings_wide, facings_high, facings_deep, caps_wide, caps_high,"
                     " caps_deep, round(x_coord::numeric, 4), round(y_coord::numeric, 4), round(z_coord::numeric, 4))"
                     " FROM tsydata.lv10loc WHERE lv7loc_id = " + std::to_string(planogram) + " AND lv10mast_id = " +
                     std::to_string(product) + " ORDER BY lv10loc_id LIMIT 1");
    }
    std::string ItemStatuses(int job) const
    {
        // Gives one planogram:status entry per item in planogram order, such as "90002:4,90003:4",
        // whatever order the engine worked in.
        return Query("SELECT string_agg(lv7loc_id || ':' || pm_status_id, ',' ORDER BY lv7loc_id) FROM tsydata.pm_job_item"
                     " WHERE pm_job_id = " + std::to_string(job));
    }
    std::string Notifications() const
    {
        // string_agg over no rows is NULL, which coalesce turns into an empty text. Ordering by
        // the log's key lists the messages in the order they were written, one per line.
        return Query("SELECT coalesce(string_agg(concat_ws('|', status, job_id, request_id, tsy_group_id, tsy_user_id, code,"
                     " description), E'\\n' ORDER BY notify_log_id), '') FROM tsydata.notify_log");
    }

    std::unique_ptr<testsupport::PgTestDatabase> m_sample;
    HINSTANCE m_strings = nullptr;
    CSchemaMapping m_map;
    std::unique_ptr<CShellTestApp> m_app;
    CLorvantiDb* m_pDb = nullptr;
};

}  // namespace

// One job takes each way a replacement can end, told apart by the position's status: 7 swapped in
// place, 8 refilled with new facings, 6 kept because the incoming product does not go in, and 2
// for the incoming product put above the planogram instead.
TEST_F(MaintenanceEngine, AReplaceJobSwapsResizesKeepsAndPutsProductsAbove)
{
    // Cereal (90001): Bran Flakes (2) by a product of its size, Porridge Oats (3) by one wider
    // than its block, Muesli (4) by a smaller one, Honey Puffs (5) by one whose minimum facings
    // it lies below. Laundry (90004): Laundry Liquid (12) by a smaller one. Snacks (90002)
    // holds none of them.
    Job(1, 0, {90001, 90004, 90002}, {{2, 801}, {3, 802}, {4, 803}, {5, 804}, {12, 805}});
    // Read before the run, because the same row holds product 803 afterwards with a new size. The
    // first three of the six fields are cut off below as the corner that must not move.
    const std::string before4 = Query("SELECT concat_ws('|', round(x_coord::numeric, 4), round(y_coord::numeric, 4),"
                                      " round(z_coord::numeric, 4), width, height, depth) FROM tsydata.lv10loc"
                                      " WHERE lv7loc_id = 90001 AND lv10mast_id = 4");
    CPlanogramMaintenance engine(m_pDb);
    ASSERT_EQ(engine.DoMaintenance(1), 1);
    // The three planograms end differently: 3 where some products could not be swapped, 2 where
    // none of the outgoing products stood, and 4 where the one found was replaced.
    EXPECT_EQ(ItemStatuses(1), "90001:3,90002:2,90004:4");
    // Swapped in place keeps its facings; kept positions keep their product.
    EXPECT_EQ(Query("SELECT concat_ws('|', status, lv10merch_id, subassortment_id IS NULL) FROM tsydata.lv10loc"
                    " WHERE lv7loc_id = 90001 AND lv10mast_id = 801"), "7|801|t");
    EXPECT_EQ(Query("SELECT status FROM tsydata.lv10loc WHERE lv7loc_id = 90001 AND lv10mast_id = 3"), "6");
    EXPECT_EQ(Query("SELECT status FROM tsydata.lv10loc WHERE lv7loc_id = 90001 AND lv10mast_id = 5"), "6");
    // Muesli's block (6 x 0.2, 1 x 0.3, 8 x 0.07) in units of 0.1 x 0.15 x 0.05, where it stood.
    const std::string corner = before4.substr(0, before4.find('|', before4.find('|', before4.find('|') + 1) + 1));
    // The old block is 1.2 x 0.3 x 0.56. That gives 1.2 / 0.1 = 12 wide, 0.3 / 0.15 = 2 high and
    // 0.56 / 0.05 = 11 deep with 0.01 left over.
    EXPECT_EQ(Position(90001, 803), "8|12|2|11|0|0|0|" + corner);
    // The stored size is that of the new facings and not of the old block: the depth is 11 x 0.05
    // = 0.55, not 0.56.
    EXPECT_EQ(Query("SELECT concat_ws('|', round(width::numeric, 4), round(height::numeric, 4), round(depth::numeric, 4))"
                    " FROM tsydata.lv10loc WHERE lv7loc_id = 90001 AND lv10mast_id = 803"), "1.2000|0.3000|0.5500");
    // Above the planogram (1.83 high), lined up from x 0 in the order their positions were
    // met, 0.02 apart: 802 is 1.5 wide, 804 0.1.
    const std::string above = Query("SELECT string_agg(concat_ws('|', lv10mast_id, status, round(x_coord::numeric, 4),"
                                    " round(y_coord::numeric, 4)), ',' ORDER BY x_coord) FROM tsydata.lv10loc"
                                    " WHERE lv7loc_id = 90001 AND lv10mast_id IN (802, 804)");
    // Both orders are accepted, since the order in which the positions are met is not fixed. The
    // second product starts at the width of the first plus 0.02, so at 1.52 or at 0.12, and both
    // stand at 1.83 + 0.02 = 1.85.
    EXPECT_TRUE(above == "802|2|0.0000|1.8500,804|2|1.5200|1.8500" || above == "804|2|0.0000|1.8500,802|2|0.1200|1.8500")
        << above;
    EXPECT_EQ(Query("SELECT status FROM tsydata.lv10loc WHERE lv7loc_id = 90004 AND lv10mast_id = 805"), "8");
    // Untouched placed positions were reset to 1.
    EXPECT_EQ(Query("SELECT string_agg(DISTINCT status::text, ',') FROM tsydata.lv10loc WHERE lv7loc_id = 90002 AND placed = 1"), "1");
}

TEST_F(MaintenanceEngine, AReplaceReadsThePositionsWithTheFieldsItUsesOnly)
{
    // Marks three columns with values that are easy to recognise. They must still be there after
    // the row was rewritten for product 803, which shows that the update leaves unread columns
    // out.
    m_sample->Execute("UPDATE tsydata.lv10loc SET loc_color = 4242, share_mode = 'B', front_over = 0.013 WHERE"
                      " lv7loc_id = 90001 AND lv10mast_id = 4");
    Job(9, 0, {90001}, {{4, 803}});
    // The trace has to be running before the engine is, as the test looks for the engine's own
    // statements in it.
    SqlTrace trace;
    trace.CreateFile();
    CPlanogramMaintenance engine(m_pDb);
    ASSERT_EQ(engine.DoMaintenance(9), 1);
    const std::string sql = trace.Text();
    // The statement that reads the planogram's positions.
    const size_t from = sql.find("TSYDATA.LV10LOC.lv7loc_id = 90001");
    ASSERT_NE(from, std::string::npos) << sql;
    // Searches backwards from the condition to the nearest line that begins with SELECT, so the
    // slice holds the column list of this one statement and no columns of its neighbours.
    const size_t start = sql.rfind("\nSELECT ", from);
    ASSERT_NE(start, std::string::npos);
    const std::string positions = sql.substr(start, from - start);
    for (const char* used : {"LV10LOC.lv10loc_id", "LV10LOC.lv9loc_id", "LV10LOC.lv10merch_id", "LV10LOC.facings_wide",
                             "LV10LOC.caps_deep", "LV10LOC.nest_direction", "LV10LOC.peg1_x", "LV10LOC.peg2_used",
                             "LV10LOC.cap_method", "LV10LOC.subassortment_id", "LV10LOC.rotate"})
        EXPECT_NE(positions.find(used), std::string::npos) << used;
    // The table prefix matters in these searches: without it, facings_wide would also be found
    // inside min_facings_wide.
    for (const char* unused : {"LV10LOC.front_over", "LV10LOC.loc_color", "LV10LOC.plan_section_id", "LV10LOC.share_mode",
                               "LV10LOC.min_facings_wide", "LV10LOC.stack_high"})
        EXPECT_EQ(positions.find(unused), std::string::npos) << unused;
    // What it did not read stays as it was stored.
    EXPECT_EQ(Query("SELECT concat_ws('|', status, loc_color, share_mode, front_over) FROM tsydata.lv10loc WHERE"
                    " lv7loc_id = 90001 AND lv10mast_id = 803"),
              "8|4242|B|0.013");
}

TEST_F(MaintenanceEngine, AHangingProductHangsFromItsHole)
{
    // Batteries (90005): product 16 hangs on the pegboard itself with holes of 0, product 17
    // on its peg bar; both replaced by smaller products without holes.
    m_sample->Execute("UPDATE tsydata.lv10loc SET lv9loc_id = 9000501, peg0_x = 0, peg0_y = 0 WHERE lv7loc_id = 90005 AND"
                      " lv10mast_id = 16;"
                      "UPDATE tsydata.lv10loc SET peg0_x = 0, peg0_y = 0 WHERE lv7loc_id = 90005 AND lv10mast_id = 17;");
    // The old depth is needed for the expected count and has to be read now, as the replacement
    // stores its own depth in the row.
    const std::string depth16 = Query("SELECT depth FROM tsydata.lv10loc WHERE lv7loc_id = 90005 AND lv10mast_id = 16");
    Job(2, 0, {90005}, {{16, 805}, {17, 806}});
    CPlanogramMaintenance engine(m_pDb);
    ASSERT_EQ(engine.DoMaintenance(2), 1);
    // The small addition keeps a quotient that falls just short of a whole number from losing a
    // facing: 0.3 / 0.05 comes out just below 6 and would be cut to 5.
    const int deep = static_cast<int>(std::stod(depth16) / 0.05 + 0.00001);
    // x is half of the width 0.08 to the left of the hole, and y is 0.0254 - 0.135 = -0.1096,
    // rounded by the database so that the text has the same form as Position's. The z value is
    // taken from the stored row itself.
    EXPECT_EQ(Position(90005, 805), "8|1|1|" + std::to_string(deep) + "|0|0|0|-0.0400|" +
                                        Query("SELECT round((0.0254 - 0.135)::numeric, 4)") + "|" +
                                        Query("SELECT round(z_coord::numeric, 4) FROM tsydata.lv10loc WHERE lv7loc_id = 90005"
                                              " AND lv10mast_id = 805"));
    // On the peg bar (0.006 wide): x = 0.003 - 0.015.
    EXPECT_EQ(Query("SELECT round(x_coord::numeric, 4) FROM tsydata.lv10loc WHERE lv7loc_id = 90005 AND lv10mast_id = 806"),
              "-0.0120");
    EXPECT_EQ(ItemStatuses(2), "90005:4");
}

TEST_F(MaintenanceEngine, AnAddJobPutsEveryIncomingProductAboveEachPlanogram)
{
    Job(3, 1, {90002, 90003}, {{0, 801}, {0, 803}});
    CPlanogramMaintenance engine(m_pDb);
    ASSERT_EQ(engine.DoMaintenance(3), 1);
    EXPECT_EQ(ItemStatuses(3), "90002:4,90003:4");
    // Each planogram gets its own row of products starting at x 0. Product 801 is 0.215 wide, so
    // 803 starts at 0.215 + 0.02 = 0.235. The order is that of the job's pairs.
    for (const char* planogram : {"90002", "90003"}) {
        SCOPED_TRACE(planogram);
        EXPECT_EQ(Query(std::string("SELECT string_agg(concat_ws('|', lv10mast_id, status, round(x_coord::numeric, 4),"
                                    " round(y_coord::numeric, 4)), ',' ORDER BY x_coord) FROM tsydata.lv10loc"
                                    " WHERE lv7loc_id = ") + planogram + " AND lv10mast_id IN (801, 803)"),
                  "801|2|0.0000|1.8500,803|2|0.2350|1.8500");
    }
}

// The products added and the job's status are written together: a status update that fails
// leaves the planograms without the products, and the run is logged as failed.
TEST_F(MaintenanceEngine, AnAddJobWhoseStatusCannotBeWrittenAddsNothing)
{
    Job(3, 1, {90002, 90003}, {{0, 801}, {0, 803}});
    const std::string positions =
        "SELECT count(*) FROM tsydata.lv10loc WHERE lv7loc_id IN (90002, 90003) AND lv10mast_id IN (801, 803)";
    const std::string before = Query(positions);
    // The trigger fires once per statement and before any row is changed, so the first attempt to
    // write a status fails. That is what forces the engine to take back the products it has added.
    m_sample->Execute("CREATE FUNCTION tsydata.refuse_status() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"
                      " LANGUAGE plpgsql;"
                      "CREATE TRIGGER refuse_status BEFORE UPDATE ON tsydata.pm_job_item FOR EACH STATEMENT EXECUTE FUNCTION"
                      " tsydata.refuse_status();");
    CPlanogramMaintenance engine(m_pDb);
    // The database error must not leave the engine as an exception; the caller sees it only as a
    // result of 0.
    EXPECT_EQ(engine.DoMaintenance(3), 0);
    // The trigger goes first because PostgreSQL refuses to drop a function that a trigger still
    // uses.
    m_sample->Execute("DROP TRIGGER refuse_status ON tsydata.pm_job_item; DROP FUNCTION tsydata.refuse_status();");
    EXPECT_EQ(Query(positions), before) << "no product was added";
    EXPECT_EQ(ItemStatuses(3), "90002:0,90003:0");
    // The message has to outlive the rollback, so it cannot be written as part of the transaction
    // that failed.
    EXPECT_EQ(Notifications(), "1|3|3|3|2|511|Database exception in CPlanogramMaintenance::DoAdd().");
    // A transaction left open would take in whatever the application next does on this connection.
    EXPECT_FALSE(m_pDb->IsInTransaction());
}

TEST_F(MaintenanceEngine, ARemoveJobDeletesOrUnplacesAndKeepsPegsThatHoldOtherProducts)
{
    // Product 18 shares its peg bar with 17; 19 hangs on its own, whose linked peg 9000599
    // goes with it.
    m_sample->Execute(
        "UPDATE tsydata.lv10loc SET lv9loc_id = (SELECT lv9loc_id FROM tsydata.lv10loc WHERE lv7loc_id = 90005 AND"
        " lv10mast_id = 17) WHERE lv7loc_id = 90005 AND lv10mast_id = 18;"
        "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, lv9mast_id, phys_type, peg_link_id) SELECT 9000599,"
        " 90005, lv8loc_id, 3, 6, lv9loc_id FROM tsydata.lv10loc WHERE lv7loc_id = 90005 AND lv10mast_id = 19;");
    // Both peg keys are read before the runs, because afterwards the positions are either gone or
    // no longer name a peg.
    const std::string peg17 = Query("SELECT lv9loc_id FROM tsydata.lv10loc WHERE lv7loc_id = 90005 AND lv10mast_id = 17");
    const std::string peg19 = Query("SELECT lv9loc_id FROM tsydata.lv10loc WHERE lv7loc_id = 90005 AND lv10mast_id = 19");
    // The expected text holds product, placed, status and whether the peg is NULL: "18:0:5:t" is
    // product 18 unplaced, with status 5 and no peg. An empty text means that the rows were
    // deleted.
    struct Case {
        int unplace;
        const char* positions;
    };
    // The unplacing pass comes first and leaves its rows behind, which is why the second pass has
    // to rebuild them.
    for (const Case& c : {Case{1, "18:0:5:t,19:0:5:t"}, Case{0, ""}}) {
        SCOPED_TRACE(c.unplace);
        // The request table is not emptied here. The two passes use job numbers 5 and 4, so their
        // request rows do not collide.
        m_sample->Execute("DELETE FROM tsydata.pm_job_item; DELETE FROM tsydata.pm_product; DELETE FROM tsydata.pm_job;");
        // The first pass took both products off their pegs and deleted the peg of 19. The
        // positions are made anew and that peg comes back under its old key, so the checks below
        // serve both passes; the linked peg 9000599 is not restored.
        if (c.unplace == 0)
            m_sample->Execute("DELETE FROM tsydata.lv10loc WHERE lv7loc_id = 90005 AND lv10mast_id IN (18, 19);"
                              "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, lv9mast_id, phys_type)"
                              " SELECT " + peg19 + ", 90005, lv8loc_id, 3, 6 FROM tsydata.lv8loc WHERE lv7loc_id = 90005;"
                              "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv10merch_id, lv7loc_id, lv9loc_id, placed)"
                              " VALUES (9000598, 18, 18, 90005, " + peg17 + ", 1), (9000599, 19, 19, 90005, " + peg19 + ", 1);");
        // Written before the engine is built and run, so the setting is in place whenever the
        // engine reads it.
        CPreference::WriteSetting("UNPLACE_PRODUCT_UPON_DELETE", c.unplace);
        Job(4 + c.unplace, 2, {90005}, {{18, 0}, {19, 0}});
        CPlanogramMaintenance engine(m_pDb);
        EXPECT_EQ(engine.DoMaintenance(4 + c.unplace), 1);
        EXPECT_EQ(Query("SELECT coalesce(string_agg(concat_ws(':', lv10mast_id, placed, status, lv9loc_id IS NULL), ','"
                        " ORDER BY lv10mast_id), '') FROM tsydata.lv10loc WHERE lv7loc_id = 90005 AND lv10mast_id IN (18, 19)"),
                  c.positions);
        // 18 leaves this peg bar but 17 is still on it, so the bar must stay, while the bar of 19
        // is left empty and goes together with its link.
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv9loc WHERE lv9loc_id = " + peg17), "1") << "17 still hangs there";
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv9loc WHERE lv9loc_id IN (" + peg19 + ", 9000599)"), "0");
        EXPECT_EQ(ItemStatuses(4 + c.unplace), "90005:4");
    }
    CPreference::WriteSetting("UNPLACE_PRODUCT_UPON_DELETE", 0);
}

TEST_F(MaintenanceEngine, DatabaseErrorsAreLoggedWithTheRunsMessage)
{
    // A refused update of the positions stops replace, add and remove runs; a failing first
    // statement stops the job's own reading.
    m_sample->Execute("CREATE FUNCTION tsydata.refuse_engine() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"
                      " LANGUAGE plpgsql;"
                      "CREATE TRIGGER refuse_engine BEFORE UPDATE ON tsydata.lv10loc FOR EACH STATEMENT EXECUTE FUNCTION"
                      " tsydata.refuse_engine();");
    Job(6, 0, {90001}, {{2, 801}});
    Job(7, 1, {90001}, {{0, 801}});
    Job(8, 2, {90001}, {{2, 0}});
    // One engine makes all the runs of this test, so a failed run must leave both the engine and
    // its connection fit for the next one.
    CPlanogramMaintenance engine(m_pDb);
    EXPECT_EQ(engine.DoMaintenance(6), 0);
    EXPECT_EQ(engine.DoMaintenance(7), 0);
    EXPECT_EQ(engine.DoMaintenance(8), 0);
    {
        // The scripted layer lives only in this block, so the queries and the run after it reach
        // the database normally.
        testsupport::ScriptedOdbc odbc;
        CDatabase* pDb = m_pDb;
        // Only the next statement is made to fail. The one that writes the notification comes
        // later and goes through, which is how the fourth message gets into the log.
        odbc.RaiseOnNextStatement([pDb] { AfxThrowDBException(SQL_ERROR, pDb, SQL_NULL_HSTMT); });
        EXPECT_EQ(engine.DoMaintenance(6), 0);
    }
    // The method named at the end tells where the error was caught: the first three come from the
    // job's own kind of run, the fourth from the reading before any kind was chosen.
    EXPECT_EQ(Notifications(),
              "1|6|6|3|2|511|Database exception in CPlanogramMaintenance::DoReplace().\n"
              "1|7|7|3|2|511|Database exception in CPlanogramMaintenance::DoAdd().\n"
              "1|8|8|3|2|511|Database exception in CPlanogramMaintenance::DoRemove().\n"
              "1|6|6|3|2|511|Database exception in CPlanogramMaintenance::DoMaintenance().");
    // The three texts are joined without a separator, so this is "90001:0" three times: no failed
    // run moved its item from the status Job wrote.
    EXPECT_EQ(ItemStatuses(6) + ItemStatuses(7) + ItemStatuses(8), "90001:090001:090001:0");
    // A job without its row is no run and no notification.
    EXPECT_EQ(engine.DoMaintenance(99), 0);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.notify_log"), "4");
}
