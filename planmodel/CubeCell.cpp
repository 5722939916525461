#include "CubeCell.h"
#include "CubeCellGuard.h"

#include "ExprEvalError.h"
#include "PlanmodelModule.h"
#include "SqlEvaluator.h"
#include "SectionContext.h"
#include "ViewContext.h"

#include "Data.h"
#include "DataDef.h"

#include "EntityBits.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "PValueSource.h"

#include "afxwin.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CCubeCell, CObject)

namespace {

// The evaluators made for the schema map's calculations, which keep them without owning
// them; they live as long as the process.
std::vector<std::unique_ptr<CSqlEvaluator>>& CalculationEvaluators()
{
    static std::vector<std::unique_ptr<CSqlEvaluator>> evaluators;
    return evaluators;
}

}  // namespace

namespace {

// A cell's many-links in the order they were added, with an index of where each one is, so
// that adding and removing one does not walk the list: a master linked to by a large store's
// positions has as many links as it has positions.
class IndexedManyLinks : public CList<CCubeCell*, CCubeCell*> {
public:
    void Add(CCubeCell* pCell)
    {
        if (m_at.count(pCell))
            return;
        m_at.emplace(pCell, AddTail(pCell));
        ++m_perEntity[pCell->GetPrimaryEntity()];
    }
    void Remove(const CCubeCell* pCell)
    {
        auto found = m_at.find(pCell);
        if (found == m_at.end())
            return;
        RemoveAt(found->second);
        m_at.erase(found);
        auto entity = m_perEntity.find(pCell->GetPrimaryEntity());
        if (entity != m_perEntity.end() && --entity->second == 0)
            m_perEntity.erase(entity);
    }
    void Clear()
    {
        RemoveAll();
        m_at.clear();
        m_perEntity.clear();
    }
    // The primary entities of the cells linked.
    DWORD Entities() const
    {
        DWORD entities = 0;
        for (const auto& [entity, count] : m_perEntity)
            entities |= entity;
        return entities;
    }

private:
    std::unordered_map<const CCubeCell*, POSITION> m_at;
    std::map<DWORD, int> m_perEntity;  // how many of the cells have each primary entity
};

// Keeps a read of a cell for the read frame of the generation.
template <class Reads, class Read>
void KeepFrameRead(std::unique_ptr<Reads>& pReads, unsigned long generation, Read&& read)
{
    if (!pReads)
        pReads = std::make_unique<Reads>();
    if (pReads->generation != generation) {
        pReads->reads.clear();
        pReads->generation = generation;
    }
    pReads->reads.push_back(std::forward<Read>(read));
}

IndexedManyLinks& ManyLinksOf(CList<CCubeCell*, CCubeCell*>* pLinks)
{
    return *static_cast<IndexedManyLinks*>(pLinks);
}

// The bucket of an entity key in the framework's hash map of 17 buckets.
UINT SingleLinkBucket(DWORD entity)
{
    return HashKey<DWORD>(entity) % 17;
}

BOOL FindSingleLink(const std::vector<std::pair<DWORD, CCubeCell*>>& links, DWORD entity, CCubeCell*& pLinked)
{
    for (const auto& link : links) {
        if (link.first == entity) {
            pLinked = link.second;
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

int CCubeCell::m_enablerollups = 1;

// The answers of GetValue kept in one read frame, by field, lookup and level.
struct CCubeCell::FrameReads {
    struct Read {
        WORD appField;
        int lookup;
        HL_TYPE level;
        BOOL found;
        CDV value;
    };
    unsigned long generation = 0;
    std::vector<Read> reads;
};

CCubeCell::CCubeCell() = default;

CCubeCell::~CCubeCell()
{
    m_bDestroying = true;
    if (m_nCellState == CELL_COPY)
        DeleteData();
    delete m_pManyLinks;
}

void CCubeCell::Serialize(CArchive&) {}

HL_TYPE CCubeCell::GetHierarchyLevel() const
{
    if (m_level != HL_NONE)
        return m_level;
    if (m_dataList.IsEmpty())
        return HL_NONE;
    return m_dataList.GetHead()->GetLevel();
}

BOOL CCubeCell::HasField(WORD appField) const
{
    if (appField == 0)
        return FALSE;
    CPtrArray visited;
    return HasField(appField, visited);
}

BOOL CCubeCell::HasField(WORD appField, CPtrArray& visited) const
{
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0);
    for (POSITION pos = m_dataList.GetHeadPosition(); pos;) {
        if (m_dataList.GetNext(pos)->HasField(fieldId))
            return TRUE;
    }
    for (INT_PTR i = 0; i < visited.GetSize(); ++i) {
        if (visited[i] == this)
            return FALSE;
    }
    visited.Add(const_cast<CCubeCell*>(this));

    POSITION pos = nullptr;
    for (CCubeCell* pLink = GetFirstSingleLink(pos); pLink; pLink = GetNextSingleLink(pos)) {
        if (pLink->HasField(fieldId, visited))
            return TRUE;
    }
    if (GetHierarchyLevel() > HL_SECTION && GetPrimaryEntity() == ENTITY_LOCATION) {
        for (CCubeCell* pLink = GetFirstManyLink(pos); pLink; pLink = GetNextManyLink(pos)) {
            if (pLink->HasField(fieldId, visited))
                return TRUE;
        }
    }
    for (const CCubeCell* pUp = ParentCell(); pUp; pUp = pUp->ParentCell()) {
        if (pUp->HasField(fieldId, visited))
            return TRUE;
    }
    return FALSE;
}

BOOL CCubeCell::IsA(CUBECELL_ATTRIBUTE) const
{
    return FALSE;
}

BOOL CCubeCell::GetValue(WORD appField, CDV* pValue, int lookup, HL_TYPE level, CSectionContext* pEditor,
                         CSectionContext* pGrid, CSectionContext* pLayout) const
{
    // Only a read that no other walk is inside of is kept: a nested one may be cut short by
    // the loop guard.
    const bool keep = pValue && !pEditor && !pGrid && !pLayout && PReadFrame::IsOpen() && CSearchGuard::Idle();
    const unsigned long generation = PReadFrame::Generation();
    if (keep && m_pFrameReads && m_pFrameReads->generation == generation) {
        for (const FrameReads::Read& read : m_pFrameReads->reads) {
            if (read.appField != appField || read.lookup != lookup || read.level != level)
                continue;
            if (read.found)
                *pValue = read.value;
            return read.found;
        }
    }
    const HL_TYPE at = level != HL_NONE ? level : GetHierarchyLevel();
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, at, 0);
    const CMapField* pField = nullptr;
    const int columnType = IGetValue(fieldId, appField, pValue, pField, pEditor, pGrid, pLayout);
    const BOOL found = LookupValue(columnType, pField, pValue, lookup, pEditor, pGrid, 0);
    // A write on the way (which changed the generation) leaves nothing kept.
    if (keep && PReadFrame::Generation() == generation) {
        // A value not found leaves the output as it was: nothing to keep of it.
        KeepFrameRead(m_pFrameReads, generation, FrameReads::Read{appField, lookup, level, found, found ? *pValue : CDV()});
    }
    return found;
}

BOOL CCubeCell::GetNumberValue(WORD appField, double& number) const
{
    // Kept in the frame as GetValue keeps its reads, and answered from what it kept.
    const bool keep = PReadFrame::IsOpen() && CSearchGuard::Idle();
    const unsigned long generation = PReadFrame::Generation();
    if (keep && m_pFrameReads && m_pFrameReads->generation == generation) {
        for (const FrameReads::Read& read : m_pFrameReads->reads)
            if (read.appField == appField && read.lookup == 0 && read.level == HL_NONE)
                return read.found && read.value.GetNum(&number);
    }
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0);
    const CMapField* pField = nullptr;
    CDV value(DV_DOUBLE);
    const CDV* pHeld = nullptr;
    const int columnType = IGetValue(fieldId, appField, &value, pField, nullptr, nullptr, nullptr, &pHeld);
    const BOOL found = pHeld || LookupValue(columnType, pField, &value, 0, nullptr, nullptr, 0);
    const CDV& answer = pHeld ? *pHeld : value;
    if (keep && PReadFrame::Generation() == generation)
        KeepFrameRead(m_pFrameReads, generation, FrameReads::Read{appField, 0, HL_NONE, found, found ? answer : CDV()});
    return found && answer.GetNum(&number);
}

BOOL CCubeCell::NumberThroughGetValue(WORD appField, double& number) const
{
    CDV value(DV_DOUBLE);
    return GetValue(appField, &value) && value.GetNum(&number);
}

BOOL CCubeCell::GetFieldValue(WORD field, CDV& value, int lookup) const
{
    return GetValue(field, &value, lookup);
}

COLORREF CCubeCell::GetOwnColor() const
{
    CDV value;
    long colour = 0;
    const WORD colourField = 13;
    if (!GetValue(colourField, &value) || value.IsNull() || !value.GetNum(&colour))
        return 0;
    return static_cast<COLORREF>(colour);
}

BOOL CCubeCell::GetFixCalValue(WORD appField, CDV* pValue, int lookup, HL_TYPE level, CSectionContext* pEditor,
                               CSectionContext* pGrid, CSectionContext* pLayout, int storedKind4) const
{
    const HL_TYPE at = level != HL_NONE ? level : GetHierarchyLevel();
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, at, 0);
    const CMapField* pField = nullptr;
    const int columnType = IGetValue(fieldId, appField, pValue, pField, pEditor, pGrid, pLayout);
    return LookupValue(columnType, pField, pValue, lookup, pEditor, pGrid, storedKind4 ? 1 : 2);
}

// What GetValue makes of the search's answer. fixMode 0 is GetValue itself; 1 and 2 are
// GetFixCalValue with and without stored operands of calculation kind 4.
BOOL CCubeCell::LookupValue(int columnType, const CMapField* pField, CDV* pValue, int lookup,
                            CSectionContext* pEditor, CSectionContext* pGrid, int fixMode) const
{
    switch (columnType) {
    case TSX_STORED:
        if (lookup && pField && !m_dataList.IsEmpty() && pField->GetLookupFieldId() && pField->GetReturnFieldId())
            LookupCodedValue(pField, pValue);
        return TRUE;
    case TSX_CALCULATED:
        if (!pField)
            return TRUE;
        if (fixMode == 1 && pField->GetCalcType() == 4)
            return TRUE;  // the stored value, as the row holds it
        CalculateValue(pField, pValue, pEditor, pGrid, fixMode != 0 && pField->GetCalcType() == 2);
        return TRUE;
    case TSX_OTHER:
        return TRUE;
    default:
        return FALSE;
    }
}

void CCubeCell::CalculateValue(const CMapField* pField, CDV* pValue, CSectionContext* pEditor, CSectionContext* pGrid,
                               int storedMode) const
{
    CMapCalculation* pCalculation = const_cast<CMapField*>(pField)->GetCalculation();
    if (!pCalculation || pCalculation->GetCalculation().IsEmpty()) {
        CString text;
        text.Format("Field %u is defined as a calculation \nbut has no expression to evaluate.",
                    static_cast<unsigned>(pField->GetId()));
        ShowTableMessage(0x4EE40002, text.Left(150));
        AfxThrowUserException();
    }
    auto* pEvaluator = static_cast<CSqlEvaluator*>(pCalculation->GetEvaluator());
    if (!pEvaluator) {
        pEvaluator = CalculationEvaluators().emplace_back(std::make_unique<CSqlEvaluator>()).get();
        pEvaluator->SetExpression(pCalculation->GetCalculation());
        pCalculation->SetEvaluator(pEvaluator);
        pCalculation->ClearDirty();
    } else if (pCalculation->IsDirty()) {
        pEvaluator->SetExpression(pCalculation->GetCalculation());
        pCalculation->SetEvaluator(pEvaluator);
        pCalculation->ClearDirty();
    }

    const CCubeCell* pCell = this;
    if (pEditor && pEditor->GetCalcCell() && pField->GetLevel() > HL_SECTION)
        pCell = pEditor->GetCalcCell();
    else if (pGrid && pGrid->GetCalcCell() && pField->GetLevel() > HL_SECTION)
        pCell = pGrid->GetCalcCell();

    pValue->SetFormatType(static_cast<FMT_TYPE>(pField->GetFormatType()));
    pValue->SetType(static_cast<DV_TYPE>(pField->GetDataType()));
    const int previousMode = pEvaluator->GetStoredOperandMode();
    if (storedMode)
        pEvaluator->SetStoredOperandMode(1);
    auto evaluate = [&](const CCubeCell* pOn) {
        pEvaluator->SetCell(pOn);
        pValue->SetNum(pEvaluator->Evaluate());
    };
    try {
        try {
            evaluate(pCell);
        } catch (CExprEvalError* e) {
            if (e->WhatsWrong() != CExprEvalError::evaluationFailed)
                throw;
            e->Delete();
            try {
                evaluate(this);
            } catch (CExprEvalError* again) {
                again->Delete();
                pValue->SetNull();
            }
        }
    } catch (CExprEvalError* e) {
        if (e->WhatsWrong() == CExprEvalError::divisionByZero)
            pValue->SetBadValue();
        else
            pValue->SetNull();
        e->Delete();
    }
    pEvaluator->SetStoredOperandMode(previousMode);
}

namespace {

// A row's answer to the value lookup: a stored or other value as the row holds it when the
// caller takes it so (ppHeld), else copied into pValue as GetValue copies it.
int RowAnswer(const CData* pData, WORD fieldId, CDV* pValue, const CMapField*& pField, const CDV** ppHeld)
{
    if (!ppHeld)
        return pData->GetValue(fieldId, pValue, pField);
    const CDV* pHeld = nullptr;
    const int answer = pData->PeekValue(fieldId, pHeld, pField);
    if (answer == TSX_STORED || answer == TSX_OTHER)
        *ppHeld = pHeld;
    else if (answer == TSX_CALCULATED && pValue)
        pData->GetValue(fieldId, pValue, pField);
    return answer;
}

}  // namespace

int CCubeCell::IGetValue(WORD fieldId, WORD appField, CDV* pValue, const CMapField*& pField, CSectionContext* pEditor,
                         CSectionContext* pGrid, CSectionContext* pLayout) const
{
    return IGetValue(fieldId, appField, pValue, pField, pEditor, pGrid, pLayout, nullptr);
}

int CCubeCell::IGetValue(WORD fieldId, WORD appField, CDV* pValue, const CMapField*& pField, CSectionContext* pEditor,
                         CSectionContext* pGrid, CSectionContext* pLayout, const CDV** ppHeld) const
{
    pField = nullptr;
    CSearchGuard guard(this, CSearchGuard::get, fieldId);
    if (!guard.Entered())
        return TSX_NONE;

    // Own rows: the first that has the field answers, whatever it answers.
    for (POSITION pos = m_dataList.GetHeadPosition(); pos;) {
        const CData* pData = m_dataList.GetNext(pos);
        if (pData->GetDataDef() && pData->HasField(fieldId))
            return RowAnswer(pData, fieldId, pValue, pField, ppHeld);
    }

    // The section context, looked for only past the own rows: finding the main frame's
    // is costly and most reads end in the own rows.
    const CCubeCell* pSection = nullptr;
    if (pEditor)
        pSection = pEditor->GetContextCell();
    if (pGrid)
        pSection = pGrid->GetContextCell();
    if (!pSection && pLayout)
        pSection = pLayout->GetContextCell();
    if (!pSection) {
        if (const CSectionContext* pMain = MainFrameContext())
            pSection = pMain->GetContextCell();
    }

    POSITION pos = nullptr;
    for (CCubeCell* pLink = GetFirstSingleLink(pos); pLink; pLink = GetNextSingleLink(pos)) {
        const int answer = pLink->IGetValue(fieldId, appField, pValue, pField, pEditor, pGrid, pLayout, ppHeld);
        if (answer != TSX_NONE)
            return answer;
    }

    if (pSection && GetHierarchyLevel() > HL_SECTION && GetPrimaryEntity() == ENTITY_LOCATION) {
        for (CCubeCell* pRoll = GetFirstManyLink(pos); pRoll; pRoll = GetNextManyLink(pos)) {
            if (!IsLocationRollCandidate(pRoll, pSection))
                continue;
            const CData* pData = pRoll->GetData(appField);
            if (!pData)
                continue;
            const int answer = RowAnswer(pData, appField, pValue, pField, ppHeld);
            if (answer == TSX_NONE)
                continue;
            if (answer == TSX_CALCULATED) {
                CCubeCell* pCalc = pRoll->GetEntities() == ENTITY_LOCATION_ROLL ? pRoll : nullptr;
                if (pGrid)
                    pGrid->SetCalcCell(pCalc);
                if (pEditor)
                    pEditor->SetCalcCell(pCalc);
            }
            return answer;
        }
    }

    if (GetPObjectValue(appField, pValue)) {
        pField = nullptr;
        return TSX_STORED;
    }

    const CCubeCell* pParent = ParentCell();
    if (pSection && !pParent) {
        pField = nullptr;
        return TSX_NONE;
    }
    if (pSection && pParent && pParent->GetHierarchyLevel() == HL_SECTION) {
        CDV recordType(DV_TEXT, FMT_TEXT);
        const WORD typeField = CFieldIdConv::AppField2MapField(903, HL_SECTION, 0);
        const CData* pData = pParent->GetData(typeField);
        if (pData && pData->GetValue(typeField, &recordType) != TSX_NONE && !recordType.IsNull() &&
            recordType.GetString() == "M")
            pParent = pSection;
    }
    if (pParent) {
        const int answer = pParent->IGetValue(fieldId, appField, pValue, pField, pEditor, pGrid, pLayout, ppHeld);
        if (answer != TSX_NONE)
            return answer;
    }
    pField = nullptr;
    return TSX_NONE;
}

// A location-roll cell of a fixture- or product-level location cell takes part unless its
// match text names another section: its field 75 must end in the section's code when its
// field 76 says how long that ending is.
BOOL CCubeCell::IsLocationRollCandidate(const CCubeCell* pRoll, const CCubeCell* pSection) const
{
    if (pRoll->GetPrimaryEntity() != ENTITY_LOCATION_ROLL || pRoll->GetHierarchyLevel() <= HL_SECTION)
        return FALSE;
    auto ownText = [](const CCubeCell* pCell, int appField, HL_TYPE level) {
        CDV text(DV_TEXT, FMT_TEXT);
        const WORD fieldId = CFieldIdConv::AppField2MapField(appField, level, 0);
        const CData* pData = pCell->GetData(fieldId);
        if (!pData || pData->GetValue(fieldId, &text) == TSX_NONE || text.IsNull())
            return CString();
        return text.GetString();
    };
    const HL_TYPE rollLevel = pRoll->GetHierarchyLevel();
    const CString matchText = ownText(pRoll, 75, rollLevel);
    if (matchText.IsEmpty())
        return TRUE;
    const CString suffix = ownText(pRoll, 76, rollLevel);
    const CString sectionCode = ownText(pSection, 1, HL_SECTION);
    const int length = suffix.GetLength();
    if (length > matchText.GetLength())
        return FALSE;
    return matchText.Right(length).CompareNoCase(sectionCode) == 0;
}

const CMapField* CCubeCell::GetMapField(WORD appField) const
{
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0);
    const CData* pData = GetData(fieldId);
    return pData ? pData->GetDataDef()->GetMapField(fieldId) : nullptr;
}

CCubeCell* CCubeCell::NewCell() const
{
    return new CCubeCell;
}

HL_TYPE CCubeCell::GetLinkLevel(DWORD) const
{
    return GetHierarchyLevel();
}

void CCubeCell::ClearLinks()
{
    RemoveSingleLinks();
    RemoveManyLinks();
}

void CCubeCell::ClearLink(const CCubeCell* pCell)
{
    if (!pCell)
        return;
    CCubeCell* pLinked = nullptr;
    if (FindSingleLink(m_singleLinks, pCell->GetPrimaryEntity(), pLinked) && pLinked == pCell)
        RemoveSingleLink(pCell->GetPrimaryEntity());
    RemoveManyLink(pCell);
}

void CCubeCell::SetParent(CRelative* pParent, int updateIds)
{
    PReadFrame::Invalidate();
    if (pParent == GetParent())
        return;
    CRelative::SetParent(pParent);
    if (updateIds && m_nCellState != CELL_DELETED) {
        UpdateParentIdValues();
        // Every descendant: each child, then that child's descendants.
        CList<CCubeCell*, CCubeCell*> pending;
        pending.AddTail(this);
        while (!pending.IsEmpty()) {
            CCubeCell* pCell = pending.RemoveHead();
            POSITION pos = nullptr;
            for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos)) {
                auto* pChildCell = dynamic_cast<CCubeCell*>(pChild);
                if (!pChildCell || pChildCell == this)
                    continue;
                pChildCell->UpdateParentIdValues();
                pending.AddTail(pChildCell);
            }
        }
    }
    SetPObjectParent(dynamic_cast<CCubeCell*>(pParent));
}

void CCubeCell::BeginUpdate()
{
    ++m_nUpdateDepth;
}

void CCubeCell::EndUpdate()
{
    if (m_nUpdateDepth <= 0)
        return;
    if (--m_nUpdateDepth == 0)
        Refresh();
}

void CCubeCell::TrackChange(WORD) {}

BOOL CCubeCell::SetValue(WORD appField, CDV* pValue)
{
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0);
    CDV old;
    const CMapField* pField = nullptr;
    if (!ISetValue(fieldId, pValue, &old, pField))
        return FALSE;
    if (m_enablerollups)
        Rollup(this, pField, 1);
    return TRUE;
}

BOOL CCubeCell::ISetValue(WORD fieldId, CDV* pValue, CDV* pOldValue, const CMapField*& pField)
{
    PReadFrame::Invalidate();
    CSearchGuard guard(this, CSearchGuard::set, fieldId);
    if (!guard.Entered())
        return FALSE;

    bool written = false;
    bool ownRow = false;
    for (POSITION pos = m_dataList.GetHeadPosition(); pos && !ownRow;) {
        CData* pData = m_dataList.GetNext(pos);
        if (!pData->HasField(fieldId))
            continue;
        ownRow = true;
        if (pData->SetValue(fieldId, pValue, pOldValue, pField, 0)) {
            SetCellState(CELL_CHANGED);
            written = true;
        }
    }
    if (!ownRow) {
        POSITION pos = nullptr;
        for (CCubeCell* pLink = GetFirstSingleLink(pos); pLink && !written; pLink = GetNextSingleLink(pos)) {
            pLink->BeginUpdate();
            written = pLink->ISetValue(fieldId, pValue, pOldValue, pField);
            pLink->EndUpdate();
        }
    }
    if (!written) {
        CCubeCell* pParent = ParentCell();
        if (!pParent)
            return FALSE;
        pParent->BeginUpdate();
        const BOOL done = pParent->ISetValue(fieldId, pValue, pOldValue, pField);
        pParent->EndUpdate();
        return done;
    }

    if (CFieldIdConv::MapField2AppField(fieldId) == 25) {  // the fixture type: a new kind of object
        RebuildPObject();
    } else {
        UpdatePObject(fieldId);
    }
    return TRUE;
}

void CCubeCell::RebuildPObject()
{
    DestroyPObject();
    BuildPObject();
    UpdatePObjectValues();
    if (!GetPObject())
        return;
    SetPObjectParent(ParentCell());
    POSITION pos = nullptr;
    for (CRelative* pChild = GetFirstChild(pos); pChild; pChild = GetNextChild(pos))
        if (auto* pChildCell = dynamic_cast<CCubeCell*>(pChild))
            pChildCell->SetPObjectParent(this);
}

void CCubeCell::CopyBlankData(const CCubeCell& other)
{
    // Rows of entities this cell does not use are not copied (AddData would drop them).
    for (POSITION pos = other.m_dataList.GetHeadPosition(); pos;)
        if (const CData* pSource = other.m_dataList.GetNext(pos); UseEntity(pSource->GetEntity()))
            AddData(pSource->NewBlankData(0));
}

void CCubeCell::CopyData(const CCubeCell& other)
{
    for (POSITION pos = other.m_dataList.GetHeadPosition(); pos;) {
        const CData* pSource = other.m_dataList.GetNext(pos);
        if (!UseEntity(pSource->GetEntity()))
            continue;
        CData* pCopy = pSource->NewBlankData(0);
        *pCopy += *pSource;
        AddData(pCopy);
    }
}

void CCubeCell::AddData(CData* pData)
{
    PReadFrame::Invalidate();
    if (!pData || !UseEntity(pData->GetEntity()))
        return;
    m_dataList.AddTail(pData);
    const int state = pData->GetDataState();
    if (state == CData::dataNew || state == CData::dataDeleted || state == CData::dataChanged)
        SetCellState(static_cast<UINT>(state));
    if (m_level == HL_NONE)
        m_level = pData->GetLevel();
}

void CCubeCell::ClearData()
{
    PReadFrame::Invalidate();
    m_dataList.RemoveAll();
    m_nCellState = CELL_UNCHANGED;
}

void CCubeCell::DeleteData()
{
    if (!m_singleLinks.empty()) {
        CList<CCubeCell*, CCubeCell*> linked;
        POSITION pos = nullptr;
        for (CCubeCell* pLink = GetFirstSingleLink(pos); pLink; pLink = GetNextSingleLink(pos))
            linked.AddTail(pLink);
        RemoveSingleLinks();
        for (POSITION at = linked.GetHeadPosition(); at;) {
            CCubeCell* pLink = linked.GetNext(at);
            pLink->ClearLink(this);
            // Only the copies made with this one: a cell a copy was linked to later belongs
            // to its cube. One already going is part of a cycle of copies.
            if (pLink->m_nCellState == CELL_COPY && !pLink->m_bDestroying)
                delete pLink;
        }
    }
    while (!m_dataList.IsEmpty()) {
        CData* pData = m_dataList.RemoveHead();
        CDataDef* pDef = m_bOwnsDefinitions ? pData->GetDataDef() : nullptr;
        delete pData;
        delete pDef;
    }
}

void CCubeCell::GetFieldIds(CWordArray& ids) const
{
    for (POSITION pos = m_dataList.GetHeadPosition(); pos;) {
        const CDataDef* pDef = m_dataList.GetNext(pos)->GetDataDef();
        if (!pDef)
            continue;
        for (WORD id : pDef->GetFieldIds())
            ids.Add(id);
    }
}

CData* CCubeCell::GetData(WORD fieldId) const
{
    for (POSITION pos = m_dataList.GetHeadPosition(); pos;) {
        CData* pData = m_dataList.GetNext(pos);
        if (pData->HasField(fieldId))
            return pData;
    }
    return nullptr;
}

CData* CCubeCell::GetEntityData(DWORD mask) const
{
    for (POSITION pos = m_dataList.GetHeadPosition(); pos;) {
        CData* pData = m_dataList.GetNext(pos);
        if (pData->GetEntity() & mask)
            return pData;
    }
    return nullptr;
}

CData* CCubeCell::CreateData(CLorvantiDb* pDb, HL_TYPE level, DWORD entity)
{
    auto* pDef = new CDataDef(pDb, m_level != HL_NONE ? m_level : level, entity);
    CData* pData = pDef->NewData();
    pData->SetDataState(CData::dataNew);
    pData->AddDefaultValues();
    return pData;
}

// The first row holding a field: own rows, then single links, then ancestors.
CData* CCubeCell::FindHoldingRow(WORD fieldId) const
{
    CSearchGuard guard(this, CSearchGuard::row, fieldId);
    if (!guard.Entered())
        return nullptr;
    if (CData* pData = GetData(fieldId))
        return pData;
    POSITION pos = nullptr;
    for (CCubeCell* pLink = GetFirstSingleLink(pos); pLink; pLink = GetNextSingleLink(pos)) {
        if (CData* pData = pLink->FindHoldingRow(fieldId))
            return pData;
    }
    const CCubeCell* pParent = ParentCell();
    return pParent ? pParent->FindHoldingRow(fieldId) : nullptr;
}

BOOL CCubeCell::IsNull(WORD appField, int& isNull) const
{
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0);
    const CData* pData = FindHoldingRow(fieldId);
    return pData ? pData->IsNull(fieldId, isNull) : FALSE;
}

BOOL CCubeCell::GetPreviousValue(WORD fieldId, CDV*& pPrevious) const
{
    pPrevious = nullptr;
    CData* pData = FindHoldingRow(fieldId);
    if (!pData)
        return FALSE;
    pData->GetPreviousValue(fieldId, pPrevious);
    return TRUE;
}

CDV* CCubeCell::Field(WORD fieldId) const
{
    CData* pData = FindHoldingRow(fieldId);
    return pData ? pData->Field(fieldId) : nullptr;
}

BOOL CCubeCell::FieldChanged(WORD appField) const
{
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0);
    const CData* pData = GetData(fieldId);
    return pData ? pData->FieldChanged(fieldId) : FALSE;
}

CString CCubeCell::GetStringValue(WORD appField, int lookup, HL_TYPE level) const
{
    CDV value;
    if (!GetValue(appField, &value, lookup, level) || value.IsNull())
        return CString();
    return value.GetText();
}

int CCubeCell::GetIntValue(WORD appField, int lookup, HL_TYPE level) const
{
    int number = 0;
    GetIntValue(appField, &number, lookup, level);
    return number;
}

// A value's number in another type is the double cast to it (CDV::GetNum): the whole numbers
// of a plain read come from the number read in place.
long CCubeCell::GetLongValue(WORD appField, int lookup, HL_TYPE level) const
{
    double read = 0;
    if (lookup == 0 && level == HL_NONE)
        return GetNumberValue(appField, read) ? static_cast<long>(read) : 0;
    CDV value(DV_LONG);
    long number = 0;
    if (GetValue(appField, &value, lookup, level) && value.GetNum(&number))
        return number;
    return 0;
}

float CCubeCell::GetFloatValue(WORD appField, int lookup, HL_TYPE level) const
{
    double read = 0;
    if (lookup == 0 && level == HL_NONE)
        return GetNumberValue(appField, read) ? static_cast<float>(read) : 0;
    CDV value(DV_FLOAT);
    float number = 0;
    if (GetValue(appField, &value, lookup, level) && value.GetNum(&number))
        return number;
    return 0;
}

double CCubeCell::GetDoubleValue(WORD appField, int lookup, HL_TYPE level) const
{
    double number = 0;
    GetDoubleValue(appField, &number, lookup, level);
    return number;
}

BOOL CCubeCell::GetIntValue(WORD appField, int* pValue, int lookup, HL_TYPE level) const
{
    double read = 0;
    if (lookup == 0 && level == HL_NONE) {
        if (!GetNumberValue(appField, read))
            return FALSE;
        *pValue = static_cast<int>(read);
        return TRUE;
    }
    CDV value(DV_SHORT);
    int number = 0;
    if (!GetValue(appField, &value, lookup, level) || !value.GetNum(&number))
        return FALSE;
    *pValue = number;
    return TRUE;
}

BOOL CCubeCell::GetDoubleValue(WORD appField, double* pValue, int lookup, HL_TYPE level) const
{
    if (lookup == 0 && level == HL_NONE)
        return GetNumberValue(appField, *pValue);
    CDV value(DV_DOUBLE);
    double number = 0;
    if (!GetValue(appField, &value, lookup, level) || !value.GetNum(&number))
        return FALSE;
    *pValue = number;
    return TRUE;
}

const CMapField* CCubeCell::GetpFieldForTelvo(WORD appField, CDV* pValue, int, CSectionContext* pGrid,
                                              CSectionContext* pLayout) const
{
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0);
    const CMapField* pField = nullptr;
    const int columnType = IGetValue(fieldId, appField, pValue, pField, nullptr, pGrid, pLayout);
    LookupValue(columnType, pField, pValue, 0, nullptr, pGrid, 0);
    return pField;
}

// Links.

void CCubeCell::UpdateLinkTo(CCubeCell* pOther, int forceSingle, int noBackLink)
{
    if (!pOther || (pOther->GetPrimaryEntity() & m_dwLinkEntities) == 0)
        return;
    if (GetHierarchyLevel() < HL_FIXTURE || forceSingle || GetPrimaryEntity() != ENTITY_LOCATION ||
        pOther->GetPrimaryEntity() != ENTITY_LOCATION_ROLL)
        SetSingleLink(pOther);
    else
        AddManyLink(pOther);
    if (!noBackLink)
        pOther->AddManyLink(this);
}

CCubeCell* CCubeCell::GetSingleLink(DWORD entity) const
{
    if (entity == GetPrimaryEntity())
        return const_cast<CCubeCell*>(this);
    CCubeCell* pLinked = nullptr;
    if ((entity & m_dwLinkEntities) && FindSingleLink(m_singleLinks, entity, pLinked))
        return pLinked;
    return nullptr;
}

CCubeCell* CCubeCell::GetFirstSingleLink(POSITION& pos) const
{
    // A position is the index of the next link, plus one.
    pos = m_singleLinks.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
    return GetNextSingleLink(pos);
}

CCubeCell* CCubeCell::GetNextSingleLink(POSITION& pos) const
{
    const auto next = reinterpret_cast<std::uintptr_t>(pos);
    if (!next || next > m_singleLinks.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = next < m_singleLinks.size() ? reinterpret_cast<POSITION>(next + 1) : nullptr;
    return m_singleLinks[next - 1].second;
}

CCubeCell* CCubeCell::GetFirstManyLink(POSITION& pos) const
{
    pos = m_pManyLinks ? m_pManyLinks->GetHeadPosition() : nullptr;
    return GetNextManyLink(pos);
}

CCubeCell* CCubeCell::GetNextManyLink(POSITION& pos) const
{
    if (!pos || !m_pManyLinks)
        return nullptr;
    return m_pManyLinks->GetNext(pos);
}

void CCubeCell::SetSingleLink(const CCubeCell* pCell)
{
    PReadFrame::Invalidate();
    if (!pCell)
        return;
    const DWORD entity = pCell->GetPrimaryEntity();
    auto* pLinked = const_cast<CCubeCell*>(pCell);
    for (auto& link : m_singleLinks) {
        if (link.first == entity) {
            link.second = pLinked;
            return;
        }
    }
    // A new key goes to the head of its bucket.
    const UINT bucket = SingleLinkBucket(entity);
    auto at = std::find_if(m_singleLinks.begin(), m_singleLinks.end(),
                           [bucket](const auto& link) { return SingleLinkBucket(link.first) >= bucket; });
    m_singleLinks.insert(at, {entity, pLinked});
}

void CCubeCell::AddManyLink(const CCubeCell* pCell)
{
    PReadFrame::Invalidate();
    if (!pCell)
        return;
    if (!m_pManyLinks)
        m_pManyLinks = new IndexedManyLinks;
    m_dwManyLinkEntities |= pCell->GetPrimaryEntity();
    ManyLinksOf(m_pManyLinks).Add(const_cast<CCubeCell*>(pCell));
}

void CCubeCell::RemoveSingleLink(DWORD entity)
{
    PReadFrame::Invalidate();
    std::erase_if(m_singleLinks, [entity](const auto& link) { return link.first == entity; });
}

void CCubeCell::RemoveSingleLinks()
{
    PReadFrame::Invalidate();
    m_singleLinks.clear();
}

void CCubeCell::RemoveManyLink(const CCubeCell* pCell)
{
    PReadFrame::Invalidate();
    if (!m_pManyLinks)
        return;
    ManyLinksOf(m_pManyLinks).Remove(pCell);
    m_dwManyLinkEntities = ManyLinksOf(m_pManyLinks).Entities();
}

void CCubeCell::RemoveManyLinks()
{
    PReadFrame::Invalidate();
    if (m_pManyLinks)
        ManyLinksOf(m_pManyLinks).Clear();
    m_dwManyLinkEntities = 0;
}

void CCubeCell::BreakLinks()
{
    PReadFrame::Invalidate();
    m_dataList.RemoveAll();
    POSITION pos = nullptr;
    for (CCubeCell* pLink = GetFirstSingleLink(pos); pLink; pLink = GetNextSingleLink(pos))
        pLink->RemoveManyLink(this);
    m_singleLinks.clear();
    m_singleLinks.shrink_to_fit();
    delete m_pManyLinks;
    m_pManyLinks = nullptr;
    m_dwManyLinkEntities = 0;
    if (CRelative* pParent = GetParent())
        pParent->RemoveChild(this);
}

// State.

CData* CCubeCell::PrimaryRow() const
{
    const DWORD primary = GetPrimaryEntity();
    return primary ? GetEntityData(primary) : nullptr;
}

unsigned long CCubeCell::ModelChangeCount()
{
    // Both counts only grow, so their sum changes whenever either does.
    return PReadFrame::ChangeCount() + CData::ChangeCount();
}

void CCubeCell::SetCellState(UINT state)
{
    PReadFrame::Invalidate();
    if (m_nCellState == CELL_COPY || state > CELL_CHANGED)
        return;
    if (state == CELL_CHANGED && (m_nCellState == CELL_NEW || m_nCellState == CELL_CHANGED))
        return;
    m_nCellState = static_cast<int>(state);
    CData* pRow = PrimaryRow();
    if (!pRow)
        return;
    if (state == CELL_UNCHANGED)
        pRow->ClearDataState();
    else
        pRow->SetDataState(static_cast<int>(state));
}

const CData* CCubeCell::UnstoredDeletedRow() const
{
    return m_nCellState == CELL_DELETED && m_nSavedState == CELL_NEW ? PrimaryRow() : nullptr;
}

void CCubeCell::SaveCellState()
{
    if (m_nCellState != CELL_DELETED)
        m_nSavedState = m_nCellState;
}

void CCubeCell::RestoreParent()
{
    if (m_pSavedParent)
        SetParent(m_pSavedParent, 0);
}

void CCubeCell::SetChildrenLoaded(CHILDLOADED state)
{
    if (state == CHILDREN_DIRECT_LOADED && m_nChildrenLoaded == CHILDREN_ALL_LOADED)
        return;
    m_nChildrenLoaded = state;
}

const CCubeCell* CCubeCell::ParentCell() const
{
    return dynamic_cast<const CCubeCell*>(GetParent());
}

CCubeCell* CCubeCell::ParentCell()
{
    return dynamic_cast<CCubeCell*>(GetParent());
}
