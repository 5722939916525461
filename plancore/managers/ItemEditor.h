// CItemEditor: the floating item editor, a grid of one item's fields with a row of buttons
// under it, in its frame CIEFrameWnd; CIESaveDlg asks whether to save pending edits. Edits
// become one change request on the global document; the editor never writes the database.
#pragma once

#include "afxwin.h"

#include "HierarchyLevel.h"
#include "LayoutDialogs.h"
#include "SectionContext.h"

class CCubeCell;
class CGlobalDoc;
class CGridCfg;
class CGridSet;
class CIEGridWnd;
class CItemEditor;
class CRequest;
class CScanMgr;

// The frame of an item editor: the creator sets the level and owner before the view builds
// its children; the view always fills the client area.
class CIEFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CIEFrameWnd)
public:
    CIEFrameWnd();
    ~CIEFrameWnd() override;

    HL_TYPE m_eLevel = HL_NONE;   // the level whose cells the editor shows
    CWnd* m_pOwnerWnd = nullptr;  // the layout view, comparative graph or scanning manager

    // Hosts an editor as its owners do: the frame as a captioned, sizable window over the
    // owner at the rectangle, the view (id 119, filling the client area, receiving the
    // document's updates) active in it, its grid and buttons made, shown; made editable when
    // bEdit. The frame is the owner's to keep; null when a window cannot be made. As a child
    // the frame lies inside the owner at the rectangle (the owner's client coordinates);
    // otherwise it is a pop-up the owner owns.
    static CIEFrameWnd* HostEditor(CWnd* pOwner, LPCTSTR lpszCaption, const CRect& rect, HL_TYPE level,
                                   CItemEditor* pEditor, CDocument* pDoc, BOOL bEdit, BOOL bChild = FALSE);
    CItemEditor* GetEditor() const;
    // Set while the close box's close runs: an owner that lets go of the editor meanwhile
    // leaves the window to destroy itself.
    bool IsClosing() const { return m_bClosing; }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The close box: the editor asks about unsaved edits and tells its owner, which forgets
    // the window; then the window goes. The global document it shows stays open.
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    bool m_bClosing = false;
};

// "Changes have been made. Do you wish to save these changes?": IDOK for Save.
class CIESaveDlg : public CDialog {
public:
    enum { IDD = 227 };
    explicit CIESaveDlg(CWnd* pParent = nullptr);
    ~CIESaveDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

class CItemEditor : public CView, public CSectionContext, public CLayoutItemEditor {
    DECLARE_DYNCREATE(CItemEditor)
public:
    // Scan: a scan manager was given; edit: none, not read-only; browse: read-only.
    enum ITEM_EDITOR_MODES { modeScan = 0, modeEdit = 1, modeBrowse = 2 };

    // Location level 10, no product level, read-only, no title, no scan manager.
    CItemEditor();
    // The title (copied when given) replaces the mode's caption entirely.
    CItemEditor(HL_TYPE locLevel, HL_TYPE prodLevel, int bReadOnly, const CString* pTitle, CScanMgr* pScanMgr);
    ~CItemEditor() override;

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;

    // The global document, the frame's level and owner; the grid, the buttons and the
    // frame's place.
    void CreateChildren();
    // The grid by the configuration manager's default set (type 4 scanning, 5 with a
    // product level, else 3); 0 when its window cannot be made.
    int CreateGrid();
    // The buttons of the mode that are missing; 1.
    int CreateButtons();
    // Shows a cell's fields; in edit mode a change request for the cell starts.
    void SetCubeCell(const CCubeCell* pCell) override;
    // Shows a request (the scanning manager's product), which the grid takes over.
    void SetRequest(CRequest* pRequest, HL_TYPE level);
    // Switches between browsing and editing: the buttons follow the mode.
    void SetReadOnly(int bReadOnly) override;
    // The section of the layout served (m_pContextCell).
    void SetSectionCell(CCubeCell* pSection) override { m_pContextCell = pSection; }
    // Only ever clears the grid's modified flag.
    void SetModified(int bModified);
    // The grid's pending changes applied on the document, when editable.
    void ApplyChanges(CGlobalDoc* pDoc);
    // Asks to save pending edits (dialog 227), then lets the owner close the editor.
    void CloseItemEditor();
    // Tells the owner to hide or drop the editor: the layout view, the comparative graph
    // or the scan manager, whichever opened it.
    void NotifyParentToClose(int bForget);
    void OnEditCopy();
    void OnEditPaste();

    ITEM_EDITOR_MODES GetMode() const { return m_eMode; }
    HL_TYPE GetCurrentLevel() const { return m_locLevel; }
    HL_TYPE GetProdLevel() const { return m_prodLevel; }
    void SetLocLevel(HL_TYPE level) { m_locLevel = level; }
    void SetProdLevel(HL_TYPE level) { m_prodLevel = level; }
    int IsReadOnly() const { return m_bReadOnly; }
    CIEGridWnd* GetGrid() const { return m_pGrid; }
    CGridSet* GetGridSet() const { return m_pGridSet; }
    CScanMgr* GetScanMgr() const { return m_pScanMgr; }
    const CCubeCell* GetShownCell() const { return m_pShownCell; }
    const CString& GetTitle() const { return m_strTitle; }

    // The frame's new rectangle (relative to the same origin as the inputs): M the main
    // window, C its client area, O the owner's frame, E the editor frame; rows and the row
    // height of a grid, or rowHeight < 0 without one.
    static CRect PlaceRect(const CRect& M, const CRect& C, const CRect& O, const CRect& E, BOOL bOwnerMaximised,
                           int rows, int rowHeight);
    // Places the frame beside the owner's frame inside the main window.
    void PlaceWindow();
    // Lays the grid and the buttons out in the client area.
    void PlaceChildren();

    // The planogram-section cell of the layout the editor serves, written by the layout's
    // owner; the cells' value lookup takes it as the section context.
    CCubeCell* m_pContextCell = nullptr;
    // Written by the cells' value lookup: the location-roll cell whose calculated value was
    // found (null when none); calculated fields above level 7 are then evaluated on it.
    CCubeCell* m_pCalcCell = nullptr;

    CCubeCell* GetContextCell() const override { return m_pContextCell; }
    CCubeCell* GetCalcCell() const override { return m_pCalcCell; }
    void SetCalcCell(CCubeCell* pCell) override { m_pCalcCell = pCell; }

protected:
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDisplayColumns();
    afx_msg void OnButtonApply();
    afx_msg void OnButtonClear();
    afx_msg void OnButtonQuit();
    afx_msg void OnButtonOk();
    // Cancel (122): closes without applying.
    afx_msg void OnButtonCancel();
    DECLARE_MESSAGE_MAP()

private:
    void SetMode();
    // The title: the creator's, else "Item Editor - " and the mode's word.
    void SetTitle();
    // The level a cell or request of the level is shown at: the product level when the
    // product hierarchy holds it, else the location level.
    void ClassifyLevel(HL_TYPE level);
    CGridCfg* CurrentLayout() const;
    // The product drawing follows applied product changes in a layout owner.
    void RefreshOwnerProducts();
    // The buttons in display order.
    int Buttons(CButton* buttons[4]) const;
    void DeleteButton(CButton*& pButton);

    int m_bReadOnly = 1;
    CIEGridWnd* m_pGrid = nullptr;
    CScanMgr* m_pScanMgr = nullptr;
    CGridSet* m_pGridSet = nullptr;
    CButton* m_pFieldsButton = nullptr;
    CButton* m_pQuitButton = nullptr;
    CButton* m_pApplyButton = nullptr;
    CButton* m_pClearButton = nullptr;
    HL_TYPE m_locLevel = HL_PRODUCT;
    HL_TYPE m_prodLevel = HL_NONE;
    CWnd* m_pOwnerWnd = nullptr;
    CGlobalDoc* m_pGlobalDoc = nullptr;
    CString m_strTitle;
    ITEM_EDITOR_MODES m_eMode = modeBrowse;
    const CCubeCell* m_pShownCell = nullptr;
};
