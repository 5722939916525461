/*
 * Collects the rows of one report run and shows or prints them. The application writes values into
 * the entries of m_fields, TakeRow freezes them as cells, and Show opens a frame whose view draws
 * from the stored rows. Screen and paper share DrawRows, which returns the first row that did not
 * fit, and printing uses that to start the next page. Run and frame point at each other, so
 * whichever goes first must cut the link: the destructor detaches the frame, and a closing frame
 * calls FrameClosed.
 */
#include "RkRun.h"

#include "afxres.h"
#include "print/PrintInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// m_fields and m_sorts are copied from the member m_form, as the parameter has already been moved
// from. This relies on m_form being declared before them.
CRkRun::CRkRun(CRkForm form, const RkRunBlock& block, long handle)
    : m_form(std::move(form)), m_block(block), m_handle(handle), m_fields(m_form.fields), m_sorts(m_form.sorts)
{
    for (StrField& field : m_fields) {
        if (field.valueType != RK_TEXT)
            continue;
        // Each buffer is its own allocation, so the pointers given to the application stay valid
        // while m_buffers grows.
        m_buffers.push_back(std::make_unique<char[]>(size_t(field.length) + 1));
        field.text = m_buffers.back().get();
        field.text[0] = '\0';
    }
}

CRkRun::~CRkRun()
{
    // Detach comes first, otherwise the closing frame would call FrameClosed and end a run that is
    // already being destroyed.
    if (m_pFrame) {
        m_pFrame->Detach();
        m_pFrame->DestroyWindow();
    }
}

// Makes a lasting copy of one entry's current value, since the application overwrites the same
// entry for the next row.
CRkRun::Cell CRkRun::CellOf(int index, const StrField& field)
{
    Cell cell;
    char number[64];
    switch (field.valueType) {
    case RK_TEXT:
        // The application writes at most the entry's length; the buffer's last byte stays ours.
        cell.text.assign(field.text ? field.text : "", field.text ? strnlen(field.text, size_t(field.length)) : 0);
        break;
    case RK_REAL:
        // The decimals are clamped again because the application can write to the entry. 1.234
        // with 2 decimals becomes "1.23".
        std::snprintf(number, sizeof number, "%.*f", std::clamp(field.decimals, 0, 15), field.realValue);
        cell.text = number;
        break;
    case RK_PICTURE: {
        if (!m_block.drawPicture)
            break;
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        auto picture = std::make_unique<CBitmap>();
        // A colour bitmap: a new memory DC is monochrome.
        picture->CreateBitmap(kPictureSize, kPictureSize, 1, 32, nullptr);
        CBitmap* pOld = memory.SelectObject(picture.get());
        memory.FillSolidRect(0, 0, kPictureSize, kPictureSize, RGB(255, 255, 255));
        RECT rect{0, 0, kPictureSize, kPictureSize};
        // The row is not stored yet, so the size of m_rows is the zero-based number of the row
        // being taken.
        const int drawn = m_block.drawPicture(memory.GetSafeHdc(), index, int(m_rows.size()), 0, &rect, 0);
        // The bitmap must leave this DC before it is kept or freed; drawing later selects it into
        // another one.
        memory.SelectObject(pOld);
        if (drawn)
            cell.picture = std::move(picture);
        break;
    }
    // Integers and any type without a case of its own are shown through intValue.
    default:
        std::snprintf(number, sizeof number, "%d", field.intValue);
        cell.text = number;
        break;
    }
    return cell;
}

bool CRkRun::TakeRow()
{
    Row row;
    for (size_t i = 0; i < m_fields.size(); ++i)
        row.push_back(CellOf(int(i), m_fields[i]));
    m_rows.push_back(std::move(row));
    // The row that reaches the limit is kept: with a limit of 2, the first call returns false and
    // the second stores its row and returns true.
    return m_form.maxRows > 0 && int(m_rows.size()) >= m_form.maxRows;
}

void CRkRun::Show()
{
    if (!m_block.showReport || m_pFrame)
        return;
    m_pFrame = CRkReportFrame::Open(this, m_block);
}

void CRkRun::FrameClosed()
{
    // Cleared first, so that the run's destructor does not try to destroy a window that is already
    // going.
    m_pFrame = nullptr;
    if (m_block.parent && ::IsWindow(m_block.parent))
        ::PostMessage(m_block.parent, RK_WM_CLOSE_REPORTING, 0, m_handle);
    // Comes last because it ends this run; no member may be used after it. The message above is
    // posted, not sent, so the parent handles it later and gets just the handle.
    RkForgetRun(m_handle);
}

BEGIN_MESSAGE_MAP(CRkReportView, CView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
END_MESSAGE_MAP()

int CRkReportView::LineHeight(CDC* pDC)
{
    // Measures the font now selected, so the report font must be in the DC first. A height of 12
    // gives lines of 18.
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    return metrics.tmHeight + metrics.tmHeight / 2;
}

int CRkReportView::RowHeight(CDC* pDC, bool printing) const
{
    int height = LineHeight(pDC);
    const bool pictures = std::any_of(m_pRun->Form().fields.begin(), m_pRun->Form().fields.end(),
                                      [](const StrField& f) { return f.valueType == RK_PICTURE; });
    if (pictures) {
        // Pictures are sized in 96 dpi pixels. At 600 dpi the whole-number scale is 6, so a
        // picture row is at least (48 + 4) * 6 = 312 high.
        const int scale = printing ? std::max(1, pDC->GetDeviceCaps(LOGPIXELSY) / 96) : 1;
        height = std::max(height, (CRkRun::kPictureSize + 4) * scale);
    }
    return height;
}

size_t CRkReportView::DrawRows(CDC* pDC, CRect area, size_t first, bool printing)
{
    // Eight points on the screen and on paper alike.
    CFont font;
    font.CreatePointFont(80, "Sans", pDC);
    CFont* pOldFont = pDC->SelectObject(&font);
    const size_t next = DrawRowsInFont(pDC, area, first, printing);
    // The font is a local object and must be out of the DC before it is destroyed.
    pDC->SelectObject(pOldFont);
    return next;
}

size_t CRkReportView::DrawRowsInFont(CDC* pDC, CRect area, size_t first, bool printing)
{
    const std::vector<StrField>& fields = m_pRun->Form().fields;
    const int line = LineHeight(pDC);
    const int row = RowHeight(pDC, printing);
    pDC->SetBkMode(TRANSPARENT);
    CRect title(area.left, area.top, area.right, area.top + line);
    pDC->DrawText(CString(m_pRun->Form().title.c_str()), &title, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    const std::vector<int> lefts = ColumnLefts(pDC, area, printing);
    int y = title.bottom;
    for (int i = 0; i < int(fields.size()); ++i) {
        CRect head(lefts[i], y, lefts[i + 1] - 4, y + line);
        pDC->DrawText(CString(fields[i].name), &head, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    y += line;
    pDC->MoveTo(area.left, y);
    pDC->LineTo(area.right, y);
    const std::vector<CRkRun::Row>& rows = m_pRun->Rows();
    size_t next = first;
    // The first row is drawn even if it is too tall, so every page makes progress and printing
    // cannot loop on one row. With lines and rows of 18 and an area from 0 to 100, rows start at
    // 36, 54 and 72; one at 90 would end at 108, so three are drawn.
    for (; next < rows.size() && (y + row <= area.bottom || next == first); ++next, y += row) {
        for (int i = 0; i < int(rows[next].size()); ++i) {
            const CRkRun::Cell& cell = rows[next][i];
            CRect box(lefts[i], y, lefts[i + 1] - 4, y + row);
            if (cell.picture) {
                CDC memory;
                memory.CreateCompatibleDC(pDC);
                CBitmap* pOld = memory.SelectObject(cell.picture.get());
                // Keeps the picture square and inside its column. A screen row of 52 allows a side
                // of 48, the bitmap's own size.
                const int side = std::min(box.Width(), row - 4);
                pDC->StretchBlt(box.left, box.top + 2, side, side, &memory, 0, 0, CRkRun::kPictureSize,
                                CRkRun::kPictureSize, SRCCOPY);
                memory.SelectObject(pOld);
                continue;
            }
            pDC->DrawText(CString(cell.text.c_str()), &box, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        }
    }
    return next;
}

std::vector<int> CRkReportView::ColumnLefts(CDC* pDC, const CRect& area, bool printing) const
{
    // Each column as wide as its head and its widest cell; narrowed alike when the page is
    // not wide enough for all.
    const std::vector<StrField>& fields = m_pRun->Form().fields;
    const int gap = pDC->GetTextExtent(CString("MM")).cx;
    const int scale = printing ? std::max(1, pDC->GetDeviceCaps(LOGPIXELSX) / 96) : 1;
    std::vector<int> widths;
    for (size_t i = 0; i < fields.size(); ++i) {
        int width = pDC->GetTextExtent(CString(fields[i].name)).cx;
        // All rows are measured, not just those of this page, so the columns stand in the same
        // place on every page.
        for (const CRkRun::Row& row : m_pRun->Rows()) {
            const CRkRun::Cell& cell = row[i];
            width = std::max(width, cell.picture ? CRkRun::kPictureSize * scale
                                                 : int(pDC->GetTextExtent(CString(cell.text.c_str())).cx));
        }
        widths.push_back(width + gap);
    }
    long total = 0;
    for (int width : widths)
        total += width;
    std::vector<int> lefts(1, area.left);
    for (int width : widths) {
        // In an area 500 wide with a total of 1000, a column of 300 becomes 150. Rounding down
        // keeps the last edge inside the area.
        const long fitted = total > area.Width() ? long(width) * area.Width() / total : width;
        lefts.push_back(lefts.back() + int(fitted));
    }
    return lefts;
}

void CRkReportView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(8, 8);
    DrawRows(pDC, client, 0, false);
}

BOOL CRkReportView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CRkReportView::OnBeginPrinting(CDC*, CPrintInfo*)
{
    // Pages are counted as OnPrint goes: each starts at the row the one before ended.
    m_pageStarts.assign(1, 0);
}

void CRkReportView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    // Set after the base call, which writes the same flag. Page 1 always goes ahead, as one start
    // is present from the beginning; page 2 does so only if OnPrint added a second.
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage >= 1 && pInfo->m_nCurPage - 1 < m_pageStarts.size();
}

void CRkReportView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    const size_t page = pInfo->m_nCurPage - 1;
    if (page >= m_pageStarts.size())
        return;
    CRect area = pInfo->m_rectDraw;
    // Half an inch on each side, measured in the printer's own pixels.
    const int margin = pDC->GetDeviceCaps(LOGPIXELSX) / 2;
    area.DeflateRect(margin, margin);
    const size_t next = DrawRows(pDC, area, m_pageStarts[page], true);
    // Only the last known page may add a start, so drawing an earlier page again does not add its
    // successor twice.
    if (next < m_pRun->Rows().size() && page + 1 == m_pageStarts.size())
        m_pageStarts.push_back(next);
}

CRkReportFrame* CRkReportFrame::Open(CRkRun* pRun, const RkRunBlock& block)
{
    // Made on the heap because the frame deletes itself when its window is destroyed.
    auto* pFrame = new CRkReportFrame(pRun);
    if (pFrame->CreateFor(block))
        return pFrame;
    // A window that was made deletes itself as it goes, without telling the run.
    pFrame->m_pRun = nullptr;
    if (pFrame->GetSafeHwnd())
        pFrame->DestroyWindow();
    else
        delete pFrame;
    return nullptr;
}

BOOL CRkReportFrame::CreateFor(const RkRunBlock& block)
{
    // Either value alone selects the whole default rectangle, 720 by 520 at (40, 40); the block's
    // other numbers are then ignored.
    const bool defaults = block.x == RK_DEFAULT || block.width == RK_DEFAULT;
    const CRect rect = defaults ? CRect(40, 40, 760, 560) : CRect(block.x, block.y, block.x + block.width,
                                                                   block.y + block.height);
    CString title = CString("Report - ") + m_pRun->Form().title.c_str();
    if (!Create(nullptr, title, block.style ? block.style : WS_OVERLAPPEDWINDOW, rect))
        return FALSE;
    m_pView = new CRkReportView(m_pRun);
    CRect client;
    GetClientRect(&client);
    // The pane id is what lets RecalcLayout find the view and stretch it over the frame's client
    // area.
    if (!m_pView->Create(nullptr, title, WS_CHILD | WS_VISIBLE, client, this, AFX_IDW_PANE_FIRST)) {
        delete m_pView;
        m_pView = nullptr;
        return FALSE;
    }
    // Commands sent to the frame, such as printing, reach the view through its being the active
    // one.
    SetActiveView(m_pView);
    RecalcLayout();
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CRkReportFrame::PostNcDestroy()
{
    // The run is told before the base call, because that call deletes this frame.
    if (m_pRun)
        m_pRun->FrameClosed();
    CFrameWnd::PostNcDestroy();
}
