#include "FieldValidation.h"

#include "ExprEvalError.h"
#include "PlanmodelModule.h"
#include "Request.h"
#include "ValidationEvaluator.h"

#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include <memory>
#include <vector>

namespace {

// The evaluators made for the map fields' validations, which keep them without owning them;
// they live as long as the process.
std::vector<std::unique_ptr<CValidationEvaluator>>& ValidationEvaluators()
{
    static std::vector<std::unique_ptr<CValidationEvaluator>> evaluators;
    return evaluators;
}

// The field's validation evaluator, made on first use; null when it has no validation.
CValidationEvaluator* ValidEvaluatorOf(CMapField* pField)
{
    if (pField->GetValidation().IsEmpty())
        return nullptr;
    auto* pEvaluator = static_cast<CValidationEvaluator*>(pField->GetValidEvaluator());
    if (pEvaluator)
        return pEvaluator;
    pEvaluator = ValidationEvaluators().emplace_back(std::make_unique<CValidationEvaluator>()).get();
    pEvaluator->SetExpression(pField->GetValidation());
    pField->SetValidEvaluator(pEvaluator);
    return pEvaluator;
}

constexpr DWORD kValidationMessage = 0x4EE40002;  // "%1!s!. "

}  // namespace

CFieldValidation::CFieldValidation(CLorvantiDb* pDb) : m_pDb(pDb) {}

CFieldValidation::~CFieldValidation() = default;

int CFieldValidation::ApproveRequest(CRequest& request)
{
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    if (!pMap)
        return 1;
    for (int i = 0; i < request.GetCount(); ++i) {
        POSITION pos = nullptr;
        for (WORD fieldId = request.GetFirstNewFieldId(i, pos); fieldId; fieldId = request.GetNextNewFieldId(i, pos)) {
            CMapField* pField = nullptr;
            if (!pMap->GetField(fieldId, pField) || !pField)
                continue;
            CValidationEvaluator* pEvaluator = ValidEvaluatorOf(pField);
            if (!pEvaluator)
                continue;
            pEvaluator->SetRequestItem(&request, i);
            double result = 0;
            try {
                result = pEvaluator->Evaluate();
            } catch (CExprEvalError* e) {
                // A validation that cannot be evaluated refuses the change with its reason.
                e->Explain();
                e->Delete();
                return 0;
            }
            if (result == 0) {
                CString text;
                pField->GetValidationError(text);
                ShowTableMessage(kValidationMessage, text);
                return 0;
            }
        }
    }
    return 1;
}
