// Feeds arbitrary texts to the expression evaluator: setting, walking and evaluating them
// must end in a value or a CExprEvalError, never in a crash, a hang, a leak or undefined
// behaviour. The fields are those of the evaluator tests, so that references, texts and
// nulls are reached.
#include "ExprEvalError.h"
#include "TableEvaluator.h"

#include "window/MessageBox.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // SetExpression shows its tokenizing errors; nobody is there to answer them.
    AfxSetMessageBoxHook([](const AFX_MSGBOX_REQUEST&) { return IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CString expression(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CTableEvaluator evaluator;
    UseSampleFields(evaluator);
    evaluator.SetExpression(expression);

    POSITION pos;
    for (const CToken* token = evaluator.GetFirstToken(pos); token != nullptr; token = evaluator.GetNextToken(pos))
        (void)token->GetType();
    for (WORD field = evaluator.GetFirstRequired(); field != 0; field = evaluator.GetNextRequired())
        (void)field;

    // Twice: the first evaluation may retype tokens for the second.
    for (int i = 0; i < 2; ++i) {
        try {
            evaluator.Evaluate();
        } catch (CExprEvalError* e) {
            e->Delete();
        }
    }
    return 0;
}
