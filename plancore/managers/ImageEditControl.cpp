/*
 * Draws a record grid cell as a picture unless it is being edited, falling back to the edit
 * control's text. The row number serves directly as the index of the field definition in the
 * grid's layout.
 */
#include "managers/ImageEditControl.h"

#include "managers/IEGridWnd.h"

#include "CellControls.h"
#include "FieldIdConv.h"

#include "GridCfg.h"

CImageEditControl::CImageEditControl(CIEGridWnd* pGrid, UINT nID) : CGXEditControl(pGrid, nID), m_pGrid(pGrid) {}

CImageEditControl::~CImageEditControl() { LeaveImageCaches(this); }

const CGXControlClass* CImageEditControl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CImageEditControl", CGXEditControl::GetControlClass()};
    return &controlClass;
}

void CImageEditControl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                             const CGXStyle* pStandardStyle)
{
    // The cell being edited must show its text, so the picture is skipped.
    if (m_pGrid->IsCurrentCell(nRow, nCol) || IsActive()) {
        CGXEditControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
        return;
    }
    const CGridCfg* pCfg = m_pGrid->GetGridCfg();
    // With 5 definitions row 4 is the last valid one; row 5 gets no definition, hence field 0 and
    // plain text.
    const CFieldDef* pDef = pCfg && static_cast<int>(nRow) < pCfg->GetFieldCount()
                                ? pCfg->GetFieldDef(static_cast<int>(nRow))
                                : nullptr;
    const int appField = pDef ? CFieldIdConv::MapField2AppField(pDef->GetFieldId()) : 0;
    // The picture fills the cell inside its borders.
    const CRect inner = DrawBackground(pDC, rect, style);
    if (appField != 0 && inner.Width() >= 2 && inner.Height() >= 2 &&
        DrawImageCell(this, pDC, inner, appField, style.GetValue()))
        return;
    CGXEditControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}
