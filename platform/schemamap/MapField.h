// CMapField: one field of the schema map: a column (or a calculated value) of a table, with
// its field id, application field number, level, entity and display attributes.
#pragma once

#include "MapCalculation.h"

#include "afx.h"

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
    int GetLevel() const { return m_row.level; }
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

private:
    Row m_row;
    CMapCalculation m_calculation;
};
