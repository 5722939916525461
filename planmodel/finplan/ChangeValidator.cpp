/*
 * Decides whether a change request may be handled, and shows one table message for the first rule
 * it breaks. Every item is first checked against the rest of the request and for clashing changes
 * of its own. When some mix% really changes, the items are sorted, split by merchandise level and
 * then by merchandise parent, and each sibling group is checked for clashes between fields and for
 * its mix% totals. The order of those checks matters, since the later ones run only for groups
 * that CoversAllSiblings accepts. The request is only read; the rules come from the engine's rule
 * evaluator.
 */
#include "finplan/ChangeValidator.h"

#include "finplan/CalcEngine.h"
#include "finplan/Subcube.h"

#include "FactCell.h"
#include "PlanmodelModule.h"
#include "Request.h"
#include "RequestItem.h"
#include "RuleEvaluator.h"

#include "Data.h"
#include "DV.h"

#include <cmath>

namespace {

// The checks' messages of the library's message table.
constexpr DWORD kOneLevelAtATime = 0xCEE40013;
constexpr DWORD kDependentsOfOneCell = 0xCEE40014;
constexpr DWORD kMixOverHundred = 0xCEE40015;
constexpr DWORD kMixTotalNotHundred = 0xCEE40016;
constexpr DWORD kAllCellsOfTheLevel = 0xCEE40017;
constexpr DWORD kIntercellMix = 0xCEE4001A;

// Sales to Price; Space (6) and fields without a rule (-1) are not counted.
constexpr int kCountedFamilies = 6;

// The value a row of the cell holds for the field (0 when none): a calculated field is not
// evaluated.
double StoredNumber(const CCubeCell* pCell, WORD field)
{
    // The first row with a non-null number for the field wins; later rows are not looked at.
    for (POSITION pos = pCell ? pCell->GetDataList().GetHeadPosition() : nullptr; pos;) {
        const CData* pRow = pCell->GetDataList().GetNext(pos);
        const CDV* pValue = pRow ? pRow->Field(field) : nullptr;
        double number = 0;
        if (pValue && !pValue->IsNull() && pValue->GetNum(&number))
            return number;
    }
    return 0;
}

CRequestItem* ItemAt(const CObArray& items, INT_PTR i)
{
    return static_cast<CRequestItem*>(items.GetAt(i));
}

}  // namespace

// The request is taken here once, so the engine must already have it as its running request when
// the validator is made.
CCalcChangeValidator::CCalcChangeValidator(CCalcEngine* pEngine)
    : m_pEngine(pEngine), m_pRequest(pEngine ? pEngine->GetRequest() : nullptr)
{
}

CRuleEvaluator* CCalcChangeValidator::Rules() const
{
    return m_pEngine->GetRuleEvaluator();
}

// Gives null for a null item and for an old cell that is not a fact cell.
CFactCell* CCalcChangeValidator::CellOf(CRequestItem* pItem) const
{
    return pItem ? dynamic_cast<CFactCell*>(const_cast<CCubeCell*>(pItem->GetOldCell())) : nullptr;
}

int CCalcChangeValidator::MerchLevel(CRequestItem* pItem) const
{
    CSubcube* pSubcube = m_pEngine->GetSubcube();
    return pSubcube ? pSubcube->GetHierarchyLevel(CellOf(pItem), DIM_MERCHANDISE) : 0;
}

CFactCell* CCalcChangeValidator::MerchParent(CRequestItem* pItem) const
{
    CFactCell* pCell = CellOf(pItem);
    return pCell ? pCell->GetDimenParent(DIM_MERCHANDISE) : nullptr;
}

// Maps a mix% field to the field it is a percent of, so that a change of either is compared under
// one base.
WORD CCalcChangeValidator::BaseOf(WORD field) const
{
    return Rules()->IsMixField(field) ? Rules()->GetRuleBaseField(field) : field;
}

std::vector<WORD> CCalcChangeValidator::Dependents(WORD field) const
{
    // The rule set walks dependents with a cursor of its own: collected first, so that walks
    // may nest.
    std::vector<WORD> dependents;
    for (WORD dependent = Rules()->GetFirstDependentField(field); dependent;
         dependent = Rules()->GetNextDependentField(field))
        dependents.push_back(dependent);
    return dependents;
}

std::vector<WORD> CCalcChangeValidator::ChangedFields(CRequestItem* pItem)
{
    // Collected first, so that callers can ask the item about other fields inside their loops.
    // Field id 0 ends the walk.
    std::vector<WORD> fields;
    POSITION pos = nullptr;
    for (WORD field = pItem->GetFirstNewFieldId(pos); field; field = pItem->GetNextNewFieldId(pos))
        fields.push_back(field);
    return fields;
}

// A missing, null or non-numeric new value counts as 0, so in the mix% sums it adds nothing.
double CCalcChangeValidator::GetNewNumber(CRequestItem* pItem, WORD field)
{
    CDV value;
    double number = 0;
    if (!pItem || !pItem->HasNewField(field) || !pItem->GetNewValue(field, &value) || !value.GetNum(&number))
        return 0;
    return number;
}

// Rounds at half a percent: for 99.5 the fraction gives 50, so the result is 100, while 99.4 gives
// 40 and stays 99. Three siblings at 33.3 sum to 99.9 and so pass as 100.
int CCalcChangeValidator::RoundPercent(double value)
{
    const double whole = std::trunc(value);
    return static_cast<int>((value - whole) * 100 >= 50 ? whole + 1 : whole);
}

int CCalcChangeValidator::Validate()
{
    // Without an engine or a running request there is nothing to refuse. The other methods use the
    // engine without a test, so this one has to come first.
    if (!m_pEngine || !m_pRequest)
        return 1;
    for (int i = 0; i < m_pRequest->GetCount(); ++i) {
        CRequestItem* pItem = m_pRequest->GetItem(i);
        if (HasAncestorInRequest(pItem)) {
            ShowTableMessage(kOneLevelAtATime);
            return 0;
        }
        if (HasChangedDependents(pItem)) {
            ShowTableMessage(kDependentsOfOneCell);
            return 0;
        }
    }
    CObArray items;
    SortItems(items);
    int dimension = 0;
    if (!HasMixChanges(items, dimension))
        return 1;
    // Each split moves at least the first item out of its source, so both loops end.
    while (!items.IsEmpty()) {
        CObArray level;
        SplitByLevel(items, level);
        while (!level.IsEmpty()) {
            CObArray siblings;
            SplitByParent(level, siblings);
            if (HasIntercellDependents(siblings)) {
                ShowTableMessage(kIntercellMix);
                return 0;
            }
            if (MixExceedsHundred(siblings)) {
                ShowTableMessage(kMixOverHundred);
                return 0;
            }
            // A group that changes just some of the siblings has no total to reach; it has only
            // had to stay within 100 and is accepted as it is.
            if (!CoversAllSiblings(siblings))
                continue;
            if (!AllChangeSameMixFamily(siblings)) {
                ShowTableMessage(kAllCellsOfTheLevel);
                return 0;
            }
            if (MixTotalNotHundred(siblings)) {
                ShowTableMessage(kMixTotalNotHundred);
                return 0;
            }
        }
    }
    return 1;
}

void CCalcChangeValidator::SortItems(CObArray& items) const
{
    struct Record {
        int index;
        int level;
        CFactCell* pParent;
    };
    std::vector<Record> records;
    for (int i = 0; m_pRequest && i < m_pRequest->GetCount(); ++i) {
        CRequestItem* pItem = m_pRequest->GetItem(i);
        records.push_back({i, MerchLevel(pItem), MerchParent(pItem)});
    }
    // A selection sort: the highest level number comes first, and within a level the items under
    // the parent of the item just placed are preferred, which keeps siblings together. With levels
    // 2, 3, 2 the item of level 3 moves to the front. Siblings need not keep their request order.
    for (size_t j = 0; j < records.size(); ++j) {
        size_t best = j;
        for (size_t k = j + 1; k < records.size(); ++k) {
            if (records[k].level > records[best].level ||
                (records[k].level == records[best].level && j != 0 && records[k].pParent == records[j - 1].pParent))
                best = k;
        }
        std::swap(records[j], records[best]);
    }
    items.RemoveAll();
    for (const Record& record : records)
        items.Add(m_pRequest->GetItem(record.index));
}

// Moves the items that share the first item's merchandise level or parent from the source to the
// group and leaves the rest in their order. It searches the whole source, so it does not rely on
// matching items being adjacent. The group is added to, not emptied, so callers pass a fresh one.
void CCalcChangeValidator::Split(CObArray& source, CObArray& group, bool byParent) const
{
    if (source.IsEmpty())
        AfxThrowInvalidArgException();
    CRequestItem* pFirst = ItemAt(source, 0);
    const int level = MerchLevel(pFirst);
    CFactCell* pParent = MerchParent(pFirst);
    CObArray rest;
    for (INT_PTR i = 0; i < source.GetSize(); ++i) {
        CRequestItem* pItem = ItemAt(source, i);
        const bool same = byParent ? MerchParent(pItem) == pParent : MerchLevel(pItem) == level;
        (same ? group : rest).Add(pItem);
    }
    source.RemoveAll();
    source.Append(rest);
}

void CCalcChangeValidator::SplitByLevel(CObArray& source, CObArray& group) const
{
    Split(source, group, false);
}

void CCalcChangeValidator::SplitByParent(CObArray& source, CObArray& group) const
{
    Split(source, group, true);
}

bool CCalcChangeValidator::HasMixChanges(const CObArray& items, int& dimension) const
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        CRequestItem* pItem = ItemAt(items, i);
        for (WORD field : ChangedFields(pItem)) {
            // Entering the stored percent again is no change: 25 over a stored 25 does not bring
            // on the group checks. A field without a stored value is compared with 0.
            if (Rules()->IsMixField(field) && GetNewNumber(pItem, field) != StoredNumber(pItem->GetOldCell(), field)) {
                dimension = Rules()->GetRuleVersion(field);
                return true;
            }
        }
    }
    return false;
}

bool CCalcChangeValidator::HasAncestorInRequest(CRequestItem* pItem) const
{
    // A single item cannot have another item above it, so the walk is saved.
    if (!m_pRequest || m_pRequest->GetCount() < 2)
        return false;
    const CFactCell* pCell = CellOf(pItem);
    for (Dimension dimension : {DIM_MERCHANDISE, DIM_LOCATION, DIM_TIME}) {
        // Climbs one dimension at a time up to its top and compares cell addresses, so the changed
        // cell itself is never matched.
        for (const CFactCell* pUp = pCell ? pCell->GetDimenParent(dimension) : nullptr; pUp;
             pUp = pUp->GetDimenParent(dimension)) {
            for (int i = 0; i < m_pRequest->GetCount(); ++i)
                if (m_pRequest->GetOldCell(i) == pUp)
                    return true;
        }
    }
    return false;
}

// Refuses an item that changes a field together with another dependent of the same base. If A has
// the dependents B and C, new values for B and its mix% clash when both depend on one base, and a
// mix% of A clashes with a new B.
bool CCalcChangeValidator::HasChangedDependents(CRequestItem* pItem) const
{
    for (WORD field : ChangedFields(pItem)) {
        for (WORD dependent : Dependents(BaseOf(field)))
            if (dependent != field && pItem->HasNewField(dependent))
                return true;
        if (Rules()->IsVarianceField(field) && HasVarianceMixClash(pItem, field))
            return true;
    }
    return false;
}

// Looks for a changed mix% whose base is also the variance's base, as both would set that one
// field.
bool CCalcChangeValidator::HasVarianceMixClash(CRequestItem* pItem, WORD varianceField) const
{
    const WORD base = Rules()->GetVarianceBaseField(varianceField);
    for (WORD field : ChangedFields(pItem))
        if (Rules()->IsMixField(field) && Rules()->GetRuleBaseField(field) == base)
            return true;
    return false;
}

// Looks for a plain field that depends on two different changed bases in the group. If one sibling
// changes A, another changes B, and C depends on both, the group is refused.
bool CCalcChangeValidator::HasIntercellDependents(const CObArray& group) const
{
    for (INT_PTR i = 0; i < group.GetSize(); ++i) {
        for (WORD field : ChangedFields(ItemAt(group, i))) {
            const WORD base = BaseOf(field);
            for (WORD dependent : Dependents(base))
                if (!Rules()->IsMixField(dependent) && IsDependentOfOtherChange(group, dependent, base))
                    return true;
        }
    }
    return false;
}

bool CCalcChangeValidator::IsDependentOfOtherChange(const CObArray& group, WORD field, WORD baseField) const
{
    for (INT_PTR i = 0; i < group.GetSize(); ++i) {
        for (WORD changed : ChangedFields(ItemAt(group, i))) {
            const WORD base = BaseOf(changed);
            // Changes of the same base do not clash with each other, so siblings may all change
            // one field or its mix%.
            if (base == baseField)
                continue;
            for (WORD dependent : Dependents(base))
                if (dependent == field)
                    return true;
        }
    }
    return false;
}

// Adds up the new percents per measure family, not per base field, and stops as soon as a sum
// passes 100: 60 and 45 give 105 and are refused, while 60 and 40 are accepted.
bool CCalcChangeValidator::MixExceedsHundred(const CObArray& group) const
{
    double sums[kCountedFamilies] = {};
    for (INT_PTR i = 0; i < group.GetSize(); ++i) {
        CRequestItem* pItem = ItemAt(group, i);
        for (WORD field : ChangedFields(pItem)) {
            if (!Rules()->IsMixField(field))
                continue;
            const int family = Rules()->GetMeasureType(Rules()->GetRuleBaseField(field));
            if (family < 0 || family >= kCountedFamilies)
                continue;
            sums[family] += GetNewNumber(pItem, field);
            if (sums[family] > 100)
                return true;
        }
    }
    return false;
}

int CCalcChangeValidator::MixFamily(WORD field) const
{
    CRuleEvaluator* pRules = Rules();
    const int own = pRules->GetMeasureType(field);
    const int mixBase = pRules->IsMixField(field) ? pRules->GetMeasureType(pRules->GetRuleBaseField(field)) : -1;
    // Only Sales takes a variance's base field into account.
    const int varianceBase =
        pRules->IsVarianceField(field) ? pRules->GetMeasureType(pRules->GetVarianceBaseField(field)) : -1;
    // Sales is tested first, so a field whose own family, mix% base or variance base is Sales
    // counts as Sales whatever the others say. After that the mix% base goes before the field's
    // own family.
    if (mixBase == 0 || own == 0 || varianceBase == 0)
        return 0;
    if (mixBase > 0 && mixBase < kCountedFamilies)
        return mixBase;
    if (own > 0 && own < kCountedFamilies)
        return own;
    return -1;
}

bool CCalcChangeValidator::CoversAllSiblings(const CObArray& group) const
{
    const INT_PTR n = group.GetSize();
    if (n == 0)
        return false;
    const CFactCell* pParent = MerchParent(ItemAt(group, 0));
    // A group without a merchandise parent has no full set of siblings to cover, and one smaller
    // than the parent's child count is partial.
    if (!pParent || n != pParent->GetNumDimenChildren(DIM_MERCHANDISE))
        return false;
    int counters[kCountedFamilies] = {};
    for (INT_PTR i = 0; i < n; ++i) {
        for (WORD field : ChangedFields(ItemAt(group, i))) {
            const int family = MixFamily(field);
            if (family < 0)
                continue;
            // Plain fields count here as well as mix% fields. For a parent with three children,
            // the third counted change in one family makes the group complete, and
            // AllChangeSameMixFamily then asks for mix% fields.
            if (++counters[family] == n)
                return true;
        }
    }
    return false;
}

bool CCalcChangeValidator::AllChangeSameMixFamily(const CObArray& group) const
{
    const INT_PTR n = group.GetSize();
    int counters[kCountedFamilies] = {};
    bool result = false;
    for (INT_PTR i = 0; i < n; ++i) {
        for (WORD field : ChangedFields(ItemAt(group, i))) {
            int family = -1;
            if (Rules()->IsMixField(field))
                family = Rules()->GetMeasureType(Rules()->GetRuleBaseField(field));
            bool reached = false;
            if (family >= 0 && family < kCountedFamilies && ++counters[family] == n) {
                result = true;
                reached = true;
            }
            // Until a family has reached n, only the first changed field of each item is counted.
            // The count can therefore reach n only at the last item, when the first changed fields
            // of all n items are mix% fields of one family.
            if (!result && !reached)
                break;
        }
    }
    return result;
}

bool CCalcChangeValidator::MixTotalNotHundred(const CObArray& group) const
{
    std::map<WORD, double> sums;
    const INT_PTR n = group.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        CRequestItem* pItem = ItemAt(group, i);
        for (WORD field : ChangedFields(pItem)) {
            if (!Rules()->IsMixField(field) || !pItem->HasNewField(field))
                continue;
            // Summed per base field, unlike the family sums of MixExceedsHundred.
            double& sum = sums[Rules()->GetRuleBaseField(field)];
            sum += GetNewNumber(pItem, field);
            // A sum is judged only while the last item is read, when the percents of the siblings
            // before it are already in: 50, 30 and 20 would look wrong at 50 or 80.
            if (i == n - 1 && RoundPercent(sum) != 100)
                return true;
        }
    }
    return false;
}
