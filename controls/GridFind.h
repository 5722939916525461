// The Find of a grid of records: the choice a Find dialog hands its host, and the search every
// host runs on its grid, the cube grid views, the manager lists and the plan views' tab grid.
#pragma once

#include "GXDefs.h"

#include "core/String.h"
#include "core/Types.h"

class CGXGridCore;

// The choice of the Find dialog: the field name ("Record" for a record number), the record
// number, the text to find, match case and the field as its position among the shown ones.
struct CGridFindChoice {
    CString field;
    int record = 0;
    CString text;
    BOOL matchCase = FALSE;
    int fieldPos = 0;
};
// What a Find dialog offers its host; the dialog implements it.
class CGridFindSource {
public:
    virtual CGridFindChoice GetFindChoice() const = 0;

protected:
    ~CGridFindSource() = default;
};

// Go to a record number, or search the field line (grid column `field` when records are rows,
// else grid row; 0 the current cell's) of the records after the current one (once round,
// wrapping) for a cell containing the text (both upper-cased unless matching case); an empty
// text goes to the field of the current record. Messages carry the warning icon ("There are no
// records", "Invalid Record Number", the text and "   Not Found"); nothing moves on one.
void FindInGridRecords(CGXGridCore& grid, BOOL bRecordsInRows, ROWCOL field, const CGridFindChoice& choice);
