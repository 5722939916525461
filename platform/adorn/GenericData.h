// CGenericData: a typed value a highlight compares and places (a breakpoint, a cell's value
// in a sort list), made from the database layer's value holder.
#pragma once

#include "DV.h"

class CGenericData {
public:
    CGenericData() = default;
    explicit CGenericData(const CDV& value) : m_value(value) {}
    explicit CGenericData(double value);

    const CDV& Value() const { return m_value; }
    DV_TYPE GetType() const { return m_value.GetType(); }
    BOOL IsString() const { return m_value.GetType() == DV_TEXT; }
    BOOL IsNull() const { return m_value.IsNull(); }
    // The number (a date as its day count); 0 for a text or a null value.
    double GetDouble() const;
    // The value as stored (numbers plain, dates "YYYY-MM-DD").
    CString GetString() const { return m_value.GetString(); }
    // Null first; numbers and dates by value, texts by their characters.
    int Compare(const CGenericData& other) const { return m_value.Compare(other.m_value); }
    bool operator<(const CGenericData& other) const { return Compare(other) < 0; }
    bool operator==(const CGenericData& other) const { return Compare(other) == 0; }

private:
    CDV m_value;
};
