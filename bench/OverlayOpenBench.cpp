// A saved overlay of 2,000 texts and arrows opened over the sample's POG-CER-4 in the layout
// view as a planner opens it: Overlays... (32913), the overlay chosen by name in its dialog,
// its rows read, the items rebuilt, put on the viewport, the section linked to it (an undoable
// change of field 71) and the view repainted, to the end of that first paint (GDI). Against a
// plain run: a plain ODBC fetch of the same overlay rows (and the list of saved overlays the
// dialog shows) and QPainter drawing the same planogram rectangles, lines with their heads and
// texts in their fonts into a window of the same size. In turns; the medians and their ratio
// are printed. The overlay is unlinked again between the view's turns, not timed.
#include "Median.h"
#include "PlainFetch.h"
#include "PlanWindowBench.h"

#include "layout/LayoutViews.h"

#include "reportpages/LayOver.h"

#include "Overlay.h"
#include "OverlayItem.h"

#include "DialogHooks.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const long kPlanogram = 90001;  // POG-CER-4
const int kItems = 2000;        // half texts, half arrows
// Typed into the save and the open dialog and used in the query for the set's id, so all three
// find the same overlay.
const char kOverlayName[] = "Bench overlay";

// A planogram object as the view showed it, in window pixels.
struct Panel {
    QRect rect;
    QColor colour;
};
// arrowhead is 0 for none, 1 for a head at the end, 2 for one at the start and 3 for both, which
// is how PlainWindow paints it.
struct Line {
    QPoint start, end;
    int width = 1, arrowhead = 0;
};
// flags takes Qt alignment flags; pixels is the font height without the sign it has in a LOGFONT.
struct Text {
    QRect rect;
    QString text;
    int pixels = 12, flags = Qt::AlignCenter;
    bool bold = false;
};
// A snapshot taken by FrameOf while the overlay is open and painted by PlainWindow in the order of
// its vectors: panels, lines, texts.
struct Frame {
    std::vector<Panel> panels;
    std::vector<Line> lines;
    std::vector<Text> texts;
};

// A filled head of the line at the tip, pointing away from `from`.
void Head(QPainter& painter, QPoint from, QPoint tip, int length)
{
    // The unit vector along the line gives the middle of the head's base, and the same vector
    // turned by 90 degrees gives its two corners. From (0, 0) to (100, 0) with length 6 the base
    // is at (94, 0) and the corners at (94, 3) and (94, -3).
    const double dx = tip.x() - from.x(), dy = tip.y() - from.y();
    // Start and tip in the same place have no direction, and dividing by their distance would be a
    // division by zero.
    const double norm = std::hypot(dx, dy);
    if (norm < 1)
        return;
    const double ux = dx / norm, uy = dy / norm;
    const QPointF back(tip.x() - ux * length, tip.y() - uy * length);
    QPolygonF head;
    head << QPointF(tip) << back + QPointF(-uy * length / 2, ux * length / 2)
         << back + QPointF(uy * length / 2, -ux * length / 2);
    painter.drawPolygon(head);
}

// Paints a borrowed Frame. The pointer has to be set before the first paint, which reads it
// unchecked, and the Frame has to outlive the window.
class PlainWindow : public QWidget {
public:
    const Frame* frame = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        for (const Panel& panel : frame->panels) {
            painter.fillRect(panel.rect, panel.colour);
            // With a one pixel pen drawRect reaches one pixel past the width and height, so the
            // outline is shrunk to stay on the filled area.
            painter.drawRect(panel.rect.adjusted(0, 0, -1, -1));
        }
        // Set only after the panels, because the heads are filled with this brush and the outlines
        // above would be filled black too.
        painter.setBrush(Qt::black);
        for (const Line& line : frame->lines) {
            painter.setPen(QPen(Qt::black, line.width));
            painter.drawLine(line.start, line.end);
            // The head grows with the line: width 1 gives a length of 6, width 3 one of 10. For a
            // head at the start the two points are swapped in the second call.
            if (line.arrowhead == 1 || line.arrowhead == 3)
                Head(painter, line.start, line.end, 4 + 2 * line.width);
            if (line.arrowhead == 2 || line.arrowhead == 3)
                Head(painter, line.end, line.start, 4 + 2 * line.width);
        }
        painter.setPen(Qt::black);
        for (const Text& text : frame->texts) {
            QFont font("Arial");
            font.setPixelSize(text.pixels);
            font.setBold(text.bold);
            painter.setFont(font);
            painter.drawText(text.rect, text.flags, text.text);
        }
    }
};

// Drives the layout view outside a test run. MakeDatabase must come before Start, and Start before
// any use of m_pLayout, m_id or m_db.
class Views : public layouttest::LayoutViews {
public:
    // Left empty on purpose: the override only lets the fixture be created as an ordinary object,
    // with SetUp and TearDown called by Start and Stop.
    void TestBody() override {}
    static void MakeDatabase() { s_sample = MakeSampleDatabase(); }
    static void DropDatabase() { s_sample.reset(); }
    static std::string ConnectString() { return s_sample->ConnectString(); }
    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }
    // The planogram opened and the bench overlay saved; the plain run's connection opened.
    void Start()
    {
        SetUp();
        // A fixed window size, so that the view draws the same area each time; the plain window
        // later copies its client size.
        m_pMain->MoveWindow(0, 0, 1600, 1000);
        testsupport::ProcessPendingEvents();
        m_pLayout = Open();
        if (!m_pLayout || !SaveBenchOverlay(*m_pLayout)) {
            std::fprintf(stderr, "the planogram or its overlay could not be prepared\n");
            std::exit(1);
        }
        // Read only now because the row exists only once the overlay has been saved. The id stays
        // text, as it is only joined into the plain statements.
        m_id = Query(std::string("SELECT cfg_set_id FROM tsyapp.cfg_sets WHERE cfgmgr_type = 17 AND cfg_set_name = '") +
                     kOverlayName + "'");
        m_db.OpenEx(ConnectString().c_str(), CDatabase::noOdbcDialog);
    }
    // Undoes Start in reverse order: plain connection, layout, fixture.
    void Stop()
    {
        m_db.Close();
        Close(m_pLayout);
        TearDown();
    }
    CLayout* m_pLayout = nullptr;
    std::string m_id;
    CLorvantiDb m_db;  // the plain run's own connection
    CLayout* Open()
    {
        CLayout* pLayout = OpenPlanogramAnswering(kPlanogram, IDYES);
        if (pLayout) {
            // Maximized and painted here, so the cost of the first layout and paint does not fall
            // into a timed turn.
            m_pMain->MDIMaximize(pLayout->GetParentFrame());
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
        }
        return pLayout;
    }
    // Accepts null, as Open can return it. The overlay's modified mark is cleared before the frame
    // is destroyed.
    static void Close(CLayout* pLayout)
    {
        if (!pLayout)
            return;
        if (CLayoutOverlayHolder* pHolder = pLayout->GetLayOver())
            pHolder->SetModified(0);
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // The overlay of texts and arrows spread over the planogram, saved under its name through
    // Save Overlay; the section is unlinked again.
    static bool SaveBenchOverlay(CLayout& view)
    {
        // Drawing one line by hand gives the view an overlay to add to. That line stays in it, so
        // the saved overlay has 2,001 items, not 2,000.
        view.OnEditLine(CPoint(10, 10), CPoint(20, 20));
        FOverlay* pOverlay = view.GetLayOver() ? view.GetLayOver()->GetOverlay() : nullptr;
        if (!pOverlay)
            return false;
        // A grid of 40 by 50 cells in fractions of the whole. Item 41 is in column 1 of row 1, at
        // x = 0.02 + 0.96 / 40 = 0.044 and y = 0.02 + 0.96 / 50 = 0.0392. The last cell with its
        // text box ends below 0.98 both ways, so nothing leaves the area.
        const int across = 40;
        const int down = kItems / across;
        for (int i = 0; i < kItems; ++i) {
            const double x = 0.02 + 0.96 * (i % across) / across;
            const double y = 0.02 + 0.96 * (i / across) / down;
            // Odd items are arrows and even ones texts. For arrows the third argument runs through
            // 0 to 3 and the last is 1 where i divides by 3, else 3: item 5 gets 2 and 3.
            if (i % 2) {
                pOverlay->Add(FOverEasy::MakeArrow(new FRootRatioAttachment(x, y),
                                                   new FRootRatioAttachment(x + 0.02, y + 0.012), (i / 2) % 4,
                                                   i % 3 ? 3 : 1));
                continue;
            }
            LOGFONT font = FOverlayTextItem::DefaultFont();
            // A negative height asks GDI for the character height, here 12. As i is even in this
            // branch, i % 4 makes every second text bold.
            font.lfHeight = -12;
            font.lfWeight = i % 4 ? 400 : 700;
            FLabelFormat format;
            format.SetLogicalFont(font);
            format.SetHorizontalJustification(static_cast<FHorizontalJustification>(i % 3));
            format.SetVerticalJustification(static_cast<FVerticalJustification>(1));
            format.SetScaleToFit(TRUE);
            const CString text = CString("Note ") + std::to_string(i).c_str();
            FString string(text);
            FOverlayTextItem* pText = FOverEasy::MakeTextBox(new FRootRatioAttachment(x, y),
                                                             new FRootRatioAttachment(x + 0.022, y + 0.018), string, format);
            pText->SetFormatted(FALSE);
            pText->SetText(text);
            pOverlay->Add(pText);
        }
        {
            // The script must exist before the command is sent, because SendMessage returns only
            // after the modal dialog is closed. The block ends the script before the next command.
            testsupport::DialogScript dialogs;
            dialogs.OnDialog(411, [](CDialog& dialog) {
                testsupport::TypeText(dialog, 351, kOverlayName);
                testsupport::ClickButton(dialog, IDOK);
            });
            view.SendMessage(WM_COMMAND, 33018);
        }
        view.SendMessage(WM_COMMAND, 33019);
        // The overlay has to be gone from the holder, so that the first open starts from an
        // unlinked section.
        return view.GetLayOver()->GetOverlay() == nullptr;
    }
    // Overlays... with the bench overlay chosen in the dialog, to the end of the paint.
    static void OpenOverlay(CLayout& view)
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(411, [](CDialog& dialog) {
            testsupport::TypeText(dialog, 351, kOverlayName);
            testsupport::ClickButton(dialog, IDOK);
        });
        view.SendMessage(WM_COMMAND, 32913);
        // Forces the pending paint now; left to the message queue, it would fall outside the
        // caller's timing.
        view.UpdateWindow();
    }
    // What the view drew, for the plain run.
    static Frame FrameOf(CLayout& view)
    {
        Frame frame;
        // Fixtures first and products last, so that in the plain window too the products are
        // painted over what holds them.
        for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE, HL_PRODUCT})
            for (const VObject* pObject : ObjectsAt(view, level)) {
                const CRect r = WindowRectOf(view, pObject);
                frame.panels.push_back({QRect(r.left, r.top, r.Width(), r.Height()), Colour(view.GetColor(pObject))});
            }
        const FOverlay* pOverlay = view.GetLayOver()->GetOverlay();
        // Turns the items' relative positions into pixels for the viewport as it is now, so the
        // snapshot fits only a window of this size.
        const FOverlayState state = view.GetViewPort()->GetOverlayState();
        for (int i = 0; pOverlay && i < pOverlay->GetSize(); ++i) {
            const FOverlayItem* pItem = pOverlay->GetAt(i);
            if (const auto* pArrow = dynamic_cast<const FOverlayArrowItem*>(pItem)) {
                const CPoint s = pArrow->GetStart().GetPoint(state), e = pArrow->GetEnd().GetPoint(state);
                // A thickness below 1 is raised to 1, which also keeps the length of the head at 6
                // or more.
                frame.lines.push_back({QPoint(s.x, s.y), QPoint(e.x, e.y), std::max(1, pArrow->GetLineThickness()),
                                       pArrow->GetArrowhead()});
            } else if (const auto* pText = dynamic_cast<const FOverlayTextItem*>(pItem)) {
                const CRect r = pText->GetWinRect(state);
                const int just = static_cast<int>(pText->GetHorizontalJustification());
                Text text;
                text.rect = QRect(r.left, r.top, r.Width(), r.Height());
                text.text = QString::fromLatin1(static_cast<LPCTSTR>(pText->GetText())).trimmed();
                // A height of -12 becomes 12 pixels; a height of 0 becomes 1, since a font needs a
                // positive pixel size.
                text.pixels = std::max(1, int(std::abs(pText->GetFont().lfHeight)));
                text.bold = pText->GetFont().lfWeight >= 700;
                // 0 is left, 1 is right and any other value is centred; vertically every text is
                // centred, whatever the item says.
                text.flags = Qt::AlignVCenter | (just == 0 ? Qt::AlignLeft : just == 1 ? Qt::AlignRight : Qt::AlignHCenter);
                frame.texts.push_back(text);
            }
        }
        return frame;
    }
};

double g_open = 0, g_plain = 0;

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Times both sides by its own clock and reports medians as counters. The time the library measures
// for an iteration also holds the unlinking and both turns, so it is not the figure to read.
void OpenOverlay(benchmark::State& state, Views& s)
{
    using Clock = std::chrono::steady_clock;
    // A first open, not timed, gives what the plain run draws.
    Views::OpenOverlay(*s.m_pLayout);
    const FOverlay* pOverlay = s.m_pLayout->GetLayOver()->GetOverlay();
    // The 2,000 generated items and the line that SaveBenchOverlay drew first.
    if (!pOverlay || pOverlay->GetSize() != kItems + 1) {
        state.SkipWithError("the overlay did not open whole");
        return;
    }
    // Taken while the overlay is still linked; the command two steps below removes it from the
    // view. Declared before the window, so that it also outlives it.
    const Frame frame = Views::FrameOf(*s.m_pLayout);
    testsupport::ClientPicture(*s.m_pLayout).save(QDir::temp().filePath("bench_overlay_open.png"));
    s.m_pLayout->SendMessage(WM_COMMAND, 33019);
    CRect client;
    s.m_pLayout->GetClientRect(&client);
    PlainWindow plain;
    plain.frame = &frame;
    plain.resize(client.Width(), client.Height());
    plain.show();
    // The window is shown and painted before the timing, so its creation is not charged to the
    // first plain turn.
    testsupport::ProcessPendingEvents();
    plain.grab().save(QDir::temp().filePath("bench_overlay_open_plain.png"));

    // Built once, outside the timed part: the list for the dialog, then the overlay's own row, its
    // items and their fields, the last two in stored order.
    const std::vector<std::string> statements = {
        "SELECT cfg_set_id, cfg_set_name FROM tsyapp.cfg_sets WHERE cfgmgr_type = 17",
        "SELECT * FROM tsyapp.cfg_saved_overlays WHERE cfg_set_id = " + s.m_id,
        "SELECT * FROM tsyapp.cfg_saved_overlay_items WHERE cfg_set_id = " + s.m_id + " ORDER BY item_pos",
        "SELECT * FROM tsyapp.cfg_saved_overlay_fields WHERE cfg_set_id = " + s.m_id + " ORDER BY item_pos, field_pos"};
    std::vector<double> open, plainOpen;
    std::vector<char> rows;
    // The side that goes first changes with each iteration, so neither always gains from caches
    // the other has warmed.
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            const auto start = Clock::now();
            Views::OpenOverlay(*s.m_pLayout);
            // The clock is read before the unlinking, which with its repaint only prepares the
            // next turn.
            open.push_back(Ms(start));
            s.m_pLayout->SendMessage(WM_COMMAND, 33019);
            s.m_pLayout->UpdateWindow();
        };
        const auto plainTurn = [&] {
            const auto start = Clock::now();
            for (const std::string& statement : statements)
                PlainBoundFetch(&s.m_db, statement, rows);
            // repaint paints before it returns, where update would only queue the paint and leave
            // it out of the time.
            plain.repaint();
            plainOpen.push_back(Ms(start));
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
    g_open = Median(open);
    g_plain = Median(plainOpen);
    state.counters["open ms"] = g_open;
    state.counters["plain ms"] = g_plain;
    state.counters["ratio"] = g_plain > 0 ? g_open / g_plain : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return RunPlanWindowBench<Views>(argc, argv, "overlay of 2,000 items over POG-CER-4", OpenOverlay, "open ms",
                                     "an overlay of 2,000 texts and arrows, GDI", g_open, g_plain);
}
