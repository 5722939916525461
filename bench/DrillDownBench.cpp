// Drill Down in the layout view: from the layout of aisle S001-A1 into the run of 5,000 products
// of ShelfLayout.h, placed in the aisle as a live section (its planogram chosen in silent mode), timed from the
// command to the end of the first paint (the child plane read, the viewport built, the window
// drawn), with GDI, in the shell's application on the sample data set (a database of the test
// server that scripts/pg-test-server starts); Drill Up, not timed, between the turns. Against a
// plain run: a plain ODBC fetch of the run's rows and QPainter drawing the same rectangles into
// a window of the same size. The two are timed in turns; the medians and their ratio are
// printed, with the first drill (the planogram read for the first time) on its own.
#include "Median.h"
#include "PlainFetch.h"
#include "ShelfLayout.h"

#include "layout/LayoutViews.h"

#include "TestEnvironment.h"
#include "WindowPictures.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QPainter>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const long kRun = 1;
const int kRunMasters = 1000;
const shelflayout::Shape kRunShape{5, 0.5, -0.01, "p", 0};
const UINT kDrillDown = 125, kDrillUp = 124;

struct Box {
    QRect rect;
    QColor colour;
};

// The rectangles of the drilled view, fixture and shelves first, then the products.
class PlainWindow : public QWidget {
public:
    std::vector<Box> boxes;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        for (const Box& box : boxes) {
            painter.fillRect(box.rect, box.colour);
            painter.drawRect(box.rect.adjusted(0, 0, -1, -1));
        }
    }
};

class Views : public layouttest::LayoutViews {
public:
    void TestBody() override {}
    static void MakeDatabase()
    {
        s_sample = MakeSampleDatabase();
        for (const std::string& statement : shelflayout::Rows(kRunShape, kRunMasters))
            s_sample->Execute(statement);
        // The run stands in aisle S001-A1 beside its two sections, a live section with one
        // planogram version of its own.
        s_sample->Execute("INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (1, 'Run')");
        s_sample->Execute("UPDATE tsydata.lv7loc SET lv7mast_id = 1, lv7loc_userid = 'RUN', lv6loc_id = a.lv6loc_id, "
                          "lv5loc_id = a.lv5loc_id, lv4loc_id = a.lv4loc_id, lv1loc_id = 1, record_type = 'L', "
                          "x_coord = 20, version_id = 1 FROM tsydata.lv6loc a WHERE a.lv6loc_userid = 'S001-A1' "
                          "AND tsydata.lv7loc.lv7loc_id = 1");
        s_sample->Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, lv7_version_id, "
                          "live_lv7loc_id, pog_lv4loc_id, approval_status) SELECT 1, 1, 'RUN', 1, 1, lv4loc_id, '0' "
                          "FROM tsydata.lv7loc WHERE lv7loc_id = 1");
    }
    static void DropDatabase() { s_sample.reset(); }
    static std::string ConnectString() { return s_sample->ConnectString(); }
    void Start()
    {
        SetUp();
        CPreference::WriteSetting("LAYOUT_VIEW_MODE_DEFAULT", LAYOUT_VIEW_BLOCK);
        m_pMain->MoveWindow(0, 0, 1600, 1000);
        testsupport::ProcessPendingEvents();
    }
    void Stop() { TearDown(); }
    CLayout* OpenAisle()
    {
        CLayout* pLayout = OpenFromCatalogue(5, "S001-A1", IDYES);
        if (pLayout) {
            m_pMain->MDIMaximize(pLayout->GetParentFrame());
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
        }
        return pLayout;
    }
    // Drill Down on the aisle's first section, the run taken for it; the view painted.
    void DrillIntoRun(CLayout& view)
    {
        const VObject* pSection = nullptr;
        for (const VObject* pObject : ObjectsAt(view, HL_SECTION))
            if (pObject->Cell()->GetLongValue(1) == kRun)
                pSection = pObject;
        if (!pSection)
            return;
        view.GetSelectObjectList().AddTail(const_cast<VObject*>(pSection));
        m_app->m_bSilentMode = 1;
        m_app->m_strSilentSelection = std::to_string(kRun).c_str();
        view.SendMessage(WM_COMMAND, kDrillDown);
        m_app->m_bSilentMode = 0;
        view.UpdateWindow();
    }
    static void DrillUp(CLayout& view)
    {
        view.SendMessage(WM_COMMAND, kDrillUp);
        view.UpdateWindow();
        testsupport::ProcessPendingEvents();
    }
    static std::vector<Box> BoxesOf(CLayout& view)
    {
        std::vector<Box> boxes;
        for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE, HL_PRODUCT})
            for (const VObject* pObject : ObjectsAt(view, level)) {
                const CRect r = WindowRectOf(view, pObject);
                boxes.push_back(Box{QRect(r.left, r.top, r.Width(), r.Height()), Colour(view.GetColor(pObject))});
            }
        return boxes;
    }
    static size_t Products(CLayout& view) { return ObjectsAt(view, HL_PRODUCT).size(); }

};

const std::vector<std::string> kStatements = {
    "SELECT * FROM tsydata.lv7loc WHERE lv7loc_id = 1",
    "SELECT * FROM tsydata.lv8loc WHERE lv7loc_id = 1",
    "SELECT * FROM tsydata.lv9loc WHERE lv7loc_id = 1",
    "SELECT * FROM tsydata.lv10loc l JOIN tsydata.lv10mast m USING (lv10mast_id) WHERE l.lv7loc_id = 1"};

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double g_first = 0, g_drill = 0, g_plain = 0;

void DrillDown(benchmark::State& state, Views& views, CLorvantiDb& db)
{
    using Clock = std::chrono::steady_clock;
    CLayout* pLayout = views.OpenAisle();
    if (!pLayout) {
        state.SkipWithError("the aisle did not open");
        return;
    }
    auto start = Clock::now();
    views.DrillIntoRun(*pLayout);
    g_first = Ms(start);
    if (pLayout->GetRootLevel() != HL_SECTION || Views::Products(*pLayout) != size_t(shelflayout::kProducts)) {
        std::fprintf(stderr, "drilled: root level %d, level %d, %zu products\n", int(pLayout->GetRootLevel()),
                     int(pLayout->GetCurrentLevel()), Views::Products(*pLayout));
        state.SkipWithError("the drill did not show the run's products");
        return;
    }
    testsupport::ClientPicture(*pLayout).save(QDir::temp().filePath("bench_drill_down.png"));
    CRect client;
    pLayout->GetClientRect(&client);
    PlainWindow plain;
    plain.resize(client.Width(), client.Height());
    plain.show();
    const std::vector<Box> boxes = Views::BoxesOf(*pLayout);
    Views::DrillUp(*pLayout);
    std::vector<double> drill, plainTimes;
    std::vector<char> rows;
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            const auto begin = Clock::now();
            views.DrillIntoRun(*pLayout);
            drill.push_back(Ms(begin));
            if (Views::Products(*pLayout) != size_t(shelflayout::kProducts))
                state.SkipWithError("the drill did not show the run's products");
            Views::DrillUp(*pLayout);
        };
        const auto plainTurn = [&] {
            plain.boxes.clear();
            plain.repaint();
            const auto begin = Clock::now();
            for (const std::string& statement : kStatements)
                PlainBoundFetch(&db, statement, rows);
            plain.boxes = boxes;
            plain.repaint();
            plainTimes.push_back(Ms(begin));
        };
        if (viewFirst) {
            viewTurn();
            plainTurn();
        } else {
            plainTurn();
            viewTurn();
        }
        viewFirst = !viewFirst;
    }
    g_drill = Median(drill);
    g_plain = Median(plainTimes);
    state.counters["first ms"] = g_first;
    state.counters["drill ms"] = g_drill;
    state.counters["plain ms"] = g_plain;
    state.counters["ratio"] = g_plain > 0 ? g_drill / g_plain : 0;
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    testsupport::InstallDialogHooks();
    Views::MakeDatabase();
    auto views = std::make_unique<Views>();
    views->Start();
    CLorvantiDb db;
    db.OpenEx(Views::ConnectString().c_str(), CDatabase::noOdbcDialog);
    benchmark::RegisterBenchmark("drill down into 5,000 products",
                                 [&views, &db](benchmark::State& state) { DrillDown(state, *views, db); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-40s %10s %10s %10s %7s\n", "", "first ms", "drill ms", "plain ms", "ratio");
    std::printf("%-40s %10.1f %10.1f %10.1f %7.2f\n", "5,000 products from the aisle, GDI", g_first, g_drill,
                g_plain, g_plain > 0 ? g_drill / g_plain : 0);
    db.Close();
    views->Stop();
    views.reset();
    Views::DropDatabase();
    return 0;
}
