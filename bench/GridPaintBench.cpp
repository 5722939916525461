// Painting a screen of a 100,000 x 20 grid whose cells are computed on demand, after
// scrolling to the top, the middle and the end: the cost must not grow with the row. Beside
// it, in the same run, Qt's own table view paints a screen of the same texts at the same
// size, rows and column widths from a model, and the ratio of the two shows how far the grid
// is from the toolkit's own speed.
#include "GXGridWnd.h"
#include "GXInit.h"
#include "afxwin.h"

#include "Median.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr ROWCOL gridRows = 100000;
constexpr ROWCOL gridCols = 20;
constexpr int screenWidth = 1024;
constexpr int screenHeight = 768;
// The grid's default row height and column width, and its standard font (9 points at 96 dpi).
constexpr int rowHeight = 20;
constexpr int colWidth = 64;
constexpr int fontPixels = 12;

// Texts of one length everywhere, so that rows far down cost what the first ones do.
void CellText(char (&text)[32], ROWCOL nRow, ROWCOL nCol)
{
    std::snprintf(text, sizeof text, "%06u.%02u", static_cast<unsigned>(nRow), static_cast<unsigned>(nCol));
}

class CComputedGrid : public CGXGridWnd {
public:
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType) override
    {
        if (nType == 0 && nRow > 0 && nCol > 0) {
            char text[32];
            CellText(text, nRow, nCol);
            style.ChangeStyle(CGXStyle().SetValue(text), mt);
            return TRUE;
        }
        return CGXGridWnd::GetStyleRowCol(nRow, nCol, style, mt, nType);
    }
};

// The same cells for the table view: column headers A, B ..., row headers 1, 2 ...
class ComputedModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(gridRows); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(gridCols); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        char text[32];
        CellText(text, ROWCOL(index.row()) + 1, ROWCOL(index.column()) + 1);
        return QString::fromLatin1(text);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (orientation == Qt::Vertical)
            return section + 1;
        return QString(QChar('A' + section % 26));
    }
};

struct Screen {
    CWnd host;
    CComputedGrid grid;
    ComputedModel model;
    QTableView table;
    Screen()
    {
        GXInit();
        host.CreateEx(0, AfxRegisterWndClass(0), "Grid", WS_POPUP | WS_VISIBLE, 0, 0, screenWidth, screenHeight,
                      nullptr, nullptr);
        grid.Create(WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, screenWidth, screenHeight), &host, 100);
        grid.Initialize();
        grid.SetRowCount(gridRows);
        grid.SetColCount(gridCols);

        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(fontPixels);
        table.setFont(font);
        table.setModel(&model);
        for (QHeaderView* header : {table.horizontalHeader(), table.verticalHeader()}) {
            header->setMinimumSectionSize(1);
            header->setSectionResizeMode(QHeaderView::Fixed);
        }
        table.verticalHeader()->setDefaultSectionSize(rowHeight);
        table.horizontalHeader()->setDefaultSectionSize(colWidth);
        table.verticalHeader()->setFixedWidth(colWidth);
        table.horizontalHeader()->setFixedHeight(rowHeight);
        table.setGeometry(0, 0, screenWidth, screenHeight);
        table.show();
        QApplication::processEvents();
    }

    void PaintGrid(ROWCOL top)
    {
        grid.SetTopRow(top, GX_INVALIDATE);
        grid.Invalidate(FALSE);
        grid.UpdateWindow();
    }

    void PaintTable(ROWCOL top)
    {
        table.verticalScrollBar()->setValue(int(top) - 1);
        // The cells and headers are children of the view: all of them are painted, at once.
        for (QWidget* part : {table.viewport(), table.horizontalHeader()->viewport(), table.verticalHeader()->viewport()})
            part->update();
        table.repaint();
    }
};

// Made by main once the application exists, and gone before it.
Screen* g_screen = nullptr;

void PaintAfterScrolling(benchmark::State& state)
{
    Screen& screen = *g_screen;
    ROWCOL top = static_cast<ROWCOL>(state.range(0));
    for (auto _ : state)
        screen.PaintGrid(top);
    state.counters["rows shown"] = static_cast<double>(screen.grid.GetLastVisibleRow() - screen.grid.GetTopRow() + 1);
}
BENCHMARK(PaintAfterScrolling)->Arg(1)->Arg(gridRows / 2)->Arg(gridRows - 40)->Unit(benchmark::kMillisecond);

// Each iteration repaints the grid and the table view once, in turns first, so that the load
// of the machine falls on both alike; the counters are the medians and their ratio.
void GridAgainstTableView(benchmark::State& state)
{
    Screen& screen = *g_screen;
    ROWCOL top = static_cast<ROWCOL>(state.range(0));
    using Clock = std::chrono::steady_clock;
    auto milliseconds = [](auto paint) {
        auto start = Clock::now();
        paint();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<double> gridTimes, tableTimes;
    bool gridFirst = true;
    for (auto _ : state) {
        auto paintGrid = [&] { gridTimes.push_back(milliseconds([&] { screen.PaintGrid(top); })); };
        auto paintTable = [&] { tableTimes.push_back(milliseconds([&] { screen.PaintTable(top); })); };
        if (gridFirst) {
            paintGrid();
            paintTable();
        } else {
            paintTable();
            paintGrid();
        }
        gridFirst = !gridFirst;
    }
    double grid = Median(gridTimes), table = Median(tableTimes);
    state.counters["grid ms"] = grid;
    state.counters["table ms"] = table;
    state.counters["ratio"] = table > 0 ? grid / table : 0;
}
BENCHMARK(GridAgainstTableView)
    ->Arg(1)
    ->Arg(gridRows / 2)
    ->Arg(gridRows - 40)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4);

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
