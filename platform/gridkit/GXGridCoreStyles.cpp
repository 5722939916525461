// Styles, values, base styles and the locks of CGXGridCore.
#include "GXGridCore.h"

#include <algorithm>
#include <set>

namespace {

// The header text of column n: A to Z, then AA, AB ...
CString ColumnLetters(ROWCOL n)
{
    std::string letters;
    while (n > 0) {
        --n;
        letters.insert(letters.begin(), static_cast<char>('A' + n % 26));
        n /= 26;
    }
    return CString(letters);
}

}  // namespace

BOOL CGXGridCore::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType)
{
    return Param()->GetData()->GetStyleRowCol(nRow, nCol, style, mt, nType);
}

BOOL CGXGridCore::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType)
{
    return Param()->GetData()->StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
}

void CGXGridCore::ApplyBaseStyles(CGXStyle& style, WORD nFirstBase)
{
    CGXStylesMap* map = Param()->GetStylesMap();
    std::set<WORD> seen;
    WORD next = nFirstBase;
    while (next != 0 && seen.insert(next).second) {
        CGXStyle* base = nullptr;
        if (!map->LookupStyle(next, base))
            break;
        style.ChangeStyle(*base, gxApplyNew);
        next = base->GetIncludeBaseStyle() ? base->GetBaseStyle() : 0;
    }
}

void CGXGridCore::ComposeStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, BOOL bApplyStandard)
{
    pStyle->Free();
    GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, 0);
    if (nRow > 0 && nCol > 0) {
        GetStyleRowCol(nRow, 0, *pStyle, gxApplyNew, -1);
        GetStyleRowCol(0, nCol, *pStyle, gxApplyNew, -1);
    } else if (nRow > 0) {
        GetStyleRowCol(nRow, 0, *pStyle, gxApplyNew, -1);
    } else if (nCol > 0) {
        GetStyleRowCol(0, nCol, *pStyle, gxApplyNew, -1);
    }
    // Named base styles named by the cell, row or column.
    if (pStyle->GetIncludeBaseStyle())
        ApplyBaseStyles(*pStyle, pStyle->GetBaseStyle());

    bool colHeader = nRow <= GetHeaderRows();
    bool rowHeader = !colHeader && nCol <= GetHeaderCols();
    if (colHeader)
        ApplyBaseStyles(*pStyle, CGXStylesMap::colHeaderStyleId);
    else if (rowHeader)
        ApplyBaseStyles(*pStyle, CGXStylesMap::rowHeaderStyleId);

    if ((colHeader || rowHeader) && (!pStyle->GetIncludeValue() || pStyle->GetValue().IsEmpty())) {
        CGXGridParam* param = Param();
        if (colHeader && nRow == 0 && nCol > GetHeaderCols() && param->IsNumberedColHeaders())
            pStyle->SetValue(ColumnLetters(nCol - GetHeaderCols()));
        else if (rowHeader && nCol == 0 && nRow > GetHeaderRows() && param->IsNumberedRowHeaders())
            pStyle->SetValue(static_cast<unsigned>(nRow - GetHeaderRows()));
    }
    if (bApplyStandard)
        ApplyBaseStyles(*pStyle, CGXStylesMap::standardStyleId);
}

const CGXStyle& CGXGridCore::LookupStyleRowCol(ROWCOL nRow, ROWCOL nCol)
{
    ComposeStyleRowCol(nRow, nCol, &m_composedStyle);
    return m_composedStyle;
}

const CString& CGXGridCore::GetValueRowCol(ROWCOL nRow, ROWCOL nCol)
{
    CGXStyle style;
    ComposeStyleRowCol(nRow, nCol, &style);
    m_composedValue = style.GetValue();
    return m_composedValue;
}

BOOL CGXGridCore::IsCellLockedReadOnly(ROWCOL nRow, ROWCOL nCol)
{
    if (!IsLockReadOnly())
        return FALSE;
    if (IsReadOnly())
        return TRUE;
    CGXStyle style;
    ComposeStyleRowCol(nRow, nCol, &style);
    return style.GetReadOnly();
}

BOOL CGXGridCore::StoreStyleRange(const CGXRange& range, const CGXStyle* pStyle, GXModifyType mt, int nType)
{
    if (!range.IsValid())
        return FALSE;
    if (range.IsTable()) {
        if (IsLockReadOnly() && IsReadOnly())
            return FALSE;
        if (pStyle != nullptr)
            StandardStyle().ChangeStyle(*pStyle, mt);
        return TRUE;
    }
    ROWCOL nRows = GetRowCount(), nCols = GetColCount();
    if (range.IsRows() || range.IsCols()) {
        if (IsLockReadOnly() && IsReadOnly())
            return FALSE;
        bool rows = range.IsRows();
        ROWCOL first = rows ? range.top : range.left;
        ROWCOL last = std::min(rows ? range.bottom : range.right, rows ? nRows : nCols);
        if (first == 0 || first > last)
            return FALSE;
        for (ROWCOL n = first; n <= last; ++n)
            StoreStyleRowCol(rows ? n : 0, rows ? 0 : n, pStyle, mt, -1);
        return TRUE;
    }
    CGXRange cells = range;
    cells.ExpandRange(0, 0, nRows, nCols);
    if (!cells.IsValid())
        return FALSE;
    // All or nothing: a locked read-only cell refuses the whole change.
    for (ROWCOL row = cells.top; row <= cells.bottom; ++row)
        for (ROWCOL col = cells.left; col <= cells.right; ++col)
            if (IsCellLockedReadOnly(row, col))
                return FALSE;
    for (ROWCOL row = cells.top; row <= cells.bottom; ++row)
        for (ROWCOL col = cells.left; col <= cells.right; ++col)
            if (!StoreStyleRowCol(row, col, pStyle, mt, nType))
                return FALSE;
    return TRUE;
}

BOOL CGXGridCore::SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType mt, int nType, UINT flags)
{
    return SetStyleRange(range, &style, mt, nType, flags);
}

BOOL CGXGridCore::SetStyleRange(const CGXRange& range, const CGXStyle* pStyle, GXModifyType mt, int nType, UINT flags)
{
    if (!StoreStyleRange(range, pStyle, mt, nType))
        return FALSE;
    if (!IsLockUpdate())
        RedrawRowCol(range, flags);
    return TRUE;
}

#define GX_SET_VALUE_RANGE(ValueType)                                                                        \
    BOOL CGXGridCore::SetValueRange(const CGXRange& range, ValueType value, GXModifyType mt, int nType,       \
                                    UINT flags)                                                              \
    {                                                                                                        \
        return SetStyleRange(range, CGXStyle().SetValue(value), mt, nType, flags);                           \
    }

GX_SET_VALUE_RANGE(LPCTSTR)
GX_SET_VALUE_RANGE(const CString&)
GX_SET_VALUE_RANGE(int)
GX_SET_VALUE_RANGE(long)
GX_SET_VALUE_RANGE(unsigned)
GX_SET_VALUE_RANGE(unsigned long)
GX_SET_VALUE_RANGE(WORD)
GX_SET_VALUE_RANGE(short)
GX_SET_VALUE_RANGE(float)
GX_SET_VALUE_RANGE(double)

#undef GX_SET_VALUE_RANGE

CGXStyle& CGXGridCore::BaseStyle(WORD nID)
{
    CGXStyle* style = nullptr;
    if (!Param()->GetStylesMap()->LookupStyle(nID, style))
        Param()->GetStylesMap()->LookupStyle(CGXStylesMap::standardStyleId, style);
    return *style;
}

CGXStyle& CGXGridCore::StandardStyle() { return BaseStyle(CGXStylesMap::standardStyleId); }

CGXStyle& CGXGridCore::RowHeaderStyle() { return BaseStyle(CGXStylesMap::rowHeaderStyleId); }

CGXStyle& CGXGridCore::ColHeaderStyle() { return BaseStyle(CGXStylesMap::colHeaderStyleId); }

BOOL CGXGridCore::ChangeBaseStyle(WORD nID, const CGXStyle& style, GXModifyType mt, UINT flags)
{
    CGXStyle* base = nullptr;
    if (!Param()->GetStylesMap()->LookupStyle(nID, base))
        return FALSE;
    base->ChangeStyle(style, mt);
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::ChangeStandardStyle(const CGXStyle& style, GXModifyType mt, UINT flags)
{
    return ChangeBaseStyle(CGXStylesMap::standardStyleId, style, mt, flags);
}

BOOL CGXGridCore::ChangeRowHeaderStyle(const CGXStyle& style, GXModifyType mt, UINT flags)
{
    return ChangeBaseStyle(CGXStylesMap::rowHeaderStyleId, style, mt, flags);
}

BOOL CGXGridCore::ChangeColHeaderStyle(const CGXStyle& style, GXModifyType mt, UINT flags)
{
    return ChangeBaseStyle(CGXStylesMap::colHeaderStyleId, style, mt, flags);
}

// --- Locks -------------------------------------------------------------------------------

BOOL CGXGridCore::IsReadOnly() { return m_bReadOnly; }

BOOL CGXGridCore::SetReadOnly(BOOL bReadOnly)
{
    m_bReadOnly = bReadOnly;
    return TRUE;
}

BOOL CGXGridCore::LockReadOnly(BOOL bLock)
{
    BOOL previous = Param()->IsLockReadOnly();
    Param()->SetLockReadOnly(bLock);
    return previous;
}

BOOL CGXGridCore::IsLockReadOnly() { return Param()->IsLockReadOnly(); }

BOOL CGXGridCore::LockUpdate(BOOL bLock)
{
    BOOL previous = m_bLockUpdate;
    m_bLockUpdate = bLock;
    return previous;
}
