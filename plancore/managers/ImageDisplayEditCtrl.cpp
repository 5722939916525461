/*
 * Draws a list cell as a picture where its field calls for one, and otherwise lets the edit
 * control draw it. The view maps row and column to a field index, the grid configuration gives
 * that field's definition, and its converted id tells DrawImageControlCell what to look for.
 */
#include "managers/ImageDisplayEditCtrl.h"

#include "managers/MyGridCtrl.h"
#include "managers/PogBaseView.h"

#include "CellControls.h"
#include "FieldIdConv.h"

#include "GridCfg.h"

CImageDisplayEditCtrl::CImageDisplayEditCtrl(CPogBaseView* pView, CMyGridCtrl* pGrid, UINT nID)
    : CGXEditControl(pGrid, nID), m_pView(pView), m_pGrid(pGrid)
{
}

CImageDisplayEditCtrl::~CImageDisplayEditCtrl() { LeaveImageCaches(this); }

const CGXControlClass* CImageDisplayEditCtrl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CImageDisplayEditCtrl", CGXEditControl::GetControlClass()};
    return &controlClass;
}

void CImageDisplayEditCtrl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                 const CGXStyle* pStandardStyle)
{
    const CGridCfg* pCfg = m_pView ? m_pView->m_pGridCfg : nullptr;
    const auto field = static_cast<int>(m_pView ? m_pView->FieldIndex(nRow, nCol) : 0);
    // Without a view or a configuration, or past the last field, the cell stays unpainted.
    if (!pCfg || field >= pCfg->GetFieldCount())
        return;
    const CFieldDef* pDef = pCfg->GetFieldDef(field);
    const int appField = pDef ? CFieldIdConv::MapField2AppField(pDef->GetFieldId()) : 0;
    if (DrawImageControlCell(*this, pDC, rect, nRow, nCol, style, appField))
        return;
    CGXEditControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}
