// The HTML table of a grid of fields, written by the grid views (with their header and footer
// tables) and the grid form views (without) through one writer, and the highlight legend as
// the grids hand it to their HTML tables and printed pages.
#pragma once

#include "GridFields.h"

#include "core/Geometry.h"
#include "core/String.h"
#include "core/Types.h"

#include <functional>
#include <string>

class CDC;
class CPrintInfo;

// The highlight legend as the grids read it; the legend window implements it.
class CGridLegend {
public:
    // Prepares the rows; FetchData gives them one by one (colour -1 a caption), -1 after the
    // last.
    virtual int BeginFetchingData() = 0;
    virtual int FetchData(int& colour, CString& text) = 0;
    // The legend's size in 0.01 inch on the context (the height may be negative).
    virtual CSize LegendWindowSize(CDC* pDC) = 0;
    // Draws the legend with its top left at the point, in the context's units.
    virtual int LegendBoxOnPrinter(CDC* pDC, int x, int y, BOOL bDraw) = 0;

protected:
    ~CGridLegend() = default;
};

// The text as HTML shows it: "&", "<", ">" and the double quote escaped; a text equal to
// "<NULL>" in any case is "&lt;NULL&gt;".
std::string GridHtmlEscaped(const CString& text);

// What the writer takes of its grid besides the cells.
struct CGridHtmlTable {
    CGridFieldLayout layout;
    // The width of a column in pixels.
    std::function<int(ROWCOL)> columnWidth;
    // The header and footer tables: the three texts each (left, centre, right), already HTML,
    // written when bHeaderFooter is set and some text is not empty.
    BOOL bHeaderFooter = FALSE;
    CString header[3];
    CString footer[3];
    // The data table's cellspacing="0" and a black text colour left out (the grid views).
    BOOL bGridViewForm = FALSE;
    CGridLegend* pLegend = nullptr;
};

// Writes the table to the file (replaced); FALSE when the file cannot be written.
BOOL WriteGridHtmlTable(const char* pszPath, const CGridHtmlTable& table);

// The page the legend needs after the grid's pages (0 when it fits on the last one), and the
// legend drawn at the bottom left of the last page. Both for the grid's print job.
UINT AddGridLegendPage(CGXGridCore& grid, CGridLegend* pLegend, CDC* pDC, CPrintInfo* pInfo);
void PrintGridLegend(CGridLegend* pLegend, CDC* pDC, CPrintInfo* pInfo);
