/*
 * Builds a copy of a cell that holds values in rows of its own. There are two kinds of rows: the
 * cell's data list, and track rows for linked entities, which bring their own definitions.
 * TGetValue asks the data list, then the track rows, then the physical object; TSetValue writes to
 * one of the first two and then brings the physical object up to date. m_bShaped decides whether
 * the cell takes over a physical object, and the constructor, Refresh and CopyData follow it.
 */
#include "TrackCell.h"

#include "FactCell.h"

#include "Data.h"
#include "DataDef.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "ModelServices.h"

IMPLEMENT_DYNCREATE(CTrackCell, CLocationCell)

namespace {

const int kFixtureType = 25;

// A new row, marked new, of a definition of its own for the level and entity.
CData* NewTrackRow(CLorvantiDb* pDb, HL_TYPE level, DWORD entity)
{
    auto* pDef = new CDataDef(pDb, level, entity);
    CData* pRow = pDef->NewData();
    pRow->MarkAdded();
    return pRow;
}

void DeleteRow(CData* pRow)
{
    // The definition must be fetched while the row still exists; a track row has one of its own to
    // free.
    CDataDef* pDef = pRow->GetDataDef();
    delete pRow;
    delete pDef;
}

CLorvantiDb* AppDb()
{
    CModelServices* pServices = CModelServices::FromApp();
    // The global database is used only when there are no services; a null from the services is
    // passed on.
    return pServices ? pServices->GetLorvantiDb() : CLorvantiDb::GetDB();
}

}  // namespace

CTrackCell::CTrackCell() = default;

CTrackCell::CTrackCell(const CCubeCell* pSource)
{
    AddEntity(pSource->GetEntities());
    AddLinkEntity(pSource->GetLinkEntities());
    m_dwPrimaryEntity = pSource->GetPrimaryEntity();
    CCubeCell::CopyBlankData(*pSource);
    CLorvantiDb* pDb = AppDb();
    POSITION pos = nullptr;
    for (CCubeCell* pLinked = pSource->GetFirstSingleLink(pos); pLinked; pLinked = pSource->GetNextSingleLink(pos)) {
        // The source itself is passed over, as CopyBlankData has dealt with its rows.
        if (pLinked != pSource)
            m_trackRows.AddTail(NewTrackRow(pDb, pLinked->GetHierarchyLevel(), pLinked->GetPrimaryEntity()));
    }
    // A plan fact cell has no shape: its copies take no physical object either (one made
    // here would answer layout fields the cell itself never has).
    m_bShaped = !dynamic_cast<const CFactCell*>(pSource);
    if (m_bShaped)
        CopyPObject(pSource, 1);
    // Blank rows mark nothing changed.
    ClearCellState();
    if (m_bShaped)
        SetParent(nullptr, 0);
    else
        CCubeCell::SetParent(nullptr, 0);
}

void CTrackCell::Refresh()
{
    if (m_bShaped)
        CLocationCell::Refresh();
}

CTrackCell::~CTrackCell()
{
    DeleteRows();
}

void CTrackCell::DeleteRows()
{
    while (!m_trackRows.IsEmpty())
        DeleteRow(static_cast<CData*>(m_trackRows.RemoveHead()));
    CList<CData*, CData*> rows;
    // Noted first so that the rows can still be reached after ClearData; their definitions are not
    // freed here, unlike those of the track rows.
    for (POSITION pos = GetDataList().GetHeadPosition(); pos;)
        rows.AddTail(GetDataList().GetNext(pos));
    ClearData();
    while (!rows.IsEmpty())
        delete rows.RemoveHead();
}

CData* CTrackCell::GetData(WORD fieldId) const
{
    // Looks at the track rows only; TGetValue and TSetValue search the cell's data list before
    // they call this.
    for (POSITION pos = m_trackRows.GetHeadPosition(); pos;) {
        auto* pRow = static_cast<CData*>(m_trackRows.GetNext(pos));
        if (pRow->HasField(fieldId))
            return pRow;
    }
    return nullptr;
}

int CTrackCell::TGetValue(WORD fieldId, WORD appField, CDV* pValue, const CMapField*& pField) const
{
    pField = nullptr;
    for (POSITION pos = GetDataList().GetHeadPosition(); pos;) {
        const CData* pRow = GetDataList().GetNext(pos);
        // The first row with the field gives the final answer, even if it has no value to give;
        // later sources are not asked.
        if (pRow->HasField(fieldId))
            return pRow->GetValue(fieldId, pValue, pField);
    }
    if (const CData* pRow = GetData(fieldId))
        return pRow->GetValue(fieldId, pValue, pField);
    return GetPObjectValue(appField, pValue) ? 1 : 0;
}

BOOL CTrackCell::GetValue(WORD appField, CDV* pValue, int, HL_TYPE level, CSectionContext*, CSectionContext*,
                          CSectionContext*) const
{
    // A level of 0 stands for the cell's own level.
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, level ? level : GetHierarchyLevel(), 0);
    const CMapField* pField = nullptr;
    const int type = TGetValue(fieldId, appField, pValue, pField);
    return type == TSX_STORED || type == TSX_CALCULATED || type == TSX_OTHER;
}

BOOL CTrackCell::SetValue(WORD appField, CDV* pValue)
{
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0);
    CDV old;
    const CMapField* pField = nullptr;
    return TSetValue(fieldId, pValue, &old, pField) ? TRUE : FALSE;
}

int CTrackCell::TSetValue(WORD fieldId, CDV* pValue, CDV* pOld, const CMapField*& pField)
{
    CData* pOwn = nullptr;
    for (POSITION pos = GetDataList().GetHeadPosition(); pos && !pOwn;) {
        CData* pRow = GetDataList().GetNext(pos);
        if (pRow->HasField(fieldId))
            pOwn = pRow;
    }
    if (pOwn) {
        if (!pOwn->SetValue(fieldId, pValue, pOld, pField, 0))
            return 0;
    } else {
        CLorvantiDb* pDb = AppDb();
        CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
        CMapField* pMapField = nullptr;
        if (!pMap || !pMap->GetField(fieldId, pMapField))
            return 0;
        // Set from the map, because the SetValue call used for track rows returns no field.
        pField = pMapField;
        CData* pRow = GetData(fieldId);
        // Without a row that has the field, one of the same level and entity is taken, and failing
        // that a new one; the field is then added if the row lacks it.
        for (POSITION pos = m_trackRows.GetHeadPosition(); pos && !pRow;) {
            auto* pCandidate = static_cast<CData*>(m_trackRows.GetNext(pos));
            if (pCandidate->GetLevel() == pMapField->GetLevel() && pCandidate->GetEntity() == pMapField->GetEntity())
                pRow = pCandidate;
        }
        if (!pRow) {
            pRow = NewTrackRow(pDb, pMapField->GetLevel(), pMapField->GetEntity());
            m_trackRows.AddTail(pRow);
        }
        if (!pRow->HasField(fieldId))
            pRow->AddField(fieldId);
        if (!pRow->SetValue(fieldId, pValue, pOld, 0))
            return 0;
    }
    // Reached only after a successful write, so a refused value does not mark the cell changed.
    SetCellState(CELL_CHANGED);
    if (pField && pField->GetAppId() == kFixtureType) {
        RebuildPObject();
    } else {
        UpdatePObject(fieldId);
    }
    return 1;
}

void CTrackCell::CopyData(const CTrackCell& other)
{
    // A copy made by the default constructor takes the other's entities first.
    if (!m_dwPrimaryEntity) {
        AddEntity(other.GetEntities());
        AddLinkEntity(other.GetLinkEntities());
        m_dwPrimaryEntity = other.m_dwPrimaryEntity;
    }
    CCubeCell::CopyData(other);
    for (POSITION pos = other.m_trackRows.GetHeadPosition(); pos;) {
        const auto* pSource = static_cast<const CData*>(other.m_trackRows.GetNext(pos));
        // DeleteRow will free this copy's definition, so the copy must not share the source row's.
        CData* pCopy = pSource->NewBlankData(1);
        *pCopy += *pSource;
        m_trackRows.AddTail(pCopy);
    }
    // The old object goes before the flag is taken over; an unshaped cell then ends with none.
    if (GetPObject())
        DestroyPObject();
    m_bShaped = other.m_bShaped;
    if (m_bShaped)
        CopyPObject(&other, 1);
}
