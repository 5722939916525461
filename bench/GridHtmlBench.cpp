// The HTML table of a grid view of 100,000 records by 10 fields, every cell with a background
// colour and every other one with a text colour, written by the view's OnCreateHTMLTable,
// against a plain writer of the same text from the same values held in arrays, in turns in the
// same run. Prints the medians and their ratio.
#include "InTurns.h"

#include "TsyViewGrid.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "OverlaySet.h"

#include "GXInit.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxwin.h"
#include "window/MessageBox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fills a grid view and plain arrays with the same million cells, then writes both out as HTML,
// one through the view and one by hand. The arrays and the column widths are taken while the grid
// is filled, so the plain writer never asks the grid for anything. Value, Background and
// HasTextColour depend only on row and column, which keeps the two sides equal. main compares the
// two files byte by byte before the timing, since the ratio means something only for equal output.
constexpr ROWCOL kHtmlRows = 100000;
constexpr ROWCOL kHtmlCols = 10;

// Each channel stays within 0 to 255. Row 2, column 3 gives 74, 159 and 6, written as #4A9F06.
COLORREF Background(ROWCOL row, ROWCOL col) { return RGB((row * 37) % 256, (col * 53) % 256, (row * col) % 256); }
bool HasTextColour(ROWCOL row, ROWCOL col) { return (row + col) % 2 == 0; }
// Row 12, column 3 gives 12.03. Digits and a point need no escaping in HTML, so the plain writer
// can copy the text as it is.
CString Value(ROWCOL row, ROWCOL col)
{
    CString text;
    text.Format("%u.%02u", static_cast<unsigned>(row), static_cast<unsigned>(col));
    return text;
}

// A grid view with a header/footer set of its own, without a configuration manager.
class CHtmlBenchGrid : public CTsyViewGrid {
public:
    // Answers every type with the same set and also leaves it in the base class's pointer; the set
    // is a member, so it lives as long as the view.
    COverlaySet* GetHeaderFooterConfigSet(CFGMGR_TYPES) override
    {
        m_pHeaderFooterSet = &set;
        return &set;
    }
    COverlaySet set{1, "Pages", 8};
};

struct Table {
    CGridSet gridSet{1, "Bench", 1};
    CFrameWnd* pFrame = nullptr;
    CHtmlBenchGrid* pGrid = nullptr;
    std::vector<std::string> values;     // row by row
    std::vector<COLORREF> backgrounds;
    std::vector<int> widths;
    std::string gridFile, plainFile;

    Table()
    {
        // Answers each message box with OK, so that none waits for a user during the run.
        AfxSetMessageBoxHook([](const AFX_MSGBOX_REQUEST&) { return IDOK; });
        GXInit();
        auto pCfg = std::make_unique<CGridCfg>(10, 1);
        for (ROWCOL col = 1; col <= kHtmlCols; ++col) {
            auto pDef = std::make_unique<CFieldDef>();
            pDef->SetFieldId(static_cast<WORD>(1000 + col));
            pDef->SetFieldTitle("Field");
            pDef->SetFieldWidth(10);
            pDef->SetFieldShow(1);
            pCfg->AddFieldDef(std::move(pDef));
        }
        gridSet.SetGridCfg(std::move(pCfg));
        pFrame = new CFrameWnd;
        pFrame->Create(nullptr, "Table", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600));
        pGrid = new CHtmlBenchGrid;
        pGrid->Create(nullptr, "Table", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), pFrame, AFX_IDW_PANE_FIRST,
                      nullptr);
        pFrame->SetActiveView(pGrid);
        pGrid->m_nLevel = HL_PRODUCT;
        // The view gets its set and configuration before the message that starts its initial
        // update. The 10 asked for is the number the configuration was made with above.
        pGrid->m_pGridSet = &gridSet;
        gridSet.GetGridCfg(10, pGrid->m_pGridCfg);
        pGrid->SendMessage(WM_INITIALUPDATE);
        Fill();
        const QString folder = QDir::temp().filePath(QString("bench_grid_html_%1").arg(getpid()));
        QDir().mkpath(folder);
        gridFile = (folder + "/grid.html").toStdString();
        plainFile = (folder + "/plain.html").toStdString();
    }
    ~Table()
    {
        // Destroying the frame takes the view with it, and as in MFC both objects delete
        // themselves, so there is no delete here. The grid set is a member and still exists at
        // this point.
        pFrame->DestroyWindow();
        // Cuts off the file name: /tmp/bench_grid_html_42/grid.html leaves
        // /tmp/bench_grid_html_42.
        QDir(QString::fromStdString(gridFile).section('/', 0, -2)).removeRecursively();
    }
    void Fill()
    {
        pGrid->LockUpdate(TRUE);
        pGrid->SetRowCount(kHtmlRows);
        pGrid->SetColCount(kHtmlCols);
        for (ROWCOL col = 1; col <= kHtmlCols; ++col)
            pGrid->SetValueRange(CGXRange(0, col), "Field");
        for (ROWCOL row = 1; row <= kHtmlRows; ++row) {
            pGrid->SetValueRange(CGXRange(row, 0), static_cast<long>(row));
            for (ROWCOL col = 1; col <= kHtmlCols; ++col) {
                CGXStyle style;
                style.SetValue(Value(row, col)).SetInterior(Background(row, col));
                if (HasTextColour(row, col))
                    style.SetTextColor(RGB(0, 0, 255));
                pGrid->SetStyleRange(CGXRange(row, col), style);
                // Stored row by row: the cell at row r and column c has index (r - 1) * 10 + c -
                // 1, so row 2, column 3 is at 12. WritePlain reads in the same order.
                values.emplace_back(Value(row, col));
                backgrounds.push_back(Background(row, col));
            }
        }
        pGrid->LockUpdate(FALSE);
        // Starts at column 0, the row headers, so widths has eleven entries and its index is the
        // column number.
        for (ROWCOL col = 0; col <= kHtmlCols; ++col)
            widths.push_back(pGrid->GetColWidth(col));
    }
    void WriteGrid() { pGrid->OnCreateHTMLTable(gridFile.c_str(), 0); }

    // The same document from the arrays: the grid's table, its header and footer empty.
    void WritePlain()
    {
        std::FILE* file = std::fopen(plainFile.c_str(), "wb");
        if (!file)
            return;
        std::string out;
        int total = 0;
        // One more per column: eleven columns of 64 would give 11 * 65 = 715.
        for (int width : widths)
            total += width + 1;
        out += "<HTML>\n<table border=\"1\" cellspacing=\"0\" width=\"" + std::to_string(total) + "\">\n";
        for (ROWCOL col = 0; col <= kHtmlCols; ++col)
            out += "\t<TH width=\"" + std::to_string(widths[col]) + "\"> " + (col == 0 ? "&nbsp;" : "Field") + "</TH>\n";
        // The longer form of the tag has 44 characters and its end mark, so it fits.
        char tag[80];
        size_t cell = 0;
        for (ROWCOL row = 1; row <= kHtmlRows; ++row) {
            out += "<tr>\n<th>" + std::to_string(row) + "</th>\n";
            // The index runs on across the rows and is not reset, matching the order of the
            // arrays.
            for (ROWCOL col = 1; col <= kHtmlCols; ++col, ++cell) {
                const COLORREF back = backgrounds[cell];
                // The fixed #0000FF is the RGB(0, 0, 255) that Fill sets; a change to one needs
                // the same change in the other.
                if (HasTextColour(row, col))
                    std::snprintf(tag, sizeof tag, "<td bgcolor=\"#%02X%02X%02X\" style=\"color:#0000FF\">",
                                  GetRValue(back), GetGValue(back), GetBValue(back));
                else
                    std::snprintf(tag, sizeof tag, "<td bgcolor=\"#%02X%02X%02X\">", GetRValue(back), GetGValue(back),
                                  GetBValue(back));
                out += tag;
                out += values[cell];
                out += "</td>\n";
            }
            out += "</tr>\n";
            // Tested after whole rows, so the buffer passes 64 KB by less than a row before it is
            // written; clearing it normally keeps its memory for the next rows.
            if (out.size() >= (1 << 16)) {
                std::fwrite(out.data(), 1, out.size(), file);
                out.clear();
            }
        }
        out += "</table>\n</HTML>";
        std::fwrite(out.data(), 1, out.size(), file);
        std::fclose(file);
    }
};

// The two functions given to TimeInTurns capture nothing and reach the table through this pointer,
// which main sets before the benchmarks run.
Table* g_table = nullptr;

void GridHtmlAgainstPlainWriter(benchmark::State& state)
{
    TimeInTurns(state, [] { g_table->WriteGrid(); }, [] { g_table->WritePlain(); });
}
BENCHMARK(GridHtmlAgainstPlainWriter)->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is made, which chooses its platform then; no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Table table;
    g_table = &table;
    // The two files must say the same.
    table.WriteGrid();
    table.WritePlain();
    std::FILE* a = std::fopen(table.gridFile.c_str(), "rb");
    std::FILE* b = std::fopen(table.plainFile.c_str(), "rb");
    // If either file did not open, the loop is not entered and the result is a difference.
    bool same = a && b;
    // Ends at the first differing byte or at the end of the first file. If only one file has
    // ended, EOF is compared with a byte, so a different length is found too.
    for (int ca = 0, cb = 0; same && ca != EOF;) {
        ca = std::fgetc(a);
        cb = std::fgetc(b);
        same = ca == cb;
    }
    if (a)
        std::fclose(a);
    if (b)
        std::fclose(b);
    std::printf("the grid's table and the plain one %s\n", same ? "are the same" : "DIFFER");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The benchmark runs even when the files differ; the exit code then tells a script that the
    // times are not comparable.
    return same ? 0 : 1;
}
