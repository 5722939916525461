// CSoftBlockLayout: how the softlines sub-assortment grid lays its columns out, as the readers
// of that grid's cells see it (the fixture summary): fixed columns, then one block per
// sub-assortment with stores, in set order. A block holds the sub-assortment fields, then the
// period-total group, then one group of the period fields per plan period. Data rows start at
// row 3. The softlines grid derives from it and answers the two reads from its own cells.
#pragma once

#include "GXDefs.h"

#include "afx.h"

#include <vector>

class CFieldDef;

class CSoftBlockLayout {
public:
    virtual ~CSoftBlockLayout() = default;

    // The grid's row count; the data rows are 3 to it.
    virtual ROWCOL GetBlockRowCount() const = 0;
    // The text a cell shows on the screen.
    virtual CString GetBlockCellText(ROWCOL nRow, ROWCOL nCol) const = 0;

    int m_nFirstGroupCol = 0;   // first column of the first sub-assortment block
    int m_nGroupWidth = 0;      // columns of one block
    std::vector<CFieldDef*> m_arrGroupFields;   // the sub-assortment fields of a block; borrowed
    int m_nGroupFieldCount = 0;
    std::vector<CFieldDef*> m_arrPeriodFields;  // the fields of one period group; borrowed
    int m_nPeriodFieldCount = 0;
};
