// An evaluator reading its fields from a table, leaving the last text as the cells'
// evaluator does: "IS NULL" for a missing value, the text in upper case for a text,
// "IS NOT NULL" for a number. A field not in the table cannot be read.
#pragma once

#include "ExprEvalError.h"
#include "ExprEvaluator.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

struct NullValue {};
using FieldValue = std::variant<NullValue, double, std::string>;

class CTableEvaluator : public CExprEvaluator {
public:
    std::map<WORD, FieldValue> fields;
    std::vector<WORD> read;

protected:
    double GetValue(WORD field, int* isText) override
    {
        read.push_back(field);
        auto it = fields.find(field);
        if (it == fields.end())
            ThrowExprEvalMemoryException(CExprEvalError::unknownField);
        *isText = 0;
        if (std::holds_alternative<NullValue>(it->second)) {
            m_strLastText = "IS NULL";
            return 0;
        }
        if (const std::string* text = std::get_if<std::string>(&it->second)) {
            m_strLastText = CString(*text).MakeUpper();
            *isText = 1;
            return 0;
        }
        m_strLastText = "IS NOT NULL";
        return std::get<double>(it->second);
    }

    int IsNull(WORD field) override
    {
        auto it = fields.find(field);
        return it == fields.end() || std::holds_alternative<NullValue>(it->second);
    }
};

// Numbers, a null, texts and a date, as the expression tables use them.
inline void UseSampleFields(CTableEvaluator& e)
{
    e.fields = {
        {4, 10.0},
        {5, NullValue{}},
        {6, 1.0},
        {7, 2.0},
        {9, std::string("xxabcxx")},
        {12, std::string("abc")},
        {14, 10.5},
        {15, std::string("b")},
        {16, std::string("2024-01-05")},
        {17, std::string("can't")},
        {20, 0.0},
    };
}
