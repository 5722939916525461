// CHomePageView: the integration library's home page view of the global document: the
// launcher of the program's modules, in groups, each entry a command the page sends to the
// main window. Which entries are enabled is decided by the commands' own update handlers,
// asked through the main window's routing as the menus are.
#pragma once

#include "afxwin.h"

#include <vector>

class CHomePageView : public CScrollView {
    DECLARE_DYNCREATE(CHomePageView)
public:
    // One entry of the page.
    struct Entry {
        UINT nID = 0;               // the command id (or 0 for a private message)
        UINT nMessage = 0;          // WM_COMMAND, or the private message the entry posts
        CString strText;            // what the page shows
        BOOL bEnabled = FALSE;      // as the command's update handler decided it last
        CRect rect;                 // where it stands on the page, in page coordinates
    };
    // A titled group of entries.
    struct Group {
        CString strTitle;
        CRect rect;                 // the title's band on the page
        std::vector<Entry> entries;
    };

    CHomePageView();
    ~CHomePageView() override;

    // The command ids the page lists apart from the recent planograms (their ids follow the
    // application's recent list), in page order.
    static std::vector<UINT> GetListedCommands();

    const std::vector<Group>& GetGroups() const { return m_groups; }
    // The entries in page order (group by group), and the one that holds the keyboard's mark.
    std::vector<const Entry*> GetEntries() const;
    int GetFocusEntry() const { return m_nFocus; }
    // The entry that shows a text, or -1.
    int FindEntry(LPCTSTR lpszText) const;
    // Where an entry is now, in client coordinates (after scrolling).
    CRect GetEntryClientRect(int nEntry) const;

    // Re-reads the recent planograms and asks the main window's update handlers which entries
    // are enabled; repaints what changed.
    void UpdateEntries();
    // Sends the entry's command to the main window, when its update handler enables it now;
    // FALSE for a greyed entry, which does nothing.
    BOOL Activate(int nEntry);

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<Group> m_groups;
    std::vector<CString> m_recent;  // the recent list's texts the page shows now
    int m_nFocus = -1;
    CFont m_fontTitle;              // the page's title and the groups' titles: the frame's font, bold
    CFont m_fontPage;

    void BuildGroups();
    BOOL ReadRecentList();          // TRUE when the recent list changed since the last read
    void MakeFonts();
    void LayOut();
    Entry* EntryAt(int nEntry);
    int EntryCount() const;
    // The next enabled entry from nFrom in the direction (+1, -1), wrapping; nFrom when none.
    int NextEnabled(int nFrom, int nStep) const;
    // The enabled entry of the neighbouring group (nStep +1 right, -1 left) nearest in height.
    int NeighbourGroupEntry(int nFrom, int nStep) const;
    void MoveFocus(int nEntry);
    void InvalidateEntry(int nEntry);
    void ScrollToEntry(int nEntry);
};
