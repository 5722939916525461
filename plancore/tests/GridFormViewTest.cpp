// The grid form view on a real database's schema map under the offscreen platform: its paste
// rules, field layout, column moves and resizing, the Find dialog's searches, the HTML export
// read back from the file, printing to a PDF file read back with poppler, and the Format
// Spreadsheet dialog.
#include "managers/FormatGridDlg.h"
#include "managers/GridFormView.h"
#include "GridFields.h"
#include "viewcfg/GoToDlg.h"

#include "dbviews/DatabaseDoc.h"

#include "FieldIdConv.h"
#include "GridCfg.h"

#include "AppOptions.h"
#include "Preference.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "afxdlgs.h"
#include "bars/StatusBar.h"
#include "bars/ToolBar.h"
#include "print/PrintDialog.h"
#include "print/Printers.h"

#include "DialogHooks.h"
#include "PdfTools.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A grid form view that records the cells a paste changed.
class CPasteRecordingView : public CGridFormView {
    // The frame builds its view from the runtime class in the create context, so this subclass
    // needs its own dynamic creation for the recording overrides to be in place.
    DECLARE_DYNCREATE(CPasteRecordingView)
public:
    // Both paste hooks only record and do not call the base class, so a test sees what the paste
    // reported and nothing the base hooks would add.
    void OnCellModified(ROWCOL nRow, ROWCOL nCol) override { modified.emplace_back(nRow, nCol); }
    void OnAfterPaste() override { ++afterPaste; }
    std::vector<std::pair<ROWCOL, ROWCOL>> modified;
    int afterPaste = 0;
};
IMPLEMENT_DYNCREATE(CPasteRecordingView, CGridFormView)


void Click(CWnd& dialog, int id)
{
    // This sends just the notification a button gives its parent. It sets no check mark itself, so
    // tests that toggle a check box call CheckDlgButton first and then Click to run the dialog's
    // handler.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
    testsupport::PumpMessages();
}

// Reads the bytes unchanged, so line ends are compared exactly as written. A file that cannot be
// opened gives an empty string, which then fails the caller's comparison instead of throwing.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GridFormViewTest : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // One database serves all the tests of the suite. Each test opens and closes its own
    // application session on it in SetUp and TearDown.
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        OpenApp(*s_database, "oxel_gridformview", "planner pw 1042 42 dsn u p");
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process reuse the name, which works because TearDown removes the
        // folder.
        m_folder = fs::temp_directory_path() / ("oxel-gridform-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        m_pDoc.reset(static_cast<CDatabaseDoc*>(RUNTIME_CLASS(CDatabaseDoc)->CreateObject()));
        // The unique_ptr owns the document. With auto-delete left on, the framework would delete
        // it when its last view closes, and the reset in TearDown would delete it a second time.
        m_pDoc->m_bAutoDelete = FALSE;
        m_pDoc->SetTitle("Products");
        CCreateContext context;
        // The frame creates the view itself from this context, so the test never constructs one;
        // it looks the view up afterwards by its pane id.
        context.m_pNewViewClass = RUNTIME_CLASS(CPasteRecordingView);
        context.m_pCurrentDoc = m_pDoc.get();
        // A frame window deletes itself once its window is destroyed, hence the raw pointer and
        // DestroyWindow in TearDown instead of delete.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Products", WS_OVERLAPPEDWINDOW, CRect(0, 0, 760, 420), nullptr,
                                     nullptr, 0, &context));
        m_pView = dynamic_cast<CPasteRecordingView*>(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(m_pView, nullptr);
        m_pFrame->SetActiveView(m_pView);
        // The initial update has to come before the grid is used: the checks below rely on the
        // view having its grid by then.
        m_pFrame->InitialUpdateFrame(m_pDoc.get(), TRUE);
        testsupport::ProcessPendingEvents();
        ASSERT_NE(m_pView->m_pGrid, nullptr);
        m_pGrid = m_pView->m_pGrid;
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp stopped halfway, so the frame may be null or
        // have no window yet.
        if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        // The order matters here: window first, then document, then application. A view detaches
        // itself from its document as it is destroyed, so the document has to outlive it.
        testsupport::ProcessPendingEvents();
        m_pDoc.reset();
        CloseApp();
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    // A layout of the fields by application field of the product level, with the grid of
    // rows records filled from the texts (one text per field, the record number appended).
    void Fill(const std::vector<std::pair<int, const char*>>& fields, int rows)
    {
        // The fixture keeps ownership and the view gets a plain pointer. The member is destroyed
        // after TearDown has closed the window, so the view does not outlive its layout. Calling
        // Fill again replaces the layout.
        m_pCfg = std::make_unique<CGridCfg>(10, 51);  // holds the header definition
        // Definitions are added in column order and are numbered from 1, so field n of the layout
        // belongs to grid column n. The other tests rely on that match when they call GetFieldDef.
        for (const auto& [app, title] : fields) {
            auto pDef = std::make_unique<CFieldDef>();
            pDef->SetFieldId(CFieldIdConv::AppField2MapField(app, static_cast<HL_TYPE>(10), 0x1));
            pDef->SetFieldTitle(title);
            pDef->SetFieldWidth(12);
            m_pCfg->AddFieldDef(std::move(pDef));
        }
        m_pView->m_pGridCfg = m_pCfg.get();
        m_pView->m_level = static_cast<HL_TYPE>(10);
        // Row 0 and column 0 are headers and are not counted. With three fields and two rows the
        // records occupy rows 1 to 2 and columns 1 to 3, and the titles go to row 0, the first one
        // in column 1.
        m_pGrid->SetRowCount(static_cast<ROWCOL>(rows));
        m_pGrid->SetColCount(static_cast<ROWCOL>(fields.size()));
        for (size_t c = 0; c < fields.size(); ++c)
            m_pGrid->SetValueRange(CGXRange(0, static_cast<ROWCOL>(c + 1)), fields[c].second);
    }
    void Set(ROWCOL row, ROWCOL col, const char* text) { m_pGrid->SetValueRange(CGXRange(row, col), text); }
    std::string Cell(ROWCOL row, ROWCOL col) { return testsupport::Str(m_pGrid->GetValueRowCol(row, col)); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    std::unique_ptr<CDatabaseDoc> m_pDoc;
    std::unique_ptr<CGridCfg> m_pCfg;
    CFrameWnd* m_pFrame = nullptr;
    CPasteRecordingView* m_pView = nullptr;
    CMyGridCtrl* m_pGrid = nullptr;
    fs::path m_folder;
};

}  // namespace

TEST_F(GridFormViewTest, PastesFollowTheRowOrColumnRulesAndRepeatShortTexts)
{
    // Each case gives the target range as top, left, bottom, right. A tab makes the text a row and
    // a line break makes it a column, but the closing line break of "a\tb\r\n" does not count. A
    // lone value such as "x" is neither, so it may fill a row or a column.
    struct Case {
        const char* what;
        CGXRange range;
        const char* text;
        const char* refusal;                 // the message, or null when the paste goes through
        std::vector<std::string> expected;   // rows 1..3 of columns 1..4, row by row
    } cases[] = {
        {"a line into one row of two cells", CGXRange(1, 1, 1, 2), "a\tb\r\n", nullptr,
         {"a", "b", "", "", "", "", "", "", "", "", "", ""}},
        {"one value into five cells", CGXRange(1, 1, 3, 1), "x", nullptr,
         {"x", "", "", "", "x", "", "", "", "x", "", "", ""}},
        {"two values into four cells of a row", CGXRange(2, 1, 2, 4), "a\tb", nullptr,
         {"", "", "", "", "a", "b", "a", "b", "", "", "", ""}},
        {"more values than cells", CGXRange(1, 1, 1, 2), "a\tb\tc", nullptr,
         {"a", "b", "", "", "", "", "", "", "", "", "", ""}},
        {"tabs and line breaks", CGXRange(1, 1, 1, 4), "a\tb\r\nc\td", " You Can Paste only Rows or Columns",
         {"", "", "", "", "", "", "", "", "", "", "", ""}},
        {"a block of cells", CGXRange(1, 1, 2, 2), "a", " You Can Paste only Rows or Columns",
         {"", "", "", "", "", "", "", "", "", "", "", ""}},
        {"a row onto a column", CGXRange(1, 1, 3, 1), "a\tb\tc", " You Cannot Paste Rows on Columns",
         {"", "", "", "", "", "", "", "", "", "", "", ""}},
        {"a column onto a row", CGXRange(1, 1, 1, 3), "a\r\nb\r\nc", " You Cannot Paste Columns on Rows",
         {"", "", "", "", "", "", "", "", "", "", "", ""}},
    };
    Fill({{1, "Id"}, {73, "Name"}, {3, "Width"}, {4, "Depth"}}, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All twelve cells are emptied first, so a value left by the previous case cannot pass for
        // a result of this one.
        m_pGrid->SetValueRange(CGXRange(1, 1, 3, 4), "");
        m_pView->modified.clear();
        // The script lives for one case only, so an expected message belongs to that case and does
        // not carry over to the next.
        testsupport::MessageBoxScript boxes;
        if (c.refusal)
            boxes.Expect(c.refusal, IDOK);
        const BOOL pasted = m_pView->PasteTextFromBuffer(c.text, static_cast<DWORD>(std::strlen(c.text)), c.range);
        EXPECT_EQ(pasted, c.refusal == nullptr);
        // Cells are collected row by row, in the order of the expected lists: entry 0 is row 1
        // column 1, entry 4 is row 2 column 1. Reading the whole block also shows that nothing
        // outside the target range was written.
        std::vector<std::string> cells;
        for (ROWCOL row = 1; row <= 3; ++row)
            for (ROWCOL col = 1; col <= 4; ++col)
                cells.push_back(Cell(row, col));
        EXPECT_EQ(cells, c.expected);
        // A paste that goes through reports every cell of the range once, whatever the number of
        // values: "a\tb" into one row of four cells gives 4 reports, and three values into two
        // cells give 2.
        if (c.refusal)
            EXPECT_TRUE(m_pView->modified.empty());
        else
            EXPECT_EQ(m_pView->modified.size(), c.range.GetWidth() * c.range.GetHeight());
    }
}

TEST_F(GridFormViewTest, APasteTouchingAReadOnlyCellIsRefusedBeforeAnythingIsWritten)
{
    Fill({{1, "Id"}, {73, "Name"}, {3, "Width"}}, 2);
    // The read-only cell is the last of the three. If the check were made while writing, the first
    // two cells would already hold "p" and "q" when the refusal came, so their being empty proves
    // the check runs first.
    m_pGrid->SetStyleRange(CGXRange(1, 3), CGXStyle().SetReadOnly(TRUE));
    testsupport::MessageBoxScript boxes;
    boxes.Expect(" You Cannot paste into ReadOnly Cells ", IDOK);
    // The length 5 counts three letters and two tabs, without the terminating zero.
    EXPECT_FALSE(m_pView->PasteTextFromBuffer("p\tq\tr", 5, CGXRange(1, 1, 1, 3)));
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Cell(1, 2), "");
    EXPECT_EQ(m_pView->afterPaste, 0);
}

TEST_F(GridFormViewTest, ThePasteCommandTakesTheClipboardTextIntoTheSelectedRow)
{
    Fill({{1, "Id"}, {73, "Name"}, {3, "Width"}}, 2);
    ASSERT_TRUE(::OpenClipboard(m_pView->m_hWnd));
    ::EmptyClipboard();
    const std::string text = "7\tShelf";
    // The clipboard takes only movable memory, and CF_TEXT must end in a zero, hence the extra
    // byte. After SetClipboardData the system owns the block, so the test does not free it.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
    m_pGrid->SetCurrentCell(2, 1);
    // The command carries no range of its own; the selection supplies it. Two cells of row 2 are
    // selected for two values, so "7" goes to column 1 and "Shelf" to column 2.
    m_pGrid->SelectRange(CGXRange(2, 1, 2, 2));
    m_pView->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(Cell(2, 1), "7");
    EXPECT_EQ(Cell(2, 2), "Shelf");
    // The closing hook runs once for the whole paste, not once per cell.
    EXPECT_EQ(m_pView->afterPaste, 1);
}

TEST_F(GridFormViewTest, FieldWidthsUnitsNumberFormatsAndHeadersFollowTheLayout)
{
    Fill({{1, "Id"}, {73, "Name"}, {3, "Width"}}, 1);
    // Field widths are in characters, so the expected pixels are derived from the grid's own
    // average character width and the test holds for any font. A field of width 20 is twice this
    // value.
    const int tenChars = 10 * GridAverageCharWidth(*m_pGrid);
    ASSERT_GT(tenChars, 0);
    m_pCfg->GetFieldDef(2)->SetFieldWidth(20);
    EXPECT_EQ(m_pView->GetColumnWidth(2), 2 * tenChars);
    EXPECT_EQ(m_pGrid->GetColWidth(2), 2 * tenChars) << "the grid takes the definition's width";
    m_pView->ShowField(3, 0);
    EXPECT_EQ(m_pView->GetColumnWidth(3), 0);
    EXPECT_EQ(m_pView->GetColumnWidth(9), 0) << "beyond the fields";

    struct UnitCase {
        FMT_TYPE format;
        BOOL metric;
        const char* suffix;
    } units[] = {{FMT_MM, TRUE, "(mm.)"}, {FMT_M, TRUE, "(m.)"}, {FMT_MM3, FALSE, "(in.)"},
                 {FMT_M2, FALSE, "(ft.)"}, {FMT_TEXT, TRUE, ""}};
    // The measuring system is a setting of the whole application, so it is saved here and put back
    // after the loop. The loop uses EXPECT, which does not return early, so the restore is always
    // reached.
    const BOOL wasMetric = CAppOptions::Metric();
    for (const UnitCase& u : units) {
        CAppOptions::SetMeasureToMetric(u.metric);
        m_pCfg->GetFieldDef(1)->SetFieldFormat(u.format);
        // Starting from "x" shows that the suffix is overwritten even when there is no unit: the
        // text format must return FALSE and also leave the string empty.
        CString suffix = "x";
        EXPECT_EQ(m_pView->GetUnitSuffix(1, suffix), *u.suffix != 0) << u.format;
        EXPECT_EQ(testsupport::Str(suffix), u.suffix);
    }
    CAppOptions::SetMeasureToMetric(wasMetric);

    EXPECT_EQ(testsupport::Str(CGridFormView::GetNumberFormat(2, FMT_DECIMAL)), "%1.2f");
    // The number of decimals is capped: 12 are asked for and 3 come back.
    EXPECT_EQ(testsupport::Str(CGridFormView::GetNumberFormat(12, FMT_DECIMAL)), "%1.3f");
    EXPECT_EQ(testsupport::Str(CGridFormView::GetNumberFormat(0, FMT_CURRENCY)), "$%1.0f");
    // The doubled percent sign is the printf escape for a literal one, so the format prints values
    // like 12.5%.
    EXPECT_EQ(testsupport::Str(CGridFormView::GetNumberFormat(1, FMT_PERCENT2)), "%1.1f%%");

    int width = 0;
    // Outer blanks are dropped and a single one is put in front. The width comes back as 14 even
    // for this five-letter title; in the longer title below, both lines are also 14 characters
    // long after their leading blank.
    EXPECT_EQ(testsupport::Str(CGridFormView::WrapHeaderText("  Sales ", width)), " Sales")
        << "a wrapped title starts with a blank";
    EXPECT_EQ(width, 14);
    EXPECT_EQ(testsupport::Str(CGridFormView::WrapHeaderText("Average weekly unit movement", width)),
              " Average weekly\n unit  movement");
    EXPECT_EQ(width, 14);
}

TEST_F(GridFormViewTest, ReadOnlyGridsAreSilverAndMovedColumnsTakeTheirFieldsAlong)
{
    Fill({{1, "Id"}, {73, "Name"}, {3, "Width"}, {4, "Depth"}, {5, "Height"}, {6, "Weight"}}, 2);
    m_pView->SetReadOnly(TRUE);
    EXPECT_TRUE(m_pGrid->LookupStyleRowCol(2, 6).GetReadOnly());
    // The read-only state is visible as a silver cell background, so both the flag and the colour
    // are checked. Row 0 is left out of the change.
    EXPECT_EQ(m_pGrid->LookupStyleRowCol(1, 1).GetInterior().GetColor(), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(m_pGrid->LookupStyleRowCol(0, 1).GetReadOnly()) << "headers stay";

    // Records do not move by dragging, fields do: rows in the normal layout, columns in the
    // transposed one.
    EXPECT_FALSE(m_pGrid->OnSelDragStart(1, 0));
    // The arguments are row and column, so (0, 2) starts on a column header and (1, 0) on a row
    // header. Which of the two may be dragged depends on m_bFieldsAcross, which is why the same
    // pair of checks is repeated with the flag turned.
    EXPECT_TRUE(m_pGrid->OnSelDragStart(0, 2));
    m_pView->m_bFieldsAcross = FALSE;
    EXPECT_FALSE(m_pGrid->OnSelDragStart(0, 1));
    EXPECT_TRUE(m_pGrid->OnSelDragStart(2, 0));
    m_pView->m_bFieldsAcross = TRUE;

    // Three columns two places to the right: the definitions follow in their order.
    m_pGrid->SelectRange(CGXRange().SetCols(1, 3));
    // Id, Name and Width move from columns 1 to 3 to columns 3 to 5, and Depth and Height close up
    // to columns 1 and 2. Weight stays at 6.
    EXPECT_TRUE(m_pGrid->OnSelDragColsDrop(1, 3, 4));
    std::vector<std::string> headers, titles;
    for (ROWCOL col = 1; col <= 6; ++col) {
        headers.push_back(Cell(0, col));
        titles.push_back(testsupport::Str(m_pCfg->GetFieldDef(static_cast<int>(col))->GetFieldTitle()));
    }
    // Headers come from the grid and titles from the layout. They must agree after a move, because
    // definitions are looked up by column number; otherwise a column would take the width or
    // format of another field.
    EXPECT_EQ(headers, titles);
    EXPECT_EQ(titles, (std::vector<std::string>{"Depth", "Height", "Id", "Name", "Width", "Weight"}));
}

TEST_F(GridFormViewTest, NarrowingAFieldColumnToNothingLeavesItOneUnitWideAndVisible)
{
    Fill({{1, "Id"}, {73, "Name"}}, 2);
    CSize size(0, 0);
    // The end of a mouse resize is called directly with a width of 0. The definition is set to 1
    // and not 0, because width 0 is how a hidden field appears, and the column would then be gone
    // from view.
    m_pGrid->OnEndTracking(0, 2, GX_TRACKWIDTH, size);
    EXPECT_EQ(m_pCfg->GetFieldDef(2)->GetFieldWidth(), 1);
    EXPECT_FALSE(m_pGrid->IsColHidden(2));
    EXPECT_GT(m_pGrid->GetColWidth(2), 0);
    // The way back from pixels to characters: a column 30 average characters wide is stored as
    // width 30.
    CSize wider(GridAverageCharWidth(*m_pGrid) * 30, 0);
    m_pGrid->OnEndTracking(0, 1, GX_TRACKWIDTH, wider);
    EXPECT_EQ(m_pCfg->GetFieldDef(1)->GetFieldWidth(), 30);
}

TEST_F(GridFormViewTest, FindSearchesTheFieldFromTheNextRecordWrapsAndGoesToRecordNumbers)
{
    Fill({{1, "Id"}, {73, "Name"}, {3, "Width"}}, 4);
    m_pCfg->GetFieldDef(1)->SetFieldShow(0);  // the dialog offers Name and Width only
    const char* names[] = {"Corn flakes", "Tea", "Oat flakes", "Rice"};
    for (ROWCOL row = 1; row <= 4; ++row)
        Set(row, 2, names[row - 1]);
    // The search starts after the current record, so the starting cell decides the result. From
    // row 3 the order is row 4 "Rice", then around to row 1 "Corn flakes", which is the first
    // match.
    m_pGrid->SetCurrentCell(3, 2);
    m_pView->SendMessage(WM_COMMAND, 32798);
    testsupport::ProcessPendingEvents();
    CGoToDlg* pFind = m_pView->m_pFindDlg;
    ASSERT_NE(pFind, nullptr);
    CComboBox* pFields = static_cast<CComboBox*>(&pFind->m_ctlField);
    // With Id hidden, positions in the list no longer equal column numbers: entry 0 is Name in
    // column 2 and entry 1 is Width in column 3.
    ASSERT_EQ(pFields->GetCount(), 2);
    CString first;
    pFields->GetLBText(0, first);
    EXPECT_EQ(testsupport::Str(first), "Name");

    // Fills in the dialog, presses its find button and returns the grid's current cell, since the
    // search shows its result by moving that cell.
    auto findNext = [&](const char* value, BOOL caseSensitive) {
        pFind->SetDlgItemText(474, value);
        pFind->CheckDlgButton(475, caseSensitive ? BST_CHECKED : BST_UNCHECKED);
        Click(*pFind, 479);
        ROWCOL row = 0, col = 0;
        m_pGrid->GetCurrentCell(row, col);
        return std::make_pair(row, col);
    };
    EXPECT_EQ(findNext("FLAKES", FALSE), std::make_pair(ROWCOL(1), ROWCOL(2))) << "from row 4 on, wrapping";
    // This search goes on from the row 1 match: row 2 "Tea" does not contain the text, row 3 "Oat
    // flakes" does.
    EXPECT_EQ(findNext("flakes", FALSE), std::make_pair(ROWCOL(3), ROWCOL(2)));
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("FLAKES   Not Found", IDOK);
        EXPECT_EQ(findNext("FLAKES", TRUE), std::make_pair(ROWCOL(3), ROWCOL(2))) << "the cell stays";
    }
    // With an empty search text the row stays at 3 and only the column changes to that of the
    // chosen field, here Width in column 3.
    pFields->SetCurSel(1);
    EXPECT_EQ(findNext("", FALSE), std::make_pair(ROWCOL(3), ROWCOL(3))) << "only to the field";

    // Records by number: 0 is the first, past the end the last, below 0 refused.
    pFind->m_ctlFindWhat.SelectString(-1, "Record");
    // Selecting an entry from code does not send the notification a user's choice would, so it is
    // sent by hand for the dialog to switch to record numbers.
    pFind->SendMessage(WM_COMMAND, MAKEWPARAM(252, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pFind->m_ctlFindWhat.m_hWnd));
    // With four records, 9 is brought down to 4 and 0 is brought up to 1, while 2 is taken as it
    // is.
    for (auto [number, expected] : {std::pair{"9", ROWCOL(4)}, {"0", ROWCOL(1)}, {"2", ROWCOL(2)}}) {
        pFind->SetDlgItemText(251, number);
        Click(*pFind, 479);
        ROWCOL row = 0, col = 0;
        m_pGrid->GetCurrentCell(row, col);
        EXPECT_EQ(row, expected) << number;
    }
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Invalid Record Number", IDOK);
        // The refused number is still remembered as the last request: the reopened dialog further
        // down shows "-3" again.
        pFind->SetDlgItemText(251, "-3");
        Click(*pFind, 479);
    }
    testsupport::SaveScreenshot(*pFind, "gridform-find");

    // Closing tells the view; opened again at the level it shows the last request.
    Click(*pFind, IDCANCEL);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(m_pView->m_pFindDlg, nullptr);
    m_pView->SendMessage(WM_COMMAND, 32798);
    // The view cleared its pointer when the first dialog closed and has set a new one, so the old
    // value must not be used any more.
    pFind = m_pView->m_pFindDlg;
    ASSERT_NE(pFind, nullptr);
    CString what, number;
    pFind->m_ctlFindWhat.GetLBText(pFind->m_ctlFindWhat.GetCurSel(), what);
    pFind->GetDlgItemText(251, number);
    EXPECT_EQ(testsupport::Str(what), "Record");
    EXPECT_EQ(testsupport::Str(number), "-3");

    // Without records the find button gives this message, whatever request the dialog holds.
    m_pGrid->SetRowCount(0);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("There are no records", IDOK);
    Click(*pFind, 479);
}

TEST_F(GridFormViewTest, TheHtmlExportWritesTheVisibleCellsWithTheirColours)
{
    Fill({{1, "Id"}, {13, "Colour"}, {73, "Name"}, {3, "Width"}}, 3);
    for (ROWCOL row = 1; row <= 3; ++row) {
        // Column 0 holds the record number, which the export writes as a th cell in front of each
        // row.
        Set(row, 0, std::to_string(row).c_str());
        Set(row, 1, std::to_string(100 + row).c_str());
        // A colour is stored as a decimal number with red in the lowest byte: RGB(0x12, 0x34,
        // 0x56) is 5649426. The export turns it into the red-first form #123456 as the cell's
        // background and writes a blank instead of the number.
        Set(row, 2, std::to_string(RGB(0x12, 0x34, 0x56)).c_str());
    }
    // The null mark comes out in capitals and escaped, and the markup in the next value is escaped
    // too, so cell text cannot become tags in the page.
    Set(1, 3, "<null>");
    Set(2, 3, "Tea & <b>milk</b>");
    m_pGrid->SetStyleRange(CGXRange(2, 1), CGXStyle().SetInterior(RGB(255, 0, 0)).SetTextColor(RGB(0, 0, 255)));
    m_pGrid->SetStyleRange(CGXRange(3, 3), CGXStyle().SetTextColor(RGB(0, 0x80, 0)));
    // Row 3 and column 4 are filled or styled like the others but hidden, so neither their texts
    // nor the green colour of row 3 may show up in the file.
    m_pGrid->HideRows(3, 3);
    m_pGrid->HideCols(4, 4);
    const fs::path file = m_folder / "grid.html";
    ASSERT_TRUE(m_pView->ExportHtml(file.string().c_str()));

    // Every field has the width given by Fill, so one value serves all three visible columns. The
    // table width adds one to each column, the row header included: w0 + 1 + 3 * (w + 1).
    const int w0 = m_pView->GetColumnWidth(0), w = m_pView->GetColumnWidth(1);
    const std::string expected =
        "<HTML>\n<table border=\"1\" width=\"" + std::to_string(w0 + 1 + 3 * (w + 1)) + "\">\n" +
        "\t<TH width=\"" + std::to_string(w0) + "\"> &nbsp;</TH>\n" +
        "\t<TH width=\"" + std::to_string(w) + "\"> Id</TH>\n" +
        "\t<TH width=\"" + std::to_string(w) + "\"> Colour</TH>\n" +
        "\t<TH width=\"" + std::to_string(w) + "\"> Name</TH>\n" +
        "<tr>\n<th>1</th>\n<td>101</td>\n<td bgcolor=\"#123456\">&nbsp;</td>\n<td>&lt;NULL&gt;</td>\n</tr>\n"
        "<tr>\n<th>2</th>\n<td bgcolor=\"#FF0000\" style=\"color:#0000FF\">102</td>\n"
        "<td bgcolor=\"#123456\">&nbsp;</td>\n<td>Tea &amp; &lt;b&gt;milk&lt;/b&gt;</td>\n</tr>\n"
        "</table>\n</HTML>";
    EXPECT_EQ(ReadFile(file), expected);
}

TEST_F(GridFormViewTest, TheHtmlCommandAsksForTheFileAndAnEmptyPathWritesGridHtml)
{
    Fill({{73, "Name"}}, 1);
    Set(1, 1, "Tea");
    const fs::path chosen = m_folder / "chosen.html";
    testsupport::DialogScript dialogs;
    // The script must be in place before the command is sent, because the command does not return
    // until the dialog is closed.
    dialogs.OnDialog(0, [&](CDialog& dialog) {
        auto* pSave = dynamic_cast<CFileDialog*>(&dialog);
        ASSERT_NE(pSave, nullptr);
        EXPECT_TRUE(pSave->m_ofn.Flags & OFN_OVERWRITEPROMPT);
        // Typed without its extension: the dialog gives it ".html".
        testsupport::ChooseFile(dialog, (m_folder / "chosen").string());
    });
    m_pView->SendMessage(WM_COMMAND, 33130);
    EXPECT_NE(ReadFile(chosen).find("<td>Tea</td>"), std::string::npos);

    // Without a path the file goes to the current folder under a fixed name. The current folder
    // belongs to the whole process, so the test moves to its own folder and goes back at once.
    const fs::path here = fs::current_path();
    fs::current_path(m_folder);
    EXPECT_TRUE(m_pView->ExportHtml(nullptr));
    fs::current_path(here);
    EXPECT_NE(ReadFile(m_folder / "grid.html").find("<td>Tea</td>"), std::string::npos);
}

TEST_F(GridFormViewTest, PrintingWritesEveryRecordOnPagesThatPopplerReadsBack)
{
    Fill({{1, "Id"}, {73, "Name"}}, 120);
    // The closing "x" keeps the numbers apart in a text search: without it "Shelf1" would also be
    // found in "Shelf10" and "Shelf120", and the count of one per record would fail.
    for (ROWCOL row = 1; row <= 120; ++row)
        Set(row, 2, ("Shelf" + std::to_string(row) + "x").c_str());
    afx::print::SetPdfOutputFolder(m_folder.string());
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(0, [](CDialog& dialog) {
        auto* pPrint = dynamic_cast<CPrintDialog*>(&dialog);
        ASSERT_NE(pPrint, nullptr);
        EXPECT_EQ(pPrint->m_pd.Flags & PD_NOSELECTION, 0u) << "a selection range is offered";
        pPrint->GetQtDialog()->findChild<QComboBox*>("printer")->setCurrentText(afx::print::PdfPrinterName);
        pPrint->EndDialog(IDOK);
    });
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    // The PDF is named after "Products", the title SetUp gives to both the document and the frame.
    const fs::path file = m_folder / "Products.pdf";
    ASSERT_TRUE(fs::exists(file));
    const int pages = testsupport::PdfPageCount(file);
    // At least two pages are needed for the header check below to show that the titles are
    // repeated and not just printed once.
    ASSERT_GE(pages, 2);
    const std::string text = testsupport::PdfText(file);
    for (int row = 1; row <= 120; ++row)
        EXPECT_EQ(testsupport::Occurrences(text, "Shelf" + std::to_string(row) + "x"), 1) << row;
    EXPECT_EQ(testsupport::Occurrences(text, "Name"), pages) << "the header on every page";
    const QImage page = testsupport::PdfPageImage(file, 1, 50, m_folder);
    ASSERT_FALSE(page.isNull());
    // Extracted text alone does not prove that anything is visible, so the page is also rendered
    // and its pixels darker than mid grey are counted.
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
}

TEST_F(GridFormViewTest, TheViewShowsItsButtonsAboveTheGrid)
{
    Fill({{1, "Id"}, {73, "Name"}, {3, "Width"}}, 5);
    for (ROWCOL row = 1; row <= 5; ++row)
        Set(row, 2, ("Product " + std::to_string(row)).c_str());
    CStringArray captions;
    for (const char* caption : {"New", "Open", "Assign...", "Approve...", "Delete"})
        captions.Add(caption);
    ASSERT_TRUE(m_pView->SetCommandButtonTexts(captions));
    const UINT buttons[] = {32906, ID_SEPARATOR, ID_SEPARATOR, 32940, 32798};
    ASSERT_TRUE(m_pView->CreateToolBar(193, buttons, 5, TRUE));
    ASSERT_NE(m_pView->m_pLevelCombo, nullptr);
    EXPECT_EQ(m_pView->m_pLevelCombo->GetDlgCtrlID(), 113);
    // The level combo takes the place of the first separator: the array has ID_SEPARATOR at
    // position 1, and the finished bar has the combo's id there.
    EXPECT_EQ(m_pView->m_pToolBar->GetItemID(1), 113u);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), m_pView->m_pToolBar);
    m_pView->m_pLevelCombo->AddString("Section");
    m_pView->m_pLevelCombo->SetCurSel(0);
    // Pending events are handled first so that the layout is settled before the picture is taken
    // and the positions are read.
    testsupport::ProcessPendingEvents();
    testsupport::SaveScreenshot(*m_pView, "gridform-view");
    CRect grid, button;
    m_pGrid->GetWindowRect(&grid);
    m_pView->GetCommandButton(0)->GetWindowRect(&button);
    // Both rectangles are in screen coordinates, so they can be compared although they come from
    // different windows.
    EXPECT_LT(button.bottom, grid.top);
}

TEST_F(GridFormViewTest, TheFormatDialogKeepsSummaryWithTheTotalsAndHonoursTheOrientationLimits)
{
    // The controls exist only while the dialog runs, so the script notes their states here and the
    // checks follow once DoModal has returned.
    struct Result {
        BOOL summaryEnabled = FALSE, downEnabled = FALSE, acrossChecked = FALSE;
        BOOL summaryAfterTotalsOff = FALSE, summaryEnabledAfterTotalsOff = FALSE;
    } result;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(283, [&](CDialog& dialog) {
        // In this dialog 28024 is summary, 389 totals, 266 down rows, 265 across columns and 1016
        // grid lines.
        result.summaryEnabled = dialog.GetDlgItem(28024)->IsWindowEnabled();
        result.downEnabled = dialog.GetDlgItem(266)->IsWindowEnabled();
        result.acrossChecked = dialog.IsDlgButtonChecked(265);
        testsupport::SaveScreenshot(dialog, "gridform-format");
        EXPECT_TRUE(dialog.IsDlgButtonChecked(1016)) << "grid lines came on";
        dialog.CheckDlgButton(1016, BST_UNCHECKED);
        dialog.CheckDlgButton(389, BST_CHECKED);
        Click(dialog, 389);   // totals on: summary offered
        dialog.CheckDlgButton(28024, BST_CHECKED);
        dialog.CheckDlgButton(389, BST_UNCHECKED);
        Click(dialog, 389);   // totals off, no subtotals: summary cleared and disabled
        result.summaryAfterTotalsOff = dialog.IsDlgButtonChecked(28024);
        result.summaryEnabledAfterTotalsOff = dialog.GetDlgItem(28024)->IsWindowEnabled();
        Click(dialog, IDOK);
    });
    CFormatGridDlg dlg(m_pView);
    dlg.m_bAcrossColumns = 1;
    dlg.m_bGridLines = 1;
    // Summary starts ticked with totals off. That combination must open disabled, and the flag
    // must be 0 when the dialog is confirmed.
    dlg.m_bSummary = 1;
    dlg.m_bAllowDown = 0;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(result.summaryEnabled) << "no totals: summary disabled whatever it holds";
    EXPECT_FALSE(result.downEnabled);
    EXPECT_TRUE(result.acrossChecked);
    EXPECT_FALSE(result.summaryAfterTotalsOff);
    EXPECT_FALSE(result.summaryEnabledAfterTotalsOff);
    EXPECT_EQ(dlg.m_bGridLines, 0);
    EXPECT_EQ(dlg.m_bShowTotals, 0);
    EXPECT_EQ(dlg.m_bSummary, 0);
    EXPECT_EQ(dlg.m_bAcrossColumns, 1);

    // Clearing totals while subtotals stay ticked leaves summary as it was.
    dialogs.OnDialog(283, [&](CDialog& dialog) {
        result.summaryEnabled = dialog.GetDlgItem(28024)->IsWindowEnabled();
        dialog.CheckDlgButton(389, BST_UNCHECKED);
        Click(dialog, 389);
        result.summaryAfterTotalsOff = dialog.IsDlgButtonChecked(28024);
        result.summaryEnabledAfterTotalsOff = dialog.GetDlgItem(28024)->IsWindowEnabled();
        Click(dialog, 266);
        Click(dialog, IDOK);
    });
    CFormatGridDlg second(m_pView);
    second.m_bAcrossColumns = 1;
    // Subtotals are the difference from the first dialog: there, clearing totals also cleared
    // summary, while here subtotals alone keep it enabled and ticked.
    second.m_bShowTotals = second.m_bShowSubTotals = second.m_bSummary = 1;
    ASSERT_EQ(second.DoModal(), IDOK);
    EXPECT_TRUE(result.summaryEnabled);
    EXPECT_TRUE(result.summaryAfterTotalsOff);
    EXPECT_TRUE(result.summaryEnabledAfterTotalsOff);
    EXPECT_EQ(second.m_bAcrossColumns, 0) << "Down Rows chosen";
    EXPECT_EQ(second.m_bSummary, 1);
}

TEST_F(GridFormViewTest, TheStatusBarShowsTheCurrentRecordAndTheShownFieldPosition)
{
    Fill({{1, "Id"}, {73, "Name"}, {3, "Width"}}, 12);
    m_pCfg->GetFieldDef(1)->SetFieldShow(0);
    ASSERT_TRUE(m_pView->CreateStatusBar());
    // A second call must succeed as well and keep the existing bar.
    ASSERT_TRUE(m_pView->CreateStatusBar()) << "made once";
    ASSERT_NE(m_pView->m_pStatusBar, nullptr);
    // Row 11 is record 11, shown with five digits. Column 3 is Width, and since Id is hidden it is
    // the second shown field, so the other pane reads 0002.
    m_pGrid->SetCurrentCell(11, 3);
    EXPECT_EQ(testsupport::Str(m_pView->m_pStatusBar->GetPaneText(2)), "00011");
    EXPECT_EQ(testsupport::Str(m_pView->m_pStatusBar->GetPaneText(3)), "0002") << "the hidden field does not count";
    m_pView->m_bFieldsAcross = FALSE;
    // In the transposed layout the arguments change roles: row 3 is the field Width, still second
    // among the shown ones, and column 2 is the record.
    m_pGrid->SetCurrentCell(3, 2);
    EXPECT_EQ(testsupport::Str(m_pView->m_pStatusBar->GetPaneText(2)), "00002") << "rows are the fields now";
    EXPECT_EQ(testsupport::Str(m_pView->m_pStatusBar->GetPaneText(3)), "0002");
}

TEST_F(GridFormViewTest, RowsTakeOneLineAndTheHeaderRowFitsItsLongestWrappedTitle)
{
    Fill({{1, "Id"}, {73, "Name"}}, 3);
    m_pView->AdjustRowHeights();
    const int line = m_pGrid->GetRowHeight(1);
    ASSERT_GT(line, 4);
    EXPECT_EQ(m_pGrid->GetRowHeight(3), line);
    EXPECT_EQ(m_pGrid->GetRowHeight(0), 2 * line) << "one line of title and one more";
    // The title has six words and the column is only five characters wide, so it wraps onto many
    // lines. The header row must grow past four lines and stay a whole number of them.
    m_pCfg->GetFieldDef(2)->SetFieldTitle("Average weekly unit movement in cases");
    m_pCfg->GetFieldDef(2)->SetFieldWidth(5);
    m_pView->AdjustRowHeights();
    EXPECT_GT(m_pGrid->GetRowHeight(0), 4 * line);
    EXPECT_EQ(m_pGrid->GetRowHeight(0) % line, 0);
    m_pView->m_bFieldsAcross = FALSE;
    // A height that the calculation would not give shows that AdjustRowHeights leaves row 0 alone
    // in this layout.
    m_pGrid->SetRowHeight(0, 0, 17);
    m_pView->AdjustRowHeights();
    EXPECT_EQ(m_pGrid->GetRowHeight(0), 17) << "the transposed header row keeps its height";
}

TEST_F(GridFormViewTest, TheCurrencyCommandTogglesTheApplicationsFormatting)
{
    Fill({{1, "Id"}}, 1);
    const int before = m_app->m_bCurrencyFormat;
    m_pView->SendMessage(WM_COMMAND, 50040);
    EXPECT_EQ(m_app->m_bCurrencyFormat, !before);
    // The second command checks the way back and also leaves the application's setting as it was
    // found.
    m_pView->SendMessage(WM_COMMAND, 50040);
    EXPECT_EQ(m_app->m_bCurrencyFormat, before);
}

TEST_F(GridFormViewTest, PreferenceFoldersEndInASeparatorUnlessEmpty)
{
    // A missing separator is added, an existing one is not doubled, and an empty setting stays
    // empty, since adding one there would turn it into the root folder.
    struct Case {
        const char* stored;
        const char* path;
    } cases[] = {{"/srv/images", "/srv/images/"}, {"/srv/images/", "/srv/images/"}, {"", ""}};
    for (const Case& c : cases) {
        CPreference::WriteSetting("LINESHAPES_PATH", c.stored);  // the session keeps it
        EXPECT_EQ(testsupport::Str(CGridFormView::GetPathNameFromIni("LINESHAPES_PATH")), c.path) << c.stored;
    }
}
