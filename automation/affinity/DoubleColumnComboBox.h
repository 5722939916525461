// CDoubleColumnComboBox: an owner-drawn combo box whose entries are two texts joined by a
// separator, shown in two framed columns side by side; the user drags the divider between the
// columns to share the width anew. The owner creates it with CBS_OWNERDRAWFIXED and
// CBS_HASSTRINGS and calls Initialize before the entries are drawn.
#pragma once

#include "afxwin.h"

class CDoubleColumnComboBox : public CComboBox {
public:
    CDoubleColumnComboBox() = default;
    ~CDoubleColumnComboBox() override = default;

    // Colours of the texts, the background and the columns' frames; the entries' height; the
    // text that separates an entry's two parts; the columns' shares of the width, in percent.
    void Initialize(DWORD textColor, DWORD backColor, DWORD frameColor, int itemHeight, CString separator,
                    float firstPercent, float secondPercent);

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    float GetFirstPercent() const { return m_fFirstPercent; }
    float GetSecondPercent() const { return m_fSecondPercent; }
    BOOL IsDividerDragged() const { return m_bDragging; }

    // The width the drop-down button keeps for itself, right of the columns.
    static constexpr int kButtonWidth = 19;

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The parts of the text between the separators, and the rest after the last one.
    void Split(const CString& text, CStringArray& parts) const;
    int UsableWidth() const;
    int DividerX() const;

    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_backColor = RGB(255, 255, 255);
    COLORREF m_frameColor = RGB(0, 0, 0);
    int m_nItemHeight = 16;
    CString m_strSeparator;
    float m_fFirstPercent = 50.0f;
    float m_fSecondPercent = 50.0f;
    BOOL m_bOverDivider = FALSE;
    BOOL m_bDragging = FALSE;
};
