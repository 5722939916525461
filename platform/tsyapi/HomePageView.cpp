/*
 * Shows a scrolling page of commands, grouped in columns, and posts the chosen one to the main
 * window. The groups come from a fixed table and the application's recent file list; after a
 * change in that list they are rebuilt, laid out and then updated, in this order, because
 * rebuilding discards rectangles and enabled states. Whether an entry is enabled is asked of the
 * main window's command routing, again before each activation. Drawing, keyboard and mouse code
 * share one running entry index that counts through all groups.
 */
#include "HomePageView.h"

#include "MainFrameMessages.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CHomePageView, CScrollView)

BEGIN_MESSAGE_MAP(CHomePageView, CScrollView)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The page's fixed entries: the modules no menu of the main window holds, beside the
// managers a planner starts most, each by the command the main window handles.
struct PageItem {
    const char* group;      // a new group starts where this is set
    UINT id;
    const char* text;
};
// The order here is the order on the page, and a row's position is its entry index. The four
// groups hold 8, 4, 10 and 7 entries, so the recent planograms begin at index 29.
const PageItem kItems[] = {
    {"Planograms", 33045, "Planogram Manager"},
    {nullptr, 33059, "Planogram Assignment Manager"},
    {nullptr, 33101, "Planogram Maintenance Manager"},
    {nullptr, 33068, "BPT Manager"},
    {nullptr, 51720, "Fixture Assembly Manager"},
    {nullptr, 51719, "Modeling Manager"},
    {nullptr, 33027, "Model Products"},
    {nullptr, 33062, "Item Analysis"},
    {"Assortment", 118, "Assortment Planning"},
    {nullptr, 135, "Store Clustering"},
    {nullptr, 114, "Cluster Manager"},
    {nullptr, 33167, "Merchandise Layout Plan"},
    {"Automation", 33100, "Automation Results"},
    {nullptr, 33197, "Layout Automation Results Viewer"},
    {nullptr, 33067, "Automation Settings"},
    {nullptr, 33099, "Job Manager"},
    {nullptr, 33192, "KPI Profiles"},
    {nullptr, 33190, "Manage Layers"},
    {nullptr, 33191, "Automation Cycle Set-up"},
    {nullptr, 33195, "Layout Automation Settings"},
    {nullptr, 33196, "Layout Job Manager"},
    {nullptr, 33198, "Layout Affinity Group Manager"},
    {"Publishing and Data", 33161, "Distribute"},
    {nullptr, 33169, "Reports"},
    {nullptr, 33149, "Notification Log"},
    {nullptr, 142, "Directory"},
    {nullptr, 159, "Database Catalog"},
    {nullptr, 160, "Database Editor"},
    {nullptr, 33171, "CAD Launch"},
};

const char* const kTitle = "Home Page";
const char* const kRecentGroup = "Recent Planograms";
const char* const kSelectPlanogram = "Select Planogram...";
const UINT kFirstRecent = 57616;   // the File menu's recent planograms
// The recent entries take one command id for each position, so four of them use 57616 to 57619.
const int kMaxRecent = 4;

// Page geometry, in pixels.
const int kMargin = 16;
const int kColumnGap = 24;
const int kRowGap = 20;
const int kEntryPadX = 10;
const int kEntryPadY = 3;
const int kMinColumn = 200;

// An update of an entry: it records what the command's update handler decides.
class CHomePageCmdUI : public CCmdUI {
public:
    BOOL m_bOn = FALSE;
    // The base version would enable or disable the window in m_pOther, which UpdateEntries sets to
    // this view.
    void Enable(BOOL bOn) override
    {
        m_bOn = bOn;
        // Tells DoUpdate that the state is decided. Otherwise, called with TRUE, it sets the state
        // itself by whether the command has a handler.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

}  // namespace

CHomePageView::CHomePageView()
{
    // There is no window yet, so only ids and texts are set; the rectangles wait for LayOut.
    BuildGroups();
}

CHomePageView::~CHomePageView() = default;

// Covers the fixed table only, without the recent planograms and the select entry.
std::vector<UINT> CHomePageView::GetListedCommands()
{
    std::vector<UINT> ids;
    for (const PageItem& item : kItems)
        ids.push_back(item.id);
    return ids;
}

// Makes all entries anew, so pointers from GetEntries or EntryAt are dangling afterwards, and
// LayOut and UpdateEntries have to follow before the page is right again.
void CHomePageView::BuildGroups()
{
    m_groups.clear();
    for (const PageItem& item : kItems) {
        if (item.group || m_groups.empty())
            m_groups.push_back(Group{item.group ? item.group : "", CRect(), {}});
        Entry entry;
        entry.nID = item.id;
        entry.nMessage = WM_COMMAND;
        entry.strText = item.text;
        m_groups.back().entries.push_back(entry);
    }
    Group recent{kRecentGroup, CRect(), {}};
    for (size_t i = 0; i < m_recent.size(); ++i) {
        Entry entry;
        entry.nID = kFirstRecent + static_cast<UINT>(i);
        entry.nMessage = WM_COMMAND;
        entry.strText = m_recent[i];
        recent.entries.push_back(entry);
    }
    // Added even when there are no recent planograms, so the page has at least one entry in this
    // group. The id stays 0 because the entry is sent as its own message, not as a command.
    Entry select;
    select.nID = 0;
    select.nMessage = WM_SELECT_PLANOGRAM;
    select.strText = kSelectPlanogram;
    recent.entries.push_back(select);
    m_groups.push_back(recent);
    // The recent list may have become shorter. With two recent planograms there are 29 + 2 + 1 =
    // 32 entries, and a focus beyond 31 is pulled back to 31.
    m_nFocus = std::min(std::max(m_nFocus, 0), EntryCount() - 1);
}

// Answers TRUE only when the names or their order changed, which spares UpdateEntries a new layout
// at each idle call. Without an application or a list the names are simply empty.
BOOL CHomePageView::ReadRecentList()
{
    std::vector<CString> names;
    CWinApp* pApp = AfxGetApp();
    if (CRecentFileList* pList = pApp ? pApp->m_pRecentFileList : nullptr) {
        for (int i = 0; i < std::min(pList->GetSize(), kMaxRecent); ++i) {
            CString name;
            if (!pList->GetDisplayName(name, i, "", 0, TRUE))
                break;
            names.push_back(name);
        }
    }
    if (names == m_recent)
        return FALSE;
    m_recent = names;
    return TRUE;
}

// The position in the result is the running index that EntryAt takes. The pointers hold until the
// next BuildGroups.
std::vector<const CHomePageView::Entry*> CHomePageView::GetEntries() const
{
    std::vector<const Entry*> entries;
    for (const Group& group : m_groups)
        for (const Entry& entry : group.entries)
            entries.push_back(&entry);
    return entries;
}

int CHomePageView::EntryCount() const
{
    int count = 0;
    for (const Group& group : m_groups)
        count += static_cast<int>(group.entries.size());
    return count;
}

// Takes the size of each group off the index until the rest falls inside one. Index 9 passes the 8
// entries of the first group and leaves 1, the second entry of "Assortment". An index outside the
// page gives null.
CHomePageView::Entry* CHomePageView::EntryAt(int nEntry)
{
    if (nEntry < 0)
        return nullptr;
    for (Group& group : m_groups) {
        if (nEntry < static_cast<int>(group.entries.size()))
            return &group.entries[static_cast<size_t>(nEntry)];
        nEntry -= static_cast<int>(group.entries.size());
    }
    return nullptr;
}

// The first match wins, so a recent planogram with the same text as a fixed entry is not the one
// found.
int CHomePageView::FindEntry(LPCTSTR lpszText) const
{
    std::vector<const Entry*> entries = GetEntries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->strText == lpszText)
            return static_cast<int>(i);
    return -1;
}

// Entry rectangles are kept in page coordinates; taking off the scroll position gives window
// coordinates. With the page scrolled down by 100, a top of 140 becomes 40. An unknown index gives
// an empty rectangle, which InvalidateEntry ignores.
CRect CHomePageView::GetEntryClientRect(int nEntry) const
{
    std::vector<const Entry*> entries = GetEntries();
    if (nEntry < 0 || nEntry >= static_cast<int>(entries.size()))
        return CRect();
    CRect rect = entries[static_cast<size_t>(nEntry)]->rect;
    CPoint origin = GetDeviceScrollPosition();
    rect.OffsetRect(-origin.x, -origin.y);
    return rect;
}

void CHomePageView::UpdateEntries()
{
    // Done before the states are asked for, since a rebuild replaces the entries and can change
    // their number.
    if (ReadRecentList()) {
        BuildGroups();
        LayOut();
        Invalidate();
    }
    // The main window routes the update as it does for its menus: the active view, its
    // document, its frame, the main frame, the application.
    CWnd* pMain = AfxGetMainWnd();
    int index = 0;
    for (Group& group : m_groups) {
        for (Entry& entry : group.entries) {
            BOOL bOn = FALSE;
            if (pMain && entry.nMessage == WM_COMMAND) {
                CHomePageCmdUI state;
                state.m_nID = entry.nID;
                state.m_nIndex = static_cast<UINT>(index);
                state.m_pOther = this;
                state.DoUpdate(pMain, TRUE);
                bOn = state.m_bOn;
            } else if (pMain) {
                bOn = TRUE;   // the main window answers its private messages at any time
            }
            // This runs on idle, key presses and clicks, so only entries whose state changed are
            // repainted.
            if (bOn != entry.bEnabled) {
                entry.bEnabled = bOn;
                InvalidateEntry(index);
            }
            ++index;
        }
    }
}

BOOL CHomePageView::Activate(int nEntry)
{
    // The state on screen may be out of date, and this call can rebuild the groups, so the entry
    // is looked up only afterwards.
    UpdateEntries();
    Entry* pEntry = EntryAt(nEntry);
    CWnd* pMain = AfxGetMainWnd();
    if (!pEntry || !pEntry->bEnabled || !pMain)
        return FALSE;
    // Posted, not sent: the command runs after the current key or mouse handler has returned. TRUE
    // therefore means that it was queued, not that it was carried out.
    if (pEntry->nMessage == WM_COMMAND)
        pMain->PostMessage(WM_COMMAND, pEntry->nID, 0);
    else if (pEntry->nMessage == WM_SELECT_PLANOGRAM)
        pMain->PostMessage(WM_SELECT_PLANOGRAM, SELECT_PLANOGRAM_AND_OPEN, 0);  // the choice opens
    else
        pMain->PostMessage(pEntry->nMessage, 0, 0);
    return TRUE;
}

void CHomePageView::MakeFonts()
{
    // The old fonts are dropped first, so the fonts can be made again on the same objects.
    m_fontPage.DeleteObject();
    m_fontTitle.DeleteObject();
    LOGFONT lf{};
    CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)))->GetLogFont(&lf);
    m_fontPage.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontTitle.CreateFontIndirect(&lf);
}

// Groups stand as columns side by side, as many as the window's width takes, further rows
// below; the page scrolls when the window is smaller than the page.
void CHomePageView::LayOut()
{
    if (!m_fontPage.GetSafeHandle())
        MakeFonts();
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(&m_fontTitle);
    const int titleHeight = dc.GetTextExtent(kTitle).cy;
    // All columns share one width, that of the widest title or entry text plus its padding, but at
    // least kMinColumn.
    int columnWidth = kMinColumn;
    for (const Group& group : m_groups)
        columnWidth = std::max<int>(columnWidth, dc.GetTextExtent(group.strTitle).cx + 2 * kEntryPadX);
    dc.SelectObject(&m_fontPage);
    const int entryHeight = dc.GetTextExtent("Ag").cy + 2 * kEntryPadY;
    for (const Group& group : m_groups)
        for (const Entry& entry : group.entries)
            columnWidth = std::max<int>(columnWidth, dc.GetTextExtent(entry.strText).cx + 2 * kEntryPadX);
    dc.SelectObject(pOld);

    CRect client;
    GetClientRect(&client);
    // Never less than one column, so a narrow window gets a single column and scrolls sideways.
    const int available = std::max<int>(client.Width() - 2 * kMargin, columnWidth);
    // n columns have only n - 1 gaps, so one gap is added to the available width before dividing.
    // A client width of 1000 leaves 968; with columns of 200 that is 992 / 224, so 4 columns,
    // which take 872 pixels.
    const int columns = std::max(1, (available + kColumnGap) / (columnWidth + kColumnGap));

    int top = kMargin + titleHeight + kRowGap;
    int rowBottom = top;
    int column = 0;
    for (Group& group : m_groups) {
        // A new row starts below the tallest group of the row above, which rowBottom tracks. With
        // 4 columns the fifth group, the recent planograms, opens the second row.
        if (column == columns) {
            column = 0;
            top = rowBottom + kRowGap;
        }
        const int left = kMargin + column * (columnWidth + kColumnGap);
        group.rect = CRect(left, top, left + columnWidth, top + entryHeight);
        int y = group.rect.bottom + kEntryPadY;
        for (Entry& entry : group.entries) {
            entry.rect = CRect(left, y, left + columnWidth, y + entryHeight);
            y += entryHeight;
        }
        rowBottom = std::max(rowBottom, y);
        ++column;
    }
    const int width = kMargin * 2 + columns * columnWidth + (columns - 1) * kColumnGap;
    SetScrollSizes(MM_TEXT, CSize(width, rowBottom + kMargin), CSize(columnWidth, entryHeight * 8),
                   CSize(entryHeight, entryHeight));
}

void CHomePageView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    ReadRecentList();
    BuildGroups();
    LayOut();
    UpdateEntries();
    // Needs the states from UpdateEntries. Starting from -1, the search tries entry 0 first; if
    // nothing is enabled the focus stays -1 and no entry is marked.
    m_nFocus = NextEnabled(-1, 1);
    Invalidate();
}

void CHomePageView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // An update may lay out the page, which needs a window to measure with.
    if (bActivate && ::IsWindow(m_hWnd))
        UpdateEntries();
}

LRESULT CHomePageView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // A hidden page is not kept current; it catches up when it is activated or on the first idle
    // update while visible.
    if (IsWindowVisible())
        UpdateEntries();
    return 0;
}

BOOL CHomePageView::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    return TRUE;
}

void CHomePageView::OnDraw(CDC* pDC)
{
    if (!m_fontPage.GetSafeHandle())
        MakeFonts();
    CRect page(CPoint(0, 0), GetTotalSize());
    CRect client;
    GetClientRect(&client);
    client.OffsetRect(GetDeviceScrollPosition());
    // A window larger than the page shows area beyond it, so the fill covers both the page and the
    // visible part, the latter moved into page coordinates.
    page.UnionRect(&page, &client);
    pDC->FillSolidRect(&page, ::GetSysColor(COLOR_WINDOW));
    pDC->SetBkMode(TRANSPARENT);

    CFont* pOld = pDC->SelectObject(&m_fontTitle);
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->TextOut(kMargin, kMargin, kTitle);

    const bool focused = ::GetFocus() == m_hWnd;
    int index = 0;
    for (const Group& group : m_groups) {
        pDC->SelectObject(&m_fontTitle);
        pDC->FillSolidRect(&group.rect, ::GetSysColor(COLOR_BTNFACE));
        pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        CRect title = group.rect;
        title.DeflateRect(kEntryPadX, 0);
        pDC->DrawText(group.strTitle, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        pDC->SelectObject(&m_fontPage);
        for (const Entry& entry : group.entries) {
            const bool marked = index == m_nFocus;
            COLORREF text = ::GetSysColor(entry.bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            if (marked && focused) {
                pDC->FillSolidRect(&entry.rect, ::GetSysColor(COLOR_HIGHLIGHT));
                // A disabled entry keeps its gray text even on the highlight, so the mark does not
                // make it look available.
                if (entry.bEnabled)
                    text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            }
            pDC->SetTextColor(text);
            CRect box = entry.rect;
            box.DeflateRect(kEntryPadX, 0);
            pDC->DrawText(entry.strText, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
            if (marked && focused)
                pDC->DrawFocusRect(&entry.rect);
            ++index;
        }
    }
    pDC->SelectObject(pOld);
}

void CHomePageView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // A minimized window reports a size of 0, for which a layout would be of no use.
    if (cx > 0 && cy > 0)
        LayOut();
}

void CHomePageView::OnSysColorChange()
{
    // Colours are fetched at each drawing and not stored, so a repaint is enough.
    Invalidate();
}

void CHomePageView::InvalidateEntry(int nEntry)
{
    if (!::IsWindow(m_hWnd))
        return;
    CRect rect = GetEntryClientRect(nEntry);
    // No erase is requested, because OnDraw fills the background itself and an erase before it
    // would flicker.
    if (!rect.IsRectEmpty())
        InvalidateRect(&rect, FALSE);
}

void CHomePageView::ScrollToEntry(int nEntry)
{
    Entry* pEntry = EntryAt(nEntry);
    if (!pEntry)
        return;
    CRect client;
    GetClientRect(&client);
    CPoint pos = GetScrollPosition();
    const CRect& r = pEntry->rect;
    // The group's title stays in sight with its first entry.
    int top = r.top;
    for (const Group& group : m_groups)
        if (!group.entries.empty() && &group.entries.front() == pEntry)
            top = group.rect.top;
    // Scrolls only as far as needed. In a window 400 high at position 100, an entry ending at 560
    // lies below the visible 500, so the position becomes 560 - 400 + 3 = 163.
    if (top < pos.y)
        pos.y = top - kEntryPadY;
    else if (r.bottom > pos.y + client.Height())
        pos.y = r.bottom - client.Height() + kEntryPadY;
    if (r.left < pos.x)
        pos.x = r.left - kMargin;
    else if (r.right > pos.x + client.Width())
        pos.x = r.right - client.Width() + kMargin;
    pos.x = std::max<LONG>(pos.x, 0);
    pos.y = std::max<LONG>(pos.y, 0);
    if (pos != GetScrollPosition()) {
        ScrollToPosition(pos);
        Invalidate();
    }
}

void CHomePageView::MoveFocus(int nEntry)
{
    // Also turns away the -1 that NextEnabled can return.
    if (nEntry < 0 || nEntry >= EntryCount())
        return;
    // The old entry is invalidated while m_nFocus still names it, the new one only after
    // scrolling, because its window rectangle depends on the scroll position.
    InvalidateEntry(m_nFocus);
    m_nFocus = nEntry;
    ScrollToEntry(nEntry);
    InvalidateEntry(m_nFocus);
}

// Tries each entry once, going round the ends, and comes to nFrom last. If none is enabled, nFrom
// comes back unchanged.
int CHomePageView::NextEnabled(int nFrom, int nStep) const
{
    std::vector<const Entry*> entries = GetEntries();
    const int count = static_cast<int>(entries.size());
    if (count == 0)
        return -1;
    int index = nFrom;
    for (int i = 0; i < count; ++i) {
        // The remainder of a negative number is negative in C++, hence the second step: with 32
        // entries, going back from 0 gives -1, then 31.
        index = ((index + nStep) % count + count) % count;
        if (entries[static_cast<size_t>(index)]->bEnabled)
            return index;
    }
    return nFrom;
}

int CHomePageView::NeighbourGroupEntry(int nFrom, int nStep) const
{
    std::vector<const Entry*> entries = GetEntries();
    if (nFrom < 0 || nFrom >= static_cast<int>(entries.size()))
        return nFrom;
    // The group of the entry, then the nearest enabled entry of the group beside it.
    int group = 0;
    for (int rest = nFrom; rest >= static_cast<int>(m_groups[static_cast<size_t>(group)].entries.size()); ++group)
        rest -= static_cast<int>(m_groups[static_cast<size_t>(group)].entries.size());
    // The height of the current entry is the measure, so that moving sideways stays roughly level.
    const int y = entries[static_cast<size_t>(nFrom)]->rect.CenterPoint().y;
    // A group without an enabled entry is passed over. Unlike NextEnabled this does not go round:
    // beyond the first or last group the focus stays where it is.
    for (int g = group + nStep; g >= 0 && g < static_cast<int>(m_groups.size()); g += nStep) {
        int start = 0;
        for (int k = 0; k < g; ++k)
            start += static_cast<int>(m_groups[static_cast<size_t>(k)].entries.size());
        int best = -1;
        int bestDistance = 0;
        const auto& list = m_groups[static_cast<size_t>(g)].entries;
        for (size_t k = 0; k < list.size(); ++k) {
            if (!list[k].bEnabled)
                continue;
            int distance = std::abs(list[k].rect.CenterPoint().y - y);
            // With equal distances the earlier, upper entry is kept.
            if (best < 0 || distance < bestDistance) {
                best = start + static_cast<int>(k);
                bestDistance = distance;
            }
        }
        if (best >= 0)
            return best;
    }
    return nFrom;
}

UINT CHomePageView::OnGetDlgCode()
{
    // Claims Tab, the arrows and Enter for OnKeyDown; a parent that handles keys as a dialog does
    // would otherwise use them itself.
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

void CHomePageView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The moves below skip disabled entries, so the states have to be current first.
    UpdateEntries();
    switch (nChar) {
    case VK_TAB:
        MoveFocus(NextEnabled(m_nFocus, (::GetKeyState(VK_SHIFT) < 0) ? -1 : 1));
        return;
    case VK_DOWN:
        MoveFocus(NextEnabled(m_nFocus, 1));
        return;
    case VK_UP:
        MoveFocus(NextEnabled(m_nFocus, -1));
        return;
    case VK_RIGHT:
        MoveFocus(NeighbourGroupEntry(m_nFocus, 1));
        return;
    case VK_LEFT:
        MoveFocus(NeighbourGroupEntry(m_nFocus, -1));
        return;
    case VK_HOME:
        MoveFocus(NextEnabled(-1, 1));
        return;
    case VK_END:
        // One step back from 0 goes round to the last entry, and further up if that one is
        // disabled.
        MoveFocus(NextEnabled(0, -1));
        return;
    case VK_RETURN:
    case VK_SPACE:
        Activate(m_nFocus);
        return;
    default:
        CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CHomePageView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CScrollView::OnLButtonDown(nFlags, point);
    SetFocus();
    // The click comes in window coordinates, the entry rectangles are in page coordinates.
    CPoint onPage = point + GetDeviceScrollPosition();
    std::vector<const Entry*> entries = GetEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]->rect.PtInRect(onPage))
            continue;
        // This can rebuild the groups and leave the pointers in entries dangling, so from here on
        // the entry is reached by its index and the loop is left.
        UpdateEntries();
        if (!EntryAt(static_cast<int>(i))->bEnabled)
            return;
        MoveFocus(static_cast<int>(i));
        Activate(static_cast<int>(i));
        return;
    }
}

void CHomePageView::OnSetFocus(CWnd* pOldWnd)
{
    CScrollView::OnSetFocus(pOldWnd);
    // The mark is drawn only while the view has the focus, so the entry is repainted when the
    // focus comes, and likewise when it goes.
    InvalidateEntry(m_nFocus);
}

void CHomePageView::OnKillFocus(CWnd* pNewWnd)
{
    CScrollView::OnKillFocus(pNewWnd);
    InvalidateEntry(m_nFocus);
}
