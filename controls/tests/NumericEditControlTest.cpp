// The numeric edit cell of the dialog grid: which typed texts it takes by the cell's length,
// decimals, format and maximum, how it shows a value and what it stores.
#include "NumericEditControl.h"
#include "TessGridWnd.h"

#include "GXInit.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "afxwin.h"

#include "QtApp.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

namespace {

// Runs the numeric edit control on a real grid window and checks which texts it takes, shows and
// stores. SetUp makes the host window, then the grid inside it, and fetches the control the grid
// has registered. Column writes the settings into column 1's style and puts the control on cell
// (1, 1) again, so it has to run before the control is asked anything. The tests then call the
// control directly and read stored values back through the grid; the last test builds its own
// control to supply field formats.
class NumericEditControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Grid host", WS_POPUP | WS_VISIBLE, 0, 0, 420, 300,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_grid.Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 400, 280), &m_parent, 21001));
        m_grid.SetColCount(2);
        // The cast gives null both for a missing control and for one of another class; the fatal
        // check below then keeps the test bodies from using the pointer.
        m_pControl = dynamic_cast<CNumericEditControl*>(m_grid.GetRegisteredControl(GX_IDS_CTRL_NUMERICEDIT));
        ASSERT_NE(m_pControl, nullptr) << "the grid registers the numeric edit";
    }
    void TearDown() override
    {
        // A SetUp that failed early leaves no window to destroy. Destroying the host also destroys
        // the grid, its child window.
        if (::IsWindow(m_parent.m_hWnd))
            m_parent.DestroyWindow();
        testsupport::PumpMessages();
    }
    // Column 1's base style carries the settings; the control stands on cell (1, 1).
    void Column(const char* format, const char* length, const char* decimals, const char* maximum = nullptr)
    {
        CGXStyle style;
        style.SetControl(GX_IDS_CTRL_NUMERICEDIT).SetUserAttribute(IDS_UA_NUMFORMAT, format);
        style.SetUserAttribute(IDS_UA_FIELDLENGTH, length).SetUserAttribute(IDS_UA_DECIMALS, decimals);
        if (maximum)
            style.SetUserAttribute(IDS_UA_MAXVALUE, maximum);
        // gxCopy replaces the column's whole style, so a maximum set for one case does not linger
        // in the next, which may pass none.
        m_grid.SetStyleRange(CGXRange().SetCols(1), style, gxCopy);
        m_pControl->Init(1, 1);
    }

    CWnd m_parent;
    CTessGridWnd m_grid;
    CNumericEditControl* m_pControl = nullptr;
};

}  // namespace

TEST_F(NumericEditControlTest, TypedTextsFollowTheCellsLengthDecimalsFormatAndMaximum)
{
    // The length limits the digits before the point, not the whole text: with length 5 and
    // decimals 2, "12345.67" passes, while "123456" has a digit too many and "1.234" a decimal too
    // many. With -1 for both, "123.45" passes but "1234" and "1.234" do not.
    const struct {
        const char* format;
        const char* length;
        const char* decimals;
        const char* maximum;
        const char* text;
        bool accepted;
    } cases[] = {
        {"%1.2f", "5", "2", nullptr, "12345.67", true},
        {"%1.2f", "5", "2", nullptr, "-1", true},
        {"%1.2f", "5", "2", nullptr, "$12", true},
        {"%1.2f", "5", "2", nullptr, "12%", true},
        {"%1.2f", "5", "2", nullptr, "1,234", true},
        {"%1.2f", "5", "2", nullptr, "\xc2\xa3 12", true},
        {"%1.2f", "5", "2", nullptr, "123456", false},
        {"%1.2f", "5", "2", nullptr, "1.234", false},
        {"%1.2f", "5", "2", nullptr, "1-", false},
        {"%1.2f", "5", "2", nullptr, "1.2.3", false},
        {"%1.2f", "5", "2", nullptr, "12a", false},
        {"%1.2f", "3", "2", nullptr, "1,2", false},
        {"%u", "5", "0", nullptr, "-1", false},
        {"%d", "5", "0", nullptr, "1.5", false},
        {"%1.2f", "5", "2", "100", "150", false},
        {"%1.2f", "5", "2", "100", "99.5", true},
        {"%3.3f", "3", "3", nullptr, "-5", true},
        {"%3.3f", "-1", "-1", nullptr, "123.45", true},
        {"%3.3f", "-1", "-1", nullptr, "1234", false},
        {"%3.3f", "-1", "-1", nullptr, "1.234", false},
    };
    for (const auto& c : cases) {
        // The cases share one expectation line, so the trace names the one that failed.
        SCOPED_TRACE(std::string(c.text) + " length " + c.length + " decimals " + c.decimals);
        Column(c.format, c.length, c.decimals, c.maximum);
        EXPECT_EQ(m_pControl->ValidateString(c.text) != FALSE, c.accepted);
    }
}

TEST_F(NumericEditControlTest, AValueIsShownInTheFormatAndStoredWithoutCurrencyOrSeparators)
{
    Column("%3.3f", "3", "3");
    CGXStyle cell;
    CString shown;
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"12.5", "12.500"}, {"$1,234.5", "1234.500"}, {"", ""}, {"<NULL>", "<NULL>"},
                 {"7k", "7.000K"},   {"2M", "2.000M"}};
    for (const auto& c : cases) {
        m_pControl->GetControlText(shown, 1, 1, c.value, cell);
        EXPECT_STREQ(shown, c.shown) << c.value;
    }
    Column("%d", "5", "0");
    // The fraction is cut off, not rounded: 42.9 gives 42, not 43.
    m_pControl->GetControlText(shown, 1, 1, "42.9", cell);
    EXPECT_STREQ(shown, "42");
    // A format that is not one numeric conversion leaves the value as it is.
    Column("%s %s", "5", "0");
    m_pControl->GetControlText(shown, 1, 1, "42", cell);
    EXPECT_STREQ(shown, "42");

    Column("%3.3f", "3", "3");
    // What is stored loses the currency sign and the comma but is not padded to the format:
    // "1234.5", not the "1234.500" that would be shown.
    EXPECT_TRUE(m_pControl->SetControlText(1, 1, "$1,234.5"));
    EXPECT_STREQ(m_grid.GetValueRowCol(1, 1), "1234.5");
    // An empty text is refused, and the value stored before it stays.
    EXPECT_FALSE(m_pControl->SetControlText(1, 1, ""));
    EXPECT_STREQ(m_grid.GetValueRowCol(1, 1), "1234.5");
    m_grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetReadOnly(TRUE));
    EXPECT_FALSE(m_pControl->SetControlText(1, 1, "5"));
    EXPECT_STREQ(m_grid.GetValueRowCol(1, 1), "1234.5");
    EXPECT_FALSE(m_pControl->Paste());
}

namespace {

// A grid of fields whose column 1 holds a field with a format type and column 2 one without.
class CFieldColumns : public CNumericEditFields {
public:
    int GetNumericFieldFormat(ROWCOL, ROWCOL nCol) override { return nCol == 1 ? 5 : 0; }
};

}  // namespace

TEST_F(NumericEditControlTest, AFieldWithAFormatTypeShowsItsThousandsGrouped)
{
    // The control is given the address of fields, which is declared first and so destroyed after
    // it.
    CFieldColumns fields;
    CNumericEditControl control(&m_grid, &fields, GX_IDS_CTRL_NUMERICEDIT);
    CGXStyle column;
    column.SetUserAttribute(IDS_UA_NUMFORMAT, "%1.2f");
    // Both columns get the same format, so a difference in grouping can come only from the field's
    // format type.
    m_grid.SetStyleRange(CGXRange().SetCols(1, 2), column, gxCopy);
    const struct {
        ROWCOL col;
        const char* value;
        const char* shown;
    } cases[] = {
        {1, "1234567.891", "1,234,567.89"}, {2, "1234567.891", "1234567.89"}, {1, "<NULL>", "<NULL>"},
        {1, "-1234.5", "-1,234.50"},         {1, "999", "999.00"},           {1, "$12345", "12,345.00"},
        {1, "1234k", "1,234.00K"},
    };
    CGXStyle cell;
    for (const auto& c : cases) {
        CString shown;
        control.GetControlText(shown, 1, c.col, c.value, cell);
        EXPECT_STREQ(shown, c.shown) << c.value << " in column " << c.col;
    }
    // Grouping alone does no rounding or padding: "$1234.5" keeps its sign and single decimal, and
    // a number of three digits gets no comma.
    const struct {
        const char* number;
        const char* grouped;
    } groups[] = {{"$1234.5", "$1,234.5"}, {"\xc2\xa3 1234567", "\xc2\xa3 1,234,567"}, {"12%", "12%"}, {"-123", "-123"}};
    for (const auto& g : groups)
        EXPECT_STREQ(CNumericEditControl::GroupThousands(g.number), g.grouped) << g.number;
}
