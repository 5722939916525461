// The cell's copies and merges, keys, template and foreign-key values, rollups, shared
// attributes, the read-only test and the saving of one cell.
#include "CubeCell.h"
#include "CubeCellGuard.h"

#include "CellCursor.h"
#include "CubeDoc.h"
#include "ModelServices.h"

#include "PlanmodelModule.h"

#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "LorvantiDb.h"
#include "RowWriter.h"

#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "PValueSource.h"
#include "MapSharedAttribute.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "afxdb.h"
#include "window/MessageBox.h"

#include <cmath>

namespace {

// The mapping of the row's own definition; a null row, or one without a definition, falls back to
// the current mapping. Either can be null, so callers test the result before using it.
CSchemaMapping* MapOf(const CData* pData)
{
    const CDataDef* pDef = pData ? pData->GetDataDef() : nullptr;
    return pDef ? pDef->GetMap() : CSchemaMapping::GetCurrent();
}

// The number a value holds; 0 when it is none.
double NumberOf(const CDV& value)
{
    double number = 0;
    if (value.IsNull() || !value.GetNum(&number))
        return 0;
    return number;
}

// Calls visit (row, field id, map field) for every field of every row, in order.
template <class Visit>
void EachField(const CList<CData*, CData*>& rows, Visit visit)
{
    for (POSITION pos = rows.GetHeadPosition(); pos;) {
        // The position moves on before visit runs, so the visitor works on a row the walk has
        // already left.
        CData* pRow = rows.GetNext(pos);
        const CDataDef* pDef = pRow->GetDataDef();
        if (!pDef)
            continue;
        const std::vector<WORD>& ids = pDef->GetFieldIds();
        // Ids and map fields run in parallel: index i names both. The map field can be null, and a
        // visitor that uses it tests it first.
        for (size_t i = 0; i < ids.size(); ++i)
            visit(pRow, ids[i], pDef->GetMapFieldAt(i));
    }
}

}  // namespace

// Copies and merges.

CCubeCell* CCubeCell::MakeCopy(int blank, int withLinks) const
{
    // Marks this cell as being copied before its links are followed. With A and B linked both
    // ways, copying A copies B, B's link back to A is skipped, and A's copy then joins the two
    // copies in both directions.
    CSearchGuard guard(this, CSearchGuard::copy);
    CCubeCell* pCopy = NewCell();
    // State 4 makes the copy the owner of its rows and of the linked copies made below, so
    // deleting the copy deletes them too.
    pCopy->m_nCellState = CELL_COPY;
    if (blank)
        pCopy->CopyBlankData(*this);
    else
        pCopy->CopyData(*this);
    if (withLinks) {
        POSITION pos = nullptr;
        for (CCubeCell* pLink = GetFirstSingleLink(pos); pLink; pLink = GetNextSingleLink(pos)) {
            if (CSearchGuard::OnPath(pLink, CSearchGuard::copy))
                continue;  // a cycle of links: that cell is being copied already
            CCubeCell* pLinkCopy = pLink->MakeCopy(blank, withLinks);
            // Both directions are asked for, because a cell takes a single link just for the
            // entities in its own link set; one call alone could leave the other copy without its
            // link.
            pCopy->UpdateLinkTo(pLinkCopy, 0, 0);
            pLinkCopy->UpdateLinkTo(pCopy, 0, 0);
        }
    }
    pCopy->CopyPObject(this, 0);
    // The one-argument base form is called on purpose: the two-argument SetParent can rewrite
    // ancestor ids in the rows, and the copy has to keep the values it was given.
    pCopy->CRelative::SetParent(nullptr);
    return pCopy;
}

void CCubeCell::SetAsOrphan(CLorvantiDb* pDb)
{
    m_nCellState = CELL_COPY;
    // Together with state 4 this makes DeleteData and the destructor delete the definitions along
    // with the rows.
    m_bOwnsDefinitions = 1;
    // Empties the list without deleting the rows that were in it.
    m_dataList.RemoveAll();
    // The list is empty by now, so this class's GetHierarchyLevel can give no more than the level
    // member, or 0 when none was set.
    AddData(CreateData(pDb, GetHierarchyLevel(), GetPrimaryEntity()));
}

void CCubeCell::Add(const CCubeCell* pOther)
{
    // Merging a cell into itself would add its rows to themselves. The test also ends the climb
    // through the parents once both chains reach the same cell.
    if (!pOther || pOther == this)
        return;
    for (POSITION pos = pOther->m_dataList.GetHeadPosition(); pos;) {
        CData* pRow = pOther->m_dataList.GetNext(pos);
        CData* pMine = nullptr;
        // Looks for the first own row of the same entity; the search stops as soon as pMine is
        // set.
        for (POSITION at = m_dataList.GetHeadPosition(); at && !pMine;) {
            CData* pData = m_dataList.GetNext(at);
            if (pData->GetEntity() == pRow->GetEntity())
                pMine = pData;
        }
        // Rows of the same entity are merged field by field into this cell's row. A row of an
        // entity not yet held joins the list as the same object, not a copy, so both cells then
        // point to it.
        if (pMine)
            *pMine += *pRow;
        else
            AddData(pRow);
    }
    POSITION pos = nullptr;
    for (CCubeCell* pLink = pOther->GetFirstSingleLink(pos); pLink; pLink = pOther->GetNextSingleLink(pos)) {
        // The linked cell is turned to this instance first, which replaces a single link it had to
        // the other one; then this cell takes the link itself.
        pLink->UpdateLinkTo(this, 0, 0);
        UpdateLinkTo(pLink, 0, 0);
    }
    CCubeCell* pOtherParent = const_cast<CCubeCell*>(pOther->ParentCell());
    if (!pOtherParent)
        return;
    // The merge climbs: two parents are merged the same way, up to the top. A cell without a
    // parent adopts the other's and takes the ids of its new ancestors.
    if (CCubeCell* pParent = ParentCell())
        pParent->Add(pOtherParent);
    else
        SetParent(pOtherParent, 1);
}

CCubeCell& CCubeCell::operator+=(const CCubeCell& other)
{
    EachField(other.m_dataList, [this](CData* pRow, WORD fieldId, const CMapField*) {
        CDV value;
        // Read from the other cell's row itself, not through its value lookup, so values it merely
        // inherits from links or ancestors are not copied.
        const TSX_COLUMN_TYPE type = pRow->GetValue(fieldId, &value);
        // A calculated field the other holds no value for would only blank this one's.
        if (type == TSX_NONE || (type == TSX_CALCULATED && !pRow->Field(fieldId)))
            return;
        // The link moves before the key is written. The result is not needed: the value is stored
        // whether or not a cell with that key was found.
        RelinkForeignKey(fieldId, &value);
        // Written through the cell, so the value goes to whichever row holds the field here and
        // rolls up while rollups are on.
        SetValue(fieldId, &value);
    });
    // Comes after the values, so that ids taken from the new ancestors are not overwritten by
    // those copied above. When the other cell has no parent, this one keeps its own.
    if (CCubeCell* pParent = const_cast<CCubeCell*>(other.ParentCell()))
        SetParent(pParent, 1);
    return *this;
}

// Keys.

CData* CCubeCell::MarketFinanceRow(DWORD entity) const
{
    return GetPrimaryEntity() == ENTITY_MARKET_FINANCIALS ? GetEntityData(entity) : nullptr;
}

void CCubeCell::KeyFields(int kind, const CWordArray*& first, const CWordArray*& second) const
{
    // Both stay null when there is no row or no definition, which the callers count as zero keys.
    first = second = nullptr;
    auto keysOf = [kind](const CData* pData) -> const CWordArray* {
        const CDataDef* pDef = pData ? pData->GetDataDef() : nullptr;
        if (!pDef)
            return nullptr;
        return kind == 0 ? &pDef->PrimaryKeys() : kind == 1 ? &pDef->SecondaryKeys() : &pDef->ForeignKeys();
    };
    if (GetPrimaryEntity() == ENTITY_MARKET_FINANCIALS) {
        // A market-finance cell answers primary keys alone; for the secondary and foreign kinds
        // both lists stay null, so the count is 0 and every index raises the exception.
        if (kind == 0) {
            first = keysOf(MarketFinanceRow(ENTITY_HISTORY));
            second = keysOf(MarketFinanceRow(ENTITY_PLAN));
        }
        return;
    }
    first = keysOf(PrimaryRow());
}

int CCubeCell::KeyCount(int kind) const
{
    const CWordArray* first = nullptr;
    const CWordArray* second = nullptr;
    KeyFields(kind, first, second);
    return static_cast<int>((first ? first->GetSize() : 0) + (second ? second->GetSize() : 0));
}

WORD CCubeCell::KeyAt(int kind, int index) const
{
    const CWordArray* first = nullptr;
    const CWordArray* second = nullptr;
    KeyFields(kind, first, second);
    const int firstCount = first ? static_cast<int>(first->GetSize()) : 0;
    const int secondCount = second ? static_cast<int>(second->GetSize()) : 0;
    if (index < 0 || index >= firstCount + secondCount)
        AfxThrowInvalidArgException();
    // The two lists read as one. With 3 history keys and 2 plan keys, index 2 is the last history
    // key, index 3 the first plan key, and index 5 has already raised the exception. The range
    // test also guarantees that the list used here is not null.
    return index < firstCount ? first->GetAt(index) : second->GetAt(index - firstCount);
}

int CCubeCell::GetNumPrimaryKeys() const { return KeyCount(0); }
WORD CCubeCell::GetPrimaryKeyAt(int index) const { return KeyAt(0, index); }
int CCubeCell::GetNumSecondaryKeys() const { return KeyCount(1); }
WORD CCubeCell::GetSecondaryKeyAt(int index) const { return KeyAt(1, index); }
int CCubeCell::GetNumForeignKeys() const { return KeyCount(2); }
WORD CCubeCell::GetForeignKeyAt(int index) const { return KeyAt(2, index); }

BOOL CCubeCell::CreatePrimaryKey(CString& key) const
{
    if (GetPrimaryEntity() == ENTITY_MARKET_FINANCIALS) {
        const CData* pHistory = MarketFinanceRow(ENTITY_HISTORY);
        const CData* pPlan = MarketFinanceRow(ENTITY_PLAN);
        CString historyKey, planKey;
        // Both halves are needed: a missing row or a failed half gives FALSE and leaves key as it
        // was.
        if (!pHistory || !pPlan || !pHistory->CreatePrimaryKey(historyKey) || !pPlan->CreatePrimaryKey(planKey))
            return FALSE;
        // History first, then plan, the same order in which GetPrimaryKeyAt numbers the key
        // fields.
        key = historyKey + planKey;
        return TRUE;
    }
    const CData* pRow = PrimaryRow();
    return pRow ? pRow->CreatePrimaryKey(key) : FALSE;
}

BOOL CCubeCell::CreateSecondaryKey(CString& key) const
{
    const CData* pRow = PrimaryRow();
    return pRow ? pRow->CreateSecondaryKey(key) : FALSE;
}

BOOL CCubeCell::CreateForeignKey(DWORD entity, CString& key) const
{
    const CData* pRow = PrimaryRow();
    return pRow ? pRow->CreateForeignKey(entity, key) : FALSE;
}

BOOL CCubeCell::CreateParentKey(HL_TYPE& level, CString& key) const
{
    const CData* pRow = PrimaryRow();
    return pRow ? pRow->GetParentValue(level, key) : FALSE;
}

WORD CCubeCell::GetLevelFieldIdForChildrenAt(HL_TYPE level) const
{
    const CData* pRow = PrimaryRow();
    const CDataDef* pDef = pRow ? pRow->GetDataDef() : nullptr;
    CSchemaMapping* pMap = MapOf(pRow);
    // The cell's own level is refused, since a field naming it would be the cell's own id and not
    // an ancestor's.
    if (!pDef || !pMap || level == HL_NONE || level == GetHierarchyLevel())
        return 0;
    for (WORD fieldId : pDef->GetFieldIds()) {
        const CMapField* pField = pDef->GetMapField(fieldId);
        CMapField* pNamed = nullptr;
        // A field names an ancestor through the field it refers to: the level tested is that of
        // the foreign field, not of the row's field. The first match in definition order is
        // returned.
        if (pField && pField->GetForeignFieldId() && pMap->GetField(pField->GetForeignFieldId(), pNamed) &&
            pNamed->GetLevel() == level)
            return fieldId;
    }
    return 0;
}

WORD CCubeCell::GetNextLevelFieldIdForChildren(HL_TYPE& level) const
{
    const HL_TYPE own = GetHierarchyLevel();
    for (int type : {CHierarchy::Location, CHierarchy::Product, CHierarchy::Time}) {
        CHierarchy hierarchy(type);
        // The first hierarchy that contains the level decides; when it yields no field, the result
        // is 0 and the remaining hierarchies are not tried.
        if (!hierarchy.Contains(level))
            continue;
        HL_TYPE next = level;
        CString name;
        // Goes down level by level and ends at the cell's own level. If the next level has no
        // field in the row but the one after it has, that later level is returned. The caller's
        // level changes just when a field is found.
        while (hierarchy.GetNext(next, name) && next != own) {
            if (WORD fieldId = GetLevelFieldIdForChildrenAt(next)) {
                level = next;
                return fieldId;
            }
        }
        return 0;
    }
    return 0;
}

// Template, foreign-key and calculated values.

void CCubeCell::AddTemplateValues(const CCubeCell* pTemplate)
{
    if (!pTemplate)
        return;
    EachField(m_dataList, [pTemplate](CData* pRow, WORD fieldId, const CMapField* pField) {
        if (!pField || !pField->GetTemplateFieldId())
            return;
        CDV value;
        // A null counts as not found here, although GetValue answers 1 for it, so that the second
        // template field gets its turn.
        bool found = pTemplate->GetValue(pField->GetTemplateFieldId(), &value) && !value.IsNull();
        if (!found && pField->GetTemplateFieldId2()) {
            // Starts the second read from a fresh value, with nothing left over from the first.
            value = CDV();
            found = pTemplate->GetValue(pField->GetTemplateFieldId2(), &value) && !value.IsNull();
        }
        // Goes straight to the row at hand, past the cell's SetValue, which would search for a
        // holding row and roll the value up.
        if (found)
            pRow->SetValue(fieldId, &value, nullptr, 0);
    });
}

void CCubeCell::SetForeignKeys()
{
    for (POSITION pos = m_dataList.GetHeadPosition(); pos;) {
        const CDataDef* pDef = m_dataList.GetNext(pos)->GetDataDef();
        if (!pDef)
            continue;
        const CWordArray& keys = pDef->ForeignKeys();
        for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
            const CMapField* pField = pDef->GetMapField(keys[i]);
            const WORD source = pField ? pField->GetForeignFieldId() : 0;
            CDV value;
            // A source that is missing or null leaves the key as it stands, so a key already held
            // is not blanked.
            if (source && GetValue(source, &value) && !value.IsNull())
                SetValue(keys[i], &value);
        }
    }
    // Once, after all keys are in place, rather than after each of them.
    Refresh();
}

bool CCubeCell::RelinkForeignKey(WORD fieldId, const CDV* pValue)
{
    CModelServices* pServices = CModelServices::FromApp();
    // The caller may pass an application number; the link entity belongs to the map field at this
    // cell's level, so the number is converted first.
    const WORD id = CFieldIdConv::AppField2MapField(fieldId, GetHierarchyLevel(), 0);
    const CMapField* pField = pServices && id ? pServices->GetMapField(id) : nullptr;
    const DWORD entity = pField ? pField->GetLinkEntity() : 0;
    // A key of the cell's own entity, or of one it does not link, names no link of this cell.
    if (!entity || (entity & m_dwLinkEntities) == 0 || entity == GetPrimaryEntity())
        return false;
    if (!pValue || pValue->IsNull())
        return false;
    CCubeDoc* pDoc = pServices->GetGlobalDocument();
    auto* pCell = const_cast<CCubeCell*>(pDoc ? pDoc->GetCell(m_level, entity, pValue->GetString(), 1) : nullptr);
    CCubeCell* pOld = GetSingleLink(entity);
    // No cell under the new key: the link stays as it is.
    if (!pCell || pCell == pOld)
        return false;
    UpdateLinkTo(pCell, 0, 0);
    // UpdateLinkTo may not have made this a single link. The old link is let go of only after the
    // new one is seen in place.
    if (GetSingleLink(entity) != pCell)
        return false;
    if (pOld) {
        // Has to come before the delete below: a copy deletes the cells it is single-linked to
        // when it is destroyed, so an old copy still linked here would take this cell with it.
        pOld->ClearLink(this);
        // A copy made together with this copy has no other owner.
        if (m_nCellState == CELL_COPY && pOld->m_nCellState == CELL_COPY)
            delete pOld;
    }
    return true;
}

void CCubeCell::UpdateCalculatedValues()
{
    // Answers kept for an open read frame may predate the latest changes; they are dropped so that
    // the formulas below are computed from present values.
    PReadFrame::Invalidate();
    EachField(m_dataList, [this](CData* pRow, WORD fieldId, const CMapField* pField) {
        if (!pField || pField->GetColumnType() != TSX_CALCULATED || pField->GetCalculation()->GetCalculation().IsEmpty())
            return;
        const CDV* pStored = pRow->Field(fieldId);
        CDV computed;
        double stored = 0, value = 0;
        // A stored number is required: a calculated field whose row holds null or no number is
        // left alone, not filled in.
        if (!pStored || pStored->IsNull() || !pStored->GetNum(&stored))
            return;
        if (!GetValue(fieldId, &computed) || computed.IsNull() || !computed.GetNum(&value))
            return;
        // Rounding noise is no change: 0.3 against 0.1 + 0.2 differs by about 6e-17 and is left,
        // while 12.5 against 12.6 is written.
        if (std::fabs(stored - value) > 1e-9)
            pRow->SetValue(fieldId, &computed, nullptr, 0);
    });
}

// Shared attributes.

void CCubeCell::CopySharedAttributes(CCubeCell* pSource, CCubeCell* pTarget, int)
{
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    if (!pSource || !pTarget || !pMap)
        return;
    CObList pairs;
    pMap->GetSharedAttributes(pSource, pTarget, pairs);
    // The mapping fills the list with pairs that this function must delete, so they are taken off
    // one at a time and freed whether or not a value was copied.
    while (!pairs.IsEmpty()) {
        auto* pPair = static_cast<CMapSharedAttribute*>(pairs.RemoveHead());
        CDV value;
        // GetValue answers 1 for a null as well, so a null in the source is passed to the target;
        // only a field the source cannot answer leaves the target untouched.
        if (pSource->GetValue(pPair->GetSourceField(), &value))
            pTarget->SetValue(pPair->GetTargetField(), &value);
        delete pPair;
    }
}

void CCubeCell::CopySharedAttributes(CCubeCell* pSource, DWORD entity, HL_TYPE level, CObList* pFields, CObList& out,
                                     int)
{
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    if (!pSource || !pMap)
        return;
    CObList pairs;
    // Works from levels and entities alone, so no target cell has to exist yet.
    pMap->GetSharedAttributes(pSource->GetHierarchyLevel(), pSource->GetEntities(), level, entity, pairs);
    auto listed = [pFields](WORD fieldId) {
        // Without a list, every pair is accepted.
        if (!pFields)
            return true;
        for (POSITION pos = pFields->GetHeadPosition(); pos;) {
            const auto* pField = static_cast<const CMapField*>(pFields->GetNext(pos));
            if (pField && pField->GetId() == fieldId)
                return true;
        }
        return false;
    };
    auto collected = [&out](WORD fieldId) {
        for (POSITION pos = out.GetHeadPosition(); pos;) {
            if (static_cast<const SharedFieldValue*>(out.GetNext(pos))->m_wFieldId == fieldId)
                return true;
        }
        return false;
    };
    while (!pairs.IsEmpty()) {
        auto* pPair = static_cast<CMapSharedAttribute*>(pairs.RemoveHead());
        const WORD target = pPair->GetTargetField();
        CDV value;
        // A pair passes when either its target or its source field is listed. A target already in
        // out is skipped, so when several sources are collected into one list, the first to supply
        // a target wins.
        if ((listed(target) || listed(pPair->GetSourceField())) && !collected(target) &&
            pSource->GetValue(pPair->GetSourceField(), &value))
            out.AddTail(new SharedFieldValue(target, value));
        delete pPair;
    }
}

// The read-only test.

BOOL CCubeCell::IsFieldReadOnly(const CMapField* pField) const
{
    // No map field means no restriction.
    if (!pField)
        return FALSE;
    if (!pField->IsEditable())
        return TRUE;
    const HL_TYPE level = pField->GetLevel();
    // The CAD rule below concerns fields of the levels from store to section; this test relies on
    // those levels being numbered in sequence.
    if (level < HL_STORE || level > HL_SECTION)
        return FALSE;
    const CCubeCell* pHolder = this;
    // Climbs from the cell itself to the nearest one at the field's level, as that cell's layout
    // origin decides, not the origin of the cell being edited.
    while (pHolder && pHolder->GetHierarchyLevel() != level)
        pHolder = pHolder->ParentCell();
    if (!pHolder || pHolder->GetIntValue(90) != 3)  // 3: a layout taken from a CAD drawing
        return FALSE;
    const int app = pField->GetAppId();
    // Under such a holder these application fields are locked: 14 and 22 are read-only, 13 and 23
    // stay editable, and 439 is the one number locked outside the range.
    return (app >= 14 && app <= 22) || app == 439;
}

// Rollups.

std::vector<const CMapField*> CCubeCell::RollupChain(const CMapField* pField) const
{
    std::vector<const CMapField*> chain;
    CSchemaMapping* pMap = m_dataList.IsEmpty() ? CSchemaMapping::GetCurrent() : MapOf(m_dataList.GetHead());
    if (!pMap)
        return chain;
    // Follows target after target, nearest first: if A rolls into B and B into C, the chain of A
    // is B, C. An id the mapping does not know ends the chain but keeps what was gathered.
    for (WORD target = pField->GetRollupTarget(); target;) {
        CMapField* pTarget = nullptr;
        if (!pMap->GetField(target, pTarget))
            break;
        for (const CMapField* pSeen : chain) {
            if (pSeen == pTarget)
                return chain;  // a chain that closes on itself ends there
        }
        chain.push_back(pTarget);
        target = pTarget->GetRollupTarget();
    }
    return chain;
}

void CCubeCell::Rollup(CCubeCell* pFrom, const CMapField* pField, int subtractPrevious)
{
    if (!pField || !pField->GetRollup() || !pFrom)
        return;
    const std::vector<const CMapField*> chain = RollupChain(pField);
    // The first ancestor, from the parent up, at the level of a field of the chain receives
    // the change; at the top without a match nothing happens.
    for (CCubeCell* pAncestor = pFrom->ParentCell(); pAncestor; pAncestor = pAncestor->ParentCell()) {
        for (const CMapField* pTarget : chain) {
            if (pTarget->GetLevel() == pAncestor->GetHierarchyLevel()) {
                // The value is read from this cell but added to an ancestor of pFrom; the two
                // differ when a linked cell's change is rolled up on behalf of the cell that links
                // to it.
                Rollup(pAncestor, pTarget->GetId(), pField->GetId(), subtractPrevious);
                // One ancestor takes the change. Levels further up follow from the SetValue made
                // on that ancestor, so going on here would count the change twice.
                return;
            }
        }
        if (pAncestor->ParentCell() == pFrom)
            return;  // a parent chain that closes on itself
    }
}

double CCubeCell::Rollup(const CCubeCell* pTarget, WORD targetField, WORD sourceField, int subtractPrevious)
{
    CDV current;
    double difference = 0;
    // Reads the value as it is now, so the new number must already be in the row when a rollup
    // starts.
    if (GetValue(sourceField, &current))
        difference = NumberOf(current);
    CDV* pPrevious = nullptr;
    // With the previous value subtracted, only the change travels: from 10 to 14 the difference is
    // 4, and a target of 100 becomes 104. Without it the full 14 is added, giving 114.
    if (subtractPrevious && GetPreviousValue(sourceField, pPrevious) && pPrevious)
        difference -= NumberOf(*pPrevious);

    CDV held;
    double total = difference;
    double number = 0;
    // A target that is missing, null or not a number starts from the difference alone.
    if (pTarget->GetValue(targetField, &held) && !held.IsNull() && held.GetNum(&number))
        total = number + difference;
    CDV value(DV_DOUBLE);
    value.SetNum(total);
    const_cast<CCubeCell*>(pTarget)->SetValue(targetField, &value);
    return difference;
}

void CCubeCell::DoRollups(CCubeCell* pFrom, int subtractPrevious)
{
    CSearchGuard guard(this, CSearchGuard::roll);
    // A cell already on this walk is left out; two cells linked to each other would otherwise call
    // one another without end and add their changes repeatedly.
    if (!guard.Entered())
        return;
    for (POSITION pos = m_dataList.GetHeadPosition(); pos;) {
        const CData* pRow = m_dataList.GetNext(pos);
        const CDataDef* pDef = pRow->GetDataDef();
        if (!pDef)
            continue;
        CObList fields;
        pDef->GetRollUps(fields);
        for (POSITION at = fields.GetHeadPosition(); at;) {
            const auto* pField = static_cast<const CMapField*>(fields.GetNext(at));
            // Unchanged fields are passed over, since their numbers are already in the ancestors'
            // totals.
            if (pRow->FieldChanged(pField->GetId()))
                Rollup(pFrom, pField, subtractPrevious);
        }
    }
    POSITION pos = nullptr;
    // Linked cells roll into the ancestors of pFrom, not into their own, so pFrom is handed on
    // unchanged.
    for (CCubeCell* pLink = GetFirstSingleLink(pos); pLink; pLink = GetNextSingleLink(pos))
        pLink->DoRollups(pFrom, subtractPrevious);
}

// Saving one cell.

namespace {

// The transaction of one cell's save, when the connection is in none: rolled back unless it
// was committed, so that neither a failed row nor an exception of any kind leaves it open for
// later saves to run in.
class SaveTransaction {
public:
    explicit SaveTransaction(CLorvantiDb* pDb)
        : m_pDb(pDb), m_bOpen(pDb->CanTransact() && !pDb->IsInTransaction() && pDb->BeginTrans())
    {
    }
    ~SaveTransaction()
    {
        if (m_bOpen)
            m_pDb->Rollback();
    }
    // Not copyable: two objects holding the same open transaction would both roll it back.
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    // TRUE when the writes are kept (at once when there is no transaction of its own).
    BOOL Commit()
    {
        if (!m_bOpen)
            return TRUE;
        // Cleared before the commit, so that the destructor does not roll back after a commit that
        // failed or threw.
        m_bOpen = false;
        return m_pDb->CommitTrans();
    }

private:
    CLorvantiDb* m_pDb;
    bool m_bOpen;
};

}  // namespace

BOOL CCubeCell::Save()
{
    if (m_dataList.IsEmpty())
        return FALSE;
    // The first row's definition supplies the connection on which all the rows are saved.
    CDataDef* pDef = m_dataList.GetHead()->GetDataDef();
    CLorvantiDb* pDb = pDef ? pDef->GetDb() : nullptr;
    if (!pDb || !pDb->IsOpen())
        return FALSE;

    BOOL saved = TRUE;
    CString error;
    {
        // The inner block sets the end of the transaction: leaving it with a failed row rolls
        // everything back before the code after it runs.
        SaveTransaction transaction(pDb);
        // Stops at the first row that fails; the rows after it are not tried.
        for (POSITION pos = m_dataList.GetHeadPosition(); pos && saved;) {
            CData* pRow = m_dataList.GetNext(pos);
            CDataSaver saver(pDb, pRow);
            saved = saver.Save(pRow, 1, 7);
            // Taken now, because the saver that holds the message ends with this pass of the loop.
            if (!saved)
                error = saver.GetLastError();
        }
        if (saved)
            saved = transaction.Commit();
    }
    // Told once no row of the save is locked any more.
    if (error == CRowWriter::kChangedByAnotherUser)
        AfxMessageBox(kChangedByAnotherUser, MB_OK | MB_ICONEXCLAMATION);
    // The rows are as stored now; the cell follows them, so that a later change does not
    // mark a stored row new again.
    if (saved && !pDb->IsInTransaction())
        ClearCellState();
    return saved;
}

// The looked-up text of a coded value: the lookup table's return field for the key. When the
// table has no row for the key, or the query fails, the value stays as the row holds it.
void CCubeCell::LookupCodedValue(const CMapField* pField, CDV* pValue) const
{
    // Needs at least one row in the cell: the first row's definition gives both the connection and
    // the mapping.
    const CDataDef* pDef = m_dataList.GetHead()->GetDataDef();
    CLorvantiDb* pDb = pDef ? pDef->GetDb() : nullptr;
    CSchemaMapping* pMap = pDef ? pDef->GetMap() : nullptr;
    CMapField* pReturn = nullptr;
    if (!pDb || !pMap || !pMap->GetField(pField->GetReturnFieldId(), pReturn))
        return;
    // The result takes the data and format type of the return field, as the text found usually
    // differs in type from the code it replaces.
    CDV result(static_cast<DV_TYPE>(pReturn->GetDataType()), static_cast<FMT_TYPE>(pReturn->GetFormatType()));
    CCellCursor cursor(pDb, HL_NONE);
    // The value serves as the search key first and is replaced only after a hit, so the code
    // itself is not lost when nothing is found.
    if (cursor.DBLookupValue(pField->GetLookupFieldId(), pValue, pField->GetReturnFieldId(), &result))
        *pValue = result;
}
