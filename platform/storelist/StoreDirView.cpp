/*
 * Paints a scrolling list of stores by hand and opens the layout of the marked one. Reload copies
 * the entries from the shared source into m_stores, and painting, hit testing and key handling
 * work from that copy until the next read. Mouse and keyboard handlers go through Mark, which
 * moves the mark and scrolls, and OpenMarked, which hands the marked id to the source. OnDraw
 * works in page coordinates, while GetLineRect and LineAt work in client coordinates with the
 * scroll offset taken off.
 */
#include "StoreDirView.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CStoreDirView, CScrollView)

BEGIN_MESSAGE_MAP(CStoreDirView, CScrollView)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_COMMAND(CStoreDirView::kLayoutWindow, OnLayoutWindow)
    ON_UPDATE_COMMAND_UI(CStoreDirView::kLayoutWindow, OnUpdateLayoutWindow)
END_MESSAGE_MAP()

CStoreDirSource* CStoreDirView::s_pSource = nullptr;

CStoreDirView::CStoreDirView() = default;
CStoreDirView::~CStoreDirView() = default;

// The pointer is shared by all views and read at each use, so a view already open also turns to
// the new source at its next Reload or OpenMarked. The source must outlive that use or be replaced
// with null first.
void CStoreDirView::SetSource(CStoreDirSource* pSource) { s_pSource = pSource; }

CStoreDirSource* CStoreDirView::GetSource() { return s_pSource; }

void CStoreDirView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText("Store Directory");
    Reload();
}

void CStoreDirView::Reload()
{
    const long marked = m_nMarked >= 0 && m_nMarked < static_cast<int>(m_stores.size()) ? m_stores[m_nMarked].id : 0;
    m_stores.clear();
    m_strError.Empty();
    m_nMarked = -1;
    // A failed read may leave some entries behind; they are dropped so that OnDraw takes its
    // empty-list branch and shows m_strError.
    if (s_pSource && !s_pSource->ListStores(m_stores, m_strError))
        m_stores.clear();
    for (size_t i = 0; i < m_stores.size(); ++i)
        if (marked && m_stores[i].id == marked)
            m_nMarked = static_cast<int>(i);
    UpdateSizes();
    if (::IsWindow(m_hWnd))
        Invalidate();
}

void CStoreDirView::UpdateSizes()
{
    if (!::IsWindow(m_hWnd))
        return;
    // Ten stores give 26 + 10 * 22 + 2 * 8 = 262 pixels.
    const int height = kHeaderHeight + static_cast<int>(m_stores.size()) * kLineHeight + 2 * kMargin;
    SetScrollSizes(MM_TEXT, CSize(std::max(m_listArea.Width(), 300), height), CSize(0, kLineHeight * 10),
                   CSize(0, kLineHeight));
}

void CStoreDirView::Columns(int& code, int& name, int& district, int& right) const
{
    CRect client;
    GetClientRect(&client);
    // With a client width of 1000, right is 992 and width 984, so name starts at 8 + 196 = 204 and
    // district at 8 + 688 = 696.
    right = std::max<int>(client.right - kMargin, kMargin + 300);
    const int width = right - kMargin;
    code = kMargin;
    name = kMargin + std::max(90, width / 5);
    district = kMargin + std::max(300, width * 7 / 10);
}

CRect CStoreDirView::GetLineRect(int line) const
{
    if (line < 0 || line >= static_cast<int>(m_stores.size()))
        return CRect();
    int code = 0, name = 0, district = 0, right = 0;
    Columns(code, name, district, right);
    CRect rect(code, kMargin + kHeaderHeight + line * kLineHeight, right,
               kMargin + kHeaderHeight + (line + 1) * kLineHeight);
    const CPoint scrolled = GetDeviceScrollPosition();
    rect.OffsetRect(-scrolled.x, -scrolled.y);
    return rect;
}

int CStoreDirView::LineAt(CPoint point) const
{
    // PtInRect leaves out the right and bottom edges, so a point on the border of two lines
    // belongs to the lower one only. The header and the margins match no line.
    for (int i = 0; i < static_cast<int>(m_stores.size()); ++i)
        if (GetLineRect(i).PtInRect(point))
            return i;
    return -1;
}

void CStoreDirView::OnDraw(CDC* pDC)
{
    // The fonts are made at the first paint and kept. The bold one reuses the same LOGFONT, so the
    // regular font has to be created before the weight is changed.
    if (!m_font.GetSafeHandle()) {
        LOGFONT lf{};
        CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)))->GetLogFont(&lf);
        m_font.CreateFontIndirect(&lf);
        lf.lfWeight = FW_BOLD;
        m_fontBold.CreateFontIndirect(&lf);
    }
    // The device context is already scrolled: draw at page positions.
    CRect client;
    GetClientRect(&client);
    client.OffsetRect(GetDeviceScrollPosition());
    // The page can be smaller than the window, so the fill covers both; otherwise old pixels could
    // stay below or beside a short list.
    CRect page(CPoint(0, 0), GetTotalSize());
    page.UnionRect(&page, &client);
    pDC->FillSolidRect(&page, ::GetSysColor(COLOR_WINDOW));
    pDC->SetBkMode(TRANSPARENT);

    int code = 0, name = 0, district = 0, right = 0;
    Columns(code, name, district, right);
    // DT_NOPREFIX keeps an ampersand in a store name as a character instead of an underline for
    // the next letter.
    const auto cellText = [&](const CString& text, int left, int end, int top, int height) {
        CRect box(left + 4, top, end - 4, top + height);
        pDC->DrawText(text, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    };
    CFont* pOld = pDC->SelectObject(&m_fontBold);
    CRect header(code, kMargin, right, kMargin + kHeaderHeight);
    pDC->FillSolidRect(&header, ::GetSysColor(COLOR_BTNFACE));
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    cellText("Store Code", code, name, header.top, kHeaderHeight);
    cellText("Store Name", name, district, header.top, kHeaderHeight);
    cellText("District", district, right, header.top, kHeaderHeight);

    pDC->SelectObject(&m_font);
    if (m_stores.empty()) {
        pDC->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
        cellText(m_strError.IsEmpty() ? CString("No stores") : m_strError, code, right, header.bottom, kLineHeight);
    }
    for (int i = 0; i < static_cast<int>(m_stores.size()); ++i) {
        const StoreDirEntry& store = m_stores[i];
        const int top = header.bottom + i * kLineHeight;
        // Only lines that reach the visible part are drawn, which keeps painting short for a long
        // list.
        if (top > client.bottom || top + kLineHeight < client.top)
            continue;
        const CRect line(code, top, right, top + kLineHeight);
        COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
        if (i == m_nMarked) {
            pDC->FillSolidRect(&line, ::GetSysColor(COLOR_HIGHLIGHT));
            text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        pDC->SetTextColor(text);
        cellText(store.strCode, code, name, top, kLineHeight);
        cellText(store.strName, name, district, top, kLineHeight);
        cellText(store.strDistrict, district, right, top, kLineHeight);
    }
    // pOld is the font from before the bold one was selected; putting it back keeps the view's own
    // fonts from staying selected in the context.
    pDC->SelectObject(pOld);
}

void CStoreDirView::Mark(int line)
{
    // -1 is let through and clears the mark without scrolling.
    if (line < -1 || line >= static_cast<int>(m_stores.size()))
        return;
    m_nMarked = line;
    if (line >= 0 && ::IsWindow(m_hWnd)) {
        CRect client;
        GetClientRect(&client);
        const CRect rect = GetLineRect(line);
        CPoint pos = GetScrollPosition();
        if (rect.top < client.top + kHeaderHeight)
            pos.y -= client.top + kHeaderHeight + kMargin - rect.top;
        else if (rect.bottom > client.bottom)
            pos.y += rect.bottom - client.bottom;
        ScrollToPosition(CPoint(pos.x, pos.y < 0 ? 0 : pos.y));
    }
    if (::IsWindow(m_hWnd))
        Invalidate();
}

void CStoreDirView::OpenMarked()
{
    if (s_pSource && m_nMarked >= 0 && m_nMarked < static_cast<int>(m_stores.size()))
        s_pSource->OpenStoreLayout(m_stores[m_nMarked].id);
}

void CStoreDirView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CScrollView::OnLButtonDown(nFlags, point);
    SetFocus();
    const int line = LineAt(point);
    if (line >= 0)
        Mark(line);
}

void CStoreDirView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CScrollView::OnLButtonDblClk(nFlags, point);
    const int line = LineAt(point);
    if (line < 0)
        return;
    Mark(line);
    OpenMarked();
}

void CStoreDirView::OnRButtonDown(UINT nFlags, CPoint point)
{
    CScrollView::OnRButtonDown(nFlags, point);
    SetFocus();
    const int line = LineAt(point);
    if (line < 0)
        return;
    // The mark has to be set before the menu opens, because the menu's command acts on the marked
    // line and knows nothing of the clicked point.
    Mark(line);
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, kLayoutWindow, "Layout Window");
    CPoint screen = point;
    ClientToScreen(&screen);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

// Asks for the arrows and Enter, which dialog key handling would otherwise use for itself before
// OnKeyDown sees them.
UINT CStoreDirView::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

void CStoreDirView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int count = static_cast<int>(m_stores.size());
    switch (nChar) {
    case VK_DOWN:
        if (count)
            Mark(std::min(m_nMarked + 1, count - 1));
        return;
    case VK_UP:
        if (count)
            Mark(std::max(m_nMarked - 1, 0));
        return;
    case VK_HOME:
        if (count)
            Mark(0);
        return;
    case VK_END:
        if (count)
            Mark(count - 1);
        return;
    case VK_RETURN:
        OpenMarked();
        return;
    default:
        CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CStoreDirView::OnLayoutWindow() { OpenMarked(); }

void CStoreDirView::OnUpdateLayoutWindow(CCmdUI* pCmdUI)
{
    // The same test as in OpenMarked, so the command is greyed exactly when it would do nothing.
    pCmdUI->Enable(s_pSource && m_nMarked >= 0 && m_nMarked < static_cast<int>(m_stores.size()));
}

void CStoreDirView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // Read after the base class has handled the size, since that can show or hide scroll bars, and
    // before UpdateSizes, which takes the width from m_listArea.
    GetClientRect(&m_listArea);
    UpdateSizes();
}

void CStoreDirView::OnClose() { m_bClosing = TRUE; }
