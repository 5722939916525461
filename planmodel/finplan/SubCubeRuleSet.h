// The calculation and aggregation rules of plan fields, read whole from tsyapp.calcrules and
// tsyapp.aggregations_lkup when the rule set is made and answered from memory afterwards.
//
// Every map has the framework map's fixed bucket order; "the first rule" of a lookup and the
// order of a field's dependents follow it.
#pragma once

#include "afx.h"
#include "afxtempl.h"

#include <vector>

// One aggregation rule: how a field rolls up along each dimension ("SUM", "AVG", "WAVG",
// "CALC"; kept as stored).
class CSubCubeAggRule {
public:
    CSubCubeAggRule(const CString& id, const CString& locType, const CString& merchType, const CString& timeType);

    CString m_id;
    CString m_locType;
    CString m_merchType;
    CString m_timeType;
};

// One calculation rule of a field.
class CSubCubeCalcRule {
public:
    // The calculation is kept in lower case; the field id is read as atoi does, in 16 bits.
    CSubCubeCalcRule(const CString& family, const CString& title, const CString& fieldId, const CString& calculation,
                     const CString& version, const CString& aggRuleId);

    // The text strictly between the first "(" and the last ")" when at least two characters
    // lie between them ("{500},0"); empty otherwise.
    CString MixKey() const;

    CString m_family;       // field_type: "Sales", "Margin", ...
    CString m_version;      // "Hist", "WP", "BU" or another text
    CString m_title;
    CString m_calculation;  // lower case
    CString m_aggRuleId;
    WORD m_fieldId;
    unsigned m_mix : 1;       // the calculation mentions "mix"
    unsigned m_variance : 1;  // the calculation mentions "var"
    int m_dependentCursor = 0;
    CWordArray m_dependents;  // the fields whose calculation mentions this field's number
};

class CSubCubeRuleSet {
public:
    // Reads both tables on the database layer's current connection. A failure to open a
    // table raises the database's exception and no rule set results.
    CSubCubeRuleSet();
    ~CSubCubeRuleSet();
    CSubCubeRuleSet(const CSubCubeRuleSet&) = delete;
    CSubCubeRuleSet& operator=(const CSubCubeRuleSet&) = delete;

    // The family of the field's rule: "Sales" 0, "Margin" 1, "Inventory" 2, "Markdown" 3,
    // "Receipts" 4, "Price" 5, "Space" 6; -1 for other names and fields without a rule.
    int GetFamily(WORD field) const;
    // The family of a name, without "Space" (-1 for it).
    static int FamilyFromName(const CString& name);

    // Texts of the field's rule; empty without one. The aggregation type is the one for a
    // dimension (0 merchandise, 1 location, 2 time) of the rule's aggregation rule.
    CString GetFieldVersion(WORD field) const;
    void GetFieldVersion(CString& version, WORD field) const { version = GetFieldVersion(field); }
    CString GetCalculation(WORD field) const;
    void GetCalculation(CString& calculation, WORD field) const { calculation = GetCalculation(field); }
    CString GetAggregationType(WORD field, int dimension) const;
    void GetAggregationType(CString& type, WORD field, int dimension) const
    {
        type = GetAggregationType(field, dimension);
    }

    BOOL IsMixRule(WORD field) const;
    // Every mix% field of the rules, by field id.
    std::vector<WORD> GetMixFields() const;
    BOOL IsVarianceRule(WORD field) const;
    // Of a mix% field: the digit after the first comma of its calculation (the first
    // character without a comma), 0 when not a digit or not a mix% field.
    int GetRuleDimension(WORD field) const;
    // Of a mix% field: the digits inside its braces (several groups joined, an unclosed one
    // to the end); 0 without.
    WORD GetReferencedField(WORD field) const;
    // The mix% field whose key is exactly "{base},dimension"; 0 when none.
    WORD FindMixField(WORD base, int dimension) const;
    // Of a variance field: the number in its first pair of braces; 0 otherwise.
    WORD GetVarianceBaseField(WORD field) const;

    // The first non-mix "Hist" rule of the family; 0 when none.
    WORD FindHistoryBaseField(int family) const;
    // The first mix% rule of the family and version "Hist", "WP" or "BU" whose dimension
    // (as GetRuleDimension reads it) is the one asked; 0 when none.
    WORD FindHistoryField(int family, int dimension) const { return FindMixOfVersion("Hist", family, dimension); }
    WORD FindWorkingPlanField(int family, int dimension) const { return FindMixOfVersion("WP", family, dimension); }
    WORD FindBottomUpField(int family, int dimension) const { return FindMixOfVersion("BU", family, dimension); }

    // The field's dependents one by one; the cursor lives in the rule, so a nested walk of
    // the same field restarts the outer one. 0 at the end (and after it) or without a rule.
    WORD GetFirstDependent(WORD field);
    WORD GetNextDependent(WORD field);

    BOOL IsUnpairedField(WORD field) const;
    // The field paired with it (looked up in one direction only); 0 when none.
    WORD GetPairedField(WORD field) const;

    // The fixed field pairs, read directly by the rule evaluator.
    CMap<WORD, WORD, WORD, WORD> m_fieldPairs;

private:
    // Deletes every rule and empties the maps.
    void Clear();
    void ReadAggregationRules();
    void ReadCalculationRules();
    void AddCalculationRule(CSubCubeCalcRule* pRule);
    void BuildDependents();
    CSubCubeCalcRule* Rule(WORD field) const;
    CSubCubeCalcRule* MixRule(WORD field) const;
    WORD FindMixOfVersion(LPCTSTR version, int family, int dimension) const;

    CMap<WORD, WORD, CSubCubeCalcRule*, CSubCubeCalcRule*> m_rules;     // owns the rules
    CMap<WORD, WORD, CSubCubeCalcRule*, CSubCubeCalcRule*> m_mixRules;  // shares them
    CMapStringToPtr m_mixKeys;                                          // key -> CSubCubeCalcRule*
    CMapStringToPtr m_aggRules;                                         // owns CSubCubeAggRule*
};
