/*
 * Turns typed calls into the picker's DTM_ messages; the date, format and limits stay in the
 * window and nothing is cached here. Times travel as SYSTEMTIME and are converted on the way in
 * and out. A missing date is carried as GDT_NONE, a missing limit as a cleared GDTR_ bit.
 */
#include "controls/DateTimeCtrl.h"

#include "core/OleDateTime.h"
#include "core/Time.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

CDateTimeCtrl::~CDateTimeCtrl() { DestroyWindow(); }

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The picker's window class has to be registered before a window of that class can be created.
    InitCommonControls();
    return CWnd::Create(DATETIMEPICK_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const
{
    return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}

// Both GDT_VALID and GDT_NONE count as success, so TRUE alone does not mean a date: the caller
// must also look at the status. Any other answer leaves timeDest untouched.
BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st{};
    DWORD result = GetTime(&st);
    if (result == GDT_VALID) {
        timeDest = COleDateTime(st);
        return TRUE;
    }
    if (result == GDT_NONE) {
        timeDest.SetStatus(COleDateTime::null);
        return TRUE;
    }
    return FALSE;
}

// Unlike the COleDateTime overload this one cannot express "no date": unless the result is
// GDT_VALID, timeDest keeps its old value.
DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st{};
    DWORD result = GetTime(&st);
    if (result == GDT_VALID)
        timeDest = CTime(st);
    return result;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    SYSTEMTIME st{};
    // A time that is not valid or does not convert becomes a request for no date, which the picker
    // refuses with FALSE unless it has DTS_SHOWNONE.
    if (timeNew.GetStatus() != COleDateTime::valid || !timeNew.GetAsSystemTime(st))
        return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, GDT_NONE, 0));
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    SYSTEMTIME st{};
    if (!pTimeNew || !pTimeNew->GetAsSystemTime(st))
        return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, GDT_NONE, 0));
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew)
{
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(pTimeNew)));
}

BOOL CDateTimeCtrl::SetFormat(LPCTSTR pstrFormat)
{
    return static_cast<BOOL>(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(pstrFormat)));
}

BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    // Slot 0 is the lower limit, slot 1 the upper. The picker clears a limit whose bit is missing,
    // so passing null for one end removes that limit rather than keeping it.
    SYSTEMTIME range[2]{};
    WPARAM which = 0;
    if (pMinRange && pMinRange->GetStatus() == COleDateTime::valid && pMinRange->GetAsSystemTime(range[0]))
        which |= GDTR_MIN;
    if (pMaxRange && pMaxRange->GetStatus() == COleDateTime::valid && pMaxRange->GetAsSystemTime(range[1]))
        which |= GDTR_MAX;
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, which, reinterpret_cast<LPARAM>(range)));
}

DWORD CDateTimeCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const
{
    SYSTEMTIME range[2]{};
    auto which = static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    // The value is assigned before the status, because the assignment would otherwise overwrite
    // the null mark.
    if (pMinRange) {
        *pMinRange = COleDateTime(range[0]);
        if (!(which & GDTR_MIN))
            pMinRange->SetStatus(COleDateTime::null);
    }
    if (pMaxRange) {
        *pMaxRange = COleDateTime(range[1]);
        if (!(which & GDTR_MAX))
            pMaxRange->SetStatus(COleDateTime::null);
    }
    return which;
}

BOOL CDateTimeCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange)
{
    SYSTEMTIME range[2]{};
    WPARAM which = 0;
    if (pMinRange && pMinRange->GetAsSystemTime(range[0]))
        which |= GDTR_MIN;
    if (pMaxRange && pMaxRange->GetAsSystemTime(range[1]))
        which |= GDTR_MAX;
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, which, reinterpret_cast<LPARAM>(range)));
}

DWORD CDateTimeCtrl::GetRange(CTime* pMinRange, CTime* pMaxRange) const
{
    SYSTEMTIME range[2]{};
    auto which = static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    // An end without a limit leaves the caller's CTime as it was; only the returned bits tell the
    // two cases apart.
    if (pMinRange && (which & GDTR_MIN))
        *pMinRange = CTime(range[0]);
    if (pMaxRange && (which & GDTR_MAX))
        *pMaxRange = CTime(range[1]);
    return which;
}
