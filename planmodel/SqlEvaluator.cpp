/*
 * Answers the evaluator's questions about a field from the cell set by SetCell. GetValue maps the
 * field id, picks the stored or the normal read, and hands numbers back as the result and texts
 * through m_strLastText with a result of 0. IsNull and IsString ask the cell directly and answer 1
 * and 0 when it cannot tell.
 */
#include "SqlEvaluator.h"

#include "CubeCell.h"
#include "ExprEvalError.h"
#include "ViewContext.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "afxwin.h"

#include <cstdio>
#include <cstdlib>

CSqlEvaluator::~CSqlEvaluator() = default;

double CSqlEvaluator::GetValue(WORD field, int* isText)
{
    if (isText)
        *isText = 0;
    if (!m_pCell)
        ThrowExprEvalMemoryException(CExprEvalError::unknownField);
    const HL_TYPE level = m_pCell->GetHierarchyLevel();
    CSectionContext* pLayout = nullptr;
    CSectionContext* pGrid = nullptr;
    // Outside these levels both contexts stay null.
    if (level >= HL_SECTION && level <= HL_PRODUCT)
        ActiveViewContext(pGrid, pLayout);

    CMapField* pMapField = nullptr;
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    const WORD fieldId = CFieldIdConv::AppField2MapField(field, level, 0);
    if (pMap && fieldId)
        pMap->GetField(fieldId, pMapField);

    CDV value;
    BOOL found = FALSE;
    if (pMapField && pMapField->GetCalcType() == 4 && m_bStoredOperands)
        found = m_pCell->GetFixCalValue(field, &value, 0, level, nullptr, pGrid, pLayout, 1);
    else
        found = m_pCell->GetValue(field, &value, 0, level, nullptr, pGrid, pLayout);
    if (!found)
        ThrowExprEvalMemoryException(CExprEvalError::unknownField);

    // A null reads as 0; only m_strLastText tells it from a real zero.
    if (value.IsNull()) {
        m_strLastText = "IS NULL";
        return 0;
    }
    if (value.GetType() == DV_TEXT || value.GetType() == DV_DATE) {
        m_strLastText = value.GetText();
        m_strLastText.MakeUpper();
        if (isText)
            *isText = 1;
        return 0;
    }
    m_strLastText = "IS NOT NULL";
    double number = 0;
    value.GetNum(&number);
    // Rounds to nine decimals, which removes binary residue before the number is compared:
    // 0.30000000000000004 becomes 0.3.
    if (value.GetType() == DV_DOUBLE || value.GetType() == DV_DECIMAL) {
        char text[64];
        std::snprintf(text, sizeof text, "%1.9lf", number);
        number = std::strtod(text, nullptr);
    }
    return number;
}

int CSqlEvaluator::IsNull(WORD field)
{
    int isNull = 1;
    if (m_pCell && m_pCell->IsNull(field, isNull))
        return isNull ? 1 : 0;
    return 1;
}

int CSqlEvaluator::IsString(WORD field)
{
    CDV value;
    if (!m_pCell || !m_pCell->GetValue(field, &value))
        return 0;
    // A date is no string here, though GetValue flags it as text.
    return !value.IsNull() && value.GetType() == DV_TEXT ? 1 : 0;
}
