// CCalcChangeValidator: decides whether a change request of a plan worksheet can be
// calculated without ambiguity, before the engine spreads it. The first check that fails
// shows its message and refuses the request. It also orders the request's items and splits
// them into merchandise-level groups and sibling groups, the groups mix% changes are
// applied by.
#pragma once

#include "Dimension.h"

#include "afx.h"
#include "afxcoll.h"

#include <map>
#include <vector>

class CCalcEngine;
class CCubeCell;
class CFactCell;
class CRequest;
class CRequestItem;
class CRuleEvaluator;

class CCalcChangeValidator {
public:
    // Binds the engine and its running request (both borrowed).
    explicit CCalcChangeValidator(CCalcEngine* pEngine);

    // 1 when the request may be calculated; 0 after showing the first failed check's message.
    int Validate();

    // The request's items in calculation order: higher merchandise levels first, items under
    // one parent next to each other.
    void SortItems(CObArray& items) const;
    // Moves the items at the merchandise level (or under the merchandise parent) of the
    // source's first item into the group, in order; the source keeps the rest. An empty
    // source raises the invalid-argument exception.
    void SplitByLevel(CObArray& source, CObArray& group) const;
    void SplitByParent(CObArray& source, CObArray& group) const;
    // True when an item changes a mix% field to a value other than its cell's; the field's
    // dimension comes back.
    bool HasMixChanges(const CObArray& items, int& dimension) const;

    // The checks, each true when it fails.
    bool HasAncestorInRequest(CRequestItem* pItem) const;
    bool HasChangedDependents(CRequestItem* pItem) const;
    bool HasVarianceMixClash(CRequestItem* pItem, WORD varianceField) const;
    bool HasIntercellDependents(const CObArray& group) const;
    bool IsDependentOfOtherChange(const CObArray& group, WORD field, WORD baseField) const;
    bool MixExceedsHundred(const CObArray& group) const;
    bool CoversAllSiblings(const CObArray& group) const;
    bool AllChangeSameMixFamily(const CObArray& group) const;
    bool MixTotalNotHundred(const CObArray& group) const;

    // The whole part, one more when the fraction is half or more.
    static int RoundPercent(double value);
    // The item's new value of the field; 0 when it has none.
    static double GetNewNumber(CRequestItem* pItem, WORD field);
    // The item's changed fields, in the item's order.
    static std::vector<WORD> ChangedFields(CRequestItem* pItem);

private:
    CRuleEvaluator* Rules() const;
    CFactCell* CellOf(CRequestItem* pItem) const;
    int MerchLevel(CRequestItem* pItem) const;
    CFactCell* MerchParent(CRequestItem* pItem) const;
    // The field itself, or a mix% field's base field.
    WORD BaseOf(WORD field) const;
    std::vector<WORD> Dependents(WORD field) const;
    // The family (0 to 5) a field counts for in check 5; -1 for none. With variance, a
    // variance field counts for its base field's family 0.
    int MixFamily(WORD field) const;
    void Split(CObArray& source, CObArray& group, bool byParent) const;

    CCalcEngine* m_pEngine;
    CRequest* m_pRequest;
};
