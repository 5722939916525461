// The comparative analysis graph repainting 5,000 stores as labelled bubbles (each bubble's
// values read from its cell, placed, sized, coloured by its quadrant, outlined and labelled
// with the store's name; axes, ticks and titles over them; through the graph's off-screen
// bitmap), in the shell's application on the sample data set with 5,000 more stores (a
// database of the test server that scripts/pg-test-server starts). Against plain QPainter
// drawing the same ellipses, texts and axes into an image of the same size. The two are
// timed in turns; the medians and their ratio are printed.
#include "InTurns.h"

#include "helpers/QAGraphSample.h"

#include "FieldIdConv.h"
#include "Label.h"

#include "TestEnvironment.h"
#include "DialogHooks.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStores = 5000;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;

// Stores 10001 to 15000 under the sample's first district, with figures spread over the ranges.
std::string StoresSql()
{
    return "INSERT INTO tsydata.lv4mast (lv4mast_id, name) SELECT s, 'Store ' || s FROM generate_series(10001, " +
           std::to_string(10000 + kStores) +
           ") s;"
           "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv3loc_id, lv2loc_id, lv1loc_id, "
           "store_sales, margin_pct, selling_area) SELECT s, 'B' || s, s, 1, 1, 1, 500000 + (s * 7919) % 3000000, "
           "20 + (s * 31) % 160 / 10.0, 300 + (s * 13) % 1200 FROM generate_series(10001, " +
           std::to_string(10000 + kStores) + ") s";
}

struct Plain {
    QRect box;
    QColor fill;
    QString text;
};

class Bench : public qatest::SampleGraph {
public:
    void TestBody() override {}
    static void MakeDatabase()
    {
        s_sample = MakeSampleDatabase();
        s_sample->Execute(StoresSql());
    }
    static void DropDatabase() { s_sample.reset(); }
    void Start() { SetUp(); }
    void Stop() { TearDown(); }

    CQAGraph* StoresGraph()
    {
        // The added stores, in one pass over the chain's.
        m_pAdded = std::make_unique<CPlane>(HL_STORE);
        const CPlane* pChain = Stores();
        for (POSITION pos = pChain ? pChain->GetHeadPosition() : nullptr; pos;) {
            CCubeCell* pCell = pChain->GetNext(pos);
            CDV value;
            long key = 0;
            if (pCell->GetValue(1, &value) && value.GetNum(&key) && key > 10000)
                m_pAdded->AddCell(pCell);
        }
        CQAGraph* pGraph = Graph(m_pCfg, kWidth, kHeight);
        m_names.AddValue(CFieldIdConv::AppField2MapField(73, HL_STORE, ENTITY_MASTER), 0);
        m_names.SetScaleToFit(FALSE);
        pGraph->SetBubbleLabel(&m_names);
        pGraph->SetPlane(m_pAdded.get(), HL_STORE, HL_MERCH1);
        return pGraph;
    }

    FLabel m_names;
    std::unique_ptr<CPlane> m_pAdded;
};

double g_graph = 0, g_plain = 0;

void Repaint(benchmark::State& state, Bench& bench)
{
    CQAGraph* pGraph = bench.StoresGraph();
    if (pGraph->GetBubbles().GetCount() != kStores) {
        state.SkipWithError("the stores did not load");
        return;
    }
    const CRect client(0, 0, kWidth, kHeight);
    CClientDC screen(pGraph);
    CDC memory;
    CBitmap bitmap;
    memory.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
    CBitmap* pOld = memory.SelectObject(&bitmap);

    // What the plain painter draws: the same boxes, colours and names, and the same axes.
    std::vector<Plain> bubbles;
    for (POSITION pos = pGraph->GetBubbles().GetHeadPosition(); pos;) {
        const CCubeCell* pCell = pGraph->CellOf(static_cast<const BUBBLE_INFO*>(pGraph->GetBubbles().GetNext(pos)));
        const CPoint c = pGraph->GetDrawnCentre(pCell, client);
        const int h = plancore::round(pGraph->GetBubbleDiameter(pCell) * 0.9 / 2);
        const COLORREF colour = pGraph->GetBubbleColor(pCell);
        bubbles.push_back({QRect(c.x - h, c.y - h, 2 * h, 2 * h),
                           QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)),
                           QString::fromUtf8(bench.m_names.GetString(pCell).GetString())});
    }
    const CPoint origin = pGraph->GetOriginPixel();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QFont font("Arial");
    font.setPixelSize(12);
    QFont ticks("Arial");
    ticks.setPixelSize(14);
    ticks.setBold(true);

    std::vector<double> graphTimes, plainTimes;
    TimeInTurns(
        state, [&] { pGraph->DrawGraph(&memory, &client, 0); },
        [&] {
            QPainter painter(&image);
            painter.fillRect(image.rect(), Qt::white);
            painter.setFont(font);
            for (const Plain& bubble : bubbles) {
                painter.setPen(Qt::black);
                painter.setBrush(bubble.fill);
                painter.drawEllipse(bubble.box);
                painter.drawText(bubble.box, Qt::AlignCenter, bubble.text);
            }
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(origin.x, 40, origin.x, kHeight);
            painter.drawLine(0, origin.y, kWidth, origin.y);
            painter.setFont(ticks);
            for (int i = 0; i < 20; ++i) {
                painter.drawLine(60 * i, origin.y - 5, 60 * i, origin.y + 5);
                painter.drawText(QRect(60 * i - 25, origin.y + 10, 50, 20), Qt::AlignCenter, QString::number(i * 100000));
            }
            painter.drawText(QRect(0, 0, kWidth, 40), Qt::AlignCenter, "Stores by Sales and Margin");
        });
    memory.SelectObject(pOld);
    g_graph = state.counters["scene ms"];
    g_plain = state.counters["plain ms"];
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    testsupport::InstallDialogHooks();
    Bench::MakeDatabase();
    auto bench = std::make_unique<Bench>();
    bench->Start();
    benchmark::RegisterBenchmark("repaint 5,000 labelled bubbles",
                                 [&bench](benchmark::State& state) { Repaint(state, *bench); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-40s %10s %10s %7s\n", "", "graph ms", "plain ms", "ratio");
    std::printf("%-40s %10.1f %10.1f %7.2f\n", "5,000 stores, labels", g_graph, g_plain,
                g_plain > 0 ? g_graph / g_plain : 0);
    bench->Stop();
    bench.reset();
    Bench::DropDatabase();
    return 0;
}
