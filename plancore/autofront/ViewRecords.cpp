#include "autofront/ViewRecords.h"

#include "CellCursor.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include "GXGridCore.h"
#include "GXRange.h"

#include "afxdb.h"

CViewRecords::CViewRecords() = default;

CViewRecords::~CViewRecords() = default;

void CViewRecords::Clear() { m_rows.clear(); }

bool CViewRecords::Read(CLorvantiDb* pDb, HL_TYPE level, DWORD entities, DWORD maxRows,
                        const std::function<void(CCellCursor&)>& conditions)
{
    m_rows.clear();
    m_level = level;
    if (!pDb || !pDb->IsOpen())
        return false;
    m_pDef = std::make_unique<CDataDef>(pDb, level, entities);
    CCellCursor cursor(pDb, level, 0);
    cursor.m_nLevel = level;
    cursor.SetSQLFields(m_pDef.get(), 0, 0, 0);
    if (conditions)
        conditions(cursor);
    cursor.SetMaxRows(maxRows);
    try {
        CWaitCursor wait;
        cursor.Open(CLorvantiDb::m_CursorType);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            m_rows.emplace_back(m_pDef->NewData());
            cursor.FillData(m_rows.back().get());
        }
        cursor.Close();
    } catch (CDBException* e) {
        m_rows.clear();
        cursor.SaveSQL();
        e->ReportError();
        e->Delete();
        return false;
    }
    return true;
}

void CViewRecords::Fill(CGXGridCore& grid) const
{
    const std::vector<WORD> fields = m_pDef ? m_pDef->GetFieldIds() : std::vector<WORD>();
    const auto columns = static_cast<ROWCOL>(fields.size());
    grid.SetReadOnly(FALSE);
    const BOOL locked = grid.LockUpdate(TRUE);
    grid.SetRowCount(0);
    grid.SetColCount(columns);
    grid.SetRowCount(static_cast<ROWCOL>(m_rows.size()));
    for (ROWCOL col = 1; col <= columns; ++col) {
        const CMapField* pField = m_pDef->GetMapFieldAt(col - 1);
        grid.SetValueRange(CGXRange(0, col), pField ? pField->GetName() : CString());
    }
    for (ROWCOL row = 1; row <= m_rows.size(); ++row)
        for (ROWCOL col = 1; col <= columns; ++col) {
            CDV value;
            m_rows[row - 1]->GetValue(fields[col - 1], &value);
            grid.SetValueRange(CGXRange(row, col), value.IsNull() ? CString() : value.GetText());
        }
    if (columns > 0)
        grid.SetColWidth(1, columns, 110);
    grid.LockUpdate(locked);
    grid.SetReadOnly(TRUE);
    grid.Redraw();
}

const CData* CViewRecords::At(ROWCOL index) const
{
    return index >= 1 && index <= m_rows.size() ? m_rows[index - 1].get() : nullptr;
}

bool CViewRecords::Value(const CData* pRecord, int appField, DWORD entity, CDV& value) const
{
    return pRecord && pRecord->GetValue(CFieldIdConv::AppField2MapField(appField, m_level, entity), &value) &&
           !value.IsNull();
}

CString CViewRecords::Text(const CData* pRecord, int appField, DWORD entity) const
{
    CDV value;
    CString text;
    if (Value(pRecord, appField, entity, value))
        text = value.GetText();
    return text;
}

bool CViewRecords::IsNull(const CData* pRecord, int appField, DWORD entity) const
{
    CDV value;
    return !Value(pRecord, appField, entity, value);
}

long CViewRecords::Long(const CData* pRecord, int appField, DWORD entity) const
{
    CDV value;
    long number = 0;
    return Value(pRecord, appField, entity, value) && value.GetNum(&number) ? number : 0;
}

double CViewRecords::Double(const CData* pRecord, int appField, DWORD entity) const
{
    CDV value;
    double number = 0.0;
    return Value(pRecord, appField, entity, value) && value.GetNum(&number) ? number : 0.0;
}

BOOL CRecordGridCtrl::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    CMyGridCtrl::OnLButtonDblClkRowCol(nRow, nCol, nFlags, pt);
    return TRUE;
}

std::vector<ROWCOL> SelectedGridIndexes(const CGridFormView& view)
{
    std::vector<ROWCOL> selection;
    if (!view.m_pGrid || !view.m_pGrid->m_hWnd)
        return selection;
    CRowColArray indexes;
    if (view.m_bFieldsAcross)
        view.m_pGrid->GetSelectedRows(indexes, FALSE, TRUE);
    else
        view.m_pGrid->GetSelectedCols(indexes, FALSE, TRUE);
    for (INT_PTR i = 0; i < indexes.GetSize(); ++i)
        selection.push_back(indexes[i]);
    return selection;
}

void EnableCommandButtons(CGridFormView& view, const std::vector<bool>& states)
{
    for (int i = 0; i < view.m_nButtons && i < static_cast<int>(states.size()); ++i)
        if (CWnd* pButton = view.GetCommandButton(i))
            pButton->EnableWindow(states[static_cast<size_t>(i)]);
}

void AttachRecordGrid(CGridFormView& view)
{
    if (view.m_pGrid)
        return;
    auto* pGrid = new CRecordGridCtrl(&view);
    view.m_pGrid = pGrid;
    if (pGrid->SubclassDlgItem(CGridFormView::kGridId, &view))
        pGrid->Initialize();
}

std::vector<CString> QueryFirstColumn(CLorvantiDb* pDb, const CString& sql)
{
    std::vector<CString> values;
    CLorvantiDb::SaveSQL(sql);
    CRecordset rs(pDb);
    rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CString value;
        rs.GetFieldValue(short(0), value);
        values.push_back(value);
    }
    rs.Close();
    return values;
}
