#include "AddCell.h"

#include "CubeCell.h"
#include "CubeDoc.h"

#include "EntityBits.h"

#include "Data.h"
#include "DataDef.h"
#include "DV.h"
#include "FldList.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "MapRules.h"
#include "SchemaMapping.h"

#include <vector>

long CAddCell::sm_lLastAssemblyHeadId = 0;

namespace {

struct Entry {
    DWORD level;
    DWORD entity;
    CObject* object;
};

std::vector<Entry> Entries(const CMapDWordDWordToOb& map)
{
    std::vector<Entry> entries;
    POSITION outer = nullptr, inner = nullptr;
    map.GetStartPositions(outer, inner);
    while (outer || inner) {
        Entry entry{};
        map.GetNextAssoc(outer, inner, entry.level, entry.entity, entry.object);
        entries.push_back(entry);
    }
    return entries;
}

CCubeCell* CellOf(const Entry& entry)
{
    return static_cast<CCubeCell*>(entry.object);
}

const CMapField* MapFieldOf(CLorvantiDb* pDb, WORD fieldId)
{
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    CMapField* pField = nullptr;
    return pMap && pMap->GetField(fieldId, pField) ? pField : nullptr;
}

void SetPrimaryKeysNull(CCubeCell* pCell)
{
    for (int i = 0; i < pCell->GetNumPrimaryKeys(); ++i) {
        CDV null;
        pCell->SetValue(pCell->GetPrimaryKeyAt(i), &null);
    }
}

class UpdateScope {
public:
    explicit UpdateScope(CCubeCell* pCell) : m_pCell(pCell) { m_pCell->BeginUpdate(); }
    ~UpdateScope() { m_pCell->EndUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    CCubeCell* m_pCell;
};

}  // namespace

CAddCell::CAddCell(CCubeDoc* pDoc, HL_TYPE level, DWORD entity, const CCubeCell* pTemplate, PLANE_TYPE planeType)
    : m_level(level),
      m_dwEntity(entity),
      m_planeType(planeType == PLANE_NONE && entity == ENTITY_TREE_NODE ? PLANE_CATEGORY_MASTER : planeType),
      m_pDoc(pDoc),
      m_pDb(pDoc ? pDoc->GetDb() : nullptr),
      m_bHasTemplate(pTemplate != nullptr)
{
    CreateCell(level, entity);
    CObject* pMain = nullptr;
    if (!m_newCells.Lookup(level, entity, pMain))
        return;
    m_pMainCell = static_cast<CCubeCell*>(pMain);
    m_pMainCell->SetChildrenLoaded(CHILDREN_ALL_LOADED);
    CopyTemplateIds(pTemplate);
    FindLiveData();
    UpdateLinks();
    m_pMainCell->SetParent(nullptr, 1);
}

CAddCell::~CAddCell()
{
    for (const Entry& entry : Entries(m_newCells))
        if (entry.object)
            CellOf(entry)->ClearLinks();
    for (const Entry& entry : Entries(m_newCells))
        delete entry.object;
    delete m_pOwnMainCell;
    for (const Entry& entry : Entries(m_newRows))
        delete entry.object;
    for (const Entry& entry : Entries(m_definitions))
        delete entry.object;
    m_liveRows.RemoveAll();
}

void CAddCell::CreateCell(HL_TYPE level, DWORD entity)
{
    CObject* pExisting = nullptr;
    if (m_newCells.Lookup(level, entity, pExisting) || !m_pDoc)
        return;
    CCubeCell* pCell = m_pDoc->CreateNewCell(level, entity, m_planeType);
    if (!pCell)
        return;
    pCell->SetCellState(CELL_NEW);
    m_newCells.SetAt(level, entity, pCell);
    for (DWORD bit = 1; bit && bit <= 0x40000000; bit <<= 1) {
        if (pCell->UseEntity(bit))
            pCell->AddData(CreateData(level, bit));
    }
    const CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    const CObList* pTriggers = pMap ? pMap->GetTriggers(level, entity) : nullptr;
    for (POSITION pos = pTriggers ? pTriggers->GetHeadPosition() : nullptr; pos;) {
        const auto* pTrigger = static_cast<const CMapTrigger*>(pTriggers->GetNext(pos));
        CreateCell(pTrigger->GetCreateLevel(), pTrigger->GetCreateEntity());
    }
}

CData* CAddCell::CreateData(HL_TYPE level, DWORD entity)
{
    CObject* pObject = nullptr;
    if (m_newRows.Lookup(level, entity, pObject))
        return static_cast<CData*>(pObject);
    CDataDef* pDef = nullptr;
    if (m_definitions.Lookup(level, entity, pObject)) {
        pDef = static_cast<CDataDef*>(pObject);
    } else {
        pDef = new CDataDef(m_pDb, m_level, entity);
        m_definitions.SetAt(level, entity, pDef);
    }
    CData* pRow = pDef->NewData();
    pRow->MarkAdded();
    pRow->AddDefaultValues();
    m_newRows.SetAt(level, entity, pRow);
    return pRow;
}

void CAddCell::CopyTemplateIds(const CCubeCell* pTemplate)
{
    if (!pTemplate)
        return;
    for (const Entry& entry : Entries(m_newCells)) {
        CCubeCell* pCell = CellOf(entry);
        if (pCell == m_pMainCell)
            continue;
        const CCubeCell* pCounterpart = pCell->GetPrimaryEntity() == pTemplate->GetPrimaryEntity()
                                            ? pTemplate
                                            : pTemplate->GetSingleLink(pCell->GetPrimaryEntity());
        if (!pCounterpart)
            continue;
        for (int i = 0; i < pCounterpart->GetNumPrimaryKeys(); ++i) {
            const WORD key = pCounterpart->GetPrimaryKeyAt(i);
            CDV value;
            if (pCounterpart->GetValue(key, &value))
                pCell->SetValue(key, &value);
        }
    }
    for (const Entry& entry : Entries(m_newCells))
        CellOf(entry)->AddTemplateValues(pTemplate);
}

void CAddCell::FindLiveData()
{
    if (!m_pDoc)
        return;
    for (const Entry& entry : Entries(m_newCells)) {
        CCubeCell* pCell = CellOf(entry);
        if (pCell == m_pMainCell)
            continue;
        if (m_pDoc->LoadCell(pCell, KEYSEARCH_PRIMARY, PLANE_NONE))
            continue;
        const int secondaryKeys = pCell->GetNumSecondaryKeys();
        bool searchable = secondaryKeys > 0;
        for (int i = 0; i < secondaryKeys && searchable; ++i) {
            const WORD key = pCell->GetSecondaryKeyAt(i);
            CDV value;
            if (pCell->GetValue(key, &value) && !value.IsNull())
                continue;
            const CMapField* pKeyField = MapFieldOf(m_pDb, key);
            const WORD source = pKeyField ? pKeyField->GetTemplateFieldId() : 0;
            CDV sourceValue;
            if (!source || !m_pMainCell->GetValue(source, &sourceValue) || sourceValue.IsNull()) {
                searchable = false;
                break;
            }
            pCell->SetValue(key, &sourceValue);
        }
        if (!searchable)
            continue;
        const CCubeCell* pLive = m_pDoc->LoadCell(pCell, KEYSEARCH_SECONDARY, m_planeType);
        if (!pLive || pCell->GetHierarchyLevel() != HL_PRODUCT || pCell->GetPrimaryEntity() != ENTITY_MASTER)
            continue;
        for (int i = 0; i < pCell->GetNumForeignKeys(); ++i) {
            const WORD foreign = pCell->GetForeignKeyAt(i);
            const CMapField* pForeign = MapFieldOf(m_pDb, foreign);
            CDV value;
            if (pForeign && pForeign->GetTemplateFieldId() && pLive->GetValue(foreign, &value))
                pCell->SetValue(pForeign->GetTemplateFieldId(), &value);
        }
        const WORD masterKey = CFieldIdConv::AppField2MapField(3, HL_PRODUCT, ENTITY_MASTER);
        CDV value;
        if (pLive->GetValue(masterKey, &value))
            pCell->SetValue(masterKey, &value);
    }
    for (const Entry& entry : Entries(m_newRows)) {
        auto* pRow = static_cast<CData*>(entry.object);
        if (const CData* pLive = LookupLiveData(pRow))
            *pRow += *pLive;
    }
}

void CAddCell::UpdateData()
{
    const std::vector<Entry> rows = Entries(m_newRows), live = Entries(m_liveRows);
    for (const Entry& entry : Entries(m_newCells)) {
        CCubeCell* pCell = CellOf(entry);
        if (!pCell)
            continue;
        pCell->ClearData();
        for (const auto* pRows : {&rows, &live})
            for (const Entry& row : *pRows)
                if (row.object)
                    pCell->AddData(static_cast<CData*>(row.object));
    }
}

void CAddCell::LinkPairs()
{
    std::vector<Entry> cells;
    for (const Entry& entry : Entries(m_newCells))
        if (entry.object)
            cells.push_back(entry);
    for (size_t i = 0; i < cells.size(); ++i) {
        for (size_t j = i + 1; j < cells.size(); ++j) {
            CellOf(cells[i])->UpdateLinkTo(CellOf(cells[j]), 0, 0);
            CellOf(cells[j])->UpdateLinkTo(CellOf(cells[i]), 0, 0);
        }
        CellOf(cells[i])->Refresh();
    }
    if (m_bHasTemplate) {
        m_pMainCell->SetForeignKeys();
        return;
    }
    for (const Entry& entry : cells)
        CellOf(entry)->SetForeignKeys();
}

void CAddCell::UpdateLinks()
{
    for (const Entry& entry : Entries(m_newCells))
        if (entry.object)
            CellOf(entry)->ClearLinks();
    LinkPairs();
}

int CAddCell::SetNewValue(WORD appField, CDV* pValue)
{
    if (!m_pMainCell)
        return 0;
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, m_level, 0);
    const CMapField* pField = MapFieldOf(m_pDb, fieldId);
    UpdateScope mainScope(m_pMainCell);
    if (m_pMainCell->SetValue(fieldId, pValue)) {
        if (pField && pField->IsSecondaryKey() && pField->GetEntity() != m_pMainCell->GetPrimaryEntity()) {
            for (const Entry& entry : Entries(m_newCells)) {
                if (CellOf(entry)->GetPrimaryEntity() == pField->GetEntity()) {
                    SetPrimaryKeysNull(CellOf(entry));
                    break;
                }
            }
        }
        const bool keyed = pField && (pField->IsPrimaryKey() || pField->IsSecondaryKey());
        const bool plain = m_dwEntity != ENTITY_HISTORY && m_dwEntity != ENTITY_PLAN && m_dwEntity != ENTITY_ASSORTMENT &&
                           m_dwEntity != ENTITY_ADJUSTMENT;
        if (plain && keyed && pField->GetEntity() != ENTITY_LOCATION) {
            FindLiveData();
            UpdateLinks();
        }
        return 1;
    }
    for (const Entry& entry : Entries(m_newCells)) {
        CCubeCell* pCell = CellOf(entry);
        UpdateScope scope(pCell);
        if (!pCell->SetValue(fieldId, pValue))
            continue;
        if (pField && pField->IsSecondaryKey())
            SetPrimaryKeysNull(pCell);
        if (pField && (pField->IsPrimaryKey() || pField->IsSecondaryKey())) {
            FindLiveData();
            UpdateLinks();
        }
        return 1;
    }
    return 0;
}

int CAddCell::GetNewValue(WORD appField, CDV* pValue) const
{
    for (const Entry& entry : Entries(m_newCells)) {
        if (CellOf(entry)->GetValue(appField, pValue))
            return 1;
    }
    return 0;
}

const PObject* CAddCell::GetNewPObject() const
{
    CObject* pObject = nullptr;
    if (!m_newCells.Lookup(m_level, m_dwEntity, pObject))
        return m_pMainCell ? m_pMainCell->GetPObject() : nullptr;
    return static_cast<CCubeCell*>(pObject)->GetPObject();
}

void CAddCell::GetFieldList(CFldList& list) const
{
    for (const Entry& entry : Entries(m_newCells)) {
        const CCubeCell* pCell = CellOf(entry);
        CWordArray ids;
        pCell->GetFieldIds(ids);
        for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
            if (pCell->GetMapField(ids[i]))
                list.AddField(ids[i]);
        }
    }
    list.Sort(static_cast<SORT_TYPE>(0));
}

int CAddCell::VerifyAdd()
{
    // The schema's insert rules refuse nothing; they are read for each new row.
    const CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    for (const Entry& entry : Entries(m_newRows)) {
        const CObList* pRules = pMap ? pMap->GetInsRules(static_cast<HL_TYPE>(entry.level), entry.entity) : nullptr;
        for (POSITION pos = pRules ? pRules->GetHeadPosition() : nullptr; pos;)
            static_cast<const CMapInsRule*>(pRules->GetNext(pos))->GetRule();
    }
    return 1;
}

const CCubeCell* CAddCell::LookupLiveCell(CCubeCell* pCell)
{
    return m_pDoc ? m_pDoc->LookupCell(pCell, KEYSEARCH_PRIMARY) : nullptr;
}

const CData* CAddCell::LookupLiveData(CData* pData)
{
    if (!m_pDoc)
        return nullptr;
    if (const CData* pLive = m_pDoc->LookupData(pData, KEYSEARCH_PRIMARY))
        return pLive;
    return m_pDoc->LookupData(pData, KEYSEARCH_SECONDARY);
}

void CAddCell::HandRowsToCubes(bool assemblies)
{
    const WORD headField = CFieldIdConv::AppField2MapField(167, HL_SUBFIXTURE, 0);
    const WORD idField = CFieldIdConv::AppField2MapField(1, HL_SUBFIXTURE, 0);
    for (const Entry& entry : Entries(m_newRows)) {
        auto* pRow = static_cast<CData*>(entry.object);
        if (!assemblies && !pRow->GetFirstFieldId())
            continue;
        pRow->GeneratePrimaryKeys();
        if (assemblies && pRow->HasField(headField) && pRow->HasField(idField)) {
            CDV id, kind;
            long assembly = 0, position = 0;
            pRow->GetValue(idField, &id);
            pRow->GetValue(headField, &kind);
            id.GetNum(&assembly);
            kind.GetNum(&position);
            if (position == 1)
                sm_lLastAssemblyHeadId = assembly;
            if (position >= 1 && position <= 3 && sm_lLastAssemblyHeadId != 0) {
                CDV head(DV_LONG);
                head.SetNum(sm_lLastAssemblyHeadId);
                pRow->SetValue(headField, &head, nullptr, 0);
            }
        }
        CData* pLive = m_pDoc->AddData(pRow);
        if (!pLive)
            continue;
        m_liveRows.SetAt(pLive->GetLevel(), pLive->GetEntity(), pLive);
        m_newRows.SetAt(entry.level, entry.entity, nullptr);
        if (pLive == pRow)
            continue;
        if (!m_bHasTemplate || !assemblies) {
            *pLive += *pRow;
        } else if (m_level == HL_PRODUCT) {
            for (int appField : {431, 428}) {
                const WORD field = CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_PRODUCT, 0);
                CDV value;
                if (pRow->HasField(field) && pRow->GetValue(field, &value))
                    pLive->SetValue(field, &value, nullptr, 0);
            }
        }
        delete pRow;
    }
    // Rows no cube took stay here and are freed with the add.
    CMapDWordDWordToOb kept;
    for (const Entry& entry : Entries(m_newRows))
        if (entry.object)
            kept.SetAt(entry.level, entry.entity, entry.object);
    m_newRows.RemoveAll();
    for (const Entry& entry : Entries(kept))
        m_newRows.SetAt(entry.level, entry.entity, entry.object);
}

int CAddCell::ApplyToMemory()
{
    if (!m_pDoc || !m_pMainCell || !VerifyAdd())
        return 0;
    m_liveRows.RemoveAll();
    HandRowsToCubes(true);
    UpdateData();
    UpdateLinks();

    CCubeCell* pJoined = m_pMainCell;
    if (m_pMainCell->GetPrimaryEntity() != ENTITY_PRODUCT_MERCH)
        pJoined = m_pDoc->AddCell(m_pMainCell, m_pNewParent);
    if (pJoined != m_pMainCell) {
        // The document had the main cell's key: its cell stands for the add from now on.
        if (pJoined) {
            for (const Entry& entry : Entries(m_newCells))
                if (entry.object == m_pMainCell)
                    m_newCells.SetAt(entry.level, entry.entity, nullptr);
            m_pMainCell->ClearLinks();
            m_pOwnMainCell = m_pMainCell;
            m_pMainCell = pJoined;
        }
        return 1;
    }
    std::vector<CCubeCell*> setAside;
    for (const Entry& entry : Entries(m_newCells)) {
        CCubeCell* pCell = CellOf(entry);
        if (pCell == m_pMainCell && m_pMainCell->GetPrimaryEntity() != ENTITY_PRODUCT_MERCH)
            continue;
        CCubeCell* pAdded = m_pDoc->AddCell(pCell);
        if (pAdded == pCell)
            continue;
        pCell->ClearLinks();
        setAside.push_back(pCell);
        m_newCells.SetAt(entry.level, entry.entity, pAdded);
    }
    for (CCubeCell* pAside : setAside) {
        for (const Entry& entry : Entries(m_newCells))
            if (entry.object)
                CellOf(entry)->ClearLink(pAside);
        delete pAside;
    }
    LinkPairs();
    m_newCells.RemoveAll();
    m_liveRows.RemoveAll();
    return 1;
}

int CAddCell::ApplyToDatabase()
{
    if (!m_pDoc || !m_pMainCell || !VerifyAdd())
        return 0;
    m_liveRows.RemoveAll();
    HandRowsToCubes(false);
    UpdateData();
    UpdateLinks();
    // What the saves answered: a row not written is not reported as stored.
    int saved = 1;
    for (const Entry& entry : Entries(m_newCells))
        if (entry.object && !CellOf(entry)->Save())
            saved = 0;
    return saved;
}
