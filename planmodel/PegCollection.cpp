/*
 * Gathers the pegs of one assembly and the products on its head peg, and widens move and delete
 * requests so that they act on the assembly as a whole. Create collects the pegs first, because
 * SetProducts walks the children of the head peg that SetPegs finds. For a peg outside any
 * assembly, corrected hole data is kept beside the cells and read back through GetHoles. Both
 * movement handlers end in HandlePegRequest, which turns new values into a distance and lets
 * ApplyDiff write it for each peg.
 */
#include "PegCollection.h"

#include "DataValues.h"

#include "CubeCell.h"
#include "Request.h"
#include "DV.h"

#include "Preference.h"

#include "afx.h"

#include <algorithm>
#include <cmath>

namespace {

const WORD kId = 1;
const WORD kPosX = 14;
const WORD kPosY = 15;
const WORD kDepthPos = 16;
const WORD kPosY2 = 47;
const WORD kPosX2 = 48;
const WORD kWidth = 17;
const WORD kFixtureType = 25;
const WORD kAssemblyId = 167;
const WORD kHoleSpacingX = 40;
const WORD kHoleSpacingY = 41;
// Hole offsets (horizontal, vertical) and used flags of holes 0, 1 and 2.
const WORD kOffsetX[3] = {430, 431, 432};
const WORD kOffsetY[3] = {427, 428, 429};
const WORD kHoleUsed[3] = {433, 434, 435};
const int kPegType = 4;
const int kHookType = 6;

double Number(const CCubeCell& cell, WORD field)
{
    return cell.GetDoubleValue(field);
}

// The horizontal centre of a peg.
double Centre(const CCubeCell& peg)
{
    // A peg at 0.50 with width 0.10 has its centre at 0.55; for the hook type the result is
    // 0.5373.
    double centre = Number(peg, kPosX) + Number(peg, kWidth) / 2;
    if (peg.GetIntValue(kFixtureType) == kHookType)
        centre -= 0.0127;
    return centre;
}

CPegCollection::Holes ReadHoles(const CCubeCell& product)
{
    CPegCollection::Holes holes;
    for (int hole = 0; hole < 3; ++hole) {
        holes.used[hole] = product.GetIntValue(kHoleUsed[hole]) != 0;
        holes.offsetX[hole] = Number(product, kOffsetX[hole]);
        holes.offsetY[hole] = Number(product, kOffsetY[hole]);
    }
    return holes;
}

// Leaves exactly one used hole of a product that uses more than one; false when it used one
// or none (nothing to correct).
bool KeepOneHole(const CCubeCell& product, CPegCollection::Holes& holes)
{
    // The output is filled even when the result is false; the caller stores it only on true.
    holes = ReadHoles(product);
    const int count = int(holes.used[0]) + int(holes.used[1]) + int(holes.used[2]);
    if (count <= 1)
        return false;
    // One nonzero coordinate is enough for a hole to count as having an offset.
    auto hasOffset = [&](int hole) { return holes.offsetX[hole] != 0 || holes.offsetY[hole] != 0; };
    // Hole 1 is preferred, then 0, then 2, each only if it is used and has an offset. With holes 0
    // and 2 used and only hole 2 offset, hole 2 stays. With holes 1 and 2 used and only hole 2
    // offset, the last branch keeps hole 1.
    int keep = 1;
    if (holes.used[1] && hasOffset(1))
        keep = 1;
    else if (holes.used[0] && hasOffset(0))
        keep = 0;
    else if (holes.used[2] && !holes.used[1] && hasOffset(2))
        keep = 2;
    else {
        // No hole qualified, so hole 1 is kept even if the product did not use it. Only zero
        // offsets are filled in: a product 0.2 wide gets 0.1 across and 0.0254 down the other
        // axis.
        keep = 1;
        if (holes.offsetX[1] == 0)
            holes.offsetX[1] = Number(product, kWidth) / 2;
        if (holes.offsetY[1] == 0)
            holes.offsetY[1] = 0.0254;
    }
    for (int hole = 0; hole < 3; ++hole)
        holes.used[hole] = hole == keep;
    return true;
}

template <class Before>
void InsertOrdered(std::vector<const CCubeCell*>& cells, const CCubeCell* cell, Before before)
{
    // The new cell goes in front of the first one it precedes. Cells with equal keys are stepped
    // over, so they stay in the order they were added.
    auto pos = cells.begin();
    while (pos != cells.end() && !before(*cell, **pos))
        ++pos;
    cells.insert(pos, cell);
}

}  // namespace

int CPegCollection::IsValidPeg(const CCubeCell* pCell)
{
    // The parent is required because SetPegs walks the parent's children without testing it for
    // null.
    if (!pCell || pCell->GetHierarchyLevel() != HL_SUBFIXTURE || !pCell->GetParent())
        return 0;
    const int type = pCell->GetIntValue(kFixtureType);
    return type == kPegType || type == kHookType;
}

CPegCollection* CPegCollection::Create(const CCubeCell* pCell)
{
    // A product stands for the peg it hangs on. A parent that is no cube cell becomes null here
    // and is turned away by the next test.
    if (pCell && pCell->GetHierarchyLevel() == HL_PRODUCT)
        pCell = dynamic_cast<const CCubeCell*>(pCell->GetParent());
    if (!pCell || pCell->GetHierarchyLevel() != HL_SUBFIXTURE || !IsValidPeg(pCell))
        return nullptr;
    CPegCollection* collection = new CPegCollection;
    collection->SetPegs(pCell);
    // The head peg may be absent from the assembly. SetProducts dereferences it, so it is skipped
    // then, and the empty product list leads to the null result below.
    if (collection->m_pHeadPeg)
        collection->SetProducts();
    if (collection->m_products.empty()) {
        delete collection;
        return nullptr;
    }
    return collection;
}

const CCubeCell* CPegCollection::GetPegAt(int index) const
{
    return index >= 0 && index < GetTotalPegs() ? m_pegs[index] : nullptr;
}

const CCubeCell* CPegCollection::GetProductAt(int index) const
{
    if (index < 0 || index >= GetTotalProducts())
        AfxThrowInvalidArgException();
    return m_products[index];
}

void CPegCollection::SetPegs(const CCubeCell* pPeg)
{
    m_pHeadPeg = nullptr;
    // Assembly 0 means the peg stands alone: it is the whole collection and its own head. Only in
    // this case are the products' holes corrected, since one peg can serve only one hole.
    const long assembly = static_cast<long>(Number(*pPeg, kAssemblyId));
    if (assembly == 0) {
        m_pegs.push_back(pPeg);
        m_pHeadPeg = pPeg;
        POSITION pos = nullptr;
        for (CRelative* child = pPeg->GetFirstChild(pos); child; child = pPeg->GetNextChild(pos)) {
            const CCubeCell* product = dynamic_cast<const CCubeCell*>(child);
            Holes holes;
            if (product && KeepOneHole(*product, holes))
                m_corrected.emplace_back(product, holes);
        }
        return;
    }
    // Members are the siblings with the same assembly number, and the given peg is picked up by
    // the same walk. The head is the one whose own id equals that number: of pegs 12 and 13, both
    // with assembly 12, peg 12 is the head.
    const CRelative* parent = pPeg->GetParent();
    POSITION pos = nullptr;
    for (CRelative* child = parent->GetFirstChild(pos); child; child = parent->GetNextChild(pos)) {
        const CCubeCell* peg = dynamic_cast<const CCubeCell*>(child);
        if (!peg || static_cast<long>(Number(*peg, kAssemblyId)) != assembly)
            continue;
        InsertOrdered(m_pegs, peg, [](const CCubeCell& a, const CCubeCell& b) { return Centre(b) > Centre(a); });
        if (static_cast<long>(Number(*peg, kId)) == assembly)
            m_pHeadPeg = peg;
    }
}

void CPegCollection::SetProducts()
{
    // Needs a head peg. The smallest depth position comes first, so m_products.front() is the
    // product whose holes GetPegAtHole and IsValidCoordIntervalSpace look at.
    POSITION pos = nullptr;
    for (CRelative* child = m_pHeadPeg->GetFirstChild(pos); child; child = m_pHeadPeg->GetNextChild(pos))
        if (const CCubeCell* product = dynamic_cast<const CCubeCell*>(child))
            InsertOrdered(m_products, product, [](const CCubeCell& a, const CCubeCell& b) {
                return Number(b, kDepthPos) > Number(a, kDepthPos);
            });
}

CPegCollection::Holes CPegCollection::GetHoles(const CCubeCell* pProduct) const
{
    // A stored correction takes precedence over the product's own fields. The product must not be
    // null, as the fallback dereferences it.
    for (const auto& [product, holes] : m_corrected)
        if (product == pProduct)
            return holes;
    return ReadHoles(*pProduct);
}

const CCubeCell* CPegCollection::GetPegAtHole(int hole) const
{
    if (hole < 0 || hole > 2 || m_products.empty())
        return nullptr;
    const Holes holes = GetHoles(m_products.front());
    if (!holes.used[hole])
        return nullptr;
    // The peg index is the number of used holes with a lower number. With holes 0 and 2 used, hole
    // 2 gives peg 1; if the collection has fewer pegs, GetPegAt returns null.
    int before = 0;
    for (int h = 0; h < hole; ++h)
        before += holes.used[h];
    return GetPegAt(before);
}

int CPegCollection::IsMemberPeg(const CCubeCell* pCell) const
{
    return pCell && std::find(m_pegs.begin(), m_pegs.end(), pCell) != m_pegs.end();
}

int CPegCollection::IsMemberProduct(const CCubeCell* pCell) const
{
    return pCell && std::find(m_products.begin(), m_products.end(), pCell) != m_products.end();
}

int CPegCollection::IsWithinVariance(double first, double second, double spacing, double tolerance) const
{
    // No hole spacing: no whole number of spacings can be told.
    if (spacing <= 0)
        return 0;
    // The remainder is measured to the nearer multiple, so a distance just short of one counts as
    // close. With spacing 0.0254 and distance 0.0500, r is 0.0246 and the smaller gap is 0.0008.
    const double d = std::fabs(second - first);
    const double r = d - spacing * std::trunc(d / spacing);
    return std::min(r, spacing - r) < tolerance;
}

int CPegCollection::IsValidCoordIntervalSpace(const CCubeCell* pPegboard) const
{
    if (!pPegboard && !m_pegs.empty())
        pPegboard = dynamic_cast<const CCubeCell*>(m_pegs.front()->GetParent());
    if (!pPegboard || m_products.empty())
        return 0;
    const double spacingX = Number(*pPegboard, kHoleSpacingX);
    const double spacingY = Number(*pPegboard, kHoleSpacingY);
    const double tolerance = CPreference::GetSetting("PACK_TO_PEG_HOLE_VARIANCE", 0.0f);
    const Holes holes = GetHoles(m_products.front());
    // One bit per hole: holes 0 and 2 give 5. A single used hole (1, 2 or 4) has no partner to be
    // spaced from, so it passes whatever the spacing.
    const int mask = int(holes.used[0]) | int(holes.used[1]) << 1 | int(holes.used[2]) << 2;
    if (mask == 0)
        return 0;
    if (mask == 1 || mask == 2 || mask == 4)
        return 1;
    // Three used holes give the pairs 0-1, 0-2 and 1-2, which is the most the array has to hold.
    // Each pair must fit on both axes.
    int pairs[3][2] = {};
    int count = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            if (holes.used[a] && holes.used[b]) {
                pairs[count][0] = a;
                pairs[count][1] = b;
                ++count;
            }
    for (int i = 0; i < count; ++i) {
        const int a = pairs[i][0], b = pairs[i][1];
        if (!IsWithinVariance(holes.offsetX[a], holes.offsetX[b], spacingX, tolerance) ||
            !IsWithinVariance(holes.offsetY[a], holes.offsetY[b], spacingY, tolerance))
            return 0;
    }
    return 1;
}

namespace {

bool ItemInRange(const CRequest& request, int item)
{
    return item >= 0 && item < request.GetCount();
}

// The item's new value of the field, 0 when it has none.
double NewNumber(CRequest& request, int item, WORD field)
{
    // A missing value and a null one both give 0, so callers check HasNewField before they use the
    // number.
    CDV value;
    double number = 0;
    if (request.GetNewValue(item, field, &value) && !value.IsNull())
        value.GetNum(&number);
    return number;
}

}  // namespace

void CPegCollection::ApplyDiff(double diff, WORD field, CRequest& request,
                               CMap<const CCubeCell*, const CCubeCell*, int, int>& items)
{
    // Adding one distance to each peg's own value keeps the gaps between pegs: with diff 0.1, pegs
    // at 0.2 and 0.5 go to 0.3 and 0.6.
    for (POSITION pos = items.GetStartPosition(); pos;) {
        const CCubeCell* pPeg = nullptr;
        int item = 0;
        items.GetNextAssoc(pos, pPeg, item);
        CDV value = RealValue(Number(*pPeg, field) + diff);
        request.SetNewValue(item, field, &value);
    }
}

void CPegCollection::HandlePegRequest(CRequest& request, int item, const CCubeCell* pPeg, CArray<int, int>& newItems)
{
    // One field drives each axis. If an item carries both, kPosX is taken before kPosX2 and kPosY
    // before kPosY2.
    const bool changes14 = request.HasNewField(item, kPosX), changes15 = request.HasNewField(item, kPosY);
    const bool changes47 = request.HasNewField(item, kPosY2), changes48 = request.HasNewField(item, kPosX2);
    // The given peg's new values, read before the other pegs' items exist.
    const double newX = NewNumber(request, item, changes14 ? kPosX : kPosX2);
    const double newY = NewNumber(request, item, changes15 ? kPosY : kPosY2);
    CMap<const CCubeCell*, const CCubeCell*, int, int> items;
    for (const CCubeCell* pMember : m_pegs) {
        // The given peg keeps the item it already has, and the others each get a new change item.
        // All the indexes go into newItems, the given one included.
        const int memberItem = pMember == pPeg ? item : request.AppendChangeItem(pMember);
        newItems.Add(memberItem);
        items.SetAt(pMember, memberItem);
    }
    if (changes14 || changes48) {
        const WORD field = changes14 ? kPosX : kPosX2;
        // The cell still holds its old value while the request is being built, so new minus old is
        // the distance: 0.55 against 0.40 moves the assembly by 0.15.
        ApplyDiff(newX - Number(*pPeg, field), field, request, items);
    }
    if (changes15 || changes47) {
        const WORD field = changes15 ? kPosY : kPosY2;
        ApplyDiff(newY - Number(*pPeg, field), field, request, items);
    }
}

int CPegCollection::HandlePegMovementRequest(CRequest& request, int item, CArray<int, int>& newItems)
{
    if (!ItemInRange(request, item))
        return 0;
    const CCubeCell* pPeg = request.GetOldCell(item);
    // IsMemberPeg is false for null, so the level test after it has a cell to work on.
    if (!IsMemberPeg(pPeg) || pPeg->GetHierarchyLevel() != HL_SUBFIXTURE)
        return 0;
    if (!request.HasNewField(item, kPosX) && !request.HasNewField(item, kPosY) && !request.HasNewField(item, kPosY2) &&
        !request.HasNewField(item, kPosX2))
        return 0;
    HandlePegRequest(request, item, pPeg, newItems);
    return 1;
}

int CPegCollection::HandleProductMovementRequest(CRequest& request, int item, CArray<int, int>& newItems)
{
    if (!ItemInRange(request, item))
        return 0;
    const bool changes14 = request.HasNewField(item, kPosX), changes15 = request.HasNewField(item, kPosY);
    const CCubeCell* pProduct = request.GetOldCell(item);
    if ((!changes14 && !changes15) || !IsMemberProduct(pProduct))
        return 0;
    const auto* pPeg = dynamic_cast<const CCubeCell*>(pProduct->GetParent());
    if (!pPeg)
        return 0;
    // The move is carried over to the product's parent peg, which needs a change item of its own.
    const int pegItem = request.AppendChangeItem(pPeg);
    for (WORD field : {kPosX, kPosY}) {
        if (!request.HasNewField(item, field))
            continue;
        const double current = Number(*pProduct, field);
        // The distance must be taken before the old position is written over the requested one. A
        // product at 0.1 asked to go to 0.3 on a peg at 1.0 gets 0.1 back, and the peg gets 1.2.
        const double diff = NewNumber(request, item, field) - current;
        CDV back = RealValue(current);
        request.SetNewValue(item, field, &back);
        CDV moved = RealValue(Number(*pPeg, field) + diff);
        request.SetNewValue(pegItem, field, &moved);
    }
    // The peg's item now reads like a direct peg move, so the common path can spread it over the
    // assembly.
    HandlePegRequest(request, pegItem, pPeg, newItems);
    return 1;
}

int CPegCollection::HandleDeleteRequest(CRequest& request, int item)
{
    if (!ItemInRange(request, item))
        return 0;
    const CCubeCell* pPeg = request.GetOldCell(item);
    if (!IsMemberPeg(pPeg))
        return 0;
    // The given peg already has its item and is left out below; adding it again would list it
    // twice.
    for (const CCubeCell* pProduct : m_products)
        request.AppendDeleteItem(pProduct);
    for (const CCubeCell* pMember : m_pegs)
        if (pMember != pPeg)
            request.AppendDeleteItem(pMember);
    return 1;
}
