// CExprEvalError: the failure of an expression evaluation, with its numeric code.
#pragma once

#include "core/Exception.h"

class CExprEvalError : public CException {
    DECLARE_DYNAMIC(CExprEvalError)
public:
    // Codes; each shows its own message from the library's message table (Explain).
    enum {
        syntaxError = 1,        // a character that starts no token; a token that starts no operand
        parenthesis = 2,        // a missing "(", "," or ")"
        decimals = 3,
        invalidCharacter = 4,
        nullData = 5,
        missingKpi = 6,
        overflow = 7,           // expressions nested too deeply to evaluate
        unknownField = 8,       // a field reference the evaluator's source cannot read
        fieldDefinition = 9,    // a malformed field reference, quoted operand or ISNULL argument
        evaluationFailed = 10,  // what Evaluate raises in place of every code but divisionByZero
        divisionByZero = 11,
    };

    explicit CExprEvalError(int code) : m_nCode(code) {}

    // The error code.
    int WhatsWrong() const { return m_nCode; }
    // Shows the code's message in the library's message box.
    void Explain() const;
    // The message id of the library's message table that stands for a code.
    static DWORD MessageIdOf(int code);

private:
    int m_nCode;
};

// Throws a new CExprEvalError with the code; the evaluator raises every error through it.
[[noreturn]] void ThrowExprEvalMemoryException(int code);
