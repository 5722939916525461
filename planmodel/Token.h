// CToken: one token of an expression, as the expression evaluator reads it.
#pragma once

#include "core/String.h"

class CToken {
public:
    // Token types (GetType).
    enum {
        typeNumber = 1,     // a run of digits and points
        typeWord = 2,       // letters and the other word characters, or the text between quotes
        typeField = 3,      // a field reference: the number after an opening brace
        typeVariable = 4,   // reserved; no evaluator marks a token so
        typeCommand = 5,    // AND, OR or NOT
        typeFunction = 6,   // a name of the function table
        typeDelimiter = 7,  // a delimiter character, or one of "<=", ">=", "<>"
    };

    CToken(const char* text, int type) : m_strToken(text), m_nType(type) {}
    CToken(const CString& text, int type) : m_strToken(text), m_nType(type) {}
    CToken(const CToken&) = default;
    CToken& operator=(const CToken&) = default;

    const CString& GetToken() const { return m_strToken; }
    int GetType() const { return m_nType; }
    void SetType(int type) { m_nType = type; }

private:
    CString m_strToken;  // upper case
    int m_nType;
};
