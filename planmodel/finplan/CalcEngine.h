// CCalcEngine: the spreading and aggregation engine of a subcube. While a change request runs,
// the engine's changes of fact cells go into it, one change item per fact cell, and the values
// it reads are the ones that request gives them. A handled request has been checked, its mix%
// groups applied, every changed value spread down to the children in each dimension and every
// touched parent totalled up again; the caller applies it as a whole. Its rule evaluator
// recomputes the fields that depend on a changed field.
#pragma once

#include "Dimension.h"
#include "finplan/PlanColumns.h"

#include "afx.h"
#include "afxcoll.h"
#include "afxtempl.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CCalcQueue;
class CChangedFieldSet;
class CCubeCell;
struct CQueueElement;
class CDV;
class CFactCell;
class CRequest;
class CRequestItem;
class CRuleEvaluator;
class CSubcube;

class CCalcEngine {
public:
    // Makes the rule evaluator, which reads the rule set from the database layer's current
    // connection (its exception passes to the caller).
    explicit CCalcEngine(CSubcube* pSubcube);
    ~CCalcEngine();
    CCalcEngine(const CCalcEngine&) = delete;
    CCalcEngine& operator=(const CCalcEngine&) = delete;

    // The running request (not owned; null: none). A new request forgets the fact cells'
    // change items of the last one.
    void SetRequest(CRequest* pRequest);
    CRequest* GetRequest() const { return m_pRequest; }
    CSubcube* GetSubcube() const { return m_pSubcube; }
    // The global plan's type sets the order of the dimension passes: 0 merchandise,
    // location, time; 1 location, merchandise, time.
    void SetDimensionOrder(int planType) { m_nPlanType = planType; }
    int GetPlanType() const { return m_nPlanType; }
    // The dimension of the pass (0 to 2) in that order.
    Dimension GetPassDimension(int pass) const;
    CRuleEvaluator* GetRuleEvaluator() const { return m_pRuleEvaluator.get(); }

    // Checks the request, applies its mix% groups, spreads and totals it, all into the
    // request. 1 accepted; 0 refused after the message was shown (new values written by then
    // stay in the request; the subcube empties it).
    int HandleRequest(CRequest* pRequest);

    // The field's value as the running request sees it: the new value of the cell's change
    // item when it has one for the field, else the cell's own value. The holder is null when
    // there is no value (then 0).
    BOOL GetCellValue(CFactCell* pCell, WORD field, CDV* pValue) const;
    // The index of the cell's change item in the running request, appended on first use;
    // -1 without a running request.
    int GetChangeItemIndex(CFactCell* pCell);
    BOOL IsChangedCell(CFactCell* pCell) const;

    // Queues the request's items not queued yet, at the tail (1) or the head.
    void EnqueueNewItems(int toTail);
    // Spreads the item's changed fields to the children of its cell in the dimension; with
    // the BU flag, children without a value take the bottom-up mix.
    void SpreadDown(CRequestItem* pItem, Dimension dimension, int bottomUp);
    // Totals the parent of the item's cell in the dimension from its children, once per
    // request and dimension.
    void AggregateUp(CRequestItem* pItem, Dimension dimension);
    // Finishes a plain child total by the field's aggregation type in the dimension.
    void ApplyAggregationType(CFactCell* pParent, double& total, WORD field, Dimension dimension);
    // Applies the changed mix% values of one sibling group; 0 after a refusal's message.
    int ApplyMixChanges(const CObArray& group, Dimension dimension);
    // The percent a child without a value takes of its parent's.
    double GetFallbackMix(CFactCell* pChild, WORD field, Dimension dimension, int bottomUp);

    // Passes that fill a plan: each makes the request the running one and adds its new values
    // to it; none checks the request. With the BU flag the first item's merchandise pass
    // spreads by the bottom-up mix.
    void SpreadTopDown(CRequest* pRequest, int bottomUp);
    // Copies the cells' values to their children by the working plan's mix% in the dimension.
    void SpreadByPlanMix(CRequest* pRequest, Dimension dimension);
    void SpreadCellByPlanMix(CRequestItem* pItem, Dimension dimension);
    // Totals the items' parents up, in merchandise only or in all three dimensions; parents
    // totalled since the last handled request are left.
    void AggregateBottomUp(CRequest* pRequest, BYTE merchandiseOnly);
    void SetMixOfRequestCells(CRequest* pRequest);
    // Writes the history mix% of every cell below the root, the root's 100.
    void SeedHistoryMix(CRequest* pRequest);
    // Calculates and applies the pending join space totals, unless the join that changed is
    // at the AUTO_TIME_LEVEL time level (they then stay pending).
    void FlushPendingMlpValues();
    void SetFlushTimeLevel(int level) { m_nFlushTimeLevel = level; }
    int GetFlushTimeLevel() const { return m_nFlushTimeLevel; }

    // Whether passes number the cells below the request's and read child sets and values
    // from the numbering (on by default); the results are the same either way.
    void SetNumbering(bool on);
    // Numbers the cell and the cells below it now, as a pass would (when numbering is on),
    // and reads their values of the fields, so that the next passes find them made.
    void NumberCells(CFactCell* pTop, const WORD* pFields, int count);

    // Parents already totalled in the running request, by "(row id, dimension)".
    const std::unordered_set<std::string>& GetProcessedParents() const { return m_processed; }

private:
    // What the rule set says of a field, looked up once per pass: a spread asks the same few
    // fields again for every cell it reaches.
    struct FieldRules {
        bool mix = false;
        bool variance = false;
        bool unpaired = false;
        bool space = false;      // the Space family counts joined children
        bool recalculates = false;  // a recalculation of it can write something (CanRecalculate)
        CString type[3];         // aggregation type per dimension, upper case
        WORD mixField[3] = {};   // FindRuleField per dimension
    };
    const FieldRules& RulesOf(WORD field);

    // The value GetCellValue gives, without a copy, when the cell's change item or the cell
    // holds it as it is (own: the cell gave it); null when only GetCellValue can tell.
    const CDV* Held(CFactCell* pCell, WORD field, bool& own) const;
    // The number of the cell's change item for the field, without making a value (0 for a
    // null or no number); false when the item does not hold the field's value as it is.
    bool ItemNumber(CFactCell* pCell, WORD field, double& number) const;
    double Value(CFactCell* pCell, WORD field) const;
    bool IsNull(CFactCell* pCell, WORD field) const;
    void Write(CFactCell* pCell, WORD field, double number);
    // The value as the request sees it; pOwn is the cell's own value when the cell gave it
    // (not its item), else null. A value that had to be copied is copied into scratch.
    double Value(CFactCell* pCell, WORD field, const CDV*& pOwn, CDV& scratch) const;
    // Write, given the cell's value of the field just read (stored: the value its row holds
    // as it is, OwnValue's).
    void Write(CFactCell* pCell, WORD field, double number, const CDV* pOwn, bool stored);
    // Whether the change at the index is still kept as numbers by the request.
    bool IsKept(int index) const;
    double HistoryMix(CFactCell* pCell, WORD field, Dimension dimension);
    // Children in the dimension; joined ones only when asked.
    std::vector<CFactCell*> Children(const CFactCell* pCell, Dimension dimension, bool withJoined) const;
    static CFactCell* CellOf(CRequestItem* pItem);
    static CFactCell* CellOf(const CCubeCell* pCell);
    // The element's request item, made when its request kept it as numbers.
    CRequestItem* ItemOf(CQueueElement* pElement) const;
    // A copy of the item's changed fields: the loops over them may give the item more.
    static CChangedFieldSet ChangedFields(CRequestItem* pItem);
    static CString UpperType(const CString& type);
    void MapRequestItems();
    void BeginPass(CRequest* pRequest);
    // The closing step of the passes: each changed plain field's mix% from its parent's
    // value, in one dimension or (-1) all three.
    void SetMixOfCells(int dimension);
    void SpreadPass();
    // SpreadDown of an item whose cell is known (null: none).
    void SpreadDown(CRequestItem* pItem, CFactCell* pCell, Dimension dimension, int bottomUp);
    // SpreadDown of a queued element, without making a change kept as numbers when none of
    // its fields is evaluated.
    void SpreadDownAt(CQueueElement* pElement, Dimension dimension, int bottomUp);
    // The shares of the fields' values that the cell's children take in the dimension.
    void SpreadFields(CFactCell* pCell, const CChangedFieldSet& fields, Dimension dimension, int bottomUp);
    void AggregationPass();

    std::unique_ptr<CCalcQueue> m_pQueue;
    CRequest* m_pRequest = nullptr;
    CSubcube* m_pSubcube;
    std::unique_ptr<CRuleEvaluator> m_pRuleEvaluator;
    int m_nPlanType = 0;
    // The cells' item indexes, kept on the cells themselves under the number of the running
    // pass: a spread reaches every cell below the changed one and looks each up several
    // times. Clearing starts a new pass, which no cell's mark matches.
    // A numbered cell's index is kept in flat arrays by its number instead.
    class CellItems {
    public:
        CellItems() { Clear(); }
        void Clear();
        // Numbered cells (of these columns, null: none) keep their index by number.
        void UseNumbers(const CPlanColumns* pColumns);
        // The cell's index, or -1.
        int Find(const CFactCell* pCell) const;
        void Set(const CFactCell* pCell, int index);
        int FindAt(int n) const
        {
            return m_passes[static_cast<size_t>(n)] == m_nPass ? m_indexes[static_cast<size_t>(n)] : -1;
        }
        void SetAt(int n, int index)
        {
            m_passes[static_cast<size_t>(n)] = m_nPass;
            m_indexes[static_cast<size_t>(n)] = index;
        }

        // The cell's number when the indexes are kept by number, else -1.
        int NumberOf(const CFactCell* pCell) const;

    private:
        unsigned long long m_nPass = 0;
        const CPlanColumns* m_pColumns = nullptr;
        unsigned long long m_nColumnsId = 0;
        std::vector<unsigned long long> m_passes;
        std::vector<int> m_indexes;
    };
    // Numbers the running request's cells and those below them (when numbering is on).
    void NumberRequestCells();
    // The number of the cell of request index i, or -1.
    int SlotNumber(int i, const CFactCell* pCell) const;
    // Appends a change kept as numbers of the numbered cell, whose row holds the field's
    // number as it is (the column says so).
    void AppendHeld(int n, WORD field, const CPlanColumns::Column& column, double number);
    CPlanColumns m_columns;
    bool m_bNumbering = true;
    // The cell numbers of request indexes, where known (-2: ask the cell).
    std::vector<int> m_slotNumbers;
    CellItems m_changeItems;
    std::unordered_set<std::string> m_processed;
    std::unordered_map<WORD, FieldRules> m_fieldRules;
    // The last field asked of RulesOf: a spread asks the same one for cell after cell.
    WORD m_nLastRulesField = 0;
    const FieldRules* m_pLastRules = nullptr;
    int m_nFlushTimeLevel = 0;
    // Items of the running request already queued.
    int m_nQueuedItems = 0;
};
