// CListCtrl: the list view control ("SysListView32") in report view; every member sends the
// control's message.
#pragma once

#include "core/Position.h"
#include "core/String.h"
#include "window/Wnd.h"
#include "win32/CommCtrl.h"

// A forward declaration is enough, as the class appears here only through pointers.
class CImageList;

// Has no data members: the list's contents and settings belong to the window, and two calls see
// the same data only if nothing changed it in between.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    // Destroys the window, so the list disappears together with the object.
    ~CListCtrl() override;

    // dwStyle needs LVS_REPORT for the column headings to show; with another view type the header
    // is hidden.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;

    // Styles and look
    DWORD GetExtendedStyle() const;
    // Replaces the whole extended style. To add one bit, combine it with the result of
    // GetExtendedStyle first.
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    COLORREF GetBkColor() const;
    BOOL SetBkColor(COLORREF cr);
    BOOL SetTextColor(COLORREF cr);
    BOOL SetTextBkColor(COLORREF cr);

    // Columns
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    // Leaving out nWidth keeps the width a new column gets by default.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);

    // Items
    int GetItemCount() const;
    int InsertItem(const LVITEM* pItem);
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam);
    CString GetItemText(int nItem, int nSubItem) const;
    // Returns the number of characters copied; nLen is the size of the buffer, including the
    // terminating null.
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const;
    // Item -1 sets the state of every item.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // Only state and stateMask of pItem are read; the row comes from nItem.
    BOOL SetItemState(int nItem, LVITEM* pItem);
    BOOL GetCheck(int nItem) const;
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
    // nCode is one of the LVIR_ values: the whole row, its icon or its label.
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;

    // Selection and walking
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    // The selected items in order: a position, then GetNextSelectedItem until it is null.
    POSITION GetFirstSelectedItemPosition() const;
    // Expects a position that isn't null and moves it on to the next selected row.
    int GetNextSelectedItem(POSITION& pos) const;
    int GetSelectionMark() const;
    // Returns the previous mark, which is -1 until one is set.
    int SetSelectionMark(int iIndex);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    // Returns the row's index or -1; nStart itself is not the first row examined.
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    // Returns the row at a client point or -1; pFlags may be null.
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo);

    // Sorting: the comparison gets the items' data (SortItems) or their indexes (SortItemsEx).
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    // The indexes are those from before the sort and stay valid throughout it, so the comparison
    // can read the rows' texts through them.
    BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
};
