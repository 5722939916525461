// What a printed page of the layout holds: the whole view with its side views, one segment
// (with a side view cut through its middle when asked), a side view on its own strip, and the
// legend of the fill patterns under the drawing.
#include "Layout.h"

#include "LayoutShell.h"
#include "PrintLayoutDlg.h"

#include "CubeCell.h"

#include "MBounding.h"
#include "VViewport.h"

#include "print/PrintInfo.h"

#include <algorithm>
#include <cstring>

namespace {

const double kNoPrintCut = -2000.0;
const int kLegendRows = 5;

// The fill of legend swatch `index`: the first ten patterns have their brushes, later ones none.
bool MakeLegendBrush(int index, CBrush& brush, CBitmap& bitmap)
{
    // Each row of an 8 x 8 monochrome pattern in a 16-bit word: the byte, then a zero byte.
    static const WORD kPattern8[8] = {0x0F, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF};
    static const WORD kPattern9[8] = {0x7F, 0x7F, 0x7F, 0x7F, 0xF7, 0xF7, 0xF7, 0xF7};
    const COLORREF black = RGB(0, 0, 0);
    switch (index) {
    case 0:
        return brush.CreateSolidBrush(RGB(255, 255, 255));
    case 1:
        return brush.CreateHatchBrush(HS_FDIAGONAL, black);
    case 2:
        return brush.CreateHatchBrush(HS_BDIAGONAL, black);
    case 3:
        return brush.CreateHatchBrush(HS_CROSS, black);
    case 4:
        return brush.CreateSolidBrush(black);
    case 5:
        return brush.CreateHatchBrush(HS_DIAGCROSS, black);
    case 6:
        return brush.CreateHatchBrush(HS_VERTICAL, black);
    case 7:
        return brush.CreateHatchBrush(HS_HORIZONTAL, black);
    case 8:
    case 9:
        return bitmap.CreateBitmap(8, 8, 1, 1, index == 8 ? kPattern8 : kPattern9) && brush.CreatePatternBrush(&bitmap);
    default:
        return false;
    }
}

}  // namespace

void CLayout::PrintFirstPage(CDC* pDC, const CRect& rect)
{
    CRect main = rect;
    const int w = (rect.right - rect.left) / 4;
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    CLayout* pLeft = pFrame ? pFrame->m_pSideView2 : nullptr;
    CLayout* pRight = pFrame ? pFrame->m_pSideView1 : nullptr;
    if (m_bLeftSideView && pLeft && pLeft != this && !m_bSideViewForPrint) {
        pLeft->PrintSideView(pDC, CRect(rect.left, rect.top, rect.left + w, rect.bottom));
        main.left += w;
    }
    if (m_bRightSideView && pRight && pRight != this) {
        pRight->PrintSideView(pDC, CRect(rect.right - w, rect.top, rect.right, rect.bottom));
        main.right -= w;
    }
    m_pViewport->GetDC() = pDC;
    m_pViewport->SetDirtyBounds();
    m_pViewport->SetPage(main);
    m_pViewport->SetClippingRect(main);
    m_pViewport->SetClipping(1);
    if (m_bFillPage) {
        const CRect bounds = m_pViewport->Converter().Convert(m_pViewport->GetBoundingRect());
        m_pViewport->ZoomToFillPage(bounds, main);
    }
    m_pViewport->SetPartialRedraw(0);
    RenderPrintedPage(pDC);
    m_pViewport->SetPage(rect);
}

void CLayout::PrintSideView(CDC* pDC, const CRect& rect)
{
    if (!m_pViewport)
        return;
    // A side view always prints with GDI.
    const int scene = m_pViewport->GetUseTalu();
    m_pViewport->SetUseTalu(0);
    m_pViewport->SetClippingRect(rect);
    m_pViewport->SetClipping(1);
    m_pViewport->SetPartialRedraw(0);
    m_pViewport->GetDC() = pDC;
    m_pViewport->SetDirtyBounds();
    m_pViewport->SetPage(rect);
    if (m_bFillPage) {
        const CRect bounds = m_pViewport->Converter().Convert(m_pViewport->GetBoundingRect());
        m_pViewport->ZoomToFillPage(bounds, rect);
    }
    m_pViewport->Render();
    m_pViewport->SetClipping(0);
    m_pViewport->GetDC() = nullptr;
    m_pViewport->SetUseTalu(scene);
}

void CLayout::PrintSegment(CDC* pDC, CPrintInfo* pInfo, unsigned segment)
{
    (void)pInfo;
    const CRect page = m_rectPage;
    if (!m_bPrintSideView) {
        RenderPrintedSegment(pDC, segment, page);
        return;
    }
    // The segment in the right half, the left side view cut through its middle in the left.
    CRect area = page;
    area.left += page.Width() / 2;
    m_pViewport->SetPage(area);
    RenderPrintedSegment(pDC, segment, area);
    const CRect sideArea(page.left, page.top, area.left, page.bottom);
    m_pViewport->SetPage(page);

    const double rememberedCut = m_dSideCut2;
    const MBoundingRect segmentRect = m_pViewport->GetSegmentBoundingRect(segment, 1, 1);
    double rootX = 0.0;
    if (const CCubeCell* pRoot = GetRootCell())
        rootX = pRoot->GetDoubleValue(14);
    m_dSideCut2 = (segmentRect.MinX() + segmentRect.MaxX()) / 2.0 + rootX;
    m_bPrintingCut = 1;
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    if (pFrame && !pFrame->m_pSideView2) {
        CreateSideView(LAYOUTPOS_LEFT, 1);
        m_bSideViewForPrint = pFrame->m_pSideView2 != nullptr;
    }
    if (CLayout* pLeft = pFrame ? pFrame->m_pSideView2 : nullptr) {
        pLeft->MakeNewViewport();
        pLeft->PrintSideView(m_pViewport->GetDC(), sideArea);
    }
    m_dSideCut2 = rememberedCut;
    m_pViewport->GetDC() = pDC;
}

void CLayout::EndSideViewsAfterPrint(int printSideView)
{
    m_bPrintingCut = 0;
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    if (!pFrame)
        return;
    if (m_bSideViewForPrint) {
        m_bSideViewForPrint = 0;
        DestroySideView(LAYOUTPOS_LEFT);
    }
    if (CLayout* pLeft = pFrame->m_pSideView2; pLeft && pLeft != this) {
        if (pLeft->m_pViewport)
            pLeft->m_pViewport->GetDC() = nullptr;
        pLeft->m_bPrintingCut = 0;
        if (printSideView)
            pLeft->MakeNewViewport();
        else
            pLeft->Refresh();
    }
    if (CLayout* pRight = pFrame->m_pSideView1; pRight && pRight != this) {
        if (pRight->m_pViewport)
            pRight->m_pViewport->GetDC() = nullptr;
        pRight->Refresh();
    }
    if (pFrame->m_pSideView1 || pFrame->m_pSideView2 || m_dSideCut2 != kNoPrintCut)
        ResizeLayouts(0, 0);
}

void CLayout::PrintPatternLegend(CDC* pDC, CPrintInfo* pInfo, const CRect& rect)
{
    (void)pInfo;
    CStringArray names;
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        pShell->GetPatternNames(names);
    const int bandTop = rect.bottom + 50;
    const int bandBottom = rect.bottom + rect.Height() / 7;
    const int u = (bandBottom - bandTop) / (kLegendRows + 1);
    const int count = static_cast<int>(names.GetSize());
    const int columns = (count + kLegendRows - 1) / kLegendRows;

    LOGFONT logFont{};
    logFont.lfHeight = u / 2;
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = ANSI_CHARSET;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = FF_SWISS;
    std::strncpy(logFont.lfFaceName, "Arial", LF_FACESIZE - 1);
    CFont normal;
    normal.CreateFontIndirect(&logFont);
    CFont* pOldFont = pDC->SelectObject(&normal);
    int widest = 0, textHeight = 0;
    for (int i = 0; i < count; ++i) {
        const CSize size = pDC->GetTextExtent(names[i]);
        widest = std::max(widest, static_cast<int>(size.cx));
        textHeight = size.cy;
    }
    const int swatch = 3 * u;
    const int g = u / 4;
    const int column = widest + 4 * u + g;
    const int legendWidth = column * columns;

    logFont.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&logFont);
    pDC->SelectObject(&bold);
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    const CRect frame(rect.right - legendWidth - g, bandTop, rect.right, bandBottom);
    pDC->FrameRect(&frame, &black);
    const CSize title = pDC->GetTextExtent("Legend:");
    pDC->TextOut(rect.right - legendWidth, bandTop + u / 2 - title.cy / 2, "Legend:");
    pDC->SelectObject(&normal);

    int x = rect.right - legendWidth;
    int y = bandTop + u;
    for (int k = 0; k < count; ++k) {
        const CRect box(x, y, x + swatch, y + u - g);
        CBrush fill;
        CBitmap bitmap;
        if (MakeLegendBrush(k, fill, bitmap))
            pDC->FillRect(&box, &fill);
        pDC->FrameRect(&box, &black);
        pDC->TextOut(x + swatch + g, y + (u - g) / 2 - textHeight / 2, names[k]);
        y += u;
        if ((k + 1) % kLegendRows == 0) {
            y = bandTop + u;
            x += column;
        }
    }
    pDC->SelectObject(pOldFont);
}
