#include "dbviews/DbGridView.h"

#include "dbviews/DatabaseDoc.h"
#include "viewcfg/EditFieldsDlg.h"

#include "FldList.h"
#include "GridCfg.h"

#include "afxwin.h"

namespace {

// The fields offered for a column: master, location and location-roll fields below the
// product's children, the level's own entity above.
DWORD FieldEntitiesOf(HL_TYPE level)
{
    return level < 11 ? 0x800005 : 256;
}

}  // namespace

void CDbGridView::EditFieldDef(ROWCOL row, ROWCOL col)
{
    const int field = FieldOf(row, col);
    CFieldDef* pDef = field > 0 ? FieldDefOf(row, col) : nullptr;
    if (!pDef)
        return;
    std::unique_ptr<CFldList> pFieldList;
    std::unique_ptr<CFieldDef> pCopy;
    {
        CWaitCursor wait;
        if (GetDocument())
            pFieldList.reset(GetDocument()->FieldList(m_nLevel, FieldEntitiesOf(m_nLevel)));
        pCopy = std::make_unique<CFieldDef>(*pDef);
    }
    const CString oldTitle = pDef->GetFieldTitle();
    CClientDC dc(this);
    CEditFieldsDlg dialog(&dc, pCopy.get(), pFieldList.get(), this);
    if (dialog.DoModal() != IDOK)
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    // The document selects the layout's fields (MakeViewCfg), so the replaced definition
    // also names the field of the next selection.
    m_pGridCfg->ReplaceFieldDef(field, std::move(pCopy));
    const CFieldDef* pEdited = m_pGridCfg->GetFieldDef(field);
    const auto line = static_cast<ROWCOL>(field);
    if (!pEdited->GetFieldShow()) {
        if (m_bRecordsInRows)
            SetColWidth(line, line, 0);
        else
            SetRowHeight(line, line, 0);
    } else if (m_bRecordsInRows) {
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        HideCols(line, line, FALSE);
        SetColWidth(line, line, pEdited->GetFieldWidth() * tm.tmAveCharWidth);
    }
    m_bTitleChanged = pEdited->GetFieldTitle() != oldTitle;
    m_bRelayoutAfterFieldEdit = TRUE;
    LoadData();
    m_bRelayoutAfterFieldEdit = FALSE;
    Redraw();
    LockReadOnly(wasReadOnly);
}
