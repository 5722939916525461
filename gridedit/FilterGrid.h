// CFilterGrid: the grid of the database views' filter dialogs, as a custom control of the
// window class "CFilterGrid" in a template. One row per field of a grid layout: the field's
// title, an operator ("Find Values") and the value or values. It keeps one condition per field
// and turns its rows into a filter expression and an expression back into rows.
#pragma once

#include "GXGridWnd.h"

#include "HierarchyLevel.h"

#include "afx.h"

#include <map>

#define FILTERGRID_WNDCLASS "CFilterGrid"

class CFilterExp;
class CGridCfg;
class CMapField;

class CFilterGrid : public CGXGridWnd {
    DECLARE_DYNAMIC(CFilterGrid)
public:
    CFilterGrid();
    ~CFilterGrid() override;

    // Registers the window class "CFilterGrid" (global, double clicks) in the current
    // module's instance or the one given, unless it is registered; returns the name. A failed
    // registration raises the framework's resource exception.
    static LPCTSTR RegisterClass();
    static LPCTSTR RegisterClass(HINSTANCE hInstance);

    enum { ColField = 1, ColOperator = 2, ColValue = 3 };

    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    // The layout whose field definitions 1 and up are the rows (borrowed).
    void SetCurrentCfg(CGridCfg* pCfg) { m_pCurrentCfg = pCfg; }
    CGridCfg* GetCurrentCfg() const { return m_pCurrentCfg; }

    // The headings "Field", "Find Values" and "Values".
    void SetColumnHeading2();
    // One row per field of the layout, hidden when the field is not shown; the operator cell
    // offers the operators of the field's data type.
    void SetFields();
    // The kept conditions into the cells.
    void LoadData2();
    // Takes the cells still on screen (a pending edit first) as the conditions.
    void StoreCellValues();

    // The condition of a field (operator by name).
    void SetFieldValue(WORD fieldId, const CString& value);
    void SetFieldOperator(WORD fieldId, const CString& operatorName);
    CString GetFieldValue(WORD fieldId) const;
    CString GetFieldOperator(WORD fieldId) const;
    // Whether any field has a value or a value-less operator.
    BOOL HasValues() const;
    // Drops every condition and empties the cells.
    void ClearValues();
    // Drops the conditions of fields the layout no longer lists.
    void UpdateFilterExpr();

    // Adds a condition per row with a value to the expression. 0, after saying why, for a
    // value its operator cannot take; the conditions added before it stay.
    int GridToFilterExpr(CFilterExp& filter);
    // The expression's conditions as the rows' values and operators.
    void FilterExprToGrid(const CFilterExp& filter);

    // The value as SQL text for an operator of n operands (1 a value, 2 a range, 3 a list);
    // bNotFirst puts ", " before it. 0 for a value that is not one of the field's type.
    int FormatSqlValue(int nOperands, WORD fieldId, CString& value, BOOL bNotFirst);
    // 'text' with its quotes doubled (a text already typed in quotes keeps its doubled ones).
    static CString QuoteSqlText(const CString& text);
    // "x - y" (or a stored "BETWEEN x AND y") as the range condition "x - y "; FALSE when it
    // has no two bounds or a bound is not a value.
    BOOL FormatBetweenValue(WORD fieldId, const CString& value, CString& condition);
    // The pieces of a list typed with "=", "," and blanks between them.
    static void SplitValueList(const CString& value, CStringArray& pieces);
    // A stored condition value as the grid shows it.
    CString SqlToDisplayValue(WORD fieldId, const CString& value);

    // The first visible value cell becomes current; the remembered cell (field and column of
    // the last activation) when there is one.
    void SetFocusToFirstValueCell();
    void SetFocusToValueCell();

    BOOL IsModified() const { return m_bModified; }

    // A stored cell becomes the row's condition; "is null" and "is not null" clear and grey
    // the value cell.
    BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;

protected:
    void PostNcDestroy() override;
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    WORD FieldIdOfRow(ROWCOL row) const;
    const CMapField* MapFieldOf(WORD fieldId) const;
    // The row's cells as its field's condition.
    void StoreRow(ROWCOL row);
    // The value cell greyed (and emptied) for an operator without operands.
    void SetValueCellState(ROWCOL row, const CString& operatorName);

    CWnd* m_pOwner = nullptr;
    CGridCfg* m_pCurrentCfg = nullptr;
    std::map<WORD, CString> m_mapValues;
    std::map<WORD, CString> m_mapOperators;
    BOOL m_bModified = FALSE;
    WORD m_nLastFieldId = 0;
    ROWCOL m_nLastCol = 0;
};
