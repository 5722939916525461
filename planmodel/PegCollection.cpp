#include "PegCollection.h"

#include "CubeCell.h"
#include "DV.h"

#include "afx.h"

namespace {

const WORD kId = 1;
const WORD kPosX = 14;
const WORD kDepthPos = 16;
const WORD kWidth = 17;
const WORD kFixtureType = 25;
const WORD kAssemblyId = 167;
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
    double centre = Number(peg, kPosX) + Number(peg, kWidth) / 2;
    if (peg.GetIntValue(kFixtureType) == kHookType)
        centre -= 0.0127;
    return centre;
}

void SetInt(CCubeCell& cell, WORD field, int value)
{
    CDV holder(DV_LONG);
    holder.SetNum(value);
    cell.SetValue(field, &holder);
}

void SetDouble(CCubeCell& cell, WORD field, double value)
{
    CDV holder(DV_DOUBLE);
    holder.SetNum(value);
    cell.SetValue(field, &holder);
}

// Leaves exactly one used hole on a product that uses more than one.
void KeepOneHole(CCubeCell& product)
{
    bool used[3];
    int count = 0;
    for (int hole = 0; hole < 3; ++hole)
        count += used[hole] = product.GetIntValue(kHoleUsed[hole]) != 0;
    if (count <= 1)
        return;
    auto hasOffset = [&](int hole) {
        return Number(product, kOffsetX[hole]) != 0 || Number(product, kOffsetY[hole]) != 0;
    };
    int keep = 1;
    if (used[1] && hasOffset(1))
        keep = 1;
    else if (used[0] && hasOffset(0))
        keep = 0;
    else if (used[2] && !used[1] && hasOffset(2))
        keep = 2;
    else {
        keep = 1;
        if (Number(product, kOffsetX[1]) == 0)
            SetDouble(product, kOffsetX[1], Number(product, kWidth) / 2);
        if (Number(product, kOffsetY[1]) == 0)
            SetDouble(product, kOffsetY[1], 0.0254);
    }
    for (int hole = 0; hole < 3; ++hole)
        SetInt(product, kHoleUsed[hole], hole == keep ? 1 : 0);
}

template <class Before>
void InsertOrdered(std::vector<const CCubeCell*>& cells, const CCubeCell* cell, Before before)
{
    auto pos = cells.begin();
    while (pos != cells.end() && !before(*cell, **pos))
        ++pos;
    cells.insert(pos, cell);
}

}  // namespace

int CPegCollection::IsValidPeg(const CCubeCell* pCell)
{
    if (!pCell || pCell->GetHierarchyLevel() != HL_SUBFIXTURE || !pCell->GetParent())
        return 0;
    const int type = pCell->GetIntValue(kFixtureType);
    return type == kPegType || type == kHookType;
}

CPegCollection* CPegCollection::Create(const CCubeCell* pCell)
{
    if (pCell && pCell->GetHierarchyLevel() == HL_PRODUCT)
        pCell = dynamic_cast<const CCubeCell*>(pCell->GetParent());
    if (!pCell || pCell->GetHierarchyLevel() != HL_SUBFIXTURE || !IsValidPeg(pCell))
        return nullptr;
    CPegCollection* collection = new CPegCollection;
    collection->SetPegs(pCell);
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
    const long assembly = static_cast<long>(Number(*pPeg, kAssemblyId));
    if (assembly == 0) {
        m_pegs.push_back(pPeg);
        m_pHeadPeg = pPeg;
        POSITION pos = nullptr;
        for (CRelative* child = pPeg->GetFirstChild(pos); child; child = pPeg->GetNextChild(pos))
            if (CCubeCell* product = dynamic_cast<CCubeCell*>(child))
                KeepOneHole(*product);
        return;
    }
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
    POSITION pos = nullptr;
    for (CRelative* child = m_pHeadPeg->GetFirstChild(pos); child; child = m_pHeadPeg->GetNextChild(pos))
        if (const CCubeCell* product = dynamic_cast<const CCubeCell*>(child))
            InsertOrdered(m_products, product, [](const CCubeCell& a, const CCubeCell& b) {
                return Number(b, kDepthPos) > Number(a, kDepthPos);
            });
}
