/*
 * Loads the aggregation and calculation rules from their tables once, in the constructor, and then
 * answers lookups by field id from memory. Calculation rules refer to aggregation rules by id and
 * to other fields by numbers inside their calculation text, which the lookups parse on demand. The
 * main rule map and the aggregation map own their objects, while the two mix maps only point at
 * rules of the main map. Lookups that find nothing answer 0, -1, an empty text or null.
 */
#include "finplan/SubCubeRuleSet.h"

#include "finplan/RuleRecordsets.h"

#include "LorvantiDb.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace {

// The position in this array is the family number that FamilyFromName returns, so reordering the
// names changes the numbers callers get.
const LPCTSTR kFamilies[] = {"Sales", "Margin", "Inventory", "Markdown", "Receipts", "Price"};

// The number atoi reads from a text, kept in 16 bits.
WORD FieldNumber(const CString& text)
{
    // Text that does not start with a number gives 0. Larger numbers wrap: 70000 becomes 70000 -
    // 65536 = 4464.
    return static_cast<WORD>(std::atoi(text));
}

CString DecimalText(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

// Opens a rule table's recordset as the database layer opens its cursors and puts it on its
// first row.
void OpenWhole(CRecordset& rs)
{
    if (!rs.IsOpen())
        rs.Open(CLorvantiDb::m_CursorType, NULL, CRecordset::none);
    // An empty recordset stands at BOF, and MoveFirst would throw there; a forward-only one cannot
    // scroll and is already on its first row after opening.
    if (!rs.IsBOF() && rs.CanScroll())
        rs.MoveFirst();
}

}  // namespace

CSubCubeAggRule::CSubCubeAggRule(const CString& id, const CString& locType, const CString& merchType,
                                 const CString& timeType)
    : m_id(id), m_locType(locType), m_merchType(merchType), m_timeType(timeType)
{
}

CSubCubeCalcRule::CSubCubeCalcRule(const CString& family, const CString& title, const CString& fieldId,
                                   const CString& calculation, const CString& version, const CString& aggRuleId)
    : m_family(family), m_version(version), m_title(title), m_calculation(calculation), m_aggRuleId(aggRuleId),
      m_fieldId(FieldNumber(fieldId)), m_mix(0), m_variance(0)
{
    // Lower case comes first so that the searches for "mix" and "var" ignore the case used in the
    // table. The lookups later parse this lowered text as well.
    m_calculation.MakeLower();
    m_mix = m_calculation.Find("mix") >= 0;
    m_variance = m_calculation.Find("var") >= 0;
}

// Takes what stands between the first opening and the last closing parenthesis: "mix%({15202},1)"
// gives "{15202},1", the form FindMixField builds. Fewer than two characters, or a missing
// parenthesis, gives an empty key, which is not entered in the key map.
CString CSubCubeCalcRule::MixKey() const
{
    const int open = m_calculation.Find('(');
    const int close = m_calculation.ReverseFind(')');
    if (open < 0 || close - open - 1 < 2)
        return CString();
    return m_calculation.Mid(open + 1, close - open - 1);
}

CSubCubeRuleSet::CSubCubeRuleSet()
{
    // The destructor does not run for an object whose constructor throws, so the rules read so far
    // have to be deleted here before the exception goes on.
    try {
        ReadAggregationRules();
        ReadCalculationRules();
    } catch (...) {
        Clear();
        throw;
    }
    m_fieldPairs.SetAt(15202, 25227);
    m_fieldPairs.SetAt(25232, 25235);
    m_fieldPairs.SetAt(25252, 25262);
    m_fieldPairs.SetAt(15203, 15203);
}

CSubCubeRuleSet::~CSubCubeRuleSet() { Clear(); }

// Deletes each calculation rule through m_rules alone. The two mix maps point at the same objects,
// so they are just emptied; deleting through them too would free a rule twice.
void CSubCubeRuleSet::Clear()
{
    POSITION pos = m_rules.GetStartPosition();
    while (pos) {
        WORD field;
        CSubCubeCalcRule* pRule;
        m_rules.GetNextAssoc(pos, field, pRule);
        delete pRule;
    }
    m_rules.RemoveAll();
    m_mixRules.RemoveAll();
    m_mixKeys.RemoveAll();
    pos = m_aggRules.GetStartPosition();
    while (pos) {
        CString id;
        void* pRule;
        m_aggRules.GetNextAssoc(pos, id, pRule);
        delete static_cast<CSubCubeAggRule*>(pRule);
    }
    m_aggRules.RemoveAll();
    m_fieldPairs.RemoveAll();
}

void CSubCubeRuleSet::ReadAggregationRules()
{
    auto rs = std::make_unique<CAggRuleRecSet>(CLorvantiDb::GetDB());
    OpenWhole(*rs);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        void* pOld = nullptr;
        // A later row of the same id replaces the earlier, which nothing reaches any more.
        if (m_aggRules.Lookup(rs->m_aggRuleId, pOld))
            delete static_cast<CSubCubeAggRule*>(pOld);
        m_aggRules.SetAt(rs->m_aggRuleId,
                         new CSubCubeAggRule(rs->m_aggRuleId, rs->m_locType, rs->m_merchType, rs->m_timeType));
    }
    rs->Close();
}

void CSubCubeRuleSet::ReadCalculationRules()
{
    auto rs = std::make_unique<CCalcRuleRecSet>(CLorvantiDb::GetDB());
    OpenWhole(*rs);
    for (; !rs->IsEOF(); rs->MoveNext())
        AddCalculationRule(new CSubCubeCalcRule(rs->m_fieldType, rs->m_title, rs->m_fieldId, rs->m_calculation,
                                                rs->m_fieldVersion, rs->m_aggRuleId));
    rs->Close();
    // Runs after the last row because a rule may mention fields whose rows come later. It appends
    // to the dependents, so it should run once per load.
    BuildDependents();
}

// Takes ownership of the rule.
void CSubCubeRuleSet::AddCalculationRule(CSubCubeCalcRule* pRule)
{
    // A later row of the same field replaces the earlier one in every map, and the earlier
    // rule goes.
    CSubCubeCalcRule* pOld = nullptr;
    if (m_rules.Lookup(pRule->m_fieldId, pOld)) {
        CSubCubeCalcRule* pMix = nullptr;
        // The old rule's entries are removed only where they still point at it. Another field's
        // rule with the same key may have taken over the key entry, and that one has to stay.
        if (m_mixRules.Lookup(pRule->m_fieldId, pMix) && pMix == pOld)
            m_mixRules.RemoveKey(pRule->m_fieldId);
        void* pKeyed = nullptr;
        // The key is read from the old rule's text, so this must come before the delete.
        const CString oldKey = pOld->MixKey();
        if (!oldKey.IsEmpty() && m_mixKeys.Lookup(oldKey, pKeyed) && pKeyed == pOld)
            m_mixKeys.RemoveKey(oldKey);
        delete pOld;
    }
    m_rules.SetAt(pRule->m_fieldId, pRule);
    if (!pRule->m_mix)
        return;
    m_mixRules.SetAt(pRule->m_fieldId, pRule);
    const CString key = pRule->MixKey();
    // When two fields have the same key, the one read last is what FindMixField returns.
    if (!key.IsEmpty())
        m_mixKeys.SetAt(key, pRule);
}

// Compares every rule with every other and records, for each field, the fields whose calculation
// contains its number. The order of dependents follows the map's iteration, not the table.
void CSubCubeRuleSet::BuildDependents()
{
    for (POSITION outer = m_rules.GetStartPosition(); outer;) {
        WORD field;
        CSubCubeCalcRule* pRule;
        m_rules.GetNextAssoc(outer, field, pRule);
        const CString number = DecimalText(field);
        for (POSITION inner = m_rules.GetStartPosition(); inner;) {
            WORD other;
            CSubCubeCalcRule* pOther;
            m_rules.GetNextAssoc(inner, other, pOther);
            // A plain text test: field 152 is found inside 15202.
            if (other != field && !pOther->m_calculation.IsEmpty() && pOther->m_calculation.Find(number) >= 0)
                pRule->m_dependents.Add(other);
        }
    }
}

CSubCubeCalcRule* CSubCubeRuleSet::Rule(WORD field) const
{
    CSubCubeCalcRule* pRule = nullptr;
    return m_rules.Lookup(field, pRule) ? pRule : nullptr;
}

CSubCubeCalcRule* CSubCubeRuleSet::MixRule(WORD field) const
{
    CSubCubeCalcRule* pRule = nullptr;
    return m_mixRules.Lookup(field, pRule) ? pRule : nullptr;
}

int CSubCubeRuleSet::FamilyFromName(const CString& name)
{
    for (int i = 0; i < static_cast<int>(std::size(kFamilies)); ++i)
        if (name == kFamilies[i])
            return i;
    return -1;
}

int CSubCubeRuleSet::GetFamily(WORD field) const
{
    const CSubCubeCalcRule* pRule = Rule(field);
    if (!pRule)
        return -1;
    // "Space" is numbered here and not in kFamilies. The searches that go through FamilyFromName
    // see -1 for it, so family 6 matches nothing there.
    if (pRule->m_family == "Space")
        return 6;
    return FamilyFromName(pRule->m_family);
}

CString CSubCubeRuleSet::GetFieldVersion(WORD field) const
{
    const CSubCubeCalcRule* pRule = Rule(field);
    return pRule ? pRule->m_version : CString();
}

CString CSubCubeRuleSet::GetCalculation(WORD field) const
{
    const CSubCubeCalcRule* pRule = Rule(field);
    return pRule ? pRule->m_calculation : CString();
}

// Goes from the field to its calculation rule and from there to the aggregation rule. Dimension 0
// is merchandise, 1 location and 2 time; another number, or a missing rule, gives an empty text.
CString CSubCubeRuleSet::GetAggregationType(WORD field, int dimension) const
{
    const CSubCubeCalcRule* pRule = Rule(field);
    void* pFound = nullptr;
    if (!pRule || !m_aggRules.Lookup(pRule->m_aggRuleId, pFound))
        return CString();
    const auto* pAgg = static_cast<const CSubCubeAggRule*>(pFound);
    switch (dimension) {
    case 0:
        return pAgg->m_merchType;
    case 1:
        return pAgg->m_locType;
    case 2:
        return pAgg->m_timeType;
    default:
        return CString();
    }
}

BOOL CSubCubeRuleSet::IsMixRule(WORD field) const
{
    const CSubCubeCalcRule* pRule = Rule(field);
    return pRule && pRule->m_mix;
}

std::vector<WORD> CSubCubeRuleSet::GetMixFields() const
{
    std::vector<WORD> fields;
    for (POSITION pos = m_rules.GetStartPosition(); pos;) {
        WORD field = 0;
        CSubCubeCalcRule* pRule = nullptr;
        m_rules.GetNextAssoc(pos, field, pRule);
        if (pRule && pRule->m_mix)
            fields.push_back(field);
    }
    // The map hands out its entries in no useful order; sorting makes the result ascending and
    // repeatable.
    std::sort(fields.begin(), fields.end());
    return fields;
}

BOOL CSubCubeRuleSet::IsVarianceRule(WORD field) const
{
    const CSubCubeCalcRule* pRule = Rule(field);
    return pRule && pRule->m_variance;
}

namespace {

// The dimension a mix% calculation names: the character after its first comma.
int DimensionOf(const CString& calculation)
{
    const int comma = calculation.Find(',');
    // In "mix%({15202},1)" the character after the comma is 1, so the dimension is 1. Without a
    // comma the first character is tested instead, and anything but a digit counts as dimension 0.
    // Only one digit is read, with no blank before it.
    const int at = comma < 0 ? 0 : comma + 1;
    if (at >= calculation.GetLength())
        return 0;
    const char c = calculation[at];
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0;
}

}  // namespace

int CSubCubeRuleSet::GetRuleDimension(WORD field) const
{
    const CSubCubeCalcRule* pRule = MixRule(field);
    return pRule ? DimensionOf(pRule->m_calculation) : 0;
}

// Collects the characters inside braces, so "mix%({15202},1)" gives 15202. The text of several
// brace groups would run together into one number. Fields without a mix rule give 0.
WORD CSubCubeRuleSet::GetReferencedField(WORD field) const
{
    const CSubCubeCalcRule* pRule = MixRule(field);
    if (!pRule)
        return 0;
    CString digits;
    bool inside = false;
    for (int i = 0; i < pRule->m_calculation.GetLength(); ++i) {
        const char c = pRule->m_calculation[i];
        if (c == '{')
            inside = true;
        else if (c == '}')
            inside = false;
        else if (inside)
            digits += c;
    }
    return FieldNumber(digits);
}

// The lookup is by exact text: base 15202 and dimension 1 look for "{15202},1", so a calculation
// with blanks between the parentheses is not found.
WORD CSubCubeRuleSet::FindMixField(WORD base, int dimension) const
{
    CString key;
    key.Format("{%u},%d", static_cast<unsigned>(base), dimension);
    void* pFound = nullptr;
    return m_mixKeys.Lookup(key, pFound) ? static_cast<const CSubCubeCalcRule*>(pFound)->m_fieldId : WORD(0);
}

WORD CSubCubeRuleSet::GetVarianceBaseField(WORD field) const
{
    const CSubCubeCalcRule* pRule = Rule(field);
    if (!pRule || !pRule->m_variance)
        return 0;
    const int open = pRule->m_calculation.Find('{');
    // Only the first brace group counts, unlike in GetReferencedField: "var({15202},{25227})"
    // gives 15202. An unclosed brace gives 0.
    const int close = open < 0 ? -1 : pRule->m_calculation.Find('}', open + 1);
    if (close < 0)
        return 0;
    return FieldNumber(pRule->m_calculation.Mid(open + 1, close - open - 1));
}

// Returns the first field of version "Hist" in the family that is not a mix. If several qualify,
// the map's iteration order decides.
WORD CSubCubeRuleSet::FindHistoryBaseField(int family) const
{
    for (POSITION pos = m_rules.GetStartPosition(); pos;) {
        WORD field;
        CSubCubeCalcRule* pRule;
        m_rules.GetNextAssoc(pos, field, pRule);
        if (pRule->m_version == "Hist" && !pRule->m_mix && FamilyFromName(pRule->m_family) == family)
            return field;
    }
    return 0;
}

WORD CSubCubeRuleSet::FindMixOfVersion(LPCTSTR version, int family, int dimension) const
{
    for (POSITION pos = m_mixRules.GetStartPosition(); pos;) {
        WORD field;
        CSubCubeCalcRule* pRule;
        m_mixRules.GetNextAssoc(pos, field, pRule);
        // Version, family and dimension must all agree. The version comparison is case-sensitive,
        // since only the calculation text is lowered on load.
        if (pRule->m_version == version && FamilyFromName(pRule->m_family) == family &&
            DimensionOf(pRule->m_calculation) == dimension)
            return field;
    }
    return 0;
}

// Starts a walk that GetNextDependent continues until it gives 0. The cursor is stored in the
// rule, so two walks over the same field at once would disturb each other. With dependents 25227
// and 25235, this call returns 25227, the next 25235, then 0.
WORD CSubCubeRuleSet::GetFirstDependent(WORD field)
{
    CSubCubeCalcRule* pRule = Rule(field);
    if (!pRule)
        return 0;
    pRule->m_dependentCursor = 0;
    return pRule->m_dependents.GetSize() > 0 ? pRule->m_dependents[0] : WORD(0);
}

WORD CSubCubeRuleSet::GetNextDependent(WORD field)
{
    CSubCubeCalcRule* pRule = Rule(field);
    if (!pRule)
        return 0;
    // The cursor stays one past the end, so the walk keeps ending until it restarts.
    if (pRule->m_dependentCursor < pRule->m_dependents.GetSize())
        ++pRule->m_dependentCursor;
    return pRule->m_dependentCursor < pRule->m_dependents.GetSize() ? pRule->m_dependents[pRule->m_dependentCursor]
                                                                    : WORD(0);
}

// Field 15203 is paired with itself and so counts as paired, although GetPairedField gives back
// the same id.
BOOL CSubCubeRuleSet::IsUnpairedField(WORD field) const
{
    WORD paired;
    return !m_fieldPairs.Lookup(field, paired);
}

WORD CSubCubeRuleSet::GetPairedField(WORD field) const
{
    WORD paired = 0;
    return m_fieldPairs.Lookup(field, paired) ? paired : WORD(0);
}
