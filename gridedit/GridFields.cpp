/*
 * Turns field definitions into what a grid shows: number formats, wrapped titles, widths, heights,
 * frozen lines, read-only cells and choice lists. The functions keep no state of their own between
 * calls; they read the layout or configuration passed in and write to the grid or return the
 * result. An index is both the field definition's number and its grid line, and the loops over
 * fields start at 1 to leave out the header line. Most widths go from characters to pixels by a
 * font's average character width, while MeasureGridColumnNeeds measures the actual texts.
 */
#include "GridFields.h"

#include "GridShell.h"
#include "LookupLists.h"

#include "GridCfg.h"
#include "ModelServices.h"

#include "AppOptions.h"
#include "MapField.h"
#include "Preference.h"

#include "GXControl.h"
#include "GXGridCore.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxwin.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool IsCurrency(FMT_TYPE type)
{
    return type == FMT_CURRENCY || type == FMT_CURRENCY2 || type == FMT_CURRENCY3 || type == FMT_CURRENCY4;
}

}  // namespace

// Built from left to right as symbol, number, percent sign: 2 decimals give "$%1.2f" for a
// currency whose symbol is "$", and "%1.2f%%" for a percentage. Without a shell the symbol is "$".
CString GetGridFormat(int nDecimals, FMT_TYPE type)
{
    CString format;
    if (IsCurrency(type)) {
        const CGridShell* pShell = CGridShell::FromApp();
        format = pShell ? pShell->GetCurrencySymbol() : CString("$");
        if (format == kPoundSignUtf8)
            format += " ";
    }
    const bool known = nDecimals >= 0 && nDecimals <= 9;
    CString digits;
    // The doubled percent sign survives this Format call as a single one, so 2 decimals yield
    // "%1.2f" and 12, out of range, yields "%1.3f".
    digits.Format("%%1.%df", known ? nDecimals : 3);
    format += digits;
    // Both percent signs must stay in the result, because the later printf-style call prints them
    // as one.
    if (type == FMT_PERCENT || type == FMT_PERCENT2)
        format += "%%";
    return format;
}

BOOL GetGridFormatSuffix(FMT_TYPE type, CString& suffix)
{
    // The unit depends on the metric option at the time of the call, and the suffix is overwritten
    // even when the result is FALSE.
    suffix = CDV::GetUnitText(type, CAppOptions::Metric());
    return suffix.IsEmpty() ? FALSE : TRUE;
}

// Breaks lines greedily between words, never inside one. An empty title gives empty text and width
// 14.
CString FormatGridHeader(CString title, int& width)
{
    title.Trim();
    title += " ";
    std::vector<std::string> words;
    const std::string all = static_cast<LPCTSTR>(title);
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find(' ', start);
        if (end == std::string::npos)
            end = all.size();
        if (end > start)
            words.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    int longest = 12;
    for (const std::string& word : words)
        longest = std::max(longest, static_cast<int>(word.size()));
    width = longest + 2;
    std::string out;
    int onLine = 0;  // word characters on the line
    for (const std::string& word : words) {
        const int length = static_cast<int>(word.size());
        // Blanks are not counted. "Total Pipe Length" has width 14: 5 + 4 = 9 fits, 9 + 6 = 15
        // does not, so "Length" starts a new line. The first word always fits, being at least 2
        // shorter than the width, so the text never begins with a line feed.
        if (onLine + length < width) {
            out += " " + word;
            onLine += length;
        } else {
            out += "\n " + word + " ";
            onLine = length;
        }
    }
    return CString(out.c_str());
}

int GridCharsToPixels(CDC* pDC, int chars)
{
    TEXTMETRIC tm{};
    if (!pDC || !pDC->GetTextMetrics(&tm))
        return 0;
    return chars * tm.tmAveCharWidth;
}

CString GetGridPathNameFromIni(LPCTSTR key)
{
    CString path = CPreference::GetSetting(key, "");
    if (path.IsEmpty())
        return path;
    const char last = path[path.GetLength() - 1];
    if (last != '/' && last != '=' && last != '\\')
        path += "/";
    return path;
}

int GridAverageCharWidth(CGXGridCore& grid)
{
    // The fallback in pixels while the grid has no window yet or its metrics cannot be read.
    int width = 7;
    CWnd* pWnd = grid.GridWnd();
    if (!pWnd || !pWnd->m_hWnd)
        return width;
    CClientDC dc(pWnd);
    CFont* pFont = grid.LookupFont(grid.StandardStyle().GetFont());
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    TEXTMETRIC tm{};
    if (dc.GetTextMetrics(&tm) && tm.tmAveCharWidth > 0)
        width = tm.tmAveCharWidth;
    if (pOld)
        dc.SelectObject(pOld);
    return width;
}

int GetGridFieldColWidth(const CGridFieldLayout& layout, ROWCOL col)
{
    // Column 0 is left to the kit only if the grid has columns; with none, it goes on to field
    // definition 0.
    if (!layout.pCfg || !layout.pGrid || !layout.bRecordsInRows || (col == 0 && layout.pGrid->GetColCount() > 0))
        return -1;
    if (col >= static_cast<ROWCOL>(layout.pCfg->GetFieldCount()))
        return 0;
    const CFieldDef* pDef = layout.pCfg->GetFieldDef(static_cast<int>(col));
    if (!pDef || !pDef->GetFieldShow())
        return 0;
    // The kit's widths of fields are thousandths of a character.
    return pDef->GetFieldWidth() * 1000 * GridAverageCharWidth(*layout.pGrid) / 1000;
}

void SetGridCellsReadOnly(const CGridFieldLayout& layout)
{
    CGXGridCore* pGrid = layout.pGrid;
    if (!pGrid)
        return;
    const ROWCOL rows = pGrid->GetRowCount();
    const ROWCOL cols = pGrid->GetColCount();
    if (rows == 0 || cols == 0)
        return;
    // The previous state is kept so that the end can put it back, leaving a lock the caller had
    // already lifted as it was. The early returns stand before this, so they have nothing to
    // restore.
    const BOOL wasLocked = pGrid->LockReadOnly(FALSE);
    CGXStyle style;
    style.SetReadOnly(TRUE).SetInterior(kGridReadOnlyInterior);
    if (layout.bRecordsInRows) {
        for (ROWCOL col = 1; col <= cols; ++col)
            pGrid->SetStyleRange(CGXRange(1, col, rows, col), style);
    } else {
        for (ROWCOL row = 1; row <= rows; ++row)
            pGrid->SetStyleRange(CGXRange(row, 1, row, cols), style);
    }
    pGrid->LockReadOnly(wasLocked);
}

int AutoSetGridRowHeight(const CGridFieldLayout& layout, CWnd& wnd, const LOGFONT& logFont, ROWCOL headerRow)
{
    CGXGridCore* pGrid = layout.pGrid;
    if (!pGrid || !wnd.m_hWnd)
        return 0;
    CFont font;
    font.CreateFontIndirect(&logFont);
    wnd.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 0);
    CClientDC dc(&wnd);
    CFont* pOld = dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int lineHeight = static_cast<int>(tm.tmHeight + tm.tmExternalLeading) + 4;
    const int average = std::max(1, static_cast<int>(tm.tmAveCharWidth));
    const ROWCOL rows = pGrid->GetRowCount();
    if (rows > 0)
        pGrid->SetRowHeight(1, rows, lineHeight);
    int lines = 1;
    const CGridCfg* pCfg = layout.pCfg;
    if (layout.bRecordsInRows && pCfg) {
        const ROWCOL cols = pGrid->GetColCount();
        for (int i = 1; i < pCfg->GetFieldCount() && static_cast<ROWCOL>(i) <= cols; ++i) {
            const CFieldDef* pDef = pCfg->GetFieldDef(i);
            if (!pDef->GetFieldShow())
                continue;
            CString title = pDef->GetFieldTitle();
            CString suffix;
            if (GetGridFormatSuffix(pDef->GetFieldFormat(), suffix))
                title += " " + suffix;
            const int titleWidth = title.GetLength() * average;
            int columnWidth = pGrid->GetColWidth(static_cast<ROWCOL>(i));
            // A negative width from the grid means it has none to give here, so the definition's
            // width in characters stands in.
            if (columnWidth < 0)
                columnWidth = pDef->GetFieldWidth() * average;
            // Rounds up: a title of 210 pixels in a column of 100 needs (210 + 99) / 100 = 3
            // lines. A width of 0 is passed over, which also keeps the division valid.
            if (columnWidth > 0 && titleWidth > columnWidth)
                lines = std::max(lines, (titleWidth + columnWidth - 1) / columnWidth);
        }
        pGrid->SetRowHeight(headerRow, headerRow, (lines + 1) * lineHeight);
    }
    // The font must leave the DC before it is destroyed at the end of the function.
    dc.SelectObject(pOld);
    return layout.bRecordsInRows ? (lines + 1) * lineHeight : lineHeight;
}

BOOL FreezeGridFromConfig(const CGridFieldLayout& layout)
{
    CGXGridCore* pGrid = layout.pGrid;
    if (!pGrid || !layout.pCfg)
        return FALSE;
    ROWCOL frozen = 0;
    // The last mark wins and takes the unmarked fields before it along: marks on 2 and 5 freeze
    // five lines. With no mark, 0 is passed on and releases an earlier freeze.
    for (int i = 1; i < layout.pCfg->GetFieldCount(); ++i)
        if (layout.pCfg->GetFieldDef(i)->GetFreezeField())
            frozen = static_cast<ROWCOL>(i);
    if (layout.bRecordsInRows)
        pGrid->SetFrozenCols(frozen, 0);
    else
        pGrid->SetFrozenRows(frozen, 0);
    return frozen > 0;
}

void BuildGridChoiceLists(const CGridCfg& cfg, int count, std::map<int, CString>& choiceLists,
                          std::map<int, std::unique_ptr<CMapStringToString>>& lookupMaps)
{
    CModelServices* pServices = CModelServices::FromApp();
    if (!pServices)
        return;
    for (int i = 1; i < count && i < cfg.GetFieldCount(); ++i) {
        const CFieldDef* pDef = cfg.GetFieldDef(i);
        const CMapField* pField = pDef ? pServices->GetMapField(pDef->GetFieldId()) : nullptr;
        // A skipped field leaves entries already in the caller's maps untouched.
        if (!pField || pField->GetLookupFieldId() == 0)
            continue;
        CString choices;
        auto pNames = std::make_unique<CMapStringToString>(10);
        for (const auto& [id, text] : pDef->GetLookupMap()) {
            choices += text + "\n";
            CString idText;
            idText.Format("%ld", id);
            // The text is the key, so of two ids with the same text the one visited later remains.
            pNames->SetAt(text, idText);
        }
        // Prefixes go from the map's keys as well as from the list, so that a text picked from the
        // list is found in the map.
        TrimLkupNameToIdMap(*pNames);
        SortNTrimChoiceList(choices);
        lookupMaps[i] = std::move(pNames);
        choiceLists[i] = choices;
    }
}

// Columns that are hidden, empty or already wide enough have no entry in the result. The DC must
// be valid, and each font selected is put back before the function returns.
std::map<ROWCOL, int> MeasureGridColumnNeeds(CGXGridCore& grid, CDC* pDC, bool cellFonts)
{
    std::map<ROWCOL, int> needs;
    const ROWCOL rows = grid.GetRowCount();
    const ROWCOL cols = grid.GetColCount();
    const int margin = 6;      // the cell's text inset on both sides and its frame
    const int kTitleFrame = 4;  // the header's raised frame takes two pixels more a side
    // Returns the font it displaced, for the caller to select again, or null if nothing was
    // selected.
    const auto selectCellFont = [&](ROWCOL row, ROWCOL col) -> CFont* {
        CGXStyle style;
        grid.ComposeStyleRowCol(row, col, &style);
        CFont* pFont = grid.LookupFont(style.GetFont());
        return pFont ? pDC->SelectObject(pFont) : nullptr;
    };
    for (ROWCOL col = 1; col <= cols; ++col) {
        if (grid.IsColHidden(col))
            continue;
        int widest = 0;
        // A title wraps at its blanks and line ends: its widest word.
        if (CString words = grid.GetValueRowCol(0, col); !words.IsEmpty()) {
            CFont* pOld = selectCellFont(0, col);
            // Line ends become blanks so that the search for blanks below splits at both.
            words.Replace('\n', ' ');
            words.Replace('\r', ' ');
            for (int start = 0; start < words.GetLength();) {
                int end = words.Find(' ', start);
                if (end < 0)
                    end = words.GetLength();
                if (end > start)
                    widest = std::max(widest,
                                      static_cast<int>(pDC->GetTextExtent(words.Mid(start, end - start)).cx) + kTitleFrame);
                start = end + 1;
            }
            if (pOld)
                pDC->SelectObject(pOld);
        }
        CFont* pColumnOld = nullptr;
        bool columnFont = false;
        // The values as their cells show them (a choice for an index), beside the buttons of
        // the column's control (a drop-down's arrow); the column's first value's control and
        // style serve the column.
        CGXControl* pControl = nullptr;
        CGXStyle controlStyle;
        int buttons = 0;
        for (ROWCOL row = 1; row <= rows; ++row) {
            CString text = grid.GetValueRowCol(row, col);
            if (text.IsEmpty())
                continue;
            // Asked again on later rows until a cell with text yields a control; from then on its
            // button width is added to every value.
            if (!pControl && (pControl = grid.GetControl(row, col)) != nullptr) {
                grid.ComposeStyleRowCol(row, col, &controlStyle);
                buttons = pControl->GetButtonsWidth();
            }
            if (pControl) {
                CString shown;
                if (pControl->GetControlText(shown, row, col, text, controlStyle))
                    text = shown;
            }
            CFont* pOld = nullptr;
            if (cellFonts) {
                pOld = selectCellFont(row, col);
            } else if (!columnFont) {
                // The flag, not the pointer, records that this was done, since the lookup may give
                // null and would otherwise be repeated for each row.
                pColumnOld = selectCellFont(row, col);
                columnFont = true;
            }
            widest = std::max(widest, static_cast<int>(pDC->GetTextExtent(text).cx) + buttons);
            if (pOld)
                pDC->SelectObject(pOld);
        }
        if (pColumnOld)
            pDC->SelectObject(pColumnOld);
        // A widest text of 80 needs 86, so a column of 70 is entered with 86 and one of 90 is left
        // out.
        if (widest > 0 && widest + margin > grid.GetColWidth(col))
            needs[col] = widest + margin;
    }
    return needs;
}
