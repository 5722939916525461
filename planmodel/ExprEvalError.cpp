#include "ExprEvalError.h"

#include "PlanmodelModule.h"

IMPLEMENT_DYNAMIC(CExprEvalError, CException)

DWORD CExprEvalError::MessageIdOf(int code)
{
    // Codes 1 to 10 have messages 0xCEE40005 to 0xCEE4000E; every other code the last one.
    if (code >= syntaxError && code <= evaluationFailed)
        return 0xCEE40004 + static_cast<DWORD>(code);
    return 0xCEE4000F;
}

void CExprEvalError::Explain() const
{
    ShowTableMessage(MessageIdOf(m_nCode));
}

void ThrowExprEvalMemoryException(int code)
{
    throw new CExprEvalError(code);
}
