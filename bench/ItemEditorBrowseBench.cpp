// The item editor browsing 1,000 product cells of a layout, as a planner clicking product
// after product sees it: each cell handed to the editor (SetCubeCell), its grid refilled with
// the product's fields by the sample's item editor set and drawn. Against a plain loop that
// sets the same field texts, read from the editor beforehand, into the value column of a
// grid-kit grid of the same rows and size, drawn once per product. Both timed in turns over the same cells, in the shell's application on a
// database the benchmark fills itself (on the test server that scripts/pg-test-server starts);
// the medians and their ratio are printed.
#include "InTurns.h"
#include "ShelfLayout.h"

#include "layout/LayoutViews.h"
#include "managers/IEGridWnd.h"
#include "managers/ItemEditor.h"

#include "GXGridWnd.h"
#include "GXRange.h"

#include "TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const long kRun = 1;  // the ShelfLayout run's section
const int kRunMasters = 1000;
const int kShelves = 5;  // of 200 products: 1,000 cells
const shelflayout::Shape kRunShape{2, 0.5, -0.01, "p", 0};

class Views : public layouttest::LayoutViews {
public:
    void TestBody() override {}
    static void MakeDatabase()
    {
        s_sample = MakeSampleDatabase();
        for (const std::string& statement : shelflayout::Rows(kRunShape, kRunMasters, kShelves))
            s_sample->Execute(statement);
    }
    static void DropDatabase() { s_sample.reset(); }
    void Start()
    {
        SetUp();
        m_pMain->MoveWindow(0, 0, 1600, 1000);
        testsupport::ProcessPendingEvents();
    }
    void Stop() { TearDown(); }
    CLayout* Open(long id) { return OpenPlanogram(id); }
    static std::vector<const CCubeCell*> Products(CLayout& view)
    {
        std::vector<const CCubeCell*> cells;
        for (const VObject* pObject : ObjectsAt(view, HL_PRODUCT))
            cells.push_back(pObject->Cell());
        return cells;
    }
    CCubeDoc* Document() const { return m_app->GetGlobalDocument(); }
};

struct Setting {
    std::unique_ptr<Views> views;
    CLayout* pLayout = nullptr;
    CItemEditor* pEditor = nullptr;
    CIEFrameWnd* pFrame = nullptr;
    std::vector<const CCubeCell*> cells;
    // Per cell, the value column's texts as the editor shows them.
    std::vector<std::vector<CString>> texts;
    std::unique_ptr<CGXGridWnd> plain;
    double ratio = 0, editorMs = 0, plainMs = 0;
};

Setting& TheSetting()
{
    static Setting s;
    return s;
}

void Browse(benchmark::State& state)
{
    Setting& s = TheSetting();
    auto browse = [&s] {
        for (const CCubeCell* pCell : s.cells)
            s.pEditor->SetCubeCell(pCell);
    };
    auto plain = [&s] {
        // As a plain program shows one record after another: the values set with the
        // drawing held, then the grid drawn once.
        CGXGridWnd& grid = *s.plain;
        for (const std::vector<CString>& rows : s.texts) {
            const BOOL locked = grid.LockUpdate(TRUE);
            for (size_t row = 0; row < rows.size(); ++row)
                grid.SetValueRange(CGXRange(static_cast<ROWCOL>(row + 1), 1), rows[row]);
            grid.LockUpdate(locked);
            grid.Redraw();
        }
    };
    TimeInTurns(state, browse, plain);
    s.editorMs = state.counters["scene ms"];
    s.plainMs = state.counters["plain ms"];
    s.ratio = state.counters["ratio"];
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    testsupport::InstallDialogHooks();
    Setting& s = TheSetting();
    Views::MakeDatabase();
    s.views = std::make_unique<Views>();
    s.views->Start();
    s.pLayout = s.views->Open(kRun);
    if (!s.pLayout) {
        std::fprintf(stderr, "the run's section did not open\n");
        return 1;
    }
    s.cells = Views::Products(*s.pLayout);
    s.cells.resize(std::min<size_t>(s.cells.size(), 1000));
    s.pEditor = new CItemEditor(HL_PRODUCT, HL_NONE, 1, nullptr, nullptr);
    s.pFrame = CIEFrameWnd::HostEditor(s.pLayout, "Item Editor", CRect(1, 1, 400, 400), HL_PRODUCT, s.pEditor,
                                       s.views->Document(), FALSE);
    if (!s.pFrame) {
        std::fprintf(stderr, "the item editor did not open\n");
        return 1;
    }
    s.pLayout->m_pItemEditorFrame = s.pFrame;
    s.pLayout->m_pItemEditor = s.pEditor;
    s.pEditor->m_pContextCell = s.pLayout->GetRootCell();
    testsupport::ProcessPendingEvents();

    // The texts the editor shows for each cell, and a plain grid of as many rows beside it.
    CIEGridWnd& grid = *s.pEditor->GetGrid();
    for (const CCubeCell* pCell : s.cells) {
        s.pEditor->SetCubeCell(pCell);
        std::vector<CString> rows;
        for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
            rows.push_back(grid.GetValueRowCol(row, 1));
        s.texts.push_back(std::move(rows));
    }
    s.plain = std::make_unique<CGXGridWnd>();
    s.plain->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 400), s.pLayout->GetParentFrame(), 4711);
    s.plain->Initialize();
    s.plain->SetRowCount(grid.GetRowCount());
    s.plain->SetColCount(1);

    benchmark::RegisterBenchmark("ItemEditorBrowse/1000 products", Browse)->Unit(benchmark::kMillisecond)->Iterations(60);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%zu cells, %u rows: editor %.1f ms, plain %.1f ms, ratio %.2f (goal at most 2)\n", s.cells.size(),
                static_cast<unsigned>(grid.GetRowCount()), s.editorMs, s.plainMs, s.ratio);

    s.plain->DestroyWindow();
    s.plain.reset();
    s.pLayout->m_pItemEditorFrame = nullptr;
    s.pLayout->m_pItemEditor = nullptr;
    s.pFrame->DestroyWindow();
    s.views->Stop();
    s.views.reset();
    Views::DropDatabase();
    return 0;
}
