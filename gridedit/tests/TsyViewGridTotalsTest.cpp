// The totals line of a grid view on a real grid under the offscreen platform: the summary
// items' totals and averages, the "Totals" line below the records or right of them, the
// fields it leaves empty, and the summary item's own texts.
#include "TsyViewGrid.h"

#include "GridSummaryData.h"
#include "SmartChart.h"
#include "resources/SmartChartIds.h"

#include "CfgSet.h"
#include "GridCfg.h"

#include "GXInit.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"
#include "afxwin.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

namespace {

// One line of the table below, turned into a field definition by SetUp.
struct TotalsField {
    const char* title;
    DV_TYPE type;
    int kind;  // 0 none, 1 total, 2 average
    int shown;
};

// The order matters: the fields get the ids 1 to 6 from it, and the slots in Gather and the
// columns in the tests use the same numbers. Each line is a different reason for a totals cell to
// be filled or left empty.
const TotalsField kTotalsFields[] = {
    {"Name", DV_TEXT, 1, 1},          // text: an empty summary
    {"Price", DV_DOUBLE, 1, 1},       // the total
    {"Sales", DV_DOUBLE, 2, 1},       // the average
    {"Units", DV_LONG, 0, 1},         // no summary
    {"Hidden", DV_DOUBLE, 1, 0},      // not shown
    {"Empty Sales", DV_DOUBLE, 2, 1}, // an average over no items: the total
};

// Sets up three records over the six fields, with the summary items filled by hand in place of a
// loading view. The tests then call ShowSummaryValues themselves and read the cells it wrote.
class TsyViewGridTotalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        auto pCfg = std::make_unique<CGridCfg>(10, 1);
        WORD id = 1;
        for (const TotalsField& f : kTotalsFields) {
            auto pDef = std::make_unique<CFieldDef>();
            pDef->SetFieldId(id++);
            pDef->SetFieldTitle(f.title);
            pDef->SetFieldWidth(10);
            pDef->SetFieldShow(f.shown);
            pDef->SetFieldDataType(f.type);
            pDef->SetFieldFormat(FMT_DECIMAL);
            pDef->SetFieldShowSummary(f.kind);
            pCfg->AddFieldDef(std::move(pDef));
        }
        m_set.SetGridCfg(std::move(pCfg));
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Products", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400)));
        m_pView = new CTsyViewGrid;
        ASSERT_TRUE(m_pView->Create(nullptr, "Products", AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), m_pFrame,
                                    AFX_IDW_PANE_FIRST, nullptr));
        m_pFrame->SetActiveView(m_pView);
        m_pFrame->RecalcLayout();
        m_pFrame->ShowWindow(SW_SHOW);
        m_pView->m_nLevel = HL_PRODUCT;
        m_pView->m_pGridSet = &m_set;
        m_set.GetGridCfg(10, m_pView->m_pGridCfg);
        {
            // The update without a document shows a box. It is caught in this inner scope, so that
            // the recorder is gone again before the test body starts.
            BoxRecorder noDocument;
            m_pView->SendMessage(WM_INITIALUPDATE);
        }
        m_pView->SetRowCount(3);
        m_pView->SetColCount(6);
        // ShowSummaryValues does nothing while this flag is off, so it is switched on for every
        // test, and the one that needs it off resets it.
        m_pView->m_bShowTotals = TRUE;
        // The prices add up to 6.75. The sales add up to 90, and over three records their average
        // is 30.
        Gather({{"Tea", 1.25, 10}, {"Rice", 2.5, 20}, {"Corn", 3.0, 60}});
    }
    void TearDown() override
    {
        if (::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        testsupport::PumpMessages();
    }
    struct Record {
        const char* name;
        double price;
        double sales;
    };
    // What a view gathers while it loads: an item per numeric field with a summary kind.
    void Gather(std::initializer_list<Record> records)
    {
        // Empties the array first, so that a repeated call starts from zero instead of adding to
        // old sums.
        CTsyViewGrid::ClearSummaryData(m_pView->m_arrSummary);
        // Slots are addressed by field number from 1 to 6, so seven are needed and slot 0 stays
        // empty. New slots are null until an item is set.
        m_pView->m_arrSummary.SetSize(7);
        // Fields 1 and 4 get no item and keep a null slot. Field 5 does get one although it is
        // hidden, so its empty totals cell is due to the show flag and not to a missing item.
        for (int i : {2, 3, 5, 6})
            m_pView->m_arrSummary.SetAt(i, new CGridSummaryData(static_cast<WORD>(i), DV_DOUBLE, FMT_DECIMAL, 2, 0));
        for (const Record& r : records) {
            // Adding a value and counting it are separate steps. An average divides by the count,
            // so both are needed for each record.
            Item(2)->AddVal(r.price);
            Item(2)->IncTotalItems();
            Item(3)->AddVal(r.sales);
            Item(3)->IncTotalItems();
        }
        Item(6)->SetValue(42);  // a total without items
    }
    // The cast is unchecked and the slot may be null, so this is meant only for the fields Gather
    // fills: 2, 3, 5 and 6.
    CGridSummaryData* Item(int i) { return static_cast<CGridSummaryData*>(m_pView->m_arrSummary.GetAt(i)); }
    std::string Cell(ROWCOL row, ROWCOL col) { return testsupport::Str(m_pView->GetValueRowCol(row, col)); }

    CGridSet m_set{1, "Layouts", 1};
    CFrameWnd* m_pFrame = nullptr;
    CTsyViewGrid* m_pView = nullptr;
};

}  // namespace

TEST(GridSummaryData, TotalsAndAveragesOfNumericTypesAreFormattedAndOtherTypesGetNoText)
{
    // The fourth argument is the number of decimals in the texts and the fifth the count of items
    // to start from. Here 1.5 and 2.0 give the total 3.50 and, over two items, the average 1.75.
    CGridSummaryData price(7, DV_DOUBLE, FMT_DECIMAL, 2, 0);
    EXPECT_EQ(price.GetTotalItems(), 0.0);
    EXPECT_EQ(price.GetValue(), 0.0);
    price.AddVal(1.5);
    price.IncTotalItems();
    price.AddVal(2.0);
    price.IncTotalItems();
    EXPECT_EQ(std::string(price.GetTotalStringVal()), "3.50");
    EXPECT_EQ(std::string(price.GetAverageStringVal()), "1.75");
    CGridSummaryData counted(7, DV_LONG, FMT_INT, 0, 4);  // four items counted already
    // The value is set as a whole and the count stays at the four given above, so the average is
    // 12 / 4 = 3.
    counted.SetValue(12);
    EXPECT_EQ(std::string(counted.GetAverageStringVal()), "3");
    // With a count of 0 there is nothing to divide by, and the average text falls back to the
    // total, with one decimal.
    CGridSummaryData none(7, DV_DOUBLE, FMT_DECIMAL, 1, 0);
    none.SetValue(8);
    EXPECT_EQ(std::string(none.GetAverageStringVal()), "8.0") << "no items: the total";
    CGridSummaryData text(9, DV_TEXT, FMT_TEXT, 0, 0);
    // A value is added on purpose, to show that the empty text comes from the type and not from an
    // empty sum.
    text.AddVal(3);
    EXPECT_TRUE(text.GetTotalStringVal().IsEmpty());
    EXPECT_EQ(text.GetFieldId(), 9);
    EXPECT_EQ(text.GetType(), DV_TEXT);
}

TEST_F(TsyViewGridTotalsTest, TheTotalsLineFollowsTheRecordsWithRightAlignedTexts)
{
    // Appends row 4 after the three records. m_nTotalRows and m_nTotalCols then hold the grid's
    // size with the totals line included.
    m_pView->ShowSummaryValues(m_pView->m_arrSummary);
    ASSERT_EQ(m_pView->GetRowCount(), 4u);
    EXPECT_EQ(m_pView->m_nTotalRows, 4u);
    EXPECT_EQ(m_pView->m_nTotalCols, 6u);
    EXPECT_EQ(Cell(4, 0), "Totals");
    EXPECT_EQ(Cell(4, 1), "") << "a text field";
    EXPECT_EQ(Cell(4, 2), "6.75");
    EXPECT_EQ(Cell(4, 3), "30.00");
    EXPECT_EQ(Cell(4, 4), "") << "no summary kind";
    EXPECT_EQ(Cell(4, 5), "") << "a hidden field";
    EXPECT_EQ(Cell(4, 6), "42.00") << "an average over no items shows the total";
    // Cells without a total are static as well, and so is the heading in column 0: the whole line
    // is for display.
    for (ROWCOL col = 0; col <= 6; ++col)
        EXPECT_EQ(m_pView->LookupStyleRowCol(4, col).GetControl(), GX_IDS_CTRL_STATIC) << col;
    EXPECT_EQ(m_pView->LookupStyleRowCol(4, 2).GetHorizontalAlignment(), static_cast<DWORD>(DT_RIGHT));
    LOGFONT font{};
    m_pView->LookupStyleRowCol(4, 2).GetFont().GetLogFont(font);
    EXPECT_EQ(font.lfHeight, m_pView->m_logFont.lfHeight);

    m_pView->ShowSummaryValues(m_pView->m_arrSummary);
    EXPECT_EQ(m_pView->GetRowCount(), 5u) << "without a reload a second line is appended";
    // ShowSummaryValues does not set this flag itself, which is why the call before appended a
    // fifth row. Once it is set, the last row is taken to be the totals line and is written over,
    // so the count stays 5.
    m_pView->m_bTotalsShown = TRUE;
    m_pView->ShowSummaryValues(m_pView->m_arrSummary);
    EXPECT_EQ(m_pView->GetRowCount(), 5u) << "a line already shown is written again";
}

TEST_F(TsyViewGridTotalsTest, NothingChangesWithoutShowTotalsAndTheSwappedGridGetsATotalsColumn)
{
    m_pView->m_bShowTotals = FALSE;
    m_pView->ShowSummaryValues(m_pView->m_arrSummary);
    EXPECT_EQ(m_pView->GetRowCount(), 3u);
    EXPECT_EQ(m_pView->m_nTotalRows, 0u);

    m_pView->m_bShowTotals = TRUE;
    // With the records in columns, the fields become the rows: six rows, three columns, and the
    // totals go to a new column 4 instead of a new row. Field 2's total then stands in cell (2,
    // 4).
    m_pView->m_bRecordsInRows = FALSE;
    m_pView->SetRowCount(6);
    m_pView->SetColCount(3);
    m_pView->ShowSummaryValues(m_pView->m_arrSummary);
    ASSERT_EQ(m_pView->GetColCount(), 4u);
    EXPECT_EQ(Cell(0, 4), "Totals");
    EXPECT_EQ(Cell(2, 4), "6.75");
    EXPECT_EQ(Cell(3, 4), "30.00");
    EXPECT_EQ(m_pView->LookupStyleRowCol(3, 4).GetHorizontalAlignment(), static_cast<DWORD>(DT_RIGHT));
    EXPECT_EQ(m_pView->GetRowCount(), 6u);
}

TEST_F(TsyViewGridTotalsTest, SummaryTextsAndAnArrayTooShortForTheFields)
{
    // Starts with a text so that the first call has something to replace. The return value is 1
    // even where the text comes out empty, so it does not tell whether there is a total.
    CString text = "old";
    EXPECT_EQ(m_pView->GetSummaryText(2, text), 1);
    EXPECT_EQ(std::string(text), "6.75");
    EXPECT_EQ(m_pView->GetSummaryText(4, text), 1);
    EXPECT_TRUE(text.IsEmpty()) << "kind 0";
    EXPECT_EQ(m_pView->GetSummaryText(40, text), 1);
    EXPECT_TRUE(text.IsEmpty()) << "beyond the array";

    CObArray shorter;
    // Three slots reach only to field 2 while the layout has six fields. A single text beyond the
    // array is just empty, but writing the whole line from such an array throws.
    shorter.SetSize(3);
    bool thrown = false;
    try {
        m_pView->ShowSummaryValues(shorter);
    } catch (CInvalidArgException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    CTsyViewGrid::ClearSummaryData(m_pView->m_arrSummary);
    EXPECT_EQ(m_pView->m_arrSummary.GetSize(), 0);
}

// The chart (50038) of the current cell's field: the shown records with a number, without the
// totals line, each a bar of its value's height.
TEST_F(TsyViewGridTotalsTest, TheChartBarsTheShownRecordsOfTheCurrentFieldWithoutTheTotalsLine)
{
    // Rows 1 and 2 count as 1.25 and 2500, the dollar sign and the comma being skipped. Row 3 is
    // no number. Row 4 is a good number and is left out only because its row gets hidden.
    const char* const prices[] = {"1.25", "$2,500", "n/a", "5.00"};
    m_pView->SetRowCount(4);
    for (ROWCOL row = 1; row <= 4; ++row) {
        // The row headings in column 0 become the labels of the bars.
        m_pView->SetValueRange(CGXRange(row, 0), static_cast<long>(row));
        m_pView->SetValueRange(CGXRange(row, 2), prices[row - 1]);
    }
    m_pView->SetValueRange(CGXRange(0, 2), "Price");
    m_pView->HideRows(4, 4);
    // Puts a totals line with 6.75 in the charted column, a number that would become a third bar
    // if the line were not left out.
    m_pView->ShowSummaryValues(m_pView->m_arrSummary);
    // The current cell's column chooses the field to chart.
    m_pView->SetCurrentCell(1, 2);
    // The callback runs while the chart dialog is open inside SendMessage below. What it finds is
    // copied into these locals, because the dialog cannot be asked once the command has returned.
    testsupport::DialogScript dialogs;
    std::vector<double> values;
    std::vector<std::string> labels;
    std::string title;
    bool tallBarBlue = false, shortBarTopWhite = false;
    dialogs.OnDialog(IDD_SMART_CHART, [&](CDialog& dialog) {
        auto* pChart = dynamic_cast<CSmartChart*>(&dialog);
        ASSERT_NE(pChart, nullptr);
        values = pChart->GetValues();
        for (const CString& label : pChart->GetLabels())
            labels.push_back(testsupport::Str(label));
        title = testsupport::Str(pChart->GetChartTitle());
        // Paints the dialog at once, so that the picture taken next shows the bars.
        dialog.UpdateWindow();
        const QImage picture = testsupport::ClientPicture(dialog);
        // Bars are numbered like the values: 1 is the 2500 and 0 is the 1.25, whose share of the
        // tallest is only 0.0005.
        const CRect tall = pChart->GetBarRect(1);
        const CRect low = pChart->GetBarRect(0);
        tallBarBlue = picture.pixel(tall.CenterPoint().x, tall.CenterPoint().y) ==
                      qRgb(GetRValue(CSmartChart::kBarColour), GetGValue(CSmartChart::kBarColour),
                           GetBValue(CSmartChart::kBarColour));
        // Looks straight above the short bar, just under the top of the tall one. White there
        // means that the short bar does not reach up so far.
        shortBarTopWhite = low.top > tall.top + 10 &&
                           picture.pixel(low.CenterPoint().x, tall.top + 2) == qRgb(255, 255, 255);
        // Closes the dialog, which lets the SendMessage call return.
        testsupport::ClickButton(dialog, IDOK);
    });
    m_pView->SendMessage(WM_COMMAND, 50038);
    EXPECT_EQ(title, "Price");
    EXPECT_EQ(values, (std::vector<double>{1.25, 2500}))
        << "a text is no value; the hidden record and the totals line are no records";
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(tallBarBlue);
    EXPECT_TRUE(shortBarTopWhite) << "the short bar's height is its value's share of the tallest";
}

TEST(SmartChart, CellTextsAndTheNumbersTheyShow)
{
    // A currency sign, thousands commas and a trailing percent sign are skipped, and "45 %" gives
    // 45, not 0.45. A text with a digit in it, such as "Shelf 3", is still no number.
    const struct {
        const char* text;
        BOOL number;
        double value;
    } cases[] = {{"12", TRUE, 12},        {"-3.5", TRUE, -3.5}, {"$1,234.50", TRUE, 1234.5}, {"45 %", TRUE, 45},
                 {"", FALSE, 0},          {"Shelf 3", FALSE, 0}, {"n/a", FALSE, 0},          {"<NULL>", FALSE, 0}};
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(CSmartChart::ParseChartValue(c.text, value), c.number) << c.text;
        // For a text without a number only the return value counts; what the output then holds is
        // left open.
        if (c.number) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}
