// CMapField: one field of the schema map: a column (or a calculated value) of a table, with
// its field id, application field number, level, entity and display attributes.
#pragma once

#include "MapCalculation.h"

#include "HierarchyLevel.h"

#include "afx.h"

// What a field of a row is: 0 none (the row does not hold it), 1 stored, 2 calculated, 3 other.
typedef enum { TSX_NONE = 0, TSX_STORED = 1, TSX_CALCULATED = 2, TSX_OTHER = 3 } TSX_COLUMN_TYPE;

class CMapField : public CObject {
    DECLARE_DYNAMIC(CMapField)
public:
    // The row of tsyapp.map_fields, column by column.
    struct Row {
        WORD id = 0;
        int appId = 0, level = 0;
        DWORD entity = 0;
        int table = 0;
        CString column, name;
        int dataType = 0, formatType = 0, decimals = 0, length = 0;
        CString defaultValue;
        BOOL editable = TRUE;
        int columnType = 1;
        CString calculation;
        WORD lookupFieldId = 0, returnFieldId = 0;
        int keyFlags = 0;
        WORD foreignFieldId = 0;
        DWORD linkEntity = 0;
        WORD templateFieldId = 0;
        int aggRule = 0;
        BOOL rollup = FALSE;
        CString longName;
        BOOL hidden = FALSE, required = FALSE, defaultField = FALSE;
        WORD addCopy1 = 0;
        int movementField = 0, summaryType = 0, catType = 0, calcType = 0;
        WORD forecastField = 0, templateFieldId2 = 0, rollupTarget = 0;
        CString validation, validationError;
    };
    explicit CMapField(const Row& row);

    WORD GetId() const { return m_row.id; }
    int GetAppId() const { return m_row.appId; }
    // The display name (column caption).
    const CString& GetName() const { return m_row.name; }
    // The column name.
    const CString& GetField() const { return m_row.column; }
    // The table number.
    int GetTable() const { return m_row.table; }
    HL_TYPE GetLevel() const { return static_cast<HL_TYPE>(m_row.level); }
    DWORD GetEntity() const { return m_row.entity; }
    int GetDataType() const { return m_row.dataType; }
    int GetFormatType() const { return m_row.formatType; }
    int GetDecimals() const { return m_row.decimals; }
    int GetLength() const { return m_row.length; }
    const CString& GetDefaultValue() const { return m_row.defaultValue; }
    BOOL IsEditable() const { return m_row.editable; }
    // 1 stored, 2 calculated.
    int GetColumnType() const { return m_row.columnType; }
    CMapCalculation* GetCalculation() { return &m_calculation; }
    const CMapCalculation* GetCalculation() const { return &m_calculation; }
    void SetCalculation(LPCTSTR text) { m_calculation.SetCalculation(text); }
    // The calculation as read from the database (what SaveMapToArchive compares with).
    const CString& GetStoredCalculation() const { return m_row.calculation; }
    void SetStoredCalculation(const CString& text) { m_row.calculation = text; }
    WORD GetLookupFieldId() const { return m_row.lookupFieldId; }
    WORD GetReturnFieldId() const { return m_row.returnFieldId; }
    // 1 primary key, 2 secondary key, 4 foreign key.
    int GetKeyFlags() const { return m_row.keyFlags; }
    BOOL IsPrimaryKey() const { return (m_row.keyFlags & 1) != 0; }
    BOOL IsSecondaryKey() const { return (m_row.keyFlags & 2) != 0; }
    // The field a foreign key refers to, and that field's entity.
    WORD GetForeignFieldId() const { return m_row.foreignFieldId; }
    DWORD GetLinkEntity() const { return m_row.linkEntity; }
    WORD GetTemplateFieldId() const { return m_row.templateFieldId; }
    // 1 SUM, 2 AVG, 3 MIN, 4 MAX, 0 none.
    int GetAggRule() const { return m_row.aggRule; }
    BOOL GetRollup() const { return m_row.rollup; }
    // The field that changes of this one roll up into (its level is the receiving cell's);
    // 0 when none. Its own target continues the chain.
    WORD GetRollupTarget() const { return m_row.rollupTarget; }
    // The second template field (the first is GetTemplateFieldId).
    WORD GetTemplateFieldId2() const { return m_row.templateFieldId2; }

    // The long display name (field lists and titles).
    const CString& GetLongName() const { return m_row.longName; }
    BOOL IsHidden() const { return m_row.hidden; }
    BOOL IsRequired() const { return m_row.required; }
    // Shown by default in the views of a plane.
    BOOL IsDefaultField() const { return m_row.defaultField; }
    // The field whose value a new row takes when it is added as a copy (0: not copied).
    WORD GetAddCopy1() const { return m_row.addCopy1; }
    // The movement ordinal (1 to the number of movement fields of the row); 0 otherwise.
    int GetMovementField() const { return m_row.movementField; }
    // 2: totals show the mean of the category values instead of their sum.
    int GetSummaryType() const { return m_row.summaryType; }
    // 2: a category value is not a sum over locations (averaged, or recalculated).
    int GetCatType() const { return m_row.catType; }
    // The calculation kind of the field (how its values combine or are worked out).
    int GetCalcType() const { return m_row.calcType; }
    // The field a forecast field forecasts; 0 when the field is none.
    WORD GetForcastField() const { return m_row.forecastField; }

    // The expression a value of the field must satisfy (empty: none), the evaluator the
    // caller built for it (not owned here), and the text shown when a value fails it.
    const CString& GetValidation() const { return m_row.validation; }
    void* GetValidEvaluator() const { return m_row.validation.IsEmpty() ? nullptr : m_pValidEvaluator; }
    void SetValidEvaluator(void* evaluator) { m_pValidEvaluator = evaluator; }
    BOOL GetValidationError(CString& text) const
    {
        text = m_row.validationError;
        return !text.IsEmpty();
    }

private:
    Row m_row;
    CMapCalculation m_calculation;
    void* m_pValidEvaluator = nullptr;
};
