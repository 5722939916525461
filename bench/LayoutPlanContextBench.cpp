// A store layout's merchandise layout plan shown as the automation front end shows it: an aisle
// of the sample's first store with 100 sections, 2,000 member blocks (level 5, half in the
// current automation layer, half in layer -1) and 400 season blocks (level 4, 200 categories,
// half of them passed), its layout open in GDI; timed, `SetMLPHighlight` for a category and a
// month of its season to the end of the first paint (the seasons read, the affinity colours,
// the layers, the blocks' statuses from the layout results, the viewport rebuilt and painted).
// Against a plain run: a plain ODBC fetch of the same status and colour rows and QPainter
// drawing the same rectangles into a window of the same size, the highlighted ones filled. In
// the shell's application on the sample data set (a database of the test server that
// scripts/pg-test-server starts); the two are timed in turns, the medians and their ratio
// printed.
#include "AisleRun.h"
#include "InTurns.h"
#include "PlainFetch.h"

#include "layout/LayoutViews.h"

#include "TestEnvironment.h"
#include "WindowPictures.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const long kAisle = 109;       // the plan's aisle in the first store
const long kCategory = 5000;   // the category the plan is shown for; 5000 to 5199 in all
const long kPeriod = 110;      // October 2026, in the autumn season (3)
const int kSections = 100;
const int kMemberBlocks = 2000;
const int kSeasonBlocks = 400;
const int kPlanCategories = 200;
const int kMembers = 1000;     // level 5, 60000 to 60999, five under each category
const COLORREF kPassed = 255;  // the highlight of a passed season block

// The plan's rows beside the sample's.
std::vector<std::string> PlanRows()
{
    const std::string sections = std::to_string(kSections), members = std::to_string(kMemberBlocks),
                      seasons = std::to_string(kSeasonBlocks), categories = std::to_string(kPlanCategories),
                      kinds = std::to_string(kMembers);
    return {
        "INSERT INTO tsydata.lv6mast (lv6mast_id, name) VALUES (109, 'Layout Plan Aisle')",
        "INSERT INTO tsydata.lv6loc (lv6loc_id, lv6loc_userid, lv6mast_id, lv5loc_id, lv4loc_id, lv3loc_id, lv2loc_id,"
        " lv1loc_id, x_coord, z_coord, width, depth, height) VALUES (109, 'S001-MLP', 109, 11, 1, 1, 1, 1, 0, 8, " +
            std::to_string(kSections * 1.25) + ", 0.6, 2)",
        // The sections, of no merchandise, in the base layer.
        "INSERT INTO tsydata.lv7mast (lv7mast_id, name) SELECT 9900000 + i, 'Plan Section ' || i"
        " FROM generate_series(1, " + sections + ") AS i",
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, lv6loc_id, lv5loc_id, lv4loc_id,"
        " lv3loc_id, lv2loc_id, lv1loc_id, record_type, x_coord, y_coord, width, height, depth, merch_level, merch_id,"
        " layer, fixture_type_id) SELECT 9900000 + i, 9900000 + i, 'MLP-' || i, 'Plan Section ' || i, 109, 11, 1, 1,"
        " 1, 1, 'L', (i - 1) * 1.25, 0, 1.2, 2, 0.6, 0, 0, 0, 1 FROM generate_series(1, " + sections + ") AS i",
        // The member blocks: twenty across each section, in layer 2 and layer -1 in turn.
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv6loc_id, lv5loc_id, lv4loc_id, lv3loc_id,"
        " lv2loc_id, lv1loc_id, record_type, x_coord, y_coord, width, height, depth, merch_level, merch_id, layer,"
        " time_id, time_level, plan_section_id, loc_color) SELECT 9910000 + i, 9900001 + (i % " + sections + "),"
        " 'MB-' || i, 109, 11, 1, 1, 1, 1, 'L', (i % " + sections + ") * 1.25 + ((i / " + sections + ") % 20) * 0.06,"
        " 0.1, 0.06, 1.4, 0.6, 5, 60000 + (i % " + kinds + "), CASE WHEN i % 2 = 0 THEN 2 ELSE -1 END, 3, 51,"
        " (9900001 + (i % " + sections + "))::text, 12632256 FROM generate_series(0, " + members + " - 1) AS i",
        // The season blocks: four above each section, two per category.
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv6loc_id, lv5loc_id, lv4loc_id, lv3loc_id,"
        " lv2loc_id, lv1loc_id, record_type, x_coord, y_coord, width, height, depth, merch_level, merch_id, layer,"
        " time_id, time_level, loc_color) SELECT 9920000 + i, 9900001 + (i % " + sections + "), 'SB-' || i, 109, 11,"
        " 1, 1, 1, 1, 'L', (i % " + sections + ") * 1.25 + (i / " + sections + ") * 0.3, 1.6, 0.3, 0.3, 0.6, 4,"
        " 5000 + (i % " + categories + "), 3, 3, 51, 14737632 FROM generate_series(0, " + seasons + " - 1) AS i",
        // The autumn season at levels 4 and 5, its layer, the current automation layer 2.
        "INSERT INTO tsyapp.layer_config (layer_config_id, layer_time_level, layer_merch_level, layer_time_type)"
        " VALUES (20, 51, 4, 'Autumn'), (21, 51, 5, 'Autumn')",
        "INSERT INTO tsyapp.layer_lkup (layer_id, layer_name, merch_level, time_id, time_level)"
        " VALUES (3, 'Autumn Plan', 4, 3, 51)",
        "UPDATE tsyapp.tess_config SET auto_cycle_layer = 2",
        // The layout results: every other category passed, the others approved.
        "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id, status_id)"
        " SELECT 990000 + c, 1, 5000 + c, 4, 1, CASE WHEN c % 2 = 0 THEN 5 ELSE 12 END"
        " FROM generate_series(0, " + categories + " - 1) AS c",
        // The shown category's ten affinity groups, a hundred members each in its colour.
        "INSERT INTO tsydata.affinity_group (aff_grp_id, location_id, location_level, aff_name, aff_color, plan_type_id,"
        " merch_level, merch_id) SELECT 9900 + g, 1, 4, 'Group ' || g, (g * 25) * 256 + 40, 1, 4, 5000"
        " FROM generate_series(0, 9) AS g",
        "INSERT INTO tsydata.affinity_tree (affinity_tree_id, aff_grp_id, merch_level, merch_id)"
        " SELECT 990000 + m, 9900 + m / 100, 5, 60000 + m FROM generate_series(0, " + kinds + " - 1) AS m",
    };
}

// What the plain run paints (AisleRun.h's window): each object's rectangle filled in its
// colour and outlined, the highlighted ones in their highlight.
using aislerun::Box;
using aislerun::PlainWindow;

class PlanContextViews : public layouttest::LayoutViews {
public:
    void TestBody() override {}
    static void MakeDatabase()
    {
        s_sample = MakeSampleDatabase();
        for (const std::string& statement : PlanRows())
            s_sample->Execute(statement);
    }
    static void DropDatabase() { s_sample.reset(); }
    static std::string ConnectString() { return s_sample->ConnectString(); }
    void Start()
    {
        SetUp();
        m_layering = CAppOptions::LayeringOn();
        CAppOptions::SetLayering(TRUE);
        m_pMain->MoveWindow(0, 0, 1600, 1000);
        testsupport::ProcessPendingEvents();
    }
    void Stop()
    {
        CAppOptions::SetLayering(m_layering);
        TearDown();
    }
    CLayout* Open()
    {
        CLayout* pLayout = OpenFromCatalogue(5, "S001-MLP", IDYES);
        if (pLayout) {
            m_pMain->MDIMaximize(pLayout->GetParentFrame());
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
        }
        return pLayout;
    }
    // The plan shown and painted.
    static void Show(CLayout& view)
    {
        view.SetMLPHighlight(kAisle, HL_LOCATION6, kCategory, kPeriod, 0);
        view.UpdateWindow();
        testsupport::ProcessPendingEvents();
    }
    // The rectangles the view drew, highlighted as the plan highlights them.
    static std::vector<Box> BoxesOf(CLayout& view, int& highlighted)
    {
        std::vector<Box> boxes;
        highlighted = 0;
        const auto& colours = view.GetAffinityColours();
        for (const VObject* pObject : ObjectsAt(view, HL_SECTION)) {
            const CCubeCell* pCell = pObject->Cell();
            const CRect r = WindowRectOf(view, pObject);
            Box box{QRect(r.left, r.top, r.Width(), r.Height()), Colour(view.GetColor(pObject))};
            const long level = pCell->GetLongValue(933);
            if (level == 4 && pCell->GetLongValue(129) == 5) {
                box.colour = Colour(kPassed);
                ++highlighted;
            } else if (level == 5) {
                if (const auto found = colours.find(pCell->GetLongValue(202)); found != colours.end()) {
                    box.colour = Colour(found->second);
                    ++highlighted;
                }
            }
            boxes.push_back(box);
        }
        return boxes;
    }

private:
    BOOL m_layering = FALSE;
};

struct PlanContextSetting {
    std::unique_ptr<PlanContextViews> views;
    std::unique_ptr<CLorvantiDb> db;  // the plain run's own connection
};

PlanContextSetting& ThePlanContextSetting()
{
    static PlanContextSetting setting;
    return setting;
}

void ShowThePlan(benchmark::State& state)
{
    PlanContextSetting& s = ThePlanContextSetting();
    CLayout* pLayout = s.views->Open();
    if (!pLayout) {
        state.SkipWithError("the aisle did not open");
        return;
    }
    // A first showing, not timed, gives the rectangles and the window's size.
    PlanContextViews::Show(*pLayout);
    int highlighted = 0;
    const std::vector<Box> boxes = PlanContextViews::BoxesOf(*pLayout, highlighted);
    // Layer -1's blocks are the plan's other half; the view may keep them out of its viewport.
    if (boxes.size() < size_t(kSections + kMemberBlocks / 2 + kSeasonBlocks) || highlighted == 0) {
        std::fprintf(stderr, "%zu objects shown, %d highlighted\n", boxes.size(), highlighted);
        state.SkipWithError("the view does not show the plan");
        return;
    }
    testsupport::ClientPicture(*pLayout).save(QDir::temp().filePath("bench_layout_plan_context.png"));
    CRect client;
    pLayout->GetClientRect(&client);
    PlainWindow plain;
    plain.boxes = boxes;
    plain.resize(client.Width(), client.Height());
    plain.show();
    testsupport::ProcessPendingEvents();
    const std::string statuses = "SELECT merch_id, status_id FROM tsydata.auto_results WHERE lv4loc_id = 1 AND"
                                 " merch_level = 4 AND plan_type_id = 1";
    const std::string colours = "SELECT AT.merch_id, AG.aff_color FROM tsydata.Affinity_group AG,"
                                " tsydata.Affinity_tree AT WHERE AG.aff_grp_id = AT.aff_grp_id AND AG.merch_level = 4"
                                " AND AG.merch_id = " + std::to_string(kCategory) +
                                " AND AG.plan_type_id = 1 AND AT.merch_level = 5";
    TimeInTurns(
        state, [&] { PlanContextViews::Show(*pLayout); },
        [&] {
            PlainTextFetch(s.db.get(), statuses);
            PlainTextFetch(s.db.get(), colours);
            plain.repaint();
        });
    state.counters["shown"] = static_cast<double>(boxes.size());
    state.counters["highlighted"] = highlighted;
    plain.hide();
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    // The "Use GDI?" question is answered by the open's script.
    testsupport::InstallDialogHooks();
    PlanContextSetting& s = ThePlanContextSetting();
    PlanContextViews::MakeDatabase();
    s.views = std::make_unique<PlanContextViews>();
    s.views->Start();
    s.db = std::make_unique<CLorvantiDb>();
    s.db->OpenEx(PlanContextViews::ConnectString().c_str(), CDatabase::noOdbcDialog);
    benchmark::RegisterBenchmark("SetMLPHighlight to the first paint", ShowThePlan)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s.db->Close();
    s.db.reset();
    s.views->Stop();
    s.views.reset();
    PlanContextViews::DropDatabase();
    return 0;
}
