/*
 * Drives the common control classes from two sides and checks that they agree: through their
 * Windows-style methods, and through the Qt widget that AfxGetWidget returns for the same control.
 * A test creates its control on Parent(), sets it up in code, then acts on the widget as a user
 * would. What the parent was told is read back from Notices() and Codes(), and a handler put into
 * OnNotify() supplies the parent's answer, which can refuse a change. The notices pile up during a
 * test, so Notices() is cleared before an action whose messages are to be checked alone.
 */
#include "ControlTestSupport.h"

#include "core/OleDateTime.h"
#include "core/Time.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>

using namespace ctrltest;

namespace {

using CommonControlsTest = ControlTest;

TEST_F(CommonControlsTest, TabChangesAskTheParentFirst)
{
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 300, 200), Parent(), 590));
    EXPECT_EQ(tabs.InsertItem(0, "Merchandise", 0), 0);
    EXPECT_EQ(tabs.InsertItem(1, "Location", 1), 1);
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.SetCurSel(0), 0);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_TRUE(Notices().empty());  // setting the selection tells nobody

    TCITEM item{};
    char text[32] = {};
    // The mask chooses which fields GetItem fills. The text goes into the caller's buffer, so
    // pszText and cchTextMax must be set before the call.
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_STREQ(text, "Location");
    EXPECT_EQ(item.iImage, 1);

    // The display area lies below the tabs, inside the control.
    CRect area(0, 0, 300, 200);
    // FALSE turns the control's rectangle into the display area; TRUE would go the other way.
    tabs.AdjustRect(FALSE, &area);
    CRect second;
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    EXPECT_GE(area.top, second.bottom);
    EXPECT_GT(area.Height(), 100);

    bool refuse = true;
    int currentWhileAsked = -1;
    // A nonzero answer to TCN_SELCHANGING refuses the change. The handler holds refuse by
    // reference, so clearing the flag later lets the next click through without a new handler.
    OnNotify() = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == TCN_SELCHANGING)
            currentWhileAsked = tabs.GetCurSel();
        return hdr->code == TCN_SELCHANGING && refuse;
    };
    auto* bar = AfxGetWidget(tabs)->findChild<QTabBar*>();
    ASSERT_TRUE(bar);
    QPoint onSecond = bar->tabRect(1).center();
    Click(bar, onSecond);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    // The parent is asked while the old tab is still current, so a handler can look at the page
    // about to be left.
    EXPECT_EQ(currentWhileAsked, 0);
    refuse = false;
    // Drops the notices of the refused click, so the list below belongs to the accepted one.
    Notices().clear();
    Click(bar, onSecond);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));
    EXPECT_EQ(Notices().front().id, 590u);
    TCHITTESTINFO ht{};
    ht.pt = POINT{second.CenterPoint().x, second.CenterPoint().y};
    EXPECT_EQ(tabs.HitTest(&ht), 1);
}

TEST_F(CommonControlsTest, SpinStepsWithinItsRangeShowsItInTheBuddyAndAsksFirst)
{
    // The buddy has to be created before the spin control: UDS_AUTOBUDDY picks the window that
    // precedes it among the parent's children.
    CWnd buddy;
    ASSERT_TRUE(buddy.Create(AfxRegisterWndClass(0), "", WS_VISIBLE, CRect(10, 10, 110, 32), Parent(), 100));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS,
                            CRect(0, 0, 16, 22), Parent(), 101));
    EXPECT_EQ(spin.GetBuddy()->GetSafeHwnd(), buddy.GetSafeHwnd());
    CRect spinRect, buddyRect;
    spin.GetWindowRect(&spinRect);
    buddy.GetWindowRect(&buddyRect);
    EXPECT_EQ(spinRect.left, buddyRect.right);  // placed at the buddy's right edge
    EXPECT_EQ(spinRect.Height(), buddyRect.Height());

    spin.SetRange32(1, 5);
    spin.SetPos32(4);
    CString shown;
    buddy.GetWindowText(shown);
    EXPECT_EQ(shown, "4");

    // The buttons step by +1 or -1, so 0 matches neither and nothing is refused until this becomes
    // -1.
    int refuseDelta = 0;
    OnNotify() = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != UDN_DELTAPOS)
            return 0;
        auto* nm = reinterpret_cast<NMUPDOWN*>(hdr);
        return nm->iDelta == refuseDelta;
    };
    auto buttons = AfxGetWidget(spin)->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // The buttons are told apart by their arrows, so the order in which findChildren returns them
    // does not matter.
    QToolButton* up = buttons[0]->arrowType() == Qt::UpArrow ? buttons[0] : buttons[1];
    QToolButton* down = up == buttons[0] ? buttons[1] : buttons[0];
    // The first click goes from 4 to 5. The second would pass the top of the range, so the
    // position stays and the parent gets no second pair of scroll messages.
    up->click();
    up->click();  // stops at the top of the range
    EXPECT_EQ(spin.GetPos32(), 5);
    buddy.GetWindowText(shown);
    EXPECT_EQ(shown, "5");
    std::vector<UINT> scrolls = Codes(WM_VSCROLL);
    EXPECT_EQ(scrolls, (std::vector<UINT>{SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(Notices()[1].id, 5u);  // the new position travels in the high word

    // The step from 5 to 4 is now refused, and the position must not change.
    refuseDelta = -1;
    down->click();
    EXPECT_EQ(spin.GetPos32(), 5);

    // What the user types into the buddy counts; text that is no number in range is an error.
    buddy.SetWindowText("2");
    EXPECT_EQ(spin.GetPos32(), 2);
    buddy.SetWindowText("x");
    // "x" cannot be read as a position, so the last good one, 2, is returned and the flag is set.
    // GetPos reports the same failure in its high word.
    BOOL error = FALSE;
    EXPECT_EQ(spin.GetPos32(&error), 2);
    EXPECT_TRUE(error);
    EXPECT_EQ(HIWORD(spin.GetPos()), 1);
}

TEST_F(CommonControlsTest, ProgressStaysInItsRangeAndStepsRoundToTheStart)
{
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(0, 0, 200, 20), Parent(), 7));
    progress.SetRange32(0, 50);
    // The setters return the value they replace: 10 is the step a new control starts with, and 0
    // its first position.
    EXPECT_EQ(progress.SetStep(20), 10);
    EXPECT_EQ(progress.SetPos(40), 0);
    // 40 + 30 would be 70, so the position is held at the upper limit, 50. The return value is the
    // old position.
    EXPECT_EQ(progress.OffsetPos(30), 40);
    EXPECT_EQ(progress.GetPos(), 50);
    // Unlike OffsetPos, a step past the end wraps round: 50 + 20 = 70, which is 20 beyond the
    // limit of 50, so the bar goes on from 0 to 20.
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 20);
    int low = -1, high = -1;
    progress.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 50);
    auto* bar = dynamic_cast<QProgressBar*>(AfxGetWidget(progress));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->value(), 20);
}

TEST_F(CommonControlsTest, SliderMovesReachTheParentAsScrollCodes)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_HORZ | TBS_AUTOTICKS, CRect(0, 0, 200, 30), Parent(), 8));
    slider.SetRange(0, 10, TRUE);
    slider.SetPos(3);
    slider.SetPageSize(4);
    EXPECT_EQ(slider.GetPos(), 3);
    EXPECT_TRUE(Notices().empty());
    auto* widget = dynamic_cast<QSlider*>(AfxGetWidget(slider));
    ASSERT_TRUE(widget);
    // A page is 4, so the slider goes from 3 to 7. One action gives the parent two messages, the
    // move and then the end of tracking.
    widget->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(slider.GetPos(), 7);
    EXPECT_EQ(Codes(WM_HSCROLL), (std::vector<UINT>{TB_PAGEDOWN, TB_ENDTRACK}));
    EXPECT_EQ(Notices().front().from, slider.GetSafeHwnd());
    // The focus is set before the notices are cleared, so whatever the focus change causes is not
    // counted with the key.
    widget->setFocus();
    Notices().clear();
    Key(widget, Qt::Key_Right);
    EXPECT_EQ(slider.GetPos(), 8);
    EXPECT_EQ(Codes(WM_HSCROLL), (std::vector<UINT>{TB_LINEDOWN, TB_ENDTRACK}));
    // TBS_AUTOTICKS puts a tick at each position, and 0 to 10 are 11 positions.
    EXPECT_EQ(slider.GetNumTics(), 11u);
}

TEST_F(CommonControlsTest, DateTimePickerHoldsTheTimeAndReportsTheUsersChange)
{
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHORTDATEFORMAT | DTS_SHOWNONE, CRect(0, 0, 150, 24), Parent(), 526));
    COleDateTime set(2024, 2, 29, 13, 45, 10);
    EXPECT_TRUE(picker.SetTime(set));
    COleDateTime got;
    ASSERT_TRUE(picker.GetTime(got));
    EXPECT_EQ(got, set);
    CTime asTime;
    EXPECT_EQ(picker.GetTime(asTime), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(asTime.GetYear(), 2024);
    EXPECT_EQ(asTime.GetDay(), 29);
    EXPECT_TRUE(Notices().empty());

    // Text in single quotes is literal, so the dots are shown as they stand between day, month and
    // year.
    EXPECT_TRUE(picker.SetFormat("dd'.'MM'.'yyyy"));
    auto* edit = dynamic_cast<QDateTimeEdit*>(AfxGetWidget(picker));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), QString("29.02.2024"));
    // A format of one blank makes the control look empty although it still holds a date. The null
    // pointer passed afterwards brings back the format of its style.
    EXPECT_TRUE(picker.SetFormat(" "));
    EXPECT_EQ(edit->text().trimmed(), QString());
    picker.SetFormat(nullptr);

    // No date at all in a control that allows it.
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    EXPECT_TRUE(picker.SetTime(none));
    ASSERT_TRUE(picker.GetTime(got));
    EXPECT_EQ(got.GetStatus(), COleDateTime::null);

    SYSTEMTIME reported{};
    // The structure belongs to the sender of the notice, so the handler copies the time out while
    // the call lasts.
    OnNotify() = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == DTN_DATETIMECHANGE)
            reported = reinterpret_cast<NMDATETIMECHANGE*>(hdr)->st;
        return 0;
    };
    // The control held no date until now, so this change must also make it valid again. The
    // notices were not cleared before, so finding exactly one shows that SetTime and SetFormat
    // told the parent nothing.
    edit->setDate(QDate(2025, 1, 31));
    EXPECT_EQ(Codes(), std::vector<UINT>{DTN_DATETIMECHANGE});
    EXPECT_EQ(reported.wYear, 2025);
    EXPECT_EQ(reported.wMonth, 1);
    EXPECT_EQ(reported.wDay, 31);
    ASSERT_TRUE(picker.GetTime(got));
    EXPECT_EQ(got.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(got.GetMonth(), 1);
}

TEST_F(CommonControlsTest, ToolTipShowsOverItsToolAfterTheDelayAndPopsOnAClick)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(Parent(), TTS_ALWAYSTIP | TTS_NOPREFIX));
    RECT area{0, 0, 100, 100};
    ASSERT_TRUE(tip.AddTool(Parent(), "Shelf 3", &area, 1));
    EXPECT_EQ(tip.GetToolCount(), 1);
    // One millisecond keeps the wait for the tip short.
    tip.SetDelayTime(TTDT_INITIAL, 1);
    tip.SetDelayTime(TTDT_AUTOPOP, 32000);
    EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 32000);
    // The return value is the former width, and -1 means that none had been set.
    EXPECT_EQ(tip.SetMaxTipWidth(640), -1);
    RECT margin{2, 2, 2, 2};
    tip.SetMargin(&margin);
    tip.Activate(TRUE);

    // The tip learns of the mouse through the messages handed to RelayEvent, so one is built by
    // hand with a point inside the tool's rectangle.
    MSG move{m_hParent, WM_MOUSEMOVE, 0, MAKELPARAM(50, 50), 0, POINT{50, 50}};
    tip.RelayEvent(&move);
    // The delay runs on a timer, so events must be processed before the tip can appear; 3000 ms is
    // the limit for a slow machine.
    ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return tip.IsWindowVisible() != FALSE; }, 3000));
    auto* label = dynamic_cast<QLabel*>(AfxGetWidget(tip));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QString("Shelf 3"));

    // The tip is on screen at this moment, so the new text must reach its label without another
    // mouse move.
    tip.UpdateTipText("Shelf 4", Parent(), 1);
    CString text;
    tip.GetText(text, Parent(), 1);
    EXPECT_EQ(text, "Shelf 4");
    EXPECT_EQ(label->text(), QString("Shelf 4"));

    MSG click{m_hParent, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50), 0, POINT{50, 50}};
    tip.RelayEvent(&click);
    EXPECT_FALSE(tip.IsWindowVisible());

    // Outside the tool's rectangle nothing shows.
    RECT moved{200, 200, 250, 250};
    tip.SetToolRect(Parent(), 1, &moved);
    MSG elsewhere{m_hParent, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, POINT{10, 10}};
    tip.RelayEvent(&elsewhere);
    // The condition is false throughout, so events are processed for the full 50 ms, far longer
    // than the initial delay. A tip that was going to show would be visible by then.
    testsupport::ProcessEventsUntil([] { return false; }, 50);
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(CommonControlsTest, ScrollBarTellsTheParentAndMovesOnlyWhenTold)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_VERT, CRect(0, 0, 16, 200), Parent(), 44));
    SCROLLINFO si{};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 10;
    si.nPos = 95;
    ASSERT_TRUE(bar.SetScrollInfo(&si));
    // The last position is the maximum less the page plus one: 99 - 10 + 1 = 90, so the 95 asked
    // for is cut to 90. The range itself still ends at 99.
    EXPECT_EQ(bar.GetScrollPos(), 90);  // the last page starts at 90
    EXPECT_EQ(bar.GetScrollLimit(), 90);
    int low = -1, high = -1;
    bar.GetScrollRange(&low, &high);
    EXPECT_EQ(high, 99);
    EXPECT_EQ(bar.SetScrollPos(20), 90);

    auto* widget = dynamic_cast<QScrollBar*>(AfxGetWidget(bar));
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->value(), 20);
    // The parent is told of the page step, but nobody here calls SetScrollPos in answer. Control
    // and widget must therefore both stay at 20 instead of following Qt's own move.
    widget->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Codes(WM_VSCROLL), (std::vector<UINT>{SB_PAGEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(Notices().front().from, bar.GetSafeHwnd());
    EXPECT_EQ(bar.GetScrollPos(), 20);
    EXPECT_EQ(widget->value(), 20);
    bar.SetScrollPos(30);
    EXPECT_EQ(widget->value(), 30);
    bar.EnableScrollBar(ESB_DISABLE_BOTH);
    EXPECT_FALSE(widget->isEnabled());
}

}  // namespace
