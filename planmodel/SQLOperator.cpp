/*
 * Keeps operator names and SQL symbols in two parallel lists, where entry i of one belongs to
 * entry i of the other, and builds condition text from a symbol and a value. Initialize fills the
 * lists and Terminate empties them, so lookups find entries only between the two calls.
 * GetNoOperands goes from name to symbol before it decides, while CreateExpression takes the
 * symbol directly. The date methods all rest on GetDateFromSql, which finds the literal and moves
 * the caller's position; the others rebuild, parse or advance what it found.
 */
#include "SQLOperator.h"

#include "SqlLiteral.h"

#include "core/OleDateTime.h"

std::vector<CString>& CSQLOperator::m_strOperName = *new std::vector<CString>;
std::vector<CString>& CSQLOperator::m_strOperSymb = *new std::vector<CString>;
int CSQLOperator::m_nNoOperators = 0;

namespace {
const UINT kOperatorNames = 19998;
const UINT kOperatorSymbols = 19999;
}  // namespace

void CSQLOperator::LoadPieces(UINT id, std::vector<CString>& pieces)
{
    CString text;
    text.LoadString(id);
    // An empty piece between two separators is kept, which holds the two lists in step: "A@@B"
    // gives "A", "" and "B". A separator at the end adds nothing, as the rest is then empty and
    // the loop stops.
    while (!text.IsEmpty()) {
        int at = text.Find('@');
        if (at < 0) {
            pieces.push_back(text);
            break;
        }
        pieces.push_back(text.Left(at));
        text = text.Mid(at + 1);
    }
}

void CSQLOperator::Initialize()
{
    // LoadPieces appends, so a second call needs Terminate before it or the entries double.
    LoadPieces(kOperatorNames, m_strOperName);
    LoadPieces(kOperatorSymbols, m_strOperSymb);
    m_nNoOperators = static_cast<int>(m_strOperName.size());
}

void CSQLOperator::Terminate()
{
    m_strOperName.clear();
    m_strOperSymb.clear();
    m_nNoOperators = 0;
}

CString CSQLOperator::GetSymbol(const CString& name)
{
    for (size_t i = 0; i < m_strOperName.size() && i < m_strOperSymb.size(); ++i) {
        if (m_strOperName[i].CompareNoCase(name) == 0)
            return m_strOperSymb[i];
    }
    return CString();
}

CString CSQLOperator::GetName(const CString& symbol)
{
    for (size_t i = 0; i < m_strOperName.size() && i < m_strOperSymb.size(); ++i) {
        if (m_strOperSymb[i].CompareNoCase(symbol) == 0)
            return m_strOperName[i];
    }
    return CString();
}

int CSQLOperator::GetNoOperands(const CString& name)
{
    if (name.IsEmpty())
        return 0;
    CString symbol = GetSymbol(name);
    if (symbol == "IS NULL" || symbol == "IS NOT NULL")
        return 0;
    if (symbol == "BETWEEN")
        return 2;
    if (symbol == "IN")
        return 3;
    // An unknown name lands here too: its symbol is empty and matches none of the cases.
    return 1;
}

CString CSQLOperator::GetOperatorList(DV_TYPE type)
{
    CString list;
    for (size_t i = 0; i < m_strOperName.size() && i < m_strOperSymb.size(); ++i) {
        const CString& symbol = m_strOperSymb[i];
        // A type outside the cases below, such as 9, keeps this false and gets an empty list.
        bool allowed = false;
        if (type == 1)
            allowed = true;
        else if (type == 0)
            allowed = symbol == "=" || symbol == "IN" || symbol == "<>" || symbol == "IS NULL" || symbol == "IS NOT NULL";
        else if ((type >= 2 && type <= 8) || type == 10 || type == 11)
            allowed = symbol != "LIKE";
        if (allowed)
            list += m_strOperName[i] + "\n";
    }
    return list;
}

int CSQLOperator::BetweenSeparator(const CString& value)
{
    // The search for the separator starts at the closing brace, so hyphens inside the first date
    // are passed over.
    if (value.Find("{d'") >= 0) {
        int brace = value.Find('}');
        return brace < 0 ? -1 : value.Find('-', brace);
    }
    int quote = value.Find('\'');
    if (quote >= 0) {
        // The closing quote of the first literal; doubled quotes are part of it.
        int i = quote + 1;
        while (i < value.GetLength()) {
            if (value[i] == '\'') {
                if (i + 1 < value.GetLength() && value[i + 1] == '\'') {
                    i += 2;
                    continue;
                }
                return value.Find('-', i + 1);
            }
            ++i;
        }
        return -1;
    }
    // Starting at 1 skips a leading minus sign: "-5-10" gives 2, and the bounds become "-5 AND
    // 10".
    return value.GetLength() > 1 ? value.Find('-', 1) : -1;
}

CString CSQLOperator::CreateExpression(const CString& symbol, const CString& value)
{
    if (symbol.IsEmpty())
        return value;
    if (symbol.CompareNoCase("LIKE") == 0) {
        CString pattern = value;
        int first = pattern.Find('\'');
        int last = pattern.ReverseFind('\'');
        // "'abc'" becomes "'%abc%'"; text with a "%" of its own, or without two quotes, is left as
        // it is.
        if (pattern.Find('%') < 0 && first >= 0 && last > first)
            pattern = pattern.Left(first) + "'%" + pattern.Mid(first + 1, last - first - 1) + "%'" + pattern.Mid(last + 1);
        return symbol + " " + pattern + " ";
    }
    if (symbol == "BETWEEN") {
        CString bounds = value;
        int hyphen = BetweenSeparator(bounds);
        if (hyphen >= 0)
            bounds = bounds.Left(hyphen) + " AND " + bounds.Mid(hyphen + 1);
        return symbol + " " + bounds + " ";
    }
    if (symbol == "IN")
        return symbol + " (" + value + ") ";
    if (symbol == "IS NULL" || symbol == "IS NOT NULL")
        return symbol + " ";
    return symbol + " " + value + " ";
}

BOOL CSQLOperator::GetDateFromSql(const CString& text, CString& date, int* pPos)
{
    int start = text.Find("{d'", pPos ? *pPos : 0);
    if (start < 0 || start + 3 >= text.GetLength())
        return 0;
    int end = text.Find("'}", start + 3);
    if (end < 0 || end == start + 3)
        return 0;
    date = text.Mid(start + 3, end - start - 3);
    // Moved only on success, so a failed call leaves the position where it was. For "{d'X'}" read
    // from 0, end is 4 and the position becomes 6.
    if (pPos)
        *pPos = end + 2;
    return 1;
}

BOOL CSQLOperator::GetSqlDate(const CString& text, CString& literal, int* pPos)
{
    CString date;
    if (!GetDateFromSql(text, date, pPos))
        return 0;
    literal = "{d'" + date + "'}";
    return 1;
}

BOOL CSQLOperator::SqlToOleDate(const CString& text, COleDateTime& date, int* pPos)
{
    CString day;
    if (!GetDateFromSql(text, day, pPos))
        return 0;
    // The position has already moved past the literal, even when its date then fails to parse.
    return date.ParseDateTime(day, 0, LANG_USER_DEFAULT) && date.GetStatus() == COleDateTime::valid;
}

BOOL CSQLOperator::GetNextSqlDate(const CString& text, CString& literal, int* pPos)
{
    COleDateTime date;
    if (!SqlToOleDate(text, date, pPos))
        return 0;
    // The span carries over month and year ends; the status test catches a sum outside the valid
    // range.
    date += COleDateTimeSpan(1, 0, 0, 0);
    if (date.GetStatus() != COleDateTime::valid)
        return 0;
    literal = CSqlLiteral::DateCondition(date.GetYear(), date.GetMonth(), date.GetDay());
    return 1;
}
