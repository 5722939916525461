// Text copy and paste, clearing and sorting of CGXGridCore.
#include "GXGridCore.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The lines of a pasted text and the tab-separated fields of each; a last empty line (the
// text's final line end) does not count.
std::vector<std::vector<std::string>> SplitPastedText(const std::string& text)
{
    std::vector<std::vector<std::string>> lines;
    std::string line;
    auto endLine = [&]() {
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        fields.push_back(line.substr(start));
        lines.push_back(std::move(fields));
        line.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endLine();
            continue;
        }
        line += ch;
    }
    if (!line.empty())
        endLine();
    return lines;
}

// Whether a text reads completely as a number, and its value.
bool ReadNumber(const CString& text, double& value)
{
    const char* begin = text;
    if (*begin == '\0')
        return false;
    char* end = nullptr;
    value = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    return end && *end == '\0';
}

}  // namespace

CString CGXGridCore::GetCopyTextRowCol(ROWCOL nRow, ROWCOL nCol) { return GetControlTextRowCol(nRow, nCol); }

BOOL CGXGridCore::CopyTextToBuffer(CString& strText, const CGXRangeList& selList)
{
    strText.Empty();
    ROWCOL nRows = GetRowCount(), nCols = GetColCount();
    BOOL copied = FALSE;
    for (POSITION pos = selList.GetHeadPosition(); pos != nullptr;) {
        CGXRange range = *selList.GetNext(pos);
        range.ExpandRange(range.IsCells() ? 0 : 1, range.IsCells() ? 0 : 1, nRows, nCols);
        if (!range.IsValid())
            continue;
        for (ROWCOL row = range.top; row <= range.bottom; ++row) {
            for (ROWCOL col = range.left; col <= range.right; ++col) {
                if (col > range.left)
                    strText += '\t';
                strText += GetCopyTextRowCol(row, col);
            }
            strText += "\r\n";
        }
        copied = TRUE;
    }
    return copied;
}

BOOL CGXGridCore::PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range)
{
    if (psz == nullptr || !range.IsValid() || IsReadOnly())
        return FALSE;
    std::string text(psz, std::find(psz, psz + size, '\0'));
    auto lines = SplitPastedText(text);
    if (lines.empty())
        return FALSE;

    ROWCOL nRows = GetRowCount(), nCols = GetColCount();
    CGXRange target = range;
    target.ExpandRange(1, 1, nRows, nCols);
    if (!target.IsValid())
        return FALSE;
    // One cell takes the whole text from there on; a larger range limits it.
    bool oneCell = target.top == target.bottom && target.left == target.right;
    ROWCOL lastRow = oneCell ? nRows : target.bottom;
    ROWCOL lastCol = oneCell ? nCols : target.right;

    struct Cell {
        ROWCOL row, col;
        CString text;
    };
    std::vector<Cell> cells;
    for (size_t i = 0; i < lines.size() && target.top + i <= lastRow; ++i)
        for (size_t j = 0; j < lines[i].size() && target.left + j <= lastCol; ++j)
            cells.push_back(Cell{target.top + static_cast<ROWCOL>(i), target.left + static_cast<ROWCOL>(j),
                                 CString(lines[i][j])});
    // All or nothing: a read-only target cell refuses the whole paste.
    for (const Cell& cell : cells)
        if (LookupStyleRowCol(cell.row, cell.col).GetReadOnly())
            return FALSE;
    BOOL allStored = TRUE;
    for (const Cell& cell : cells)
        if (!SetControlTextRowCol(cell.row, cell.col, cell.text, GX_INVALIDATE))
            allStored = FALSE;
    return allStored;
}

BOOL CGXGridCore::ClearCells(const CGXRangeList& selList, BOOL bStyleOrValue)
{
    if (IsReadOnly())
        return FALSE;
    ROWCOL nRows = GetRowCount(), nCols = GetColCount();
    std::vector<CGXRange> ranges;
    for (POSITION pos = selList.GetHeadPosition(); pos != nullptr;) {
        CGXRange range = *selList.GetNext(pos);
        range.ExpandRange(1, 1, nRows, nCols);
        if (range.IsValid())
            ranges.push_back(range);
    }
    for (const CGXRange& range : ranges)
        for (ROWCOL row = range.top; row <= range.bottom; ++row)
            for (ROWCOL col = range.left; col <= range.right; ++col)
                if (LookupStyleRowCol(row, col).GetReadOnly())
                    return FALSE;
    for (const CGXRange& range : ranges) {
        if (bStyleOrValue)
            SetStyleRange(range, nullptr, gxCopy);
        else
            SetValueRange(range, "");
    }
    return !ranges.empty();
}

BOOL CGXGridCore::SortRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nCol, BOOL bAscending)
{
    if (nFromRow == 0 || nFromRow > nToRow || nToRow > GetRowCount() || nCol > GetColCount())
        return FALSE;
    if (!TransferCurrentCell(TRUE))
        return FALSE;
    std::vector<CString> keys;
    for (ROWCOL row = nFromRow; row <= nToRow; ++row)
        keys.push_back(GetValueRowCol(row, nCol));
    std::vector<ROWCOL> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    auto less = [&](ROWCOL a, ROWCOL b) {
        double x = 0, y = 0;
        bool numberA = ReadNumber(keys[a], x), numberB = ReadNumber(keys[b], y);
        if (numberA && numberB)
            return x < y;
        if (numberA != numberB)
            return numberA;  // numbers before texts
        return keys[a].CompareNoCase(keys[b]) < 0;
    };
    std::stable_sort(order.begin(), order.end(), [&](ROWCOL a, ROWCOL b) { return bAscending ? less(a, b) : less(b, a); });
    for (ROWCOL& index : order)
        index += nFromRow;
    CGXGridParam* param = Param();
    if (!param->GetData()->StorePermuteRows(nFromRow, order))
        return FALSE;
    param->RowHeights().Permute(nFromRow, order);
    param->HiddenRows().Permute(nFromRow, order);
    SetSelection(nullptr);
    Redraw(GX_INVALIDATE);
    return TRUE;
}
