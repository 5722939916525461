/*
 * Evaluates rule expressions against one current fact cell and sends the results to the engine's
 * request as new values, not into the cell itself. A caller sets the cell, then loads the user's
 * changed fields, then asks for a recalculation; those changed fields are never overwritten here.
 * Reads go through the engine when there is one, otherwise straight to the cell. Questions about
 * rules are passed on to the owned rule set, and the schema map supplies a formula where the rule
 * set has none. The pair fields are shared scratch state that each variance calculation parses
 * afresh.
 */
#include "RuleEvaluator.h"

#include "finplan/CalcEngine.h"
#include "ExprEvalError.h"
#include "FactCell.h"
#include "Request.h"
#include "RequestItem.h"
#include "finplan/SubCubeRuleSet.h"
#include "finplan/Subcube.h"

#include "DV.h"
#include "MapField.h"
#include "SchemaMapping.h"

IMPLEMENT_DYNAMIC(CRuleEvaluator, CExprEvaluator)

CRuleEvaluator::CRuleEvaluator(CCalcEngine* pEngine) : m_pEngine(pEngine), m_pRuleSet(new CSubCubeRuleSet) {}

CRuleEvaluator::~CRuleEvaluator()
{
    delete m_pRuleSet;
}

void CRuleEvaluator::SetCell(CFactCell* pCell)
{
    if (pCell)
        m_pCell = pCell;
}

double CRuleEvaluator::ValueIn(CFactCell* pCell, WORD field) const
{
    // A field that is not found, is null or has no number counts as 0, so rule arithmetic never
    // has to deal with missing facts.
    CDV value;
    const BOOL found = m_pEngine ? m_pEngine->GetCellValue(pCell, field, &value) : pCell->GetValue(field, &value);
    double number = 0;
    if (!found || value.IsNull() || !value.GetNum(&number))
        return 0;
    return number;
}

double CRuleEvaluator::GetValue(WORD field, int* isText)
{
    // Cleared before any return or throw: values from this evaluator are always numbers.
    if (isText)
        *isText = 0;
    // Field 0 is answered before the cell is checked, so it gives 0 even when no cell is set; any
    // other field without a cell throws.
    if (field == 0)
        return 0;
    if (!m_pCell)
        ThrowExprEvalMemoryException(CExprEvalError::unknownField);
    return ValueIn(m_pCell, field);
}

void CRuleEvaluator::SetNewValue(WORD field, CDV* pValue)
{
    // Without an engine, a cell or a running request the value is dropped silently, so callers
    // need not check first.
    if (!m_pEngine || !m_pCell || !m_pEngine->GetRequest())
        return;
    const int index = m_pEngine->GetChangeItemIndex(m_pCell);
    m_pEngine->GetRequest()->SetNewValue(index, field, pValue);
}

BOOL CRuleEvaluator::IsVarianceField(WORD field) const
{
    return m_pRuleSet->IsVarianceRule(field);
}

BOOL CRuleEvaluator::IsMixField(WORD field) const
{
    return m_pRuleSet->IsMixRule(field);
}

int CRuleEvaluator::GetRuleVersion(WORD field) const
{
    return m_pRuleSet->GetRuleDimension(field);
}

WORD CRuleEvaluator::GetRuleBaseField(WORD field) const
{
    return m_pRuleSet->GetReferencedField(field);
}

WORD CRuleEvaluator::FindRuleField(WORD field, int version) const
{
    return m_pRuleSet->FindMixField(field, version);
}

WORD CRuleEvaluator::GetVarianceBaseField(WORD field) const
{
    return m_pRuleSet->GetVarianceBaseField(field);
}

int CRuleEvaluator::GetMeasureType(WORD field) const
{
    return m_pRuleSet->GetFamily(field);
}

WORD CRuleEvaluator::FindWorkingPlanField(int measure, int version) const
{
    return m_pRuleSet->FindWorkingPlanField(measure, version);
}

WORD CRuleEvaluator::FindHistoryVersionField(int measure, int version) const
{
    return m_pRuleSet->FindHistoryField(measure, version);
}

WORD CRuleEvaluator::FindBottomUpField(int measure, int version) const
{
    return m_pRuleSet->FindBottomUpField(measure, version);
}

// The names cross here: this asks the rule set's FindHistoryBaseField, while the rule set's own
// FindHistoryField is reached through FindHistoryVersionField.
WORD CRuleEvaluator::FindHistoryField(int measure) const
{
    return m_pRuleSet->FindHistoryBaseField(measure);
}

CString CRuleEvaluator::GetAggregationType(WORD field, int dimension) const
{
    return m_pRuleSet->GetAggregationType(field, dimension);
}

CString CRuleEvaluator::GetRuleCalculation(WORD field) const
{
    return m_pRuleSet->GetCalculation(field);
}

WORD CRuleEvaluator::GetFirstDependentField(WORD field) const
{
    return m_pRuleSet->GetFirstDependent(field);
}

WORD CRuleEvaluator::GetNextDependentField(WORD field) const
{
    return m_pRuleSet->GetNextDependent(field);
}

CString CRuleEvaluator::GetFieldVersion(WORD field) const
{
    return m_pRuleSet->GetFieldVersion(field);
}

BOOL CRuleEvaluator::IsUnpairedField(WORD field) const
{
    return m_pRuleSet->IsUnpairedField(field);
}

WORD CRuleEvaluator::GetPairedField(WORD field) const
{
    return m_pRuleSet->GetPairedField(field);
}

CString CRuleEvaluator::GetMapCalculation(WORD field) const
{
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    CMapField* pField = nullptr;
    // The column type is tested before GetCalculation is dereferenced, so only calculated columns
    // reach that call.
    if (!pMap || !pMap->GetField(field, pField) || !pField || pField->GetColumnType() != TSX_CALCULATED)
        return CString();
    return pField->GetCalculation()->GetCalculation();
}

void CRuleEvaluator::SetChangedFields(CRequestItem* pItem)
{
    // Emptied first, so a null item leaves no field marked as changed. Field id 0 ends the walk
    // below and can never be in the set.
    m_changedFields.RemoveAll();
    if (!pItem)
        return;
    POSITION pos = nullptr;
    for (WORD field = pItem->GetFirstNewFieldId(pos); field; field = pItem->GetNextNewFieldId(pos))
        m_changedFields.SetAt(field, field);
}

BOOL CRuleEvaluator::IsChangedField(WORD field) const
{
    WORD value = 0;
    return m_changedFields.Lookup(field, value);
}

BOOL CRuleEvaluator::ParseFieldPair(const CString& text)
{
    constexpr int maxDigits = 7;
    // Both fields are zeroed before parsing, because GetVariancePercent ignores the result and
    // relies on zeros to recognise a failed parse.
    m_wFirstPairField = 0;
    m_wSecondPairField = 0;
    long first = 0, segment = 0;
    int digits = 0;
    BOOL fits = TRUE;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // Seven digits keep the sum at or below 9,999,999, which a 32-bit long holds; the
            // range check against 16 bits can then be trusted to see the real number.
            if (++digits > maxDigits)
                fits = FALSE;
            else
                segment = segment * 10 + (c - '0');
        } else if (c == '}' && i + 1 < length && text[i + 1] == ',') {
            // For "{12},{345}" the "}," stores 12 and restarts the count, and the end of the text
            // leaves 345 in segment as the second field.
            first = segment;
            segment = 0;
            digits = 0;
            fits = fits && first <= 0xFFFF;
        }
    }
    if (!fits || segment > 0xFFFF)
        return FALSE;
    m_wFirstPairField = static_cast<WORD>(first);
    m_wSecondPairField = static_cast<WORD>(segment);
    return TRUE;
}

double CRuleEvaluator::GetVariancePercent(const CString& text)
{
    ParseFieldPair(text);
    if (!m_wFirstPairField || !m_wSecondPairField || !m_pCell)
        return 0;
    const double a = GetValue(m_wFirstPairField, nullptr);
    const double b = GetValue(m_wSecondPairField, nullptr);
    // Tested before the division. Otherwise values of 150 and 100 give (1.5 - 1) x 100 = 50.
    if (b == 0)
        return 100;
    return (a / b - 1) * 100;
}

double CRuleEvaluator::GetHistoryMixPercent(WORD field, int dimension)
{
    // The field's measure selects the history field, and both cells are read for that same field:
    // 30 in the cell and 120 in the parent give 25.
    const WORD history = FindHistoryField(GetMeasureType(field));
    if (!history || !m_pCell)
        return 0;
    CFactCell* pParent = m_pEngine && m_pEngine->GetSubcube()
                             ? m_pEngine->GetSubcube()->GetDimenParent(m_pCell, static_cast<Dimension>(dimension))
                             : m_pCell->GetDimenParent(static_cast<Dimension>(dimension));
    if (!pParent)
        return 100;
    const double x = ValueIn(pParent, history);
    const double y = ValueIn(m_pCell, history);
    return x == 0 ? 0 : y / x * 100;
}

CString CRuleEvaluator::ExpressionOf(WORD field) const
{
    CString expression = GetRuleCalculation(field);
    if (expression.IsEmpty())
        expression = GetMapCalculation(field);
    return expression;
}

void CRuleEvaluator::WriteNumber(WORD field, double number)
{
    CDV value(DV_DOUBLE);
    value.SetNum(number);
    SetNewValue(field, &value);
}

void CRuleEvaluator::EvaluateInto(WORD field, const CString& expression)
{
    SetExpression(expression);
    try {
        // Evaluate must finish before WriteNumber runs, so an expression that throws leaves the
        // field's value as it was.
        WriteNumber(field, Evaluate());
    } catch (CExprEvalError* e) {
        e->Explain();
        // The exception is caught by pointer, so it has to be released here.
        e->Delete();
    }
}

void CRuleEvaluator::RecalculateField(WORD field)
{
    if (!m_pCell)
        return;
    CString expression = ExpressionOf(field);
    // The field's own formula runs before its dependents, so they can read the fresh result
    // through the request. Variance and mix formulas are not evaluated as expressions.
    if (!expression.IsEmpty() && !IsChangedField(field)) {
        expression.MakeUpper();
        if (expression.Find("VAR") < 0 && expression.Find("MIX") < 0)
            EvaluateInto(field, expression);
    }
    // The next call is given the field, not the last dependent, so the position of the walk is not
    // held here.
    for (WORD dependent = GetFirstDependentField(field); dependent; dependent = GetNextDependentField(field)) {
        WORD target = dependent;
        const WORD paired = GetPairedField(dependent);
        // A dependent's pair partner is recomputed in its place, unless the partner is the field
        // that started this: for field 5, a dependent 8 paired with 9 gives 9, but paired with 5
        // it stays 8.
        if (paired && paired != field)
            target = paired;
        CString formula = ExpressionOf(target);
        if (formula.IsEmpty() || IsChangedField(target))
            continue;
        formula.MakeUpper();
        if (formula.Find("VAR") >= 0)
            WriteNumber(target, GetVariancePercent(formula));
        else if (formula.Find("MIX") < 0)
            EvaluateInto(target, formula);
    }
    // The set serves one recalculation; SetChangedFields must be called again before the next.
    m_changedFields.RemoveAll();
}

// Repeats the choices of RecalculateField without evaluating, so the two must change together. It
// looks at neither the cell nor the changed fields, so true does not promise a write.
bool CRuleEvaluator::CanRecalculate(WORD field)
{
    CString expression = ExpressionOf(field);
    expression.MakeUpper();
    if (!expression.IsEmpty() && expression.Find("VAR") < 0 && expression.Find("MIX") < 0)
        return true;
    for (WORD dependent = GetFirstDependentField(field); dependent; dependent = GetNextDependentField(field)) {
        WORD target = dependent;
        const WORD paired = GetPairedField(dependent);
        if (paired && paired != field)
            target = paired;
        CString formula = ExpressionOf(target);
        formula.MakeUpper();
        if (!formula.IsEmpty() && (formula.Find("VAR") >= 0 || formula.Find("MIX") < 0))
            return true;
    }
    return false;
}

void CRuleEvaluator::ApplyVariance(WORD field)
{
    const CString calculation = GetRuleCalculation(field);
    if (calculation.IsEmpty() || !m_pCell)
        return;
    ParseFieldPair(calculation);
    WORD target = 0, base = 0;
    // The first field of the pair wins when both have version WP; with neither, nothing is
    // written.
    if (GetFieldVersion(m_wFirstPairField) == "WP") {
        target = m_wFirstPairField;
        base = m_wSecondPairField;
    } else if (GetFieldVersion(m_wSecondPairField) == "WP") {
        target = m_wSecondPairField;
        base = m_wFirstPairField;
    } else {
        return;
    }
    if (IsChangedField(target))
        return;
    // A variance of 50 on a base of 100 writes 1.5 x 100 = 150.
    const double variance = GetValue(field, nullptr);
    WriteNumber(target, (variance / 100 + 1) * GetValue(base, nullptr));
}
