/*
 * Hosts a Qt calendar inside a window class of its own and turns its signals into posted messages.
 * Both Create methods register the class first, and its factory builds a CalendarPanel for each
 * window. The SECCalendar methods hold no pointer to that panel but find it from the window handle
 * on each call. The widget keeps the selected day, while the time of day, which it can't hold,
 * stays in m_timeOfDay.
 */
#include "Calendar.h"

#include "window/WindowRecord.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The calendar and its two buttons; each choice is posted to the window's parent (or owner).
class CalendarPanel : public QWidget {
public:
    CalendarPanel(HWND hWnd, QWidget* parent) : QWidget(parent), m_hWnd(hWnd)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(2, 2, 2, 2);
        calendar = new QCalendarWidget(this);
        calendar->setGridVisible(true);
        layout->addWidget(calendar);
        auto* buttons = new QHBoxLayout;
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        connect(calendar, &QCalendarWidget::clicked, this, [this] { Post(WM_SECCAL_DAYPICKED, TRUE); });
        // Qt emits activated on Enter or a double-click, which therefore counts as OK.
        connect(calendar, &QCalendarWidget::activated, this, [this] { Post(WM_SECCAL_OK); });
        connect(ok, &QPushButton::clicked, this, [this] { Post(WM_SECCAL_OK); });
        connect(cancel, &QPushButton::clicked, this, [this] { Post(WM_SECCAL_CANCEL); });
    }

    // A day pick says so in wParam (nonzero: a date was chosen).
    void Post(UINT message, WPARAM wParam = 0) const
    {
        // The parent is tried first, then the owner; with neither, the choice is dropped.
        HWND target = ::GetParent(m_hWnd);
        if (!target)
            target = ::GetWindow(m_hWnd, GW_OWNER);
        if (target)
            ::PostMessage(target, message, wParam, reinterpret_cast<LPARAM>(m_hWnd));
    }

    HWND m_hWnd;
    QCalendarWidget* calendar = nullptr;
};

// Gives null when the handle has no widget, so callers test the result before using the calendar.
CalendarPanel* PanelOf(HWND hWnd)
{
    QWidget* widget = AfxGetWidget(hWnd);
    if (!widget)
        return nullptr;
    if (auto* panel = dynamic_cast<CalendarPanel*>(widget))
        return panel;
    return widget->findChild<CalendarPanel*>();
}

}  // namespace

SECCalendar::SECCalendar() = default;

SECCalendar::~SECCalendar()
{
    // The window goes with the object, unless it has already been destroyed.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

void SECCalendar::RegisterClass()
{
    // Create runs this each time, so a class that is already registered is left alone.
    if (AfxFindWindowClass(SECCALENDAR_CLASS))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = SECCALENDAR_CLASS;
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget* parent) -> QWidget* { return new CalendarPanel(hWnd, parent); });
}

BOOL SECCalendar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    RegisterClass();
    return CWnd::Create(SECCALENDAR_CLASS, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL SECPopupCalendar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd)
{
    RegisterClass();
    // WS_CHILD and WS_POPUP exclude each other, so the first is cleared from the caller's styles.
    if (!CreateEx(0, SECCALENDAR_CLASS, "", (dwStyle & ~WS_CHILD) | WS_POPUP, rect, pParentWnd, 0))
        return FALSE;
    if (CalendarPanel* panel = PanelOf(m_hWnd)) {
        // The size hint comes from the panel, so the window must exist before it can be sized. A
        // 100 by 20 rectangle with a hint of 260 by 200 ends up 260 by 200.
        const QSize wanted = panel->sizeHint();
        const int width = std::max<int>(rect.right - rect.left, wanted.width());
        const int height = std::max<int>(rect.bottom - rect.top, wanted.height());
        SetWindowPos(nullptr, rect.left, rect.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

BOOL SECCalendar::SetPage(const CTime& date)
{
    CalendarPanel* panel = PanelOf(m_hWnd);
    if (!panel || date.GetTime() <= 0)
        return FALSE;
    // Only the time matters here. January 2 rather than 1 keeps the value above zero in time zones
    // ahead of UTC, and GetSelectedDateValue takes a value above zero to mean that a time was set.
    m_timeOfDay = CTime(1970, 1, 2, date.GetHour(), date.GetMinute(), date.GetSecond());
    const QDate day(date.GetYear(), date.GetMonth(), date.GetDay());
    panel->calendar->setSelectedDate(day);
    panel->calendar->setCurrentPage(day.year(), day.month());
    return TRUE;
}

CTime SECCalendar::GetSelectedDateValue() const
{
    CalendarPanel* panel = PanelOf(m_hWnd);
    if (!panel)
        return CTime();
    const QDate day = panel->calendar->selectedDate();
    // After SetPage with 5 March 14:30 and a click on the 9th, the result is 9 March 14:30.
    const bool timed = m_timeOfDay.GetTime() > 0;
    return CTime(day.year(), day.month(), day.day(), timed ? m_timeOfDay.GetHour() : 0,
                 timed ? m_timeOfDay.GetMinute() : 0, timed ? m_timeOfDay.GetSecond() : 0);
}

void SECCalendar::PickDay(const CTime& day)
{
    CalendarPanel* panel = PanelOf(m_hWnd);
    if (!panel)
        return;
    const QDate date(day.GetYear(), day.GetMonth(), day.GetDay());
    panel->calendar->setSelectedDate(date);
    // Setting the date in code doesn't emit clicked, so it is emitted here and takes the same path
    // as a user's click. The selection comes first, so that a handler reads the new day.
    emit panel->calendar->clicked(date);
}
