// What the two sub-assortment grids share: numbers of a cell's fields,
// a value as a grid cell shows it, a shown text read back as a number and the save of a
// grid's cells in one transaction.
#pragma once

#include "core/Types.h"

#include "afx.h"

#include <vector>

class CAssortmentDoc;
class CCubeCell;

namespace productgrids {

// A field's number in a cell; 0 when the cell, the field or its value is missing.
double CellNumber(const CCubeCell* pCell, WORD field);
// Stores a number in a field, as a whole number for the integer and decimal types.
void SetCellNumber(CCubeCell& cell, WORD field, double number, int dataType);
// A number into the cell's rows as if read: the sub-assortment set's save writes such fields
// (the assignment, the share) itself, so the cell's save leaves them.
void SetStoredNumber(CCubeCell& cell, WORD field, double number);
// A field's value as a grid cell shows it with the field's format ("0" for an empty number).
CString FormatCellValue(const CCubeCell& cell, WORD fieldId);
// A number as a cell of the field shows it.
CString FormatNumber(double number, WORD fieldId);
// A shown text as a number: thousands separators and currency signs left out.
double ParseDisplayNumber(const CString& text);
// Every changed cell's rows written once, in one transaction: a SKU's cells share their
// master assortment row. FALSE (the driver's text shown, nothing kept) when a write failed.
BOOL SaveCellRows(CAssortmentDoc* pDoc, const std::vector<CCubeCell*>& cells);

}  // namespace productgrids
