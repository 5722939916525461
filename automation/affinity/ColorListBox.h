// The coloured list boxes of the affinity group dialogs: CColorListBox, an owner-drawn list
// whose entries each show in a colour, and CDragDropListBox, the same list whose entries the
// user reorders by dragging, telling its parent after each drop that changed the order.
// Colours are kept by entry text, so entries with equal texts share one colour; a text without
// a colour draws black. Both lists need LBS_OWNERDRAWFIXED and LBS_HASSTRINGS.
#pragma once

#include "afxwin.h"

#include <map>
#include <string>

// Sent (not posted) by CDragDropListBox to its parent after a drop that moved an entry;
// wParam and lParam 0.
#define WM_SELECTED_MEMBER_DRAGGED (WM_USER + 99)

class CColorListBox : public CListBox {
public:
    CColorListBox() = default;
    ~CColorListBox() override = default;

    // Adds the text as the list box does and, when it was added, records its colour.
    int AddString(LPCTSTR lpszItem, COLORREF color);
    // Forgets the colour of the entry's text, then deletes the entry.
    int DeleteString(UINT nIndex);
    // Records the colour of a text and redraws the list at once.
    void SetItemColor(LPCTSTR lpszItem, COLORREF color);
    // Forgets every colour and empties the list.
    void ResetContent();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Every entry is as high as the menu check mark.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    // The colour recorded for a text; black when none.
    COLORREF GetTextColor(LPCTSTR lpszItem) const;

private:
    std::map<std::string, COLORREF> m_colors;
};

class CDragDropListBox : public CDragListBox {
public:
    CDragDropListBox() = default;
    ~CDragDropListBox() override = default;

    int AddString(LPCTSTR lpszItem, COLORREF color);
    // Inserts without a colour.
    int InsertString(int nIndex, LPCTSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    // Gives every recorded text the colour and redraws at once.
    void SetAllItemsColor(COLORREF color);
    // Drags start only while enabled (off after construction).
    void EnableDragDrop(BOOL bEnable) { m_bDragDrop = bEnable; }
    BOOL IsDragDropEnabled() const { return m_bDragDrop; }
    COLORREF GetTextColor(LPCTSTR lpszItem) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    BOOL BeginDrag(CPoint pt) override;
    UINT Dragging(CPoint pt) override;
    void CancelDrag(CPoint pt) override;
    // A drop on an entry moves the dragged one before it; below the last entry, to the end.
    void Dropped(int nSrcIndex, CPoint pt) override;

private:
    // Inverts the end mark below the last entry (again: removes it).
    void InvertEndMark(const CRect& rect);
    void RemoveEndMark();

    std::map<std::string, COLORREF> m_colors;
    BOOL m_bDragDrop = FALSE;
    CRect m_rcEndMark;
};
