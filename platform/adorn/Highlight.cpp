/*
 * Evaluates highlights. Breakpoints and intervals are parallel lists, kept so that interval i lies
 * between breakpoints i - 1 and i; each edit changes both and then rebuilds the bounds. GetColor
 * takes a cell's field value in Actual mode and otherwise its item in the sort list, which callers
 * must have filled. FHighlightMap caches the results per cell.
 */
#include "Highlight.h"

#include "ValueSource.h"

#include <algorithm>

int FHighlightInterval::GetType() const
{
    if (m_bMin && m_bMax)
        return BOUNDED;
    if (m_bMax)
        return BELOW;
    if (m_bMin)
        return ABOVE;
    return UNBOUNDED;
}

void FHighlightInterval::SetMin(const CGenericData& value, BOOL present)
{
    m_min = present ? value : CGenericData();
    m_bMin = present;
}

void FHighlightInterval::SetMax(const CGenericData& value, BOOL present)
{
    m_max = present ? value : CGenericData();
    m_bMax = present;
}

BOOL FHighlightInterval::Contains(const CGenericData& value) const
{
    // Bounds are excluded because a value equal to a breakpoint takes the breakpoint's own colour.
    if (m_bMin && value.Compare(m_min) <= 0)
        return FALSE;
    if (m_bMax && value.Compare(m_max) >= 0)
        return FALSE;
    return TRUE;
}

void FSortCubeList::InsertSort(const FSortCubeItem& item)
{
    // upper_bound places an equal value after those already listed, which decides ties in the
    // Lowest N and Highest N modes.
    auto at = std::upper_bound(m_items.begin(), m_items.end(), item,
                               [](const FSortCubeItem& a, const FSortCubeItem& b) { return a.GetValue() < b.GetValue(); });
    m_items.insert(at, item);
}

int FSortCubeList::Find(const FValueSource* pCell) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].GetCell() == pCell)
            return static_cast<int>(i);
    return -1;
}

FHighlight::FHighlight() : m_intervals(1) {}

// Derives all bounds from the breakpoints; the first interval gets no minimum and the last no
// maximum. Colours are untouched.
void FHighlight::SetIntervalBounds()
{
    for (size_t i = 0; i < m_intervals.size(); ++i) {
        const bool hasMin = i > 0, hasMax = i < m_breakpoints.size();
        m_intervals[i].SetMin(hasMin ? m_breakpoints[i - 1].GetValue() : CGenericData(), hasMin);
        m_intervals[i].SetMax(hasMax ? m_breakpoints[i].GetValue() : CGenericData(), hasMax);
    }
}

// Counts the breakpoints below the value: with 10 and 20, 5 gives 0, 15 gives 1 and 25 gives 2.
int FHighlight::IntervalOf(const CGenericData& value) const
{
    int index = 0;
    while (index < GetNumBreakpoints() && m_breakpoints[index].GetValue() < value)
        ++index;
    return index;
}

int FHighlight::AddBreakpoint(const CGenericData& value, int side, COLORREF colour)
{
    for (const FHighlightBreakpoint& breakpoint : m_breakpoints)
        if (breakpoint.GetValue() == value)
            return 0;
    const int index = IntervalOf(value);
    // Both halves start as copies of the split interval. On a white highlight, adding 10 in red on
    // side 1 leaves white below and red above; adding 20 in blue on side 0 then makes 10 to 20
    // blue and keeps red above 20.
    FHighlightInterval lower = m_intervals[index], upper = m_intervals[index];
    (side == 1 ? upper : lower).SetColor(colour);
    FHighlightBreakpoint breakpoint(value);
    breakpoint.SetColor(colour);
    m_breakpoints.insert(m_breakpoints.begin() + index, breakpoint);
    m_intervals[index] = lower;
    m_intervals.insert(m_intervals.begin() + index + 1, upper);
    SetIntervalBounds();
    return 1;
}

int FHighlight::DeleteBreakpoint(int index)
{
    if (index < 0 || index >= GetNumBreakpoints())
        return 0;
    m_breakpoints.erase(m_breakpoints.begin() + index);
    // Dropping the upper interval lets the lower one, with its colour, reach up to the next
    // breakpoint.
    m_intervals.erase(m_intervals.begin() + index + 1);
    SetIntervalBounds();
    return 1;
}

int FHighlight::MoveBreakpoint(int index, const CGenericData& value)
{
    if (index < 0 || index >= GetNumBreakpoints())
        return 0;
    // Strict comparison with both neighbours keeps the breakpoints ascending and distinct, which
    // IntervalOf relies on.
    if (index > 0 && !(m_breakpoints[index - 1].GetValue() < value))
        return 0;
    if (index + 1 < GetNumBreakpoints() && !(value < m_breakpoints[index + 1].GetValue()))
        return 0;
    m_breakpoints[index].SetValue(value);
    SetIntervalBounds();
    return 1;
}

void FHighlight::ReInitialize()
{
    const COLORREF colour = m_intervals.front().GetColor();
    m_breakpoints.clear();
    m_intervals.assign(1, FHighlightInterval());
    m_intervals.front().SetColor(colour);
}

int FHighlight::IsPercent(const CGenericData& value)
{
    if (value.IsNull() || value.IsString())
        return 0;
    const double number = value.GetDouble();
    return number >= 0.0 && number <= 100.0;
}

// Must run after the list is filled and before Percent colours are asked for, as items start at 0
// percent. Values 10 and 30 become 25 and 75; texts and nulls count as 0.
void FHighlight::CalculatePercentOfTotal()
{
    double total = 0.0;
    for (int i = 0; i < m_sortList.GetCount(); ++i)
        total += m_sortList.GetAt(i).GetValue().GetDouble();
    for (int i = 0; i < m_sortList.GetCount(); ++i) {
        FSortCubeItem& item = m_sortList.GetAt(i);
        item.SetPercent(total == 0.0 ? 0.0 : item.GetValue().GetDouble() * 100.0 / total);
    }
}

COLORREF FHighlight::GetZoneColor(const CGenericData& value) const
{
    for (const FHighlightBreakpoint& breakpoint : m_breakpoints)
        if (breakpoint.GetValue() == value)
            return breakpoint.GetColor();
    return m_intervals[IntervalOf(value)].GetColor();
}

COLORREF FHighlight::GetColor(const FValueSource* pCell) const
{
    if (!pCell)
        return 0;
    if (!m_bValid)
        return pCell->GetOwnColor();
    // Actual mode reads the cell directly and needs no sort list; field 0, a failed read or a null
    // value leaves the cell its own colour.
    if (m_mode == HLT_ACTUAL) {
        CDV value;
        if (!m_field || !pCell->GetFieldValue(m_field, value, 0) || value.IsNull())
            return pCell->GetOwnColor();
        return GetZoneColor(CGenericData(value));
    }
    const int index = m_sortList.Find(pCell);
    if (index < 0)
        return pCell->GetOwnColor();
    const FSortCubeItem& item = m_sortList.GetAt(index);
    switch (m_mode) {
    case HLT_PERCENT:
        return GetZoneColor(CGenericData(item.GetPercent()));
    case HLT_LOWEST_N:
        return index < m_nThreshold ? m_thresholdColour : pCell->GetOwnColor();
    case HLT_HIGHEST_N:
        // The list ascends, so the highest are at its end: of 5 items with N 2, indexes 3 and 4
        // are coloured. An N above the count colours every listed cell.
        return index >= m_sortList.GetCount() - m_nThreshold ? m_thresholdColour : pCell->GetOwnColor();
    case HLT_LISTED_COLOR: {
        // A listed value that is no colour leaves the cell its own.
        const double colour = item.GetValue().GetDouble();
        return colour >= 0.0 && colour <= double(RGB(255, 255, 255)) ? static_cast<COLORREF>(colour)
                                                                       : pCell->GetOwnColor();
    }
    case HLT_LISTED_THRESHOLD:
        return m_thresholdColour;
    default:
        return pCell->GetOwnColor();
    }
}

// A kept colour stays until Update or EraseAll, even if the cell's value changes. The map holds
// its own copy of the highlight, so later edits to the original do not show here.
COLORREF FHighlightMap::GetColor(const FValueSource* pCell)
{
    auto found = m_colours.find(pCell);
    if (found != m_colours.end())
        return found->second;
    const COLORREF colour = m_highlight.GetColor(pCell);
    m_colours[pCell] = colour;
    return colour;
}

void FHighlightMap::Update(const FValueSource* pCell, int)
{
    m_colours[pCell] = m_highlight.GetColor(pCell);
}
