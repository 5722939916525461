// The commands every grid view inherits, on a real view in a frame window under the offscreen
// platform: the paste rules with a recording DoPaste, the clipboard read back after Copy and
// the Paste command, Find, column sizing and moving, the swap and the currency switch.
#include "TsyViewGrid.h"

#include "GridCommands.h"
#include "GridServices.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "SavedFilter.h"

#include "AppOptions.h"

#include "GXInit.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "afxres.h"
#include "afxwin.h"
#include "window/CmdUI.h"

#include "BoxRecorder.h"
#include "ClipboardText.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A grid view that records the cells a paste handed on, and counts its loads and updates.
class CRecordingGrid : public CTsyViewGrid {
public:
    // Replaces the view's own handling of a pasted cell, so a test sees which cells were handed
    // on, and in what order, without any product data behind them.
    void DoPaste(DWORD row, DWORD col) override { pasted.emplace_back(row, col); }
    // Nothing is loaded, so the grid holds just what a test writes into it; the counter shows how
    // often a command asked for a reload.
    void LoadData(int nMode) override
    {
        ++loads;
        lastMode = nMode;
    }
    // The hint is only noted and not passed to the base class, so an update sent by a command has
    // no further effect on the grid.
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override { hints.emplace_back(lHint, pHint); }
    void OnViewRefresh() override { ++refreshes; }
    std::vector<std::pair<DWORD, DWORD>> pasted;
    std::vector<std::pair<LPARAM, CObject*>> hints;
    int loads = 0;
    int lastMode = -1;
    int refreshes = 0;
};

// Services that keep the currency-display switch and open no dialog, registered while they live.
class CCurrencyServices : public CGridServices {
public:
    // Registration lasts as long as the object, so a test creates one right before the commands
    // that need it. The destructor registers null, so two must not be alive together.
    CCurrencyServices() { Register(this); }
    ~CCurrencyServices() override { Register(nullptr); }
    BOOL GetCurrencyDisplay() const override { return m_bOn; }
    void SetCurrencyDisplay(BOOL bOn) override { m_bOn = bOn; }
    int RunSortDialog(CGridCfg*) override { return IDCANCEL; }
    // Plays the user of the dialog. The flag is noted before OK clears it, so filterFlagGiven
    // tells what the view handed in, not what the dialog made of it. The pointer itself is left as
    // it was, and -1 stands for no filter.
    int RunFilterDialog(CSavedFilter*& pFilter, HL_TYPE, CWnd*) override
    {
        filterGiven = pFilter;
        filterFlagGiven = pFilter ? pFilter->GetLatestPogCheck() : -1;
        if (filterAnswer == IDOK && pFilter)
            pFilter->SetLatestPogCheck(0);  // the dialog cleared its box
        return filterAnswer;
    }
    CHighlightSet* EditHighlightSet(const CHighlightSet*, HL_TYPE, UINT, int&) override { return nullptr; }
    CDialog* OpenFindDialog(CTsyViewGrid*, HL_TYPE) override { return nullptr; }
    CString GetSubFooterText() override { return CString(); }
    void GetSubFooterFont(LOGFONT&) override {}
    void ExpandHeaderFooterMarkup(CString&, UINT, UINT) override {}
    BOOL IsDistributionPrinting() const override { return FALSE; }
    CDC* GetDistributionDC() override { return nullptr; }
    void GetDistributionPageTexts(CString&, CString&, CString&, CString&) override {}
    BOOL m_bOn = FALSE;
    int filterAnswer = IDCANCEL;
    // Not owned, and compared only by address: the copy it points to belongs to the view's code.
    const CSavedFilter* filterGiven = nullptr;
    int filterFlagGiven = -1;
};

// Four shown fields with the ids 1 to 4, each ten characters wide, in the order of the grid
// columns 1 to 4. The 10 given to the layout is the number SetUp later asks the grid set for.
std::unique_ptr<CGridCfg> ProductLayout()
{
    auto pCfg = std::make_unique<CGridCfg>(10, 1);
    const char* titles[] = {"Name", "Brand", "Price", "Colour"};
    WORD id = 1;
    for (const char* title : titles) {
        auto pDef = std::make_unique<CFieldDef>();
        pDef->SetFieldId(id++);
        pDef->SetFieldTitle(title);
        pDef->SetFieldWidth(10);
        pDef->SetFieldShow(1);
        pCfg->AddFieldDef(std::move(pDef));
    }
    return pCfg;
}

// Puts a recording view into a real frame, so that commands and menu updates take the route they
// take in the program. Every test starts with five empty records under four fields; the view's
// grid set and layout are members of the fixture and outlive the windows, which TearDown destroys.
class TsyViewGridCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        m_pCfgOwner = ProductLayout();
        m_set.SetGridCfg(std::make_unique<CGridCfg>(*m_pCfgOwner));
        // The frame and the view are created with new and never deleted here, because MFC frames
        // and views delete themselves when their windows are destroyed. After TearDown has
        // destroyed the frame, both pointers are stale.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Products", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 400)));
        m_pView = new CRecordingGrid;
        ASSERT_TRUE(m_pView->Create(nullptr, "Products", AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), m_pFrame,
                                    AFX_IDW_PANE_FIRST, nullptr));
        // A frame passes commands and update requests to its active view first; without this call
        // the menu state checks made through the frame wouldn't reach the view.
        m_pFrame->SetActiveView(m_pView);
        m_pFrame->RecalcLayout();
        m_pFrame->ShowWindow(SW_SHOW);
        // The view is created without a context or a document, so its level, grid set and layout
        // are put in by hand, before the initial update runs on them.
        m_pView->m_nLevel = HL_PRODUCT;
        m_pView->m_pGridSet = &m_set;
        m_set.GetGridCfg(10, m_pView->m_pGridCfg);
        {
            // Takes any box that the initial update shows for want of a document. The braces end
            // the recorder before a test sets up its own, so such a box isn't counted there.
            BoxRecorder noDocument;
            m_pView->SendMessage(WM_INITIALUPDATE);
        }
        m_pView->SetRowCount(5);
        m_pView->SetColCount(4);
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        if (::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        testsupport::PumpMessages();
    }
    std::string Cell(ROWCOL row, ROWCOL col) { return testsupport::Str(m_pView->GetValueRowCol(row, col)); }
    // Element 0 is row 1, since row 0 is the header. Hidden rows are included.
    std::vector<std::string> Column(ROWCOL col)
    {
        std::vector<std::string> cells;
        for (ROWCOL row = 1; row <= m_pView->GetRowCount(); ++row)
            cells.push_back(Cell(row, col));
        return cells;
    }
    // SendMessage returns after the handler has run; pumping afterwards lets messages the handler
    // posted take effect before the test looks at the result.
    void Command(UINT id)
    {
        m_pView->SendMessage(WM_COMMAND, id);
        testsupport::PumpMessages();
    }
    CGridCfg* Cfg() { return m_pView->m_pGridCfg; }

    CGridSet m_set{1, "Layouts", 1};
    std::unique_ptr<CGridCfg> m_pCfgOwner;
    CFrameWnd* m_pFrame = nullptr;
    CRecordingGrid* m_pView = nullptr;
};

}  // namespace

TEST_F(TsyViewGridCommandsTest, PastesFollowTheRangeRulesAndHandEveryFilledCellToDoPaste)
{
    // A selection has to be one row or one column wide, and the text must run the same way. Values
    // are repeated until the cells are full: three lines into five cells give 1, 2, 3, 1, 2.
    // Values beyond the last cell are dropped, so "w" is lost when u, v and w go into two cells.
    // The last member is the number of DoPaste calls expected.
    struct Case {
        const char* what;
        CGXRange selection;
        const char* text;
        const char* refusal;              // the box, or null
        std::vector<std::string> column;  // column 1 afterwards
        size_t calls;
    } cases[] = {
        {"a line of two values into two rows of a column", CGXRange(1, 1, 2, 1), "a\tb\r\n",
         " You Cannot Paste Rows on Columns", {"", "", "", "", ""}, 0},
        {"three lines into five cells of a column", CGXRange(1, 1, 5, 1), "1\r\n2\r\n3\r\n", nullptr,
         {"1", "2", "3", "1", "2"}, 5},
        {"one value into four cells", CGXRange(2, 1, 5, 1), "7", nullptr, {"", "7", "7", "7", "7"}, 4},
        {"two rows by two columns", CGXRange(1, 1, 2, 2), "x", " You Can Paste only Rows or Columns",
         {"", "", "", "", ""}, 0},
        {"a column of lines onto a row", CGXRange(1, 1, 1, 3), "p\r\nq\r\nr\r\n", " You Cannot Paste Columns on Rows",
         {"", "", "", "", ""}, 0},
        {"more values than cells", CGXRange(1, 1, 2, 1), "u\r\nv\r\nw\r\n", nullptr, {"u", "v", "", "", ""}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one grid, so the cells, the recorded calls and the selection are cleared
        // before each of them; otherwise an earlier paste could pass for the result of this one.
        m_pView->SetValueRange(CGXRange(1, 1, 5, 4), "");
        m_pView->pasted.clear();
        m_pView->SetSelection(nullptr);
        m_pView->SelectRange(c.selection);
        // Declared inside the loop so that the count of boxes starts at zero for each case.
        BoxRecorder boxes;
        const BOOL pasted = m_pView->PasteTextFromBuffer(c.text, static_cast<DWORD>(std::strlen(c.text)), c.selection);
        EXPECT_EQ(pasted != FALSE, c.refusal == nullptr);
        // A refusal means FALSE, exactly one box, unchanged cells and no DoPaste call; a paste
        // that succeeds shows no box at all.
        if (c.refusal) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_STREQ(boxes.boxes[0].text, c.refusal);
            EXPECT_EQ(boxes.boxes[0].buttons, static_cast<UINT>(MB_OK));
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
        }
        EXPECT_EQ(Column(1), c.column);
        EXPECT_EQ(m_pView->pasted.size(), c.calls);
    }
}

TEST_F(TsyViewGridCommandsTest, TheRepeatedValuesAreVisitedColumnByColumnSkippingHiddenRows)
{
    // The values are dealt out over the visible rows only. Rows 1, 2 and 4 take a, b and a; if the
    // hidden row 3 used up a value, row 4 would get "b".
    m_pView->HideRows(3, 3);
    m_pView->SelectRange(CGXRange(1, 2, 4, 2));
    BoxRecorder boxes;
    ASSERT_TRUE(m_pView->PasteTextFromBuffer("a\r\nb\r\n", 6, CGXRange(1, 2, 4, 2)));
    EXPECT_EQ(m_pView->pasted, (std::vector<std::pair<DWORD, DWORD>>{{1, 2}, {2, 2}, {4, 2}}));
    EXPECT_EQ(Cell(1, 2), "a");
    EXPECT_EQ(Cell(2, 2), "b");
    EXPECT_EQ(Cell(4, 2), "a");
}

TEST_F(TsyViewGridCommandsTest, AReadOnlyCellOrTheKitsRefusalStopsThePasteWithItsBox)
{
    // The read-only cell is the second of three. Cell (1, 1) must still be empty afterwards, so
    // the whole range is checked before anything is written and no paste stops halfway.
    m_pView->SetStyleRange(CGXRange(2, 1), CGXStyle().SetReadOnly(TRUE));
    m_pView->SelectRange(CGXRange(1, 1, 3, 1));
    {
        BoxRecorder boxes;
        EXPECT_FALSE(m_pView->PasteTextFromBuffer("z", 1, CGXRange(1, 1, 3, 1)));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_STREQ(boxes.boxes[0].text, " You Cannot paste into ReadOnly Cells ");
    }
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_TRUE(m_pView->pasted.empty());

    // The new range has no read-only cell of its own, so the refusal that follows can only come
    // from the setting on the whole grid, and it has its own text.
    m_pView->SetSelection(nullptr);
    m_pView->SelectRange(CGXRange(1, 3, 2, 3));
    m_pView->SetReadOnly(TRUE);  // the kit refuses every paste now
    BoxRecorder boxes;
    EXPECT_FALSE(m_pView->PasteTextFromBuffer("z", 1, CGXRange(1, 3, 2, 3)));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_STREQ(boxes.boxes[0].text, "Invalid Paste Operation");
    EXPECT_TRUE(m_pView->pasted.empty());
}

TEST_F(TsyViewGridCommandsTest, ThePasteCommandPastesTheClipboardUnlessAWholeRecordIsSelected)
{
    testsupport::PutTextOnClipboard(*m_pView, "Tea\r\n");
    m_pView->SetCurrentCell(2, 1);
    // Selecting by rows alone takes the whole of record 2. The current cell lies in it, so the
    // command has a target and leaves it alone only because of the selection.
    m_pView->SelectRange(CGXRange().SetRows(2));
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Cell(2, 1), "") << "a whole record is selected";
    EXPECT_TRUE(m_pView->pasted.empty());

    // With no range selected the paste goes to the current cell alone, giving a single DoPaste
    // call.
    m_pView->SetSelection(nullptr);
    m_pView->SetCurrentCell(3, 2);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Cell(3, 2), "Tea");
    EXPECT_EQ(m_pView->pasted.size(), 1u);

    CTestCmdUI state;
    state.m_nID = ID_EDIT_PASTE;
    // TRUE asks for the item to be disabled when no handler answers, so an enabled item shows that
    // the view's handler was reached.
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_TRUE(state.m_bEnabled) << "the clipboard holds text";
    m_pView->SetReadOnlyGrid(TRUE);
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_FALSE(state.m_bEnabled) << "a read-only grid takes no paste";
}

TEST_F(TsyViewGridCommandsTest, CopyLeavesHiddenRowsOutOfTheClipboardText)
{
    // Each text names its own place, such as "r2c1", so the clipboard text shows which cells were
    // copied.
    for (ROWCOL row = 1; row <= 3; ++row)
        for (ROWCOL col = 1; col <= 2; ++col)
            m_pView->SetValueRange(CGXRange(row, col), ("r" + std::to_string(row) + "c" + std::to_string(col)).c_str());
    m_pView->HideRows(2, 2);
    // The selection spans the hidden row 2 as well; Copy has to leave it out by itself.
    m_pView->SelectRange(CGXRange().SetRows(1, 3));
    Command(ID_EDIT_COPY);
    const std::string text = testsupport::ClipboardText(*m_pView);
    // Only parts of the text are searched for, as the selected records have further columns. The
    // tab between the two values shows that they were copied side by side in one line.
    EXPECT_NE(text.find("r1c1\tr1c2"), std::string::npos) << text;
    EXPECT_NE(text.find("r3c1\tr3c2"), std::string::npos) << text;
    EXPECT_EQ(text.find("r2c1"), std::string::npos) << text;
}

TEST_F(TsyViewGridCommandsTest, FindGoesToRecordNumbersAndSearchesTheChosenFieldOnceRound)
{
    const char* names[] = {"Corn flakes", "Tea", "oat Flakes", "Rice", "Bread"};
    for (ROWCOL row = 1; row <= 5; ++row)
        m_pView->SetValueRange(CGXRange(row, 1), names[row - 1]);
    // Brand is hidden, and the choice counts shown fields only: position 1 is Name in column 1 and
    // position 2 is Price in column 3. Counting hidden fields too would lead to column 2.
    Cfg()->GetFieldDef(2)->SetFieldShow(0);  // field position 2 is Price (field 3)
    // A choice holds its kind, the record number, the text, the match-case switch and the field
    // position. Record numbers outside the grid are pulled in, 0 to row 1 and 40 to row 5, while a
    // negative one is refused. A text search starts below the current record and goes once round,
    // so "Flakes" with match case, started on row 3, passes rows 4, 5, 1 and 2 and ends on row 3
    // again.
    struct Case {
        const char* what;
        ROWCOL fromRow;
        CGridFindChoice choice;
        const char* box;  // null: no box
        ROWCOL row, col;  // the current cell afterwards
    } cases[] = {
        {"record 0", 4, {"Record", 0, "", FALSE, 0}, nullptr, 1, 3},
        {"beyond the count", 2, {"Record", 40, "", FALSE, 0}, nullptr, 5, 3},
        {"a negative record", 2, {"Record", -1, "", FALSE, 0}, "Invalid Record Number", 2, 3},
        {"a text found after the current record", 1, {"Field", 0, "flakes", FALSE, 1}, nullptr, 3, 1},
        {"wrapping to the first", 3, {"Field", 0, "flakes", FALSE, 1}, nullptr, 1, 1},
        {"match case", 1, {"Field", 0, "Flakes", TRUE, 1}, nullptr, 3, 1},
        {"match case wraps to itself", 3, {"Field", 0, "Flakes", TRUE, 1}, nullptr, 3, 1},
        {"not found", 2, {"Field", 0, "Milk", FALSE, 1}, "Milk   Not Found", 2, 3},
        {"an empty text goes to the field", 4, {"Field", 0, "", FALSE, 2}, nullptr, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting in column 3 makes a move visible: a search that finds its text in Name ends in
        // column 1, a refused one stays in column 3.
        m_pView->SetCurrentCell(c.fromRow, 3);
        BoxRecorder boxes;
        // The result is 0 whether the choice succeeds or not; only the box and the current cell
        // tell the two apart.
        EXPECT_EQ(m_pView->GoToChoice(c.choice), 0);
        if (c.box) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_STREQ(boxes.boxes[0].text, c.box);
            EXPECT_EQ(boxes.boxes[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
        }
        ROWCOL row = 0, col = 0;
        ASSERT_TRUE(m_pView->GetCurrentCell(row, col));
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col);
    }
    // Without rows there is nothing to pull the number into, so a valid record number gets its own
    // message.
    m_pView->SetRowCount(0);
    BoxRecorder boxes;
    m_pView->GoToChoice({"Record", 1, "", FALSE, 0});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_STREQ(boxes.boxes[0].text, "There are no records");
}

TEST_F(TsyViewGridCommandsTest, AColumnDraggedToNothingStaysShownAndAHeaderDoubleClickFitsTheText)
{
    CSize nothing(1, 0);  // the kit never drags below one pixel
    // The field width counts characters and the column width pixels. One pixel is less than a
    // character, so the field is raised to 1 and the column to the width of one average character;
    // the field stays shown.
    m_pView->OnEndTracking(0, 2, GX_TRACKWIDTH, nothing);
    EXPECT_EQ(Cfg()->GetFieldDef(2)->GetFieldWidth(), 1);
    EXPECT_FALSE(m_pView->IsColHidden(2));
    EXPECT_TRUE(Cfg()->GetFieldDef(2)->GetFieldShow());
    EXPECT_EQ(m_pView->GetColWidth(2), GridAverageCharWidth(*m_pView)) << "one character";

    // The header column is no field: it keeps one pixel.
    m_pView->OnEndTracking(0, 0, GX_TRACKWIDTH, nothing);
    EXPECT_EQ(m_pView->GetColWidth(0), 1);
    EXPECT_FALSE(m_pView->IsColHidden(0));

    // The 3 pixels beyond 25 characters don't make another one; the field width is rounded down to
    // 25.
    CSize wide(GridAverageCharWidth(*m_pView) * 25 + 3, 0);
    m_pView->OnEndTracking(0, 3, GX_TRACKWIDTH, wide);
    EXPECT_EQ(Cfg()->GetFieldDef(3)->GetFieldWidth(), 25) << "whole characters";

    m_pView->HideCols(4, 4);
    EXPECT_FALSE(m_pView->OnStartTracking(0, 4, GX_TRACKWIDTH)) << "a hidden column keeps its width";

    // The text is 26 characters long, more than the field's 10. A double click in the header row
    // fits the field to the longest text, and the column follows in pixels.
    m_pView->SetValueRange(CGXRange(3, 1), "A rather long product name");
    m_pView->OnLButtonDblClkRowCol(0, 1, 0, CPoint(0, 0));
    EXPECT_EQ(Cfg()->GetFieldDef(1)->GetFieldWidth(), 26);
    EXPECT_EQ(m_pView->GetColWidth(1), 26 * GridAverageCharWidth(*m_pView));
}

TEST_F(TsyViewGridCommandsTest, ARowHeightDragLeavesTheDataRowsOneHeight)
{
    // Sets the heights as they stand when a drag ends: row 2 already has its new height and the
    // other records don't. Ending the drag must give 31 to all records and leave the header, row
    // 0, at 44.
    m_pView->SetRowHeight(0, 0, 44);
    m_pView->SetRowHeight(2, 2, 31);
    CSize size(0, 31);
    m_pView->OnEndTracking(2, 0, GX_TRACKHEIGHT, size);
    EXPECT_EQ(m_pView->GetRowHeight(0), 44);
    for (ROWCOL row = 1; row <= 5; ++row)
        EXPECT_EQ(m_pView->GetRowHeight(row), 31) << row;
}

TEST_F(TsyViewGridCommandsTest, MovedColumnsTakeTheirFieldsAndFreezingAlongAndRecordsStay)
{
    // Row 1 gets the field titles as its values, so cells and layout can be compared after the
    // move. If only one of them moved, the two lists would differ.
    for (ROWCOL col = 1; col <= 4; ++col)
        m_pView->SetValueRange(CGXRange(1, col), testsupport::Str(Cfg()->GetFieldDef(static_cast<int>(col))->GetFieldTitle()).c_str());
    Cfg()->GetFieldDef(3)->SetFreezeField(1);  // Price
    m_pView->SelectRange(CGXRange().SetCols(1, 2));
    // Columns 1 and 2 are dropped behind column 4, which turns the order 1, 2, 3, 4 into 3, 4, 1,
    // 2. Price, the frozen field, comes first, so one column is frozen.
    EXPECT_TRUE(m_pView->OnSelDragColsDrop(1, 2, 4));
    std::vector<std::string> titles, cells;
    for (int i = 1; i <= 4; ++i) {
        titles.push_back(testsupport::Str(Cfg()->GetFieldDef(i)->GetFieldTitle()));
        cells.push_back(Cell(1, static_cast<ROWCOL>(i)));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Price", "Colour", "Name", "Brand"}));
    EXPECT_EQ(cells, titles) << "the grid's columns moved the same way";
    EXPECT_TRUE(m_pView->m_bFrozen);
    EXPECT_EQ(m_pView->GetFrozenCols(), 1u) << "the frozen field moved to column 1";

    // Records keep their order.
    m_pView->SetValueRange(CGXRange(2, 1), "second");
    // The drop is answered with TRUE, as if it were done, yet row 2 keeps its text.
    EXPECT_TRUE(m_pView->OnSelDragRowsDrop(2, 2, 5));
    EXPECT_EQ(Cell(2, 1), "second");
}

TEST_F(TsyViewGridCommandsTest, TheSwapReloadsOnceAndTheUnitsAndCurrencyCommandsSwitchTheApplication)
{
    // One swap means one load, in mode 1; a second load would show up in the counter.
    m_pView->OnSwapGridRoutine(TRUE);
    EXPECT_FALSE(m_pView->m_bRecordsInRows);
    EXPECT_EQ(m_pView->loads, 1);
    EXPECT_EQ(m_pView->lastMode, 1);

    // The units belong to the whole process and are put back below. Switching to metric and then
    // away from it makes the second command a real change, whatever was set before.
    const BOOL wasMetric = CAppOptions::Metric();
    Command(32967);
    EXPECT_TRUE(CAppOptions::Metric());
    Command(32849);
    EXPECT_FALSE(CAppOptions::Metric());
    CAppOptions::SetMeasureToMetric(wasMetric);

    CCurrencyServices app;
    // Hints noted before this point are thrown away, so the one counted below comes from the
    // currency command.
    m_pView->hints.clear();
    // The command turns the switch over, sends a single update with hint 1017 and no object, and
    // refreshes the view once. The menu item's check mark follows the switch, and a second command
    // turns it off again.
    Command(50040);
    EXPECT_TRUE(app.m_bOn);
    ASSERT_EQ(m_pView->hints.size(), 1u);
    EXPECT_EQ(m_pView->hints[0].first, 1017);
    EXPECT_EQ(m_pView->hints[0].second, nullptr);
    EXPECT_EQ(m_pView->refreshes, 1);
    CTestCmdUI state;
    state.m_nID = 50040;
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_EQ(state.m_nCheck, 1);
    Command(50040);
    EXPECT_FALSE(app.m_bOn);
}

// The filter dialog edits a copy with the filter's own latest-planograms choice; OK makes the
// copy the level's filter; Cancel keeps the filter as it was.
TEST_F(TsyViewGridCommandsTest, TheFilterDialogEditsACopyThatOkMakesTheLevelsFilter)
{
    CCurrencyServices app;
    // With neither a current filter nor one kept for the level, the routine has to make a new
    // filter before it can open the dialog. Cancel is the services' default answer, so this first
    // run must leave that new filter in place.
    m_pView->m_pSavedFilter = nullptr;
    m_pView->m_mapLevelFilters.clear();
    m_pView->OnFilterRoutine(FALSE);
    CSavedFilter* pOriginal = m_pView->m_pSavedFilter;
    ASSERT_NE(pOriginal, nullptr);
    EXPECT_NE(app.filterGiven, pOriginal) << "the dialog works on a copy";
    EXPECT_EQ(app.filterFlagGiven, 0) << "a new level filter asks for no latest planograms";
    EXPECT_EQ(m_pView->m_pSavedFilter, pOriginal) << "Cancel keeps the filter";

    // From here on pOriginal isn't used again, because OK puts the copy in its place and the view
    // needn't keep the old object.
    app.filterAnswer = IDOK;
    m_pView->OnFilterRoutine(FALSE);
    EXPECT_EQ(m_pView->m_nFilterResult, IDOK);
    // The very object the dialog edited becomes the current filter, not another copy of it.
    EXPECT_EQ(m_pView->m_pSavedFilter, app.filterGiven);
    // The map owns the filter of each level and m_pSavedFilter only points into it, so both have
    // to be changed together; if just one were, the view would work with a filter the level no
    // longer has.
    EXPECT_EQ(m_pView->m_mapLevelFilters[m_pView->m_nLevel].get(), m_pView->m_pSavedFilter);
    EXPECT_EQ(m_pView->m_pSavedFilter->GetLatestPogCheck(), 0) << "the dialog's choice stays";
}
