#include "GXControl.h"

#include "GXGridCore.h"

CGXControl::CGXControl(CGXGridCore* pGrid) : m_pGrid(pGrid) {}

CGXControl::~CGXControl() = default;

void CGXControl::Init(ROWCOL nRow, ROWCOL nCol)
{
    m_nRow = nRow;
    m_nCol = nCol;
    m_bEditing = FALSE;
    SetValue(m_pGrid->GetValueRowCol(nRow, nCol));
    SetModify(FALSE);
    SetActive(TRUE);
}

void CGXControl::SetValue(LPCTSTR pszRawValue) { m_text = pszRawValue; }

BOOL CGXControl::GetValue(CString& strResult)
{
    GetCurrentText(strResult);
    return TRUE;
}

void CGXControl::SetCurrentText(const CString& str)
{
    if (!m_bEditing) {
        if (IsCellReadOnly(m_nRow, m_nCol) || !m_pGrid->OnStartEditing(m_nRow, m_nCol))
            return;
        m_bEditing = TRUE;
    }
    m_text = str;
    SetModify(TRUE);
    m_pGrid->OnModifyCell(m_nRow, m_nCol);
}

void CGXControl::GetCurrentText(CString& strResult) { strResult = m_text; }

BOOL CGXControl::OnValidate()
{
    CString text;
    GetCurrentText(text);
    if (!ValidateString(text))
        return FALSE;
    return m_pGrid->OnValidateCell(m_nRow, m_nCol);
}

BOOL CGXControl::ValidateString(const CString&) { return TRUE; }

BOOL CGXControl::Store()
{
    CString value;
    if (!GetValue(value))
        return FALSE;
    if (IsCellReadOnly(m_nRow, m_nCol))
        return FALSE;
    if (!m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol), value, gxOverride, 0, GX_INVALIDATE))
        return FALSE;
    SetModify(FALSE);
    m_bEditing = FALSE;
    return TRUE;
}

void CGXControl::Reset()
{
    m_bEditing = FALSE;
    SetValue(m_pGrid->GetValueRowCol(m_nRow, m_nCol));
    SetModify(FALSE);
}

BOOL CGXControl::GetControlText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue, const CGXStyle&)
{
    strResult = pszRawValue;
    return TRUE;
}

BOOL CGXControl::SetControlText(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags, const CGXStyle*)
{
    if (IsCellReadOnly(nRow, nCol))
        return FALSE;
    return m_pGrid->SetValueRange(CGXRange(nRow, nCol), str, gxOverride, 0, nFlags);
}

BOOL CGXControl::IsCellReadOnly(ROWCOL nRow, ROWCOL nCol) const
{
    return m_pGrid->IsReadOnly() || m_pGrid->LookupStyleRowCol(nRow, nCol).GetReadOnly();
}
