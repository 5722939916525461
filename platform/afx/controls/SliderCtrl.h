// CSliderCtrl: the track bar ("msctls_trackbar32"); every member sends its message.
#pragma once

#include "window/Wnd.h"
#include "win32/CommCtrl.h"

// Adds no fields to CWnd: range, position, step sizes and ticks are held by the control, and the
// members need its window to exist. Destroying the object destroys the window.
class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    ~CSliderCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;

    int GetPos() const;
    void SetPos(int nPos);
    void GetRange(int& nMin, int& nMax) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    int GetLineSize() const;
    // Returns the previous line size, as SetPageSize does for the page.
    int SetLineSize(int nSize);
    int GetPageSize() const;
    int SetPageSize(int nSize);
    void SetTicFreq(int nFreq);
    BOOL SetTic(int nTic);
    int GetTic(int nTic) const;
    UINT GetNumTics() const;
    void ClearTics(BOOL bRedraw = FALSE);
};
