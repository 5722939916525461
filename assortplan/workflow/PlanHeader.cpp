/*
 * Reads and writes plan rows through the database classes and builds new header cells in the
 * document's cube. Application field numbers are turned into map field ids first, and values
 * travel as CDV in both directions. A new header starts in NewHeaderCell, is filled by
 * CopySourceFields and the setters, and ends in either KeepNewCell or DiscardNewCell. Lookups that
 * find nothing answer 0, null or an empty string instead of failing.
 */
#include "workflow/PlanHeader.h"

#include "AssortmentDoc.h"

#include "CellCursor.h"
#include "Cube.h"
#include "CubeCell.h"
#include "Plane.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "TsyLogon.h"

#include "afxdb.h"

namespace planheader {

unsigned short Field(int appField) { return CFieldIdConv::AppField2MapField(appField, kPlanLevel, kPlanEntity); }

int TableNo(CLorvantiDb* pDb, const char* lpszTable)
{
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    return pMap ? pMap->GetTableNo(lpszTable) : 0;
}

const CMapField* MapFieldOf(CLorvantiDb* pDb, unsigned short fieldId)
{
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    CMapField* pField = nullptr;
    return pMap && fieldId && pMap->GetField(fieldId, pField) ? pField : nullptr;
}

// The caller owns the rows; no match gives an empty vector. A database exception passes through
// with the cursor possibly still open, which ShowCursorError takes care of.
std::vector<std::unique_ptr<CData>> ReadRows(CCellCursor& cursor, CDataDef& def)
{
    std::vector<std::unique_ptr<CData>> rows;
    cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
    cursor.SaveSQL();
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        // The vector owns the row before it is filled, so an exception in FillData doesn't leak
        // it.
        rows.emplace_back(def.NewData());
        cursor.FillData(rows.back().get());
    }
    cursor.Close();
    return rows;
}

// Only the entries of rows are saved; added merely says which rows need a new key, so a new row
// must be in both lists.
BOOL WriteRows(CLorvantiDb* pDb, int table, unsigned short keyField, const std::vector<std::unique_ptr<CData>>& added,
               const std::vector<CData*>& rows, const CString& failureText)
{
    // Inside a caller's transaction nothing is committed or rolled back here; on FALSE the caller
    // has to end it.
    const BOOL bOwn = !pDb->IsInTransaction();
    if (bOwn && !pDb->BeginTrans()) {
        AfxMessageBox(failureText, MB_OK);
        return FALSE;
    }
    CString error;
    BOOL bSaved = TRUE;
    try {
        // One request covers all new rows, which are numbered on from the id returned: three rows
        // and a first id of 501 give 501, 502 and 503.
        long key = added.empty() ? 0 : CIdGen(pDb).GetNextId(table, 0, static_cast<int>(added.size()));
        for (const auto& pRow : added) {
            const CDV newKey = NumberValue(key++);
            pRow->SetValue(keyField, &newKey, nullptr, 0);
        }
        for (CData* pRow : rows) {
            CDataSaver saver(pDb, pRow);
            if (!saver.Save(pRow, 0, 7)) {
                error = saver.GetLastError();
                bSaved = FALSE;
                break;
            }
        }
    } catch (CDBException* e) {
        error = e->m_strError;
        e->Delete();
        bSaved = FALSE;
    }
    if (bOwn) {
        if (bSaved)
            bSaved = pDb->CommitTrans();
        else
            pDb->Rollback();
    }
    // The error text is still empty when the commit fails, so the caller's text is shown then.
    if (!bSaved)
        AfxMessageBox(error.IsEmpty() ? failureText : error, MB_OK);
    return bSaved;
}

CDV NumberValue(long number)
{
    CDV value(DV_LONG);
    value.SetNum(number);
    return value;
}

CDV TextValue(const CString& text)
{
    CDV value(DV_TEXT);
    value.SetString(text);
    return value;
}

// Deletes the exception, so the caller must not touch it afterwards.
void ShowCursorError(CDBException* e, CCellCursor& cursor)
{
    AfxMessageBox(e->m_strError, MB_OK);
    cursor.SaveSQL();
    e->Delete();
    if (cursor.IsOpen())
        cursor.Close();
}

// Missing, null and non-numeric values all give 0, which can't be told apart from a stored 0.
long NumberOf(const CDV* pValue)
{
    long number = 0;
    return pValue && !pValue->IsNull() && pValue->GetNum(&number) ? number : 0;
}

CString TextOf(const CDV* pValue) { return pValue && !pValue->IsNull() ? pValue->GetString() : CString(); }

long CellNumber(const CCubeCell* pCell, unsigned short field)
{
    CDV value;
    return pCell && field && pCell->GetValue(field, &value) ? NumberOf(&value) : 0;
}

CString CellText(const CCubeCell* pCell, unsigned short field)
{
    CDV value;
    return pCell && field && pCell->GetValue(field, &value) ? TextOf(&value) : CString();
}

void SetNumber(CCubeCell& cell, unsigned short field, long number)
{
    CDV value(DV_LONG);
    value.SetNum(number);
    cell.SetValue(field, &value);
}

void SetText(CCubeCell& cell, unsigned short field, const CString& text)
{
    CDV value(DV_TEXT);
    value.SetString(text);
    cell.SetValue(field, &value);
}

void StampUpdate(CCubeCell& cell)
{
    SetText(cell, Field(940), CTsyLogon::GetUser());
    CDV now(DV_DATE);
    now.SetDate(COleDateTime::GetCurrentTime());
    cell.SetValue(Field(939), &now);
}

// The cell returned is not yet in the document; the caller owns it until it goes to KeepNewCell or
// DiscardNewCell.
CCubeCell* NewHeaderCell(CAssortmentDoc& doc)
{
    CCube* pCube = doc.GetCube(kPlanLevel);
    if (!pCube)
        return nullptr;
    pCube->CreateMasterDataList(kPlanEntity);
    CData* pRow = pCube->NewData(kPlanEntity);
    CCubeCell* pCell = pRow ? doc.CreateNewCell(kPlanLevel, kPlanEntity) : nullptr;
    if (!pCell) {
        delete pRow;
        return nullptr;
    }
    pCell->AddData(pRow);
    return pCell;
}

// GetAddCopy1 holds the id of the field to read in the source, and 0 means the field is not
// copied. Fields the source has no value for stay as they are in the cell.
void CopySourceFields(CLorvantiDb* pDb, CCubeCell& cell, const CCubeCell& source)
{
    if (!pDb)
        return;
    CDataDef def(pDb, kPlanLevel, kPlanEntity);
    for (WORD fieldId : def.GetFieldIds()) {
        const CMapField* pField = def.GetMapField(fieldId);
        if (!pField || !pField->GetAddCopy1())
            continue;
        CDV value;
        if (source.GetValue(pField->GetAddCopy1(), &value))
            cell.SetValue(fieldId, &value);
    }
}

// Go on with the returned cell only, since pCell may have been deleted.
CCubeCell* KeepNewCell(CAssortmentDoc& doc, CCubeCell* pCell)
{
    CCubeCell* pKept = doc.AddCell(pCell);
    if (pKept != pCell) {
        // A header of the key in memory already (not for a fresh key): that one stays.
        DiscardNewCell(pCell);
        return pKept;
    }
    for (POSITION pos = pCell->GetDataList().GetHeadPosition(); pos;)
        doc.AddData(pCell->GetDataList().GetNext(pos));
    if (doc.m_pAssortmentPlane)
        const_cast<CPlane*>(doc.m_pAssortmentPlane)->AddCell(pCell);
    return pCell;
}

// Only for a cell that was not kept: its rows are deleted too, and KeepNewCell hands those of a
// kept cell to the document.
void DiscardNewCell(CCubeCell* pCell)
{
    if (!pCell)
        return;
    for (POSITION pos = pCell->GetDataList().GetHeadPosition(); pos;)
        delete pCell->GetDataList().GetNext(pos);
    // Empties the list of the row pointers just deleted before the cell itself goes.
    pCell->ClearData();
    delete pCell;
}

}  // namespace planheader
