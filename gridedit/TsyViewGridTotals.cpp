// The totals line of the grid views: one summary text per shown field that asks for one.
#include "TsyViewGrid.h"

#include "GridCommands.h"

#include "GridSummaryData.h"

#include "GridCfg.h"

#include "afxwin.h"

namespace {
const char* const kTotalsCaption = "Totals";  // string 55222 of the program
}  // namespace

void CTsyViewGrid::ShowSummaryValues(CObArray& summaries)
{
    if (!m_bShowTotals || !m_pGridCfg)
        return;
    const BOOL wasLocked = LockReadOnly(FALSE);
    m_nTotalRows = GetRowCount();
    m_nTotalCols = GetColCount();
    if (!m_bTotalsShown) {
        if (m_bRecordsInRows)
            SetRowCount(++m_nTotalRows);
        else
            SetColCount(++m_nTotalCols);
    }
    CString caption;
    if (!caption.LoadString(55222))
        caption = kTotalsCaption;
    const ROWCOL line = m_bRecordsInRows ? m_nTotalRows : m_nTotalCols;
    const ROWCOL crossLast = m_bRecordsInRows ? m_nTotalCols : m_nTotalRows;
    WriteGridSummaryLine(Layout(), line, crossLast, caption, m_logFont, [&](int i, CString& text) {
        if (m_pGridCfg->GetFieldDef(i)->GetFieldShowSummary() == 0)
            return FALSE;
        if (i >= summaries.GetSize())
            AfxThrowInvalidArgException();
        if (!summaries.GetAt(i))
            return FALSE;
        GetSummaryText(i, text);
        return TRUE;
    });
    LockReadOnly(wasLocked);
}

int CTsyViewGrid::GetSummaryText(int fieldIndex, CString& text)
{
    text.Empty();
    if (!m_pGridCfg || fieldIndex < 0 || fieldIndex >= m_arrSummary.GetSize())
        return 1;
    GetGridSummaryText(*m_pGridCfg, fieldIndex, static_cast<const CGridSummaryData*>(m_arrSummary.GetAt(fieldIndex)),
                       text);
    return 1;
}

void CTsyViewGrid::ClearSummaryData(CObArray& summaries)
{
    for (INT_PTR i = 1; i < summaries.GetSize(); ++i)
        delete summaries.GetAt(i);
    summaries.RemoveAll();
}
