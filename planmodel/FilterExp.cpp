/*
 * Holds filter conditions in two forms that must agree: a list of the conditions as stated, and a
 * map from field id to the SQL texts made from them. AddFieldExpression writes both, and copying,
 * += and SetValues all go through it; changing or removing a condition edits the list and then has
 * RebuildSql make the texts of that id again. The readers walk one form or the other with a
 * POSITION and change nothing. The cell selections beside them are arrays of bare addresses, so a
 * cell must leave the filter before it is deleted.
 */
#include "FilterExp.h"

#include "SQLOperator.h"

#include "CubeCell.h"

#include "SqlLiteral.h"

#include "FieldIdConv.h"

#include <cctype>
#include <string>

IMPLEMENT_DYNAMIC(CFilterExp, CObject)

namespace {

// Cells are matched by address, so two cells with equal values count as different ones.
bool Holds(const CPtrArray& cells, const void* pCell)
{
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        if (cells[i] == pCell)
            return true;
    }
    return false;
}

void Append(CPtrArray& cells, const CCubeCell* pCell)
{
    if (!Holds(cells, pCell))
        cells.Add(const_cast<CCubeCell*>(pCell));
}

void RemoveFirst(CPtrArray& cells, const CCubeCell* pCell)
{
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        if (cells[i] == pCell) {
            cells.RemoveAt(i);
            return;
        }
    }
}

CCubeCell* At(const CPtrArray& cells, INT_PTR index)
{
    if (index < 0 || index >= cells.GetSize())
        AfxThrowInvalidArgException();
    return static_cast<CCubeCell*>(cells[index]);
}

}  // namespace

CFilterExp::CFilterExp(const CFilterExp& other) : CObject()
{
    CopyFrom(other);
}

CFilterExp& CFilterExp::operator=(const CFilterExp& other)
{
    if (this == &other)
        return *this;
    // CopyFrom appends conditions to those already here, so the old ones have to go first. The
    // self test above keeps this call from emptying the source.
    RemoveAll();
    CopyFrom(other);
    return *this;
}

void CFilterExp::CopyFrom(const CFilterExp& other)
{
    for (POSITION pos = other.m_expressions.GetHeadPosition(); pos;) {
        const FieldExpression* pExp = other.m_expressions.GetNext(pos);
        AddFieldExpression(pExp->field, pExp->level, pExp->value, pExp->operatorName);
    }
    m_locations.Copy(other.m_locations);
    m_categories.Copy(other.m_categories);
    // AddSortId stops at MaxSortFields, so the count of a source fits the array here.
    for (int i = 0; i < other.m_nSortFields; ++i)
        m_sortIds[i] = other.m_sortIds[i];
    m_nSortFields = other.m_nSortFields;
}

// Joins the conditions and the selections; the sort fields and the switch of this filter stay as
// they are.
CFilterExp& CFilterExp::operator+=(const CFilterExp& other)
{
    // A filter added to itself would append to the list and arrays it is walking: with two
    // conditions, or one selected cell, the loop would never reach its end.
    if (this == &other)
        return *this;
    for (POSITION pos = other.m_expressions.GetHeadPosition(); pos;) {
        const FieldExpression* pExp = other.m_expressions.GetNext(pos);
        AddFieldExpression(pExp->field, pExp->level, pExp->value, pExp->operatorName);
    }
    for (INT_PTR i = 0; i < other.m_locations.GetSize(); ++i)
        m_locations.Add(other.m_locations[i]);
    for (INT_PTR i = 0; i < other.m_categories.GetSize(); ++i)
        m_categories.Add(other.m_categories[i]);
    return *this;
}

// Conditions are compared pairwise in list order, cells and sort fields by membership. With
// locations A and B here and only A in the other the answer is true, and the other way round it is
// false, so the operands cannot be swapped.
bool CFilterExp::operator==(const CFilterExp& other) const
{
    if (m_expressions.GetCount() != other.m_expressions.GetCount())
        return false;
    POSITION a = m_expressions.GetHeadPosition();
    POSITION b = other.m_expressions.GetHeadPosition();
    while (a && b) {
        const FieldExpression* x = m_expressions.GetNext(a);
        const FieldExpression* y = other.m_expressions.GetNext(b);
        if (x->field != y->field || x->level != y->level || x->value != y->value || x->operatorName != y->operatorName)
            return false;
    }
    auto covers = [](const CPtrArray& mine, const CPtrArray& theirs) {
        if (theirs.GetSize() && !mine.GetSize())
            return false;
        for (INT_PTR i = 0; i < theirs.GetSize(); ++i) {
            if (!Holds(mine, theirs[i]))
                return false;
        }
        return true;
    };
    if (!covers(m_locations, other.m_locations) || !covers(m_categories, other.m_categories))
        return false;
    if (other.m_nSortFields && !m_nSortFields)
        return false;
    for (int i = 0; i < other.m_nSortFields; ++i) {
        bool found = false;
        for (int j = 0; j < m_nSortFields && !found; ++j)
            found = m_sortIds[j] == other.m_sortIds[i];
        if (!found)
            return false;
    }
    return true;
}

CFilterExp::~CFilterExp()
{
    RemoveAll();
}

CStringList* CFilterExp::Texts(WORD fieldId) const
{
    void* pTexts = nullptr;
    return m_sql.Lookup(fieldId, pTexts) ? static_cast<CStringList*>(pTexts) : nullptr;
}

void CFilterExp::AddFieldExpression(WORD field, HL_TYPE level, const CString& value, const CString& operatorName)
{
    m_expressions.AddTail(new FieldExpression{field, level, value, operatorName});
    // The key is the converted map field id, so conditions whose field and level convert to the
    // same id share one list of texts.
    WORD key = CFieldIdConv::AppField2MapField(field, level, 0);
    CStringList* pTexts = Texts(key);
    if (!pTexts) {
        pTexts = new CStringList;
        m_sql.SetAt(key, pTexts);
    }
    pTexts->AddTail(CSQLOperator::CreateExpression(CSQLOperator::GetSymbol(operatorName), value));
}

// The old list is deleted while the map can still give its address, then the key goes. If no
// condition on the key is left, the key stays out of the map and GetNumFieldIds falls by one. A
// POSITION taken in the old list is dead afterwards.
void CFilterExp::RebuildSql(WORD key)
{
    delete Texts(key);
    m_sql.RemoveKey(key);
    CStringList* pTexts = nullptr;
    for (POSITION pos = m_expressions.GetHeadPosition(); pos;) {
        const FieldExpression* pExp = m_expressions.GetNext(pos);
        // Converted ids are compared, not field and level: a condition stated on another field or
        // level that converts to this key had its text in the deleted list too.
        if (CFieldIdConv::AppField2MapField(pExp->field, pExp->level, 0) != key)
            continue;
        if (!pTexts) {
            pTexts = new CStringList;
            m_sql.SetAt(key, pTexts);
        }
        pTexts->AddTail(CSQLOperator::CreateExpression(CSQLOperator::GetSymbol(pExp->operatorName), pExp->value));
    }
}

// Stops at the first match: with the value 5 stated twice, the second condition keeps 5. Without a
// match both forms stay as they were.
void CFilterExp::UpdateFieldExpression(WORD field, HL_TYPE level, const CString& oldValue, const CString& newValue)
{
    for (POSITION pos = m_expressions.GetHeadPosition(); pos;) {
        FieldExpression* pExp = m_expressions.GetNext(pos);
        if (pExp->field == field && pExp->level == level && pExp->value == oldValue) {
            pExp->value = newValue;
            RebuildSql(CFieldIdConv::AppField2MapField(field, level, 0));
            return;
        }
    }
}

// The operator name is not compared, so conditions on the same field, level and value go together
// whatever their operators.
void CFilterExp::RemoveFieldExpression(WORD field, HL_TYPE level, const CString& value, const CString&)
{
    bool removed = false;
    for (POSITION pos = m_expressions.GetHeadPosition(); pos;) {
        // GetNext moves pos past the node, so the place of the node itself is kept for RemoveAt,
        // and the walk goes on from a node that still exists.
        POSITION at = pos;
        FieldExpression* pExp = m_expressions.GetNext(pos);
        if (pExp->field != field || pExp->level != level || pExp->value != value)
            continue;
        m_expressions.RemoveAt(at);
        delete pExp;
        removed = true;
    }
    if (removed)
        RebuildSql(CFieldIdConv::AppField2MapField(field, level, 0));
}

namespace {

// Whether the text is "IN (" followed by SQL literals separated by commas and ")": quoted
// texts (quotes doubled inside), numbers or date literals.
bool IsLiteralInList(const CString& text)
{
    const std::string s = text.GetString();
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos || s.compare(i, 4, "IN (") != 0)
        return false;
    i += 4;
    auto skipBlanks = [&] {
        while (i < s.size() && s[i] == ' ')
            ++i;
    };
    // Each round reads one literal and then a comma or the closing bracket. IN (1, 2) passes; IN
    // () and IN (1,) fail, because a literal must follow the opening bracket and each comma.
    for (;;) {
        skipBlanks();
        if (i >= s.size())
            return false;
        if (s[i] == '\'') {
            for (++i;; ++i) {
                if (i >= s.size())
                    return false;
                if (s[i] != '\'')
                    continue;
                // A doubled quote belongs to the text: in 'a''b' the scan steps over the middle
                // pair and ends at the last quote.
                if (i + 1 < s.size() && s[i + 1] == '\'') {
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
        } else if (s.compare(i, 3, "{d'") == 0) {
            size_t end = i + 3;
            while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '-'))
                ++end;
            // Refuses an empty {d''} and anything but digits and hyphens before the closing quote
            // and brace.
            if (end == i + 3 || s.compare(end, 2, "'}") != 0)
                return false;
            i = end + 2;
        } else {
            size_t start = i;
            if (s[i] == '-' || s[i] == '+')
                ++i;
            while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'))
                ++i;
            // Nothing read means that no number starts here, as with a letter or a closing
            // bracket. The last character must be a digit, so a lone sign and "5." are refused.
            if (i == start || !std::isdigit(static_cast<unsigned char>(s[i - 1])))
                return false;
        }
        skipBlanks();
        if (i < s.size() && s[i] == ',') {
            ++i;
            continue;
        }
        if (i >= s.size() || s[i] != ')')
            return false;
        ++i;
        skipBlanks();
        // Only blanks may follow the bracket; IN (1) AND 2 is refused.
        return i == s.size();
    }
}

}  // namespace

void CFilterExp::SetValues(CObList* pValues, HL_TYPE level)
{
    if (!pValues)
        return;
    for (POSITION pos = pValues->GetHeadPosition(); pos;) {
        const auto* pShared = dynamic_cast<const SharedFieldValue*>(pValues->GetNext(pos));
        if (!pShared || pShared->m_wFieldId == 0)
            continue;
        const CDV& value = pShared->m_value;
        CString text;
        if (value.GetType() == DV_TEXT) {
            const CString string = value.IsNull() ? CString() : value.GetString();
            if (string.IsEmpty())
                continue;
            // IN (1, 2) goes in as it is. IN (1, x) is not a list of literals, so the whole string
            // becomes one literal after the equals sign. Find is only a quick test before the full
            // scan.
            text = string.Find("IN (") >= 0 && IsLiteralInList(string) ? string : "=" + CSqlLiteral::Text(string);
        } else if (value.GetType() == DV_DATE && !value.IsNull()) {
            const COleDateTime date = value.GetDateTime();
            text = "=" + CSqlLiteral::DateCondition(date.GetYear(), date.GetMonth(), date.GetDay());
        } else {
            // Null dates come here too, since the branch above takes only dates that hold a value.
            text = "=" + CSqlLiteral::Value(value);
        }
        // The text already begins with its operator, an equals sign or IN, so the condition is
        // stated with an empty operator name.
        AddFieldExpression(pShared->m_wFieldId, level, text, CString());
    }
}

void CFilterExp::FreeSql()
{
    POSITION pos = m_sql.GetStartPosition();
    while (pos) {
        WORD key = 0;
        void* pTexts = nullptr;
        m_sql.GetNextAssoc(pos, key, pTexts);
        // Only the lists are deleted during the walk; the keys go after it, so the map does not
        // change under its position.
        delete static_cast<CStringList*>(pTexts);
    }
    m_sql.RemoveAll();
}

void CFilterExp::RemoveAll()
{
    while (!m_expressions.IsEmpty())
        delete m_expressions.RemoveHead();
    FreeSql();
    m_locations.RemoveAll();
    m_categories.RemoveAll();
}

void CFilterExp::AddLocationExpression(const CCubeCell* pCell)
{
    Append(m_locations, pCell);
}

void CFilterExp::AddCategoryExpression(const CCubeCell* pCell)
{
    Append(m_categories, pCell);
}

void CFilterExp::RemoveLocationExpression(const CCubeCell* pCell)
{
    RemoveFirst(m_locations, pCell);
}

void CFilterExp::RemoveCategoryExpression(const CCubeCell* pCell)
{
    RemoveFirst(m_categories, pCell);
}

CCubeCell* CFilterExp::GetLocationExpression(INT_PTR index) const
{
    return At(m_locations, index);
}

CCubeCell* CFilterExp::GetCategoryExpression(INT_PTR index) const
{
    return At(m_categories, index);
}

BOOL CFilterExp::GetFirstFieldExp(POSITION& pos, WORD& field, HL_TYPE& level, CString& value,
                                  CString& operatorName) const
{
    pos = m_expressions.GetHeadPosition();
    return GetNextFieldExp(pos, field, level, value, operatorName);
}

// When 1 is returned, pos already stands on the following condition, and is null after the last
// one. A caller therefore loops on the answer, not on pos: with a single condition the first call
// gives 1 and a null pos.
BOOL CFilterExp::GetNextFieldExp(POSITION& pos, WORD& field, HL_TYPE& level, CString& value,
                                 CString& operatorName) const
{
    if (!pos)
        return 0;
    const FieldExpression* pExp = m_expressions.GetNext(pos);
    field = pExp->field;
    level = pExp->level;
    value = pExp->value;
    operatorName = pExp->operatorName;
    return 1;
}

WORD CFilterExp::GetFirstFieldId(POSITION& pos) const
{
    pos = m_sql.GetStartPosition();
    return GetNextFieldId(pos);
}

WORD CFilterExp::GetNextFieldId(POSITION& pos) const
{
    if (!pos)
        return 0;
    WORD key = 0;
    void* pTexts = nullptr;
    m_sql.GetNextAssoc(pos, key, pTexts);
    return key;
}

void CFilterExp::GetFieldIds(CWordArray& ids) const
{
    ids.RemoveAll();
    // The loop ends on the position and not on the key, so an id of 0 does not stop it.
    for (POSITION pos = m_sql.GetStartPosition(); pos;) {
        WORD key = 0;
        void* pTexts = nullptr;
        m_sql.GetNextAssoc(pos, key, pTexts);
        ids.Add(key);
    }
}

int CFilterExp::GetNumExpressions(WORD fieldId) const
{
    CStringList* pTexts = Texts(fieldId);
    return pTexts ? static_cast<int>(pTexts->GetCount()) : 0;
}

// A field without texts gives a null position, so the call below answers 0 and leaves the text
// untouched.
BOOL CFilterExp::GetFirstFieldExpression(POSITION& pos, WORD fieldId, CString& text) const
{
    CStringList* pTexts = Texts(fieldId);
    pos = pTexts ? pTexts->GetHeadPosition() : nullptr;
    return GetNextFieldExpression(pos, fieldId, text);
}

// The position must come from a walk begun with the same field id, and the texts of that id must
// not have been rebuilt since.
BOOL CFilterExp::GetNextFieldExpression(POSITION& pos, WORD fieldId, CString& text) const
{
    CStringList* pTexts = Texts(fieldId);
    if (!pTexts || !pos)
        return 0;
    text = pTexts->GetNext(pos);
    return 1;
}

BOOL CFilterExp::AddSortId(WORD fieldId)
{
    if (m_nSortFields >= MaxSortFields)
        return FALSE;
    m_sortIds[m_nSortFields++] = fieldId;
    return TRUE;
}

WORD CFilterExp::GetSortFieldIdAt(int index) const
{
    // ClearSortFields resets only the count, so old ids may remain in the array beyond it; the
    // range test hides them. The cast loses nothing, as the stored ids came in as WORD values.
    return index >= 0 && index < m_nSortFields ? static_cast<WORD>(m_sortIds[index]) : 0;
}
