// The plan header row (level 10, entity 0x100000, tsydata.lv9spx_mast) as the set-up dialogs
// read and write it: its fields by application number, values of cells and cursors, a new
// header cell of the document and the fields a copy takes from its source.
#pragma once

#include "afx.h"

#include <memory>
#include <vector>

class CAssortmentDoc;
class CCellCursor;
class CCubeCell;
class CData;
class CDataDef;
class CDBException;
class CDV;
class CLorvantiDb;
class CMapField;

namespace planheader {

// The header's financial plan, addressed by its map field id (map field 55601 of globalplan).
inline constexpr unsigned short kFinancialPlanField = 16882;

// The map field of a header's application field; 0 when the schema map lacks it.
unsigned short Field(int appField);
// The table number of a table name; 0 when unknown.
int TableNo(CLorvantiDb* pDb, const char* lpszTable);
// The schema map's field of an id; null when unknown.
const CMapField* MapFieldOf(CLorvantiDb* pDb, unsigned short fieldId);

// A cursor that failed to open: the driver's text shown, the statement traced, the cursor
// closed and the exception freed.
void ShowCursorError(CDBException* e, CCellCursor& cursor);

// Every row of a cursor set up over the definition: opened, traced, read into rows of the
// definition and closed. Raises the framework's database exception.
std::vector<std::unique_ptr<CData>> ReadRows(CCellCursor& cursor, CDataDef& def);

// Writes the rows by their states in one transaction (the caller's when one is open); the
// added ones first take consecutive new keys of the table in the key field. A failure rolls
// the writes back and is shown (the driver's text, else the failure text): FALSE then.
BOOL WriteRows(CLorvantiDb* pDb, int table, unsigned short keyField, const std::vector<std::unique_ptr<CData>>& added,
               const std::vector<CData*>& rows, const CString& failureText);

// A number and a text as typed values.
CDV NumberValue(long number);
CDV TextValue(const CString& text);

// A value's number (0 for none or null) and text (empty for none or null).
long NumberOf(const CDV* pValue);
CString TextOf(const CDV* pValue);
long CellNumber(const CCubeCell* pCell, unsigned short field);
CString CellText(const CCubeCell* pCell, unsigned short field);
void SetNumber(CCubeCell& cell, unsigned short field, long number);
void SetText(CCubeCell& cell, unsigned short field, const CString& text);
// Who changed the header and when: the logged-on user and now.
void StampUpdate(CCubeCell& cell);

// A new header cell of the document holding a new row of the header's definition; null when
// the document cannot make one. The caller keeps it (KeepNewCell) or discards it.
CCubeCell* NewHeaderCell(CAssortmentDoc& doc);
// Every field whose schema-map copy source is set takes the source's value of that field.
void CopySourceFields(CLorvantiDb* pDb, CCubeCell& cell, const CCubeCell& source);
// A new header saved: the document's cube takes it, and it joins the plan list's plane.
CCubeCell* KeepNewCell(CAssortmentDoc& doc, CCubeCell* pCell);
// A new header not saved: the cell and its row are freed.
void DiscardNewCell(CCubeCell* pCell);

}  // namespace planheader
