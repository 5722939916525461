// Undo of a "Move" of the 5,000 products of ShelfLayout.h's run in the layout view: the run
// drilled into from aisle S001-A1's layout (GDI, in the shell's application on the sample data
// set, a database of the test server that scripts/pg-test-server starts), every product moved
// by one request under the command "Move", then Undo timed from the command to the end of its
// one deferred paint (the document's inverse request, the view's update of 5,000 objects, the
// paint, hint 51824). Against a plain run: the same history step (UndoCommand) with no view of
// the document to tell, followed by one QPainter drawing of the same rectangles into a window
// of the same size. Redo, not timed, puts the move back between the turns. The two are timed in
// turns; the medians and their ratio are printed.
#include "Median.h"
#include "ShelfLayout.h"

#include "layout/LayoutViews.h"

#include "CommandHistory.h"
#include "Request.h"

#include "DV.h"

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
const UINT kDrillDown = 125, kUndo = 33043;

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
    CCubeDoc* Document() const { return m_app->GetGlobalDocument(); }
    static std::vector<const VObject*> ProductObjects(CLayout& view) { return ObjectsAt(view, HL_PRODUCT); }

};

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double g_undo = 0, g_plain = 0;

// Holds the document while the layout is taken off it (a document without views closes): it is
// told of the changes and does nothing.
class Placeholder : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM, CObject*) override {}
};

// Every product of the view moved 1 cm along x, one request under the command "Move".
bool MoveAll(CLayout& view, CCubeDoc& doc)
{
    CRequest request(&doc);
    request.ClearItems();
    request.SetRootContainer(view.GetRootCell());
    const WORD x = CFieldIdConv::AppField2MapField(14, HL_PRODUCT, ENTITY_LOCATION);
    for (const VObject* pObject : Views::ProductObjects(view)) {
        const int item = request.AppendChangeItem(pObject->Cell());
        CDV value;
        value.SetNum(pObject->Cell()->GetDoubleValue(x) + 0.01);
        request.SetNewValue(item, x, &value);
    }
    auto* pCommand = new CUserCommand("Move", &doc);
    return doc.RequestApply(request, new CUnitCommandItem("MoveObject", pCommand)) == 1;
}

void UndoMove(benchmark::State& state, Views& views)
{
    using Clock = std::chrono::steady_clock;
    CLayout* pLayout = views.OpenAisle();
    if (!pLayout) {
        state.SkipWithError("the aisle did not open");
        return;
    }
    views.DrillIntoRun(*pLayout);
    if (pLayout->GetRootLevel() != HL_SECTION || Views::Products(*pLayout) != size_t(shelflayout::kProducts)) {
        state.SkipWithError("the drill did not show the run's products");
        return;
    }
    CCubeDoc* pDoc = views.Document();
    CCommandHistory* pHistory = pDoc->GetHistory();
    pHistory->ClearHistory();
    if (!MoveAll(*pLayout, *pDoc) || !pHistory->GetUndoCommand()) {
        state.SkipWithError("the move was not applied");
        return;
    }
    pLayout->UpdateWindow();
    testsupport::ProcessPendingEvents();
    CRect client;
    pLayout->GetClientRect(&client);
    PlainWindow plain;
    plain.resize(client.Width(), client.Height());
    plain.show();
    const std::vector<Box> boxes = Views::BoxesOf(*pLayout);
    std::vector<double> undo, plainTimes;
    Placeholder placeholder;
    pDoc->AddView(&placeholder);
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            const int paints = pLayout->GetChangePaints();
            const auto begin = Clock::now();
            pLayout->SendMessage(WM_COMMAND, kUndo);
            undo.push_back(Ms(begin));
            if (pLayout->GetChangePaints() != paints + 1 || pHistory->GetUndoCommand())
                state.SkipWithError("the undo did not paint once");
            pHistory->RedoCommand();
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
        };
        const auto plainTurn = [&] {
            plain.boxes.clear();
            plain.repaint();
            pDoc->RemoveView(pLayout);
            const auto begin = Clock::now();
            const int done = pHistory->UndoCommand();
            plain.boxes = boxes;
            plain.repaint();
            plainTimes.push_back(Ms(begin));
            if (!done)
                state.SkipWithError("the plain undo failed");
            pHistory->RedoCommand();
            pDoc->AddView(pLayout);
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
    pDoc->RemoveView(&placeholder);
    testsupport::ClientPicture(*pLayout).save(QDir::temp().filePath("bench_layout_undo.png"));
    g_undo = Median(undo);
    g_plain = Median(plainTimes);
    state.counters["undo ms"] = g_undo;
    state.counters["plain ms"] = g_plain;
    state.counters["ratio"] = g_plain > 0 ? g_undo / g_plain : 0;
    pHistory->ClearHistory();
    pDoc->SetModifiedFlag(FALSE);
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
    benchmark::RegisterBenchmark("undo a move of 5,000 products", [&views](benchmark::State& state) {
        UndoMove(state, *views);
    })->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-40s %10s %10s %7s\n", "", "undo ms", "plain ms", "ratio");
    std::printf("%-40s %10.1f %10.1f %7.2f\n", "Move of 5,000 products, GDI", g_undo, g_plain,
                g_plain > 0 ? g_undo / g_plain : 0);
    views->Stop();
    views.reset();
    Views::DropDatabase();
    return 0;
}
