// CTessGridWnd: the list grid that the system's dialogs embed, as a custom control of the
// window class "CTessGridWnd" in a template or made by code over a rectangle. It fills rows
// from the top, counts the highest row written (the filled rows), keeps selection and double
// clicks within them, and tells its parent what happens through posted messages.
#pragma once

#include "GXGridWnd.h"

#include "afxcoll.h"

// Posted to the grid's parent window; wParam the row, lParam the column unless said otherwise.
#define WM_DLGGRID_VALIDATE (WM_USER + 50)   // a cell was validated at the end of an edit
#define WM_DLGGRID_SELSTART (WM_USER + 51)   // a selection starts on a filled row
#define WM_DLGGRID_DBLCLK (WM_USER + 52)     // a double click on a cell of a filled row
#define WM_DLGGRID_SELCHANGE (WM_USER + 53)  // a click on a filled row, or its cell became current
#define WM_DLGGRID_BUTTON (WM_USER + 54)     // the button of a cell of a filled row was clicked
#define WM_DLGGRID_DELETEKEY (WM_USER + 55)  // the Delete key (wParam and lParam 0)
#define WM_DLGGRID_TABKEY (WM_USER + 56)     // the Tab key (wParam 1 with Shift)

#define TESSGRID_WNDCLASS "CTessGridWnd"

class CTessGridWnd : public CGXGridWnd {
    DECLARE_DYNAMIC(CTessGridWnd)
public:
    CTessGridWnd();
    ~CTessGridWnd() override;

    // Registers the window class "CTessGridWnd" (global, double clicks) in the current module's
    // instance or the one given, unless it is registered; returns the name. A failed
    // registration raises the framework's resource exception.
    static LPCTSTR RegisterClass();
    static LPCTSTR RegisterClass(HINSTANCE hInstance);
    static void UnregisterClass();
    static void UnregisterClass(HINSTANCE hInstance);
    // The class's procedure: the first message of a window made by its class name makes the
    // grid object, which deletes itself when the window goes.
    static LRESULT CALLBACK WndProcHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The i-th caption becomes the value of header cell (0, i + 1).
    void SetColCaption(CStringArray& captions);
    // The number of filled rows: the highest row written.
    unsigned long GetCount() const { return m_nMaxRow; }
    // A pointer kept with the whole row's style; GetItemDataPtr gives that of cell (row, 0).
    BOOL SetItemDataPtr(ROWCOL nRow, void* pData);
    void* GetItemDataPtr(ROWCOL nRow);
    // A dialog that moves the focus itself: Tab is not handled inside the grid, it only posts
    // WM_DLGGRID_TABKEY (wParam 1 with Shift).
    void SetParentTabbing(BOOL bOn) { m_bTabNotifyOnly = bOn; }
    // Set just before Tab moves the focus into the grid: when the focus arrives while the grid
    // lists rows and has neither a current cell nor a selected row, row 1 is selected and
    // (1, 0) made current. Every arrival of the focus clears it.
    void SetSelectOnFocus(BOOL bOn) { m_bFocusByTab = bOn; }

    BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt = gxOverride,
                          int nType = 0) override;
    BOOL RemoveRows(ROWCOL nFromRow, ROWCOL nToRow, UINT flags = GX_UPDATENOW) override;
    int GetColWidth(ROWCOL nCol) override;
    void OnGridInitialUpdate() override;

    unsigned long m_nMaxRow = 0;     // highest row written; the filled rows
    BYTE m_bGridInitialized = 0;     // the one-time set-up has run
    int m_bTabNotifyOnly = 0;        // Tab only posts WM_DLGGRID_TABKEY
    int m_bFocusByTab = 0;           // set before Tab moves the focus into the grid

protected:
    BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnStartSelection(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point) override;
    BOOL OnLButtonHitRowCol(ROWCOL nHitRow, ROWCOL nHitCol, ROWCOL nDragRow, ROWCOL nDragCol, CPoint point,
                            UINT flags, WORD nHitState) override;
    void OnInitCurrentCell(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    void OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;
    void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override;
    // Delete posts WM_DLGGRID_DELETEKEY and clears nothing; Tab posts WM_DLGGRID_TABKEY, moves
    // along the filled rows and hands the focus on at their ends; the other keys keep the
    // current cell within the filled rows.
    BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

protected:
    // What every dialog grid's cells have: 256 rows of 20 pixels (the header's too), the
    // numeric edit (20010) with its user attributes 20007 to 20009, columns that cannot be
    // moved, white cells.
    void SetUpDialogCells();
    // Posts the message with row and column to the parent window.
    void Notify(UINT message, ROWCOL nRow, ROWCOL nCol) const;
    BOOL IsFilledRow(ROWCOL nRow) const { return nRow <= m_nMaxRow; }

private:
    // Whether Tab and the focus's arrival move the focus between the dialog's controls: not in
    // special mode 3 nor with a cell activation other than the kit's default.
    BOOL HandsFocusOn();
    // The first and last filled rows that are not hidden; 0 when none.
    ROWCOL FirstVisibleRow();
    ROWCOL LastVisibleRow();
    // The dialog's focus to the next control (or the previous one).
    void NextDialogControl(BOOL bPrevious);
    // Tab's own move: one cell right, or on to the next row (left on Shift); FALSE when it
    // cannot move.
    BOOL TabMove(BOOL bBack);
    // The keys other than Delete and Tab.
    BOOL FilledRowKey(UINT nChar, UINT nRepCnt, UINT nFlags);
};
