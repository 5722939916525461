/*
 * Wraps a read-only recordset whose calls are guarded, so without an open query the moves do
 * nothing and the reads come back empty. Open must succeed before rows can be walked.
 */
#include "CellObject.h"

#include "afxdb.h"

CellObject::CellObject(CDatabase* pDb) : m_pDb(pDb)
{
}

CellObject::~CellObject()
{
    if (m_set && m_set->IsOpen())
        m_set->Close();
}

BOOL CellObject::Open(int type, LPCTSTR lpszSQL)
{
    if (!m_pDb || !m_pDb->IsOpen())
        return FALSE;
    // A second Open drops the earlier recordset here.
    m_set = std::make_unique<CRecordset>(m_pDb);
    const UINT openType = type == -1 ? static_cast<UINT>(CRecordset::snapshot) : static_cast<UINT>(type);
    return m_set->Open(openType, lpszSQL, CRecordset::readOnly);
}

BOOL CellObject::IsOpen() const
{
    return m_set && m_set->IsOpen();
}

BOOL CellObject::IsEOF() const
{
    return !IsOpen() || m_set->IsEOF();
}

void CellObject::MoveFirst()
{
    // BOF and EOF together mean no rows, where MoveFirst would raise an error.
    if (IsOpen() && !(m_set->IsBOF() && m_set->IsEOF()))
        m_set->MoveFirst();
}

void CellObject::MoveNext()
{
    if (!IsEOF())
        m_set->MoveNext();
}

CString CellObject::GetColumnText(LPCTSTR lpszColumn) const
{
    CString text;
    if (!IsEOF())
        m_set->GetFieldValue(lpszColumn, text);
    return text;
}
