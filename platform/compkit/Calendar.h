// SECCalendar: the component kit's month calendar, a window of the class "SECCalendar" on
// Qt's calendar widget with OK and Cancel under it. SECPopupCalendar: the same as a pop-up
// over a rectangle (a date button's). The window it was made for (its parent or owner) is told
// of the user's choices by posted messages, so a handler may destroy the calendar.
#pragma once

#include "afxwin.h"
#include "core/Time.h"

// Posted to the calendar's parent: a day was picked (wParam TRUE), OK pressed, Cancel pressed;
// lParam is the calendar window.
#define WM_SECCAL_DAYPICKED 0x600
#define WM_SECCAL_OK 0x602
#define WM_SECCAL_CANCEL 0x603

#define SECCALENDAR_CLASS "SECCalendar"

class SECCalendar : public CWnd {
public:
    SECCalendar();
    ~SECCalendar() override;

    // A child calendar over the rectangle (client coordinates of the parent).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0);
    // Shows the month of the date with its day selected.
    BOOL SetPage(const CTime& date);
    // The selected day with the time of day of the page set last (midnight before any).
    CTime GetSelectedDateValue() const;
    // What a click on a day does: selects it and tells the parent.
    void PickDay(const CTime& day);

protected:
    static void RegisterClass();
    CTime m_timeOfDay;  // the hours, minutes and seconds SetPage was given
};

class SECPopupCalendar : public SECCalendar {
public:
    // A pop-up calendar (WS_POPUP with the given styles) at the rectangle's top left in screen
    // coordinates, owned by the parent; at least as large as the calendar needs.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);
};
