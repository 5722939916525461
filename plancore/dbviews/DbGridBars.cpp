// The database grids' bars: the tool bar with the level box and the four-pane status bar the
// view makes in its frame, the level box's list and the level switch through the filter
// dialog, the plane name in pane 1, and the floating bar that follows the view's activation.
#include "dbviews/DbGridView.h"

#include "dbviews/DatabaseDoc.h"

#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "ViewBars.h"

#include "CubeCell.h"
#include "Plane.h"

#include "GridCfg.h"

#include "Hierarchy.h"
#include "TSAccess.h"

#include "afxext.h"
#include "afxwin.h"

#include <algorithm>
#include <cmath>
#include <memory>

// The order counts: location levels come first, so item 0, which a view that selects the first
// level when its own is not listed falls back on, is the top location level whenever there is one.
// The tool bar measures this list for its width and SetComboBox fills the box from it.
std::vector<std::pair<HL_TYPE, CString>> CDbGridView::GetComboLevels() const
{
    std::vector<std::pair<HL_TYPE, CString>> levels;
    HL_TYPE level = HL_NONE;
    CString name;
    CLocationHierarchy locations;
    for (int more = locations.GetTop(level, name); more; more = locations.GetNext(level, name))
        levels.emplace_back(level, name);
    // The product levels down to the merchandise members above the last level.
    CProductHierarchy products;
    // The level is tested before it is added, so level 20 ends the walk without being listed
    // itself.
    for (int more = products.GetTop(level, name); more && level != static_cast<HL_TYPE>(20);
         more = products.GetNext(level, name))
        levels.emplace_back(level, name);
    return levels;
}

// The bar and the box stay in local smart pointers until every step has succeeded. A failure on
// the way destroys what was made and leaves both members as they were.
BOOL CDbGridView::CreateToolBar()
{
    CFrameWnd* pParent = GetParentFrame();
    CString text;
    text.LoadString(GetToolBarTextId());
    std::unique_ptr<CToolBar> pBar(CreateViewToolBar(pParent, text));
    if (!pBar)
        return FALSE;
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // Without a main frame or an access object no buttons are added, and the count test below then
    // supplies the one button that the level box needs.
    if (CTSAccess* pAccess = pMain ? pMain->GetAccess() : nullptr)
        pAccess->BuildToolbar(pBar.get(), GetAccessModule(), 4, 13);
    if (pBar->GetCount() == 0) {
        // No bar of the module: the level box gets a button of its own.
        const UINT place = kGridLevelComboId;
        pBar->SetButtons(&place, 1);
    }
    // Button 0 carries the level box, as wide as the widest level name.
    int widest = 0;
    {
        CClientDC dc(pBar.get());
        for (const auto& [level, name] : GetComboLevels())
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(name).cx));
    }
    // For a separator the last argument is its width in pixels, which is how the bar keeps room
    // for a child control: a widest name of 90 pixels reserves 120.
    pBar->SetButtonInfo(0, kGridLevelComboId, TBBS_SEPARATOR, widest + 30);
    CRect rect;
    pBar->GetItemRect(0, &rect);
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CFont* pFont = pApp ? pApp->GetToolbarFont() : nullptr;
    int textHeight = 13;
    LOGFONT logFont{};
    // A negative lfHeight is a character height and a positive one a cell height, so the sign is
    // dropped. Without a usable font the 13 stays.
    if (pFont && pFont->GetSafeHandle() && pFont->GetLogFont(&logFont) && logFont.lfHeight != 0)
        textHeight = std::abs(static_cast<int>(logFont.lfHeight));
    // A combo box is created with the height of its opened list included, so this is five text
    // lines and not the height of the closed box: 13 gives about 78 pixels. SetComboBox later fits
    // it to the real number of levels.
    rect.bottom = rect.top + static_cast<int>(5 * (textHeight * 1.2));
    auto pCombo = std::make_unique<CComboBox>();
    if (!pCombo->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST, rect, pBar.get(),
                        kGridLevelComboId))
        return FALSE;
    if (pFont && pFont->GetSafeHandle())
        pCombo->SetFont(pFont);
    DockViewToolBar(pParent, pBar.get());
    delete m_pLevelCombo;
    m_pLevelCombo = pCombo.release();
    m_pToolBar = pBar.release();
    return TRUE;
}

BOOL CDbGridView::CreateStatusBar()
{
    m_pStatusBar = CreateViewStatusBar(GetParentFrame(), this);
    return m_pStatusBar != nullptr;
}

void CDbGridView::DestroyBars()
{
    // The level box is a child window of the tool bar, so it goes before its parent; destroying
    // the bar first would take the box's window with it.
    DeleteViewWindow(m_pStatusBar);
    DeleteViewWindow(m_pLevelCombo);
    DeleteViewWindow(m_pToolBar);
}

void CDbGridView::SetComboBox()
{
    if (!m_pLevelCombo || !::IsWindow(m_pLevelCombo->m_hWnd))
        return;
    m_pLevelCombo->ResetContent();
    int current = -1;
    for (const auto& [level, name] : GetComboLevels()) {
        const int item = m_pLevelCombo->AddString(name);
        // The level travels with its item, so OnLevelChange and SelectComboLevel read it back from
        // there and never infer it from the item's position.
        m_pLevelCombo->SetItemData(item, static_cast<DWORD_PTR>(level));
        if (level == m_nLevel)
            current = item;
    }
    // SetCurSel sends no selection change message, so filling the box does not start a level
    // switch. Item -1 leaves it with nothing selected.
    m_pLevelCombo->SetCurSel(current >= 0 ? current : (SelectsFirstLevelWhenNotListed() ? 0 : -1));
    // The drop-down shows every level.
    CRect rect;
    m_pLevelCombo->GetWindowRect(&rect);
    m_pLevelCombo->GetParent()->ScreenToClient(&rect);
    // The factor is applied to one item and cut to whole pixels before multiplying: 8 levels of 16
    // pixels give 8 * 19 = 152, plus the height of the closed field, which index -1 asks for.
    const int height = m_pLevelCombo->GetCount() * static_cast<int>(m_pLevelCombo->GetItemHeight(0) * 1.2) +
                       m_pLevelCombo->GetItemHeight(-1);
    m_pLevelCombo->MoveWindow(rect.left, rect.top, rect.Width(), height);
}

// Only the box changes here, not m_nLevel. A level that is not in the list leaves the selection
// alone.
void CDbGridView::SelectComboLevel(HL_TYPE level)
{
    if (!m_pLevelCombo)
        return;
    for (int item = 0; item < m_pLevelCombo->GetCount(); ++item)
        if (static_cast<HL_TYPE>(m_pLevelCombo->GetItemData(item)) == level)
            m_pLevelCombo->SetCurSel(item);
}

// The switch is all or nothing: level, layout, filter and box either all move to the new level or
// are all put back. The pending edit is written first, while m_nLevel and the document still
// belong to the old level, because the record id field depends on the level.
void CDbGridView::OnLevelChange()
{
    CommitPendingEdit();
    if (!m_pLevelCombo)
        return;
    const int item = m_pLevelCombo->GetCurSel();
    if (item < 0)
        return;
    const auto level = static_cast<HL_TYPE>(m_pLevelCombo->GetItemData(item));
    if (level == m_nLevel)
        return;
    const HL_TYPE old = m_nLevel;
    CGridCfg* pCfg = nullptr;
    // A level the grid set has no layout of keeps the grid as it is.
    if (!m_pDbGridSet || !m_pDbGridSet->GetGridCfg(level, pCfg)) {
        MessageBeep(0);
        SelectComboLevel(old);
        return;
    }
    CWaitCursor wait;
    m_nLevel = level;
    GetFilterForLevel(m_nLevel);
    // A FALSE result means the new level was not taken up, and everything set so far is undone
    // below.
    if (DoFilter())
        return;
    m_nLevel = old;
    // The layout has to follow the level back, since FieldDefOf looks up every edited cell's field
    // in m_pGridCfg.
    if (m_pDbGridSet && m_pDbGridSet->GetGridCfg(m_nLevel, pCfg))
        m_pGridCfg = pCfg;
    GetFilterForLevel(m_nLevel);
    SelectComboLevel(old);
}

void CDbGridView::SetPlaneTypeMsg()
{
    const CCubeCell* pCell = GetDocument() ? GetDocument()->GetCurrentCell() : nullptr;
    // With no current cell the pane keeps its last text.
    if (pCell && m_pStatusBar && ::IsWindow(m_pStatusBar->m_hWnd))
        m_pStatusBar->SetPaneText(1, CPlane::GetPlaneName(pCell->GetPlaneType()));
}

void CDbGridView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CTsyViewGrid::OnActivateView(bActivate, pActivateView, pDeactiveView);
    SetTitle();
    ShowFloatingViewBar(m_pToolBar, GetParentFrame(), bActivate);
}
