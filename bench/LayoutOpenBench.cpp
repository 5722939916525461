// A planogram opened in the layout view as a planner opens it (from its id: the frame, the
// initial update, the planes read from the database, the viewport built, to the end of the
// first paint) and repainted, with GDI in block and in image mode and through the scene graph:
// the sample's POG-CER-4 and the run of 5,000 products with pictures of ShelfLayout.h, in the
// shell's application on the sample data set (a database of the test server that
// scripts/pg-test-server starts). Against a plain run: a plain ODBC fetch of the same rows and
// QPainter drawing the same rectangles and pictures into a window of the same size. The two
// are timed in turns; the medians and their ratio are printed.
#include "Median.h"
#include "PlainFetch.h"
#include "ShelfLayout.h"

#include "layout/LayoutViews.h"

#include "PictureFiles.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const long kRun = 1;  // the ShelfLayout run's section
const int kRunMasters = 1000;  // its masters are numbered after the sample's
const shelflayout::Shape kRunShape{5, 0.5, -0.01, "p", 0};

// What the plain run paints: the panels (fixture, shelves) filled and outlined, then each
// product as its rectangle in its colour, or its picture.
struct Panel {
    QRect rect;
    QColor colour;
};
struct Frame {
    QColor background;
    std::vector<Panel> panels, products;
    std::vector<int> pictureOf;  // per product, the picture's index; -1 none
    std::vector<std::string> pictureFiles;
    bool pictures = false;
};

class PlainWindow : public QWidget {
public:
    const Frame* frame = nullptr;
    std::vector<QImage> pictures;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), frame->background);
        painter.setPen(Qt::black);
        for (const Panel& panel : frame->panels) {
            painter.fillRect(panel.rect, panel.colour);
            painter.drawRect(panel.rect.adjusted(0, 0, -1, -1));
        }
        for (size_t i = 0; i < frame->products.size(); ++i) {
            const Panel& product = frame->products[i];
            const int picture = frame->pictureOf[i];
            if (frame->pictures && picture >= 0 && size_t(picture) < pictures.size()) {
                painter.drawImage(product.rect, pictures[size_t(picture)]);
            } else {
                painter.fillRect(product.rect, product.colour);
                painter.drawRect(product.rect.adjusted(0, 0, -1, -1));
            }
        }
    }
};

class Views : public layouttest::LayoutViews {
public:
    void TestBody() override {}
    static void MakeDatabase(const std::string& pictures)
    {
        s_sample = MakeSampleDatabase();
        for (const std::string& statement : shelflayout::Rows(kRunShape, kRunMasters))
            s_sample->Execute(statement);
        for (int m = 1; m <= shelflayout::kPictures; ++m) {
            QImage picture(32, 96, QImage::Format_ARGB32);
            picture.fill(QColor::fromHsv(m * 300 / shelflayout::kPictures, 200, 220));
            QPainter(&picture).fillRect(4, 4, 24, 40, Qt::white);
            testsupport::WritePicture(pictures + "/p" + std::to_string(m) + ".png", picture, "png");
        }
    }
    static void DropDatabase() { s_sample.reset(); }
    static std::string ConnectString() { return s_sample->ConnectString(); }
    void Start(const std::string& pictures)
    {
        SetUp();
        CPreference::WriteSetting("IMAGES_PATH", (pictures + "/").c_str());
        m_pMain->MoveWindow(0, 0, 1600, 1000);
        testsupport::ProcessPendingEvents();
    }
    void Stop() { TearDown(); }

    // Opens the planogram on the path (IDYES GDI, IDNO the scene graph) and lets it paint.
    CLayout* Open(long id, int answer, int viewMode)
    {
        CPreference::WriteSetting("LAYOUT_VIEW_MODE_DEFAULT", viewMode);
        CLayout* pLayout = OpenPlanogramAnswering(id, answer);
        if (pLayout) {
            m_pMain->MDIMaximize(pLayout->GetParentFrame());
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
        }
        return pLayout;
    }
    static void Close(CLayout* pLayout)
    {
        if (pLayout)
            pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    static void Repaint(CLayout& view)
    {
        view.Invalidate(TRUE);
        view.UpdateWindow();
    }
    // The rectangles the view drew, for the plain run.
    static Frame FrameOf(CLayout& view, bool pictures, const std::vector<std::string>& files)
    {
        Frame frame;
        frame.background = view.UsingTalu() ? QColor(0x89, 0x8D, 0x9D) : QColor(Qt::white);
        frame.pictures = pictures;
        frame.pictureFiles = files;
        for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE, HL_PRODUCT})
            for (const VObject* pObject : ObjectsAt(view, level)) {
                const CRect r = WindowRectOf(view, pObject);
                const Panel panel{QRect(r.left, r.top, r.Width(), r.Height()), Colour(view.GetColor(pObject))};
                if (level != HL_PRODUCT) {
                    frame.panels.push_back(panel);
                    continue;
                }
                frame.products.push_back(panel);
                // The run's product p shows picture p % 20; the sample's have none on disk.
                const long id = pObject->Cell()->GetLongValue(1);
                frame.pictureOf.push_back(id < shelflayout::kProducts ? int(id % shelflayout::kPictures) : -1);
            }
        return frame;
    }
};

// The plain run's fetch: every column of the section's rows, level by level.
std::vector<std::string> Statements(long id)
{
    const std::string key = std::to_string(id);
    return {"SELECT * FROM tsydata.lv7loc WHERE lv7loc_id = " + key,
            "SELECT * FROM tsydata.lv8loc WHERE lv7loc_id = " + key,
            "SELECT * FROM tsydata.lv9loc WHERE lv7loc_id = " + key,
            "SELECT * FROM tsydata.lv10loc l JOIN tsydata.lv10mast m USING (lv10mast_id) WHERE l.lv7loc_id = " + key};
}

struct Case {
    const char* name;
    long id;
    int answer;
    int viewMode;
};
const Case kCases[] = {
    {"POG-CER-4, GDI block", 90001, IDYES, LAYOUT_VIEW_BLOCK},
    {"POG-CER-4, GDI image", 90001, IDYES, LAYOUT_VIEW_IMAGE},
    {"POG-CER-4, scene graph", 90001, IDNO, LAYOUT_VIEW_IMAGE},
    {"5,000 products, GDI block", kRun, IDYES, LAYOUT_VIEW_BLOCK},
    {"5,000 products, GDI image", kRun, IDYES, LAYOUT_VIEW_IMAGE},
    {"5,000 products, scene graph", kRun, IDNO, LAYOUT_VIEW_IMAGE},
};

struct Figures {
    double open = 0, plainOpen = 0, repaint = 0, plainRepaint = 0;
};

struct Setting {
    std::unique_ptr<testsupport::TempDir> pictures;
    std::unique_ptr<Views> views;
    std::unique_ptr<CLorvantiDb> db;  // the plain run's own connection
    std::map<std::string, Figures> figures;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void OpenAndRepaint(benchmark::State& state, const Case& c)
{
    Setting& s = TheSetting();
    using Clock = std::chrono::steady_clock;
    // A first open, not timed, gives the rectangles and the window's size.
    CLayout* pLayout = s.views->Open(c.id, c.answer, c.viewMode);
    if (!pLayout) {
        state.SkipWithError("the planogram did not open");
        return;
    }
    std::vector<std::string> files;
    for (int m = 1; m <= shelflayout::kPictures; ++m)
        files.push_back(s.pictures->str() + "/p" + std::to_string(m) + ".png");
    const Frame frame = Views::FrameOf(*pLayout, c.viewMode == LAYOUT_VIEW_IMAGE, files);
    // The view's first frame, to compare between builds.
    testsupport::ClientPicture(*pLayout).save(QDir::temp().filePath(QString("bench_layout_open_%1.png").arg(&c - kCases)));
    CRect client;
    pLayout->GetClientRect(&client);
    Views::Close(pLayout);
    PlainWindow plain;
    plain.frame = &frame;
    plain.resize(client.Width(), client.Height());
    plain.show();
    testsupport::ProcessPendingEvents();

    std::vector<double> open, plainOpen, repaint, plainRepaint;
    std::vector<char> rows;
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            auto start = Clock::now();
            CLayout* pView = s.views->Open(c.id, c.answer, c.viewMode);
            open.push_back(Ms(start));
            for (int i = 0; i < 3 && pView; ++i) {
                start = Clock::now();
                Views::Repaint(*pView);
                repaint.push_back(Ms(start));
            }
            Views::Close(pView);
        };
        const auto plainTurn = [&] {
            auto start = Clock::now();
            for (const std::string& statement : Statements(c.id))
                PlainBoundFetch(s.db.get(), statement, rows);
            plain.pictures.clear();
            if (frame.pictures)
                for (const std::string& file : frame.pictureFiles)
                    plain.pictures.emplace_back(QString::fromStdString(file));
            plain.repaint();
            plainOpen.push_back(Ms(start));
            for (int i = 0; i < 3; ++i) {
                start = Clock::now();
                plain.repaint();
                plainRepaint.push_back(Ms(start));
            }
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
    Figures& f = s.figures[c.name];
    f.open = Median(open);
    f.plainOpen = Median(plainOpen);
    f.repaint = Median(repaint);
    f.plainRepaint = Median(plainRepaint);
    state.counters["open ms"] = f.open;
    state.counters["plain open ms"] = f.plainOpen;
    state.counters["open ratio"] = f.plainOpen > 0 ? f.open / f.plainOpen : 0;
    state.counters["repaint ms"] = f.repaint;
    state.counters["plain repaint ms"] = f.plainRepaint;
    state.counters["repaint ratio"] = f.plainRepaint > 0 ? f.repaint / f.plainRepaint : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    // The "Use GDI?" question is answered by the script of each open.
    testsupport::InstallDialogHooks();
    Setting& s = TheSetting();
    s.pictures = std::make_unique<testsupport::TempDir>();
    Views::MakeDatabase(s.pictures->str());
    s.views = std::make_unique<Views>();
    s.views->Start(s.pictures->str());
    s.db = std::make_unique<CLorvantiDb>();
    s.db->OpenEx(Views::ConnectString().c_str(), CDatabase::noOdbcDialog);
    for (const Case& c : kCases)
        benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { OpenAndRepaint(state, c); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(c.id == kRun ? 6 : 20);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-30s %10s %10s %7s %10s %10s %7s\n", "", "open ms", "plain ms", "ratio", "repaint", "plain",
                "ratio");
    for (const Case& c : kCases) {
        const auto found = s.figures.find(c.name);
        if (found == s.figures.end())
            continue;
        const Figures& f = found->second;
        std::printf("%-30s %10.1f %10.1f %7.2f %10.1f %10.1f %7.2f\n", c.name, f.open, f.plainOpen,
                    f.plainOpen > 0 ? f.open / f.plainOpen : 0, f.repaint, f.plainRepaint,
                    f.plainRepaint > 0 ? f.repaint / f.plainRepaint : 0);
    }
    s.db->Close();
    s.db.reset();
    s.views->Stop();
    s.views.reset();
    Views::DropDatabase();
    return 0;
}
