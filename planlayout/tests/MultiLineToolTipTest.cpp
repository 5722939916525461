// The layout view's tool tip on a real tool-tip window: the rows of label texts set out in two
// columns, long labels shortened, line ends, the row limit and unformatted texts.
#include "MultiLineToolTip.h"


#include "QtApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Creates a tool tip on a visible owner window for each test and checks how SetText lays out its
// text. TABs separate a label from its value and CRs separate rows; the outcome is read from
// GetTipText and, up to 79 characters, from the control itself. Lines splits that text for
// comparison by row, and Width measures pixels to check the column alignment. The owner has to
// exist before the tip and outlive it, which fixes the order in SetUp and TearDown.
class MultiLineToolTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // A fatal failure here leaves SetUp at once and the test body is skipped, but TearDown
        // still runs, then with an empty m_tip.
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "Layout", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(20, 20, 420, 320), nullptr, 0));
        CRect client;
        m_owner.GetClientRect(&client);
        m_tip = std::make_unique<CMultiLineToolTip>(m_owner.GetSafeHwnd(), client);
        ASSERT_TRUE(m_tip->GetSafeHwnd());
    }
    void TearDown() override
    {
        m_tip.reset();
        m_owner.DestroyWindow();
    }
    // The text the control holds for the view's tool (it answers up to 79 characters).
    CString ControlText() const
    {
        // Room for 79 characters and the terminating zero, matching the cut made in Held.
        char buffer[80] = {};
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        // The control finds a tool by window handle and id together, so both must match those the
        // tip registered for its owner.
        ti.hwnd = m_owner.GetSafeHwnd();
        ti.uId = 0;
        ti.lpszText = buffer;
        if (!::SendMessage(m_tip->GetSafeHwnd(), TTM_GETTEXT, 0, reinterpret_cast<LPARAM>(&ti)))
            return "(no tool)";
        return buffer;
    }
    CString Held() const { return m_tip->GetTipText().Left(79); }
    static std::vector<std::string> Lines(const CString& text)
    {
        // Splits at LF alone, so a CR stays at the end of its line. An empty text gives one empty
        // line, and a closing LF gives an empty last one.
        std::vector<std::string> lines;
        std::string all = static_cast<LPCSTR>(text);
        size_t start = 0;
        for (size_t at; (at = all.find('\n', start)) != std::string::npos; start = at + 1)
            lines.push_back(all.substr(start, at - start));
        lines.push_back(all.substr(start));
        return lines;
    }
    int Width(const std::string& text) const
    {
        CClientDC dc(CWnd::FromHandle(m_tip->GetSafeHwnd()));
        return dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    }

    CWnd m_owner;
    std::unique_ptr<CMultiLineToolTip> m_tip;
};

TEST_F(MultiLineToolTipTest, LabelledRowsStartTheirValuesInOneColumn)
{
    m_tip->SetText("UPC\t0123456789\rDescription\tCorn Flakes 500 g", TRUE);
    const std::vector<std::string> lines = Lines(m_tip->GetTipText());
    ASSERT_EQ(lines.size(), 2u);
    // Searching for the value with two spaces before it finds where the fixed gap starts; padding
    // that fills up a short label stays in front of that position.
    const size_t first = lines[0].rfind("  0123456789");
    const size_t second = lines[1].rfind("  Corn Flakes 500 g");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(lines[0].substr(0, 3), "UPC");
    // The widest label gets no padding, so its gap follows directly.
    EXPECT_EQ(lines[1].substr(0, second), "Description");
    // The padding is whole spaces: the columns meet within one space's width, never before the
    // widest label and its two spaces.
    const int space = Width(" ");
    const int column0 = Width(lines[0].substr(0, first + 2));
    const int column1 = Width(lines[1].substr(0, second + 2));
    // If a space were 4 pixels wide and the widest label's value began at 70, the other value
    // could begin at 70 to 73.
    EXPECT_GE(column0, column1);
    EXPECT_LT(column0 - column1, space);
    EXPECT_EQ(ControlText(), Held());
}

TEST_F(MultiLineToolTipTest, TextsAreSetOutRowByRow)
{
    const std::string longLabel = "Merchandise groups of the planogram section and its subgroups";  // 61
    ASSERT_EQ(longLabel.size(), 61u);
    std::string many;
    // One row more than the tip keeps. The last has no CR, so no empty row follows it.
    for (int i = 1; i <= 21; ++i)
        many += "row " + std::to_string(i) + (i < 21 ? "\r" : "");
    struct Case {
        const char* what;
        std::string text;
        BOOL format;
        std::vector<std::string> lines;
    };
    // The long label keeps its first 28 and last 28 characters; the 5 between them, positions 28
    // to 32, give way to three dots. In the CR LF case the CR ends the row and the LF left over
    // becomes the leading space.
    const std::vector<Case> cases = {
        {"a long label is cut to its ends", longLabel + "\tdairy", TRUE,
         {longLabel.substr(0, 28) + "..." + longLabel.substr(33) + "  dairy"}},
        {"CR LF ends a row, the next starts with a space", "Shelf 1\r\nShelf 2", TRUE, {"Shelf 1", " Shelf 2"}},
        {"without TAB rows are values alone", "Front\rBack", TRUE, {"Front", "Back"}},
        {"a lone LF inside breaks a row", "Front\nBack", TRUE, {"Front", "Back"}},
        {"the row marker breaks a row", "Front^[n]^Back", TRUE, {"Front", "Back"}},
        {"a first and last LF only join", "\nFront\n", TRUE, {" Front"}},
        {"unformatted text stays as it is", "Name\tvalue\r\nnext", FALSE, {"Name\tvalue\r", "next"}},
        {"an empty text stays empty", "", TRUE, {""}},
    };
    for (const Case& c : cases) {
        // The same tip serves all cases, so each text must fully replace the one before; the empty
        // text at the end has to clear it.
        m_tip->SetText(c.text.c_str(), c.format);
        EXPECT_EQ(Lines(m_tip->GetTipText()), c.lines) << c.what;
        EXPECT_EQ(ControlText(), Held()) << c.what;
    }
    m_tip->SetText(many.c_str(), TRUE);
    const std::vector<std::string> lines = Lines(m_tip->GetTipText());
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), "row 1");
    // The surplus row is dropped from the end, not from the start.
    EXPECT_EQ(lines.back(), "row 20");
}

TEST_F(MultiLineToolTipTest, WithoutAWindowNothingHappens)
{
    // Ends the window but keeps the object, so the calls below meet a tip without a handle. The
    // last two have no expectation: returning normally is what they check.
    m_tip->Destroy();
    EXPECT_FALSE(m_tip->GetSafeHwnd());
    m_tip->SetText("Name\tvalue", TRUE);
    EXPECT_TRUE(m_tip->GetTipText().IsEmpty());
    m_tip->RelayEvent(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    m_tip->SetToolRect(CRect(0, 0, 10, 10));
}

}  // namespace
