// CRuleEvaluator: the evaluator of the plan engine's rules. It reads the facts of one plan cell
// as the engine's running request sees them, writes results back into that request, answers
// the rule set's queries and recomputes the fields that depend on a changed field. A division
// by zero in a rule gives 0.
#pragma once

#include "ExprEvaluator.h"

#include "afxtempl.h"

class CCalcEngine;
class CDV;
class CFactCell;
class CRequestItem;
class CSubCubeRuleSet;

class CRuleEvaluator : public CExprEvaluator {
    DECLARE_DYNAMIC(CRuleEvaluator)
public:
    // Keeps the engine (not owned, null allowed) and reads a new rule set on the database
    // layer's current connection; a failure to read it raises the database's exception.
    explicit CRuleEvaluator(CCalcEngine* pEngine);
    ~CRuleEvaluator() override;
    // The rules of the subcube's fields (owned by the evaluator).
    CSubCubeRuleSet* GetRuleSet() const { return m_pRuleSet; }
    CRuleEvaluator(const CRuleEvaluator&) = delete;
    CRuleEvaluator& operator=(const CRuleEvaluator&) = delete;

    // The fact cell the rules read; null leaves the previous one.
    void SetCell(CFactCell* pCell);
    CFactCell* GetCell() const { return m_pCell; }
    // With a running request, the value becomes the field's new value in the fact cell's
    // change item.
    void SetNewValue(WORD field, CDV* pValue);

    // The rule set's answers for a field (measure: the family of a field's rule; version: the
    // number after the comma of a rule's calculation).
    BOOL IsVarianceField(WORD field) const;
    BOOL IsMixField(WORD field) const;
    int GetRuleVersion(WORD field) const;
    WORD GetRuleBaseField(WORD field) const;
    WORD FindRuleField(WORD field, int version) const;
    WORD GetVarianceBaseField(WORD field) const;
    int GetMeasureType(WORD field) const;
    WORD FindWorkingPlanField(int measure, int version) const;
    WORD FindHistoryVersionField(int measure, int version) const;
    WORD FindBottomUpField(int measure, int version) const;
    WORD FindHistoryField(int measure) const;
    CString GetAggregationType(WORD field, int dimension) const;
    CString GetRuleCalculation(WORD field) const;
    WORD GetFirstDependentField(WORD field) const;
    WORD GetNextDependentField(WORD field) const;
    CString GetFieldVersion(WORD field) const;
    BOOL IsUnpairedField(WORD field) const;
    WORD GetPairedField(WORD field) const;
    // The schema map's calculation of a calculated field; empty for other fields.
    CString GetMapCalculation(WORD field) const;

    // The fields the user changed in the request item being processed.
    void SetChangedFields(CRequestItem* pItem);
    BOOL IsChangedField(WORD field) const;

    // Reads "{a},{b}" into the pair fields; digits count, every other character is skipped,
    // and "}," ends the first field. A text without "}," gives all its digits as the second.
    // A field of more than seven digits or beyond the 16-bit field ids leaves both fields 0 and
    // answers FALSE.
    BOOL ParseFieldPair(const CString& text);
    WORD GetFirstPairField() const { return m_wFirstPairField; }
    WORD GetSecondPairField() const { return m_wSecondPairField; }
    // (A / B - 1) x 100 of the pair's values; 100 when B is 0; 0 without both fields.
    double GetVariancePercent(const CString& text);
    // The fact cell's share, in percent, of its parent's history value of the field's measure;
    // 100 at the top of the dimension, 0 without a history field or a parent value.
    double GetHistoryMixPercent(WORD field, int dimension);
    // Recomputes a field and its dependents that the user did not change, then forgets the
    // changed fields.
    void RecalculateField(WORD field);
    // Whether RecalculateField of the field can write anything: an expression of its own, or
    // a dependent with one, that is not a mix% (mix% dependents are left to the engine).
    bool CanRecalculate(WORD field);
    // Spreads a variance field onto the working-plan field of its pair.
    void ApplyVariance(WORD field);

protected:
    // The fact cell's value of the field; 0 for field 0 and for a null value.
    double GetValue(WORD field, int* isText) override;

private:
    double ValueIn(CFactCell* pCell, WORD field) const;
    // The rule's calculation, else the map's.
    CString ExpressionOf(WORD field) const;
    // Evaluates an expression and writes it as the field's new value; an error shows its
    // message and writes nothing.
    void EvaluateInto(WORD field, const CString& expression);
    void WriteNumber(WORD field, double number);

    CFactCell* m_pCell = nullptr;     // not owned
    CCalcEngine* m_pEngine;           // not owned
    CSubCubeRuleSet* m_pRuleSet;      // owned
    CMap<WORD, WORD, WORD, WORD> m_changedFields;
    WORD m_wFirstPairField = 0;
    WORD m_wSecondPairField = 0;
};
