// Painting a screen of a 100,000 x 20 grid whose cells are computed on demand, after
// scrolling to the top, the middle and the end: the cost must not grow with the row.
#include "GXGridWnd.h"
#include "GXInit.h"
#include "afxwin.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr ROWCOL gridRows = 100000;
constexpr ROWCOL gridCols = 20;

class CComputedGrid : public CGXGridWnd {
public:
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType) override
    {
        if (nType == 0 && nRow > 0 && nCol > 0) {
            // Texts of one length everywhere, so that rows far down cost what the first ones do.
            char text[32];
            std::snprintf(text, sizeof text, "%06u.%02u", static_cast<unsigned>(nRow), static_cast<unsigned>(nCol));
            style.ChangeStyle(CGXStyle().SetValue(text), mt);
            return TRUE;
        }
        return CGXGridWnd::GetStyleRowCol(nRow, nCol, style, mt, nType);
    }
};

struct Screen {
    CWnd host;
    CComputedGrid grid;
    Screen()
    {
        GXInit();
        host.CreateEx(0, AfxRegisterWndClass(0), "Grid", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr);
        grid.Create(WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 1024, 768), &host, 100);
        grid.Initialize();
        grid.SetRowCount(gridRows);
        grid.SetColCount(gridCols);
        QApplication::processEvents();
    }
};

// Made by main once the application exists, and gone before it.
Screen* g_screen = nullptr;

void PaintAfterScrolling(benchmark::State& state)
{
    Screen& screen = *g_screen;
    ROWCOL top = static_cast<ROWCOL>(state.range(0));
    for (auto _ : state) {
        screen.grid.SetTopRow(top, GX_INVALIDATE);
        screen.grid.Invalidate(FALSE);
        screen.grid.UpdateWindow();
    }
    state.counters["rows shown"] = static_cast<double>(screen.grid.GetLastVisibleRow() - screen.grid.GetTopRow() + 1);
}
BENCHMARK(PaintAfterScrolling)->Arg(1)->Arg(gridRows / 2)->Arg(gridRows - 40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    auto screen = std::make_unique<Screen>();
    g_screen = screen.get();
    benchmark::RunSpecifiedBenchmarks();
    screen.reset();
    benchmark::Shutdown();
    return 0;
}
