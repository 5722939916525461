// The cell controls that draw pictures: colour swatches and image cells.
#include "CellControls.h"
#include "ColorCellControl.h"

#include "GridFields.h"
#include "TsyViewGrid.h"

#include "ImageCacheLink.h"

#include "GXGridCore.h"
#include "GXStyle.h"

#include "afxwin.h"
#include "window/PaintDC.h"

#include <cstdlib>

// Answers TRUE only when a picture was drawn. Without an image cache, with an empty value or when
// the drawing call yields 0 the answer is FALSE, and the caller can paint the cell another way.
BOOL DrawImageCell(void* user, CDC* pDC, const CRect& rect, int appField, const CString& value)
{
    CImageCacheLink* pLink = CImageCacheLink::Get();
    if (!pLink || value.IsEmpty())
        return FALSE;
    // Fields numbered above the last image field hold line shapes, which have their own folder and
    // drawing call.
    if (appField > kLastImageAppField)
        return pLink->DrawLineShape(user, pDC, GetGridPathNameFromIni("LINESHAPES_PATH"), value, rect, 0) != 0;
    return pLink->DrawImage(user, pDC, GetGridPathNameFromIni("IMAGES_PATH"), value, rect, true, 0, 0.0f) != 0;
}

// --- Colour box -------------------------------------------------------------------------

CColorBoxControl::CColorBoxControl(CTsyViewGrid* pView) : CGXStatic(pView), m_pView(pView) {}

CColorBoxControl::CColorBoxControl(CGXGridCore* pGrid) : CGXStatic(pGrid) {}

const CGXControlClass* CColorBoxControl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CColorBoxControl", CGXStatic::GetControlClass()};
    return &controlClass;
}

void CColorBoxControl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                            const CGXStyle* pStandardStyle)
{
    // With a view, only cells of the colour field become swatches and the others are drawn as
    // static text. A control made for a plain grid has no view to ask, so it paints the swatch
    // directly.
    if (m_pView) {
        const int index = static_cast<int>(m_pView->GetFieldNo(nRow, nCol));
        if (m_pView->GetFieldAppId(index) != kColorAppField) {
            CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
            return;
        }
    }
    DrawBackground(pDC, rect, style);
    DrawColorSwatch(pDC, rect, CellColorValue(style.GetValue()));
}

// --- Image display ----------------------------------------------------------------------

CImageDisplayEditControl::CImageDisplayEditControl(CTsyViewGrid* pView, UINT nID)
    : CGXEditControl(pView, nID), m_pView(pView)
{
}

// The caches know a user by its address, so the control signs off before that address becomes
// invalid.
CImageDisplayEditControl::~CImageDisplayEditControl() { LeaveImageCaches(this); }

void LeaveImageCaches(void* user)
{
    if (CImageCacheLink* pLink = CImageCacheLink::Get()) {
        pLink->Unregister(user);
        pLink->UnregisterLineShapes(user);
    }
}

const CGXControlClass* CImageDisplayEditControl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CImageDisplayEditControl", CGXEditControl::GetControlClass()};
    return &controlClass;
}

void CImageDisplayEditControl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                    const CGXStyle* pStandardStyle)
{
    // Without a view the field counts as 0, which DrawImageControlCell declines, so the ordinary
    // edit drawing follows.
    const int appField = m_pView ? m_pView->GetFieldAppId(static_cast<int>(m_pView->GetFieldNo(nRow, nCol))) : 0;
    if (DrawImageControlCell(*this, pDC, rect, nRow, nCol, style, appField))
        return;
    CGXEditControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

// TRUE means that the cell is finished; FALSE asks the caller to draw its usual text. At 96 dots
// per inch the side inset is 96 / 30 = 3 pixels.
BOOL DrawImageControlCell(CGXControl& control, CDC* pDC, const CRect& rect, ROWCOL nRow, ROWCOL nCol,
                          const CGXStyle& style, int appField)
{
    // The screen's resolution does not change while the program runs.
    static const int inset = [] {
        CClientDC screen(nullptr);
        return screen.GetDeviceCaps(LOGPIXELSX) / 30;
    }();
    CRect picture = rect;
    picture.DeflateRect(inset, 1);
    // A cell too small for the inset counts as finished: one 6 pixels wide loses 3 on each side
    // and has no room left.
    if (picture.IsRectEmpty())
        return TRUE;
    CGXGridCore* pGrid = control.Grid();
    // The current cell and an active control show their text instead of the picture, so that the
    // value can be edited.
    if (appField == 0 || (pGrid && pGrid->IsCurrentCell(nRow, nCol)) || control.IsActive())
        return FALSE;
    // The background fills the whole cell, including the inset border that the picture leaves
    // uncovered.
    control.DrawBackground(pDC, rect, style);
    return DrawImageCell(&control, pDC, picture, appField, style.GetValue());
}
