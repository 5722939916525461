// The subtotal lines of a grid whose records are grouped by the layout's first sort key: after
// each group a summary line with the total or average of the group's values per field, as the
// field definition asks. The layout editor, the planogram lists and the assortment grids load
// and keep their subtotal lines with this one code; what a record is (a plane's cell, a
// document list's record) and how a line is written stay theirs.
#pragma once

#include "GridSummaryData.h"

#include "GXDefs.h"

#include "core/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CCubeCell;
class CDV;
class CGridCfg;
class CGXGridCore;

// One summary value per field definition of a layout: slot i for field definition i; slot 0
// and the slots of fields without a map field stay empty.
using CGridSummaryArray = std::vector<std::unique_ptr<CGridSummaryData>>;

// A fresh array for the layout: for each field definition from index 1 whose field has a map
// field, a value of its field id, the definition's data type and the map field's format type
// and decimals.
CGridSummaryArray NewGridSummaryArray(const CGridCfg& cfg);

// Reads a record's value of a field, typed as its map field; FALSE when the record has none.
using CGridValueReader = std::function<BOOL(WORD fieldId, CDV& value)>;

// The record's values added to the array's slots of numeric fields (only the slots `fields`
// names, when given): a value read is counted and added as its number, or, for a slot with a
// format type, as the number of its text formatted with the map field's format type and
// decimals. A record without a value of the field is not counted.
void AddGridSummaryRecord(CGridSummaryArray& sums, const CGridValueReader& valueOf,
                          const std::vector<int>* pFields = nullptr);

// The field index of the layout's first sort key; 0 without a sort key or when the field is
// not in the layout.
int GetGridGroupField(const CGridCfg& cfg);

class CGridSubTotals {
public:
    // Every subtotal line's values and where its group starts (a record number).
    struct Line {
        CGridSummaryArray sums;
        ROWCOL groupStart = 0;
    };

    CGridSubTotals();
    ~CGridSubTotals();
    CGridSubTotals(const CGridSubTotals&) = delete;
    CGridSubTotals& operator=(const CGridSubTotals&) = delete;

    void Clear();
    BOOL IsEmpty() const { return m_lines.empty(); }
    BOOL IsSubTotalLine(ROWCOL line) const { return m_lines.count(line) != 0; }
    // The 0-based index of the record a data line shows: the line less the header and the
    // subtotal lines above it; -1 for a subtotal line.
    int RecordIndex(ROWCOL line) const;
    // Whether the line (from 1) is a summary line: a subtotal line, or the totals line (the
    // last line, `totalsLine`, while the totals are shown).
    BOOL IsSummaryLine(int line, BOOL bTotals, ROWCOL totalsLine) const
    {
        return line > 0 && (IsSubTotalLine(static_cast<ROWCOL>(line)) || (bTotals && static_cast<ROWCOL>(line) == totalsLine));
    }
    // The record number (from 1) a record line shows; FALSE for a summary line.
    BOOL RecordNumber(ROWCOL line, BOOL bTotals, ROWCOL totalsLine, long& number) const
    {
        if (IsSummaryLine(static_cast<int>(line), bTotals, totalsLine) || RecordIndex(line) < 0)
            return FALSE;
        number = RecordIndex(line) + 1;
        return TRUE;
    }
    // The subtotal line whose group covers the record: the first whose group start <= record
    // <= itself; the last line when none covers it; the record itself without subtotal lines.
    ROWCOL SubTotalLineOf(ROWCOL record) const;
    void Add(ROWCOL line, ROWCOL groupStart, CGridSummaryArray sums);
    // The values of a subtotal line; null for any other line.
    Line* Find(ROWCOL line);
    const std::map<ROWCOL, Line>& Lines() const { return m_lines; }

    // What a grouped load asks of its grid.
    struct CLoad {
        // The next record in order; null after the last.
        std::function<const CCubeCell*()> next;
        // The record's value of the grouping field; records with equal keys are one group.
        std::function<void(const CCubeCell&, CDV&)> keyOf;
        // Writes the record at its line.
        std::function<void(ROWCOL, const CCubeCell&)> loadRecord;
        // Appends a subtotal line of the group (its values, key and first record) and returns
        // the line's number.
        std::function<ROWCOL(const CGridSummaryArray&, const CDV&, ROWCOL)> addSubTotal;
        // A fresh array for a group, and a record's values added to it.
        std::function<CGridSummaryArray()> newSums;
        std::function<void(CGridSummaryArray&, const CCubeCell&)> addValues;
    };
    // The records, line 1 on, with a subtotal line wherever the key changes and one after the
    // last group (none for no records); the lines kept here. Returns the last line written.
    ROWCOL Load(const CLoad& load);

private:
    std::map<ROWCOL, Line> m_lines;
};

// Summary only: every record line from 1 up to the one before the grid's last (the last, the
// totals or last subtotal line, is not touched) that is no summary line hidden, or shown
// again, under the grid's update lock; then a redraw.
void ShowGridSummaryOnly(CGXGridCore& grid, BOOL bRecordsInRows, BOOL bHide,
                         const std::function<BOOL(ROWCOL)>& isSummaryLine);
