// CScrollView: a view whose drawing is larger than its window, scrolled by the window's bars,
// the keyboard's scroll commands and the mouse wheel.
#pragma once

#include "window/View.h"

// Mapping mode of a view that scales its whole drawing into the window instead of scrolling.
#define MM_SCALETOFIT (-1)

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();
    ~CScrollView() override;

    static const SIZE sizeDefault;   // "not given": a tenth of the total (page), of the page (line)

    // Sizes in logical units of the mapping mode (MM_TEXT, MM_LOENGLISH, ...); the bars show
    // when the total is larger than the window. A page is what page up/down moves, a line
    // what the arrows (and each wheel line) move.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // Draws the logical size into the whole window, without bars.
    void SetScaleToFitSize(SIZE sizeTotal);
    // The top-left point shown, in logical units ((0, 0) when scaling to fit).
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    // Scrolls so that the logical point is at the top left (as far as the total allows).
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    int GetMapMode() const { return m_nMapMode; }

    // Maps the DC for drawing: the mapping mode, and the origin moved by the scroll position.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

    // A scroll code of a bar (SB_LINEDOWN ...) in the low byte for the horizontal bar and the
    // high byte for the vertical one (0xFF: none); TRUE when the view would move.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    // Moves the view by a device distance, kept within the total; TRUE when it moved.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

protected:
    int m_nMapMode = 0;        // 0 until the sizes are set
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;

    void ScrollToDevicePosition(POINT ptDev);
    // Shows the bars the total needs at the window's size and gives them their range and page.
    void UpdateBars();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bInsideUpdate = false;
    CSize ToDevice(SIZE size) const;
};
