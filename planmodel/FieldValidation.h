// CFieldValidation: the approver of the documents' change requests. Every changed field of
// every item is checked against the field's validation expression; the first one that fails
// refuses the request with the field's validation error text.
#pragma once

#include "ExprEvaluator.h"

class CLorvantiDb;
class CRequest;

class CFieldValidation : public CExprEvaluator {
public:
    // The connection whose schema map gives the fields and their validations (not owned).
    explicit CFieldValidation(CLorvantiDb* pDb);
    ~CFieldValidation() override;

    // 1 to accept the request, 0 to refuse it. A refusal has shown its reason: the field's
    // validation error text, or the message of a validation that could not be evaluated.
    int ApproveRequest(CRequest& request);

private:
    CLorvantiDb* m_pDb;
};
