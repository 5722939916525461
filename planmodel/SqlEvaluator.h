// CSqlEvaluator: an expression evaluator that reads the fields of one cell, as a user would see
// them: calculated fields, rows of linked cells, ancestors and physical values, in the view
// context of the main window's active view. It computes calculated fields and the conditions
// of plane views.
#pragma once

#include "ExprEvaluator.h"

class CCubeCell;

class CSqlEvaluator : public CExprEvaluator {
public:
    CSqlEvaluator() = default;
    ~CSqlEvaluator() override;

    // The cell whose fields are read; set before every evaluation.
    void SetCell(const CCubeCell* pCell) { m_pCell = pCell; }
    const CCubeCell* GetCell() const { return m_pCell; }
    // While on, operands whose calculation kind is 4 read their stored values.
    void SetStoredOperandMode(int on) { m_bStoredOperands = on; }
    int GetStoredOperandMode() const { return m_bStoredOperands; }

protected:
    // The field's value on the cell; a field the cell cannot give raises code 8.
    double GetValue(WORD field, int* isText) override;
    int IsNull(WORD field) override;
    int IsString(WORD field) override;

private:
    int m_bStoredOperands = 0;
    const CCubeCell* m_pCell = nullptr;  // not owned
};
