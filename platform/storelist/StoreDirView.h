// CStoreDirView: the store directory view, a list of the stores of the user's location. The
// model's undo history recognises it by its run-time class.
//
// The list comes from a source the program sets once (SetSource): the stores with their codes,
// names and districts, and the opening of a store's layout window. A click marks a store; a
// double click, Enter, or "Layout Window" of the right button's menu opens its layout.
#pragma once

#include "afxwin.h"

#include <vector>

// One line of the directory.
struct StoreDirEntry {
    long id = 0;
    CString strCode;
    CString strName;
    CString strDistrict;
};

// What the directory lists and what opening a store does; the program's own.
class CStoreDirSource {
public:
    virtual ~CStoreDirSource() = default;
    // The stores to list, in order; false with the reason when they cannot be read.
    virtual bool ListStores(std::vector<StoreDirEntry>& stores, CString& error) = 0;
    // Opens the store's layout window.
    virtual void OpenStoreLayout(long storeId) = 0;
};

class CStoreDirView : public CScrollView {
    DECLARE_DYNCREATE(CStoreDirView)
public:
    enum { kLayoutWindow = 32871 };  // the right button's "Layout Window"

    CStoreDirView();
    ~CStoreDirView() override;

    // The source of every directory opened from now on (null: none, an empty list); not owned.
    static void SetSource(CStoreDirSource* pSource);
    static CStoreDirSource* GetSource();

    // Titles its frame "Store Directory" and reads the stores.
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    // Reads the stores again from the source; the marked store stays marked when still listed.
    void Reload();

    // Its frame sized: the list takes the view's new client area.
    virtual void OnSize(UINT nType, int cx, int cy);
    // Its frame closes: the list ends (IsClosing) before the frame takes the view with it.
    virtual void OnClose();

    // The area the store list fills; empty before the first sizing.
    const CRect& GetListArea() const { return m_listArea; }
    BOOL IsClosing() const { return m_bClosing; }

    const std::vector<StoreDirEntry>& GetStores() const { return m_stores; }
    // The marked line (-1: none), and marking one (scrolled into sight).
    int GetMarked() const { return m_nMarked; }
    void Mark(int line);
    // Where a line shows in the view's client area (empty when there is no such line).
    CRect GetLineRect(int line) const;
    // The line at a point of the client area, or -1.
    int LineAt(CPoint point) const;
    // The reason the last read listed nothing (empty when it read).
    const CString& GetReadError() const { return m_strError; }

    enum { kLineHeight = 22, kHeaderHeight = 26, kMargin = 8 };

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnLayoutWindow();
    afx_msg void OnUpdateLayoutWindow(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void OpenMarked();
    void UpdateSizes();
    // The columns' left edges (code, name, district) and the list's right edge.
    void Columns(int& code, int& name, int& district, int& right) const;

    static CStoreDirSource* s_pSource;
    std::vector<StoreDirEntry> m_stores;
    CString m_strError;
    int m_nMarked = -1;
    CFont m_font;
    CFont m_fontBold;
    CRect m_listArea;
    BOOL m_bClosing = FALSE;
};
