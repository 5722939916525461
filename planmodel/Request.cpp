/*
 * Collects the changes, adds, deletes and other items of one edit and applies them to memory or to
 * the database. A slot holds either a finished item or a cell with up to four field numbers, and
 * Made turns the second kind into the first when an item is asked for. GetItem leads there, and so
 * do the accessors that forward to it, while the Kept methods read or set the numbers without
 * making an item. Indexes are places in m_slots and stay valid until ReorderItems or ClearItems.
 */
#include "Request.h"

#include "RequestItem.h"

#include "AddCell.h"

#include "EntityBits.h"

#include "Hierarchy.h"

#include "CubeCell.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "CubeDoc.h"
#include "Plane.h"

#include <cstddef>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

bool CRequest::sm_bDoUpdate = true;

// Room for change items, a block at a time; the items themselves are ended by the request.
class CRequest::ItemBlocks {
public:
    // Returns raw memory in which the caller constructs the item. Blocks never move once
    // allocated, so earlier items keep their addresses; the 257th call opens the second block.
    void* Next()
    {
        if (m_blocks.empty() || m_used == kPerBlock) {
            m_blocks.emplace_back(new Slot[kPerBlock]);
            m_used = 0;
        }
        return &m_blocks.back()[m_used++];
    }

private:
    struct Slot {
        alignas(CChangeReqItem) std::byte bytes[sizeof(CChangeReqItem)];
    };
    static constexpr size_t kPerBlock = 256;
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    size_t m_used = 0;
};

CRequest::CRequest(CCubeDoc* pDoc) : m_pDoc(pDoc) {}

// Defined here because the unique_ptr needs the complete ItemBlocks to free it. ClearItems must
// run first, since freeing the blocks alone would not run the items' destructors.
CRequest::~CRequest()
{
    ClearItems();
}

int CRequest::ClearItems()
{
    for (Slot& slot : m_slots) {
        CRequestItem* pItem = slot.Item();
        // A change still kept as numbers has only a cell, which the request does not own.
        if (!pItem)
            continue;
        // An item in a block is only destroyed here; its memory goes with the whole block below,
        // so the blocks must be released after this loop.
        if (pItem->m_bInBlock)
            pItem->~CRequestItem();
        else
            delete pItem;
    }
    m_slots.clear();
    // Slots refer to m_more by index, so the two are emptied together. The view, the move flag and
    // the count of made items keep their values.
    m_more.clear();
    m_pBlocks.reset();
    m_pRootContainer = nullptr;
    return 1;
}

void CRequest::ReorderItems(const CObArray& items)
{
    if (static_cast<size_t>(items.GetSize()) != m_slots.size())
        AfxThrowInvalidArgException();
    // The given array names items, so every change kept as numbers has been made by now.
    std::unordered_set<CObject*> own;
    for (Slot& slot : m_slots)
        own.insert(Made(slot));
    // Each match is taken out of the set, so an item given twice fails the second time. All checks
    // end before the first slot is overwritten, which keeps the old order when this throws.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (own.erase(items[i]) == 0)
            AfxThrowInvalidArgException();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* pItem = static_cast<CRequestItem*>(items[i]);
        // A fresh slot counts as made, as is right for a pointer to an item.
        m_slots[static_cast<size_t>(i)] = Slot();
        m_slots[static_cast<size_t>(i)].p = pItem;
    }
}

int CRequest::Append(CRequestItem* pItem)
{
    m_slots.emplace_back().p = pItem;
    return static_cast<int>(m_slots.size()) - 1;
}

CRequestItem* CRequest::NewChangeItem(const CCubeCell* pCell) const
{
    if (!m_pBlocks)
        m_pBlocks = std::make_unique<ItemBlocks>();
    auto* pItem = new (m_pBlocks->Next()) CChangeReqItem(pCell, m_pDoc);
    // Tells ClearItems to destroy the item in place; plain delete on block memory would corrupt
    // the heap.
    pItem->m_bInBlock = true;
    return pItem;
}

int CRequest::AppendChangeItem(const CCubeCell* pCell)
{
    return Append(NewChangeItem(pCell));
}

// Works out the key at the cell's level; without a cell there is no level, and the field serves as
// its own key.
int CRequest::AppendNumberChange(const CCubeCell* pCell, WORD field, double number, int format)
{
    return AppendNumberChange(pCell, field,
                              pCell ? CFieldIdConv::AppField2MapField(field, pCell->GetHierarchyLevel(), 0) : field,
                              number, format);
}

int CRequest::AppendNumberChange(const CCubeCell* pCell, WORD field, WORD key, double number, int format)
{
    Slot& slot = m_slots.emplace_back();
    // Until the item is made, p holds the cell; made = false is what tells Item() and Cell() which
    // of the two it is.
    slot.p = const_cast<CCubeCell*>(pCell);
    slot.made = false;
    slot.count = 1;
    slot.field = field;
    slot.key = key;
    slot.number = number;
    slot.format = static_cast<std::uint8_t>(format);
    return static_cast<int>(m_slots.size()) - 1;
}

// The field as given, or one that the item would keep under the same id.
int CRequest::KeptPlace(const Slot& slot, WORD field) const
{
    // With one field the data sits in the slot, with more it sits in m_more; count alone decides
    // which.
    const WORD* pFields = slot.count > 1 ? m_more[slot.more].fields : &slot.field;
    const WORD* pKeys = KeptKeys(slot);
    for (int k = 0; k < slot.count; ++k)
        if (pFields[k] == field || pKeys[k] == field)
            return k;
    if (!slot.Cell())
        return -1;
    // Two different field ids can map to one key at the cell's level; they then share a place,
    // just as the item would hold one value for both.
    const WORD key = CFieldIdConv::AppField2MapField(field, slot.Cell()->GetHierarchyLevel(), 0);
    for (int k = 0; k < slot.count; ++k)
        if (pKeys[k] == key)
            return k;
    return -1;
}

// The number and format are written only when the result is 1.
int CRequest::FindKeptNumber(int i, WORD field, double& number, int& format) const
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    const Slot& slot = m_slots[static_cast<size_t>(i)];
    if (slot.made)
        return -1;
    const int k = KeptPlace(slot, field);
    if (k < 0)
        return 0;
    if (slot.count == 1) {
        number = slot.number;
        format = slot.format;
    } else {
        number = m_more[slot.more].numbers[k];
        format = m_more[slot.more].formats[k];
    }
    return 1;
}

// Replaces the number of a field already kept, or adds the field at the end. With fields A and B
// kept, setting A changes place 0 and leaves the order alone; setting C takes place 2 and raises
// the count to 3. A fifth distinct field is refused before anything has changed.
bool CRequest::SetKeptNumber(int i, WORD field, double number, int format)
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    Slot& slot = m_slots[static_cast<size_t>(i)];
    if (slot.made)
        return false;
    int k = KeptPlace(slot, field);
    if (k == 0 && slot.count == 1) {
        slot.number = number;
        slot.format = static_cast<std::uint8_t>(format);
        return true;
    }
    if (k < 0) {
        if (slot.count == kKeptFields)
            return false;
        if (slot.count == 1) {
            // The one field moves to m_more with the new one.
            More& more = m_more.emplace_back();
            // The slot's number and its index into m_more share the same memory, so the number
            // must be copied out before the index is written.
            more.fields[0] = slot.field;
            more.keys[0] = slot.key;
            more.numbers[0] = slot.number;
            more.formats[0] = slot.format;
            slot.more = static_cast<std::uint32_t>(m_more.size() - 1);
        }
        More& more = m_more[slot.more];
        // The new field takes the old count as its place: on the move from one field to two, k
        // becomes 1.
        k = slot.count++;
        more.fields[k] = field;
        more.keys[k] = slot.Cell() ? CFieldIdConv::AppField2MapField(field, slot.Cell()->GetHierarchyLevel(), 0) : field;
    }
    More& more = m_more[slot.more];
    more.numbers[k] = number;
    more.formats[k] = static_cast<std::uint8_t>(format);
    return true;
}

const CCubeCell* CRequest::GetKeptCell(int i) const
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    // Reading the cell this way leaves the change kept as numbers.
    return m_slots[static_cast<size_t>(i)].Cell();
}

int CRequest::GetKeptFields(int i, const WORD*& fields) const
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    const Slot& slot = m_slots[static_cast<size_t>(i)];
    if (slot.made)
        return -1;
    // The pointer leads into the request's own storage. m_more may move when it grows, so use the
    // fields before the next SetKeptNumber.
    fields = KeptKeys(slot);
    return slot.count;
}

// Turns a kept change into its item, once; later calls return that same item. It is const because
// reading accessors need it, which is why the slots are mutable.
CRequestItem* CRequest::Made(Slot& slot) const
{
    if (slot.made)
        return slot.Item();
    CRequestItem* pItem = NewChangeItem(slot.Cell());
    ++m_nMadeFromNumbers;
    // The values as the engine would have set them on the item, in the order given.
    for (int k = 0; k < slot.count; ++k) {
        CDV number(DV_DOUBLE);
        number.SetNum(slot.count == 1 ? slot.number : m_more[slot.more].numbers[k]);
        pItem->SetNewValue(slot.count == 1 ? slot.field : m_more[slot.more].fields[k], &number);
    }
    // Replaced only after the loop: until then p is the cell and the count still says where the
    // numbers are. From here on the kept numbers are out of use, and changes go to the item.
    slot.p = pItem;
    slot.made = true;
    return pItem;
}

int CRequest::AppendChangeItem(const CPlane* pPlane, POSITION pos)
{
    return AppendChangeItem(pPlane->GetCell(pos));
}

int CRequest::AppendDeleteItem(const CCubeCell* pCell)
{
    return Append(new CDelReqItem(pCell, m_pDoc));
}

int CRequest::AppendDeleteItem(const CPlane* pPlane, POSITION pos)
{
    return AppendDeleteItem(pPlane->GetCell(pos));
}

int CRequest::AppendMirrorItem(const CCubeCell* pCell)
{
    return Append(new CMirrorReqItem(pCell));
}

bool CRequest::TakesRootContainer(DWORD entity)
{
    // Masters, planogram masters and product merchandise rows are not placed under a container.
    return entity != ENTITY_MASTER && entity != 0x1000 && entity != ENTITY_PRODUCT_MERCH;
}

int CRequest::AppendAddItem(PLANE_TYPE type, HL_TYPE level, DWORD entity, const CCubeCell* pParent)
{
    const int index = Append(new CAddReqItem(new CAddCell(m_pDoc, level, entity, pParent, type)));
    // The root container is taken as it stands now, so it has to be set before the add; setting it
    // later does not move items already appended. ClearItems forgets it, so a refilled request
    // needs it again.
    if (TakesRootContainer(entity))
        SetNewParent(index, m_pRootContainer);
    return index;
}

// The pointer holds until ClearItems: items stay where they were constructed, and ReorderItems
// moves only the pointers to them.
CRequestItem* CRequest::GetItem(int i) const
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    return Made(m_slots[static_cast<size_t>(i)]);
}

// The order of the tests matters: any item with an add cell that is not a change counts as an add,
// before the other classes are tried. Asking for the type makes a kept change into an item.
REQITEM_TYPE CRequest::GetType(int i) const
{
    CRequestItem* pItem = GetItem(i);
    if (pItem->IsKindOf(RUNTIME_CLASS(CChangeReqItem)))
        return REQITEM_CHANGE;
    if (pItem->GetAddCell())
        return REQITEM_ADD;
    if (pItem->IsKindOf(RUNTIME_CLASS(CDelReqItem)))
        return REQITEM_DELETE;
    if (pItem->IsKindOf(RUNTIME_CLASS(CRestoreReqItem)))
        return REQITEM_RESTORE;
    if (pItem->IsKindOf(RUNTIME_CLASS(CMirrorReqItem)))
        return REQITEM_MIRROR;
    return REQITEM_OTHER;
}

const CCubeCell* CRequest::GetOldCell(int i) const
{
    return GetItem(i)->GetOldCell();
}

const CCubeCell* CRequest::GetNewCell(int i) const
{
    return GetItem(i)->GetNewCell();
}

const CCubeCell* CRequest::GetNewParent(int i) const
{
    return GetItem(i)->GetNewParent();
}

void CRequest::SetNewParent(int i, const CCubeCell* pParent)
{
    GetItem(i)->SetNewParent(pParent);
}

int CRequest::IsCascade(int i) const
{
    return GetItem(i)->IsCascade();
}

const PObject* CRequest::GetNewPObject(int i) const
{
    return GetItem(i)->GetNewPObject();
}

int CRequest::GetNewFields(int i, CFldList& fields) const
{
    return GetItem(i)->GetNewFields(fields);
}

const CObList& CRequest::GetOldChildren(int i) const
{
    return GetItem(i)->GetOldChildren();
}

HL_TYPE CRequest::GetHierarchyLevel(int i) const
{
    return GetItem(i)->GetHierarchyLevel();
}

int CRequest::SetNewValue(int i, WORD field, CDV* pValue)
{
    return GetItem(i)->SetNewValue(field, pValue);
}

int CRequest::GetNewValue(int i, WORD field, CDV* pValue) const
{
    return GetItem(i)->GetNewValue(field, pValue);
}

void CRequest::SetSourceCell(int i, const CCubeCell* pCell)
{
    GetItem(i)->SetSourceCell(pCell);
}

const CCubeCell* CRequest::GetSourceCell(int i) const
{
    return GetItem(i)->GetSourceCell();
}

BOOL CRequest::HasNewField(int i, WORD field) const
{
    return GetItem(i)->HasNewField(field);
}

WORD CRequest::GetFirstNewFieldId(int i, POSITION& pos) const
{
    return GetItem(i)->GetFirstNewFieldId(pos);
}

WORD CRequest::GetNextNewFieldId(int i, POSITION& pos) const
{
    return GetItem(i)->GetNextNewFieldId(pos);
}

int CRequest::GetOldValue(int i, WORD field, CDV* pValue) const
{
    const CCubeCell* pOld = GetItem(i)->GetOldCell();
    return pOld ? pOld->GetValue(field, pValue) : 0;
}

void CRequest::LoadImmediateChildren(int i)
{
    const CCubeCell* pCell = GetItem(i)->GetOldCell();
    if (!pCell || !m_pDoc || pCell->IsDirectChildrenLoaded())
        return;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    // The location hierarchy is asked first, so a level found in both is loaded as a location; a
    // level in neither loads nothing.
    if (CLocationHierarchy().Contains(level))
        m_pDoc->LoadImmediateChildren(pCell, HT_LOCATION, true);
    else if (CProductHierarchy().Contains(level))
        m_pDoc->LoadImmediateChildren(pCell, HT_PRODUCT, true);
}

void CRequest::Disapprove(int i)
{
    GetItem(i)->Disapprove();
}

int CRequest::IsApproved() const
{
    for (int i = 0; i < GetCount(); ++i) {
        // Stops at the first item that is not approved, so kept changes after it stay as numbers.
        if (!GetItem(i)->IsApproved())
            return 0;
    }
    return 1;
}

int CRequest::ApplyToMemory()
{
    // Sorting by kind first lets each group run in its own turn, whatever the order of appending.
    // GetType makes every kept change here, so from this point all slots hold items.
    std::vector<CRequestItem*> changes, adds, deletes, restores;
    for (int i = 0; i < GetCount(); ++i) {
        switch (GetType(i)) {
        case REQITEM_CHANGE: changes.push_back(GetItem(i)); break;
        case REQITEM_ADD: adds.push_back(GetItem(i)); break;
        case REQITEM_DELETE: deletes.push_back(GetItem(i)); break;
        case REQITEM_RESTORE: restores.push_back(GetItem(i)); break;
        default: break;
        }
    }
    std::vector<CRequestItem*> applied;
    bool failed = false;
    auto apply = [&](CRequestItem* pItem) {
        // After the first failure the remaining items are skipped, and applied lists exactly those
        // that need undoing.
        if (failed)
            return;
        if (pItem->ApplyToMemory())
            applied.push_back(pItem);
        else
            failed = true;
    };
    auto applyBackwards = [&](std::vector<CRequestItem*>& items) {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            apply(*it);
    };
    applyBackwards(restores);
    bool exchanged = false;
    // Walking backwards would apply sub-fixtures 0, 1, 2 as 2, 1, 0. At index 2 the exchange with
    // index 0 turns the list into 2, 1, 0, so the walk applies 0, 1, 2. With just two, indexes 1
    // and 0 trade places. The flag limits this to one exchange per request.
    for (size_t at = adds.size(); at-- > 0;) {
        auto subFixture = [&](size_t i) { return adds[i]->GetHierarchyLevel() == HL_SUBFIXTURE; };
        if (!exchanged && at >= 1 && subFixture(at) && subFixture(at - 1)) {
            const size_t other = at >= 2 && subFixture(at - 2) ? at - 2 : at - 1;
            std::swap(adds[at], adds[other]);
            exchanged = true;
        }
        apply(adds[at]);
    }
    applyBackwards(changes);
    applyBackwards(deletes);
    if (!failed)
        return 1;
    // Undone latest first, so that each inverse finds the cell as its item left it.
    for (auto it = applied.rbegin(); it != applied.rend(); ++it) {
        // Copy(1) gives the inverse of the item; an item that returns none is passed over. The
        // inverse belongs to this loop and is deleted after use.
        if (CRequestItem* pInverse = (*it)->Copy(1)) {
            pInverse->ApplyToMemory();
            delete pInverse;
        }
    }
    return 0;
}

int CRequest::ApplyToDatabase()
{
    int result = 1;
    for (int i = GetCount(); i-- > 0;)
        result = GetItem(i)->ApplyToDatabase() && result;
    return result;
}
