// The model's small dialogs on real windows: the load progress window, the planogram version
// choice on the test database, and the two prompts of a copy, driven as a user does.
#include "DlgLoad.h"
#include "DrillPogSelect.h"
#include "UserId.h"
#include "VersionUserId.h"

#include "CellBuilder.h"
#include "EntityBits.h"
#include "PlaneType.h"
#include "PlanmodelModule.h"

#include "GXInit.h"
#include "window/WindowRecord.h"

#include "AppFixture.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;
using testsupport::PressKey;
using testsupport::TypeText;

namespace {

// Section 61100 has three versions; section 61200 has 300; 61300 none.
const char* const kVersions =
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type) VALUES "
    "(61001, 'Soft drinks 4ft', 'M'), (61002, 'Soft drinks 4ft summer', 'M'), (61003, 'Soft drinks 3ft', 'M');"
    "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, lv7_version_id, live_lv7loc_id, "
    "pog_planned_start, pog_actual_start, pog_mvmt_applied) VALUES "
    "(61501, 61001, 'SD-4', 1, 61100, '2026-01-05', '2026-01-12', 1),"
    "(61502, 61002, 'SD-4', 2, 61100, '2026-03-02', NULL, 0),"
    "(61503, 61003, 'SD-3', NULL, 61100, '2025-11-01', NULL, NULL),"
    "(61504, 61001, 'SD-4', 1, 61999, '2026-01-05', NULL, 0);"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type) "
    "SELECT 62000 + n, 'Version ' || n, 'M' FROM generate_series(1, 300) AS n;"
    "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, lv7_version_id, live_lv7loc_id, "
    "pog_planned_start) SELECT 63000 + n, 62000 + n, 'MANY', n, 61200, DATE '2020-01-01' + n FROM generate_series(1, 300) AS n;";

// Window-system events and the messages they post.
using testsupport::PumpMessages;



// Reads a control through the dialog by its id. The tests look at controls this way so that they
// check what the window displays, not the members behind it.
CString SelectionControlText(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

// Plays the full mouse sequence of a double click on column 1 of a row: press, release, double
// click, release. The first press and release act as a single click, so the row is chosen before
// the double click arrives. The point is the middle of the cell in the client widget's own
// coordinates.
void DoubleClickRow(CTessGridWnd& grid, ROWCOL row)
{
    QWidget* w = AfxGetClientWidget(grid.m_hWnd);
    CPoint at = grid.CalcRectFromRowColEx(row, 1).CenterPoint();
    QPoint p(at.x, at.y);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // Qt reports in buttons() what is still held after the event, so a release carries no
        // button, while a press or double click carries the left one.
        Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, buttons, Qt::NoModifier);
        // sendEvent delivers before it returns, which is why the event may live on the stack here.
        // QueueClick posts its events instead and has to allocate them.
        QApplication::sendEvent(w, &e);
    }
    // Runs whatever the click handlers posted, so the caller sees the finished effect.
    PumpMessages();
}

// The version rows are inserted once for the whole suite, while each test opens its own
// application with nothing to prepare. A test that changes the shared tables therefore has to put
// them back, as the failed read test does with its renamed column.
class SelectionDialogs : public AppFixture {
protected:
    static void SetUpTestSuite()
    {
        // The Qt application has to exist before any widget does, so it comes ahead of the grid
        // setup and of every window the tests create.
        testsupport::QtApp();
        GXInit();
        CTessGridWnd::RegisterClass();
        ASSERT_NE(__InitPlanmodelDll(), nullptr);
        testsupport::SchemaDatabase().Execute(kVersions);
    }
    void SetUp() override { OpenApp(""); }

    // A cell of the global document's cube over a new row with the id and, when given, the name.
    CCubeCell* Cell(HL_TYPE level, DWORD entity, PLANE_TYPE plane, long id, const char* name)
    {
        // Builds the row first, then the cell over it: the id goes into field 1 and the optional
        // name into field 29, the row joins the cube of its level, and the new cell gets the row
        // and enters the master cell list of its entity. With a null name field 29 is never set,
        // which gives a cell without a description.
        CCube* pCube = m_app->GetGlobalDocument()->GetCube(level);
        CData* pRow = pCube->NewData(entity);
        CDV key = Number(id);
        pRow->SetValue(Fid(1, level, entity), &key, nullptr, 1);
        if (name) {
            CDV text = Textual(name);
            pRow->SetValue(Fid(29, level, entity), &text, nullptr, 1);
        }
        // The cube must hand back the very pointer it was given, because the cell below is tied to
        // pRow and not to the returned row.
        EXPECT_EQ(pCube->AddData(pRow), pRow);
        CCubeCell* pCell = CCellBuilder::CreateCell(level, entity, plane);
        EXPECT_NE(pCell, nullptr);
        pCell->AddData(pRow);
        pCube->AddCellToMasterCellList(pCube->GetMasterCellList(entity), pCell, 0);
        return pCell;
    }
};

// --- DlgLoad ---------------------------------------------------------------------------

TEST_F(SelectionDialogs, LoadWindowShowsWhatIsLoadedTheCountAndTheTime)
{
    // Constructing the object is enough to get a visible window; there is no separate create call
    // and no modal loop. It is made with new because destroying the window also deletes the
    // object, so pLoad must not be used after DestroyWindow.
    auto* pLoad = new DlgLoad;
    ASSERT_TRUE(::IsWindow(pLoad->m_hWnd));
    EXPECT_TRUE(pLoad->IsWindowVisible());
    EXPECT_EQ(AsText(SelectionControlText(*pLoad, 27009)), "");  // the constructor empties the texts
    EXPECT_EQ(AsText(SelectionControlText(*pLoad, 27010)), "");
    CString caption;
    pLoad->GetWindowText(caption);
    EXPECT_EQ(AsText(caption), "");

    // The Show calls all write the same control, 27011, each replacing the previous text. The
    // level picks the plural noun, and ShowProductLevelFor adds the name of the cell on a second
    // line.
    pLoad->ShowLocationLevel(HL_STORE);
    EXPECT_EQ(AsText(SelectionControlText(*pLoad, 27011)), "Loading Stores...");
    pLoad->ShowProductLevel(HL_MERCH1);
    EXPECT_EQ(AsText(SelectionControlText(*pLoad, 27011)), "Loading Divisions...");

    CCubeCell* pProduct = Cell(HL_PRODUCT, ENTITY_MASTER, PLANE_MASTER, 61, "Cola 330ml");
    pLoad->ShowProductLevelFor(pProduct, HL_MERCH10);
    EXPECT_EQ(AsText(SelectionControlText(*pLoad, 27011)), "Loading Items\nfor Cola 330ml...");
    // The financials text names only the level of the cell. Neither the id 12 nor the argument
    // "Week 12" appears in control 27011.
    pLoad->ShowFinancials(Cell(HL_STORE, ENTITY_LOCATION, PLANE_LOCATION, 12, nullptr), "Week 12");
    EXPECT_EQ(AsText(SelectionControlText(*pLoad, 27011)), "Loading Store\nFINANCIALS...");

    // Worked values: 70000 cut to 16 bits is 70000 - 65536 = 4464. 3725 seconds are 1 hour, 2
    // minutes and 5 seconds, shown as 2:05, and 3665 seconds become 1:05. Seconds are padded to
    // two digits, minutes are not.
    struct Case {
        WORD count;
        long long seconds;
        const char* countText;
        const char* elapsed;
    };
    // The count is 16 bits wide; hours are not shown.
    for (const Case& c : {Case{0, 0, "0", "0:00"}, Case{12, 59, "12", "0:59"}, Case{static_cast<WORD>(70000), 125, "4464", "2:05"},
                          Case{300, 3725, "300", "2:05"}, Case{1, 3665, "1", "1:05"}}) {
        // Moving the start time back stands in for waiting. SetCellCount then refreshes both
        // texts, the count in 27009 and the elapsed time in 27010.
        pLoad->m_tStartTime = static_cast<long long>(std::time(nullptr)) - c.seconds;
        pLoad->SetCellCount(c.count);
        EXPECT_EQ(AsText(SelectionControlText(*pLoad, 27009)), c.countText) << c.seconds;
        EXPECT_EQ(AsText(SelectionControlText(*pLoad, 27010)), c.elapsed) << c.seconds;
    }
    pLoad->SetMessage("Loading Items\nfor Cola 330ml...");
    testsupport::SaveScreenshot(*pLoad, "DlgLoad");
    pLoad->DestroyWindow();  // deletes it
}

TEST_F(SelectionDialogs, StopKeepsTheLoadWindowOpenAndTheNextCheckSaysStop)
{
    auto* pLoad = new DlgLoad;
    EXPECT_EQ(pLoad->CheckStop(), 0);  // nothing waiting: at once
    // Stop is the dialog's IDCANCEL button, yet it must not close the window: the loading code
    // still holds the pointer and destroys the window itself once it has seen CheckStop return 1.
    ClickButton(*pLoad, IDCANCEL);
    PumpMessages();
    EXPECT_TRUE(::IsWindow(pLoad->m_hWnd));
    EXPECT_TRUE(pLoad->IsWindowVisible());
    EXPECT_EQ(pLoad->CheckStop(), 1);
    EXPECT_EQ(pLoad->CheckStop(), 1);  // once set, it stays
    pLoad->DestroyWindow();

    pLoad = new DlgLoad;
    // The key goes to whatever has the focus, so the load window takes it first. Escape has to act
    // just like the Stop button, raising the stop and leaving the window open.
    pLoad->SetFocus();
    PressKey(VK_ESCAPE);
    EXPECT_EQ(pLoad->CheckStop(), 1);
    EXPECT_TRUE(::IsWindow(pLoad->m_hWnd));
    pLoad->DestroyWindow();
}

// A window that counts what reaches it.
class CCountingWnd : public CWnd {
public:
    // Clicks are counted on the button press alone, so one press and release adds one. Each
    // message still goes on to CWnd, which keeps the normal handling, painting included, in place.
    int paints = 0, commands = 0, clicks = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++paints;
        if (message == WM_LBUTTONDOWN)
            ++clicks;
        if (message == WM_COMMAND)
            ++commands;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(SelectionDialogs, CheckDispatchesPaintingButLeavesACommandWaitingForTheEndOfTheLoad)
{
    CCountingWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "Document", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr));
    PumpMessages();
    auto* pLoad = new DlgLoad;
    // The command is queued ahead of the paint, so CheckStop has to get past it to reach the
    // paint. Running it there would let a document close in the middle of its own load.
    window.PostMessage(WM_COMMAND, 57602 /* close the document */);
    window.PostMessage(WM_PAINT);
    // Creating and showing the windows has already painted, so only the increase from here on
    // counts.
    const int paintsBefore = window.paints;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pLoad->CheckStop(), 0);
    EXPECT_GT(window.paints, paintsBefore);
    EXPECT_EQ(window.commands, 0);
    pLoad->DestroyWindow();
    PumpMessages();  // the load is over: the command runs
    EXPECT_EQ(window.commands, 1);
    window.DestroyWindow();
}

// A click the window system has not delivered yet: press and release at the middle of the widget.
void QueueClick(QWidget* widget)
{
    // Only queues the two events and returns; nothing reaches the widget until messages are pumped
    // or CheckStop looks for them.
    QPoint p(widget->width() / 2, widget->height() / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        // postEvent takes ownership of the event and deletes it after delivery, so it must come
        // from new.
        QCoreApplication::postEvent(widget, new QMouseEvent(type, QPointF(p), QPointF(widget->mapToGlobal(p)),
                                                            Qt::LeftButton, buttons, Qt::NoModifier));
    }
}

TEST_F(SelectionDialogs, DuringTheLoadOnlyTheStopButtonTakesClicksOthersWaitForTheEnd)
{
    CCountingWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "Document", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr));
    PumpMessages();
    auto* pLoad = new DlgLoad;
    PumpMessages();
    // The click on the document is queued before the one on Stop. The load therefore has to hold
    // back the first and still find the second behind it.
    QueueClick(AfxGetClientWidget(window.m_hWnd));
    QueueClick(AfxGetWidget(pLoad->m_btnStop.m_hWnd));
    int stop = 0;
    // A stop may take more than one check to show up, so a few calls are allowed, and the loop
    // ends at the first that reports it.
    for (int i = 0; i < 5 && !stop; ++i)
        stop = pLoad->CheckStop();
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(window.clicks, 0);
    pLoad->DestroyWindow();
    // With the load window gone, the held click is delivered: the count goes from 0 during the
    // load to exactly 1, neither lost nor doubled.
    PumpMessages();
    EXPECT_EQ(window.clicks, 1);
    window.DestroyWindow();
}

// A load checks between its rows far more often than the window system gets its turn: a Stop
// clicked after the first check still stops it within a few checks' intervals.
TEST_F(SelectionDialogs, ALoadCheckingInATightLoopStillSeesStop)
{
    auto* pLoad = new DlgLoad;
    PumpMessages();
    // This first check happens before the click is queued, so the Stop has to be picked up by a
    // later one.
    EXPECT_EQ(pLoad->CheckStop(), 0);
    QueueClick(AfxGetWidget(pLoad->m_btnStop.m_hWnd));
    // The loop is bounded by time and not by a number of checks, since a tight loop can make very
    // many of them before the click is noticed. The ten seconds only keep a failure from hanging
    // the run, and the number of checks is printed if no stop was seen.
    const auto start = std::chrono::steady_clock::now();
    long checks = 0;
    int stop = 0;
    while (!stop && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        stop = pLoad->CheckStop();
        ++checks;
    }
    EXPECT_EQ(stop, 1) << checks;
    pLoad->DestroyWindow();
    PumpMessages();
}

TEST_F(SelectionDialogs, AWindowClosedDuringTheLoadStopsItAndTheCommandsLaterLoadsAndClosesOnceTheyEnd)
{
    // Counts the close requests that reach the window and passes them on to CWnd, whose default
    // handling destroys the window. That is why the frame is gone after the final pump without an
    // explicit DestroyWindow.
    struct CClosingWnd : public CWnd {
        int closes = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_CLOSE)
                ++closes;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                               nullptr, nullptr));
    PumpMessages();
    auto* pLoad = new DlgLoad;
    PumpMessages();
    // The window manager's close request arrives while the load checks its Stop.
    QCoreApplication::postEvent(AfxGetWidget(frame.m_hWnd), new QCloseEvent);
    int stop = 0;
    for (int i = 0; i < 5 && !stop; ++i)
        stop = pLoad->CheckStop();
    // The close request acts as a stop for the load but is itself held back: the frame has not
    // seen WM_CLOSE and still exists, so code further up the stack can go on using it.
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(frame.closes, 0);
    EXPECT_TRUE(::IsWindow(frame.m_hWnd));
    // No messages are pumped between this and the next load. That keeps the close waiting, as it
    // would be when one command runs several loads in a row.
    pLoad->DestroyWindow();
    // The command's next load, while the close still waits, stops at once.
    auto* pLater = new DlgLoad;
    EXPECT_EQ(pLater->CheckStop(), 1);
    EXPECT_EQ(frame.closes, 0);
    pLater->DestroyWindow();
    PumpMessages();  // the loads have unwound: now the window closes
    EXPECT_EQ(frame.closes, 1);
    EXPECT_FALSE(::IsWindow(frame.m_hWnd));
    // With the close done, a load runs again.
    auto* pAfter = new DlgLoad;
    // The stop caused by the close lasts only while the close is waiting. Once it has been
    // delivered, a new load starts with nothing to stop it.
    EXPECT_EQ(pAfter->CheckStop(), 0);
    pAfter->DestroyWindow();
    PumpMessages();
}

// --- cDrillPogSelect -------------------------------------------------------------------

TEST_F(SelectionDialogs, VersionsListNewestPlannedFirstWithTheirRowData)
{
    // The live count is shared by all rows in the process, so the test compares against the value
    // at its start and not against zero.
    const int liveBefore = CPogSelectRow::GetLiveCount();
    {
        cDrillPogSelect dialog(m_app->GetLorvantiDb(), 61100);
        // Levels 4 to 7 fill the four controls 20729 to 20732 in that order. The calls for 3 and 8
        // lie outside that range and must leave the texts of the neighbouring levels as they were.
        dialog.SetLevelText("Store 12 Larkfield ", 4);
        dialog.SetLevelText("Grocery", 5);
        dialog.SetLevelText("Aisle 3", 6);
        dialog.SetLevelText("Soft drinks", 7);
        dialog.SetLevelText("Chain", 3);
        dialog.SetLevelText("Fixture", 8);
        EXPECT_EQ(AsText(dialog.m_strLevel4), "Store 12 Larkfield ");
        EXPECT_EQ(AsText(dialog.m_strLevel7), "Soft drinks");
        DialogScript script;
        // The handler is registered before DoModal, because DoModal does not return until the
        // dialog closes. The checks run while dialog 20713 is open, and the handler must end by
        // closing it.
        script.OnDialog(20713, [&](CDialog& d) {
            auto& drill = static_cast<cDrillPogSelect&>(d);
            CTessGridWnd& grid = drill.m_grid;
            // Two different numbers: GetCount gives the versions listed, while GetRowCount
            // includes the blank rows that fill the grid up to 256.
            EXPECT_EQ(grid.GetCount(), 3u);
            EXPECT_EQ(grid.GetRowCount(), 256u);
            EXPECT_EQ(AsText(grid.GetValueRowCol(0, 1)), "Section Id ");
            EXPECT_EQ(AsText(grid.GetValueRowCol(0, 2)), "Version Number");
            EXPECT_EQ(AsText(grid.GetValueRowCol(0, 3)), "Section Description ");
            EXPECT_EQ(AsText(grid.GetValueRowCol(0, 4)), "Planned Set Date");
            EXPECT_EQ(AsText(grid.GetValueRowCol(0, 5)), "Actual Set Date");
            // The order follows the planned start, newest first: 2026-03-02, 2026-01-05,
            // 2025-11-01. The null version of SD-3 reads as 0, and the row planned for section
            // 61999 is left out.
            const char* expected[3][3] = {{"SD-4", "2", "Soft drinks 4ft summer"},
                                          {"SD-4", "1", "Soft drinks 4ft"},
                                          {"SD-3", "0", "Soft drinks 3ft"}};
            for (ROWCOL row = 1; row <= 3; ++row)
                for (ROWCOL col = 1; col <= 3; ++col)
                    EXPECT_EQ(AsText(grid.GetValueRowCol(row, col)), expected[row - 1][col - 1]) << row << "," << col;
            EXPECT_FALSE(grid.GetValueRowCol(2, 4).IsEmpty());
            EXPECT_FALSE(grid.GetValueRowCol(2, 5).IsEmpty());
            EXPECT_TRUE(grid.GetValueRowCol(1, 5).IsEmpty());  // no actual start
            // Each listed row carries its record as item data. Its location id comes from
            // pog_model_id and its master key from pog_master_id, so row 2 holds 61001 and 61501.
            auto* pRow = static_cast<CPogSelectRow*>(grid.GetItemDataPtr(2));
            ASSERT_NE(pRow, nullptr);
            EXPECT_EQ(pRow->m_lPogLocId, 61001);
            EXPECT_EQ(AsText(pRow->m_strUserId), "SD-4");
            EXPECT_EQ(pRow->m_lMvmtApplied, 1);
            EXPECT_EQ(pRow->m_lVersion, 1);
            EXPECT_EQ(pRow->m_lMasterKey, 61501);
            pRow = static_cast<CPogSelectRow*>(grid.GetItemDataPtr(3));
            ASSERT_NE(pRow, nullptr);
            EXPECT_EQ(pRow->m_lVersion, 0);
            // A null pog_mvmt_applied reads as 0, as the null version does.
            EXPECT_EQ(pRow->m_lMvmtApplied, 0);
            EXPECT_EQ(AsText(SelectionControlText(d, 20729)), "Store 12 Larkfield ");
            EXPECT_EQ(AsText(SelectionControlText(d, 20730)), "Grocery");
            EXPECT_EQ(AsText(SelectionControlText(d, 20731)), "Aisle 3");
            EXPECT_EQ(AsText(SelectionControlText(d, 20732)), "Soft drinks");

            // OK only while a listed row is chosen.
            EXPECT_FALSE(drill.m_btnOK.IsWindowEnabled());
            // Row 0 is the header, 4 is the first blank row after the three versions and 200 lies
            // far into the blank ones. Each is refused with 0 and leaves OK disabled.
            for (WPARAM row : {WPARAM(0), WPARAM(4), WPARAM(200)}) {
                EXPECT_EQ(d.SendMessage(WM_DLGGRID_SELCHANGE, row, 1), 0);
                EXPECT_FALSE(drill.m_btnOK.IsWindowEnabled()) << row;
            }
            // Both selection messages go through the same rule: a listed row answers 1 and enables
            // OK, and moving to the header afterwards disables it again.
            EXPECT_EQ(d.SendMessage(WM_DLGGRID_SELSTART, 1, 1), 1);
            EXPECT_TRUE(drill.m_btnOK.IsWindowEnabled());
            EXPECT_EQ(d.SendMessage(WM_DLGGRID_SELCHANGE, 0, 1), 0);
            EXPECT_FALSE(drill.m_btnOK.IsWindowEnabled());
            testsupport::SaveScreenshot(d, "cDrillPogSelect");
            // OK is disabled at this point, so the double click has to choose row 2 and accept it
            // in one go.
            DoubleClickRow(grid, 2);
        });
        // This dialog answers 0 for a choice and 1 for cancel, not IDOK and IDCANCEL.
        EXPECT_EQ(dialog.DoModal(), 0);
        CString id;
        dialog.GetSelectedId(id);
        EXPECT_EQ(AsText(id), "61001");
        EXPECT_EQ(dialog.m_lSelectedMasterKey, 61501);
        EXPECT_EQ(dialog.m_lSelectedVersion, 1);
        EXPECT_EQ(AsText(dialog.m_strSelectedUserId), "SD-4");
        // The three records outlive the modal loop and belong to the dialog object. They are freed
        // when it goes out of scope, which the inner block forces before the last count.
        EXPECT_EQ(CPogSelectRow::GetLiveCount(), liveBefore + 3);
    }
    EXPECT_EQ(CPogSelectRow::GetLiveCount(), liveBefore);  // every record freed
}

TEST_F(SelectionDialogs, CancelOrEscapeGivesOneAndAnEmptySectionListsNothing)
{
    // The first pass cancels the full list of 61100 with the button; the second leaves the empty
    // list of 61300 with Escape.
    for (bool escape : {false, true}) {
        cDrillPogSelect dialog(m_app->GetLorvantiDb(), escape ? 61300 : 61100);
        DialogScript script;
        script.OnDialog(20713, [&](CDialog& d) {
            auto& drill = static_cast<cDrillPogSelect&>(d);
            if (!escape) {
                ClickButton(d, IDCANCEL);
                return;
            }
            EXPECT_EQ(drill.m_grid.GetCount(), 0u);
            EXPECT_FALSE(drill.m_btnOK.IsWindowEnabled());
            d.SetFocus();
            PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dialog.DoModal(), 1) << escape;
        CString id;
        dialog.GetSelectedId(id);
        // Without a choice GetSelectedId gives back the section the dialog was constructed with,
        // so callers have to look at the result of DoModal, or at the master key of 0, to tell a
        // cancel from a choice.
        EXPECT_EQ(AsText(id), escape ? "61300" : "61100");
        EXPECT_EQ(dialog.m_lSelectedMasterKey, 0);
    }
}

TEST_F(SelectionDialogs, MoreThan256VersionsAllShow)
{
    cDrillPogSelect dialog(m_app->GetLorvantiDb(), 61200);
    DialogScript script;
    script.OnDialog(20713, [&](CDialog& d) {
        auto& drill = static_cast<cDrillPogSelect&>(d);
        // The planned date is 2020-01-01 plus n days, so version 300 comes first and version 1
        // last. Row 300 is therefore n = 1, with location 62001 and master key 63001. The grid has
        // to grow past its usual 256 rows to hold it.
        EXPECT_EQ(drill.m_grid.GetCount(), 300u);
        EXPECT_GE(drill.m_grid.GetRowCount(), 300u);
        EXPECT_EQ(AsText(drill.m_grid.GetValueRowCol(1, 2)), "300");
        EXPECT_EQ(AsText(drill.m_grid.GetValueRowCol(300, 2)), "1");
        auto* pLast = static_cast<CPogSelectRow*>(drill.m_grid.GetItemDataPtr(300));
        ASSERT_NE(pLast, nullptr);
        EXPECT_EQ(pLast->m_lPogLocId, 62001);
        EXPECT_EQ(d.SendMessage(WM_DLGGRID_SELCHANGE, 300, 1), 1);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(dialog.m_lSelectedMasterKey, 63001);
}

TEST_F(SelectionDialogs, FailedReadShowsTheDriverTextAndLeavesTheListEmpty)
{
    // Renaming a column that the version query reads makes the database itself reject the query,
    // so the real error path runs. The table is shared by the suite, hence the rename back at the
    // end.
    testsupport::SchemaDatabase().Execute("ALTER TABLE tsydata.pogmaster RENAME pog_userid TO pog_userid_gone");
    {
        cDrillPogSelect dialog(m_app->GetLorvantiDb(), 61100);
        MessageBoxScript boxes;
        // The box must contain the missing column's name, which shows that the driver's own text
        // reaches the user. The script answers it with OK, and the dialog still opens afterwards
        // with an empty list.
        boxes.Expect("pog_userid", IDOK);
        DialogScript script;
        script.OnDialog(20713, [&](CDialog& d) {
            auto& drill = static_cast<cDrillPogSelect&>(d);
            EXPECT_EQ(drill.m_grid.GetCount(), 0u);
            EXPECT_FALSE(drill.m_btnOK.IsWindowEnabled());
            ClickButton(d, IDOK);  // disabled: nothing
            ClickButton(d, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), 1);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONHAND));
    }
    testsupport::SchemaDatabase().Execute("ALTER TABLE tsydata.pogmaster RENAME pog_userid_gone TO pog_userid");
}

// --- CVersionUserId and CUserId --------------------------------------------------------

TEST_F(SelectionDialogs, VersionOrIdAnswersZeroOneOrCancel)
{
    struct Case {
        int button;  // 0: Escape
        INT_PTR result;
    };
    // Button 7018 answers 0 and 7019 answers 1, while the Cancel button and Escape both give
    // IDCANCEL, which is 2 and so cannot be mistaken for either answer.
    for (const Case& c : {Case{7018, 0}, Case{7019, 1}, Case{IDCANCEL, IDCANCEL}, Case{0, IDCANCEL}}) {
        CVersionUserId dialog("Do you want to copy the planogram:\n'SD-4'\nto a new version or enter a new ID?");
        DialogScript script;
        script.OnDialog(713, [&](CDialog& d) {
            EXPECT_EQ(AsText(SelectionControlText(d, 7017)), "Do you want to copy the planogram:\n'SD-4'\nto a new version or enter a new ID?");
            if (c.button == 7018)
                testsupport::SaveScreenshot(d, "CVersionUserId");
            if (c.button) {
                ClickButton(d, c.button);
                return;
            }
            d.SetFocus();
            PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.button;
    }
}

TEST_F(SelectionDialogs, NewIdShowsTheOldIdAndTakesAtMostTwentyCharacters)
{
    {
        CUserId dialog;
        // The old id is set before DoModal and shows up in the prompt inside quotes.
        dialog.SetOldId("SD-4");
        DialogScript script;
        script.OnDialog(714, [&](CDialog& d) {
            EXPECT_EQ(AsText(SelectionControlText(d, 7021)), "Your original ID was: 'SD-4'.");
            EXPECT_NE(d.GetDlgItem(IDCANCEL), nullptr);
            TypeText(d, 7020, "SD-4-WINTER");
            testsupport::SaveScreenshot(d, "CUserId");
            ClickButton(d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(AsText(dialog.GetNewId()), "SD-4-WINTER");
    }
    {
        CUserId dialog;
        DialogScript script;
        script.OnDialog(714, [&](CDialog& d) { ClickButton(d, IDCANCEL); });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    {
        CUserId dialog;
        dialog.SetOldId("SD-4");
        // Mode 2 takes the Cancel button away, whereas the default mode used above keeps it. The
        // mode has to be set before DoModal creates the controls.
        dialog.m_nMode = 2;
        DialogScript script;
        script.OnDialog(714, [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItem(IDCANCEL), nullptr);
            // Of the 26 letters typed only the first 20, A to T, are kept. The limit applies while
            // typing, so the field and GetNewId agree.
            TypeText(d, 7020, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
            EXPECT_EQ(AsText(SelectionControlText(d, 7020)), "ABCDEFGHIJKLMNOPQRST");
            ClickButton(d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(AsText(dialog.GetNewId()), "ABCDEFGHIJKLMNOPQRST");
    }
    {
        CUserId dialog;
        dialog.m_nMode = 2;
        DialogScript script;
        script.OnDialog(714, [&](CDialog& d) {
            // The focus is put in the edit field, where a user would be typing, so Escape has to
            // work from there as well.
            d.GetDlgItem(7020)->SetFocus();
            PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);  // Escape still leaves, without Cancel button
    }
}

}  // namespace
