// CViewRecords: the records of a list view read from the database through the schema map
// (all fields of a level and entities, under the caller's conditions) and shown one per grid
// row, the fields' names as column headings. The list views of the automation front end
// keep their records here and read values by application field.
#pragma once

#include "managers/GridFormView.h"

#include "HierarchyLevel.h"

#include "GXDefs.h"

#include "afx.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CCellCursor;
class CDV;
class CData;
class CDataDef;
class CGXGridCore;
class CLorvantiDb;

class CViewRecords {
public:
    CViewRecords();
    ~CViewRecords();
    CViewRecords(const CViewRecords&) = delete;
    CViewRecords& operator=(const CViewRecords&) = delete;

    // Reads the records again: conditions adds the cursor's conditions and sort. A database
    // error is shown and leaves no records (false).
    bool Read(CLorvantiDb* pDb, HL_TYPE level, DWORD entities, DWORD maxRows,
              const std::function<void(CCellCursor&)>& conditions);
    // The records into the grid, read-only, one per row from row 1.
    void Fill(CGXGridCore& grid) const;
    void Clear();

    // The record of grid row index (from 1); null for the heading and beyond the records.
    const CData* At(ROWCOL index) const;
    size_t Count() const { return m_rows.size(); }

    // A value of a record by application field at the level with the entity: 0 (0.0) when
    // null or not a number; IsNull also for a missing record or field.
    long Long(const CData* pRecord, int appField, DWORD entity) const;
    double Double(const CData* pRecord, int appField, DWORD entity) const;
    bool IsNull(const CData* pRecord, int appField, DWORD entity) const;
    // The value as text; empty when null or missing.
    CString Text(const CData* pRecord, int appField, DWORD entity) const;

private:
    // The record's value of the field; false when missing or null.
    bool Value(const CData* pRecord, int appField, DWORD entity, CDV& value) const;

    HL_TYPE m_level = HL_NONE;
    std::unique_ptr<CDataDef> m_pDef;
    std::vector<std::unique_ptr<CData>> m_rows;
};

// The grid of a list view that keeps CViewRecords: a double click does nothing beyond the
// grid's own handling (selection changes reach the view's buttons as in every form view).
class CRecordGridCtrl : public CMyGridCtrl {
public:
    explicit CRecordGridCtrl(CGridFormView* pView) : CMyGridCtrl(pView) {}

    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
};

// The selected rows of a record grid (columns when records go across), in order; current cell
// included when nothing is selected.
std::vector<ROWCOL> SelectedGridIndexes(const CGridFormView& view);
// Enables the view's command buttons in use by the states, button after button.
void EnableCommandButtons(CGridFormView& view, const std::vector<bool>& states);
// Puts a CRecordGridCtrl in place of the form's grid control before the form's initial update
// (which then keeps it); nothing when the view has its grid already.
void AttachRecordGrid(CGridFormView& view);
// The first column of each row of a read-only query, as text (empty for null). Database
// errors reach the caller as CDBException.
std::vector<CString> QueryFirstColumn(CLorvantiDb* pDb, const CString& sql);
