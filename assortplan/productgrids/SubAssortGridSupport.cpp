/*
 * Moves numbers between cube cells, the text a grid shows and the database. Values are read and
 * written through the cell, with the field's schema entry from MapFieldOf choosing the data type
 * and the display format. Edits stay pending in the cells until SaveCellRows writes their rows and
 * those of directly linked cells, each row once. SetStoredNumber is the exception: it puts the
 * number into the rows as already read, so the later save finds no change of that field to write.
 */
#include "productgrids/SubAssortGridSupport.h"
#include "productgrids/ProductGridSupport.h"

#include "AssortmentDoc.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "afxwin.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace productgrids {

// The number starts at 0 and is replaced only when the read succeeds and gives a value that is not
// null, so a result of 0 can mean a stored zero as well as no value.
double CellNumber(const CCubeCell* pCell, WORD field)
{
    double number = 0;
    if (!pCell || !field)
        return 0;
    CDV value;
    value.SetNull();
    if (pCell->GetValue(field, &value) && !value.IsNull())
        value.GetNum(&number);
    return number;
}

// The caller names the data type, so no schema lookup is made here. The rounding goes to the
// nearest whole number with halves away from zero: 2.5 is stored as 3 and -2.5 as -3.
void SetCellNumber(CCubeCell& cell, WORD field, double number, int dataType)
{
    const auto type = static_cast<DV_TYPE>(dataType);
    CDV value(type);
    if (type == DV_SHORT || type == DV_LONG || type == DV_DECIMAL)
        value.SetNum(static_cast<long>(std::lround(number)));
    else
        value.SetNum(number);
    cell.SetValue(field, &value);
}

void SetStoredNumber(CCubeCell& cell, WORD field, double number)
{
    const CMapField* pField = MapFieldOf(field);
    // A field the schema does not know has no data type to build the value with, so the cell is
    // left untouched.
    if (!pField)
        return;
    const auto type = static_cast<DV_TYPE>(pField->GetDataType());
    CDV value(type);
    if (type == DV_SHORT || type == DV_LONG || type == DV_DECIMAL)
        value.SetNum(static_cast<long>(std::lround(number)));
    else
        value.SetNum(number);
    // The cell takes the value as any edit, then the rows that hold the field as read: its
    // own and those of the cells it links to (a period cell's sub-assortment row lives in its
    // sub-assortment SKU's cell). A row left with the edit pending would be written again by
    // the grid's save, checked against the value read before the set's save wrote its own.
    cell.SetValue(field, &value);
    // Links can lead back to a cell already handled, so the walk remembers the cells it has seen;
    // without that, two cells linked to each other would keep it running for ever.
    std::set<const CCubeCell*> seen;
    std::vector<CCubeCell*> pending = {&cell};
    while (!pending.empty()) {
        CCubeCell* pCell = pending.back();
        pending.pop_back();
        if (!seen.insert(pCell).second)
            continue;
        for (POSITION pos = pCell->GetDataList().GetHeadPosition(); pos;) {
            CData* pRow = pCell->GetDataList().GetNext(pos);
            // Only rows whose definition maps the field take the value; the other rows of the cell
            // keep their data and their state.
            if (pRow->GetDataDef() && pRow->GetDataDef()->GetMapField(field))
                pRow->SetValue(field, &value, nullptr, 1);
        }
        POSITION link = nullptr;
        for (CCubeCell* pLink = pCell->GetFirstSingleLink(link); pLink; pLink = pCell->GetNextSingleLink(link))
            pending.push_back(pLink);
    }
}

CString FormatCellValue(const CCubeCell& cell, WORD fieldId)
{
    const CMapField* pField = MapFieldOf(fieldId);
    CDV value;
    value.SetNull();
    cell.GetValue(fieldId, &value);
    if (!pField)
        return value.IsNull() ? CString() : value.GetString();
    const int type = pField->GetDataType();
    // Null numbers show as "0", while null text and dates go on to the formatter below. A field
    // without a schema entry has already returned its raw string, or an empty one for null.
    if (value.IsNull() && type != DV_TEXT && type != DV_DATE)
        return "0";
    if (type == DV_SHORT || type == DV_LONG)
        return value.GetString().Trim();
    CString text = value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
    return text.Trim();
}

CString FormatNumber(double number, WORD fieldId)
{
    const CMapField* pField = MapFieldOf(fieldId);
    const auto type = pField ? static_cast<DV_TYPE>(pField->GetDataType()) : DV_DOUBLE;
    // A text or date field cannot hold the number, so it is formatted through a double instead. An
    // unknown field also uses a double, with the general format and 2 decimals.
    CDV value(type == DV_TEXT || type == DV_DATE ? DV_DOUBLE : type);
    if (type == DV_SHORT || type == DV_LONG) {
        value.SetNum(static_cast<long>(std::lround(number)));
        return value.GetString().Trim();
    }
    value.SetNum(number);
    CString text = value.GetFormatedText(pField ? static_cast<FMT_TYPE>(pField->GetFormatType()) : FMT_GENERAL,
                                         pField ? pField->GetDecimals() : 2);
    return text.Trim();
}

// "$1,234.50" becomes "1234.50" and gives 1234.5. Reading stops at the first character that cannot
// belong to a number, and a text without a leading number gives 0.
double ParseDisplayNumber(const CString& text)
{
    std::string plain;
    for (const char* p = static_cast<LPCTSTR>(text); *p; ++p) {
        // Plain char may be signed, in which case code 163, the pound sign in Latin-1, would be
        // negative and never match the comparison.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c != ',' && c != '$' && c != 163)
            plain += static_cast<char>(c);
    }
    return std::strtod(plain.c_str(), nullptr);
}

BOOL SaveCellRows(CAssortmentDoc* pDoc, const std::vector<CCubeCell*>& cells)
{
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
    if (!pDb)
        return FALSE;
    // A transaction is opened only when none is running. Inside a caller's transaction, commit and
    // rollback stay with the caller, who learns of a failure from the FALSE result.
    const BOOL own = pDb->CanTransact() && !pDb->IsInTransaction() && pDb->BeginTrans();
    std::set<const CData*> written;
    std::vector<CCubeCell*> saved;
    CString error;
    BOOL ok = TRUE;
    auto save = [&](CCubeCell* pCell) {
        if (!ok || !pCell || pCell->GetCellState() == 0)
            return;
        for (POSITION pos = pCell->GetDataList().GetHeadPosition(); pos && ok;) {
            CData* pRow = pCell->GetDataList().GetNext(pos);
            // The same row can be reached through several cells; the set of row pointers lets the
            // first one write it and the others pass over it.
            if (!written.insert(pRow).second)
                continue;
            // A row whose changes were all taken as stored (the set's own fields) has
            // nothing left to write.
            if (pRow->GetDataState() == CData::dataChanged && pRow->GetChangedFieldIds().empty()) {
                pRow->ClearDataState();
                continue;
            }
            CDataSaver saver(pDb, pRow);
            ok = saver.Save(pRow, 1, 7);
            if (!ok) {
                error = saver.GetLastError();
            }
        }
        saved.push_back(pCell);
    };
    for (CCubeCell* pCell : cells) {
        save(pCell);
        POSITION link = nullptr;
        for (CCubeCell* pLink = pCell->GetFirstSingleLink(link); pLink && ok; pLink = pCell->GetNextSingleLink(link))
            save(pLink);
    }
    if (own) {
        // A failed commit also turns the result to FALSE. No saver has left a text in that case,
        // so the general message is shown.
        if (ok)
            ok = pDb->CommitTrans();
        else
            pDb->Rollback();
    }
    if (!ok) {
        AfxMessageBox(error.IsEmpty() ? CString("Error saving data.") : error, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // States are cleared only after the commit, so cells of a failed save still count as changed
    // and a second try writes them. In a caller's transaction they are left alone, as its outcome
    // is not yet known.
    if (own)
        for (CCubeCell* pCell : saved)
            pCell->ClearCellState();
    return TRUE;
}

}  // namespace productgrids
