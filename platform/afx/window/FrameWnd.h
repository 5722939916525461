// Frame windows: CFrameWnd (the main window or a document's frame) and CCreateContext.
#pragma once

#include "core/TypedLists.h"
#include "window/Wnd.h"

class CControlBar;
class CDockBar;
class CDocument;
class CDocTemplate;
class CView;

#ifndef AFX_IDW_PANE_FIRST
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#endif
#ifndef AFX_WS_DEFAULT_VIEW
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)
#endif
#ifndef FWS_ADDTOTITLE
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L
#endif

// What a frame needs to make its view: the view's class, the document, the template.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    class CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;   // lets the system place the window

    HMENU m_hMenuDefault = nullptr;   // the menu shown while the frame is active
    HACCEL m_hAccelTable = nullptr;   // accelerators translated in PreTranslateMessage
    UINT m_nIDHelp = 0;               // the resource id the frame was loaded from
    BOOL m_bAutoMenuEnable = TRUE;    // menu items without a handler are disabled
    CString m_strTitle;

    // Loads the frame's menu, accelerators and title (string nIDResource) and creates it.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    using CWnd::Create;

    virtual CView* GetActiveView() const;
    // Makes the view active; the old and new views hear of it through OnActivateView.
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame();
    // Lays out the bars and the client pane.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Sends WM_INITIALUPDATE to the views and makes the first one active.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }
    void ActivateFrame(int nCmdShow = -1);
    virtual BOOL IsFrameWnd() const { return TRUE; }
    BOOL IsTracking() const { return FALSE; }
    // The status bar's message pane shows the text (the prompt of a command).
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The bar whose first text pane shows the frame's messages (the status bar), or null.
    virtual CWnd* GetMessageBar();

    // Control bars: every bar made in the frame, docking and the saved state of the bars.
    CPtrList m_listControlBars;
    // Makes dock bars on the given sides (CBRS_ALIGN_...) for bars to dock in.
    void EnableDocking(DWORD dwDockStyle);
    // Docks the bar at the dock bar of that id (0: the first side both allow), as the last row.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Shows or hides the bar; bDelay leaves the new layout to the next idle pass.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The bar (or dock bar) of that window id, or null.
    CControlBar* GetControlBar(UINT nID);
    // Keeps each bar's visibility, dock side and row in the application's profile under
    // sections named after lpszProfileName, and brings them back.
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);
    // Asks for RecalcLayout at the next idle pass.
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    CView* m_pViewActive = nullptr;
    CCreateContext* m_pCreatingContext = nullptr;
    UINT m_nIDTracking = 0;       // the string the message bar should show (a prompt, "Ready")
    UINT m_nIDLastMessage = 0;    // the string it shows
    BOOL m_bDelayedLayout = FALSE;

    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    // WM_SETMESSAGESTRING: wParam a string id, or lParam a text; WM_POPMESSAGESTRING ends it.
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    // The View menu's tool-bar and status-bar items show and hide the bar of that id.
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // The key-state indicators of the status bar.
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    friend class CView;
};
