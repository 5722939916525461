// CFilterGrid: the grid of the database views' filter dialogs, as a custom control of the
// window class "CFilterGrid" in a template. One row per field of a grid layout: the field's
// title, an operator ("Find Values") and the value or values. It keeps one condition per field
// and turns its rows into a filter expression and an expression back into rows.
#pragma once

#include "GXGridWnd.h"

#include "HierarchyLevel.h"

#include "afx.h"

#include <map>
#include <memory>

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
    static void UnregisterClass();
    static void UnregisterClass(HINSTANCE hInstance);

    // Posted to the parent (wParam the row, lParam the column): editing starts in the
    // operator or value column; a right or a left click in the operator column.
    enum { MsgStartEditing = WM_USER + 36, MsgOperatorRightClick = WM_USER + 37, MsgOperatorClick = WM_USER + 38 };
    // The cell controls of the value column: the lookups' check lists and the colour box.
    enum { CtrlCheckList = 52542, CtrlColorBox = 20012 };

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
    // The kept conditions into the cells: a lookup field's value column is a check list of
    // its names, the colour field's a colour box (white in a new row).
    void LoadData2();
    // The check lists of the lookup fields of rows 1 to count - 1: names in sorted order,
    // their ids and checks; the definition's lookup is read first when it holds none.
    void SetupLookupFieldsMap(int count);
    // Drops the lists of fields the layout no longer lists and builds the missing ones.
    void UpdateLookupFieldsMap(int count);
    void DestroyAllLookupMaps();
    // The cell shows the text as the row's value (a lookup's: the ids it checks); an empty
    // text drops the value. The colour field only shows it. 1.
    int SetGridCellValue(ROWCOL row, ROWCOL col, const CString& text);
    void ChangeHorzCellStyle(ROWCOL row, ROWCOL col, int alignment);
    // The rows down to the first field marked frozen stay in view (none when none is).
    void SetFrozenFields();
    // The check list's first line: the checked names joined by ", ".
    void UpdateCheckListText(ROWCOL row);

    // A lookup field's names by position, their ids and checks (for the check-list cell).
    BOOL IsLookupField(WORD fieldId) const;
    BOOL IsColourField(WORD fieldId) const;
    const std::map<int, CString>* LookupNames(WORD fieldId) const;
    std::map<int, int>* LookupChecks(WORD fieldId);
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
    // the current cell when the grid was last deactivated) when there is one.
    void SetFocusToFirstValueCell();
    void SetFocusToValueCell();

    BOOL IsModified() const { return m_bModified; }

    // A stored cell becomes the row's condition; "is null" and "is not null" clear and grey
    // the value cell.
    BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    // Tab and Shift+Tab leave the grid for the owner's next or previous control at its ends
    // and move between rows' first and last columns.
    BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnGridInitialUpdate() override;
    // Deactivated, the grid remembers the field and column of its current cell (for
    // SetFocusToValueCell). Activated without a current cell, the first value cell becomes
    // current; with one, the first row's field, or with Shift the last row's value; without a
    // shown row the focus goes on to the owner's next (Shift: previous) control.
    BOOL OnActivateGrid(BOOL bActivate) override;

protected:
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    WORD FieldIdOfRow(ROWCOL row) const;
    const CMapField* MapFieldOf(WORD fieldId) const;
    // The row's cells as its field's condition.
    void StoreRow(ROWCOL row);
    // The value cell greyed (and emptied) for an operator without operands.
    void SetValueCellState(ROWCOL row, const CString& operatorName);
    BOOL IsTextLookup(WORD fieldId) const;
    // The ids of the checked names joined by ",".
    CString CheckedIds(WORD fieldId) const;
    // Checks the names of the ids of a stored value ("IN (12, 13)", "12,13").
    void CheckIds(WORD fieldId, const CString& value);
    void BuildLookupMaps(ROWCOL row, BOOL load);
    void RegisterCellControls();
    // The first and last visible rows; 0 when none is.
    ROWCOL FirstVisibleRow();
    ROWCOL LastVisibleRow();
    void MoveFocusToOwner(BOOL previous);

    CWnd* m_pOwner = nullptr;
    CGridCfg* m_pCurrentCfg = nullptr;
    std::map<WORD, CString> m_mapValues;
    std::map<WORD, CString> m_mapOperators;
    BOOL m_bModified = FALSE;
    WORD m_nLastFieldId = 0;
    ROWCOL m_nLastCol = 0;
    BOOL m_bControlsRegistered = FALSE;
    // The lookup fields' choice lists (names one a line) and, by position in sorted order,
    // their ids, names and checks (the checks map is the value cell's item data).
    std::map<WORD, CString> m_mapChoiceLists;
    std::map<WORD, std::map<CString, CString>> m_mapLookupNameToId;
    std::map<WORD, std::unique_ptr<std::map<int, int>>> m_mapLookupChecks;
    std::map<WORD, std::map<int, CString>> m_mapLookupIdxToId;
    std::map<WORD, std::map<int, CString>> m_mapLookupIdxToName;
};
