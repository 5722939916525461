#include "PlanRootCell.h"

#include "CellCursor.h"
#include "CubeDoc.h"

#include "EntityBits.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "SchemaMapping.h"

#include <memory>

IMPLEMENT_DYNCREATE(CPlanRootCell, CCubeCell)

namespace {
const WORD kSubAssortmentId = 28350;
}

CPlanRootCell::CPlanRootCell() = default;

// A new cell has no entities, so adding the mask assigns it.
CPlanRootCell::CPlanRootCell(DWORD entity, HL_TYPE level)
{
    SetLevel(level);
    AddEntity(entity);
}

CPlanRootCell::~CPlanRootCell()
{
    ClearData();
    delete m_pOwnRow;
    delete m_pOwnDef;
}

int CPlanRootCell::Init(CDV* pId, CCubeDoc* pDoc)
{
    if (GetEntities() != ENTITY_SUBASSORTMENT || !pDoc || !pId)
        return 0;
    CLorvantiDb* pDb = pDoc->GetDb();
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    const int tableNo = pMap ? pMap->GetTableNo("TSYDATA.SUBASSORTMENT") : 0;
    if (tableNo <= 0)
        return 0;
    auto pDef = std::make_unique<CDataDef>(pDb, tableNo);
    auto cursor = std::make_unique<CCellCursor>(pDb, HL_NONE, 0);
    cursor->SetSQLFields(pDef.get(), 0, 0, 0);
    cursor->AddWhere(kSubAssortmentId, pId, 1, 0, 0, 0);
    try {
        cursor->Open();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        cursor->SaveSQL();
        e->Delete();
        return 0;
    }
    cursor->SaveSQL();
    std::unique_ptr<CData> row(pDef->NewData());
    for (; !cursor->IsEOF(); cursor->MoveNext())
        cursor->FillData(row.get());
    cursor->Close();
    cursor.reset();

    // A second Init replaces the row of the first.
    ClearData();
    delete m_pOwnRow;
    delete m_pOwnDef;
    m_pOwnDef = pDef.release();
    m_pOwnRow = row.release();
    AddData(m_pOwnRow);
    const int state = m_pOwnRow->GetDataState();
    if (state == CData::dataNew || state == CData::dataDeleted || state == CData::dataChanged)
        SetCellState(static_cast<UINT>(state));
    return 1;
}
