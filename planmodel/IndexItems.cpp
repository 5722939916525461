/*
 * Numbers a section's fixtures by position, then the products of each fixture number, starting
 * again at 1 for each number. SetItemsIndex drives the run: it collects cells into lists, sorts
 * them by SortListItems and hands them to the two Store methods, which write changed numbers
 * through requests. Fixtures must be stored before products are gathered, because the product loop
 * reads the fixture numbers back from the cells. The chosen order lives in a static member that
 * both the comparison and the product numbering read.
 */
#include "IndexItems.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "ModelServices.h"
#include "Request.h"

#include "ViewHints.h"

#include "DV.h"
#include "FieldIdConv.h"

#include "PObject.h"

#include <cmath>
#include <cstdlib>
#include <vector>

// Static because the qsort callback receives two entries and no context; SetItemsIndex sets it
// before any sorting, and a run with another order replaces it for every indexer.
INDEX_ORDER CIndexItems::m_nItemIndexOrder = 0;

namespace {

const int kItemIndex = 456;
const int kSequenceGroup = 310;
const int kIndexFixtureType = 25;

WORD IndexField(int appField, const CCubeCell* pCell)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), pCell->GetHierarchyLevel(), 0);
}

// Gives the missing value for a null cell, a failed read, a null value or one that is not a
// number, so callers can pass a parent without checking it first.
long LongValue(const CCubeCell* pCell, int appField, long missing)
{
    CDV value;
    long number = missing;
    if (!pCell || !pCell->GetValue(IndexField(appField, pCell), &value) || value.IsNull() || !value.GetNum(&number))
        return missing;
    return number;
}

const CCubeCell* IndexParentOf(const CCubeCell* pCell)
{
    return static_cast<const CCubeCell*>(pCell->GetParent());
}

bool OnPeg(const CCubeCell* pCell)
{
    // A cell without a parent reads as type 0 and so does not count as on a peg.
    const long type = LongValue(IndexParentOf(pCell), kIndexFixtureType, 0);
    return type == 4 || type == 6;
}

// The smallest corner of the cell: its physical object's place, else its position fields.
void Corner(const CCubeCell* pCell, double& x, double& y, double& z)
{
    // Zeroed first, so a coordinate whose field is missing or null counts as 0 in the sort.
    x = y = z = 0;
    if (const PObject* pObject = pCell->GetPObject()) {
        pObject->GetWorldPosition(x, y, z);
        return;
    }
    CDV value;
    double* const coordinates[] = {&x, &y, &z};
    for (int i = 0; i < 3; ++i) {
        // Fields 14, 15 and 16 fill x, y and z in turn.
        if (pCell->GetValue(IndexField(14 + i, pCell), &value) && !value.IsNull())
            value.GetNum(coordinates[i]);
    }
}

void IndexPosition(const CCubeCell* pCell, double& x, double& y, double& z)
{
    Corner(pCell, x, y, z);
    // Past this test the parent is known to exist, since a null one would have read as type 0. Its
    // x and y then replace the product's, while the product keeps its own z; the parent's z lands
    // in pegZ and is dropped.
    if (!OnPeg(pCell))
        return;
    // Products on a peg share the peg's place and follow one another along it.
    double pegZ = 0;
    Corner(IndexParentOf(pCell), x, y, pegZ);
}

int Sign(float difference)
{
    // Differences this small count as equal, so rounding noise in one coordinate does not keep the
    // next key from deciding.
    if (std::fabs(difference) <= 0.00001f)
        return 0;
    return difference > 0 ? 1 : -1;
}

// Appends to the list without emptying it, which lets SetItemsIndex pool the products of several
// fixtures in one list.
void ChildrenOfLevel(const CCubeCell* pCell, HL_TYPE level, CObList& out)
{
    POSITION pos = nullptr;
    for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos)) {
        if (static_cast<CCubeCell*>(pChild)->GetHierarchyLevel() == level)
            out.AddTail(static_cast<CCubeCell*>(pChild));
    }
}

CCubeDoc* GlobalDocument()
{
    return CModelServices::GlobalDocument();
}

}  // namespace

CIndexItems::CIndexItems() = default;
CIndexItems::~CIndexItems() = default;

int CIndexItems::IndexCompare(const void* pFirst, const void* pSecond)
{
    const auto& a = *static_cast<const SortEntry*>(pFirst);
    const auto& b = *static_cast<const SortEntry*>(pSecond);
    const float dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y),
                dz = static_cast<float>(a.z - b.z);
    // Orders 9 to 16 sort exactly as 1 to 8 do; the added 8 matters only to StoreProductsIndex.
    int base = m_nItemIndexOrder > 8 ? m_nItemIndexOrder - 8 : m_nItemIndexOrder;
    // The first two keys come from the order and z breaks ties. With order 9 the base is 1: for a
    // at x 10, y 50 and b at x 30, y 20, dy is 30, the first key is -30 and a comes first, being
    // higher. A negated difference sorts that axis from large to small.
    float keys[3] = {0, 0, dz};
    switch (base) {
    case 1: keys[0] = -dy; keys[1] = dx; break;
    case 2: keys[0] = dx; keys[1] = -dy; break;
    case 3: keys[0] = dy; keys[1] = dx; break;
    case 4: keys[0] = dx; keys[1] = dy; break;
    case 5: keys[0] = -dy; keys[1] = -dx; break;
    case 6: keys[0] = -dx; keys[1] = -dy; break;
    case 7: keys[0] = dy; keys[1] = -dx; break;
    case 8: keys[0] = -dx; keys[1] = dy; break;
    default: break;
    }
    for (float key : keys) {
        if (int sign = Sign(key))
            return sign;
    }
    return 0;
}

void CIndexItems::SortListItems(CObList& items)
{
    // The positions are copied beside the cell pointers, and the list is emptied and refilled only
    // after sorting. Entries equal on all three keys may come out in any order, as qsort is not
    // stable.
    std::vector<SortEntry> entries;
    entries.reserve(static_cast<size_t>(items.GetCount()));
    for (POSITION pos = items.GetHeadPosition(); pos;) {
        SortEntry entry{items.GetNext(pos), 0, 0, 0};
        IndexPosition(static_cast<const CCubeCell*>(entry.pCell), entry.x, entry.y, entry.z);
        entries.push_back(entry);
    }
    if (!entries.empty())
        std::qsort(entries.data(), entries.size(), sizeof(SortEntry), IndexCompare);
    items.RemoveAll();
    for (const SortEntry& entry : entries)
        items.AddTail(entry.pCell);
}

void CIndexItems::CheckSequenceGroup(const CCubeCell* pFixture, CObList& fixtures, int position, long& index)
{
    // -1 tells StoreFixturesIndex to take a new number from its counter.
    index = -1;
    CDV group;
    if (position == 1 || !pFixture->GetValue(IndexField(kSequenceGroup, pFixture), &group) || group.IsNull())
        return;
    // The schema gives every fixture the group 0: that is no group, or all would share one.
    long groupNumber = 0;
    if (group.GetNum(&groupNumber) && groupNumber == 0)
        return;
    // Only fixtures before this one in sorted order are searched, as they already have their
    // numbers from this run; a later member may still hold an old one.
    int at = 1;
    for (POSITION pos = fixtures.GetHeadPosition(); pos && at < position; ++at) {
        const auto* pOther = static_cast<const CCubeCell*>(fixtures.GetNext(pos));
        CDV otherGroup;
        if (pOther->GetValue(IndexField(kSequenceGroup, pOther), &otherGroup) && !otherGroup.IsNull() &&
            otherGroup == group) {
            index = LongValue(pOther, kItemIndex, -1);
            return;
        }
    }
}

// Walks the sorted fixtures with a 1-based position. Groups 5, 0, 5 give the numbers 1, 2, 1: the
// third fixture copies the first one's number and leaves the counter at 3 for the next fixture.
void CIndexItems::StoreFixturesIndex(const CCubeCell* pPlanogram, CObList& fixtures)
{
    CCubeDoc* pDoc = GlobalDocument();
    long counter = 1;
    int position = 1;
    for (POSITION pos = fixtures.GetHeadPosition(); pos; ++position) {
        const auto* pFixture = static_cast<const CCubeCell*>(fixtures.GetNext(pos));
        long number = -1;
        CheckSequenceGroup(pFixture, fixtures, position, number);
        if (number == -1)
            number = counter++;
        // A fixture that already has its number needs no request. The counter has moved on by
        // then, so the fixtures after it are numbered the same either way.
        if (LongValue(pFixture, kItemIndex, -1) == number || !pDoc)
            continue;
        // Applied at once: a later member of the group takes the number this one holds now.
        CRequest request(pDoc);
        request.SetRootContainer(pPlanogram);
        const int item = request.AppendChangeItem(pFixture);
        CDV value(DV_LONG);
        value.SetNum(number);
        request.SetNewValue(item, IndexField(kItemIndex, pFixture), &value);
        pDoc->RequestApply(request);
    }
}

void CIndexItems::StoreProductsIndex(const CCubeCell* pPlanogram, CObList& products)
{
    CCubeDoc* pDoc = GlobalDocument();
    if (!pDoc)
        return;
    // One request gathers the changes of the whole list and is applied at the end; unlike
    // fixtures, no product's number depends on another's stored one.
    CRequest request(pDoc);
    request.SetRootContainer(pPlanogram);
    long counter = 1;
    // Takes the next number even when the product already holds it, so that skipping an unchanged
    // product leaves no duplicate behind.
    auto number = [&](const CCubeCell* pProduct) {
        const long next = counter++;
        if (LongValue(pProduct, kItemIndex, -1) == next)
            return;
        const int item = request.AppendChangeItem(pProduct);
        CDV value(DV_LONG);
        value.SetNum(next);
        request.SetNewValue(item, IndexField(kItemIndex, pProduct), &value);
    };
    // With an order above 8, the first pass numbers products on parents of type 4 or 6 and the
    // second those on type 2. The counter runs on between them: three peg products take 1 to 3 and
    // the first shelf product 4. Products on other parent types are not numbered in this mode.
    // Orders up to 8 take one pass over the whole list.
    const bool separate = m_nItemIndexOrder > 8;
    for (int pass = 0; pass < (separate ? 2 : 1); ++pass) {
        for (POSITION pos = products.GetHeadPosition(); pos;) {
            const auto* pProduct = static_cast<const CCubeCell*>(products.GetNext(pos));
            const long parentType = LongValue(IndexParentOf(pProduct), kIndexFixtureType, 0);
            if (separate && (pass == 0 ? !(parentType == 4 || parentType == 6) : parentType != 2))
                continue;
            number(pProduct);
        }
    }
    if (request.GetCount() > 0)
        pDoc->RequestApply(request);
}

void CIndexItems::SetItemsIndex(const CCubeCell* pPlanogram, INDEX_ORDER order)
{
    CCubeDoc* pDoc = GlobalDocument();
    auto* pHint = const_cast<CCubeCell*>(pPlanogram);
    // This hint and the closing one are sent for a null cell or one of another level too, so the
    // views get them as a pair.
    if (pDoc)
        pDoc->UpdateAllViews(nullptr, HINT_BULK_BEGIN, pHint);
    m_nItemIndexOrder = order;
    if (pPlanogram && pPlanogram->GetHierarchyLevel() == HL_SECTION) {
        ChildrenOfLevel(pPlanogram, HL_FIXTURE, m_fixtures);
        SortListItems(m_fixtures);
        StoreFixturesIndex(pPlanogram, m_fixtures);
        const int count = static_cast<int>(m_fixtures.GetCount());
        // The fixture count is an upper bound, since sequence groups share numbers. Three fixtures
        // numbered 1, 2, 1 are handled as two product lists, and number 3 finds nothing.
        for (long i = 1; i <= count; ++i) {
            for (POSITION pos = m_fixtures.GetHeadPosition(); pos;) {
                const auto* pFixture = static_cast<const CCubeCell*>(m_fixtures.GetNext(pos));
                if (LongValue(pFixture, kItemIndex, -1) != i)
                    continue;
                // Products come both from the fixture itself and from its sub-fixtures; the
                // children of a sub-fixture are taken whatever their level.
                ChildrenOfLevel(pFixture, HL_PRODUCT, m_products);
                CObList subfixtures;
                ChildrenOfLevel(pFixture, HL_SUBFIXTURE, subfixtures);
                for (POSITION sub = subfixtures.GetHeadPosition(); sub;) {
                    const auto* pSub = static_cast<const CCubeCell*>(subfixtures.GetNext(sub));
                    POSITION childPos = nullptr;
                    for (CRelative* pChild = pSub->GetFirstChild(childPos); pChild; pChild = pSub->GetNextChild(childPos))
                        m_products.AddTail(static_cast<CCubeCell*>(pChild));
                }
            }
            if (m_products.IsEmpty())
                continue;
            SortListItems(m_products);
            StoreProductsIndex(pPlanogram, m_products);
            // Emptied so that the next fixture number starts with its own products alone.
            m_products.RemoveAll();
        }
    }
    if (pDoc)
        pDoc->UpdateAllViews(nullptr, HINT_BULK_END, pHint);
}
