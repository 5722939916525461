// CSQLOperator: the table of the comparison operators a filter can use, their display names
// and SQL symbols read from the program's string table, and the rules that turn an operator
// and a value text into SQL condition text.
#pragma once

#include "DV.h"

#include "afx.h"

#include <vector>

class COleDateTime;

class CSQLOperator {
public:
    CSQLOperator& operator=(const CSQLOperator&) { return *this; }

    // Reads the names (string 19998) and the symbols (19999), each split at "@".
    static void Initialize();
    static void Terminate();
    static int GetSize() { return m_nNoOperators; }

    // The symbol of the first name equal to the name (any case); empty when none.
    static CString GetSymbol(const CString& name);
    // The name of the symbol; empty when none.
    static CString GetName(const CString& symbol);
    // 0 for no operand (an empty name, IS NULL, IS NOT NULL), 2 for BETWEEN, 3 for IN (a
    // list), 1 otherwise.
    static int GetNoOperands(const CString& name);
    // The names allowed for a value type, each followed by a line feed.
    static CString GetOperatorList(DV_TYPE type);
    // The SQL condition of a symbol and a value text (an SQL literal or literal list).
    static CString CreateExpression(const CString& symbol, const CString& value);
    // The text between the next "{d'" at or after the position and the following "'}", the
    // position moved past it; 0 when there is no such literal or its date is empty.
    static BOOL GetDateFromSql(const CString& text, CString& date, int* pPos);
    // The same with the whole literal.
    static BOOL GetSqlDate(const CString& text, CString& literal, int* pPos);
    // The next date literal's date, parsed in the user's locale; whether both succeeded.
    static BOOL SqlToOleDate(const CString& text, COleDateTime& date, int* pPos);
    // The literal of the day after the next date literal's; 0 when no date could be read.
    static BOOL GetNextSqlDate(const CString& text, CString& literal, int* pPos);

    // Never destroyed: the application object, itself static, empties them when it goes,
    // which may be after the statics of this library are gone.
    static std::vector<CString>& m_strOperName;
    static std::vector<CString>& m_strOperSymb;
    static int m_nNoOperators;

private:
    static void LoadPieces(UINT id, std::vector<CString>& pieces);
    // The position of the hyphen that separates the bounds of a BETWEEN value; -1 when none.
    static int BetweenSeparator(const CString& value);
};
