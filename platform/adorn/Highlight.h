// FHighlight: how a highlight colours the cells of a view by one field: in Actual mode the
// field's values are cut at breakpoints into zones of a colour each; in Percent mode the
// breakpoints are percentages of the total of the listed values; Lowest N and Highest N
// colour the N lowest or highest listed cells with the threshold colour; the listed mode
// colours each listed cell with its own value taken as a colour. FHighlightMap evaluates a
// highlight over cells and keeps the colour of each.
#pragma once

#include "GenericData.h"

#include "core/String.h"
#include "core/Types.h"

#include <map>
#include <vector>

class FValueSource;

// Highlight modes.
// HLT_LISTED_COLOR colours each listed cell by its value; HLT_LISTED_THRESHOLD each listed cell
// in the threshold colour.
enum FHltMode : int {
    HLT_ACTUAL = 0,
    HLT_PERCENT = 1,
    HLT_LOWEST_N = 2,
    HLT_HIGHEST_N = 3,
    HLT_LISTED_COLOR = 4,
    HLT_LISTED_THRESHOLD = 5
};
// What the breakpoints are: field values, or percentages.
enum FHLTStored { HLT_STORED_VALUE = 0, HLT_STORED_PERCENT = 1 };

// Something a highlight paints in one colour: a breakpoint or an interval.
class FHighlightZone {
public:
    COLORREF GetColor() const { return m_colour; }
    void SetColor(COLORREF colour) { m_colour = colour; }

private:
    COLORREF m_colour = RGB(255, 255, 255);
};

class FHighlightBreakpoint : public FHighlightZone {
public:
    explicit FHighlightBreakpoint(const CGenericData& value) : m_value(value) {}
    const CGenericData& GetValue() const { return m_value; }
    void SetValue(const CGenericData& value) { m_value = value; }

private:
    CGenericData m_value;
};

class FHighlightInterval : public FHighlightZone {
public:
    // 0 between a minimum and a maximum, 1 below a maximum, 2 above a minimum, 3 unbounded.
    enum Type { BOUNDED = 0, BELOW = 1, ABOVE = 2, UNBOUNDED = 3 };

    int GetType() const;
    // Bounds; absent ones are null values.
    const CGenericData& GetMin() const { return m_min; }
    const CGenericData& GetMax() const { return m_max; }
    void SetMin(const CGenericData& value, BOOL present);
    void SetMax(const CGenericData& value, BOOL present);
    BOOL HasMin() const { return m_bMin; }
    BOOL HasMax() const { return m_bMax; }
    // Strictly inside the bounds.
    BOOL Contains(const CGenericData& value) const;

private:
    CGenericData m_min, m_max;
    BOOL m_bMin = FALSE, m_bMax = FALSE;
};

// One listed cell of a highlight with its value and, after CalculatePercentOfTotal, its share
// of the total.
class FSortCubeItem {
public:
    FSortCubeItem(const FValueSource* pCell, const CGenericData& value) : m_pCell(pCell), m_value(value) {}
    const FValueSource* GetCell() const { return m_pCell; }
    const CGenericData& GetValue() const { return m_value; }
    double GetPercent() const { return m_percent; }
    void SetPercent(double percent) { m_percent = percent; }

private:
    const FValueSource* m_pCell;
    CGenericData m_value;
    double m_percent = 0.0;
};

// The listed cells in ascending order of value; equal values keep the order of insertion.
class FSortCubeList {
public:
    void InsertSort(const FSortCubeItem& item);
    void RemoveAll() { m_items.clear(); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    const FSortCubeItem& GetAt(int index) const { return m_items.at(index); }
    FSortCubeItem& GetAt(int index) { return m_items.at(index); }
    // The index of the cell's item, -1 when it is not listed.
    int Find(const FValueSource* pCell) const;

private:
    std::vector<FSortCubeItem> m_items;
};

class FHighlight {
public:
    // An Actual highlight without breakpoints: one unbounded white interval.
    FHighlight();

    FHltMode GetMode() const { return m_mode; }
    void SetMode(FHltMode mode) { m_mode = mode; }
    FHLTStored GetStored() const { return m_stored; }
    void SetStored(FHLTStored stored) { m_stored = stored; }
    // The field id the highlight reads, and the field's name.
    WORD GetField() const { return m_field; }
    void SetField(WORD field) { m_field = field; }
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    DV_TYPE GetDataType() const { return m_dataType; }
    void SetDataType(DV_TYPE type) { m_dataType = type; }
    // An invalid highlight colours nothing.
    BOOL IsValid() const { return m_bValid; }
    void SetValid(BOOL valid) { m_bValid = valid; }
    // N of Lowest N and Highest N, and their colour.
    int GetThreshold() const { return m_nThreshold; }
    void SetThreshold(int n) { m_nThreshold = n; }
    COLORREF GetThresholdColor() const { return m_thresholdColour; }
    void SetThresholdColor(COLORREF colour) { m_thresholdColour = colour; }

    // Breakpoints in ascending order; one interval more than breakpoints, from below the
    // first to above the last.
    int GetNumBreakpoints() const { return static_cast<int>(m_breakpoints.size()); }
    FHighlightBreakpoint& GetBreakpoint(int index) { return m_breakpoints.at(index); }
    const FHighlightBreakpoint& GetBreakpoint(int index) const { return m_breakpoints.at(index); }
    int GetNumIntervals() const { return static_cast<int>(m_intervals.size()); }
    FHighlightInterval& GetInterval(int index) { return m_intervals.at(index); }
    const FHighlightInterval& GetInterval(int index) const { return m_intervals.at(index); }
    // Splits the interval that holds the value; the breakpoint and the part on the given side
    // (1 above, 0 below) take the colour, the other part keeps the interval's. 0 when the
    // value already is a breakpoint.
    int AddBreakpoint(const CGenericData& value, int side, COLORREF colour);
    // Removes a breakpoint; the intervals on both sides become one of the lower one's colour.
    // 0 for an index out of range.
    int DeleteBreakpoint(int index);
    // Gives a breakpoint a new value between its neighbours; 0 when the value would reach or
    // pass one of them, or the index is out of range.
    int MoveBreakpoint(int index, const CGenericData& value);
    // Removes every breakpoint; the one interval left keeps the first interval's colour.
    void ReInitialize();
    // Non-zero for a value from 0 to 100.
    static int IsPercent(const CGenericData& value);

    // The listed cells of the modes that need all values (Percent, Lowest N, Highest N, the
    // listed colours); the callers fill it.
    FSortCubeList& GetSortList() { return m_sortList; }
    const FSortCubeList& GetSortList() const { return m_sortList; }
    // Each listed value's percentage of the total of the listed values (0 for a total of 0).
    void CalculatePercentOfTotal();

    // The colour of the cell: that of its zone, the threshold colour or its listed colour;
    // the cell's own colour where the highlight does not colour it.
    COLORREF GetColor(const FValueSource* pCell) const;
    // The colour of the zone that holds a value: an equal breakpoint's, else its interval's.
    COLORREF GetZoneColor(const CGenericData& value) const;

private:
    // The index of the interval that holds a value (one not equal to a breakpoint).
    int IntervalOf(const CGenericData& value) const;
    void SetIntervalBounds();

    FHltMode m_mode = HLT_ACTUAL;
    FHLTStored m_stored = HLT_STORED_VALUE;
    WORD m_field = 0;
    CString m_name;
    DV_TYPE m_dataType = DV_NONE;
    BOOL m_bValid = TRUE;
    int m_nThreshold = 0;
    COLORREF m_thresholdColour = RGB(255, 0, 0);
    std::vector<FHighlightBreakpoint> m_breakpoints;
    std::vector<FHighlightInterval> m_intervals;
    FSortCubeList m_sortList;
};

// A highlight evaluated over cells: a copy of the highlight and the colour found for each
// cell asked about.
class FHighlightMap {
public:
    explicit FHighlightMap(const FHighlight& highlight) : m_highlight(highlight) {}

    // The cell's colour, evaluated on the first question and kept.
    COLORREF GetColor(const FValueSource* pCell);
    // Evaluates the cell's colour again (after its values changed).
    void Update(const FValueSource* pCell, int);
    // Forgets every kept colour.
    void EraseAll() { m_colours.clear(); }
    const FHighlight& GetHighlight() const { return m_highlight; }

private:
    FHighlight m_highlight;
    std::map<const FValueSource*, COLORREF> m_colours;
};
