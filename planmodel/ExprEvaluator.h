// CExprEvaluator: the evaluator of the formulas of calculated fields, validations, view
// conditions and plan rules.
//
// SetExpression turns the text into tokens once; Evaluate parses the tokens by recursive
// descent into one number. A field reference "{12}" is read through GetValue, which each
// subclass answers from its own source of values (the fields of a cell, a change request,
// the facts of the plan engine). Texts are compared through a side channel: a field
// reference leaves its text (or "IS NULL") in the last text, a quoted word becomes the
// pending literal, and the comparisons, IN, LIKE and BETWEEN read them.
//
// Tokens keep their whole text; a token of more than MAX_TOKEN_CHARS characters, a field
// reference beyond the 16-bit field numbers, an IN list without its ")" and expressions
// nested deeper than MAX_NESTING fail to evaluate instead of being cut or overrunning.
#pragma once

#include "Token.h"

#include "core/List.h"
#include "core/Object.h"
#include "core/String.h"

class CExprEvaluator : public CObject {
    DECLARE_DYNAMIC(CExprEvaluator)
public:
    // The longest token, in characters, that an expression may hold.
    static constexpr int MAX_TOKEN_CHARS = 63;
    // The deepest nesting of parentheses, NOT, signs and powers that evaluates.
    static constexpr int MAX_NESTING = 128;

    CExprEvaluator();
    ~CExprEvaluator() override;

    // Replaces the expression and builds its tokens. A character that starts no token
    // shows its message at once; the tokens read before it stay, untyped.
    void SetExpression(const CString& expression);
    // The value of the expression; 0 when no expression was ever set. Throws
    // CExprEvalError with code 11 for a division by zero and code 10 for every other failure.
    double Evaluate();
    // Evaluate, discarding the value; does nothing before an expression was set.
    void CheckSyntax();
    // Deletes the tokens.
    void RemoveAll();

    // Walk the tokens; NULL at the end.
    const CToken* GetFirstToken(POSITION& pos) const;
    const CToken* GetNextToken(POSITION& pos) const;
    // The field numbers of the field references in list order; 0 when there is no further one.
    WORD GetFirstRequired();
    WORD GetNextRequired();

    // Accepted and ignored: the language has no variables.
    void SetVar(CString& name, CString& value);
    void SetVar(CString& name, double& value);

protected:
    // The function whose name is the current token; leaves its closing token current.
    virtual double EvaluateFunction();
    // The value of a field; *isText set to 1 when the field holds text (the value is then 0
    // and the text is in the last text). The base class has no fields and gives 0.
    virtual double GetValue(WORD field, int* isText);
    // Whether a field has no value; the base class has none.
    virtual int IsNull(WORD field);
    // Read one token at the cursor and move the cursor past it; a new token the caller owns.
    virtual CToken* GetDelimeter(const char*& cursor);
    virtual CToken* GetNumber(const char*& cursor);
    virtual CToken* GetString(const char*& cursor);
    // Give a word token its type when it names a command, a function or a variable;
    // non-zero when it did.
    virtual int IsCommand(CToken* token);
    virtual int IsFunction(CToken* token);
    virtual int IsVariable(CToken* token);
    // Whether a field holds text; the base class has none.
    virtual int IsString(WORD field);

    // Whether a division by zero gives 0 instead of an error (the plan engine's rules).
    BOOL DividesByZeroToZero() const;

    // Text side channel: set by field references, compared by the text comparisons.
    CString m_strLastText;
    // The quoted word last read as an operand, and whether a comparison has yet to use it.
    CString m_strLiteral;
    int m_bLiteralPending = 0;

private:
    class CNesting;

    void Tokenize();
    void TypeTokens();
    void Advance();
    const CString& Current() const { return m_strToken; }
    BOOL CurrentIs(const char* text) const;
    BOOL CurrentStartsWith(const char* text) const;
    void Expect(const char* text, int code);
    void CheckTokens() const;
    WORD FieldNumber(int code) const;
    void TurnNextNumberIntoWord();

    double EvalLogical();
    double EvalRelation();
    double EvalIn(double x);
    double EvalLike();
    double EvalBetween(double x);
    double EvalAdditive();
    double EvalMultiplicative();
    double EvalUnary();
    double EvalPrimary();
    double EvalArgument();

    CString m_strToken;                    // text of the current token
    int m_nTokenType = 0;                  // type of the current token
    CString m_strExpression;               // the prepared text
    const char* m_pCursor = nullptr;       // next character to tokenize
    POSITION m_posCurrent = nullptr;       // the token after the current one; NULL at the end
    POSITION m_posCurrentToken = nullptr;  // the current token itself
    BOOL m_bPastEnd = FALSE;               // an advance found no further token
    CList<CToken*, CToken*> m_tokens;      // owned
    int m_bInQuotes = 0;
    BOOL m_bExpressionSet = FALSE;
    POSITION m_posRequired = nullptr;      // where GetNextRequired goes on
    int m_nNesting = 0;
};
