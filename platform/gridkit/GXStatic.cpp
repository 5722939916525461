/*
 * Supplies the control for plain text cells and, derived from it, the one for headers. Only the
 * header draws itself here: it finds out whether the current cell lies under it, then paints the
 * frame and text raised or pressed to match.
 */
#include "GXStatic.h"

#include "GXGridCore.h"
#include "afxwin.h"

CGXStatic::CGXStatic(CGXGridCore* pGrid) : CGXControl(pGrid) {}

CGXStatic::~CGXStatic() = default;

const CGXControlClass* CGXStatic::GetControlClass() const
{
    // Built on the first call and shared by all objects; the qualified call fetches the base's
    // entry and links the classes into a chain.
    static const CGXControlClass controlClass{"CGXStatic", CGXControl::GetControlClass()};
    return &controlClass;
}

CGXHeader::CGXHeader(CGXGridCore* pGrid) : CGXStatic(pGrid) {}

CGXHeader::~CGXHeader() = default;

const CGXControlClass* CGXHeader::GetControlClass() const
{
    static const CGXControlClass controlClass{"CGXHeader", CGXStatic::GetControlClass()};
    return &controlClass;
}

void CGXHeader::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle*)
{
    CGXGridCore* grid = Grid();
    DrawBackground(pDC, rect, style);
    ROWCOL currentRow = 0, currentCol = 0;
    bool marked = false;
    CGXProperties* properties = grid->GetParam() ? grid->GetParam()->GetProperties() : nullptr;
    // Printed headers and grids without a current cell or properties are never shown pressed.
    if (properties != nullptr && !grid->IsPrinting() && grid->GetCurrentCell(currentRow, currentCol)) {
        bool colHeader = nRow <= grid->GetHeaderRows();
        bool rowHeader = nCol <= grid->GetHeaderCols();
        CGXRange covered(nRow, nCol);
        grid->GetCoveredCellsRowCol(nRow, nCol, covered);
        // A header is compared over its whole covered span: one across columns 2 to 4 is pressed
        // while the current column is 3. Cells that are both row and column header match neither
        // case.
        marked = (colHeader && !rowHeader && properties->GetMarkColHeader() && currentCol >= covered.left &&
                  currentCol <= covered.right) ||
                 (rowHeader && !colHeader && properties->GetMarkRowHeader() && currentRow >= covered.top &&
                  currentRow <= covered.bottom);
    }
    CRect inside = rect;
    // Without properties the 3D frame is drawn. Swapping the light and dark edges makes it look
    // sunken.
    if (properties == nullptr || properties->GetDisplay3dButtons()) {
        if (marked)
            pDC->Draw3dRect(&inside, RGB(128, 128, 128), RGB(255, 255, 255));
        else
            pDC->Draw3dRect(&inside, RGB(255, 255, 255), RGB(128, 128, 128));
        inside.DeflateRect(1, 1);
    }
    CString text;
    GetControlText(text, nRow, nCol, style.GetValue(), style);
    // Text moves one pixel down and right with the pressed look.
    if (marked)
        inside.OffsetRect(1, 1);
    DrawStyledText(pDC, inside, text, style);
}
