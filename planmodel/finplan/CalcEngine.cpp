/*
 * Carries changed plan figures through the cells of a subcube along merchandise, location and
 * time. HandleRequest checks and orders the request's items, settles edited percentages among
 * siblings, spreads values down to children and then totals them up to parents; the other entry
 * points run parts of this after BeginPass. Figures are read through Value and written through
 * Write, so results land in the request, not in the cells, and later steps see them. The
 * cell-to-item index, the numbering, the cached field rules and the evaluator's current cell are
 * shared by the steps, which makes their order matter.
 */
#include "finplan/CalcEngine.h"

#include "finplan/CalcQueue.h"
#include "finplan/ChangeValidator.h"
#include "finplan/PlanContainer.h"
#include "finplan/Subcube.h"

#include "EntityBits.h"
#include "ExprEvalError.h"
#include "FactCell.h"
#include "PlanmodelModule.h"
#include "Request.h"
#include "RequestItem.h"
#include "RuleEvaluator.h"

#include "DV.h"
#include "Preference.h"

#include <atomic>
#include <deque>
#include <typeinfo>
#include <map>

namespace {

constexpr DWORD kMixConflict = 0xCEE40018;
constexpr DWORD kTopMix = 0xCEE40019;
constexpr WORD kDaysField = 15111;
constexpr WORD kNeverDividedField = 25254;
constexpr WORD kJoinSpaceField = 25337;
constexpr int kSpaceFamily = 6;
constexpr DWORD kMerchLink = 128;
constexpr WORD kPendingMlpField = 15121;

}  // namespace

CCalcEngine::CCalcEngine(CSubcube* pSubcube) : m_pQueue(std::make_unique<CCalcQueue>()), m_pSubcube(pSubcube)
{
    m_pRuleEvaluator = std::make_unique<CRuleEvaluator>(this);
}

CCalcEngine::~CCalcEngine() = default;

// Starts a new pass without touching the marks on the cells: Find accepts a mark only when its
// pass equals m_nPass. The counter is shared by all engines, so a mark left on a cell by another
// engine's pass is not taken for one of this pass.
void CCalcEngine::CellItems::Clear()
{
    static std::atomic<unsigned long long> passes{0};
    m_nPass = ++passes;
}

// Moves the index store to another numbering. Both the address and the id are compared, so the
// same columns object with a new id counts as a different numbering. A switch drops the indexes
// held by number: the slots restart at pass 0, while Clear hands out passes from 1. The indexes
// have to be filled in again afterwards.
void CCalcEngine::CellItems::UseNumbers(const CPlanColumns* pColumns)
{
    const unsigned long long id = pColumns ? pColumns->GetId() : 0;
    if (pColumns == m_pColumns && id == m_nColumnsId)
        return;
    m_pColumns = pColumns;
    m_nColumnsId = id;
    const size_t count = pColumns ? static_cast<size_t>(pColumns->GetCount()) : 0;
    m_passes.assign(count, 0);
    m_indexes.assign(count, -1);
}

// Gives -1 when no numbering is in use, or when the columns have got another id since UseNumbers.
// Find and Set then fall back on the mark kept in the cell itself.
int CCalcEngine::CellItems::NumberOf(const CFactCell* pCell) const
{
    return m_pColumns && m_nColumnsId == m_pColumns->GetId() ? m_pColumns->NumberOf(pCell) : -1;
}

int CCalcEngine::CellItems::Find(const CFactCell* pCell) const
{
    if (!pCell)
        return -1;
    if (const int n = NumberOf(pCell); n >= 0)
        return FindAt(n);
    const CFactCell::EngineMark& mark = pCell->GetEngineMark();
    return mark.pass == m_nPass ? mark.index : -1;
}

// Must choose between number and mark by the same test as Find, or an index stored here would not
// be found again.
void CCalcEngine::CellItems::Set(const CFactCell* pCell, int index)
{
    if (!pCell)
        return;
    if (const int n = NumberOf(pCell); n >= 0) {
        SetAt(n, index);
        return;
    }
    CFactCell::EngineMark& mark = pCell->GetEngineMark();
    mark.pass = m_nPass;
    mark.index = index;
}

// Item indexes and slot numbers belong to one request, so both go when the request changes. Null
// is allowed and detaches the engine: reads then come from the cells alone and Write does nothing.
void CCalcEngine::SetRequest(CRequest* pRequest)
{
    m_pRequest = pRequest;
    m_changeItems.Clear();
    m_slotNumbers.clear();
}

void CCalcEngine::SetNumbering(bool on)
{
    m_bNumbering = on;
    if (!on) {
        m_columns.Clear();
        m_changeItems.UseNumbers(nullptr);
    }
}

// Prepares the numbering ahead of a pass for the cell and the given fields. ColumnOf is called for
// its effect on m_columns; the column it returns is not used here.
void CCalcEngine::NumberCells(CFactCell* pTop, const WORD* pFields, int count)
{
    if (!m_bNumbering || !pTop || !m_columns.Cover({pTop}))
        return;
    for (int i = 0; i < count; ++i)
        m_columns.ColumnOf(pFields[i]);
}

void CCalcEngine::NumberRequestCells()
{
    // Numbered again only when the numbering does not stand or lacks one of the cells; the
    // cells' indexes of the pass are kept by number from here on.
    if (m_bNumbering && m_pRequest) {
        // Gathers the cells of the request's items, taking a kept change's cell directly so that
        // no change item is made just for the numbering.
        std::vector<CFactCell*> tops;
        tops.reserve(static_cast<size_t>(m_pRequest->GetCount()));
        for (int i = 0; i < m_pRequest->GetCount(); ++i) {
            const CCubeCell* pKept = m_pRequest->GetKeptCell(i);
            if (CFactCell* pCell = pKept ? CellOf(pKept) : CellOf(m_pRequest->GetItem(i)))
                tops.push_back(pCell);
        }
        if (!tops.empty() && m_columns.Cover(tops)) {
            m_changeItems.UseNumbers(&m_columns);
            return;
        }
    }
    // With numbering off, no cells, or cells that cannot be covered, the indexes are kept as marks
    // on the cells instead.
    m_changeItems.UseNumbers(nullptr);
}

// Two different negatives meet here: -2 in m_slotNumbers means that AppendHeld did not fill the
// slot and sends the question to the numbering, which answers -1 for a cell it does not number.
int CCalcEngine::SlotNumber(int i, const CFactCell* pCell) const
{
    if (static_cast<size_t>(i) < m_slotNumbers.size() && m_slotNumbers[static_cast<size_t>(i)] != -2)
        return m_slotNumbers[static_cast<size_t>(i)];
    return m_changeItems.NumberOf(pCell);
}

// Appends a change for a numbered cell straight from the column's key and format, without reading
// the cell's row. The caller must have checked that the cell has no change yet, as this appends in
// any case. Both directions are recorded: number to item in m_changeItems, item to number in
// m_slotNumbers.
void CCalcEngine::AppendHeld(int n, WORD field, const CPlanColumns::Column& column, double number)
{
    const auto at = static_cast<size_t>(n);
    const int index =
        m_pRequest->AppendNumberChange(m_columns.CellAt(n), field, column.keys[at], number, column.formats[at]);
    m_changeItems.SetAt(n, index);
    // Items appended in other ways leave gaps, filled with -2: with 3 slots and index 5 the vector
    // grows to 6, and slots 3 and 4 stay -2.
    if (m_slotNumbers.size() <= static_cast<size_t>(index))
        m_slotNumbers.resize(static_cast<size_t>(index) + 1, -2);
    m_slotNumbers[static_cast<size_t>(index)] = n;
}

namespace {

double NumberOf(const CDV& value)
{
    double number = 0;
    return value.IsNull() || !value.GetNum(&number) ? 0 : number;
}

}  // namespace

// True for a change the request still keeps as plain numbers. GetItem on such an index would have
// its change item made, so callers ask here first.
bool CCalcEngine::IsKept(int index) const
{
    return index >= 0 && m_pRequest->GetKeptCell(index) != nullptr;
}

// Gives the value in force without copying it. The pointer leads into the change item (own false)
// or into the cell's row (own true). Null does not mean that there is no value, only that none can
// be pointed at; callers then go through a full lookup. The cell must not be null.
const CDV* CCalcEngine::Held(CFactCell* pCell, WORD field, bool& own) const
{
    own = false;
    const int index = m_pRequest ? m_changeItems.Find(pCell) : -1;
    if (IsKept(index)) {
        double number = 0;
        int format = 0;
        // Only a value made from the kept number can tell.
        if (m_pRequest->FindKeptNumber(index, field, number, format) == 1)
            return nullptr;
    } else if (index >= 0) {
        CRequestItem* pItem = m_pRequest->GetItem(index);
        // Only an item of exactly CChangeReqItem is peeked into. An item of another class gives
        // null, and its value is fetched through GetNewValue.
        if (pItem->HasNewField(field))
            return typeid(*pItem) == typeid(CChangeReqItem) ? static_cast<CChangeReqItem*>(pItem)->PeekNewValue(field)
                                                            : nullptr;
    }
    own = true;
    return pCell->OwnValue(field);
}

// Looks in order of precedence: the number kept in the request, a value Held can point at, the new
// value of a change item, and last the cell's own lookup. A change therefore hides what the cell
// holds. When none answers, pValue is set to null and the result is FALSE.
BOOL CCalcEngine::GetCellValue(CFactCell* pCell, WORD field, CDV* pValue) const
{
    const int index = m_pRequest ? m_changeItems.Find(pCell) : -1;
    const bool kept = IsKept(index);
    if (kept) {
        double number = 0;
        int format = 0;
        if (m_pRequest->FindKeptNumber(index, field, number, format) == 1) {
            *pValue = CDV(DV_DOUBLE, static_cast<FMT_TYPE>(format));
            pValue->SetNum(number);
            return TRUE;
        }
    }
    bool own = false;
    if (const CDV* pHeld = Held(pCell, field, own)) {
        *pValue = *pHeld;
        return TRUE;
    }
    if (!kept && index >= 0 && m_pRequest->HasNewField(index, field) && m_pRequest->GetNewValue(index, field, pValue))
        return TRUE;
    if (pCell->GetValue(field, pValue))
        return TRUE;
    pValue->SetNull();
    return FALSE;
}

// Finds the cell's change or appends one, and records it at once so that the next call for the
// cell gives the same index instead of a second item. Gives -1 without a request.
int CCalcEngine::GetChangeItemIndex(CFactCell* pCell)
{
    if (!m_pRequest)
        return -1;
    const int found = m_changeItems.Find(pCell);
    if (found >= 0)
        return found;
    const int index = m_pRequest->AppendChangeItem(pCell);
    m_changeItems.Set(pCell, index);
    return index;
}

BOOL CCalcEngine::IsChangedCell(CFactCell* pCell) const
{
    return m_changeItems.Find(pCell) >= 0;
}

// Chooses the dimension worked at step 0, 1 or 2. Plan type 1 puts location before merchandise,
// other types the reverse; time comes last in both, and also answers for a step out of range.
Dimension CCalcEngine::GetPassDimension(int pass) const
{
    static const Dimension byMerchandise[] = {DIM_MERCHANDISE, DIM_LOCATION, DIM_TIME};
    static const Dimension byLocation[] = {DIM_LOCATION, DIM_MERCHANDISE, DIM_TIME};
    if (pass < 0 || pass > 2)
        return DIM_TIME;
    return m_nPlanType == 1 ? byLocation[pass] : byMerchandise[pass];
}

// Short way to a number set in this request. FindKeptNumber decides alone when its result is not
// negative: 1 means found, 0 that the kept change lacks the field. A negative result sends the
// search on to the change item.
bool CCalcEngine::ItemNumber(CFactCell* pCell, WORD field, double& number) const
{
    const int index = m_pRequest ? m_changeItems.Find(pCell) : -1;
    if (index < 0)
        return false;
    int format = 0;
    if (const int kept = m_pRequest->FindKeptNumber(index, field, number, format); kept >= 0)
        return kept == 1;
    CRequestItem* pItem = m_pRequest->GetItem(index);
    return pItem->HasNewField(field) && typeid(*pItem) == typeid(CChangeReqItem) &&
           static_cast<CChangeReqItem*>(pItem)->PeekNewNumber(field, number) >= 0;
}

// The figure as it stands in the running request: a changed number first, then the cell's. Null,
// missing and non-numeric values all read as 0, so code that must tell null from 0 asks IsNull.
double CCalcEngine::Value(CFactCell* pCell, WORD field) const
{
    if (double number = 0; ItemNumber(pCell, field, number))
        return number;
    bool own = false;
    if (const CDV* pHeld = Held(pCell, field, own))
        return NumberOf(*pHeld);
    CDV value;
    return GetCellValue(pCell, field, &value) ? NumberOf(value) : 0;
}

bool CCalcEngine::IsNull(CFactCell* pCell, WORD field) const
{
    bool own = false;
    if (const CDV* pHeld = Held(pCell, field, own))
        return pHeld->IsNull();
    CDV value;
    return !GetCellValue(pCell, field, &value) || value.IsNull();
}

void CCalcEngine::Write(CFactCell* pCell, WORD field, double number)
{
    Write(pCell, field, number, nullptr, false);
}

// Reads like the shorter Value and also reports where the number came from. pOwn is set only for a
// value of the cell itself, which Write can then pass on as the value replaced; it is null for a
// value from the request or for none. It may point at scratch, which the next call can overwrite,
// so a caller that keeps it must copy the value.
double CCalcEngine::Value(CFactCell* pCell, WORD field, const CDV*& pOwn, CDV& scratch) const
{
    if (double number = 0; ItemNumber(pCell, field, number)) {
        pOwn = nullptr;
        return number;
    }
    bool own = false;
    const CDV* pValue = Held(pCell, field, own);
    if (!pValue) {
        own = false;
        const int index = m_pRequest ? m_changeItems.Find(pCell) : -1;
        const bool fromItem = index >= 0 && !IsKept(index) && m_pRequest->HasNewField(index, field) &&
                              m_pRequest->GetNewValue(index, field, &scratch);
        if (!fromItem) {
            if (!pCell->GetValue(field, &scratch)) {
                scratch.SetNull();
                pOwn = nullptr;
                return 0;
            }
            own = true;
        }
        pValue = &scratch;
    }
    pOwn = own ? pValue : nullptr;
    return NumberOf(*pValue);
}

// Puts a number into the request, never into the cell. With stored true, pOwn must be the value in
// the cell's row, which saves looking it up. A number over a stored DV_DOUBLE is kept as a plain
// number in the same format. No row value, a row value of another type or a change that already
// has its item leads to a change item instead.
void CCalcEngine::Write(CFactCell* pCell, WORD field, double number, const CDV* pOwn, bool stored)
{
    if (!m_pRequest)
        return;
    int index = m_changeItems.Find(pCell);
    if (pCell && (index < 0 || IsKept(index))) {
        // A number the cell's row holds as it is goes into the request as a number; its
        // change item is made only when someone asks for it.
        const CDV* pStored = stored ? pOwn : pCell->OwnValue(field);
        if (pStored && pStored->GetType() == DV_DOUBLE) {
            const int format = pStored->GetFormatType();
            if (index < 0) {
                m_changeItems.Set(pCell, m_pRequest->AppendNumberChange(pCell, field, number, format));
                return;
            }
            // A refusal here is no failure: the code below goes on with the change item.
            if (m_pRequest->SetKeptNumber(index, field, number, format))
                return;
        }
    }
    if (index < 0)
        index = GetChangeItemIndex(pCell);
    if (index < 0)
        return;
    CDV value(DV_DOUBLE);
    value.SetNum(number);
    CRequestItem* pItem = m_pRequest->GetItem(index);
    if (pOwn && typeid(*pItem) == typeid(CChangeReqItem))
        static_cast<CChangeReqItem*>(pItem)->SetNewValue(field, &value, *pOwn);
    else
        pItem->SetNewValue(field, &value);
}

// Leaves the evaluator on pCell. A caller that goes on to recalculate another cell must call
// SetCell again.
double CCalcEngine::HistoryMix(CFactCell* pCell, WORD field, Dimension dimension)
{
    m_pRuleEvaluator->SetCell(pCell);
    return m_pRuleEvaluator->GetHistoryMixPercent(field, dimension);
}

// Keeps the evaluator's answers per field, with a shortcut for a run of the same field.
// m_pLastRules points into m_fieldRules, so whoever clears the map must null the pointer as well,
// as HandleRequest and BeginPass do.
const CCalcEngine::FieldRules& CCalcEngine::RulesOf(WORD field)
{
    if (m_pLastRules && m_nLastRulesField == field)
        return *m_pLastRules;
    const auto found = m_fieldRules.find(field);
    if (found != m_fieldRules.end()) {
        m_nLastRulesField = field;
        m_pLastRules = &found->second;
        return found->second;
    }
    FieldRules rules;
    rules.mix = m_pRuleEvaluator->IsMixField(field);
    rules.variance = m_pRuleEvaluator->IsVarianceField(field);
    rules.unpaired = m_pRuleEvaluator->IsUnpairedField(field);
    rules.space = m_pRuleEvaluator->GetMeasureType(field) == kSpaceFamily;
    rules.recalculates = m_pRuleEvaluator->CanRecalculate(field);
    for (int d = 0; d < 3; ++d) {
        rules.type[d] = UpperType(m_pRuleEvaluator->GetAggregationType(field, d));
        rules.mixField[d] = m_pRuleEvaluator->FindRuleField(field, d);
    }
    m_nLastRulesField = field;
    m_pLastRules = &m_fieldRules.emplace(field, rules).first->second;
    return *m_pLastRules;
}

// Collects the children before the caller works on them, so the caller's writes do not run in the
// middle of the subcube's walk. Without withJoined the location join cells are left out.
std::vector<CFactCell*> CCalcEngine::Children(const CFactCell* pCell, Dimension dimension, bool withJoined) const
{
    std::vector<CFactCell*> children;
    POSITION pos = nullptr;
    for (CFactCell* pChild = m_pSubcube->GetDimenFirstChild(pCell, dimension, pos); pChild;
         pChild = m_pSubcube->GetDimenNextChild(pCell, dimension, pos))
        if (withJoined || !pChild->IsLocationJoinCell())
            children.push_back(pChild);
    return children;
}

CFactCell* CCalcEngine::CellOf(CRequestItem* pItem)
{
    return pItem ? CellOf(pItem->GetOldCell()) : nullptr;
}

CFactCell* CCalcEngine::CellOf(const CCubeCell* pOld)
{
    auto* pCell = const_cast<CCubeCell*>(pOld);
    // Nearly every item of a pass is a plain fact cell's: its exact type is cheaper to compare
    // than a cast is to search.
    if (pCell && typeid(*pCell) == typeid(CFactCell))
        return static_cast<CFactCell*>(pCell);
    return dynamic_cast<CFactCell*>(pCell);
}

// Returns a copy, not the item's own set: loops over it write to cells, and such a write can add
// fields to the very item being walked.
CChangedFieldSet CCalcEngine::ChangedFields(CRequestItem* pItem)
{
    return pItem ? pItem->GetChangedFields() : CChangedFieldSet();
}

CString CCalcEngine::UpperType(const CString& type)
{
    CString upper = type;
    upper.MakeUpper();
    return upper;
}

// Rebuilds the way from cell to item index, which is needed whenever items change their places in
// the request. A cell with two items ends up at the later one. m_pRequest must be set.
void CCalcEngine::MapRequestItems()
{
    m_changeItems.Clear();
    m_slotNumbers.clear();
    for (int i = 0; i < m_pRequest->GetCount(); ++i) {
        const CCubeCell* pKept = m_pRequest->GetKeptCell(i);
        if (CFactCell* pCell = pKept ? CellOf(pKept) : CellOf(m_pRequest->GetItem(i)))
            m_changeItems.Set(pCell, i);
    }
}

// Makes the change item of a kept change on first use and remembers it in the element, which from
// then on takes the item's way through SpreadDownAt.
CRequestItem* CCalcEngine::ItemOf(CQueueElement* pElement) const
{
    if (!pElement)
        return nullptr;
    if (!pElement->m_pItem && pElement->m_nIndex >= 0)
        pElement->m_pItem = m_pRequest->GetItem(pElement->m_nIndex);
    return pElement->m_pItem;
}

// Queues only what the request gained since the last call: with 3 items queued and 5 in the
// request, items 3 and 4 are added. An empty queue starts again from item 0. toTail 1 serves the
// forward walks; 0 puts new elements at the head for the backward walk of AggregationPass.
void CCalcEngine::EnqueueNewItems(int toTail)
{
    if (!m_pRequest)
        return;
    const int first = m_pQueue->IsEmpty() ? 0 : m_nQueuedItems;
    for (int i = first; i < m_pRequest->GetCount(); ++i) {
        if (const CCubeCell* pKept = m_pRequest->GetKeptCell(i)) {
            m_pQueue->Add(nullptr, toTail, CellOf(pKept), i);
            continue;
        }
        CRequestItem* pItem = m_pRequest->GetItem(i);
        m_pQueue->Add(pItem, toTail, CellOf(pItem), i);
    }
    m_nQueuedItems = m_pRequest->GetCount();
}

// Runs a whole request. Gives 1 when it went through, and 0 for no request, a failed validation or
// mix changes that cannot be met. On 0 the request may already hold changes written before the
// failure.
int CCalcEngine::HandleRequest(CRequest* pRequest)
{
    SetRequest(pRequest);
    m_processed.clear();
    m_fieldRules.clear();
    m_pLastRules = nullptr;
    if (!m_pRequest)
        return 0;
    // Numbering comes before mapping, because a switch of numbering drops the indexes that the
    // mapping fills in.
    NumberRequestCells();
    MapRequestItems();

    auto pValidator = std::make_unique<CCalcChangeValidator>(this);
    if (!pValidator->Validate())
        return 0;

    m_pQueue->Clear();
    m_nQueuedItems = 0;
    CObArray working;
    pValidator->SortItems(working);
    m_pRequest->ReorderItems(working);
    // Reordering gave the items new indexes, so the earlier mapping is out of date.
    MapRequestItems();

    int dimension = 0;
    // Mix changes are settled level by level and, within a level, one group of siblings at a time,
    // since percentages refer to the one parent the group shares. Each split takes its items out
    // of the array it is given, which ends the loops.
    if (pValidator->HasMixChanges(working, dimension)) {
        while (!working.IsEmpty()) {
            CObArray level;
            pValidator->SplitByLevel(working, level);
            while (!level.IsEmpty()) {
                CObArray siblings;
                pValidator->SplitByParent(level, siblings);
                if (pValidator->HasMixChanges(siblings, dimension) &&
                    !ApplyMixChanges(siblings, static_cast<Dimension>(dimension)))
                    return 0;
            }
        }
    }
    pValidator.reset();

    // Queued only now, so that items appended by the mix changes are spread too.
    EnqueueNewItems(1);
    SpreadPass();
    // Parents are totalled from their children's values, so the spread has to be finished first.
    AggregationPass();
    return 1;
}

// Walks the queue from head to tail while new items join at the tail. A child changed by a spread
// thus becomes an element itself and is spread in turn, until cells without children add nothing
// more.
void CCalcEngine::SpreadPass()
{
    for (POSITION pos = m_pQueue->GetHeadPosition(); pos;) {
        const POSITION here = pos;
        CQueueElement* pElement = m_pQueue->GetNext(pos);
        if (CCalcQueue::IsSpread(pElement))
            continue;
        for (int pass = 0; pass < 3; ++pass)
            SpreadDownAt(pElement, GetPassDimension(pass), 0);
        CCalcQueue::MarkSpread(pElement);
        EnqueueNewItems(1);
        // Step again from here: the tail may have grown.
        pos = here;
        m_pQueue->GetNext(pos);
    }
}

// Walks from tail to head, so items queued late by the spread are totalled before the items they
// came from. Parents written on the way join at the head and are reached by the same walk.
void CCalcEngine::AggregationPass()
{
    for (POSITION pos = m_pQueue->GetTailPosition(); pos;) {
        const POSITION here = pos;
        CQueueElement* pElement = m_pQueue->GetPrev(pos);
        if (CCalcQueue::IsAggregated(pElement))
            continue;
        for (int pass = 0; pass < 3; ++pass)
            AggregateUp(ItemOf(pElement), GetPassDimension(pass));
        CCalcQueue::MarkAggregated(pElement);
        EnqueueNewItems(0);
        // Steps again from the same element: at the head, GetPrev has already set pos to null, and
        // a parent just added in front would be missed.
        pos = here;
        m_pQueue->GetPrev(pos);
    }
}

void CCalcEngine::SpreadDown(CRequestItem* pItem, Dimension dimension, int bottomUp)
{
    SpreadDown(pItem, CellOf(pItem), dimension, bottomUp);
}

// Brings the cell's own dependent fields up to date, then spreads the item's fields to the
// children along one dimension. The recalculation comes first because it can give the item fields
// that must be spread too. A null cell does nothing, and a cell without children stops after the
// recalculation.
void CCalcEngine::SpreadDown(CRequestItem* pItem, CFactCell* pCell, Dimension dimension, int bottomUp)
{
    if (!pCell)
        return;
    static const CChangedFieldSet none;
    const CChangedFieldSet& given = pItem ? pItem->GetChangedFields() : none;
    // Most items of a spread have no field to evaluate: then the item does not change here,
    // and the evaluator is left as each field's turn below would leave it, without a copy.
    bool evaluates = false;
    for (WORD field : given) {
        const FieldRules& rules = RulesOf(field);
        evaluates = evaluates || rules.mix || rules.variance || rules.recalculates;
    }
    if (!evaluates && !given.IsEmpty()) {
        m_pRuleEvaluator->SetChangedFields(nullptr);
        m_pRuleEvaluator->SetCell(pCell);
    }
    CChangedFieldSet fields;
    if (evaluates)
        fields = given;
    bool evaluated = false;
    for (WORD field : fields) {
        const FieldRules& rules = RulesOf(field);
        if (!rules.mix && !rules.variance && !rules.recalculates) {
            // Nothing to recalculate: the evaluator is left as a recalculation would leave it.
            m_pRuleEvaluator->SetChangedFields(nullptr);
            m_pRuleEvaluator->SetCell(pCell);
            continue;
        }
        m_pRuleEvaluator->SetChangedFields(pItem);
        if (rules.mix)
            continue;
        m_pRuleEvaluator->SetCell(pCell);
        evaluated = true;
        // A variance field takes this branch even when it could also be recalculated.
        if (rules.variance)
            m_pRuleEvaluator->ApplyVariance(field);
        else
            m_pRuleEvaluator->RecalculateField(field);
    }
    const int childCount = m_pSubcube->GetNumDimenChildren(pCell, dimension);
    if (childCount == 0)
        return;
    // A recalculation may have given the item further fields.
    if (evaluated || !evaluates)
        fields = ChangedFields(pItem);
    SpreadFields(pCell, fields, dimension, bottomUp);
}

void CCalcEngine::SpreadDownAt(CQueueElement* pElement, Dimension dimension, int bottomUp)
{
    CFactCell* pCell = CCalcQueue::GetCell(pElement);
    const WORD* pKept = nullptr;
    // -1 covers an element that already has its item, or lacks a cell or an index. Like a field
    // that needs evaluating, it sends the element through SpreadDown, which works on the item.
    const int count = pElement && !pElement->m_pItem && pCell && pElement->m_nIndex >= 0
                          ? m_pRequest->GetKeptFields(pElement->m_nIndex, pKept)
                          : -1;
    bool evaluates = count < 0;
    for (int k = 0; k < count; ++k) {
        const FieldRules& rules = RulesOf(pKept[k]);
        evaluates = evaluates || rules.mix || rules.variance || rules.recalculates;
    }
    if (evaluates) {
        SpreadDown(ItemOf(pElement), pCell, dimension, bottomUp);
        return;
    }
    // A change still kept as numbers, none of them to evaluate: spread as SpreadDown would,
    // without making its item.
    if (count > 0) {
        m_pRuleEvaluator->SetChangedFields(nullptr);
        m_pRuleEvaluator->SetCell(pCell);
    }
    // A numbered cell gets its child count from the numbering; a negative number means asking the
    // subcube.
    const int n = m_changeItems.NumberOf(pCell);
    if ((n >= 0 ? m_columns.ChildCount(n, dimension) : m_pSubcube->GetNumDimenChildren(pCell, dimension)) == 0)
        return;
    // In the order the item would walk them.
    CChangedFieldSet fields;
    for (int k = 0; k < count; ++k)
        fields.Insert(pKept[k]);
    SpreadFields(pCell, fields, dimension, bottomUp);
}

// A numbered cell's child sets come from the numbering, and so does each child's value when
// its row holds it as a number and the request has no change of it yet: the same reads,
// shares and writes in the same order as through the cells.
void CCalcEngine::SpreadFields(CFactCell* pCell, const CChangedFieldSet& fields, Dimension dimension, int bottomUp)
{
    const int n = m_changeItems.NumberOf(pCell);
    std::vector<CFactCell*> all, unjoined;
    std::vector<int> allNumbers, unjoinedNumbers;  // numbered: the children's numbers
    std::vector<double> values;
    // Copies are made only for values no cell or item holds as they are; a deque keeps their
    // addresses while it grows.
    std::deque<CDV> copies;
    CDV scratch;
    std::vector<const CDV*> owns;
    std::vector<char> stored;  // the value is the child's row's own
    std::vector<char> held;    // the numbering gave it: the child had no change then
    for (WORD field : fields) {
        const FieldRules& rules = RulesOf(field);
        // Mix and variance fields are not spread, nor is a field the evaluator does not report as
        // unpaired.
        if (!rules.unpaired || rules.mix || rules.variance)
            continue;
        const CString& type = rules.type[dimension];
        const double parent = Value(pCell, field);
        // The child lists are filled at the first field that is spread and then serve the cell's
        // later fields.
        if (all.empty() && n >= 0) {
            const int* pChildren = m_columns.FirstChild(n, dimension);
            for (int i = 0, count = m_columns.ChildCount(n, dimension); i < count; ++i) {
                all.push_back(m_columns.CellAt(pChildren[i]));
                allNumbers.push_back(pChildren[i]);
                if (!m_columns.IsJoin(pChildren[i])) {
                    unjoined.push_back(all.back());
                    unjoinedNumbers.push_back(pChildren[i]);
                }
            }
        } else if (all.empty()) {
            all = Children(pCell, dimension, true);
            for (CFactCell* pChild : all)
                if (!pChild->IsLocationJoinCell())
                    unjoined.push_back(pChild);
        }
        // For the space family joined cells count in the total and in the even share, though only
        // unjoined children are written. With parent 120, a join cell at 20 and children at 10 and
        // 30 the total is 60, so the children get 20 and 60.
        const std::vector<CFactCell*>& counting = rules.space ? all : unjoined;
        const std::vector<int>& numbers = rules.space ? allNumbers : unjoinedNumbers;
        const double size = static_cast<double>(counting.size());
        if (counting.empty())
            continue;
        const CPlanColumns::Column* pColumn = n >= 0 ? &m_columns.ColumnOf(field) : nullptr;
        // Each child's value is read once: the shares below use the same values as the total,
        // and a value the cell itself gave goes on to its change item as the one replaced (the
        // cells do not change while a request runs).
        double total = 0;
        values.clear();
        copies.clear();
        owns.assign(counting.size(), nullptr);
        stored.assign(counting.size(), 0);
        held.assign(counting.size(), 0);
        for (size_t i = 0; i < counting.size(); ++i) {
            const auto child = pColumn ? static_cast<size_t>(numbers[i]) : 0;
            // The column's number stands for the child's value only while the request holds no
            // change of that child.
            if (pColumn && pColumn->held[child] && m_changeItems.FindAt(numbers[i]) < 0) {
                held[i] = 1;
                values.push_back(pColumn->numbers[child]);
            } else {
                values.push_back(Value(counting[i], field, owns[i], scratch));
                // A pointer to scratch is not the row's own value, so it is not marked as stored.
                // It is copied below, since the next child's read reuses scratch.
                stored[i] = owns[i] && owns[i] != &scratch;
                if (owns[i] == &scratch)
                    owns[i] = &copies.emplace_back(scratch);
            }
            total += values.back();
        }
        // Computed once per field: whether any child has a history share at all.
        int anyHistory = -1;
        // The share of a child for which no usable mix is found: nothing if some child has a
        // history share, else an even part. With parent 120 and 4 counting children that is 30.
        // The flag starts at -1, so the search runs only when first needed.
        auto historyShare = [&]() {
            if (anyHistory < 0) {
                anyHistory = 0;
                for (CFactCell* pChild : all)
                    if (HistoryMix(pChild, field, dimension) > 0) {
                        anyHistory = 1;
                        break;
                    }
            }
            return anyHistory ? 0.0 : parent / size;
        };
        const bool weighted = type == "WAVG";
        size_t at = 0;
        for (CFactCell* pChild : unjoined) {
            // The child's place among the counting ones (they are all children when joined
            // ones count too).
            while (counting[at] != pChild)
                ++at;
            double number = 0;
            // A weighted average is handed down unchanged. Otherwise present values keep their
            // proportions: parent 120 over children at 10 and 30 gives 30 and 90. When the
            // children add up to 0, a null child takes the fallback mix and a child with a value
            // its history mix, both as percentages of the parent.
            if (weighted) {
                number = parent;
            } else if (total != 0) {
                number = values[at] / total * parent;
            } else if (!held[at] && IsNull(pChild, field)) {
                const double mix = GetFallbackMix(pChild, field, dimension, bottomUp);
                number = mix != 0 ? mix / 100 * parent : historyShare();
            } else {
                // A history mix above 100 is passed over like one of 0, and historyShare decides.
                const double mix = HistoryMix(pChild, field, dimension);
                number = mix != 0 && mix <= 100 ? mix / 100 * parent : historyShare();
            }
            // AppendHeld is allowed only while the child still has no change, so this is tested
            // again at the time of writing; a second append would give the cell two items.
            if (!held[at])
                Write(pChild, field, number, owns[at], stored[at] != 0);
            else if (m_changeItems.FindAt(numbers[at]) < 0)
                AppendHeld(numbers[at], field, *pColumn, number);
            else
                Write(pChild, field, number, pChild->OwnValue(field), true);
        }
    }
}

// Gives the percentage for a null child. With bottomUp 1 it is read from the mix field found for
// the measure family, 0 without such a field. Otherwise it is the history mix, which is also
// written into the child's history mix field, if there is one, even when it is 0.
double CCalcEngine::GetFallbackMix(CFactCell* pChild, WORD field, Dimension dimension, int bottomUp)
{
    const int family = m_pRuleEvaluator->GetMeasureType(field);
    if (bottomUp == 1) {
        const WORD mixField = m_pRuleEvaluator->FindBottomUpField(family, dimension);
        return mixField ? Value(pChild, mixField) : 0;
    }
    const double mix = HistoryMix(pChild, field, dimension);
    if (const WORD histMix = m_pRuleEvaluator->FindHistoryVersionField(family, dimension))
        Write(pChild, histMix, mix);
    return mix;
}

// Recomputes a cell's parent from all the children, for each plain field the item changed, and
// then the children's percentages of it. Nothing happens for a cell without a parent in the
// dimension.
void CCalcEngine::AggregateUp(CRequestItem* pItem, Dimension dimension)
{
    CFactCell* pParent = m_pSubcube->GetDimenParent(CellOf(pItem), dimension);
    if (!pParent)
        return;
    CString key;
    // The key joins the parent's number and the dimension, such as "(42, 1)", so siblings that
    // come later find their common parent done and stop.
    key.Format("(%ld, %d)", static_cast<long>(Value(pParent, CSubcube::PlanField(959))), static_cast<int>(dimension));
    const std::string processedKey(static_cast<LPCTSTR>(key));
    if (m_processed.count(processedKey))
        return;
    // The preference counts from level 10: the default 4 gives level 14.
    const int mlpLevel = CPreference::GetSetting("AUTO_MLP_LEVEL", 4) + 10;
    const std::vector<CFactCell*> all = Children(pParent, dimension, true);
    for (WORD field : ChangedFields(pItem)) {
        if (m_pRuleEvaluator->IsMixField(field) || m_pRuleEvaluator->IsVarianceField(field))
            continue;
        const CString type = UpperType(m_pRuleEvaluator->GetAggregationType(field, dimension));
        if (type.IsEmpty())
            continue;
        const bool space = m_pRuleEvaluator->GetMeasureType(field) == kSpaceFamily;
        const bool weighted = type == "WAVG";
        double total = 0;
        bool counted = false;
        for (CFactCell* pChild : all) {
            // Join cells add to the total only for the space family, and not in a weighted
            // average.
            if (pChild->IsLocationJoinCell() && (weighted || !space))
                continue;
            counted = true;
            double number = Value(pChild, field);
            // A weighted average sums value times days here, and ApplyAggregationType divides by
            // the parent's days. Children of 10 over 7 days and 20 over 3 days give 130, which 10
            // days on the parent turn into 13. A child with 0 days adds its plain value.
            const double days = weighted ? Value(pChild, kDaysField) : 0;
            if (days != 0)
                number *= days;
            total += number;
        }
        // Without a counting child the other fields of the item are not totalled either.
        if (!counted)
            break;
        ApplyAggregationType(pParent, total, field, dimension);
        // For this one field the total is also noted for the parent's time children at the chosen
        // merchandise level, replacing an earlier note for the same cell. FlushPendingMlpValues
        // writes the notes later.
        if (field == kJoinSpaceField && !pParent->IsLocationJoinCell()) {
            for (CFactCell* pTime : Children(pParent, DIM_TIME, true)) {
                const CCubeCell* pMerch = pTime->GetSingleLink(kMerchLink);
                if (pMerch && static_cast<int>(pMerch->GetHierarchyLevel()) == mlpLevel)
                    m_pSubcube->PendingMlpValues()[pTime] = total;
            }
        }
        // The parent must hold the new total before RecalculateField runs on it below.
        Write(pParent, field, total);
        // Gives each child its percentage of the new total: 30 of 120 is 25. A total of 0 gives 0
        // instead of a division by zero.
        if (const WORD mixField = m_pRuleEvaluator->FindRuleField(field, dimension)) {
            for (CFactCell* pChild : all)
                if (space || !pChild->IsLocationJoinCell())
                    Write(pChild, mixField, total == 0 ? 0 : Value(pChild, field) / total * 100);
        }
        // The evaluator is given a change item, so a parent whose change is still kept as numbers
        // gets its item here.
        if (IsChangedCell(pParent))
            m_pRuleEvaluator->SetChangedFields(m_pRequest->GetItem(GetChangeItemIndex(pParent)));
        m_pRuleEvaluator->SetCell(pParent);
        m_pRuleEvaluator->RecalculateField(field);
    }
    m_processed.insert(processedKey);
}

// Turns the plain sum in total into the figure the aggregation type asks for, changing it in
// place. Types other than AVG, WAVG and CALC leave the sum as it is, as does a child count or a
// number of days of 0.
void CCalcEngine::ApplyAggregationType(CFactCell* pParent, double& total, WORD field, Dimension dimension)
{
    if (field == kNeverDividedField)
        return;
    const CString type = UpperType(m_pRuleEvaluator->GetAggregationType(field, dimension));
    if (type == "AVG") {
        const bool space = m_pRuleEvaluator->GetMeasureType(field) == kSpaceFamily;
        // Counts the same children that AggregateUp summed: joined ones only for the space family.
        const size_t n = Children(pParent, dimension, space).size();
        if (n != 0)
            total /= static_cast<double>(n);
    } else if (type == "WAVG") {
        const double days = Value(pParent, kDaysField);
        if (days != 0)
            total /= days;
    } else if (type == "CALC") {
        // The rule's own expression goes before the one from the field map; with neither, the sum
        // stands.
        CString expression = m_pRuleEvaluator->GetRuleCalculation(field);
        if (expression.IsEmpty())
            expression = m_pRuleEvaluator->GetMapCalculation(field);
        if (expression.IsEmpty())
            return;
        m_pRuleEvaluator->SetCell(pParent);
        try {
            m_pRuleEvaluator->SetExpression(expression);
            total = m_pRuleEvaluator->Evaluate();
        } catch (CExprEvalError* e) {
            // The failed evaluation never reached the assignment, so total still holds the sum.
            e->Explain();
            e->Delete();
        }
    }
}

// Settles the edited values and percentages of one group of siblings. Base changes first renew the
// parent's total, edited percentages then become amounts of it, the unchanged siblings share what
// is left, and last the percentages are worked out again from the amounts. Gives 0 after a message
// when a percentage sits on a cell without a parent or when a share would be negative.
int CCalcEngine::ApplyMixChanges(const CObArray& group, Dimension dimension)
{
    std::map<WORD, double> sums;
    bool baseChanged = false;
    // Cells and fields are copied before anything is written, since the writes below add fields to
    // these items that would otherwise be taken for edits.
    std::vector<std::pair<CFactCell*, CChangedFieldSet>> items;
    for (INT_PTR i = 0; i < group.GetSize(); ++i) {
        auto* pItem = static_cast<CRequestItem*>(group.GetAt(i));
        if (CFactCell* pCell = CellOf(pItem))
            items.emplace_back(pCell, ChangedFields(pItem));
    }
    for (const auto& [pCell, fields] : items)
        for (WORD field : fields) {
            if (m_pRuleEvaluator->IsMixField(field)) {
                if (!m_pSubcube->GetDimenParent(pCell, dimension)) {
                    ShowTableMessage(kTopMix);
                    return 0;
                }
            } else if (!m_pRuleEvaluator->IsVarianceField(field)) {
                // Amounts are summed under their mix field, the same key the converted percentages
                // add to further down.
                sums[m_pRuleEvaluator->FindRuleField(field, dimension)] += Value(pCell, field);
                baseChanged = true;
            }
        }
    auto isPlain = [&](WORD field) {
        return !m_pRuleEvaluator->IsMixField(field) && !m_pRuleEvaluator->IsVarianceField(field);
    };
    auto childTotal = [&](CFactCell* pParent, WORD field) {
        const bool space = m_pRuleEvaluator->GetMeasureType(field) == kSpaceFamily;
        double total = 0;
        for (CFactCell* pChild : Children(pParent, dimension, space))
            total += Value(pChild, field);
        return total;
    };
    if (baseChanged)
        for (const auto& [pCell, fields] : items)
            if (CFactCell* pParent = m_pSubcube->GetDimenParent(pCell, dimension))
                for (WORD field : fields)
                    if (isPlain(field))
                        Write(pParent, field, childTotal(pParent, field));
    for (const auto& [pCell, fields] : items)
        if (CFactCell* pParent = m_pSubcube->GetDimenParent(pCell, dimension))
            for (WORD mix : fields)
                if (m_pRuleEvaluator->IsMixField(mix)) {
                    // A mix of 25 under a parent of 400 becomes an amount of 100.
                    const WORD base = m_pRuleEvaluator->GetRuleBaseField(mix);
                    const double number = Value(pCell, mix) / 100 * Value(pParent, base);
                    Write(pCell, base, number);
                    sums[mix] += number;
                }
    for (const auto& [pCell, fields] : items) {
        CFactCell* pParent = m_pSubcube->GetDimenParent(pCell, dimension);
        if (!pParent)
            continue;
        for (WORD mix : fields) {
            if (!m_pRuleEvaluator->IsMixField(mix))
                continue;
            const WORD base = m_pRuleEvaluator->GetRuleBaseField(mix);
            const std::vector<CFactCell*> siblings = Children(pParent, dimension, true);
            std::vector<CFactCell*> unchanged;
            double unchangedMix = 0;
            for (CFactCell* pChild : siblings)
                if (!IsChangedCell(pChild)) {
                    unchanged.push_back(pChild);
                    unchangedMix += Value(pChild, mix);
                }
            // What the edited cells leave over. A parent of 400 with 100 fixed leaves 300, of
            // which unchanged siblings at 30 and 20 percent get 180 and 120.
            const double rest = Value(pParent, base) - sums[mix];
            for (CFactCell* pChild : unchanged) {
                // Siblings without any mix% share the rest alike rather than dividing by 0.
                const double number = unchangedMix != 0 ? Value(pChild, mix) / unchangedMix * rest
                                                        : rest / static_cast<double>(unchanged.size());
                // A share turns negative when, for instance, 450 is fixed under a parent of 400.
                if (number < 0) {
                    ShowTableMessage(kMixConflict);
                    return 0;
                }
                Write(pChild, base, number);
            }
            // The percentages follow from the amounts: 180 and 120 of 400 give 45 and 30, which
            // make 100 with the edited 25.
            const double parent = Value(pParent, base);
            for (CFactCell* pChild : siblings) {
                const double number = parent == 0 ? 0 : Value(pChild, base) / parent * 100;
                if (number < 0) {
                    ShowTableMessage(kMixConflict);
                    return 0;
                }
                Write(pChild, mix, number);
            }
        }
    }
    return 1;
}

// Common start of the passes other than HandleRequest. The cached rules are dropped together with
// the pointer into them, and the cells are numbered before they are mapped. A null request is
// accepted, so callers test m_pRequest afterwards.
void CCalcEngine::BeginPass(CRequest* pRequest)
{
    SetRequest(pRequest);
    m_fieldRules.clear();
    m_pLastRules = nullptr;
    if (m_pRequest) {
        NumberRequestCells();
        MapRequestItems();
    }
}

// Writes, for each changed plain field that has a mix field, the cell's percentage of its parent:
// in one dimension or, with a negative argument, in all three. m_pRequest must be set.
void CCalcEngine::SetMixOfCells(int dimension)
{
    for (int i = 0; i < m_pRequest->GetCount(); ++i) {
        // A change kept as numbers is read as such: its item is not made for it.
        const CCubeCell* pKept = m_pRequest->GetKeptCell(i);
        CRequestItem* pItem = pKept ? nullptr : m_pRequest->GetItem(i);
        // A kept change's fields are looked at in place; their set is made only for a field
        // with a mix field (most have none).
        const WORD* pKeptFields = nullptr;
        const int keptCount = pKept ? m_pRequest->GetKeptFields(i, pKeptFields) : 0;
        if (pKept) {
            bool anyMix = false;
            for (int k = 0; k < keptCount && !anyMix; ++k) {
                const FieldRules& rules = RulesOf(pKeptFields[k]);
                for (int d = 0; d < 3; ++d)
                    anyMix = anyMix || (!rules.mix && !rules.variance && rules.mixField[d] && (dimension < 0 || d == dimension));
            }
            if (!anyMix)
                continue;
        }
        CChangedFieldSet keptFields;
        // Copied out of the request, as the writes below may alter or replace the kept change
        // while its fields are being walked.
        for (int k = 0; k < keptCount; ++k)
            keptFields.Insert(pKeptFields[k]);
        // The cell is looked at only for a field with a mix field: most have none.
        CFactCell* pCell = nullptr;
        bool looked = false;
        // The fields are copied only when one of them has a mix field: writing may give the
        // item more.
        bool mixes = false;
        for (WORD field : pKept ? keptFields : pItem->GetChangedFields()) {
            const FieldRules& rules = RulesOf(field);
            for (int d = 0; d < 3; ++d)
                mixes = mixes || (!rules.mix && !rules.variance && rules.mixField[d] && (dimension < 0 || d == dimension));
        }
        if (!mixes)
            continue;
        for (WORD field : pKept ? keptFields : ChangedFields(pItem)) {
            const FieldRules& rules = RulesOf(field);
            if (rules.mix || rules.variance)
                continue;
            for (int d = 0; d < 3; ++d) {
                if (dimension >= 0 && d != dimension)
                    continue;
                const WORD mixField = rules.mixField[d];
                if (!mixField)
                    continue;
                if (!looked) {
                    pCell = pKept ? CellOf(pKept) : CellOf(pItem);
                    looked = true;
                }
                if (!pCell)
                    break;
                CFactCell* pParent = m_pSubcube->GetDimenParent(pCell, static_cast<Dimension>(d));
                // A cell at the top of the dimension is the whole and gets 100. Otherwise 50 under
                // a parent of 200 gives 25, and a parent of 0 gives 0.
                double percent = 100;
                if (pParent) {
                    const double parent = Value(pParent, field);
                    percent = parent == 0 ? 0 : Value(pCell, field) / parent * 100;
                }
                Write(pCell, mixField, percent);
            }
        }
    }
}

// Spreads a request's items down through their children and then sets the mix fields. The loop
// reads the item count anew each time, so children appended by a spread are reached in the same
// walk. bottomUp applies only to the first item and its first dimension.
void CCalcEngine::SpreadTopDown(CRequest* pRequest, int bottomUp)
{
    BeginPass(pRequest);
    if (!m_pRequest)
        return;
    // The items in the order they were appended, each spread once, new ones after the last:
    // what a queue of them at the tail would give, without an element per cell.
    m_pQueue->Clear();
    m_nQueuedItems = 0;
    bool first = true;
    // A cell without children whose change none of its fields evaluates leaves the rule
    // evaluator on it and nothing else: only the last of a run of them needs telling.
    CFactCell* pLastLeaf = nullptr;
    auto tellLeaf = [&]() {
        if (!pLastLeaf)
            return;
        m_pRuleEvaluator->SetChangedFields(nullptr);
        m_pRuleEvaluator->SetCell(pLastLeaf);
        pLastLeaf = nullptr;
    };
    for (int i = 0; i < m_pRequest->GetCount(); ++i) {
        const CCubeCell* pKept = m_pRequest->GetKeptCell(i);
        CQueueElement element;
        element.m_nIndex = i;
        if (pKept) {
            const int n = static_cast<size_t>(i) < m_slotNumbers.size() ? m_slotNumbers[static_cast<size_t>(i)] : -2;
            element.m_pCell = n >= 0 ? m_columns.CellAt(n) : CellOf(pKept);
            const int number = n >= 0 ? n : SlotNumber(i, element.m_pCell);
            // The shortcut needs a numbered cell, whose lack of children the numbering can tell;
            // other cells go the full way through SpreadDownAt.
            if (number >= 0 && !m_columns.HasChildren(number)) {
                const WORD* pFields = nullptr;
                const int count = m_pRequest->GetKeptFields(i, pFields);
                bool evaluates = false;
                for (int k = 0; k < count; ++k) {
                    const FieldRules& rules = RulesOf(pFields[k]);
                    evaluates = evaluates || rules.mix || rules.variance || rules.recalculates;
                }
                if (!evaluates) {
                    if (count > 0)
                        pLastLeaf = element.m_pCell;
                    first = false;
                    continue;
                }
            }
        } else {
            element.m_pItem = m_pRequest->GetItem(i);
            element.m_pCell = CellOf(element.m_pItem);
        }
        // The evaluator has to stand where the skipped leaves would have left it before the next
        // cell is spread.
        tellLeaf();
        for (int d = 0; d < 3; ++d) {
            SpreadDownAt(&element, static_cast<Dimension>(d), first && d == 0 ? bottomUp : 0);
            first = false;
        }
    }
    tellLeaf();
    // Percentages wait until here, when the values of parents and children have been spread.
    SetMixOfCells(-1);
}

// Distributes along one dimension by the working plan percentages rather than by present values.
// Children written by one step are queued at the tail and distributed in turn; the mix fields of
// that dimension are set at the end.
void CCalcEngine::SpreadByPlanMix(CRequest* pRequest, Dimension dimension)
{
    BeginPass(pRequest);
    if (!m_pRequest)
        return;
    m_pQueue->Clear();
    m_nQueuedItems = 0;
    EnqueueNewItems(1);
    for (POSITION pos = m_pQueue->GetHeadPosition(); pos;) {
        const POSITION here = pos;
        CQueueElement* pElement = m_pQueue->GetNext(pos);
        if (CCalcQueue::IsSpread(pElement))
            continue;
        SpreadCellByPlanMix(ItemOf(pElement), dimension);
        CCalcQueue::MarkSpread(pElement);
        EnqueueNewItems(1);
        pos = here;
        m_pQueue->GetNext(pos);
    }
    m_pQueue->Clear();
    SetMixOfCells(dimension);
}

void CCalcEngine::SpreadCellByPlanMix(CRequestItem* pItem, Dimension dimension)
{
    CFactCell* pCell = CellOf(pItem);
    if (!pCell)
        return;
    const bool top = !m_pSubcube->GetDimenParent(pCell, dimension);
    for (WORD field : ChangedFields(pItem)) {
        m_pRuleEvaluator->SetChangedFields(pItem);
        m_pRuleEvaluator->SetCell(pCell);
        // Recalculated before the value is read, so that the children get shares of the up-to-date
        // figure.
        m_pRuleEvaluator->RecalculateField(field);
        if (m_pRuleEvaluator->IsMixField(field) || m_pRuleEvaluator->IsVarianceField(field))
            continue;
        const double value = Value(pCell, field);
        const WORD planMix =
            m_pRuleEvaluator->FindWorkingPlanField(m_pRuleEvaluator->GetMeasureType(field), dimension);
        const WORD mixField = m_pRuleEvaluator->FindRuleField(field, dimension);
        if (top && mixField)
            Write(pCell, mixField, 100);
        for (CFactCell* pChild : Children(pCell, dimension, true)) {
            // A working plan mix of 40 on a value of 250 gives the child 100; without such a field
            // the child gets 0. Along time the children keep their values, and only their mix is
            // set.
            if (dimension != DIM_TIME)
                Write(pChild, field, (planMix ? Value(pChild, planMix) : 0) / 100 * value);
            if (mixField)
                Write(pChild, mixField, value == 0 ? 0 : Value(pChild, field) / value * 100);
        }
    }
}

// Totals upwards, in the merchandise dimension alone when asked. Parents newly written by
// AggregateUp join the end of the request, and the loop reaches them in turn because it reads the
// count anew.
void CCalcEngine::AggregateBottomUp(CRequest* pRequest, BYTE merchandiseOnly)
{
    BeginPass(pRequest);
    if (!m_pRequest)
        return;
    for (int i = 0; i < m_pRequest->GetCount(); ++i) {
        CRequestItem* pItem = m_pRequest->GetItem(i);
        AggregateUp(pItem, DIM_MERCHANDISE);
        if (!merchandiseOnly) {
            AggregateUp(pItem, DIM_LOCATION);
            AggregateUp(pItem, DIM_TIME);
        }
    }
    for (int i = 0; i < m_pRequest->GetCount(); ++i) {
        CRequestItem* pItem = m_pRequest->GetItem(i);
        CFactCell* pCell = CellOf(pItem);
        if (!pCell)
            continue;
        for (WORD field : ChangedFields(pItem)) {
            if (m_pRuleEvaluator->IsMixField(field) || m_pRuleEvaluator->IsVarianceField(field))
                continue;
            // AggregateUp sets the mix of children only, so a cell without a parent gets its 100
            // here.
            for (int d = 0; d < 3; ++d)
                if (!m_pSubcube->GetDimenParent(pCell, static_cast<Dimension>(d)))
                    if (const WORD mixField = m_pRuleEvaluator->FindRuleField(field, d))
                        Write(pCell, mixField, 100);
        }
    }
}

// Recalculates from the changed fields without spreading or totalling, and then sets the mix
// fields. The order matters, as a recalculated figure changes its percentage of the parent.
void CCalcEngine::SetMixOfRequestCells(CRequest* pRequest)
{
    BeginPass(pRequest);
    if (!m_pRequest)
        return;
    for (int i = 0; i < m_pRequest->GetCount(); ++i) {
        CRequestItem* pItem = m_pRequest->GetItem(i);
        CFactCell* pCell = CellOf(pItem);
        if (!pCell)
            continue;
        for (WORD field : ChangedFields(pItem)) {
            m_pRuleEvaluator->SetChangedFields(pItem);
            m_pRuleEvaluator->SetCell(pCell);
            m_pRuleEvaluator->RecalculateField(field);
        }
    }
    SetMixOfCells(-1);
}

// Fills the history mix fields from the root down. Writing 100 at the root also puts the root into
// the request, from which the queue is filled; children written on the way are queued and handled
// in turn.
void CCalcEngine::SeedHistoryMix(CRequest* pRequest)
{
    BeginPass(pRequest);
    m_pQueue->Clear();
    m_nQueuedItems = 0;
    CFactCell* pRoot = m_pSubcube->GetRootCell();
    if (!m_pRequest || !pRoot)
        return;
    // (Hist mix% field, Hist base field) of each family, per dimension.
    std::vector<std::pair<WORD, WORD>> mixes[3];
    for (int d = 0; d < 3; ++d)
        for (int family = 0; family <= kSpaceFamily; ++family)
            if (const WORD mixField = m_pRuleEvaluator->FindHistoryVersionField(family, d)) {
                mixes[d].emplace_back(mixField, m_pRuleEvaluator->FindHistoryField(family));
                Write(pRoot, mixField, 100);
            }
    EnqueueNewItems(1);
    for (POSITION pos = m_pQueue->GetHeadPosition(); pos;) {
        const POSITION here = pos;
        CQueueElement* pElement = m_pQueue->GetNext(pos);
        if (CCalcQueue::IsSpread(pElement))
            continue;
        CFactCell* pCell = CCalcQueue::GetCell(pElement);
        for (int d = 0; pCell && d < 3; ++d) {
            const auto dimension = static_cast<Dimension>(d);
            const bool top = !m_pSubcube->GetDimenParent(pCell, dimension);
            bool first = true;
            for (CFactCell* pChild : Children(pCell, dimension, true)) {
                for (const auto& [mixField, history] : mixes[d]) {
                    // A child's history of 50 under a parent's 200 gives 25. A family without a
                    // history field counts as parent 0 and gives 0.
                    const double parent = history ? Value(pCell, history) : 0;
                    Write(pChild, mixField, parent == 0 ? 0 : Value(pChild, history) / parent * 100);
                    // Done once per cell, at its first child: a cell at the top of the dimension
                    // is the whole of it.
                    if (first && top)
                        Write(pCell, mixField, 100);
                }
                first = false;
            }
        }
        CCalcQueue::MarkSpread(pElement);
        EnqueueNewItems(1);
        pos = here;
        m_pQueue->GetNext(pos);
    }
    m_pQueue->Clear();
}

// Turns the totals noted by AggregateUp into a request of their own and runs it. When the time
// level preference equals m_nFlushTimeLevel nothing is written and the notes stay.
void CCalcEngine::FlushPendingMlpValues()
{
    std::map<CFactCell*, double>& pending = m_pSubcube->PendingMlpValues();
    if (pending.empty() || CPreference::GetSetting("AUTO_TIME_LEVEL", 51) == m_nFlushTimeLevel)
        return;
    // The subcube owns the new request, so pRequest is only borrowed and must not be used once
    // SetPendingRequest(nullptr) has run.
    m_pSubcube->SetPendingRequest(std::make_unique<CRequest>(m_pSubcube->GetPlanContainer()));
    CRequest* pRequest = m_pSubcube->GetPendingRequest();
    for (const auto& [pCell, value] : pending) {
        CDV number(DV_DOUBLE);
        number.SetNum(value);
        pRequest->SetNewValue(pRequest->AppendChangeItem(pCell), kPendingMlpField, &number);
    }
    // Emptied before the request runs: totals noted during that run would otherwise be thrown away
    // with the old ones.
    pending.clear();
    m_pSubcube->HandleRequest(pRequest);
    if (CPlanContainer* pContainer = m_pSubcube->GetPlanContainer())
        pContainer->RequestApply(*pRequest);
    // The request goes now: the engine must not keep reading its items.
    SetRequest(nullptr);
    m_pSubcube->SetPendingRequest(nullptr);
}
