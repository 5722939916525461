// The field layout of a grid configuration laid onto a grid: what every grid of fields writes
// the same way, the grid views (CTsyViewGrid) and the manager lists' grid form views alike.
// It works on the grid core, so that a view that is a grid and a form view that holds one
// share it.
#pragma once

#include "DV.h"
#include "GXDefs.h"

#include "afxcoll.h"

#include "core/String.h"
#include "core/Types.h"

#include <map>
#include <memory>

class CDC;
class CGXGridCore;
class CGridCfg;
class CWnd;
struct tagLOGFONTA;

// The data cells' interior while the grid is read-only.
constexpr COLORREF kGridReadOnlyInterior = RGB(192, 192, 192);

// A grid and the layout it shows: field definition i is grid column i when records are rows,
// grid row i when they are columns.
struct CGridFieldLayout {
    CGXGridCore* pGrid = nullptr;
    CGridCfg* pCfg = nullptr;
    BOOL bRecordsInRows = TRUE;
};

// The printf format of a number of the decimals and format type: the currency symbol for
// currency types (a pound sign and a blank), "%1.nf" (0 to 9 decimals; 3 for any other), and
// "%%" for percentage types.
CString GetGridFormat(int nDecimals, FMT_TYPE type);
// The column unit of a length format type (CDV::GetUnitText); FALSE and empty for others.
BOOL GetGridFormatSuffix(FMT_TYPE type, CString& suffix);
// The title wrapped for a column header, starting with a blank; width = the longest word (at
// least 12) plus 2 characters, the width of the column in characters.
CString FormatGridHeader(CString title, int& width);
// The count times the DC's average character width.
int GridCharsToPixels(CDC* pDC, int chars);
// The preference's folder, ending in "/" unless it is empty or ends in "/", "=" or "\".
CString GetGridPathNameFromIni(LPCTSTR key);
// The average character width of the grid's standard font, in pixels.
int GridAverageCharWidth(CGXGridCore& grid);

// The width of grid column `col` of the layout, or -1 when the grid kit's own width holds
// (no layout, records in columns, the header column of a grid with columns): 0 for a hidden field and a column
// beyond the fields, else the field's width in characters in pixels.
int GetGridFieldColWidth(const CGridFieldLayout& layout, ROWCOL col);
// Every data cell read-only with the grey interior (column by column when records are rows,
// else row by row), the grid's read-only lock lifted meanwhile.
void SetGridCellsReadOnly(const CGridFieldLayout& layout);
// Data rows one line of the font high (text height, external leading and 4); when records
// are rows the header row as high as the longest wrapped title (with its unit) needs, plus
// one line. Returns the header row's height (one line when records are columns).
int AutoSetGridRowHeight(const CGridFieldLayout& layout, CWnd& wnd, const tagLOGFONTA& font, ROWCOL headerRow);
// The widths, in the DC's units, of the grid's shown columns that are narrower than their
// widest value on one line or their title's widest word: each cell measured in its own font,
// or, without cellFonts, the values in the font of the column's first record (faster, where a
// column's records share one font). The screen's and the printer's fonts differ in width from
// the characters a layout gives, so a grid fitted this way shows no value cut.
std::map<ROWCOL, int> MeasureGridColumnNeeds(CGXGridCore& grid, CDC* pDC, bool cellFonts);
// Freezes the lines up to the last field definition marked frozen; none marked: nothing
// frozen. TRUE when some field is frozen.
BOOL FreezeGridFromConfig(const CGridFieldLayout& layout);

// The choice lists of the layout's lookup fields 1 to count - 1 (fields whose map field has no
// lookup table are skipped): by field index the sorted texts, each followed by a line feed,
// and the texts' lookup ids ("%ld"), sort prefixes dropped.
void BuildGridChoiceLists(const CGridCfg& cfg, int count, std::map<int, CString>& choiceLists,
                          std::map<int, std::unique_ptr<CMapStringToString>>& lookupMaps);
