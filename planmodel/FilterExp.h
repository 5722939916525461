// CFilterExp: what a view asks of a set of cells beyond its place in the hierarchy: conditions
// on field values as stated (field, level, value text, operator name) and as SQL condition
// texts grouped by field id, the location and category cells to stay within, up to seven sort
// fields and the latest-planogram-version switch.
#pragma once

#include "HierarchyLevel.h"

#include "afxcoll.h"

class CCubeCell;

class CFilterExp : public CObject {
    DECLARE_DYNAMIC(CFilterExp)
public:
    // The sort fields a filter holds.
    enum { MaxSortFields = 7 };

    CFilterExp() = default;
    // The conditions are stated again (so their SQL is made anew); the selections and sort
    // fields are copied; a copy starts with the latest-version switch off.
    CFilterExp(const CFilterExp& other);
    CFilterExp& operator=(const CFilterExp& other);
    CFilterExp& operator+=(const CFilterExp& other);
    // One-way: the same conditions in the same order, and every cell and sort field of the
    // other found here (this filter may hold more).
    bool operator==(const CFilterExp& other) const;
    ~CFilterExp() override;

    void AddFieldExpression(WORD field, HL_TYPE level, const CString& value, const CString& operatorName);
    // The first condition on the field, level and old value gets the new value; the field's
    // SQL texts follow.
    void UpdateFieldExpression(WORD field, HL_TYPE level, const CString& oldValue, const CString& newValue);
    // Removes every condition on the field, level and value; the field's SQL texts are those
    // of the conditions left.
    void RemoveFieldExpression(WORD field, HL_TYPE level, const CString& value, const CString& operatorName);
    // One equality condition per value with a field id (CObList of SharedFieldValue): a text
    // as a quoted literal (a ready list "IN (...)" of literals as it is), a date as a date
    // literal, a number bare; empty texts are skipped.
    void SetValues(CObList* pValues, HL_TYPE level);
    // The conditions, SQL texts and selections; the sort fields and the switch stay.
    void RemoveAll();

    void AddLocationExpression(const CCubeCell* pCell);
    void AddCategoryExpression(const CCubeCell* pCell);
    void RemoveLocationExpression(const CCubeCell* pCell);
    void RemoveCategoryExpression(const CCubeCell* pCell);
    void RemoveLocationExpressions() { m_locations.RemoveAll(); }
    void RemoveCategoryExpressions() { m_categories.RemoveAll(); }
    // An index outside the selection raises the invalid-argument exception.
    CCubeCell* GetLocationExpression(INT_PTR index) const;
    CCubeCell* GetCategoryExpression(INT_PTR index) const;
    INT_PTR GetNumLocationExpressions() const { return m_locations.GetSize(); }
    INT_PTR GetNumCategoryExpressions() const { return m_categories.GetSize(); }

    // The stated conditions in order: 1 and the next one, 0 at the end.
    BOOL GetFirstFieldExp(POSITION& pos, WORD& field, HL_TYPE& level, CString& value, CString& operatorName) const;
    BOOL GetNextFieldExp(POSITION& pos, WORD& field, HL_TYPE& level, CString& value, CString& operatorName) const;
    // The field ids with SQL texts, in map order; 0 at the end.
    int GetNumFieldIds() const { return static_cast<int>(m_sql.GetCount()); }
    WORD GetFirstFieldId(POSITION& pos) const;
    WORD GetNextFieldId(POSITION& pos) const;
    // The same field ids, 0 among them when whole conditions were added (field 0), which the
    // walk above would take for its end.
    void GetFieldIds(CWordArray& ids) const;
    // The SQL texts of a field id in the order added.
    int GetNumExpressions(WORD fieldId) const;
    BOOL GetFirstFieldExpression(POSITION& pos, WORD fieldId, CString& text) const;
    BOOL GetNextFieldExpression(POSITION& pos, WORD fieldId, CString& text) const;

    // Appends a sort field; FALSE, and nothing written, when the seven are taken.
    BOOL AddSortId(WORD fieldId);
    int GetNumSortFields() const { return m_nSortFields; }
    // 0 for an index not below the count.
    WORD GetSortFieldIdAt(int index) const;
    void ClearSortFields() { m_nSortFields = 0; }

    void SetLatestPOGVersion(int on) { m_bLatestPogVersion = on; }
    int GetLatestPOGVersion() const { return m_bLatestPogVersion; }

private:
    struct FieldExpression {
        WORD field;
        HL_TYPE level;
        CString value;
        CString operatorName;
    };
    CStringList* Texts(WORD fieldId) const;
    // The key's SQL texts made again from the conditions stated on it.
    void RebuildSql(WORD key);
    void CopyFrom(const CFilterExp& other);
    void FreeSql();

    CPtrArray m_locations;              // CCubeCell*, not owned
    CPtrArray m_categories;             // CCubeCell*, not owned
    CList<FieldExpression*, FieldExpression*> m_expressions;  // owned, in order
    CMapWordToPtr m_sql;                // field id -> CStringList*, owned
    DWORD m_sortIds[MaxSortFields] = {};
    int m_nSortFields = 0;
    int m_bLatestPogVersion = 0;
};
