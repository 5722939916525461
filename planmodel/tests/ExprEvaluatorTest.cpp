/*
 * Sets expression texts on an evaluator and compares the value or the error code that comes out.
 * Most expressions stand in one table, each run on a fresh evaluator with sample fields, and
 * failures and values are folded into one variant so that both can be listed side by side. The
 * remaining tests look at what the evaluator keeps: its tokens, the fields it requires, and what
 * lasts between evaluations. Tokens are made when the expression is set and stay until it is set
 * again, while field values are read at every evaluation.
 */
#include "ExprEvalError.h"
#include "ExprEvaluator.h"

#include "AppOptions.h"
#include "BoxRecorder.h"
#include "TableEvaluator.h"
#include "window/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// The value, or the code of the CExprEvalError Evaluate threw.
std::variant<double, int> Outcome(CExprEvaluator& e)
{
    // The error is thrown as a pointer, so the catcher has to dispose of it with Delete. The code
    // is read first, since the object cannot be used afterwards.
    try {
        return e.Evaluate();
    } catch (CExprEvalError* error) {
        int code = error->WhatsWrong();
        error->Delete();
        return code;
    }
}

// The alternative held by the variant decides which check is made: a double expects a value, an
// int expects a failure.
struct Case {
    std::string expression;
    std::variant<double, int> outcome;  // a value, or an error code
};

// These two helpers fix the alternative. Value(14) turns the integer into a double, whereas a bare
// 14 in the table would count as an error code.
std::variant<double, int> Value(double v) { return v; }
std::variant<double, int> Error(int code) { return code; }

// Builds the long inputs that probe the limits on digits, nesting and list length, such as 62
// zeros that still evaluate and 64 nines that fail.
std::string Repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// The rows rest on the sample fields: {4} is 10, {6} is 1, {7} is 2 and {12} matches 'ABC' in
// either case. Field {5} is null and counts as 0 in arithmetic, so "{5} + 1" gives 1. A number in
// braces is a field reference; outside them it is a plain number.
std::vector<Case> EvaluationCases()
{
    // Powers group from the right, so 2^3^2 is 2^9 = 512, and they bind before a leading minus, so
    // -2^2 is -4. AND and OR have equal rank and run left to right: (1) OR (0) AND (0) is (1 OR 0)
    // AND 0 = 0. Whatever follows a complete expression is ignored, which is why "1 2" gives 1.
    // Some malformed IN and BETWEEN forms give -1 and do not throw. In "(1/0" the division fails
    // before the missing parenthesis is noticed, hence 11 and not 10.
    return {
        // precedence and numbers
        {"2+3*4", Value(14)},
        {"(2+3)*4", Value(20)},
        {"-2^2", Value(-4)},
        {"2^3^2", Value(512)},
        {"2^-1", Value(0.5)},
        {"8/2/2", Value(2)},
        {"10-4-3", Value(3)},
        {"1.5*2", Value(3)},
        {".25+0.25", Value(0.5)},
        {"-(3-5)", Value(2)},
        {"!3", Value(-3)},
        {"2*-3", Value(-6)},
        {"1 2", Value(1)},
        {"1.2.3", Value(1.2)},  // the number reads up to its second point
        {"007", Value(7)},
        {".", Value(0)},
        {"", Error(10)},
        {"   ", Error(10)},
        {"1+", Error(10)},
        {"(1+2", Error(10)},
        {"*2", Error(10)},
        {"1" + Repeat("0", 62), Value(1e62)},
        {"1+" + Repeat("9", 64), Error(10)},
        {Repeat("(", 60) + "7" + Repeat(")", 60), Value(7)},
        {Repeat("(", 500) + "7" + Repeat(")", 500), Error(10)},
        {Repeat("2^", 400) + "1", Error(10)},
        {Repeat("NOT(", 400) + "1" + Repeat(")", 400), Error(10)},
        // division
        {"10/0", Error(11)},
        {"0*(1/0)", Error(11)},
        {"1/{20}", Error(11)},
        {"(1/0", Error(11)},
        // comparisons and logic
        {"{6} = 1", Value(1)},
        {"{6} <> 2", Value(1)},
        {"{6} >= 1", Value(1)},
        {"3 <= 2", Value(0)},
        {"3 > 2", Value(1)},
        {"1 < 2 = 1", Value(1)},
        {"1 = 1+1", Value(1)},  // a comparison takes one operand; the rest is left over
        {"(1) OR (0) AND (0)", Value(0)},
        {"(0) AND (1) OR (1)", Value(1)},
        {"1 OR 0", Error(10)},  // "OR 0" is one word, which starts no operand
        {"1 OR(0)", Value(1)},
        {"NOT({6} = 1)", Value(0)},
        {"NOT({6} = 2)", Value(1)},
        {"NOT ({6} = 1)", Error(10)},
        {"NOT(1) OR(1)", Value(0)},  // NOT covers everything after it
        {"(NOT(1)) OR(1)", Value(1)},
        // fields and IS NULL
        {"{4} * 2", Value(20)},
        {"{5} + 1", Value(1)},
        {"{5} IS NULL", Value(1)},
        {"{6} IS NULL", Value(0)},
        {"{5} IS NOT NULL", Value(0)},
        {"{6} IS NOT NULL", Value(1)},
        {"{5} IS NULL AND {6} = 0", Value(1)},
        {"({5} IS NULL) AND ({6} = 0)", Value(0)},
        {"IF({5} > 0, 1, 2)", Value(2)},
        {"IF({6}, 1, 2)", Value(1)},
        {"{99}", Error(10)},
        {"{70000}", Error(10)},
        {"{" + Repeat("1", 64) + "}", Error(10)},
        {"{1.5}", Error(10)},
        {"{A}", Error(10)},
        {"{6", Error(10)},
        // IN lists
        {"{7} IN (1, 2, 3)", Value(1)},
        {"{7} IN (4, 5)", Value(0)},
        {"{7} IN (-2, 2)", Value(1)},
        {"-{7} IN (-2)", Value(1)},
        {"{7} IN ()", Value(-1)},
        {"{7} IN 2", Value(-1)},
        {"{12} IN ('X', 'abc')", Value(1)},
        {"{12} IN ('X', 'Y')", Value(0)},
        {"{7} IN ('A, 2)", Value(-1)},
        {"{7} IN (1, 2", Error(10)},
        {"{7} IN (", Error(10)},
        {"{7} IN (1 " + Repeat(", 1", 2000), Error(10)},
        {"{7} IN (1" + Repeat(", 1", 2000) + ", 2)", Value(1)},
        {"{7} IN (1, {6})", Error(10)},
        // texts
        {"{9} LIKE '%ABC%'", Value(1)},
        {"{9} LIKE '%XYZ%'", Value(0)},
        {"{5} LIKE '%A%'", Value(0)},
        {"{12} = 'ABC'", Value(1)},
        {"{12} = 'abc'", Value(1)},
        {"{12} = 'ABD'", Value(0)},
        {"{12} < 'ABD'", Value(1)},
        {"{5} = 'ABC'", Value(0)},
        {"{5} < 'ABC'", Value(1)},
        {"{12} = 5", Error(10)},
        {"{17} = 'CAN''T'", Value(1)},
        {"{12} = '" + Repeat("A", 64) + "'", Error(10)},
        {"{12} = '" + Repeat("A", 63) + "'", Value(0)},
        {"{12} = 'ABC", Error(10)},
        {"{12} IS NOT NULL", Value(1)},
        {"{12} + 1", Error(10)},  // after a text field the number is a word
        // BETWEEN
        {"{4} BETWEEN 1 AND 10", Value(1)},
        {"{14} BETWEEN 1 AND 10", Value(0)},
        {"{4} BETWEEN -5 AND 5", Value(0)},
        {"{4} BETWEEN 1", Value(-1)},
        {"{15} BETWEEN 'A' AND 'C'", Value(1)},
        {"{15} BETWEEN 'C' AND 'D'", Value(0)},
        {"{15} BETWEEN 'A' 'C'", Value(-1)},
        // dates
        {"{16} = {d'2024-01-05'}", Value(1)},
        {"{16} = {d'2024-01-06'}", Value(0)},
        {"{16} > {d'2023-12-31'}", Value(1)},
        {"{16} = {D'2024-01-05'}", Error(10)},
        // functions
        {"min(3,4)", Value(3)},
        {"MAX(3,{4})", Value(10)},
        {"MIN (3,4)", Error(10)},
        {"MIN(3 4)", Error(10)},
        {"MIN 3", Error(10)},
        {"MIN", Error(10)},
        {"ISNULL(5)", Value(1)},
        {"ISNULL(6)", Value(0)},
        {"ISNULL(99)", Value(1)},
        {"ISNULL({5})", Error(10)},
        {"ISNULL(5", Error(10)},
        {"ISNULL(99999)", Error(10)},
        {"IF(0, 1, 2) + IF(1, 1, 2)", Value(3)},
        {"IF(1, 2)", Error(10)},
        {"SUBSTR({12},1,2) + 1", Error(10)},
        {"UPPER({12}) = 'ABC'", Error(10)},
        {"LOWER({12})", Error(10)},
        {"STR({4})", Error(10)},
    };
}

}  // namespace

TEST(ExprEvaluator, EvaluatesTheTableOfExpressions)
{
    for (const Case& c : EvaluationCases()) {
        // Each row needs its own evaluator, because evaluating can change the stored tokens, as a
        // text field does to the number after it.
        CTableEvaluator e;
        UseSampleFields(e);
        e.SetExpression(c.expression.c_str());
        std::variant<double, int> outcome = Outcome(e);
        if (std::holds_alternative<double>(c.outcome)) {
            // The kind of outcome is checked before std::get, which would throw on the wrong
            // alternative and end the test. With continue, the rows after a failed one still run.
            if (!std::holds_alternative<double>(outcome)) {
                ADD_FAILURE() << c.expression.substr(0, 80) << " failed with code " << std::get<int>(outcome);
                continue;
            }
            // Some expressions run to thousands of characters, so messages show only the first 80.
            EXPECT_DOUBLE_EQ(std::get<double>(outcome), std::get<double>(c.outcome)) << c.expression.substr(0, 80);
        } else {
            if (!std::holds_alternative<int>(outcome)) {
                ADD_FAILURE() << c.expression.substr(0, 80) << " gave " << std::get<double>(outcome);
                continue;
            }
            EXPECT_EQ(std::get<int>(outcome), std::get<int>(c.outcome)) << c.expression.substr(0, 80);
        }
    }
}

TEST(ExprEvaluator, UnitConversionsGiveTheDisplayUnitOfMetres)
{
    // Arguments are in metres and may be whole expressions. In metric, {4} is 10, so SMMSR gives
    // 10000 and the product is 20000; otherwise 0.0254 gives 1 inch and 0.3048 gives 1 foot.
    struct {
        BOOL metric;
        const char* expression;
        double value;
    } cases[] = {
        {TRUE, "SMMSR({4}) * 2", 20000},
        {TRUE, "LGMSR(2.5)", 2.5},
        {TRUE, "SM2MSR(1)", 1e6},
        {TRUE, "LG3MSR(1+1)", 2},
        {TRUE, "SM3MSR(0.001)", 1e6},
        {FALSE, "SMMSR(0.0254)", 1},
        {FALSE, "LGMSR(0.3048 * {6})", 1},
        {FALSE, "LG2MSR(0.09290304)", 1},
    };
    // The measure setting is shared by the whole program, so it is saved here and put back at the
    // end for the tests that follow.
    BOOL wasMetric = CAppOptions::Metric();
    for (const auto& c : cases) {
        CAppOptions::SetMeasureToMetric(c.metric);
        CTableEvaluator e;
        UseSampleFields(e);
        e.SetExpression(c.expression);
        // The tolerance grows with the expected value, for instance 0.00002 for 20000. This works
        // because all the expected values are positive.
        EXPECT_NEAR(e.Evaluate(), c.value, 1e-9 * c.value) << c.expression;
    }
    CTableEvaluator e;
    e.SetExpression("SMMSR(1");
    EXPECT_EQ(std::get<int>(Outcome(e)), CExprEvalError::evaluationFailed);
    CAppOptions::SetMeasureToMetric(wasMetric);
}

TEST(ExprEvaluator, WithoutAnExpressionEvaluatesToZero)
{
    // An evaluator that was never given an expression yields 0 and passes the syntax check, but
    // one explicitly set to an empty text fails.
    CExprEvaluator e;
    EXPECT_EQ(e.Evaluate(), 0);
    EXPECT_NO_THROW(e.CheckSyntax());
    e.SetExpression("");
    EXPECT_EQ(std::get<int>(Outcome(e)), CExprEvalError::evaluationFailed);
}

TEST(ExprEvaluator, CheckSyntaxPassesTheErrorOn)
{
    CExprEvaluator e;
    e.SetExpression("(1+2");
    try {
        e.CheckSyntax();
        // Reached only if nothing was thrown; FAIL then leaves the test.
        FAIL() << "no error";
    } catch (CExprEvalError* error) {
        EXPECT_EQ(error->WhatsWrong(), CExprEvalError::evaluationFailed);
        error->Delete();
    }
    // The same evaluator can be used again after an error once a new expression is set.
    e.SetExpression("(1+2)");
    EXPECT_NO_THROW(e.CheckSyntax());
}

TEST(ExprEvaluator, TokensCarryTheirTypes)
{
    CExprEvaluator e;
    // Words come out in upper case, quoted text included. The doubled quote collapses to one, so
    // 'it''s' becomes IT'S between two separate quote tokens. A word runs on over blanks: "IS
    // NULL" is one token, and "OR " keeps the blank before the brace. The 6 in braces gets type 3,
    // while 2.5 gets type 1.
    e.SetExpression("not(min({6},2.5) <= 'it''s') or {5} is null");
    std::vector<std::pair<std::string, int>> tokens;
    POSITION pos;
    // The position is kept by the caller and moved on by each call; null marks the end.
    for (const CToken* t = e.GetFirstToken(pos); t != nullptr; t = e.GetNextToken(pos))
        tokens.emplace_back(t->GetToken().GetString(), t->GetType());
    std::vector<std::pair<std::string, int>> expected = {
        {"NOT", 5}, {"(", 7}, {"MIN", 6}, {"(", 7}, {"{", 7}, {"6", 3}, {"}", 7}, {",", 7},
        {"2.5", 1}, {")", 7}, {"<=", 7}, {"'", 7}, {"IT'S", 2}, {"'", 7}, {")", 7}, {"OR ", 2},
        {"{", 7}, {"5", 3}, {"}", 7}, {"IS NULL", 2},
    };
    EXPECT_EQ(tokens, expected);
}

TEST(ExprEvaluator, RequiredFieldsAreTheFieldReferencesInOrder)
{
    CExprEvaluator e;
    EXPECT_EQ(e.GetFirstRequired(), 0);
    // The number 70000 does not fit in a WORD and is passed over without an error. Field 12 is
    // listed twice because repeats are kept, and the 3 without braces is no field.
    e.SetExpression("{12} + {70000} * {7} - 3 + {12}");
    std::vector<WORD> required;
    // A result of 0 ends the walk. The evaluator itself remembers the place, so two walks over one
    // evaluator cannot be interleaved.
    for (WORD f = e.GetFirstRequired(); f != 0; f = e.GetNextRequired())
        required.push_back(f);
    EXPECT_EQ(required, (std::vector<WORD>{12, 7, 12}));
}

TEST(ExprEvaluator, ATextFieldTurnsTheNumberAfterItIntoAWordForGood)
{
    CTableEvaluator e;
    UseSampleFields(e);
    e.SetExpression("{12} = 5");
    // This evaluation has to come before the tokens are inspected, since it is what turns the 5
    // into a word.
    EXPECT_EQ(std::get<int>(Outcome(e)), CExprEvalError::evaluationFailed);
    POSITION pos;
    const CToken* last = nullptr;
    for (const CToken* t = e.GetFirstToken(pos); t != nullptr; t = e.GetNextToken(pos))
        last = t;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetType(), CToken::typeWord);

    // The list stays so when the field holds a number again, until the expression is set anew.
    e.fields[12] = 5.0;
    EXPECT_EQ(std::get<int>(Outcome(e)), CExprEvalError::evaluationFailed);
    // Setting the same text again rebuilds the tokens, so the 5 is a number once more and 5 = 5
    // gives 1.
    e.SetExpression("{12} = 5");
    EXPECT_EQ(std::get<double>(Outcome(e)), 1);
}

TEST(ExprEvaluator, EvaluatesAgainWithTheFieldsOfTheMoment)
{
    CTableEvaluator e;
    // Only field 3 is given: 2*2+1 makes 5, and after the change 3*3+1 makes 10, without setting
    // the expression again.
    e.fields = {{3, 2.0}};
    e.SetExpression("{3} * {3} + 1");
    EXPECT_EQ(e.Evaluate(), 5);
    e.fields[3] = 3.0;
    EXPECT_EQ(e.Evaluate(), 10);
    // Two references in two evaluations make four reads, so a value is not cached, even within one
    // evaluation.
    EXPECT_EQ(e.read, (std::vector<WORD>{3, 3, 3, 3}));
}

TEST(ExprEvaluator, ACharacterThatStartsNoTokenIsShownWhenTheExpressionIsSet)
{
    // The recorder has to exist before SetExpression, because the message box is raised there and
    // not by Evaluate.
    BoxRecorder recorder;
    CExprEvaluator e;
    e.SetExpression("1 + 2 # 3");
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_STREQ(recorder.boxes[0].text, "Syntax error in calculation.\r\n");
    EXPECT_EQ(recorder.boxes[0].icon, static_cast<UINT>(MB_ICONERROR));
    // The tokens before it stay and evaluate.
    EXPECT_EQ(e.Evaluate(), 3);
}
