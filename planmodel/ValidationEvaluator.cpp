/*
 * Supplies the numbers a validation expression reads, taking an item's new value before the old
 * cell's.
 */
#include "ValidationEvaluator.h"

#include "CubeCell.h"
#include "Request.h"

#include "DV.h"

CValidationEvaluator::~CValidationEvaluator() = default;

namespace {

BOOL AsNumber(const CDV& value, double& number)
{
    return !value.IsNull() && value.GetNum(&number);
}

}  // namespace

double CValidationEvaluator::GetValue(WORD field, int* isText)
{
    if (isText)
        *isText = 0;
    if (!m_pRequest)
        return 0;
    double number = 0;
    CDV value;
    // A change item's copy holds blank values for the fields it was not given.
    if (m_pRequest->HasNewField(m_nItem, field) && m_pRequest->GetNewValue(m_nItem, field, &value) &&
        AsNumber(value, number))
        return number;
    // Reached also when the new value is null or not a number: with a blank new value and an old
    // value of 12, the result is 12.
    const CCubeCell* pOld = m_pRequest->GetOldCell(m_nItem);
    CDV old;
    if (pOld && pOld->GetValue(field, &old) && AsNumber(old, number))
        return number;
    return 0;
}
