// The layout view's bars: the tool bar with its level and view boxes, the status bar, the
// palette of tools and the palette buttons' states.
#include "Layout.h"

#include "BPTLayout.h"
#include "LayoutShell.h"
#include "ToolState.h"
#include "TSXStatusBar.h"

#include "CubeCell.h"
#include "EntityBits.h"
#include "FieldIdConv.h"

#include "Hierarchy.h"

#include "VViewport.h"

#include "TSAccess.h"

#include "afxext.h"
#include "afxres.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const UINT kLevelComboId = 113;
const UINT kViewComboId = 129;
// Positions on the tool bar, counted from 0 with separators included. The separators there are
// stretched to make room for the two boxes, so these numbers must match the button row that
// BuildToolbar lays out.
const int kLevelComboButton = 3;
const int kViewComboButton = 10;
const UINT kPaletteId = 0xE810;
const UINT kPaletteBitmap = 193;
const UINT kLayoutBarName = 4035;
const UINT kPaletteName = 4036;
const UINT kFirstViewName = 33300;  // "Front View" to "Perspective"
// Outside the six names the view box lists (33300 to 33305); it is loaded only to measure how wide
// that box must be.
const UINT kWidestViewName = 33307;
const DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

// The palette's buttons; 0 is a separator.
const UINT kPaletteButtons[] = {601, 614, 612, 618, 0, 607, 613, 609, 610, 0, 617, 606};

// The view box's entries in order, by their projection.
const int kViewEntryProjection[] = {2, 4, 5, 6, 3, 1};

}  // namespace

// The inverse of SetCurrentView's switch: entry 0 gives projection 2, entry 5 gives 1. The table
// and the switch must change together. An entry out of range, such as the -1 of a box without a
// selection, gives 0.
int CLayout::ProjectionOfViewEntry(int entry)
{
    return entry >= 0 && entry < static_cast<int>(std::size(kViewEntryProjection)) ? kViewEntryProjection[entry] : 0;
}

namespace {

CFrameWnd* DockingFrameOf(const CWnd* pView) { return pView ? pView->GetParentFrame() : nullptr; }

// The box's width and drop-down height, as the level and view boxes are sized.
void PlaceCombo(CToolBar& bar, CComboBox& combo, int button, UINT id, int width)
{
    // For a separator the last argument is its width in pixels, not an image number. Setting it
    // moves the buttons to its right, so the rectangle is read only afterwards.
    bar.SetButtonInfo(button, id, TBBS_SEPARATOR, width);
    CRect rect;
    bar.GetItemRect(button, &rect);
    const int entries = combo.GetCount();
    // Index -1 asks for the height of the closed box, 0 for that of a list row. The window's
    // height covers the opened list too: a field of 22 with four rows of 16 gives 22 + int(4 *
    // 19.2) = 98. The entries must therefore be in the box before it is placed.
    int height = combo.GetItemHeight(-1) + static_cast<int>(entries * (combo.GetItemHeight(0) * 1.2));
    if (entries == 2)
        height += 5;
    combo.MoveWindow(rect.left, rect.top, width, height);
    combo.BringWindowToTop();
}

int TextWidth(CWnd& window, const CString& text)
{
    CClientDC dc(&window);
    CFont* pFont = window.GetFont();
    // A fresh device context carries the system's default font, so the window's own font is
    // selected for the measurement and the old one put back before the context is released.
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    const int width = dc.GetTextExtent(text).cx;
    if (pOld)
        dc.SelectObject(pOld);
    return width;
}

}  // namespace

// Tool bar, status bar and palette. --------------------------------------------------------

int CLayout::CreateToolBar()
{
    CFrameWnd* pFrame = DockingFrameOf(this);
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CTSAccess* pAccess = pShell ? pShell->GetAccess() : nullptr;
    // Bar and boxes stay in local owners until everything has succeeded, so a return of 0 leaves
    // the members as they were. The bar is declared before the boxes and thus destroyed after
    // them, its child windows.
    auto pBar = std::make_unique<CToolBar>();
    if (!pBar->CreateEx(pFrame ? static_cast<CWnd*>(pFrame) : GetParent(), TBSTYLE_FLAT, kBarStyle, CRect(2, 2, 2, 2),
                        AFX_IDW_TOOLBAR))
        return 0;
    CString name;
    name.LoadString(kLayoutBarName);
    pBar->SetWindowText(name);
    if (pAccess)
        pAccess->BuildToolbar(pBar.get(), 2, 4, 13);
    // Position 10 must exist before it can become a box's place. Without an access object the bar
    // has no buttons at all, and creation ends here.
    if (pBar->GetCount() <= kViewComboButton)
        return 0;  // the access library always leaves the boxes' places
    // Both places get a provisional width before either box reads its rectangle, since widening
    // position 3 shifts position 10. SetComboBox later fits them to their texts.
    pBar->SetButtonInfo(kViewComboButton, kViewComboId, TBBS_SEPARATOR, 103);
    pBar->SetButtonInfo(kLevelComboButton, kLevelComboId, TBBS_SEPARATOR, 94);
    TEXTMETRIC metric{};
    {
        CClientDC dc(pBar.get());
        dc.GetTextMetrics(&metric);
    }
    const double lineHeight = metric.tmHeight * 1.2;
    CFont* pFont = pShell ? pShell->GetToolbarFont() : nullptr;
    // A font object without a GDI font behind it counts as none, and the boxes then keep their
    // default font.
    if (pFont && !pFont->GetSafeHandle())
        pFont = nullptr;
    const auto makeCombo = [&](int button, UINT id) -> std::unique_ptr<CComboBox> {
        CRect rect;
        pBar->GetItemRect(button, &rect);
        // Room for six text lines, closed field included: a text height of 16 gives int(6 * 19.2)
        // = 115.
        rect.bottom = rect.top + static_cast<int>(6 * lineHeight);
        auto pCombo = std::make_unique<CComboBox>();
        if (!pCombo->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST, rect, pBar.get(), id))
            return nullptr;
        if (pFont)
            pCombo->SetFont(pFont);
        return pCombo;
    };
    auto pLevel = makeCombo(kLevelComboButton, kLevelComboId);
    // The view box is tried only once the level box exists, so the one test below catches the
    // failure of either.
    auto pView = pLevel ? makeCombo(kViewComboButton, kViewComboId) : nullptr;
    if (!pView)
        return 0;
    pView->BringWindowToTop();
    if (pFrame) {
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(pBar.get(), AFX_IDW_DOCKBAR_TOP);
    }
    m_pLevelCombo = pLevel.release();
    m_pViewCombo = pView.release();
    m_pToolBar = pBar.release();
    m_bOwnsBars = 1;
    return 1;
}

int CLayout::CreateStatusBar()
{
    CFrameWnd* pFrame = DockingFrameOf(this);
    auto pBar = std::make_unique<TSXStatusBar>();
    static const UINT panes[] = {0, 0, 0, 0, 0};
    if (!pBar->Create(pFrame ? static_cast<CWnd*>(pFrame) : GetParent(), WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      AFX_IDW_STATUS_BAR) ||
        !pBar->SetIndicators(panes, 5))
        return 0;
    // The longest coordinate text expected serves as the measure. With a width of 90 the first
    // pane gets 180, the second at least 180 and whatever is left over, and the last three 90
    // each.
    const int w = TextWidth(*pBar, "X: 23456.78 ft ");
    pBar->SetPaneInfo(0, 0, 0, 2 * w);
    pBar->SetPaneInfo(1, 0, SBPS_STRETCH, 2 * w);
    for (int pane = 2; pane <= 4; ++pane)
        pBar->SetPaneInfo(pane, 0, 0, w);
    m_pOwnStatusBar = pBar.release();
    m_pStatusBar = m_pOwnStatusBar;
    m_bOwnsBars = 1;
    return 1;
}

int CLayout::CreatePalette()
{
    CFrameWnd* pFrame = DockingFrameOf(this);
    auto pBar = std::make_unique<CToolBar>();
    if (!pBar->CreateEx(pFrame ? static_cast<CWnd*>(pFrame) : GetParent(), TBSTYLE_FLAT, kBarStyle, CRect(2, 2, 2, 2),
                        kPaletteId))
        return 0;
    // One image a button, in the buttons' order; SetButtons numbers them so, past the separators.
    const int places = static_cast<int>(std::size(kPaletteButtons));
    // Ten of the twelve places are buttons. The bitmap must hold that many images, while
    // SetButtons takes the full count with the separators.
    const int images = static_cast<int>(std::count_if(std::begin(kPaletteButtons), std::end(kPaletteButtons),
                                                      [](UINT id) { return id != 0; }));
    if (pBar->GetToolBarCtrl().AddBitmap(images, kPaletteBitmap) < 0 || !pBar->SetButtons(kPaletteButtons, places))
        return 0;
    CString name;
    name.LoadString(kPaletteName);
    pBar->SetWindowText(name);
    if (pFrame) {
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(pBar.get(), AFX_IDW_DOCKBAR_LEFT);
    }
    m_pPalette = pBar.release();
    m_bOwnsBars = 1;
    return 1;
}

void CLayout::DestroyBars()
{
    if (!m_bOwnsBars)
        return;
    // Takes the member by reference so that it ends up null. A window already gone with its frame
    // is not destroyed again, but its C++ object is still deleted.
    const auto destroy = [](auto*& pWnd) {
        if (pWnd && ::IsWindow(pWnd->m_hWnd))
            pWnd->DestroyWindow();
        delete pWnd;
        pWnd = nullptr;
    };
    // The boxes go before the tool bar, whose window would otherwise take theirs down with it.
    destroy(m_pLevelCombo);
    destroy(m_pViewCombo);
    destroy(m_pToolBar);
    destroy(m_pPalette);
    // Compared while the own pointer is still set: destroy nulls it, and m_pStatusBar would be
    // left pointing at a deleted bar. A status bar from elsewhere is left alone.
    if (m_pStatusBar == m_pOwnStatusBar)
        m_pStatusBar = nullptr;
    destroy(m_pOwnStatusBar);
    m_bOwnsBars = 0;
}

void CLayout::OnViewPalette()
{
    if (!m_pPalette)
        return;
    // Reads the bar's own style bit, which stays set while a parent window is hidden;
    // IsWindowVisible would also depend on the parents.
    const BOOL show = (m_pPalette->GetStyle() & WS_VISIBLE) == 0;
    m_pPalette->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // A floating palette's own small frame goes with it; the layout frame stays.
    if (CFrameWnd* pFloat = FloatingFrameOf(m_pPalette))
        pFloat->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (CFrameWnd* pDocking = m_pPalette->GetDockingFrame())
        pDocking->RecalcLayout();
}

// Null for a docked bar, because its parent frame is the layout's own, which callers must not
// hide.
CFrameWnd* CLayout::FloatingFrameOf(CControlBar* pBar)
{
    if (!pBar || !::IsWindow(pBar->m_hWnd) || !pBar->IsFloating())
        return nullptr;
    return pBar->GetParentFrame();
}

void CLayout::ShowFloatingBars(bool show)
{
    for (CToolBar* pBar : {m_pToolBar, m_pPalette}) {
        CFrameWnd* pFloat = FloatingFrameOf(pBar);
        if (!pFloat)
            continue;
        // Only the floating frame is hidden, so the bar keeps its visible bit. That bit decides on
        // the way back, and a palette the user switched off stays off.
        if (!show)
            pFloat->ShowWindow(SW_HIDE);
        else if (pBar->GetStyle() & WS_VISIBLE)
            pFloat->ShowWindow(SW_SHOWNOACTIVATE);
    }
}

void CLayout::OnUpdateViewPalette(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pPalette && (m_pPalette->GetStyle() & WS_VISIBLE) != 0);
}

// The boxes. -----------------------------------------------------------------------------

void CLayout::SetComboBox()
{
    if (m_pLevelCombo && ::IsWindow(m_pLevelCombo->m_hWnd)) {
        m_pLevelCombo->ResetContent();
        CLocationHierarchy hierarchy;
        CString name;
        HL_TYPE level = m_nRootLevel;
        int widest = 0;
        // Below a planogram the list stops at the planogram; from it down it runs to the bottom.
        while (hierarchy.GetNext(level, name)) {
            const int item = m_pLevelCombo->AddString(name);
            // The list starts at the root level, so a row number is not a level; the level travels
            // with the row.
            m_pLevelCombo->SetItemData(item, static_cast<DWORD_PTR>(level));
            widest = std::max(widest, TextWidth(*m_pToolBar, name));
            if (level == m_nCurrentLevel)
                m_pLevelCombo->SetCurSel(item);
            if (m_nRootLevel <= HL_LOCATION6 && level == HL_SECTION)
                break;
        }
        if (m_bFixtureAssembly && m_nRootLevel > HL_LOCATION6 && m_pLevelCombo->GetCount() > 0) {
            // In a fixture assembly the deepest level is dropped and the one above it selected,
            // overriding the loop's choice: of three rows, row 2 goes and row 1 is selected.
            const int last = m_pLevelCombo->GetCount() - 1;
            m_pLevelCombo->DeleteString(last);
            m_pLevelCombo->SetCurSel(std::max(0, last - 1));
        }
        if (m_pToolBar)
            PlaceCombo(*m_pToolBar, *m_pLevelCombo, kLevelComboButton, kLevelComboId, widest + 20);
    }
    if (m_pViewCombo && ::IsWindow(m_pViewCombo->m_hWnd)) {
        m_pViewCombo->ResetContent();
        for (UINT id = kFirstViewName; id < kFirstViewName + 6; ++id) {
            CString name;
            name.LoadString(id);
            m_pViewCombo->AddString(name);
        }
        // Must follow the filling, since ResetContent dropped the selection and an empty box
        // cannot take one.
        SetCurrentView();
        CString widest;
        widest.LoadString(kWidestViewName);
        if (m_pToolBar)
            PlaceCombo(*m_pToolBar, *m_pViewCombo, kViewComboButton, kViewComboId, TextWidth(*m_pToolBar, widest) + 20);
    }
}

void CLayout::SetCurrentView()
{
    if (!m_pViewCombo || !::IsWindow(m_pViewCombo->m_hWnd))
        return;
    // Projection 2 and any value not listed select the first entry.
    int entry = 0;
    switch (m_nProjection) {
    case 1: entry = 5; break;
    case 3: entry = 4; break;
    case 4: entry = 1; break;
    case 5: entry = 2; break;
    case 6: entry = 3; break;
    default: break;
    }
    m_pViewCombo->SetCurSel(entry);
}

void CLayout::OnViewChange()
{
    if (!m_pViewCombo)
        return;
    const int entry = m_pViewCombo->GetCurSel();
    OnProjectionChange(entry);
    // Hands the keyboard back to the view, so that arrow keys no longer change the box.
    SetFocus();
}

// Overlays. ------------------------------------------------------------------------------

int CLayout::CanUseOverlays() const
{
    if (m_bBPTLayout || m_bFixtureAssembly || m_nRootLevel > HL_SECTION)
        return 0;
    const float tolerance = 0.000001f;
    // Without a viewport the angles stay 0, which counts as a front view.
    float yaw = 0, pitch = 0, roll = 0;
    if (m_pViewport) {
        yaw = m_pViewport->GetCameraYaw();
        pitch = m_pViewport->GetCameraPitch();
        roll = m_pViewport->GetCameraRoll();
    }
    const bool front = std::fabs(yaw) < tolerance && std::fabs(pitch) < tolerance && std::fabs(roll) < tolerance;
    const bool down = std::fabs(yaw) < tolerance && std::fabs(roll) < tolerance && std::fabs(pitch - 90) < tolerance;
    // Levels grow downwards, so this is a root above the section, where only the view from
    // straight above allows overlays: pitch 90, yaw and roll 0.
    if (m_nRootLevel < HL_SECTION)
        return down ? 1 : 0;
    int fromTop = 0;
    const WORD topField = CFieldIdConv::AppField2MapField(928, HL_SECTION, ENTITY_LOCATION);
    // A section whose field is non-zero also needs the view from above. If the field is missing or
    // 0, the front view is required.
    if (m_pRootCell && m_pRootCell->GetIntValue(topField, &fromTop) && fromTop != 0)
        return down ? 1 : 0;
    return front ? 1 : 0;
}

// The palette's states. --------------------------------------------------------------------

namespace {
bool IsTool(const CToolState* pTool, int kind)
{
    return pTool && pTool->IsState(static_cast<TOOL_STATES>(kind));
}
}  // namespace

void CLayout::OnUpdatePaletteBrowse(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsTool(m_pToolState, TOOL_BROWSING)); }

void CLayout::OnUpdateAddNew(CCmdUI* pCmdUI)
{
    // Adding products is off in a BPT layout; at its other levels the tool stays enabled even when
    // the layout is read-only.
    if (m_bBPTLayout && m_nCurrentLevel == HL_PRODUCT) {
        pCmdUI->SetCheck(0);
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->SetCheck(IsTool(m_pToolState, TOOL_ADDING));
    pCmdUI->Enable(m_bBPTLayout || !IsReadOnly());
}

// Scanning and facings work on products only: at another level an active tool of the kind
// ends at its button's update.
void CLayout::UpdateProductTool(CCmdUI* pCmdUI, int kind)
{
    const bool products = m_nCurrentLevel == HL_PRODUCT;
    if (!products && IsTool(m_pToolState, kind))
        SetPaletteNormal();
    // Tests the level again, so the button loses its check in this same update whatever the tool
    // state has become.
    pCmdUI->SetCheck(products && IsTool(m_pToolState, kind));
    pCmdUI->Enable(products && !IsReadOnly());
}

void CLayout::OnUpdatePaletteScan(CCmdUI* pCmdUI) { UpdateProductTool(pCmdUI, TOOL_SCANNING); }
void CLayout::OnUpdatePaletteFacings(CCmdUI* pCmdUI) { UpdateProductTool(pCmdUI, TOOL_FACINGS); }

void CLayout::OnUpdatePaletteText(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsTool(m_pToolState, TOOL_TEXT_EDIT));
    // The camera is examined at each update, so turning the view switches this button and the line
    // button on or off.
    pCmdUI->Enable(!IsReadOnly() && CanUseOverlays());
}

void CLayout::OnUpdatePaletteLine(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsTool(m_pToolState, TOOL_LINE));
    pCmdUI->Enable(!IsReadOnly() && CanUseOverlays());
}

void CLayout::OnUpdatePaletteCamera(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsTool(m_pToolState, TOOL_AIMING));
    // With m_bUsingTalu set, the camera tool is offered only in projection 1, the view box's last
    // entry.
    pCmdUI->Enable(!m_bUsingTalu || m_nProjection == 1);
}
