// CGridFormView: the base of the tabular manager views: a form view whose template carries one
// grid control and ten command buttons. The grid window replaces control 202 at the initial
// update; the buttons in use are laid out in even rows above it.
#pragma once

#include "GXGridWnd.h"

#include "HierarchyLevel.h"

#include "afxext.h"

class CDatabaseDoc;
class CGridFormView;
class CSavedFilter;

// The grid of a grid form view: the grid window that takes the place of control 202.
class CMyGridCtrl : public CGXGridWnd {
public:
    explicit CMyGridCtrl(CGridFormView* pView) : m_pView(pView) {}

    CGridFormView* m_pView;  // the view that owns the grid
};

class CGridFormView : public CFormView {
    DECLARE_DYNCREATE(CGridFormView)
public:
    enum { IDD = 126, kGridId = 202, kFirstButton = 6301, kMaxButtons = 10 };

    CGridFormView();
    ~CGridFormView() override;

    // The form's window, with the grid's window class registered first for the form's grid
    // control.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    // The grid in place of control 202, the document, the display defaults, then the layout.
    void OnInitialUpdate() override;
    // Buttons in rows from the top left, the grid below them to the client area's edges;
    // nothing before the initial update or when the view is narrower than its button rows.
    virtual void RepositionControls();
    // The framework's sizing, then the layout again.
    afx_msg void OnSize(UINT nType, int cx, int cy);

    // The captions loaded from the string ids; a missing string: 0 and nothing changed.
    BOOL SetCommandButtons(const UINT* pStringIds, int count);
    // The first count buttons take the captions, the others are hidden; more than ten: 0 and
    // no buttons.
    BOOL SetCommandButtonTexts(const CStringArray& captions);
    // Button n (0 to 9), else null.
    CWnd* GetCommandButton(int n) const;
    // Accepted for 1 to 10; lays the controls out again.
    void SetMinButtonsPerRow(int n);

    CDatabaseDoc* m_pDoc = nullptr;   // the view's document
    CMyGridCtrl* m_pGrid = nullptr;   // owned
    HL_TYPE m_level = HL_NONE;        // the level the view shows
    CSavedFilter* m_pFilter = nullptr;  // the current level's saved filter; not owned here
    BOOL m_bGridLines = TRUE;
    BOOL m_bShowTotals = FALSE;
    BOOL m_bFieldsAcross = TRUE;      // one record per row (0: one record per column)
    BOOL m_bFrozen = FALSE;
    BOOL m_bReadOnly = FALSE;
    ROWCOL m_nSavedLeftCol = 0;
    int m_nButtons = 0;               // command buttons in use
    int m_nMinButtonsPerRow = 2;
    BOOL m_bInitialized = FALSE;      // the layout waits for the initial update
    int m_bFixtureTypeMode = 0;       // the kinds of planogram list, set by the derived views
    int m_bBptMode = 0;
    int m_bMaintenanceMode = 0;

protected:
    explicit CGridFormView(UINT nIDTemplate);
    DECLARE_MESSAGE_MAP()
};
