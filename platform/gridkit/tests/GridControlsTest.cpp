// The radio-button, spin, date and check-list cell controls edited in real grid windows: by
// the mouse and keys through the window system, and by text as paste and code set it.
#include "GXCheckListComboBox.h"
#include "GXDateTimeCtrl.h"
#include "GXGridWnd.h"
#include "GXInit.h"
#include "GXRadioButton.h"
#include "GXResources.h"
#include "GXSpinEdit.h"
#include "afxwin.h"
#include "controls/CheckListBox.h"
#include "core/OleDateTime.h"
#include "window/WindowRecord.h"

#include "DialogHooks.h"
#include "QtApp.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

using testsupport::PressKey;
using testsupport::ProcessPendingEvents;

namespace {

// Real windows back these tests: a popup parent with a grid of 6 rows by 3 columns as its child.
// Mouse, Click and Key drain the event queue before they return, so an expectation that follows
// them sees the finished result of the input.
class GridControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Qt application has to exist before the first widget is created, so this call comes
        // before both windows.
        testsupport::QtApp();
        GXInit();
        // A fatal failure here or on the grid skips the test body, but TearDown still runs and may
        // find one window or none.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Grid host", WS_POPUP | WS_VISIBLE, 0, 0, 620, 340,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_grid.Create(WS_VISIBLE, CRect(0, 0, 600, 320), &m_parent, 100));
        m_grid.Initialize();
        m_grid.SetRowCount(6);
        m_grid.SetColCount(3);
        m_grid.SetColWidth(1, 3, 180);
        ProcessPendingEvents();
    }
    void TearDown() override
    {
        // The child goes first, while its parent still exists. The IsWindow checks cover a SetUp
        // that stopped early.
        if (::IsWindow(m_grid.m_hWnd))
            m_grid.DestroyWindow();
        if (::IsWindow(m_parent.m_hWnd))
            m_parent.DestroyWindow();
        // Drains what the destruction queued, so that nothing is left over for the next test's
        // windows.
        ProcessPendingEvents();
    }
    // Sends one left-button event to the widget behind wnd. The point is in client coordinates,
    // and the screen position that Qt also wants is worked out from it.
    static void Mouse(CWnd& wnd, QEvent::Type type, CPoint at)
    {
        QWidget* w = AfxGetClientWidget(wnd.m_hWnd);
        QPoint p(at.x, at.y);
        // Qt's buttons() is the state after the event: the left button is in it on a press and
        // gone on a release, while button() names the left button both times.
        Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, buttons, Qt::NoModifier);
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack. Posting it would need a heap object.
        QApplication::sendEvent(w, &e);
        ProcessPendingEvents();
    }
    // Press and release fall on the same point with no move between them. Qt makes no double click
    // out of events sent this way, so two calls on one spot arrive as two separate presses.
    static void Click(CWnd& wnd, CPoint at)
    {
        Mouse(wnd, QEvent::MouseButtonPress, at);
        Mouse(wnd, QEvent::MouseButtonRelease, at);
    }
    // A key to the grid window as the keyboard gives it.
    void Key(UINT vk)
    {
        // PressKey is given no window, so the focus set here decides who receives the key.
        m_grid.SetFocus();
        ProcessPendingEvents();
        PressKey(vk);
        ProcessPendingEvents();
    }

    CWnd m_parent;
    CGXGridWnd m_grid;
};

}  // namespace

// The cell stores the zero-based index of the option as text and shows the option's name: a click
// on the third option stores "2" and displays "Bin". The space bar steps on from there and wraps
// from the last option to "0".
TEST_F(GridControlsTest, RadioButtonsChooseTheClickedOptionAndTheSpaceBarTheNext)
{
    m_grid.SetStyleRange(CGXRange(2, 1), CGXStyle().SetControl(GX_IDS_CTRL_RADIOBTN).SetChoiceList("Peg\nShelf\nBin"));
    m_grid.SetStyleRange(CGXRange(3, 1), CGXStyle()
                                             .SetControl(GX_IDS_CTRL_RADIOBTN3D)
                                             .SetChoiceList("Peg\nShelf\nBin")
                                             .SetValue("0")
                                             .SetReadOnly(TRUE));
    auto* radio = dynamic_cast<CGXRadioButton*>(m_grid.GetControl(2, 1));
    ASSERT_NE(radio, nullptr);
    // The choice list sits in the composed cell style, which is why GetOptionRects needs the style
    // as well as the cell's rectangle to place the three options.
    CGXStyle style = m_grid.LookupStyleRowCol(2, 1);
    std::vector<CRect> options = radio->GetOptionRects(m_grid.CalcRectFromRowColEx(2, 1), style);
    ASSERT_EQ(options.size(), 3u);

    Click(m_grid, options[2].CenterPoint());
    EXPECT_STREQ(m_grid.GetValueRowCol(2, 1), "2");
    EXPECT_EQ(m_grid.GetControlTextRowCol(2, 1), "Bin");
    Key(VK_SPACE);
    EXPECT_STREQ(m_grid.GetValueRowCol(2, 1), "0");

    // A read-only cell keeps its option.
    std::vector<CRect> locked = radio->GetOptionRects(m_grid.CalcRectFromRowColEx(3, 1), style);
    // The rectangles for row 3 come from row 2's control and style, which works because both cells
    // have the same choice list. The cell holds "0" and option 1 is clicked, so a change would
    // show.
    Click(m_grid, locked[1].CenterPoint());
    EXPECT_STREQ(m_grid.GetValueRowCol(3, 1), "0");
}

// Text is matched against the option names or read as an index: "Shelf" becomes "1" and "2" stays
// "2". Empty text clears the choice. "Hook" is no option and "3" lies past the last index, 2, so
// both are refused.
TEST_F(GridControlsTest, RadioButtonsTakeTextByOptionOrNumberAndRefuseOthers)
{
    m_grid.SetStyleRange(CGXRange(1, 1, 5, 1),
                         CGXStyle().SetControl(GX_IDS_CTRL_RADIOBTN).SetChoiceList("Peg\nShelf\nBin"));
    struct Case {
        const char* text;
        BOOL stored;
        const char* value;
    } cases[] = {{"Shelf", TRUE, "1"}, {"2", TRUE, "2"}, {"", TRUE, ""}, {"Hook", FALSE, "0"}, {"3", FALSE, "0"}};
    ROWCOL row = 1;
    for (const Case& c : cases) {
        // Starting from "0" tells the outcomes apart: a refused text leaves "0", and the empty
        // text has to replace it.
        m_grid.SetValueRange(CGXRange(row, 1), "0");
        EXPECT_EQ(m_grid.SetControlTextRowCol(row, 1, c.text), c.stored) << c.text;
        EXPECT_STREQ(m_grid.GetValueRowCol(row, 1), c.value) << c.text;
        ++row;
    }
}

// Bounds, wrapping and step are user attributes of the cell style, so three cells with the same
// control type can behave differently.
TEST_F(GridControlsTest, SpinButtonsStepWithinTheCellsBounds)
{
    // Holds what the three cells share. Copying it for each cell keeps row 3's wrapping and row
    // 4's step out of the other rows.
    CGXStyle spin;
    spin.SetControl(GX_IDS_CTRL_SPINEDIT)
        .SetUserAttribute(GX_IDS_UA_SPINBOUND_MIN, "1")
        .SetUserAttribute(GX_IDS_UA_SPINBOUND_MAX, "6");
    m_grid.SetStyleRange(CGXRange(2, 2), CGXStyle(spin).SetValue("5"));
    m_grid.SetStyleRange(CGXRange(3, 2), CGXStyle(spin).SetValue("6").SetUserAttribute(GX_IDS_UA_SPINWRAP, "1"));
    m_grid.SetStyleRange(CGXRange(4, 2), CGXStyle(spin).SetValue("3").SetUserAttribute(GX_IDS_UA_SPINSTEP, "2"));
    // Both lambdas aim 5 in from the cell's right edge, this one near the top for the up button
    // and downOf near the bottom for the down button. The rectangle is computed at each call, so
    // it follows the current layout.
    auto upOf = [&](ROWCOL row) {
        CRect cell = m_grid.CalcRectFromRowColEx(row, 2);
        return CPoint(cell.right - 5, cell.top + 3);
    };
    auto downOf = [&](ROWCOL row) {
        CRect cell = m_grid.CalcRectFromRowColEx(row, 2);
        return CPoint(cell.right - 5, cell.bottom - 4);
    };

    // The cell is made current beforehand, so that the click just presses a button and does not
    // also move the current cell.
    m_grid.SetCurrentCell(2, 2);
    Click(m_grid, upOf(2));
    // Read while the cell is still current: a step shows in the cell's value without leaving it.
    EXPECT_STREQ(m_grid.GetValueRowCol(2, 2), "6");
    Click(m_grid, upOf(2));
    EXPECT_STREQ(m_grid.GetValueRowCol(2, 2), "6");  // the maximum stops it

    m_grid.SetCurrentCell(3, 2);
    Click(m_grid, upOf(3));
    EXPECT_STREQ(m_grid.GetValueRowCol(3, 2), "1");  // wraps to the minimum

    m_grid.SetCurrentCell(4, 2);
    Click(m_grid, downOf(4));
    // The step of 2 takes 3 down to 1, exactly onto the minimum.
    EXPECT_STREQ(m_grid.GetValueRowCol(4, 2), "1");
}

// Text is checked at two moments: a letter is turned away as it is typed, while a number out of
// bounds can be typed and is refused when the cell is left.
TEST_F(GridControlsTest, SpinCellRefusesTypedTextOutsideItsBoundsAndKeepsTheOldValue)
{
    m_grid.SetStyleRange(CGXRange(2, 2), CGXStyle()
                                             .SetControl(GX_IDS_CTRL_SPINEDIT)
                                             .SetValue("4")
                                             .SetUserAttribute(GX_IDS_UA_SPINBOUND_MIN, "1")
                                             .SetUserAttribute(GX_IDS_UA_SPINBOUND_MAX, "6"));
    m_grid.SetCurrentCell(2, 2);
    Key(VK_F2);
    testsupport::TypeText(m_grid, GX_IDS_CTRL_SPINEDIT, "x");
    CWnd* editor = m_grid.GetControl(2, 2)->GetWndPtr();
    // The shown text is read from the editor's own window, since the stored value would be "4"
    // whether or not the letter got in.
    ASSERT_NE(editor, nullptr);
    CString shown;
    editor->GetWindowText(shown);
    EXPECT_STREQ(shown, "4");  // a letter is refused as it is typed
    // The digit replaces the old text, as the warning expected below names "9" and not "49". With
    // bounds 1 to 6 it is too large.
    testsupport::TypeText(m_grid, GX_IDS_CTRL_SPINEDIT, "9");

    // The failed validation makes SetCurrentCell return FALSE and leaves both the current cell and
    // its stored value as they were.
    EXPECT_FALSE(m_grid.SetCurrentCell(3, 2));
    EXPECT_TRUE(m_grid.IsCurrentCell(2, 2));
    EXPECT_STREQ(m_grid.GetValueRowCol(2, 2), "4");
    // The string holds the placeholder %1, which stands for the refused text.
    CString warning = GXLoadString(GX_IDS_WARN_OUTOFRANGE);
    warning.Replace("%1", "9");
    EXPECT_EQ(m_grid.GetWarningText(), warning);
}

// Mode "0" and an empty mode accept whatever is typed. Mode "1" wants a date but ignores the
// bounds, so 27 February passes. Mode "2" also holds the date to 1 to 31 March, yet still accepts
// an empty text.
TEST_F(GridControlsTest, DateCellsCheckTheirTextAsTheirValidationModeSays)
{
    COleDateTime first(2026, 3, 1, 0, 0, 0);
    COleDateTime last(2026, 3, 31, 0, 0, 0);
    // The texts go through the control's own FormatDate, so they have the form in which the bounds
    // are stored below.
    CString before = CGXDateTimeCtrl::FormatDate(COleDateTime(2026, 2, 27, 0, 0, 0));
    CString within = CGXDateTimeCtrl::FormatDate(COleDateTime(2026, 3, 15, 0, 0, 0));
    CString after = CGXDateTimeCtrl::FormatDate(COleDateTime(2026, 4, 2, 0, 0, 0));
    struct Case {
        const char* mode;
        CString text;
        BOOL accepted;
    } cases[] = {
        {"0", "soon", TRUE},     {"1", "soon", FALSE},  {"1", before, TRUE},  {"2", before, FALSE},
        {"2", within, TRUE},     {"2", after, FALSE},   {"2", "", TRUE},      {"", "soon", TRUE},
    };
    for (const Case& c : cases) {
        m_grid.SetStyleRange(CGXRange(1, 3), CGXStyle()
                                                 .SetControl(GX_IDS_CTRL_DATETIME)
                                                 .SetUserAttribute(GX_IDS_UA_DATEMIN, CGXDateTimeCtrl::FormatDate(first))
                                                 .SetUserAttribute(GX_IDS_UA_DATEMAX, CGXDateTimeCtrl::FormatDate(last))
                                                 .SetUserAttribute(GX_IDS_UA_DATEVALIDMODE, c.mode));
        CGXControl* control = m_grid.GetControl(1, 3);
        ASSERT_NE(dynamic_cast<CGXDateTimeCtrl*>(control), nullptr);
        // ValidateString receives just the text, so the cell whose mode and bounds apply is named
        // here, after the restyling of this turn.
        control->Init(1, 3);
        EXPECT_EQ(control->ValidateString(c.text), c.accepted) << c.mode << " " << static_cast<LPCTSTR>(c.text);
    }
}

TEST_F(GridControlsTest, DatePickedInThePopUpBecomesTheCellsValueUnlessBeforeTheMinimum)
{
    // One reading of the clock serves all the dates below, so they agree with each other even if
    // midnight passes during the test.
    COleDateTime today = COleDateTime::GetCurrentTime();
    CString minimum = CGXDateTimeCtrl::FormatDate(today);
    CString start = CGXDateTimeCtrl::FormatDate(today + COleDateTimeSpan(3, 0, 0, 0));
    m_grid.SetStyleRange(CGXRange(2, 3), CGXStyle()
                                             .SetControl(GX_IDS_CTRL_DATETIME)
                                             .SetValue(start)
                                             .SetUserAttribute(GX_IDS_UA_DATEMIN, minimum)
                                             .SetUserAttribute(GX_IDS_UA_DATEVALIDMODE, "2"));
    m_grid.SetCurrentCell(2, 3);
    Key(VK_F4);
    auto* control = dynamic_cast<CGXDateTimeCtrl*>(m_grid.GetControl(2, 3));
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsEditorShown());
    // The editor window is backed by a Qt date editor, which lets the test pick a date as the
    // pop-up would.
    auto* picker = dynamic_cast<QDateTimeEdit*>(AfxGetClientWidget(control->GetWndPtr()->m_hWnd));
    ASSERT_NE(picker, nullptr);
    // addDays carries over month ends, so the expected day holds on whatever date the test runs.
    EXPECT_EQ(picker->date(), QDate(today.GetYear(), today.GetMonth(), today.GetDay()).addDays(3));

    // The user picks a day a week later: stored when the cell is left.
    picker->setDate(QDate(today.GetYear(), today.GetMonth(), today.GetDay()).addDays(7));
    ProcessPendingEvents();
    CString picked = CGXDateTimeCtrl::FormatDate(today + COleDateTimeSpan(7, 0, 0, 0));
    // Moving to row 3 commits the edit made in row 2.
    EXPECT_TRUE(m_grid.SetCurrentCell(3, 3));
    EXPECT_STREQ(m_grid.GetValueRowCol(2, 3), picked);

    // A date typed before the minimum is refused; the cell keeps its value.
    m_grid.SetCurrentCell(2, 3);
    // Two days ago lies before the minimum, today. In mode "2" that stops the move out of the
    // cell, and the value from the first half stays.
    control->SetCurrentText(CGXDateTimeCtrl::FormatDate(today - COleDateTimeSpan(2, 0, 0, 0)));
    EXPECT_FALSE(m_grid.SetCurrentCell(3, 3));
    EXPECT_STREQ(m_grid.GetValueRowCol(2, 3), picked);
}

// The cell's value is a text of choice names, and the dropped list turns it into check marks and
// back. "Plums" therefore starts with item 2 checked and item 0 clear.
TEST_F(GridControlsTest, CheckListComboStoresTheChoicesCheckedInItsDroppedCheckList)
{
    m_grid.SetStyleRange(CGXRange(2, 1), CGXStyle()
                                             .SetControl(GX_IDS_CTRL_CHECKLIST_COMBOBOX)
                                             .SetChoiceList("Apples\nPears\nPlums")
                                             .SetValue("Plums"));
    m_grid.SetCurrentCell(2, 1);
    Key(VK_F4);
    auto* combo = dynamic_cast<CGXCheckListComboBox*>(m_grid.GetControl(2, 1));
    ASSERT_NE(combo, nullptr);
    auto* list = dynamic_cast<CCheckListBox*>(combo->GetListBox());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetCheck(0), BST_UNCHECKED);
    EXPECT_EQ(list->GetCheck(2), BST_CHECKED);

    CRect row;
    list->GetItemRect(0, &row);
    // The click has to hit the check box inside the item's rectangle, so its place is asked from
    // the list.
    Click(*list, list->CheckBoxRect(row).CenterPoint());
    EXPECT_EQ(list->GetCheck(0), BST_CHECKED);
    EXPECT_TRUE(m_grid.SetCurrentCell(3, 1));
    // Plums was checked first, yet Apples leads: the names are joined in list order, not in the
    // order of checking, and only after the cell is left.
    EXPECT_STREQ(m_grid.GetValueRowCol(2, 1), "Apples, Plums");
}
