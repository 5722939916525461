/*
 * Evaluates a textual expression straight from a token list, by recursive descent and without
 * building a tree. SetExpression cuts the text into tokens and types them; Evaluate can then run
 * repeatedly, with Advance moving the current token and the Eval methods calling each other from
 * the loosest operator to the tightest. Results are doubles, with 1 and 0 for true and false. Text
 * travels beside them: m_strLastText is the text being tested, m_strLiteral the last quoted word,
 * and m_bLiteralPending says that the next comparison is one of texts.
 */
#include "ExprEvaluator.h"

#include "ExprEvalError.h"

#include "DV.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

const char kDelimiters[] = "{}=()<>+*/!',-^";
const char kNumberChars[] = "1234567890.";
const char* const kCommands[] = {"AND", "OR", "NOT"};
// The unit conversions: metres into the display unit of a length, area or volume format.
const struct {
    const char* name;
    FMT_TYPE format;
} kUnitConversions[] = {{"SMMSR", FMT_MM}, {"LGMSR", FMT_M},   {"SM2MSR", FMT_MM2},
                        {"LG2MSR", FMT_M2}, {"SM3MSR", FMT_MM3}, {"LG3MSR", FMT_M3}};
const char* const kFunctions[] = {"ISNULL", "SMMSR", "LGMSR", "SM2MSR", "LG2MSR", "SM3MSR", "LG3MSR",
                                  "MIN", "MAX", "SUBSTR", "UPPER", "LOWER", "STR", "IF"};

// strchr also finds the terminating zero of its list, so the test for '\0' is needed here and in
// IsNumberChar. Without it GetNumber would take the end of the text for a digit and read on past
// it.
bool IsDelimiterChar(char ch) { return ch != '\0' && std::strchr(kDelimiters, ch) != nullptr; }
bool IsBlank(char ch) { return ch == ' '; }
bool IsNumberChar(char ch) { return ch != '\0' && std::strchr(kNumberChars, ch) != nullptr; }
// Lower-case letters are missing because SetExpression upper-cases the text before it is cut into
// tokens.
bool IsWordChar(char ch) { return (ch >= 'A' && ch <= 'Z') || ch == '_' || ch == ':' || ch == '%'; }

// The decimal number at the start of the text after its blanks; 0 when there is none.
double ToNumber(const CString& text)
{
    const char* first = text.GetString();
    const char* last = first + text.GetLength();
    while (first < last && IsBlank(*first))
        ++first;
    if (first < last && *first == '+')
        ++first;
    double value = 0;
    // Reading stops at the first character that does not fit, so " 5 " gives 5 and "1.2.3" gives
    // 1.2. The fixed format accepts no exponent, and the result does not depend on the locale's
    // decimal sign. A failed read leaves the 0 set above.
    std::from_chars(first, last, value, std::chars_format::fixed);
    return value;
}

bool StartsWith(const CString& text, const char* prefix)
{
    return std::strncmp(text.GetString(), prefix, std::strlen(prefix)) == 0;
}

}  // namespace

// Counts one level of nesting for as long as it lives; too deep a nesting fails.
class CExprEvaluator::CNesting {
public:
    explicit CNesting(int& depth) : m_depth(depth)
    {
        // The count is taken back by hand before throwing, because the destructor does not run for
        // an object whose constructor failed. EvalLogical and EvalUnary each hold one of these, so
        // a pair of parentheses costs two levels.
        if (++m_depth > MAX_NESTING) {
            --m_depth;
            ThrowExprEvalMemoryException(CExprEvalError::overflow);
        }
    }
    ~CNesting() { --m_depth; }
    CNesting(const CNesting&) = delete;
    CNesting& operator=(const CNesting&) = delete;

private:
    int& m_depth;
};

IMPLEMENT_DYNAMIC(CExprEvaluator, CObject)

CExprEvaluator::CExprEvaluator() = default;

CExprEvaluator::~CExprEvaluator()
{
    RemoveAll();
}

// The list owns its tokens. The three positions point into it and would dangle after the tokens
// are gone, so they are cleared with it.
void CExprEvaluator::RemoveAll()
{
    POSITION pos = m_tokens.GetHeadPosition();
    while (pos != nullptr)
        delete m_tokens.GetNext(pos);
    m_tokens.RemoveAll();
    m_posCurrent = nullptr;
    m_posCurrentToken = nullptr;
    m_posRequired = nullptr;
}

void CExprEvaluator::SetExpression(const CString& expression)
{
    RemoveAll();
    m_bExpressionSet = TRUE;
    m_strExpression = expression;
    // An ODBC date literal {d'...'} becomes the quoted date: only a lower-case d, before
    // the text is upper-cased.
    for (int at = m_strExpression.Find("{d'"); at >= 0; at = m_strExpression.Find("{d'", at)) {
        // Removes "{d" and then the next "}": {d'2020-01-15'} becomes '2020-01-15'. Left in place,
        // the brace would start a field reference.
        m_strExpression.Delete(at, 2);
        int close = m_strExpression.Find('}', at);
        if (close >= 0)
            m_strExpression.Delete(close, 1);
    }
    m_strExpression.MakeUpper();

    try {
        Tokenize();
    } catch (CExprEvalError* e) {
        // The failure is shown to the user here and goes no further, so the caller of
        // SetExpression is not told of it.
        e->Explain();
        e->Delete();
        return;
    }
    TypeTokens();
}

// The order of the attempts matters: delimiters first, then numbers, then words. Inside quotes
// numbers are not tried, so '2020-01-15' stays one word instead of falling apart into numbers and
// minus signs. Blanks before a token are dropped, even just after an opening quote.
void CExprEvaluator::Tokenize()
{
    m_bInQuotes = 0;
    m_pCursor = m_strExpression.GetString();
    const char* end = m_pCursor + m_strExpression.GetLength();
    while (m_pCursor < end) {
        if (IsBlank(*m_pCursor)) {
            ++m_pCursor;
            continue;
        }
        CToken* token = GetDelimeter(m_pCursor);
        if (token == nullptr && !m_bInQuotes)
            token = GetNumber(m_pCursor);
        if (token == nullptr)
            token = GetString(m_pCursor);
        if (token == nullptr)
            ThrowExprEvalMemoryException(CExprEvalError::syntaxError);
        m_tokens.AddTail(token);
        if (token->GetType() == CToken::typeDelimiter && token->GetToken() == "'")
            m_bInQuotes = !m_bInQuotes;
    }
}

CToken* CExprEvaluator::GetDelimeter(const char*& cursor)
{
    char ch = cursor[0];
    if (!IsDelimiterChar(ch))
        return nullptr;
    // GetString takes the pair and turns it into one quote, so 'O''BRIEN' gives the word O'BRIEN
    // between two quote tokens.
    if (m_bInQuotes && ch == '\'' && cursor[1] == '\'')
        return nullptr;  // an escaped quote inside a quoted word
    // The two-character operators are tried before the single ones; otherwise "<=" would become
    // "<" and "=". Looking at cursor[1] is possible at the last character because the string ends
    // with a zero.
    if ((ch == '<' || ch == '>') && cursor[1] == '=') {
        cursor += 2;
        return new CToken(ch == '<' ? "<=" : ">=", CToken::typeDelimiter);
    }
    if (ch == '<' && cursor[1] == '>') {
        cursor += 2;
        return new CToken("<>", CToken::typeDelimiter);
    }
    ++cursor;
    return new CToken(CString(ch), CToken::typeDelimiter);
}

CToken* CExprEvaluator::GetNumber(const char*& cursor)
{
    const char* start = cursor;
    while (IsNumberChar(*cursor))
        ++cursor;
    if (cursor == start)
        return nullptr;
    return new CToken(CString(start, static_cast<int>(cursor - start)), CToken::typeNumber);
}

// A word may contain blanks, digits, '-' and '\' but cannot start with a blank, '-' or '\'. That
// makes "IS NOT NULL" and "BETWEEN 5 AND 10" single tokens, which EvalRelation and EvalBetween
// rely on. Trailing blanks stay in the word: the AND of {1} AND {2} is read as "AND ".
CToken* CExprEvaluator::GetString(const char*& cursor)
{
    auto escapedQuote = [this](const char* at) { return m_bInQuotes && at[0] == '\'' && at[1] == '\''; };
    if (!IsWordChar(*cursor) && !IsNumberChar(*cursor) && !escapedQuote(cursor))
        return nullptr;
    CString text;
    for (;;) {
        char ch = *cursor;
        if (escapedQuote(cursor)) {
            text += '\'';
            cursor += 2;
        } else if (IsWordChar(ch) || IsNumberChar(ch) || IsBlank(ch) || ch == '-' || ch == '\\') {
            text += ch;
            ++cursor;
        } else {
            break;
        }
    }
    return new CToken(text, CToken::typeWord);
}

// Compares the whole token and retypes it on a match. A word with a trailing blank does not match
// and stays a word, which is why the evaluator recognises AND and OR by their first letters and
// not by type.
int CExprEvaluator::IsCommand(CToken* token)
{
    for (const char* command : kCommands) {
        if (token->GetToken() == command) {
            token->SetType(CToken::typeCommand);
            return 1;
        }
    }
    return 0;
}

int CExprEvaluator::IsFunction(CToken* token)
{
    for (const char* function : kFunctions) {
        if (token->GetToken() == function) {
            token->SetType(CToken::typeFunction);
            return 1;
        }
    }
    return 0;
}

int CExprEvaluator::IsVariable(CToken*)
{
    return 0;
}

// A number becomes a field reference when it is the first number after "{". In {12}*3 the 12 turns
// into a field and clears the flag, so the 3 stays a number.
void CExprEvaluator::TypeTokens()
{
    BOOL afterBrace = FALSE;
    POSITION pos = m_tokens.GetHeadPosition();
    while (pos != nullptr) {
        CToken* token = m_tokens.GetNext(pos);
        if (token->GetType() == CToken::typeWord) {
            if (!IsCommand(token) && !IsFunction(token))
                IsVariable(token);
        } else if (token->GetType() == CToken::typeDelimiter && token->GetToken() == "{") {
            afterBrace = TRUE;
        } else if (token->GetType() == CToken::typeNumber && afterBrace) {
            token->SetType(CToken::typeField);
            afterBrace = FALSE;
        }
    }
}

const CToken* CExprEvaluator::GetFirstToken(POSITION& pos) const
{
    pos = m_tokens.GetHeadPosition();
    return GetNextToken(pos);
}

const CToken* CExprEvaluator::GetNextToken(POSITION& pos) const
{
    if (pos == nullptr)
        return nullptr;
    return m_tokens.GetNext(pos);
}

// Starts a walk over the field numbers the expression refers to in braces. It has its own
// position, so it does not disturb an evaluation. A field used twice is returned twice, and 0
// marks the end.
WORD CExprEvaluator::GetFirstRequired()
{
    m_posRequired = m_tokens.GetHeadPosition();
    return GetNextRequired();
}

WORD CExprEvaluator::GetNextRequired()
{
    while (m_posRequired != nullptr) {
        const CToken* token = m_tokens.GetNext(m_posRequired);
        if (token->GetType() != CToken::typeField)
            continue;
        unsigned field = 0;
        const CString& text = token->GetToken();
        auto [end, error] = std::from_chars(text.GetString(), text.GetString() + text.GetLength(), field);
        // A reference that names no 16-bit field number cannot be read: it is no field.
        if (error == std::errc() && end == text.GetString() + text.GetLength() && field > 0 && field <= 0xFFFF)
            return static_cast<WORD>(field);
    }
    return 0;
}

void CExprEvaluator::SetVar(CString&, CString&) {}

void CExprEvaluator::SetVar(CString&, double&) {}

// The defaults of this class describe a source without data: the value is 0, IsNull answers 1 and
// IsString 0. The output argument is left alone, which is why EvalPrimary sets its isText to 0
// before the call.
double CExprEvaluator::GetValue(WORD, int*)
{
    return 0;
}

int CExprEvaluator::IsNull(WORD)
{
    return 1;
}

int CExprEvaluator::IsString(WORD)
{
    return 0;
}

// Walks from the object's runtime class up through its bases, so classes derived from
// CRuleEvaluator count too. The name is compared as text: renaming that class would compile and
// turn its divisions by zero back into errors.
BOOL CExprEvaluator::DividesByZeroToZero() const
{
    for (const CRuntimeClass* cls = GetRuntimeClass(); cls != nullptr; cls = cls->m_pBaseClass) {
        if (std::strcmp(cls->m_lpszClassName, "CRuleEvaluator") == 0)
            return TRUE;
    }
    return FALSE;
}

// Checks by evaluating and dropping the value, so field values are asked for as well, and the
// errors of Evaluate, division by zero included, reach the caller.
void CExprEvaluator::CheckSyntax()
{
    if (!m_bExpressionSet)
        return;
    Evaluate();
}

// Puts the reading position, the end mark and the nesting count back to the start, so the same
// tokens can be evaluated again, for instance for other field values. Without an expression the
// result is 0.
double CExprEvaluator::Evaluate()
{
    if (!m_bExpressionSet)
        return 0;
    m_strToken.Empty();
    m_nTokenType = 0;
    m_posCurrentToken = nullptr;
    m_posCurrent = m_tokens.GetHeadPosition();
    m_bPastEnd = FALSE;
    m_nNesting = 0;
    try {
        CheckTokens();
        Advance();
        return EvalLogical();
    } catch (CExprEvalError* e) {
        // Division by zero passes through as the same exception object, so callers can tell it
        // from a bad expression. Any other code is replaced after its object is deleted. Whoever
        // catches either one has to delete it.
        if (e->WhatsWrong() == CExprEvalError::divisionByZero)
            throw;
        e->Delete();
        ThrowExprEvalMemoryException(CExprEvalError::evaluationFailed);
    }
}

// Over-long tokens are refused before anything is read.
void CExprEvaluator::CheckTokens() const
{
    POSITION pos = m_tokens.GetHeadPosition();
    while (pos != nullptr) {
        const CToken* token = m_tokens.GetNext(pos);
        if (token->GetToken().GetCharCount() <= MAX_TOKEN_CHARS)
            continue;
        ThrowExprEvalMemoryException(token->GetType() == CToken::typeField ? CExprEvalError::fieldDefinition
                                                                            : CExprEvalError::syntaxError);
    }
}

// At the end of the list the last token stays current.
void CExprEvaluator::Advance()
{
    if (m_posCurrent == nullptr) {
        m_bPastEnd = TRUE;
        return;
    }
    m_posCurrentToken = m_posCurrent;
    const CToken* token = m_tokens.GetNext(m_posCurrent);
    m_strToken = token->GetToken();
    m_nTokenType = token->GetType();
}

BOOL CExprEvaluator::CurrentIs(const char* text) const
{
    return m_strToken == text;
}

BOOL CExprEvaluator::CurrentStartsWith(const char* text) const
{
    return StartsWith(m_strToken, text);
}

void CExprEvaluator::Expect(const char* text, int code)
{
    if (!CurrentIs(text))
        ThrowExprEvalMemoryException(code);
    Advance();
}

// The current token as a 16-bit field number; anything else raises the code.
WORD CExprEvaluator::FieldNumber(int code) const
{
    unsigned field = 0;
    const char* first = m_strToken.GetString();
    const char* last = first + m_strToken.GetLength();
    auto [end, error] = std::from_chars(first, last, field);
    if (error != std::errc() || end != last || field > 0xFFFF)
        ThrowExprEvalMemoryException(code);
    return static_cast<WORD>(field);
}

// A text field compares only with quoted texts: the next number, up to the next field
// reference, reads as a word from now on.
void CExprEvaluator::TurnNextNumberIntoWord()
{
    // Starts behind the current token, which is still the field number itself. The type is changed
    // before Advance copies it into m_nTokenType, so EvalPrimary meets {7} = 12 with 12 as an
    // unquoted word and raises a syntax error.
    POSITION pos = m_posCurrent;
    while (pos != nullptr) {
        CToken* token = m_tokens.GetNext(pos);
        if (token->GetType() == CToken::typeField)
            return;
        if (token->GetType() == CToken::typeNumber) {
            token->SetType(CToken::typeWord);
            return;
        }
    }
}

double CExprEvaluator::EvalLogical()
{
    CNesting nesting(m_nNesting);
    if (m_nTokenType == CToken::typeCommand && CurrentStartsWith("NOT")) {
        // The recursion takes in everything that follows at this level, AND and OR included:
        // NOT({1}) AND {2} is evaluated as the negation of ({1}) AND {2}.
        Advance();
        return EvalLogical() == 0 ? 1 : 0;
    }
    double value = EvalRelation();
    // AND and OR rank equally and apply from left to right: {1} OR {2} AND {3} with the values 1,
    // 1 and 0 gives (1 or 1) and 0, which is 0. The right side is evaluated even when the result
    // is settled, because that is what moves the reading position past it.
    while (CurrentStartsWith("AND") || CurrentStartsWith("OR")) {
        BOOL isAnd = CurrentStartsWith("AND");
        Advance();
        double right = EvalRelation();
        value = isAnd ? (value != 0 && right != 0) : (value != 0 || right != 0);
    }
    return value;
}

double CExprEvaluator::EvalRelation()
{
    double x = EvalAdditive();
    // A null field is recognised by the marker text "IS NULL" in m_strLastText; the number x says
    // nothing about it, since 0 is also an ordinary value.
    if (CurrentStartsWith("IS NULL")) {
        Advance();
        return m_strLastText == "IS NULL" ? 1 : 0;
    }
    if (CurrentStartsWith("IS NOT NULL")) {
        Advance();
        return m_strLastText == "IS NULL" ? 0 : 1;
    }
    if (CurrentStartsWith("IN"))
        return EvalIn(x);
    if (CurrentStartsWith("LIKE"))
        return EvalLike();
    if (CurrentStartsWith("BETWEEN"))
        return EvalBetween(x);

    // Comparisons chain from left to right on the 1 or 0 of the one before: 3 > 2 > 1 becomes 1 >
    // 1, which is 0.
    while (CurrentStartsWith("=") || CurrentStartsWith("<") || CurrentStartsWith(">")) {
        CString op = m_strToken;
        Advance();
        double y = EvalUnary();
        double left = x;
        double right = y;
        // Both sides are replaced by the outcome of a text comparison against 0, so the operators
        // below serve numbers and texts alike. "ABC" against 'ABD' gives a negative left side,
        // hence < is true. A null text counts as -1, below every literal: = is false, <> and < are
        // true. The flag is cleared so that the next comparison starts as a numeric one.
        if (m_bLiteralPending) {
            m_bLiteralPending = 0;
            left = m_strLastText == "IS NULL" ? -1 : m_strLastText.CompareNoCase(m_strLiteral);
            right = 0;
        }
        if (op == "=")
            x = left == right;
        else if (op == "<")
            x = left < right;
        else if (op == ">")
            x = left > right;
        else if (op == "<=")
            x = left <= right;
        else if (op == ">=")
            x = left >= right;
        else
            x = left != right;
    }
    return x;
}

// IN (items): 1 when an item matches, 0 when none does, -1 for an empty list, a missing
// "(" or a quote left open. Quoted words match the last text, numbers the value x.
double CExprEvaluator::EvalIn(double x)
{
    Advance();
    if (!CurrentIs("("))
        return -1;
    int items = 0;
    BOOL matched = FALSE;
    auto next = [this] {
        Advance();
        if (m_bPastEnd)
            ThrowExprEvalMemoryException(CExprEvalError::parenthesis);  // no ")" closes the list
    };
    next();
    // The list is read to its ")" even after a match, so that evaluation goes on behind it.
    // Reading goes through next(), which raises an error at the end of the tokens; otherwise the
    // last token would stay current and the loop would not end.
    while (!CurrentIs(")")) {
        if (CurrentIs(",")) {
            next();
            continue;
        }
        if (CurrentIs("'")) {
            next();
            if (m_nTokenType != CToken::typeWord && m_nTokenType != CToken::typeNumber)
                return -1;
            CString item = m_strToken;
            next();
            if (!CurrentIs("'"))
                return -1;
            ++items;
            matched = matched || m_strLastText.CompareNoCase(item) == 0;
            next();
            continue;
        }
        // The minus sign is a token of its own and has to be put back onto the number: for x = -3
        // the list (1,-3) matches at its second item, as -1 * 3.
        double sign = 1;
        if (CurrentIs("-")) {
            sign = -1;
            next();
        }
        if (m_nTokenType != CToken::typeNumber)
            ThrowExprEvalMemoryException(CExprEvalError::syntaxError);
        ++items;
        matched = matched || sign * ToNumber(m_strToken) == x;
        next();
    }
    Advance();
    if (items == 0)
        return -1;
    return matched ? 1 : 0;
}

double CExprEvaluator::EvalLike()
{
    Advance();
    // Called for its side effect: it reads the quoted pattern into m_strLiteral, and its number is
    // not used. The pending flag is cleared at once, or a later numeric comparison would be made
    // against this pattern.
    EvalUnary();
    m_bLiteralPending = 0;
    if (m_strLastText == "IS NULL")
        return 0;
    // The pattern was upper-cased with the expression, so the tested text has to be too. The
    // percent signs are dropped and the rest is searched for anywhere in the text: '%AB%' finds
    // "XABY".
    m_strLastText.MakeUpper();
    CString pattern = m_strLiteral;
    pattern.Remove('%');
    return m_strLastText.Find(pattern) >= 0 ? 1 : 0;
}

// BETWEEN 'low' AND 'high' compares the last text; BETWEEN low AND high, written as one
// word, compares the value x.
double CExprEvaluator::EvalBetween(double x)
{
    CString range = m_strToken;
    Advance();
    if (CurrentIs("'")) {
        CString bounds[2];
        for (int i = 0; i < 2; ++i) {
            if (i == 1) {
                if (!CurrentStartsWith("A"))
                    return -1;
                Advance();
                if (!CurrentIs("'"))
                    return -1;
            }
            Advance();
            bounds[i] = m_strToken;
            Advance();
            if (!CurrentIs("'"))
                return -1;
            Advance();
        }
        // Both bounds are included, and the order is that of texts, not of numbers: "10" lies
        // between '1' and '2'. Dates written year first compare in calendar order.
        return m_strLastText.CompareNoCase(bounds[0]) >= 0 && m_strLastText.CompareNoCase(bounds[1]) <= 0;
    }
    // Cuts off the seven letters of BETWEEN and splits the rest at AND. "BETWEEN 5 AND 10" leaves
    // " 5 AND 10", which gives 5 and 10; x = 7 then yields 1. ToNumber skips the blanks around the
    // numbers.
    CString rest = range.Mid(7);
    int andAt = rest.Find("AND");
    if (andAt < 0)
        return -1;
    double low = ToNumber(rest.Left(andAt));
    double high = ToNumber(rest.Mid(andAt + 3));
    return low <= x && x <= high;
}

double CExprEvaluator::EvalAdditive()
{
    double value = EvalMultiplicative();
    while (CurrentIs("+") || CurrentIs("-")) {
        BOOL add = CurrentIs("+");
        Advance();
        double term = EvalMultiplicative();
        value = add ? value + term : value - term;
    }
    return value;
}

double CExprEvaluator::EvalMultiplicative()
{
    double value = EvalUnary();
    BOOL zeroTerm = FALSE;
    while (CurrentIs("*") || CurrentIs("/")) {
        BOOL divide = CurrentIs("/");
        Advance();
        double factor = EvalUnary();
        if (!divide) {
            value *= factor;
            continue;
        }
        // With the zero rule, 5+6/0*4 gives 5: the factor 4 is still read, the whole term then
        // counts as 0, and the addition is not affected.
        if (factor == 0) {
            if (!DividesByZeroToZero())
                ThrowExprEvalMemoryException(CExprEvalError::divisionByZero);
            // The rest of the term is still read, so that what follows it counts.
            zeroTerm = TRUE;
            continue;
        }
        value /= factor;
    }
    return zeroTerm ? 0 : value;
}

double CExprEvaluator::EvalUnary()
{
    CNesting nesting(m_nNesting);
    BOOL negate = FALSE;
    if (m_nTokenType == CToken::typeDelimiter && (CurrentIs("+") || CurrentIs("-") || CurrentIs("!"))) {
        negate = !CurrentIs("+");
        Advance();
    }
    // The power is taken before the sign, so -2^2 gives -4. The exponent is read by EvalUnary
    // again, which allows a sign there and groups from the right: 2^3^2 is 2^9, or 512.
    double value = EvalPrimary();
    if (CurrentStartsWith("^")) {
        Advance();
        value = std::pow(value, EvalUnary());
    }
    return negate ? -value : value;
}

double CExprEvaluator::EvalPrimary()
{
    if (CurrentIs("(")) {
        Advance();
        double value = EvalLogical();
        Expect(")", CExprEvalError::parenthesis);
        return value;
    }
    if (CurrentIs("{")) {
        Advance();
        if (m_nTokenType != CToken::typeField)
            ThrowExprEvalMemoryException(CExprEvalError::fieldDefinition);
        int isText = 0;
        // The value is fetched while the field number is still the current token, because
        // FieldNumber reads that token; Advance follows afterwards.
        double value = GetValue(FieldNumber(CExprEvalError::fieldDefinition), &isText);
        if (isText == 1)
            TurnNextNumberIntoWord();
        Advance();
        Expect("}", CExprEvalError::fieldDefinition);
        return value;
    }
    if (m_nTokenType == CToken::typeDelimiter && CurrentIs("'")) {
        Advance();
        double value = 0;
        if (m_nTokenType == CToken::typeNumber) {
            value = ToNumber(m_strToken);
        } else if (m_nTokenType == CToken::typeWord) {
            // A quoted word gives the number 0 and leaves its text aside, to be picked up by the
            // comparison or the LIKE that asked for this operand.
            m_strLiteral = m_strToken;
            m_bLiteralPending = 1;
        } else {
            ThrowExprEvalMemoryException(CExprEvalError::fieldDefinition);
        }
        Advance();
        Expect("'", CExprEvalError::fieldDefinition);
        return value;
    }
    if (m_nTokenType == CToken::typeNumber) {
        double value = ToNumber(m_strToken);
        Advance();
        return value;
    }
    if (m_nTokenType == CToken::typeFunction) {
        double value = EvaluateFunction();
        // EvaluateFunction returns with the closing parenthesis as the current token, and this
        // step moves past it. A new function has to stop there as well, or one token too many
        // would be skipped.
        Advance();
        return value;
    }
    ThrowExprEvalMemoryException(CExprEvalError::syntaxError);
}

// One argument of a function: a whole logical expression.
double CExprEvaluator::EvalArgument()
{
    return EvalLogical();
}

double CExprEvaluator::EvaluateFunction()
{
    CString name = m_strToken;
    Advance();
    if (!CurrentIs("("))
        ThrowExprEvalMemoryException(CExprEvalError::parenthesis);
    Advance();

    if (name == "ISNULL") {
        // ISNULL takes the bare field number, as in ISNULL(12). Within braces the argument would
        // begin with a delimiter and be refused here.
        if (m_nTokenType != CToken::typeNumber)
            ThrowExprEvalMemoryException(CExprEvalError::fieldDefinition);
        WORD field = FieldNumber(CExprEvalError::fieldDefinition);
        Advance();
        if (!CurrentIs(")"))
            ThrowExprEvalMemoryException(CExprEvalError::parenthesis);
        return IsNull(field);
    }
    if (name == "MIN" || name == "MAX") {
        double a = EvalArgument();
        if (!CurrentIs(","))
            ThrowExprEvalMemoryException(CExprEvalError::parenthesis);
        Advance();
        double b = EvalArgument();
        // The token after the second argument is taken as the closing parenthesis.
        return name == "MIN" ? std::min(a, b) : std::max(a, b);
    }
    if (name == "IF") {
        double condition = EvalArgument();
        if (!CurrentIs(","))
            ThrowExprEvalMemoryException(CExprEvalError::parenthesis);
        Advance();
        // Both branches are evaluated whatever the condition says, since this is how their tokens
        // are passed. A division by zero in the branch not chosen therefore still raises its
        // error.
        double whenTrue = EvalArgument();
        if (!CurrentIs(","))
            ThrowExprEvalMemoryException(CExprEvalError::parenthesis);
        Advance();
        double whenFalse = EvalArgument();
        return condition != 0 ? whenTrue : whenFalse;
    }
    for (const auto& conversion : kUnitConversions) {
        if (name != conversion.name)
            continue;
        double meters = EvalArgument();
        if (!CurrentIs(")"))
            ThrowExprEvalMemoryException(CExprEvalError::parenthesis);
        return CDV::ConvertFromMeters(meters, conversion.format);
    }
    // SUBSTR, UPPER, LOWER and STR give texts, which a number cannot hold: they fail rather
    // than give a number and pass over the rest of the expression.
    ThrowExprEvalMemoryException(CExprEvalError::syntaxError);
}
