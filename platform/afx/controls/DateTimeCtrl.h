// CDateTimeCtrl: the date-time picker ("SysDateTimePick32"); every member sends its message.
#pragma once

#include "window/Wnd.h"
#include "win32/CommCtrl.h"

class COleDateTime;
class CTime;

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() = default;
    ~CDateTimeCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;

    // GDT_VALID with the time, GDT_NONE when the control shows no date (DTS_SHOWNONE).
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
    // A null time for GDT_NONE.
    BOOL GetTime(COleDateTime& timeDest) const;
    DWORD GetTime(CTime& timeDest) const;
    // A null (or invalid) COleDateTime, or a null pointer, clears a DTS_SHOWNONE control.
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetTime(const CTime* pTimeNew);
    BOOL SetTime(LPSYSTEMTIME pTimeNew = nullptr);
    // A display format picture ("dd/MM/yyyy", "hh':'mm tt"); null restores the style's own.
    BOOL SetFormat(LPCTSTR pstrFormat);
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    DWORD GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const;
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
    DWORD GetRange(CTime* pMinRange, CTime* pMaxRange) const;
};
