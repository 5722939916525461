// A grid view of 50 records by 12 fields (numeric, lookup, colour and image cells, three
// each) repainted through the base grid view's cell controls, against the same texts,
// swatches and pictures drawn straight with QPainter into a window of the same size, in
// turns in the same run. Prints the medians and their ratio.
#include "InTurns.h"

#include "CellControls.h"
#include "GridShell.h"
#include "TsyViewGrid.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "SceneviewModule.h"

#include "Preference.h"

#include "GXInit.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxwin.h"
#include "window/MessageBox.h"
#include "window/WindowRecord.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr ROWCOL kRows = 50;
constexpr ROWCOL kCols = 12;
constexpr int kRowHeight = 20;
constexpr int kColWidth = 80;
constexpr int kWidth = (kCols + 1) * kColWidth;  // at most: the fields' columns are as wide as the grid makes them
constexpr int kHeight = (kRows + 1) * kRowHeight;
constexpr int kPictures = 6;

// The kind of field of a column: 1 to 3 numeric, 4 to 6 lookup, 7 to 9 colour, 10 to 12 image.
enum class Kind { Number, Lookup, Colour, Image };
Kind KindOf(ROWCOL col) { return static_cast<Kind>((col - 1) / 3); }

const char* const kLookups[] = {"Grocery", "Dairy", "Bakery", "Produce", "Frozen"};

CString NumberValue(ROWCOL row, ROWCOL col)
{
    CString value;
    value.Format("%.2f", 1000.0 * static_cast<double>(row) + static_cast<double>(col) / 4);
    return value;
}
COLORREF ColourValue(ROWCOL row, ROWCOL col) { return RGB((row * 37) % 256, (col * 53) % 256, (row * col * 11) % 256); }
CString PictureName(ROWCOL row, ROWCOL col)
{
    CString name;
    name.Format("p%u.png", static_cast<unsigned>((row + col) % kPictures));
    return name;
}

// The grid view whose fields are those kinds (the application fields of a colour and of an
// image, without a schema map).
class CBenchGrid : public CTsyViewGrid {
public:
    int GetFieldAppId(int index) override
    {
        if (index <= 0 || index > static_cast<int>(kCols))
            return 0;
        const Kind kind = KindOf(static_cast<ROWCOL>(index));
        return kind == Kind::Colour ? kColorAppField : kind == Kind::Image ? 49 : 29;
    }
};

// The same cells as the grid shows them, painted straight with QPainter.
class CPlainCells : public QWidget {
public:
    std::vector<QImage> pictures;  // each at the size the image cache draws it, kept as the cache keeps it
    int fieldWidth = kColWidth;    // the width of the fields' columns in the grid
    std::vector<QString> texts;    // the shown text of each number and lookup cell, row by row
    QFont font;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font);
        painter.fillRect(rect(), Qt::white);
        const int inset = logicalDpiX() / 30;
        size_t text = 0;
        for (ROWCOL row = 0; row <= kRows; ++row)
            for (ROWCOL col = 0; col <= kCols; ++col) {
                const int left = col == 0 ? 0 : kColWidth + int(col - 1) * fieldWidth;
                const QRect cell(left, int(row) * kRowHeight, col == 0 ? kColWidth : fieldWidth, kRowHeight);
                painter.setPen(QColor(192, 192, 192));
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
                painter.setPen(Qt::black);
                if (row == 0 || col == 0) {
                    painter.fillRect(cell.adjusted(1, 1, -1, -1), QColor(240, 240, 240));
                    painter.drawText(cell, Qt::AlignCenter, QString::number(row == 0 ? col : row));
                    continue;
                }
                switch (KindOf(col)) {
                case Kind::Number:
                    painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, texts[text++]);
                    break;
                case Kind::Lookup:
                    painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, texts[text++]);
                    break;
                case Kind::Colour: {
                    QRect swatch = cell.adjusted(0, 1, 0, 0);
                    swatch.adjust(swatch.width() / 10, swatch.height() / 10, -swatch.width() / 10,
                                  -swatch.height() / 10);
                    painter.fillRect(swatch, Qt::black);
                    const COLORREF c = ColourValue(row, col);
                    painter.fillRect(swatch.adjusted(1, 1, -1, -1), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
                    break;
                }
                case Kind::Image:
                    painter.drawImage(cell.topLeft() + QPoint(inset, 1), pictures[(row + col) % kPictures]);
                    break;
                }
            }
    }
};

struct Screen {
    std::unique_ptr<QDir> folder;
    CGridSet set{1, "Bench", 1};
    CFrameWnd* pFrame = nullptr;
    CBenchGrid* pGrid = nullptr;
    CPlainCells plain;

    Screen()
    {
        AfxSetMessageBoxHook([](const AFX_MSGBOX_REQUEST&) { return IDOK; });
        GXInit();
        SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_ATTACH, nullptr);
        MakePictures();
        auto pCfg = std::make_unique<CGridCfg>(10, 1);
        pCfg->AddFieldDef(std::make_unique<CFieldDef>());
        for (ROWCOL col = 1; col <= kCols; ++col) {
            auto pDef = std::make_unique<CFieldDef>();
            pDef->SetFieldId(static_cast<WORD>(1000 + col));
            pDef->SetFieldWidth(10);
            pDef->SetFieldShow(1);
            pCfg->AddFieldDef(std::move(pDef));
        }
        set.SetGridCfg(std::move(pCfg));

        pFrame = new CFrameWnd;
        pFrame->Create(nullptr, "Cells", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight));
        pGrid = new CBenchGrid;
        pGrid->Create(nullptr, "Cells", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), pFrame,
                      AFX_IDW_PANE_FIRST, nullptr);
        pFrame->SetActiveView(pGrid);
        pGrid->m_nLevel = HL_PRODUCT;
        pGrid->m_pGridSet = &set;
        set.GetGridCfg(10, pGrid->m_pGridCfg);
        pGrid->SendMessage(WM_INITIALUPDATE);
        plain.fieldWidth = pGrid->GetColWidth(1);
        Fill();
        pGrid->MoveWindow(0, 0, kWidth, kHeight);

        plain.font = QFont(QStringLiteral("Sans Serif"));
        plain.font.setPixelSize(12);
        plain.setGeometry(0, 0, kWidth, kHeight);
        plain.show();
        QApplication::processEvents();
    }
    ~Screen()
    {
        pFrame->DestroyWindow();
        SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_DETACH, nullptr);
        folder->removeRecursively();
    }
    void MakePictures()
    {
        folder = std::make_unique<QDir>(QDir::temp().filePath(QString("bench_grid_cells_%1").arg(getpid())));
        folder->mkpath(".");
        for (int i = 0; i < kPictures; ++i) {
            QImage picture(64, 64, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 50, 200, 220));
            QPainter(&picture).fillRect(8, 8, 24, 40, Qt::white);
            picture.save(folder->filePath(QString("p%1.png").arg(i)), "PNG");
            // The cache draws a square picture as high as the cell inside its insets.
            plain.pictures.push_back(
                picture.scaled(kRowHeight - 2, kRowHeight - 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        CPreference::WriteSetting("IMAGES_PATH", (folder->absolutePath() + "/").toUtf8().constData());
    }
    void Fill()
    {
        CString choices;
        for (const char* name : kLookups)
            choices += CString(name) + "\n";
        pGrid->LockUpdate(TRUE);
        pGrid->SetRowCount(kRows);
        pGrid->SetColCount(kCols);
        pGrid->SetDefaultRowHeight(kRowHeight);
        pGrid->SetColWidth(0, 0, kColWidth);
        for (ROWCOL row = 1; row <= kRows; ++row)
            for (ROWCOL col = 1; col <= kCols; ++col) {
                CGXStyle style;
                switch (KindOf(col)) {
                case Kind::Number:
                    style.SetControl(GX_IDS_CTRL_NUMERICEDIT).SetHorizontalAlignment(DT_RIGHT);
                    style.SetUserAttribute(IDS_UA_NUMFORMAT, "%1.2f").SetValue(NumberValue(row, col));
                    break;
                case Kind::Lookup:
                    style.SetControl(IDS_CTRL_DROPDOWN).SetChoiceList(choices);
                    style.SetValue(kLookups[(row + col) % 5]);
                    break;
                case Kind::Colour:
                    style.SetControl(IDS_CTRL_COLORBOX).SetValue(static_cast<long>(ColourValue(row, col)));
                    break;
                case Kind::Image:
                    style.SetControl(IDS_CTRL_IMAGEDISPLAY).SetValue(PictureName(row, col));
                    break;
                }
                pGrid->SetStyleRange(CGXRange(row, col), style);
                if (KindOf(col) == Kind::Number || KindOf(col) == Kind::Lookup)
                    plain.texts.push_back(QString::fromUtf8(pGrid->GetValueRowCol(row, col).GetString()));
            }
        pGrid->SetCurrentCell(kRows, 1);
        pGrid->LockUpdate(FALSE);
    }
    void PaintGrid()
    {
        pGrid->Invalidate(FALSE);
        pGrid->UpdateWindow();
    }
    void PaintPlain() { plain.repaint(); }
};

Screen* g_screen = nullptr;

void GridCellsAgainstQPainter(benchmark::State& state)
{
    TimeInTurns(state, [] { g_screen->PaintGrid(); }, [] { g_screen->PaintPlain(); });
}
BENCHMARK(GridCellsAgainstQPainter)->Iterations(100)->Unit(benchmark::kMillisecond);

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
    // One paint each first, so that the pictures are loaded and scaled before the timing; the
    // pictures of both are kept for a person to compare.
    screen->PaintGrid();
    screen->PaintPlain();
    AfxGetWidget(screen->pGrid->m_hWnd)->grab().save(QDir::temp().filePath("bench_grid_cells.png"));
    screen->plain.grab().save(QDir::temp().filePath("bench_grid_cells_plain.png"));
    benchmark::RunSpecifiedBenchmarks();
    screen.reset();
    benchmark::Shutdown();
    return 0;
}
