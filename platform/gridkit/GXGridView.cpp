/*
 * Connects the grid to the view framework. OnInitialUpdate ties the grid to this window and sets
 * it up; after that the overrides and command handlers hand drawing, printing and clipboard work
 * to the grid's own methods. The print commands go to CView's handlers, which come back through
 * the printing overrides below.
 */
#include "GXGridView.h"

#include "afxres.h"
#include "afxwin.h"

IMPLEMENT_DYNAMIC(CGXView, CView)

CGXView::CGXView() = default;

CGXView::~CGXView() = default;

IMPLEMENT_DYNCREATE(CGXGridView, CGXView)

BEGIN_MESSAGE_MAP(CGXGridView, CGXGridHost<CGXView>)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
END_MESSAGE_MAP()

CGXGridView::CGXGridView() = default;

CGXGridView::~CGXGridView() = default;

BOOL CGXGridView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Both scroll bar styles are set before the window exists, so the bars are there when
    // OnInitialUpdate reaches UpdateScrollbars.
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CGXView::PreCreateWindow(cs);
}

void CGXGridView::OnInitialUpdate()
{
    CGXView::OnInitialUpdate();
    if (m_bInitDone)
        return;
    // Set before the set-up runs, so a nested initial update coming from OnGridInitialUpdate
    // returns above instead of starting over.
    m_bInitDone = TRUE;
    SetGridWnd(this);
    RegisterDefaultControls();
    OnGridInitialUpdate();
    UpdateScrollbars();
}

void CGXGridView::OnDraw(CDC* pDC) { DoPaint(pDC); }

BOOL CGXGridView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CGXGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { OnGridBeginPrinting(pDC, pInfo); }

void CGXGridView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { OnGridPrint(pDC, pInfo); }

void CGXGridView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { OnGridEndPrinting(pDC, pInfo); }

void CGXGridView::OnEditCopy() { Copy(); }

void CGXGridView::OnEditCut() { Cut(); }

void CGXGridView::OnEditPaste() { Paste(); }

void CGXGridView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(CanCopy()); }

// Cutting also changes the cells, so a read-only grid still offers Copy but not Cut.
void CGXGridView::OnUpdateEditCut(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsReadOnly() && CanCopy()); }

void CGXGridView::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(CanPaste()); }
