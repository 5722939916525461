/*
 * Holds the pending edits of a request as items that change, delete, mirror, restore or add a
 * cell. An item collects new values and a new parent, and is then applied to the cells in memory
 * or saved to the database. Copy with a nonzero inverse gives the item that undoes it: a change
 * swaps its old and new values, while a delete and a restore turn into each other. The base class
 * records which fields changed and keeps values the new cell could not take. Change items on fact
 * cells log their writes and build full cell copies only when something asks for them.
 */
#include "RequestItem.h"

#include "AddCell.h"
#include "FactCell.h"
#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "TrackCell.h"
#include "finplan/PlanContainer.h"

#include "MapRules.h"
#include "SchemaMapping.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <typeinfo>

IMPLEMENT_DYNAMIC(CRequestItem, CObject)
IMPLEMENT_DYNAMIC(CChangeReqItem, CRequestItem)
IMPLEMENT_DYNAMIC(CDelReqItem, CRequestItem)
IMPLEMENT_DYNAMIC(CAddReqItem, CRequestItem)
IMPLEMENT_DYNAMIC(CMirrorReqItem, CRequestItem)
IMPLEMENT_DYNAMIC(CRestoreReqItem, CRequestItem)

bool CChangedFieldSet::Contains(WORD field) const
{
    const WORD* pIds = Ids();
    for (int i = 0; i < m_nCount; ++i)
        if (pIds[i] == field)
            return true;
    return false;
}

// Ids are grouped by bucket, and a newcomer goes in front of its own group. If A and B share a
// bucket, inserting A and then B gives B, A.
void CChangedFieldSet::Insert(WORD field)
{
    if (Contains(field))
        return;
    // Before the first id of the same or a later bucket.
    const WORD* pIds = Ids();
    int at = 0;
    while (at < m_nCount && Bucket(pIds[at]) < Bucket(field))
        ++at;
    if (m_nCount < kInline) {
        // Shifts from the end down, so that no id is overwritten before it has been moved.
        for (int i = m_nCount; i > at; --i)
            m_inline[i] = m_inline[i - 1];
        m_inline[at] = field;
    } else {
        // The first id that no longer fits moves the whole inline array into a vector. From then
        // on insertions go to the vector alone.
        if (m_nCount == kInline)
            m_pMore = std::make_unique<std::vector<WORD>>(m_inline, m_inline + kInline);
        m_pMore->insert(m_pMore->begin() + at, field);
    }
    ++m_nCount;
}

void CChangedFieldSet::Clear()
{
    m_nCount = 0;
    m_pMore.reset();
}

CChangedFieldSet::CChangedFieldSet(const CChangedFieldSet& other)
{
    *this = other;
}

CChangedFieldSet& CChangedFieldSet::operator=(const CChangedFieldSet& other)
{
    if (&other == this)
        return *this;
    std::copy(std::begin(other.m_inline), std::end(other.m_inline), m_inline);
    m_nCount = other.m_nCount;
    // The vector is cloned, so that a later insert into one set cannot change the other.
    m_pMore = other.m_pMore ? std::make_unique<std::vector<WORD>>(*other.m_pMore) : nullptr;
    return *this;
}

CChangedFieldSet::CChangedFieldSet(CChangedFieldSet&& other) noexcept
{
    *this = std::move(other);
}

CChangedFieldSet& CChangedFieldSet::operator=(CChangedFieldSet&& other) noexcept
{
    if (&other == this)
        return *this;
    std::copy(std::begin(other.m_inline), std::end(other.m_inline), m_inline);
    m_nCount = other.m_nCount;
    m_pMore = std::move(other.m_pMore);
    // The source has lost its vector, so its count must drop to 0. Otherwise it would claim ids it
    // no longer holds.
    other.m_nCount = 0;
    return *this;
}

CRequestItem::~CRequestItem()
{
    if (!m_pNewValues)
        return;
    // The map stores plain pointers and does not free them, so each kept value is deleted here.
    for (POSITION pos = m_pNewValues->GetStartPosition(); pos;) {
        WORD key = 0;
        CDV* pValue = nullptr;
        m_pNewValues->GetNextAssoc(pos, key, pValue);
        delete pValue;
    }
}

const CObList& CRequestItem::GetOldChildren()
{
    // One shared empty list stands in until a child is added, so items without old children need
    // no list of their own.
    static const CObList none;
    return m_pOldChildren ? *m_pOldChildren : none;
}

// The list only refers to the children. Neither the list nor the item's destructor deletes them.
void CRequestItem::AddOldChild(CObject* pChild)
{
    if (!m_pOldChildren)
        m_pOldChildren = std::make_unique<CObList>();
    m_pOldChildren->AddTail(pChild);
}

CRequestItem* CRequestItem::Copy(int)
{
    return nullptr;
}

// Kept values and changed fields are both stored under this key, so each lookup has to convert the
// field the same way.
WORD CRequestItem::KeyOf(WORD field)
{
    return CFieldIdConv::AppField2MapField(field, GetHierarchyLevel(), 0);
}

// Stores a copy, so the caller keeps its own value. Setting a field again overwrites the stored
// copy in place instead of adding a second one.
int CRequestItem::SetNewValue(WORD field, CDV* pValue)
{
    const WORD key = KeyOf(field);
    CDV* pKept = nullptr;
    if (!m_pNewValues)
        m_pNewValues = std::make_unique<CMap<WORD, WORD, CDV*, CDV*>>();
    if (m_pNewValues->Lookup(key, pKept))
        *pKept = *pValue;
    else
        m_pNewValues->SetAt(key, new CDV(*pValue));
    // The key is converted once more: a field id of the item's level maps to itself.
    SetChanged(KeyOf(key));
    return 1;
}

// The pointer still belongs to the item and is good only until the value is dropped or the item is
// destroyed.
const CDV* CRequestItem::KeptValue(WORD field)
{
    CDV* pKept = nullptr;
    if (!m_pNewValues || m_pNewValues->IsEmpty() || !m_pNewValues->Lookup(KeyOf(field), pKept))
        return nullptr;
    return pKept;
}

int CRequestItem::GetKeptValue(WORD field, CDV* pValue)
{
    const CDV* pKept = KeptValue(field);
    if (!pKept)
        return 0;
    *pValue = *pKept;
    return 1;
}

// Forgets the value but leaves the field marked as changed. The entry is removed along with the
// object, so no lookup can find a deleted value.
void CRequestItem::DropKeptValue(WORD field)
{
    CDV* pKept = nullptr;
    const WORD key = KeyOf(field);
    if (!m_pNewValues || m_pNewValues->IsEmpty() || !m_pNewValues->Lookup(key, pKept))
        return;
    m_pNewValues->RemoveKey(key);
    delete pKept;
}

int CRequestItem::GetNewValue(WORD field, CDV* pValue)
{
    // A value is kept only when the new cell could not take it (a calculated field): asking
    // the cell would compute the field instead of returning the value given.
    if (GetKeptValue(field, pValue))
        return 1;
    const CCubeCell* pNew = GetNewCell();
    return pNew && pNew->GetValue(field, pValue) ? 1 : 0;
}

// A position is the index of the next id plus one; null after the last.
WORD CRequestItem::GetFirstNewFieldId(POSITION& pos) const
{
    // With three ids the position runs through 1, 2, 3 and then null. It starts at 1 because a
    // position of 0 would already mean the end.
    pos = m_changedFields.IsEmpty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
    return GetNextNewFieldId(pos);
}

WORD CRequestItem::GetNextNewFieldId(POSITION& pos) const
{
    if (!pos)
        return 0;
    const int index = static_cast<int>(reinterpret_cast<UINT_PTR>(pos)) - 1;
    // Covers a set that became shorter while a caller was walking through it.
    if (index >= m_changedFields.GetCount()) {
        pos = nullptr;
        return 0;
    }
    pos = index + 1 < m_changedFields.GetCount() ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(index + 2)) : nullptr;
    return m_changedFields.At(index);
}

BOOL CRequestItem::HasNewField(WORD field)
{
    return m_changedFields.Contains(KeyOf(field));
}

// Carries over which fields changed and the approval mark. The values are not copied here; a
// change item's Copy transfers its old and new cells itself.
void CRequestItem::CopyData(CRequestItem* pOther)
{
    // Added one by one in the other's order, as a copy of the hash map was made.
    CChangedFieldSet copy;
    // Inserting again reverses the order inside a bucket: B, A in the other item becomes A, B
    // here.
    for (int i = 0; i < pOther->m_changedFields.GetCount(); ++i)
        copy.Insert(pOther->m_changedFields.At(i));
    m_changedFields = copy;
    m_bApproved = pOther->m_bApproved;
}

namespace {

// Setting it rebuilds a copy's shape.
constexpr int kFixtureTypeField = 25;

const CCubeCell* ParentOf(const CCubeCell* pCell)
{
    return static_cast<const CCubeCell*>(pCell->GetParent());
}

}  // namespace

// m_pNewValues here is a tracked copy of the cell, not the map of kept values that the base class
// holds under the same name.
CChangeReqItem::CChangeReqItem(const CCubeCell* pCell, CCubeDoc* pDoc)
    : m_pCell(pCell),
      m_pNewValues(nullptr),
      m_pOldValues(nullptr),
      m_pNewParent(ParentOf(pCell)),
      m_level(pCell->GetHierarchyLevel()),
      m_pDoc(pDoc)
{
    // The copies of a cell without a shape (a plan fact cell) wait until asked for.
    m_bDeferred = typeid(*pCell) == typeid(CFactCell) || dynamic_cast<const CFactCell*>(pCell);
    if (!m_bDeferred) {
        m_pNewValues = new CTrackCell(pCell);
        // Only a shaped cell gets its old copy at once. For other cells the replaced values are
        // logged in m_replaced until OldValues is called.
        if (m_pNewValues->IsShaped())
            m_pOldValues = new CTrackCell(pCell);
    }
}

CChangeReqItem::~CChangeReqItem()
{
    delete m_pNewValues;
    delete m_pOldValues;
}

CRequestItem* CChangeReqItem::Copy(int inverse)
{
    // The constructor may already have made copies of the cell as it is now. They are thrown away
    // below in favour of this item's recorded values.
    auto* pCopy = new CChangeReqItem(m_pCell, m_pDoc);
    pCopy->CopyData(this);
    delete pCopy->m_pNewValues;
    delete pCopy->m_pOldValues;
    // Must be cleared, or NewValues would build a fresh copy from the cell and replace the values
    // set here.
    pCopy->m_bDeferred = false;
    pCopy->m_pNewValues = new CTrackCell;
    // NewValues and OldValues build their copies and replay their logs when needed, so copying a
    // deferred item ends its deferral.
    pCopy->m_pNewValues->CopyData(inverse ? *OldValues() : *NewValues());
    pCopy->m_pOldValues = new CTrackCell;
    pCopy->m_pOldValues->CopyData(inverse ? *NewValues() : *OldValues());
    pCopy->m_pNewParent = m_pNewParent;
    pCopy->m_pOldParent = m_pOldParent;
    // A set old parent means the item moves the cell. After a move from A to B, the inverse gets A
    // as its new parent.
    if (inverse && m_pOldParent)
        pCopy->m_pNewParent = m_pOldParent;
    return pCopy;
}

const CCubeCell* CChangeReqItem::GetNewCell()
{
    return NewValues();
}

// Builds the new copy on first use and replays the logged writes in the order they were made, so
// the last write to a field wins.
CTrackCell* CChangeReqItem::NewValues()
{
    if (!m_bDeferred)
        return m_pNewValues;
    m_bDeferred = false;
    m_pNewValues = new CTrackCell(m_pCell);
    for (size_t i = 0; i < m_written.size(); ++i) {
        CDV value = m_written[i].Value();
        m_pNewValues->BeginUpdate();
        m_pNewValues->SetValue(m_written[i].field, &value);
        m_pNewValues->EndUpdate();
    }
    m_written.clear();
    return m_pNewValues;
}

// Tries to record a write without building the copy. Returns 1 when it is logged, 0 when the value
// cannot be converted or equals the last logged one, and -1 when the caller must write to the copy
// instead.
int CChangeReqItem::Log(WORD field, CDV* pValue)
{
    // The copy's rows are blank rows of the cell's own rows, in their order, and its level is
    // that of the first of them (see CTrackCell).
    const CList<CData*, CData*>& rows = m_pCell->GetDataList();
    if (rows.IsEmpty())
        return -1;
    const WORD fieldId = CFieldIdConv::AppField2MapField(field, rows.GetHead()->GetLevel(), 0);
    CData* pRow = nullptr;
    for (POSITION pos = rows.GetHeadPosition(); pos && !pRow;) {
        CData* pCandidate = rows.GetNext(pos);
        // The search stops at the first row whose entity the cell does not use, even if a later
        // row has the field.
        if (!m_pCell->UseEntity(pCandidate->GetEntity()))
            return -1;
        if (pCandidate->HasField(fieldId))
            pRow = pCandidate;
    }
    if (!pRow)
        return -1;
    CDataDef* pDef = pRow->GetDataDef();
    const CMapField* pField = pDef->GetMapField(fieldId);
    // Calculated fields, the fixture type (it rebuilds the shape) and fields sharing a column
    // with others take the copy's own way.
    if (!pField || pField->GetColumnType() == TSX_CALCULATED || pField->GetAppId() == kFixtureTypeField ||
        !pDef->GetTwins(fieldId).empty())
        return -1;
    std::optional<CDV> value = CData::ConvertValue(*pValue, *pField);
    if (!value)
        return 0;
    // Compares only with the last logged write. A first write that equals the cell's own value is
    // therefore still logged.
    if (const Logged* pLast = LastWritten(fieldId); pLast && pLast->Same(*value))
        return 0;
    // A tracked change marks the field on the definition the copy's row shares.
    pDef->MarkFieldChanged(fieldId);
    m_written.emplace_back().Set(field, fieldId, *value);
    return 1;
}

// Searches from the newest entry back, since a field may have been logged several times. The loop
// test also copes with an empty log.
CChangeReqItem::Logged* CChangeReqItem::LastWritten(WORD fieldId)
{
    for (size_t i = m_written.size(); i-- > 0;)
        if (m_written[i].fieldId == fieldId)
            return &m_written[i];
    return nullptr;
}

// Answers from the kept values or the log without building the copy. Null means that no value is
// held there, and GetNewValue then asks the new cell.
const CDV* CChangeReqItem::PeekNewValue(WORD field)
{
    if (const CDV* pKept = KeptValue(field))
        return pKept;
    if (m_bDeferred && !m_pCell->GetDataList().IsEmpty()) {
        const WORD fieldId = CFieldIdConv::AppField2MapField(field, m_pCell->GetDataList().GetHead()->GetLevel(), 0);
        Logged* pLast = LastWritten(fieldId);
        return pLast ? pLast->Whole() : nullptr;
    }
    return nullptr;
}

namespace {

// A null and a value that is not a number both count as 0 here, so callers that must tell them
// apart need a second check.
double NumberOfKept(const CDV& value)
{
    double number = 0;
    return value.IsNull() || !value.GetNum(&number) ? 0 : number;
}

}  // namespace

// Returns 1 with a number, 0 when the held value is null or not numeric (number is then 0), and -1
// when nothing is held, leaving number untouched.
int CChangeReqItem::PeekNewNumber(WORD field, double& number)
{
    if (const CDV* pKept = KeptValue(field)) {
        number = NumberOfKept(*pKept);
        double given = 0;
        return !pKept->IsNull() && pKept->GetNum(&given) ? 1 : 0;
    }
    if (m_bDeferred && !m_pCell->GetDataList().IsEmpty()) {
        const WORD fieldId = CFieldIdConv::AppField2MapField(field, m_pCell->GetDataList().GetHead()->GetLevel(), 0);
        if (const Logged* pLast = LastWritten(fieldId))
            return pLast->Number(number) ? 1 : 0;
    }
    return -1;
}

CChangeReqItem::Logged::Logged(Logged&& other) noexcept
{
    *this = std::move(other);
}

CChangeReqItem::Logged& CChangeReqItem::Logged::operator=(Logged&& other) noexcept
{
    if (&other == this)
        return *this;
    Free();
    field = other.field;
    fieldId = other.fieldId;
    m_type = other.m_type;
    m_format = other.m_format;
    m_flags = other.m_flags;
    // The kWhole flag says whether the entry holds an owned value object or just a number, so only
    // the member in use may be read.
    if (m_flags & kWhole)
        m_pWhole = other.m_pWhole;
    else
        m_dNum = other.m_dNum;
    // With its flags cleared, the source no longer counts as owner, and its destructor leaves the
    // moved object alone.
    other.m_flags = 0;
    other.m_dNum = 0;
    return *this;
}

CChangeReqItem::Logged::~Logged()
{
    Free();
}

void CChangeReqItem::Logged::Free()
{
    if (m_flags & kWhole)
        delete m_pWhole;
    m_flags = 0;
    m_dNum = 0;
}

void CChangeReqItem::Logged::Set(WORD fieldAsGiven, WORD id, const CDV& value)
{
    Free();
    field = fieldAsGiven;
    fieldId = id;
    // A number type's text and date are never read, nor is the number of a null: what a
    // caller can see of such a value is its type, format, marks and number, which make it
    // again as long as setting the number gives that number.
    const int format = static_cast<int>(value.GetFormatType());
    double number = 0;
    const bool isNull = value.IsNull() || value.IsBadValue();
    const bool whole = value.GetType() == DV_SHORT || value.GetType() == DV_LONG;
    // The short form must give the same value back. A DV_LONG of 3.0 qualifies; 3.5 in the same
    // type, an infinite number or a format above 255 is stored as a full object.
    if (value.IsNumeric() && format >= 0 && format <= 0xFF &&
        (isNull || (value.GetNum(&number) && std::isfinite(number) && (!whole || std::trunc(number) == number)))) {
        m_type = static_cast<std::uint8_t>(value.GetType());
        m_format = static_cast<std::uint8_t>(format);
        m_flags = static_cast<std::uint8_t>((value.IsNull() ? kNull : 0) | (value.IsBadValue() ? kBad : 0));
        m_dNum = isNull ? 0 : number;
        return;
    }
    m_pWhole = new CDV(value);
    m_flags = kWhole;
}

CDV CChangeReqItem::Logged::Value() const
{
    if (m_flags & kWhole)
        return *m_pWhole;
    CDV value(static_cast<DV_TYPE>(m_type), static_cast<FMT_TYPE>(m_format));
    // The bad mark is tested before null, so a value carrying both marks is rebuilt as bad.
    if (m_flags & kBad)
        value.SetBadValue();
    else if (!(m_flags & kNull))
        value.SetNum(m_dNum);
    return value;
}

// Turns a compact entry into a full object so that a pointer can be handed out. The entry owns
// that object from then on.
const CDV* CChangeReqItem::Logged::Whole()
{
    if (!(m_flags & kWhole)) {
        // The object is built before the entry changes, because Value still reads the compact
        // form.
        CDV* pWhole = new CDV(Value());
        m_pWhole = pWhole;
        m_flags = kWhole;
    }
    return m_pWhole;
}

bool CChangeReqItem::Logged::Number(double& number) const
{
    if (m_flags & kWhole) {
        const bool has = !m_pWhole->IsNull() && m_pWhole->GetNum(&number);
        if (!has)
            number = 0;
        return has;
    }
    if (m_flags & (kNull | kBad)) {
        number = 0;
        return false;
    }
    number = m_dNum;
    return true;
}

bool CChangeReqItem::Logged::Same(const CDV& value) const
{
    const CDV mine = Value();
    // The null state is compared on its own, so a null does not pass for a value that happens to
    // compare equal.
    return mine.IsNull() == value.IsNull() && mine.Compare(value) == 0;
}

int CChangeReqItem::GetNewValue(WORD field, CDV* pValue)
{
    // Looking at the held values first spares a deferred item from building its copy just to
    // answer a read.
    if (const CDV* pHeld = PeekNewValue(field)) {
        *pValue = *pHeld;
        return 1;
    }
    const CCubeCell* pNew = NewValues();
    return pNew && pNew->GetValue(field, pValue) ? 1 : 0;
}

void CChangeReqItem::SetNewParent(const CCubeCell* pParent)
{
    // Only the first move records the old parent. Going from A to B and then to C leaves A as the
    // old parent, so the inverse returns to the start.
    if (!m_pOldParent)
        m_pOldParent = m_pNewParent;
    m_pNewParent = pParent;
}

int CChangeReqItem::SetNewValue(WORD field, CDV* pValue)
{
    if (!m_pNewValues && !m_bDeferred)
        return 0;
    // A field the cell gives no value for is kept as null, so that the inverse empties it
    // again rather than leaving the new value.
    CDV current;
    if (!m_pCell->GetValue(field, &current))
        current = CDV(pValue->GetType());
    return SetNewValue(field, pValue, current);
}

// The replaced value is recorded before the new one is tried, either in the old copy or in the
// log. The caller supplies it as current.
int CChangeReqItem::SetNewValue(WORD field, CDV* pValue, const CDV& current)
{
    if (!m_pNewValues && !m_bDeferred)
        return 0;
    if (m_pOldValues) {
        CDV replaced = current;
        m_pOldValues->BeginUpdate();
        m_pOldValues->SetValue(field, &replaced);
        m_pOldValues->EndUpdate();
    } else {
        // The converted id is left at 0 because OldValues replays this log by the field as given.
        m_replaced.emplace_back().Set(field, 0, current);
    }
    if (m_bDeferred) {
        const int logged = Log(field, pValue);
        if (logged == 1) {
            // Reads look at kept values before the log, so an older kept value would hide the
            // write just logged.
            DropKeptValue(field);
            SetChanged(KeyOf(field));
            return 1;
        }
        // The value could not be converted or repeats the last write. It is kept beside the log if
        // the cell has the field; otherwise the call reports failure.
        if (logged == 0) {
            CDV probe;
            return m_pCell->GetValue(field, &probe) ? CRequestItem::SetNewValue(field, pValue) : 0;
        }
        // The log cannot take this field, so the copy is built now with the earlier writes
        // replayed. This write and later ones then go to the copy.
        NewValues();
    }
    m_pNewValues->BeginUpdate();
    const BOOL taken = m_pNewValues->SetValue(field, pValue);
    m_pNewValues->EndUpdate();
    if (taken) {
        // A calculated field would be computed again when read from the new cell: the item
        // keeps the value given.
        const CMapField* pField = m_pNewValues->GetMapField(field);
        if (pField && pField->GetColumnType() == 2)
            return CRequestItem::SetNewValue(field, pValue);
        DropKeptValue(field);
        SetChanged(KeyOf(field));
        return taken;
    }
    // The copy refused the value. If the cell itself can read the field, the item keeps the value;
    // if not, nothing is recorded as new.
    CDV probe;
    if (m_pCell->GetValue(field, &probe))
        return CRequestItem::SetNewValue(field, pValue);
    return 0;
}

// The copy starts from the cell as it is now, which may already have changed, so the logged
// replaced values are written over it.
CTrackCell* CChangeReqItem::OldValues()
{
    if (!m_pOldValues)
        m_pOldValues = new CTrackCell(m_pCell);
    for (size_t i = 0; i < m_replaced.size(); ++i) {
        CDV value = m_replaced[i].Value();
        m_pOldValues->BeginUpdate();
        m_pOldValues->SetValue(m_replaced[i].field, &value);
        m_pOldValues->EndUpdate();
    }
    // Later changes find the old copy in place and write to it directly, so the log is not filled
    // again.
    m_replaced.clear();
    return m_pOldValues;
}

CCubeCell* CChangeReqItem::GetOldValuesCell()
{
    return OldValues();
}

const PObject* CChangeReqItem::GetNewPObject()
{
    return NewValues()->GetPObject();
}

HL_TYPE CChangeReqItem::GetHierarchyLevel()
{
    return m_pCell->GetHierarchyLevel();
}

namespace {

// Items hold their cells as const while the edit is pending. The apply methods use this to change
// them.
CCubeCell* Writable(const CCubeCell* pCell)
{
    return const_cast<CCubeCell*>(pCell);
}

template <typename Visit>
void EachChild(const CCubeCell* pCell, Visit visit)
{
    POSITION pos = nullptr;
    for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos))
        visit(static_cast<CCubeCell*>(pChild));
}

}  // namespace

// Writes every changed field's new value into the cell.
static void WriteChangedFields(CRequestItem& item, CCubeCell* pCell)
{
    // Reads through the item rather than from the copied cell, so values kept outside the copy are
    // written too. A field id of 0 ends the walk.
    POSITION pos = nullptr;
    for (WORD field = item.GetFirstNewFieldId(pos); field; field = item.GetNextNewFieldId(pos)) {
        CDV value;
        if (item.GetNewValue(field, &value))
            pCell->SetValue(field, &value);
    }
}

// Returns 0 and touches nothing when there is no document or no cube for the cell's level.
int CChangeReqItem::ApplyToMemory()
{
    CCube* pCube = m_pDoc ? m_pDoc->GetCube(GetHierarchyLevel()) : nullptr;
    if (!pCube)
        return 0;
    CCubeCell* pCell = Writable(m_pCell);
    pCell->BeginUpdate();
    // Must be worked out before ModifyCell, which is handed the new parent and may change what
    // GetParent returns.
    m_bParentChanged = m_pNewParent && m_pNewParent != pCell->GetParent();
    const bool movesSubfixture = m_bParentChanged && GetHierarchyLevel() == HL_SUBFIXTURE;
    CCube* pProducts = m_pDoc->GetCube(HL_PRODUCT);
    // The products of a moved subfixture leave the child views while it still has its old parent.
    // They are added again below, after the move and the update are complete.
    if (movesSubfixture && pProducts)
        EachChild(pCell, [pProducts](CCubeCell* pChild) { pProducts->RemoveFromChildViews(pChild); });
    pCube->ModifyCell(pCell, NewValues(), Writable(m_pNewParent));
    // A changed foreign key moves the cell's link with it, so that undo and redo of the
    // change move it back and forth too.
    POSITION pos = nullptr;
    for (WORD field = GetFirstNewFieldId(pos); field; field = GetNextNewFieldId(pos)) {
        CDV value;
        if (GetNewValue(field, &value))
            pCell->RelinkForeignKey(field, &value);
    }
    // Kept values are not in the copy passed to ModifyCell, so they are written to the cell here.
    WriteChangedFields(*this, pCell);
    CPlanContainer::ChangeCFactJoin(pCell);
    pCell->EndUpdate();
    if (movesSubfixture && pProducts)
        EachChild(pCell, [pProducts](CCubeCell* pChild) { pProducts->AddToChildViews(pChild); });
    return 1;
}

int CChangeReqItem::ApplyToDatabase()
{
    CCubeCell* pCell = Writable(m_pCell);
    pCell->BeginUpdate();
    *pCell += *NewValues();
    pCell->SetParent(Writable(m_pNewParent), 1);
    WriteChangedFields(*this, pCell);
    pCell->EndUpdate();
    // A failed save is reported: the caller must not take the change for stored.
    BOOL saved = pCell->Save();
    POSITION pos = nullptr;
    for (CCubeCell* pLinked = pCell->GetFirstSingleLink(pos); pLinked; pLinked = pCell->GetNextSingleLink(pos)) {
        // Save comes first in the expression, so linked cells are still saved after one has
        // failed. The cell itself is skipped because it was saved above.
        if (pLinked != pCell)
            saved = pLinked->Save() && saved;
    }
    return saved ? 1 : 0;
}

// The delete item.

short CDelReqItem::DeleteRuleOf(const CCubeCell* pCell)
{
    const CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    const CObList* pRules = pMap ? pMap->GetDelRules(pCell->GetHierarchyLevel(), pCell->GetPrimaryEntity()) : nullptr;
    if (!pRules || pRules->IsEmpty())
        return 0;
    return static_cast<short>(static_cast<const CMapDelRule*>(pRules->GetHead())->GetRule());
}

CDelReqItem::CDelReqItem(const CCubeCell* pCell, CCubeDoc* pDoc)
    : CDelReqItem(pCell, pDoc, DeleteRuleOf(pCell), pCell->GetNumChildren() > 0)
{
}

// Takes the rule and children flag as given, so that a copy carries what was found when the first
// item was made, not what the cell shows later.
CDelReqItem::CDelReqItem(const CCubeCell* pCell, CCubeDoc* pDoc, short rule, int hasChildren)
    : m_pCell(pCell), m_level(pCell->GetHierarchyLevel()), m_pDoc(pDoc), m_nDelRule(rule), m_bHasChildren(hasChildren)
{
}

CRequestItem* CDelReqItem::Copy(int inverse)
{
    CRequestItem* pCopy = inverse ? static_cast<CRequestItem*>(new CRestoreReqItem(m_pCell, m_pDoc, m_nDelRule, m_bHasChildren))
                                  : new CDelReqItem(m_pCell, m_pDoc, m_nDelRule, m_bHasChildren);
    pCopy->CopyData(this);
    return pCopy;
}

HL_TYPE CDelReqItem::GetHierarchyLevel()
{
    return m_pCell->GetHierarchyLevel();
}

int CDelReqItem::ApplyToMemory()
{
    if (!m_pDoc)
        return 0;
    // The children are noted before the cell is deleted, while they can still be reached through
    // it.
    EachChild(m_pCell, [this](CCubeCell* pChild) { AddOldChild(pChild); });
    CPlanContainer::DeleteCFactJoin(Writable(m_pCell), 1);
    m_pDoc->DeleteCell(m_pCell);
    return 1;
}

int CDelReqItem::ApplyToDatabase()
{
    // The state before, so that a cell never stored is not deleted from the database.
    Writable(m_pCell)->SaveCellState();
    Writable(m_pCell)->SetCellState(CELL_DELETED);
    return Writable(m_pCell)->Save() ? 1 : 0;
}

// The mirror item.

CMirrorReqItem::CMirrorReqItem(const CCubeCell* pCell) : m_pCell(pCell), m_level(pCell->GetHierarchyLevel()) {}

// Both directions give another mirror item, so undoing a mirror is mirroring again.
CRequestItem* CMirrorReqItem::Copy(int)
{
    return new CMirrorReqItem(m_pCell);
}

// The restore item.

CRestoreReqItem::CRestoreReqItem(const CCubeCell* pCell, CCubeDoc* pDoc, short rule, int hadChildren)
    : m_nDelRule(rule), m_bHadChildren(hadChildren), m_pCell(pCell), m_level(pCell->GetHierarchyLevel()), m_pDoc(pDoc)
{
}

CRequestItem* CRestoreReqItem::Copy(int inverse)
{
    // The inverse reads the delete rule and the children from the cell again, while a plain copy
    // passes on the stored ones.
    CRequestItem* pCopy = inverse ? static_cast<CRequestItem*>(new CDelReqItem(m_pCell, m_pDoc))
                                  : new CRestoreReqItem(m_pCell, m_pDoc, m_nDelRule, m_bHadChildren);
    pCopy->CopyData(this);
    return pCopy;
}

HL_TYPE CRestoreReqItem::GetHierarchyLevel()
{
    return m_pCell->GetHierarchyLevel();
}

int CRestoreReqItem::ApplyToMemory()
{
    if (!m_pDoc)
        return 0;
    m_pDoc->UnDeleteCell(m_pCell);
    return 1;
}

int CRestoreReqItem::ApplyToDatabase()
{
    CCubeCell* pCell = Writable(m_pCell);
    // CDelReqItem saves the earlier state before it marks the cell as deleted, and that is the
    // state brought back here.
    if (pCell->GetCellState() == CELL_DELETED) {
        // The deletion was never written: the stored row stays, with the cell's other changes.
        pCell->RestoreCellState();
        return pCell->GetCellState() == CELL_UNCHANGED || pCell->Save() ? 1 : 0;
    }
    // The row is gone from the database, so the cell is marked new to be stored again. If the save
    // fails, the earlier state is put back.
    const int before = pCell->GetCellState();
    pCell->SetCellState(CELL_NEW);
    if (pCell->Save())
        return 1;
    pCell->SetCellState(static_cast<UINT>(before));
    return 0;
}

// The add item.

CAddReqItem::CAddReqItem(CAddCell* pAddCell) : m_pAddCell(pAddCell)
{
    if (m_pAddCell)
        m_pAddCell->SetNewParent(nullptr);
}

CAddReqItem::~CAddReqItem()
{
    delete m_pAddCell;
}

// Works only once the new cell exists, and returns null before that. As the cell is already there,
// undoing the add is a delete and repeating it is a restore.
CRequestItem* CAddReqItem::Copy(int inverse)
{
    const CCubeCell* pNew = GetNewCell();
    if (!pNew)
        return nullptr;
    CCubeDoc* pDoc = m_pAddCell->GetCubeDoc();
    CRequestItem* pCopy = inverse ? static_cast<CRequestItem*>(new CDelReqItem(pNew, pDoc)) : new CRestoreReqItem(pNew, pDoc);
    pCopy->CopyData(this);
    return pCopy;
}

const CCubeCell* CAddReqItem::GetNewCell()
{
    return m_pAddCell ? m_pAddCell->GetNewCell() : nullptr;
}

const CCubeCell* CAddReqItem::GetNewParent()
{
    return m_pAddCell ? m_pAddCell->GetNewParent() : nullptr;
}

void CAddReqItem::SetNewParent(const CCubeCell* pParent)
{
    if (m_pAddCell)
        m_pAddCell->SetNewParent(pParent);
}

int CAddReqItem::SetNewValue(WORD field, CDV* pValue)
{
    if (!m_pAddCell)
        return 0;
    // The add cell has the first say. A value it refuses goes to the base class, which keeps it
    // and marks the field as changed.
    if (int taken = m_pAddCell->SetNewValue(field, pValue)) {
        SetChanged(KeyOf(field));
        return taken;
    }
    return CRequestItem::SetNewValue(field, pValue);
}

// Looks for a new value in the add cell and then among the kept values. The old value is the last
// resort, so fields nobody has set still get an answer.
int CAddReqItem::GetNewValue(WORD field, CDV* pValue)
{
    if (m_pAddCell && m_pAddCell->GetNewValue(field, pValue))
        return 1;
    if (CRequestItem::GetNewValue(field, pValue))
        return 1;
    return m_pAddCell ? m_pAddCell->GetOldValue(field, pValue) : 0;
}

const PObject* CAddReqItem::GetNewPObject()
{
    return m_pAddCell ? m_pAddCell->GetNewPObject() : nullptr;
}

HL_TYPE CAddReqItem::GetHierarchyLevel()
{
    // KeyOf converts fields with this level, so it has to agree with the cell being added.
    return m_pAddCell ? m_pAddCell->GetHierarchyLevel() : HL_NONE;
}

int CAddReqItem::ApplyToMemory()
{
    return m_pAddCell ? m_pAddCell->ApplyToMemory() : 0;
}

int CAddReqItem::ApplyToDatabase()
{
    return m_pAddCell ? m_pAddCell->ApplyToDatabase() : 0;
}

// Without an add cell it returns 0 and leaves the caller's list as it was.
int CAddReqItem::GetNewFields(CFldList& fields)
{
    if (!m_pAddCell)
        return 0;
    m_pAddCell->GetFieldList(fields);
    return 1;
}
