// The grid as a drag source: the dragged cells offered to other windows through the desktop's
// drag and drop.
#include "GXGridCore.h"

#include "afxole.h"
#include "win32/Clipboard.h"

#include <algorithm>
#include <cstring>

BOOL CGXGridCore::DndStartDragDrop(ROWCOL nRow, ROWCOL nCol)
{
    if (!IsOleDataSource() || m_bDndGridSource || nRow > GetRowCount() || nCol > GetColCount())
        return FALSE;
    if (!Param()->GetRangeList()->IsCellInList(nRow, nCol)) {
        CGXRange range(nRow, nCol);
        if (nRow == 0 && nCol == 0)
            range.SetTable();
        else if (nCol <= GetHeaderCols() && nRow > GetHeaderRows())
            range.SetRows(nRow);
        else if (nRow <= GetHeaderRows() && nCol > GetHeaderCols())
            range.SetCols(nCol);
        else if (CGXRange covered; GetCoveredCellsRowCol(nRow, nCol, covered) != nullptr)
            range = covered;
        SetSelection(nullptr);
        SelectRange(range, TRUE, TRUE);
    }
    CGXRangeList selList;
    if (!CopyRangeList(selList, TRUE))
        return FALSE;
    m_pDndDataSource = std::make_unique<COleDataSource>();
    ROWCOL nRowExt = 0, nColExt = 0;
    m_bDndGridSource = TRUE;
    if (!OnDndCacheGlobalData(m_pDndDataSource.get(), selList, nRowExt, nColExt)) {
        m_bDndGridSource = FALSE;
        return FALSE;
    }
    DROPEFFECT effect = m_pDndDataSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    if (effect == DROPEFFECT_MOVE)
        ClearCells(selList, FALSE);
    m_bDndGridSource = FALSE;
    return TRUE;
}

BOOL CGXGridCore::OnDndCacheGlobalData(COleDataSource* pSrcItem, const CGXRangeList& selList, ROWCOL& nDndRowExt,
                                       ROWCOL& nDndColExt)
{
    nDndRowExt = nDndColExt = 0;
    ROWCOL nRows = GetRowCount(), nCols = GetColCount();
    for (POSITION pos = selList.GetHeadPosition(); pos != nullptr;) {
        CGXRange range = *selList.GetNext(pos);
        range.ExpandRange(1, 1, nRows, nCols);
        if (!range.IsValid())
            continue;
        nDndRowExt = std::max(nDndRowExt, range.GetHeight());
        nDndColExt = std::max(nDndColExt, range.GetWidth());
    }
    if (!(m_dwDndFlags & GX_DNDTEXT))
        return TRUE;
    CString text;
    if (!CopyTextToBuffer(text, selList))
        return FALSE;
    // The text travels as data: a copy of its bytes, never an address in this process.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(text.GetLength()) + 1);
    if (block == nullptr)
        return FALSE;
    if (void* p = GlobalLock(block)) {
        std::memcpy(p, static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength()) + 1);
        GlobalUnlock(block);
    }
    pSrcItem->CacheGlobalData(CF_TEXT, block);
    return TRUE;
}
